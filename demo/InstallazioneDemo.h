#pragma once
// The demo installation: a program folder with the host, the module and
// the sibling libraries, the user database with three users and their
// parameters, and the company and price-list archives (embedded). Building
// it again refreshes the programs and the schema and changes no data, but
// for mending what earlier demo versions stored wrongly.
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace plat {
class Database;
}

namespace warf {
class Schema;
}

namespace warfdemo {

// The tables of the company archive: every subsystem's declarations.
void DichiaraSchemaDitta(warf::Schema& schema);
// The tables of the price-list archive.
void DichiaraSchemaListino(warf::Schema& schema);
// Sample data of the two archives; each block fills its tables only when
// they are empty, so a rebuild changes nothing and a table added later
// gets its rows on an existing installation too.
void InserisciDatiEsempio(plat::Database& ditta, plat::Database& listino);

// True when the table has no rows.
bool TabellaVuota(plat::Database& db, const QString& tabella);

struct UtenteDemo {
    int codice;
    QString nome;
    QString password;  // empty: none
    int profilo;
};
// The demo users: "admin" (no password, full rights), "lettore"
// (password "lettore", read-only profile 150) and "magazzino" (password
// "magazzino", full rights), a second user to work beside "admin".
QList<UtenteDemo> UtentiDemo();
// The company section of the demo users' parameters.
QString DittaDemo();
// The parameters of a demo user in an installation folder (ending with
// "/"), in order: (name, value).
QList<QPair<QString, QString>> ParametriDemo(const QString& cartella);

class InstallazioneDemo {
public:
    // `cartella`: the installation's program folder; `sorgente`: the folder
    // the programs are copied from (both with or without trailing "/").
    InstallazioneDemo(const QString& cartella, const QString& sorgente);

    // Builds or refreshes the installation; false with the reason in
    // errore(). What was done is in diario().
    bool esegui();

    QString cartella() const { return cartella_; }
    const QStringList& diario() const { return diario_; }
    QString errore() const { return errore_; }

private:
    bool copiaProgrammi();
    bool preparaCartelle();
    // The folder "firebird": a root of the embedded engine (links to the
    // installed one) whose settings put it in its shared mode, for the
    // programs started with FIREBIRD naming it (scripts/demo.sh does), so
    // that several programs of the machine work on the installation at once.
    bool preparaMotoreCondiviso();
    bool preparaUtenti();
    bool preparaArchivi();
    bool fallisce(const QString& testo);

    QString cartella_;
    QString sorgente_;
    QStringList diario_;
    QString errore_;
};

} // namespace warfdemo
