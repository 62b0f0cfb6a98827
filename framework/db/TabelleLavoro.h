#pragma once
// Work tables of the company archive shared by every user of it: a tool
// fills one, browses it and leaves it for the next run. While a user works
// on the table a named semaphore is held, so that another user's run is
// refused at once instead of dropping the table under the first one.
#include <QString>
#include <memory>

#include "framework/db/Schema.h"

namespace plat {
class Database;
}

class TSemaforiSituazioni;

namespace warf {

class TTabellaLavoro {
public:
    // The table as declared (its name must be a plain identifier);
    // `operatore` is written in the semaphore log.
    TTabellaLavoro(plat::Database& db, TableDecl dichiarazione, qint16 operatore);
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
    // Creates the table from its declaration when it is missing.
    void Crea();
    void Svuota();

private:
    plat::Database& db_;
    TableDecl dichiarazione_;
    QString nome_;
    qint16 operatore_;
    std::unique_ptr<TSemaforiSituazioni> semaforo_;
};

} // namespace warf
