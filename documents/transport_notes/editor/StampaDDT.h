#pragma once
// The windows the note editor prints through: the print window of a
// transport note and the article labels of a document, owned by the print
// and label subsystems and reached through the registry of openers
// (framework/ui/register/ApriFinestre.h). Every request carries the
// editor's context (SlotContesto), its documents data module (SlotModulo),
// the editor as Padre, the note ID in Codice and Valori["Carico"] (true for
// an incoming note). Each window is shown modally by its opener and freed
// before the answer; an opener may raise, and the editor shows the text.
// While none is registered the editor says "Finestra non disponibile" and
// nothing is printed.
#include <QString>

namespace warf {

namespace Finestre {
// The print window of a transport note. Modo "Visualizza" shows it to the
// user (interactive); "Stampa" prints the note at once with the copies of
// Valori["NCopie"] (the number the call parameter "NCopieDDT", or
// "NCopieDDTV" for a note with a carrier, holds during the call) and shows
// nothing; "Stampa2" shows it in its second layout, Valori["Report"] the
// layout named by the company setting "ReportStampa2DDT".
inline const QString StampaDDT = QStringLiteral("StampaDDT");
// The article labels of the rows of a document, shown modally.
inline const QString EtichetteDocumento = QStringLiteral("EtichetteDocumento");
} // namespace Finestre

// The call parameter that holds the copies of a note: "NCopieDDTV" with a
// carrier, "NCopieDDT" without.
QString ParametroCopieDDT(bool conVettore);

} // namespace warf
