// Exvarno.so loaded by name as the query export loads it: an answer with a
// quote, a semicolon, a decimal, a NULL date and a midnight timestamp
// written as .xlsx and as .xls, read back through LibreOffice.
#include <gtest/gtest.h>

#include <QFileInfo>

#include "platform/process/LibreOffice.h"
#include "platform/siblings/SiblingLibrary.h"
#include "testing/core/FoglioCsv.h"
#include "testing/core/TempArchive.h"

namespace {

using EsportaXls = int (*)(const char*, const char*, const char*, const char*, const char*);

// Set-up shared by both tests. Members are destroyed in reverse order, so the library object goes
// before the output folder and the archive.
struct Ambiente {
    testing_support::TempArchive archivio;
    testing_support::TempFolder uscita;
    plat::SiblingLibrary lib;
    Ambiente()
    {
        // LibreOffice keeps its user profile under HOME, so its runs write to the temporary folder
        // and not to the real profile.
        qputenv("HOME", uscita.path().toUtf8());
        plat::setProgramFolder(QFileInfo(QStringLiteral(EXVARNO_SO)).path());
        // EXPECT and not ASSERT: a fatal assertion returns from the function, which a constructor
        // does not allow.
        EXPECT_TRUE(lib.load(QStringLiteral("Exvarno.dll"))) << lib.errorText().toStdString();
        archivio.execAll({QStringLiteral("CREATE TABLE R (TESTO VARCHAR(30), N NUMERIC(9,2), D DATE, T TIMESTAMP)"),
                          QStringLiteral("INSERT INTO R VALUES ('a \"b\"; c', 1.5, NULL, '2024-03-01 00:00:00')")});
    }
    ~Ambiente() { plat::setProgramFolder(QString()); }
    int esporta(const char* funzione, const QString& sql, const QString& db, const QString& nome)
    {
        auto f = lib.function<EsportaXls>(funzione);
        // -100 lies outside the library's own results (-6 to 1), so a function that was not found
        // can be told from a failed export.
        if (!f) return -100;
        const QByteArray s = sql.toUtf8(), d = db.toUtf8(), c = uscita.path().toUtf8(), n = nome.toUtf8();
        return f(s.constData(), d.constData(), c.constData(), n.constData(), "");
    }
};

} // namespace

TEST(Exvarno, WritesXlsxAndXlsFromTheAnswer)
{
    if (!QFileInfo::exists(plat::libreOfficeProgram())) GTEST_SKIP() << "LibreOffice non installato";
    Ambiente a;
    const QString sql = QStringLiteral("SELECT TESTO, N, D, T FROM R");
    // The expected first bytes tell the formats apart: an .xlsx is a ZIP package and starts with
    // PK, so an .xlsx merely renamed to .xls would not pass.
    for (auto [funzione, nome, firma] :
         std::vector<std::tuple<const char*, QString, QByteArray>>{
             {"ExportXlsXAnsi", QStringLiteral("REPORT.xlsx"), QByteArray("PK")},
             {"ExportXlsAnsi", QStringLiteral("REPORT.xls"), QByteArray("\xD0\xCF\x11\xE0")}}) {
        SCOPED_TRACE(funzione);
        ASSERT_EQ(a.esporta(funzione, sql, a.archivio.path(), nome), 1);
        const QString file = a.uscita.path() + QLatin1Char('/') + nome;
        EXPECT_EQ(testing_support::InizioFile(file, firma.size()), firma);
        const QString csv = testing_support::FoglioInCsv(file);
        EXPECT_TRUE(csv.startsWith(QStringLiteral("\"TESTO\",\"N\",\"D\",\"T\""))) << csv.toStdString();
        // CSV doubles the inner quotes, and the NULL date leaves nothing between its two commas.
        EXPECT_TRUE(csv.contains(QStringLiteral("\"a \"\"b\"\"; c\",1.5,,"))) << csv.toStdString();
        EXPECT_TRUE(csv.contains(QStringLiteral("00:00:00"))) << csv.toStdString();
    }
}

TEST(Exvarno, FailuresAreNegative)
{
    // No LibreOffice check here: the three .xlsx calls are expected to fail before a workbook is
    // written.
    Ambiente a;
    EXPECT_LT(a.esporta("ExportXlsXAnsi", QStringLiteral("SELECT NONCE FROM R"), a.archivio.path(),
                        QStringLiteral("X.xlsx")), 0);
    EXPECT_LT(a.esporta("ExportXlsXAnsi", QStringLiteral("SELECT TESTO FROM R"),
                        a.uscita.path() + QStringLiteral("/manca.fdb"), QStringLiteral("X.xlsx")), 0);
    // The null name becomes an empty string, which esporta refuses with -1 before it opens the
    // database.
    EXPECT_LT(a.esporta("ExportXlsXAnsi", QStringLiteral("SELECT TESTO FROM R"), a.archivio.path(), QString()), 0);
    // The answer is read in full before writing starts, so a failed query leaves no file.
    EXPECT_FALSE(QFileInfo::exists(a.uscita.path() + QStringLiteral("/X.xlsx")));
}
