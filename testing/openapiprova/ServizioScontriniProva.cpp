#include "testing/openapiprova/ServizioScontriniProva.h"

#include <QJsonDocument>
#include <QTcpServer>
#include <QTcpSocket>

namespace openapi_prova {

namespace {

QByteArray busta(bool successo, const QString& messaggio, int errore, const QJsonValue& dati = QJsonValue::Null)
{
    QJsonObject o{{QStringLiteral("success"), successo},
                  {QStringLiteral("message"), messaggio},
                  {QStringLiteral("error"), errore},
                  {QStringLiteral("data"), dati}};
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

const char* motivo(int stato)
{
    switch (stato) {
    case 200: return "OK";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 422: return "Unprocessable Entity";
    case 500: return "Internal Server Error";
    case 502: return "Bad Gateway";
    default: return "Status";
    }
}

} // namespace

ServizioScontriniProva::ServizioScontriniProva(const QByteArray& token) : token_(token)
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
                qsizetype finePrologo = -1;
                while (finePrologo < 0 && s->waitForReadyRead(5000)) {
                    dati += s->readAll();
                    finePrologo = dati.indexOf("\r\n\r\n");
                }
                RichiestaRicevuta r;
                const QList<QByteArray> righe = dati.left(finePrologo).split('\n');
                const QList<QByteArray> prima = righe.value(0).trimmed().split(' ');
                r.metodo = prima.value(0);
                r.percorso = prima.value(1);
                qsizetype lunghezza = 0;
                for (int i = 1; i < righe.size(); ++i) {
                    const qsizetype due = righe[i].indexOf(':');
                    if (due <= 0) continue;
                    const QByteArray nome = righe[i].left(due).trimmed().toLower(), valore = righe[i].mid(due + 1).trimmed();
                    if (nome == "content-length") lunghezza = valore.toLongLong();
                    if (nome == "authorization") r.autorizzazione = valore;
                }
                r.corpo = finePrologo >= 0 ? dati.mid(finePrologo + 4) : QByteArray();
                while (r.corpo.size() < lunghezza && s->waitForReadyRead(5000)) r.corpo += s->readAll();
                const QPair<int, QByteArray> risposta = rispondi(r);
                QByteArray testo = "HTTP/1.1 " + QByteArray::number(risposta.first) + ' ' + motivo(risposta.first) + "\r\n";
                testo += "Content-Type: application/json\r\nConnection: close\r\n";
                testo += "Content-Length: " + QByteArray::number(risposta.second.size()) + "\r\n\r\n" + risposta.second;
                s->write(testo);
                s->waitForBytesWritten(5000);
                s->disconnectFromHost();
                if (s->state() != QAbstractSocket::UnconnectedState) s->waitForDisconnected(2000);
                delete s;
            }
        }
    });
    while (!pronto) std::this_thread::yield();
}

ServizioScontriniProva::~ServizioScontriniProva()
{
    fine_ = true;
    filo_.join();
}

QString ServizioScontriniProva::Indirizzo() const { return QStringLiteral("http://127.0.0.1:%1").arg(porta_.load()); }

void ServizioScontriniProva::StatusNuovi(const QString& status)
{
    std::lock_guard<std::mutex> l(mutex_);
    statusNuovi_ = status;
}

void ServizioScontriniProva::ImpostaStatus(const QString& id, const QString& status)
{
    std::lock_guard<std::mutex> l(mutex_);
    if (scontrini_.contains(id)) scontrini_[id][QStringLiteral("status")] = status;
}

void ServizioScontriniProva::RispostaSuccessiva(int stato, const QByteArray& corpo)
{
    std::lock_guard<std::mutex> l(mutex_);
    copione_.append({stato, corpo});
}

QList<RichiestaRicevuta> ServizioScontriniProva::Richieste()
{
    std::lock_guard<std::mutex> l(mutex_);
    return richieste_;
}

QJsonObject ServizioScontriniProva::Scontrino(const QString& id)
{
    std::lock_guard<std::mutex> l(mutex_);
    return scontrini_.value(id);
}

QPair<int, QByteArray> ServizioScontriniProva::rispondi(const RichiestaRicevuta& r)
{
    std::lock_guard<std::mutex> l(mutex_);
    richieste_.append(r);
    if (!copione_.isEmpty()) return copione_.takeFirst();
    if (r.autorizzazione != "Bearer " + token_) return {403, busta(false, QStringLiteral("Token non valido"), 403)};
    const QByteArray radice = "/IT-receipts";
    if (r.metodo == "POST" && r.percorso == radice) {
        QJsonParseError e;
        const QJsonDocument doc = QJsonDocument::fromJson(r.corpo, &e);
        if (e.error != QJsonParseError::NoError || !doc.isObject())
            return {422, busta(false, QStringLiteral("Richiesta non valida"), 422)};
        QJsonObject scontrino = doc.object();
        const QString id = QStringLiteral("RC%1").arg(++progressivo_, 6, 10, QLatin1Char('0'));
        scontrino[QStringLiteral("id")] = id;
        scontrino[QStringLiteral("status")] = statusNuovi_;
        scontrini_.insert(id, scontrino);
        return {200, busta(true, QString(), 0, scontrino)};
    }
    if (r.metodo == "GET" && r.percorso.startsWith(radice + '/')) {
        const QString id = QString::fromUtf8(QByteArray::fromPercentEncoding(r.percorso.mid(radice.size() + 1)));
        if (!scontrini_.contains(id)) return {404, busta(false, QStringLiteral("Scontrino %1 non trovato").arg(id), 404)};
        return {200, busta(true, QString(), 0, scontrini_.value(id))};
    }
    return {404, busta(false, QStringLiteral("Risorsa non trovata"), 404)};
}

} // namespace openapi_prova
