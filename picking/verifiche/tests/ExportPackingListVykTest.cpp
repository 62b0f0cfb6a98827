// The packing list of a packing station's note as a CSV file: the whole
// file against one written by hand, the export types, and the export from
// the carton check's button.
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QLineEdit>
#include <QTemporaryDir>

#include "framework/context/TabXForm.h"
#include "picking/verifiche/ExportPackingListVyk.h"
#include "picking/verifiche/tests/VerificaBarcodeDDTProva.h"

using namespace warf;
using testing_support::q;

namespace {

// Runs the CSV export on small notes and compares the resulting file, byte for byte, with a header
// and lines built by hand. SetUp writes the customer, the carton type and the articles from which
// those lines are worked out, so a weight, measure or name changed there must be changed in
// corpo() too. Each test puts cartons on its notes first, then exports, either by calling the
// function or through the button of the carton check. The file goes to a temporary folder and is
// read back from there.
class ExportPackingListVykTest : public testing_support::VerificaBarcodeDDTProva {
protected:
    void SetUp() override
    {
        VerificaBarcodeDDTProva::SetUp();
        ASSERT_TRUE(cartella.isValid());
        impostazione("ModelloPersonalizzazioni", "VYK");
        // A carton type of 40 x 30 x 20 cm weighing 0,5 kg.
        sql(q("INSERT INTO TIPICARTONI (CODICE, BARCODE, PESO, LUNGHEZZA, PROFONDITA, ALTEZZA) VALUES (7, 'TC7', 0.5, 40, 30, 20)"));
        sql(q("UPDATE CLIENTI SET INFO11 = 'PO77', DESCRIZIONESINTETICA = 'Negozio 1', INTESTATARIOFATTURA = '1600' "
              "WHERE CODICE = '1000'"));
        // A polo in two sizes (one colour with a ";" in it) and a bag.
        articolo(q("POLO"), q("0SM"), q("CODICE2, PESO"), q("'P-2', 0.2"));
        articolo(q("POLO"), q("LXL"), q("CODICE2, PESO"), q("'P-2', 0.3"));
        articolo(q("BORSA"), QString(), q("CODICE2, PESO"), q("'B-2', 1.25"));
        // Has no WHERE and reaches only articles already inserted, so it stays after the articolo
        // calls. The ";" separates fields in the file and is expected to come out as a blank:
        // "Rosso; scuro" becomes "Rosso  scuro", with two blanks.
        sql(q("UPDATE ANAMAG SET DESCRIZIONE1 = IIF(CODICE = 'POLO', 'Rosso; scuro', 'Blu')"));
        id = nota(false);
    }
    qint64 cartone(qint64 nota, int progressivo, const QString& barcode, const QString& tipo)
    {
        // An ID built from the note lets two notes hold the same progressives without a clash:
        // note 12, carton 3 gives 123. This holds only below progressive 10, as carton 11 of note
        // 12 would get the ID of carton 1 of note 13.
        const qint64 c = nota * 10 + progressivo;
        // The type goes in without quotes, so passing the text "NULL" makes a carton without type.
        sql(q("INSERT INTO PKLISTCOLLI (ID, CODICE, LINEADOC, IDDOC, PROGINCOLLIDOC, SERIALE2CARTONE, TIPOCARTONE) "
              "VALUES (%1, '%1', 'DDT1', %2, %3, '%4', %5)")
                .arg(c)
                .arg(nota)
                .arg(progressivo)
                .arg(barcode, tipo));
        return c;
    }
    void contenuto(qint64 collo, const QString& articolo, const QString& estensione, int quantita)
    {
        // An empty size is stored as NULL, not as an empty string; any other size is quoted before
        // it is put in.
        sql(q("INSERT INTO PKLISTARTICOLI (ID, IDCOLLO, ARTICOLO, ESTENSIONE, QUANTITA) VALUES "
              "(GEN_ID(IDPKLISTARTICOLICOUNTER, 1), %1, '%2', %3, %4)")
                .arg(collo)
                .arg(articolo, estensione.isEmpty() ? q("NULL") : q("'%1'").arg(estensione))
                .arg(quantita));
    }
    // Carton 1 with both sizes of the polo and a bag, carton 2 empty,
    // carton 3 without type with two bags.
    void cartoniNota(qint64 nota)
    {
        const qint64 c1 = cartone(nota, 1, q("C1"), q("7"));
        contenuto(c1, q("POLO"), q("0SM"), 2);
        contenuto(c1, q("POLO"), q("LXL"), 1);
        contenuto(c1, q("BORSA"), QString(), 1);
        cartone(nota, 2, q("C2"), q("7"));
        contenuto(cartone(nota, 3, q("C3"), q("NULL")), q("BORSA"), QString(), 2);
    }
    QByteArray leggi(const QString& file)
    {
        QFile f(file);
        // The marker tells a file that was never written from one written empty.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(manca)");
    }
    QString file() const { return cartella.filePath(q("pk.csv")); }
    static QByteArray intestazione()
    {
        return "Purchase order number;Carton number;UDM;Article code;Colour;Shop;Pos.1;Pos.2;Pos.3;Pos.4;Pos.5;Pos.6;"
               "Pos.7;Pos.8;Pos.9;Pos. 10;Pos. 11;Pos.12;Pos.13;Pos.14;Pos.15;Gross Weight (kg);Net Weight (kg);"
               "Lenght (mm);Width (mm);Height (mm);Volume (m3);Total quantity;Ragione sociale magazzino aggregazione\r\n";
    }
    // The lines of cartoniNota, the positions 3 to 15 empty.
    static QByteArray corpo()
    {
        // Thirteen separators stand for positions 3 to 15; the two positions before them are
        // written out in each line.
        const QByteArray vuote(13, ';');
        // Carton 1 nets 2 x 0,2 + 0,3 + 1,25 = 1,95 kg, and its type adds 0,5 for a gross of 2,45;
        // both its lines repeat these carton totals. 40 x 30 x 20 cm give 400, 300 and 200 mm and
        // 0,024 m3. The bag has no size, so it fills no position, only the total. The empty carton
        // 2 still gets a line with the weight of its type, while carton 3, without type, has gross
        // equal to net and no measures.
        return "PO77;1;C1;B-2;Blu;Negozio 1;;;" + vuote + "2,45;1,95;400;300;200;0,024;1;Verdi Snc\r\n" +
               "PO77;1;C1;P-2;Rosso  scuro;Negozio 1;2;1;" + vuote + "2,45;1,95;400;300;200;0,024;3;Verdi Snc\r\n" +
               "PO77;2;C2;;;Negozio 1;;;" + vuote + "0,50;;400;300;200;0,024;;Verdi Snc\r\n" +
               "PO77;3;C3;B-2;Blu;Negozio 1;;;" + vuote + "2,50;2,50;;;;;2;Verdi Snc\r\n";
    }
    QTemporaryDir cartella;
    qint64 id = 0;
};

TEST_F(ExportPackingListVykTest, TheFileIsTheHeaderAndOneLinePerCartonAndArticleWithTheCartonsWeightsAndMeasures)
{
    cartoniNota(id);
    // Another note of the line with a carton: not in this note's file.
    cartoniNota(nota(false, q("2")));
    // "abc" is not a number and counts as type 1, which exports this note alone.
    ExportCSVPackingListVyk((*contesto(utente))->IBDatabase1, id, q("abc"), file());
    EXPECT_EQ(leggi(file()), intestazione() + corpo());
}

TEST_F(ExportPackingListVykTest, TypeTwoExportsEveryNoteOfTheLineAndAnUnknownTypeIsRefused)
{
    struct Caso {
        const char* testo;
        int tipo;
    };
    // A tipo of 0 marks a text that must throw. Blanks around the number are accepted, and an
    // empty text or 0 counts as type 1.
    for (const Caso& c : std::vector<Caso>{{"", 1}, {"abc", 1}, {"0", 1}, {"1", 1}, {" 2 ", 2}, {"5", 0}, {"-1", 0}}) {
        if (c.tipo) {
            EXPECT_EQ(TipoExportPackingListVyk(q(c.testo)), c.tipo) << c.testo;
            continue;
        }
        try {
            TipoExportPackingListVyk(q(c.testo));
            ADD_FAILURE() << c.testo;
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "Tipo export pk list non riconosciuto");
        }
    }
    const qint64 vuota = nota(false, q("2"));
    const qint64 terza = nota(false, q("3"));
    cartoniNota(id);
    cartoniNota(terza);
    // The note passed has no cartons of its own, so both bodies must come from the other notes of
    // the line. The header is expected once; the two bodies are equal, so the order of the notes
    // is not checked.
    ExportCSVPackingListVyk((*contesto(utente))->IBDatabase1, vuota, q("2"), file());
    EXPECT_EQ(leggi(file()), intestazione() + corpo() + corpo());
}

TEST_F(ExportPackingListVykTest, TheCartonChecksButtonSavesExportsAndTellsTheEnd)
{
    const qint64 c1 = cartone(id, 1, q("C1"), q("7"));
    rigaNota(id, 1, q("BORSA"), 2);
    contenuto(c1, q("BORSA"), QString(), 2);
    TFrameDDTBarcodeVer& v = verifica(id);
    // Stands in for the file dialog. The name has no extension, and the file is read back below as
    // lista.csv.
    v.ScegliFile = [&] { return cartella.filePath(q("lista")); };
    v.EditTipoExportPkList->setText(q("5"));
    messaggi.clear();
    v.ButtonStPkList->click();
    EXPECT_EQ(messaggi.texts(), QStringList{q("Export file fallito:\rTipo export pk list non riconosciuto")});
    v.EditTipoExportPkList->setText(q("1"));
    messaggi.clear();
    v.ButtonStPkList->click();
    EXPECT_EQ(messaggi.texts(), QStringList{q("Export file completato")});
    // Two bags net 2,50 kg and the carton adds 0,5, hence 3,00 gross.
    EXPECT_EQ(leggi(cartella.filePath(q("lista.csv"))),
              intestazione() + "PO77;1;C1;B-2;Blu;Negozio 1;;;" + QByteArray(13, ';') + "3,00;2,50;400;300;200;0,024;2;Verdi Snc\r\n");
}

} // namespace
