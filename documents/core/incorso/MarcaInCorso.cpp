#include "documents/core/incorso/MarcaInCorso.h"

#include "framework/db/ErroreSql.h"
#include "framework/db/Schema.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"

namespace warf {

namespace {

// Violation of the key: the row is there, committed by someone else.
bool chiaveDuplicata(const plat::DbError& e)
{
    return e.gdsCode() == 335544665L /* unique_key_violation */ || e.gdsCode() == 335544349L /* no_dup */;
}

ParametriSql chiave(const QString& lavoro, qint64 id)
{
    return {{QStringLiteral("LAVORO"), lavoro}, {QStringLiteral("ID"), id}};
}

} // namespace

TMarcaInCorso::TMarcaInCorso(plat::Database& db, const QString& lavoro, qint64 id, int utente)
    : db_(db), lavoro_(lavoro), id_(id), utente_(utente)
{
}

TMarcaInCorso::~TMarcaInCorso()
{
    try {
        Rilascia();
    } catch (...) {
        // A row left behind is recognised by the next attempt.
        if (blocco_) blocco_->forceEnd();
    }
}

QString TMarcaInCorso::TestoOccupata() { return QStringLiteral("Documento in elaborazione da parte di un altro utente"); }

bool TMarcaInCorso::Tenuta() const { return blocco_ && blocco_->inTransaction(); }

// The mark is two rows of MARCHEINCORSO. The hold ('B') is inserted by the
// holder's own no-wait transaction and never committed: it keeps every
// other holder out for as long as the holder's attachment lives, and goes
// with it. The trace ('T') is committed before the job starts and deleted
// together with the hold when the job's outcome is written: found without
// a hold, it is the trace of a holder that died.
TMarcaInCorso::TEsito TMarcaInCorso::Prendi(const QString& dettaglio)
{
    if (Tenuta()) return TEsito::Presa;
    dettaglio_ = dettaglio;
    dettaglioPrecedente_.clear();
    utentePrecedente_ = 0;
    dataOraPrecedente_ = QDateTime();
    auto tr = std::make_unique<plat::Transaction>(&db_);
    tr->params = {QStringLiteral("isc_tpb_read_committed"), QStringLiteral("isc_tpb_rec_version"),
                  QStringLiteral("isc_tpb_nowait")};
    tr->start();
    ParametriSql p = chiave(lavoro_, id_);
    p.insert(p.end(), {{QStringLiteral("UTENTE"), utente_}, {QStringLiteral("DETTAGLIO"), dettaglio_}});
    const QString inserimento = QStringLiteral(
        "INSERT INTO MARCHEINCORSO (LAVORO, IDDOCUMENTO, TIPO, ATTACCO, UTENTE, DATAORA, DETTAGLIO) VALUES (:LAVORO, :ID, "
        ":TIPO, CURRENT_CONNECTION, :UTENTE, CURRENT_TIMESTAMP, :DETTAGLIO)");
    try {
        plat::Statement s(&db_, tr.get());
        ParametriSql b = p;
        b.push_back({QStringLiteral("TIPO"), QStringLiteral("B")});
        ImpostaIstruzione(s, inserimento, b);
        s.execQuery();
    } catch (const plat::DbError& e) {
        tr->forceEnd();
        // Another holder's hold, alive.
        if (e.isLockConflict() || chiaveDuplicata(e)) return TEsito::Occupata;
        throw;
    }
    bool traccia = false;
    {
        plat::Statement s(&db_, tr.get());
        ImpostaIstruzione(s,
                          QStringLiteral("SELECT UTENTE, DATAORA, DETTAGLIO FROM MARCHEINCORSO WHERE LAVORO = :LAVORO AND "
                                         "IDDOCUMENTO = :ID AND TIPO = 'T'"),
                          chiave(lavoro_, id_));
        s.execQuery();
        if (!s.eof()) {
            traccia = true;
            utentePrecedente_ = s.field(0).isNull() ? 0 : s.field(0).asInteger();
            dataOraPrecedente_ = s.field(1).isNull() ? QDateTime() : s.field(1).asDateTime();
            dettaglioPrecedente_ = s.field(2).isNull() ? QString() : s.field(2).asString();
        }
        s.close();
    }
    // The trace committed before anything is written or sent: ours, in the
    // place of a dead holder's.
    plat::Transaction t(&db_);
    t.params = {QStringLiteral("isc_tpb_read_committed"), QStringLiteral("isc_tpb_rec_version"), QStringLiteral("isc_tpb_nowait")};
    t.start();
    try {
        plat::Statement s(&db_, &t);
        if (traccia) {
            ImpostaIstruzione(s,
                              QStringLiteral("UPDATE MARCHEINCORSO SET ATTACCO = CURRENT_CONNECTION, UTENTE = :UTENTE, DATAORA = "
                                             "CURRENT_TIMESTAMP, DETTAGLIO = :DETTAGLIO WHERE LAVORO = :LAVORO AND "
                                             "IDDOCUMENTO = :ID AND TIPO = 'T'"),
                              p);
        } else {
            ParametriSql tp = p;
            tp.push_back({QStringLiteral("TIPO"), QStringLiteral("T")});
            ImpostaIstruzione(s, inserimento, tp);
        }
        s.execQuery();
        s.close();
        t.commit();
    } catch (...) {
        t.forceEnd();
        tr->forceEnd();
        throw;
    }
    blocco_ = std::move(tr);
    return traccia ? TEsito::Ripresa : TEsito::Presa;
}

void TMarcaInCorso::Rilascia()
{
    if (!blocco_) return;
    std::unique_ptr<plat::Transaction> tr = std::move(blocco_);
    if (!tr->inTransaction()) return;
    try {
        plat::Statement s(&db_, tr.get());
        ImpostaIstruzione(s, QStringLiteral("DELETE FROM MARCHEINCORSO WHERE LAVORO = :LAVORO AND IDDOCUMENTO = :ID"),
                          chiave(lavoro_, id_));
        s.execQuery();
        s.close();
        tr->commit();
    } catch (...) {
        tr->forceEnd();
        throw;
    }
}

void TMarcaInCorso::Abbandona()
{
    if (blocco_) blocco_->forceEnd();
    blocco_.reset();
}

void DichiaraTabellaMarche(Schema& s)
{
    TableDecl& t = s.table(QStringLiteral("MARCHEINCORSO"));
    t.columns = {{QStringLiteral("LAVORO"), QStringLiteral("VARCHAR(20)"), true},
                 {QStringLiteral("IDDOCUMENTO"), QStringLiteral("BIGINT"), true},
                 {QStringLiteral("TIPO"), QStringLiteral("CHAR(1)"), true},
                 {QStringLiteral("ATTACCO"), QStringLiteral("BIGINT")},
                 {QStringLiteral("UTENTE"), QStringLiteral("INTEGER")},
                 {QStringLiteral("DATAORA"), QStringLiteral("TIMESTAMP")},
                 {QStringLiteral("DETTAGLIO"), QStringLiteral("VARCHAR(1000)")}};
    t.primaryKey = {QStringLiteral("LAVORO"), QStringLiteral("IDDOCUMENTO"), QStringLiteral("TIPO")};
}

} // namespace warf
