#include "framework/db/TabelleLavoro.h"

#include "framework/db/Semafori.h"
#include "framework/db/StrutturaDB.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"

namespace warf {

namespace {

void eseguiDdl(plat::Database& db, const QString& sql)
{
    plat::Transaction tr(&db);
    tr.start();
    try {
        plat::Statement s(&db, &tr);
        s.setSql(sql);
        s.execQuery();
        s.close();
        tr.commit();
    } catch (...) {
        if (tr.inTransaction()) tr.forceEnd();
        throw;
    }
}

} // namespace

TTabellaLavoro::TTabellaLavoro(plat::Database& db, TableDecl dichiarazione, qint16 operatore)
    : db_(db), dichiarazione_(std::move(dichiarazione)), nome_(checkedIdentifier(dichiarazione_.name)),
      operatore_(operatore)
{
}

TTabellaLavoro::~TTabellaLavoro() = default;

QString TTabellaLavoro::TestoInUso(const QString& nome)
{
    return QString::fromUtf8("Attenzione: la tabella di appoggio %1 è in uso da un altro utente. Riprovare più tardi.")
        .arg(nome);
}

bool TTabellaLavoro::Occupa(QString& messaggio)
{
    if (!semaforo_) {
        semaforo_ = std::make_unique<TSemaforiSituazioni>(nullptr, &db_, operatore_);
        QString errore;
        if (!semaforo_->CreaTabelle(errore)) {
            semaforo_.reset();
            messaggio = errore;
            return false;
        }
    }
    if (semaforo_->Occupato()) return true;
    if (!semaforo_->Occupa((QStringLiteral("TABLAV_") + nome_).left(30), nome_.left(30))) {
        messaggio = TestoInUso(nome_);
        return false;
    }
    return true;
}

void TTabellaLavoro::Libera()
{
    if (semaforo_) semaforo_->Libera();
}

bool TTabellaLavoro::Occupata() const { return semaforo_ && semaforo_->Occupato(); }

bool TTabellaLavoro::Esiste() { return EsisteTabella(nome_, db_); }

void TTabellaLavoro::Elimina() { eseguiDdl(db_, QStringLiteral("DROP TABLE ") + nome_); }

void TTabellaLavoro::Crea()
{
    Schema s;
    s.table(nome_) = dichiarazione_;
    s.table(nome_).name = nome_;
    applySchema(db_, s);
}

void TTabellaLavoro::Svuota() { eseguiDdl(db_, QStringLiteral("DELETE FROM ") + nome_); }

} // namespace warf
