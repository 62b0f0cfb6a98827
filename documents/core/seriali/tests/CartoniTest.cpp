/*
 * Checks the carton side of serial handling: whether a carton's content equals the size
 * distribution of its type, and how a text file of serials and cartons becomes rows for an
 * incoming note. The first fixture sets up carton types and the composition mode that decides
 * where a serial is cut into article and size. The second builds on it with supplier orders, notes
 * already received and the serial register, which the import consults for each line. Refused lines
 * turn into messages instead of stopping the import, and the content check of the accepted cartons
 * adds its own messages after them.
 */
#include <QFile>

#include "documents/core/colli/tests/ArchivioColli.h"
#include "documents/core/seriali/ImportSerialiBox.h"
#include "documents/core/seriali/VerDistCartone.h"
#include "framework/util/ErroreIO.h"

namespace {

using Voci = std::vector<std::tuple<const char*, const char*, int>>;

class VerificaCartone : public ArchivioColli {
protected:
    void SetUp() override
    {
        ArchivioColli::SetUp();
        impostazione(QStringLiteral("CompSeriali"), QStringLiteral("Standard2"));   // article: 9 characters
        sql(QStringLiteral("INSERT INTO TIPICARTONI (CODICE, BARCODE) VALUES (1, 'BX1')"));
        sql(QStringLiteral("INSERT INTO TIPICARTONI (CODICE, BARCODE) VALUES (2, 'BX9')"));
        // Only type 1 (BX1) gets a distribution, 2 pieces of S and 3 of M. Type 2 (BX9) stays
        // without rows, which the tests use as the type whose right content is an empty one.
        sql(QStringLiteral("INSERT INTO TIPICARTONEDIST (CODICETIPOCARTONE, DESCRIZIONETAGLIAOPERATIVA, QUANTITA) VALUES (1, 'S', 2)"));
        sql(QStringLiteral("INSERT INTO TIPICARTONEDIST (CODICETIPOCARTONE, DESCRIZIONETAGLIAOPERATIVA, QUANTITA) VALUES (1, 'M', 3)"));
    }
};

TEST_F(VerificaCartone, ContentMustMatchTheDistributionExactly)
{
    struct Caso {
        const char* codice;
        Voci voci;
        bool atteso;
    };
    // The code is the 9-character article followed by the type's barcode. Order does not matter,
    // but a missing size, a short quantity or an extra size fails. An entry for another article
    // fails even with quantity 0, so its mere presence counts.
    const Caso casi[] = {
        {"ART000001BX1", {{"ART000001", "S", 2}, {"ART000001", "M", 3}}, true},
        {"ART000001BX1", {{"ART000001", "M", 3}, {"ART000001", "S", 2}}, true},
        {"ART000001BX1", {{"ART000001", "S", 2}, {"ART000001", "M", 2}}, false},
        {"ART000001BX1", {{"ART000001", "S", 2}, {"ART000001", "M", 3}, {"ART000001", "L", 1}}, false},
        {"ART000001BX1", {{"ART000001", "S", 2}}, false},
        {"ART000001BX1", {{"ART000001", "S", 2}, {"ART000001", "M", 3}, {"ART000002", "S", 0}}, false},
        {"ART000001BX1", {}, false},
        {"ART000001BX9", {}, true},     // a type without rows and an empty content
        {"ART000001BX9", {{"ART000001", "S", 2}}, false},
    };
    warf::TDataModuleLert& m = modulo();
    warf::TVerDistCartone v(nullptr, &m);
    for (const Caso& c : casi) {
        // The same object serves all cases and quantities add up, so without emptying it the
        // second case would hold 4 S and 6 M and fail.
        v.Svuota();
        v.ImpostaCodiceCartone(QString::fromLatin1(c.codice));
        for (const auto& [a, t, q] : c.voci) v.AggiungiArticolo(QString::fromLatin1(a), QString::fromLatin1(t), q);
        EXPECT_EQ(v.Verifica(), c.atteso) << c.codice << " " << c.voci.size();
    }
}

TEST_F(VerificaCartone, EntriesAddUpAndCodesSplitByTheCompositionMode)
{
    warf::TDataModuleLert& m = modulo();
    warf::TVerDistCartone v(nullptr, &m);
    // Entries merge when article and size are equal, letter case included: 1 + 2 gives 3 pieces of
    // "S", while "s" opens a second entry.
    v.AggiungiArticolo(QStringLiteral("ART000001"), QStringLiteral("S"), 1);
    v.AggiungiArticolo(QStringLiteral("ART000001"), QStringLiteral("S"), 2);
    v.AggiungiArticolo(QStringLiteral("ART000001"), QStringLiteral("s"), 1);
    ASSERT_EQ(v.Contenuto().size(), 2u);
    EXPECT_EQ(v.Contenuto()[0].quantita, 3);

    // Serials: article in characters 1-9, size 10-12.
    v.Svuota();
    // Unlike the carton code, the carton serial ends with a 7-digit number: ART000001, BX1,
    // 0000001. The number is left out of both parts.
    v.ImpostaSerialeCartone(QStringLiteral("ART000001BX10000001"));
    EXPECT_EQ(v.CodiceArticolo(), QStringLiteral("ART000001"));
    EXPECT_EQ(v.TipoCartone(), QStringLiteral("BX1"));
    // Each serial counts as one piece, so two serials that differ only in their final number make
    // one entry of quantity 2. The size keeps its padding blanks, "S  ", and is therefore not the
    // same text as "S".
    for (const char* s : {"ART000001S  0001", "ART000001S  0002"}) v.AggiungiSeriale(QString::fromLatin1(s));
    ASSERT_EQ(v.Contenuto().size(), 1u);
    EXPECT_EQ(v.Contenuto()[0].taglia, QStringLiteral("S  "));
    EXPECT_EQ(v.Contenuto()[0].quantita, 2);

    // Mode 0: a 30-character serial gives characters 1-15 and 16-23.
    // (settings are read in the module's snapshot: a new module for each)
    sql(QStringLiteral("UPDATE TABX SET TESTO = 'Standard1' WHERE NOME = 'CompSeriali'"));
    warf::TVerDistCartone v0(nullptr, &modulo());
    // 15 characters of article and 8 of type leave the last 7, "1234567", which go into neither.
    v0.ImpostaSerialeCartone(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVW1234567"));
    EXPECT_EQ(v0.CodiceArticolo(), QStringLiteral("ABCDEFGHIJKLMNO"));
    EXPECT_EQ(v0.TipoCartone(), QStringLiteral("PQRSTUVW"));


    // Mode 5 sets nothing: after Svuota the article stays empty and any
    // content fails.
    sql(QStringLiteral("UPDATE TABX SET TESTO = 'Standard6' WHERE NOME = 'CompSeriali'"));
    warf::TVerDistCartone v5(nullptr, &modulo());
    v5.ImpostaSerialeCartone(QStringLiteral("ART000001BX10000001"));
    EXPECT_TRUE(v5.CodiceArticolo().isEmpty());
    EXPECT_TRUE(v5.TipoCartone().isEmpty());
    v5.AggiungiArticolo(QStringLiteral("ART000001"), QStringLiteral("S"), 2);
    EXPECT_FALSE(v5.Verifica());
}

// ---- The serial file of an incoming note

class ImportSeriali : public VerificaCartone {
protected:
    // DCAR1 belongs to warehouse 1, the one importa uses by default, and DCAR2 to warehouse 2,
    // which plays the other warehouse. On the supplier order S1 is loose, S2 is alone in its
    // carton, and S3 and S4 share one, so a line naming only that carton has two serials to expand
    // to.
    void SetUp() override
    {
        VerificaCartone::SetUp();
        sql(QStringLiteral("INSERT INTO LINEE (NOME, TIPO, MAGAZZINOCOLLEGATO) VALUES ('DCAR1', 'DCAR', 1)"));
        sql(QStringLiteral("INSERT INTO LINEE (NOME, TIPO, MAGAZZINOCOLLEGATO) VALUES ('DCAR2', 'DCAR', 2)"));
        ordine(1, QStringLiteral("S1"), QString());
        ordine(2, QStringLiteral("S2"), kC1);
        ordine(3, QStringLiteral("S3"), kC2);
        ordine(4, QStringLiteral("S4"), kC2);
    }
    // An empty carton is written as an unquoted NULL, which makes the serial a loose one. The row
    // number is turned into text because the form of arg() that fills several places in one pass
    // takes strings only.
    void ordine(int riga, const QString& seriale, const QString& cartone)
    {
        sql(QStringLiteral("INSERT INTO RIGHEORDF (CODICEDOCUMENTO, NRIGA, SERIALE, SERIALECARTONE) VALUES (1, %1, '%2', %3)")
                .arg(QString::number(riga), seriale, cartone.isEmpty() ? QStringLiteral("NULL") : QLatin1Char('\'') + cartone + QLatin1Char('\'')));
    }
    // An incoming note of the line with one row.
    void notaCarico(int id, const QString& linea, const QString& seriale, const QString& cartone)
    {
        // The ID doubles as document number and the date is fixed, so a message about note 20
        // reads "n° 20 del 01/03/2024".
        sql(QStringLiteral("INSERT INTO DDTCAR (ID, LINEA, NDOCUMENTO, DATADOCUMENTO) VALUES (%1, '%2', '%1', '2024-03-01')")
                .arg(QString::number(id), linea));
        sql(QStringLiteral("INSERT INTO RIGHEDDTCAR (CODICEDOCUMENTO, NRIGA, SERIALE, SERIALECARTONE) VALUES (%1, 1, %2, %3)")
                .arg(QString::number(id), seriale.isEmpty() ? QStringLiteral("NULL") : QLatin1Char('\'') + seriale + QLatin1Char('\''),
                     cartone.isEmpty() ? QStringLiteral("NULL") : QLatin1Char('\'') + cartone + QLatin1Char('\'')));
    }
    // Serial and line are quoted here, but the last three values go into the SQL as they are: pass
    // a number or the word NULL, not an empty string.
    void registro(const QString& seriale, const QString& linea, const QString& ingresso, const QString& presente,
                  const QString& uscita)
    {
        sql(QStringLiteral("INSERT INTO ANASERMAG (CODICESERIALE, CODICEBARCODE, RIFLINEADOCINGRESSO, RIFIDDOCINGRESSO, PRESENTE, "
                           "RIFIDDOCUSCITA) VALUES (GEN_ID(CODICEANASERMAGCOUNTER, 1), '%1', '%2', %3, %4, %5)").arg(seriale, linea, ingresso, presente, uscita));
    }
    // Imports `testo` (bytes as written) for warehouse 1.
    std::unique_ptr<warf::TDDT_ImportSerialiBox> importa(const QByteArray& testo, const QString& magazzino = QStringLiteral("1"))
    {
        // The bytes are written without text translation, so line endings and 8-bit characters
        // reach the import exactly as the test gives them. The file name is the same for each
        // import, hence the truncation, and closing flushes the content before ImportaFile opens
        // it.
        const QString file = inst.companyFolder() + QStringLiteral("seriali.txt");
        QFile f(file);
        // ASSERT_TRUE cannot be used here: it returns without a value, and this method has to
        // return the importer.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(testo);
        f.close();
        auto imp = std::make_unique<warf::TDDT_ImportSerialiBox>(nullptr, &modulo(), magazzino);
        imp->ImportaFile(file);
        return imp;
    }
    static QStringList righe(warf::TDDT_ImportSerialiBox& imp)
    {
        // Each text reads: output row, line in the file, kind of row, article serial, carton code,
        // carton serial. The walk moves the cursor of Righe and leaves it at the end.
        QStringList r;
        for (imp.Righe.first(); !imp.Righe.eof(); imp.Righe.next()) {
            QStringList c;
            for (const char* n : {"NRiga", "NRigaFile", "TipoRiga", "SerialeArticolo", "CodiceCartone", "SerialeCartone"})
                c << imp.Righe.fieldByName(QString::fromLatin1(n)).asString();
            r << c.join(QLatin1Char('|'));
        }
        return r;
    }
    const QString kC1 = QStringLiteral("CART010000001");   // 13 characters: code CART01
    const QString kC2 = QStringLiteral("CART020000002");
};

TEST_F(ImportSeriali, FourLinesGiveTheRowsOfTheThreeKinds)
{
    auto imp = importa("S1\r\n\r\nS2;CART010000001\r\n;CART020000002\r\n");
    EXPECT_EQ(righe(*imp), QStringList({"1|1|0|S1||", "2|3|1|S2|CART01|CART010000001", "3|4|2|S3|CART02|CART020000002",
                                        "4|4|2|S4|CART02|CART020000002"}));
    // The cartons' content (article CART01, no type) does not match: one
    // message per carton after the line messages.
    EXPECT_EQ(imp->Segnalazioni,
              QStringList({"Mancanza congruità seriali cartoni n° riga 3 seriale cartone: \"CART010000001\"",
                           "Mancanza congruità seriali cartoni n° riga 4 seriale cartone: \"CART020000002\""}));
}

TEST_F(ImportSeriali, RefusalsBecomeMessagesInFileOrder)
{
    ordine(5, QStringLiteral("S6"), QString());
    // S5 to S10 each vary the arrival line, arrival document, presence or exit document. S9 has
    // left the other warehouse with an exit document and may come in again; S8 has none and is
    // refused. S10 is marked present but arrived through warehouse 1's own line, and is accepted.
    registro(QStringLiteral("S5"), QStringLiteral("DCAR2"), QStringLiteral("9"), QStringLiteral("1"), QStringLiteral("NULL"));
    registro(QStringLiteral("S6"), QStringLiteral("DCAR2"), QStringLiteral("NULL"), QStringLiteral("0"), QStringLiteral("NULL"));
    registro(QStringLiteral("S7"), QStringLiteral("DCAR2"), QStringLiteral("NULL"), QStringLiteral("0"), QStringLiteral("NULL"));
    registro(QStringLiteral("S8"), QStringLiteral("DCAR2"), QStringLiteral("9"), QStringLiteral("0"), QStringLiteral("NULL"));
    registro(QStringLiteral("S9"), QStringLiteral("DCAR2"), QStringLiteral("9"), QStringLiteral("0"), QStringLiteral("4"));
    registro(QStringLiteral("S10"), QStringLiteral("DCAR1"), QStringLiteral("9"), QStringLiteral("1"), QStringLiteral("NULL"));
    // One note of the other warehouse carries both S6 and a carton: the serial is still accepted,
    // while the carton is refused wherever it was received.
    notaCarico(20, QStringLiteral("DCAR2"), QStringLiteral("S6"), kC1);   // other warehouse: a serial may come again
    notaCarico(21, QStringLiteral("DCAR1"), QStringLiteral("S7"), QString());
    const QByteArray file = "S1\n"
                            "S1\n"                       // 2: again
                            ";CART020000002\n"           // 3: S3, S4
                            "S3\n"                       // 4: taken from the carton
                            "S2;CART010000001\n"         // 5: carton received (other warehouse), serial not checked
                            "SX\n"                       // 6
                            "S2;CARTXX0000009\n"         // 7
                            "S5\nS6\nS7\nS8\nS9\nS10\n"; // 8-13
    auto imp = importa(file);
    EXPECT_EQ(righe(*imp), QStringList({"1|1|0|S1||", "2|3|2|S3|CART02|CART020000002", "3|3|2|S4|CART02|CART020000002",
                                        "4|9|0|S6||", "5|12|0|S9||", "6|13|0|S10||"}));
    EXPECT_EQ(imp->Segnalazioni.mid(0, 8),
              QStringList({
                  "Riga 2, Seriale art. \"S1\": già usato alla riga 1",
                  "Riga 4, Seriale art. \"S3\": già coinvolto con il box \"CART020000002\" alla riga 3",
                  "Riga 5, Seriale box \"CART010000001\": già presente nel DDT car. DCAR2 n° 20 del 01/03/2024",
                  "Riga 6, Seriale art. \"SX\": non codificato e non trovato in nessun ord. for.",
                  "Riga 7, Seriale box \"CARTXX0000009\": non trovato in nessun ord. for.",
                  "Riga 8, Seriale art. \"S5\": già caricato su altro magazzino e risulta presente",
                  "Riga 10, Seriale art. \"S7\": già presente nel DDT car. DCAR1 n° 21 del 01/03/2024",
                  "Riga 11, Seriale art. \"S8\": già caricato su altro magazzino e non ha rif. doc. uscita",
              }));
    EXPECT_EQ(imp->Segnalazioni.size(), 9);   // and the carton check of CART02
    EXPECT_EQ(imp->Magazzino(), QStringLiteral("1"));
}

TEST_F(ImportSeriali, CartonContentIsCheckedAgainstItsType)
{
    // The size cut from a serial is 3 characters long, so the distribution is changed to "S01" to
    // match it. With M removed, type BX1 now wants exactly 2 pieces of S01: the first carton has
    // two serials, the second only one.
    sql(QStringLiteral("UPDATE TIPICARTONEDIST SET DESCRIZIONETAGLIAOPERATIVA = 'S01' WHERE DESCRIZIONETAGLIAOPERATIVA = 'S'"));
    sql(QStringLiteral("DELETE FROM TIPICARTONEDIST WHERE DESCRIZIONETAGLIAOPERATIVA = 'M'"));
    const QString buono = QStringLiteral("ART000001BX10000001"), corto = QStringLiteral("ART000001BX10000002");
    ordine(10, QStringLiteral("ART000001S010001"), buono);
    ordine(11, QStringLiteral("ART000001S010002"), buono);
    ordine(12, QStringLiteral("ART000001S010003"), corto);
    // 8-bit text: the byte E9 is "é".
    ordine(13, QStringLiteral("Sé"), QString());
    auto imp = importa(";ART000001BX10000002\n;ART000001BX10000001\nS\xE9");
    // One row from the short carton, two from the full one and one for the loose serial, whose
    // line ends the file without a line break.
    EXPECT_EQ(imp->Righe.recordCount(), 4);
    EXPECT_EQ(imp->Segnalazioni,
              QStringList({"Mancanza congruità seriali cartoni n° riga 1 seriale cartone: \"ART000001BX10000002\""}));
    imp->Righe.last();
    EXPECT_EQ(imp->Righe.fieldByName(QStringLiteral("SerialeArticolo")).asString(), QStringLiteral("Sé"));
}

TEST_F(ImportSeriali, NothingValidNothingChecked)
{
    // Blank lines and lines made only of separators are skipped silently: they produce neither
    // rows nor messages.
    auto imp = importa("\n;\n;;\n");
    EXPECT_EQ(imp->Righe.recordCount(), 0);
    EXPECT_TRUE(imp->Segnalazioni.isEmpty());
    // The user's current warehouse, else "0".
    warf::TDDT_ImportSerialiBox senza(nullptr, &modulo(), QString());
    EXPECT_EQ(senza.Magazzino(), QStringLiteral("0"));
    // A file that cannot be opened throws, unlike a bad line inside a file, which only adds a
    // message.
    EXPECT_THROW(senza.ImportaFile(inst.companyFolder() + QStringLiteral("manca.txt")), ErroreIO);
}

} // namespace
