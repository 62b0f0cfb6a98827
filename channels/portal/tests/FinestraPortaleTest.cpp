// The portal order window and the serial check of its sessions, offscreen
// on a temporary archive: the check's anomalies and substitutes, the
// repair, and the window's guard, selection, confirmation and cancellation.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

#include "automation/data/SchemaSimulazioni.h"
#include "channels/data/SchemaPortale.h"
#include "channels/portal/OrdiniPortale.h"
#include "channels/portal/VerRegoZur.h"
#include "documents/core/lert/DMLert.h"
#include "documents/elab/SchemaElab.h"
#include "framework/context/TabXForm.h"
#include "framework/db/Schema.h"
#include "framework/search/InterfacciaAzinel.h"
#include "framework/ui/grid/ZynGrid.h"
#include "picking/data/SchemaPicking.h"
#include "platform/format/Format.h"
#include "platform/siblings/SiblingLibrary.h"
#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"
#include "testing/documents/ArchivioNote.h"

using namespace warf;

// GoogleTest finds this printer by argument-dependent lookup, so it has to stand in the global
// namespace with QString, outside the anonymous one below. The quotes make an empty text or
// trailing blanks visible in a failure message.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// GoogleTest builds a new fixture for each test, so the units, sessions and triggers one test adds
// are set up from SetUp again in the next. The tests write rows with sql() and then reach the
// module through finestra() or verifica(), which read in the transaction of ctx_.
class FinestraPortaleTest : public testing_support::ArchivioNote {
protected:
    // The base SetUp comes before anything that uses inst, sql() or contesto(), and the context
    // comes last, once the tables, the series and the user's folder are in place.
    void SetUp() override
    {
        plat::setLibraryFormats();
        ArchivioNote::SetUp();
        inst.companyStep(QStringLiteral("FinestraPortale"), [&] {
            Schema s;
            DichiaraSchemaPicking(s);
            DichiaraSchemaPortale(s);
            DichiaraSchemaSimulazioni(s);
            DichiaraSchemaElab(s);
            inst.applyCompanySchema(s);
        });
        // ORD is the series the checks and plain confirmations work on; the batch test registers
        // ORD2 itself, with an origin line.
        sql("INSERT INTO LINEEORDINI (LINEA, TIPODOC, MAGAZZINO) VALUES ('ORD', 'ORDV', 1)");
        // Units of ART3 loaded by incoming note 5 of series CAR1; U9 of ART4.
        for (const char* u : {"U1", "U2", "U3", "U4", "U5"}) unita(u, "ART3");
        // The sole unit of ART4: once it is committed, no unit of the same article is left to
        // replace it, which is how the tests get an anomaly without repair.
        unita("U9", "ART4");
        // This is the folder the batch test expects in front of OrdiniPortale.sql in the failure
        // message.
        inst.setUserParameter(utente, QStringLiteral("DITTA"), QStringLiteral("Directory bin"), inst.companyFolder());
        // Tests that need a sibling library copy it into this folder before they load it by name.
        plat::setProgramFolder(inst.programFolder());
        ctx_ = contesto(utente);
    }
    // The window goes first, while its context, the archive and a loaded library still exist; the
    // library is unloaded before the program folder is reset, and the base closes the archive
    // last.
    void TearDown() override
    {
        finestra_.reset();
        if (libreria_.isLoaded()) libreria_.unload();
        plat::setProgramFolder(QString());
        ArchivioNote::TearDown();
    }
    // All units share incoming series CAR1, so two of the same article can replace each other. The
    // commitment and outgoing-note columns are not filled here: a test makes a unit taken with an
    // UPDATE.
    void unita(const char* barcode, const char* articolo)
    {
        sql(QStringLiteral("INSERT INTO ANASERMAG (CODICESERIALE, CODICEBARCODE, CODICEARTICOLO, PRESENTE, RIFLINEADOCINGRESSO, "
                           "RIFIDDOCINGRESSO, RIFNRIGADOCINGRESSO) VALUES (GEN_ID(CODICEANASERMAGCOUNTER, 1), '%1', '%2', 1, "
                           "'CAR1', 5, 1)")
                .arg(QLatin1String(barcode), QLatin1String(articolo)));
    }
    // The sap argument is a piece of SQL with three values (order, document, date) pasted in
    // unquoted, so that a test can pass NULL: "'78', NULL, NULL" gives a session with an order
    // number but no document or date. An empty barcode list makes a session without rows.
    void sessione(int id, std::initializer_list<const char*> barcode, const char* sap = "'77', 'C-1', '2026-12-20'")
    {
        sql(QStringLiteral("INSERT INTO P_ORDINI (IDSESSIONE, STATUS, MAGAZZINO, CODDEST, ORDINE_SAP, DOCUMENTO_SAP, "
                           "DATADOCUMENTO_SAP, CODCLIENTE_SAP) VALUES (%1, 'CONFERMA AGE', 1, '1000', %2, '1000')")
                .arg(id)
                .arg(QLatin1String(sap)));
        // The generator gives increasing IDINSERIMENTO values in the order of the list, so sorting
        // on that column reads the barcodes back as the test wrote them.
        for (const char* b : barcode)
            sql(QStringLiteral("INSERT INTO P_STOINSCAR (IDINSERIMENTO, IDSESSIONE, CODICEBARCODE, STATUS, QUANTITA) VALUES "
                               "(GEN_ID(P_STOINSCAR, 1), %1, '%2', 1, 1)")
                    .arg(id)
                    .arg(QLatin1String(b)));
    }
    // Restarting the context's transaction gives it a fresh view, which takes in what the test has
    // written since the last start.
    void nuovaVista() { (*ctx_)->IBTransaction1.restart(); }
    // Each call replaces the window, so a reference from an earlier call dangles afterwards. Since
    // verifica() also comes through here for its data module, finish with one check before asking
    // for the next.
    TOrdiniPortaleForm& finestra()
    {
        nuovaVista();
        finestra_ = std::make_unique<TOrdiniPortaleForm>(nullptr, ctx_);
        return *finestra_;
    }
    // The check of the session for series ORD.
    std::unique_ptr<TVerRegoZurForm> verifica(int id)
    {
        nuovaVista();
        // No shared read is passed, so the check opens one of its own, and no customer module is
        // needed for it.
        return std::make_unique<TVerRegoZurForm>(nullptr, finestra().Documenti(), nullptr, QString::number(id),
                                                 QStringLiteral("ORD"));
    }
    // The inner ORDER BY fixes the order in which LIST joins the rows, giving a comparable text
    // such as "7:AUTORIZZATO 8:CONFERMA AGE".
    QString stati()
    {
        return val("SELECT LIST(IDSESSIONE || ':' || STATUS, ' ') FROM (SELECT * FROM P_ORDINI ORDER BY IDSESSIONE)");
    }
    // Selects the session as a double click on its row does.
    void seleziona(TOrdiniPortaleForm& f, int id)
    {
        // The ASSERT leaves just this helper: the failure is recorded but the calling test goes
        // on. A session that is no longer waiting is not in the list and fails here.
        ASSERT_TRUE(f.QueryOrdini.locate(QStringLiteral("IDSESSIONE"), id));
        f.GridOrdiniDblClick();
    }

    warf::TTabXForm** ctx_ = nullptr;
    std::unique_ptr<TOrdiniPortaleForm> finestra_;
    plat::SiblingLibrary libreria_;
};

TEST_F(FinestraPortaleTest, TheCheckNamesEachTakenSerialAndItsSubstitute)
{
    // U1 committed to order 61 and on note 14, U2 on rows 5 and 3 of order
    // 70 of the series, U3 free but on a row of order 71 of another series.
    sql("UPDATE ANASERMAG SET RIFIDORDIMPEGNO = 61, RIFNRIGAORDIMPEGNO = 1, RIFIDDOCUSCITA = 14 WHERE CODICEBARCODE = 'U1'");
    // Row 5 is inserted before row 3, and the memo must still name row 3: the lowest row number is
    // reported, not the first one written.
    sql("INSERT INTO ORDC (ID, LINEA, DATADOCUMENTO, NDOCUMENTO, CODICECLIENTE) VALUES (70, 'ORD', '2026-12-01', '0070', '1000')");
    sql("INSERT INTO RIGHEORDC (CODICEDOCUMENTO, NRIGA, CODICEARTICOLO, SERIALE, QUANTITAINCIFRE) VALUES (70, 5, 'ART3', 'U2', 1)");
    sql("INSERT INTO RIGHEORDC (CODICEDOCUMENTO, NRIGA, CODICEARTICOLO, SERIALE, QUANTITAINCIFRE) VALUES (70, 3, 'ART3', 'U2', 1)");
    sql("INSERT INTO ORDC (ID, LINEA, DATADOCUMENTO, NDOCUMENTO, CODICECLIENTE) VALUES (71, 'ORD2', '2026-12-01', '0071', '1000')");
    sql("INSERT INTO RIGHEORDC (CODICEDOCUMENTO, NRIGA, CODICEARTICOLO, SERIALE, QUANTITAINCIFRE) VALUES (71, 1, 'ART3', 'U3', 1)");
    // U3 has the same article as U1 and carries no commitment, yet U1 gets U4: U3 is already in
    // this session and also on a row of order 71.
    sessione(7, {"U1", "U2", "U3"});
    auto v = verifica(7);
    EXPECT_FALSE(v->TuttoRegolare());
    // Two anomalies of ART3, two different substitutes (U4, U5).
    EXPECT_EQ(v->MemoEsito->toPlainText(),
              QStringLiteral("Trovata anomalia nel barcode U1 perché già impegnato nell'ordine con ID 61 e nel DDT con ID 14\n"
                             "Possibilità di sistemazione sostituendo con il barcode U4\n"
                             "Trovata anomalia nel barcode U2 perché già impegnato nel testo dell'ordine con ID 70 alla "
                             "riga 3\n"
                             "Possibilità di sistemazione sostituendo con il barcode U5"));
    EXPECT_FALSE(v->ButtonCorreggi->isHidden());

    // The repair: one log row per barcode, the session's rows replaced, OK.
    plat::ScriptedMessages messaggi;
    // The answer is queued before the click because the handler asks its question and goes on
    // within the same call.
    messaggi.answer(plat::mrYes);
    v->ButtonCorreggiClick();
    // The form is never shown; the handler itself sets the result that a modal caller would
    // receive.
    EXPECT_EQ(v->modalResult(), plat::mrOk);
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Sistemare le 2 anomalie riscontrate?")});
    EXPECT_EQ(val("SELECT LIST(SERIALEINIZIALE || '>' || SERIALEFINALE, ' ') FROM (SELECT * FROM LOGRIPARAQOL ORDER BY ID)"),
              QStringLiteral("U1>U4 U2>U5"));
    // Sorted by IDINSERIMENTO, U4 and U5 take the places of U1 and U2 ahead of U3, so the rows
    // were changed in place; deleted and inserted again they would follow U3.
    EXPECT_EQ(val("SELECT LIST(CODICEBARCODE, ' ') FROM (SELECT * FROM P_STOINSCAR WHERE IDSESSIONE = 7 ORDER BY "
                  "IDINSERIMENTO)"),
              QStringLiteral("U4 U5 U3"));
    // A new check on a fresh view reads the repaired rows. It also confirms that U3 stays regular,
    // since order 71 belongs to ORD2 and the check is for ORD.
    EXPECT_TRUE(verifica(7)->TuttoRegolare());
}

TEST_F(FinestraPortaleTest, AnAnomalyWithoutSubstituteStopsTheCheckAndAFailedLogReplacesNothing)
{
    // U9 is the only unit of ART4: committed, it has no substitute; the
    // check stops there and U1 after it is not looked at.
    sql("UPDATE ANASERMAG SET RIFIDORDIMPEGNO = 61 WHERE CODICEBARCODE IN ('U9', 'U1')");
    sessione(7, {"U9", "U1"});
    auto v = verifica(7);
    EXPECT_EQ(v->MemoEsito->toPlainText(),
              QStringLiteral("Trovata anomalia nel barcode U9 perché già impegnato nell'ordine con ID 61\n"
                             "Anomalia non sistemabile: si consiglia di annullare e rifare l'ordine oppure contattare il "
                             "supporto tecnico"));
    EXPECT_TRUE(v->ButtonCorreggi->isHidden());
    // With the repair button hidden, closing is what remains, and it must answer mrNo so that the
    // caller does not go on to confirm.
    v->ButtonChiudiClick();
    EXPECT_EQ(v->modalResult(), plat::mrNo);

    // All free: nothing to show before a confirmation.
    sessione(8, {"U2"});
    auto libera = verifica(8);
    EXPECT_TRUE(libera->TuttoRegolare());
    EXPECT_EQ(libera->MemoEsito->toPlainText(), QStringLiteral("Ordine con tutti i barcode regolari"));

    sessione(9, {"U1"});
    auto r = verifica(9);
    sql("CREATE EXCEPTION E_PROVA 'log rifiutato'");
    // Any insert into the log now fails. The trigger comes after the check of session 9, which has
    // already found its anomaly and substitute, so the failure falls in the repair alone.
    sql("CREATE TRIGGER T_PROVA FOR LOGRIPARAQOL BEFORE INSERT AS BEGIN EXCEPTION E_PROVA; END");
    plat::ScriptedMessages messaggi;
    messaggi.answer(plat::mrYes);
    r->ButtonCorreggiClick();
    EXPECT_EQ(r->modalResult(), plat::mrNo);
    // The repair question is among the recorded texts too, hence the last one is compared.
    EXPECT_EQ(messaggi.texts().back(), QStringLiteral("Impossibile salvare storico RiparaZur"));
    // The log row and the replacement stand or fall together: with the log refused, the session
    // must still hold U1.
    EXPECT_EQ(val("SELECT CODICEBARCODE FROM P_STOINSCAR WHERE IDSESSIONE = 9"), QStringLiteral("U1"));
}

TEST_F(FinestraPortaleTest, TheWindowRefusesToOpenWhileAProductionRowHoldsAPendingSerial)
{
    // The window's guard looks at the order rows of such a series. There is no portal session in
    // this test, so the refusal comes from U3 on order 90 alone.
    sql("UPDATE LINEE SET TIPOORDINE = 1 WHERE NOME = 'ORD2'");
    sql("INSERT INTO ORDC (ID, LINEA, DATADOCUMENTO, NDOCUMENTO, CODICECLIENTE) VALUES (90, 'ORD2', '2026-12-01', '0090', '1000')");
    sql("INSERT INTO RIGHEORDC (CODICEDOCUMENTO, NRIGA, CODICEARTICOLO, SERIALE, QUANTITAINCIFRE) VALUES (90, 1, 'ART3', 'U3', 1)");
    plat::ScriptedMessages messaggi;
    TOrdiniPortaleForm& f = finestra();
    f.show();
    // The refusal comes after the window is shown, so events have to run before the message and
    // the hidden state can be read; the second round handles what the first may have posted.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Non si possono fare ricevi web se ci sono seriali assegnati con "
                                                           "simula rapidi o assegnati manualmente in pending. Ordine "
                                                           "cliente 90 U3")});
    EXPECT_FALSE(f.isVisible());
    // Once simulated the serial no longer holds the window.
    sql("INSERT INTO SIMULAEVASIONIAR (ID, BARCODECONSERIALE) VALUES (1, 'U3')");
    // This builds a second window on a fresh view, which sees the simulation row; f must not be
    // used after it.
    EXPECT_EQ(finestra().SerialePendente(), QString());
}

TEST_F(FinestraPortaleTest, ConfirmingFromTheWindowChecksSelectionCustomerAndOutsideData)
{
    sessione(7, {"U1"});
    sessione(8, {"U2"}, "'78', NULL, NULL");
    TOrdiniPortaleForm& f = finestra();
    ASSERT_EQ(f.QueryOrdini.recordCount(), 2);
    plat::ScriptedMessages messaggi;
    // Four refused confirmations follow, and their messages are compared together below in this
    // order: nothing selected, customer code empty, order number "12A" not numeric, and outside
    // data missing in a selection of two.
    f.ButtonConfermaClick();
    seleziona(f, 7);
    EXPECT_EQ(f.EditCodiceCli->text(), QStringLiteral("1000"));
    EXPECT_EQ(f.EditOrdSap->text(), QStringLiteral("77"));
    f.EditCodiceCli->clear();
    f.ButtonConfermaClick();
    f.EditCodiceCli->setText(QStringLiteral("1000"));
    f.EditOrdSap->setText(QStringLiteral("12A"));
    f.ButtonConfermaClick();
    // Session 8 joins 7 in the selection, so the data now comes from the sessions instead of the
    // fields: the message is about the NULL document and date of 8, no longer about the "12A"
    // still typed in.
    seleziona(f, 8);
    f.ButtonConfermaClick();
    EXPECT_EQ(messaggi.texts(),
              (QStringList{QStringLiteral("Selezionare almeno un ordine con doppio click"),
                           QStringLiteral("Inserire un Codice Cliente da associare all'ordine, se il cliente non esiste "
                                          "uscire e codificarlo in gestione clienti!"),
                           QStringLiteral("Inserire un Codice ORDINE SAP numerico da associare all'ordine!"),
                           QStringLiteral("Errore: ordine 8 dati SAP mancanti. Si invita a procedere con selezione "
                                          "singola e assegnare di volta in volta i dati mancanti.")}));
    EXPECT_EQ(stati(), QStringLiteral("7:CONFERMA AGE 8:CONFERMA AGE"));

    // One session with "Impegno automatico": the order is committed through
    // the processing library.
    const QString dest = inst.programFolder() + QStringLiteral("VelmoElab.so");
    // QFile::copy does not overwrite, so a file left at the destination would make the copy fail.
    QFile::remove(dest);
    ASSERT_TRUE(QFile::copy(qEnvironmentVariable("WARF_BIN_DIR") + QStringLiteral("/testhooks/VelmoElabProva.so"), dest));
    // The test loads the library itself to reach its reset and its record of calls, where the
    // window's own call then appears.
    ASSERT_TRUE(libreria_.load(QStringLiteral("VelmoElab.dll")));
    libreria_.function<void (*)()>("VelmoElabProvaAzzera")();
    // Both sessions are still selected. Clearing and selecting 7 again leaves a single session and
    // brings its order number, 77, back into the field that held "12A".
    f.ButtonDeselezionaClick();
    seleziona(f, 7);
    f.CheckBoxImpegnoAutomatico->setChecked(true);
    f.ButtonConfermaClick();
    // The confirmed session keeps the id of the order made from it; the same id must be the one
    // handed to the library below.
    const QString ordine = val("SELECT RIFIDORDCONFERMA FROM P_ORDINI WHERE IDSESSIONE = 7");
    EXPECT_EQ(stati(), QStringLiteral("7:AUTORIZZATO 8:CONFERMA AGE"));
    EXPECT_EQ(QString::fromUtf8(libreria_.function<const char* (*)()>("VelmoElabProvaChiamate")()).trimmed(),
              QStringLiteral("AnteImpegnoArticoliOrdC|%1|%2|1").arg((*ctx_)->GetNumUser()).arg(ordine));
    // The list holds the waiting sessions only.
    EXPECT_EQ(f.QueryOrdini.recordCount(), 1);
}

// With several sessions selected, every one is checked before any is
// confirmed: a taken serial in the second stops both.
TEST_F(FinestraPortaleTest, SeveralSessionsAreAllCheckedBeforeAnyIsConfirmed)
{
    sql("UPDATE ANASERMAG SET RIFIDORDIMPEGNO = 61 WHERE CODICEBARCODE = 'U9'");
    sessione(7, {"U1"});
    sessione(8, {"U9"});
    TOrdiniPortaleForm& f = finestra();
    seleziona(f, 7);
    seleziona(f, 8);
    // The cursor goes back to 7, whose serial is free, so the anomaly of 8 is found through the
    // selection and not through the current row.
    ASSERT_TRUE(f.QueryOrdini.locate(QStringLiteral("IDSESSIONE"), 7));
    plat::ScriptedMessages messaggi;
    // Closes the check form as soon as it is shown modally; without it the click would wait for a
    // user.
    plat::ModalDriver controllo([](plat::Form& w) { w.setModalResult(plat::mrNo); });
    f.ButtonConfermaClick();
    // One caption for two checked sessions: the regular one opens no form.
    EXPECT_EQ(controllo.captions(), QStringList{QStringLiteral("Verifica regolarità")});
    EXPECT_EQ(stati(), QStringLiteral("7:CONFERMA AGE 8:CONFERMA AGE"));
    EXPECT_EQ(val("SELECT COUNT(*) FROM ORDC"), QStringLiteral("0"));

    // Both free (the selection stays after a refusal): both confirmed, each
    // with its outside data.
    EXPECT_EQ(f.Selezione, (QStringList{QStringLiteral("7"), QStringLiteral("8")}));
    sql("UPDATE ANASERMAG SET RIFIDORDIMPEGNO = NULL WHERE CODICEBARCODE = 'U9'");
    f.ButtonConfermaClick();
    // Still the one form of the first attempt, so the second confirmation met no anomaly.
    EXPECT_EQ(controllo.driven(), 1);
    EXPECT_EQ(messaggi.texts(), QStringList());
    EXPECT_EQ(stati(), QStringLiteral("7:AUTORIZZATO 8:AUTORIZZATO"));
    // In SQL a NULL in the concatenation makes the whole entry NULL and LIST skips it, so an order
    // lacking one of the three values would shorten this text. Both entries are equal, so their
    // order does not matter.
    EXPECT_EQ(val("SELECT LIST(INFO1 || '/' || NUMEROORDINECLI || '/' || DATAORDINECLI, ' ') FROM ORDC"),
              QStringLiteral("77/C-1/2026-12-20 77/C-1/2026-12-20"));
}

// A selection confirmed without the automatic commitment is written as one
// batch: each order numbered after the one before it on its own series (an
// order of another series between them included), the orders before a
// failure kept (also those of the failure's group), the failed session waiting without a header, and the
// series free for another user as soon as the batch ends.
TEST_F(FinestraPortaleTest, ABatchNumbersEachOrderOnItsSeriesAndKeepsTheOrdersBeforeAFailure)
{
    sql("INSERT INTO LINEEORDINI (LINEA, TIPODOC, MAGAZZINO, LINEAORIGINE) VALUES ('ORD2', 'ORDV', 1, 'SIM')");
    // These rows lead session 9 to another series: its ID_RIF_ORIG 3 names this simulation, whose
    // line SIM is the LINEAORIGINE of ORD2.
    sql("INSERT INTO SIMULAEVASIONIAT (ID, LINEASIMULAZIONE) VALUES (3, 'SIM')");
    sessione(7, {"U1"});
    sessione(8, {"U2"});
    sessione(9, {"U3"});
    sql("UPDATE P_ORDINI SET NATURA = 'SIMULA', ID_RIF_ORIG = '3' WHERE IDSESSIONE = 9");
    sessione(10, {"U4"});
    sessione(11, {"U5"});
    sql("CREATE EXCEPTION E_PROVA 'riga rifiutata'");
    // The trigger refuses just the row with U5, the serial of the last session, so the failure
    // strikes after four good orders and inside the fifth one.
    sql("CREATE TRIGGER T_PROVA FOR RIGHEORDC BEFORE INSERT AS BEGIN IF (NEW.SERIALE = 'U5') THEN EXCEPTION E_PROVA; END");
    TOrdiniPortaleForm& f = finestra();
    for (int id : {7, 8, 9, 10, 11}) seleziona(f, id);
    plat::ScriptedMessages messaggi;
    f.ButtonConfermaClick();

    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Errore interno durante l'inserimento righe dell'ordine ID 11 "
                                                           "proveninente dal portale. Controllare il file ") +
                                            inst.companyFolder() + QStringLiteral("OrdiniPortale.sql")});
    EXPECT_EQ(stati(), QStringLiteral("7:AUTORIZZATO 8:AUTORIZZATO 9:AUTORIZZATO 10:AUTORIZZATO 11:CONFERMA AGE"));
    // Each entry reads session:series/number/rows. Sessions 7 and 8 take 0001 and 0002 on ORD, 9
    // takes 0001 on ORD2, and 10 goes on with 0003 on ORD. Session 11 has no entry, so its header
    // did not survive the refused row.
    EXPECT_EQ(val("SELECT LIST(RIFIDWEB || ':' || LINEA || '/' || NDOCUMENTO || '/' || (SELECT COUNT(*) FROM RIGHEORDC R "
                  "WHERE R.CODICEDOCUMENTO = O.ID), ' ') FROM (SELECT * FROM ORDC ORDER BY ID) O"),
              QStringLiteral("7:ORD/0001/1 8:ORD/0002/1 9:ORD2/0001/1 10:ORD/0003/1"));

    // Another user numbers on the series at once, after the batch's orders.
    warf::TTabXForm** altro = contesto(secondoUtente);
    TDataModuleLert secondo(altro);
    // With no waiting time, a series still held by the batch would make the insertion fail at once
    // instead of hiding behind a wait.
    secondo.AttesaNumerazioneMs = 0;
    QString id;
    ASSERT_TRUE(secondo.InserisciOrdC(id, QStringLiteral("ORD"), QDate::currentDate(), QStringLiteral("ORDV")));
    // The number after session 10's 0003: the failed order of session 11 left no gap.
    EXPECT_EQ(val(QStringLiteral("SELECT NDOCUMENTO FROM ORDC WHERE ID = %1").arg(id)), QStringLiteral("0004"));
}

// A session another user holds stops the batch at once, without waiting:
// the orders before it are kept, it stays the other user's.
TEST_F(FinestraPortaleTest, ABatchStopsAtASessionAnotherUserHolds)
{
    sessione(7, {"U1"});
    sessione(8, {"U2"});
    warf::TTabXForm** altro = contesto(secondoUtente);
    (*altro)->IBTransaction1.restart();
    TOrdiniPortaleForm secondo(nullptr, altro);
    TOrdiniPortaleForm& f = finestra();
    // Both sessions are selected while still waiting; the other user takes 8 afterwards, so the
    // conflict shows up during the confirmation.
    for (int id : {7, 8}) seleziona(f, id);
    plat::ScriptedMessages messaggi;
    // The cancellation is left uncommitted, so the other transaction holds the session's row until
    // the rollback after the click. That rollback is why session 8 ends as waiting and not as
    // cancelled.
    ASSERT_TRUE(secondo.AnnullaOrdine(QStringLiteral("8")));
    f.ButtonConfermaClick();
    (*altro)->IBTransaction1.rollbackRetaining();

    EXPECT_EQ(messaggi.texts(),
              QStringList{QStringLiteral("Attenzione: l'ordine 8 del portale è già stato confermato o annullato da un altro "
                                         "utente, oppure è in lavorazione in questo momento. Premere \"Aggiorna\" per "
                                         "rileggere l'elenco degli ordini.")});
    EXPECT_EQ(stati(), QStringLiteral("7:AUTORIZZATO 8:CONFERMA AGE"));
    EXPECT_EQ(val("SELECT LIST(RIFIDWEB || ':' || NDOCUMENTO, ' ') FROM ORDC"), QStringLiteral("7:0001"));
}

TEST_F(FinestraPortaleTest, CancellingAsksOnceForTheWholeSelection)
{
    // Sessions without barcodes are enough here, as cancelling does not depend on their rows.
    sessione(7, {});
    sessione(8, {});
    sessione(9, {});
    TOrdiniPortaleForm& f = finestra();
    seleziona(f, 7);
    seleziona(f, 9);
    plat::ScriptedMessages messaggi;
    messaggi.answer(plat::mrNo);
    f.ButtonAnnullaClick();
    EXPECT_EQ(stati(), QStringLiteral("7:CONFERMA AGE 8:CONFERMA AGE 9:CONFERMA AGE"));
    // The refusal left the selection as it was, so the second click works on 7 and 9 without
    // selecting them again.
    messaggi.answer(plat::mrYes);
    f.ButtonAnnullaClick();
    // Two clicks with two sessions selected give two questions; one per session would have given
    // more.
    EXPECT_EQ(messaggi.texts().size(), 2);
    EXPECT_EQ(messaggi.texts().back(),
              QStringLiteral("Attenzione: con questa operazione stai rendendo gli ordini selezionati annullati.\rProcedo?"));
    EXPECT_EQ(stati(), QStringLiteral("7:ANNULLATO 8:CONFERMA AGE 9:ANNULLATO"));
    EXPECT_EQ(f.QueryOrdini.recordCount(), 1);
}

// A check shown while another user cancels the session: its repair
// changes nothing of the session that is no longer waiting.
TEST_F(FinestraPortaleTest, TheRepairLeavesASessionConfirmedOrCancelledMeanwhileAlone)
{
    sql("UPDATE ANASERMAG SET RIFIDORDIMPEGNO = 61 WHERE CODICEBARCODE = 'U1'");
    sessione(7, {"U1"});
    auto v = verifica(7);
    // Makes sure there is a repair to attempt; without the anomaly the unchanged rows below would
    // prove nothing.
    ASSERT_FALSE(v->ButtonCorreggi->isHidden());
    // The status changes after the check has read the session, so the repair has to look at it
    // again when it writes.
    sql("UPDATE P_ORDINI SET STATUS = 'ANNULLATO' WHERE IDSESSIONE = 7");
    plat::ScriptedMessages messaggi;
    messaggi.answer(plat::mrYes);
    v->ButtonCorreggiClick();
    EXPECT_EQ(v->modalResult(), plat::mrNo);
    EXPECT_EQ(messaggi.texts().back(),
              QStringLiteral("Attenzione: l'ordine 7 del portale è già stato confermato o annullato da un altro utente, "
                             "oppure è in lavorazione in questo momento. Premere \"Aggiorna\" per rileggere l'elenco "
                             "degli ordini."));
    EXPECT_EQ(val("SELECT CODICEBARCODE FROM P_STOINSCAR WHERE IDSESSIONE = 7"), QStringLiteral("U1"));
    EXPECT_EQ(val("SELECT COUNT(*) FROM LOGRIPARAQOL"), QStringLiteral("0"));
    EXPECT_EQ(stati(), QStringLiteral("7:ANNULLATO"));
}

// A read-only profile lists and checks the sessions but neither confirms,
// cancels nor repairs them, not even through the handlers.
TEST_F(FinestraPortaleTest, AReadOnlyProfileNeitherConfirmsCancelsNorRepairs)
{
    sql("UPDATE ANASERMAG SET RIFIDORDIMPEGNO = 61 WHERE CODICEBARCODE = 'U1'");
    sessione(7, {"U1"});
    // The context is replaced before the first window is built, since a window keeps the one it
    // was built with.
    ctx_ = contesto(utenteRistretto);
    TOrdiniPortaleForm& f = finestra();
    EXPECT_FALSE(f.ButtonConferma->isEnabled());
    EXPECT_FALSE(f.ButtonAnnulla->isEnabled());
    EXPECT_TRUE(f.ButtonVerificaRegolarita->isEnabled());
    seleziona(f, 7);
    plat::ScriptedMessages messaggi;
    // Should a handler ask for confirmation after all, these answers would let it go ahead, and
    // the write would show in the counts below.
    messaggi.answer(plat::mrYes);
    messaggi.answer(plat::mrYes);
    f.ButtonConfermaClick();
    f.ButtonAnnullaClick();
    // Built directly on the window in use, because verifica() would replace it and leave f
    // dangling. U1 is taken and U2 is free, so the repair button is hidden on account of the
    // profile.
    TVerRegoZurForm v(nullptr, f.Documenti(), nullptr, QStringLiteral("7"), QStringLiteral("ORD"));
    EXPECT_TRUE(v.ButtonCorreggi->isHidden());
    v.ButtonCorreggiClick();
    // One refusal for each of the three handlers and no question among them: the profile is tested
    // before anything is asked.
    EXPECT_EQ(messaggi.texts(), QStringList(3, QStringLiteral("Utente non abilitato alla modifica")));
    EXPECT_EQ(stati(), QStringLiteral("7:CONFERMA AGE"));
    EXPECT_EQ(val("SELECT CODICEBARCODE FROM P_STOINSCAR WHERE IDSESSIONE = 7"), QStringLiteral("U1"));
    EXPECT_EQ(val("SELECT COUNT(*) FROM LOGRIPARAQOL"), QStringLiteral("0"));
}

// "Vedi Dettagli" opens the search library's table window on the
// session's barcodes; the library takes the filter only in the plain forms
// the module writes, binding its values.
TEST_F(FinestraPortaleTest, TheDetailsShowTheBarcodesOfTheCurrentSession)
{
    sessione(7, {"U1", "U2"});
    sessione(8, {"U3"});
    const QString dest = inst.programFolder() + QStringLiteral("Azinel.so");
    QFile::remove(dest);
    ASSERT_TRUE(QFile::copy(qEnvironmentVariable("WARF_BIN_DIR") + QStringLiteral("/Azinel.so"), dest));
    ASSERT_TRUE(libreria_.load(QStringLiteral("Azinel.dll")));
    libreria_.function<void (*)()>("AzinelAzzera")();
    QStringList titoli, barcode;
    // Runs for each modal window of this test, so the lists are emptied before they are filled.
    // Column 1 is the barcode both in the details and in the requests written by hand below.
    plat::ModalDriver griglia([&](plat::Form& w) {
        titoli.clear();
        barcode.clear();
        auto* g = w.findChild<QTableView*>(QStringLiteral("Griglia"));
        ASSERT_NE(g, nullptr);
        for (int c = 0; c < g->model()->columnCount(); ++c) titoli << g->model()->headerData(c, Qt::Horizontal).toString();
        for (int r = 0; r < g->model()->rowCount(); ++r) barcode << g->model()->index(r, 1).data().toString().trimmed();
        w.setModalResult(plat::mrCancel);
    });
    TOrdiniPortaleForm& f = finestra();
    // The details follow the list's current row; no session has been selected with a double click
    // here.
    ASSERT_TRUE(f.QueryOrdini.locate(QStringLiteral("IDSESSIONE"), 7));
    f.ButtonDettagliClick();
    EXPECT_EQ(titoli, (QStringList{QStringLiteral("RIGA"), QStringLiteral("CODICE BARCODE"), QStringLiteral("QUANTITA"),
                                   QStringLiteral("STATUS")}));
    EXPECT_EQ(barcode, (QStringList{QStringLiteral("U1"), QStringLiteral("U2")}));
    const QString chiamate = QString::fromUtf8(libreria_.function<const char* (*)()>("AzinelChiamate")());
    EXPECT_TRUE(chiamate.startsWith(QStringLiteral("ShowZynFormY|%1|0|<ZynForm><NomeTabella>P_STOINSCAR<").arg(utente)))
        << chiamate.toStdString();

    // Filters straight to the library: "" where it refuses the request.
    auto mostra = libreria_.function<ShowZynFormYFn>(NomeFunzioneTabella);
    // The accents quote values, and quoted and plain ones can be mixed, as in the first case. A
    // list, a SELECT with equalities joined by AND, and a contained text are accepted; an OR, a
    // second statement and raw SQL are refused whole.
    const struct {
        const char* filtro;
        const char* atteso;
    } casi[] = {
        {"<Query>´7´, 8</Query><CampoFiltro>IDSESSIONE</CampoFiltro>", "U1 U2 U3"},
        {"<Query>select IDSESSIONE from P_ORDINI where IDSESSIONE = 8 and STATUS = ´CONFERMA AGE´</Query>"
         "<CampoFiltro>IDSESSIONE</CampoFiltro>",
         "U3"},
        {"<Query>SELECT IDSESSIONE FROM P_ORDINI WHERE IDSESSIONE = ´8´ OR 1 = 1</Query><CampoFiltro>IDSESSIONE</CampoFiltro>", ""},
        {"<Query>SELECT IDSESSIONE FROM P_ORDINI; DELETE FROM P_ORDINI</Query><CampoFiltro>IDSESSIONE</CampoFiltro>", ""},
        {"<QueryRaw>1 = 1</QueryRaw>", ""},
        {"<CampoFiltro>CODICEBARCODE</CampoFiltro><ValoreContenuto>3</ValoreContenuto>", "U3"},
    };
    plat::ScriptedMessages messaggi;
    for (const auto& c : casi) {
        // A text that no grid would yield: if it is still there after the call no window opened,
        // which an empty list could not tell apart from an empty grid.
        barcode = QStringList{QStringLiteral("nessuna finestra")};
        const QByteArray r = (QStringLiteral("<ZynForm><NomeTabella>P_STOINSCAR</NomeTabella><CampiVisibili><Campo><Nome>"
                                             "IDINSERIMENTO</Nome></Campo><Campo><Nome>CODICEBARCODE</Nome></Campo>"
                                             "</CampiVisibili><Filtro>") +
                              QString::fromUtf8(c.filtro) + QStringLiteral("</Filtro></ZynForm>"))
                                 .toUtf8();
        // The messages add up over the cases, so each case is judged by the difference from this
        // count.
        const qsizetype prima = messaggi.texts().size();
        mostra(utente, 0, r.constData());
        if (*c.atteso) {
            EXPECT_EQ(barcode.join(QLatin1Char(' ')), QString::fromUtf8(c.atteso)) << c.filtro;
            EXPECT_EQ(messaggi.texts().size(), prima) << c.filtro;
        } else {
            EXPECT_EQ(barcode, QStringList{QStringLiteral("nessuna finestra")}) << c.filtro;
            ASSERT_EQ(messaggi.texts().size(), prima + 1) << c.filtro;
            EXPECT_TRUE(messaggi.texts().back().startsWith(QStringLiteral("Richiesta non valida"))) << c.filtro;
        }
    }
    // Both sessions are still there, so the DELETE in the refused filter was not run.
    EXPECT_EQ(val("SELECT COUNT(*) FROM P_ORDINI"), QStringLiteral("2"));
}

// The launcher's export opens the window modeless on a context of its
// own, writing only for profiles up to 100.
TEST_F(FinestraPortaleTest, TheLauncherOpensTheWindowOnItsOwnContext)
{
    sessione(7, {"U1"});
    for (int u : {utente, utenteRistretto}) {
        plat::ScriptedMessages messaggi;
        const int id = inst.addWindowLog(u, QStringLiteral("ShowOrdiniPortaleFormX"));
        EXPECT_EQ(ApriOrdiniPortaleFormX(u, id), 0);
        TOrdiniPortaleForm* f = nullptr;
        // The export returns a code and not the window, so the visible one is looked for among the
        // application's top-level widgets.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<TOrdiniPortaleForm*>(w); p && p->isVisible()) f = p;
        ASSERT_NE(f, nullptr) << messaggi.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(f->ApertaDaHost);
        EXPECT_EQ(f->QueryOrdini.recordCount(), 1);
        EXPECT_EQ(f->ButtonConferma->isEnabled(), u == utente);
        EXPECT_EQ(messaggi.texts(), QStringList());
        // Becomes null when the window is destroyed, so it can be tested after the close where f
        // itself could not.
        QPointer<TOrdiniPortaleForm> chiusa(f);
        f->close();
        // Deferred deletions are sent explicitly because the test has no event loop running to
        // carry them out. The rounds are limited to three, so a window that is not deleted fails
        // the test instead of blocking it.
        for (int i = 0; i < 3 && chiusa; ++i) QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(chiusa.isNull());
    }
}

} // namespace
