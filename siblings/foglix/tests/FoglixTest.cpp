// Foglix.so loaded by name as the "Excel L" export loads it: a UTF-8
// separated file becomes an .xls workbook, the named columns as numbers.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

#include "platform/process/LibreOffice.h"
#include "platform/report/Spreadsheet.h"
#include "platform/siblings/SiblingLibrary.h"
#include "testing/core/FoglioCsv.h"
#include "testing/core/TempDir.h"

namespace {

using CsvXls = int (*)(const char*, const char*, const char*);
using CsvXlsNum = int (*)(const char*, const char*, const char*, const char*);

} // namespace

TEST(Foglix, ConvertsWithNumericColumnsOrAllText)
{
    if (!QFileInfo::exists(plat::libreOfficeProgram())) GTEST_SKIP() << "LibreOffice non installato";
    testing_support::TempFolder dir;
    qputenv("HOME", dir.path().toUtf8());
    plat::setProgramFolder(QFileInfo(QStringLiteral(FOGLIX_SO)).path());
    plat::SiblingLibrary lib;
    // Fatal on failure, because the function pointers below are called without a null check.
    ASSERT_TRUE(lib.load(QStringLiteral("Foglix.dll"))) << lib.errorText().toStdString();
    // The folder matters only while the library is looked up by name; the calls below use the one
    // already loaded.
    plat::setProgramFolder(QString());
    const QString csv = dir.path() + QStringLiteral("/ARTutf8.csv");
    QFile f(csv);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The row values cover what the column formats decide: leading zeros, an Italian thousands
    // point with a decimal comma, and a two-byte UTF-8 letter.
    f.write("CODICE;QTA;PREZZO\r\n007;3;1.234,50\r\ncaff\xC3\xA8;1,5;2\r\n");
    // Closing flushes the text to disk before the library opens the file by its path.
    f.close();
    const QByteArray in = csv.toUtf8(), out = (dir.path() + QStringLiteral("/ART.xls")).toUtf8();

    // The list "1;2;" gives the positions 1 and 2, the empty part after the last separator being
    // skipped. LibreOffice counts columns from 1, so converti builds the formats 1/2/2/1/3/1: the
    // first column as text, the second and third as numbers.
    ASSERT_EQ(lib.function<CsvXlsNum>("CSVToXLSNum")(in.constData(), out.constData(), ";", "1;2;"), 1);
    EXPECT_EQ(testing_support::InizioFile(QString::fromUtf8(out), 4), QByteArray("\xD0\xCF\x11\xE0"));
    QString foglio = testing_support::FoglioInCsv(QString::fromUtf8(out));
    // Code stays text with its zeros; quantities and prices are numbers.
    EXPECT_TRUE(foglio.contains(QStringLiteral("\"007\",3,1234.5"))) << foglio.toStdString();
    // The Italian 1,5 was read as a number, so it comes back with a decimal point and no quotes.
    EXPECT_TRUE(foglio.contains(QStringLiteral("\"caffè\",1.5,2"))) << foglio.toStdString();

    // Same output path as before: converti removes the old workbook before it moves the new one
    // in. With no numeric columns the formats are 1/2/2/2/3/2, so 1,5 keeps its comma and comes
    // back quoted.
    ASSERT_EQ(lib.function<CsvXls>("CSVToXLS")(in.constData(), out.constData(), ";"), 1);
    foglio = testing_support::FoglioInCsv(QString::fromUtf8(out));
    EXPECT_TRUE(foglio.contains(QStringLiteral("\"caffè\",\"1,5\",\"2\""))) << foglio.toStdString();

    const QByteArray manca = (dir.path() + QStringLiteral("/manca.csv")).toUtf8();
    EXPECT_EQ(lib.function<CsvXls>("CSVToXLS")(manca.constData(), out.constData(), ";"), 0);
    // "x" does not parse as a column number, so the call returns 0 before any conversion starts.
    EXPECT_EQ(lib.function<CsvXlsNum>("CSVToXLSNum")(in.constData(), out.constData(), ";", "x;"), 0);
}

using XlsCsv = int (*)(const char*, const char*, const char*);

// A workbook's first sheet becomes the ";" text of the row import: no
// quotes, Windows-1252, CR LF, numbers as the cells show them.
TEST(Foglix, WorkbookToSeparatedText)
{
    if (!QFileInfo::exists(plat::libreOfficeProgram())) GTEST_SKIP() << "LibreOffice non installato";
    testing_support::TempFolder dir;
    qputenv("HOME", dir.path().toUtf8());
    plat::setProgramFolder(QFileInfo(QStringLiteral(FOGLIX_SO)).path());
    plat::SiblingLibrary lib;
    ASSERT_TRUE(lib.load(QStringLiteral("Foglix.dll"))) << lib.errorText().toStdString();
    plat::setProgramFolder(QString());
    const QString xlsx = dir.path() + QStringLiteral("/conferma.xlsx");
    // 2.5 and 4 go in as numbers, not text, so the comma in the expected 2,5 can come only from
    // the Italian setting of the export filter.
    ASSERT_TRUE(plat::report::writeSpreadsheet(xlsx, QStringLiteral("Foglio1"), {QStringLiteral("Codice"), QStringLiteral("Qta")},
                                               {{QString::fromUtf8("caffè"), 2.5}, {QStringLiteral("N1"), 4}}));
    const QByteArray in = xlsx.toUtf8(), out = (dir.path() + QStringLiteral("/conferma.csv")).toUtf8();
    ASSERT_EQ(lib.function<XlsCsv>("XLSToCSV")(in.constData(), out.constData(), ";"), 1);
    // The accented letter is the single byte E8 in Windows-1252. XLSToCSV first reduces line ends
    // to LF and then expands them, so a CR LF already there is not doubled.
    EXPECT_EQ(testing_support::InizioFile(QString::fromUtf8(out)), QByteArray("Codice;Qta\r\ncaff\xE8;2,5\r\nN1;4\r\n"));
    // The workbook stays; a missing one converts nothing.
    EXPECT_TRUE(QFileInfo::exists(xlsx));
    const QByteArray manca = (dir.path() + QStringLiteral("/manca.xls")).toUtf8();
    EXPECT_EQ(lib.function<XlsCsv>("XLSToCSV")(manca.constData(), out.constData(), ";"), 0);
}
