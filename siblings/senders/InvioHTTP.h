#pragma once
// The one HTTP exchange of the outside programs of ours (the sender
// programs, the intermediary's clients): a POST of a body to the service
// named in the settings file beside the program, with basic
// authentication, read until the service closes the connection.
#include <QByteArray>
#include <QCoreApplication>
#include <QFileInfo>
#include <QList>
#include <QSettings>
#include <QString>
#include <QTcpSocket>
#include <QUrl>

namespace invio_http {

struct Esito {
    bool raggiunto = false;  // false: no connection (see errore)
    int stato = 0;           // the HTTP status of the answer, 0 when unreadable
    QByteArray corpo;        // the answer's body
    QString errore;
};

// The http address of the key "Servizio" of the settings file `nome` beside
// the program; an invalid URL when the file or the key is missing.
inline QUrl Servizio(const QString& nome, QString& fileImpostazioni)
{
    fileImpostazioni = QCoreApplication::applicationDirPath() + QLatin1Char('/') + nome;
    if (!QFileInfo::exists(fileImpostazioni)) return QUrl();
    const QUrl u(QSettings(fileImpostazioni, QSettings::IniFormat).value(QStringLiteral("Servizio")).toString());
    return u.isValid() && u.scheme() == QLatin1String("http") ? u : QUrl();
}

// POSTs the body to the service's path followed by `percorso` (already
// encoded), with the extra headers given as "Name: value".
inline Esito Posta(const QUrl& servizio, const QByteArray& percorso, const QString& utente, const QString& password,
                   const QByteArray& tipo, const QByteArray& corpo, const QList<QByteArray>& intestazioni = {})
{
    Esito e;
    QTcpSocket socket;
    socket.connectToHost(servizio.host(), quint16(servizio.port(80)));
    if (!socket.waitForConnected(10000)) {
        e.errore = socket.errorString();
        return e;
    }
    e.raggiunto = true;
    const QByteArray credenziali = (utente + QLatin1Char(':') + password).toUtf8().toBase64();
    QByteArray base = servizio.path(QUrl::FullyEncoded).toUtf8();
    if (base.isEmpty()) base = "/";
    if (base.endsWith('/') && percorso.startsWith('/')) base.chop(1);
    QByteArray richiesta = "POST " + base + percorso + " HTTP/1.0\r\n";
    richiesta += "Host: " + servizio.host().toUtf8() + "\r\n";
    richiesta += "Authorization: Basic " + credenziali + "\r\n";
    for (const QByteArray& i : intestazioni) richiesta += i + "\r\n";
    richiesta += "Content-Type: " + tipo + "\r\n";
    richiesta += "Content-Length: " + QByteArray::number(corpo.size()) + "\r\n\r\n";
    socket.write(richiesta + corpo);
    QByteArray risposta;
    while (socket.waitForReadyRead(30000)) risposta += socket.readAll();
    risposta += socket.readAll();
    const qsizetype fineIntestazioni = risposta.indexOf("\r\n\r\n");
    const QList<QByteArray> prima = risposta.left(risposta.indexOf("\r\n")).split(' ');
    e.stato = prima.size() >= 2 ? prima.at(1).toInt() : 0;
    e.corpo = fineIntestazioni >= 0 ? risposta.mid(fineIntestazioni + 4) : QByteArray();
    e.errore = QString::fromUtf8(risposta.left(risposta.indexOf("\r\n")));
    return e;
}

} // namespace invio_http
