// The print of a query answer: the print dialog, the text print tables and
// their line layout, the simple and fast prints read through the engine's
// pages, and the query window's "Stampa" over a real answer.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QButtonGroup>
#include <QGroupBox>
#include <QTemporaryDir>

#include "platform/data/MemTable.h"
#include "platform/format/Format.h"
#include "platform/siblings/SiblingLibrary.h"
#include "platform/report/ReportDesigner.h"
#include "platform/report/ReportDialogs.h"
#include "platform/report/ReportEngine.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/Messages.h"
#include "query/IBLQuery.h"
#include "query/print/StampaTesto.h"
#include "query/print/TitSt.h"
#include "query/print/tests/Colonne.h"
#include "query/tests/Archivio.h"
#include "testing/core/FoglioCsv.h"
#include "testing/core/Schermate.h"
#include "testing/core/TestoPdf.h"

using namespace warf;
namespace rp = plat::report;
using plat::FieldType;

namespace {

using prova_stampa::col;

// The fast text print's report as the build delivers it.
QString ReportTestoConsegnato()
{
    // The folder comes from the environment. When the variable is not set the path starts at
    // /report, and the check that the file exists stops the print test.
    return qEnvironmentVariable("WARF_BIN_DIR") + QStringLiteral("/report/TEXT.rpt");
}

// Settings in memory.
struct Impostazioni {
    QHash<QString, QString> v;
    // A key that was not saved reads as an empty string. Both functions capture `this`, so the
    // settings must outlive the dialog that uses them.
    TTitStForm::Lettore leggi() { return [this](const QString& k) { return v.value(k); }; }
    TTitStForm::Scrittore scrivi() { return [this](const QString& k, const QString& x) { v[k] = x; }; }
};

// A text print over `dati` with these columns; the lines of RIGHET.
struct Testo {
    // Declared first and so destroyed last: the tables `gen` writes lie in this folder.
    QTemporaryDir dir;
    TStatoStampa stato;
    std::unique_ptr<TGenTabStForm> gen;
    QString nomi;
    // The widths are worked out once and used for both the names line and the rows, which keeps
    // the column bars aligned. The five heading lines are title, notes, an empty line, the column
    // names and a rule of dashes as long as the names, so the first answer row is at index 5 of a
    // page.
    void stampa(plat::Dataset& dati, const std::vector<TColonnaStampa>& colonne, int righe = 50, bool numera = true)
    {
        const auto w = LarghezzeTesto(colonne, false, 100);
        nomi = LineaNomiColonne(colonne, w);
        gen = std::make_unique<TGenTabStForm>(std::array<QString, 5>{QStringLiteral("Titolo"), QStringLiteral("Note"), QString(),
                                                                     nomi, QString(nomi.length(), QLatin1Char('-'))},
                                              numera, QStringLiteral("DITTA"), dir.path() + QStringLiteral("/"), righe);
        AggiungiRigheRisposta(*gen, dati, colonne, w, stato, false);
    }
    // The lines of one page in their order, pages counted from 1. Index 0 is the first line; a
    // page that does not exist gives an empty list.
    QStringList pagina(int p) const
    {
        QStringList r;
        for (const TRigaT& x : gen->Righe())
            if (x.NumeroPagina == p) r << x.Descrizione;
        return r;
    }
};

} // namespace

TEST(TitSt, KindRulesSavedNameFolderCheckAndSettings)
{
    Impostazioni imp;
    // Set before the dialog is made, because its constructor is what reads them.
    imp.v[QStringLiteral("TipoStampa")] = QStringLiteral("2");
    imp.v[QStringLiteral("ReportQuery")] = QStringLiteral("MIO");
    imp.v[QStringLiteral("StampaMemoEstesi")] = QStringLiteral("Si");
    // The dialog keeps references to these variables and OK writes into them, so they are declared
    // before it and live longer.
    QString titolo = QStringLiteral("T"), note;
    bool numera = true;
    TTitStForm d(nullptr, titolo, numera, QStringLiteral("DITTA"), note, imp.leggi(), imp.scrivi());
    d.CartellaIniziale = QStringLiteral("/prog/Report");
    EXPECT_EQ(d.EditReport->text(), QStringLiteral("MIO"));   // the saved name wins on opening
    EXPECT_TRUE(d.CheckMemoEstesi->isChecked());
    // Child controls count as visible in Qt once their window is shown; without this the
    // visibility checks would fail for every control.
    d.show();
    EXPECT_FALSE(d.RadioGroupOrientamento->isVisible());
    EXPECT_TRUE(d.EditRighe->isVisible());
    d.GruppoTipo->button(0)->click();
    // Choosing a kind replaces the report name: kind 0 clears the saved MIO, and kind 2 below puts
    // TEXT. The saved name thus holds until the first click on another kind.
    EXPECT_TRUE(d.EditReport->text().isEmpty());
    EXPECT_TRUE(d.RadioGroupOrientamento->isVisible());
    EXPECT_TRUE(d.ButtonEditReport->isVisible());
    EXPECT_FALSE(d.EditRighe->isVisible());
    // The font follows the kind too: Arial 8 for the advanced print, Courier New for the simple
    // one, whose text lines need a fixed pitch to stay aligned.
    EXPECT_EQ(d.FontDialog1.Nome, QStringLiteral("Arial"));
    EXPECT_EQ(d.FontDialog1.Dimensione, 8);
    d.GruppoTipo->button(1)->click();
    EXPECT_EQ(d.FontDialog1.Nome, QStringLiteral("Courier New"));
    EXPECT_FALSE(d.ButtonEditReport->isVisible());
    d.GruppoTipo->button(2)->click();
    EXPECT_EQ(d.EditReport->text(), QStringLiteral("TEXT"));
    EXPECT_FALSE(d.RadioGroupOrientamento->isVisible());
    testing_support::saveScreenshot(&d, QStringLiteral("query_stampa_dialogo"));

    // "Sfoglia": only files of the start folder (without regard to case).
    plat::ScriptedMessages m;
    QString filtro;
    // A file outside the start folder: the warning appears and the name in the field stays TEXT.
    d.ScegliFile = [&](const QString&, const QString& f) { filtro = f; return QStringLiteral("/altrove/X.rpt"); };
    d.ButtonSfogliaClick();
    EXPECT_TRUE(filtro.startsWith(QStringLiteral("File report Crystal Report (*.rpt)")));
    EXPECT_TRUE(m.contains(QStringLiteral("Attenzione: Sono ammessi report presenti nella directory /prog/Report")));
    EXPECT_EQ(d.EditReport->text(), QStringLiteral("TEXT"));
    // The folder differs from /prog/Report by case alone and is accepted. The field takes the file
    // name without folder and extension, in the case it was chosen with.
    d.ScegliFile = [&](const QString&, const QString&) { return QStringLiteral("/PROG/report/Vendite.rpt"); };
    d.ButtonSfogliaClick();
    EXPECT_EQ(d.EditReport->text(), QStringLiteral("Vendite"));

    // OK refuses a number of lines that cannot hold a page, then writes the six settings.
    d.EditRighe->setText(QStringLiteral("abc"));
    d.OKBtnClick();
    // Esito starts at 2, so a refused OK looks like a dialog that was not confirmed.
    EXPECT_EQ(d.Esito, 2);
    d.EditRighe->setText(QStringLiteral("60"));
    d.EditTitolo->setText(QStringLiteral("Nuovo"));
    d.CheckNumeraPagine->setChecked(false);
    d.OKBtnClick();
    EXPECT_EQ(d.Esito, 1);
    // Title and numbering come back through the references given to the constructor, the settings
    // through `scrivi`.
    EXPECT_EQ(titolo, QStringLiteral("Nuovo"));
    EXPECT_FALSE(numera);
    EXPECT_EQ(imp.v.value(QStringLiteral("RigheStampaQuery")), QStringLiteral("60"));
    EXPECT_EQ(imp.v.value(QStringLiteral("ReportQuery")), QStringLiteral("Vendite"));
    EXPECT_EQ(imp.v.value(QStringLiteral("TipoStampa")), QStringLiteral("2"));
    EXPECT_EQ(imp.v.value(QStringLiteral("StampaMemoEstesi")), QStringLiteral("Si"));
    // Absent from the settings given at the start and not changed here, yet OK writes it.
    EXPECT_EQ(imp.v.value(QStringLiteral("OrientamentoStampa")), QStringLiteral("0"));
}

TEST(StampaTesto, ColumnLineRuleAndTheLineLimit)
{
    // Text that is no number, empty text included, falls back to 50 lines. A number that is too
    // small is raised to 8: five heading lines, the closing rule and the footer take 7, which
    // leaves room for one row.
    EXPECT_EQ(RighePerPaginaDa(QStringLiteral("abc")), 50);
    EXPECT_EQ(RighePerPaginaDa(QString()), 50);
    EXPECT_EQ(RighePerPaginaDa(QStringLiteral("2")), 8);
    std::vector<TColonnaStampa> c{col(QStringLiteral("CODICE"), FieldType::Text, 10),
                                  col(QStringLiteral("DESCRIZIONE"), FieldType::Text, 20)};
    const QString l = LineaNomiColonne(c, LarghezzeTesto(c, false, 100));
    EXPECT_EQ(l, QStringLiteral("|CODICE    |DESCRIZIONE         |"));
    // 10 and 20 characters plus three bars.
    EXPECT_EQ(l.length(), 33);
    // 60 + 60 fit (123 characters); the third is cut to 136; a fourth is left out.
    std::vector<TColonnaStampa> larghe{col(QStringLiteral("A"), FieldType::Text, 60), col(QStringLiteral("B"), FieldType::Text, 60),
                                       col(QStringLiteral("C"), FieldType::Text, 30), col(QStringLiteral("D"), FieldType::Text, 5)};
    const QString ll = LineaNomiColonne(larghe, LarghezzeTesto(larghe, false, 100));
    // 1 + 60 + 1 + 60 + 1 is 123; 13 characters of C bring the line to 136 and the closing bar to
    // 137.
    EXPECT_EQ(ll.length(), 137);
    // Four bars enclose three columns, so D has no cell at all, not even an empty one.
    EXPECT_EQ(ll.count(QLatin1Char('|')), 4);
    EXPECT_TRUE(ll.contains(QStringLiteral("|C")));
    EXPECT_FALSE(ll.contains(QStringLiteral("D")));
}

// A page of 50 lines holds the heading at 0 to 4, rows at 5 to 47, the closing rule at 48 and the
// footer at 49. That leaves 43 rows to a page, which is why the loop below tries 43 and 44.
TEST(StampaTesto, PagesHeadingsFillerAndFooter)
{
    plat::setLibraryFormats();
    plat::MemTable dati;
    dati.addField(QStringLiteral("CODICE"), FieldType::Text, 10);
    dati.open();
    std::vector<TColonnaStampa> c{col(QStringLiteral("CODICE"), FieldType::Text, 10)};
    {
        Testo t;   // empty answer: one page, heading, bordered filler, footer
        t.stampa(dati, c);
        ASSERT_EQ(t.gen->Pagine().size(), 1u);
        const QStringList p = t.pagina(1);
        ASSERT_EQ(p.size(), 50);
        EXPECT_EQ(p[0], QStringLiteral("Titolo"));
        EXPECT_EQ(p[3], t.nomi);
        EXPECT_EQ(p[5], QStringLiteral("|          |"));
        // 10 characters and two bars, the length of the names line.
        EXPECT_EQ(p[48], QString(12, QLatin1Char('-')));
        EXPECT_EQ(p[49], QStringLiteral("Pagina N° 1"));
        // The tables on disk hold the same lines.
        TTabellaLocale righet(QFileInfo(t.gen->PercorsoRigheT()).absolutePath(), QStringLiteral("RIGHET.DB"));
        QStringList campi;
        QList<QStringList> righe;
        // Reads the table back from disk, where the fast print takes its lines, and not from the
        // lines kept in memory.
        ASSERT_TRUE(righet.Leggi(campi, righe));
        EXPECT_EQ(campi, (QStringList{"NumeroPagina", "NumeroRiga", "TipoRiga", "Descrizione"}));
        EXPECT_EQ(righe.size(), 50);
        EXPECT_TRUE(t.gen->PercorsoRigheT().endsWith(QStringLiteral("STAMPE/TEXT/RIGHET/RIGHET.DB")));
    }
    for (int n : {43, 44}) {
        // Closing and reopening empties the table. If the 43 rows of the first pass stayed, the
        // second page of the next pass would start with row 1 and not with row 44.
        dati.close();
        dati.open();
        for (int i = 0; i < n; ++i) {
            dati.append();
            dati.fieldByName(QStringLiteral("CODICE")).setValue(QString::number(i + 1));
            dati.post();
        }
        Testo t;
        t.stampa(dati, c);
        ASSERT_EQ(t.gen->Pagine().size(), size_t(n == 43 ? 1 : 2)) << n;
        EXPECT_EQ(t.pagina(1).size(), 50);
        // Row 43 stands at index 5 + 42, the last place before the closing rule, in both passes.
        EXPECT_EQ(t.pagina(1)[47], QStringLiteral("|43        |"));
        EXPECT_EQ(t.pagina(1)[49], QStringLiteral("Pagina N° 1"));
        if (n == 44) {
            EXPECT_EQ(t.pagina(2)[0], QStringLiteral("Titolo"));
            // The 44th row opens page 2 under a repeated heading; the filler then brings the page
            // to its full 50 lines.
            EXPECT_EQ(t.pagina(2)[5], QStringLiteral("|44        |"));
            EXPECT_EQ(t.pagina(2).size(), 50);
        }
    }
}

TEST(StampaTesto, MemoInFullAndTotalsAlignment)
{
    plat::setLibraryFormats();
    plat::MemTable dati;
    dati.addField(QStringLiteral("QTA"), FieldType::Integer);
    dati.addField(QStringLiteral("PREZZO"), FieldType::Double);
    dati.addField(QStringLiteral("NOTE"), FieldType::Memo);
    dati.open();
    for (int i = 0; i < 2; ++i) {
        dati.append();
        dati.fieldByName(QStringLiteral("QTA")).setValue(1500);
        dati.fieldByName(QStringLiteral("PREZZO")).setValue(10.25);
        // The second row has an empty memo, which must still give one printed line.
        dati.fieldByName(QStringLiteral("NOTE")).setValue(i == 0 ? QStringLiteral("uno due tre") : QString());
        dati.post();
    }
    std::vector<TColonnaStampa> c{col(QStringLiteral("QTA"), FieldType::Integer, 10, 0, true),
                                  col(QStringLiteral("PREZZO"), FieldType::Double, 10, 1, true),
                                  col(QStringLiteral("NOTE"), FieldType::Memo, 4)};
    Testo t;
    // Set before `stampa`, which hands the state to the function that adds the rows.
    t.stato.MemoEstesi = true;
    t.stampa(dati, c);
    const QStringList p = t.pagina(1);
    // The memo column is 4 wide, so the text breaks at the words into three lines. The other cells
    // appear on the first of them and stay blank on the next two. PREZZO, with grouping code 1, is
    // aligned right with two decimals, while QTA without a code is aligned left and has no
    // separator.
    EXPECT_EQ(p[5], QStringLiteral("|1500      |     10,25|uno |"));
    EXPECT_EQ(p[6], QStringLiteral("|          |          |due |"));
    EXPECT_EQ(p[7], QStringLiteral("|          |          |tre |"));
    EXPECT_EQ(p[8], QStringLiteral("|1500      |     10,25|    |"));
    // A rule as long as the names line separates the rows from the totals.
    EXPECT_EQ(p[9], QString(p[3].length(), QLatin1Char('-')));
    // 2 times 1500 and 2 times 10,25. The total of QTA has a thousands separator although its rows
    // have none, and keeps the left alignment of the column. The memo cell stays blank.
    EXPECT_EQ(p[10], QStringLiteral("|3.000     |     20,50|    |"));
}

TEST(StampaTesto, SimpleAndFastPrintsGiveExactlyTheLines)
{
    plat::setLibraryFormats();
    plat::MemTable dati;
    dati.addField(QStringLiteral("CODICE"), FieldType::Text, 10);
    dati.open();
    // 60 rows at 43 to a page fill the first page and leave 17 for the second, so the comparison
    // below crosses a page break.
    for (int i = 0; i < 60; ++i) {
        dati.append();
        dati.fieldByName(QStringLiteral("CODICE")).setValue(QStringLiteral("R%1").arg(i + 1));
        dati.post();
    }
    Testo t;
    t.stampa(dati, {col(QStringLiteral("CODICE"), FieldType::Text, 10)});
    QStringList attese;
    for (const TRigaT& r : t.gen->Righe()) attese << r.Descrizione;
    QStringList stampate;
    QString titolo;
    // Adds to `stampate` for each finished job, so the list has to be cleared between the simple
    // and the fast print.
    rp::ReportJob::setFinishedObserver([&](const rp::ReportJob& job) {
        for (int p = 0; p < job.document().pageCount(); ++p) stampate += job.document().pageTexts(p);
    });
    int anteprima = 0;
    plat::ModalDriver driver([&](plat::Form& f) {
        if (dynamic_cast<rp::ReportPreviewForm*>(&f)) {
            // Keeps the title of the latest preview; the check after the fast print reads that
            // one. The counter in the screenshot name relies on the same order, simple first and
            // fast second.
            titolo = f.windowTitle();
            f.resize(700, 900);
            testing_support::saveScreenshot(&f, anteprima++ == 0 ? QStringLiteral("query_stampa_semplice")
                                                                 : QStringLiteral("query_stampa_veloce"));
        }
        f.setModalResult(plat::mrOk);
    });
    const QString standard = t.dir.path() + QStringLiteral("/Report/ZynTemp.lst");
    TOpzioniProgetto o;
    CreaFileLSTStandard(standard, o);
    // The simple print takes its lines from `gen` itself, while the fast one below is given the
    // paths of the two tables.
    EXPECT_TRUE(TStampaLSTStandard(nullptr, *t.gen).StampaReportLSTStandard(rp::DestPreview, standard));
    // Reduces both sides to their visible text, leaving out blank lines and outer spaces. Trimming
    // can turn a line of spaces into an empty one, so empty entries are removed after it as well.
    // Order and repetitions still count.
    auto soloTesto = [](QStringList l) {
        l.removeAll(QString());
        for (QString& s : l) s = s.trimmed();
        l.removeAll(QString());
        return l;
    };
    EXPECT_EQ(soloTesto(stampate), soloTesto(attese));

    stampate.clear();
    // The report delivered in the program's "report" folder, which is what
    // its writer produces.
    const QString rpt = ReportTestoConsegnato();
    ASSERT_TRUE(QFileInfo(rpt).isFile()) << rpt.toStdString();
    const QString scritto = t.dir.path() + QStringLiteral("/report/TEXT.rpt");
    CreaReportTesto(scritto);
    // Ties the delivered report to its writer: if `CreaReportTesto` changes, the delivered file
    // has to be made again.
    EXPECT_EQ(testing_support::InizioFile(rpt), testing_support::InizioFile(scritto));
    EXPECT_TRUE(StampaTestoVeloce(nullptr, rpt, t.gen->PercorsoTestatT(), t.gen->PercorsoRigheT()));
    EXPECT_EQ(titolo, QStringLiteral("STAMPA QUERY"));
    EXPECT_EQ(soloTesto(stampate), soloTesto(attese));

    plat::ScriptedMessages m;
    // A report that does not exist gives false and a message, and no exception.
    EXPECT_FALSE(StampaTestoVeloce(nullptr, t.dir.path() + QStringLiteral("/report/NO.rpt"), t.gen->PercorsoTestatT(),
                                   t.gen->PercorsoRigheT()));
    EXPECT_TRUE(m.contains(QStringLiteral("ATTENZIONE: directory bin errata o CRW non inizializzato")));
    // The observer is shared by all jobs and refers to locals of this test, so it must not outlast
    // them.
    rp::ReportJob::setFinishedObserver(nullptr);
}

TEST(StampaQuery, StampaPrintsTheAnswerAndAsksForAMissingProject)
{
    plat::setLibraryFormats();
    plat::ScriptedMessages nessuna;   // no message box waits for an answer
    prova_query::Archivio a;
    QTemporaryDir prog, lavoro;
    // The settings file is the program folder's qorvine.ini.
    const QString vecchia = plat::programFolder();
    plat::setProgramFolder(prog.path());
    plat::Table tabella(&a.archivio.db(), &a.archivio.tr());
    tabella.setTableName(QStringLiteral("ORDINI"));
    tabella.open();
    TIBLQueryForm f(nullptr, tabella, prog.path() + QStringLiteral("/"), lavoro.path() + QStringLiteral("/"),
                    QStringLiteral("DITTA"), a.archivio.db(), 0);
    f.resize(900, 600);
    f.show();
    // The query has to run before anything is printed: the answer table and the codes used below
    // belong to its result.
    f.EseguiQueryClick();
    ASSERT_TRUE(f.PaginaRisposta());
    const int qta = f.TabRispTmp.fieldByName(QStringLiteral("QTA")).index();
    // The codes are indexed by the position of the field in the answer, hence the lookup by name
    // just before.
    f.Motore()->CodiciRaggruppa[size_t(qta)] = 10;   // totals on QTA

    // The driver below captures these by reference, so changing them between two prints is how the
    // test steers the next dialog.
    int tipo = 0;
    QString nome;
    QString pdf = lavoro.path() + QStringLiteral("/stampa.pdf");
    std::vector<QStringList> pagine;
    rp::ReportJob::setFinishedObserver([&](const rp::ReportJob& job) {
        // Keeps the pages of the latest job alone, unlike the observer of the previous test.
        pagine.clear();
        for (int p = 0; p < job.document().pageCount(); ++p) pagine.push_back(job.document().pageTexts(p));
        job.document().writePdf(pdf);
    });
    plat::ModalDriver driver([&](plat::Form& x) {
        if (auto* d = dynamic_cast<TTitStForm*>(&x)) {
            // The click comes first because it replaces the report name; a name set before it
            // would be lost. Kind 2 keeps the TEXT that the click puts there.
            d->GruppoTipo->button(tipo)->click();
            if (tipo != 2) d->EditReport->setText(nome);
            d->OKBtnClick();
            return;
        }
        if (dynamic_cast<rp::ReportPreviewForm*>(&x)) {
            x.resize(700, 900);
            testing_support::saveScreenshot(&x, QStringLiteral("query_stampa_avanzata"));
        }
        x.setModalResult(plat::mrOk);
    });
    f.ButtonStampaClick();
    ASSERT_EQ(pagine.size(), 1u);
    // Reads the words from the PDF written by the observer, so the export is checked along with
    // the pages.
    const QString testo = testing_support::TestoPdf(pdf);
    EXPECT_TRUE(testo.contains(QStringLiteral("Ditta: DITTA Tabella: ORDINI"))) << testo.toStdString();
    EXPECT_TRUE(testo.contains(QStringLiteral("viti da legno")));
    EXPECT_TRUE(testo.contains(QStringLiteral("D'ANGELO dadi")));
    EXPECT_TRUE(pagine[0].contains(QStringLiteral("6")));   // 3 + 5 - 2 + 0
    EXPECT_FALSE(f.Stampa.ProgettoPronto);
    // With no report name the print uses the temporary project in the program folder.
    EXPECT_TRUE(QFileInfo::exists(prog.path() + QStringLiteral("/Report/ZynTemp.lst")));
    QString ini;
    // Read through the window, which shows that the dialog's OK reached the window's own settings.
    f.CaricaParametro(QStringLiteral("TipoStampa"), ini);
    EXPECT_EQ(ini, QStringLiteral("0"));

    // A named project that is missing: the question, No prints nothing.
    nome = QStringLiteral("MANCA");
    // Emptied so that an empty list afterwards proves that no job has finished.
    pagine.clear();
    {
        plat::ScriptedMessages m;
        m.answer(plat::mrNo);
        f.ButtonStampaClick();
        EXPECT_TRUE(m.contains(QStringLiteral("Report di tipo LST non trovato. Stampo con tracciati standard?")));
        EXPECT_TRUE(pagine.empty());
    }
    // Kind 2 with the report of the program's "report" folder.
    nome.clear();
    tipo = 2;
    // On a file system that ignores case this is the Report folder the first print made; mkpath
    // also succeeds when the folder exists.
    QDir().mkpath(prog.path() + QStringLiteral("/report"));
    ASSERT_TRUE(QFile::copy(ReportTestoConsegnato(), prog.path() + QStringLiteral("/report/TEXT.rpt")));
    plat::ScriptedMessages m;
    f.ButtonStampaClick();
    // A missing report or an engine error would show up as a message; its text is added to the
    // failure.
    EXPECT_TRUE(m.texts().isEmpty()) << m.texts().join(QLatin1Char('\n')).toStdString();
    ASSERT_FALSE(pagine.empty());
    EXPECT_TRUE(pagine[0].join(QLatin1Char('\n')).contains(QStringLiteral("viti da legno")));
    // The text tables go to the work folder, whereas project, report and settings stay in the
    // program folder.
    EXPECT_TRUE(QFileInfo::exists(lavoro.path() + QStringLiteral("/STAMPE/TEXT/RIGHET/RIGHET.DB")));
    EXPECT_TRUE(QFileInfo::exists(prog.path() + QStringLiteral("/qorvine.ini")));
    rp::ReportJob::setFinishedObserver(nullptr);
    plat::setProgramFolder(vecchia);
}

TEST(StampaQuery, TwoPrintsWriteTheProjectAgainExceptTheOneRightAfterTheDesigner)
{
    plat::setLibraryFormats();
    plat::ScriptedMessages nessuna;
    prova_query::Archivio a;
    QTemporaryDir prog, lavoro;
    const QString vecchia = plat::programFolder();
    plat::setProgramFolder(prog.path());
    plat::Table tabella(&a.archivio.db(), &a.archivio.tr());
    tabella.setTableName(QStringLiteral("ORDINI"));
    tabella.open();
    TIBLQueryForm f(nullptr, tabella, prog.path() + QStringLiteral("/"), lavoro.path() + QStringLiteral("/"),
                    QStringLiteral("DITTA"), a.archivio.db(), 0);
    f.resize(900, 600);
    f.show();
    f.EseguiQueryClick();
    ASSERT_TRUE(f.PaginaRisposta());
    const QString progetto = prog.path() + QStringLiteral("/Report/ZynTemp.lst");
    // Its first line differs from the one a generated project starts with, so the checks below can
    // tell the two apart.
    const QString guasto = QStringLiteral("[Layout]\r\nguasto\r\n");
    auto scrivi = [&](const QString& testo) {
        QFile file(progetto);
        // An assertion inside a lambda leaves just the lambda; the test itself would go on with
        // the file as it was.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(testo.toLatin1());
    };
    int stampe = 0;
    rp::ReportJob::setFinishedObserver([&](const rp::ReportJob&) { ++stampe; });
    bool designer = false;
    QByteArray salvato;
    plat::ModalDriver driver([&](plat::Form& x) {
        if (auto* d = dynamic_cast<TTitStForm*>(&x)) {
            d->GruppoTipo->button(0)->click();
            // The designer opens inside this click and the driver is called again for it. Its save
            // is therefore done before OK starts the print.
            if (designer) d->ButtonEditReport->click();
            d->OKBtnClick();
            return;
        }
        if (auto* p = dynamic_cast<rp::ReportDesignerForm*>(&x)) {
            p->EditTitolo->setText(QStringLiteral("Ordini del designer"));
            EXPECT_TRUE(p->saveFile());
            // Takes the bytes right after saving, before the print has had a chance to touch the
            // file.
            salvato = testing_support::InizioFile(progetto);
        }
        x.setModalResult(plat::mrOk);
    });

    // Each print writes the temporary project again: a spoiled file left by
    // the previous print does not reach the engine.
    for (int i = 0; i < 2; ++i) {
        f.ButtonStampaClick();
        EXPECT_EQ(stampe, i + 1);
        EXPECT_FALSE(f.Stampa.ProgettoPronto);
        // "[List description]" opens the projects the query print generates; the designer saves in
        // another form, so this line tells who wrote the file last.
        EXPECT_TRUE(testing_support::InizioFile(progetto).startsWith("[List description]")) << i;
        // Spoils the file after each pass, so the next print starts from a project that cannot be
        // used.
        scrivi(guasto);
    }
    // The designer's project is printed once as it was saved, then the
    // print writes its own again.
    designer = true;
    f.ButtonStampaClick();
    designer = false;
    ASSERT_FALSE(salvato.isEmpty());
    EXPECT_FALSE(salvato.startsWith("[List description]"));
    // The same bytes after the print: the saved project was used and not written over.
    EXPECT_EQ(testing_support::InizioFile(progetto), salvato);
    EXPECT_EQ(stampe, 3);
    // The same dialog without the designer. The file must be a generated one again, so the saved
    // project counted for one print and no more.
    f.ButtonStampaClick();
    EXPECT_EQ(stampe, 4);
    EXPECT_TRUE(testing_support::InizioFile(progetto).startsWith("[List description]"));
    rp::ReportJob::setFinishedObserver(nullptr);
    plat::setProgramFolder(vecchia);
}
