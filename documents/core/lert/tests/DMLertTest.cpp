/*
 * Exercises the documents data module against a test archive: the tests seed rows with SQL, call
 * the module, then read the stored rows back with SQL. Two paths are followed, the choice of the
 * next document number for a line and the insertion of a header that uses it. Asking for a number
 * also takes hold of the line, which stays held until a header is stored or LiberaNumerazione is
 * called, so tests that only ask for numbers release it themselves. Failures come out in two ways,
 * as a plat::DbError thrown to the caller or as false plus a message, and the tests fix which one
 * applies where. The last test turns to settings, cached last lines and their default types.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <functional>
#include <memory>
#include <set>

#include "framework/db/ErroreSql.h"
#include "documents/core/lert/CostruzioneDocumenti.h"
#include "documents/core/lert/tests/ArchivioDocumenti.h"
#include "framework/context/parametri/SchemaParametri.h"
#include "platform/ui/Messages.h"
#include "testing/fw/TestInstallation.h"
#include "warehouse/data/DMWarf.h"
#include "warehouse/data/SchemaMagazzino.h"

using namespace warf;
using testing_support::TestInstallation;

namespace {

// The refused note and the failed transport step show exactly this text. The invoice and customer
// order failures go on after it with a line break, so those checks compare only the start.
const QString kErroreInserimento = QStringLiteral("Errore interno: impossibile inserire un nuovo record");

using Numeratore = QString (TDataModuleLert::*)(const QString&, const QDate&);

} // namespace

// The numbering rule of every kind, case by case: each case has a line of
// its own, the headers already there and the number (or the failure) the
// next document gets.
TEST_F(Documenti, NumberingOfEveryKind)
{
    // One row of the table drives one call. The member pointer numera lets a single loop cover
    // seven numbering methods, and tabella has to name the table that method reads, because the
    // loop stores the existing headers there.
    struct Caso {
        const char* nome;
        Numeratore numera;
        const char* tabella;
        const char* cifre;  // NCIFRENUMDOC as SQL: NULL or a number
        const char* suffisso;
        // With 1 the count follows the line's latest numbered date instead of the document's year.
        // Given 0007 and 0008 on 3 March 2024 and 0099 on 1 February, a document of 1 January 2025
        // gets 0009: the higher 0099 is on an older date and the new year does not restart the
        // count.
        int dataPiuRecente;
        std::vector<std::pair<const char*, QDate>> esistenti;  // number (nullptr: none) and date
        QDate data;
        const char* atteso;  // nullptr: the numbering fails
    };
    const QDate d(2024, 5, 10);
    // The leading digits of the highest number of the year are raised by one, padded to the line's
    // digits and given the line's suffix or, if it has none, the old tail: 0041/A gives 0042/B
    // with suffix /B and 0042/A without. The comparison is by value: with 9998, 9999 and 10000
    // present the answer is 10001, although 9999 sorts higher as text. Invoices use at least four
    // digits, so a setting of 2 still gives 0001, while notes accept two and give 01. After a
    // number starting with letters, invoices fail but incoming notes restart at 0001.
    const Caso casi[] = {
        {"first note of the year", &TDataModuleLert::NumeroDocumentoDDT, "DDT", "5", "/A", 0, {}, d, "00001/A"},
        {"invoice without digit count", &TDataModuleLert::NumeroDocumentoFatture, "FATTURE", "NULL", "", 0, {}, d, "0001"},
        {"invoice with two digits", &TDataModuleLert::NumeroDocumentoFatture, "FATTURE", "2", "", 0, {}, d, "0001"},
        {"invoice with three digits", &TDataModuleLert::NumeroDocumentoFatture, "FATTURE", "3", "", 0, {}, d, "0001"},
        {"second invoice of 31 December", &TDataModuleLert::NumeroDocumentoFatture, "FATTURE", "4", "", 0,
         {{"0057", QDate(2024, 12, 31)}, {"0003", QDate(2025, 1, 2)}}, QDate(2024, 12, 31), "0058"},
        {"two-digit note line starts", &TDataModuleLert::NumeroDocumentoDDT, "DDT", "2", "", 0, {}, d, "01"},
        {"two-digit note line grows", &TDataModuleLert::NumeroDocumentoDDT, "DDT", "2", "", 0,
         {{"98", d}, {"99", d}}, d, "100"},
        {"and goes on from the longer number", &TDataModuleLert::NumeroDocumentoDDT, "DDT", "2", "", 0,
         {{"98", d}, {"99", d}, {"100", d}}, d, "101"},
        {"suffix of the line replaces the old one", &TDataModuleLert::NumeroDocumentoFatture, "FATTURE", "4", "/B", 0,
         {{"0041/A", d}, {"0007/A", d}}, d, "0042/B"},
        {"no suffix keeps the old tail", &TDataModuleLert::NumeroDocumentoOrdC, "ORDC", "4", "", 0, {{"0041/A", d}}, d,
         "0042/A"},
        {"a new year starts again", &TDataModuleLert::NumeroDocumentoOrdF, "ORDF", "4", "", 0,
         {{"0120", QDate(2023, 12, 30)}}, d, "0001"},
        {"latest date across the year", &TDataModuleLert::NumeroDocumentoDDT, "DDT", "4", "", 1,
         {{"0007", QDate(2024, 3, 3)}, {"0008", QDate(2024, 3, 3)}, {"0099", QDate(2024, 2, 1)}}, QDate(2025, 1, 1),
         "0009"},
        {"cut to twelve characters", &TDataModuleLert::NumeroDocumentoCorrisp, "CORRISP", "6", "/MAGAZZINO01", 0, {}, d,
         "000001/MAGAZ"},
        {"incoming note restarts after letters", &TDataModuleLert::NumeroDocumentoDDTCar, "DDTCAR", "4", "/C", 0,
         {{"AB12", d}}, d, "0001/C"},
        {"incoming notes without numbers restart", &TDataModuleLert::NumeroDocumentoDDTCar, "DDTCAR", "4", "", 0,
         {{nullptr, d}}, d, "0001"},
        {"purchase invoice with zero digits", &TDataModuleLert::NumeroDocumentoFattureCar, "FATTURECAR", "0", "/X", 0,
         {{"1/X", d}}, d, "1/X"},
        {"invoice after letters fails", &TDataModuleLert::NumeroDocumentoFatture, "FATTURE", "4", "", 0, {{"X001", d}},
         d, nullptr},
        {"receipts without a number fail", &TDataModuleLert::NumeroDocumentoCorrisp, "CORRISP", "4", "", 0,
         {{nullptr, d}}, d, nullptr},
        {"four-digit invoices outgrow", &TDataModuleLert::NumeroDocumentoFatture, "FATTURE", "4", "", 0,
         {{"9998", d}, {"9999", d}}, d, "10000"},
        {"and go on", &TDataModuleLert::NumeroDocumentoFatture, "FATTURE", "4", "", 0,
         {{"9999", d}, {"10000", d}}, d, "10001"},
        {"past 9999 beside 9998", &TDataModuleLert::NumeroDocumentoFatture, "FATTURE", "4", "", 0,
         {{"9998", d}, {"10000", d}, {"9999", d}}, d, "10001"},
        {"past 9999 with the line's suffix", &TDataModuleLert::NumeroDocumentoOrdC, "ORDC", "4", "/A", 0,
         {{"9999/A", d}, {"10000/A", d}, {"9998/A", d}}, d, "10001/A"},
        {"past 9999 keeping the old tail", &TDataModuleLert::NumeroDocumentoOrdC, "ORDC", "4", "", 0,
         {{"9999/A", d}, {"10000/B", d}}, d, "10001/B"},
        {"the longer numbers of another year do not count", &TDataModuleLert::NumeroDocumentoFatture, "FATTURE", "4", "",
         0, {{"10007", QDate(2023, 12, 30)}, {"0041", d}, {"0099", QDate(2025, 1, 2)}}, d, "0042"},
        {"nor do those of the year in another year", &TDataModuleLert::NumeroDocumentoFatture, "FATTURE", "4", "", 0,
         {{"10007", QDate(2023, 12, 30)}, {"0041", d}}, QDate(2023, 1, 1), "10008"},
        // Leading zeros: the longest run is not always the highest value.
        {"a longer run of zeros below a shorter run", &TDataModuleLert::NumeroDocumentoFatture, "FATTURE", "4", "", 0,
         {{"X1", d}, {"000005", d}, {"10000", d}}, d, "10001"},
        {"only a run of zeros past the digits", &TDataModuleLert::NumeroDocumentoFatture, "FATTURE", "4", "", 0,
         {{"X1", d}, {"000005/Z", d}}, d, "0006/Z"},
        {"notes without a number are left out", &TDataModuleLert::NumeroDocumentoDDT, "DDT", "4", "", 1,
         {{"0003", QDate(2024, 1, 5)}, {nullptr, QDate(2024, 2, 1)}}, d, "0004"},
    };

    TDataModuleLert& dm = modulo();
    int k = 0;
    // The IDs are set by hand and keep rising across the cases, because several cases insert into
    // the same table and would otherwise collide on ID.
    qint64 id = 1000;
    for (const Caso& c : casi) {
        const QString linea = QStringLiteral("L%1").arg(++k);
        // The digit count goes in unquoted, so the text NULL becomes a real SQL NULL, whereas an
        // empty suffix is stored as an empty string.
        sql(QStringLiteral("INSERT INTO LINEE (NOME, NCIFRENUMDOC, ESTENSIONENUMERAZIONE, INCREMENTONUMDOCDATAPIUREC) "
                           "VALUES ('%1', %2, '%3', %4)")
                .arg(linea, QLatin1String(c.cifre), QLatin1String(c.suffisso))
                .arg(c.dataPiuRecente));
        // Here data is the date of a header already present; c.data, used in the calls below, is
        // the date of the document to be numbered. A nullptr number is stored as NULL, a header
        // still without a number.
        for (const auto& [numero, data] : c.esistenti)
            sql(QStringLiteral("INSERT INTO %1 (ID, LINEA, NDOCUMENTO, DATADOCUMENTO) VALUES (%2, '%3', %4, '%5')")
                    .arg(QLatin1String(c.tabella))
                    .arg(++id)
                    .arg(linea, numero ? QStringLiteral("'%1'").arg(QLatin1String(numero)) : QStringLiteral("NULL"),
                         data.toString(Qt::ISODate)));
        if (c.atteso) {
            // Caught here so that an unexpected failure is reported under the name of its case and
            // the loop goes on; left uncaught, the exception would end the test and hide the cases
            // after it.
            try {
                EXPECT_EQ((dm.*c.numera)(linea, c.data), QString::fromLatin1(c.atteso)) << c.nome;
            } catch (const plat::DbError& e) {
                ADD_FAILURE() << c.nome << ": " << e.text().toStdString();
            }
        } else {
            EXPECT_THROW((dm.*c.numera)(linea, c.data), plat::DbError) << c.nome;
        }
        // No header follows the number, so nothing else would give the line up. This runs after
        // the failing cases too.
        dm.LiberaNumerazione();
    }

    // A line numbered by a generator of its own: not reset by the year; a
    // name that is not a plain identifier never reaches a statement.
    sql(QStringLiteral("CREATE SEQUENCE GENDDTSEDE"));
    // The first number drawn after RESTART WITH n is n + 1 throughout these tests: 41 here leads
    // to 42, written 042/S with three digits and the line's suffix.
    sql(QStringLiteral("ALTER SEQUENCE GENDDTSEDE RESTART WITH 41"));
    sql(QStringLiteral("INSERT INTO LINEE (NOME, NCIFRENUMDOC, ESTENSIONENUMERAZIONE, ABILITANUMERATORE, NOMENUMERATORE) "
                       "VALUES ('GEN', 3, '/S', '1', 'GENDDTSEDE')"));
    sql(QStringLiteral("INSERT INTO DDT (ID, LINEA, NDOCUMENTO, DATADOCUMENTO) VALUES (1, 'GEN', '900/S', '2024-01-01')"));
    // Counting from the stored headers would have given 901/S after 900/S. The expected 042/S
    // shows that the generator alone decides.
    EXPECT_EQ(dm.NumeroDocumentoDDT(QStringLiteral("GEN"), d), QStringLiteral("042/S"));
    // A date in another year simply takes the next value, 43, where a line counted from its
    // headers would have gone back to 1.
    EXPECT_EQ(dm.NumeroDocumentoDDT(QStringLiteral("GEN"), QDate(2030, 1, 1)), QStringLiteral("043/S"));
    // Set back, the generator gives a number the line holds in that year:
    // refused, naming it; the same number in another year is free.
    sql(QStringLiteral("INSERT INTO DDT (ID, LINEA, NDOCUMENTO, DATADOCUMENTO) VALUES (2, 'GEN', '044/S', '%1')")
            .arg(d.toString(Qt::ISODate)));
    // The next draw is therefore 44, the number just stored for this line in 2024.
    sql(QStringLiteral("ALTER SEQUENCE GENDDTSEDE RESTART WITH 43"));
    try {
        dm.NumeroDocumentoDDT(QStringLiteral("GEN"), d);
        ADD_FAILURE() << "a number already held was given";
    } catch (const plat::DbError& e) {
        EXPECT_TRUE(e.text().contains(QStringLiteral("ha dato il numero 044/S, che la linea ha già usato nel %1").arg(d.year())))
            << e.text().toStdString();
    }
    dm.LiberaNumerazione();
    // The refused call had already drawn 44, and a generator is not rolled back with a
    // transaction. Without this second restart the next draw would be 45 and the check below would
    // not meet the same number again.
    sql(QStringLiteral("ALTER SEQUENCE GENDDTSEDE RESTART WITH 43"));
    EXPECT_EQ(dm.NumeroDocumentoDDT(QStringLiteral("GEN"), d.addYears(1)), QStringLiteral("044/S"));
    sql(QStringLiteral("UPDATE LINEE SET NOMENUMERATORE = 'GENDDTSEDE; --' WHERE NOME = 'GEN'"));
    EXPECT_THROW(dm.NumeroDocumentoDDT(QStringLiteral("GEN"), d), plat::DbError);
    // This name is a plain identifier, but no sequence of that name was created, and that has to
    // fail as well.
    sql(QStringLiteral("UPDATE LINEE SET NOMENUMERATORE = 'NONCE' WHERE NOME = 'GEN'"));
    EXPECT_THROW(dm.NumeroDocumentoDDT(QStringLiteral("GEN"), d), plat::DbError);
    // A line that LINEE does not hold: four digits, no suffix.
    EXPECT_EQ(dm.NumeroDocumentoOrdC(QStringLiteral("NESSUNA"), d), QStringLiteral("0001"));
}

// The next number comes from a few headers read by the numbering keys,
// however many headers the line's year and the other years hold: the
// engine's own count of the rows read from the table.
TEST_F(Documenti, TheNextNumberReadsAFewHeadersWhateverTheYearHolds)
{
    // The block below stores 2020 headers, 1010 for each year. In 2024 the numbers run from 9001
    // to 10010, in 2023 from 14001 to 15010, that is I + 5000. MOD(I, 300) spreads the dates over
    // the first 300 days, so none leaves its year, and the 2023 IDs are shifted by 20000 to keep
    // them apart.
    sql(QStringLiteral("INSERT INTO LINEE (NOME, NCIFRENUMDOC) VALUES ('FT9', 4)"));
    // A thousand numbers of the year (9001 to 9999 and 10000 to 10010 past
    // the digits) and as many of the year before.
    sql(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 9001; BEGIN WHILE (I <= 10010) DO BEGIN "
                       "INSERT INTO FATTURE (ID, LINEA, DATADOCUMENTO, NDOCUMENTO) VALUES (:I, 'FT9', DATE '2024-01-01' + "
                       "MOD(:I, 300), IIF(:I < 10000, LPAD(:I, 4, '0'), :I)); "
                       "INSERT INTO FATTURE (ID, LINEA, DATADOCUMENTO, NDOCUMENTO) VALUES (20000 + :I, 'FT9', DATE "
                       "'2023-01-01' + MOD(:I, 300), (:I + 5000)); I = I + 1; END END"));
    // Adds indexed and sequential record reads on FATTURE. Statistics group 0 covers the whole
    // database, so the reads made on the module's attachment are counted even when another
    // attachment asks. The query itself reads no row of FATTURE and does not disturb the count.
    auto letti = [&] {
        return val(QStringLiteral("SELECT R.MON$RECORD_IDX_READS + R.MON$RECORD_SEQ_READS FROM MON$TABLE_STATS T JOIN "
                                  "MON$RECORD_STATS R ON R.MON$STAT_ID = T.MON$RECORD_STAT_ID WHERE T.MON$STAT_GROUP = 0 "
                                  "AND T.MON$TABLE_NAME = 'FATTURE'"))
            .toLongLong();
    };
    TDataModuleLert& dm = modulo();
    // Each answer follows from the seeded year alone: 10010 is the highest of 2024, 15010 the
    // highest of 2023, and 2025 has no header, so it starts at 0001.
    const struct {
        QDate data;
        const char* atteso;
    } casi[] = {{QDate(2024, 6, 1), "10011"}, {QDate(2023, 2, 1), "15011"}, {QDate(2025, 1, 1), "0001"}};
    for (const auto& c : casi) {
        const qint64 prima = letti();
        EXPECT_EQ(dm.NumeroDocumentoFatture(QStringLiteral("FT9"), c.data), QString::fromLatin1(c.atteso));
        // The year alone holds 1010 headers, so a scan of the line or of the year would exceed ten
        // reads by far. A change to the numbering query that loses its index fails here even if
        // the number is still right.
        EXPECT_LE(letti() - prima, 10) << c.data.toString(Qt::ISODate).toStdString();
        dm.LiberaNumerazione();
    }
}

// The header of each kind with its barcode, flags, operator and dates;
// the per-user choice of notes without a number; the picking list.
TEST_F(Documenti, HeadersOfEveryKind)
{
    // Stays in place for the whole test, whose last check is that no insertion along the way
    // showed a message.
    plat::ScriptedMessages msg;
    sql(QStringLiteral("INSERT INTO LINEE (NOME, NCIFRENUMDOC) VALUES ('DDT1', 4)"));
    sql(QStringLiteral("ALTER SEQUENCE IDDDTCOUNTER RESTART WITH 6"));
    TDataModuleLert& dm = modulo();
    const QDate d(2024, 5, 10);

    QString id;
    ASSERT_TRUE(dm.InserisciDDT(id, QStringLiteral("DDT1"), d, QStringLiteral("DDTV")));
    // The generator was set to 6, so the first header gets ID 7. The barcode checked next is built
    // from it: the line code DDT1 followed by the ID on five digits, 00007.
    EXPECT_EQ(id, QStringLiteral("7"));
    // Flags are read one after the other, so 0000 means invoiced, printed, unloaded and exemption
    // notes all at 0. A departure date not given must be NULL, which COALESCE turns into a visible
    // word; a NULL in a column without it would make the whole joined text NULL.
    EXPECT_EQ(val(QStringLiteral("SELECT SERDOC || '|' || NDOCUMENTO || '|' || FATTURATO || STAMPATO || SCARICATO || "
                                 "GENERARENOTEESENZIONE || '|' || OPERATORE || '|' || TIPODOCUMENTO || '|' || "
                                 "DATADOCUMENTO || '|' || COALESCE(DATAPARTENZAMERCE, 'NULL') FROM DDT WHERE ID = 7")),
              QStringLiteral("DDT100007|0001|0000|%1|DDTV|2024-05-10|NULL").arg(utente));

    // The user's "NumDocDDT": his notes wait for their number, and the
    // notes numbered later do not see them.
    ASSERT_TRUE(dm.SettaValoreTabX(QStringLiteral("NumDocDDT"), QStringLiteral("1"), true));
    ASSERT_TRUE(dm.InserisciDDT(id, QStringLiteral("DDT1"), d, QString()));
    // The empty document type passed in is stored as NULL, not as an empty string.
    EXPECT_EQ(val(QStringLiteral("SELECT COALESCE(NDOCUMENTO, 'NULL') || '|' || COALESCE(TIPODOCUMENTO, 'NULL') FROM "
                                 "DDT WHERE ID = %1")
                      .arg(id)),
              QStringLiteral("NULL|NULL"));
    // One note is numbered 0001 and one waits without a number, so the next is 0002: a waiting
    // note neither uses up a number nor stops the count.
    EXPECT_EQ(dm.NumeroDocumentoDDT(QStringLiteral("DDT1"), d), QStringLiteral("0002"));
    dm.LiberaNumerazione();
    ASSERT_TRUE(dm.SettaValoreTabX(QStringLiteral("NumDocDDT"), QStringLiteral("0"), true));

    // Picking list: the shared generator gives the number, the highest
    // note its tail; the transport columns are cleared.
    sql(QStringLiteral("INSERT INTO LINEE (NOME, NCIFRENUMDOC) VALUES ('LP', 4)"));
    sql(QStringLiteral("INSERT INTO DDT (ID, LINEA, NDOCUMENTO, DATADOCUMENTO, PORTO) VALUES (100, 'LP', '0012/P', '2024-01-02', 'F')"));
    sql(QStringLiteral("ALTER SEQUENCE NDOCUMENTODDTCOUNTER RESTART WITH 56"));
    ASSERT_TRUE(dm.InserisciDDTListaPrel(id, QStringLiteral("LP"), d, QString()));
    // The two parts have different sources: 57 comes from the generator set to 56, padded to four
    // digits, and /P is the tail of 0012/P. COALESCE gives the first column that is not NULL, so
    // the word NULL proves that all four transport columns are empty.
    EXPECT_EQ(val(QStringLiteral("SELECT NDOCUMENTO || '|' || COALESCE(CAUSALETRASPORTO, TRASPORTOACURA, PORTO, "
                                 "LUOGODIPARTENZA, 'NULL') FROM DDT WHERE ID = %1")
                      .arg(id)),
              QStringLiteral("0057/P|NULL"));

    // The other kinds, each from its own generator and with its own flags.
    struct Tipo {
        // A lambda per kind hides the different method names behind one signature; the new ID
        // comes back through the reference.
        std::function<bool(QString&)> inserisci;
        const char* tabella;
        const char* colonne;
        const char* atteso;
    };
    // LINEE has no row for this line, so the numbers below take the default form of four digits
    // without a suffix.
    const QString l = QStringLiteral("K");
    // The expected texts are the listed columns run together. For invoices 000100000- reads as
    // number 0001, five flags at 0 and a dash for the missing date; for orders K000010001000 reads
    // as barcode K00001, number 0001 and three flags at 0.
    const Tipo tipi[] = {
        {[&](QString& i) { return dm.InserisciDDTCar(i, l, d, QStringLiteral("DDTA")); }, "DDTCAR",
         "SERDOC || FATTURATO || STAMPATO || SCARICATO || GENERARENOTEESENZIONE || COALESCE(DATAARRIVOMERCE, '-')",
         "K00001" "0000-"},
        {[&](QString& i) { return dm.InserisciFattura(i, l, d, QStringLiteral("FTV")); }, "FATTURE",
         "NDOCUMENTO || STAMPATO || SCARICATO || PAGATO || REGISTRATO || ACC || COALESCE(DATAPARTENZAMERCE, '-')",
         "000100000-"},
        {[&](QString& i) { return dm.InserisciFatturaCar(i, l, d, QStringLiteral("FTA")); }, "FATTURECAR",
         "NDOCUMENTO || STAMPATO || SCARICATO || PAGATO || REGISTRATO || ACC || COALESCE(DATAARRIVOMERCE, '-')",
         "000100000-"},
        {[&](QString& i) { return dm.InserisciOrdF(i, l, d, QStringLiteral("OFO")); }, "ORDF",
         "SERDOC || NDOCUMENTO || FATTURATO || STAMPATO || SCARICATO", "K000010001000"},
        {[&](QString& i) { return dm.InserisciOrdC(i, l, d, QStringLiteral("OCL")); }, "ORDC",
         "SERDOC || NDOCUMENTO || FATTURATO || STAMPATO || SCARICATO", "K000010001000"},
        {[&](QString& i) { return dm.InserisciCorrisp(i, l, d, QStringLiteral("SCO")); }, "CORRISP",
         "NDOCUMENTO || FATTURATO || STAMPATO || SCARICATO || GENERARENOTEESENZIONE || COALESCE(DATAPARTENZAMERCE, '-')",
         "00010000-"},
    };
    for (const Tipo& t : tipi) {
        ASSERT_TRUE(t.inserisci(id)) << t.tabella;
        // The notes inserted earlier have already moved their own generator past 7, and still each
        // of these kinds starts at 1.
        EXPECT_EQ(id, QStringLiteral("1")) << t.tabella;
        EXPECT_EQ(val(QStringLiteral("SELECT %1 FROM %2 WHERE ID = 1").arg(QLatin1String(t.colonne), QLatin1String(t.tabella))),
                  QString::fromLatin1(t.atteso))
            << t.tabella;
    }
    EXPECT_TRUE(msg.shown().empty());
}

// Failures store nothing and say so: a conversion error reaches the caller,
// a refused insert shows its message (the note's statement in Errore.sql,
// the invoice's error text), typing mistakes are named before any
// statement, and a failed transport step keeps the committed header.
TEST_F(Documenti, FailuresLeaveNoHeader)
{
    plat::ScriptedMessages msg;
    TDataModuleLert& dm = modulo();
    const QDate d(2024, 5, 10);
    // Starts with a text so that the later isEmpty check proves the failed call cleared it, rather
    // than finding it empty from the beginning.
    QString id = QStringLiteral("x");

    // X001 has no leading digits to raise, so for invoices the numbering fails before any
    // insertion is tried.
    sql(QStringLiteral("INSERT INTO FATTURE (ID, LINEA, NDOCUMENTO, DATADOCUMENTO) VALUES (50, 'FX', 'X001', '2024-01-01')"));
    EXPECT_THROW(dm.InserisciFattura(id, QStringLiteral("FX"), d, QString()), plat::DbError);
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM FATTURE")), QStringLiteral("1"));
    EXPECT_TRUE(id.isEmpty());
    EXPECT_TRUE(msg.shown().empty()) << "the caller reports it";

    sql(QStringLiteral("CREATE EXCEPTION RIFIUTO 'testata rifiutata'"));
    // The triggers refuse only headers of line NO, so the same tables still accept the other lines
    // used further on.
    sql(QStringLiteral("CREATE TRIGGER NO_DDT FOR DDT BEFORE INSERT AS BEGIN IF (NEW.LINEA = 'NO') THEN EXCEPTION RIFIUTO; END"));
    sql(QStringLiteral("CREATE TRIGGER NO_FT FOR FATTURE BEFORE INSERT AS BEGIN IF (NEW.LINEA = 'NO') THEN EXCEPTION RIFIUTO; END"));
    // Any earlier file is removed first, so the one opened below can only come from the insertion
    // that fails next.
    QFile::remove(QDir(warf::CartellaErroreSql()).filePath(QStringLiteral("Errore.sql")));
    // The number is passed in, so no numbering takes place and the failure can come only from the
    // insertion itself.
    EXPECT_FALSE(dm.InserisciDDTNum(id, QStringLiteral("0001"), d, QStringLiteral("NO"), QString()));
    ASSERT_EQ(msg.shown().size(), 1u);
    EXPECT_EQ(msg.shown()[0].text, kErroreInserimento);
    EXPECT_EQ(msg.shown()[0].type, plat::MsgType::Error);
    QFile f(QDir(warf::CartellaErroreSql()).filePath(QStringLiteral("Errore.sql")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(f.readAll()).startsWith(QStringLiteral("INSERT INTO DDT (ID, LINEA")));
    msg.clear();
    EXPECT_FALSE(dm.InserisciFattura(id, QStringLiteral("NO"), d, QString()));
    ASSERT_EQ(msg.shown().size(), 1u);
    EXPECT_TRUE(msg.shown()[0].text.startsWith(kErroreInserimento + QStringLiteral("\r\n")));
    // The text of the database exception has to reach the user along with the general message; for
    // the note it is the statement saved to the file that tells the cause.
    EXPECT_TRUE(msg.shown()[0].text.contains(QStringLiteral("testata rifiutata")));
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM DDT")), QStringLiteral("0"));
    // The one invoice is the row seeded as X001, so neither failed call added a header.
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM FATTURE")), QStringLiteral("1"));
    EXPECT_TRUE(id.isEmpty());

    // The line is free again after each failure.
    msg.clear();
    EXPECT_TRUE(dm.InserisciFattura(id, QStringLiteral("OK"), d, QString()));

    struct Errato {
        const char* linea;
        QDate data;
        const char* tipo;
        const char* messaggio;
    };
    // The two codes have eleven characters, one more than the limit of ten, and a default QDate is
    // invalid. Each entry breaks a single rule, so exactly one message is expected for each.
    const Errato errati[] = {
        {"LINEALUNGA1", d, "", "Attenzione: il codice della linea \"LINEALUNGA1\" supera i 10 caratteri"},
        {"L", d, "TIPOTROPPOL", "Attenzione: il tipo documento \"TIPOTROPPOL\" supera i 10 caratteri"},
        {"L", QDate(), "", "Attenzione: data del documento non valida"},
    };
    for (const Errato& e : errati) {
        msg.clear();
        EXPECT_FALSE(dm.InserisciOrdC(id, QString::fromLatin1(e.linea), e.data, QString::fromLatin1(e.tipo)));
        EXPECT_EQ(msg.texts(), QStringList{QString::fromLatin1(e.messaggio)});
    }
    msg.clear();
    // A typed number of thirteen characters is refused, whereas a computed one is cut to twelve,
    // as in 000001/MAGAZ.
    EXPECT_FALSE(dm.InserisciDDTCarNum(id, QStringLiteral("1234567890123"), d, QStringLiteral("L"), QString()));
    EXPECT_EQ(msg.texts(),
              QStringList{QStringLiteral("Attenzione: il numero del documento \"1234567890123\" supera i 12 caratteri")});
    // The two counts are strings joined together, not added up: 00 means that both tables are
    // empty.
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM ORDC")) + val(QStringLiteral("SELECT COUNT(*) FROM DDTCAR")),
              QStringLiteral("00"));

    // The customer order reports its numbering failures itself.
    sql(QStringLiteral("INSERT INTO ORDC (ID, LINEA, NDOCUMENTO, DATADOCUMENTO) VALUES (50, 'OX', 'X001', '2024-01-01')"));
    msg.clear();
    // The same kind of number made the invoice call throw. Here the caller gets false and one
    // message, so code that handles both kinds must expect both ways of failing.
    EXPECT_FALSE(dm.InserisciOrdC(id, QStringLiteral("OX"), d, QString()));
    ASSERT_EQ(msg.shown().size(), 1u);
    EXPECT_TRUE(msg.shown()[0].text.startsWith(kErroreInserimento + QStringLiteral("\r\n\r\n")));
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM ORDC")), QStringLiteral("1"));

    // The transport step fails: undone, reported, the header stays.
    sql(QStringLiteral("CREATE TRIGGER NO_TRASP FOR DDTCAR BEFORE UPDATE AS BEGIN EXCEPTION RIFIUTO; END"));
    msg.clear();
    // The trigger refuses updates only, so the header goes in and the transport data written after
    // it fail. A false result from this method therefore does not mean that nothing was stored.
    EXPECT_FALSE(dm.InserisciDDTCarDatiTrasporto(id, QStringLiteral("T"), d, QString()));
    EXPECT_EQ(msg.texts(), QStringList{kErroreInserimento});
    EXPECT_EQ(val(QStringLiteral("SELECT NDOCUMENTO FROM DDTCAR")), QStringLiteral("0001"));
}

// Two users (two attachments) ask for the next number of one line at the
// same moment: the second waits, is refused with a message of its own and
// stores nothing while the first holds the line, and gets the next number
// once the first header is committed.
TEST_F(Documenti, TwoAttachmentsNeverGetTheSameNumber)
{
    plat::ScriptedMessages msg;
    sql(QStringLiteral("INSERT INTO LINEE (NOME, NCIFRENUMDOC) VALUES ('DDT1', 4)"));
    // The fixture keeps the modules behind unique pointers, so this reference stays valid when the
    // next call adds another module to the vector.
    TDataModuleLert& primo = modulo();
    TDataModuleLert& secondo = modulo();
    const QDate d(2024, 5, 10);

    // Asking for the number is enough to hold line DDT1, before any header exists.
    const QString numero = primo.NumeroDocumentoDDT(QStringLiteral("DDT1"), d);
    EXPECT_EQ(numero, QStringLiteral("0001"));
    QString id2;
    // The fixture sets the numbering wait to 300 milliseconds, so the second user is turned away
    // quickly instead of holding up the test.
    try {
        secondo.InserisciDDT(id2, QStringLiteral("DDT1"), d, QString());
        ADD_FAILURE() << "the line is held by the first user";
    } catch (const plat::DbError& e) {
        EXPECT_TRUE(e.text().contains(QStringLiteral("un altro utente sta numerando"))) << e.text().toStdString();
    }
    EXPECT_TRUE(id2.isEmpty());
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM DDT")), QStringLiteral("0"));
    // Another line is free meanwhile.
    EXPECT_EQ(secondo.NumeroDocumentoDDT(QStringLiteral("ALTRA"), d), QStringLiteral("0001"));
    secondo.LiberaNumerazione();

    QString id1;
    // The first user stores the header with the number already in hand. That ends the hold on the
    // line, which is why the second user's call just after it succeeds with 0002.
    ASSERT_TRUE(primo.InserisciDDTNum(id1, numero, d, QStringLiteral("DDT1"), QString()));
    ASSERT_TRUE(secondo.InserisciDDT(id2, QStringLiteral("DDT1"), d, QString()));
    ASSERT_TRUE(primo.InserisciDDT(id1, QStringLiteral("DDT1"), d, QString()));
    // Ordered by ID, the numbers have no gap and no repeat: the refused attempt used up none.
    EXPECT_EQ(val(QStringLiteral("SELECT LIST(NDOCUMENTO, ',') FROM (SELECT NDOCUMENTO FROM DDT ORDER BY ID)")),
              QStringLiteral("0001,0002,0003"));
    EXPECT_TRUE(msg.shown().empty());
}

// The frame: codes, cached settings, last lines with their default types,
// and the settings operations with their scopes and store rules.
TEST_F(Documenti, SettingsAndLastLines)
{
    sql(QStringLiteral("INSERT INTO LINEE (NOME, TIPODOCDEF) VALUES ('FA', 'FTA')"));
    sql(QStringLiteral("INSERT INTO LINEE (NOME, TIPODOCDEF) VALUES ('FV', 'FTV')"));
    // All of these rows must be there before the module is created, because the fields checked
    // below are filled by then. MANCA has no row in LINEE, and the two orders of cases matter: a
    // last line may be unknown, or shared by two kinds.
    inst.setUserParameter(utente, QStringLiteral("DITTA"), QStringLiteral("UltimaLineaFTCar"), QStringLiteral("FA"));
    inst.setUserParameter(utente, QStringLiteral("DITTA"), QStringLiteral("UltimaLineaFT"), QStringLiteral("FV"));
    inst.setUserParameter(utente, QStringLiteral("DITTA"), QStringLiteral("UltimaLineaORDC"), QStringLiteral("MANCA"));
    inst.setUserParameter(utente, QStringLiteral("DITTA"), QStringLiteral("UltimaLineaORDF"), QStringLiteral("FV"));
    // The user goes in unquoted: NULL makes a row of the whole company, a number makes a row of
    // that user.
    auto tabx = [&](const char* nome, const char* testo, const QString& utenteRiga) {
        sql(QStringLiteral("INSERT INTO TABX (CODICE, NOME, TESTO, UTENTE) VALUES (GEN_ID(CODICETABXCOUNTER, 1), '%1', "
                           "'%2', %3)")
                .arg(QLatin1String(nome), QLatin1String(testo), utenteRiga));
    };
    tabx("ModelloPersonalizzazioni", "KELV2012", QStringLiteral("NULL"));
    tabx("AbilitaSegnEcc", "1", QStringLiteral("NULL"));
    tabx("AbilitaSegnEcc", "0", QString::number(utente));   // the company's row counts
    tabx("AbilitaTagSpecialiDistinte", "True", QStringLiteral("NULL"));
    tabx("X", "1", QStringLiteral("NULL"));
    tabx("Y", "g", QStringLiteral("NULL"));
    tabx("Y", "u", QString::number(utente));

    TDataModuleLert& dm = modulo();
    EXPECT_EQ(dm.CodiceProgetto, 202);
    // The set drops repeated values, so its equal size proves that the 194 codes are all
    // different.
    const std::vector<int>& codici = dm.CodiciSituazione();
    EXPECT_EQ(codici.size(), 194u);
    EXPECT_EQ(std::set<int>(codici.begin(), codici.end()).size(), 194u);
    EXPECT_EQ(codici.front(), 1);
    EXPECT_EQ(codici.back(), 264);
    ASSERT_NE(dm.ModuloMagazzino, nullptr);
    EXPECT_EQ(dm.StockAudioPlayer.VolumeLeft + dm.StockAudioPlayer.VolumeRight + dm.StockAudioPlayer.BufferLength, 300);

    EXPECT_EQ(dm.UltimaLineaFTCar, QStringLiteral("FA"));
    EXPECT_EQ(dm.TipoDocDefaultFTCar, QStringLiteral("FTA"));
    EXPECT_EQ(dm.TipoDocDefaultFT, QStringLiteral("FTV"));
    EXPECT_EQ(dm.TipoDocDefaultORDF, QStringLiteral("FTV"));   // a line two kinds share
    EXPECT_EQ(dm.UltimaLineaORDC, QStringLiteral("MANCA"));
    // The last line is remembered even though LINEE does not hold it; only its default type stays
    // empty.
    EXPECT_EQ(dm.TipoDocDefaultORDC, QString());
    EXPECT_EQ(dm.TipoDocDefaultDDT, QString());
    EXPECT_TRUE(dm.ModelloPers().Kelv());
    EXPECT_TRUE(dm.AbilitaSegnEcc);
    EXPECT_FALSE(dm.AbilitaTagSpecialiDistinte) << "only \"1\" switches it on";
    {
        // A processing call's module: the windows' last lines left out,
        // the module's settings as ever, a line's type read on request.
        TDocumentiSenzaUltimeLinee senzaLinee;
        // Created while the scope object is alive, which is what leaves these fields empty. The
        // closing brace ends that effect, so the module created after it has its last lines again.
        TDataModuleLert& elab = modulo();
        for (const QString* campo : {&elab.UltimaLineaFT, &elab.UltimaLineaFTCar, &elab.UltimaLineaORDF, &elab.TipoDocDefaultFT,
                                     &elab.TipoDocDefaultFTCar, &elab.TipoDocDefaultORDF, &elab.TipoDocFT, &elab.TipoDocFTCar})
            EXPECT_EQ(*campo, QString());
        EXPECT_TRUE(elab.ModelloPers().Kelv());
        EXPECT_TRUE(elab.AbilitaSegnEcc);
        EXPECT_EQ(elab.TipoDocDefaultLinea(QStringLiteral("FV")), QStringLiteral("FTV"));
    }
    // Once the scope is over a module reads them again.
    EXPECT_EQ(modulo().TipoDocFTCar, QStringLiteral("FTA"));

    // No fallback between the scopes.
    EXPECT_EQ(dm.ValoreTabX(QStringLiteral("X"), true), QString());
    // X exists only as a company row, so asking for the user's value gives an empty text instead
    // of falling back to this 1.
    EXPECT_EQ(dm.ValoreTabX(QStringLiteral("X"), false), QStringLiteral("1"));
    EXPECT_EQ(dm.ValoreTabX(QStringLiteral("Y"), true), QStringLiteral("u"));

    // New name with an empty text: NULL; existing one: the empty text.
    EXPECT_TRUE(dm.SettaValoreTabX(QStringLiteral("N"), QString(), false));
    EXPECT_EQ(val(QStringLiteral("SELECT COALESCE(TESTO, 'NULL') FROM TABX WHERE NOME = 'N'")), QStringLiteral("NULL"));
    EXPECT_TRUE(dm.SettaValoreTabX(QStringLiteral("X"), QString(), false));
    EXPECT_EQ(val(QStringLiteral("SELECT '[' || TESTO || ']' FROM TABX WHERE NOME = 'X'")), QStringLiteral("[]"));
    // A quote becomes the acute accent, in every row of the name.
    EXPECT_TRUE(dm.SettaValoreTabX(QStringLiteral("Y"), QStringLiteral("a'b"), false));
    // Writing in the general scope is not limited to the general row: the user's own value u is
    // overwritten too, so both rows now hold the same text.
    EXPECT_EQ(val(QStringLiteral("SELECT LIST(TESTO, ',') FROM TABX WHERE NOME = 'Y'")),
              QStringLiteral("a\u00B4b,a\u00B4b"));
    // Per user: a row of his own, the general one untouched.
    EXPECT_TRUE(dm.SettaValoreTabX(QStringLiteral("X"), QStringLiteral("2"), true));
    // The user had no row for X, so one is added with 2 beside the general row, which was emptied
    // above.
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) || '|' || MAX(TESTO) FROM TABX WHERE NOME = 'X'")), QStringLiteral("2|2"));
    EXPECT_EQ(val(QStringLiteral("SELECT '[' || TESTO || ']' FROM TABX WHERE NOME = 'X' AND UTENTE IS NULL")),
              QStringLiteral("[]"));
    // The memo column under the same rules.
    EXPECT_TRUE(dm.SettaValoreMTabX(QStringLiteral("M"), QString(), false));
    EXPECT_EQ(val(QStringLiteral("SELECT COALESCE(MEMO, 'NULL') FROM TABX WHERE NOME = 'M'")), QStringLiteral("NULL"));
    EXPECT_TRUE(dm.SettaValoreMTabX(QStringLiteral("M"), QStringLiteral("l'uno"), false));
    // The value is read back through the module, and the accent is still there: the replacement is
    // made on storing and not undone on reading.
    EXPECT_EQ(dm.ValoreMTabX(QStringLiteral("M"), false), QStringLiteral("l\u00B4uno"));
    EXPECT_EQ(dm.ValoreMTabX(QStringLiteral("M"), true), QString());

    // The width is a minimum. 123 on seven places gains four zeros, 12345678 has eight digits and
    // is not cut, and a width of 0 adds nothing.
    EXPECT_EQ(FormattaConZeri(123, 7), QStringLiteral("0000123"));
    EXPECT_EQ(FormattaConZeri(12345678, 7), QStringLiteral("12345678"));
    EXPECT_EQ(FormattaConZeri(5, 0), QStringLiteral("5"));
}
