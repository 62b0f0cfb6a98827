#pragma once
// The windows of the electronic-invoice subsystem that the invoice list's
// tools open, through the registry of openers
// (framework/ui/register/ApriFinestre.h), named by their class. Each
// request carries the invoice window's context, its documents data module
// (SlotModulo) and the window as Padre; the window is shown modally and
// freed before the answer. While none is registered the caller says the
// window is not available.
#include <QString>

namespace warf::FinestreFatture {

// The import wizard of one received electronic invoice: Valori["NomeFile"]
// the file. Scelto when it closed with "Conferma", with
// Valori["IDFattura"] the purchase invoice it created (0 or less: none).
inline QString ImportFtXML() { return QStringLiteral("TImportFtXMLForm"); }
// The browser of the received electronic invoices (LOGFEFORN): Scelto on
// OK with Valori["IDLog"] the chosen row's ID (empty: none).
inline QString RLogFEForn() { return QStringLiteral("TRLogFEFornForm"); }
// The deferred invoicing window on the invoice Codice (Valori["Acquisto"]
// the purchase flag): adds to it the rows of the transport notes chosen.
inline QString GenFatt() { return QStringLiteral("TGenFattForm"); }
// The matching of the purchase invoice Codice with the documents it
// settles (its documents data module in SlotModulo).
inline QString MatchFatture() { return QStringLiteral("TMatchFattureForm"); }

} // namespace warf::FinestreFatture
