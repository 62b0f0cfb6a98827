/*
 * Takes and releases the holds on a warehouse by writing rows of PRESEMAG in a transaction kept
 * open for the purpose. Both constructors work alike: start the transaction, write their own row,
 * read the other side's rows, and turn a database conflict into a refusal with a message for the
 * user. The hold is the open transaction itself, owned by the object, so releasing it is a
 * rollback that removes the row. Other failures of the archive pass through as they are.
 */
#include "warehouse/data/PresaMagazzino.h"

#include <algorithm>

#include "platform/db/Database.h"
#include "platform/db/Statement.h"

namespace warf {

namespace {

// Another live transaction wrote the row first: a row in the way, or the
// same key inserted and not yet committed.
bool conflitto(const plat::DbError& e)
{
    return e.isLockConflict() || e.gdsCode() == 335544665 /* unique_key_violation */ ||
           e.gdsCode() == 335544349 /* no_dup */;
}

// Either code is enough to recognise an unknown table. PRESEMAG is the one table these statements
// name, so the answer can only concern it.
bool tabellaMancante(const plat::DbError& e)
{
    return e.sqlCode() == -204 || e.gdsCode() == 335544580 /* dsql_relation_err */;
}

// With nowait a conflict raises at once instead of blocking. With no_rec_version a read that meets
// an uncommitted row raises too; with record versions it would pass over the row, and both sides
// would go on.
std::unique_ptr<plat::Transaction> avvia(plat::Database& db)
{
    auto tr = std::make_unique<plat::Transaction>(&db);
    tr->params = QStringList{QStringLiteral("isc_tpb_write"), QStringLiteral("isc_tpb_read_committed"),
                             QStringLiteral("isc_tpb_no_rec_version"), QStringLiteral("isc_tpb_nowait")};
    tr->start();
    return tr;
}

// Also runs the SELECTs, whose result is not looked at: what counts is whether the read raises.
void esegui(plat::Database& db, plat::Transaction& tr, const QString& sql, int magazzino)
{
    plat::Statement s(&db, &tr);
    s.setSql(sql);
    s.setParam(QStringLiteral("MAG"), magazzino);
    s.execQuery();
    s.close();
}

// Leaves the pointer null, so a second call does nothing: Rilascia() followed by the destructor is
// fine. If the rollback fails the transaction is ended by force, and the row goes with it.
void chiudi(std::unique_ptr<plat::Transaction>& tr)
{
    if (!tr) return;
    try {
        if (tr->inTransaction()) tr->rollback();
    } catch (...) {
        tr->forceEnd();
    }
    tr.reset();
}

} // namespace

QString TestoChiusuraInCorso() { return QStringLiteral("Chiusura di magazzino in corso: riprovare al termine"); }

QString TestoMovimentiInCorso()
{
    return QStringLiteral("Attenzione: un altro utente sta registrando movimenti del magazzino: riprovare al termine");
}

// ---------------------------------------------------------------- writer

TPresaMagazzino::TPresaMagazzino(plat::Database& db, int magazzino) : TPresaMagazzino(db, QList<int>{magazzino}) {}

TPresaMagazzino::TPresaMagazzino(plat::Database& db, const QList<int>& magazzini)
{
    // Codes are filtered, made unique and sorted: {3, 0, 1, 3} becomes {1, 3}. A repeated code
    // would insert the same pair of warehouse and transaction twice. With nothing left, tr_ stays
    // null and the hold is empty.
    QList<int> codici;
    for (int m : magazzini)
        if (m > 0 && !codici.contains(m)) codici << m;
    if (codici.isEmpty()) return;
    std::sort(codici.begin(), codici.end());
    tr_ = avvia(db);
    try {
        for (int m : codici) {
            try {
                esegui(db, *tr_, QStringLiteral("INSERT INTO PRESEMAG (MAGAZZINO, PRESA) VALUES (:MAG, CURRENT_TRANSACTION)"), m);
            } catch (const plat::DbError& e) {
                if (!tabellaMancante(e)) throw;
                chiudi(tr_);
                // The object is still built, just without a transaction.
                return;
            }
            // Read through the key: only the closing's row is met.
            esegui(db, *tr_, QStringLiteral("SELECT PRESA FROM PRESEMAG WHERE MAGAZZINO = :MAG AND PRESA = 0"), m);
        }
    } catch (const plat::DbError& e) {
        // The destructor does not run for an object whose constructor throws, so the rollback is
        // done here.
        chiudi(tr_);
        if (conflitto(e)) throw TPresaRifiutata(TestoChiusuraInCorso());
        throw;
    }
}

TPresaMagazzino::~TPresaMagazzino() { chiudi(tr_); }

void TPresaMagazzino::Rilascia() { chiudi(tr_); }

void TPreseMagazzino::Prendi(int magazzino)
{
    if (magazzino <= 0 || prese_.count(magazzino)) return;
    // The right side is evaluated before the map entry is made, so a refused hold leaves no entry
    // behind and the next request tries again.
    prese_[magazzino] = std::make_unique<TPresaMagazzino>(db_, magazzino);
}

std::unique_ptr<TPresaMagazzino> TPresaMagazzino::Prova(plat::Database& db, int magazzino, QString& messaggio)
{
    messaggio.clear();
    try {
        // The refusal derives from std::exception, so its handler must stay ahead of the general
        // one.
        return std::make_unique<TPresaMagazzino>(db, magazzino);
    } catch (const TPresaRifiutata& e) {
        messaggio = e.testo();
    } catch (const plat::DbError& e) {
        messaggio = QStringLiteral("Errore interno: impossibile riservare il magazzino\r") + e.text();
    } catch (const std::exception& e) {
        messaggio = QStringLiteral("Errore interno: impossibile riservare il magazzino\r") + QString::fromUtf8(e.what());
    }
    return nullptr;
}

// ---------------------------------------------------------------- closing

TPresaChiusura::TPresaChiusura(plat::Database& db, int magazzino)
{
    // The two steps are caught apart because they mean different things: a conflict on row 0 is
    // another closing, a conflict on the read is a writer.
    tr_ = avvia(db);
    try {
        esegui(db, *tr_,
               QStringLiteral("UPDATE OR INSERT INTO PRESEMAG (MAGAZZINO, PRESA) VALUES (:MAG, 0) MATCHING (MAGAZZINO, PRESA)"),
               magazzino);
    } catch (const plat::DbError& e) {
        chiudi(tr_);
        if (conflitto(e)) throw TPresaRifiutata(TestoChiusuraInCorso());
        throw;
    }
    try {
        // Every writer's row of the warehouse, through the key.
        esegui(db, *tr_, QStringLiteral("SELECT COUNT(*) FROM PRESEMAG WHERE MAGAZZINO = :MAG AND PRESA > 0"), magazzino);
    } catch (const plat::DbError& e) {
        chiudi(tr_);
        if (conflitto(e)) throw TPresaRifiutata(TestoMovimentiInCorso());
        throw;
    }
}

TPresaChiusura::~TPresaChiusura() { chiudi(tr_); }

} // namespace warf
