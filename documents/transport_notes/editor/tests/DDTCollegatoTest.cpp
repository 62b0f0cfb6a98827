// The linked note of a movement (a transfer: the outgoing note of the
// sending warehouse creates and moves the incoming note of the receiving
// one) and the document robot after the movement, through the processing
// library's stand-in and a scripted robot.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

#include "documents/core/dialogs/Messaggi.h"
#include "documents/core/editor/Robot.h"
#include "testing/documents/FinestraNoteProva.h"
#include "documents/transport_notes/list/FrameDDTEdit1.h"
#include "framework/ui/register/ApriFinestre.h"

using namespace warf;

namespace {

// Each test starts from one outgoing note, sorgente, whose type DDTV is configured to create a
// linked incoming note of type DDTA. A test adjusts the configuration or makes a step fail,
// presses the movement button through muovi, then compares three things: the archive's tables, the
// library calls recorded in order by chiamate(), and the texts in messaggi. Calls and messages
// pile up during a test, so one that presses the button twice must clear them or count both
// presses.
class DDTCollegatoTest : public testing_support::FinestraNoteProva {
protected:
    void SetUp() override
    {
        FinestraNoteProva::SetUp();
        elaborazione();
        // The link is set on the source's type: DDTA becomes the new note's type and 2000 its
        // supplier code, the values the first test reads back.
        sql("UPDATE TIPIDOC SET TIPODOC_COLL = 'DDTA', CODICEPERS_COLL = '2000' WHERE TIPODOCUMENTO = 'DDTV'");
        sql("UPDATE LINEE SET NUMDOCMANUALE = 1 WHERE NOME = 'DCAR1'");
        sorgente = nota(false, QStringLiteral("0042"));
        riga(false, sorgente, 1, "ART1", "Primo", 2, 10);
        riga(false, sorgente, 2, "ART1", "Secondo", 1, 5);
        sql(QStringLiteral("UPDATE RIGHEDDT SET NOTE = 'nota riga' WHERE CODICEDOCUMENTO = %1").arg(sorgente));
        // Deliberately not what the rows add up to: 2 x 10 + 1 x 5 = 25, against 25.5 here.
        // Finding 25.5 on the linked note shows that the header's total was copied, not worked out
        // again from the rows.
        sql(QStringLiteral("UPDATE DDT SET TOTALEIMPONIBILE = 25.5 WHERE ID = %1").arg(sorgente));
    }
    void TearDown() override
    {
        // The registrations are made through a free function and do not belong to the fixture, so
        // empty handlers are put back to keep a robot from reaching the next test.
        RegistraApertura(Finestre::AzimoEsistonoAzioni, {});
        RegistraApertura(Finestre::AzimoEsegui, {});
        FinestraNoteProva::TearDown();
    }
    // Moves the source with the list page's button, answering the linked
    // note's question; the questions asked.
    QStringList muovi(TDDTForm& f, bool si = true)
    {
        QStringList domande;
        // The driver must exist before the click: the dialogs are modal, so click() returns only
        // once something has answered them.
        plat::ModalDriver drv([&](plat::Form& d) {
            if (auto* s = dynamic_cast<TSegnalazSireloForm*>(&d)) {
                domande << s->LabelAvviso->text();
                (si ? s->ButtonSi : s->ButtonNo)->click();
            } else if (auto* m = dynamic_cast<TMsgDlgSireloForm*>(&d)) {
                // Plain message windows go into the same list as the questions, so a test that
                // compares the whole list with one question also fails when an unexpected message
                // appears.
                domande << m->LabelMessaggio->text();
                m->ButtonChiudi->click();
            }
        });
        // EXPECT and not ASSERT, because the fatal macros return without a value and cannot be
        // used in a function that returns a list.
        EXPECT_TRUE(f.Posiziona(sorgente));
        f.FrameDDTEdit1_1->ButtonScaricaMagazzino->click();
        return domande;
    }
    // Counts from the linked note's side only. The source's own reference, ID_DOC_CREATO, is a
    // separate column and has to be checked on its own.
    QString collegate() { return t(QStringLiteral("SELECT COUNT(*) FROM DDTCAR WHERE ID_DOC_CREANTE = %1").arg(sorgente)); }
    qint64 sorgente = 0;
};

// Compared whole where no remark is expected, and used as a prefix where the sender option adds
// one after it.
const QString kDomandaScarico = QStringLiteral(
    "Attenzione: è prevista la gestione del documento collegato. Oltre a effettuare lo scarico del documento corrente, verrà "
    "creato e movimentato anche un documento collegato. Continuare?");

TEST_F(DDTCollegatoTest, MovingATransferCreatesTheIncomingNoteWithRowsTotalAndBackReferencesAndMovesIt)
{
    TDDTForm& f = finestra();
    EXPECT_EQ(muovi(f), QStringList{kDomandaScarico});
    const QString nuovo = t(QStringLiteral("SELECT ID FROM DDTCAR WHERE ID_DOC_CREANTE = %1").arg(sorgente));
    // Fatal, since the queries below are built with this id and would be malformed with an empty
    // one.
    ASSERT_FALSE(nuovo.isEmpty());
    // In SQL, joining with || gives NULL as soon as one operand is NULL, so a single column left
    // unset makes the whole comparison fail.
    EXPECT_EQ(t(QStringLiteral("SELECT NDOCUMENTO || '|' || LINEA || '|' || TIPODOCUMENTO || '|' || CODICEFORNITORE || '|' || "
                               "LINEA_DOC_CREANTE FROM DDTCAR WHERE ID = %1")
                    .arg(nuovo)),
              "0042|DCAR1|DDTA|2000|DDT1");
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT TOTALEIMPONIBILE FROM DDTCAR WHERE ID = %1").arg(nuovo)), 25.5);
    // The inner select puts the rows in NRIGA order before LIST joins them, as LIST has no
    // ordering clause of its own.
    EXPECT_EQ(t(QStringLiteral("SELECT LIST(NRIGA || ':' || DESCRIZIONE || ':' || NOTE, ',') FROM (SELECT * FROM RIGHEDDTCAR "
                               "WHERE CODICEDOCUMENTO = %1 ORDER BY NRIGA)")
                    .arg(nuovo)),
              "1:Primo:nota riga,2:Secondo:nota riga");
    EXPECT_EQ(t(QStringLiteral("SELECT ID_DOC_CREATO || '|' || LINEA_DOC_CREATO FROM DDT WHERE ID = %1").arg(sorgente)),
              nuovo + QStringLiteral("|DCAR1"));
    // The order matters: the source is moved first and the linked note second, so a refused source
    // movement can stop before anything is created.
    EXPECT_EQ(chiamate(), (QStringList{QStringLiteral("AnteScaricaArticoliDDTC|%1|%2|1").arg(u()).arg(sorgente),
                                       QStringLiteral("AnteCaricaArticoliDDTF|%1|%2|0").arg(u(), nuovo)}));
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(" | ").toStdString();
}

TEST_F(DDTCollegatoTest, CancellingTheMovementRemovesTheLinkedNoteAndItsMovementFirst)
{
    TDDTForm& f = finestra();
    muovi(f);
    const QString nuovo = t(QStringLiteral("SELECT ID FROM DDTCAR WHERE ID_DOC_CREANTE = %1").arg(sorgente));
    // Both moved, as the library would have left them.
    sql(QStringLiteral("UPDATE TIPIDOC SET CAUMAG = 'VEN' WHERE TIPODOCUMENTO = 'DDTV'"));
    // The two causes set on the types match the CAUSALE of the MOVMAG rows inserted below, and
    // each row also points to its note by id and line. Together they make both notes look moved to
    // the cancelling.
    sql(QStringLiteral("UPDATE TIPIDOC SET CAUMAG = 'ACQ' WHERE TIPODOCUMENTO = 'DDTA'"));
    sql(QStringLiteral("INSERT INTO MOVMAG (ID, CAUSALE, RIFIDDOC, RIFLINEADOC) VALUES (GEN_ID(IDMOVMAGCOUNTER, 1), 'VEN', %1, 'DDT1')")
            .arg(sorgente));
    sql(QStringLiteral("INSERT INTO MOVMAG (ID, CAUSALE, RIFIDDOC, RIFLINEADOC) VALUES (GEN_ID(IDMOVMAGCOUNTER, 1), 'ACQ', %1, 'DCAR1')")
            .arg(nuovo));
    // Empties the record of calls. Without it the two calls of the first movement would still
    // stand before those of the cancelling.
    libreria.function<void (*)()>("VelmoElabProvaAzzera")();
    const QStringList domande = muovi(f);
    ASSERT_EQ(domande.size(), 1);
    EXPECT_TRUE(domande[0].startsWith(QStringLiteral("Attenzione: è prevista la gestione del documento collegato. Oltre ad annullare "
                                                     "lo scarico del documento corrente")));
    // Same functions and same arguments as when moving, in the opposite order: the linked note is
    // undone before the source. Only the order tells the two sequences apart.
    EXPECT_EQ(chiamate(), (QStringList{QStringLiteral("AnteCaricaArticoliDDTF|%1|%2|0").arg(u(), nuovo),
                                       QStringLiteral("AnteScaricaArticoliDDTC|%1|%2|1").arg(u()).arg(sorgente)}));
    EXPECT_EQ(collegate(), "0");
    EXPECT_EQ(t(QStringLiteral("SELECT COUNT(*) FROM RIGHEDDTCAR WHERE CODICEDOCUMENTO = %1").arg(nuovo)), "0");
    // COALESCE accepts a reference set back to NULL as well as to 0.
    EXPECT_EQ(t(QStringLiteral("SELECT COALESCE(ID_DOC_CREATO, 0) FROM DDT WHERE ID = %1").arg(sorgente)), "0");
}

TEST_F(DDTCollegatoTest, AnInvoicedIncomingSourceIsRefused)
{
    // The link is turned round for this test: here the incoming type creates an outgoing note, so
    // the source is a new incoming note and the fixture's sorgente plays no part.
    sql("UPDATE TIPIDOC SET TIPODOC_COLL = 'DDTV', CODICEPERS_COLL = '1000' WHERE TIPODOCUMENTO = 'DDTA'");
    const qint64 id = nota(true, QStringLiteral("0003"));
    sql(QStringLiteral("UPDATE DDTCAR SET FATTURATO = 1 WHERE ID = %1").arg(id));
    // The note is marked as invoiced in both places, the flag on its header and an invoice row
    // that refers to it.
    sql(QStringLiteral("INSERT INTO RIGHEFATTURECAR (CODICEFATTURA, NRIGA, RIFDDTCAR) VALUES (1, 1, %1)").arg(id));
    TDDTForm& f = finestra(true);
    ASSERT_TRUE(f.Posiziona(id));
    // Pressed directly because muovi would go to sorgente. The refusal is expected in messaggi,
    // before any question and any library call.
    f.FrameDDTEdit1_1->ButtonScaricaMagazzino->click();
    EXPECT_EQ(messaggi.texts(),
              QStringList{QStringLiteral("Attenzione: il documento corrente è stato riversato in una fattura di carico. Essendo "
                                         "configurata la gestione di un documento collegato, non è possibile procedere se prima "
                                         "non viene eliminata manualmente la fattura di carico")});
    EXPECT_TRUE(chiamate().isEmpty());
}

TEST_F(DDTCollegatoTest, TheSenderOptionWithoutASenderIsExplainedAndDropped)
{
    // The option belongs to the linked type, DDTA, while the sender it needs is read from the
    // source note, which has none yet.
    sql("UPDATE TIPIDOC SET OPZDESTEMITT = 1 WHERE TIPODOCUMENTO = 'DDTA'");
    TDDTForm& f = finestra();
    const QStringList domande = muovi(f, false);
    ASSERT_EQ(domande.size(), 1);
    EXPECT_TRUE(domande[0].startsWith(kDomandaScarico + QStringLiteral("\r(Il documento collegato prevede l'opzione \"Destinatario "
                                                                       "su Campo Destinatario ed emittente su pers. principale\" ")));
    EXPECT_TRUE(domande[0].endsWith(
        QStringLiteral("che non verrà considerata in quanto il documento di origine non ha l'emittente specificato)")));
    // No: nothing moves, nothing is created.
    EXPECT_TRUE(chiamate().isEmpty());
    EXPECT_EQ(collegate(), "0");

    // With a sender on the source the option applies: the remark disappears from the question, and
    // the linked note's supplier becomes 1500 instead of the configured 2000.
    sql(QStringLiteral("UPDATE DDT SET CODICEEMITTENTE = '1500' WHERE ID = %1").arg(sorgente));
    // The window's list still holds the note as read before the update, so it is read again before
    // the second press.
    f.AggiornaLista(QString::number(sorgente));
    EXPECT_EQ(muovi(f), QStringList{kDomandaScarico});
    EXPECT_EQ(t(QStringLiteral("SELECT CODICEFORNITORE || '|' || CODICEDESTINATARIO FROM DDTCAR WHERE ID_DOC_CREANTE = %1")
                    .arg(sorgente)),
              "1500|1000");
}

TEST_F(DDTCollegatoTest, AFailedRowsCopyLeavesNoLinkedHeader)
{
    sql("CREATE EXCEPTION RIGHE_BLOCCATE 'righe bloccate'");
    // Only the rows' table refuses inserts, so the failure comes at the copy of the rows and not
    // at the header. The exception has to be created first because the trigger names it.
    sql("CREATE TRIGGER RIGHEDDTCAR_BLOCCO FOR RIGHEDDTCAR BEFORE INSERT AS BEGIN EXCEPTION RIGHE_BLOCCATE; END");
    // All incoming notes are counted, not just those naming this creator, so a header left without
    // its back reference would show up too.
    const QString prima = t("SELECT COUNT(*) FROM DDTCAR");
    TDDTForm& f = finestra();
    muovi(f);
    EXPECT_EQ(t("SELECT COUNT(*) FROM DDTCAR"), prima);
    EXPECT_EQ(t(QStringLiteral("SELECT COALESCE(ID_DOC_CREATO, 0) FROM DDT WHERE ID = %1").arg(sorgente)), "0");
    ASSERT_EQ(messaggi.texts().size(), 1);
    EXPECT_TRUE(messaggi.texts()[0].startsWith(QStringLiteral("Errore interno durante la creazione del documento collegato\r")));
    EXPECT_TRUE(messaggi.texts()[0].contains(QStringLiteral("righe bloccate")));
    // The source's movement stays: it is the only call, with no second one to cancel it after the
    // copy fails.
    EXPECT_EQ(chiamate(), QStringList{QStringLiteral("AnteScaricaArticoliDDTC|%1|%2|1").arg(u()).arg(sorgente)});
}

TEST_F(DDTCollegatoTest, AFailedMovementOfTheLinkedNoteRemovesItAgain)
{
    // Here the linked note is fully created and only its own movement fails, so the header, the
    // rows and the source's reference have already been written and must be taken back.
    guasto("AnteCaricaArticoliDDTF", "magazzino di arrivo chiuso");
    TDDTForm& f = finestra();
    muovi(f);
    EXPECT_EQ(collegate(), "0");
    EXPECT_EQ(t(QStringLiteral("SELECT COALESCE(ID_DOC_CREATO, 0) FROM DDT WHERE ID = %1").arg(sorgente)), "0");
    ASSERT_EQ(messaggi.texts().size(), 2);
    EXPECT_EQ(messaggi.texts()[0],
              QStringLiteral("Errore nell'accesso alla DLL esterna per il carico di magazzino\r\rmagazzino di arrivo chiuso"));
    EXPECT_TRUE(messaggi.texts()[1].contains(QStringLiteral("il documento collegato è stato eliminato")));
}

TEST_F(DDTCollegatoTest, ALinkedNoteLeftBehindIsFoundByItsCreatorAndRemovedFirst)
{
    const qint64 rimasta = nota(true, QStringLiteral("0042"));
    riga(true, rimasta, 1, "ART1", "Vecchia", 1, 1);
    // Only the incoming side of the link is written; the source's ID_DOC_CREATO stays unset, so
    // the leftover can be found only through its creator columns.
    sql(QStringLiteral("UPDATE DDTCAR SET ID_DOC_CREANTE = %1, LINEA_DOC_CREANTE = 'DDT1' WHERE ID = %2").arg(sorgente).arg(rimasta));
    TDDTForm& f = finestra();
    ASSERT_TRUE(f.Posiziona(sorgente));
    // Looked up before the movement, since moving the source deletes this note.
    EXPECT_EQ(f.IdDocumentoCollegato(QString::number(sorgente), true), QString::number(rimasta));
    muovi(f);
    // One linked note, and the next check shows that it is not the leftover: a leftover kept
    // beside the new note would give 2.
    EXPECT_EQ(collegate(), "1");
    EXPECT_EQ(t(QStringLiteral("SELECT COUNT(*) FROM DDTCAR WHERE ID = %1").arg(rimasta)), "0");
    EXPECT_EQ(t(QStringLiteral("SELECT COUNT(*) FROM RIGHEDDTCAR WHERE CODICEDOCUMENTO = %1").arg(rimasta)), "0");
}

TEST_F(DDTCollegatoTest, AFailedSourceMovementCreatesNoLinkedNote)
{
    // The source is moved before the linked note is created, so this failure must leave nothing to
    // remove.
    guasto("AnteScaricaArticoliDDTC", "magazzino chiuso");
    TDDTForm& f = finestra();
    muovi(f);
    EXPECT_EQ(collegate(), "0");
    EXPECT_TRUE(messaggi.contains(QStringLiteral("Il documento collegato non è stato creato")));
}

// ---------------------------------------------------------------- the robot

class RobotDDTTest : public testing_support::FinestraNoteProva {
protected:
    void TearDown() override
    {
        // The handler set by robot() captures this fixture; left registered, it would write to
        // eseguiti after the fixture is destroyed.
        RegistraApertura(Finestre::AzimoEsistonoAzioni, {});
        RegistraApertura(Finestre::AzimoEsegui, {});
        FinestraNoteProva::TearDown();
    }
    // A scripted robot with a chain for "DDTV": its check passes unless
    // told; a run records the document it worked on.
    void robot(bool verificaPassa = true)
    {
        RegistraApertura(Finestre::AzimoEsistonoAzioni, [](TRichiestaApertura& r) {
            r.Esito = r.Modo == QLatin1String("1") && r.Codice == QLatin1String("DDTV");
        });
        // verificaPassa is captured by value because the handler runs after robot() has returned.
        // Calling robot() again registers a new handler in place of the old one, which is how a
        // test switches from a failing check to a passing one.
        RegistraApertura(Finestre::AzimoEsegui, [this, verificaPassa](TRichiestaApertura& r) {
            // Set before the early return, so that a type without a chain also gets an answer, 0.
            r.Valori[QStringLiteral("Creazione")] = r.Codice == QLatin1String("DDTV") ? 1 : 0;
            if (r.Codice != QLatin1String("DDTV")) return;
            r.Valori[QStringLiteral("Verificato")] = verificaPassa;
            if (!verificaPassa) {
                r.Valori[QStringLiteral("Messaggio")] = QStringLiteral("manca il listino");
                return;
            }
            eseguiti << r.Valori[QStringLiteral("ID")].toString();
            r.Valori[QStringLiteral("Eseguito")] = true;
        });
    }
    // Collects the texts of the message windows opened while azione runs, closing each one so the
    // action can go on. Texts that go through messaggi are not included, so tests check the two
    // separately.
    QStringList avvisiSirelo(const std::function<void()>& azione)
    {
        QStringList testi;
        plat::ModalDriver drv([&](plat::Form& d) {
            if (auto* m = dynamic_cast<TMsgDlgSireloForm*>(&d)) {
                testi << m->LabelMessaggio->text();
                m->ButtonChiudi->click();
            }
        });
        azione();
        return testi;
    }
    // Ids of the notes the scripted robot ran on, one entry per run; a failed check adds none.
    QStringList eseguiti;
};

TEST_F(RobotDDTTest, WithoutChainsNothingRunsAndAMovedNoteCanBeUnmoved)
{
    elaborazione();
    const qint64 id = nota(false);
    // Marked as moved before the window opens, so pressing the button means cancelling the
    // movement.
    sql(QStringLiteral("UPDATE DDT SET SCARICATO = 1 WHERE ID = %1").arg(id));
    TDDTForm& f = su(id);
    EXPECT_FALSE(f.AzimoAttivo(QStringLiteral("DDTV")));
    f.FrameDDTEdit1_1->ButtonScaricaMagazzino->click();
    EXPECT_EQ(chiamate(), QStringList{QStringLiteral("AnteScaricaArticoliDDTC|%1|%2|1").arg(u()).arg(id)});
    // No robot registered: the run after the movement does nothing.
    EXPECT_TRUE(avvisiSirelo([&] { f.GestisciAzimo(QStringLiteral("DDTV")); }).isEmpty());
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(" | ").toStdString();

    // A type without chains of a registered robot does not block either.
    robot();
    // Both the line's default type and the note change to DDTX, a type for which the scripted
    // robot answers that it has no actions.
    sql("UPDATE LINEE SET TIPODOCDEF = 'DDTX' WHERE NOME = 'DDT1'");
    sql("INSERT INTO TIPIDOC (TIPODOCUMENTO, LINEA, DESCRIZIONE, COLLEGATOACLIOFOR, ATTIVO) VALUES ('DDTX', 'DDT1', 'Altro', 'C', '1')");
    sql(QStringLiteral("UPDATE DDT SET TIPODOCUMENTO = 'DDTX' WHERE ID = %1").arg(id));
    libreria.function<void (*)()>("VelmoElabProvaAzzera")();
    f.AggiornaLista(QString::number(id));
    f.FrameDDTEdit1_1->ButtonScaricaMagazzino->click();
    // The record was emptied above, so this single call comes from the second press: a registered
    // robot blocks only the types it has chains for.
    EXPECT_EQ(chiamate().size(), 1);
    EXPECT_TRUE(eseguiti.isEmpty());
}

TEST_F(RobotDDTTest, AMovedNoteWithAnActiveRobotIsNotUnmoved)
{
    elaborazione();
    robot();
    const qint64 id = nota(false);
    sql(QStringLiteral("UPDATE DDT SET SCARICATO = 1 WHERE ID = %1").arg(id));
    TDDTForm& f = su(id);
    // The note is prepared as in the test above; the one difference is the robot active for DDTV,
    // which turns the cancelling into a notice with no library call.
    const QStringList testi = avvisiSirelo([&] { f.FrameDDTEdit1_1->ButtonScaricaMagazzino->click(); });
    EXPECT_EQ(testi, QStringList{QStringLiteral("Il documento risulta essere già scaricato e per il tipo documento \"DDTV\" è "
                                                "attivo l'automatismo Azimo: non è consentito eseguire l'annullamento scarico")});
    EXPECT_TRUE(chiamate().isEmpty());
}

TEST_F(RobotDDTTest, AFailedCheckCreatesNothingAndARunEndsWithTheNotice)
{
    const qint64 id = nota(false);
    robot(false);
    TDDTForm& f = su(id);
    // The two outcomes use different channels: a failed check is reported in messaggi and opens no
    // message window, while a completed run opens the window and leaves messaggi empty.
    EXPECT_TRUE(avvisiSirelo([&] { f.GestisciAzimo(QStringLiteral("DDTV")); }).isEmpty());
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Operazioni automatiche del documento non consentite:\rmanca il listino")});
    EXPECT_TRUE(eseguiti.isEmpty());

    // Drops the failed check's text, so the last expectation covers the second run alone.
    messaggi.clear();
    robot(true);
    EXPECT_EQ(avvisiSirelo([&] { f.GestisciAzimo(QStringLiteral("DDTV")); }),
              QStringList{QString::fromUtf8("Operazioni automatiche del tipo documento \"DDTV\" completate: i documenti che "
                                            "prevedono sono stati creati.\nÈ ora possibile proseguire con altre operazioni")});
    EXPECT_EQ(eseguiti, QStringList{QString::number(id)});
    EXPECT_TRUE(messaggi.texts().isEmpty());
}

} // namespace
