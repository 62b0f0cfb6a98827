#pragma once
// The host's side of the user database "user/user.fdb": users (UTENTI),
// their parameters (TABQORVINE) and the registry of the windows it opens
// (VELMOLOGFUNZ). The host creates the database and its tables when they
// are missing; every operation runs in a short transaction of its own, so
// that the module's own attachment sees what the host committed.
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "platform/db/Database.h"

namespace warfhost {

struct UtenteHost {
    int codice = 0;
    QString nome;
    QString ditta;
    int profilo = 0;
};

enum class EsitoAccesso { Accettato, PasswordErrata, UtenteSconosciuto };

class DatabaseUtenti {
public:
    DatabaseUtenti();
    ~DatabaseUtenti();

    // Attaches `file` with the embedded engine, creating it (and its folder)
    // when missing, and creates the host's tables and generator it lacks.
    // Throws plat::DbError.
    void apri(const QString& file);
    bool aperto() const { return db_->connected(); }
    plat::Database& database() { return *db_; }

    // Every user, ordered by code.
    std::vector<UtenteHost> utenti();
    // The user with that code; false when there is none.
    bool utente(int codice, UtenteHost& out);
    // A user whose password is empty is accepted with any password; the
    // stored password is compared exactly and is never kept.
    EsitoAccesso verificaAccesso(const QString& nome, const QString& password, UtenteHost& out);

    // Writes a row of the window registry for the function about to be
    // called (id from GEN_VELMOLOGFUNZ, user, function, now), committed;
    // answers the id.
    int registraFinestra(int utente, const QString& funzione);

private:
    std::unique_ptr<plat::Database> db_;
};

} // namespace warfhost
