// The library's commitment functions as the order editors call them: the
// first call commits, the next one takes the commitment back unless the
// order was already fulfilled; within a run the calls share one attachment.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>

#include "documents/core/editor/ChiamataVelmoElab.h"
#include "documents/elab/ElaborazioneBatch.h"
#include "framework/ui/dialogs/InfoElabForm.h"
#include "platform/db/Statement.h"
#include "platform/siblings/SiblingLibrary.h"
#include "platform/ui/Messages.h"
#include "testing/core/AttaccoProva.h"
#include "testing/elab/ArchivioElab.h"
#include "warehouse/data/PresaMagazzino.h"

namespace {

class CommitmentLibrary : public testing_support::ArchivioElab {
protected:
    void SetUp() override
    {
        ArchivioElab::SetUp();
        QFile::remove(plat::programFolder() + "VelmoElab.so");
        ASSERT_TRUE(QFile::link(QStringLiteral(VELMOELAB_SO), plat::programFolder() + "VelmoElab.so"));
        ASSERT_TRUE(libreria.load("VelmoElab.dll")) << libreria.errorText().toStdString();
    }
    void TearDown() override
    {
        libreria.unload();
        ArchivioElab::TearDown();
    }
    int movimenti(qint64 ordine)
    {
        return val(QStringLiteral("SELECT COUNT(*) FROM MOVORD WHERE RIFIDDOC = %1").arg(ordine)).toInt();
    }
    QString scaricato(qint64 ordine) { return val(QStringLiteral("SELECT SCARICATO FROM ORDC WHERE ID = %1").arg(ordine)); }
    // The attachments to the company archive besides the test's own.
    int attacchi()
    {
        return val("SELECT COUNT(*) FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID <> CURRENT_CONNECTION AND "
                   "MON$SYSTEM_FLAG = 0")
            .toInt();
    }
    // The progress windows shown now.
    int avanzamenti()
    {
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets()) n += w->isVisible() && qobject_cast<warf::TInfoElabForm*>(w);
        return n;
    }
    // What a commitment of `ordine` left committed, as one text: its order
    // movements (every column but the key, which the generator gives) in
    // row order, the progressive rows of its articles (the key left out)
    // and the order's mark.
    QString scritte(qint64 ordine)
    {
        plat::Database db;
        testing_support::ApriArchivioProva(db, inst.companyArchive());
        plat::Transaction tr(&db);
        tr.start();
        QStringList righe;
        for (const QString& sql :
             {QStringLiteral("SELECT * FROM MOVORD WHERE RIFIDDOC = %1 ORDER BY RIFNRIGADOC").arg(ordine),
              QStringLiteral("SELECT * FROM PROGMAG WHERE CODICE IN (SELECT CODICEARTICOLO FROM RIGHEORDC WHERE "
                             "CODICEDOCUMENTO = %1) ORDER BY MAGAZZINO, IDAPERTURA, CODICE")
                  .arg(ordine),
              QStringLiteral("SELECT SCARICATO, FATTURATO FROM ORDC WHERE ID = %1").arg(ordine)}) {
            plat::Statement st(&db, &tr);
            st.setSql(sql);
            for (st.execQuery(); !st.eof(); st.next()) {
                QStringList campi;
                for (int i = 0; i < st.fieldCount(); ++i)
                    if (st.fieldDef(i).name != QLatin1String("ID"))
                        campi << st.fieldDef(i).name + QLatin1Char('=') + (st.field(i).isNull() ? QStringLiteral("<null>") : st.field(i).asString());
                righe << campi.join(QLatin1Char(';'));
            }
        }
        tr.commit();
        db.disconnect();
        return righe.join(QLatin1Char('\n'));
    }
    plat::SiblingLibrary libreria;
};

using FnImpegno = int32_t (*)(int32_t, int32_t, int32_t);

TEST_F(CommitmentLibrary, TheSecondCallCancelsUnlessTheOrderWasFulfilled)
{
    const qint64 o = ordineCliente("0330", QDate(2024, 7, 10));
    rigaOrdine(o, 1, "ART1", "Articolo uno", 3, 10);
    auto ante = libreria.function<FnImpegno>("AnteImpegnoArticoliOrdC");
    ASSERT_NE(ante, nullptr);
    plat::ScriptedMessages messaggi;
    EXPECT_EQ(ante(utente, int32_t(o), 1), 1);
    EXPECT_EQ(movimenti(o), 1);
    EXPECT_EQ(scaricato(o), "2");
    EXPECT_EQ(ante(utente, int32_t(o), 1), 1);
    EXPECT_EQ(movimenti(o), 0);
    EXPECT_EQ(scaricato(o), "0");
    EXPECT_TRUE(messaggi.shown().empty()) << messaggi.texts().join("|").toStdString();

    // Committed again, then fulfilled by a note row: the commitment stays.
    EXPECT_EQ(ante(utente, int32_t(o), 1), 1);
    const QString mov = val(QStringLiteral("SELECT ID FROM MOVORD WHERE RIFIDDOC = %1").arg(o));
    const qint64 nota = this->nota(false, "9");
    riga(false, nota, 1, "ART1", "Articolo uno", 1, 10);
    sql(QStringLiteral("UPDATE RIGHEDDT SET RIFMOVORD = %1 WHERE CODICEDOCUMENTO = %2").arg(mov).arg(nota));
    EXPECT_EQ(ante(utente, int32_t(o), 1), 0);
    EXPECT_EQ(movimenti(o), 1);
    EXPECT_EQ(scaricato(o), "2");
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Impossibile annullare impegno dell'ordine %1 perchè ci sono "
                                                           "DDT di evasione.")
                                                .arg(o)});

    // The automatic commitment never cancels.
    auto automatico = libreria.function<int32_t (*)(int32_t, int32_t)>("AnteImpegnoArticoliOrdCAuto");
    ASSERT_NE(automatico, nullptr);
    EXPECT_EQ(automatico(utente, int32_t(o)), 1);
    EXPECT_EQ(movimenti(o), 1);
}

// An order whose line names no warehouse, for a user with no current one:
// nothing is committed and the order stays uncommitted, so that a second
// call does not write its movements again.
TEST_F(CommitmentLibrary, WithoutAWarehouseNothingIsCommitted)
{
    sql("UPDATE LINEE SET MAGAZZINOCOLLEGATO = NULL WHERE NOME = 'OCE'");
    const qint64 o = ordineCliente("0332", QDate(2024, 7, 12));
    rigaOrdine(o, 1, "ART1", "Articolo uno", 3, 10);
    auto ante = libreria.function<FnImpegno>("AnteImpegnoArticoliOrdC");
    ASSERT_NE(ante, nullptr);
    plat::ScriptedMessages messaggi;
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(ante(utente, int32_t(o), 1), 0);
        EXPECT_EQ(movimenti(o), 0);
        EXPECT_EQ(scaricato(o), "0");
    }
    EXPECT_EQ(messaggi.texts(),
              QStringList(2, QStringLiteral("Impossibile impegnare l'ordine Ord.C. %1: la linea OCE non ha un magazzino "
                                            "collegato e l'utente non ha un magazzino corrente.\rCollegare un magazzino alla "
                                            "linea e ripetere l'impegno.")
                                 .arg(o)));
}

// A reception commits its orders one after another within one run: the
// library stays loaded and keeps the user's attachment between the calls,
// each call reading what is committed when it starts; the run's end frees
// the attachment.
TEST_F(CommitmentLibrary, ARunKeepsOneAttachmentAndEachCallReadsWhatIsCommitted)
{
    const qint64 a = ordineCliente("0330", QDate(2024, 7, 10));
    rigaOrdine(a, 1, "ART1", "Articolo uno", 3, 10);
    plat::ScriptedMessages messaggi;
    auto impegna = [&](qint64 o) {
        int32_t esito = -1;
        EXPECT_TRUE(warf::ChiamaVelmoElab("AnteImpegnoArticoliOrdC", QStringLiteral("l'impegno di magazzino"),
                                          [&](void* f) { esito = reinterpret_cast<FnImpegno>(f)(utente, int32_t(o), 1); }));
        return esito;
    };
    const int prima = attacchi();
    {
        warf::TLottoVelmoElab lotto(QStringLiteral("l'impegno di magazzino"));
        ASSERT_TRUE(lotto.Attivo());
        EXPECT_EQ(impegna(a), 1);
        EXPECT_EQ(movimenti(a), 1);
        EXPECT_EQ(attacchi(), prima + 1);
        // An order written after the first call is there for the second.
        const qint64 b = ordineCliente("0331", QDate(2024, 7, 11));
        rigaOrdine(b, 1, "ART2", "Articolo due", 1, 10);
        EXPECT_EQ(impegna(b), 1);
        EXPECT_EQ(movimenti(b), 1);
        EXPECT_EQ(scaricato(b), "2");
        // The first order is seen committed now: the call takes it back.
        EXPECT_EQ(impegna(a), 1);
        EXPECT_EQ(movimenti(a), 0);
        EXPECT_EQ(scaricato(a), "0");
        EXPECT_EQ(attacchi(), prima + 1);
        // Another user takes the second order back between two calls of
        // the run: the next call sees it free and commits it again.
        sql(QStringLiteral("DELETE FROM MOVORD WHERE RIFIDDOC = %1").arg(b));
        sql(QStringLiteral("UPDATE ORDC SET SCARICATO = '0' WHERE ID = %1").arg(b));
        EXPECT_EQ(impegna(b), 1);
        EXPECT_EQ(movimenti(b), 1);
        EXPECT_EQ(scaricato(b), "2");
        // One progress window for the run's calls, shown between them.
        EXPECT_EQ(avanzamenti(), 1);
    }
    EXPECT_EQ(attacchi(), prima);
    EXPECT_EQ(avanzamenti(), 0);
    // Outside a run each call opens and closes its own.
    EXPECT_EQ(impegna(a), 1);
    EXPECT_EQ(movimenti(a), 1);
    EXPECT_EQ(attacchi(), prima);
    EXPECT_EQ(avanzamenti(), 0);
    EXPECT_TRUE(messaggi.shown().empty()) << messaggi.texts().join("|").toStdString();
}

// Within a run the warehouse stays held from its first commitment to the
// run's end: a closing started meanwhile is refused, between two calls too,
// and takes the warehouse once the run is over; outside a run each call
// lets it go when it ends.
TEST_F(CommitmentLibrary, ARunHoldsTheWarehouseOfItsCommitmentsUntilItEnds)
{
    ASSERT_EQ(val("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'PRESEMAG'"), "1");
    const qint64 a = ordineCliente("0330", QDate(2024, 7, 10));
    rigaOrdine(a, 1, "ART1", "Articolo uno", 3, 10);
    const qint64 b = ordineCliente("0331", QDate(2024, 7, 11));
    rigaOrdine(b, 1, "ART2", "Articolo due", 1, 10);
    plat::Database chiusura;
    testing_support::ApriArchivioProva(chiusura, inst.companyArchive());
    // The closing's text when refused, empty when it took the warehouse.
    auto chiudi = [&] {
        try {
            warf::TPresaChiusura presa(chiusura, 2);
        } catch (const warf::TPresaRifiutata& e) {
            return e.testo();
        }
        return QString();
    };
    plat::ScriptedMessages messaggi;
    auto impegna = [&](qint64 o) {
        int32_t esito = -1;
        warf::ChiamaVelmoElab("AnteImpegnoArticoliOrdC", QStringLiteral("l'impegno di magazzino"),
                              [&](void* f) { esito = reinterpret_cast<FnImpegno>(f)(utente, int32_t(o), 1); });
        return esito;
    };
    {
        warf::TLottoVelmoElab lotto(QStringLiteral("l'impegno di magazzino"));
        ASSERT_TRUE(lotto.Attivo());
        EXPECT_EQ(chiudi(), QString());
        EXPECT_EQ(impegna(a), 1);
        EXPECT_EQ(chiudi(), warf::TestoMovimentiInCorso());
        EXPECT_EQ(impegna(b), 1);
        EXPECT_EQ(scaricato(b), "2");
        EXPECT_EQ(chiudi(), warf::TestoMovimentiInCorso());
    }
    EXPECT_EQ(chiudi(), QString());
    EXPECT_EQ(impegna(a), 1);
    EXPECT_EQ(movimenti(a), 0);
    EXPECT_EQ(chiudi(), QString());
    EXPECT_TRUE(messaggi.shown().empty()) << messaggi.texts().join("|").toStdString();
}

// A window that commits again and again holds the library: its calls share
// one attachment of the library's and write what a call of their own
// writes, each reading what is committed when it starts; unlike a run, each
// lets the warehouse go and hides its progress when it ends. Another user's
// schema upkeep is not held off by the statements kept, a change of the
// user's archive is followed at the next call, and the window's end frees
// the attachment.
TEST_F(CommitmentLibrary, AWindowHoldingTheLibraryKeepsOneAttachmentAndWritesTheSameRows)
{
    const qint64 a = ordineCliente("0330", QDate(2024, 7, 10));
    rigaOrdine(a, 1, "ART1", "Articolo uno", 3, 10);
    rigaOrdine(a, 2, "ART2", "Articolo due", 1, 12);
    plat::Database chiusura;
    testing_support::ApriArchivioProva(chiusura, inst.companyArchive());
    auto chiudi = [&] {
        try {
            warf::TPresaChiusura presa(chiusura, 2);
        } catch (const warf::TPresaRifiutata& e) {
            return e.testo();
        }
        return QString();
    };
    plat::ScriptedMessages messaggi;
    auto impegna = [&](qint64 o, QObject* finestra) {
        int32_t esito = -1;
        const auto chiamata = [&](void* f) { esito = reinterpret_cast<FnImpegno>(f)(utente, int32_t(o), 1); };
        const QString scopo = QStringLiteral("l'impegno di magazzino");
        if (finestra) warf::ChiamaVelmoElab(*finestra, "AnteImpegnoArticoliOrdC", scopo, chiamata);
        else warf::ChiamaVelmoElab("AnteImpegnoArticoliOrdC", scopo, chiamata);
        return esito;
    };
    // Calls of their own: what a commitment writes once the articles have
    // their progressive rows (the first one makes them).
    ASSERT_EQ(impegna(a, nullptr), 1);
    ASSERT_EQ(impegna(a, nullptr), 1);
    ASSERT_EQ(impegna(a, nullptr), 1);
    const QString attese = scritte(a);
    ASSERT_EQ(movimenti(a), 2);
    ASSERT_EQ(impegna(a, nullptr), 1);
    ASSERT_EQ(movimenti(a), 0);
    const int prima = attacchi();
    {
        QObject finestra;
        EXPECT_EQ(impegna(a, &finestra), 1);
        EXPECT_EQ(scritte(a).toStdString(), attese.toStdString());
        EXPECT_EQ(attacchi(), prima + 1);
        EXPECT_EQ(chiudi(), QString());
        EXPECT_EQ(avanzamenti(), 0);
        // Another user takes the order back between two calls: the next call
        // sees it free and commits it again, as a call of its own would.
        sql(QStringLiteral("DELETE FROM MOVORD WHERE RIFIDDOC = %1").arg(a));
        sql(QStringLiteral("UPDATE ORDC SET SCARICATO = '0' WHERE ID = %1").arg(a));
        EXPECT_EQ(impegna(a, &finestra), 1);
        EXPECT_EQ(scritte(a).toStdString(), attese.toStdString());
        EXPECT_EQ(impegna(a, &finestra), 1);
        EXPECT_EQ(movimenti(a), 0);
        EXPECT_EQ(scaricato(a), "0");
        EXPECT_EQ(impegna(a, &finestra), 1);
        EXPECT_EQ(scritte(a).toStdString(), attese.toStdString());
        EXPECT_EQ(attacchi(), prima + 1);
        EXPECT_EQ(chiudi(), QString());
        EXPECT_TRUE(messaggi.shown().empty()) << messaggi.texts().join("|").toStdString();

        // Another user's schema upkeep adds columns to the tables the kept
        // statements write, between two calls: it is not refused, and the
        // next calls take the order back and commit it again.
        EXPECT_NO_THROW(sql("ALTER TABLE MOVORD ADD NOTAPROVA VARCHAR(10)"));
        EXPECT_NO_THROW(sql("ALTER TABLE PROGMAG ADD NOTAPROVA VARCHAR(10)"));
        EXPECT_EQ(impegna(a, &finestra), 1);
        EXPECT_EQ(movimenti(a), 0);
        EXPECT_EQ(impegna(a, &finestra), 1);
        EXPECT_EQ(movimenti(a), 2);
        EXPECT_EQ(scaricato(a), "2");
        EXPECT_TRUE(messaggi.shown().empty()) << messaggi.texts().join("|").toStdString();

        // The user's archive is taken away: the next call follows the
        // parameter, opens none and keeps nothing; given back, the call after
        // attaches again.
        inst.setUserParameter(utente, QStringLiteral("DITTA"), QStringLiteral("Archivio"), QString());
        EXPECT_EQ(impegna(a, &finestra), 0);
        EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Errore apertura archivio")});
        EXPECT_EQ(attacchi(), prima);
        EXPECT_EQ(scaricato(a), "2");
        inst.setUserParameter(utente, QStringLiteral("DITTA"), QStringLiteral("Archivio"), inst.companyFolder());
        messaggi.clear();
        EXPECT_EQ(impegna(a, &finestra), 1);
        EXPECT_EQ(movimenti(a), 0);
        EXPECT_EQ(attacchi(), prima + 1);
        EXPECT_TRUE(messaggi.shown().empty()) << messaggi.texts().join("|").toStdString();
    }
    EXPECT_EQ(attacchi(), prima);
    EXPECT_EQ(chiudi(), QString());
}

// A held library's call that fails writes nothing, as a call of its own:
// a row refused by the archive takes the order's other rows back with it,
// and the order stays free; a second user holding the order meanwhile is
// waited for and then told, and the next call commits.
TEST_F(CommitmentLibrary, AHeldLibrarysFailedCallWritesNothingAndASecondUserIsToldAsBefore)
{
    sql("CREATE EXCEPTION RIGA_RIFIUTATA 'Articolo rifiutato'");
    sql("CREATE TRIGGER MOVORD_RIFIUTA FOR MOVORD BEFORE INSERT AS BEGIN IF (NEW.CODICEARTICOLO = 'ART2' AND "
        "NEW.QUANTITAORDINATA = 7) THEN EXCEPTION RIGA_RIFIUTATA; END");
    const qint64 a = ordineCliente("0330", QDate(2024, 7, 10));
    rigaOrdine(a, 1, "ART1", "Articolo uno", 3, 10);
    rigaOrdine(a, 2, "ART2", "Articolo due", 7, 12);
    const qint64 b = ordineCliente("0331", QDate(2024, 7, 11));
    rigaOrdine(b, 1, "ART1", "Articolo uno", 2, 10);
    plat::ScriptedMessages messaggi;
    QObject finestra;
    auto impegna = [&](qint64 o) {
        int32_t esito = -1;
        warf::ChiamaVelmoElab(finestra, "AnteImpegnoArticoliOrdC", QStringLiteral("l'impegno di magazzino"),
                              [&](void* f) { esito = reinterpret_cast<FnImpegno>(f)(utente, int32_t(o), 1); });
        return esito;
    };
    const int prima = attacchi();
    EXPECT_EQ(impegna(b), 1);
    EXPECT_EQ(impegna(b), 1);
    EXPECT_EQ(movimenti(b), 0);
    EXPECT_EQ(impegna(a), 0);
    ASSERT_EQ(messaggi.texts().size(), 1);
    EXPECT_TRUE(messaggi.texts().front().startsWith(
        QStringLiteral("Errore interno durante l'impegno dell'ID Ord.C. %1\r").arg(a)))
        << messaggi.texts().front().toStdString();
    EXPECT_TRUE(messaggi.texts().front().contains(QStringLiteral("Articolo rifiutato")));
    EXPECT_EQ(movimenti(a), 0);
    EXPECT_EQ(scaricato(a), "0");
    EXPECT_EQ(val("SELECT COUNT(*) FROM PRESEMAG"), "0");
    // The failed call kept nothing.
    EXPECT_EQ(attacchi(), prima);

    // Another user holds the order: the call waits for it, then says so.
    warf::TElaborazioneBatch::AttesaTestataMs = 200;
    plat::Database altro;
    testing_support::ApriArchivioProva(altro, inst.companyArchive());
    plat::Transaction t(&altro);
    t.params = QStringList{QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")};
    t.start();
    plat::Statement st(&altro, &t);
    st.setSql(QStringLiteral("UPDATE ORDC SET ID = ID WHERE ID = %1").arg(b));
    st.execute();
    messaggi.clear();
    EXPECT_EQ(impegna(b), 0);
    EXPECT_EQ(messaggi.texts(), QStringList{warf::TElaborazioneBatch::TestoDocumentoOccupato(QStringLiteral("ID Ord.C. %1").arg(b))});
    EXPECT_EQ(movimenti(b), 0);
    t.rollback();
    altro.disconnect();
    messaggi.clear();
    EXPECT_EQ(impegna(b), 1);
    EXPECT_EQ(movimenti(b), 1);
    EXPECT_EQ(scaricato(b), "2");
    EXPECT_EQ(attacchi(), prima + 1);
    EXPECT_TRUE(messaggi.shown().empty()) << messaggi.texts().join("|").toStdString();
    warf::TElaborazioneBatch::AttesaTestataMs = 4000;
}

// Without the library a run does nothing of its own: every call says the
// file is missing, as outside a run.
TEST_F(CommitmentLibrary, ARunWithoutTheLibraryLeavesEachCallItsMessage)
{
    libreria.unload();
    QFile::remove(plat::programFolder() + "VelmoElab.so");
    plat::ScriptedMessages messaggi;
    {
        warf::TLottoVelmoElab lotto(QStringLiteral("l'impegno di magazzino"));
        EXPECT_FALSE(lotto.Attivo());
        for (int i = 0; i < 2; ++i)
            EXPECT_FALSE(warf::ChiamaVelmoElab("AnteImpegnoArticoliOrdC", QStringLiteral("l'impegno di magazzino"),
                                               [](void*) { ADD_FAILURE() << "called"; }));
    }
    EXPECT_EQ(messaggi.texts(), QStringList(2, QStringLiteral("Non trovato il file VelmoElab.dll")));
}

TEST_F(CommitmentLibrary, ANoteWithSerialsLoadsThemAndKeepsThemWhileTheyAreCommitted)
{
    sql("CREATE TABLE ANASERMAG (CODICEBARCODE VARCHAR(40) NOT NULL PRIMARY KEY, CODICESERIALE INTEGER, "
        "CODICEARTICOLO VARCHAR(30), ESTENSIONECODICE VARCHAR(3), DATACREAZIONE DATE, STATUS SMALLINT, PRESENTE "
        "SMALLINT, RIFLINEADOCINGRESSO VARCHAR(10), RIFIDDOCINGRESSO INTEGER, RIFNRIGADOCINGRESSO INTEGER, "
        "RIFIDORDWEB INTEGER, RIFNRIGAORDWEB INTEGER, RIFIDORDIMPEGNO INTEGER, RIFNRIGAORDIMPEGNO INTEGER, "
        "RIFLINEADOCUSCITA VARCHAR(10), RIFIDDOCUSCITA INTEGER, RIFNRIGADOCUSCITA INTEGER, MAGUBIC INTEGER, "
        "UBICAZIONE VARCHAR(20), SERIALEBOXINGRESSO VARCHAR(30))");
    sql("CREATE SEQUENCE CODICEANASERMAGCOUNTER");
    // The library's own context has no current warehouse: the line names it.
    sql("UPDATE LINEE SET MAGAZZINOCOLLEGATO = 1 WHERE NOME = 'DCAR1'");
    const qint64 nota = this->nota(true, "40");
    riga(true, nota, 1, "ART1", "Articolo uno", 1, 10);
    sql(QStringLiteral("UPDATE RIGHEDDTCAR SET SERIALE = 'S1' WHERE CODICEDOCUMENTO = %1").arg(nota));
    auto ante = libreria.function<FnImpegno>("AnteCaricaArticoliDDTF");
    ASSERT_NE(ante, nullptr);
    plat::ScriptedMessages messaggi;
    EXPECT_EQ(ante(utente, int32_t(nota), 1), 1) << messaggi.texts().join("|").toStdString();
    EXPECT_EQ(val("SELECT RIFIDDOCINGRESSO FROM ANASERMAG WHERE CODICEBARCODE = 'S1'"), QString::number(nota));
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM MOVMAG WHERE RIFIDDOC = %1").arg(nota)), "1");

    EXPECT_EQ(val(QStringLiteral("SELECT SCARICATO FROM DDTCAR WHERE ID = %1").arg(nota)), "1");
    // Committed to an order: the note's cancellation stops before its stock.
    sql("UPDATE ANASERMAG SET RIFIDORDIMPEGNO = 3, RIFNRIGAORDIMPEGNO = 1");
    messaggi.clear();
    EXPECT_EQ(ante(utente, int32_t(nota), 1), 0);
    EXPECT_TRUE(messaggi.contains("Impossibile rimuovere il seriale da AnaSerMag in quanto è già stato movimentato!"));
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM MOVMAG WHERE RIFIDDOC = %1").arg(nota)), "1");

    sql("UPDATE ANASERMAG SET RIFIDORDIMPEGNO = NULL, RIFNRIGAORDIMPEGNO = NULL");
    messaggi.clear();
    EXPECT_EQ(ante(utente, int32_t(nota), 1), 1) << messaggi.texts().join("|").toStdString();
    EXPECT_EQ(val("SELECT COUNT(*) FROM ANASERMAG"), "0");
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM MOVMAG WHERE RIFIDDOC = %1").arg(nota)), "0");
}

} // namespace
