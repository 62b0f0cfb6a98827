// The frame of ";" file imports, on real files.
#include "framework/util/ImportazioneCSV.h"
#include "testing/core/TempDir.h"

#include <QFile>
#include <gtest/gtest.h>
#include <stdexcept>

using testing_support::TempFolder;
using warf::TEsitoImportazioneCSV;
using warf::TImportazioneCSV;

namespace {

// What one run leaves behind: the fields and line numbers handed to the work, the percentages
// reported, and the final outcome. The entries of the first two lists match by position.
struct Giro {
    QList<QStringList> righe;
    QList<int> numeri, avanzamento;
    TEsitoImportazioneCSV esito;
};

Giro esegui(const QString& file, std::function<bool(const QStringList&, int)> lavoro = {}, bool saltaPrimaRiga = true,
           bool righeVuote = false)
{
    Giro g;
    TImportazioneCSV imp;
    imp.NomeFile = file;
    imp.SaltaPrimaRiga = saltaPrimaRiga;
    imp.RigheVuoteComeDati = righeVuote;
    // The row is recorded before the work is called, so a row whose work throws is still in the
    // lists. An empty function counts as success, since calling it would throw. The callbacks hold
    // references to locals, which is enough because they run inside Esegui.
    imp.Elabora = [&](const QStringList& c, int n) {
        g.righe << c;
        g.numeri << n;
        return lavoro ? lavoro(c, n) : true;
    };
    imp.Avanzamento = [&](int p) { g.avanzamento << p; };
    g.esito = imp.Esegui();
    return g;
}

} // namespace

TEST(ImportazioneCSV, SkipsTheHeaderAndBlankLinesCountsOutcomesAndReportsProgressOverDataLines)
{
    // Seven lines give four data lines: 1 is the header, 3 is empty and 4 holds only spaces. The
    // numbers passed to the work stay those of the file, hence 2, 5, 6, 7.
    TempFolder t;
    const QString f = t.write("l.csv", "A;B;C\r\n1;x\r\n\r\n   \r\n2;y;z\r\n;;\r\n3;w\r\n");
    // Returning false marks the line as failed and the run goes on, so it is not reported as
    // interrupted.
    const Giro g = esegui(f, [](const QStringList& c, int) { return c.value(0) != "2"; });
    // A line of separators alone holds empty fields: it is a data line.
    EXPECT_EQ(g.righe, (QList<QStringList>{{"1", "x"}, {"2", "y", "z"}, {"", ""}, {"3", "w"}}));
    EXPECT_EQ(g.numeri, (QList<int>{2, 5, 6, 7}));
    EXPECT_EQ(g.esito.Righe, 4);
    EXPECT_EQ(g.esito.Riuscite, 3);
    EXPECT_EQ(g.esito.Fallite, 1);
    EXPECT_FALSE(g.esito.Interrotta);
    // Each of the four data lines is worth 25, the failed one included; 0 comes before them and
    // 100 is reported once more at the end.
    EXPECT_EQ(g.avanzamento, (QList<int>{0, 25, 50, 75, 100, 100}));
}

// Read as data, the first line and the blank ones are counted and worked
// like any other; a last line without its line end too.
TEST(ImportazioneCSV, TheHeaderAndBlankLinesCanBeDataLines)
{
    TempFolder t;
    const QString f = t.write("d.csv", "A;B\r\n1;x\r\n\r\n2;y");
    struct Caso {
        bool salta, vuote;
        QList<int> numeri;
    } casi[] = {
        {true, false, {2, 4}},
        {false, false, {1, 2, 4}},
        {true, true, {2, 3, 4}},
        {false, true, {1, 2, 3, 4}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::to_string(c.salta) + std::to_string(c.vuote));
        const Giro g = esegui(f, {}, c.salta, c.vuote);
        EXPECT_EQ(g.numeri, c.numeri);
        // The count must follow the same two switches as the run, or a total taken from it would
        // not match the lines worked.
        EXPECT_EQ(TImportazioneCSV::ContaRigheDati(f, c.salta, c.vuote), c.numeri.size());
    }
    // A blank line read as data arrives as an empty list, so work that may receive one should use
    // value(0), which gives an empty text, rather than index the list.
    EXPECT_EQ(esegui(f, {}, false, true).righe, (QList<QStringList>{{"A", "B"}, {"1", "x"}, {}, {"2", "y"}}));
}

TEST(ImportazioneCSV, AHeaderOnlyFileEndsAtOnceAndAMissingFileEndsTheRunWithItsError)
{
    TempFolder t;
    const Giro vuoto = esegui(t.write("h.csv", "CODICE;ESTENSIONE\r\n"));
    EXPECT_TRUE(vuoto.righe.isEmpty());
    EXPECT_EQ(vuoto.esito.Righe, 0);
    EXPECT_FALSE(vuoto.esito.Interrotta);

    const Giro manca = esegui(t.file("nessuno.csv"));
    EXPECT_TRUE(manca.esito.Interrotta);
    EXPECT_EQ(manca.esito.RigaErrore, 0);
    EXPECT_EQ(manca.esito.Errore, "File non trovato");
    EXPECT_TRUE(manca.righe.isEmpty());
}

TEST(ImportazioneCSV, AWorkThatThrowsEndsTheRunAtItsLine)
{
    TempFolder t;
    const QString f = t.write("l.csv", "H\r\n1\r\n2\r\n3\r\n");
    const Giro g = esegui(f, [](const QStringList& c, int) -> bool {
        if (c.value(0) == "2") throw std::runtime_error("campo non valido");
        return true;
    });
    EXPECT_TRUE(g.esito.Interrotta);
    EXPECT_EQ(g.esito.RigaErrore, 3);
    EXPECT_EQ(g.esito.Errore, "campo non valido");
    EXPECT_EQ(g.esito.Riuscite, 1);
    // Two rows were handed over, the good one and the one that threw; the third was never reached.
    // The error line is 3, counting the header.
    EXPECT_EQ(g.righe.size(), 2);
}

TEST(ImportazioneCSV, TheCheckPassStopsTheRunBeforeAnyLineIsWorked)
{
    TempFolder t;
    const QString f = t.write("l.csv", "H\r\n1\r\nx\r\n3\r\n");
    TImportazioneCSV imp;
    imp.NomeFile = f;
    int lavorate = 0;
    imp.Elabora = [&](const QStringList&, int) { return ++lavorate > 0; };
    imp.ControlloPreventivo = true;
    imp.Controlla = [](const QStringList& c, int, QString& e) {
        if (c.value(0) == "x") e = "non numerico";
        return e.isEmpty();
    };
    const TEsitoImportazioneCSV e = imp.Esegui();
    EXPECT_TRUE(e.Interrotta);
    EXPECT_EQ(e.RigaErrore, 3);
    EXPECT_EQ(e.Errore, "non numerico");
    EXPECT_EQ(lavorate, 0);
    // Off, the same file is worked whole.
    imp.ControlloPreventivo = false;
    // Controlla is still set, so the flag alone decides whether it runs. The second run on the
    // same object counts afresh.
    EXPECT_EQ(imp.Esegui().Riuscite, 3);
}

TEST(ImportazioneCSV, ReadsWindows1252LinesAndWritesTheSampleFileInThatCodePage)
{
    // The byte F2 followed by "g" is not valid UTF-8, so that line is read as Windows-1252, while
    // the next one stays UTF-8: the choice is made line by line.
    TempFolder t;
    // "kòg" in Windows-1252 beside a UTF-8 line.
    const QString f = t.write("l.csv", QByteArray("H\r\nk\xF2g;1\r\n") + QString::fromUtf8("però;2\r\n").toUtf8());
    const Giro g = esegui(f);
    EXPECT_EQ(g.righe, (QList<QStringList>{{QString::fromUtf8("kòg"), "1"}, {QString::fromUtf8("però"), "2"}}));

    const QString esempio = t.file("e.csv");
    TImportazioneCSV::ScriviFileEsempio(esempio, {"A;B", QString::fromUtf8("kòg;;")});
    QFile e(esempio);
    ASSERT_TRUE(e.open(QIODevice::ReadOnly));
    // The sample lines are written as given, closing separators included, each ended by CR LF.
    EXPECT_EQ(e.readAll(), QByteArray("A;B\r\nk\xF2g;;\r\n"));
    EXPECT_EQ(TImportazioneCSV::ContaRigheDati(esempio), 1);
}
