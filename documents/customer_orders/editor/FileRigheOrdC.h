#pragma once
// The windows of other subsystems that the row import and export of the
// customer order open, through the registry of openers
// (framework/ui/register/ApriFinestre.h). Each request carries the order
// window's context (SlotContesto), its documents data module (SlotModulo)
// and the window as Padre; each window is shown modally by its opener.
#include <QString>

namespace warf::Finestre {

// The preview of a customer's order file ("Anteprima importazione"):
// Scelto when the user confirmed it, with Valori["Righe"] the importable
// rows in order, a QVariantList of QVariantMap {"Prodotto": the article
// code, "Qta": the quantity}.
inline const QString ImportOrdCQUDO = QStringLiteral("TImportOrdCQUDOForm");
// The order XML of the outside cutting system: Codice the order ID,
// Valori["File"] the ".xml" file to write, Valori["CodiceSostitutivo"]
// empty. Esito false when it was not written (the opener told why).
inline const QString ExportAtomOrdine = QStringLiteral("TExportAtomForm.EsportaOrdine");

} // namespace warf::Finestre
