#pragma once
// A print session: the rows a print prepares in shared print tables of the
// company archive for the report library to read, kept apart from other
// users' by a session code (the next value of KWELCOUNTER).
//
// The session runs on a transaction of its own (concurrency, no wait).
// Its tables are created on first use from the caller's statement; the
// caller fills them, commits (Conferma) before handing the request to the
// report library, and the session deletes its rows from every table it
// knows afterwards (Pulisci, also run by the destructor when the caller did
// not): nothing of a run stays in the tables, whether it printed or failed.
#include <QString>
#include <QStringList>

#include "platform/db/Database.h"

namespace warf {

class TTabXForm;

class TSessioneStampa {
public:
    // Starts the transaction and draws the session code; raises the
    // engine's error.
    explicit TSessioneStampa(TTabXForm* ctx);
    ~TSessioneStampa();
    TSessioneStampa(const TSessioneStampa&) = delete;
    TSessioneStampa& operator=(const TSessioneStampa&) = delete;

    int Codice() const { return codice_; }
    plat::Database& Database() { return db_; }
    plat::Transaction& Transazione() { return tr_; }

    // True when the archive has the table.
    bool EsisteTabella(const QString& nome);
    // Creates the table with `ddl` when it is missing and commits
    // (retaining); the table is then emptied of the session's rows by
    // Pulisci. Raises the engine's error (the work since the last commit is
    // rolled back).
    void PreparaTabella(const QString& nome, const QString& ddl);
    // Commits (retaining) what was written: the report library reads it.
    void Conferma();
    // Rolls back (retaining) what was written since the last commit.
    void Annulla();

    // Ends the transaction (rolling back what was not committed), then
    // deletes the session's rows of each table, each on its own; the
    // tables whose rows could not be deleted are named in `errori` with
    // the engine's text. True when every delete succeeded.
    bool Pulisci(QStringList* errori = nullptr);

private:
    plat::Database& db_;
    plat::Transaction tr_;
    int codice_ = 0;
    QStringList tabelle_;
    bool pulito_ = false;
};

} // namespace warf
