// The quick simulation of an agent's virtual order on a temporary archive:
// the opening checks, the row split and the serial assignment, and the
// commit into production through the portal confirmation, the processing
// stand-in (its calls recorded) and the robot's recorded entries, or the robot itself.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <memory>

#include "automation/data/SchemaAzimo.h"
#include "automation/data/SchemaSimulazioni.h"
#include "automation/robot/RegistraAzimo.h"
#include "channels/data/SchemaPortale.h"
#include "channels/web/ordiniweb/SimulaOrdineRapido.h"
#include "documents/core/editor/Robot.h"
#include "framework/context/TabXForm.h"
#include "framework/db/Schema.h"
#include "framework/db/Semafori.h"
#include "framework/ui/register/ApriFinestre.h"
#include "picking/data/SchemaPicking.h"
#include "platform/format/Format.h"
#include "platform/siblings/SiblingLibrary.h"
#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"
#include "testing/documents/ArchivioNote.h"

using namespace warf;

// Runs the quick simulation window on virtual orders of series VIRT, which LINEEORDINI links to
// the production series PROD. The path is opening checks, simulation, commit: the simulation
// splits rows into single pieces and writes a serial on each, and the commit turns them into a
// portal session, a production order, a commitment call and a robot request. Results are read from
// the order's rows, the portal tables, the summary memo and the messages. Questions appear inside
// the click handlers, so answers must be queued before the click, unless the automatic setting
// CompilAutoImpOrdVirt is on. All windows of a test share the same few units of ART3, so what one
// takes is missing for the next.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// The fixture answers messages from a script and closes modal windows by itself, so handlers that
// would wait for an operator run to their end.
class SimulaOrdineRapidoTest : public testing_support::ArchivioNote {
protected:
    // The schema must be applied before the rows are inserted, and the library file must be in
    // place before it is loaded.
    void SetUp() override
    {
        plat::setLibraryFormats();
        ArchivioNote::SetUp();
        inst.companyStep(QStringLiteral("SimulaRapido"), [&] {
            Schema s;
            DichiaraSchemaPicking(s);
            DichiaraSchemaPortale(s);
            DichiaraSchemaSimulazioni(s);
            DichiaraSchemaAzimo(s);
            inst.applyCompanySchema(s);
        });
        inst.setUserParameter(utente, QStringLiteral("DITTA"), QStringLiteral("Directory bin"), inst.companyFolder());
        plat::setProgramFolder(inst.programFolder());
        const QString dest = inst.programFolder() + QStringLiteral("VelmoElab.so");
        // QFile::copy does not overwrite, so an earlier copy is removed first.
        QFile::remove(dest);
        ASSERT_TRUE(QFile::copy(qEnvironmentVariable("WARF_BIN_DIR") + QStringLiteral("/testhooks/VelmoElabProva.so"), dest));
        ASSERT_TRUE(elab_.load(QStringLiteral("VelmoElab.dll")));
        // The record of calls is emptied so that impegni() shows only this test's commitments.
        elab_.function<void (*)()>("VelmoElabProvaAzzera")();

        // The agents' series VIRT and the production series PROD of
        // warehouse 1, the units' incoming series DC1 of the same warehouse.
        sql("INSERT INTO LINEE (NOME, TIPO, NCIFRENUMDOC, MAGAZZINOCOLLEGATO) VALUES ('VIRT', 'ORDC', 4, 1)");
        sql("INSERT INTO LINEE (NOME, TIPO, NCIFRENUMDOC, MAGAZZINOCOLLEGATO) VALUES ('PROD', 'ORDC', 4, 1)");
        sql("INSERT INTO LINEE (NOME, TIPO, NCIFRENUMDOC, MAGAZZINOCOLLEGATO) VALUES ('DC1', 'DCAR', 4, 1)");
        sql("INSERT INTO TIPIDOC (TIPODOCUMENTO, LINEA, DESCRIZIONE, COLLEGATOACLIOFOR, ATTIVO) "
            "VALUES ('VIRTV', 'VIRT', 'Ordine virtuale', 'C', '1')");
        sql("INSERT INTO TIPIDOC (TIPODOCUMENTO, LINEA, DESCRIZIONE, COLLEGATOACLIOFOR, ATTIVO) "
            "VALUES ('PRODV', 'PROD', 'Ordine produzione', 'C', '1')");
        // The commit looks here for the series and document type of the production order. Without
        // this row it stops with an error naming the warehouse.
        sql("INSERT INTO LINEEORDINI (LINEA, TIPODOC, MAGAZZINO, LINEAORIGINE) VALUES ('PROD', 'PRODV', 1, 'VIRT')");
        // Orders carry the agent's code 4 while the window shows the user name, so the agent
        // switch needs this row to get from one to the other.
        sql("INSERT INTO AGENTI (CODICE, DESCRIZIONE, USERNAME) VALUES ('4', 'Rossi Luca', 'rossi')");
        // These six are the only units on hand, and none is of ART4. The expected serials in the
        // tests depend on both this number and this order.
        for (const char* b : {"S001", "S002", "S003", "S004", "S005", "S006"}) unita(b, "ART3");
        // The simulation refuses to run unless this mode is 3, so every user who simulates needs
        // the setting.
        impostazione(QStringLiteral("WEBMODOORDINI"), QStringLiteral("3"), utente);
        impostazione(QStringLiteral("WEBPORTQOLTABCLIENTI"), QStringLiteral("1"), utente);
        impostazione(QStringLiteral("SIMULASTOREAGENTE"), QStringLiteral("rossi"), utente);
        // The answer that actions exist is what lets a commit go on to the robot's execution
        // entry.
        RegistraApertura(Finestre::AzimoEsistonoAzioni, [](TRichiestaApertura& r) { r.Esito = true; });
        // The request is recorded as "mode|type|ID", and the values a successful run would return
        // are filled in, so the commit goes on as if the robot had done its work.
        RegistraApertura(Finestre::AzimoEsegui, [this](TRichiestaApertura& r) {
            robot << r.Modo + QLatin1Char('|') + r.Codice + QLatin1Char('|') + r.Valori[QStringLiteral("ID")].toString();
            r.Valori[QStringLiteral("Creazione")] = 1;
            r.Valori[QStringLiteral("Verificato")] = true;
            r.Valori[QStringLiteral("Eseguito")] = true;
        });
        // Every modal window is accepted as soon as it is shown. Without this the test would wait
        // for a user.
        driver = std::make_unique<plat::ModalDriver>([](plat::Form& w) { w.setModalResult(plat::mrOk); });
    }
    // The windows go before the driver and before the library is unloaded, so none of them
    // outlives what it may still use.
    void TearDown() override
    {
        finestre.clear();
        driver.reset();
        RegistraApertura(Finestre::AzimoEsistonoAzioni, {});
        // The recording entry captures this fixture, so it must not stay registered. The same line
        // also clears the robot's real entry after the test that registers it.
        RegistraApertura(Finestre::AzimoEsegui, {});
        elab_.unload();
        plat::setProgramFolder(QString());
        ArchivioNote::TearDown();
    }
    void unita(const char* barcode, const char* articolo, const char* linea = "DC1")
    {
        // A unit counts as free with PRESENTE 1 and IMPEGNATOSIMULA 0. The serial code comes from
        // the generator and is therefore unique, while the barcode is the value that the order
        // rows hold as their serial.
        sql(QStringLiteral("INSERT INTO ANASERMAG (CODICESERIALE, CODICEBARCODE, CODICEARTICOLO, PRESENTE, IMPEGNATOSIMULA, "
                           "RIFLINEADOCINGRESSO) VALUES (GEN_ID(CODICEANASERMAGCOUNTER, 1), '%1', '%2', 1, 0, '%3')")
                .arg(QLatin1String(barcode), QLatin1String(articolo), QLatin1String(linea)));
    }
    // A virtual order of agent 4 with its notes.
    qint64 virtuale(const QString& numero = QStringLiteral("0001"), const QString& note = QStringLiteral("consegna rapida"))
    {
        // The document date is fixed because the simulation copies it into the delivery date,
        // which a test compares.
        const qint64 id = ordine(QStringLiteral("VIRT"), numero, QDate(2026, 12, 28), QStringLiteral("1000"),
                                 QStringLiteral("VIRTV"));
        sql(QStringLiteral("UPDATE ORDC SET AGENTE = '4', NOTE = '%1' WHERE ID = %2").arg(note).arg(id));
        return id;
    }
    // A user of 0 stands for the default one. Windows stay alive until TearDown, so the returned
    // reference remains valid when more are opened, even on the same order.
    TSimulaOrdineRapidoForm& finestra(qint64 id, int chi = 0)
    {
        finestre.push_back(std::make_unique<TSimulaOrdineRapidoForm>(nullptr, contesto(chi ? chi : utente), QString::number(id)));
        return *finestre.back();
    }
    // "NRIGA:SERIALE:QUANTITY:AMOUNT" of the order's rows.
    QString righe(qint64 id)
    {
        // A missing serial is shown as "-". Without the COALESCE a null serial would make the
        // whole item null, and LIST would leave that row out. One piece of 9.00 on row 1 with unit
        // S001 reads "1:S001:1:9.00".
        return val(QStringLiteral("SELECT LIST(R, ' ') FROM (SELECT NRIGA || ':' || COALESCE(SERIALE, '-') || ':' || "
                                  "CAST(QUANTITAINCIFRE AS INTEGER) || ':' || CAST(IMPORTO AS DECIMAL(9,2)) AS R FROM "
                                  "RIGHEORDC WHERE CODICEDOCUMENTO = %1 ORDER BY NRIGA)")
                       .arg(id));
    }
    // Only the ends are trimmed, so several calls stay on separate lines and a test can look at
    // the last one alone.
    QString impegni() { return QString::fromUtf8(elab_.function<const char* (*)()>("VelmoElabProvaChiamate")()).trimmed(); }
    QString testi() const { return messaggi.texts().join(QStringLiteral(" | ")); }

    plat::ScriptedMessages messaggi;
    std::unique_ptr<plat::ModalDriver> driver;
    plat::SiblingLibrary elab_;
    QStringList robot;
    // Declared last, the windows are also the first members destroyed if TearDown has not emptied
    // the list.
    std::vector<std::unique_ptr<TSimulaOrdineRapidoForm>> finestre;
};

// ------------------------------------------------------------------ opening

TEST_F(SimulaOrdineRapidoTest, TheOpeningChecksStopAtTheFirstThatApplies)
{
    // Each case changes one thing on an order that would otherwise open. A null expected text
    // marks the case whose message contains an ID known only at run time.
    const struct {
        const char* caso;
        std::function<void(qint64)> prepara;
        QString atteso;
    } casi[] = {
        {"bulk simulation",
         [this](qint64) {
             // The standard simulation holds S001, the same unit as the order's own row. That
             // shared serial is what links the two.
             sql("INSERT INTO SIMULAEVASIONIAT (ID, STATUS, STATUS2) VALUES (12, 'DEFINITIVO', 'ELABORATO')");
             sql("INSERT INTO SIMULAEVASIONIAR (ID, IDSIMULAZIONE, BARCODECONSERIALE) VALUES (1, 12, 'S001')");
         },
         QStringLiteral("L'ASSEGNAZIONE DEI SERIALI CON QUESTO ORDINE È GIA' INIZIATA CON IL SIMULA STANDARD ID 12 "
                        "COMPLETARE CON I SIMULA STANDARD")},
        {"pending on another order",
         [this](qint64) {
             // This second order is made after the tested one and so has the highest ID, which is
             // how the expected text finds it.
             const qint64 altro = virtuale(QStringLiteral("0009"));
             rigaOrdine(altro, 1, QStringLiteral("ART3"), QStringLiteral("x"), 1, 10, 22, QStringLiteral("S001"));
         },
         QString()},
        {"passed in the notes",
         [this](qint64 id) { sql(QStringLiteral("UPDATE ORDC SET NOTE = 'x <PASSATO IN PRODUZIONE>' WHERE ID = %1").arg(id)); },
         QStringLiteral("L'ordine appare già passato in produzione, vedi nota <PASSATO IN PRODUZIONE>, impossibile procedere.")},
        {"passed on a row",
         [this](qint64 id) { sql(QStringLiteral("UPDATE RIGHEORDC SET ID_SESS_ORD_EXP = 5 WHERE CODICEDOCUMENTO = %1").arg(id)); },
         QStringLiteral("L'ordine appare già passato in produzione, vedi campi IDSESSORDEXP nel testo, impossibile procedere.")},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        // The checks stop at the first that applies, so anything left from the previous case could
        // answer in place of the one under test.
        sql("DELETE FROM SIMULAEVASIONIAR");
        sql("DELETE FROM SIMULAEVASIONIAT");
        sql("DELETE FROM RIGHEORDC");
        sql("DELETE FROM ORDC");
        const qint64 id = virtuale();
        rigaOrdine(id, 1, QStringLiteral("ART3"), QStringLiteral("x"), 1, 10, 22, QStringLiteral("S001"));
        // The preparation comes after the row is inserted because one of the cases updates that
        // row.
        c.prepara(id);
        const QString atteso =
            c.atteso.isNull()
                ? QStringLiteral("L'ASSEGNAZIONE DEI SERIALI CON QUESTO ORDINE È GIA' INIZIATA (PENDING) CON L'ORDINE ID ") +
                      val("SELECT MAX(ID) FROM ORDC")
                : c.atteso;
        EXPECT_EQ(finestra(id).ControlliApertura(), atteso);
    }
    // None applies: the window opens.
    sql("DELETE FROM RIGHEORDC");
    // The last case left one order whose mark was on its row. With the rows gone nothing blocks
    // it, and an empty result means the window may open.
    EXPECT_EQ(finestra(val("SELECT MIN(ID) FROM ORDC").toLongLong()).ControlliApertura(), QString());
}

TEST_F(SimulaOrdineRapidoTest, TheAgentSwitchTakesTheOrdersAgentOrSaysThereIsNone)
{
    const qint64 id = virtuale();
    TSimulaOrdineRapidoForm& f = finestra(id);
    // The field is emptied first, so the name found afterwards can only come from the switch.
    f.EditAgente->clear();
    f.CheckBoxRibaltaAgente->setChecked(true);
    f.RibaltaAgente();
    EXPECT_EQ(f.EditAgente->text(), QStringLiteral("rossi"));
    EXPECT_TRUE(f.EditAgente->isReadOnly());

    // The order loses its agent and is opened in a second window, where the switch has no name to
    // take and says so.
    sql(QStringLiteral("UPDATE ORDC SET AGENTE = NULL WHERE ID = %1").arg(id));
    TSimulaOrdineRapidoForm& g = finestra(id);
    g.CheckBoxRibaltaAgente->setChecked(true);
    g.RibaltaAgente();
    EXPECT_EQ(testi(), QStringLiteral("TROVATO ORDINE VIRT n.0001 del 28/12/2026 SENZA AGENTE.\rImpostare l'agente a mano in "
                                      "questa schermata oppure sull'ordine."));
    g.CheckBoxRibaltaAgente->setChecked(false);
    g.RibaltaAgente();
    // With the switch off the field can be typed in again, which is the remedy the message
    // suggests.
    EXPECT_FALSE(g.EditAgente->isReadOnly());
}

// ------------------------------------------------------------------ simulation

TEST_F(SimulaOrdineRapidoTest, TheSimulationSplitsTheRowsAndGivesEachAFreeSerial)
{
    const qint64 id = virtuale();
    rigaOrdine(id, 1, QStringLiteral("ART3"), QStringLiteral("giacca"), 4, 10);
    // Only the first row exists at this point, so the discount touches it alone: 10 less 10
    // percent is 9.00 a piece, while the row added next stays at 8.00.
    sql(QStringLiteral("UPDATE RIGHEORDC SET SCONTO = 10 WHERE CODICEDOCUMENTO = %1").arg(id));
    // Pre-assigned and still free: kept, without a question.
    rigaOrdine(id, 2, QStringLiteral("ART3"), QStringLiteral("giacca"), 1, 8, 22, QStringLiteral("S002"));
    // A row without an article is a note. It is moved along with the others but gets no serial.
    rigaOrdine(id, 3, QString(), QStringLiteral("nota"), 0, 0);
    TSimulaOrdineRapidoForm& f = finestra(id);
    // Split, delivery date, references.
    for (int i = 0; i < 3; ++i) messaggi.answer(plat::mrYes);
    f.ButtonSimulaImpegnoClick();
    // Three messages for three answers: a pre-assigned unit that is still free adds no question.
    EXPECT_EQ(messaggi.shown().size(), 3u);
    EXPECT_EQ(messaggi.find(QStringLiteral("preassegnato")), -1);
    // The row of four pieces becomes rows 1 to 4, so the later rows move by three: 2 becomes 5 and
    // 3 becomes 6. S002 is already held by the order, so the split pieces take S001, S003, S004
    // and S005.
    EXPECT_EQ(righe(id), QStringLiteral("1:S001:1:9.00 2:S003:1:9.00 3:S004:1:9.00 4:S005:1:9.00 5:S002:1:8.00 6:-:0:0.00"));
    // The delivery date comes from the document date, and both reference fields from the document
    // number, because those questions were answered Yes.
    EXPECT_EQ(val(QStringLiteral("SELECT DATACONSEGNA || '|' || INFO1 || '|' || NUMEROORDINECLI FROM ORDC WHERE ID = %1").arg(id)),
              QStringLiteral("2026-12-28|0001|0001"));
    EXPECT_EQ(f.MemoRiepilogo->toPlainText(), QStringLiteral("Seriali assegnati correttamente"));
    EXPECT_TRUE(f.ButtonImpegna->isEnabled());
}

// Two split rows with a note between them: every later row moves up by the
// pieces before it; the split is written with the units, or alone when the
// simulation stops at the header's questions.
TEST_F(SimulaOrdineRapidoTest, SplitRowsAreWrittenWithTheirUnitsOrAloneWhenTheSimulationStops)
{
    struct Caso {
        const char* numero;
        std::vector<int> risposte;  // split, delivery date, references
        const char* righe;
    };
    // Two pieces, a note and three pieces: the note moves from 2 to 3 and the last row from 3 to
    // 4, 5 and 6. In the second case the No to the delivery date stops the run, so the same six
    // rows are written without serials.
    for (const Caso& k : {Caso{"0001", {plat::mrYes, plat::mrYes, plat::mrYes},
                               "1:S001:1:10.00 2:S002:1:10.00 3:-:0:0.00 4:S003:1:10.00 5:S004:1:10.00 6:S005:1:10.00"},
                          Caso{"0002", {plat::mrYes, plat::mrNo},
                               "1:-:1:10.00 2:-:1:10.00 3:-:0:0.00 4:-:1:10.00 5:-:1:10.00 6:-:1:10.00"}}) {
        SCOPED_TRACE(k.numero);
        const qint64 id = virtuale(QString::fromLatin1(k.numero));
        rigaOrdine(id, 1, QStringLiteral("ART3"), QStringLiteral("giacca"), 2, 10);
        rigaOrdine(id, 2, QString(), QStringLiteral("nota"), 0, 0);
        rigaOrdine(id, 3, QStringLiteral("ART3"), QStringLiteral("giacca"), 3, 10);
        messaggi.clear();
        for (int r : k.risposte) messaggi.answer(r);
        finestra(id).ButtonSimulaImpegnoClick();
        // As many messages as answers: after the No the question about the references is no longer
        // asked.
        EXPECT_EQ(messaggi.shown().size(), k.risposte.size()) << testi().toStdString();
        EXPECT_EQ(righe(id), QString::fromLatin1(k.righe));
    }
}

// Pre-assigned units that are not free, answered Yes, are replaced from the
// end of the free ones: each row by a unit no other row has.
TEST_F(SimulaOrdineRapidoTest, PreAssignedUnitsNotFreeAreReplacedEachByAnotherUnit)
{
    const qint64 id = virtuale();
    // X91 and X92 are not among the units on hand, so they cannot be kept.
    rigaOrdine(id, 1, QStringLiteral("ART3"), QStringLiteral("giacca"), 1, 10, 22, QStringLiteral("X91"));
    rigaOrdine(id, 2, QStringLiteral("ART3"), QStringLiteral("giacca"), 1, 10, 22, QStringLiteral("X92"));
    rigaOrdine(id, 3, QStringLiteral("ART3"), QStringLiteral("giacca"), 1, 10);
    TSimulaOrdineRapidoForm& f = finestra(id);
    for (int i = 0; i < 4; ++i) messaggi.answer(plat::mrYes);
    f.ButtonSimulaImpegnoClick();
    // The row without a serial takes S001 from the start while the two replacements are S005 and
    // then S004, so the two ways of choosing do not meet on the same unit.
    EXPECT_EQ(righe(id), QStringLiteral("1:S005:1:10.00 2:S004:1:10.00 3:S001:1:10.00"));
    EXPECT_EQ(f.MemoRiepilogo->toPlainText(),
              QStringLiteral("Seriale X91 sostituito con seriale S005\nSeriale X92 sostituito con seriale S004\n"
                             "Seriali assegnati correttamente"));
}

// A row of two pieces pre-assigned a free unit: split, both rows hold it;
// the first keeps it, the second is another row of the order holding it and
// is given another unit, and the unit stays taken for the rows after them.
TEST_F(SimulaOrdineRapidoTest, APreAssignedUnitCopiedBySplittingStaysOnItsFirstRowOnly)
{
    // With this setting the simulation goes ahead without an operator's answers, so none is
    // queued.
    impostazione(QStringLiteral("CompilAutoImpOrdVirt"), QStringLiteral("1"), utente);
    const qint64 id = virtuale();
    rigaOrdine(id, 1, QStringLiteral("ART3"), QStringLiteral("giacca"), 2, 10, 22, QStringLiteral("S002"));
    rigaOrdine(id, 2, QStringLiteral("ART3"), QStringLiteral("giacca"), 2, 10);
    TSimulaOrdineRapidoForm& f = finestra(id);
    f.ButtonSimulaImpegnoClick();
    // Two rows of two pieces become rows 1 and 2, then 3 and 4. Row 1 keeps S002, row 2 gets S005,
    // and rows 3 and 4 take S001 and S003, passing over the unit already held.
    EXPECT_EQ(righe(id), QStringLiteral("1:S002:1:10.00 2:S005:1:10.00 3:S001:1:10.00 4:S003:1:10.00"));
    EXPECT_EQ(f.MemoRiepilogo->toPlainText(),
              QStringLiteral("Seriale S002 sostituito con seriale S005\nSeriali assegnati correttamente"));
}

TEST_F(SimulaOrdineRapidoTest, AMissingSerialIsLoggedAndTheAssignedOnesRemovedOnYes)
{
    impostazione(QStringLiteral("CompilAutoImpOrdVirt"), QStringLiteral("1"), utente);
    const qint64 id = virtuale();
    rigaOrdine(id, 1, QStringLiteral("ART3"), QStringLiteral("giacca"), 1, 10);
    // There is no unit of ART4, so this row cannot be served while the one before it can.
    rigaOrdine(id, 2, QStringLiteral("ART4"), QStringLiteral("borsa"), 1, 10);
    TSimulaOrdineRapidoForm& f = finestra(id);
    f.ButtonSimulaImpegnoClick();
    EXPECT_EQ(f.MemoRiepilogo->toPlainText(), QStringLiteral("Seriale  mancante ART4 \nTrovati seriali mancanti"));
    // Row 1 could have had a unit of ART3 but ends without one: a single missing serial leaves the
    // whole order unassigned.
    EXPECT_EQ(righe(id), QStringLiteral("1:-:1:10.00 2:-:1:10.00"));
    EXPECT_FALSE(f.ButtonImpegna->isEnabled());
    // With the automatic setting on, no question comes before the removal. The memo is the only
    // place where the missing serial is reported.
    EXPECT_EQ(testi(), QString());
}

TEST_F(SimulaOrdineRapidoTest, TheSimulationNeedsThePortalModeAndTheFreeSemaphore)
{
    impostazione(QStringLiteral("CompilAutoImpOrdVirt"), QStringLiteral("1"), utente);
    const qint64 id = virtuale();
    rigaOrdine(id, 1, QStringLiteral("ART3"), QStringLiteral("giacca"), 1, 10);
    // The update has no user condition, so it changes the mode for everyone who has the setting.
    sql("UPDATE TABX SET TESTO = '2' WHERE NOME = 'WEBMODOORDINI'");
    finestra(id).ButtonSimulaImpegnoClick();
    EXPECT_EQ(testi(), QStringLiteral("Si prega di impostare il modo funzionamento \"Portale Zur\" per l'utente corrente nelle "
                                      "Impostazioni internet"));

    sql("UPDATE TABX SET TESTO = '3' WHERE NOME = 'WEBMODOORDINI'");
    impostazione(QStringLiteral("AbilitaSemaforiSituazioni"), QStringLiteral("1"));
    TTabXForm* altro = *contesto(secondoUtente);
    // The semaphore is held by the second user's connection through this local object, which has
    // to live until the click below has been refused.
    TSemaforiSituazioni tenuto(nullptr, &altro->IBDatabase1, qint16(secondoUtente));
    ASSERT_TRUE(tenuto.Occupa(QStringLiteral("MAG"), QStringLiteral("SIMULARAPIDOSIMULA")));
    messaggi.clear();
    finestra(id).ButtonSimulaImpegnoClick();
    EXPECT_EQ(testi(), QStringLiteral("Modo in sola consultazione: un altro operatore sta eseguendo elaborazioni critiche"));
    // The refused runs left the row without a serial, although a free unit was available.
    EXPECT_EQ(righe(id), QStringLiteral("1:-:1:10.00"));
}

TEST_F(SimulaOrdineRapidoTest, AReadOnlyProfileSimulatesNothing)
{
    impostazione(QStringLiteral("CompilAutoImpOrdVirt"), QStringLiteral("1"), utenteRistretto);
    // The restricted user gets the same mode and settings as the others, so the profile is the
    // only thing left that can stop the simulation.
    impostazione(QStringLiteral("WEBMODOORDINI"), QStringLiteral("3"), utenteRistretto);
    impostazione(QStringLiteral("WEBPORTQOLTABCLIENTI"), QStringLiteral("1"), utenteRistretto);
    const qint64 id = virtuale();
    rigaOrdine(id, 1, QStringLiteral("ART3"), QStringLiteral("giacca"), 2, 10);
    TSimulaOrdineRapidoForm& f = finestra(id, utenteRistretto);
    EXPECT_FALSE(f.ButtonSimulaImpegno->isEnabled());
    // The handlers are called directly, which a disabled button does not prevent. They must
    // therefore refuse by themselves.
    f.ButtonSimulaImpegnoClick();
    f.ButtonImpegnaClick();
    // One row of two pieces at 20.00: not even the split was written.
    EXPECT_EQ(righe(id), QStringLiteral("1:-:2:20.00"));
    EXPECT_EQ(val("SELECT COUNT(*) FROM P_ORDINI"), QStringLiteral("0"));
}

TEST_F(SimulaOrdineRapidoTest, TwoVirtualOrdersNeverGetTheSameSerial)
{
    impostazione(QStringLiteral("CompilAutoImpOrdVirt"), QStringLiteral("1"), utente);
    impostazione(QStringLiteral("CompilAutoImpOrdVirt"), QStringLiteral("1"), secondoUtente);
    impostazione(QStringLiteral("WEBMODOORDINI"), QStringLiteral("3"), secondoUtente);
    impostazione(QStringLiteral("WEBPORTQOLTABCLIENTI"), QStringLiteral("1"), secondoUtente);
    const qint64 a = virtuale(QStringLiteral("0001"));
    const qint64 b = virtuale(QStringLiteral("0002"));
    rigaOrdine(a, 1, QStringLiteral("ART3"), QStringLiteral("giacca"), 2, 10);
    rigaOrdine(b, 1, QStringLiteral("ART3"), QStringLiteral("giacca"), 2, 10);
    // Both windows open before either simulates, on two connections.
    TSimulaOrdineRapidoForm& fa = finestra(a);
    TSimulaOrdineRapidoForm& fb = finestra(b, secondoUtente);
    fa.ButtonSimulaImpegnoClick();
    // The second window was opened before the first had taken anything, yet it gets S003 and S004.
    // The free units are thus looked up when the simulation runs, not when the window opens.
    fb.ButtonSimulaImpegnoClick();
    EXPECT_EQ(righe(a), QStringLiteral("1:S001:1:10.00 2:S002:1:10.00"));
    EXPECT_EQ(righe(b), QStringLiteral("1:S003:1:10.00 2:S004:1:10.00"));
    EXPECT_EQ(testi(), QString());

    // A third station is giving units of the same article to its order
    // right now (it holds the article's mark): the simulation writes none of
    // its units.
    const qint64 c = virtuale(QStringLiteral("0003"));
    // Two units, S005 and S006, are still free for these two pieces, so the refusal below comes
    // from the mark and not from a shortage.
    rigaOrdine(c, 1, QStringLiteral("ART3"), QStringLiteral("giacca"), 2, 10);
    TTabXForm* terzo = *contesto(utenteRistretto);
    plat::Transaction tr(&terzo->IBDatabase1);
    // The transaction uses Firebird's snapshot isolation and reports conflicts at once. It stays
    // open during the click, so its change to the mark is still uncommitted when the simulation
    // needs the same row.
    tr.params = QStringList{QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")};
    tr.start();
    plat::Statement st(&terzo->IBDatabase1, &tr);
    st.setSql(QStringLiteral("UPDATE SEMAFORI SET DATAORA = CURRENT_TIMESTAMP WHERE DLL = 'SIMULARAPIDO' AND OPERAZIONE = 'ART3'"));
    st.execute();
    // One row affected proves that the earlier simulations left a mark for the article in
    // SEMAFORI.
    ASSERT_EQ(st.rowsAffected(), 1);
    finestra(c).ButtonSimulaImpegnoClick();
    EXPECT_EQ(testi(), QStringLiteral("Un altro operatore ha assegnato nel frattempo seriali dell'articolo ART3: nessun seriale "
                                      "assegnato, ripetere la simulazione."));
    // The split stays written although no unit was assigned, so repeating the simulation starts
    // from single pieces.
    EXPECT_EQ(righe(c), QStringLiteral("1:-:1:10.00 2:-:1:10.00"));
    tr.rollback();
}

// Another station gives units of the article while this one stands between
// its read of the free units and its write (at the question on a
// pre-assigned unit): this one writes nothing, whether that station made
// the article's mark or found it made; once repeated it takes other units.
TEST_F(SimulaOrdineRapidoTest, UnitsGivenElsewhereSinceTheReadAreNeverWrittenAgain)
{
    impostazione(QStringLiteral("CompilAutoImpOrdVirt"), QStringLiteral("1"), secondoUtente);
    impostazione(QStringLiteral("WEBMODOORDINI"), QStringLiteral("3"), secondoUtente);
    impostazione(QStringLiteral("WEBPORTQOLTABCLIENTI"), QStringLiteral("1"), secondoUtente);
    // This order belongs to the default user, who has no automatic setting here. Its simulation
    // therefore stops at the question on X91, and that pause is where the other station gets in.
    const qint64 mia = virtuale(QStringLiteral("0001"));
    rigaOrdine(mia, 1, QStringLiteral("ART3"), QStringLiteral("giacca"), 1, 10, 22, QStringLiteral("X91"));
    rigaOrdine(mia, 2, QStringLiteral("ART3"), QStringLiteral("giacca"), 1, 10);
    TSimulaOrdineRapidoForm& f = finestra(mia);
    const char* rifiuto = "Un altro operatore ha assegnato nel frattempo seriali dell'articolo ART3: nessun seriale assegnato, "
                          "ripetere la simulazione.";
    struct Caso {
        const char* numero;
        const char* altra;  // the other order's rows after its simulation
    };
    // In the first case no simulation has run yet, so the other station makes the article's mark.
    // In the second it finds the mark already there. The units go in order: S001 and S002, then
    // S003 and S004.
    for (const Caso& k : {Caso{"0002", "1:S001:1:10.00 2:S002:1:10.00"}, Caso{"0003", "1:S003:1:10.00 2:S004:1:10.00"}}) {
        SCOPED_TRACE(k.numero);
        const qint64 altra = virtuale(QString::fromLatin1(k.numero));
        rigaOrdine(altra, 1, QStringLiteral("ART3"), QStringLiteral("giacca"), 2, 10);
        TSimulaOrdineRapidoForm& g = finestra(altra, secondoUtente);
        bool fatta = false;
        // The callback runs while the first window is still inside its own click handler, so the
        // other simulation is complete before the first one goes on to write.
        messaggi.whenShown = [&](const plat::ShownMessage& m) {
            // The flag is set before the nested click, so the other station simulates once in each
            // case even if the question is shown again.
            if (fatta || !m.text.contains(QStringLiteral("preassegnato"))) return;
            fatta = true;
            g.ButtonSimulaImpegnoClick();
        };
        messaggi.clear();
        messaggi.answerWhen(QStringLiteral("?"), plat::mrYes);
        f.ButtonSimulaImpegnoClick();
        ASSERT_TRUE(fatta);
        EXPECT_EQ(righe(altra), QString::fromLatin1(k.altra));
        // X91 is still on its row: after a refusal even the replacement already accepted by the
        // operator is not written.
        EXPECT_EQ(righe(mia), QStringLiteral("1:X91:1:10.00 2:-:1:10.00"));
        EXPECT_NE(messaggi.find(QString::fromUtf8(rifiuto)), -1) << testi().toStdString();
    }
    // The callback refers to variables of the finished loop, so it must be removed before the next
    // click can show a message.
    messaggi.whenShown = {};
    f.MemoRiepilogo->clear();
    f.ButtonSimulaImpegnoClick();
    // Four of the six units are gone. The replacement for X91 takes S006 from the end and the
    // other row gets S005, the only one left.
    EXPECT_EQ(righe(mia), QStringLiteral("1:S006:1:10.00 2:S005:1:10.00"));
    EXPECT_EQ(f.MemoRiepilogo->toPlainText(),
              QStringLiteral("Seriale X91 sostituito con seriale S006\nSeriali assegnati correttamente"));
}

// ------------------------------------------------------------------ commit

TEST_F(SimulaOrdineRapidoTest, TheCommitMakesTheProductionOrderWithThePricesAndMarksTheVirtualOne)
{
    impostazione(QStringLiteral("CompilAutoImpOrdVirt"), QStringLiteral("1"), utente);
    const qint64 id = virtuale();
    rigaOrdine(id, 1, QStringLiteral("ART3"), QStringLiteral("giacca"), 2, 10);
    sql(QStringLiteral("UPDATE RIGHEORDC SET SCONTO = 10 WHERE CODICEDOCUMENTO = %1").arg(id));
    // Added after the discount was set, this row has none. Its different price and VAT code show
    // whether each value reaches the right production row.
    rigaOrdine(id, 2, QStringLiteral("ART3"), QStringLiteral("giacca"), 1, 7, 4);
    TSimulaOrdineRapidoForm& f = finestra(id);
    // The commit button is enabled only by a simulation that assigned all serials, so this step
    // has to come first.
    f.ButtonSimulaImpegnoClick();
    ASSERT_TRUE(f.ButtonImpegna->isEnabled());
    f.ButtonImpegnaClick();

    const QString sessione = f.IdSessione;
    ASSERT_FALSE(sessione.isEmpty());
    // The portal order points back to the virtual one through ID_RIF_ORIG and carries agent 4 and
    // warehouse 1.
    EXPECT_EQ(val(QStringLiteral("SELECT NOTEORDINE || '|' || STATUS || '|' || NATURA || '|' || ID_RIF_ORIG || '|' || "
                                 "IDAGENTE || '|' || MAGAZZINO FROM P_ORDINI WHERE IDSESSIONE = %1")
                      .arg(sessione)),
              QStringLiteral("SIMULA RAPIDO RIF. ORD. ID %1|AUTORIZZATO|SIMULA RAPIDO|%1|4|1").arg(id));
    EXPECT_EQ(val(QStringLiteral("SELECT LIST(CODICEBARCODE, ' ') FROM (SELECT CODICEBARCODE FROM P_STOINSCAR WHERE "
                                 "IDSESSIONE = %1 AND STATUS = 1 ORDER BY IDINSERIMENTO)")
                      .arg(sessione)),
              QStringLiteral("S001 S002 S003"));
    // The confirmation writes the ID of the production order here, which is how the checks below
    // find it.
    const QString nuovo = val(QStringLiteral("SELECT RIFIDORDCONFERMA FROM P_ORDINI WHERE IDSESSIONE = %1").arg(sessione));
    EXPECT_EQ(val(QStringLiteral("SELECT LINEA || '|' || TIPODOCUMENTO FROM ORDC WHERE ID = %1").arg(nuovo)),
              QStringLiteral("PROD|PRODV"));
    // The production rows are compared by serial. S001 and S002 keep price 10 with discount 10,
    // giving 9.00, while S003 keeps 7.00 without discount and VAT code 4.
    EXPECT_EQ(val(QStringLiteral("SELECT LIST(R, ' ') FROM (SELECT SERIALE || ':' || CAST(PREZZOUNITARIO AS DECIMAL(9,2)) || "
                                 "':' || COALESCE(CAST(SCONTO AS INTEGER), 0) || ':' || CAST(IMPORTO AS DECIMAL(9,2)) || ':' || "
                                 "CODIVA AS R FROM RIGHEORDC WHERE CODICEDOCUMENTO = %1 ORDER BY SERIALE)")
                      .arg(nuovo)),
              QStringLiteral("S001:10.00:10:9.00:22 S002:10.00:10:9.00:22 S003:7.00:0:7.00:4"));
    // A single value in the list means that the marked rows of the virtual order all carry the
    // session of this commit.
    EXPECT_EQ(val(QStringLiteral("SELECT LIST(DISTINCT ID_SESS_ORD_EXP) FROM RIGHEORDC WHERE CODICEDOCUMENTO = %1").arg(id)),
              sessione);
    // The commitment is called for the new production order, whereas the robot below is given the
    // type and ID of the virtual one.
    EXPECT_EQ(impegni(), QStringLiteral("AnteImpegnoArticoliOrdC|%1|%2|1").arg(utente).arg(nuovo));
    EXPECT_EQ(robot, QStringList{QStringLiteral("0|VIRTV|%1").arg(id)});
    // The mark is put in front of the notes and the original text is kept after it. The opening
    // check looks for this mark.
    EXPECT_TRUE(val(QStringLiteral("SELECT NOTE FROM ORDC WHERE ID = %1").arg(id))
                    .startsWith(QStringLiteral("<PASSATO IN PRODUZIONE>\r\nconsegna rapida")));
    EXPECT_EQ(f.MemoRiepilogo->toPlainText(), QStringLiteral("Seriali assegnati correttamente\nOrdine impegnato"));
    EXPECT_FALSE(f.ButtonSimulaImpegno->isEnabled());
    EXPECT_FALSE(f.ButtonImpegna->isEnabled());
    EXPECT_EQ(testi(), QString());

    // Again while the session lives: refused, nothing written.
    EXPECT_FALSE(f.GeneraOrdineWeb());
    EXPECT_EQ(testi(), QStringLiteral("Errore: ordine %1 già presente su ricevi web").arg(id));
    EXPECT_EQ(val("SELECT COUNT(*) FROM P_ORDINI"), QStringLiteral("1"));
    // And the window opened again stops at its checks: first at the
    // production order the stand-in did not commit, then at the mark.
    EXPECT_EQ(finestra(id).ControlliApertura(),
              QStringLiteral("IMPEGNARE TUTTI GLI ORDINI WEB. ID ORDINE DI PRODUZIONE NON IMPEGNATO: ") + nuovo);
    // Setting SCARICATO makes the production order count as committed, so the checks go on to the
    // next reason.
    sql(QStringLiteral("UPDATE ORDC SET SCARICATO = 1 WHERE ID = %1").arg(nuovo));
    // The virtual order now has both marks, the note and the session on its rows. The note is the
    // one reported.
    EXPECT_EQ(finestra(id).ControlliApertura(),
              QStringLiteral("L'ordine appare già passato in produzione, vedi nota <PASSATO IN PRODUZIONE>, impossibile procedere."));
}

TEST_F(SimulaOrdineRapidoTest, TheCommitRunsTheRobotsChainOfTheVirtualOrderType)
{
    // The robot's own entries: a supplier order of 2000 with a serial per
    // row, then its incoming note loaded through the library.
    RegistraAzimo();
    impostazione(QStringLiteral("CompSeriali"), QStringLiteral("Standard5"));
    sql("INSERT INTO LINEE (NOME, TIPO, NCIFRENUMDOC) VALUES ('OFR', 'ORDF', 4)");
    sql("INSERT INTO TIPIDOC (TIPODOCUMENTO, LINEA, DESCRIZIONE, COLLEGATOACLIOFOR, ATTIVO) VALUES ('OFRV', 'OFR', "
        "'Ordine fornitore', 'F', '1')");
    // The first action starts with the commit of the virtual order and names supplier 2000 itself.
    // The second starts from the action before it and takes the supplier from the order of origin,
    // which is why the incoming note also ends up with 2000.
    sql("INSERT INTO AZIMO (ID, NR, TIPODOCUMENTOORIG, TIPODOCUMENTODEST, TIPOAZIONE, SOGGETTODEST, CODFORDEST, "
        "TIPOATTIVAZIONE) VALUES (1, 1, 'VIRTV', 'OFRV', 'FASHION-ORDCVIRT-ORDF-CREASERORDF', 'FORDESTSPECIFICATO', "
        "'2000', 'ATTIVASUIMPMAGVIRT')");
    sql("INSERT INTO AZIMO (ID, NR, TIPODOCUMENTOORIG, TIPODOCUMENTODEST, TIPOAZIONE, SOGGETTODEST, TIPOATTIVAZIONE) "
        "VALUES (2, 2, 'VIRTV', 'DDTA', 'FASHION-ORDF-DDTCAR-RIPSER', 'FORORIG', 'ATTIVADAAZIONEPREC')");
    const qint64 id = virtuale();
    rigaOrdine(id, 1, QStringLiteral("ART3"), QStringLiteral("giacca"), 2, 10);
    TSimulaOrdineRapidoForm& f = finestra(id);
    // The split's question has No as its default: Enter alone stops.
    f.ButtonSimulaImpegno->click();
    EXPECT_TRUE(testi().contains(QStringLiteral("Dividere gli articoli"))) << testi().toStdString();
    EXPECT_FALSE(f.ButtonImpegna->isEnabled());
    EXPECT_TRUE(f.MemoRiepilogo->toPlainText().startsWith(QStringLiteral("Simulazione interrotta")))
        << "the window says why nothing was simulated";
    // Answers are tied to the text of each question here, so they do not depend on the order in
    // which the questions come.
    for (const char* domanda : {"Dividere gli articoli", "Assegnare la data documento", "Assegnare data e numero"})
        messaggi.answerWhen(QString::fromUtf8(domanda), plat::mrYes);
    // A click on a disabled Qt button does nothing, so going through the buttons also checks that
    // each is enabled when its turn comes.
    f.ButtonSimulaImpegno->click();
    ASSERT_TRUE(f.ButtonImpegna->isEnabled()) << testi().toStdString();
    // "Impegna" first tells what the chain will create; Enter alone (No)
    // commits nothing.
    messaggi.clear();
    f.ButtonImpegna->click();
    EXPECT_EQ(testi(), QStringLiteral("Impegnando l'ordine verranno creati automaticamente:\r- un ordine fornitore di tipo "
                                      "OFRV\r- un DDT di carico (entrata merce) di tipo DDTA\rProcedere con l'impegno?"));
    // The question comes before anything is written: after a No there is neither a supplier order
    // nor a portal order, and the button stays enabled for another try.
    EXPECT_EQ(val("SELECT COUNT(*) FROM ORDF"), QStringLiteral("0"));
    EXPECT_EQ(val("SELECT COUNT(*) FROM P_ORDINI"), QStringLiteral("0"));
    ASSERT_TRUE(f.ButtonImpegna->isEnabled());
    messaggi.clear();
    messaggi.answer(plat::mrYes);
    f.ButtonImpegna->click();

    // No warning of the robot's phases (its notice of completion is a window of its own).
    EXPECT_EQ(messaggi.find(QStringLiteral("Azimo")), -1) << testi().toStdString();
    const QString ordF = val("SELECT MAX(ID) FROM ORDF");
    // COUNT on a column skips nulls, so "2|2" means two rows that both have a serial.
    EXPECT_EQ(val(QStringLiteral("SELECT LINEA || '|' || CODICECLIENTE || '|' || COUNT(R.NRIGA) || '|' || COUNT(R.SERIALE) "
                                 "FROM ORDF O JOIN RIGHEORDF R ON R.CODICEDOCUMENTO = O.ID WHERE O.ID = %1 GROUP BY O.LINEA, O.CODICECLIENTE")
                      .arg(ordF)),
              QStringLiteral("OFR|2000|2|2"));
    const QString nota = val("SELECT MAX(ID) FROM DDTCAR");
    EXPECT_EQ(val(QStringLiteral("SELECT CODICEFORNITORE FROM DDTCAR WHERE ID = %1").arg(nota)), QStringLiteral("2000"));
    // Only the end is compared because the commitment of the production order is recorded earlier
    // in the same list.
    EXPECT_TRUE(impegni().endsWith(QStringLiteral("AnteCaricaArticoliDDTF|%1|%2|0").arg(utente).arg(nota)))
        << impegni().toStdString();
}

TEST_F(SimulaOrdineRapidoTest, ACommitWhoseConfirmationFailsLeavesNoSessionAndCanBeRepeated)
{
    impostazione(QStringLiteral("CompilAutoImpOrdVirt"), QStringLiteral("1"), utente);
    const qint64 id = virtuale();
    rigaOrdine(id, 1, QStringLiteral("ART3"), QStringLiteral("giacca"), 1, 10);
    // Without the link to a production series the simulation still works, but the confirmation
    // inside the commit cannot find where to create the order.
    sql("DELETE FROM LINEEORDINI");
    TSimulaOrdineRapidoForm& f = finestra(id);
    f.ButtonSimulaImpegnoClick();
    f.ButtonImpegnaClick();
    EXPECT_EQ(testi(), QStringLiteral("Errore: Linea documento e/o Tipo documento non trovati per il magazzino 1"));
    // The three counts are joined as text, so "000" means that each of the three portal tables is
    // empty.
    EXPECT_EQ(val("SELECT COUNT(*) FROM P_ORDINI") + val("SELECT COUNT(*) FROM P_STOINSCAR") +
                  val("SELECT COUNT(*) FROM P_STOSESSION"),
              QStringLiteral("000"));
    // COUNT on the column skips nulls, so zero means that no row of the virtual order was left
    // marked with a session.
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(ID_SESS_ORD_EXP) FROM RIGHEORDC WHERE CODICEDOCUMENTO = %1").arg(id)),
              QStringLiteral("0"));
    EXPECT_EQ(f.MemoRiepilogo->toPlainText(), QStringLiteral("Seriali assegnati correttamente\nErrore"));

    // Mended, the same window commits it.
    sql("INSERT INTO LINEEORDINI (LINEA, TIPODOC, MAGAZZINO, LINEAORIGINE) VALUES ('PROD', 'PRODV', 1, 'VIRT')");
    messaggi.clear();
    // The simulation is not repeated: the serials are still on the rows, and the commit starts
    // again from them.
    f.ButtonImpegnaClick();
    EXPECT_EQ(testi(), QString());
    // LIST would show two values if the failed attempt had left a row, so one status also proves
    // there is a single portal order.
    EXPECT_EQ(val("SELECT LIST(STATUS) FROM P_ORDINI"), QStringLiteral("AUTORIZZATO"));
}

} // namespace
