// Barcode entry on the rows page of the customer-order window and the
// barcode check of the stored order, on a temporary archive: the barcode
// mode, serial scans under the serial personalisation (length rule,
// uniqueness, the classification dialog and the second decoding), the
// import of serial barcodes from a file, article codes with and without
// the deduced extension, and the verification page with its counts,
// colours and leaving rule.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <memory>
#include <vector>

#include "documents/core/lert/DMLert.h"
#include "documents/core/lookup/DecClassKelv.h"
#include "documents/customer_orders/editor/BarcodeVerOrdC.h"
#include "documents/customer_orders/editor/OrdCForm.h"
#include "documents/customer_orders/rows/BarraRigheOrdC.h"
#include "documents/customer_orders/rows/FrameOrdCTestoEdit.h"
#include "framework/context/TabXForm.h"
#include "platform/data/MemTable.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"
#include "testing/documents/FinestraOrdiniProva.h"

using namespace warf;

// The test library finds this by argument-dependent lookup, so it has to stand in the global
// namespace next to QString. With it a failed comparison prints the text in quotes, and trailing
// blanks, which matter in these barcodes, can be seen.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Serial barcodes of layout 2 ("Standard3"): group AB, season 24, model
// MMMM, variant VVVV, size " M ", then the serial number.
const QString kSeriale1 = QStringLiteral("AB24MMMMVVVV M  0000001");
// It differs from the first serial in the last digit alone, so both decode to the same code and
// extension. Both are 23 characters long, and in the expected rows the extension is "M" followed
// by two blanks.
const QString kSeriale2 = QStringLiteral("AB24MMMMVVVV M  0000002");
// Its model is not classified: it cannot be decoded.
const QString kSerialeIgnoto = QStringLiteral("AB24QQQQVVVV M  0000003");

// Common ground of the barcode tests. A test first writes settings, classifications and rows into
// the archive, then opens the window with righe(), scans, and compares messages and in-memory
// rows. Data written after the window is open may need its transaction restarted before it is
// seen.
class BarcodeOrdCTest : public testing_support::FinestraOrdiniProva {
protected:
    void SetUp() override
    {
        // The formats are set before the base set-up, so they already hold for whatever is built
        // there. The user parameter comes after it, because it goes through the inherited archive
        // and user.
        plat::setLibraryFormats();
        FinestraOrdiniProva::SetUp();
        inst.setUserParameter(utente, QStringLiteral("DITTA"), QStringLiteral("UltimaLineaORDC"), QStringLiteral("ORD"));
    }
    void TearDown() override
    {
        FinestraOrdiniProva::TearDown();
    }
    // The window on the rows page of the order, shown.
    TOrdCForm& righe(qint64 id) { return FinestraOrdiniProva::righe(id, true); }
    // The serial personalisation with the classifications of kSeriale1.
    void personalizzazioneSeriali(const QString& composizione = QStringLiteral("Standard3"))
    {
        // An empty argument leaves CompSeriali unset, which the length test uses as composition
        // type 0. The four classifications cover AB, 24, MMMM and VVVV, so any serial with those
        // parts can be decoded.
        impostazione("ModelloPersonalizzazioni", "KELV2012");
        if (!composizione.isEmpty()) impostazione("CompSeriali", composizione);
        classif(1, 1, "AB", "Gruppo");
        classif(2, 10, "24", "ESTATE24");
        classif(3, 20, "MMMM", "Camicia");
        classif(4, 30, "VVVV", "blu");
    }
    // Adds one entry at a level: 1 is the group, 2 the season, 3 the model, 4 the variant. The
    // first text is the part as it stands in the barcode, the second is the long text. The old
    // layout builds the article code from the long text, while Standard3 keeps the short one.
    void classif(int livello, int codice, const char* descr, const char* descr1, const char* collegamento = nullptr)
    {
        // The three texts are replaced in one call, so a percent sign inside one of them is not
        // taken for a placeholder. The quotes around the link are part of its value, since a
        // missing link must become a bare NULL.
        sql(QStringLiteral("INSERT INTO CLASSIFICAZIONE%1 (CODICE, DESCRIZIONE, DESCRIZIONE1, CODICECOLLEGAMENTO) "
                           "VALUES (%2, '%3', '%4', %5)")
                .arg(livello)
                .arg(codice)
                .arg(QLatin1String(descr), QLatin1String(descr1),
                     collegamento ? QStringLiteral("'%1'").arg(QLatin1String(collegamento)) : QStringLiteral("NULL")));
    }
    // Registers an article. An empty extension is stored as NULL, not as an empty text, and the id
    // comes from the generator, so calls need no numbering of their own.
    void articolo(const QString& codice, const QString& estensione, const QString& descrizione)
    {
        sql(QStringLiteral("INSERT INTO ANAMAG (ID, CODICE, ESTENSIONE, DESCRIZIONE1, UDM, CODIVA) "
                           "VALUES (GEN_ID(IDANAMAGCOUNTER, 1), '%1', %2, '%3', 'PZ', 22)")
                .arg(codice, estensione.isEmpty() ? QStringLiteral("NULL") : QLatin1Char('\'') + estensione + QLatin1Char('\''),
                     descrizione));
    }
    // A scan as a scanner types it: the text, then Enter.
    static void scansiona(QLineEdit* box, const QString& testo)
    {
        // sendEvent delivers the key at once and returns after it was handled, so the caller can
        // check rows and messages on the next line. It does not take ownership of the event, which
        // is why a local one will do.
        box->setText(testo);
        QKeyEvent invio(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(box, &invio);
    }
    // Scans into the box of the rows page. The verification page has a box of its own, which its
    // tests pass to the other overload.
    static void scansiona(TOrdCForm& f, const QString& testo) { scansiona(f.FrameOrdCTestoButton1->EditBarcode, testo); }
    // "NRIGA CODE/EXTENSION QUANTITY SERIAL" of every in-memory row.
    static QStringList elenco(TOrdCForm& f) { return testing_support::ElencoRigheSeriali(f.FrameOrdCTestoEdit1->Righe()); }
    // True when the next scan can follow: the box is empty and holds the focus. The form's
    // focusWidget() is asked, not the application's, because it answers even when the window is
    // not the active one.
    static bool pronto(TOrdCForm& f)
    {
        QLineEdit* box = f.FrameOrdCTestoButton1->EditBarcode;
        return box->text().isEmpty() && f.focusWidget() == box;
    }
    // Writes the import file and returns its path. The name is the same on each call, so a second
    // file replaces the first, and an import must be over before the next call. The file is
    // flushed and closed when f goes out of scope on return.
    QString file(const QByteArray& testo)
    {
        const QString p = dir.filePath(QStringLiteral("barcode.txt"));
        QFile f(p);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(testo);
        return p;
    }

    // As a member it exists before SetUp and outlives TearDown. Messages add up until clear(), so
    // tests clear it before the step whose exact list they compare. Replies to questions are set
    // with answer() before the action that asks.
    plat::ScriptedMessages messaggi;
    QTemporaryDir dir;
};

// ---------------------------------------------------------------- barcode mode

TEST_F(BarcodeOrdCTest, BarcodeModeTakesRowEditingAwayAndGivesItBack)
{
    const qint64 id = ordine();
    rigaOrdine(id, 1, "ART3", "Articolo tre", 1, 10);
    TOrdCForm& f = righe(id);
    TFrameOrdCTestoButton& b = *f.FrameOrdCTestoButton1;
    TFrameOrdCTestoEdit& e = *f.FrameOrdCTestoEdit1;
    EXPECT_TRUE(b.EditBarcode->isHidden());

    // The same button enters and leaves the mode, so each click in this test flips the state.
    b.ButtonBarcode->click();
    EXPECT_TRUE(f.ModoBarcode());
    EXPECT_FALSE(b.EditBarcode->isHidden());
    EXPECT_TRUE(pronto(f));
    // The verification button is among those switched off. Tests that go from scanning to saving
    // or to the verification must therefore leave the mode first.
    for (QWidget* w : std::initializer_list<QWidget*>{b.ButtonNuovo, b.ButtonMemorizza, b.ButtonElimina, b.ButtonAzzera,
                                                      b.ButtonBarcodeVer, e.EditCodiceArticolo, e.EditQuantita})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    for (QWidget* w : std::initializer_list<QWidget*>{b.ButtonChiudi, b.ButtonBarcode, b.EditBarcode})
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    // Disabling the edit boxes is not enough: the grid could still be typed in, so the model
    // itself must report its cell as not editable.
    EXPECT_FALSE(f.GridTesto->model()->flags(f.GridTesto->model()->index(0, 1)) & Qt::ItemIsEditable);

    b.ButtonBarcode->click();
    EXPECT_FALSE(f.ModoBarcode());
    for (QWidget* w : std::initializer_list<QWidget*>{b.ButtonNuovo, b.ButtonMemorizza, b.ButtonBarcodeVer,
                                                      e.EditCodiceArticolo, e.EditQuantita})
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(" | ").toStdString();

    // Leaving the rows in the mode ends it: the rows open again as usual.
    b.ButtonBarcode->click();
    // An assertion that stops the test, because the checks on reopening mean nothing if the rows
    // page did not close.
    ASSERT_TRUE(f.ChiudiRighe());
    EXPECT_FALSE(f.ModoBarcode());
    f.VaiAlTesto();
    EXPECT_TRUE(b.ButtonNuovo->isEnabled());
    EXPECT_TRUE(e.EditCodiceArticolo->isEnabled());
    EXPECT_TRUE(b.EditBarcode->isHidden());
}

// Both ways in are tried on an order that is read-only: the mode button and the import handler.
// Each has to answer with the same message, hence the two equal texts.
TEST_F(BarcodeOrdCTest, ReadOnlyRowsRefuseTheBarcodeModeAndTheFileImport)
{
    const qint64 id = ordine();
    rigaOrdine(id, 1, "ART3", "Articolo tre", 1, 10);
    // Set before the window opens, so that the rows are read-only from the start. The assertion
    // below confirms it, since otherwise the refusals would prove nothing.
    sql(QStringLiteral("UPDATE ORDC SET SCARICATO = 1 WHERE ID = %1").arg(id));
    TOrdCForm& f = righe(id);
    ASSERT_TRUE(f.TestoSolaLettura());
    bool chiesto = false;
    // Stands in for the file dialog and records that it was called. The flag must stay false: the
    // read-only check comes before the user is asked for a file.
    f.ScegliFileBarcode = [&] {
        chiesto = true;
        return QString();
    };
    messaggi.clear();
    f.FrameOrdCTestoButton1->ButtonBarcode->click();
    // The handler is called directly, so its own check is tested whatever the state of the button.
    f.FrameOrdCTestoButton1ButtonBarcodeFileClick();
    EXPECT_EQ(messaggi.texts(), (QStringList{"Testo in sola lettura", "Testo in sola lettura"}));
    EXPECT_FALSE(f.ModoBarcode());
    EXPECT_FALSE(chiesto);
}

// ---------------------------------------------------------------- serial barcodes

TEST_F(BarcodeOrdCTest, SerialScansAreRefusedByLengthAndByASerialAlreadyInTheRows)
{
    // The valid length here is 23. The cases below are one character short (22), one too long
    // (24), and a scan of the right length whose serial is already in row 1.
    personalizzazioneSeriali(QString());   // composition type 0
    const qint64 id = ordine();
    rigaOrdine(id, 1, "ART3", "Articolo tre", 1, 10, 22, kSeriale1);
    rigaOrdine(id, 2, "ART4", "Articolo quattro", 1, 10);
    TOrdCForm& f = righe(id);
    f.FrameOrdCTestoButton1->ButtonBarcode->click();
    // Row 2 is current: the serial of row 1 is found all the same.
    f.FrameOrdCTestoEdit1->Righe().last();
    // Taken after the move to the last row and before any scan. A refused scan must leave this
    // list as it is, with no half-filled new row.
    const QStringList prima = elenco(f);
    const struct {
        QString scan, messaggio;
    } casi[] = {
        {kSeriale2.left(22), QStringLiteral("Lunghezza barcode AB24MMMMVVVV M  000000 non valida")},
        {kSeriale2 + QLatin1Char('9'), QStringLiteral("Lunghezza barcode AB24MMMMVVVV M  00000029 non valida")},
        {kSeriale1,
         QString::fromUtf8("Il barcode AB24MMMMVVVV M  0000001 è già stato inserito nel documento corrente")},
    };
    // Each refusal must give exactly one message, change no row, and leave the box empty and
    // focused, so that the scanner can go on without the mouse.
    for (const auto& c : casi) {
        messaggi.clear();
        scansiona(f, c.scan);
        EXPECT_EQ(messaggi.texts(), QStringList{c.messaggio}) << c.scan.toStdString();
        EXPECT_EQ(elenco(f), prima) << c.scan.toStdString();
        EXPECT_TRUE(pronto(f)) << c.scan.toStdString();
    }
}

// The type is one less than the digit in the setting: Standard2 is type 1, Standard3 type 2,
// Standard5 type 4. The scan has 22 characters, a length that type 0 refuses.
TEST_F(BarcodeOrdCTest, CompositionTypesOneAndFourHaveNoLengthRule)
{
    for (const char* tipo : {"Standard2", "Standard5"}) {
        // Each round starts without the settings of the one before: CompSeriali is deleted here,
        // the personalisation model at the end of the loop. Otherwise the second round could still
        // run with the first type.
        sql(QStringLiteral("DELETE FROM TABX WHERE NOME = 'CompSeriali'"));
        impostazione("ModelloPersonalizzazioni", "KELV2012");
        impostazione("CompSeriali", tipo);
        const qint64 id = ordine();
        TOrdCForm& f = righe(id);
        f.FrameOrdCTestoButton1->ButtonBarcode->click();
        messaggi.clear();
        scansiona(f, kSerialeIgnoto.left(22));
        // Not refused by its length: the decoder had it, and could not decode it.
        EXPECT_EQ(messaggi.find(QStringLiteral("Lunghezza barcode")), -1) << tipo;
        EXPECT_NE(messaggi.find(QString::fromUtf8("Non è stato possibile decodificare correttamente il barcode ") +
                                kSerialeIgnoto.left(22) + QStringLiteral(" inserito")),
                  -1)
            << tipo << ' ' << messaggi.texts().join(" | ").toStdString();
        EXPECT_TRUE(elenco(f).isEmpty()) << tipo;
        EXPECT_TRUE(pronto(f)) << tipo;
        sql(QStringLiteral("DELETE FROM TABX WHERE NOME = 'ModelloPersonalizzazioni'"));
    }
}

// Both scans give the same article code and extension, yet they must not be merged into one row of
// quantity 2: each piece keeps its own serial, so there are two rows of 1.
TEST_F(BarcodeOrdCTest, EachSerialBecomesARowThatIsStoredWithItsSerial)
{
    personalizzazioneSeriali();
    const qint64 id = ordine();
    TOrdCForm& f = righe(id);
    f.FrameOrdCTestoButton1->ButtonBarcode->click();
    messaggi.clear();
    scansiona(f, kSeriale1);
    scansiona(f, kSeriale2);
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(" | ").toStdString();
    EXPECT_EQ(elenco(f), (QStringList{"1 AB24MMMMVVVV/M   1 " + kSeriale1, "2 AB24MMMMVVVV/M   1 " + kSeriale2}));
    EXPECT_TRUE(f.TestoModificato);
    EXPECT_TRUE(pronto(f));
    // The same serial again is refused before the decoder counts it.
    scansiona(f, kSeriale2);
    EXPECT_EQ(messaggi.texts().size(), 1);
    EXPECT_EQ(elenco(f).size(), 2);

    // The mode is left first because saving is disabled in it, and click() on a disabled button
    // does nothing: the query below would then find no stored rows.
    f.FrameOrdCTestoButton1->ButtonBarcode->click();
    f.FrameOrdCTestoButton1->ButtonMemorizza->click();
    // The rows are ordered in the inner select, because LIST joins the values in the order in
    // which it receives them.
    EXPECT_EQ(val(QStringLiteral("SELECT LIST(SERIALE, ',') FROM (SELECT SERIALE FROM RIGHEORDC WHERE "
                                 "CODICEDOCUMENTO = %1 ORDER BY NRIGA)")
                      .arg(id)),
              kSeriale1 + QLatin1Char(',') + kSeriale2);
}

// The first decoding fails for lack of group and season, the dialog supplies them, and the same
// scan is decoded again without being repeated by the user. The second half switches the dialog
// off and expects the plain message.
TEST_F(BarcodeOrdCTest, AnUndecodedSerialOpensTheClassificationDialogAndIsDecodedAgain)
{
    // The old layout (type 0): the group is "AB" (long text "ABB"), the
    // season "24" ("E24X"), model and variant follow; the size is "042".
    impostazione("ModelloPersonalizzazioni", "KELV2012");
    // The code is made of the long texts and the unclassified parts as scanned: ABB + E24X + MOD1
    // + VAR1, with extension 042. As the article is already registered, model and variant need no
    // classification here.
    articolo(QStringLiteral("ABBE24XMOD1VAR1"), QStringLiteral("042"), QStringLiteral("Giacca"));
    const QString scan = QStringLiteral("AB24MOD1VAR1-0420000001");
    // Type 0 accepts 23 characters. With another length the scan would be refused before the
    // decoder and the dialog would not open.
    ASSERT_EQ(scan.size(), 23);
    const qint64 id = ordine();
    TOrdCForm& f = righe(id);
    f.FrameOrdCTestoButton1->ButtonBarcode->click();
    {
        // The user completes the classifications in the dialog.
        plat::ModalDriver drv([&](plat::Form& w) {
            EXPECT_NE(dynamic_cast<TFormDecClassKELV*>(&w), nullptr);
            classif(1, 1, "AB", "ABB");
            classif(2, 10, "24", "E24X");
        });
        // Cleared inside the block, just before the scan, so the empty list checked after it
        // covers the failed first decoding too: the user must see the dialog and no error.
        messaggi.clear();
        scansiona(f, scan);
        EXPECT_EQ(drv.captions(), QStringList{"Decodifica Classificazioni"});
    }
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(" | ").toStdString();
    EXPECT_EQ(elenco(f), QStringList{"1 ABBE24XMOD1VAR1/042 1 " + scan});
    EXPECT_TRUE(pronto(f));

    // With the dialog switched off a serial that is not decoded is told.
    impostazione("DisCreazioneCodAnamagDaBarcode", "1");
    (*f.ModuloDocumenti()->SlotContesto)->IBTransaction1.restart();
    const QString altro = QStringLiteral("ZZ24MOD1VAR1-0420000002");
    // This driver does nothing but count. Should a dialog open in spite of the setting, driven()
    // would be 1 and the test would fail.
    plat::ModalDriver drv([&](plat::Form&) {});
    messaggi.clear();
    scansiona(f, altro);
    EXPECT_EQ(drv.driven(), 0);
    EXPECT_EQ(messaggi.texts(), QStringList{QString::fromUtf8("Non è stato possibile decodificare correttamente il "
                                                              "barcode ZZ24MOD1VAR1-0420000002 inserito")});
    EXPECT_EQ(elenco(f).size(), 1);
}

// Scanning a code again can raise the quantity of its row. Here the first pass finds the code but
// cannot finish, so the second pass meets a last row with the same code, and must still add a row
// of its own.
TEST_F(BarcodeOrdCTest, TheSecondDecodingIsNotTakenForARepeatedScanOfTheLastRow)
{
    // Group and season are known, so the code is; model and variant are not,
    // so the article cannot be created until the dialog completes them.
    impostazione("ModelloPersonalizzazioni", "KELV2012");
    classif(1, 1, "AB", "ABB");
    classif(2, 10, "24", "E24X");
    const QString scan = QStringLiteral("AB24MOD1VAR1-0420000001");
    // The last row holds that code already, typed as free text.
    const qint64 id = ordine();
    // The row has code and extension but no serial, so the scan is not a duplicate serial. The
    // extension is added by SQL before the window reads the rows.
    rigaOrdine(id, 1, "ABBE24XMOD1VAR1", "Giacca", 1, 10);
    sql(QStringLiteral("UPDATE RIGHEORDC SET ESTENSIONECODICE = '042' WHERE CODICEDOCUMENTO = %1").arg(id));
    TOrdCForm& f = righe(id);
    f.FrameOrdCTestoButton1->ButtonBarcode->click();
    // The dialog adds the two missing levels. The link of each holds the code of the level above:
    // the model points to season 10, the variant to model 20.
    plat::ModalDriver drv([&](plat::Form&) {
        classif(3, 20, "MOD1", "Giacca", "10");
        classif(4, 30, "VAR1", "nera", "20");
    });
    messaggi.clear();
    scansiona(f, scan);
    EXPECT_EQ(drv.driven(), 1);
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(" | ").toStdString();
    // Row 1 must stay at 1. Had the second decoding counted as a repeated scan, it would show 2
    // and the serial would have no row.
    EXPECT_EQ(elenco(f), (QStringList{"1 ABBE24XMOD1VAR1/042 1", "2 ABBE24XMOD1VAR1/042 1 " + scan}));
    EXPECT_EQ(val("SELECT COUNT(*) FROM ANAMAG WHERE CODICE = 'ABBE24XMOD1VAR1' AND ESTENSIONE = '042'"), "1");
}

// ---------------------------------------------------------------- file import

TEST_F(BarcodeOrdCTest, AFileImportStopsAtTheFirstBarcodeNotDecodedKeepingTheRowsBefore)
{
    personalizzazioneSeriali();
    const qint64 id = ordine();
    TOrdCForm& f = righe(id);
    EXPECT_FALSE(f.FrameOrdCTestoButton1->ButtonBarcodeFile->isHidden());
    // The part after the semicolon is not in the barcode, and the empty line is passed over. The
    // third barcode cannot be decoded and ends the import, so the fourth line, a repeat of the
    // first, is not reached and gives no message of its own.
    const QString p = file((kSeriale1 + QStringLiteral(";collo 1\n\n") + kSeriale2 + QStringLiteral(";collo 2\n") +
                            kSerialeIgnoto + QStringLiteral(";collo 3\n") + kSeriale1 + QStringLiteral("\n"))
                               .toUtf8());
    f.ScegliFileBarcode = [&] { return p; };
    messaggi.clear();
    f.FrameOrdCTestoButton1->ButtonBarcodeFile->click();
    EXPECT_EQ(messaggi.texts(), QStringList{"Errore nell' import del barcode " + kSerialeIgnoto +
                                            ". Termino esecuzione import, prima di ripetere l'import premere "
                                            "Azzera tutto"});
    // The two rows before the stop are kept and the document counts as changed. The message
    // therefore sends the user to clear the rows before importing again, or the same serials would
    // meet themselves.
    EXPECT_EQ(elenco(f), (QStringList{"1 AB24MMMMVVVV/M   1 " + kSeriale1, "2 AB24MMMMVVVV/M   1 " + kSeriale2}));
    EXPECT_TRUE(f.TestoModificato);

    // The same barcode on two lines in a row: one more piece, then the stop.
    const qint64 id2 = ordine(QStringLiteral("ORD"), QStringLiteral("0002"));
    TOrdCForm& g = righe(id2);
    const QString doppio = file((kSeriale1 + QStringLiteral("\n") + kSeriale1 + QStringLiteral("\n") + kSeriale2).toUtf8());
    g.ScegliFileBarcode = [&] { return doppio; };
    messaggi.clear();
    g.FrameOrdCTestoButton1->ButtonBarcodeFile->click();
    // The repeated line does two things: it raises row 1 from 1 to 2, then stops the import with
    // the error for that barcode. The second serial, on the line after it, is not imported.
    EXPECT_EQ(elenco(g), QStringList{"1 AB24MMMMVVVV/M   2 " + kSeriale1});
    EXPECT_EQ(messaggi.texts().size(), 1);
    EXPECT_TRUE(messaggi.texts().value(0).startsWith("Errore nell' import del barcode " + kSeriale1 + "."));

    messaggi.clear();
    g.FrameOrdCTestoButton1->ButtonBarcodeFileHelp->click();
    EXPECT_EQ(messaggi.texts(),
              QStringList{"Il pulsante FILE consente di creare un ordine a partire da una lista di barcode colli\r"});
}

// ---------------------------------------------------------------- article codes

TEST_F(BarcodeOrdCTest, DeducedExtensionsComeFromTheCharactersBeforeTheLastOne)
{
    // The extension is the three characters before the last one, and the code stays the whole
    // scan: 1234567890 gives 789. A scan of three characters such as ABC is too short for that and
    // is looked up without extension.
    impostazione("DeduciEstensioneBarcode", "1");
    articolo(QStringLiteral("1234567890"), QStringLiteral("789"), QStringLiteral("Dieci cifre"));
    articolo(QStringLiteral("ABC"), QString(), QStringLiteral("Tre lettere"));
    const qint64 id = ordine();
    TOrdCForm& f = righe(id);
    f.FrameOrdCTestoButton1->ButtonBarcode->click();
    messaggi.clear();
    scansiona(f, QStringLiteral("1234567890"));
    scansiona(f, QStringLiteral("ABC"));
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(" | ").toStdString();
    EXPECT_EQ(elenco(f), (QStringList{"1 1234567890/789 1", "2 ABC/ 1"}));
    EXPECT_EQ(f.FrameOrdCTestoEdit1->Righe().rowValue(0, f.FrameOrdCTestoEdit1->Righe().fieldIndex("DESCRIZIONE")).toString(),
              "Dieci cifre");

    // ART3 is in the register without extension, but its scan carries "ART".
    scansiona(f, QStringLiteral("ART3"));
    // The message shows the pair that was looked up, so the deduced "ART" appears although nobody
    // typed it. There is no second attempt without the extension, and no row is added.
    EXPECT_EQ(messaggi.texts(),
              QStringList{"Codice: \"ART3\"\nEstensione: \"ART\"\n\nArticolo non presente in anagrafica"});
    EXPECT_EQ(elenco(f).size(), 2);
    EXPECT_TRUE(pronto(f));
    // A scan far longer than any code is not in the register either.
    messaggi.clear();
    scansiona(f, QString(60, QLatin1Char('9')));
    EXPECT_EQ(messaggi.texts().size(), 1);
    EXPECT_TRUE(messaggi.texts().value(0).endsWith("Articolo non presente in anagrafica"));
    EXPECT_EQ(elenco(f).size(), 2);
}

// Code and extension are compared together: ART3 without extension does not match the row ART3/M,
// even though the code is the same.
TEST_F(BarcodeOrdCTest, AScannedCodeRaisesItsRowOnlyWithTheSameExtension)
{
    const qint64 id = ordine();
    rigaOrdine(id, 1, "ART3", "Articolo tre taglia M", 2.5, 10);
    sql(QStringLiteral("UPDATE RIGHEORDC SET ESTENSIONECODICE = 'M' WHERE CODICEDOCUMENTO = %1").arg(id));
    TOrdCForm& f = righe(id);
    f.FrameOrdCTestoButton1->ButtonBarcode->click();
    messaggi.clear();
    // No row of ART3 without extension: a new one.
    scansiona(f, QStringLiteral("ART3"));
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(" | ").toStdString();
    EXPECT_EQ(elenco(f), (QStringList{"1 ART3/M 2,5", "2 ART3/ 1"}));
    // Now there is one: asked, and on Yes one more piece over its whole quantity.
    messaggi.answer(plat::mrYes);
    scansiona(f, QStringLiteral("ART3"));
    EXPECT_EQ(messaggi.texts(), QStringList{QString::fromUtf8("L'articolo scansionato è già presente nel documento "
                                                              "corrente: aumentare la quantità di 1?")});
    EXPECT_EQ(elenco(f), (QStringList{"1 ART3/M 2,5", "2 ART3/ 2"}));
    // The amount must follow the quantity: after the second piece, row 2 (index 1) holds twice its
    // unit price. Raising the quantity alone would leave the order's figures behind.
    EXPECT_DOUBLE_EQ(f.FrameOrdCTestoEdit1->Righe().rowValue(1, f.FrameOrdCTestoEdit1->Righe().fieldIndex("IMPORTO")).toDouble(),
                     2 * f.FrameOrdCTestoEdit1->Righe().rowValue(1, f.FrameOrdCTestoEdit1->Righe().fieldIndex("PREZZOUNITARIO")).toDouble());
    // On No the quantity stays at 2 and no separate row is added either; the box is ready for the
    // next scan all the same.
    messaggi.answer(plat::mrNo);
    scansiona(f, QStringLiteral("ART3"));
    EXPECT_EQ(elenco(f), (QStringList{"1 ART3/M 2,5", "2 ART3/ 2"}));
    EXPECT_TRUE(pronto(f));
    // An unknown code adds nothing.
    messaggi.clear();
    scansiona(f, QStringLiteral("NONCE"));
    EXPECT_EQ(messaggi.texts(), QStringList{"Codice: \"NONCE\"\nEstensione: \"\"\n\nArticolo non presente in anagrafica"});
    EXPECT_EQ(elenco(f).size(), 2);
}

// ---------------------------------------------------------------- verification

class VerificaOrdCTest : public BarcodeOrdCTest {
protected:
    // The verification page of the order, from its rows.
    TFrameOrdCBarcodeVer& verifica(TOrdCForm& f)
    {
        // The button must be enabled, so barcode mode has to be off before this call. Messages are
        // cleared once the page is open, so tests see those of the scans alone. The frame belongs
        // to the window, and a second call returns the same one.
        f.FrameOrdCTestoButton1->ButtonBarcodeVer->click();
        EXPECT_EQ(f.NoteBook->currentIndex(), TEditorDocumento::PaginaBarcodeVer);
        messaggi.clear();
        return *f.FrameOrdCBarcodeVer1;
    }
    // "Code/Extension/Code3 ordered scanned" of every line.
    static QStringList linee(TFrameOrdCBarcodeVer& v)
    {
        // Columns are read by position: 0 code, 1 extension, 2 third code, 3 ordered, 4 scanned. A
        // change in the order of the table's fields would break this helper.
        plat::MemTable& t = v.TabBarcodeVer;
        QStringList r;
        for (int i = 0; i < t.recordCount(); ++i)
            r << QStringLiteral("%1/%2/%3 %4 %5")
                     .arg(t.rowValue(i, 0).toString(), t.rowValue(i, 1).toString(), t.rowValue(i, 2).toString())
                     .arg(t.rowValue(i, 3).toInt())
                     .arg(t.rowValue(i, 4).toInt());
        return r;
    }
    static QColor colore(TFrameOrdCBarcodeVer& v, int riga)
    {
        // DecidiColore() judges the current line, so the cursor is moved first and is left there.
        // Scans are expected to find their line whatever the cursor's position.
        v.TabBarcodeVer.moveTo(riga);
        return v.DecidiColore();
    }
    QString righeSalvate(qint64 id)
    {
        // COALESCE is needed because joining a NULL gives NULL, and LIST skips NULLs: a row
        // without an article would silently drop out of the comparison.
        return val(QStringLiteral("SELECT LIST(NRIGA || ':' || COALESCE(CODICEARTICOLO, '-') || ':' || QUANTITAINCIFRE, ',') "
                                  "FROM (SELECT * FROM RIGHEORDC WHERE CODICEDOCUMENTO = %1 ORDER BY NRIGA)")
                       .arg(id));
    }
};

// Needs no window or archive, as the colour depends on the two numbers and the background passed
// in. For 3 ordered pieces: 0 or less keeps the background, 1 is yellow, 3 is green, 4 is red.
TEST(ColoreVerifica, EachLineIsColouredByHowFarItIsScanned)
{
    const QColor finestra(Qt::white);
    const struct {
        int quantita, evasa;
        QColor colore;
    } casi[] = {{3, 0, finestra}, {3, -1, finestra}, {3, 1, Qt::yellow}, {3, 3, QColor(0, 255, 0)}, {3, 4, Qt::red}};
    for (const auto& c : casi)
        EXPECT_EQ(TFrameOrdCBarcodeVer::ColoreStato(c.quantita, c.evasa, finestra), c.colore) << c.quantita << '/' << c.evasa;
}

// A scan is matched by code or third code, without regard to the extension, and goes to the first
// matching line that still lacks pieces. The total is 2 + 1 + 3 = 6.
TEST_F(VerificaOrdCTest, ScansCountOnTheFirstIncompleteLineOfTheCodeOrOfItsThirdCode)
{
    sql(QStringLiteral("UPDATE ANAMAG SET CODICE3 = 'C4' WHERE CODICE = 'ART4'"));
    const qint64 id = ordine();
    rigaOrdine(id, 1, "ART3", "Articolo tre", 2, 10);
    rigaOrdine(id, 2, "", "Una descrizione", 0, 0, 0);
    rigaOrdine(id, 3, "ART3", "Articolo tre M", 1, 10);
    rigaOrdine(id, 4, "ART4", "Articolo quattro", 2.6, 10);
    rigaOrdine(id, 5, "", "<KIT>", 1, 0, 0);
    sql(QStringLiteral("UPDATE RIGHEORDC SET ESTENSIONECODICE = 'M' WHERE CODICEDOCUMENTO = %1 AND NRIGA = 3").arg(id));
    // The stored rows as they are before the window opens. They are compared again at the end,
    // since the check counts in memory and must not touch the order.
    const QString salvate = righeSalvate(id);
    TOrdCForm& f = righe(id);
    TFrameOrdCBarcodeVer& v = verifica(f);
    // Rows without an article are not listed; 2,6 pieces count as 3.
    EXPECT_EQ(linee(v), (QStringList{"ART3// 2 0", "ART3/M/ 1 0", "ART4//C4 3 0"}));
    EXPECT_EQ(v.LabelTotArticoli->text(), "6");
    EXPECT_EQ(v.LabelTotArticoliSparati->text(), "0");
    EXPECT_TRUE(v.ButtonFine->isEnabled());
    // The background is read from a line not yet scanned instead of being written as a constant,
    // because it comes from the window and not from the rule.
    const QColor finestra = colore(v, 0);

    scansiona(v.EditBarcode, "ART3");
    EXPECT_EQ(colore(v, 0), QColor(Qt::yellow));
    scansiona(v.EditBarcode, "ART3");
    scansiona(v.EditBarcode, "ART3");
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(" | ").toStdString();
    EXPECT_EQ(linee(v), (QStringList{"ART3// 2 2", "ART3/M/ 1 1", "ART4//C4 3 0"}));
    EXPECT_EQ(colore(v, 0), QColor(0, 255, 0));
    EXPECT_EQ(colore(v, 2), finestra);
    scansiona(v.EditBarcode, "ART3");
    EXPECT_EQ(messaggi.texts(), QStringList{QString::fromUtf8("L'articolo prelevato è già stato completamente evaso")});
    messaggi.clear();
    scansiona(v.EditBarcode, "ZZZ");
    EXPECT_EQ(messaggi.texts(), QStringList{"Articolo non trovato nel testo di questo documento"});
    EXPECT_EQ(v.EditBarcode->text(), "");
    messaggi.clear();
    for (int i = 0; i < 3; ++i) scansiona(v.EditBarcode, "C4");
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(" | ").toStdString();
    EXPECT_EQ(linee(v), (QStringList{"ART3// 2 2", "ART3/M/ 1 1", "ART4//C4 3 3"}));
    EXPECT_EQ(v.LabelTotArticoliSparati->text(), "6");
    // ART4 is complete, but so is the whole order, and then the message about the whole document
    // is given instead of the one about the article. The count stays at 6.
    scansiona(v.EditBarcode, "ART4");
    EXPECT_EQ(messaggi.texts(), QStringList{"Sono già stati evasi tutti gli articoli del documento"});
    EXPECT_EQ(v.ArticoliSparati(), 6);
    EXPECT_EQ(v.EditBarcode->text(), "");
    // All counted: the page is left without a question, and nothing was written.
    messaggi.clear();
    v.ButtonFine->click();
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(" | ").toStdString();
    EXPECT_EQ(f.NoteBook->currentIndex(), TEditorDocumento::PaginaTesto);
    EXPECT_EQ(righeSalvate(id), salvate);
}

// Covers both answers to the question on leaving, then what must hold after it: the rows are open
// for editing again, the order is locked, and a new check does not resume the old count.
TEST_F(VerificaOrdCTest, LeavingBeforeTheEndAsksAndNoStaysWhileFineReopensTheLockedRows)
{
    const qint64 id = ordine();
    rigaOrdine(id, 1, "ART3", "Articolo tre", 10, 10);
    TOrdCForm& f = righe(id);
    // An unsaved row is stored by the closing: the check reads it.
    f.FrameOrdCTestoButton1->ButtonBarcode->click();
    messaggi.answer(plat::mrYes);
    scansiona(f, "ART3");
    // The mode is left because the verification button is disabled in it. The scan raised the row
    // from 10 to 11 without saving, so the 11 in the list shows that the closing stored it before
    // the check read the rows.
    f.FrameOrdCTestoButton1->ButtonBarcode->click();
    TFrameOrdCBarcodeVer& v = verifica(f);
    EXPECT_EQ(linee(v), QStringList{"ART3// 11 0"});
    for (int i = 0; i < 7; ++i) scansiona(v.EditBarcode, "ART3");
    EXPECT_EQ(v.LabelTotArticoliSparati->text(), "7");

    // With 7 of 11 pieces scanned, No must keep both the page and the count, so the user can
    // simply go on scanning.
    messaggi.answer(plat::mrNo);
    v.ButtonFine->click();
    EXPECT_EQ(messaggi.texts(),
              QStringList{QString::fromUtf8("Non è stata completata la verifica di tutti i barcode. Uscire lo stesso?")});
    EXPECT_EQ(f.NoteBook->currentIndex(), TEditorDocumento::PaginaBarcodeVer);
    EXPECT_EQ(v.ArticoliSparati(), 7);

    messaggi.answer(plat::mrYes);
    v.ButtonFine->click();
    EXPECT_EQ(f.NoteBook->currentIndex(), TEditorDocumento::PaginaTesto);
    EXPECT_FALSE(f.TestoSolaLettura());
    EXPECT_TRUE(f.UltimoBlocco().Riuscito());
    EXPECT_EQ(f.FrameOrdCTestoEdit1->Righe().recordCount(), 1);
    // Another user finds the order locked.
    {
        TTabXForm** altro = contesto(secondoUtente);
        plat::Transaction tr;
        tr.setDatabase(&(*altro)->IBDatabase1);
        // With nowait a locked record gives an error at once. A waiting transaction would hang the
        // test, as the lock is held by the window in this same thread.
        tr.params = QStringList{QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")};
        tr.start();
        plat::Statement st(&(*altro)->IBDatabase1, &tr);
        // Setting the id to itself changes no data but needs the record's lock, so the exception
        // shows that the window holds it.
        st.setSql(QStringLiteral("UPDATE ORDC SET ID = ID WHERE ID = %1").arg(id));
        EXPECT_ANY_THROW(st.execute());
        tr.rollback();
    }
    // A new check starts from nothing.
    TFrameOrdCBarcodeVer& w = verifica(f);
    EXPECT_EQ(w.ArticoliSparati(), 0);
    EXPECT_EQ(linee(w), QStringList{"ART3// 11 0"});
}

} // namespace
