#pragma once
// Cancellation of serial rows of a production order (a customer order on a
// line of order type 0) together with everything built on them: the order
// movements of a committed order, the portal order and session it
// confirms, the virtual order whose rows were exported to that session,
// and the bulk fulfilment simulation behind the virtual order. Controlla
// checks and records what to change; Esegui changes it in one transaction
// (concurrency, no wait), writing the row and header deletion logs. The
// class shows nothing: results and messages tell the caller.
#include <QDate>
#include <QObject>
#include <QString>
#include <QStringList>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "framework/db/ErroreSql.h"

namespace plat {
class Statement;
class Transaction;
}

namespace warf {

class TTabXForm;

// An order movement to delete, with the article to recalculate and the
// serial whose commitment references go.
struct TInfoAnnEvasione {
    QString CodiceArticolo;
    QString Estensione;
    qint64 IDMovOrd = 0;
    QString Seriale;
};

class TAnnullaRigheOrdProd : public QObject {
    Q_OBJECT
public:
    TAnnullaRigheOrdProd(QObject* owner, TTabXForm* contesto);
    ~TAnnullaRigheOrdProd() override;

    // -1 not passed (the message says why), 0 passed, 1 passed with the
    // warning that the simulation's serials differ while its article, size
    // and quantity detail agrees. A serial given twice is refused.
    int Controlla(qint64 idOrdine, const QStringList& seriali, QString& messaggio);
    // Cancels what the last Controlla recorded; "Check non effettuato"
    // before any, "Check non superato" after one that did not pass. Every
    // step's failure rolls the whole cancellation back.
    bool Esegui(QString& messaggio);
    // Ends the object's transaction, rolling back what it had not
    // committed; its statements stay prepared, and the next Controlla reads
    // on a new snapshot. An object kept from a check to its run holds no
    // transaction open between them and prepares nothing twice.
    void FineTransazione();

    // Row-log references, set by the caller (never reset here): RIF_ID, the
    // i-th RIF_NR when there are as many as rows, RIF_NOTE.
    QString RifID;
    QStringList RifNRighe;
    QString RifNote;

private:
    plat::Statement& istruzione(const QString& sql);
    void pulisci();
    int controllaSimulazione(const QStringList& seriali, const QStringList& serialiOrdine, QString& messaggio);
    bool passo(const QString& sql, const ParametriSql& par, const QString& errore, QString& messaggio);

    TTabXForm* contesto_;
    std::unique_ptr<plat::Transaction> tr_;
    std::map<QString, std::unique_ptr<plat::Statement>> istruzioni_;
    QStringList colonneComuni_, colonneDaAzzerare_;
    bool colonneLette_ = false;

    // Recorded by Controlla.
    bool controllato_ = false, superato_ = false;
    std::optional<qint64> idOrdine_;
    QString lineaOrdine_;
    bool impegnato_ = false, ordineIntero_ = false;
    int magazzino_ = 0;
    std::vector<int> righe_;
    std::vector<TInfoAnnEvasione> evasioni_;
    std::optional<qint64> sessione_;
    std::vector<qint64> inserimenti_;
    std::optional<qint64> idVirtuale_;
    QString clienteVirtuale_, info1Virtuale_, numeroOrdineCliVirtuale_;
    QDate dataVirtuale_;
    std::vector<int> righeVirtuali_;
    std::optional<qint64> simulazione_, ordineSimulazione_;
    std::vector<qint64> righeSimulazione_;
};

} // namespace warf
