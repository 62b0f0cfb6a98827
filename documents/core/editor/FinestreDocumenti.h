#pragma once
// The windows of other subsystems that more than one document editor
// opens, through the registry of openers (framework/ui/register/
// ApriFinestre.h), named by their class. Each editor's own list of windows
// (FinestreOrdC.h, FinestreOrdF.h) names these through this header.
#include <QString>

namespace warf::FinestreDocumenti {

// The instalment window of one document: Valori holds the instalment
// record ("Tipo" 2 for a customer order, 3 for a supplier order,
// "DataDocumento", "NDocumento", "Linea", "ID", "TipoDocumento",
// "CodicePersona", "TipoPersona", "CodicePagamento", "TipoPagamento",
// "CodiceBanca", "DescrizioneBanca", "ABI", "CAB", "NContoCorrente",
// "TotaleIVA", "TotaleDocumento", "DecorrenzaPagamento" (an invalid date:
// computed by the window), "NostraBanca"). Scelto when it was confirmed
// with OK.
inline QString ScadPag() { return QStringLiteral("TScadPagForm"); }
// The production launch: Modo "RibaltaComanda", Codice the document ID,
// Valori["Tipo"] the series type of its line and Valori["Magazzino"] the
// line's warehouse (the launch of a receipt also names Valori["Tabella"]
// "CORRISP"). The opener builds the launch from the rows' production
// tags; Esito false when none was built; on success Valori["CodiceLancio"]
// is the new launch, on which the window is shown.
inline QString Produz() { return QStringLiteral("TProduzForm"); }
// The usual products of a party (documents/core/abituali): Persona the
// party, TipoPersona "C" for a customer, else a supplier; SlotModulo the
// documents data module when the caller has one. Scelto on OK, with
// Valori["Righe"] one map per product with a quantity above 0: "CODICE",
// "EST" and "QUANTITA".
inline QString ProdAbituali() { return QStringLiteral("TProdAbitualiForm"); }

} // namespace warf::FinestreDocumenti
