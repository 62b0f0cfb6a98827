// The sender of one electronic-invoice file: "<program> user password file".
// It posts the file to the sending service named by "Invio.ini" beside the
// program (key "Servizio", an http address), with the user and password as
// basic authentication, and answers by its exit code:
//   0 the service took the file;
//   1 wrong invocation (not three arguments, an empty file name);
//   2 it cannot run (no service configured, the file cannot be read);
//   3 the transmission failed (no connection, an answer other than 2xx).
// Every failure is described on standard error.
#include "InvioHTTP.h"

#include <QFile>
#include <QTextStream>

namespace {

int esci(int codice, const QString& messaggio)
{
    QTextStream(stderr) << NOME_PROGRAMMA << ": " << messaggio << Qt::endl;
    return codice;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList argomenti = app.arguments().mid(1);
    if (argomenti.size() != 3 || argomenti.at(2).isEmpty())
        return esci(1, QStringLiteral("uso: %1 utente password file").arg(QStringLiteral(NOME_PROGRAMMA)));

    QString impostazioni;
    const QUrl servizio = invio_http::Servizio(QStringLiteral("Invio.ini"), impostazioni);
    if (!servizio.isValid())
        return esci(2, QStringLiteral("nessun servizio di invio configurato: scrivere l'indirizzo http del servizio nella "
                                      "chiave Servizio di %1 (ad esempio Servizio=http://server:porta/invio)")
                           .arg(impostazioni));
    QFile file(argomenti.at(2));
    if (!file.open(QIODevice::ReadOnly))
        return esci(2, QStringLiteral("impossibile leggere %1: %2").arg(file.fileName(), file.errorString()));

    const invio_http::Esito e =
        invio_http::Posta(servizio, "?nome=" + QUrl::toPercentEncoding(QFileInfo(file).fileName()), argomenti.at(0),
                          argomenti.at(1), "application/xml", file.readAll());
    if (!e.raggiunto) return esci(3, QStringLiteral("servizio non raggiungibile: %1").arg(e.errore));
    if (e.stato < 200 || e.stato > 299) return esci(3, QStringLiteral("il servizio ha rifiutato il file: %1").arg(e.errore));
    return 0;
}
