// The report engine reading the query print's projects.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "platform/format/Format.h"
#include "platform/report/ReportEngine.h"
#include "query/print/ProgettiLST.h"

using namespace warf;
namespace rp = plat::report;
using plat::FieldType;

TEST(ProgettoMotore, AdvancedProjectPrintsDetailAndTotalsRows)
{
    // The amounts expected below use the point for thousands and the comma for decimals, so the
    // formats are set before anything is printed.
    plat::setLibraryFormats();
    QTemporaryDir dir;
    TColonnaStampa a, b, c;
    a.Nome = QStringLiteral("CODICE"); a.Tipo = FieldType::Text; a.Larghezza = 10;
    // The grouping code picks the picture: 1 on IMPORTO gives two decimals, so 1234.5 prints as
    // 1.234,50, and 2 on QTA gives none, so 1200 prints as 1.200.
    b.Nome = QStringLiteral("IMPORTO"); b.Tipo = FieldType::Float; b.Larghezza = 12; b.Raggruppamento = 1; b.Totali = true;
    c.Nome = QStringLiteral("QTA"); c.Tipo = FieldType::Integer; c.Larghezza = 6; c.Raggruppamento = 2; c.Totali = true;
    const QString path = dir.filePath(QStringLiteral("Report/ZynTemp.lst"));
    CreaFileLSTAvanzato(path, {a, b, c}, TOpzioniProgetto());

    rp::ReportJob job;
    // The engine is driven in a fixed order: begin, the variables of the heading, print, one
    // printFields for each row, printFieldsEnd, end. The assertions stop the test here, since no
    // later step means anything without an open job.
    ASSERT_EQ(job.begin(path, rp::ProjectList, 0), rp::AnswerOk);
    EXPECT_EQ(job.layout().columns.size(), 3u);
    job.defineVariable(QStringLiteral("Titolo"), QStringLiteral("Il titolo"));
    job.defineVariable(QStringLiteral("Note"), QStringLiteral("Le note"));
    ASSERT_EQ(job.print(), 0);
    // Sends one row. All the fields are defined again on each call, so no value of the previous
    // row can leak into this one, and TipoRiga decides which line of the project prints it.
    auto riga = [&](const char* tipo, const char* cod, const char* imp, const char* qta) {
        job.defineField(QStringLiteral("CODICE"), QString::fromUtf8(cod));
        job.defineField(QStringLiteral("IMPORTO"), QStringLiteral("0"), rp::TypeNumber);
        job.defineField(QStringLiteral("QTA"), QStringLiteral("0"), rp::TypeNumber);
        job.defineField(QStringLiteral("TipoRiga"), QString::fromUtf8(tipo));
        job.defineField(QStringLiteral("Totale.IMPORTO"), QString::fromUtf8(imp), rp::TypeNumber);
        job.defineField(QStringLiteral("Totale.QTA"), QString::fromUtf8(qta), rp::TypeNumber);
        // A detail row replaces the zeros defined above; a totals row keeps them. Its 1.234,50 can
        // therefore come from Totale.IMPORTO and not from IMPORTO.
        if (QString::fromUtf8(tipo) == QLatin1String("DETTAGLI")) {
            job.defineField(QStringLiteral("IMPORTO"), QString::fromUtf8(imp), rp::TypeNumber);
            job.defineField(QStringLiteral("QTA"), QString::fromUtf8(qta), rp::TypeNumber);
        }
        return job.printFields();
    };
    EXPECT_EQ(riga("DETTAGLI", "A1", "1234.5", "1200"), 0);
    EXPECT_EQ(riga("TOTALI", "", "1234.5", "1200"), 0);
    EXPECT_EQ(riga("ALTRO", "X9", "1", "1"), 0);   // neither row kind: nothing printed
    job.printFieldsEnd();
    job.end();
    const QStringList t = job.document().pageTexts(0);
    EXPECT_TRUE(t.contains(QStringLiteral("Il titolo")));
    EXPECT_TRUE(t.contains(QStringLiteral("Le note")));
    EXPECT_TRUE(t.contains(QStringLiteral("CODICE")));
    EXPECT_TRUE(t.contains(QStringLiteral("A1")));
    // Once in the detail row and once in the totals row; a count of 1 would mean that one of the
    // two conditions did not match.
    EXPECT_EQ(t.count(QStringLiteral("1.234,50")), 2);
    EXPECT_EQ(t.count(QStringLiteral("1.200")), 2);
    EXPECT_FALSE(t.contains(QStringLiteral("X9")));
    EXPECT_TRUE(t.contains(QStringLiteral("Pagina n\u00b0 1")));
}

TEST(ProgettoMotore, TypesAndMissingFile)
{
    plat::setLibraryFormats();
    // Day numbers count from 30 December 1899, which puts 45292 on the first day of 2024.
    EXPECT_EQ(rp::ReportJob::displayText(QStringLiteral("45292"), rp::TypeDateDay), QStringLiteral("01/01/2024"));
    EXPECT_EQ(rp::ReportJob::displayText(QStringLiteral("1"), rp::TypeBoolean), QStringLiteral("S\u00ec"));
    EXPECT_EQ(rp::ReportJob::displayText(QStringLiteral("0"), rp::TypeBoolean), QStringLiteral("No"));
    // The fraction is filled with zeros up to the six places of the picture: .891 becomes ,891000.
    EXPECT_EQ(rp::ReportJob::formatPicture(QStringLiteral("-1234567.891"), QStringLiteral("---,---,---,--&.######")),
              QStringLiteral("-1.234.567,891000"));
    // Without decimals 0.4 rounds to zero, which must still print as a digit and not as a blank.
    EXPECT_EQ(rp::ReportJob::formatPicture(QStringLiteral("0.4"), QStringLiteral("---,---,---,---")), QStringLiteral("0"));
    rp::ReportJob job;
    // A project that cannot be found is reported by the return value of begin.
    EXPECT_EQ(job.begin(QStringLiteral("/non/esiste/ZynTemp.lst"), rp::ProjectList, rp::DestPreview), -22);
}

// The designer saves in the engine's own form: what the form does not show
// (pictures, totals cells, row conditions) survives the round trip.
TEST(ProgettoMotore, OwnFormKeepsTheRowKinds)
{
    TColonnaStampa b;
    b.Nome = QStringLiteral("IMPORTO"); b.Tipo = FieldType::Float; b.Larghezza = 12; b.Totali = true;
    rp::ReportLayout l;
    // The generated project is read, written in the engine's form and read again. The checks look
    // at `r`, so a property lost on reading or on writing fails them.
    ASSERT_TRUE(l.fromText(TestoLSTAvanzato({b}, TOpzioniProgetto())));
    rp::ReportLayout r;
    ASSERT_TRUE(r.fromText(l.toText()));
    EXPECT_EQ(r.detailCondition, QStringLiteral("TipoRiga='DETTAGLI'"));
    EXPECT_EQ(r.totalsCondition, QStringLiteral("TipoRiga='TOTALI'"));
    ASSERT_EQ(r.columns.size(), 1u);
    EXPECT_EQ(r.columns[0].picture, QStringLiteral("---,---,---,--&.######"));
    EXPECT_EQ(r.columns[0].totalField, QStringLiteral("Totale.IMPORTO"));
    // Braces mark a value filled in at print time: with the variable Titolo defined, this is the
    // text that becomes the title on the page.
    EXPECT_EQ(r.title, QStringLiteral("{Titolo}"));
    EXPECT_EQ(r.pageNumberText, QStringLiteral("Pagina n\u00b0 {Pagina}"));
}
