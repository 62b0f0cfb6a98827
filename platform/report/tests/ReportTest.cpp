// The report engine: layouts, pages, answers, PDF, preview, designer and
// the grid print's project files.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <tuple>
#include <gtest/gtest.h>

#include "platform/report/ReportDesigner.h"
#include "platform/report/ReportEngine.h"
#include "platform/report/ReportPreview.h"
#include "platform/report/Spreadsheet.h"
#include "platform/ui/Form.h"
#include "testing/core/TempDir.h"
#include "testing/core/TestoPdf.h"

namespace rp = plat::report;

namespace {

QString pdfText(const QString& pdf) { return testing_support::TestoPdf(pdf); }

// The common layout of these tests: columns of 30, 80 and 25 mm, 135 in all, which fit the 190 mm
// between the margins of an upright A4 page. PREZZO is right-aligned with two decimals.
rp::ReportLayout listaArticoli()
{
    rp::ReportLayout l;
    l.title = QStringLiteral("{TitoloStampa}");
    l.columns = {{QStringLiteral("CODICE"), QStringLiteral("Codice"), 30, 0},
                 {QStringLiteral("DESCRIZIONE"), QStringLiteral("Descrizione"), 80, 0},
                 {QStringLiteral("PREZZO"), QStringLiteral("Prezzo"), 25, 2, 2}};
    return l;
}

// Prints n rows (CODICE A01.., PREZZO i*1.5) into a started job.
void stampaRighe(rp::ReportJob& job, int n)
{
    job.print();
    for (int i = 1; i <= n; ++i) {
        // Two digits padded with zeros: 1 gives A01 and 25 gives A25, while 100 gives A100.
        job.defineField(QStringLiteral("CODICE"), QStringLiteral("A%1").arg(i, 2, 10, QLatin1Char('0')));
        job.defineField(QStringLiteral("DESCRIZIONE"), QStringLiteral("Articolo %1").arg(i));
        // The value is passed as text with a decimal point; row 25 has "37.5".
        job.defineField(QStringLiteral("PREZZO"), QString::number(i * 1.5), rp::TypeNumber);
        int r = job.printFields();
        // AnswerRepeat means the row did not go on the full page: print() is called and the same
        // row, whose fields are still defined, is sent again. Without this loop the row at each
        // page break would be missing.
        while (r == rp::AnswerRepeat) {
            job.print();
            r = job.printFields();
        }
    }
    // The closing lines may ask for a new page too, so the call is repeated until it gives another
    // answer.
    while (job.printFieldsEnd() == rp::AnswerRepeat) {}
}

// Uses the folder named by WARF_BIN_DIR, or else the one of the test program, and makes
// "screenshots" beside it. The pictures are not put in a temporary folder, so they remain after
// the run.
QString cartellaScreenshot()
{
    const QString bin = qEnvironmentVariable("WARF_BIN_DIR");
    const QString base = bin.isEmpty() ? QCoreApplication::applicationDirPath() + QStringLiteral("/..") : bin + QStringLiteral("/..");
    const QString d = QDir(base).absoluteFilePath(QStringLiteral("screenshots"));
    QDir().mkpath(d);
    return d;
}

} // namespace

TEST(ReportEngine, ListPagesRepeatWhenFullAndPdfHoldsEveryRow)
{
    testing_support::TempFolder dir;
    rp::ReportLayout l = listaArticoli();
    // 25 rows at 10 a page give pages of 10, 10 and 5, hence the two repeat answers and three
    // pages expected below.
    l.rowsPerPage = 10;
    // The foot line is printed after the rows, so PREZZO has the value of the last one, 25 * 1.5 =
    // 37.5.
    l.tableFooter = QStringLiteral("Ultimo prezzo {PREZZO:2} ({PREZZO}) {PREZZO:x}.");
    rp::ReportJob job;
    ASSERT_EQ(job.begin(l, rp::ProjectList, rp::DestExport, QStringLiteral("Elenco articoli")), rp::AnswerOk);
    // Folder and file name are given apart here; together they name the file read back after
    // end().
    job.setExportParameter(1, QStringLiteral("PDF"), QStringLiteral("Export.Path"), dir.path() + QLatin1Char('/'));
    job.setExportParameter(1, QStringLiteral("PDF"), QStringLiteral("Export.File"), QStringLiteral("elenco.pdf"));
    stampaRighe(job, 25);
    EXPECT_EQ(std::count(job.answers().begin(), job.answers().end(), rp::AnswerRepeat), 2);
    ASSERT_EQ(job.end(), rp::AnswerOk);
    EXPECT_EQ(job.document().pageCount(), 3);
    EXPECT_EQ(job.document().pages[2].rows, 5);
    const QString testo = pdfText(dir.file(QStringLiteral("elenco.pdf")));
    // Once on each of the three pages.
    EXPECT_EQ(testo.count(QStringLiteral("Elenco articoli")), 3);
    // The space or line break after the number matters: "Articolo 1" alone would also be found in
    // "Articolo 10".
    for (int i = 1; i <= 25; ++i) EXPECT_TRUE(testo.contains(QStringLiteral("Articolo %1 ").arg(i)) || testo.contains(QStringLiteral("Articolo %1\n").arg(i))) << i;
    // Numbers with the layout's decimals and the library's separator;
    // pages numbered at the foot.
    EXPECT_TRUE(testo.contains(QStringLiteral("37,50")));
    // A placeholder of the foot with its decimals; a suffix that is not a
    // number names no field.
    EXPECT_TRUE(testo.contains(QStringLiteral("Ultimo prezzo 37,50 (37,5) ."))) << testo.toStdString();
    EXPECT_TRUE(testo.contains(QStringLiteral("Pag. 3 di 3")));
}

TEST(ReportEngine, RowsStopAtTheFootOfThePageWithoutALimit)
{
    rp::ReportLayout l = listaArticoli();
    // With margins of 10 mm an upright A4 page has 277 mm of height, so 13 rows of 20 mm fit at
    // most, even before the title and the column titles are counted.
    l.rowHeight = 20;   // about 12 rows on an A4 page
    rp::ReportJob job;
    job.begin(l, rp::ProjectList, 0);
    stampaRighe(job, 40);
    job.end();
    const auto& d = job.document();
    ASSERT_GE(d.pageCount(), 3);
    int tot = 0;
    for (const auto& p : d.pages) tot += p.rows;
    // No row may be lost or printed twice at a page break.
    EXPECT_EQ(tot, 40);
    EXPECT_LT(d.pages[0].rows, 14);
}

// The summary lines close the table: a line whose placeholders are all
// empty or zero is left out, a fixed text stays; lines that do not fit move
// to a new page together.
TEST(ReportEngine, SummaryLinesWithAValueCloseTheTable)
{
    rp::ReportLayout l = listaArticoli();
    l.tableFooter = QStringLiteral("Fine elenco");
    // The first line has no placeholder and must stay. DATA2 and RATA2 are never defined below, so
    // the last line must go.
    l.summaryLines = {QStringLiteral("Riepilogo IVA"), QStringLiteral("IVA {PERC1:2}% imponibile {IMP1:2}"),
                      QStringLiteral("IVA {PERC2:2}% imponibile {IMP2:2}"), QStringLiteral("Esente {PERC3:2}% imponibile {IMP3:2}"),
                      QStringLiteral("Scadenza {DATA1} {RATA1:2}"), QStringLiteral("Scadenza {DATA2} {RATA2:2}")};
    rp::ReportJob job;
    job.begin(l, rp::ProjectList, 0);
    // The second VAT line has an empty and a zero value and is left out. The third has a zero rate
    // but an amount of 12.5: one value that is not zero is enough to keep it.
    for (const auto& [n, t, tipo] : {std::tuple{"PERC1", "22", rp::TypeNumber}, std::tuple{"IMP1", "420", rp::TypeNumber},
                                     std::tuple{"PERC2", "", rp::TypeNumber}, std::tuple{"IMP2", "0", rp::TypeNumber},
                                     std::tuple{"PERC3", "0", rp::TypeNumber}, std::tuple{"IMP3", "12.5", rp::TypeNumber},
                                     std::tuple{"DATA1", "20250131", rp::TypeDate}, std::tuple{"RATA1", "512.4", rp::TypeNumber}})
        job.defineVariable(QString::fromLatin1(n), QString::fromLatin1(t), tipo);
    stampaRighe(job, 3);
    job.end();
    const QStringList testi = job.document().pageTexts(0);
    const QStringList coda = testi.mid(testi.indexOf(QStringLiteral("Fine elenco")));
    // Compares all the texts from the foot line on, so a line too many or in the wrong order fails
    // as well.
    EXPECT_EQ(coda, (QStringList{QStringLiteral("Fine elenco"), QStringLiteral("Riepilogo IVA"),
                                 QStringLiteral("IVA 22,00% imponibile 420,00"), QStringLiteral("Esente 0,00% imponibile 12,50"),
                                 QStringLiteral("Scadenza 31/01/2025 512,40")}));
    // A table that ends near the foot: the closing lines go on together.
    rp::ReportJob lungo;
    rp::ReportLayout basso = l;
    // Twelve lines without placeholders, so none of them can be left out for being empty.
    basso.summaryLines = QStringList(12, QStringLiteral("Nota fissa"));
    lungo.begin(basso, rp::ProjectList, 0);
    // Measures how many rows fill a first page, so that the test does not depend on a fixed count.
    rp::ReportJob misura;
    misura.begin(listaArticoli(), rp::ProjectList, 0);
    stampaRighe(misura, 200);
    misura.end();
    // Three rows fewer than a full page: the rows end on page one, but the space left is too small
    // for the foot line and the twelve notes.
    stampaRighe(lungo, misura.document().pages[0].rows - 3);
    lungo.end();
    ASSERT_EQ(lungo.document().pageCount(), 2);
    EXPECT_FALSE(lungo.document().pageTexts(0).contains(QStringLiteral("Nota fissa")));
    // All twelve must move: the closing lines are not split between the two pages.
    EXPECT_EQ(lungo.document().pageTexts(1).count(QStringLiteral("Nota fissa")), 12);
}

TEST(ReportEngine, LabelsFillTheSheetThenStartANewOne)
{
    rp::ReportLayout l;
    // 2 across and 3 down make 6 labels a sheet, so the seventh starts a second one. The layout's
    // own kind stays List; labels are asked for by the project type passed to begin().
    l.label.across = 2;
    l.label.down = 3;
    l.label.lines = {QStringLiteral("{Costanti.Ditta}"), QStringLiteral("Art. {CODICE}")};
    rp::ReportJob job;
    job.begin(l, rp::ProjectLabel, 0);
    // Defined once for all labels, while CODICE changes before each print().
    job.defineVariable(QStringLiteral("Costanti.Ditta"), QStringLiteral("Rossi srl"));
    for (int i = 0; i < 7; ++i) {
        job.defineVariable(QStringLiteral("CODICE"), QString::number(100 + i));
        // Unlike the rows of a list, the label that starts a new sheet is also answered with
        // AnswerOk and needs no second call.
        EXPECT_EQ(job.print(), rp::AnswerOk);
    }
    job.end();
    ASSERT_EQ(job.document().pageCount(), 2);
    EXPECT_EQ(job.document().pages[0].rows, 6);
    // The codes run from 100 to 106, so 106 is the one label on the second sheet.
    EXPECT_TRUE(job.document().pageTexts(1).contains(QStringLiteral("Art. 106")));
    EXPECT_TRUE(job.document().pageTexts(0).contains(QStringLiteral("Rossi srl")));
}

TEST(ReportEngine, MissingProjectAndBadDestinationAreRefused)
{
    rp::ReportJob job;
    EXPECT_EQ(job.begin(QStringLiteral("/non/esiste.lst"), rp::ProjectList, rp::DestPreview), rp::AnswerFileNotFound);
    EXPECT_EQ(job.begin(rp::ReportLayout(), rp::ProjectList, 4096), rp::AnswerBadParameter);
    // Neither refused begin() may leave the job started.
    EXPECT_EQ(job.printFields(), rp::AnswerNotStarted);
}

// Values are stored with a decimal point, or as year, month and day, and shown the Italian way.
// The optional last argument fixes the decimals: "2" gives "2,00", while "1234.5" without it keeps
// its one decimal. Plain text with "<" and "&" must come out unchanged.
TEST(ReportEngine, DisplayTextOfTypes)
{
    EXPECT_EQ(rp::ReportJob::displayText(QStringLiteral("1234.5"), rp::TypeNumber), QStringLiteral("1234,5"));
    EXPECT_EQ(rp::ReportJob::displayText(QStringLiteral("2"), rp::TypeNumber, 2), QStringLiteral("2,00"));
    EXPECT_EQ(rp::ReportJob::displayText(QStringLiteral("20240305"), rp::TypeDate), QStringLiteral("05/03/2024"));
    EXPECT_EQ(rp::ReportJob::displayText(QStringLiteral("a<b&c"), rp::TypeText), QStringLiteral("a<b&c"));
}

TEST(ReportLayout, OwnFormatRoundTripsEveryItem)
{
    testing_support::TempFolder dir;
    rp::ReportLayout l = listaArticoli();
    l.landscape = true;
    // The second heading is the hard case for the file format: it has an "=" like the one between
    // key and value, and a backslash like the one that starts "\n".
    l.headings = {QStringLiteral("Riga uno"), QStringLiteral("Con = e \\ e {X}")};
    l.footers = {QStringLiteral("Piede")};
    l.rowsPerPage = 12;
    l.tableFooter = QStringLiteral("Totale {Somme.Totali.PREZZO}");
    l.summaryLines = {QStringLiteral("IVA {PERCIVA1}"), QStringLiteral("Rata {IMPORTOSCAD1}")};
    l.label.lines = {QStringLiteral("a"), QStringLiteral("b")};
    ASSERT_TRUE(l.save(dir.file(QStringLiteral("r.lst"))));
    rp::ReportLayout r;
    ASSERT_TRUE(r.load(dir.file(QStringLiteral("r.lst"))));
    // Comparing the two texts covers every item that toText writes. The checks below look at
    // members directly, as an item left out of both texts would go unnoticed here.
    EXPECT_EQ(r.toText(), l.toText());
    EXPECT_TRUE(r.landscape);
    ASSERT_EQ(r.columns.size(), 3u);
    EXPECT_EQ(r.columns[2].align, 2);
    EXPECT_EQ(r.columns[2].decimals, 2);
    EXPECT_EQ(r.headings.at(1), QStringLiteral("Con = e \\ e {X}"));
}

// The list project the grid print writes, in its text form.
static const char* kProgettoGriglia = R"([List description]
FileVersion=6
Units=1000
[Description]
Text="StZynGrid"
[Layout]
Orientation=2
PageSize=296900,210000
[Layer]
Name="Base"
[Object]
ObjectType=Table
Name="Table"
Left=7300
Top=21200
Width=282600
Height=173200
[HeaderLine]
{
Width=40000
Height=10000
Align=0
LineWrap=1
Text="Codice articolo"
}
{
Width=90000
Height=10000
Align=0
LineWrap=1
Text="Descrizione"
}
[DataLine]
{
Width=40000
Height=10000
Align=0
LineWrap=1
Text=CODICE
}
{
Width=90000
Height=10000
Align=0
LineWrap=0
Text=DESCRIZIONE
}
[Object]
ObjectType=Text
Name="Intestazione"
{
Align=1
LineWrap=1
Text="Magazzino centrale"
}
{
Align=1
Text=""
}
[Object]
ObjectType=Text
Name="Pagine"
Condition=True
{
Align=2
Text="Pag. "+Page$()+" di "+TotalPages$()
}
[UserVariables]
[Parameters]
)";

TEST(ReportLayout, GridProjectRendersItsColumnsWithTheirWidths)
{
    testing_support::TempFolder dir;
    const QString f = dir.file(QStringLiteral("StZynGrid_1.LST"));
    QFile out(f);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(kProgettoGriglia);
    // Closed before loading, so that the buffered text is in the file.
    out.close();
    rp::ReportLayout l;
    ASSERT_TRUE(l.load(f));
    // From Orientation=2 in the project.
    EXPECT_TRUE(l.landscape);
    ASSERT_EQ(l.columns.size(), 2u);
    EXPECT_EQ(l.columns[0].field, QStringLiteral("CODICE"));
    EXPECT_EQ(l.columns[0].title, QStringLiteral("Codice articolo"));
    // Project widths are in thousandths of a millimetre: 40000 gives 40.
    EXPECT_DOUBLE_EQ(l.columns[0].width, 40.0);
    EXPECT_DOUBLE_EQ(l.columns[1].width, 90.0);
    // Comes from the text object whose expression calls Page$(); the object before it gives the
    // heading checked next.
    EXPECT_TRUE(l.pageNumbers);
    EXPECT_EQ(l.headings.value(0), QStringLiteral("Magazzino centrale"));

    rp::ReportJob job;
    // The job reads the same file by its path, so this half of the test also goes through loading.
    ASSERT_EQ(job.begin(f, rp::ProjectList, 0, QStringLiteral("Stampa ANAMAG")), rp::AnswerOk);
    job.print();
    job.defineField(QStringLiteral("CODICE"), QStringLiteral("X1"));
    job.defineField(QStringLiteral("DESCRIZIONE"), QStringLiteral("Vite"));
    job.printFields();
    job.end();
    // The cells of the data line sit at the column offsets: 40 mm wide,
    // then 90 mm.
    const auto& items = job.document().pages[0].items;
    // -1 means not found. The check on xCodice needs its own assertion; a missing xDescr makes the
    // difference negative and fails the comparison.
    double xCodice = -1, xDescr = -1;
    for (const auto& it : items) {
        if (it.text == QLatin1String("X1")) xCodice = it.rect.x();
        if (it.text == QLatin1String("Vite")) xDescr = it.rect.x();
    }
    ASSERT_GE(xCodice, 0);
    // The second cell starts where the first ends, so the distance is the 40 mm width of the first
    // column.
    EXPECT_NEAR(xDescr - xCodice, 40.0, 0.01);
    EXPECT_TRUE(job.document().pageTexts(0).contains(QStringLiteral("Codice articolo")));
    EXPECT_TRUE(job.document().pageTexts(0).contains(QStringLiteral("Pag. 1 di 1")));
}

TEST(ReportDesigner, SavesALayoutTheEngineThenRenders)
{
    testing_support::TempFolder dir;
    const QString f = dir.file(QStringLiteral("nuovo.lst"));
    rp::ReportJob job;
    // The values are empty because the designer needs the names: the two fields become the two
    // entries of ListaCampi.
    job.defineField(QStringLiteral("CODICE"), QString());
    job.defineField(QStringLiteral("QUANTITA"), QString(), rp::TypeNumber);
    // Must be in place before designer() is called, because that call returns only once the form
    // is closed. A failed ASSERT in here leaves just the lambda, not the test.
    plat::ModalDriver driver([&](plat::Form& form) {
        auto* d = dynamic_cast<rp::ReportDesignerForm*>(&form);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->ListaCampi->count(), 2);
        d->EditTitolo->setText(QStringLiteral("Giacenze {Magazzino}"));
        d->ComboOrientamento->setCurrentIndex(1);
        // Selects CODICE, the field that the add button then turns into the first column.
        d->ListaCampi->setCurrentRow(0);
        d->ButtonAggiungi->click();
        d->addColumn(QStringLiteral("QUANTITA"), QStringLiteral("Q.tà"), 22, 2);
        // Cell 2 of a row is the width; 35 is expected back from the saved file.
        d->TabellaColonne->item(0, 2)->setText(QStringLiteral("35"));
        // Saving and closing are separate steps; the test that follows closes without saving and
        // gets no file.
        d->ButtonSalva->click();
        d->ButtonChiudi->click();
    });
    EXPECT_EQ(job.designer(nullptr, QStringLiteral("Editazione"), rp::ProjectList, f), rp::AnswerOk);
    rp::ReportLayout l;
    ASSERT_TRUE(l.load(f));
    EXPECT_TRUE(l.landscape);
    ASSERT_EQ(l.columns.size(), 2u);
    EXPECT_DOUBLE_EQ(l.columns[0].width, 35.0);
    EXPECT_EQ(l.columns[1].align, 2);

    const QString pdf = dir.file(QStringLiteral("giacenze.pdf"));
    // A second job with no tie to the designer proves that the saved file is enough to print from.
    rp::ReportJob stampa;
    ASSERT_EQ(stampa.begin(f, rp::ProjectList, rp::DestExport), rp::AnswerOk);
    // Here the file parameter holds the full path and no folder is given.
    stampa.setExportParameter(1, QStringLiteral("PDF"), QStringLiteral("Export.File"), pdf);
    // Fills the {Magazzino} typed into the title in the designer.
    stampa.defineVariable(QStringLiteral("Magazzino"), QStringLiteral("Centrale"));
    stampa.print();
    stampa.defineField(QStringLiteral("CODICE"), QStringLiteral("BULL-7"));
    stampa.defineField(QStringLiteral("QUANTITA"), QStringLiteral("12.5"), rp::TypeNumber);
    stampa.printFields();
    ASSERT_EQ(stampa.end(), rp::AnswerOk);
    const QString testo = pdfText(pdf);
    EXPECT_TRUE(testo.contains(QStringLiteral("Giacenze Centrale")));
    EXPECT_TRUE(testo.contains(QStringLiteral("BULL-7")));
    EXPECT_TRUE(testo.contains(QStringLiteral("12,5")));
}

TEST(ReportDesigner, ClosedWithoutSavingAnswersCancelled)
{
    testing_support::TempFolder dir;
    rp::ReportJob job;
    // Ends the form at once with the cancel result; the designer must report it and must not
    // create the file.
    plat::ModalDriver driver([](plat::Form& f) { f.setModalResult(plat::mrCancel); });
    EXPECT_EQ(job.designer(nullptr, QString(), rp::ProjectList, dir.file(QStringLiteral("x.lst"))), rp::AnswerCancelled);
    EXPECT_FALSE(QFile::exists(dir.file(QStringLiteral("x.lst"))));
}

TEST(ReportPreview, ShowsThePagesAndIsSavedAsAScreenshot)
{
    rp::ReportLayout l = listaArticoli();
    l.headings = {QStringLiteral("Listino 2024")};
    // 14 rows at 10 a page give the two pages that the window must show.
    l.rowsPerPage = 10;
    rp::ReportJob job;
    job.begin(l, rp::ProjectList, rp::DestPreview, QStringLiteral("Anteprima articoli"));
    stampaRighe(job, 14);
    int pagine = 0;
    QString didascalia;
    // The preview opens within end(), so the driver has to exist before that call. Caption and
    // page count are copied to outer variables to be checked once the window is gone.
    plat::ModalDriver driver([&](plat::Form& form) {
        auto* p = dynamic_cast<rp::ReportPreviewForm*>(&form);
        ASSERT_NE(p, nullptr);
        didascalia = p->caption();
        pagine = job.document().pageCount();
        EXPECT_EQ(p->LabelPagina->text(), QStringLiteral("Pagina 1 di 2"));
        // A fixed size keeps the picture the same size from run to run.
        p->resize(760, 1000);
        const QString file = cartellaScreenshot() + QStringLiteral("/anteprima_report.png");
        EXPECT_TRUE(p->grab().save(file));
        p->ButtonSuccessiva->click();
        EXPECT_EQ(p->currentPage(), 1);
        // Page index 1 is the last of two, so the next button must be off.
        EXPECT_FALSE(p->ButtonSuccessiva->isEnabled());
        p->ButtonChiudi->click();
    });
    EXPECT_EQ(job.end(), rp::AnswerOk);
    // The title given to begin() replaces the "Anteprima" set by the form's constructor.
    EXPECT_EQ(didascalia, QStringLiteral("Anteprima articoli"));
    EXPECT_EQ(pagine, 2);
}

TEST(Spreadsheet, WritesAWorkbook)
{
    testing_support::TempFolder dir;
    const QString f = dir.file(QStringLiteral("e.xlsx"));
    // The sheet name has a colon, which sheet names may not contain, and the last price is a null
    // value that leaves its cell empty.
    ASSERT_TRUE(rp::writeSpreadsheet(f, QStringLiteral("Stampa: articoli"), {QStringLiteral("Codice"), QStringLiteral("Prezzo")},
                                     {{QStringLiteral("A1"), 2.5}, {QStringLiteral("A2"), QVariant()}}));
    QFile in(f);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    // An .xlsx file is a zip archive, and those start with the letters PK.
    EXPECT_TRUE(in.read(2) == "PK");
    // The folder does not exist, so writing must fail. The empty sheet name, titles and rows are
    // not the cause: an empty name gets a default.
    EXPECT_FALSE(rp::writeSpreadsheet(dir.file(QStringLiteral("manca/e.xlsx")), QString(), {}, {}));
}

TEST(ReportPreview, APdfNameWithoutExtensionGetsOne)
{
    using plat::report::NomeFilePdf;
    EXPECT_EQ(NomeFilePdf(QStringLiteral("/tmp/grafico")), QStringLiteral("/tmp/grafico.pdf"));
    EXPECT_EQ(NomeFilePdf(QStringLiteral("/tmp/grafico.pdf")), QStringLiteral("/tmp/grafico.pdf"));
    // The dot in the folder name must not be taken for an extension of the file.
    EXPECT_EQ(NomeFilePdf(QStringLiteral("/tmp/v1.2/grafico")), QStringLiteral("/tmp/v1.2/grafico.pdf"));
    // An extension in capitals counts as well and is kept as typed.
    EXPECT_EQ(NomeFilePdf(QStringLiteral("/tmp/vendite.PDF")), QStringLiteral("/tmp/vendite.PDF"));
}

