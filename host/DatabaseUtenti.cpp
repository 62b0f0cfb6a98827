/*
 * Keeps the user database open and answers the host's queries on it: the list of users, a single
 * user, the login check and the window registry. apri comes first, since it makes the attachment
 * in db_ that the other methods share and adds the tables they use. The methods that read users
 * pass the current row to leggiUtente, then close the statement and commit before returning. They
 * hand back copies, so nothing they return depends on an open transaction.
 */
#include "host/DatabaseUtenti.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include "framework/context/SchemaFramework.h"
#include "framework/db/Schema.h"
#include "platform/db/Statement.h"

namespace warfhost {

namespace {

// Reads the row the statement stands on and does not move it, so the caller must have checked
// eof() first. The query must select all four columns named here. Blanks around the two texts are
// removed.
UtenteHost leggiUtente(const plat::Statement& st)
{
    UtenteHost u;
    u.codice = st.fieldByName(QStringLiteral("CODICE")).asInteger();
    u.nome = st.fieldByName(QStringLiteral("NOMEUTENTE")).asString().trimmed();
    u.ditta = st.fieldByName(QStringLiteral("DITTA")).asString().trimmed();
    u.profilo = st.fieldByName(QStringLiteral("PROFILOSICUREZZA")).asInteger();
    return u;
}

// Ends with a blank so that a WHERE or ORDER BY can be added directly. A column newly read by
// leggiUtente must be added here and in the query of verificaAccesso, which has its own list
// because it also needs PWDUTENTE.
const char* const kColonneUtente = "SELECT CODICE, NOMEUTENTE, DITTA, PROFILOSICUREZZA FROM UTENTI ";

} // namespace

DatabaseUtenti::DatabaseUtenti() : db_(std::make_unique<plat::Database>()) {}

DatabaseUtenti::~DatabaseUtenti() = default;

void DatabaseUtenti::apri(const QString& file)
{
    // Lets the same object be opened again on another file. Name and parameters are set before
    // connect or create, which use them.
    db_->disconnect();
    db_->databaseName = file;
    db_->params = QStringList{QStringLiteral("user_name=SYSDBA")};
    if (QFileInfo::exists(file)) {
        db_->connect();
    } else {
        // The folder must be there before the file can be created in it.
        QDir().mkpath(QFileInfo(file).absolutePath());
        db_->create(4096);
    }
    // Also on an existing file: the module may have created the database
    // first (with its own table only).
    warf::Schema schema;
    warf::DichiaraSchemaUtenti(schema);
    warf::applySchema(*db_, schema);
}

std::vector<UtenteHost> DatabaseUtenti::utenti()
{
    std::vector<UtenteHost> lista;
    plat::Transaction tr(db_.get());
    tr.start();
    plat::Statement st(db_.get(), &tr);
    st.setSql(QString::fromLatin1(kColonneUtente) + QStringLiteral("ORDER BY CODICE"));
    st.execQuery();
    while (!st.eof()) {
        lista.push_back(leggiUtente(st));
        st.next();
    }
    st.close();
    tr.commit();
    return lista;
}

bool DatabaseUtenti::utente(int codice, UtenteHost& out)
{
    plat::Transaction tr(db_.get());
    tr.start();
    plat::Statement st(db_.get(), &tr);
    st.setSql(QString::fromLatin1(kColonneUtente) + QStringLiteral("WHERE CODICE = :CODICE"));
    st.setParam(QStringLiteral("CODICE"), codice);
    st.execQuery();
    // Taken before the statement is closed. When there is no such user, out keeps what it held.
    const bool trovato = !st.eof();
    if (trovato) out = leggiUtente(st);
    st.close();
    tr.commit();
    return trovato;
}

EsitoAccesso DatabaseUtenti::verificaAccesso(const QString& nome, const QString& password, UtenteHost& out)
{
    plat::Transaction tr(db_.get());
    tr.start();
    plat::Statement st(db_.get(), &tr);
    // Only the first row is checked, so if a name occurs more than once the lowest code decides.
    st.setSql(QStringLiteral("SELECT CODICE, NOMEUTENTE, DITTA, PROFILOSICUREZZA, PWDUTENTE FROM UTENTI "
                             "WHERE NOMEUTENTE = :NOME ORDER BY CODICE"));
    st.setParam(QStringLiteral("NOME"), nome.trimmed());
    st.execQuery();
    EsitoAccesso esito = EsitoAccesso::UtenteSconosciuto;
    if (!st.eof()) {
        const plat::Value pwd = st.fieldByName(QStringLiteral("PWDUTENTE"));
        // A null password counts as an empty one.
        const QString stored = pwd.isNull() ? QString() : pwd.asString();
        // The typed password must be the stored one: a user without a password
        // takes only an empty one.
        if (stored == password) {
            // out is filled only on acceptance; with the other two results it stays unchanged.
            out = leggiUtente(st);
            esito = EsitoAccesso::Accettato;
        } else {
            esito = EsitoAccesso::PasswordErrata;
        }
    }
    st.close();
    tr.commit();
    return esito;
}

int DatabaseUtenti::registraFinestra(int utente, const QString& funzione)
{
    plat::Transaction tr(db_.get());
    tr.start();
    try {
        plat::Statement gen(db_.get(), &tr);
        // RDB$DATABASE has a single row, so the query gives one new number. Firebird's generators
        // are not undone by a rollback: a failed insert leaves a gap in the ids, and the number is
        // not given out again.
        gen.setSql(QStringLiteral("SELECT GEN_ID(GEN_VELMOLOGFUNZ, 1) FROM RDB$DATABASE"));
        gen.execQuery();
        const int id = gen.field(0).asInteger();
        gen.close();
        plat::Statement ins(db_.get(), &tr);
        ins.setSql(QStringLiteral("INSERT INTO VELMOLOGFUNZ (IDFINESTRA, UTENTE, FUNZIONE, DATAORA) "
                                  "VALUES (:IDFINESTRA, :UTENTE, :FUNZIONE, :DATAORA)"));
        ins.setParam(QStringLiteral("IDFINESTRA"), id);
        ins.setParam(QStringLiteral("UTENTE"), utente);
        ins.setParam(QStringLiteral("FUNZIONE"), funzione);
        ins.setParam(QStringLiteral("DATAORA"), QDateTime::currentDateTime());
        ins.execute();
        tr.commit();
        return id;
    } catch (...) {
        // Ends the transaction before the same error goes on to the caller. An id is thus returned
        // only when its row is committed.
        tr.forceEnd();
        throw;
    }
}

} // namespace warfhost
