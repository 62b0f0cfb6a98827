// The barcode panel of the note editor's rows page: the barcode mode,
// article codes scanned in the standard model (deduced extension, a repeat
// raising the quantity on asking, an unknown code), the quantity of the
// last row, serials scanned under the serial personalisation (length, this
// note, the other incoming notes of the line, the purchase-order check,
// the error sound) and the import of a barcode file or of a serial file.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>

#include "documents/core/dialogs/Messaggi.h"
#include "documents/transport_notes/editor/DDTForm.h"
#include "documents/transport_notes/rows/FrameDDTTestoButton.h"
#include "framework/db/Schema.h"
#include "framework/ui/register/Registro.h"
#include "testing/documents/SchemaPickingProva.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/format/Format.h"
#include "platform/ui/Form.h"
#include "testing/documents/FinestraNoteProva.h"

using namespace warf;

// Has to stay in the global namespace beside QString, because GoogleTest finds PrintTo by
// argument-dependent lookup. Without it a failed comparison would print the string as a container
// of single characters.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Reads the literal as UTF-8, so that the accented letters of the expected messages ("è già stato
// inserito") compare equal to the window's text.
QString q(const char* s) { return QString::fromUtf8(s); }

// Serial barcodes of layout "Standard3": group AB, season 24, model MMMM,
// variant VVVV, size " M ", then the serial number.
const QString kSeriale1 = QStringLiteral("AB24MMMMVVVV M  0000001");
// Differs from the first serial only in its last digit, so one set of classifications decodes all
// three. Each is 23 characters long: 2 + 2 + 4 + 4 + 4 + 7.
const QString kSeriale2 = QStringLiteral("AB24MMMMVVVV M  0000002");
const QString kSeriale3 = QStringLiteral("AB24MMMMVVVV M  0000003");

// Every test works on a fresh note through the real panel and checks what a user would see: the
// messages, the rows, the text left in the scan box. Settings, articles and stored rows are
// written before the window opens on the note; a test that changes a setting later gets its window
// again before checking the effect.
class BarcodeDDTTest : public testing_support::FinestraNoteProva {
protected:
    void SetUp() override
    {
        // Runs ahead of the base fixture's set-up, so that whatever it builds already works under
        // these formats.
        plat::setLibraryFormats();
        FinestraNoteProva::SetUp();
        // The schema object only collects the extra columns and the picking tables;
        // applyCompanySchema then brings them into the company database. Any further column a test
        // fills must be added before that call. INFO1 and SERIALE of the order tables serve the
        // purchase-order check.
        Schema s;
        s.addColumns(q("ORDF"), {Colonna("INFO1", "VARCHAR(30)")});
        s.addColumns(q("RIGHEORDF"), {Colonna("SERIALE", "VARCHAR(30)")});
        s.addColumns(q("RIGHEDDTCAR"), {Colonna("CODICECARTONE", "VARCHAR(30)"), Colonna("SERIALECARTONE", "VARCHAR(30)")});
        testing_support::DichiaraTabellePicking(s);
        inst.applyCompanySchema(s);
        // The file holds four bytes and no sound. It only has to exist under a known path, since
        // the tests compare the path that was played and listen to nothing.
        suono = dir.filePath(q("errore.wav"));
        QFile f(suono);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("RIFF");
    }
    // The rows page of the note, shown, with the barcode panel on.
    TDDTForm& pannello(qint64 id, bool carico = false)
    {
        // The button is a toggle: a second click would leave the barcode mode again. The check
        // after it therefore catches a window that came up with the mode already on.
        TDDTForm& f = apri(id, carico);
        f.show();
        f.FrameDDTTestoButton1->ButtonBarcode->click();
        EXPECT_TRUE(f.ModoBarcode());
        return f;
    }
    void articolo(const QString& codice, const QString& estensione, double prezzo = 10)
    {
        // An empty extension is stored as SQL NULL, not as an empty string. The two-argument arg()
        // fills %1 (used twice) and %2 in one pass, quotes of the extension included, and leaves
        // %3 for the price.
        sql(q("INSERT INTO ANAMAG (ID, CODICE, ESTENSIONE, DESCRIZIONE1, UDM, CODIVA, PREZZOLISTINOFORNITORE) "
              "VALUES (GEN_ID(IDANAMAGCOUNTER, 1), '%1', %2, 'Articolo %1', 'PZ', 22, %3)")
                .arg(codice, estensione.isEmpty() ? q("NULL") : '\'' + estensione + '\'')
                .arg(prezzo));
    }
    void personalizzazioneSeriali()
    {
        // The four classifications match the pieces of the serials in order: AB on level 1, 24 on
        // level 2, MMMM on level 3, VVVV on level 4. Change a serial constant and these rows must
        // follow, or the scan no longer decodes. The error sound is set here too, so only tests
        // that call this can expect it.
        impostazione("ModelloPersonalizzazioni", "KELV2012");
        impostazione("CompSeriali", "Standard3");
        impostazione("DisCreazioneCodAnamagDaBarcode", "1");
        impostazione("SUONOERROREDDTCAR", suono);
        classif(1, 1, "AB", "Gruppo");
        classif(2, 10, "24", "ESTATE24");
        classif(3, 20, "MMMM", "Camicia");
        classif(4, 30, "VVVV", "blu");
    }
    void classif(int livello, int codice, const char* descr, const char* descr1)
    {
        // The level is part of the table name, so level 3 writes into CLASSIFICAZIONE3. Each arg()
        // call fills the lowest marker still open, which is why level, code and texts must come in
        // this order.
        sql(q("INSERT INTO CLASSIFICAZIONE%1 (CODICE, DESCRIZIONE, DESCRIZIONE1) VALUES (%2, '%3', '%4')")
                .arg(livello)
                .arg(codice)
                .arg(QLatin1String(descr), QLatin1String(descr1)));
    }
    // Plays the barcode reader: the whole code put in the box, then Return. sendEvent delivers the
    // key directly and comes back when the handler is done, so the caller can check rows and
    // messages on the next line; a scan that opens a question needs its answer queued beforehand.
    static void scansiona(TDDTForm& f, const QString& testo)
    {
        QLineEdit* box = f.FrameDDTTestoButton1->EditBarcodeCodiceFornArt;
        box->setText(testo);
        QKeyEvent invio(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(box, &invio);
    }
    // What is left in the box tells how the scan ended: empty when it was dealt with, which
    // includes a "No" to raising the quantity, and still the scanned code when it was refused.
    static QString campo(TDDTForm& f) { return f.FrameDDTTestoButton1->EditBarcodeCodiceFornArt->text(); }
    QString file(const QByteArray& testo)
    {
        // The same path is used and truncated each time, so a new call replaces the previous
        // content. The QFile closes on return, which puts the bytes on disk before the import
        // opens the path.
        const QString p = dir.filePath(q("barcode.txt"));
        QFile f(p);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(testo);
        return p;
    }

    // Removes the folder with the sound and the barcode file when the fixture goes, so both stay
    // readable for the whole test body.
    QTemporaryDir dir;
    QString suono;
};

// ---------------------------------------------------------------- barcode mode

TEST_F(BarcodeDDTTest, TheBarcodeModeTakesRowEditingAwayAndClosingGivesItBack)
{
    const qint64 id = nota(false);
    riga(false, id, 1, q("ART1"), q("Articolo uno"), 1, 10);
    TDDTForm& f = apri(id);
    f.show();
    TFrameDDTTestoButton& b = *f.FrameDDTTestoButton1;
    // The triggers are remembered rather than compared with a constant: closing the mode must
    // restore whatever the grid had before, not some default.
    const auto prima = f.GridTesto->editTriggers();
    b.ButtonBarcode->click();
    EXPECT_FALSE(b.ButtonNuovo->isEnabled());
    EXPECT_FALSE(b.ButtonChiudi->isEnabled());
    EXPECT_TRUE(b.ButtonBarcode->isEnabled());
    // The window's own focusWidget() names the child that has the focus or would get it on
    // activation, so the check holds even where the test window never becomes active.
    EXPECT_EQ(f.focusWidget(), b.EditBarcodeCodiceFornArt);
    EXPECT_EQ(f.GridTesto->editTriggers(), QAbstractItemView::NoEditTriggers);

    b.ButtonBarcode->click();
    EXPECT_FALSE(f.ModoBarcode());
    EXPECT_TRUE(b.ButtonNuovo->isEnabled());
    EXPECT_TRUE(b.ButtonChiudi->isEnabled());
    EXPECT_EQ(f.GridTesto->editTriggers(), prima);
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(" | ").toStdString();
}

// ---------------------------------------------------------------- standard mode

TEST_F(BarcodeDDTTest, StandardModeDeducesTheExtensionAndAddsARowAtTheCurrentLocation)
{
    // The scan carries the article code alone, and the extension must turn up in the row all the
    // same. The two articles place it differently: YZ1 is characters 3 to 5 of WXYZ12, ABC is
    // characters 1 to 3 of ABCD.
    impostazione("DeduciEstensioneBarcode", "1");
    articolo(q("WXYZ12"), q("YZ1"));
    articolo(q("ABCD"), q("ABC"));
    const qint64 id = nota(false);
    TDDTForm& f = pannello(id);
    // Set after the panel is open, so the row must take the location the window has at the time of
    // the scan.
    f.UbicazioneCorrente = q("R1");
    scansiona(f, q("WXYZ12"));
    scansiona(f, q("ABCD"));
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(" | ").toStdString();
    // colonna() gives one column of all the rows in a single string, the values parted by a bar,
    // so the comparison checks the number and order of the rows as well.
    EXPECT_EQ(colonna("CODICEARTICOLO"), q("WXYZ12|ABCD"));
    EXPECT_EQ(colonna("ESTENSIONECODICE"), q("YZ1|ABC"));
    EXPECT_EQ(colonna("UBICAZIONE"), q("R1|R1"));
    EXPECT_EQ(colonna("QUANTITAINCIFRE"), q("1|1"));
    EXPECT_EQ(campo(f), QString());
}

TEST_F(BarcodeDDTTest, StandardModeAsksBeforeRaisingARepeatedArticleAndWarnsOfAnUnknownOne)
{
    articolo(q("ART1"), QString());
    const qint64 id = nota(false);
    TDDTForm& f = pannello(id);
    scansiona(f, q("ART1"));
    // Stops the test here if the first scan made no row, because the scans below only mean
    // something as repeats of it.
    ASSERT_EQ(colonna("CODICEARTICOLO"), q("ART1"));

    const QString domanda = q("L'articolo scansionato è già presente nel documento corrente: aumentare la quantità di 1?");
    // The answer is queued before the scan, since the question comes up and is closed inside it.
    // "No" leaves the quantity at 1, "Yes" below takes it to 2.
    messaggi.answer(plat::mrNo);
    scansiona(f, q("ART1"));
    EXPECT_EQ(messaggi.texts(), QStringList{domanda});
    EXPECT_EQ(colonna("QUANTITAINCIFRE"), q("1"));
    EXPECT_EQ(campo(f), QString());

    messaggi.clear();
    messaggi.answer(plat::mrYes);
    scansiona(f, q("ART1"));
    EXPECT_EQ(colonna("QUANTITAINCIFRE"), q("2"));

    messaggi.clear();
    scansiona(f, q("NOPE"));
    EXPECT_EQ(messaggi.texts(), QStringList{q("Codice: \"NOPE\"\nEstensione: \"\"\n\nArticolo non presente in anagrafica")});
    EXPECT_EQ(campo(f), q("NOPE"));
    // Still the row of the first scan: a confirmed repeat raises its quantity instead of adding a
    // row, and the unknown code adds none.
    EXPECT_EQ(righe().recordCount(), 1);
}

TEST_F(BarcodeDDTTest, SetQuantityWritesTheLastRowAndRecomputesItsAmount)
{
    const qint64 id = nota(false);
    riga(false, id, 1, q("ART1"), q("Articolo uno"), 1, 10);
    riga(false, id, 2, q("ART2"), q("Articolo due"), 1, 10);
    TDDTForm& f = pannello(id);
    QStringList chiesti;
    int volta = 0;
    // The driver is called for each dialog while the button's click is still running. The first
    // time it types a word, which is refused and asked again, the second time 2,5. The cast is to
    // a reference, so a dialog of another kind throws instead of being passed over.
    plat::ModalDriver drv([&](plat::Form& w) {
        auto& d = dynamic_cast<TInputQueryForm&>(w);
        chiesti << d.windowTitle() + '/' + d.LabelPrompt->text() + '/' + d.EditValore->text();
        // A wrong number is told and asked again; nothing written.
        d.EditValore->setText(++volta == 1 ? q("due") : q("2,5"));
        d.ButtonOk->click();
    });
    f.FrameDDTTestoButton1->ButtonImpostaQta->click();
    // The box first offers the last row's present quantity, 1, and after the refusal the wrong
    // text itself, so the user can correct it.
    EXPECT_EQ(chiesti, (QStringList{q("Imposta quantità/Inserire quantità/1"), q("Imposta quantità/Inserire quantità/due")}));
    ASSERT_EQ(messaggi.texts().size(), 1);
    EXPECT_TRUE(messaggi.texts().front().startsWith(q("Quantità \"due\" non valida")));
    // Only the second row changes: the decimal comma of "2,5" is read as 2.5, and 2.5 at a price
    // of 10 gives the amount 25. The first row keeps 1 and 10.
    EXPECT_EQ(colonna("QUANTITAINCIFRE"), q("1|2.5"));
    EXPECT_EQ(colonna("IMPORTO"), q("10|25"));
}

// ---------------------------------------------------------------- serial mode

TEST_F(BarcodeDDTTest, SerialModeRefusesLengthThisNoteAndTheLineWithTheSoundFirst)
{
    personalizzazioneSeriali();
    impostazione("CompSeriali", "Old");
    const qint64 id = nota(true);
    // The same line holds kSeriale2 on another note; another line kSeriale3.
    const qint64 altra = nota(true, q("2"));
    sql(q("INSERT INTO RIGHEDDTCAR (CODICEDOCUMENTO, NRIGA, SERIALE) VALUES (%1, 1, '%2')")
            .arg(altra)
            .arg(kSeriale2));
    const qint64 terza = nota(true, q("3"));
    sql(q("UPDATE DDTCAR SET LINEA = 'DCAR2' WHERE ID = %1").arg(terza));
    sql(q("INSERT INTO RIGHEDDTCAR (CODICEDOCUMENTO, NRIGA, SERIALE) VALUES (%1, 1, '%2')")
            .arg(terza)
            .arg(kSeriale3));
    // Stored before the window opens, so it is among the loaded rows; it is the one row that the
    // counts in the loop below refer to.
    sql(q("INSERT INTO RIGHEDDTCAR (CODICEDOCUMENTO, NRIGA, SERIALE) VALUES (%1, 1, '%2')")
            .arg(id)
            .arg(kSeriale1));
    TDDTForm& f = pannello(id, true);
    // Created after the window is open, and emptied for each case, so that the list holds the
    // sounds of one scan only.
    plat::RecordedSounds suoni;

    struct Caso {
        QString scan, messaggio;
    };
    // Each code trips one check alone: the first 22 of 23 characters are too short and on no note,
    // the first serial is on this note, the second only on the other note of the same line.
    const Caso casi[] = {
        {kSeriale1.left(22), q("Lunghezza barcode ") + kSeriale1.left(22) + q(" non valida")},
        {kSeriale1, q("Il barcode ") + kSeriale1 + q(" è già stato inserito nel documento corrente")},
        {kSeriale2, q("Il barcode ") + kSeriale2 + q(" è già caricato in altri documenti della stessa linea di carico")},
    };
    for (const Caso& c : casi) {
        messaggi.clear();
        suoni.clear();
        scansiona(f, c.scan);
        // Comparing the whole list proves that one refusal ends the scan: a second message, from a
        // later check or from the decoding, would fail here. The same goes for the sound, played
        // once.
        EXPECT_EQ(messaggi.texts(), QStringList{c.messaggio}) << c.scan.toStdString();
        EXPECT_EQ(suoni.played(), QStringList{suono}) << c.scan.toStdString();
        EXPECT_EQ(campo(f), c.scan);
        EXPECT_EQ(righe().recordCount(), 1);
    }
    // Another line's serial is no obstacle: only the decoding decides.
    messaggi.clear();
    scansiona(f, kSeriale3);
    for (const QString& m : messaggi.texts()) EXPECT_FALSE(m.contains(q("stessa linea di carico"))) << m.toStdString();
    // The emptied box shows that the scan got past the refusals above, which all leave the code
    // standing.
    EXPECT_EQ(campo(f), QString());
}

TEST_F(BarcodeDDTTest, SerialModeRefusesASerialOfThisOutgoingNote)
{
    personalizzazioneSeriali();
    const qint64 id = nota(false);
    // On an outgoing note the serial is looked for among the rows of RIGHEDDT, where the incoming
    // notes above have RIGHEDDTCAR; the message is the same.
    sql(q("INSERT INTO RIGHEDDT (CODICEDOCUMENTO, NRIGA, SERIALE) VALUES (%1, 1, '%2')")
            .arg(id)
            .arg(kSeriale1));
    TDDTForm& f = pannello(id);
    scansiona(f, kSeriale1);
    EXPECT_EQ(messaggi.texts(), QStringList{q("Il barcode ") + kSeriale1 + q(" è già stato inserito nel documento corrente")});
}

TEST_F(BarcodeDDTTest, SerialModeDecodesANewSerialIntoARowAtTheCurrentLocation)
{
    personalizzazioneSeriali();
    const qint64 id = nota(true);
    TDDTForm& f = pannello(id, true);
    f.UbicazioneCorrente = q("S1");
    scansiona(f, kSeriale1);
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(" | ").toStdString();
    // The row keeps the serial whole, not just the pieces decoded from it. The next scan of the
    // same serial is recognised by this value.
    EXPECT_EQ(colonna("SERIALE"), kSeriale1);
    EXPECT_EQ(colonna("UBICAZIONE"), q("S1"));
    EXPECT_EQ(campo(f), QString());
}

// ---------------------------------------------------------------- PO check

TEST_F(BarcodeDDTTest, ThePurchaseOrderCheckTakesTheSerialsOfTheOrdersTheNotesName)
{
    personalizzazioneSeriali();
    impostazione("ControlloPoDdtCar", "1");
    // Two orders with one serial each: Y3 has the first serial, Z9 the second. The note below
    // names Y3 but not Z9, which makes the second serial known to the system and still wrong for
    // this note.
    for (const char* po : {"Y3", "Z9"}) {
        sql(q("INSERT INTO ORDF (ID, INFO1) VALUES (GEN_ID(IDORDFCOUNTER, 1), '%1')").arg(QLatin1String(po)));
        // Takes the ID the generator has just given the order by looking the order up by its PO,
        // so the test never handles the ID itself.
        sql(q("INSERT INTO RIGHEORDF (CODICEDOCUMENTO, NRIGA, SERIALE) SELECT ID, 1, '%1' "
              "FROM ORDF WHERE INFO1 = '%2'")
                .arg(QLatin1String(po) == QLatin1String("Y3") ? kSeriale1 : kSeriale2, QLatin1String(po)));
    }
    const qint64 id = nota(true);
    // The tag lists several POs parted by semicolons. The message below shows them as X9;Y3, so
    // the lower-case x9 is raised to capitals; no order has it, and it does no harm beside Y3.
    sql(q("UPDATE DDTCAR SET NOTE = 'merce <PO:x9;Y3>' WHERE ID = %1").arg(id));
    TDDTForm& f = pannello(id, true);
    plat::RecordedSounds suoni;
    // 0 lets the scan go on, -1 (further down) stops it. Called directly, the check passes without
    // a message and without adding a row.
    EXPECT_EQ(f.VerificaBarCodePresenteDocPO(kSeriale1), 0);

    EXPECT_TRUE(messaggi.texts().isEmpty());

    scansiona(f, kSeriale2);
    EXPECT_EQ(messaggi.texts(), QStringList{q("Attenzione il BARCODE ") + kSeriale2 +
                                            q(" non ricade fra i barcode degli ordini con PO X9;Y3 IMPOSSIBILE PROSEGUIRE. "
                                              "Correggere o disabilitare il controllo PO.")});
    EXPECT_EQ(suoni.played(), QStringList{suono});
    EXPECT_EQ(campo(f), kSeriale2);
    // The check comes before the row is made, so a refused serial leaves the note empty.
    EXPECT_EQ(righe().recordCount(), 0);

    // An empty tag, or none: the user decides.
    const QString domanda = q("Attenzione mancano indicazioni per controllo PO nelle note proseguire lo stesso?");
    for (const char* note : {"<PO:>", "nessun riferimento"}) {
        const qint64 altra = nota(true, q("2"));
        sql(q("UPDATE DDTCAR SET NOTE = '%1' WHERE ID = %2").arg(QLatin1String(note)).arg(altra));
        TDDTForm& g = su(altra, true);
        messaggi.clear();
        messaggi.answer(plat::mrNo);
        messaggi.answer(plat::mrYes);
        // The answers are used in the order they were queued: "No" gives -1, "Yes" gives 0. The
        // question comes back on the second call, so an answer is not remembered for the next
        // scan.
        EXPECT_EQ(g.VerificaBarCodePresenteDocPO(kSeriale2), -1) << note;
        EXPECT_EQ(g.VerificaBarCodePresenteDocPO(kSeriale2), 0) << note;
        EXPECT_EQ(messaggi.texts(), (QStringList{domanda, domanda})) << note;
    }
    // Off: nothing is checked.
    sql(q("UPDATE TABX SET TESTO = '0' WHERE NOME = 'ControlloPoDdtCar'"));
    // Back on the note tagged <PO:x9;Y3>, where the second serial was refused above: it now passes
    // without a word, and only the setting has changed.
    TDDTForm& g = su(id, true);
    messaggi.clear();
    EXPECT_EQ(g.VerificaBarCodePresenteDocPO(kSeriale2), 0);
    EXPECT_TRUE(messaggi.texts().isEmpty());
}

// ---------------------------------------------------------------- file import

TEST_F(BarcodeDDTTest, TheBarcodeFileMakesOneRowPerFirstFieldAndStopsAtARefusedLine)
{
    articolo(q("ART1"), QString());
    articolo(q("ART2"), QString());
    const qint64 id = nota(false);
    TDDTForm& f = pannello(id);
    // Traced line by line: ART1 is taken and x and y dropped, the blank line and the one with an
    // empty first field are skipped, ART2 is taken, NOPE stops the import. The last ART1 is never
    // reached; it would have asked whether to raise the quantity, and that question would show in
    // the messages.
    f.ScegliFileBarcode = [&] { return file("ART1;x;y\n\n;ignored\nART2\nNOPE\nART1\n"); };
    f.FrameDDTTestoButton1->ButtonBarcodeFile->click();
    EXPECT_EQ(messaggi.texts(), (QStringList{q("Codice: \"NOPE\"\nEstensione: \"\"\n\nArticolo non presente in anagrafica"),
                                             q("Errore nell'import del barcode \"NOPE\". Termino esecuzione import, prima di "
                                               "ripetere l'import premere Azzera tutto")}));
    // The rows made before the stop stay in the note, which is why the message sends the user to
    // Azzera tutto before a new attempt.
    EXPECT_EQ(colonna("CODICEARTICOLO"), q("ART1|ART2"));

    // Saved with the rows, found again on reopening.
    f.FrameDDTTestoButton1->ButtonBarcode->click();
    f.MemorizzaRigheClick();
    // LIST joins values in the order it receives them, so the rows are sorted by NRIGA in the
    // inner query.
    EXPECT_EQ(t(q("SELECT LIST(CODICEARTICOLO, '|') FROM (SELECT CODICEARTICOLO FROM RIGHEDDT WHERE CODICEDOCUMENTO = %1 "
                  "ORDER BY NRIGA)").arg(id)),
              q("ART1|ART2"));
}

TEST_F(BarcodeDDTTest, AnIncomingNoteStopsTheFileAtASerialItHoldsAlready)
{
    personalizzazioneSeriali();
    const qint64 id = nota(true);
    sql(q("INSERT INTO RIGHEDDTCAR (CODICEDOCUMENTO, NRIGA, SERIALE) VALUES (%1, 1, '%2')")
            .arg(id)
            .arg(kSeriale1));
    TDDTForm& f = pannello(id, true);
    // The serial already held comes first and a new one second. One row at the end proves that the
    // import stopped instead of skipping the bad line and going on.
    f.ScegliFileBarcode = [&] { return file((kSeriale1 + q("\n") + kSeriale2 + q("\n")).toUtf8()); };
    f.FrameDDTTestoButton1->ButtonBarcodeFile->click();
    EXPECT_EQ(messaggi.texts(), (QStringList{q("Il barcode ") + kSeriale1 + q(" è già stato inserito nel documento corrente"),
                                             q("Errore nell'import del barcode \"") + kSeriale1 +
                                                 q("\". Termino esecuzione import, prima di ripetere l'import premere Azzera tutto")}));
    EXPECT_EQ(righe().recordCount(), 1);
}

TEST_F(BarcodeDDTTest, TheSerialFileImportsNothingWithAnAnomalyAndAnUnknownKindDoesNothing)
{
    personalizzazioneSeriali();
    const qint64 id = nota(true);
    impostazione("TipoAcqFileSerDDTCar", "2");
    // The same serial twice in one file is the anomaly. The file is written anew whenever the
    // import asks for it, so both windows below read the same content.
    const auto scelta = [&] { return file((kSeriale1 + q("\n") + kSeriale1 + q("\n")).toUtf8()); };
    TDDTForm& f = pannello(id, true);
    f.ScegliFileBarcode = scelta;
    f.FrameDDTTestoButton1->ButtonBarcodeFile->click();
    // With the setting at "2" the click does nothing at all: no message and no row, although a
    // file was on offer.
    EXPECT_TRUE(messaggi.texts().isEmpty());
    EXPECT_EQ(righe().recordCount(), 0);

    sql(q("UPDATE TABX SET TESTO = '1' WHERE NOME = 'TipoAcqFileSerDDTCar'"));
    TDDTForm& g = pannello(id, true);
    g.ScegliFileBarcode = scelta;
    QString mostrato;
    {
        // Lives only in the inner block, so it is gone before the checks. The texts are copied out
        // while the dialog is open, because they cannot be counted on once it has closed.
        plat::ModalDriver drv([&](plat::Form& w) {
            auto& d = dynamic_cast<TNoteForm&>(w);
            mostrato = d.windowTitle() + '/' + d.LabelDescrizione->text() + '/' + d.MemoNote->toPlainText();
            d.ButtonOkCentro->click();
        });
        g.FrameDDTTestoButton1->ButtonBarcodeFile->click();
    }
    EXPECT_TRUE(mostrato.startsWith(q("Analisi file/Segnalazioni:/"))) << mostrato.toStdString() << messaggi.texts().join(" | ").toStdString();
    EXPECT_TRUE(mostrato.endsWith(q("Acquisizione non consentita"))) << mostrato.toStdString();
    EXPECT_TRUE(mostrato.contains(kSeriale1)) << mostrato.toStdString();
    // All or nothing: even the first of the two equal serials stays out, whereas the line-by-line
    // import keeps what it took before the stop.
    EXPECT_EQ(righe().recordCount(), 0);
}

} // namespace
