#pragma once
// Work tables of the company archive shared by every user of it: a tool
// fills one, browses it and leaves it for the next run. While a user works
// on the table a named semaphore is held, so that another user's run is
// refused at once instead of dropping the table under the first one.
//
// A work table of sessions is shared by many runs at once instead: each run
// takes its own code from the table's generator, writes its rows under it in
// one transaction and deletes them when it is done; sessions that runs left
// behind are purged once the generator has moved far enough past them.
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "framework/db/ErroreSql.h"
#include "framework/db/Schema.h"
#include "platform/db/Database.h"

namespace plat {
class Database;
}

class TSemaforiSituazioni;

namespace warf {

// The delete of the session a new one replaces failed.
class ErroreEliminazioneSessione : public plat::DbError {
public:
    using plat::DbError::DbError;
};

// The session key of a work table: its column and the generator of codes.
struct TChiaveSessione {
    QString Colonna;
    QString Generatore;
};

class TTabellaLavoro {
public:
    // The table as declared (its name must be a plain identifier);
    // `operatore` is written in the semaphore log. A table of sessions
    // names its session column and generator (plain identifiers too).
    TTabellaLavoro(plat::Database& db, TableDecl dichiarazione, qint16 operatore, TChiaveSessione sessione = {});
    ~TTabellaLavoro();
    TTabellaLavoro(const TTabellaLavoro&) = delete;
    TTabellaLavoro& operator=(const TTabellaLavoro&) = delete;

    const QString& Nome() const { return nome_; }
    const TableDecl& Dichiarazione() const { return dichiarazione_; }

    // Takes the table's semaphore for this user until Libera or the end of
    // the object. False, with the message for the user, when another user
    // holds it or the semaphore tables cannot be made.
    bool Occupa(QString& messaggio);
    void Libera();
    bool Occupata() const;

    // The text shown to a user refused by Occupa.
    static QString TestoInUso(const QString& nome);

    // Each in a short transaction of its own, committed; a failure raises
    // plat::DbError with the engine's text.
    bool Esiste();
    void Elimina();
    // Creates the table from its declaration when it is missing (and the
    // generator of a table of sessions).
    void Crea();
    void Svuota();

    // ---- sessions (a table declared with its TChiaveSessione)
    // The next code of the generator.
    qint64 NuovaSessione();
    // Deletes the rows of the session and, when `distanza` is above 0, of
    // every session whose code is at most `sessione` - `distanza`; in one
    // transaction of its own, committed. A failure raises plat::DbError.
    void EliminaSessione(qint64 sessione, qint64 distanza = 0);
    // Writes `righe` rows of the session with one prepared insert of the
    // session column and `colonne`, re-executed per row inside one
    // transaction: `valori` binds row i's values (by column name; a column
    // left unbound is null), `avanzamento` hears each row written. All rows
    // or none: a failure rolls back and raises ErroreScrittura.
    void ScriviSessione(qint64 sessione, const QStringList& colonne, int righe,
                        const std::function<void(int riga, ParametriSql& valori)>& valori,
                        const std::function<void(int riga)>& avanzamento = {});
    // As ScriviSessione, in the same transaction after the delete of the
    // rows of session `sostituita` and (`distanza` above 0) of every
    // session whose code is at most `sostituita` - `distanza`: the session
    // replaced goes only with the new one written, and both cost one
    // commit. A failing delete raises ErroreEliminazioneSessione, a failing
    // row ErroreScrittura; either leaves the table as it was.
    void SostituisciSessione(qint64 sostituita, qint64 distanza, qint64 sessione, const QStringList& colonne,
                             int righe, const std::function<void(int riga, ParametriSql& valori)>& valori,
                             const std::function<void(int riga)>& avanzamento = {});

    // ---- tables without sessions
    // What Scrivi does with one row.
    enum class TPasso { Scrivi, Salta, Ferma };
    // Writes up to `righe` rows with one prepared insert of `colonne`,
    // re-executed per row inside one transaction: `valori` binds row i's
    // values (as for ScriviSessione) and answers whether it is written,
    // skipped or the writing stops before it (the rows before it are kept).
    // The rows written, with one commit. A failure rolls back every row and
    // raises ErroreScrittura, the statement saved in the statement file.
    int Scrivi(const QStringList& colonne, int righe, const std::function<TPasso(int riga, ParametriSql& valori)>& valori);

    // Writes the rows of the session with one INSERT ... SELECT: `origine`
    // is a select whose columns are, in order, `colonne` (its parameters
    // bound from `parametri`); in one transaction of its own, committed.
    // The number of rows written. A failure rolls back and raises
    // ErroreScrittura.
    qint64 CopiaInSessione(qint64 sessione, const QStringList& colonne, const QString& origine,
                           const ParametriSql& parametri);

private:
    QString TestoEliminazione(qint64 distanza) const;
    void scrivi(const qint64* sostituita, qint64 distanza, qint64 sessione, const QStringList& colonne, int righe,
                const std::function<void(int, ParametriSql&)>& valori, const std::function<void(int)>& avanzamento);

    plat::Database& db_;
    TableDecl dichiarazione_;
    QString nome_;
    qint16 operatore_;
    TChiaveSessione sessione_;
    std::unique_ptr<TSemaforiSituazioni> semaforo_;
};

} // namespace warf
