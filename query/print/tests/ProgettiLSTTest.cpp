/*
 * Compares the list projects the query print generates, as text and as files, with expected
 * strings, without running the report engine. Column descriptions built with `col` and a
 * `TOpzioniProgetto` go in; what comes out is either a string, from the expression, width and
 * layout functions, or a file under a temporary folder. The files are read back through `leggi`,
 * which is also used for the stored golden files, so both sides of a comparison are decoded alike.
 * The last test covers the failing write.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "framework/util/TestoFTE.h"
#include "query/print/ProgettiLST.h"
#include "query/print/tests/Colonne.h"

using namespace warf;
using plat::FieldType;

namespace {

using prova_stampa::col;

// Latin-1 turns each byte into one character, so equal strings mean equal bytes, line ends
// included. A file that does not open records a failure and the comparison goes on with empty
// text.
QString leggi(const QString& percorso)
{
    QFile f(percorso);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << percorso.toStdString();
    return QString::fromLatin1(f.readAll());
}

QString golden(const char* nome)
{
    return leggi(QStringLiteral(WARF_QUERY_PRINT_TESTDATA "/") + QLatin1String(nome));
}

} // namespace

// A small answer's projects, as written to disk, byte for byte.
TEST(ProgettiLST, GoldenFilesOfASmallAnswer)
{
    QTemporaryDir dir;
    const std::vector<TColonnaStampa> colonne = {col("CODICE", FieldType::Text, 10),
                                                 col("QTA", FieldType::Integer, 6, 0, true)};
    TOpzioniProgetto o;
    const QString av = dir.filePath(QStringLiteral("Report/ZynTemp.lst"));
    CreaFileLSTAvanzato(av, colonne, o);
    EXPECT_EQ(leggi(av), golden("avanzato.lst"));
    const QString st = dir.filePath(QStringLiteral("Report/Standard.lst"));
    CreaFileLSTStandard(st, o);
    EXPECT_EQ(leggi(st), golden("standard.lst"));
    // Windows-1252 with CR LF: the text quote is the byte 168.
    QFile f(av);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray b = f.readAll();
    EXPECT_TRUE(b.contains("Text=\xa8Titolo\xa8\r\n"));
    // A blank line written with CR LF reads \n\r\n, so two adjacent line feeds would betray a bare
    // LF.
    EXPECT_FALSE(b.contains("\n\n"));
}

// For floating columns the fourth argument of `col` picks the picture: 0 gives six decimals, 1
// two, 2 none. A Numeric column at 0 follows its own decimals instead: 2 and 4 are kept, 8 falls
// back to two.
TEST(ProgettiLST, ColumnExpressions)
{
    struct Caso { TColonnaStampa c; const char* tipoRiga; const char* atteso; };
    const Caso casi[] = {
        {col("IMPORTO", FieldType::Float, 10, 0), "DETTAGLI", "Fstr$(IMPORTO,\"---,---,---,--&.######\",1)"},
        {col("IMPORTO", FieldType::Float, 10, 2), "DETTAGLI", "Fstr$(IMPORTO,\"---,---,---,---\",1)"},
        {col("IMPORTO", FieldType::Double, 10, 1), "TOTALI", "Fstr$(Totale.IMPORTO,\"---,---,---,--&.##\",1)"},
        {col("PREZZO", FieldType::Numeric, 10, 0, false, 2), "DETTAGLI", "Fstr$(PREZZO,\"---,---,---,--&.##\",1)"},
        {col("PREZZO", FieldType::Numeric, 10, 0, false, 4), "DETTAGLI", "Fstr$(PREZZO,\"---,---,---,--&.####\",1)"},
        {col("PREZZO", FieldType::Numeric, 10, 0, false, 8), "DETTAGLI", "Fstr$(PREZZO,\"---,---,---,--&.##\",1)"},
        {col("QTA", FieldType::Integer, 10, 0), "DETTAGLI", "QTA"},
        {col("QTA", FieldType::Integer, 10, 0), "TOTALI", "Totale.QTA"},
        {col("QTA", FieldType::SmallInt, 10, 2), "DETTAGLI", "Fstr$(QTA,\"---,---,---,---\",1)"},
        {col("NOTE", FieldType::Memo, 10, 2), "DETTAGLI", "NOTE"},
    };
    for (const auto& k : casi) {
        QString e;
        FormattazioneCampoReportLSTAvanzato(k.c, QString::fromLatin1(k.tipoRiga), e);
        EXPECT_EQ(e, QString::fromLatin1(k.atteso)) << k.c.Nome.toStdString();
    }
    // Widths 3 and 40 come out at 2000 units a character, width 2 at 10000.
    EXPECT_EQ(LarghezzaColonnaLST(2), QStringLiteral("20000"));
    EXPECT_EQ(LarghezzaColonnaLST(3), QStringLiteral("6000"));
    EXPECT_EQ(LarghezzaColonnaLST(40), QStringLiteral("80000"));
}

// Widths 40, 40 and 30: two columns in portrait (220000 is not below
// 182000), all three in landscape; page number only with numbering; no
// totals row in the one-record view.
TEST(ProgettiLST, PageWidthNumberingAndOneRecordView)
{
    const std::vector<TColonnaStampa> colonne = {col("A", FieldType::Text, 40), col("B", FieldType::Text, 40),
                                                 col("C", FieldType::Text, 30)};
    TOpzioniProgetto o;
    const QString v = TestoLSTAvanzato(colonne, o);
    // Two columns of 40 in three sections make 6; C, left out here, would show as 60000.
    EXPECT_EQ(v.count(QStringLiteral("  ,Width=80000,")), 6);   // detail, totals, titles
    EXPECT_FALSE(v.contains(QStringLiteral("Width=60000")));
    EXPECT_TRUE(v.contains(QStringLiteral("Pagina n\u00b0")));
    o.Orizzontale = true;
    const QString h = TestoLSTAvanzato(colonne, o);
    // One column of 30 in the three sections, now that C fits.
    EXPECT_EQ(h.count(QStringLiteral("  ,Width=60000,")), 3);
    EXPECT_TRUE(h.contains(QStringLiteral(" Rect=(242500,196700,269400,204100)")));
    EXPECT_TRUE(h.contains(QStringLiteral(" Orientation=2\r\n")));
    o.NumeraPagine = false;
    // `o` is still in landscape from the step above; these two switches are added to it.
    o.VistaRecordSingolo = true;
    const QString s = TestoLSTAvanzato(colonne, o);
    EXPECT_FALSE(s.contains(QStringLiteral("Pagina n")));
    EXPECT_FALSE(s.contains(QStringLiteral("[Columns1]")));
    EXPECT_TRUE(s.contains(QStringLiteral(" [HeaderColumns]")));
}

TEST(ProgettiLST, UnwritableFileIsRaised)
{
    QTemporaryDir dir;
    QFile blocco(dir.filePath(QStringLiteral("Report")));
    ASSERT_TRUE(blocco.open(QIODevice::WriteOnly));   // a file where the folder should be
    blocco.close();
    // The path needs a folder where a plain file of the same name already stands, so the folder
    // cannot be made.
    EXPECT_THROW(CreaFileLSTStandard(dir.filePath(QStringLiteral("Report/ZynTemp.lst")), TOpzioniProgetto()),
                 std::runtime_error);
}
