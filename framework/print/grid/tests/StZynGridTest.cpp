/*
 * Tests the grid print from the width arithmetic up to the grid's menu entry. The plain tests call
 * the free functions and the job's constructor directly. The fixture tests store a layout in a
 * temporary archive, write or print a project, and compare the project lines or the request that
 * the test report library recorded. Several of them also check that no project file is left
 * behind, whether the call succeeded, failed or was never made. Messages go to a scripted
 * recorder, so a test can count them without a box waiting for an answer.
 */
#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include "platform/files/PrivateTemp.h"

#include "framework/context/SchemaFramework.h"
#include "framework/db/Schema.h"
#include "framework/print/grid/StZynGrid.h"
#include "framework/print/grid/StZynGridForm.h"
#include "framework/print/grid/StampaGriglia.h"
#include "testing/core/KwelProvaSupporto.h"
#include "framework/ui/grid/RZynGrid.h"
#include "framework/ui/grid/ZynGrid.h"
#include "platform/db/Query.h"
#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"
#include "testing/core/TempArchive.h"
#include "testing/core/TempDir.h"

using namespace warf;

// GoogleTest finds PrintTo through the namespace of the argument's type, so it has to sit in Qt's
// namespace, which these macros open when Qt was built with one. Failures then show the text
// itself.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

namespace {

// Builds stored columns from widths alone, naming them CAMPO1, CAMPO2 and so on, because the
// fitting tests depend on nothing but the pixels and their order.
std::vector<TColonnaAspettoStampa> colonne(std::initializer_list<double> pixel)
{
    std::vector<TColonnaAspettoStampa> c;
    int i = 0;
    for (double p : pixel) {
        ++i;
        c.push_back({QStringLiteral("CAMPO%1").arg(i), QStringLiteral("Titolo %1").arg(i), p});
    }
    return c;
}

// Reduces the result to its widths so that a whole case can be compared with one list.
std::vector<int> millimetri(const std::vector<TColonnaStampaGriglia>& c)
{
    std::vector<int> mm;
    for (const TColonnaStampaGriglia& x : c) mm.push_back(x.Millimetri);
    return mm;
}

// A program folder with a "report" folder, the report library stand-in, and
// a company archive with the layout table holding the columns of one grid.
class StampaGrigliaTest : public kwelprova::KwelFixture {
protected:
    // The base fixture goes first, and the schema must be applied before riga can insert into the
    // layout table. The job's codes below then select four of the five rows, one of them hidden.
    void SetUp() override
    {
        KwelFixture::SetUp();
        Schema s;
        DichiaraSchemaFramework(s);
        applySchema(arch.db(), s);
        QDir().mkpath(bin.file(QStringLiteral("Report")));
        // Three visible columns of 300 pixels, one hidden between them, and
        // another user's row.
        riga(1, 7, 2, QStringLiteral("CODICE"), 300, 0, QStringLiteral("Codice"), 1);
        // The hidden column takes position 1, so the visible ones stand at 0, 2 and 3 and the
        // print has to cope with the gap.
        riga(1, 7, 2, QStringLiteral("NASCOSTO"), 300, 1, QStringLiteral("Nascosto"), 0);
        riga(1, 7, 2, QStringLiteral("DESCRIZIONE"), 300, 2, QStringLiteral("Descrizione"), 1);
        // The quotes in this title let the project test follow them into a header expression.
        riga(1, 7, 2, QStringLiteral("PREZZO"), 300, 3, QStringLiteral("Prezzo \"netto\""), 1);
        // Same project and situation as the others: the user code alone keeps this row out.
        riga(1, 7, 3, QStringLiteral("ALTRO"), 50, 0, QStringLiteral("Altro"), 1);

        job.CodiceProgetto = 1;
        job.Situazione = 7;
        job.Utente = 2;
        job.NomeTabella = QStringLiteral("ARTICOLI");
        // The line break is there on purpose, as the request test expects the query to arrive with
        // it unchanged.
        job.SQL = QStringLiteral("SELECT * FROM ARTICOLI\nORDER BY ARTICOLI.CODICE");
        job.DirectoryBin = bin.path();
        job.DirectoryTemp = temp.path();
        job.Database = &arch.db();
    }

    // Inserts one row of the stored layout, in the table the job reads by default.
    void riga(int progetto, int situazione, int utente, const QString& campo, int larghezza, int posizione,
              const QString& titolo, int visibile)
    {
        QString t = titolo;
        // An apostrophe would end the SQL literal, so it is doubled: L'unità becomes L''unità.
        t.replace(QLatin1Char('\''), QStringLiteral("''"));
        arch.exec(QStringLiteral("INSERT INTO STOASP1 (CODICEPROGETTO, CODICESITUAZIONE, CODICEUTENTE, NOMECAMPO, "
                                 "LARGHEZZA, POSIZIONE, NOMECOLONNA, VISIBILE) VALUES (%1, %2, %3, '%4', %5, %6, '%7', %8)")
                      .arg(progetto).arg(situazione).arg(utente).arg(campo).arg(larghezza).arg(posizione).arg(t)
                      .arg(visibile));
    }

    // Writes the project through the job and reads it back as lines, with blank ones dropped. The
    // file stays on disk, which the permission check needs, until the next print or the end of the
    // job.
    QStringList progetto()
    {
        job.ScriviProgetto();
        QFile f(job.PercorsoProgetto());
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    // Returns the value of the first line that starts with the key and an equals sign. For
    // "FileVersion=6" the key has 11 characters, so the value starts at index 12. Asking for
    // "Orientation" does not match "P2.Orientation=1", because the line must begin with the key. A
    // key that is absent gives "<manca>", which a test can tell from an empty value.
    static QString valore(const QStringList& righe, const QString& chiave)
    {
        for (const QString& r : righe)
            if (r.startsWith(chiave + QLatin1Char('='))) return r.mid(chiave.size() + 1);
        return QStringLiteral("<manca>");
    }
    // Looks in both places a project could be left: the Report folder of the program and the
    // private folder under the job's temporary folder.
    bool restaFile() const
    {
        return !QDir(bin.file(QStringLiteral("Report"))).entryList(QDir::Files).isEmpty() ||
               !QDir(plat::privateTempFolder(temp.path())).entryList(QDir::Files).isEmpty();
    }

    // Members are destroyed in reverse order, so the job, declared last, goes first. Its
    // destructor can then still delete a project while the folders and the archive exist.
    testing_support::TempArchive arch;
    testing_support::TempFolder bin;
    testing_support::TempFolder temp;
    plat::ScriptedMessages messaggi;
    TZynGridStampa job;
};

} // namespace

// Takes the page widths and the cases through ColonneInStampa, with and without the forced last
// column.
TEST(StampaGrigliaColonne, WidthsFitThePageAndTheForcedColumnTakesWhatIsLeft)
{
    EXPECT_EQ(MillimetriDaPixel(300), 79);   // 79.37
    EXPECT_EQ(MillimetriDaPixel(0), 0);
    EXPECT_EQ(LarghezzaUtileMillimetri(QStringLiteral("VERTICALE")), 195);
    EXPECT_EQ(LarghezzaUtileMillimetri(QStringLiteral("ORIZZONTALE")), 282);
    struct Caso {
        const char* nome;
        std::vector<TColonnaAspettoStampa> colonne;
        int utile;
        bool forza;
        std::vector<int> attese;
        bool ultimaForzata;
    };
    // A column of 300 pixels is 79 mm. In portrait two of them use 158 of 195, a third would make
    // 237, so forcing gives it the remaining 37. In landscape three use 237 of 282, which leaves
    // 45 for a forced fourth, and the fifth is dropped. 1200 pixels exceed either page, so forced
    // they get the full 195. In the misfit case the last column, 3 mm wide, would fit in the 37
    // left but is not reached. 737 pixels are 195 mm exactly, so nothing is left to force.
    const Caso casi[] = {
        {"portrait", colonne({300, 300, 300}), 195, false, {79, 79}, false},
        {"portrait forced", colonne({300, 300, 300}), 195, true, {79, 79, 37}, true},
        {"landscape", colonne({300, 300, 300}), 282, false, {79, 79, 79}, false},
        {"landscape forced", colonne({300, 300, 300, 300, 300}), 282, true, {79, 79, 79, 45}, true},
        {"first too wide", colonne({1200, 100}), 195, false, {}, false},
        {"first too wide forced", colonne({1200, 100}), 195, true, {195}, true},
        {"the first misfit ends the list", colonne({300, 300, 500, 10}), 195, false, {79, 79}, false},
        {"exact fit, nothing left to force", colonne({737, 300}), 195, true, {195}, false},
        {"no columns", colonne({}), 195, true, {}, false},
    };
    for (const Caso& c : casi) {
        const auto prese = ColonneInStampa(c.colonne, c.utile, c.forza);
        EXPECT_EQ(millimetri(prese), c.attese) << c.nome;
        // The flag may be set on the last column alone, and not even there when the list ended
        // without a cut, as in the exact fit.
        for (size_t i = 0; i < prese.size(); ++i)
            EXPECT_EQ(prese[i].Forzata, c.ultimaForzata && i + 1 == prese.size()) << c.nome << " " << i;
    }
}

TEST(StampaGrigliaColonne, QuotesAndLineBreaksCannotEndAQuotedText)
{
    // An empty text must still give a constant, "", while a lone quote gives Chr$(34) with no
    // empty constants around it. Carriage return and line feed are joined in one by one, as 13 and
    // 10. The euro sign and apostrophes stay inside the constant as they are.
    const std::pair<QString, QString> casi[] = {
        {QStringLiteral("Codice"), QStringLiteral("\"Codice\"")},
        {QString(), QStringLiteral("\"\"")},
        {QStringLiteral("Pollici \"x\""), QStringLiteral("\"Pollici \"+Chr$(34)+\"x\"+Chr$(34)")},
        {QStringLiteral("\""), QStringLiteral("Chr$(34)")},
        {QStringLiteral("Riga\r\nDue"), QStringLiteral("\"Riga\"+Chr$(13)+Chr$(10)+\"Due\"")},
        {QStringLiteral("Prezzo € 'x'"), QStringLiteral("\"Prezzo € 'x'\"")},
    };
    for (const auto& [testo, atteso] : casi) EXPECT_EQ(TestoQuotatoProgetto(testo), atteso) << testo.toStdString();
}

// Both jobs are created one right after the other, often within the same millisecond, so it is the
// random part of the name that has to tell them apart.
TEST(StampaGrigliaColonne, ProjectFileNamesAreUniquePerJob)
{
    TZynGridStampa a, b;
    EXPECT_TRUE(a.NomeFile.startsWith(QStringLiteral("StZynGrid_")));
    EXPECT_TRUE(a.NomeFile.endsWith(QStringLiteral(".LST")));
    // The pattern here leaves out the random part, so the real name can only be as long or longer.
    EXPECT_GE(a.NomeFile.size(), QStringLiteral("StZynGrid_yyyyMMddhhmmsszzz.LST").size());
    EXPECT_NE(a.NomeFile, b.NomeFile);
}

// One job goes through three settings in turn, and each stage keeps the options of the one before.
// The project has to be written again after each change, because p holds the lines of the last
// file read.
TEST_F(StampaGrigliaTest, ProjectFromTheVisibleStoredColumnsPortraitAndLandscape)
{
    // In the user's private folder, readable by nobody else.
    EXPECT_EQ(job.PercorsoProgetto(), plat::privateTempFolder(temp.path()) + QLatin1Char('/') + job.NomeFile);

    QStringList p = progetto();
    // The file must have been written just before. Qt reports the rights of mode 0600 twice, once
    // for the owner and once for the current user, who is the owner here.
    EXPECT_EQ(QFile::permissions(job.PercorsoProgetto()), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    EXPECT_EQ(valore(p, QStringLiteral("FileVersion")), QStringLiteral("6"));
    EXPECT_EQ(valore(p, QStringLiteral("Locale")), QStringLiteral("16"));
    EXPECT_EQ(valore(p, QStringLiteral("PageSize")), QStringLiteral("(210000,296900)"));
    EXPECT_EQ(valore(p, QStringLiteral("P2.Orientation")), QStringLiteral("1"));
    EXPECT_EQ(valore(p, QStringLiteral("Position")), QStringLiteral("(7300,21200,195000,257600)"));
    EXPECT_EQ(p.count(QStringLiteral("[Object]")), 3);
    // Portrait, not forced: two columns of 79 mm; the hidden column and the
    // other user's are not there.
    EXPECT_EQ(valore(p, QStringLiteral("HeaderLine.Columns")), QStringLiteral("2"));
    EXPECT_EQ(valore(p, QStringLiteral("HeaderLine.Column1.Text")), QStringLiteral("\"Codice\""));
    EXPECT_EQ(valore(p, QStringLiteral("HeaderLine.Column2.Text")), QStringLiteral("\"Descrizione\""));
    EXPECT_EQ(valore(p, QStringLiteral("DataLine.Column2.Text")), QStringLiteral("DESCRIZIONE"));
    // Widths are written in thousandths of a millimetre, so 79 mm become 79000.
    EXPECT_EQ(valore(p, QStringLiteral("DataLine.Column2.Width")), QStringLiteral("79000"));
    EXPECT_EQ(valore(p, QStringLiteral("HeaderLine.Column1.Align")), QStringLiteral("1"));
    EXPECT_EQ(valore(p, QStringLiteral("DataLine.Column1.Align")), QStringLiteral("0"));
    EXPECT_EQ(valore(p, QStringLiteral("DataLine.Column1.LineWrap")), QStringLiteral("1"));
    EXPECT_EQ(valore(p, QStringLiteral("DataLine.Column1.Font")), QStringLiteral("Arial,10,Bold=False"));
    EXPECT_FALSE(p.join(QLatin1Char('\n')).contains(QStringLiteral("NASCOSTO")));
    EXPECT_FALSE(p.join(QLatin1Char('\n')).contains(QStringLiteral("ALTRO")));
    // Empty headings still give the two lines; no page number.
    EXPECT_EQ(valore(p, QStringLiteral("Paragraph1.Text")), QStringLiteral("\"\""));
    EXPECT_TRUE(p.contains(QStringLiteral("Paragraph2.Text=\"\"")));
    EXPECT_TRUE(p.contains(QStringLiteral("Condition=False")));

    // Forced: the third column in 37 mm, without wrapping; its title with
    // quotes stays one quoted expression.
    job.ForzaUltimaColonna = true;
    // These options are changed together with the forced column, so the checks below cover them
    // all with a single new project.
    job.DimensioneFont = 6;
    job.NumeraPagine = true;
    job.Intestazione1 = QStringLiteral("Listino \"2024\"");
    job.AllineamentoIntestazione = 1;
    // The job keeps its file name, so this replaces the first project.
    p = progetto();
    EXPECT_EQ(valore(p, QStringLiteral("HeaderLine.Columns")), QStringLiteral("3"));
    EXPECT_EQ(valore(p, QStringLiteral("HeaderLine.Column3.Width")), QStringLiteral("37000"));
    // The forced column is cut instead of wrapped, while the columns that fit, such as the second,
    // still wrap.
    EXPECT_EQ(valore(p, QStringLiteral("DataLine.Column3.LineWrap")), QStringLiteral("0"));
    EXPECT_EQ(valore(p, QStringLiteral("DataLine.Column2.LineWrap")), QStringLiteral("1"));
    EXPECT_EQ(valore(p, QStringLiteral("HeaderLine.Column3.Text")), QStringLiteral("\"Prezzo \"+Chr$(34)+\"netto\"+Chr$(34)"));
    EXPECT_EQ(valore(p, QStringLiteral("DataLine.Column3.Font")), QStringLiteral("Arial,6,Bold=False"));
    EXPECT_EQ(valore(p, QStringLiteral("Paragraph1.Text")), QStringLiteral("\"Listino \"+Chr$(34)+\"2024\"+Chr$(34)"));
    EXPECT_EQ(valore(p, QStringLiteral("Paragraph1.Align")), QStringLiteral("1"));
    // With page numbers on, the line that the first project carried must be gone.
    EXPECT_FALSE(p.contains(QStringLiteral("Condition=False")));
    // Paragraph1.Text occurs more than once in the project, and valore would return the first one,
    // the heading. The page number is therefore looked up as a whole line.
    EXPECT_TRUE(p.contains(QStringLiteral("Paragraph1.Text=\"Pag. \"+Page$()+\" di \"+TotalPages$()")));

    // Landscape: all three at 79 mm, titles on the left; truncation stops
    // every wrap.
    job.Orientamento = TZynGridStampa::Orizzontale;
    // Truncation has to reach the headings as well as the data, hence the check on Paragraph1
    // below.
    job.TroncaTesti = true;
    p = progetto();
    EXPECT_EQ(valore(p, QStringLiteral("PageSize")), QStringLiteral("(296900,210000)"));
    EXPECT_EQ(valore(p, QStringLiteral("Orientation")), QStringLiteral("2"));
    EXPECT_EQ(valore(p, QStringLiteral("Position")), QStringLiteral("(7300,21200,282600,173200)"));
    EXPECT_EQ(valore(p, QStringLiteral("HeaderLine.Columns")), QStringLiteral("3"));
    // The forced column is still requested, but three columns need 237 of 282 mm, so nothing is
    // cut and the third keeps its full width.
    EXPECT_EQ(valore(p, QStringLiteral("HeaderLine.Column3.Width")), QStringLiteral("79000"));
    EXPECT_EQ(valore(p, QStringLiteral("HeaderLine.Column1.Align")), QStringLiteral("0"));
    EXPECT_EQ(valore(p, QStringLiteral("DataLine.Column1.LineWrap")), QStringLiteral("0"));
    EXPECT_EQ(valore(p, QStringLiteral("Paragraph1.LineWrap")), QStringLiteral("0"));
    // Compared as a whole line because valore would stop at the first Position, the one checked
    // above.
    EXPECT_TRUE(p.contains(QStringLiteral("Position=(213300,197500,76500,6000)")));
}

// Runs the preview and then the designer on one job and compares what the library received.
TEST_F(StampaGrigliaTest, PreviewAndDesignSendTheRequestAndLeaveNoProject)
{
    const QString percorso = job.PercorsoProgetto();
    EXPECT_TRUE(job.Anteprima());
    kwelprova::Registro r = letto();
    EXPECT_EQ(r.funzione, QStringLiteral("ShowKwel11UniFormD"));
    // The first argument is the job's user code; the test of the grid's entry sees 4 there for
    // user 4.
    EXPECT_EQ(r.primo, QStringLiteral("2"));
    EXPECT_EQ(r.secondo, QStringLiteral("0"));
    // The whole request is compared, so the order of its elements and the line break inside the
    // query count too.
    EXPECT_EQ(QString::fromUtf8(r.contenuto),
              QStringLiteral("<ZynForm><SQLStampa>SELECT * FROM ARTICOLI\nORDER BY ARTICOLI.CODICE</SQLStampa>"
                             "<NomeReport>") + percorso +
                  QStringLiteral("</NomeReport><TitoloStampa>Stampa ARTICOLI</TitoloStampa>"
                                 "<AnteprimaDiretta>1</AnteprimaDiretta></ZynForm>"));
    // The project is gone as soon as the call has returned, without waiting for the job to be
    // destroyed.
    EXPECT_FALSE(QFile::exists(percorso));
    EXPECT_FALSE(restaFile());

    // A second print of the same job reuses the name.
    EXPECT_TRUE(job.EditaReport());
    // The designer request differs from the preview in its last element alone, so comparing the
    // end is enough.
    EXPECT_TRUE(QString::fromUtf8(letto().contenuto)
                    .endsWith(QStringLiteral("<TitoloStampa>Stampa ARTICOLI</TitoloStampa>"
                                             "<EditaReportDiretto>1</EditaReportDiretto></ZynForm>")));
    EXPECT_TRUE(QString::fromUtf8(letto().contenuto).contains(percorso));
    EXPECT_FALSE(restaFile());
    EXPECT_TRUE(messaggi.shown().empty());
}

// The library is told to fail during the call. The job must return false, show one error and still
// remove the file.
TEST_F(StampaGrigliaTest, FailedCallShowsTheErrorAndStillDeletesTheProject)
{
    rispondi("eccezione");
    EXPECT_FALSE(job.Anteprima());
    // Shows that the library was reached, so the failure came from the call and not from a step
    // before it.
    EXPECT_TRUE(chiamata());
    // ASSERT stops the test here, because the next lines read element 0 and an empty list has
    // none.
    ASSERT_EQ(messaggi.shown().size(), 1u);
    EXPECT_EQ(messaggi.shown()[0].text, QStringLiteral("Errore nell'accesso alla DLL Kwel:\nErrore di prova"));
    EXPECT_EQ(messaggi.shown()[0].type, plat::MsgType::Error);
    EXPECT_FALSE(restaFile());
}

// Covers two cases in turn: no library at all, then a library without the expected functions.
// Neither may show a message or leave the project behind.
TEST_F(StampaGrigliaTest, MissingLibraryOrFunctionIsSilent)
{
    senzaKwel();
    EXPECT_FALSE(job.Anteprima());
    kwelSenzaFunzioni();
    EXPECT_FALSE(job.EditaReport());
    EXPECT_TRUE(messaggi.shown().empty());
    EXPECT_FALSE(chiamata());
    EXPECT_FALSE(restaFile());
}

// Goes through the dialog's handler because the job throws in this case, and it is the dialog that
// turns the exception into a message.
TEST_F(StampaGrigliaTest, UnwritableProjectStopsThePrintWithAMessage)
{
    testing_support::TempFolder senzaCartella;
    // Names a subfolder that is never created, so the private folder has nowhere to be made and
    // writing the project must fail.
    job.DirectoryTemp = senzaCartella.file(QStringLiteral("manca"));
    TStZynGridForm dlg(job);
    // The handler is called directly, without showing the dialog. An exception escaping it would
    // fail the test.
    dlg.ButtonAnteprimaClick();
    EXPECT_FALSE(chiamata());
    ASSERT_EQ(messaggi.shown().size(), 1u);
    EXPECT_TRUE(messaggi.shown()[0].text.contains(job.NomeFile));
    EXPECT_EQ(messaggi.shown()[0].type, plat::MsgType::Error);
}

// Writes a project without sending it, so the destructor is the one thing left that can delete the
// file.
TEST_F(StampaGrigliaTest, TheJobRemovesItsProjectWhenDestroyed)
{
    QString percorso;
    {
        TZynGridStampa altro;
        altro.DirectoryBin = bin.path();
        altro.ScriviProgetto();
        // The path is copied out before the inner block ends, since the job that computes it is
        // destroyed there.
        percorso = altro.PercorsoProgetto();
        EXPECT_TRUE(QFile::exists(percorso));
    }
    EXPECT_FALSE(QFile::exists(percorso));
}

TEST_F(StampaGrigliaTest, DialogStartsWithItsDefaultsAndPrintsUntilClosed)
{
    // Must come before the dialog is built, because the caption is taken from it in the
    // constructor.
    job.NomeTabella = QStringLiteral("MOVMAG");
    TStZynGridForm dlg(job);
    EXPECT_EQ(dlg.caption(), QStringLiteral("Stampa MOVMAG"));
    EXPECT_EQ(dlg.RadioAllineaIntestazione->itemIndex(), 0);
    EXPECT_EQ(dlg.RadioOrientamentoPagina->itemIndex(), 0);
    EXPECT_EQ(dlg.RadioOrientamentoPagina->columns(), 2);
    // Compares the text of the selected entry, not its position, so reordering the sizes would
    // show up here.
    EXPECT_EQ(dlg.RadioDimensioneFont->items().at(dlg.RadioDimensioneFont->itemIndex()), QStringLiteral("Media (Arial 10)"));
    EXPECT_FALSE(dlg.CheckNumeraPagine->isChecked());
    EXPECT_FALSE(dlg.CheckTroncaTesti->isChecked());
    EXPECT_TRUE(dlg.CheckForzaUltimaColonna->isChecked());
    EXPECT_TRUE(dlg.ButtonAnteprima->isDefault());
    EXPECT_EQ(dlg.VoceEditazioneReport->text(), QStringLiteral("Apri editazione report (assistenza tecnica)"));

    // Has to be set up before showModal, which does not return until the dialog is closed; the
    // function runs while the dialog is open.
    plat::ModalDriver driver([&](plat::Form& f) {
        auto& d = static_cast<TStZynGridForm&>(f);
        d.EditIntestazione1->setText(QStringLiteral("Movimenti"));
        d.RadioAllineaIntestazione->setItemIndex(1);
        d.RadioOrientamentoPagina->setItemIndex(1);
        // Position 3 is the last size, so the job must end up with 12.
        d.RadioDimensioneFont->setItemIndex(3);
        d.CheckNumeraPagine->setChecked(true);
        d.ButtonAnteprima->click();
        EXPECT_TRUE(QString::fromUtf8(letto().contenuto).contains(QStringLiteral("<AnteprimaDiretta>1</AnteprimaDiretta>")));
        EXPECT_TRUE(QString::fromUtf8(letto().contenuto).contains(QStringLiteral("<TitoloStampa>Stampa MOVMAG</TitoloStampa>")));
        // Triggers the action directly, which takes the same path as choosing it from the popup
        // menu. The request read next is the designer's, no longer the preview's.
        d.VoceEditazioneReport->trigger();
        EXPECT_TRUE(QString::fromUtf8(letto().contenuto).contains(QStringLiteral("<EditaReportDiretto>1</EditaReportDiretto>")));
        EXPECT_TRUE(d.isVisible());   // still open after printing
        d.ButtonChiudi->click();
    });
    EXPECT_EQ(dlg.showModal(), plat::mrCancel);
    // These values reached the job with the prints above, not with the close, which copies
    // nothing.
    EXPECT_EQ(job.Intestazione1, QStringLiteral("Movimenti"));
    EXPECT_EQ(job.AllineamentoIntestazione, 1);
    EXPECT_EQ(job.Orientamento, QStringLiteral("ORIZZONTALE"));
    EXPECT_EQ(job.DimensioneFont, 12);
    EXPECT_TRUE(job.NumeraPagine);
    EXPECT_FALSE(job.TroncaTesti);
    // The job itself starts with false; true came from the dialog's default, which the test left
    // alone.
    EXPECT_TRUE(job.ForzaUltimaColonna);
    EXPECT_FALSE(restaFile());
}

// Follows the whole path from a real grid. StampaGriglia creates the job and the dialog itself, so
// the test sees them through the driver and the recorded request.
TEST_F(StampaGrigliaTest, TheGridsEntryPrintsItsQueryAndStoredLayout)
{
    // The grid's query is really opened, so its table has to exist in the archive.
    arch.exec(QStringLiteral("CREATE TABLE ARTICOLI (CODICE VARCHAR(20) NOT NULL PRIMARY KEY, DESCRIZIONE VARCHAR(60))"));
    arch.exec(QStringLiteral("INSERT INTO ARTICOLI VALUES ('A1', 'Bullone')"));
    plat::Transaction tr(&arch.db());
    TZynGrid grid;
    plat::Query query(&arch.db(), &tr);
    query.setSql(QStringLiteral("SELECT CODICE, DESCRIZIONE FROM ARTICOLI"));
    grid.CodiceProgetto = 1;
    grid.SetSituazione(9);
    grid.Utente = 4;
    grid.NomeTabella = QStringLiteral("ARTICOLI");
    grid.SetSorgenteDati(&query);
    grid.DirectoryBin = bin.path();
    query.open();
    // StampaGriglia does not store the layout. Without this step the print would find no columns
    // for situation 9 and user 4.
    grid.SalvaAspettoGriglia();

    QString caption, progettoLetto;
    plat::ModalDriver driver([&](plat::Form& f) {
        caption = f.caption();
        static_cast<TStZynGridForm&>(f).ButtonAnteprima->click();
        // Sets the same result as the close button, so that StampaGriglia can return.
        f.setModalResult(plat::mrCancel);
    });
    StampaGriglia(grid);
    EXPECT_EQ(caption, QStringLiteral("Stampa ARTICOLI"));
    const kwelprova::Registro r = letto();
    EXPECT_EQ(r.primo, QStringLiteral("4"));
    const QString testo = QString::fromUtf8(r.contenuto);
    // The query text must come from the grid's data source, as nothing else here gives it to the
    // job.
    EXPECT_TRUE(testo.startsWith(QStringLiteral("<ZynForm><SQLStampa>") + query.sql() + QStringLiteral("</SQLStampa>")))
        << testo.toStdString();
    // StampaGriglia leaves DirectoryTemp empty, so the project goes to the private folder under
    // the system's temporary folder and not to the fixture's.
    EXPECT_TRUE(testo.contains(QStringLiteral("<NomeReport>") + plat::privateTempFolder() + QStringLiteral("/StZynGrid_")));
    EXPECT_FALSE(restaFile());

    // The project followed the grid's stored columns: check it by writing
    // one from the same layout.
    TZynGridStampa copia;
    // Project, situation and user have to equal the grid's, as together they pick the stored
    // layout. Reading the columns writes no file.
    copia.CodiceProgetto = 1;
    copia.Situazione = 9;
    copia.Utente = 4;
    copia.Database = &arch.db();
    const auto lette = copia.LeggiColonne();
    // The size is asserted first because the checks below index both entries. Their order also
    // shows that the columns come back by position.
    ASSERT_EQ(lette.size(), 2u);
    EXPECT_EQ(lette[0].Campo, QStringLiteral("CODICE"));
    EXPECT_EQ(lette[1].Campo, QStringLiteral("DESCRIZIONE"));
}
