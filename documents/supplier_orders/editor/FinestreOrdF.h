#pragma once
// The windows of other subsystems that the supplier-order commands open,
// through the registry of openers (framework/ui/register/ApriFinestre.h),
// named by their class. Every request carries the order window's context
// (SlotContesto), its documents data module (SlotModulo) and the window as
// Padre; each window is shown modally by its opener and freed before the
// answer. An opener may raise: the caller shows the error's text.
#include <QString>

#include "documents/core/editor/FinestreDocumenti.h"

namespace warf::FinestreOrdF {

// The instalment window and the production launch, shared with the other
// editors (FinestreDocumenti.h).
using FinestreDocumenti::Produz;
using FinestreDocumenti::ScadPag;

// The supplier-order print: Codice the order ID, Valori["Allegati"] the
// editor's attachments window (a QObject*) for the interactive modes.
// Modo "Interattivo" shows the print window; Modo "Stampa" prints at once
// with the copies of the call parameter "NCopieOrdF" (also given in
// Valori["NCopie"]); Modo "Stampa2" shows it on the second layout
// ("ReportStampa2ORDF").
inline QString StOrdF() { return QStringLiteral("TStOrdFForm"); }
// The article labels of the order's rows (TStEticDocForm.CreateOrdF):
// Codice the order ID.
inline QString StEticDocOrdF() { return QStringLiteral("TStEticDocForm.CreateOrdF"); }
// The loader of a supplier order's instalments: Valori["DataDocumento"] (a
// date), ["NDocumento"], ["Linea"], ["CodiceFornitore"]; the answer
// Valori["Importi"] is the list of the instalments' amounts (doubles). No
// window is shown.
inline QString CaricaScadForODocumento() { return QStringLiteral("TDataModuleScadPagF.CaricaScadForODocumento"); }

} // namespace warf::FinestreOrdF
