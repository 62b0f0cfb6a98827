// Direct printing through the report engine: list pages, labels, progress,
// stop request, missing layouts and layout editing.
#include <QFile>
#include <QPushButton>
#include <gtest/gtest.h>

#include "framework/print/direct/StZynStampa2.h"
#include "framework/print/direct/StampaZynComunicazioneForm.h"
#include "platform/report/ReportEngine.h"
#include "platform/ui/Form.h"
#include "testing/core/TempDir.h"

namespace rp = plat::report;
using warf::TStZynStampa2;

namespace {

// Records the pages and answers of every job that ends.
struct Osservatore {
    // -1 means that no job has ended yet, which a test can tell apart from a job of zero pages.
    int pagine = -1;
    int ripetizioni = 0;
    QStringList testi;
    Osservatore()
    {
        rp::ReportJob::setFinishedObserver([this](const rp::ReportJob& j) {
            pagine = j.document().pageCount();
            // Counts how often the job was answered with a repeat, which is how a page break
            // inside one header shows up.
            ripetizioni = int(std::count(j.answers().begin(), j.answers().end(), rp::AnswerRepeat));
            // Each finished job replaces the texts of the one before, so the fields describe the
            // last job only.
            testi.clear();
            for (int p = 0; p < pagine; ++p) testi += j.document().pageTexts(p);
        });
    }
    // The callback holds a pointer to this object and must be gone before the object is.
    ~Osservatore() { rp::ReportJob::setFinishedObserver(nullptr); }
};

// Writes stampa.lst into the test's folder and returns its path. One layout serves both modes: the
// title, columns and footer for lists, the label line for labels. With 0 for righePerPagina the
// row count sets no page break.
QString scriviLayout(const testing_support::TempFolder& dir, int righePerPagina)
{
    rp::ReportLayout l;
    l.title = QStringLiteral("{Costanti.Ditta} - {CLIENTE}");
    l.rowsPerPage = righePerPagina;
    l.columns = {{QStringLiteral("ARTICOLO"), QStringLiteral("Articolo"), 40, 0},
                 {QStringLiteral("IMPORTO"), QStringLiteral("Importo"), 30, 2, 2}};
    l.tableFooter = QStringLiteral("Totale {Somme.Totali.IMPORTO}");
    l.label.lines = {QStringLiteral("{CLIENTE}")};
    const QString f = dir.file(QStringLiteral("stampa.lst"));
    // EXPECT and not ASSERT, because the ASSERT macros return without a value and so cannot be
    // used in a function that returns one.
    EXPECT_TRUE(l.save(f));
    return f;
}

// DefinisciIDTestata comes first, so IDTestata is column 0 of both tables, and CreaDataSet comes
// last, once all fields are defined. The names must match the placeholders in scriviLayout.
void prepara(TStZynStampa2& s, int modalita)
{
    s.Modalita = modalita;
    s.DefinisciIDTestata();
    s.Testate.addField(QStringLiteral("CLIENTE"), plat::FieldType::Text, 40);
    s.Righe.addField(QStringLiteral("ARTICOLO"), plat::FieldType::Text, 20);
    s.Righe.addField(QStringLiteral("IMPORTO"), plat::FieldType::Double);
    s.Costanti.AggiungiTesto(QStringLiteral("Ditta"), 40, QStringLiteral("Rossi srl"));
    s.CreaDataSet();
}

// Adds one header and then its rows. The header is posted first, so that it is the current one and
// the rows take its IDTestata. Every row has an amount of 1, which makes the expected total equal
// to the number of rows.
void testata(TStZynStampa2& s, const QString& cliente, int righe)
{
    s.Testate.append();
    s.Testate.fieldByName(QStringLiteral("CLIENTE")).setValue(cliente);
    s.Testate.post();
    for (int i = 1; i <= righe; ++i) {
        s.Righe.append();
        s.Righe.fieldByName(QStringLiteral("ARTICOLO")).setValue(QStringLiteral("%1-%2").arg(cliente).arg(i));
        s.Righe.fieldByName(QStringLiteral("IMPORTO")).setValue(1.0);
        s.Righe.post();
    }
}

} // namespace

// 25 rows at 10 a page give pages of 10, 10 and 5 rows: three pages, two of them reached through a
// repeat. The footer adds up 25 amounts of 1 and prints "25".
TEST(StZynStampa2, ListOfTwentyFiveRowsOnTenRowPagesTakesThreePages)
{
    testing_support::TempFolder dir;
    Osservatore oss;
    TStZynStampa2 s;
    prepara(s, 1);
    s.Report = scriviLayout(dir, 10);
    testata(s, QStringLiteral("Bianchi"), 25);
    s.MostraAvanzamento = false;
    ASSERT_TRUE(s.EseguiStampa(7, dir.file(QStringLiteral("out.pdf")), false));
    EXPECT_TRUE(QFile::exists(dir.file(QStringLiteral("out.pdf"))));
    EXPECT_EQ(oss.pagine, 3);
    EXPECT_EQ(oss.ripetizioni, 2);
    EXPECT_TRUE(oss.testi.contains(QStringLiteral("Rossi srl - Bianchi")));
    EXPECT_TRUE(oss.testi.contains(QStringLiteral("Bianchi-25")));
    EXPECT_TRUE(oss.testi.contains(QStringLiteral("Totale 25")));
}

// Three headers with 2, 0 and 1 rows give three pages, as no row limit is set.
TEST(StZynStampa2, RowsBelongToTheirHeaderAndEachHeaderStartsAPage)
{
    testing_support::TempFolder dir;
    Osservatore oss;
    TStZynStampa2 s;
    prepara(s, 1);
    s.Report = scriviLayout(dir, 0);
    testata(s, QStringLiteral("Uno"), 2);
    testata(s, QStringLiteral("Due"), 0);   // a header without rows: its page objects only
    testata(s, QStringLiteral("Tre"), 1);
    // Row 2 is the third row, after the two of "Uno". It belongs to "Tre", the third header, so
    // its IDTestata is 3 although "Due" has no rows.
    EXPECT_EQ(s.Righe.rowValue(2, 0).toInt(), 3);
    s.MostraAvanzamento = false;
    // The preview opens a form that would wait for a user; the driver closes it with OK.
    plat::ModalDriver driver([](plat::Form& f) { f.setModalResult(plat::mrOk); });
    ASSERT_TRUE(s.Anteprima());
    EXPECT_EQ(oss.pagine, 3);
    EXPECT_TRUE(oss.testi.contains(QStringLiteral("Rossi srl - Due")));
    EXPECT_TRUE(oss.testi.contains(QStringLiteral("Tre-1")));
}

// In label mode the bar advances by headers: four labels move it by 100 / 4 = 25 each. The tables
// hold no rows at all, so rows cannot be what is counted.
TEST(StZynStampa2, LabelProgressGoesByQuarters)
{
    testing_support::TempFolder dir;
    Osservatore oss;
    TStZynStampa2 s;
    prepara(s, 2);
    s.Report = scriviLayout(dir, 0);
    for (const char* c : {"A", "B", "C", "D"}) testata(s, QString::fromLatin1(c), 0);
    QList<int> visti;
    QString titolo, azione;
    s.Titolo = QStringLiteral("Etichette clienti");
    // The callback runs after the bar has moved, so the value passed in and the value shown must
    // agree.
    s.OnAvanzamento = [&](warf::TStampaZynComunicazioneForm& f, int v) {
        visti << f.Avanzamento();
        titolo = f.LabelTitolo->text();
        azione = f.LabelAzione->text();
        EXPECT_EQ(v, f.Avanzamento());
    };
    ASSERT_TRUE(s.EseguiStampa(7, dir.file(QStringLiteral("etichette.pdf")), false));
    EXPECT_EQ(visti, (QList<int>{25, 50, 75, 100}));
    EXPECT_EQ(titolo, QStringLiteral("Etichette clienti"));
    EXPECT_EQ(azione, QStringLiteral("Export in corso"));
    EXPECT_TRUE(oss.testi.contains(QStringLiteral("D")));
}

// Six rows would give more steps, but the click during the second one ends the run before a third.
TEST(StZynStampa2, StopRequestEndsTheRunWithFalse)
{
    testing_support::TempFolder dir;
    Osservatore oss;
    TStZynStampa2 s;
    prepara(s, 1);
    s.Report = scriviLayout(dir, 0);
    testata(s, QStringLiteral("X"), 6);
    int passi = 0;
    s.OnAvanzamento = [&](warf::TStampaZynComunicazioneForm& f, int) {
        // click() runs the button's slot at once, so the request is set before the callback
        // returns.
        if (++passi == 2) f.ButtonAnnulla->click();
    };
    EXPECT_FALSE(s.EseguiStampa(7, dir.file(QStringLiteral("x.pdf")), false));
    EXPECT_EQ(passi, 2);
    EXPECT_EQ(oss.pagine, -1);   // nothing sent out
    EXPECT_FALSE(QFile::exists(dir.file(QStringLiteral("x.pdf"))));
}

// Two different failures: a layout that does not exist throws, with the path in the message
// exactly as it was set, while an export that cannot be written to its folder answers false.
TEST(StZynStampa2, MissingLayoutAndMissingExportFolder)
{
    testing_support::TempFolder dir;
    TStZynStampa2 s;
    prepara(s, 1);
    s.Report = dir.file(QStringLiteral("x"));
    try {
        s.Stampa();
        FAIL() << "nessun errore";
    } catch (const warf::ErroreStampaDiretta& e) {
        EXPECT_EQ(e.testo(), QStringLiteral("Report \"%1\" non trovato").arg(dir.file(QStringLiteral("x"))));
    }
    s.Report = scriviLayout(dir, 0);
    s.MostraAvanzamento = false;
    EXPECT_FALSE(s.EseguiStampa(7, dir.file(QStringLiteral("manca/x.pdf")), false));
}

// With empty tables the job still ends normally, with one page and the answer true.
TEST(StZynStampa2, NoHeadersStillRunsAndAnswersTrue)
{
    testing_support::TempFolder dir;
    Osservatore oss;
    TStZynStampa2 s;
    prepara(s, 1);
    s.Report = scriviLayout(dir, 0);
    s.MostraAvanzamento = false;
    EXPECT_TRUE(s.EseguiStampa(7, dir.file(QStringLiteral("vuoto.pdf")), false));
    EXPECT_EQ(oss.pagine, 1);
}

// The list of captions holds a single entry, which also proves that no preview form opened after
// the options were cancelled.
TEST(StZynStampa2, OptionsDialogCancelledStopsThePrint)
{
    testing_support::TempFolder dir;
    TStZynStampa2 s;
    prepara(s, 1);
    s.Report = scriviLayout(dir, 0);
    s.MostraOpzioniStampa = true;
    QStringList didascalie;
    plat::ModalDriver driver([&](plat::Form& f) {
        didascalie << f.caption();
        f.setModalResult(plat::mrCancel);
    });
    EXPECT_FALSE(s.Anteprima());
    EXPECT_EQ(didascalie, QStringList{QStringLiteral("Stampa")});
}

// Cancelling the choice for a new layout counts as a normal end: the answer is true and no file is
// created.
TEST(StZynStampa2, EditingAMissingLayoutWithTheChoiceCancelledAnswersTrue)
{
    testing_support::TempFolder dir;
    TStZynStampa2 s;
    prepara(s, 1);
    s.Report = dir.file(QStringLiteral("nuovo.lst"));
    int dialoghi = 0;
    {
        // The inner block ends this driver before the second one is set up below.
        plat::ModalDriver driver([&](plat::Form& f) {
            ++dialoghi;
            f.setModalResult(plat::mrCancel);
        });
        EXPECT_TRUE(s.EditaReport());
    }
    EXPECT_EQ(dialoghi, 1);
    EXPECT_FALSE(QFile::exists(s.Report));
    // An existing layout opens in the designer; the side files go.
    s.Report = scriviLayout(dir, 0);
    // The side file shares the layout's base name, stampa, and differs only in its extension.
    QFile laterale(dir.file(QStringLiteral("stampa.lsp")));
    ASSERT_TRUE(laterale.open(QIODevice::WriteOnly));
    laterale.close();
    QStringList campi;
    plat::ModalDriver driver([&](plat::Form& f) { f.setModalResult(plat::mrOk); });
    EXPECT_TRUE(s.EditaReport());
    EXPECT_FALSE(QFile::exists(dir.file(QStringLiteral("stampa.lsp"))));
}
