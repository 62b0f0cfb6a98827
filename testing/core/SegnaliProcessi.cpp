/*
 * Runs a test's users as separate processes that meet through files in one shared folder. Avvia()
 * starts a user, which writes its "pronto" file for a round and waits; Via() waits for that file
 * from each user, then writes the one "via" file that releases them together. Fine() checks how
 * they ended, and Messaggi() gathers the texts they left.
 */
#include "testing/core/SegnaliProcessi.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

namespace testing_support {

QString leggiSegnale(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return QString();
    return QString::fromUtf8(f.readAll()).trimmed();
}

void scriviSegnale(const QString& file, const QString& testo)
{
    QFile f(file + QStringLiteral(".tmp"));
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(testo.toUtf8());
    // Closing flushes the text to the file before the rename makes it visible under its final
    // name.
    f.close();
    // QFile::rename() does not replace an existing file, so a signal's name serves for one
    // writing; the round number keeps names apart.
    QFile::rename(file + QStringLiteral(".tmp"), file);
}

bool attendiSegnale(const QString& file, int ms)
{
    QElapsedTimer t;
    t.start();
    while (!QFile::exists(file)) {
        if (t.elapsed() > ms) return false;
        QThread::msleep(1);
    }
    return true;
}

QString segnale(const QString& cartella, const QString& cosa, int giro, const QString& nome)
{
    return cartella + QLatin1Char('/') + cosa + QLatin1Char('-') + QString::number(giro) +
           (nome.isEmpty() ? QString() : QLatin1Char('-') + nome);
}

void terminaProcessi(std::vector<std::unique_ptr<QProcess>>& processi)
{
    for (auto& p : processi) {
        if (p->state() != QProcess::NotRunning) {
            p->kill();
            // Gives the kill time to take effect before clear() destroys the QProcess.
            p->waitForFinished(5000);
        }
    }
    processi.clear();
}

UtentiConcorrenti::UtentiConcorrenti(const QString& caso) : caso_(caso) {}

// The body runs before the members are destroyed, so the users are ended while their signals'
// folder still exists.
UtentiConcorrenti::~UtentiConcorrenti() { terminaProcessi(processi_); }

::testing::AssertionResult UtentiConcorrenti::Avvia(const QString& nome, const QMap<QString, QString>& ambiente)
{
    auto p = std::make_unique<QProcess>();
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert(QStringLiteral("WARF_UTENTI_SEGNALI"), segnali_.path());
    e.insert(QStringLiteral("WARF_UTENTI_NOME"), nome);
    // Inserted last, so a value of the test replaces an inherited one of the same name.
    for (auto i = ambiente.cbegin(); i != ambiente.cend(); ++i) e.insert(i.key(), i.value());
    p->setProcessEnvironment(e);
    p->setProcessChannelMode(QProcess::MergedChannels);
    // The filter makes the new process run just this case, where the environment set above tells
    // it that it is a user.
    p->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + caso_});
    if (!p->waitForStarted(10000)) return ::testing::AssertionFailure() << "user " << nome.toStdString() << " not started";
    nomi_ << nome;
    processi_.push_back(std::move(p));
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult UtentiConcorrenti::Via(int giro)
{
    // A name and its process share the same index, because Avvia() appends to both lists only
    // after a successful start. The limit of 60 seconds applies to each user in turn.
    for (int i = 0; i < nomi_.size(); ++i)
        if (!attendiSegnale(segnale(segnali_.path(), QStringLiteral("pronto"), giro, nomi_[i]), 60000))
            return ::testing::AssertionFailure() << "round " << giro << ", user " << nomi_[i].toStdString() << ":\n"
                                                 << processi_[std::size_t(i)]->readAll().toStdString();
    scriviSegnale(segnale(segnali_.path(), QStringLiteral("via"), giro));
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult UtentiConcorrenti::Fine()
{
    for (int i = 0; i < nomi_.size(); ++i) {
        QProcess& p = *processi_[std::size_t(i)];
        // Users are waited for in order, up to 120 seconds each; a crash fails as a non-zero exit
        // code does, and the message carries the user's merged output.
        if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
            return ::testing::AssertionFailure() << "user " << nomi_[i].toStdString() << ":\n" << p.readAll().toStdString();
    }
    return ::testing::AssertionSuccess();
}

QStringList UtentiConcorrenti::Messaggi() const
{
    QStringList r;
    // A user that left no file adds nothing, since its text reads as empty.
    for (const QString& n : nomi_)
        r << leggiSegnale(segnali_.file(QStringLiteral("messaggi-") + n)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return r;
}

UtenteConcorrente::UtenteConcorrente()
    : segnali_(qEnvironmentVariable("WARF_UTENTI_SEGNALI")), nome_(qEnvironmentVariable("WARF_UTENTI_NOME"))
{
}

bool UtenteConcorrente::Pronto(int giro)
{
    // Readiness is written before the wait: Via() holds back the start until it has seen this
    // file, so the other order would block both sides until their limits.
    scriviSegnale(segnale(segnali_, QStringLiteral("pronto"), giro, nome_));
    return attendiSegnale(segnale(segnali_, QStringLiteral("via"), giro), 60000);
}

void UtenteConcorrente::Messaggi(const QStringList& testi)
{
    scriviSegnale(segnali_ + QStringLiteral("/messaggi-") + nome_, testi.join(QLatin1Char('\n')));
}

} // namespace testing_support
