#pragma once
// Signals between a test and the processes it starts, as files of a
// folder: a process says it is ready for a round, the test starts every
// process of the round at once.
#include <QString>
#include <memory>
#include <vector>

class QProcess;

namespace testing_support {

// The file's text trimmed; empty when it is not there.
QString leggiSegnale(const QString& file);
// Writes the file under another name and renames it: a reader never sees
// half of it.
void scriviSegnale(const QString& file, const QString& testo = QString());
// Waits until the file exists; false after `ms` milliseconds.
bool attendiSegnale(const QString& file, int ms);
// The signal file of `cosa` for round `giro` ("pronto-3-a", "via-3").
QString segnale(const QString& cartella, const QString& cosa, int giro, const QString& nome = QString());

// Kills the processes still running (a test that failed half way) and
// empties the list.
void terminaProcessi(std::vector<std::unique_ptr<QProcess>>& processi);

} // namespace testing_support
