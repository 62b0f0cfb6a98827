#pragma once
// Record locks and named semaphores between the clients of one archive.
//
// A row is locked by updating its key columns to themselves inside a
// transaction that never waits: another transaction that tries the same
// row fails at once. A named semaphore is a row of SEMAFORI_SITUAZIONI held
// that way; every attempt, granted or refused, is written to SEMAFORI_LOG.
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <map>
#include <memory>

namespace plat {
class Database;
class Transaction;
class Statement;
}
namespace warf {
class Schema;
}

// Locks one row of a table by its key, in a given transaction.
class TDBRecordLocker : public QObject {
public:
    enum Esito { NessunaRiga = 0, Rifiutato = 1, Bloccato = 2 };

    explicit TDBRecordLocker(QObject* AOwner = nullptr);
    ~TDBRecordLocker() override;

    plat::Database* Database = nullptr;
    QString Tabella;
    QStringList Chiavi;
    // Key columns whose stored NULL counts as the empty text: they are
    // matched as COALESCE(column,'') (an article without extension).
    QStringList VuotoComeNull;

    // Also sets the database to the transaction's when none is set.
    void ImpostaTransazione(plat::Transaction* Transazione);
    plat::Transaction* Transazione() const { return transazione_; }

    // The value of the key column `Nome`, to be set before locking.
    QVariant& Parametro(const QString& Nome);

    // 2 the row is locked (until the transaction ends), 0 no row has that
    // key, 1 the lock was refused (another transaction holds the row, or any
    // other failure). Never raises, never waits. After a refusal,
    // UltimoConflitto tells whether another transaction held the row and
    // UltimoErrore holds the engine's text of any other failure.
    int Blocca();
    bool UltimoConflitto() const { return conflitto_; }
    const QString& UltimoErrore() const { return errore_; }

    // The lock statement for the current table and keys; empty when a name
    // is not a plain identifier.
    QString TestoIstruzione() const;

    // The condition on the key columns, each against its parameter of the
    // same name (K=:K, COALESCE(K,'')=:K for the columns of vuotoComeNull),
    // joined by `congiunzione`; empty when a name is not a plain identifier.
    static QString Condizione(const QStringList& chiavi, const QStringList& vuotoComeNull,
                              const QString& congiunzione = QStringLiteral(" AND "));

private:
    plat::Transaction* transazione_ = nullptr;
    std::map<QString, QVariant> valori_;
    std::unique_ptr<plat::Statement> istruzione_;
    bool conflitto_ = false;
    QString errore_;
};

// Named semaphores of the company archive.
class TSemaforiSituazioni : public QObject {
public:
    TSemaforiSituazioni(QObject* AOwner, plat::Database* Database, qint16 Operatore);
    // Ends the transaction, which releases a semaphore still held; its log
    // row gets the release time.
    ~TSemaforiSituazioni() override;

    // Makes sure SEMAFORI_SITUAZIONI, SEMAFORI_LOG and the generator
    // ID_SEMAFORI_LOG_COUNTER exist; false with the message when a creation
    // failed (what was created before stays).
    bool CreaTabelle(QString& Messaggio);

    // True when the semaphore named Situazione was taken (a semaphore held
    // before is released first); false at once when another holder has it.
    bool Occupa(const QString& Situazione, const QString& Dettaglio);
    // Releases the semaphore held and stamps the release time on its log row.
    void Libera();

    bool Occupato() const { return occupato_; }
    qint64 IdLog() const { return idLog_; }
    plat::Database* Database() const { return db_; }
    qint16 Operatore() const { return operatore_; }

private:
    int tentaBlocco(const QString& situazione);
    qint64 scriviLog(const QString& situazione, const QString& dettaglio, bool occupata);
    // `scrivi` run on the log's own transaction, committed; false (nothing
    // written) when a statement failed.
    bool inTransazioneLog(const std::function<void(plat::Transaction&)>& scrivi);

    QPointer<plat::Database> db_;
    qint16 operatore_;
    std::unique_ptr<plat::Transaction> transazione_;
    std::unique_ptr<TDBRecordLocker> locker_;
    // The log's transaction (one per line written) and its two statements,
    // prepared at their first use and kept for the holder's life (prepared
    // again on another attachment).
    std::unique_ptr<plat::Transaction> trLog_;
    std::unique_ptr<plat::Statement> inserimentoLog_, liberazioneLog_;
    bool occupato_ = false;
    qint64 idLog_ = 0;
};

// The semaphore tables and generator, as the schema applier declares them.
void DichiaraTabelleSemafori(warf::Schema& schema);
