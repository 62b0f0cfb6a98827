// The intermediary's client: runs one service on a request file and leaves
// the service's answer in the output file. One program, two argument forms:
//   older  <service> <request file> <output file> <user> <password>
//   newer  Ambiente=<env> Servizio=<service> Input=<file> Output=<file>
//          UserName=<user> Password=<password>
// The request is posted to the service address of "BlueNext.ini" beside the
// program (key "Servizio", an http address) followed by "/" and the service
// name, with basic authentication and the environment in "X-Ambiente"; the
// answer's body is written to the output file as it came. Exit codes:
//   0 the service answered (whatever it answered);
//   1 wrong invocation;
//   2 it cannot run (no service configured, a file cannot be read or written);
//   3 the service could not be reached or answered with an HTTP error.
// Every failure is described on standard error, where the newer form's
// caller reads it.
#include "siblings/senders/InvioHTTP.h"

#include <QFile>
#include <QMap>
#include <QTextStream>

namespace {

int esci(int codice, const QString& messaggio)
{
    QTextStream(stderr) << QFileInfo(QCoreApplication::applicationFilePath()).fileName() << ": " << messaggio
                        << Qt::endl;
    return codice;
}

struct Chiamata {
    QString ambiente, servizio, input, output, utente, password;
};

bool leggiArgomenti(const QStringList& a, Chiamata& c)
{
    if (!a.isEmpty() && a.first().startsWith(QLatin1String("Ambiente="))) {
        QMap<QString, QString> v;
        for (const QString& x : a) {
            const qsizetype uguale = x.indexOf(QLatin1Char('='));
            if (uguale <= 0) return false;
            v.insert(x.left(uguale), x.mid(uguale + 1));
        }
        c = {v.value(QStringLiteral("Ambiente")), v.value(QStringLiteral("Servizio")), v.value(QStringLiteral("Input")),
             v.value(QStringLiteral("Output")),   v.value(QStringLiteral("UserName")), v.value(QStringLiteral("Password"))};
    } else {
        if (a.size() != 5) return false;
        c = {QString(), a.at(0), a.at(1), a.at(2), a.at(3), a.at(4)};
    }
    return !c.servizio.isEmpty() && !c.input.isEmpty() && !c.output.isEmpty();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    Chiamata c;
    if (!leggiArgomenti(app.arguments().mid(1), c))
        return esci(1, QStringLiteral("uso: servizio richiesta risposta utente password, oppure Ambiente=... "
                                      "Servizio=... Input=... Output=... UserName=... Password=..."));
    QString impostazioni;
    const QUrl servizio = invio_http::Servizio(QStringLiteral("BlueNext.ini"), impostazioni);
    if (!servizio.isValid())
        return esci(2, QStringLiteral("nessun servizio BlueNext configurato in %1").arg(impostazioni));
    QFile richiesta(c.input);
    if (!richiesta.open(QIODevice::ReadOnly))
        return esci(2, QStringLiteral("impossibile leggere %1: %2").arg(c.input, richiesta.errorString()));

    QList<QByteArray> intestazioni;
    if (!c.ambiente.isEmpty()) intestazioni << "X-Ambiente: " + c.ambiente.toUtf8();
    const invio_http::Esito e =
        invio_http::Posta(servizio, "/" + QUrl::toPercentEncoding(c.servizio), c.utente, c.password,
                          "application/json", richiesta.readAll(), intestazioni);
    if (!e.raggiunto) return esci(3, QStringLiteral("servizio BlueNext non raggiungibile: %1").arg(e.errore));
    if (e.stato < 200 || e.stato > 299) return esci(3, QStringLiteral("il servizio BlueNext ha risposto: %1").arg(e.errore));

    QFile risposta(c.output);
    if (!risposta.open(QIODevice::WriteOnly | QIODevice::Truncate) || risposta.write(e.corpo) != e.corpo.size())
        return esci(2, QStringLiteral("impossibile scrivere %1: %2").arg(c.output, risposta.errorString()));
    return 0;
}
