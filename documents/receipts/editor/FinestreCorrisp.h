#pragma once
// The windows of other subsystems that the receipt commands open, through
// the registry of openers (framework/ui/register/ApriFinestre.h), named by
// their class. Every request carries the receipt window's context
// (SlotContesto), its documents data module (SlotModulo) and the window as
// Padre; each window is shown modally by its opener and freed before the
// answer.
#include <QString>

namespace warf::FinestreCorrisp {

// The receipt print dialog, Codice the receipt ID. Modo "Interattivo"
// shows it for preview and printing by the user; Modo "Stampa" prints at
// once with the copies of the call parameter "NCopieCorr" (also given in
// Valori["NCopie"]). After printing it marks the receipt printed.
inline QString StCorrisp() { return QStringLiteral("TStCorrispForm"); }

} // namespace warf::FinestreCorrisp
