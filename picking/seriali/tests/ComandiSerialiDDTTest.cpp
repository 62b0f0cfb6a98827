// The serial commands of the note rows: creation in its modes with lots
// and the row amounts of parcels, the rows stored after the serials, the
// search, consultation and proposal for a row, the virtual serials that
// replace only the rows they expand, the serial information, and the
// quantity change in step with the order through the processing library.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <cmath>
#include <memory>

#include "documents/core/dialogs/Messaggi.h"
#include "documents/transport_notes/commands/ComandiSerialiDDT.h"
#include "documents/transport_notes/commands/SerialiRighe.h"
#include "documents/transport_notes/editor/DDTForm.h"
#include "documents/transport_notes/rows/FrameDDTTestoButton.h"
#include "documents/transport_notes/rows/FrameDDTTestoEdit.h"
#include "framework/db/Schema.h"
#include "framework/ui/dialogs/EditData.h"
#include "picking/data/SchemaPicking.h"
#include "picking/seriali/CercaSerialiForm.h"
#include "picking/seriali/CreaSerialiForm.h"
#include "picking/seriali/ProponiSerialeForm.h"
#include "picking/seriali/RegistraSeriali.h"
#include "picking/seriali/tests/SerialiProva.h"
#include "platform/data/MemTable.h"
#include "platform/print/tests/CupsPrivato.h"
#include "platform/siblings/SiblingLibrary.h"
#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"
#include "testing/documents/FinestraNoteProva.h"

using namespace warf;
using testing_support::GeneraSeriali;

namespace {

// ---------------------------------------------------------------- arithmetic

TEST(SerialiRighe, StartingValueIsTheSinglePrecisionUnitValueOrNone)
{
    // An amount or a quantity of zero gives no value at all rather than 0, which also avoids the
    // division by zero. A negative amount keeps its sign: -10 / 4 gives -2.5.
    struct Caso {
        double importo, quantita;
        std::optional<float> atteso;
    };
    for (const Caso& c : {Caso{20, 3, 6.6666665f}, Caso{9, 4.5, 2.0f}, Caso{0, 3, std::nullopt},
                          Caso{20, 0, std::nullopt}, Caso{-10, 4, -2.5f}}) {
        SCOPED_TRACE(c.importo);
        EXPECT_EQ(ValoreInizialeSeriale(c.importo, c.quantita), c.atteso);
    }
    // Not the double quotient: the registry keeps the 32-bit value.
    EXPECT_NE(double(*ValoreInizialeSeriale(20, 3)), 20.0 / 3);
}

TEST(SerialiRighe, WholeUnitsAllowTwoThousandthsAndTheProposalSplitsWhatIsLeft)
{
    // The tolerance works upwards only: 2.001 counts as 2 units, while 2.999 is refused and not
    // rounded up to 3. Zero is whole, with no units.
    struct Unita {
        double q;
        bool intera;
        int unita;
    };
    for (const Unita& c : {Unita{2.001, true, 2}, Unita{3.001, true, 3}, Unita{1.5, false, 0}, Unita{2.5, false, 0},
                           Unita{2.999, false, 0}, Unita{4, true, 4}, Unita{0, true, 0}}) {
        SCOPED_TRACE(c.q);
        int u = 0;
        EXPECT_EQ(UnitaIntere(c.q, u), c.intera);
        // The unit count is compared only for whole quantities; for the others the test makes no
        // demand on what is left in u.
        if (c.intera) EXPECT_EQ(u, c.unita);
    }
    using V = std::vector<double>;
    // Each serial takes its available quantity until the row's is used up. For 5 over {3, 3, 3}
    // the first takes 3, the second the remaining 2 and the third 0: the result keeps one entry
    // per serial, so its positions still match the list passed in.
    EXPECT_EQ(QuantitaProposta(4, {1, 3}), (V{1, 3}));
    EXPECT_EQ(QuantitaProposta(5, {3, 3}), (V{3, 2}));
    EXPECT_EQ(QuantitaProposta(5, {3, 3, 3}), (V{3, 2, 0}));
    EXPECT_EQ(QuantitaProposta(5, {}), V{});
}

// ---------------------------------------------------------------- the editor's commands

class SerialiDDT : public testing_support::FinestraNoteProva {
protected:
    void SetUp() override
    {
        FinestraNoteProva::SetUp();
        // The picking windows and tables come on top of what the base fixture prepares, so the
        // base set-up has to run first. The sequence is created by its own statement, after the
        // schema has been applied.
        RegistraFinestreSeriali();
        Schema s;
        DichiaraSchemaPicking(s);
        inst.applyCompanySchema(s);
        sql(QStringLiteral("CREATE SEQUENCE SERIALE_COUNTER"));
    }
    // Opens the note through the base fixture and puts the cursor on its first row, where the
    // commands then act. Rows are addressed by position from 0 in moveTo, while NRIGA counts from
    // 1: moveTo(1) stands on row number 2.
    TDDTForm& apri(qint64 id, bool carico)
    {
        TDDTForm& f = FinestraNoteProva::apri(id, carico);
        righe().first();
        return f;
    }
    // Looked up at each call because several tests close the window and open another, which brings
    // its own command object. A note must be open when this is called.
    TComandiSerialiDDT& comandi() { return *finestra_->findChild<TComandiSerialiDDT*>(); }
    // One column of the stored rows of the note, by row number.
    QString memorizzate(qint64 id, const char* colonna, bool carico = true)
    {
        // Reads the database, not the rows in the window, so a test can tell what was really
        // stored. LIST skips nulls, hence the COALESCE: a note whose second row has no serial
        // gives "S|" instead of a plain "S". The column may also be an expression, as the CASE in
        // a later test.
        return val(QStringLiteral("SELECT LIST(V, '|') FROM (SELECT COALESCE(CAST(%1 AS VARCHAR(40)), '') AS V FROM %2 "
                                  "WHERE CODICEDOCUMENTO = %3 ORDER BY NRIGA)")
                       .arg(QString::fromLatin1(colonna), carico ? QStringLiteral("RIGHEDDTCAR") : QStringLiteral("RIGHEDDT"))
                       .arg(id));
    }
    // "Crea seriale" with the dialog filled by `compila`, which presses its button.
    void crea(const std::function<void(TCreaSerialiForm&)>& compila)
    {
        // The driver has to exist before the trigger, because the dialog is modal and the trigger
        // returns only after it closes. If the command refuses and opens no dialog, compila does
        // not run; if a window of another type opens, the cast throws.
        plat::ModalDriver drv([&](plat::Form& w) { compila(dynamic_cast<TCreaSerialiForm&>(w)); });
        comandi().Creaseriali1->trigger();
    }
    // An order-linked outgoing row: its order movement reference.
    void riferimento(qint64 id, int nriga, int rif, bool carico = false)
    {
        // Writes to the stored row, so the tests call it before apri loads the rows into the
        // window. With carico true the reference goes on an incoming row instead.
        sql(QStringLiteral("UPDATE %1 SET RIFMOVORD = %2 WHERE CODICEDOCUMENTO = %3 AND NRIGA = %4")
                .arg(carico ? QStringLiteral("RIGHEDDTCAR") : QStringLiteral("RIGHEDDT"))
                .arg(rif)
                .arg(id)
                .arg(nriga));
    }
    // Registers a serial without going through the creation command. The lot's id is drawn first
    // because both inserts need it; without a lot the serial gets NULL. The fixed dates, 15 March
    // 2024 and 31 May 2026, are those the serial information test expects to read.
    void serialeRegistrato(const QString& seriale, const QString& articolo, const QString& lotto = QString())
    {
        QString idLotto = QStringLiteral("NULL");
        if (!lotto.isEmpty()) {
            idLotto = val(QStringLiteral("SELECT GEN_ID(IDLOTTICOUNTER, 1) FROM RDB$DATABASE"));
            sql(QStringLiteral("INSERT INTO LOTTI (ID, CODICEARTICOLO, CODICELOTTO, DATASCADENZA) VALUES (%1, '%2', '%3', "
                               "'2026-05-31')")
                    .arg(idLotto, articolo, lotto));
        }
        sql(QStringLiteral("INSERT INTO SERIALI (ID, SERIALE, CODICEARTICOLO, IDLOTTO, DATACREAZIONE) VALUES "
                           "(GEN_ID(IDSERIALICOUNTER, 1), '%1', '%2', %3, '2024-03-15')")
                .arg(seriale, articolo, idLotto));
    }

};

TEST_F(SerialiDDT, CreationRefusesWhatCannotHaveSerialsAndReadOnlyRowsCreateNothing)
{
    const qint64 vuota = nota(true, QStringLiteral("1"));
    const qint64 descrizioni = nota(true, QStringLiteral("2"));
    riga(true, descrizioni, 1, QString(), "Solo testo", 0, 0, 0);
    const qint64 conArticolo = nota(true, QStringLiteral("3"));
    riga(true, conArticolo, 1, "ART1", "Articolo uno", 2, 5);
    struct Caso {
        qint64 id;
        const char* avviso;
    };
    // Both notes are refused before the dialog appears. The callback records whether it opened,
    // and closes it so that a wrongly opened dialog fails the test instead of keeping it waiting.
    for (const Caso& c : {Caso{vuota, "Nessuna riga presente"}, Caso{descrizioni, "Nessuna riga con articolo"}}) {
        SCOPED_TRACE(c.avviso);
        apri(c.id, true);
        messaggi.clear();
        bool aperto = false;
        crea([&](TCreaSerialiForm& d) {
            aperto = true;
            d.ButtonChiudi->click();
        });
        EXPECT_FALSE(aperto);
        EXPECT_EQ(messaggi.texts(), QStringList{QString::fromUtf8(c.avviso)});
    }
    // This note has a valid article row, so the refusal can come only from the document type's
    // flag.
    sql(QStringLiteral("UPDATE TIPIDOC SET RETTIFICA = '1' WHERE TIPODOCUMENTO = 'DDTA'"));
    apri(conArticolo, true);
    messaggi.clear();
    crea([&](TCreaSerialiForm& d) { d.ButtonChiudi->click(); });
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Tipo documento di rettifica: non è consentito creare seriali")});

    // A moved note's rows are read-only: the dialog only checks. (The
    // window holds the note's lock until it goes.)
    finestra_.reset();
    sql(QStringLiteral("UPDATE TIPIDOC SET RETTIFICA = '0' WHERE TIPODOCUMENTO = 'DDTA'"));
    sql(QStringLiteral("UPDATE DDTCAR SET SCARICATO = 1 WHERE ID = %1").arg(conArticolo));
    apri(conArticolo, true);
    messaggi.clear();
    // Starts as true so that the check further down fails if the dialog does not open and the
    // callback never sets it.
    bool genera = true;
    crea([&](TCreaSerialiForm& d) {
        genera = d.ButtonGenera->isEnabled() || d.ButtonGeneraStampa->isEnabled();
        // The OK is forced although both buttons are disabled, to show that the command itself
        // respects the read-only rows and does not rely on the dialog's buttons.
        d.setModalResult(plat::mrOk);   // even an OK creates nothing
        d.close();
    });
    EXPECT_FALSE(genera);
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM SERIALI")), QStringLiteral("0"));
    EXPECT_EQ(colonna("SERIALE"), QString());
}

TEST_F(SerialiDDT, CurrentRowModeWritesTheSerialWithTheNoteDataAndANewLot)
{
    const qint64 id = nota(true, QStringLiteral("0007"), QDate(2024, 7, 1));
    riga(true, id, 1, "ART1", "Articolo uno", 3, 1);
    riga(true, id, 2, "ART1", "Articolo uno", 2, 0);
    // The amount is set to 20 while quantity and price would give 3, so the expected value 20 / 3
    // = 6.6667 shows that the serial's value comes from the row amount and not from the price.
    sql(QStringLiteral("UPDATE RIGHEDDTCAR SET IMPORTO = 20 WHERE CODICEDOCUMENTO = %1 AND NRIGA = 1").arg(id));
    TDDTForm& f = apri(id, true);
    crea([&](TCreaSerialiForm& d) {
        d.EditCodiceLotto->setText(QStringLiteral("L24"));
        d.EditDataCreazione->setText(QStringLiteral("02/07/2024"));
        d.EditDataScadenza->setText(QStringLiteral("31/12/2026"));
        GeneraSeriali(d, ModoGenerazioneSeriali::RigaCorrente);
    });
    EXPECT_EQ(messaggi.texts(), QStringList());
    const QString seriale = righe().fieldByName(QStringLiteral("SERIALE")).asString();
    ASSERT_FALSE(seriale.isEmpty());
    const QString lotto = val(QStringLiteral("SELECT ID FROM LOTTI WHERE CODICELOTTO = 'L24'"));
    // GEN_ID with step 0 reads the generator without advancing it: the new lot's id is the last
    // one drawn.
    EXPECT_EQ(val(QStringLiteral("SELECT GEN_ID(IDLOTTICOUNTER, 0) FROM RDB$DATABASE")), lotto);
    // The dialog was given only the lot code and the dates, so the supplier 2000 and the current
    // year come from what it proposes. The year is computed here too, to keep the test valid in
    // any year.
    EXPECT_EQ(val(QStringLiteral("SELECT CODICEARTICOLO || '|' || CODICEFORNITORE || '|' || ANNOCREAZIONE || '|' || "
                                 "DATASCADENZA FROM LOTTI")),
              QStringLiteral("ART1|2000|%1|2026-12-31").arg(QDate::currentDate().year()));
    // In SQL one null makes a whole concatenation null, so the two columns expected to be null are
    // coalesced to a word. The creation date is the 2 July typed in the dialog, while the document
    // date stays the note's 1 July.
    EXPECT_EQ(val(QStringLiteral("SELECT SERIALE || '|' || DATACREAZIONE || '|' || LINEACREAZIONE || '|' || IDDOCCREAZIONE "
                                 "|| '|' || NRIGACREAZIONE || '|' || IDLOTTO || '|' || CODICEARTICOLO || '|' || "
                                 "COALESCE(ESTENSIONE, 'null') || '|' || DATADOC || '|' || NUMERODOC || '|' || "
                                 "COALESCE(CODICECLI, 'null') || '|' || CODICEFORN || '|' || RAGSOC || '|' || "
                                 "DESCRIZIONEARTICOLO || '|' || QUANTITA || '|' || VALORE_INIZIALE || '|' || VALORE_TMP "
                                 "FROM SERIALI")),
              QStringLiteral("%1|2024-07-02|DCAR1|%2|1|%3|ART1|null|2024-07-01|0007|null|2000|Fornitori Srl|Articolo uno|"
                             "3.000|6.6667|6.6667")
                  .arg(seriale)
                  .arg(id)
                  .arg(lotto));
    // The serial's row is stored with it at once.
    EXPECT_EQ(memorizzate(id, "SERIALE"), seriale + QStringLiteral("|"));
    // The rows were stored together with the serial, so the window must not report them as still
    // to be saved.
    EXPECT_FALSE(f.Stato.RigheModificate);

    // A row without amount: no value.
    righe().moveTo(1);
    crea([&](TCreaSerialiForm& d) { GeneraSeriali(d, ModoGenerazioneSeriali::RigaCorrente); });
    // The second dialog was given no lot code, so the serial has no lot either: the L24 typed for
    // the first row is not carried over.
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM SERIALI WHERE NRIGACREAZIONE = 2 AND VALORE_INIZIALE IS NULL "
                                 "AND VALORE_TMP IS NULL AND IDLOTTO IS NULL")),
              QStringLiteral("1"));
}

TEST_F(SerialiDDT, AFailedSerialInsertRollsTheLotBackAndLeavesTheRowWithoutSerial)
{
    const qint64 id = nota(true);
    riga(true, id, 1, "ART1", "Articolo uno", 3, 2);
    // The constraint refuses the serial's insert, since the row's quantity is 3. The lot count of
    // 0 then proves that lot and serial belong to one transaction.
    sql(QStringLiteral("ALTER TABLE SERIALI ADD CONSTRAINT SERIALI_PROVA CHECK (QUANTITA < 0)"));
    apri(id, true);
    crea([&](TCreaSerialiForm& d) {
        d.EditCodiceLotto->setText(QStringLiteral("L9"));
        GeneraSeriali(d, ModoGenerazioneSeriali::RigaCorrente);
    });
    ASSERT_EQ(messaggi.texts().size(), 1);
    EXPECT_TRUE(messaggi.texts().front().startsWith(QStringLiteral("Errore interno durante la creazione del seriale:\r")));
    // The message must be longer than its fixed opening, which means that the database's reason
    // follows it.
    EXPECT_GT(messaggi.texts().front().size(), QStringLiteral("Errore interno durante la creazione del seriale:\r").size());
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM LOTTI")), QStringLiteral("0"));
    // Neither the row in the window nor the stored one may carry a serial that was not registered.
    EXPECT_EQ(colonna("SERIALE"), QString());
    EXPECT_EQ(memorizzate(id, "SERIALE"), QString());
}

TEST_F(SerialiDDT, ParcelsTakeTheirOwnAmountsBeforeTheValueAndAreStored)
{
    const qint64 id = nota(true);
    // Row 1 is worth 9 x 2 = 18 and splits into two parcels of 4.5 worth 9 each, so each serial's
    // value is 9 / 4.5 = 2. Computing the value before sharing out the amount would give 18 / 4.5
    // = 4.
    riga(true, id, 1, "ART1", "Articolo uno", 9, 2);
    riga(true, id, 2, "ART1", "Articolo uno", 10, 3);
    riferimento(id, 1, 77, true);
    TDDTForm& f = apri(id, true);
    crea([&](TCreaSerialiForm& d) { GeneraSeriali(d, ModoGenerazioneSeriali::RigaCorrenteSplitta, QStringLiteral("2")); });
    EXPECT_EQ(messaggi.texts(), QStringList());
    // The second parcel is added at the end as row 3, not beside its source, so row 2 keeps its
    // number.
    EXPECT_EQ(colonna("NRIGA"), QStringLiteral("1|2|3"));
    EXPECT_EQ(colonna("QUANTITAINCIFRE"), QStringLiteral("4.5|10|4.5"));
    EXPECT_EQ(colonna("IMPORTO"), QStringLiteral("9|30|9"));
    // The order reference stays on the row that was split and is not copied to the added parcel,
    // unlike the proposal, where both rows keep it.
    EXPECT_EQ(colonna("RIFMOVORD"), QStringLiteral("77||"));
    EXPECT_DOUBLE_EQ(f.FrameDDTTestoEdit1->TotaleImponibile, 48) << "the note's total stays";
    EXPECT_EQ(val(QStringLiteral("SELECT LIST(NRIGACREAZIONE || ':' || VALORE_INIZIALE, ' ') FROM "
                                 "(SELECT * FROM SERIALI ORDER BY NRIGACREAZIONE)")),
              QStringLiteral("1:2.0000 3:2.0000"));
    EXPECT_EQ(memorizzate(id, "IMPORTO"), QStringLiteral("9.0000|30.0000|9.0000"));
    EXPECT_FALSE(f.Stato.RigheModificate);

    // 10 in 3 parcels: thirds, unrounded, on the next row numbers.
    righe().moveTo(1);
    crea([&](TCreaSerialiForm& d) { GeneraSeriali(d, ModoGenerazioneSeriali::RigaCorrenteSplitta, QStringLiteral("3")); });
    plat::MemTable& t = righe();
    ASSERT_EQ(t.recordCount(), 5);
    // Positions 1, 3 and 4 are the split row and its two new parcels, with numbers 2, 4 and 5.
    // Each has to hold the full double of 10 / 3: parcels rounded to three decimals would add up
    // to 9.999.
    for (int r : {1, 3, 4}) EXPECT_DOUBLE_EQ(t.rowValue(r, t.fieldIndex(QStringLiteral("QUANTITAINCIFRE"))).toDouble(), 10.0 / 3);
    EXPECT_EQ(colonna("NRIGA"), QStringLiteral("1|2|3|4|5"));
    // Two serials from the first split and three from the second, with no number used twice.
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(DISTINCT SERIALE) FROM SERIALI")), QStringLiteral("5"));
}

TEST_F(SerialiDDT, ScaleModeLeavesTheRestEvenNegativeAndAllRowsModeNeverTakesTheLot)
{
    const qint64 id = nota(true);
    riga(true, id, 1, "ART1", "Articolo uno", 5, 2);
    apri(id, true);
    crea([&](TCreaSerialiForm& d) {
        // Three new rows of quantity 2 are taken from the 5 of the current row, which is left with
        // 5 - 6 = -1. Its amount follows, 10 - 12 = -2, so the total of the four rows is still 10.
        GeneraSeriali(d, ModoGenerazioneSeriali::DuplicaEScalaDaRigaCorrente, QStringLiteral("3"), QStringLiteral("2"));
    });
    EXPECT_EQ(messaggi.texts(), QStringList());
    EXPECT_EQ(colonna("QUANTITAINCIFRE"), QStringLiteral("-1|2|2|2"));
    EXPECT_EQ(colonna("IMPORTO"), QStringLiteral("-2|4|4|4"));
    // The current row only gives up quantity: it gets no serial, and the serials belong to the new
    // rows 2, 3 and 4.
    EXPECT_EQ(colonna("SERIALE").split(QLatin1Char('|')).front(), QString());
    EXPECT_EQ(val(QStringLiteral("SELECT LIST(NRIGACREAZIONE, ' ') FROM (SELECT * FROM SERIALI ORDER BY NRIGACREAZIONE)")),
              QStringLiteral("2 3 4"));

    // Mode 3 on a note without serials: none takes a lot, even with a code typed.
    const qint64 altra = nota(true, QStringLiteral("2"));
    riga(true, altra, 1, "ART1", "Articolo uno", 1, 2);
    riga(true, altra, 2, QString(), "Testo", 0, 0, 0);
    riga(true, altra, 3, "ART1", "Articolo uno", 2, 2);
    sql(QStringLiteral("INSERT INTO LOTTI (ID, CODICEARTICOLO, CODICELOTTO) VALUES (50, 'ART1', 'L1')"));
    apri(altra, true);
    crea([&](TCreaSerialiForm& d) {
        d.EditCodiceLotto->setText(QStringLiteral("L1"));
        // Supplier and year are cleared to match the lot just inserted, which has neither. The lot
        // therefore fits the typed data, and it is the mode that keeps it off the serials.
        d.EditFornitore->clear();
        d.EditAnnoCreazione->clear();
        GeneraSeriali(d, ModoGenerazioneSeriali::TutteLeRigheSenzaLotto);
    });
    EXPECT_EQ(messaggi.texts(), QStringList());
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM SERIALI WHERE IDLOTTO IS NULL AND IDDOCCREAZIONE = %1").arg(altra)),
              QStringLiteral("2"));
    // The text row between the two articles is passed over: it has no article, so it gets no
    // serial.
    EXPECT_EQ(memorizzate(altra, "CASE WHEN SERIALE IS NULL THEN 0 ELSE 1 END"), QStringLiteral("1|0|1"));
}

TEST_F(SerialiDDT, ATypedLotIsTakenOnlyFromTheSameArticle)
{
    sql(QStringLiteral("INSERT INTO ANAMAG (ID, CODICE, DESCRIZIONE1, UDM, CODIVA) VALUES (GEN_ID(IDANAMAGCOUNTER, 1), "
                       "'ART2', 'Articolo due', 'PZ', 22)"));
    const qint64 id = nota(true);
    riga(true, id, 1, "ART1", "Articolo uno", 1, 2);
    riga(true, id, 2, "ART1", "Articolo uno", 1, 2);
    const QString anno = QString::number(QDate::currentDate().year());
    // This lot has the same supplier, year and code as the one the dialog will ask for, and
    // differs only in its article.
    sql(QStringLiteral("INSERT INTO LOTTI (ID, CODICEARTICOLO, CODICEFORNITORE, ANNOCREAZIONE, CODICELOTTO) VALUES "
                       "(60, 'ART2', '2000', %1, 'L7')").arg(anno));
    apri(id, true);
    // The dialog's own look-up would refuse the other article's lot; the
    // command does not take it either when asked to reuse a lot code.
    auto riusa = [&](TCreaSerialiForm& d) {
        d.ImpostaModoGenerazione(ModoGenerazioneSeriali::RigaCorrente);
        d.EditCodiceLotto->setText(QStringLiteral("L7"));
        // Action and lot choice are set directly and the dialog is closed with OK, so the command
        // receives a request to reuse L7 without the look-up behind the dialog's button.
        d.Azione = AzioneSeriali::Genera;
        d.CreaLotto = false;
        d.setModalResult(plat::mrOk);
        d.close();
    };
    crea(riusa);
    // The serial is still created for row 1, only without a lot; a missing serial would give an
    // empty result instead of 0.
    EXPECT_EQ(val(QStringLiteral("SELECT COALESCE(IDLOTTO, 0) FROM SERIALI WHERE NRIGACREAZIONE = 1")), QStringLiteral("0"));

    // The other article's lot is replaced by one of ART1 with the same code. This time the dialog
    // goes its usual way, finds lot 61 and creates no second one.
    sql(QStringLiteral("DELETE FROM LOTTI"));
    sql(QStringLiteral("INSERT INTO LOTTI (ID, CODICEARTICOLO, CODICEFORNITORE, ANNOCREAZIONE, CODICELOTTO) VALUES "
                       "(61, 'ART1', '2000', %1, 'L7')").arg(anno));
    righe().moveTo(1);
    crea([&](TCreaSerialiForm& d) {
        d.EditCodiceLotto->setText(QStringLiteral("L7"));
        GeneraSeriali(d, ModoGenerazioneSeriali::RigaCorrente);
    });
    EXPECT_EQ(messaggi.texts(), QStringList());
    EXPECT_EQ(val(QStringLiteral("SELECT IDLOTTO FROM SERIALI WHERE NRIGACREAZIONE = 2")), QStringLiteral("61"));
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM LOTTI")), QStringLiteral("1")) << "no second lot written";
}

TEST_F(SerialiDDT, ProposalSplitsTheRowPerSerialRightAfterItWithTheOrderReference)
{
    const qint64 id = nota(false);
    riga(false, id, 1, "ART1", "Articolo uno", 4, 2);
    riga(false, id, 2, "ART1", "Articolo uno", 0, 2);
    riga(false, id, 3, QString(), "Testo", 0, 0, 0);
    // The reference is on the row to be split, so the test can see it arrive on both of the rows
    // that come out of it.
    riferimento(id, 1, 55);
    apri(id, false);

    // Zero quantity, then a line without warehouse.
    righe().moveTo(1);
    comandi().Proponiseriale1->trigger();
    righe().moveTo(0);
    // The warehouse is taken away while the window is open, so the refusal shows that the command
    // reads the line when it runs and not when the note is opened.
    sql(QStringLiteral("UPDATE LINEE SET MAGAZZINOCOLLEGATO = NULL WHERE NOME = 'DDT1'"));
    comandi().Proponiseriale1->trigger();
    EXPECT_EQ(messaggi.texts(), (QStringList{QStringLiteral("La riga selezionata non ha una quantità"),
                                             QStringLiteral("Linea senza magazzino assegnato")}));
    sql(QStringLiteral("UPDATE LINEE SET MAGAZZINOCOLLEGATO = 1 WHERE NOME = 'DDT1'"));
    messaggi.clear();
    {
        plat::ModalDriver drv([&](plat::Form& w) {
            auto& d = dynamic_cast<TProponiSerialeForm&>(w);
            // The two picked quantities, 1 and 3, use up the row's 4. T1 stays on the row itself
            // with amount 2, T2 goes on a new row right after it with amount 6, and the old rows 2
            // and 3 become 3 and 4.
            d.Selezione->Aggiungi(1, QStringLiteral("T1"), 1);
            d.Selezione->Aggiungi(2, QStringLiteral("T2"), 3);
            d.ButtonApplica->click();
        });
        comandi().Proponiseriale1->trigger();
    }
    EXPECT_EQ(messaggi.texts(), QStringList());
    EXPECT_EQ(colonna("NRIGA"), QStringLiteral("1|2|3|4"));
    EXPECT_EQ(colonna("SERIALE"), QStringLiteral("T1|T2||"));
    EXPECT_EQ(colonna("QUANTITAINCIFRE"), QStringLiteral("1|3|0|0"));
    EXPECT_EQ(colonna("IMPORTO"), QStringLiteral("2|6|0|0"));
    EXPECT_EQ(colonna("RIFMOVORD"), QStringLiteral("55|55||"));
    EXPECT_DOUBLE_EQ(finestra_->FrameDDTTestoEdit1->TotaleImponibile, 8) << "the note's total stays";
    EXPECT_EQ(colonna("DESCRIZIONE"), QStringLiteral("Articolo uno|Articolo uno|Articolo uno|Testo"));
    // The cursor is back on the row that was split, not on the one inserted after it.
    EXPECT_EQ(righe().recNo(), 0);
}

TEST_F(SerialiDDT, SearchFillsTheRowOnlyWithSerialsOfItsArticleAndConsultationChangesNothing)
{
    sql(QStringLiteral("INSERT INTO ANAMAG (ID, CODICE, DESCRIZIONE1, UDM, CODIVA) VALUES (GEN_ID(IDANAMAGCOUNTER, 1), "
                       "'ART2', 'Articolo due', 'PZ', 22)"));
    serialeRegistrato(QStringLiteral("S2"), QStringLiteral("ART2"));
    const qint64 id = nota(false);
    // Row 1 has no article, so a serial of any article may fill it; row 2 has ART1 and must refuse
    // S2, which belongs to ART2.
    riga(false, id, 1, QString(), "Da completare", 1, 0, 0);
    riga(false, id, 2, "ART1", "Articolo uno", 1, 2);
    apri(id, false);
    // The search opens on the row's article, when it has one.
    QStringList articoli;
    // Notes the article the search was opened with, then clears it. Otherwise the search from the
    // ART1 row would not list S2, and the command's own check of the chosen serial would not be
    // reached.
    auto scegli = [&](plat::Form& w) {
        auto& c = dynamic_cast<TCercaSerialiForm&>(w);
        articoli << c.EditArticolo->text();
        c.EditArticolo->clear();
        c.EditSeriale->setText(QStringLiteral("S2"));
        c.ButtonAttivaSel->click();
        c.ButtonRitorna->click();
    };
    {
        plat::ModalDriver drv(scegli);
        comandi().Cercaseriale1->trigger();
    }
    EXPECT_EQ(messaggi.texts(), QStringList());
    EXPECT_EQ(righe().fieldByName(QStringLiteral("SERIALE")).asString(), QStringLiteral("S2"));
    // The serial brings its article with it on a row that had none.
    EXPECT_EQ(righe().fieldByName(QStringLiteral("CODICEARTICOLO")).asString(), QStringLiteral("ART2"));
    // Closes an edit the command may have left open on the row, before the cursor moves on.
    if (righe().isEditing()) righe().post();

    righe().moveTo(1);
    {
        plat::ModalDriver drv(scegli);
        comandi().Cercaseriale1->trigger();
    }
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("È possibile selezionare solo seriali relativi all'articolo "
                                                           "\"ART1\" della riga corrente")});
    // The refused choice leaves row 2 as it was, while row 1 keeps the serial from the first
    // search.
    EXPECT_EQ(colonna("SERIALE"), QStringLiteral("S2|"));
    EXPECT_EQ(articoli, (QStringList{QString(), QStringLiteral("ART1")}));

    messaggi.clear();
    // Row 2 has no serial, so the command stops with a message. No driver is set here because no
    // window should open.
    comandi().Consultaseriale1->trigger();
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("La riga corrente non ha un seriale assegnato")});
    righe().moveTo(0);
    QString filtro;
    {
        // Consultation opens the same search window, already filtered on the row's serial. The
        // article column is checked afterwards as well, because a search that returned a serial
        // would write both.
        plat::ModalDriver drv([&](plat::Form& w) {
            auto& c = dynamic_cast<TCercaSerialiForm&>(w);
            filtro = c.EditSeriale->text();
            c.ButtonRitorna->click();
        });
        comandi().Consultaseriale1->trigger();
    }
    EXPECT_EQ(filtro, QStringLiteral("S2"));
    EXPECT_EQ(colonna("SERIALE"), QStringLiteral("S2|"));
    EXPECT_EQ(colonna("CODICEARTICOLO"), QStringLiteral("ART2|ART1"));
}

TEST_F(SerialiDDT, VirtualSerialsReplaceOnlyTheRowsTheyExpandWhereTheyStood)
{
    const qint64 id = nota(false);
    // With 1.5 the command stops at the message and does not ask for confirmation, so no answer is
    // queued.
    riga(false, id, 1, "ART1", "Articolo uno", 1.5, 2);
    apri(id, false);
    comandi().FrameDDTTestoButton1ButtonSerialiVirtualiClick();
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Ci sono quantità non intere. Non è possibile generare i seriali.")});

    // Without "BAG" a row without extension stays as it was.
    finestra_.reset();
    sql(QStringLiteral("DELETE FROM RIGHEDDT"));
    riga(false, id, 1, QString(), "Intestazione", 0, 0, 0);
    // The quantity of 2.001 lies within the tolerance for whole units, so it is accepted and gives
    // two rows of exactly 1.
    riga(false, id, 2, "ART1", "Articolo uno", 2.001, 2);
    riga(false, id, 3, QString(), "Fra le righe", 0, 0, 0);
    riga(false, id, 4, "ART1", "Con seriale", 1, 2);
    sql(QStringLiteral("UPDATE RIGHEDDT SET SERIALE = 'X9' WHERE NRIGA = 4"));
    apri(id, false);
    messaggi.clear();
    messaggi.answer(plat::mrYes);
    comandi().FrameDDTTestoButton1ButtonSerialiVirtualiClick();
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Genero i seriali virtuali?")});
    EXPECT_EQ(colonna("DESCRIZIONE"), QStringLiteral("Intestazione|Articolo uno|Fra le righe|Con seriale"));

    // With "BAG" it becomes one row per unit where it stood.
    finestra_.reset();
    // The setting is changed while no window is open, and the note is then opened again from its
    // stored rows. Those are unchanged, since the run before expanded nothing.
    impostazione("TipoBarcode", "BAG");
    apri(id, false);
    messaggi.clear();
    messaggi.answer(plat::mrYes);
    comandi().FrameDDTTestoButton1ButtonSerialiVirtualiClick();
    EXPECT_EQ(colonna("DESCRIZIONE"), QStringLiteral("Intestazione|Articolo uno|Articolo uno|Fra le righe|Con seriale"));
    EXPECT_EQ(colonna("NRIGA"), QStringLiteral("1|2|3|4|5"));
    // The new rows stand between the heading and the text that surrounded the expanded row, and
    // the rows after them move down by one number. The row that already had a serial is not
    // expanded.
    EXPECT_EQ(colonna("QUANTITAINCIFRE"), QStringLiteral("0|1|1|0|1"));
    EXPECT_EQ(colonna("IMPORTO"), QStringLiteral("0|2|2|0|2"));
    // The stored amounts come from 2.001 x 2 and 1 x 2, about 6.002, while the rows of whole units
    // give 6; the tolerance covers that difference.
    EXPECT_NEAR(finestra_->FrameDDTTestoEdit1->TotaleImponibile, 6, 0.01);
    const QStringList s = colonna("SERIALE").split(QLatin1Char('|'));
    ASSERT_EQ(s.size(), 5);
    EXPECT_TRUE(s[1].startsWith(QStringLiteral("B0XXART1")));
    // Both units come from the same row, so only the generated part can tell their serials apart.
    EXPECT_NE(s[1], s[2]);
    EXPECT_EQ(s[4], QStringLiteral("X9"));
    // Unlike the creation of registered serials, this leaves the new rows in the window, marked as
    // changed and still to be saved.
    EXPECT_TRUE(finestra_->Stato.RigheModificate);
}

TEST_F(SerialiDDT, SerialInformationShowsCodesLotAndDates)
{
    sql(QStringLiteral("UPDATE ANAMAG SET CODICE2 = 'C2', CODICE3 = 'C3' WHERE CODICE = 'ART1'"));
    serialeRegistrato(QStringLiteral("S7"), QStringLiteral("ART1"), QStringLiteral("L5"));
    const qint64 id = nota(true);
    riga(true, id, 1, "ART1", "Articolo uno", 1, 2);
    riga(true, id, 2, "ART1", "Articolo uno", 1, 2);
    riga(true, id, 3, "ART1", "Articolo uno", 1, 2);
    // Three rows for three outcomes: row 1 without a serial, row 2 with a registered one, and row
    // 3 with one that is not in the registry. The first gives a plain message, the other two open
    // the information window.
    sql(QStringLiteral("UPDATE RIGHEDDTCAR SET SERIALE = 'S7' WHERE NRIGA = 2"));
    sql(QStringLiteral("UPDATE RIGHEDDTCAR SET SERIALE = 'NESSUNO' WHERE NRIGA = 3"));
    apri(id, true);
    comandi().FrameDDTTestoButton1ButtonCod2SerialeClick();
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Seriale mancante in questa riga")});
    QStringList mostrati;
    // The driver stays in place for both turns of the loop and collects title and text joined by a
    // hash. Carriage returns are removed so that the text can be compared with plain line feeds.
    plat::ModalDriver drv([&](plat::Form& w) {
        auto& n = dynamic_cast<TNoteForm&>(w);
        mostrati << n.windowTitle() + QLatin1Char('#') + n.MemoNote->toPlainText().remove(QLatin1Char('\r'));
        n.ButtonOkCentro->click();
    });
    for (int r : {1, 2}) {
        righe().moveTo(r);
        comandi().FrameDDTTestoButton1ButtonCod2SerialeClick();
    }
    ASSERT_EQ(mostrati.size(), 2);
    EXPECT_TRUE(mostrati[0].startsWith(QStringLiteral("Informazioni#Seriale: \"S7\"\nCodice : \"ART1\"\nCodice 2: \"C2\"\n"
                                                      "Codice 3: \"C3\"\nDescrizione: \"Articolo uno\"\nLotto: \"L5\"\n"
                                                      "Data creazione: 15/03/2024\nData scadenza: 31/05/2026")))
        << mostrati[0].toStdString();
    EXPECT_EQ(mostrati[1], QStringLiteral("Informazioni#Seriale non trovato"));
}

TEST_F(SerialiDDT, QuantityChangeCallsTheLibraryOnlyForOneOrderRow)
{
    elaborazione();
    const qint64 carico = nota(true);
    riga(true, carico, 1, "ART1", "Articolo uno", 1, 2);
    apri(carico, true);
    // An incoming note is refused before its rows are looked at: the message is about the kind of
    // document, although this row has no order either.
    comandi().Modificaquantitconsincrosuordine1->trigger();
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Operazione non consentita per i DDT di carico")});

    const qint64 id = nota(false);
    riga(false, id, 1, "ART1", "Articolo uno", 1, 2);
    riga(false, id, 2, "ART1", "Articolo uno", 3, 2);
    riga(false, id, 3, "ART2", "Articolo due", 3, 2);
    // Rows 2 and 3 come from an order and row 1 does not. ART1 stands on rows 1 and 2, ART2 on row
    // 3 alone; the calls from the check page below depend on this layout.
    riferimento(id, 2, 40);
    riferimento(id, 3, 41);
    TDDTForm& f = apri(id, false);
    messaggi.clear();
    comandi().Modificaquantitconsincrosuordine1->trigger();
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("La riga selezionata non proviene da nessun ordine")});
    EXPECT_EQ(chiamate(), QStringList());

    messaggi.clear();
    righe().moveTo(1);
    comandi().Modificaquantitconsincrosuordine1->trigger();
    // The library receives the user, the note and the row number, which is 2 for position 1.
    EXPECT_EQ(chiamate(), QStringList{QStringLiteral("ShowModQEvasaDDTForm|%1|%2|2").arg(utente).arg(id)});
    // After the call the window shows the text page with the same row current, although the
    // library may have changed the stored rows.
    EXPECT_EQ(f.NoteBook->currentIndex(), TEditorDocumento::PaginaTesto);
    EXPECT_EQ(righe().fieldByName(QStringLiteral("NRIGA")).asInteger(), 2);

    // From the check page: an article on two rows, then a row typed by hand.
    libreria.function<void (*)()>("VelmoElabProvaAzzera")();
    messaggi.clear();
    bool salvata = false;
    // ART1 is refused because it is on two rows, even though only one of them has an order
    // reference. The second call stands for a row typed by hand and finds no row. Neither may run
    // the save callback or reach the library.
    comandi().Modificaquantitconsincrosuordine2Click(true, QStringLiteral("ART1"), QString(), [&] { return salvata = true; });
    comandi().Modificaquantitconsincrosuordine2Click(false, QString(), QString());
    EXPECT_EQ(messaggi.texts(),
              (QStringList{QStringLiteral("Attenzione: nel documento sono presenti più righe con riferimento all'articolo "
                                          "\"ART1\": non sarà pertanto possibile effettuare questa operazione dalla "
                                          "verifica barcode, ma sarà consentita solo nel testo del documento"),
                           QStringLiteral("Nessuna riga presente")}));
    EXPECT_FALSE(salvata);
    EXPECT_EQ(chiamate(), QStringList());
    messaggi.clear();
    bool ricaricata = false;
    // ART2 identifies row 3 alone, so the change goes through. The save callback returns true,
    // which lets the command go on to the library, and the reload callback has run by the time the
    // command returns.
    comandi().Modificaquantitconsincrosuordine2Click(true, QStringLiteral("ART2"), QString(), [&] { return salvata = true; },
                                                     [&] { ricaricata = true; });
    EXPECT_EQ(messaggi.texts(), QStringList());
    EXPECT_TRUE(salvata && ricaricata);
    EXPECT_EQ(chiamate(), QStringList{QStringLiteral("ShowModQEvasaDDTForm|%1|%2|3").arg(utente).arg(id)});
}

// ---------------------------------------------------------------- labels on a private print server

using EtichetteSerialiDDT = testing_support::EtichetteSerialiProva<SerialiDDT>;

TEST_F(EtichetteSerialiDDT, PrintInAllRowsModesSendsEveryRowsSerialInRowOrderToTheNamedQueue)
{
    // B2 goes on row 1 and A1 on row 3, so that printing in row order differs from alphabetical
    // order. Only B2 has a lot.
    serialeRegistrato(QStringLiteral("B2"), QStringLiteral("ART1"), QStringLiteral("L5"));
    serialeRegistrato(QStringLiteral("A1"), QStringLiteral("ART1"));
    const qint64 id = nota(true);
    riga(true, id, 1, "ART1", "Articolo uno", 1, 2);
    riga(true, id, 2, QString(), "Testo", 0, 0, 0);
    riga(true, id, 3, "ART1", "Articolo uno", 1, 2);
    sql(QStringLiteral("UPDATE RIGHEDDTCAR SET SERIALE = 'B2' WHERE NRIGA = 1"));
    sql(QStringLiteral("UPDATE RIGHEDDTCAR SET SERIALE = 'A1' WHERE NRIGA = 3"));
    TDDTForm& f = apri(id, true);
    // An ASSERT inside a helper leaves only that helper, so this wrapper is needed to end the test
    // when the label model cannot be prepared.
    ASSERT_NO_FATAL_FAILURE(modelloEtichetta(f.Contesto()));
    auto stampaRighe = [&](ModoGenerazioneSeriali modo) { crea([&](TCreaSerialiForm& d) { stampa(d, modo); }); };
    stampaRighe(ModoGenerazioneSeriali::TutteLeRigheSenzaLotto);
    // In the mode without lots the lot field stays empty even for B2, which has one. The text row
    // gives no label.
    const QByteArray senzaLotto = "B2|\r\nA1|\r\n";
    EXPECT_EQ(cups_->waitOutput(QStringLiteral("Etichette"), senzaLotto.size()), senzaLotto);
    messaggi.clear();
    stampaRighe(ModoGenerazioneSeriali::TutteLeRigheConLotto);
    const QByteArray conLotto = "B2|L5\r\nA1|\r\n";
    // The queue's output accumulates, so the second wait asks for the length of both jobs and
    // compares them joined together.
    EXPECT_EQ(cups_->waitOutput(QStringLiteral("Etichette"), senzaLotto.size() + conLotto.size()), senzaLotto + conLotto);
    EXPECT_EQ(messaggi.texts(), QStringList());
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM SERIALI")), QStringLiteral("2")) << "printing creates nothing";
}

} // namespace
