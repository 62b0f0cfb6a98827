// The courier's customs line of a row: read, written and placed in the
// notes, one table of lines and one of notes; then the shipment file.
#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include "documents/core/tags/TagDHL.h"
#include "platform/format/Format.h"

using namespace warf;

namespace {

QString q(const char* s) { return QString::fromUtf8(s); }

// A line of the fields given, the ones left out empty: each of the
// fourteen closed by "|".
QString L(std::initializer_list<const char*> campi)
{
    QStringList c;
    for (const char* x : campi) c << q(x);
    while (c.size() < 14) c << QString();
    return c.join(QLatin1Char('|')) + QLatin1Char('|');
}

TEST(DHLLine, ReadsAndWritesFieldsInOrder)
{
    plat::setLibraryFormats();
    struct Caso {
        const char* letta;    // the line read
        const char* scritta;  // the line written back
        int quantita;
        double valore, peso;
    };
    const Caso casi[] = {
        {"1|INV_ITEM|MAGLIA||3|EA|45,5|EUR|||||||", "1|INV_ITEM|MAGLIA||3|EA|45,5|EUR|||||||", 3, 45.5, 0},
        // Ten "|": fields 11 to 14 keep their defaults; text after the last one is lost.
        {"7|A|B|C|2|pz|1|EUR|2|3,5|coda", "7|A|B|C|2|pz|1|EUR|2|3,5|||||", 2, 1, 2},
        // A decimal point reads as the comma; a thousands point does not
        // convert; texts are cut to their widths, a TaxPaid other than Y or N is empty.
        {"1|A|||x|UNITA|12.5|EURO|1.234,5||ITALIA|MIDX|d|YES|", "1|A||||UNI|12,5|EUR|||IT|MID|d||", 0, 12.5, 0},
        // Up to six decimals (a weight below them shows 0), no thousands
        // separator; Y and N are kept.
        {"1|A|||1000000||1234567,1234567||0,0000001||IT|SE|r|N|", "1|A|||1000000||1234567,123457||0||IT|SE|r|N|", 1000000,
         1234567.1234567, 0.0000001},
        // Past the fourteenth field nothing is read.
        {"1|A||||||||||||Y|extra|", "1|A||||||||||||Y|", 0, 0, 0},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.letta);
        TDHLShipmentFileRecord r;
        r.LoadFromText(q(c.letta));
        EXPECT_EQ(r.ToText(), q(c.scritta));
        EXPECT_EQ(r.Quantity, c.quantita);
        EXPECT_DOUBLE_EQ(r.Value, c.valore);
        EXPECT_DOUBLE_EQ(r.Weight, c.peso);
    }
    TDHLShipmentFileRecord r;
    r.SetDescription(QString(80, QLatin1Char('d')));
    r.SetRawMaterialCode(QString(20, QLatin1Char('m')));
    r.SetReferenceDetails(QString(40, QLatin1Char('r')));
    r.SetTaxPaid(QStringLiteral("y"));
    EXPECT_EQ(r.Description().size(), 70);
    EXPECT_EQ(r.RawMaterialCode().size(), 15);
    EXPECT_EQ(r.ReferenceDetails().size(), 35);
    EXPECT_TRUE(r.TaxPaid().isEmpty());
}

TEST(DHLLine, ChecksInOrder)
{
    const struct {
        QString linea;
        const char* errore;
    } casi[] = {
        {L({"1", "", "", "12345", "", "", "", "", "", "", "", "MID"}), "Articolo mancante"},
        {L({"1", "A", "", "12345"}), "Codice della materia prima se valorizzato deve essere da min. 6 a max 15 caratteri"},
        {L({"1", "A", "", "123456"}), ""},
        {L({"1", "A", "", "123456789012345"}), ""},
        {L({"1", "A"}), ""},
        {L({"1", "A", "", "", "", "", "", "", "", "", "", "MID"}),
         "Riferimento dettagli mancante (Riferimento tipo valorizzato)"},
        {L({"1", "A", "", "", "", "", "", "", "", "", "", "", "det"}),
         "Riferimento tipo mancante (Riferimento dettagli valorizzato)"},
        {L({"1", "A", "", "", "", "", "", "", "", "", "", "MID", "det"}), ""},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.linea.toStdString());
        TDHLShipmentFileRecord r;
        r.LoadFromText(c.linea);
        EXPECT_EQ(r.Errore(), q(c.errore));
        if (*c.errore)
            EXPECT_THROW(r.Validate(), std::runtime_error);
        else
            EXPECT_NO_THROW(r.Validate());
    }
}

TEST(DHLTag, FoundReplacedOrAppended)
{
    plat::setLibraryFormats();
    TDHLShipmentFileRecord nuovo;
    nuovo.Article = QStringLiteral("X");
    const QString x = L({"1", "X"}), b = L({"2", "B"}), c3 = L({"3", "C"});
    const QString tag = q("<INTEGRAZIONI DHL:");
    const struct {
        QString note;
        QString letto;  // the line found, empty: none
        QString dopo;   // the notes after writing `nuovo`
    } casi[] = {
        {"", "", tag + x + ">"},
        // Ordinary text before gets the tag glued to it.
        {"Fragile", "", "Fragile" + tag + x + ">"},
        // Only the first line counts; the text around it stays.
        {"a" + tag + b + ">b" + tag + c3 + ">", b, "a" + tag + x + ">b" + tag + c3 + ">"},
        // Lower case, an empty line and a missing ">" are no line.
        {"<integrazioni dhl:" + b + ">", "", "<integrazioni dhl:" + b + ">" + tag + x + ">"},
        {tag + ">", "", tag + ">" + tag + x + ">"},
        {tag + "1|B|", "", tag + "1|B|" + tag + x + ">"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.note.toStdString());
        const auto r = ReadDHLRecord(c.note);
        if (!c.letto.isEmpty()) {
            ASSERT_TRUE(r);
            EXPECT_EQ(r->ToText(), c.letto);
        } else {
            EXPECT_FALSE(r);
        }
        EXPECT_EQ(WriteDHLRecord(c.note, nuovo), c.dopo);
    }
}

TEST(DHLFile, LinesClosedByCrLf)
{
    QTemporaryDir dir;
    TDHLShipmentFile f;
    TDHLShipmentFileRecord r;
    r.Article = QStringLiteral("A");
    EXPECT_EQ(f.Add(r), 0);
    r.Quantity = 2;
    EXPECT_EQ(f.Add(r), 1);
    const QString nome = dir.filePath(QStringLiteral("s.txt"));
    f.SaveToFile(nome);
    QFile letto(nome);
    ASSERT_TRUE(letto.open(QIODevice::ReadOnly));
    EXPECT_EQ(letto.readAll(), (L({"1", "A"}) + "\r\n" + L({"1", "A", "", "", "2"}) + "\r\n").toUtf8());
    EXPECT_THROW(f.SaveToFile(dir.filePath(QStringLiteral("manca/s.txt"))), std::runtime_error);
}

} // namespace
