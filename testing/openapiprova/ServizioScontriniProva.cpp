/*
 * Answers receipt requests from a map held in memory. The handler given to the shared server adds
 * and reads receipts on the server's side, while the public methods change or read them for the
 * caller, so both take mutex_. Scripted answers and the record of requests belong to the server,
 * and those methods go to it without the lock. A caller sends a receipt first, then uses the id in
 * the answer to change its status.
 */
#include "testing/openapiprova/ServizioScontriniProva.h"

#include <QJsonDocument>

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

const QByteArray kJson = "application/json";

} // namespace

// The handler captures this. Since server_ is the last member, the token, mutex and map exist
// before a request can reach them.
ServizioScontriniProva::ServizioScontriniProva(const QByteArray& token)
    : token_(token), server_([this](const testing_support::RichiestaHttp& r) { return rispondi(r); })
{
}

QString ServizioScontriniProva::Indirizzo() const { return server_.Indirizzo(QString()); }

void ServizioScontriniProva::StatusNuovi(const QString& status)
{
    std::lock_guard<std::mutex> l(mutex_);
    statusNuovi_ = status;
}

void ServizioScontriniProva::ImpostaStatus(const QString& id, const QString& status)
{
    std::lock_guard<std::mutex> l(mutex_);
    // Without the check, operator[] would insert an empty receipt for an unknown id, and a GET of
    // it would answer 200 instead of 404.
    if (scontrini_.contains(id)) scontrini_[id][QStringLiteral("status")] = status;
}

void ServizioScontriniProva::RispostaSuccessiva(int stato, const QByteArray& corpo)
{
    server_.Rispondi(stato, corpo, kJson);
}

QList<RichiestaRicevuta> ServizioScontriniProva::Richieste()
{
    QList<RichiestaRicevuta> richieste;
    for (const testing_support::RichiestaHttp& r : server_.Richieste())
        richieste.append({r.metodo, r.percorso, r.intestazioni.value("authorization"), r.corpo});
    return richieste;
}

QJsonObject ServizioScontriniProva::Scontrino(const QString& id)
{
    std::lock_guard<std::mutex> l(mutex_);
    // A copy, empty for an unknown id; later status changes do not show in it.
    return scontrini_.value(id);
}

testing_support::RispostaHttp ServizioScontriniProva::rispondi(const testing_support::RichiestaHttp& r)
{
    std::lock_guard<std::mutex> l(mutex_);
    // Checked before the path, so a wrong token gets 403 even for a resource that does not exist.
    if (r.intestazioni.value("authorization") != "Bearer " + token_)
        return {403, busta(false, QStringLiteral("Token non valido"), 403), kJson};
    const QByteArray radice = "/IT-receipts";
    if (r.metodo == "POST" && r.percorso == radice) {
        QJsonParseError e;
        const QJsonDocument doc = QJsonDocument::fromJson(r.corpo, &e);
        if (e.error != QJsonParseError::NoError || !doc.isObject())
            return {422, busta(false, QStringLiteral("Richiesta non valida"), 422), kJson};
        QJsonObject scontrino = doc.object();
        // The counter is raised first and padded to six digits: the first receipt is RC000001.
        const QString id = QStringLiteral("RC%1").arg(++progressivo_, 6, 10, QLatin1Char('0'));
        // Set after the client's fields are taken over, so an "id" or "status" it sent is
        // replaced.
        scontrino[QStringLiteral("id")] = id;
        scontrino[QStringLiteral("status")] = statusNuovi_;
        scontrini_.insert(id, scontrino);
        return {200, busta(true, QString(), 0, scontrino), kJson};
    }
    if (r.metodo == "GET" && r.percorso.startsWith(radice + '/')) {
        // Skips the 12 characters of the root and the slash: "/IT-receipts/RC000001" gives
        // "RC000001". A query string would count as part of the id.
        const QString id = QString::fromUtf8(QByteArray::fromPercentEncoding(r.percorso.mid(radice.size() + 1)));
        if (!scontrini_.contains(id)) return {404, busta(false, QStringLiteral("Scontrino %1 non trovato").arg(id), 404), kJson};
        return {200, busta(true, QString(), 0, scontrini_.value(id)), kJson};
    }
    return {404, busta(false, QStringLiteral("Risorsa non trovata"), 404), kJson};
}

} // namespace openapi_prova
