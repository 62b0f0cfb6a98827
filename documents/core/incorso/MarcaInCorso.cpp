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

// Holds the committed row with a no-wait lock on a transaction kept open:
// our own row (subentra false) only while it still names our attachment,
// a dead holder's row (subentra true) whoever it names. False when the
// lock is held by another or the row is gone.
bool TMarcaInCorso::blocca(bool subentra)
{
    auto tr = std::make_unique<plat::Transaction>(&db_);
    tr->params = {QStringLiteral("isc_tpb_read_committed"), QStringLiteral("isc_tpb_rec_version"),
                  QStringLiteral("isc_tpb_nowait")};
    tr->start();
    try {
        if (subentra) {
            plat::Statement letto(&db_, tr.get());
            ImpostaIstruzione(letto,
                              QStringLiteral("SELECT UTENTE, DATAORA, DETTAGLIO FROM MARCHEINCORSO WHERE LAVORO = :LAVORO "
                                             "AND IDDOCUMENTO = :ID"),
                              chiave(lavoro_, id_));
            letto.execQuery();
            if (letto.eof()) {
                tr->rollback();
                return false;
            }
            utentePrecedente_ = letto.field(0).isNull() ? 0 : letto.field(0).asInteger();
            dataOraPrecedente_ = letto.field(1).isNull() ? QDateTime() : letto.field(1).asDateTime();
            dettaglioPrecedente_ = letto.field(2).isNull() ? QString() : letto.field(2).asString();
            letto.close();
        }
        plat::Statement s(&db_, tr.get());
        ParametriSql p = chiave(lavoro_, id_);
        if (subentra) {
            p.insert(p.end(), {{QStringLiteral("UTENTE"), utente_}, {QStringLiteral("DETTAGLIO"), dettaglio_}});
            ImpostaIstruzione(s,
                              QStringLiteral("UPDATE MARCHEINCORSO SET ATTACCO = CURRENT_CONNECTION, UTENTE = :UTENTE, "
                                             "DATAORA = CURRENT_TIMESTAMP, DETTAGLIO = :DETTAGLIO WHERE LAVORO = :LAVORO "
                                             "AND IDDOCUMENTO = :ID"),
                              p);
        } else {
            ImpostaIstruzione(s,
                              QStringLiteral("UPDATE MARCHEINCORSO SET ATTACCO = ATTACCO WHERE LAVORO = :LAVORO AND "
                                             "IDDOCUMENTO = :ID AND ATTACCO = CURRENT_CONNECTION"),
                              p);
        }
        s.execQuery();
        if (s.rowsAffected() != 1) {
            tr->rollback();
            return false;
        }
    } catch (const plat::DbError& e) {
        tr->forceEnd();
        if (e.isLockConflict()) return false;
        throw;
    }
    blocco_ = std::move(tr);
    return true;
}

TMarcaInCorso::TEsito TMarcaInCorso::Prendi(const QString& dettaglio)
{
    if (Tenuta()) return TEsito::Presa;
    dettaglio_ = dettaglio;
    dettaglioPrecedente_.clear();
    utentePrecedente_ = 0;
    dataOraPrecedente_ = QDateTime();
    // Twice at most: a row released between our insert and our look is a
    // job just finished, tried afresh once.
    for (int tentativo = 0; tentativo < 2; ++tentativo) {
        bool inserita = false;
        {
            plat::Transaction tr(&db_);
            tr.params = {QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")};
            tr.start();
            try {
                plat::Statement s(&db_, &tr);
                ParametriSql p = chiave(lavoro_, id_);
                p.insert(p.end(), {{QStringLiteral("UTENTE"), utente_}, {QStringLiteral("DETTAGLIO"), dettaglio_}});
                ImpostaIstruzione(s,
                                  QStringLiteral("INSERT INTO MARCHEINCORSO (LAVORO, IDDOCUMENTO, ATTACCO, UTENTE, DATAORA, "
                                                 "DETTAGLIO) VALUES (:LAVORO, :ID, CURRENT_CONNECTION, :UTENTE, "
                                                 "CURRENT_TIMESTAMP, :DETTAGLIO)"),
                                  p);
                s.execQuery();
                s.close();
                tr.commit();
                inserita = true;
            } catch (const plat::DbError& e) {
                tr.forceEnd();
                // Another insert not yet committed: a holder alive.
                if (e.isLockConflict()) return TEsito::Occupata;
                if (!chiaveDuplicata(e)) throw;
            }
        }
        // Our row, committed: held from now on, unless someone who took it
        // for a dead one's got there first.
        if (inserita) return blocca(false) ? TEsito::Presa : TEsito::Occupata;
        // Someone else's row: a live holder keeps its lock; a dead one's
        // lock went with its attachment.
        if (blocca(true)) return TEsito::Ripresa;
        plat::Transaction tr(&db_);
        tr.params = {QStringLiteral("isc_tpb_read_committed"), QStringLiteral("isc_tpb_rec_version"),
                     QStringLiteral("isc_tpb_nowait")};
        tr.start();
        plat::Statement s(&db_, &tr);
        ImpostaIstruzione(s, QStringLiteral("SELECT 1 FROM MARCHEINCORSO WHERE LAVORO = :LAVORO AND IDDOCUMENTO = :ID"),
                          chiave(lavoro_, id_));
        s.execQuery();
        const bool ancora = !s.eof();
        s.close();
        tr.rollback();
        if (ancora) return TEsito::Occupata;
    }
    return TEsito::Occupata;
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
                 {QStringLiteral("ATTACCO"), QStringLiteral("BIGINT")},
                 {QStringLiteral("UTENTE"), QStringLiteral("INTEGER")},
                 {QStringLiteral("DATAORA"), QStringLiteral("TIMESTAMP")},
                 {QStringLiteral("DETTAGLIO"), QStringLiteral("VARCHAR(1000)")}};
    t.primaryKey = {QStringLiteral("LAVORO"), QStringLiteral("IDDOCUMENTO")};
}

} // namespace warf
