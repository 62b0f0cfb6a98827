// The row file layouts: which lines and records become rows, the numbers
// of the file (decimal comma only), the names the export gives its files,
// the extended workbook's columns and values, the mail command line, and
// the table import that reads only tables of the archive's own list.
#include <gtest/gtest.h>

#include "documents/core/lert/tests/ArchivioDocumenti.h"
#include "documents/core/righe/FileRighe.h"
#include "framework/context/TabXForm.h"
#include "platform/data/MemTable.h"
#include "platform/db/Database.h"
#include "platform/format/Format.h"

using namespace warf;

// Checks the functions that turn document rows into files and files or tables back into rows,
// together with the mail command line used to send an export. Parsing, naming and mail cases are
// tables of inputs and expected texts that need no archive. The export tests share an in-memory
// table with one article row and one descriptive row, while the last test reads real tables
// through an opened context. Where numbers become text, the library formats are set first, because
// the expected strings use the decimal comma. The printer here lets googletest show a QString as
// readable text when a comparison fails.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

TEST(RowFile, LinesWithoutCodeOrQuantityAreSkippedAndMissingFieldsReadEmpty)
{
    // With prezzi false just the first three fields are read: ART1;A;2;10,5;5;; gives ART1, A, 2
    // and four empty values. With it true, up to seven are read and the eighth, oltre, is dropped.
    // ART1;A has no quantity field at all and ART1;A; has an empty one; both are refused.
    const struct {
        const char* linea;
        bool prezzi;
        bool letta;
        const char* atteso;   // code|extension|quantity|price|d1|d2|d3
    } casi[] = {
        {"ART1;;3", false, true, "ART1||3||||"},
        {"ART1;A;2;10,5;5;;", true, true, "ART1|A|2|10,5|5||"},
        {"ART1;A;2;10,5;5;;", false, true, "ART1|A|2||||"},
        {"ART1;;2;;10", true, true, "ART1||2||10||"},
        {"ART1;A;2;1;2;3;4;oltre", true, true, "ART1|A|2|1|2|3|4"},
        {";;3", false, false, nullptr},
        {"", false, false, nullptr},
        {"ART1;A", false, false, nullptr},
        {"ART1;A;", true, false, nullptr},
    };
    for (const auto& c : casi) {
        TRigaFileRighe r;
        const QString linea = QString::fromUtf8(c.linea);
        // The split keeps empty parts, so ;;3 still has its quantity in third place and is refused
        // for its empty code, not because its fields have shifted.
        const bool letta = LeggiRigaFileRighe(linea.split(QLatin1Char(';')), c.prezzi, r);
        EXPECT_EQ(letta, c.letta) << c.linea;
        // A refused line has no expected text, and what is left in the row is then not examined.
        if (c.atteso)
            EXPECT_EQ(QStringList({r.Codice, r.Estensione, r.Quantita, r.Prezzo, r.Sconto, r.Sconto2, r.Sconto3})
                          .join(QLatin1Char('|')),
                      QString::fromUtf8(c.atteso))
                << c.linea;
    }
}

TEST(RowFile, NumbersTakeOnlyTheDecimalComma)
{
    // A point is refused both as a decimal sign (12.5) and as a thousands separator (1.000,5), so
    // a number is not silently read a thousand times too large or too small. Blanks around the
    // number and a missing leading zero are accepted.
    const struct {
        const char* testo;
        bool numero;
        double valore;
    } casi[] = {
        {"3", true, 3}, {"2,5", true, 2.5}, {"-1,25", true, -1.25}, {",5", true, 0.5}, {" 7 ", true, 7},
        {"12.5", false, 0}, {"1.000,5", false, 0}, {"1e3", false, 0}, {"abc", false, 0}, {"", false, 0},
        {"2,5,1", false, 0},
    };
    for (const auto& c : casi) {
        // No case expects -99, so a function that reports success without writing the value is
        // caught.
        double v = -99;
        EXPECT_EQ(NumeroFileRighe(QString::fromUtf8(c.testo), v), c.numero) << c.testo;
        if (c.numero) EXPECT_DOUBLE_EQ(v, c.valore) << c.testo;
    }
    EXPECT_EQ(TestoNumeroNonValido(QStringLiteral("12.5")), QString::fromUtf8("'12.5' non è un valore numerico valido"));
}

TEST(RowFile, TheExportNameTakesTheExtensionOfItsFormat)
{
    // Just the last suffix of the file name is replaced: ordine.2024.txt becomes ordine.2024.xls.
    // A dot in a folder name is not a suffix, so /tmp/x.d/ordine gets .csv appended. Both Excel
    // kinds with a different layout also end in .xls, even if .xlsx was chosen.
    const struct {
        const char* scelto;
        TTipoExportRighe tipo;
        const char* atteso;
    } casi[] = {
        {"/tmp/x/ordine.txt", TTipoExportRighe::Csv, "/tmp/x/ordine.csv"},
        {"/tmp/x/ordine", TTipoExportRighe::Excel, "/tmp/x/ordine.xls"},
        {"/tmp/x/ordine.xlsx", TTipoExportRighe::ExcelEsteso, "/tmp/x/ordine.xls"},
        {"/tmp/x.d/ordine", TTipoExportRighe::CsvLogistica2, "/tmp/x.d/ordine.csv"},
        {"ordine.csv", TTipoExportRighe::XmlAtom, "ordine.xml"},
        {"/tmp/x/ordine.2024.txt", TTipoExportRighe::ExcelSeriali, "/tmp/x/ordine.2024.xls"},
    };
    for (const auto& c : casi)
        EXPECT_EQ(NomeFileExportRighe(QString::fromUtf8(c.scelto), c.tipo), QString::fromUtf8(c.atteso)) << c.scelto;
}

namespace {
// Rows as the order's row table holds them.
void righeProva(plat::MemTable& t)
{
    // The columns are declared in the order in which appendRows gives its values; moving one means
    // moving the value in both rows.
    t.addField(QStringLiteral("CODICEARTICOLO"), plat::FieldType::Text, 30);
    t.addField(QStringLiteral("ESTENSIONECODICE"), plat::FieldType::Text, 3);
    t.addField(QStringLiteral("DESCRIZIONE"), plat::FieldType::Text, 60);
    t.addField(QStringLiteral("QUANTITAINCIFRE"), plat::FieldType::Double);
    t.addField(QStringLiteral("PREZZOUNITARIO"), plat::FieldType::Double);
    t.addField(QStringLiteral("SCONTO"), plat::FieldType::Double);
    t.addField(QStringLiteral("SCONTO2"), plat::FieldType::Double);
    t.addField(QStringLiteral("SCONTO3"), plat::FieldType::Double);
    t.addField(QStringLiteral("IMPORTO"), plat::FieldType::Double);
    t.addField(QStringLiteral("SERIALE"), plat::FieldType::Text, 40);
    t.open();
    // The amount agrees with the other fields: 2 x 1234.5 less 5 percent is 2345.55. The second
    // and third discounts are null, not zero, to show how each export treats a missing value. The
    // second row has nothing but a description.
    t.appendRows({{QStringLiteral("ART1"), QStringLiteral("A"), QStringLiteral("Articolo uno"), 2.0, 1234.5, 5.0,
                   QVariant(), QVariant(), 2345.55, QStringLiteral("S1")},
                  {QVariant(), QVariant(), QStringLiteral("Consegna al piano"), QVariant(), QVariant(), QVariant(),
                   QVariant(), QVariant(), QVariant(), QVariant()}});
}
} // namespace

TEST(RowFile, CsvRecordsSkipDescriptiveRowsAndEndEachValueWithTheSeparator)
{
    // The expected texts below, such as 1234,5, depend on these formats, so they are set before
    // any record is built.
    plat::setLibraryFormats();
    plat::MemTable t;
    righeProva(t);
    const auto semplici = RecordCsvRighe(t, false);
    ASSERT_EQ(semplici.size(), 1u);
    EXPECT_EQ(semplici[0], (QStringList{"ART1", "A", "2"}));
    const auto prezzi = RecordCsvRighe(t, true);
    ASSERT_EQ(prezzi.size(), 1u);
    // Null discounts become empty strings that still hold their place, so a record with prices has
    // seven values.
    EXPECT_EQ(prezzi[0], (QStringList{"ART1", "A", "2", "1234,5", "5", "", ""}));
}

TEST(RowFile, ExtendedWorkbookColumnsFollowTheCodeKindAndKeepDescriptiveRows)
{
    plat::setLibraryFormats();
    plat::MemTable t;
    righeProva(t);
    // Collects each look-up of the second code as code/extension, to show later which rows asked
    // for one.
    QStringList chiesti;
    auto codice2 = [&](const QString& c, const QString& e) {
        chiesti << c + QLatin1Char('/') + e;
        return QStringLiteral("C2-") + c;
    };
    // The fourth argument selects the code columns: 0 gives the second code alone, 1 the article
    // code with its extension, 2 all three.
    const TFoglioRighe solo2 = FoglioEstesoRighe(t, QStringLiteral("0001"), QStringLiteral("01/07/2024"), 0, codice2);
    EXPECT_EQ(solo2.Titoli,
              (QStringList{"Nr._Ordine", "Data_ordine", "Codice_2", "Seriale", "Descrizione_articolo",
                           QString::fromUtf8("Quantità_ordinata"), "Prezzo_unitario_lordo", "Primo_sconto",
                           "Secondo_sconto", "Terzo_sconto", "Importo"}));
    // Both rows are kept here, unlike in the CSV records, where the descriptive one is dropped.
    ASSERT_EQ(solo2.Record.size(), 2u);
    const auto& r = solo2.Record[0];
    EXPECT_EQ(r[2].toString(), QStringLiteral("C2-ART1"));
    // The quantity is a whole number, while prices and discounts are texts with two decimals.
    EXPECT_EQ(r[5].toLongLong(), 2);
    EXPECT_EQ(r[6].toString(), QStringLiteral("1234,50"));
    EXPECT_EQ(r[7].toString(), QStringLiteral("5,00"));
    // A null discount is written as 0,00 here, whereas the CSV record leaves it empty.
    EXPECT_EQ(r[8].toString(), QStringLiteral("0,00"));
    EXPECT_EQ(r[10].toString(), QStringLiteral("2345,55"));
    // The descriptive row: empty codes, its description, no second-code look-up.
    const auto& d = solo2.Record[1];
    EXPECT_EQ(d[2].toString(), QString());
    EXPECT_EQ(d[4].toString(), QStringLiteral("Consegna al piano"));
    // This check has to come before the calls below, which are given the same callback and could
    // add to the same list.
    EXPECT_EQ(chiesti, QStringList{"ART1/A"});

    const TFoglioRighe tutti = FoglioEstesoRighe(t, QStringLiteral("0001"), QStringLiteral("01/07/2024"), 2, codice2);
    // Skips the order number and date and compares the next three headings, where the code kinds
    // differ. For kind 1 the serial follows the extension directly, so there is no second-code
    // column.
    EXPECT_EQ(tutti.Titoli.mid(2, 3), (QStringList{"Codice_Articolo", "Estensione_Codice", "Codice_2"}));
    const TFoglioRighe codice = FoglioEstesoRighe(t, QStringLiteral("0001"), QStringLiteral("01/07/2024"), 1, codice2);
    EXPECT_EQ(codice.Titoli.mid(2, 3), (QStringList{"Codice_Articolo", "Estensione_Codice", "Seriale"}));

    // A fractional quantity cannot go into the whole-number column.
    t.first();
    t.edit();
    t.fieldByName(QStringLiteral("QUANTITAINCIFRE")).setValue(2.5);
    t.post();
    // Caught by hand because the text of the error is checked too; the failure inside the block
    // reports the case where nothing is thrown.
    try {
        FoglioEstesoRighe(t, QString(), QString(), 0, codice2);
        ADD_FAILURE() << "a fractional quantity was written";
    } catch (const plat::DatasetError& e) {
        EXPECT_EQ(e.text(), QString::fromUtf8("'2,5' non è un valore intero valido"));
    }
}

TEST(RowFile, BaseWorkbookHeadingsComeFromTheRowTitlesAndSerialsOnlyOnRequest)
{
    plat::setLibraryFormats();
    plat::MemTable t;
    righeProva(t);
    // Gives a title for the quantity alone. For the other fields it returns an empty string, and
    // the heading falls back to the field name.
    auto titolo = [](const QString& n) { return n == QLatin1String("QUANTITAINCIFRE") ? QStringLiteral("Q.tà") : QString(); };
    const TFoglioRighe f = FoglioBaseRighe(t, true, true, titolo);
    EXPECT_EQ(f.Titoli, (QStringList{"CODICEARTICOLO", "ESTENSIONECODICE", QStringLiteral("Q.tà"), "PREZZOUNITARIO",
                                     "SCONTO", "SCONTO2", "SCONTO3", "SERIALE"}));
    // The descriptive row is left out of this workbook.
    ASSERT_EQ(f.Record.size(), 1u);
    // Prices stay numbers and a missing discount stays null, while the extended workbook turns
    // both into text.
    EXPECT_DOUBLE_EQ(f.Record[0][3].toDouble(), 1234.5);
    EXPECT_TRUE(f.Record[0][5].isNull());
    EXPECT_EQ(f.Record[0][7].toString(), QStringLiteral("S1"));
    // With both flags off, the eight columns shrink to three: the four price and discount columns
    // and the serial are gone. An empty title function is accepted.
    EXPECT_EQ(FoglioBaseRighe(t, false, false, {}).Titoli.size(), 3);
}

TEST(RowFile, MailProgramAndParametersFromTheHandlersCommandLine)
{
    // A quoted program runs up to its closing quote, so its path may contain blanks, and the
    // quotes are removed. Without quotes it ends at the first blank: /usr/bin/posta -compose gives
    // /usr/bin/posta.
    const struct {
        const char* comando;
        const char* programma;
    } casi[] = {
        {"\"C:\\Programmi\\Posta\\posta.exe\" -osint -compose \"%1\"", "C:\\Programmi\\Posta\\posta.exe"},
        {"/usr/bin/posta -compose", "/usr/bin/posta"},
        {"posta", "posta"},
        {"\"/opt/la posta/posta\"", "/opt/la posta/posta"},
    };
    for (const auto& c : casi)
        EXPECT_EQ(ProgrammaMail(QString::fromUtf8(c.comando)), QString::fromUtf8(c.programma)) << c.comando;

    // With no address the to= part is left out altogether, and the text starts at the subject.
    EXPECT_EQ(ParametriMail(QString(), QStringLiteral("0001"), QStringLiteral("01/07/2024"), QStringLiteral("/x/o.csv")),
              QString::fromUtf8("-compose \"subject='Comunicazione ordine n° 0001 del 01/07/2024',"
                                "attachment='/x/o.csv'\""));
    EXPECT_EQ(ParametriMail(QStringLiteral("a@b.it"), QStringLiteral("7"), QStringLiteral("02/07/2024"),
                            QStringLiteral("/x/o.csv")),
              QString::fromUtf8("-compose \"to='a@b.it',subject='Comunicazione ordine n° 7 del 02/07/2024',"
                                "attachment='/x/o.csv'\""));
    // The same content as an argument list: the double quotes around the second part disappear,
    // since each element is already one argument.
    EXPECT_EQ(ArgomentiMail(QStringLiteral("a@b.it"), QStringLiteral("7"), QStringLiteral("02/07/2024"),
                            QStringLiteral("/x/o.csv")),
              (QStringList{"-compose", QString::fromUtf8("to='a@b.it',subject='Comunicazione ordine n° 7 del "
                                                         "02/07/2024',attachment='/x/o.csv'")}));
}

// A fixture of its own, because googletest does not allow TEST_F and plain TEST cases in one
// suite, and this import needs an archive.
class TableImport : public Documenti {};

TEST_F(TableImport, ReadsByPositionOnlyTablesOfTheArchiveList)
{
    plat::setLibraryFormats();
    // The column names are unlike those of the row table, so values can be found only by position;
    // the fourth column is extra and must be ignored. The quotes around the table name keep its
    // blank and its mixed case.
    sql("CREATE TABLE \"Righe cliente\" (COD VARCHAR(20), EST VARCHAR(3), QTA NUMERIC(15, 3), ALTRO VARCHAR(10))");
    sql("INSERT INTO \"Righe cliente\" VALUES ('ART1', NULL, 2.5, 'x')");
    sql("INSERT INTO \"Righe cliente\" VALUES ('ART3', 'B', 1, NULL)");
    sql("INSERT INTO \"Righe cliente\" VALUES (NULL, 'B', 1, NULL)");
    sql("INSERT INTO \"Righe cliente\" VALUES ('ART4', NULL, NULL, NULL)");
    TTabXForm* ctx = *inst.openContext(utente);
    const auto righe = LeggiTabellaRighe(ctx->IBDatabase1, ctx->IBTransaction1, QStringLiteral("Righe cliente"));
    // Four records were inserted; the one without a code and the one without a quantity are
    // skipped, as such lines are in a text file.
    ASSERT_EQ(righe.size(), 2u);
    EXPECT_EQ(righe[0].Codice, QStringLiteral("ART1"));
    EXPECT_EQ(righe[0].Estensione, QString());
    // The quantity comes back as text with the decimal comma, the form that NumeroFileRighe
    // accepts, and without trailing zeros although the column has three decimals.
    EXPECT_EQ(righe[0].Quantita, QStringLiteral("2,5"));
    EXPECT_EQ(righe[1].Codice + righe[1].Estensione + righe[1].Quantita, QStringLiteral("ART3B1"));

    // Names that are not in the list never reach a statement.
    for (const char* nome : {"righe cliente", "ANAMAG\" ; DELETE FROM TABX; --", "RDB$RELATIONS", ""})
        EXPECT_THROW(LeggiTabellaRighe(ctx->IBDatabase1, ctx->IBTransaction1, QString::fromUtf8(nome)), plat::DbError)
            << nome;
}
