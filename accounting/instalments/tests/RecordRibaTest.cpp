// The records of the bank-receipt file, compared with files written by hand
// field by field from the record layouts, and the cuts, conversions and
// amount forms that keep every record at its 120 characters.
#include <gtest/gtest.h>

#include <QFile>
#include <functional>

#include "accounting/instalments/RecordRiba.h"
#include "testing/core/DatiProva.h"

using namespace warf;

namespace {

// The creation date is passed in rather than read from the clock, so the expected files stay valid
// on any day.
const QDate kOggi(2025, 3, 15);

TBanca nostraBanca()
{
    // Bank codes and the account are texts because their leading zeros belong to them: 05034 as a
    // number would lose its first digit. The CIN letter is the one field that the cases below take
    // away.
    TBanca b;
    b.CODICE = 1;
    b.DESCRIZIONE = QStringLiteral("Banca del Tirreno");
    b.CODICEBANCAABI = QStringLiteral("05034");
    b.CODICESPORTELLOCAB = QStringLiteral("11101");
    b.CODICECIN = QStringLiteral("K");
    b.NSNUMCONTOCORRENTE = QStringLiteral("000012345678");
    return b;
}

TImpostazioniRiba impostazioni()
{
    // PosizioneCin, Separatore, ProvinciaSeparata and the two fixed record codes are not set here.
    // The base file therefore also pins their defaults, and a change of default would show up as a
    // difference in riba_cin1.
    TImpostazioniRiba i;
    i.CodiceSIA = QStringLiteral("A1B2C");
    i.NomeSupporto = QStringLiteral("RIBA0315");
    i.ProvinciaIntendenza = QStringLiteral("Milano");
    i.NumAutorizzIntendenza = QStringLiteral("12345");
    i.DataConcessIntendenza = QStringLiteral("01/02/2010");
    i.RagSoc = QStringLiteral("Warf Distribuzione Srl");
    i.Indirizzo = QStringLiteral("Via Roma 1");
    i.Cap = QStringLiteral("20100");
    i.Citta = QStringLiteral("Milano");
    i.Provincia = QStringLiteral("MI");
    i.PI = QStringLiteral("01234567890");
    i.CF = QStringLiteral("RSSMRA80A01F205X");
    return i;
}

// Two customers, the second without a VAT number and with a note.
QList<TEffettoRiba> dueEffetti()
{
    TEffettoRiba a;
    a.DataScadenza = QDate(2025, 4, 30);
    // Together with the 1500.00 of the second bill this gives the 1598.70 expected in the trailer.
    a.Importo = 98.70;
    a.ABI = QStringLiteral("03069");
    a.CAB = QStringLiteral("09606");
    a.NContoCorrente = QStringLiteral("1000/123");
    a.DescrizioneBanca = QStringLiteral("Banca Intesa Milano");
    a.NumeroDocumento = QStringLiteral("0032");
    a.DataDocumento = QDate(2025, 3, 31);
    a.RagSoc = QStringLiteral("Rossi Spa");
    a.PI = QStringLiteral("12345678901");
    a.CF = QStringLiteral("RSSMRA80A01F205X");
    a.Indirizzo = QStringLiteral("Via Verdi 10");
    a.Cap = QStringLiteral("20121");
    a.Citta = QStringLiteral("Milano");
    a.Provincia = QStringLiteral("MI");
    // This bill has no account number either, so its records also show how an empty account and a
    // missing VAT number are written.
    TEffettoRiba b;
    b.DataScadenza = QDate(2025, 5, 31);
    b.Importo = 1500.00;
    b.ABI = QStringLiteral("02008");
    b.CAB = QStringLiteral("01600");
    b.DescrizioneBanca = QStringLiteral("Unicredit Torino");
    b.NumeroDocumento = QStringLiteral("0033");
    b.DataDocumento = QDate(2025, 4, 15);
    b.Note = QStringLiteral("Saldo ordine 12");
    b.RagSoc = QStringLiteral("Bianchi Srl");
    b.CF = QStringLiteral("BNCMRA70A01L219X");
    b.Indirizzo = QStringLiteral("Corso Francia 5");
    b.Cap = QStringLiteral("10138");
    b.Citta = QStringLiteral("Torino");
    b.Provincia = QStringLiteral("TO");
    // The order matters: the tests take the bills by position, and the sequence numbers in the
    // records follow it.
    return {a, b};
}

QByteArray atteso(const char* nome)
{
    // Opened without text mode, so CR LF reaches the comparison as it stands in the file. If the
    // file cannot be opened the test is marked failed but goes on with empty content.
    QFile f(testing_support::CartellaTest() + QStringLiteral("attesi/") + QLatin1String(nome) + QStringLiteral(".txt"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nome;
    return f.readAll();
}

// The first record that differs, both ways, for a readable failure.
std::string differenza(const QByteArray& atteso, const QByteArray& scritto)
{
    // Splitting at the line feed leaves the carriage return at the end of each piece, so a record
    // that lacks it is reported as different.
    const QList<QByteArray> a = atteso.split('\n'), s = scritto.split('\n');
    // Runs to the longer of the two lists. value() gives an empty array past the end, so a missing
    // or surplus record is shown against an empty one instead of reading out of range.
    for (qsizetype i = 0; i < std::max(a.size(), s.size()); ++i) {
        const QByteArray x = a.value(i), y = s.value(i);
        if (x != y) return "record " + std::to_string(i + 1) + "\n atteso  [" + x.toStdString() + "]\n scritto [" +
                           y.toStdString() + "]";
    }
    return {};
}

// Positions a..b (1-based, inclusive) of a record.
std::string campo(const QString& record, int a, int b) { return record.mid(a - 1, b - a + 1).toStdString(); }

} // namespace

// Each case changes the common settings or the bank in one respect and compares every byte of the
// result with its own expected file.
TEST(RecordRiba, TwoBillFilesMatchTheHandWrittenFilesWhole)
{
    // varia works on copies made afresh for each case, so no change carries over to the next one.
    struct Caso {
        const char* file;
        std::function<void(TImpostazioniRiba&, TBanca&)> varia;
    };
    // Two cases share riba_senza_cin: a bank without the letter must give the same file whether
    // the letter is empty or a blank, and whatever position was chosen for it.
    const Caso casi[] = {
        {"riba_cin1", [](TImpostazioniRiba&, TBanca&) {}},
        {"riba_cin2", [](TImpostazioniRiba& i, TBanca&) { i.PosizioneCin = TPosizioneCin::ContoDebitoreCorto; }},
        {"riba_cin3", [](TImpostazioniRiba& i, TBanca&) { i.PosizioneCin = TPosizioneCin::Nessuna; }},
        {"riba_senza_cin", [](TImpostazioniRiba&, TBanca& b) { b.CODICECIN.clear(); }},
        {"riba_senza_cin", [](TImpostazioniRiba& i, TBanca& b) {
             // A blank is not an empty string, so this case fails if the code tests only for
             // emptiness and writes the blank as if it were a CIN.
             b.CODICECIN = QStringLiteral(" ");
             i.PosizioneCin = TPosizioneCin::ContoDebitoreCorto;
         }},
        {"riba_regola1", [](TImpostazioniRiba& i, TBanca&) { i.Separatore = TRegolaSeparatore::PuntoInVirgola; }},
        {"riba_regola2", [](TImpostazioniRiba& i, TBanca&) { i.Separatore = TRegolaSeparatore::Centesimi; }},
        {"riba_regola3", [](TImpostazioniRiba& i, TBanca&) {
             // The rule and its character go together; the other separator cases leave the
             // character unset.
             i.Separatore = TRegolaSeparatore::Specificato;
             i.SeparatoreSpecificato = QStringLiteral(".");
         }},
        {"riba_provincia_separata", [](TImpostazioniRiba& i, TBanca&) { i.ProvinciaSeparata = true; }},
        {"riba_tipi_record", [](TImpostazioniRiba& i, TBanca&) {
             i.CodFissoTesta = QStringLiteral("IM");
             i.CodFissoCoda = QStringLiteral("EM");
         }},
    };
    for (const Caso& c : casi) {
        TImpostazioniRiba imp = impostazioni();
        TBanca banca = nostraBanca();
        c.varia(imp, banca);
        const QStringList record = RecordRiba(dueEffetti(), banca, imp, kOggi);
        // The comparison is on the bytes of the file, so padding and line ends count. The text
        // from differenza is built only when the comparison fails.
        const QByteArray scritto = TestoFileRiba(record), voluto = atteso(c.file);
        EXPECT_EQ(scritto, voluto) << c.file << "\n" << differenza(voluto, scritto);
    }
    // The trailer of the base file as the bank totals it.
    const QStringList r = RecordRiba(dueEffetti(), nostraBanca(), impostazioni(), kOggi);
    // One header, seven records for each of the two bills and one trailer make 16. The check has
    // to stop the test because fixed positions up to r[15] are read next.
    ASSERT_EQ(r.size(), 16);
    // Two bills, then 98.70 + 1500.00 in 15 characters with the comma, then 16 records, a count
    // that includes the header and the trailer themselves.
    EXPECT_EQ(campo(r[15], 46, 52), "0000002");
    EXPECT_EQ(campo(r[15], 53, 67), "000000001598,70");
    EXPECT_EQ(campo(r[15], 83, 89), "0000016");
    // The second bill takes r[8] to r[14]; its sixth record must carry the bill's own number, 2,
    // and not the number of the record.
    EXPECT_EQ(campo(r[13], 11, 20), "0000000002");
}

// The width is that of the whole field, separator included: 1234.5 in 13 characters is ten digits,
// the comma and two decimals.
TEST(RecordRiba, AmountFieldAndItsSeparatorRules)
{
    // Some values are there for the rounding. 2.675 is stored slightly below its decimal value and
    // must still give 2,68; 0.005 goes up to 0,01; -0.001 becomes a zero without a minus sign.
    // 9999999999.99 fills its 13 characters to the last, and Centesimi drops the separator,
    // leaving 123450 behind the zeros.
    const struct {
        double importo;
        int larghezza;
        TRegolaSeparatore regola;
        const char* separatore;
        const char* atteso;
    } casi[] = {
        {1234.5, 13, TRegolaSeparatore::Virgola, "", "0000001234,50"},
        {1234.5, 13, TRegolaSeparatore::PuntoInVirgola, "", "0000001234,50"},
        {1234.5, 13, TRegolaSeparatore::Centesimi, "", "0000000123450"},
        {1234.5, 13, TRegolaSeparatore::Specificato, ".", "0000001234.50"},
        {0.005, 13, TRegolaSeparatore::Virgola, "", "0000000000,01"},
        {0, 15, TRegolaSeparatore::Centesimi, "", "000000000000000"},
        {9999999999.99, 13, TRegolaSeparatore::Virgola, "", "9999999999,99"},
        {1598.70, 15, TRegolaSeparatore::Specificato, "/", "000000001598/70"},
        {2.675, 13, TRegolaSeparatore::Virgola, "", "0000000002,68"},
        {-0.001, 13, TRegolaSeparatore::Virgola, "", "0000000000,00"},
    };
    for (const auto& c : casi)
        EXPECT_EQ(FormattaImportoRiba(c.importo, c.larghezza, c.regola, QString::fromLatin1(c.separatore)).toStdString(),
                  c.atteso)
            << c.importo << " regola " << int(c.regola);
}

// Each text is made too long or awkward for its field, because in a fixed-width record one
// character too many would shift all the fields after it.
TEST(RecordRiba, LongTextsAreCutAndEveryRecordStays120)
{
    TImpostazioniRiba imp = impostazioni();
    imp.RagSoc = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ1234");
    // The 31st of February has the right form but is no date, so it must be written as six zeros
    // rather than copied digit by digit.
    imp.DataConcessIntendenza = QStringLiteral("31/02/2010");
    // Cut to 10 this is "AUT 12/345", and with the blank made a zero "AUT012/345". The six zeros
    // of the missing date follow at once, which gives the 16 characters checked at 56 to 71.
    imp.NumAutorizzIntendenza = QStringLiteral("AUT 12/3456789");
    TEffettoRiba e = dueEffetti().at(1);
    e.RagSoc = QStringLiteral("Caffè Società Cooperativa di Produzione e Lavoro Pasticceria Dolciaria");
    // The reference "FATTURA 0033 DEL 15/04/2025 " takes 28 of the 80 characters, so only 52 of
    // these 90 remain; the other 10 positions checked are blanks.
    e.Note = QString(90, QLatin1Char('n'));
    // The CR LF pair must give one blank, not two, or the rest of the address would sit one place
    // too far to the right.
    e.Indirizzo = QStringLiteral("Via dei Mille 1\r\nScala B");
    e.Citta = QStringLiteral("San Giovanni in Fiore di Cosenza");
    // The euro sign has no place in Latin-1 and becomes "?", still one character wide. The emoji
    // takes two QChars, but it lies beyond the 50 characters kept.
    e.DescrizioneBanca = QString::fromUtf8("Banca Popolare € di Credito Cooperativo e Artigiano 😀");
    e.NContoCorrente = QStringLiteral("CC1234567890ABC");
    e.ABI = QStringLiteral("306");
    const QStringList r = RecordRiba({e}, nostraBanca(), imp, kOggi);

    // With a single bill the count is 1 + 7 + 1 = 9, so r[1] to r[7] belong to the bill and r[8]
    // is the trailer.
    ASSERT_EQ(r.size(), 9);
    for (const QString& x : r) EXPECT_EQ(x.size(), 120) << x.toStdString();
    EXPECT_EQ(campo(r[8], 46, 52), "0000001");
    EXPECT_EQ(campo(r[8], 83, 89), "0000009");
    // The company name: 24 + 6 in record 20, its first 20 in record 51.
    EXPECT_EQ(campo(r[2], 11, 58), "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234                  ");
    EXPECT_EQ(campo(r[6], 21, 40), "ABCDEFGHIJKLMNOPQRST");
    // No date: zeros; the authorisation cut to 10, its blanks zeros.
    EXPECT_EQ(campo(r[6], 56, 71), "AUT012/345000000");
    // The debtor's name cut to 60, the account to 12, a short ABI zero-filled.
    EXPECT_EQ(campo(r[3], 11, 70), "Caffè Società Cooperativa di Produzione e Lavoro Pasticceria");
    // Read in three parts: 00306 from the short 306, 01600, and CC1234567890, which is the account
    // without its final ABC.
    EXPECT_EQ(campo(r[1], 71, 92), "0030601600CC1234567890");
    // A line break is a blank, the city and province cut together to 25.
    EXPECT_EQ(campo(r[4], 11, 70), "Via dei Mille 1 Scala B       10138San Giovanni in Fiore di ");
    EXPECT_EQ(campo(r[4], 71, 120), "Banca Popolare ? di Credito Cooperativo e Artigian");
    // The reference and the note together cut to 80.
    EXPECT_EQ(campo(r[5], 11, 100),
              ("FATTURA 0033 DEL 15/04/2025 " + std::string(52, 'n') + std::string(10, ' ')));

    // In the file each character is one byte: "è" is 0xE8, the record 120
    // bytes and CR LF.
    const QByteArray file = TestoFileRiba(r);
    // 122 bytes are 120 of the record and 2 of the line end. An accented letter written as UTF-8
    // would take two bytes and break this sum.
    ASSERT_EQ(file.size(), 9 * 122);
    // Skips three whole records to reach r[3], the one with the debtor's name. Offsets in the byte
    // array count from 0, so 10 here is position 11 of the record.
    const QByteArray debitore = file.mid(3 * 122, 122);
    EXPECT_EQ(debitore.mid(10, 5), QByteArray("Caff\xE8"));
    EXPECT_EQ(debitore.right(2), QByteArray("\r\n"));
}

// The code after the first blank is not padded or cut to two letters. IBX pushes what follows one
// place to the right and E pulls it one place to the left, so the later E stands at 115 in the
// header and at 113 in the trailer, where a two-letter code would put it at 114 in both.
TEST(RecordRiba, ARecordTypeOfAnotherLengthMovesItsRecordButKeeps120)
{
    TImpostazioniRiba imp = impostazioni();
    imp.CodFissoTesta = QStringLiteral("IBX");
    imp.CodFissoCoda = QStringLiteral("E");
    const QStringList r = RecordRiba(dueEffetti(), nostraBanca(), imp, kOggi);
    EXPECT_EQ(campo(r.first(), 1, 9), " IBXA1B2C");
    EXPECT_EQ(campo(r.first(), 115, 115), "E");
    EXPECT_EQ(campo(r.last(), 1, 7), " EA1B2C");
    EXPECT_EQ(campo(r.last(), 113, 113), "E");
    for (const QString& x : {r.first(), r.last()}) EXPECT_EQ(x.size(), 120);
}

// Covers two ways in which one visible letter could become two bytes: a capital with an accent,
// and a letter followed by a separate combining accent.
TEST(RecordRiba, CapitalAccentedLetterIsOneByte)
{
    TEffettoRiba e = dueEffetti().at(0);
    e.RagSoc = QStringLiteral("ÈRRE Srl");
    // Written decomposed, as some keyboards give it: still one character.
    e.Citta = QStringLiteral("Citta") + QChar(0x0300);
    // The "a" and the combining accent must be joined into the single byte 0xE0 before the fields
    // are laid out; left apart, they would take two places and shift the province.
    const QByteArray file = TestoFileRiba(RecordRiba({e}, nostraBanca(), impostazioni(), kOggi));
    // The split removes the LF and leaves the CR, hence 121 and not 122. Taking nine pieces leaves
    // out the empty one after the last line end.
    for (const QByteArray& riga : file.split('\n').mid(0, 9)) EXPECT_EQ(riga.size(), 121) << riga.toStdString();
    EXPECT_EQ(file.mid(3 * 122 + 10, 8), QByteArray("\xC8RRE Srl"));
    // Fifth record, position 46: after 10 characters of heading, 30 of address and 5 of postal
    // code come the city, a blank and the province.
    EXPECT_EQ(file.mid(4 * 122 + 45, 9), QByteArray("Citt\xE0 MI "));
}
