#pragma once
// A local receipt service for the tests of the electronic-receipt client:
// the shared local HTTP service (testing/servers/ServerHttp.h) answering as
// the receipt service does, each answer the envelope {"success", "message", "error", "data"}:
//   POST /IT-receipts        takes the receipt, gives it an id and the
//                            status "new" (or the one set for new receipts)
//   GET  /IT-receipts/<id>   the receipt with its current status
// A request without "Authorization: Bearer <token>" of the service's token
// gets 403 "Token non valido"; an unknown id 404. A scripted answer (status
// and body, taken in order) replaces the service's own for the next
// requests. Every request is kept.
#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>

#include <mutex>

#include "testing/servers/ServerHttp.h"

namespace openapi_prova {

struct RichiestaRicevuta {
    QByteArray metodo, percorso, autorizzazione, corpo;
};

class ServizioScontriniProva {
public:
    explicit ServizioScontriniProva(const QByteArray& token = "tok-prova-0123456789-ABCD");
    ~ServizioScontriniProva() = default;
    ServizioScontriniProva(const ServizioScontriniProva&) = delete;
    ServizioScontriniProva& operator=(const ServizioScontriniProva&) = delete;

    QString Indirizzo() const;   // "http://127.0.0.1:<port>"
    QByteArray Token() const { return token_; }

    void StatusNuovi(const QString& status);
    void ImpostaStatus(const QString& id, const QString& status);
    void RispostaSuccessiva(int stato, const QByteArray& corpo);
    QList<RichiestaRicevuta> Richieste();
    // The receipt as the service keeps it (with "id" and "status").
    QJsonObject Scontrino(const QString& id);

private:
    testing_support::RispostaHttp rispondi(const testing_support::RichiestaHttp& r);

    QByteArray token_;
    std::mutex mutex_;
    QMap<QString, QJsonObject> scontrini_;
    QString statusNuovi_ = QStringLiteral("new");
    int progressivo_ = 0;
    // Last: its thread stops before the receipts it answers from go.
    testing_support::ServerHttp server_;
};

} // namespace openapi_prova
