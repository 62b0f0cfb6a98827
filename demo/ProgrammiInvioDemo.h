#pragma once
// The electronic-invoice sender programs and the intermediary's client
// programs of the demo installation, in their folders beside the host
// ("TANZO", "VIMER", "BlueNext"), with their settings files.
#include <QString>
#include <QStringList>

namespace warfdemo {

// Copies the programs from the build's program folder `sorgente` into the
// installation `cartella` (both ending with "/"), keeping them executable,
// and writes each folder's settings file when it is missing, naming no
// service: the demo reaches no sending service, and the programs say so.
// A program not built is skipped. False with the reason in `errore`.
bool CopiaProgrammiInvioDemo(const QString& sorgente, const QString& cartella, QStringList& diario, QString& errore);

} // namespace warfdemo
