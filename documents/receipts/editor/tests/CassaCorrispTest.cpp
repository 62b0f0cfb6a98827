// The cashier's tools of the receipt rows on a temporary archive: scans by
// second code, the quantity, discount and total-amount buttons with their
// wrong answers, and the line file read into the rows and written from
// them as text and as a workbook.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "documents/core/lert/DMLert.h"
#include "documents/core/righe/FileRighe.h"
#include "documents/core/righe/PromptRighe.h"
#include "documents/receipts/editor/CorrispForm.h"
#include "documents/receipts/list/FrameCorrispEdit1.h"
#include "documents/receipts/rows/CassaCorrisp.h"
#include "documents/receipts/rows/FileRigheCorrisp.h"
#include "documents/receipts/rows/FrameCorrispTestoButton.h"
#include "documents/receipts/rows/FrameCorrispTestoEdit.h"
#include "documents/receipts/tests/ArchivioCorrisp.h"
#include "platform/data/MemTable.h"
#include "testing/core/FoglioCsv.h"
#include "testing/documents/RisposteInput.h"
#include "warehouse/data/DMWarf.h"

using namespace warf;
using testing_support::RisposteInput;

namespace {

// Fixture of the tests on the receipt rows. A test first stores its rows by SQL, then opens the
// window with testo(), and reads the result either from the table in memory or, after ChiudiRighe,
// from the archive.
class CassaCorrispTest : public testing_support::ArchivioCorrisp {
protected:
    void SetUp() override
    {
        // The base comes first: the lookups and inserts below need the archive it prepares.
        ArchivioCorrisp::SetUp();
        id20 = idCorrisp(QStringLiteral("CO1"), QStringLiteral("0020"));
        // Prices of 10 and 5 at 22 %, a blocked article, one stored with an
        // empty (not null) extension the hook cannot find.
        articolo(QStringLiteral("A1"), QString(), QStringLiteral("CODICE2, PREZZOVENDITA"), QStringLiteral("'8001234567890', 10"));
        articolo(QStringLiteral("B2"), QStringLiteral("X"), QStringLiteral("CODICE2, PREZZOVENDITA"), QStringLiteral("'8002', 5"));
        articolo(QStringLiteral("C3"), QString(), QStringLiteral("PREZZOVENDITA"), QStringLiteral("4"));
        articolo(QStringLiteral("BL"), QString(), QStringLiteral("CODICE2, STATUS"), QStringLiteral("'8009', 1"));
        articolo(QStringLiteral("VU"), QStringLiteral(""), QStringLiteral("CODICE2"), QStringLiteral("'8010'"));
        sql(QStringLiteral("UPDATE ANAMAG SET ESTENSIONE = '' WHERE CODICE = 'VU'"));
        // The VAT code 10 at 10 % serves the total-amount test; the other stored rows use 22, the
        // default of rigaStorica.
        sql(QStringLiteral("INSERT INTO CODIVA (CODICE, ALIQUOTA, DESCRIZIONERIDOTTA) VALUES (10, 10, 'Iva 10%')"));
        impostazione(QStringLiteral("ControlloTestoDoc1"), QStringLiteral("1"));
    }

    // The rows of the receipt opened from the list, on warehouse 1.
    TCorrispForm& testo(qint64 id)
    {
        // The reference is good until finestre is cleared; after that the test has to call testo()
        // again. Rows and settings written by SQL must be in place before this call to be seen in
        // the window.
        TCorrispForm& f = finestra();
        f.ModuloDocumenti()->ModuloMagazzino->MagazzinoCorrente = QStringLiteral("1");
        f.ModuloDocumenti()->ModuloMagazzino->IDAperturaCorrente = QStringLiteral("0");
        EXPECT_TRUE(f.Posiziona(id));
        f.FrameCorrispEdit1_1->ButtonTesto->click();
        return f;
    }
    static plat::MemTable& t(TCorrispForm& f) { return f.FrameCorrispTestoEdit1->Righe(); }
    // Each row as "code|extension|quantity|amount", the one being typed included.
    static QStringList righe(TCorrispForm& f)
    {
        plat::MemTable& r = t(f);
        QStringList out;
        const int n = r.recordCount();
        for (int i = 0; i < n; ++i) {
            QStringList v;
            for (const char* c : {"CODICEARTICOLO", "ESTENSIONECODICE", "QUANTITAINCIFRE", "IMPORTO"})
                v << TestoValoreRiga(r, i, QString::fromLatin1(c));
            // An empty value still keeps its place: three pieces of A1, which has no extension,
            // give "A1||3|30".
            out << v.join(QLatin1Char('|'));
        }
        return out;
    }
    // Types a code as a scanner would, the text and then Return. The key goes to the edit itself,
    // so the barcode panel need not have the focus.
    static void scansiona(TCorrispForm& f, const QString& codice)
    {
        QLineEdit* e = f.FrameCorrispTestoButton1->EditBarcode;
        e->setText(codice);
        QTest::keyClick(e, Qt::Key_Return);
    }
    // A stored row with a description (a kit head, for one).
    void rigaStorica(qint64 id, int nriga, const QString& codice, const QString& descrizione, double quantita,
                     double prezzo, int codIva = 22)
    {
        // Both texts are pasted between quotes, so neither may contain an apostrophe. They go
        // through one arg() call with two arguments, so that a percent sign and digit inside the
        // first is not taken for a place marker. The amount is plain quantity by price, with no
        // discount.
        sql(QStringLiteral("INSERT INTO RCORRISP (CODICEDOCUMENTO, NRIGA, CODICEARTICOLO, DESCRIZIONE, QUANTITAINCIFRE, "
                           "PREZZOUNITARIO, IMPORTO, CODIVA) VALUES (%1, %2, '%3', '%4', %5, %6, %7, %8)")
                .arg(id)
                .arg(nriga)
                .arg(codice, descrizione)
                .arg(quantita)
                .arg(prezzo)
                .arg(quantita * prezzo)
                .arg(codIva));
    }
    std::string testi() const { return messaggi.texts().join(" | ").toStdString(); }

    qint64 id20 = 0;
};

QString testataKit(const char* codice)
{
    // The code is padded with blanks to 15 characters, so "KIT1" is followed by 11 of them before
    // the next asterisk. A code longer than 15 would not be cut.
    return QStringLiteral("<**") + QString::fromLatin1(codice).leftJustified(15) + QStringLiteral("*   **>1");
}

// ---------------------------------------------------------------- scans

TEST_F(CassaCorrispTest, ScansAddPiecesToOneRowAndRefuseWhatCannotBeSold)
{
    TCorrispForm& f = testo(id20);
    // The window has to be on screen, because isVisible() on the panel is false while its window
    // is hidden.
    f.show();
    TFrameCorrispTestoButton* b = f.FrameCorrispTestoButton1;
    b->ButtonBarcode->click();
    ASSERT_TRUE(b->PanelBarcode->isVisible());
    // hasFocus() is true only inside the active window, so the focus checks below depend on this
    // call.
    QApplication::setActiveWindow(&f);
    // Three scans of one code must end in one row: 3 pieces at 10 make 30.
    for (int i = 0; i < 3; ++i) scansiona(f, QStringLiteral("8001234567890"));
    EXPECT_EQ(righe(f), QStringList{QStringLiteral("A1||3|30")}) << testi();
    EXPECT_TRUE(b->EditBarcode->text().isEmpty());
    EXPECT_TRUE(b->EditBarcode->hasFocus());
    EXPECT_TRUE(messaggi.texts().isEmpty()) << testi();

    // A blocked article, an unknown code and one whose hook fails: the rows
    // stay as they were, the input empty and focused.
    struct Caso {
        const char* codice;
        // The blocked article exists in the archive, yet it is refused with the same words as an
        // unknown code. The apostrophe in "NOPE'1" checks that the typed code neither breaks the
        // search nor changes in the message.
        QString messaggio;
    } casi[] = {
        {"8009", QStringLiteral("Codice \"8009\" non corrispondente a nessun CODICE2 in anagrafica")},
        {"NOPE'1", QStringLiteral("Codice \"NOPE'1\" non corrispondente a nessun CODICE2 in anagrafica")},
        {"8010", QStringLiteral("Articolo inesistente")},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.codice);
        // Cleared at each turn, so that the comparison below sees the messages of this case alone.
        messaggi.clear();
        scansiona(f, QString::fromLatin1(c.codice));
        EXPECT_EQ(messaggi.texts(), QStringList{c.messaggio});
        EXPECT_EQ(righe(f), QStringList{QStringLiteral("A1||3|30")});
        // Browse means that the refused scan left no row half inserted or under edit.
        EXPECT_EQ(t(f).state(), plat::Dataset::Browse);
        EXPECT_TRUE(b->EditBarcode->text().isEmpty());
        EXPECT_TRUE(b->EditBarcode->hasFocus());
    }

    // A second article with its extension gets a row of its own.
    messaggi.clear();
    scansiona(f, QStringLiteral("8002"));
    EXPECT_EQ(righe(f), (QStringList{QStringLiteral("A1||3|30"), QStringLiteral("B2|X|1|5")})) << testi();
    // The same button opens and closes the panel.
    b->ButtonBarcode->click();
    EXPECT_FALSE(b->PanelBarcode->isVisible());
}

TEST_F(CassaCorrispTest, AKitHeadRefusesEveryCommand)
{
    // The kit needs a second code of its own, otherwise the scan would fail as an unknown code and
    // not as a kit.
    articolo(QStringLiteral("KIT1"), QString(), QStringLiteral("CODICE2"), QStringLiteral("'800KIT'"));
    rigaStorica(id20, 1, QStringLiteral("KIT1"), testataKit("KIT1"), 1, 0);
    TCorrispForm& f = testo(id20);
    TFrameCorrispTestoButton* b = f.FrameCorrispTestoButton1;
    b->ButtonBarcode->click();
    // Dropping any row under edit and going to the first makes the kit head the current row, the
    // one the three buttons act on.
    t(f).cancel();
    t(f).first();
    const QString kit = TestoKitNonGestitoCassa();
    scansiona(f, QStringLiteral("800KIT"));
    for (QPushButton* p : {b->ButtonBarcodeQuantita, b->ButtonBarcodeSconto, b->ButtonBarcodeImporto}) p->click();
    // One refusal for the scan and one for each button, all with the same text; the row below is
    // still quantity 1 and amount 0.
    EXPECT_EQ(messaggi.texts(), (QStringList{kit, kit, kit, kit}));
    EXPECT_EQ(righe(f), QStringList{QStringLiteral("KIT1||1|0")});
}

// ---------------------------------------------------------------- quantity and discount

TEST_F(CassaCorrispTest, QuantityAndDiscountAskUntilANumber)
{
    struct Caso {
        const char* nome;
        const char* colonna;
        // titolo holds the window title and the prompt joined by a bar, the form in which
        // RisposteInput records them; the proposed value is added after a second bar at the
        // comparison.
        QString titolo, vuoto, nonValido;
    } casi[] = {
        {"Q.ty", "QUANTITAINCIFRE", QString::fromUtf8("Modifica quantità|Inserire una quantità"),
         QString::fromUtf8("Inserire la quantità"), QString::fromUtf8("Inserire una quantità numerica valida")},
        {"Sconto", "SCONTO", QStringLiteral("Sconto|Inserire uno sconto"), QStringLiteral("Inserire lo sconto"),
         QStringLiteral("Inserire uno sconto numerico valido")},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const bool quantita = QByteArray(c.colonna) == "QUANTITAINCIFRE";
        // The second turn would otherwise start with the row stored by the first, and its check
        // without rows would fail.
        sql(QStringLiteral("DELETE FROM RCORRISP"));
        {
            // No rows: nothing asked.
            TCorrispForm& f = testo(id20);
            // Without this a row being typed would count as the selected one.
            t(f).cancel();
            messaggi.clear();
            // No answers are prepared: the empty list of titles below proves that no question was
            // opened at all.
            RisposteInput r({});
            (quantita ? f.FrameCorrispTestoButton1->ButtonBarcodeQuantita : f.FrameCorrispTestoButton1->ButtonBarcodeSconto)
                ->click();
            EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Nessuna riga selezionata")});
            EXPECT_TRUE(r.titoli.isEmpty());
            // Closes the window opened without rows; the row stored next is read by a fresh
            // opening.
            finestre.clear();
        }
        rigaStorica(id20, 1, QStringLiteral("A1"), QStringLiteral("Descr A1"), 4, 10);
        TCorrispForm& f = testo(id20);
        t(f).cancel();
        t(f).first();
        messaggi.clear();
        // The empty and the non-numeric answer each give one message and the question again, so
        // three questions and two messages are expected.
        RisposteInput r({QString(), QStringLiteral("x"), QStringLiteral("2.5")});
        (quantita ? f.FrameCorrispTestoButton1->ButtonBarcodeQuantita : f.FrameCorrispTestoButton1->ButtonBarcodeSconto)
            ->click();
        EXPECT_EQ(messaggi.texts(), (QStringList{c.vuoto, c.nonValido}));
        // The quantity proposes the stored 4, while the discount, never stored for this row,
        // proposes nothing.
        EXPECT_EQ(r.viste.first(), c.titolo + (quantita ? QStringLiteral("|4") : QStringLiteral("|")));
        EXPECT_EQ(r.titoli.size(), 3);
        // Typed with a point, shown with a comma.
        EXPECT_EQ(TestoValoreRiga(t(f), 0, QString::fromLatin1(c.colonna)), QStringLiteral("2,5"));
        // The amount follows: 2,5 x 10, or 4 x 10 less 2,5 %.
        EXPECT_EQ(TestoValoreRiga(t(f), 0, QStringLiteral("IMPORTO")), quantita ? QStringLiteral("25") : QStringLiteral("39"));
        // Cancel changes nothing.
        RisposteInput annulla({});
        (quantita ? f.FrameCorrispTestoButton1->ButtonBarcodeQuantita : f.FrameCorrispTestoButton1->ButtonBarcodeSconto)
            ->click();
        EXPECT_EQ(TestoValoreRiga(t(f), 0, QString::fromLatin1(c.colonna)), QStringLiteral("2,5"));
        finestre.clear();
    }
}

// ---------------------------------------------------------------- total amount

TEST_F(CassaCorrispTest, TotalAmountAddsTheUnconditionalDiscountRow)
{
    // One piece at 25 with VAT at 10 %: the price is net, so the total with tax is 27,5, the value
    // the question proposes below.
    rigaStorica(id20, 1, QStringLiteral("A1"), QStringLiteral("Descr A1"), 1, 25, 10);
    TCorrispForm& f = testo(id20);
    t(f).cancel();
    t(f).first();
    // The answer 25 is a total with tax. Its net part is 25 / 1.10 = 22.727, and less the 25
    // already in the row it leaves a discount of -2.27.
    RisposteInput r({QStringLiteral(""), QStringLiteral("abc"), QStringLiteral("25")});
    f.FrameCorrispTestoButton1->ButtonBarcodeImporto->click();
    EXPECT_EQ(r.viste.first(), QStringLiteral("Importo totale|Inserire l'importo totale|27,5"));
    EXPECT_EQ(messaggi.texts(),
              (QStringList{QStringLiteral("Inserire l'importo"), QStringLiteral("Inserire un importo numerico valido")}));
    plat::MemTable& m = t(f);
    ASSERT_EQ(m.recordCount(), 2);
    // The position counts from 0, so 1 is the second row: the discount was added after the article
    // and is the current row, which fieldByName reads next.
    EXPECT_EQ(m.recNo(), 1);
    EXPECT_EQ(m.fieldByName(QStringLiteral("DESCRIZIONE")).asString(), DescrizioneScontoIncondizionato());
    EXPECT_EQ(TestoValoreRiga(m, 1, QStringLiteral("QUANTITAINCIFRE")), QStringLiteral("1"));
    EXPECT_EQ(TestoValoreRiga(m, 1, QStringLiteral("PREZZOUNITARIO")), QStringLiteral("-2,27"));
    // The discount takes the VAT code of the article row, so that it lowers the amount taxed at
    // that same rate.
    EXPECT_EQ(TestoValoreRiga(m, 1, QStringLiteral("CODIVA")), QStringLiteral("10"));
    EXPECT_EQ(TestoValoreRiga(m, 1, QStringLiteral("CODICEARTICOLO")), QString());

    // Stored with the rows: the discount row as the fiscal file reads it.
    ASSERT_TRUE(f.ChiudiRighe()) << testi();
    // Multiplying the price by 100 and casting it compares whole numbers, -2.27 as -227, free of
    // any decimal formatting. The new row is expected as NRIGA 2, right after the stored one.
    EXPECT_EQ(val(QStringLiteral("SELECT DESCRIZIONE || '|' || CAST(QUANTITAINCIFRE AS INTEGER) || '|' || "
                                 "CAST(PREZZOUNITARIO * 100 AS INTEGER) || '|' || CODIVA FROM RCORRISP "
                                 "WHERE CODICEDOCUMENTO = %1 AND NRIGA = 2")
                      .arg(id20)),
              QStringLiteral("SCONTO INCONDIZIONATO|1|-227|10"));
}

// Plain calculations, with no archive and no window.
TEST(CassaCorrispCalcoli, TheDiscountPriceRoundsHalvesToEven)
{
    struct Caso {
        // The price is the total without its tax, less the amount already in the rows, rounded to
        // the given decimals. For 12.2 at 22 % over 10: 12.2 / 1.22 - 10 = 0.
        double totale, aliquota, importo;
        int decimali;
        double prezzo;
    } casi[] = {
        {25, 10, 25, 2, -2.27},     // 22,7272... - 25
        {10, 22, 10, 2, -1.80},     // 8,1967... - 10
        {10.125, 0, 10, 2, 0.12},   // an exact half goes to the even 0,12
        {10.135, 0, 10, 2, 0.14},   // ... and to 0,14
        {2.665, 0, 0, 2, 2.66},     // 2,665 is 2,66499... in binary: the half the cashier typed, to 2,66
        {2.675, 0, 0, 2, 2.68},     // 2,67499...: to 2,68
        {12.2, 22, 10, 2, 0},       // the total it proposes changes nothing
        {9.5, 0, 10, 0, 0},         // -0,5 to no decimals: the even 0
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.totale);
        // The tolerance is far below a cent, so 2.66 and 2.67 stay apart while binary noise and a
        // negative zero pass.
        EXPECT_NEAR(PrezzoScontoIncondizionato(c.totale, c.aliquota, c.importo, c.decimali), c.prezzo, 1e-9);
    }
    double v = 0;
    // Point and comma are both taken as the decimal mark, and a minus sign is allowed.
    for (const auto& [testo, atteso] : {std::pair{"2.5", 2.5}, std::pair{"2,5", 2.5}, std::pair{"-3", -3.0}}) {
        EXPECT_TRUE(NumeroCassa(QString::fromLatin1(testo), v)) << testo;
        EXPECT_DOUBLE_EQ(v, atteso);
    }
    // Refused: an empty text, two separators of the same or of different kinds, and letters after
    // a number.
    for (const char* testo : {"", "x", "1.234.5", "1.2,5", "2,5x"}) EXPECT_FALSE(NumeroCassa(QString::fromLatin1(testo), v)) << testo;
}

// ---------------------------------------------------------------- line file

class FileRigheCorrispTest : public CassaCorrispTest {
protected:
    void SetUp() override
    {
        CassaCorrispTest::SetUp();
        ASSERT_TRUE(cartella.isValid());
    }
    // Call it after testo(): the object is looked for among the children of the window and used
    // without a check for null.
    TFileRigheCorrisp& file(TCorrispForm& f) { return *f.findChild<TFileRigheCorrisp*>(); }
    QString scrivi(const QString& nome, const QByteArray& contenuto)
    {
        const QString p = cartella.filePath(nome);
        // Opened without text mode, so the bytes, "\r\n" included, reach the disk as given. The
        // file is closed when the function returns, before anyone reads it.
        QFile out(p);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(contenuto);
        return p;
    }
    static QByteArray leggi(const QString& p)
    {
        QFile in(p);
        // A file that is not there gives "(manca)" instead of an empty array, so a check for an
        // empty file cannot pass when no file was written.
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray("(manca)");
    }
    // The export dialog answered with the format `tipo`.
    static plat::ModalDriver formato(int tipo)
    {
        // The driver must be alive while the export button is clicked, since the click waits on
        // the dialog; for this the tests keep the two together in an inner block. Format 0 is the
        // text file, 1 the workbook, 2 one that receipts do not offer.
        return plat::ModalDriver([tipo](plat::Form& w) {
            auto* d = dynamic_cast<TTipoExportDocForm*>(&w);
            ASSERT_NE(d, nullptr);
            d->RadioTipoExport->SetItemIndex(tipo);
            d->ButtonOk->click();
        });
    }
    QTemporaryDir cartella;
};

TEST_F(FileRigheCorrispTest, ImportAppendsHookedRowsAndStopsAtAQuantityThatIsNoNumber)
{
    rigaStorica(id20, 1, QStringLiteral("A1"), QStringLiteral("Descr A1"), 1, 10);
    const QString p = scrivi(QStringLiteral("righe.csv"), "A1;;2\r\nB2;X;1,5\r\nC3;;\r\n;;4\r\nD4;;abc\r\nA1;;9\r\n");
    // The dialogs start in "DirImpExp" when it is a folder.
    impostazione(QStringLiteral("DirImpExp"), cartella.path());
    TCorrispForm& f = testo(id20);
    QString titolo, inizio;
    // Stands in for the file dialog and notes the title and start folder it is given. The captured
    // variables are references, so they must outlive the click.
    file(f).ScegliFileImport = [&](const QString& t, const QString& c) {
        titolo = t;
        inizio = c;
        return p;
    };
    f.FrameCorrispTestoEdit1->ButtonImportDaFile->click();
    EXPECT_EQ(titolo, QStringLiteral("Import corrispettivi da file"));
    EXPECT_EQ(inizio, cartella.path());
    // The number in the message is the line of the file, counting the two lines passed over.
    EXPECT_EQ(messaggi.texts(), QStringList{QString::fromUtf8("Attenzione: quantità non valida alla riga 5: abc")});
    // Unlike a scan, the import does not add to the row of A1 already there but appends another.
    // The rows read before the stop stay.
    EXPECT_EQ(righe(f),
              (QStringList{QStringLiteral("A1||1|10"), QStringLiteral("A1||2|20"), QStringLiteral("B2|X|1,5|7,5")}));
    // The file holds no description: it comes from the article.
    EXPECT_EQ(TestoValoreRiga(t(f), 2, QStringLiteral("DESCRIZIONE")), QStringLiteral("Descr B2"));

    // With Qta1Auto every imported quantity is 1.
    finestre.clear();
    impostazione(QStringLiteral("Qta1Auto"), QStringLiteral("1"));
    const QString q = scrivi(QStringLiteral("uno.csv"), "A1;;2\r\nB2;X;1,5\r\n");
    TCorrispForm& g = testo(id20);
    file(g).ScegliFileImport = [&](const QString&, const QString&) { return q; };
    g.FrameCorrispTestoEdit1->ButtonImportDaFile->click();
    // The file asks for 2 and 1,5, but both become 1, with amounts 10 and 5. The first row is the
    // stored one; the rows imported in the previous window were not saved and are gone.
    EXPECT_EQ(righe(g), (QStringList{QStringLiteral("A1||1|10"), QStringLiteral("A1||1|10"), QStringLiteral("B2|X|1|5")}));
}

TEST_F(FileRigheCorrispTest, ExportWritesTheLineFileAndTheWorkbookThatReadBack)
{
    rigaStorica(id20, 1, QStringLiteral("A1"), QStringLiteral("Descr A1"), 2, 10);
    // A row of text alone, placed between the two articles, to show that neither file includes it.
    sql(QStringLiteral("INSERT INTO RCORRISP (CODICEDOCUMENTO, NRIGA, DESCRIZIONE) VALUES (%1, 2, 'Solo testo')").arg(id20));
    sql(QStringLiteral("INSERT INTO RCORRISP (CODICEDOCUMENTO, NRIGA, CODICEARTICOLO, ESTENSIONECODICE, DESCRIZIONE, "
                       "QUANTITAINCIFRE, PREZZOUNITARIO, IMPORTO, CODIVA) VALUES (%1, 3, 'B2', 'X', 'Descr B2', 1.5, 5, 7.5, 22)")
            .arg(id20));
    TCorrispForm& f = testo(id20);
    file(f).ScegliFileExport = [&](const QString&, const QString&) { return cartella.filePath(QStringLiteral("scontrino.txt")); };
    {
        plat::ModalDriver d = formato(0);
        f.FrameCorrispTestoEdit1->ButtonExportFile->click();
    }
    // The chosen name ended in ".txt" but the format decides the extension. Each line ends with a
    // semicolon too, and 1.5 is written with a comma.
    EXPECT_EQ(leggi(cartella.filePath(QStringLiteral("scontrino.csv"))), QByteArray("A1;;2;\r\nB2;X;1,5;\r\n"));
    EXPECT_FALSE(QFile::exists(cartella.filePath(QStringLiteral("scontrino.txt"))));
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Export su file effettuato")});
    {
        plat::ModalDriver d = formato(1);
        f.FrameCorrispTestoEdit1->ButtonExportFile->click();
    }
    // The workbook's sheet as LibreOffice reads it: the three columns.
    const QByteArray casa = qgetenv("HOME");
    // With HOME in the temporary folder LibreOffice keeps its profile there and not in the user's
    // own. It is put back before the checks, so a failed one cannot leave it changed.
    qputenv("HOME", cartella.path().toUtf8());
    const QString foglio = testing_support::FoglioInCsv(cartella.filePath(QStringLiteral("scontrino.xls")));
    qputenv("HOME", casa);
    const QStringList linee = foglio.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // A heading, which is not compared, and the two articles.
    ASSERT_EQ(linee.size(), 3) << foglio.toStdString();
    // The quantity has no quotes, unlike the code, so the cell holds a number and not text.
    EXPECT_EQ(linee[1].trimmed(), QStringLiteral("\"A1\",,2"));
    EXPECT_EQ(linee[2].trimmed(), QStringLiteral("\"B2\",\"X\",1.5"));

    // The line file read back into an empty receipt: the same articles and quantities.
    const qint64 vuoto = idCorrisp(QStringLiteral("CO1"), QStringLiteral("0014"));
    TCorrispForm& g = testo(vuoto);
    file(g).ScegliFileImport = [&](const QString&, const QString&) { return cartella.filePath(QStringLiteral("scontrino.csv")); };
    g.FrameCorrispTestoEdit1->ButtonImportDaFile->click();
    // The amounts are not in the file: they come again from the article prices, 2 x 10 and 1,5 x
    // 5.
    EXPECT_EQ(righe(g), (QStringList{QStringLiteral("A1||2|20"), QStringLiteral("B2|X|1,5|7,5")}));
}

TEST_F(FileRigheCorrispTest, OnlyDescriptiveRowsWriteAnEmptyFileAndTheHelpStaysOnReadOnlyRows)
{
    sql(QStringLiteral("INSERT INTO RCORRISP (CODICEDOCUMENTO, NRIGA, DESCRIZIONE) VALUES (%1, 1, 'Solo testo')").arg(id20));
    // An unloaded receipt has read-only rows. Export and help change nothing in them and stay
    // enabled; only the import is switched off. It must be set before the window opens.
    sql(QStringLiteral("UPDATE CORRISP SET SCARICATO = 1 WHERE ID = %1").arg(id20));
    TCorrispForm& f = testo(id20);
    TFrameCorrispTestoEdit* e = f.FrameCorrispTestoEdit1;
    EXPECT_FALSE(e->ButtonImportDaFile->isEnabled());
    EXPECT_TRUE(e->ButtonExportFile->isEnabled());
    EXPECT_TRUE(e->ButtonImportDaFileHelp->isEnabled());
    // A name without an extension gets ".csv" from the chosen format.
    file(f).ScegliFileExport = [&](const QString&, const QString&) { return cartella.filePath(QStringLiteral("vuoto")); };
    {
        plat::ModalDriver d = formato(0);
        e->ButtonExportFile->click();
    }
    EXPECT_EQ(leggi(cartella.filePath(QStringLiteral("vuoto.csv"))), QByteArray());
    // A format of other documents asks no file and tells no success.
    int chiesti = 0;
    // Counts its calls, so a value still at 0 shows that the format was refused before any file
    // was asked for.
    file(f).ScegliFileExport = [&](const QString&, const QString&) {
        ++chiesti;
        return cartella.filePath(QStringLiteral("esteso"));
    };
    {
        plat::ModalDriver d = formato(2);
        e->ButtonExportFile->click();
    }
    EXPECT_EQ(chiesti, 0);
    EXPECT_FALSE(QFile::exists(cartella.filePath(QStringLiteral("esteso.xls"))));
    e->ButtonImportDaFileHelp->click();
    // The messages are not cleared in this test, so the list holds all three steps in order: the
    // empty export, which still counts as done, the refused format and the help.
    EXPECT_EQ(messaggi.texts(),
              (QStringList{QStringLiteral("Export su file effettuato"), TestoFormatoNonDisponibileCorrisp(),
                           QString::fromUtf8("Il file da importare deve essere un csv con il seguente tracciato (senza riga di "
                                             "intestazione):\r\r1. Codice Articolo;\r2. Estensione Codice Articolo;\r3. "
                                             "Quantità;\r\rIl file prodotto dall'export ha lo stesso tracciato.\r"
                                             "L'esportazione può produrre sia un file Excel che csv mentre l'import "
                                             "riconosce solo file csv.")}));
}

} // namespace
