#include "testing/core/SegnaliProcessi.h"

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
    f.close();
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
            p->waitForFinished(5000);
        }
    }
    processi.clear();
}

} // namespace testing_support
