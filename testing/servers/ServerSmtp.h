#pragma once
// A small SMTP server on 127.0.0.1 for the tests that send mail: it
// listens on a free port while the object lives, answers every command,
// offers AUTH PLAIN and LOGIN and keeps, in memory only, the command lines
// and the messages it received (each as sent, up to the final dot).
// It runs on the test's thread: the sender must keep the event loop
// running while it waits for the server, as the module's mail does.
#include <QByteArray>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QHostAddress>
#include <QList>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <memory>

namespace testing_support {

class ServerSmtp : public QObject {
public:
    QTcpServer server;
    QStringList comandi;
    QList<QByteArray> messaggi;

    ServerSmtp()
    {
        server.listen(QHostAddress(QStringLiteral("127.0.0.1")), 0);
        QObject::connect(&server, &QTcpServer::newConnection, this, [this] {
            QTcpSocket* s = server.nextPendingConnection();
            auto dati = std::make_shared<bool>(false);
            auto buffer = std::make_shared<QByteArray>();
            s->write("220 prova ESMTP\r\n");
            QObject::connect(s, &QTcpSocket::readyRead, s, [this, s, dati, buffer] {
                buffer->append(s->readAll());
                for (;;) {
                    if (*dati) {
                        const int fine = buffer->indexOf("\r\n.\r\n");
                        if (fine < 0) return;
                        messaggi << buffer->left(fine + 2);
                        buffer->remove(0, fine + 5);
                        *dati = false;
                        s->write("250 OK\r\n");
                        continue;
                    }
                    const int fine = buffer->indexOf("\r\n");
                    if (fine < 0) return;
                    const QString riga = QString::fromUtf8(buffer->left(fine));
                    buffer->remove(0, fine + 2);
                    comandi << riga;
                    const QString c = riga.section(QLatin1Char(' '), 0, 0).toUpper();
                    if (c == QLatin1String("EHLO")) s->write("250-prova\r\n250 AUTH PLAIN LOGIN\r\n");
                    else if (c == QLatin1String("AUTH")) s->write("235 OK\r\n");
                    else if (c == QLatin1String("DATA")) { s->write("354 avanti\r\n"); *dati = true; }
                    else if (c == QLatin1String("QUIT")) { s->write("221 ciao\r\n"); s->disconnectFromHost(); }
                    else s->write("250 OK\r\n");
                }
            });
        });
    }
    int porta() const { return server.serverPort(); }

    // Processes events until `n` messages arrived or the time is up; true
    // when they did.
    bool attendi(int n, int ms = 5000)
    {
        QDeadlineTimer fine(ms);
        while (messaggi.size() < n && !fine.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        return messaggi.size() >= n;
    }
};

} // namespace testing_support
