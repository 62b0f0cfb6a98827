#pragma once
// Signals between a test and the processes it starts, as files of a
// folder: a process says it is ready for a round, the test starts every
// process of the round at once.
#include <QMap>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include "testing/core/TempDir.h"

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

// The users of a two-user test: processes of this executable again, each
// running only the test case `caso` with its name, the signals' folder and
// the test's own values in its environment, started round after round by
// one signal. Ended (killed when still running) with the object.
class UtentiConcorrenti {
public:
    explicit UtentiConcorrenti(const QString& caso);
    ~UtentiConcorrenti();
    UtentiConcorrenti(const UtentiConcorrenti&) = delete;
    UtentiConcorrenti& operator=(const UtentiConcorrenti&) = delete;

    // Starts the user `nome` with the values of `ambiente` added to this
    // process's environment.
    ::testing::AssertionResult Avvia(const QString& nome, const QMap<QString, QString>& ambiente);
    // Starts round `giro` once every user is ready for it.
    ::testing::AssertionResult Via(int giro);
    // Waits for every user to end, each with exit code 0.
    ::testing::AssertionResult Fine();
    // The messages every user showed, one a line, in the users' order.
    QStringList Messaggi() const;
    QProcess& Processo(int i) { return *processi_.at(std::size_t(i)); }

private:
    QString caso_;
    TempFolder segnali_;
    QStringList nomi_;
    std::vector<std::unique_ptr<QProcess>> processi_;
};

// The side of a user started by UtentiConcorrenti: skipped when the test
// case runs on its own (no signals' folder in the environment).
class UtenteConcorrente {
public:
    UtenteConcorrente();
    bool Avviato() const { return !segnali_.isEmpty(); }
    // A value the test put in the environment.
    static QString Valore(const char* nome) { return qEnvironmentVariable(nome); }
    // Says it is ready for round `giro` and waits for its start.
    bool Pronto(int giro);
    // Leaves the messages shown for the test.
    void Messaggi(const QStringList& testi);

private:
    QString segnali_, nome_;
};

} // namespace testing_support
