// A stand-in of the electronic-receipt helper program for the failure cases
// of its client: it takes the client's named arguments and, steered by the
// environment, behaves as a helper that goes wrong:
//   ZYNPROVA_REGISTRO  file that receives every argument, one a line
//   ZYNPROVA_CASO      "risposta" (the default): writes ZYNPROVA_RISPOSTA
//                      to the file of OutputJson=, exits with ZYNPROVA_USCITA;
//                      "loquace": as "risposta" after 200 KiB on standard
//                      output; "errore": 200 KiB on standard error (the
//                      lines "riga NNNNN di errore"), no response, exit 1;
//                      "nulla": no response, nothing said, exit 0;
//                      "appeso": never ends on its own.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

#include <chrono>
#include <cstdio>
#include <thread>

namespace {

QByteArray testoLungo(const char* modello)
{
    QByteArray t;
    for (int i = 0; t.size() < 200 * 1024; ++i) t += QByteArray(modello).replace("%", QByteArray::number(i).rightJustified(5, '0')) + '\n';
    return t;
}

void scrivi(FILE* f, const QByteArray& t)
{
    std::fwrite(t.constData(), 1, size_t(t.size()), f);
    std::fflush(f);
}

} // namespace

int main(int argc, char** argv)
{
    QStringList argomenti;
    for (int i = 1; i < argc; ++i) argomenti << QString::fromLocal8Bit(argv[i]);
    if (qEnvironmentVariableIsSet("ZYNPROVA_REGISTRO")) {
        QFile f(qEnvironmentVariable("ZYNPROVA_REGISTRO"));
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(argomenti.join(QLatin1Char('\n')).toUtf8());
    }
    QString risposta;
    for (const QString& a : argomenti)
        if (a.startsWith(QLatin1String("OutputJson="))) risposta = a.mid(11);

    const QString caso = qEnvironmentVariable("ZYNPROVA_CASO", QStringLiteral("risposta"));
    if (caso == QLatin1String("nulla")) return 0;
    if (caso == QLatin1String("errore")) {
        scrivi(stderr, testoLungo("riga % di errore"));
        return 1;
    }
    if (caso == QLatin1String("appeso")) {
        for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
    }
    if (caso == QLatin1String("loquace")) scrivi(stdout, testoLungo("riga % di uscita"));
    QFile f(risposta);
    if (risposta.isEmpty() || !f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        scrivi(stderr, "file di risposta non scrivibile");
        return 2;
    }
    f.write(qgetenv("ZYNPROVA_RISPOSTA"));
    return qEnvironmentVariableIntValue("ZYNPROVA_USCITA");
}
