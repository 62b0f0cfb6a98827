#include "framework/db/TabelleLavoro.h"

#include "framework/db/AmbitoScrittura.h"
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

TTabellaLavoro::TTabellaLavoro(plat::Database& db, TableDecl dichiarazione, qint16 operatore, TChiaveSessione sessione)
    : db_(db), dichiarazione_(std::move(dichiarazione)), nome_(checkedIdentifier(dichiarazione_.name)),
      operatore_(operatore), sessione_(std::move(sessione))
{
    if (!sessione_.Colonna.isEmpty()) checkedIdentifier(sessione_.Colonna);
    if (!sessione_.Generatore.isEmpty()) checkedIdentifier(sessione_.Generatore);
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
    if (!sessione_.Generatore.isEmpty()) s.generator(sessione_.Generatore);
    applySchema(db_, s);
}

void TTabellaLavoro::Svuota() { eseguiDdl(db_, QStringLiteral("DELETE FROM ") + nome_); }

qint64 TTabellaLavoro::NuovaSessione()
{
    plat::Transaction tr(&db_);
    tr.start();
    try {
        plat::Statement s(&db_, &tr);
        s.setSql(QStringLiteral("SELECT GEN_ID(%1, 1) FROM RDB$DATABASE").arg(checkedIdentifier(sessione_.Generatore)));
        s.execQuery();
        const qint64 codice = s.field(0).asInt64();
        s.close();
        tr.commit();
        return codice;
    } catch (...) {
        if (tr.inTransaction()) tr.forceEnd();
        throw;
    }
}

QString TTabellaLavoro::TestoEliminazione(qint64 distanza) const
{
    const QString colonna = checkedIdentifier(sessione_.Colonna);
    return distanza > 0 ? QStringLiteral("DELETE FROM %1 WHERE %2 = :SESSIONE OR %2 <= :VECCHIE").arg(nome_, colonna)
                        : QStringLiteral("DELETE FROM %1 WHERE %2 = :SESSIONE").arg(nome_, colonna);
}

void TTabellaLavoro::EliminaSessione(qint64 sessione, qint64 distanza)
{
    plat::Transaction tr(&db_);
    tr.start();
    try {
        plat::Statement s(&db_, &tr);
        s.setSql(TestoEliminazione(distanza));
        s.setParam(QStringLiteral("SESSIONE"), sessione);
        if (distanza > 0) s.setParam(QStringLiteral("VECCHIE"), sessione - distanza);
        s.execQuery();
        s.close();
        tr.commit();
    } catch (...) {
        if (tr.inTransaction()) tr.forceEnd();
        throw;
    }
}

void TTabellaLavoro::ScriviSessione(qint64 sessione, const QStringList& colonne, int righe,
                                    const std::function<void(int, ParametriSql&)>& valori,
                                    const std::function<void(int)>& avanzamento)
{
    scrivi(nullptr, 0, sessione, colonne, righe, valori, avanzamento);
}

void TTabellaLavoro::SostituisciSessione(qint64 sostituita, qint64 distanza, qint64 sessione,
                                         const QStringList& colonne, int righe,
                                         const std::function<void(int, ParametriSql&)>& valori,
                                         const std::function<void(int)>& avanzamento)
{
    scrivi(&sostituita, distanza, sessione, colonne, righe, valori, avanzamento);
}

qint64 TTabellaLavoro::CopiaInSessione(qint64 sessione, const QStringList& colonne, const QString& origine,
                                       const ParametriSql& parametri)
{
    const QString colonna = checkedIdentifier(sessione_.Colonna);
    QStringList nomi{colonna}, valori{QStringLiteral("CAST(:%1 AS BIGINT)").arg(colonna)};
    for (const QString& c : colonne) {
        nomi << checkedIdentifier(c);
        valori << QStringLiteral("O$.") + c;
    }
    const QString sql = QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM (%4) O$ (%5)")
                            .arg(nome_, nomi.join(QStringLiteral(", ")), valori.join(QStringLiteral(", ")), origine,
                                 colonne.join(QStringLiteral(", ")));
    ParametriSql dati = parametri;
    dati.emplace(dati.begin(), colonna, sessione);
    plat::Transaction tr(&db_);
    TAmbitoScrittura ambito(db_, tr);
    const qint64 righe = ambito.Esegui(sql, dati);
    tr.commit();
    return righe;
}

int TTabellaLavoro::Scrivi(const QStringList& colonne, int righe,
                           const std::function<TPasso(int, ParametriSql&)>& valori)
{
    const QString sql = TestoInserimento(nome_, colonne);
    plat::Transaction tr(&db_);
    TAmbitoScrittura ambito(db_, tr);
    plat::Statement s(&db_, &tr);
    s.setSql(sql);
    s.prepare();
    ParametriSql dati;
    int scritte = 0;
    for (int i = 0; i < righe; ++i) {
        dati.clear();
        const TPasso passo = valori(i, dati);
        if (passo == TPasso::Ferma) break;
        if (passo == TPasso::Salta) continue;
        s.clearParams();
        for (const auto& [nome, valore] : dati) s.setParam(nome, valore);
        try {
            s.execQuery();
            s.close();
        } catch (const plat::DbError& e) {
            ambito.Registra(sql, dati);
            throw ErroreScrittura(e, sql);
        }
        ++scritte;
    }
    tr.commit();
    return scritte;
}

void TTabellaLavoro::scrivi(const qint64* sostituita, qint64 distanza, qint64 sessione, const QStringList& colonne,
                            int righe, const std::function<void(int, ParametriSql&)>& valori,
                            const std::function<void(int)>& avanzamento)
{
    const QString colonna = checkedIdentifier(sessione_.Colonna);
    const QString sql = TestoInserimento(nome_, QStringList{colonna} + colonne);
    plat::Transaction tr(&db_);
    // One statement prepared once and executed per row inside the scope,
    // which rolls everything back unless all rows went in (the delete of
    // the session replaced included).
    TAmbitoScrittura ambito(db_, tr);
    if (sostituita) {
        try {
            plat::Statement d(&db_, &tr);
            d.setSql(TestoEliminazione(distanza));
            d.setParam(QStringLiteral("SESSIONE"), *sostituita);
            if (distanza > 0) d.setParam(QStringLiteral("VECCHIE"), *sostituita - distanza);
            d.execQuery();
            d.close();
        } catch (const plat::DbError& e) {
            throw ErroreEliminazioneSessione(e.text(), e.gdsCode(), e.sqlCode());
        }
    }
    plat::Statement s(&db_, &tr);
    s.setSql(sql);
    s.prepare();
    ParametriSql dati;
    for (int i = 0; i < righe; ++i) {
        s.clearParams();
        s.setParam(colonna, sessione);
        dati.clear();
        valori(i, dati);
        for (const auto& [nome, valore] : dati) s.setParam(nome, valore);
        try {
            s.execQuery();
            s.close();
        } catch (const plat::DbError& e) {
            dati.emplace(dati.begin(), colonna, sessione);
            ambito.Registra(sql, dati);
            throw ErroreScrittura(e, sql);
        }
        if (avanzamento) avanzamento(i);
    }
    // One commit, which ends the scope's work as its confirmation would.
    tr.commit();
}

} // namespace warf
