#pragma once
// What the stand-ins of the suite's window libraries do when a function of
// theirs is called: the call is appended as one line (the function and its
// arguments, separated by tabs) to "<library>.log" beside the library file,
// and a small window names the call until the user closes it.
#include <QString>
#include <QStringList>

namespace siblings {

// `indirizzo`: any function of the calling library (its file is found from it).
void ChiamataSimulata(const void* indirizzo, const QString& libreria, const QString& funzione, const QStringList& argomenti);

} // namespace siblings
