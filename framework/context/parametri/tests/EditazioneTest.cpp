/*
 * Drives the editing methods of the call context against a real company archive and checks what
 * the user sees and what ends up stored. Most tests build a Lista, whose query runs in the
 * context's main transaction and whose button shows green when nothing is pending and red when
 * changes wait. Each editing call receives the dataset, a bookmark, its flag and the button, and
 * leaves them ready for the next call. Stored data is read back through the installation, apart
 * from the context's own transaction, so pending changes do not show there. Dialogs are replaced
 * by scripted answers, queued before the call that asks the question.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include "framework/context/parametri/tests/DittaProva.h"
#include "platform/data/MemTable.h"
#include "platform/db/Statement.h"
#include "platform/siblings/SiblingLibrary.h"
#include "platform/ui/Form.h"

using testing_support::DittaProva;
using Segnalibro = warf::TTabXForm::TSegnalibro;

namespace {

// Compared as a whole string with the message shown, so any change of wording or spacing in the
// context's warning fails the test.
const QString kAvvisoBlocco = QStringLiteral(
    "Attenzione: altri utenti stanno lavorando su questo record. Provare ad aggiornare la griglia. Nel caso in cui "
    "questo messaggio riapparisse, provare ad editare il record in un secondo momento.");

// A list window's dataset on the company archive: REPARTI (ID, NOME) with
// its editing statements, in the context's main transaction.
struct Lista {
    // Must stay the first member: the query holds pointers to the database and transaction inside
    // it, and members are destroyed in reverse order, so the query goes away before the context
    // does.
    DittaProva d;
    plat::Query q;
    plat::SpeedButton pulsante;
    // Bookmark and flag are passed to one editing call after another, so a later call starts from
    // what the earlier one left in them.
    Segnalibro bm;
    bool conBm = false;

    // Creates rows with keys 1 to righe, named after their key: the default gives 1=R1, 2=R2 and
    // 3=R3, which the expected strings below count on.
    explicit Lista(int righe = 3)
    {
        d.inst.companyExec(QStringLiteral("CREATE TABLE REPARTI (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(20))"));
        d.inst.companyExec(QStringLiteral("CREATE GENERATOR GEN_REPARTI"));
        for (int i = 1; i <= righe; ++i)
            d.inst.companyExec(QStringLiteral("INSERT INTO REPARTI VALUES (%1, 'R%1')").arg(i));
        // The table and rows were committed by another attachment. Without a fresh transaction the
        // context could still be reading from a snapshot taken before they existed.
        d.rileggi();
        q.setDatabase(&d.ctx->IBDatabase1);
        q.setTransaction(&d.ctx->IBTransaction1);
        q.setSql(QStringLiteral("SELECT ID, NOME FROM REPARTI ORDER BY ID"));
        q.modifySql = QStringLiteral("UPDATE REPARTI SET NOME = :NOME WHERE ID = :OLD_ID");
        q.insertSql = QStringLiteral("INSERT INTO REPARTI (ID, NOME) VALUES (:ID, :NOME)");
        q.deleteSql = QStringLiteral("DELETE FROM REPARTI WHERE ID = :OLD_ID");
        // Runs inside q.edit(), before the dataset changes state, so an Abort thrown here leaves
        // the row in Browse. The lambda captures this, so a Lista must not be copied or moved.
        q.beforeEdit = [this](plat::Dataset& ds) { d.ctx->EventoBeforeEditDataSet(ds, &pulsante, QStringLiteral("REPARTI")); };
        q.open();
        pulsante.setGlyphFile(d.ctx->FileVerde);
    }

    // Gives the committed rows in key order as one string. A null name becomes an empty text,
    // since concatenating null would drop the whole row from the list: a new row with key 4 and no
    // name reads as "4=".
    QString salvato() { return d.inst.companyScalar(QStringLiteral("SELECT LIST(ID || '=' || COALESCE(NOME, ''), ',') FROM (SELECT * FROM REPARTI ORDER BY ID)")); }
    // Tag and picture are tested together, so a call that updates one and forgets the other
    // satisfies neither verde() nor rosso().
    bool verde() const { return pulsante.tag() == 0 && pulsante.glyphFile() == d.ctx->FileVerde; }
    bool rosso() const { return pulsante.tag() == 1 && pulsante.glyphFile() == d.ctx->FileRosso; }
};

} // namespace

TEST(EditazioneDataset, ARowHeldByAnotherUserIsRefusedAtOnceAndStaysAsItWas)
{
    Lista l;
    auto altra = l.d.altraConnessione();
    plat::Transaction trAltra(altra.get());
    trAltra.params = QStringList{QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")};
    plat::Statement blocco(altra.get(), &trAltra);
    blocco.setSql(QStringLiteral("UPDATE REPARTI SET NOME = 'ALTRO' WHERE ID = 2"));
    // The update is left uncommitted on purpose: it holds row 2 until the rollback further down.
    blocco.execQuery();

    plat::ScriptedMessages msgs;
    ASSERT_TRUE(l.q.locate(QStringLiteral("ID"), 2));
    QElapsedTimer t;
    t.start();
    EXPECT_THROW(l.q.edit(), plat::Abort);
    EXPECT_LT(t.elapsed(), 3000) << "no waiting for the other user";
    EXPECT_EQ(msgs.texts(), QStringList{kAvvisoBlocco});
    EXPECT_EQ(msgs.shown().at(0).type, plat::MsgType::Warning);
    EXPECT_EQ(l.q.state(), plat::Dataset::Browse);
    EXPECT_TRUE(l.verde());
    EXPECT_EQ(l.q.fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("R2"));
    // Ends the other user's hold. Row 2 still reads R2 in the archive because neither side stored
    // anything.
    trAltra.rollback();
    EXPECT_EQ(l.salvato(), QStringLiteral("1=R1,2=R2,3=R3"));

    // A free row: locked for this window, status pending, saved on close.
    msgs.clear();
    ASSERT_TRUE(l.q.locate(QStringLiteral("ID"), 3));
    // The edit alone must take the lock: nothing is posted before the other attachment tries to
    // update the same row below.
    l.q.edit();
    EXPECT_TRUE(l.rosso());
    l.q.fieldByName(QStringLiteral("NOME")).setValue(QStringLiteral("Nuovo"));
    plat::Transaction trAltra2(altra.get());
    // The no-wait setting matters here: a waiting transaction would hang on row 3, since the lock
    // is released later in this same thread.
    trAltra2.params = trAltra.params;
    plat::Statement tenta(altra.get(), &trAltra2);
    tenta.setSql(QStringLiteral("UPDATE REPARTI SET NOME = 'ALTRO' WHERE ID = 3"));
    EXPECT_THROW(tenta.execQuery(), plat::DbError) << "the lock holds for the other user";
    trAltra2.rollback();
    // The row is still in edit state, with no post before this call, so the call has to post the
    // new name as well as commit, reopen the query and return to the bookmarked row.
    l.d.ctx->ChiudiTransEAggiorna(l.q, l.bm, l.conBm, &l.pulsante);
    EXPECT_TRUE(l.verde());
    EXPECT_TRUE(l.conBm);
    EXPECT_EQ(l.q.fieldByName(QStringLiteral("ID")).asInteger(), 3) << "back on the row after the reopen";
    EXPECT_EQ(l.salvato(), QStringLiteral("1=R1,2=R2,3=Nuovo"));
    EXPECT_TRUE(msgs.texts().isEmpty());
}

TEST(EditazioneDataset, NewKeysFromLastRowLargestKeyAndGenerators)
{
    Lista l;
    auto& c = *l.d.ctx;
    // Key 10 is kept out of the list by the filter below, so the last row shown (3) and the
    // largest key stored (10) differ and the two ways of numbering can be told apart.
    l.d.inst.companyExec(QStringLiteral("INSERT INTO REPARTI VALUES (10, 'fuori lista')"));
    l.q.setSql(QStringLiteral("SELECT ID, NOME FROM REPARTI WHERE ID < 10 ORDER BY ID"));
    l.q.modifySql = QStringLiteral("UPDATE REPARTI SET NOME = :NOME WHERE ID = :OLD_ID");
    l.q.insertSql = QStringLiteral("INSERT INTO REPARTI (ID, NOME) VALUES (:ID, :NOME)");
    l.q.open();

    c.NuovoIntSuLast(l.q, l.bm, l.conBm, &l.pulsante);
    EXPECT_EQ(l.q.fieldByName(QStringLiteral("ID")).asInteger(), 4) << "last row + 1";
    // Counting from the list would give 4 + 1 = 5; counting from the table gives 10 + 1 = 11. The
    // new row is already committed when the call returns, as the separate read shows.
    c.NuovoIntSuMax(l.q, l.bm, l.conBm, &l.pulsante, QStringLiteral("REPARTI"));
    EXPECT_EQ(l.d.inst.companyScalar(QStringLiteral("SELECT MAX(ID) FROM REPARTI")), QStringLiteral("11"))
        << "largest key of the table + 1, though the list does not show it";
    EXPECT_TRUE(l.verde());

    l.d.inst.companyExec(QStringLiteral("SET GENERATOR GEN_REPARTI TO 6"));
    // The generator stands at 6, so the new key is 7. Unlike the two calls before, this one leaves
    // the row uncommitted: 7 is missing from the stored rows until ChiudiTransEAggiorna runs.
    c.NuovoIntSuGeneratore(l.q, l.bm, l.conBm, &l.pulsante, QStringLiteral("REPARTI"), QStringLiteral("GEN_REPARTI"));
    EXPECT_EQ(l.q.fieldByName(QStringLiteral("ID")).asInteger(), 7);
    EXPECT_TRUE(l.rosso()) << "the new row is pending";
    EXPECT_EQ(l.salvato(), QStringLiteral("1=R1,2=R2,3=R3,4=,10=fuori lista,11="));
    c.ChiudiTransEAggiorna(l.q, l.bm, l.conBm, &l.pulsante);
    EXPECT_EQ(l.salvato(), QStringLiteral("1=R1,2=R2,3=R3,4=,7=,10=fuori lista,11="));

    // The generator moves on from 7 to 8 and the row is committed at once. The list then stands on
    // its first row, not on the new one; recNo counts from 0.
    c.NuovoIntSuGenSQL(l.q, l.bm, l.conBm, &l.pulsante, QStringLiteral("REPARTI"), QStringLiteral("GEN_REPARTI"));
    EXPECT_EQ(l.salvato(), QStringLiteral("1=R1,2=R2,3=R3,4=,7=,8=,10=fuori lista,11="));
    EXPECT_EQ(l.q.recNo(), 0) << "on the first row";
    EXPECT_TRUE(l.verde());
    // A bad table name comes out as an exception, not as a message, so callers have to be ready
    // for DbError.
    EXPECT_THROW(c.NuovoIntSuMax(l.q, l.bm, l.conBm, &l.pulsante, QStringLiteral("REPARTI; --")), plat::DbError);
}

TEST(EditazioneDataset, DeletingAskingAndRowsDeletedMeanwhile)
{
    Lista l;
    auto& c = *l.d.ctx;
    plat::ScriptedMessages msgs;
    ASSERT_TRUE(l.q.locate(QStringLiteral("ID"), 2));
    msgs.answer(plat::mrNo);
    EXPECT_FALSE(c.Elimina(l.q, l.bm, l.conBm, &l.pulsante));
    EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("Conferma la cacellazione del record?")});
    EXPECT_EQ(l.q.fieldByName(QStringLiteral("ID")).asInteger(), 2) << "still on the row";

    msgs.clear();
    msgs.answer(plat::mrYes);
    EXPECT_TRUE(c.Elimina(l.q, l.bm, l.conBm, &l.pulsante));
    EXPECT_EQ(l.salvato(), QStringLiteral("1=R1,3=R3"));

    // Another user deletes the row the window shows.
    ASSERT_TRUE(l.q.locate(QStringLiteral("ID"), 3));
    // The window has already read row 3 and still shows it, so the deletion can be discovered only
    // when Elimina goes to the archive.
    l.d.inst.companyExec(QStringLiteral("DELETE FROM REPARTI WHERE ID = 3"));
    msgs.clear();
    msgs.answer(plat::mrYes);
    EXPECT_FALSE(c.Elimina(l.q, l.bm, l.conBm, &l.pulsante));
    EXPECT_EQ(msgs.texts(), (QStringList{QStringLiteral("Conferma la cacellazione del record?"),
                                         QStringLiteral("Questo record è già stato cancellato da un altro utente in "
                                                        "un'altra sessione di lavoro")}));

    // A row held by another user cannot be deleted.
    auto altra = l.d.altraConnessione();
    plat::Transaction trAltra(altra.get());
    plat::Statement blocco(altra.get(), &trAltra);
    blocco.setSql(QStringLiteral("UPDATE REPARTI SET NOME = 'ALTRO' WHERE ID = 1"));
    blocco.execQuery();
    ASSERT_TRUE(l.q.locate(QStringLiteral("ID"), 1));
    msgs.clear();
    msgs.answer(plat::mrYes);
    EXPECT_FALSE(c.Elimina(l.q, l.bm, l.conBm, &l.pulsante));
    // Index 0 is the confirmation question, index 1 the outcome. value() returns an empty string
    // when the second message is absent, so the test fails cleanly without reading past the end.
    EXPECT_EQ(msgs.texts().value(1),
              QStringLiteral("Impossibile cancellare questo record, altri utenti stanno lavorando su questo record."));
    // Has to come before the table is emptied, because row 1 is the last one left and is still
    // held by this transaction.
    trAltra.rollback();

    // Emptying the table; then there is nothing to delete.
    msgs.clear();
    msgs.answer(plat::mrYes);
    c.Azzera(l.q, l.bm, l.conBm, &l.pulsante, QStringLiteral("REPARTI"));
    EXPECT_EQ(l.salvato(), QString());
    EXPECT_TRUE(l.q.active());
    // On an empty table Elimina reports and returns false without asking for confirmation: the
    // only question recorded is the one from Azzera, which used up the scripted answer.
    EXPECT_FALSE(c.Elimina(l.q, l.bm, l.conBm, &l.pulsante));
    EXPECT_EQ(msgs.texts(), (QStringList{QStringLiteral("Confermare l'azzeramento della tabella?"),
                                         QStringLiteral("La tabella è vuota")}));
    msgs.clear();
    msgs.answer(plat::mrYes);
    c.Azzera(l.q, l.bm, l.conBm, &l.pulsante, QStringLiteral("NONCE"));
    EXPECT_EQ(msgs.texts().value(1), QStringLiteral("Impossibile azzerare la tabella!"));
}

TEST(EditazioneDataset, CancellingSavingAndRefreshingPendingChanges)
{
    Lista l;
    auto& c = *l.d.ctx;
    plat::ScriptedMessages msgs;
    // Posts a change without committing it, which leaves the button red. An ASSERT in a lambda
    // leaves just the lambda, so after a failed locate the test body goes on.
    auto cambia = [&](int id, const QString& nome) {
        ASSERT_TRUE(l.q.locate(QStringLiteral("ID"), id));
        l.q.edit();
        l.q.fieldByName(QStringLiteral("NOME")).setValue(nome);
        l.q.post();
    };

    // Clean: nothing is asked.
    c.Annulla(l.q, l.bm, l.conBm, &l.pulsante);
    c.Chiudi(l.q, l.bm, l.conBm, &l.pulsante);
    EXPECT_TRUE(msgs.texts().isEmpty());

    cambia(1, QStringLiteral("annullato"));
    msgs.answer(plat::mrNo);
    c.Annulla(l.q, l.bm, l.conBm, &l.pulsante);
    EXPECT_TRUE(l.rosso()) << "No keeps the changes";
    msgs.answer(plat::mrYes);
    c.Annulla(l.q, l.bm, l.conBm, &l.pulsante);
    EXPECT_TRUE(l.verde());
    EXPECT_EQ(l.q.fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("R1"));
    EXPECT_EQ(msgs.texts(), (QStringList{QStringLiteral("Conferma l'annullamento delle modifiche apportate?"),
                                         QStringLiteral("Conferma l'annullamento delle modifiche apportate?")}));

    // Refresh: Yes saves, No discards.
    cambia(2, QStringLiteral("salvato"));
    msgs.clear();
    msgs.answer(plat::mrYes);
    c.AggiornamentoDaPulsante(l.q, l.bm, l.conBm, &l.pulsante);
    EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("Attenzione: sono state fatte delle modifiche che non sono state "
                                                       "ancora salvate. Prima di aggiornare la griglia si desidera "
                                                       "salvare gli aggiornamenti?")});
    EXPECT_TRUE(l.verde());
    cambia(3, QStringLiteral("scartato"));
    msgs.answer(plat::mrNo);
    c.AggiornamentoDaPulsante(l.q, l.bm, l.conBm, &l.pulsante);
    EXPECT_TRUE(l.verde());
    EXPECT_EQ(l.salvato(), QStringLiteral("1=R1,2=salvato,3=R3"));

    // Closing: No discards, Yes leaves the changes to the caller.
    cambia(1, QStringLiteral("chiuso"));
    msgs.clear();
    msgs.answer(plat::mrYes);
    // Yes does not save here: the transaction stays open with the change in it, and the caller
    // must commit or roll back.
    c.Chiudi(l.q, l.bm, l.conBm, &l.pulsante);
    EXPECT_TRUE(c.IBTransaction1.inTransaction());
    msgs.answer(plat::mrNo);
    c.Chiudi(l.q, l.bm, l.conBm, &l.pulsante);
    EXPECT_EQ(msgs.texts(), (QStringList{QStringLiteral("Salvare le modifiche apportate?"),
                                         QStringLiteral("Salvare le modifiche apportate?")}));
    // Proves that No discarded the change: had "chiuso" still been pending, this commit would have
    // stored it in row 1.
    c.IBTransaction1.commit();
    EXPECT_EQ(l.salvato(), QStringLiteral("1=R1,2=salvato,3=R3"));
}

TEST(EditazioneDataset, MemoryTablesKeepTheirRowsAcrossRefreshes)
{
    DittaProva d;
    auto& c = *d.ctx;
    plat::MemTable t;
    t.addField(QStringLiteral("ID"), plat::FieldType::Integer);
    t.addField(QStringLiteral("NOME"), plat::FieldType::Text, 10);
    t.open();
    for (int i = 1; i <= 3; ++i) {
        t.append();
        t.fieldByName(QStringLiteral("ID")).setValue(i);
        t.post();
    }
    Segnalibro bm;
    bool conBm = false;
    // Positions count from 0, so this is the row with ID 2, the one expected again after the
    // refresh.
    t.moveTo(1);
    // A memory table has no transaction and this one has no button, so the call must cope with a
    // null button and keep rows that could not be read again from any archive.
    c.ChiudiTransEAggiorna(t, bm, conBm, nullptr);
    EXPECT_EQ(t.recordCount(), 3);
    EXPECT_EQ(t.fieldByName(QStringLiteral("ID")).asInteger(), 2);
    c.NuovoIntSuLast(t, bm, conBm, nullptr);
    EXPECT_EQ(t.recordCount(), 4);
    EXPECT_EQ(t.fieldByName(QStringLiteral("ID")).asInteger(), 4);
    plat::ScriptedMessages msgs;
    msgs.answer(plat::mrYes);
    c.Azzera(t, bm, conBm, nullptr, QString());
    EXPECT_EQ(t.recordCount(), 0);
    EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("Confermare l'azzeramento della tabella?")});
}

TEST(EditazioneDataset, PrintingThroughTheReportLibrary)
{
    DittaProva d;
    auto& c = *d.ctx;
    plat::Query q(&c.IBDatabase1, &c.IBTransaction1);
    q.setSql(QStringLiteral("SELECT * FROM RDB$DATABASE"));
    q.open();
    plat::MemTable t;
    t.addField(QStringLiteral("ID"), plat::FieldType::Integer);
    t.open();
    c.Inserisci(QStringLiteral("QRV"), QStringLiteral("TitoloStampa"), QString(), QString(), QString(), QString(), QString(),
                QString(), QString());

    plat::ScriptedMessages msgs;
    c.LanciaStampaConDll(QStringLiteral("Elenco"), QStringLiteral("Report/elenco.rep"), q);
    EXPECT_TRUE(msgs.texts().isEmpty()) << "without the report library nothing is printed";
    EXPECT_EQ(c.GetV(QStringLiteral("TitoloStampa")), QStringLiteral("Elenco"));
    EXPECT_EQ(c.GetV(QStringLiteral("NomeReport")), QString()) << "not registered by the caller";

    // Copied only now because the call above has to find no library. Moving this up would remove
    // the case where printing quietly does nothing.
    ASSERT_TRUE(d.inst.copyTestLibrary(QStringLiteral("Kwel.so")));
    plat::SiblingLibrary kwel(QStringLiteral("Kwel.dll"));
    auto ultima = kwel.function<const char* (*)()>("KwelUltimaChiamata");
    ASSERT_TRUE(ultima);
    c.LanciaStampaConDll(QStringLiteral("Elenco"), QStringLiteral("Report/elenco.rep"), q);
    EXPECT_STREQ(ultima(), "ShowKwel11FormD|query|contesto");
    EXPECT_TRUE(msgs.texts().isEmpty());
    // A memory table is sent to a different entry of the library than a query, and this call also
    // ends with the error message, which the query call did not show.
    c.LanciaStampaConDll(QStringLiteral("Elenco"), QStringLiteral("Report/elenco.rep"), t);
    EXPECT_STREQ(ultima(), "ShowKwel11MemFormD");
    EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("Errore nell'accesso alla DLL Kwel delle stampe")});
}
