// A document is moved (or committed) once: the second call finds it done
// and writes nothing, and a call that meets another user's work on the same
// header waits for it, then gives up with a message and writes nothing.
#include <gtest/gtest.h>

#include <functional>

#include "documents/core/editor/BloccoDocumento.h"
#include "documents/core/editor/DescrittoreDocumento.h"
#include "documents/elab/DMVelmoElab.h"
#include "documents/elab/ElaborazioneBatch.h"
#include "framework/context/TabXForm.h"
#include "platform/db/Statement.h"
#include "platform/ui/Messages.h"
#include "testing/elab/ArchivioMovimenti.h"

namespace {

// Runs the same processing calls on documents that are already done, or held by a second user's
// transaction, and compares header marks, movement counts and messages. The time a call waits for
// a held header is a static setting shared by the whole process. Tests shorten it, and the fixture
// puts it back after each one.
class DocumentoGiaElaborato : public testing_support::ArchivioMovimenti {
protected:
    void TearDown() override
    {
        // Runs even after a fatal assertion in the test body, so a shortened wait does not leak
        // into the next test.
        warf::TElaborazioneBatch::AttesaTestataMs = attesa;
        ArchivioMovimenti::TearDown();
    }
    // Read while the fixture is being built, before a test body can change the setting.
    const int attesa = warf::TElaborazioneBatch::AttesaTestataMs;
};

TEST_F(DocumentoGiaElaborato, TheSecondCallFindsTheWorkDoneAndWritesNothing)
{
    impostazione("ModelloPersonalizzazioni", "KELV2012");
    const qint64 ordine = ordineCliente("0801", QDate(2024, 8, 1));
    rigaOrdine(ordine, 1, "ART1", "Riga", 2, 10);
    rigaOrdine(ordine, 2, "ART2", "Riga", 3, 10);
    const qint64 nota = this->nota(false, "801");
    rigaNota(nota, 1, "ART1", 2, 10);
    rigaNota(nota, 2, "ART2", 1, 10);
    // An incoming note under the model that leaves its header unmarked: its
    // movements under the type's causal tell that it is moved, not its
    // pre-movement.
    const qint64 carico = this->nota(true, "802");
    riga(true, carico, 1, "ART1", "Riga", 4, 10);
    const QString o = QString::number(ordine), n = QString::number(nota), c = QString::number(carico);
    ASSERT_TRUE(elab().CreaPreMovElab("DDTCAR", c));
    // Proves that the note already has one movement, under a causal other than ACQ, before it is
    // loaded. The first load must still go through: having some movement does not mean having been
    // moved.
    ASSERT_EQ(val("SELECT COUNT(*) FROM MOVMAG WHERE RIFIDDOC = " + c + " AND CAUSALE <> 'ACQ'"), "1");

    // One document with the call that processes it. The member stato holds the query; its result
    // is the text to compare.
    struct Caso {
        const char* documento;
        std::function<bool()> esegui;
        QString stato;  // header mark and movements, as one text
    };
    // The lambdas hold references to the id strings above, so the list must not outlive this test
    // body.
    const std::vector<Caso> casi{
        {"committed order", [&] { return elab().ImpegnoArticoliOrdC(o); },
         "SELECT SCARICATO || '/' || (SELECT COUNT(*) FROM MOVORD WHERE RIFIDDOC = " + o + ") FROM ORDC WHERE ID = " + o},
        {"unloaded note", [&] { return elab().ScaricaArticoliDDTC(n); },
         "SELECT SCARICATO || '/' || (SELECT COUNT(*) FROM MOVMAG WHERE RIFIDDOC = " + n +
             " AND RIFLINEADOC = 'DDT1') FROM DDT WHERE ID = " + n},
        {"loaded incoming note left unmarked", [&] { return elab().ScaricaArticoliDDTF(c); },
         "SELECT SCARICATO || '/' || (SELECT COUNT(*) FROM MOVMAG WHERE RIFIDDOC = " + c +
             " AND RIFLINEADOC = 'DCAR1' AND CAUSALE = 'ACQ') FROM DDTCAR WHERE ID = " + c},
    };
    // Same order as the cases, as mark/movements. "2/2" is an order marked 2 with two commitments,
    // "12/2" a note marked 12 with two unloads, and "0/1" a header still at 0 with one ACQ
    // movement.
    const QStringList fatti{"2/2", "12/2", "0/1"};
    plat::ScriptedMessages messaggi;
    for (std::size_t i = 0; i < casi.size(); ++i) {
        SCOPED_TRACE(casi[i].documento);
        ASSERT_TRUE(casi[i].esegui()) << messaggi.texts().join("|").toStdString();
        ASSERT_EQ(val(casi[i].stato), fatti[int(i)]);
        // Counts both movement tables whole, without a filter on the document, so a row that the
        // second call wrote under another document or line would show too.
        const QString movimenti = val("SELECT COUNT(*) || '/' || (SELECT COUNT(*) FROM MOVORD) FROM MOVMAG");
        // The second call answers false but shows no message, as the check after the loop
        // confirms. False with no message means here that there was nothing left to do, not that
        // something failed.
        EXPECT_FALSE(casi[i].esegui());
        EXPECT_EQ(val(casi[i].stato), fatti[int(i)]);
        EXPECT_EQ(val("SELECT COUNT(*) || '/' || (SELECT COUNT(*) FROM MOVORD) FROM MOVMAG"), movimenti);
    }
    EXPECT_TRUE(messaggi.shown().empty()) << messaggi.texts().join("|").toStdString();
}

TEST_F(DocumentoGiaElaborato, AHeaderHeldByAnotherUserStopsTheWorkWithAMessage)
{
    const qint64 ordine = ordineCliente("0803", QDate(2024, 8, 3));
    rigaOrdine(ordine, 1, "ART1", "Riga", 2, 10);
    const qint64 nota = this->nota(false, "803");
    rigaNota(nota, 1, "ART1", 2, 10);
    const QString o = QString::number(ordine), n = QString::number(nota);
    // Three calls below run into the held headers, and each waits this long before it gives up.
    warf::TElaborazioneBatch::AttesaTestataMs = 150;

    // Another user's open work on both headers, as a record lock holds them.
    warf::TTabXForm* altro = *contesto(secondoUtente);
    plat::Transaction tr(&altro->IBDatabase1);
    // A snapshot transaction that does not wait: if a header were already locked, the update would
    // fail at once instead of hanging the test.
    tr.params = QStringList{QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")};
    tr.start();
    // Setting ID to itself changes no value, yet it creates an uncommitted record version, and
    // that is what other writers of the row collide with.
    for (const QString& q : {"UPDATE ORDC SET ID = ID WHERE ID = " + o, "UPDATE DDT SET ID = ID WHERE ID = " + n}) {
        plat::Statement st(&altro->IBDatabase1, &tr);
        st.setSql(q);
        st.execQuery();
        // Closes the statement, not the transaction: the two headers stay held until the rollback
        // further down.
        st.close();
    }

    plat::ScriptedMessages messaggi;
    EXPECT_FALSE(elab().ImpegnoArticoliOrdC(o));
    EXPECT_FALSE(elab().ScaricaArticoliDDTC(n));
    // Cancelling a commitment meets the same held header, so it is refused with the same text even
    // though this order has no commitments yet.
    EXPECT_FALSE(elab().AnnullaImpegnoArticoliOrdC(o));
    EXPECT_EQ(messaggi.texts(),
              (QStringList{"Il documento ID Ord.C. " + o + " è in elaborazione da parte di un altro utente: riprovare al termine.",
                           "Il documento ID DDT " + n + " è in elaborazione da parte di un altro utente: riprovare al termine.",
                           "Il documento ID Ord.C. " + o + " è in elaborazione da parte di un altro utente: riprovare al termine."}));
    EXPECT_EQ(val("SELECT COUNT(*) FROM MOVORD WHERE RIFIDDOC = " + o), "0");
    EXPECT_EQ(val("SELECT COUNT(*) FROM MOVMAG WHERE RIFIDDOC = " + n), "0");

    // Once that work ends, the same calls go through.
    tr.rollback();
    // The three refusals must be dropped here, or the check for no messages below would fail on
    // them.
    messaggi.clear();
    EXPECT_TRUE(elab().ImpegnoArticoliOrdC(o));
    EXPECT_TRUE(elab().ScaricaArticoliDDTC(n));
    EXPECT_TRUE(messaggi.shown().empty()) << messaggi.texts().join("|").toStdString();
    EXPECT_EQ(val("SELECT SCARICATO FROM ORDC WHERE ID = " + o), "2");
    EXPECT_EQ(val("SELECT SCARICATO FROM DDT WHERE ID = " + n), "12");
}

// The same work on documents whose rows another user has open in an
// editor (the editor's lock): the same message, and once the editor lets
// them go the work goes through.
TEST_F(DocumentoGiaElaborato, ADocumentOpenInAnotherUsersEditorStopsTheWorkWithTheSameMessage)
{
    const qint64 ordine = ordineCliente("0804", QDate(2024, 8, 4));
    rigaOrdine(ordine, 1, "ART1", "Riga", 2, 10);
    const qint64 nota = this->nota(false, "804");
    rigaNota(nota, 1, "ART1", 2, 10);
    const QString o = QString::number(ordine), n = QString::number(nota);
    warf::TElaborazioneBatch::AttesaTestataMs = 150;

    warf::TTabXForm* altro = *contesto(secondoUtente);
    // Takes the editor's lock on one document for the second user. The lock object ends with this
    // lambda, but the lock lives in the caller's transaction, so that transaction must stay open
    // for as long as the document is to be held.
    const auto tiene = [&](plat::Transaction& tr, const char* testata, const char* righe, const QString& id) {
        warf::TDescrittoreDocumento d;
        d.TabellaTestata = QString::fromLatin1(testata);
        d.TabellaRighe = QString::fromLatin1(righe);
        d.ColonnaDocumento = QStringLiteral("CODICEDOCUMENTO");
        tr.setDatabase(&altro->IBDatabase1);
        tr.params = QStringList{QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")};
        warf::TBloccoDocumento blocco;
        // Checked so that a lock that was never obtained shows up here, not just as a missing
        // refusal later.
        EXPECT_TRUE(blocco.Blocca(tr, d, id).Riuscito());
    };
    // One transaction for each document, declared outside the lambda so that both locks outlast
    // it.
    plat::Transaction suoOrdine, suaNota;
    tiene(suoOrdine, "ORDC", "RIGHEORDC", o);
    tiene(suaNota, "DDT", "RIGHEDDT", n);

    plat::ScriptedMessages messaggi;
    EXPECT_FALSE(elab().ImpegnoArticoliOrdC(o));
    EXPECT_FALSE(elab().ScaricaArticoliDDTC(n));
    EXPECT_EQ(messaggi.texts(),
              (QStringList{"Il documento ID Ord.C. " + o + " è in elaborazione da parte di un altro utente: riprovare al termine.",
                           "Il documento ID DDT " + n + " è in elaborazione da parte di un altro utente: riprovare al termine."}));
    EXPECT_EQ(val("SELECT COUNT(*) FROM MOVORD WHERE RIFIDDOC = " + o), "0");
    EXPECT_EQ(val("SELECT COUNT(*) FROM MOVMAG WHERE RIFIDDOC = " + n), "0");

    // Restarting ends the work that held each lock, which is why the same two calls succeed below.
    suoOrdine.restart();
    suaNota.restart();
    messaggi.clear();
    EXPECT_TRUE(elab().ImpegnoArticoliOrdC(o));
    EXPECT_TRUE(elab().ScaricaArticoliDDTC(n));
    EXPECT_TRUE(messaggi.shown().empty()) << messaggi.texts().join("|").toStdString();
    suoOrdine.forceEnd();
    suaNota.forceEnd();
}

} // namespace
