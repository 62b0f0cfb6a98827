// The row serials of a purchase invoice in their modes, through the serial
// windows the invoice tools open: the creation refused for corrections and
// rows without article, the current row, the parcels, a failed run put
// back, and the labels sent to a private print server.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

#include "documents/invoices/editor/FattureForm.h"
#include "documents/invoices/rows/FrameFattureTestoEdit.h"
#include "framework/db/Schema.h"
#include "picking/data/SchemaPicking.h"
#include "picking/seriali/CreaSerialiForm.h"
#include "picking/seriali/RegistraSeriali.h"
#include "picking/seriali/tests/SerialiProva.h"
#include "platform/data/MemTable.h"
#include "platform/format/Format.h"
#include "platform/print/tests/CupsPrivato.h"
#include "platform/ui/Form.h"
#include "production/data/SchemaProduzione.h"
#include "testing/documents/FinestraFattureProva.h"

using namespace warf;
using testing_support::GeneraSeriali;

namespace {

// Runs the serial commands of a purchase invoice on a test archive and then compares three places:
// the rows in the editor, the stored rows and the SERIALI register. Invoices are written to the
// archive before the editor opens on them; `crea` then triggers the menu action and hands the
// modal dialog to the test. Messages are collected as they come, so clearing them separates one
// step from the next. The label test takes this same fixture through a template that adds a
// private print server.
class SerialiFatture : public testing_support::FinestraFattureProva {
protected:
    void SetUp() override
    {
        plat::setLibraryFormats();
        FinestraFattureProva::SetUp();
        // The picking and production tables and the serial counter go onto the archive that the
        // base SetUp prepared, so this step has to follow it.
        inst.companyStep(QStringLiteral("SerialiFatture"), [&] {
            Schema s;
            DichiaraSchemaPicking(s);
            DichiaraSchemaProduzione(s);
            inst.applyCompanySchema(s);
            sql(QStringLiteral("CREATE SEQUENCE SERIALE_COUNTER"));
        });
        RegistraFinestreSeriali();
    }
    void TearDown() override
    {
        // Windows are closed first, while the archive they were opened on is still there.
        finestre.clear();
        FinestraFattureProva::TearDown();
    }
    // Declaring `sql` here hides the base's by name, so both forms are needed: a plain literal is
    // read as UTF-8, a QString passes through unchanged.
    void sql(const char* s) { FinestraFattureProva::sql(QString::fromUtf8(s)); }
    void sql(const QString& s) { FinestraFattureProva::sql(s); }
    // "Crea seriale" with the dialog filled by `compila`, which presses its button.
    void crea(TFattureForm& f, const std::function<void(TCreaSerialiForm&)>& compila)
    {
        // The driver must exist before the trigger, because the action opens the dialog modally
        // and returns after it closes. A window of another type makes the reference cast throw,
        // which fails the test.
        plat::ModalDriver drv([&](plat::Form& w) { compila(dynamic_cast<TCreaSerialiForm&>(w)); });
        f.Creaseriale1->trigger();
    }
};

TEST_F(SerialiFatture, SerialCreationRefusesCorrectionTypesAndRowsWithoutArticle)
{
    // Invoice 0001 has a text row without article, 0002 an article row and 0003 no rows at all, so
    // each refusal has one possible cause.
    const qint64 testi = testataFattura(true, QStringLiteral("0001"));
    rigaFattura(true, testi, 1, QString(), "Solo testo", 0, 0, 0);
    const qint64 id = testataFattura(true, QStringLiteral("0002"));
    rigaFattura(true, id, 1, "ART1", "Articolo uno", 1, 1);
    const qint64 vuota = testataFattura(true, QStringLiteral("0003"));
    struct Caso {
        qint64 id;
        const char* avviso;
    };
    for (const Caso& c : {Caso{vuota, "Nessuna riga presente"}, Caso{testi, "Nessuna riga con articolo"}}) {
        SCOPED_TRACE(c.avviso);
        TFattureForm& f = righe(c.id, true);
        messaggi.clear();
        bool aperto = false;
        // The dialog is not expected here. Should it open, the callback records that and closes
        // it, so the test fails instead of waiting on a modal window.
        crea(f, [&](TCreaSerialiForm& d) {
            aperto = true;
            d.ButtonChiudi->click();
        });
        EXPECT_FALSE(aperto);
        EXPECT_EQ(messaggi.texts(), QStringList{QString::fromUtf8(c.avviso)});
        finestre.clear();
    }
    // Changed after the loop, otherwise the two refusals above could have been answered with the
    // correction message. Invoice 0002 has a valid row, which leaves the type as the one reason to
    // refuse.
    sql("UPDATE TIPIDOC SET RETTIFICA = '1' WHERE TIPODOCUMENTO = 'FTA'");
    TFattureForm& f = righe(id, true);
    messaggi.clear();
    crea(f, [&](TCreaSerialiForm& d) { d.ButtonChiudi->click(); });
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Tipo documento di rettifica: non è consentito creare seriali")});
    // Consultation of a row without serial.
    messaggi.clear();
    f.Consultaseriale1->trigger();
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("La riga corrente non ha un seriale assegnato")});
    // Sales invoices create none.
    EXPECT_FALSE(finestra(false).Creaseriale1->isEnabled());
}

TEST_F(SerialiFatture, CurrentRowModeRegistersTheSerialWithTheRowsPageAndStoresTheRows)
{
    const qint64 id = testataFattura(true, QStringLiteral("0007"), QDate(2024, 7, 1));
    // Quantity 6 at price 6: the single serial below takes the whole quantity and a unit value of
    // 6.
    rigaFattura(true, id, 1, "ART1", "Articolo uno", 6, 6);
    TFattureForm& f = righe(id, true);
    crea(f, [&](TCreaSerialiForm& d) { GeneraSeriali(d, ModoGenerazioneSeriali::RigaCorrente); });
    EXPECT_EQ(messaggi.texts(), QStringList());
    const QString seriale = colonna(f, "SERIALE");
    ASSERT_FALSE(seriale.isEmpty());
    // One NULL would turn the whole concatenation into NULL, hence the COALESCE on the lot and on
    // the customer, both empty for this invoice.
    EXPECT_EQ(val(QStringLiteral("SELECT SERIALE || '|' || LINEACREAZIONE || '|' || IDDOCCREAZIONE || '|' || NRIGACREAZIONE "
                                 "|| '|' || COALESCE(IDLOTTO, 0) || '|' || CODICEARTICOLO || '|' || DATADOC || '|' || "
                                 "NUMERODOC || '|' || COALESCE(CODICECLI, 'null') || '|' || CODICEFORN || '|' || RAGSOC "
                                 "|| '|' || QUANTITA || '|' || VALORE_INIZIALE || '|' || VALORE_TMP FROM SERIALI")),
              QStringLiteral("%1|FCAR1|%2|1|0|ART1|2024-07-01|0007|null|2000|Fornitori Srl|6.000|6.0000|6.0000")
                  .arg(seriale)
                  .arg(id));
    // `colonna` reads the editor's rows and `memorizzate` the archive, so equality shows that the
    // run stored the rows itself.
    EXPECT_EQ(memorizzate(id, "SERIALE"), seriale);
    EXPECT_FALSE(f.TestoModificato);
}

TEST_F(SerialiFatture, ParcelModesComputeEachAmountBeforeTheValueAndKeepTheRest)
{
    const qint64 id = testataFattura(true);
    rigaFattura(true, id, 1, "ART1", "Articolo uno", 9, 4);
    TFattureForm& f = righe(id, true);
    crea(f, [&](TCreaSerialiForm& d) { GeneraSeriali(d, ModoGenerazioneSeriali::RigaCorrenteSplitta, QStringLiteral("3")); });
    EXPECT_EQ(messaggi.texts(), QStringList());
    // Quantity 9 in 3 parcels gives 3 each, and 3 x 4 makes an amount of 12.
    EXPECT_EQ(memorizzate(id, "QUANTITA || ':' || IMPORTO"), QStringLiteral("3.0000:12.0000|3.0000:12.0000|3.0000:12.0000"));
    // The value is 12 / 3 = 4 per unit. Taken from the undivided amount of 36 it would have come
    // out at 12.
    EXPECT_EQ(val(QStringLiteral("SELECT LIST(NRIGACREAZIONE || ':' || VALORE_INIZIALE, ' ') FROM "
                                 "(SELECT * FROM SERIALI ORDER BY NRIGACREAZIONE)")),
              QStringLiteral("1:4.0000 2:4.0000 3:4.0000"));
    EXPECT_FALSE(f.TestoModificato);

    // Mode 2: 8 less two parcels of 3 leaves 2 without serial.
    const qint64 altra = testataFattura(true, QStringLiteral("0002"));
    rigaFattura(true, altra, 1, "ART1", "Articolo uno", 8, 4);
    finestre.clear();
    TFattureForm& g = righe(altra, true);
    crea(g, [&](TCreaSerialiForm& d) {
        GeneraSeriali(d, ModoGenerazioneSeriali::DuplicaEScalaDaRigaCorrente, QStringLiteral("2"), QStringLiteral("3"));
    });
    EXPECT_EQ(messaggi.texts(), QStringList());
    // The remainder stays on the first row with 2 x 4 = 8 and no serial; the parcels follow with
    // 12 each, so the total is still 32.
    EXPECT_EQ(memorizzate(altra, "QUANTITA || ':' || IMPORTO || ':' || CASE WHEN SERIALE IS NULL THEN 0 ELSE 1 END"),
              QStringLiteral("2.0000:8.0000:0|3.0000:12.0000:1|3.0000:12.0000:1"));
}

TEST_F(SerialiFatture, AFailedRunPutsBackTheRowsAndLeavesNoSerial)
{
    const qint64 id = testataFattura(true);
    rigaFattura(true, id, 1, "ART1", "Articolo uno", 2, 5);
    rigaFattura(true, id, 2, "ART1", "Articolo uno", 3, 5);
    // The second serial of a run is refused: row 2 in mode 3, the copy
    // (row 3) in mode 1.
    sql("ALTER TABLE SERIALI ADD CONSTRAINT SERIALE_RIFIUTATO CHECK (NRIGACREAZIONE < 2)");
    TFattureForm& f = righe(id, true);
    // Row 1 passes the constraint and row 2 breaks it, so an empty register proves that the serial
    // already inserted was undone.
    crea(f, [&](TCreaSerialiForm& d) { GeneraSeriali(d, ModoGenerazioneSeriali::TutteLeRigheSenzaLotto); });
    // Fatal on purpose: the next lines call front(), which needs a message to be there.
    ASSERT_EQ(messaggi.texts().size(), 1);
    EXPECT_TRUE(messaggi.texts().front().startsWith(QStringLiteral("Errore interno durante la creazione del seriale:\r")));
    EXPECT_TRUE(messaggi.texts().front().contains(QStringLiteral("SERIALE_RIFIUTATO")));
    EXPECT_EQ(val("SELECT COUNT(*) FROM SERIALI"), QStringLiteral("0"));
    // Two rows joined by a bar, both with an empty serial.
    EXPECT_EQ(colonna(f, "SERIALE"), QStringLiteral("|"));
    EXPECT_FALSE(f.TestoModificato);

    // Mode 1 failing on its second parcel (the copy, row 3): the split is
    // taken back too.
    messaggi.clear();
    // Back to row 1, the row to split, wherever the failed run left the cursor.
    tabella(f).moveTo(0);
    crea(f, [&](TCreaSerialiForm& d) { GeneraSeriali(d, ModoGenerazioneSeriali::RigaCorrenteSplitta, QStringLiteral("2")); });
    ASSERT_EQ(messaggi.texts().size(), 1);
    // The split into 1 and 1 had added row 3; the old numbers and quantities show that the copy is
    // gone and row 1 is whole again.
    EXPECT_EQ(colonna(f, "NRIGA"), QStringLiteral("1|2"));
    EXPECT_EQ(colonna(f, "QUANTITA"), QStringLiteral("2|3"));
    EXPECT_EQ(colonna(f, "SERIALE"), QStringLiteral("|"));
    EXPECT_EQ(val("SELECT COUNT(*) FROM SERIALI"), QStringLiteral("0"));
    EXPECT_EQ(memorizzate(id, "QUANTITA || COALESCE(SERIALE, '-')"), QStringLiteral("2.0000-|3.0000-"));
}

// ---------------------------------------------------------------- labels on a private print server

using EtichetteSerialiFatture = testing_support::EtichetteSerialiProva<SerialiFatture>;

TEST_F(EtichetteSerialiFatture, PrintInAllRowsWithoutLotModeSendsEveryRowsSerialWithoutLotData)
{
    const QString lotto = val("SELECT GEN_ID(IDLOTTICOUNTER, 1) FROM RDB$DATABASE");
    sql(QStringLiteral("INSERT INTO LOTTI (ID, CODICEARTICOLO, CODICELOTTO) VALUES (%1, 'ART1', 'L5')").arg(lotto));
    // B2 belongs to lot L5 and A1 to none, so a label that printed lot data would differ for B2.
    sql(QStringLiteral("INSERT INTO SERIALI (ID, SERIALE, CODICEARTICOLO, IDLOTTO) VALUES (GEN_ID(IDSERIALICOUNTER, 1), "
                       "'B2', 'ART1', %1)")
            .arg(lotto));
    sql("INSERT INTO SERIALI (ID, SERIALE, CODICEARTICOLO) VALUES (GEN_ID(IDSERIALICOUNTER, 1), 'A1', 'ART1')");
    const qint64 id = testataFattura(true);
    rigaFattura(true, id, 1, "ART1", "Articolo uno", 1, 2);
    rigaFattura(true, id, 2, QString(), "Testo", 0, 0, 0);
    rigaFattura(true, id, 3, "ART1", "Articolo uno", 1, 2);
    // The filter on rows 1 and 3 matters: without it the text row would receive A1 as well.
    sql(QStringLiteral("UPDATE RIGHEFATTURECAR SET SERIALE = IIF(NRIGA = 1, 'B2', 'A1') WHERE CODICEFATTURA = %1 AND "
                       "NRIGA IN (1, 3)")
            .arg(id));
    TFattureForm& f = righe(id, true);
    // The helper's own assertion ends just the helper; this wrapper ends the test too when the
    // template cannot be written.
    ASSERT_NO_FATAL_FAILURE(modelloEtichetta(f.Contesto()));
    crea(f, [&](TCreaSerialiForm& d) { stampa(d, ModoGenerazioneSeriali::TutteLeRigheSenzaLotto); });
    // B2 comes before A1, which is row order and not alphabetical order. The text row gives no
    // label, the lot stays blank even for B2, and the template's line feed arrives as CR LF.
    const QByteArray senzaLotto = "B2|\r\nA1|\r\n";
    EXPECT_EQ(cups_->waitOutput(QStringLiteral("Etichette"), senzaLotto.size()), senzaLotto);
    EXPECT_EQ(messaggi.texts(), QStringList());
    EXPECT_EQ(val("SELECT COUNT(*) FROM SERIALI"), QStringLiteral("2")) << "printing creates nothing";
}

} // namespace
