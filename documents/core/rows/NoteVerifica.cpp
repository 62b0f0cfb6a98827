/*
 * Reads the notes of a document's article rows and writes one tag per article into them.
 * SalvaSituazioneVerifica asks the user, releases the lock, lets ScriviTagRighe write and takes
 * the lock again. ScriviTagRighe runs scriviTag on the window's transaction and, after a lock
 * conflict, once more on a transaction of its own. In either pass the notes are read and updated
 * within one transaction, so a failure rolls back the rows already updated in it.
 */
#include "documents/core/rows/NoteVerifica.h"

#include <QHash>
#include <algorithm>

#include "framework/context/TabXForm.h"
#include "framework/db/AmbitoScrittura.h"
#include "framework/db/ErroreSql.h"
#include "framework/db/Schema.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/register/Registro.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"

namespace warf {

std::vector<TRigaNoteDocumento> RigheNoteDocumento(plat::Query& q, const QString& tabellaRighe,
                                                   const QString& colonnaDocumento, qint64 id)
{
    // Table and column names cannot be bound as parameters, so they pass through checkedIdentifier
    // before they join the text; the id is bound. Rows with a null or empty article code are left
    // out.
    ImpostaIstruzione(q,
                      QStringLiteral("SELECT NRIGA, CODICEARTICOLO, COALESCE(ESTENSIONECODICE, ''), NOTE FROM ") +
                          checkedIdentifier(tabellaRighe) + QStringLiteral(" WHERE ") + checkedIdentifier(colonnaDocumento) +
                          QStringLiteral(" = :ID AND COALESCE(CODICEARTICOLO, '') <> '' ORDER BY NRIGA"),
                      {{QStringLiteral("ID"), id}});
    q.open();
    std::vector<TRigaNoteDocumento> r;
    for (; !q.eof(); q.next())
        r.push_back({q.field(0)->asInt64(), q.field(1)->asString().trimmed(), q.field(2)->asString().trimmed(),
                     q.field(3)->isNull() ? QString() : q.field(3)->asString()});
    q.close();
    return r;
}

std::vector<TNotaArticolo> PrimeNoteArticoli(const std::vector<TRigaNoteDocumento>& righe)
{
    std::vector<TNotaArticolo> prime;
    // The rows come in order of NRIGA, so the first one met for a code and extension gives the
    // note and later rows of the same article are passed over.
    for (const TRigaNoteDocumento& r : righe)
        if (std::none_of(prime.begin(), prime.end(),
                         [&](const TNotaArticolo& n) { return n.Codice == r.Codice && n.Estensione == r.Estensione; }))
            prime.push_back({r.Codice, r.Estensione, r.Note});
    return prime;
}

namespace {

// The rows' notes read on `tr` and each article's rows given their tag;
// raises the engine's error, the failing statement in `sql` and `par`.
void scriviTag(TTabXForm* ctx, plat::Transaction& tr, const QString& tabellaRighe, const QString& colonnaDocumento,
               qint64 id, const std::vector<TTagArticolo>& tag, QString (*componi)(const QString&, const QString&),
               QString& sql, ParametriSql& par)
{
    tr.startIfNeeded();
    plat::Query q(&ctx->IBDatabase1, &tr);
    // The rows are read completely before the first update, because the same query object then
    // runs the updates.
    const std::vector<TRigaNoteDocumento> righe = RigheNoteDocumento(q, tabellaRighe, colonnaDocumento, id);
    sql = TestoAggiornamento(tabellaRighe, {QStringLiteral("NOTE")}, {colonnaDocumento, QStringLiteral("NRIGA")});
    // The tag of each article (the last one given), found by key.
    QHash<QString, const QString*> perArticolo;
    // The separator keeps different pairs apart: "AB" with "C" and "A" with "BC" would otherwise
    // both give "ABC".
    auto chiave = [](const QString& c, const QString& e) { return c + QChar(0x1f) + e; };
    // The map holds pointers into `tag`, which must stay unchanged until the updates are done.
    for (const TTagArticolo& t : tag) perArticolo[chiave(t.Codice, t.Estensione)] = &t.Tag;
    for (const TRigaNoteDocumento& r : righe) {
        // An article without a tag gives a null pointer, and its rows keep their notes.
        const QString* t = perArticolo.value(chiave(r.Codice, r.Estensione));
        if (!t) continue;
        // Filled before the update runs, so that after a failure the caller's `sql` and `par` hold
        // the statement and the values that failed.
        par = {{QStringLiteral("NOTE"), componi(r.Note, *t)}, {colonnaDocumento, id}, {QStringLiteral("NRIGA"), r.NRiga}};
        ImpostaIstruzione(q, sql, par);
        q.execSQL();
    }
}

} // namespace

bool ScriviTagRighe(TTabXForm* ctx, const QString& tabellaRighe, const QString& colonnaDocumento, qint64 id,
                    const std::vector<TTagArticolo>& tag, QString (*componi)(const QString&, const QString&),
                    const QString& messaggioErrore)
{
    QString sql;
    ParametriSql par;
    // On the window's transaction first, so that what the window reads
    // next sees the tags.
    plat::Transaction* tr = &ctx->IBTransaction1;
    // Declared outside the loop because `tr` points to it during the second pass.
    plat::Transaction propria;
    // Two passes at most: `primo` is false in the second, so another conflict there is reported as
    // an error.
    for (bool primo = true;; primo = false) {
        try {
            scriviTag(ctx, *tr, tabellaRighe, colonnaDocumento, id, tag, componi, sql, par);
            // The retaining commit keeps the window's transaction usable for what the window does
            // next; the transaction made here is simply ended.
            if (tr == &propria) propria.commit();
            else tr->commitRetaining();
            return true;
        } catch (const std::exception& e) {
            // A rollback that fails too is ignored, so that the error reported is the one that
            // stopped the writing.
            try {
                if (tr == &propria) propria.rollback();
                else tr->rollbackRetaining();
            } catch (const std::exception&) {
            }
            // A note another program changed since the window's transaction
            // began cannot be written from its older snapshot: the notes are
            // read again and written on a snapshot begun now, that change
            // kept in them.
            const auto* db = dynamic_cast<const plat::DbError*>(&e);
            if (primo && db && db->isLockConflict()) {
                propria.setDatabase(&ctx->IBDatabase1);
                // A snapshot that does not wait: a row still held by another transaction fails at
                // once instead of blocking the window.
                propria.params = {QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")};
                tr = &propria;
                continue;
            }
            SalvaErroreSql(sql, par);
            Errore(TestoErrore(messaggioErrore, QString::fromUtf8(e.what())));
            return false;
        }
    }
}

bool SalvaSituazioneVerifica(TTabXForm* ctx, const QString& tabellaRighe, const QString& colonnaDocumento,
                             const QString& id, const std::vector<TTagArticolo>& tag,
                             QString (*componi)(const QString&, const QString&), const std::function<void()>& rilascia,
                             const std::function<bool()>& blocca)
{
    if (!Conferma(QStringLiteral("Salvare la situazione attuale?"))) return false;
    if (rilascia) rilascia();
    // ScriviTagRighe catches the standard exceptions of the writing and returns false, so the lock
    // is taken again after such a failure as well.
    const bool riuscito = ScriviTagRighe(ctx, tabellaRighe, colonnaDocumento, id.toLongLong(), tag, componi,
                                         QStringLiteral("Errore interno durante il salvataggio della situazione"));
    if (blocca) blocca();
    if (riuscito) Informazione(QStringLiteral("Situazione salvata"));
    return riuscito;
}

} // namespace warf
