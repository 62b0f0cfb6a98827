#pragma once
// One write scope for a store: every statement of the store runs through
// it on one transaction; a statement that fails is written with its values
// to the statement file ("Errore.sql" unless the feature names its own) and
// raised as ErroreScrittura; unless confirmed, the scope rolls back what it
// wrote (retaining the transaction's context) when it ends, and it never
// throws from its destructor.
#include <QString>
#include <QStringList>
#include <memory>
#include <stdexcept>

#include "framework/db/ErroreSql.h"
#include "platform/db/Database.h"

namespace plat {
class Savepoint;
class Statement;
}

namespace warf {

// A write statement that failed: the engine's text, with the database
// error it came from and the statement text.
class ErroreScrittura : public std::runtime_error {
public:
    ErroreScrittura(const plat::DbError& errore, const QString& sql)
        : std::runtime_error(errore.what()), errore_(errore), sql_(sql) {}
    QString testo() const { return errore_.text(); }
    const plat::DbError& erroreDb() const { return errore_; }
    const QString& sql() const { return sql_; }

private:
    plat::DbError errore_;
    QString sql_;
};

// "INSERT INTO t (A, B) VALUES (:A, :B)" and "UPDATE t SET A = :A, B = :B
// WHERE K = :K", composed from the table and column names, which must be
// plain identifiers (anything else raises plat::DbError): values never enter
// the text, they are bound under the column's name.
QString TestoInserimento(const QString& tabella, const QStringList& colonne);
QString TestoAggiornamento(const QString& tabella, const QStringList& colonne, const QStringList& chiavi);

class TAmbitoScrittura {
public:
    // How the scope ends. `Commit`: confirmed, the transaction is committed
    // retaining; otherwise everything it holds is rolled back retaining.
    // `Parte`: the scope is one part of the caller's work (a run writing
    // several documents and committing once): it opens a savepoint, a
    // confirm only keeps what it wrote for the caller to commit, and
    // otherwise only what it wrote is undone.
    enum class Chiusura { Commit, Parte };

    // Starts the transaction when it is not running. `nomeFile` and
    // `cartella` name the statement file of a failure (empty: "Errore.sql"
    // in CartellaErroreSql()).
    TAmbitoScrittura(plat::Database& db, plat::Transaction& tr, const QString& nomeFile = QString(),
                     const QString& cartella = QString(), Chiusura chiusura = Chiusura::Commit);
    ~TAmbitoScrittura();
    TAmbitoScrittura(const TAmbitoScrittura&) = delete;
    TAmbitoScrittura& operator=(const TAmbitoScrittura&) = delete;

    // Runs one statement with exactly these bound values; the number of
    // rows it touched. A failure writes the statement file and raises
    // ErroreScrittura.
    qint64 Esegui(const QString& sql, const ParametriSql& parametri = {});
    // The same on a statement of the caller's, on the scope's transaction,
    // which stays prepared from one run to the next (a store that repeats a
    // few statements row after row); `ritorno` gets the first column of a
    // RETURNING row.
    qint64 Esegui(plat::Statement& istruzione, const QString& sql, const ParametriSql& parametri,
                  QVariant* ritorno = nullptr);
    // Records a statement refused before it ran (a value its column cannot
    // take) in the statement file, as a failed one would be.
    void Registra(const QString& sql, const ParametriSql& parametri) const;

    // Commits retaining the context (a part: keeps its work in the
    // transaction); after it the scope no longer rolls back.
    void Conferma();
    bool Confermato() const { return confermato_; }
    // The transaction every statement of the scope runs on (for the reads
    // a store makes between its writes).
    plat::Transaction& Transazione() const { return tr_; }

private:
    plat::Transaction& tr_;
    std::unique_ptr<plat::Statement> istruzione_;
    std::unique_ptr<plat::Savepoint> parte_;
    QString nomeFile_, cartella_;
    bool confermato_ = false;
};

} // namespace warf
