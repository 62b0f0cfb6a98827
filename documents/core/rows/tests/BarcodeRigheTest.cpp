// The shared steps of the barcode entry: the serial length rule by
// composition type, the uniqueness of a serial over every row (the row
// being typed included, the current row left where it was), the article
// code read with its extension, and the file import that stops at the
// first barcode not decoded.
#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include "documents/core/rows/BarcodeRighe.h"
#include "platform/data/MemTable.h"
#include "platform/ui/Messages.h"

using namespace warf;

namespace {

// Each type is tried with 22, 23, 24 and no characters: 23 passes for all six, the other lengths
// only where lunghezzaFissa is false. There even an empty string passes, so a true answer does not
// prove that something was scanned.
TEST(BarcodeRighe, SerialLengthIsFixedExceptForCompositionTypesOneAndFour)
{
    const QString di22(22, QLatin1Char('A')), di23(23, QLatin1Char('A')), di24(24, QLatin1Char('A'));
    const struct {
        int tipo;
        bool lunghezzaFissa;
    } casi[] = {{0, true}, {1, false}, {2, true}, {3, true}, {4, false}, {5, true}};
    for (const auto& c : casi) {
        EXPECT_TRUE(LunghezzaBarcodeSerialeValida(di23, c.tipo)) << c.tipo;
        EXPECT_EQ(LunghezzaBarcodeSerialeValida(di22, c.tipo), !c.lunghezzaFissa) << c.tipo;
        EXPECT_EQ(LunghezzaBarcodeSerialeValida(di24, c.tipo), !c.lunghezzaFissa) << c.tipo;
        EXPECT_EQ(LunghezzaBarcodeSerialeValida(QString(), c.tipo), !c.lunghezzaFissa) << c.tipo;
    }
}

TEST(BarcodeRighe, ArticleCodeKeepsTheWholeScanAndTakesTheExtensionBeforeTheLastCharacter)
{
    // With deduci on, the extension is the three characters before the last one: "1234567890"
    // gives "789". That takes four characters at least, so "ABCD" gives "ABC" while "ABC", "AB"
    // and the empty scan give an empty extension, with no failure.
    const struct {
        const char* scan;
        bool deduci;
        const char* estensione;
    } casi[] = {
        {"1234567890", true, "789"}, {"1234567890", false, ""}, {"ABC", true, ""},
        {"ABCD", true, "ABC"},       {"AB", true, ""},          {"", true, ""},
    };
    for (const auto& c : casi) {
        const TCodiceScansionato r = LeggiCodiceScansionato(QString::fromLatin1(c.scan), c.deduci);
        EXPECT_EQ(r.Codice, QString::fromLatin1(c.scan)) << c.scan;
        EXPECT_EQ(r.Estensione, QString::fromLatin1(c.estensione)) << c.scan << ' ' << c.deduci;
    }
}

class RigheBarcode : public ::testing::Test {
protected:
    void SetUp() override
    {
        t.addField(QStringLiteral("NRIGA"), plat::FieldType::Integer);
        t.addField(QStringLiteral("CODICEARTICOLO"), plat::FieldType::Text, 30);
        t.addField(QStringLiteral("ESTENSIONECODICE"), plat::FieldType::Text, 3);
        t.addField(QStringLiteral("SERIALE"), plat::FieldType::Text, 40);
        t.open();
    }
    // A null seriale leaves the column unset, and an invalid QVariant as estensione stores a null,
    // which the extension test tells apart from a text value.
    void riga(int n, const char* codice, const QVariant& estensione, const char* seriale)
    {
        t.append();
        t.fieldByName(QStringLiteral("NRIGA")).setValue(n);
        t.fieldByName(QStringLiteral("CODICEARTICOLO")).setValue(QString::fromLatin1(codice));
        t.fieldByName(QStringLiteral("ESTENSIONECODICE")).setValue(estensione);
        if (seriale) t.fieldByName(QStringLiteral("SERIALE")).setValue(QString::fromLatin1(seriale));
        t.post();
    }
    plat::MemTable t;
};

TEST_F(RigheBarcode, ASerialOnAnyRowIsRefusedAndTheCurrentRowStaysCurrent)
{
    const QString s1 = QStringLiteral("AB24MMMMVVVV M  0000001"), s2 = QStringLiteral("AB24MMMMVVVV M  0000002");
    riga(1, "A", QVariant(), qPrintable(s1));
    riga(2, "B", QVariant(), nullptr);
    riga(3, "C", QVariant(), nullptr);
    // Row positions count from 0, so this stands on the third row, away from the row holding s1.
    // The search therefore has to look beyond the current row, and the recNo check shows that it
    // came back.
    t.moveTo(2);
    EXPECT_EQ(RifiutoBarcodeSeriale(s1, 0, t, QStringLiteral("SERIALE")),
              QString::fromUtf8("Il barcode AB24MMMMVVVV M  0000001 è già stato inserito nel documento corrente"));
    EXPECT_EQ(t.recNo(), 2);
    EXPECT_TRUE(RifiutoBarcodeSeriale(s2, 0, t, QStringLiteral("SERIALE")).isEmpty());
    // The length comes first; a serial of another length is judged by it.
    EXPECT_EQ(RifiutoBarcodeSeriale(s1.left(22), 0, t, QStringLiteral("SERIALE")),
              QStringLiteral("Lunghezza barcode AB24MMMMVVVV M  000000 non valida"));
    // Type 4 lets the 22 characters through the length rule, and the answer is still empty
    // although they begin the stored s1: serials are compared whole, not by prefix.
    EXPECT_TRUE(RifiutoBarcodeSeriale(s1.left(22), 4, t, QStringLiteral("SERIALE")).isEmpty());

    // The row being typed counts too.
    t.append();
    // The value sits only in the row being inserted, as nothing is posted. The search must find it
    // there and leave the Insert state alone, or the operator's half typed row would be posted or
    // lost.
    t.fieldByName(QStringLiteral("SERIALE")).setValue(s2);
    EXPECT_TRUE(BarcodeInRighe(t, s2, QStringLiteral("SERIALE")));
    EXPECT_EQ(t.state(), plat::Dataset::Insert);
}

TEST_F(RigheBarcode, TheRowOfACodeNeedsTheSameExtensionAndEmptyMatchesNull)
{
    riga(1, "ART", QStringLiteral("M"), nullptr);
    riga(2, "ART", QVariant(), nullptr);
    riga(3, "ART", QStringLiteral("L"), nullptr);
    // Answers the position of the row from 0, or -1. All three rows share the code ART, so the
    // extension alone decides: an empty one skips row 0 (M) and finds the null at 1. Letter case
    // counts, as "art" finds nothing.
    const auto col = [&](const char* codice, const char* est) {
        return RigaDelCodice(t, {QString::fromLatin1(codice), QString::fromLatin1(est)}, QStringLiteral("CODICEARTICOLO"),
                             QStringLiteral("ESTENSIONECODICE"));
    };
    EXPECT_EQ(col("ART", "M"), 0);
    EXPECT_EQ(col("ART", ""), 1);
    EXPECT_EQ(col("ART", "L"), 2);
    EXPECT_EQ(col("ART", "XL"), -1);
    EXPECT_EQ(col("art", "M"), -1);
}

class ImportBarcode : public ::testing::Test {
protected:
    // The QFile is local, so it is closed and its content flushed on return, before the import
    // opens the same path.
    QString file(const QByteArray& testo)
    {
        const QString p = dir.filePath(QStringLiteral("barcode.txt"));
        QFile f(p);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(testo);
        return p;
    }
    QTemporaryDir dir;
    plat::ScriptedMessages messaggi;
    QStringList decodificati;
};

TEST_F(ImportBarcode, StopsAtTheFirstBarcodeNotDecodedKeepingTheEarlierOnes)
{
    // The barcode is the text before the first semicolon, without the line ending. The empty line
    // and the one starting with a semicolon give no barcode, so the callback is not called for
    // them.
    const QString p = file("AAA;resto della riga\r\n\r\n;solo note\nBBB\nXXX;3\nCCC\n");
    // Each barcode is noted before it is answered, so the refused XXX is in the list, while
    // Decodificati counts the two accepted ones. CCC is absent because the reading stops at the
    // refusal.
    const TEsitoImportBarcode e = ImportaBarcodeDaFile(p, [&](const QString& b) {
        decodificati << b;
        return b != QLatin1String("XXX");
    });
    EXPECT_EQ(decodificati, (QStringList{"AAA", "BBB", "XXX"}));
    EXPECT_TRUE(e.FileAperto);
    EXPECT_TRUE(e.Interrotto);
    EXPECT_EQ(e.Decodificati, 2);
    EXPECT_EQ(e.BarcodeErrato, "XXX");
    ASSERT_EQ(messaggi.shown().size(), 1u);
    EXPECT_EQ(messaggi.shown()[0].type, plat::MsgType::Error);
    EXPECT_EQ(messaggi.shown()[0].text,
              QStringLiteral("Errore nell' import del barcode XXX. Termino esecuzione import, prima di ripetere "
                             "l'import premere Azzera tutto"));
}

TEST_F(ImportBarcode, KeepsSpacesInsideABarcodeAndReadsToTheEndWhenAllDecode)
{
    // The last line has neither semicolon nor line ending and must still be read whole. The inner
    // spaces are part of the 23 characters, so trimming them would change the serial.
    const QString p = file("AB24MMMMVVVV M  0000001;x\nAB24MMMMVVVV M  0000002");
    const TEsitoImportBarcode e = ImportaBarcodeDaFile(p, [&](const QString& b) {
        decodificati << b;
        return true;
    });
    EXPECT_EQ(decodificati, (QStringList{"AB24MMMMVVVV M  0000001", "AB24MMMMVVVV M  0000002"}));
    EXPECT_FALSE(e.Interrotto);
    EXPECT_TRUE(messaggi.shown().empty());
}

TEST_F(ImportBarcode, AFileThatCannotBeOpenedIsToldAndNothingIsDecoded)
{
    const TEsitoImportBarcode e =
        ImportaBarcodeDaFile(dir.filePath(QStringLiteral("manca.txt")), [&](const QString& b) {
            decodificati << b;
            return true;
        });
    // FileAperto is what tells this case from an import that found no barcodes, since the callback
    // is not called in either.
    EXPECT_FALSE(e.FileAperto);
    EXPECT_TRUE(decodificati.isEmpty());
    ASSERT_EQ(messaggi.shown().size(), 1u);
    EXPECT_TRUE(messaggi.shown()[0].text.startsWith(QStringLiteral("Impossibile aprire il file ")));
}

} // namespace
