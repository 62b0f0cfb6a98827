#include "ServizioProva.h"

#include <QTcpServer>
#include <QTcpSocket>

#include <chrono>

namespace fte_prova {

ServizioProva::ServizioProva()
{
    std::atomic<bool> pronto{false};
    filo_ = std::thread([this, &pronto] {
        QTcpServer server;
        server.listen(QHostAddress::LocalHost, 0);
        porta_ = server.serverPort();
        pronto = true;
        while (!fine_) {
            if (!server.waitForNewConnection(50)) continue;
            while (QTcpSocket* s = server.nextPendingConnection()) {
                QByteArray dati;
                qsizetype fineIntestazioni = -1;
                while (fineIntestazioni < 0 && s->waitForReadyRead(5000)) {
                    dati += s->readAll();
                    fineIntestazioni = dati.indexOf("\r\n\r\n");
                }
                RichiestaHTTP r;
                const QList<QByteArray> righe = dati.left(fineIntestazioni).split('\n');
                const QList<QByteArray> prima = righe.value(0).trimmed().split(' ');
                r.metodo = prima.value(0);
                r.percorso = prima.value(1);
                for (int i = 1; i < righe.size(); ++i) {
                    const qsizetype due = righe[i].indexOf(':');
                    if (due > 0) r.intestazioni[righe[i].left(due).trimmed().toLower()] = righe[i].mid(due + 1).trimmed();
                }
                const qsizetype lunghezza = r.intestazioni.value("content-length").toLongLong();
                r.corpo = fineIntestazioni >= 0 ? dati.mid(fineIntestazioni + 4) : QByteArray();
                while (r.corpo.size() < lunghezza && s->waitForReadyRead(5000)) r.corpo += s->readAll();
                QPair<int, QByteArray> risposta{200, "OK"};
                {
                    std::lock_guard<std::mutex> l(mutex_);
                    richieste_.append(r);
                    if (!risposte_.isEmpty()) risposta = risposte_.takeFirst();
                }
                s->write("HTTP/1.0 " + QByteArray::number(risposta.first) + " Esito\r\nContent-Length: " +
                         QByteArray::number(risposta.second.size()) + "\r\nConnection: close\r\n\r\n" + risposta.second);
                s->waitForBytesWritten(5000);
                s->disconnectFromHost();
                if (s->state() != QAbstractSocket::UnconnectedState) s->waitForDisconnected(2000);
                delete s;
            }
        }
    });
    while (!pronto) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

ServizioProva::~ServizioProva()
{
    fine_ = true;
    filo_.join();
}

QString ServizioProva::Indirizzo(const QString& percorso) const
{
    return QStringLiteral("http://127.0.0.1:%1%2").arg(porta_).arg(percorso);
}

void ServizioProva::Rispondi(int stato, const QByteArray& corpo)
{
    std::lock_guard<std::mutex> l(mutex_);
    risposte_.append({stato, corpo});
}

QList<RichiestaHTTP> ServizioProva::Richieste()
{
    std::lock_guard<std::mutex> l(mutex_);
    return richieste_;
}

} // namespace fte_prova
