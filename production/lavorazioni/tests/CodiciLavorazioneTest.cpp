// The shop floor's texts as pure functions: barcodes, the launched head
// row, the two label lines of a destination, rods, completion letters and
// states, typed lists and component pictures.
#include <gtest/gtest.h>

#include "production/lavorazioni/CodiciLavorazione.h"

using namespace warf::lavorazioni;

// Each barcode is a letter prefix followed by the number padded with zeros to a width of its own:
// 9 digits after LAV, ORD and ART, 10 after LV, 8 after UL and PSTK. The width is a minimum, so a
// longer number lengthens the code instead of losing digits.
TEST(CodiciLavorazione, BarcodesPadToTheirWidthAndNeverCut)
{
    EXPECT_EQ(BarcodeLancio(7), QStringLiteral("LAV000000007"));
    EXPECT_EQ(BarcodeStepUnita(7), QStringLiteral("LV0000000007"));
    EXPECT_EQ(BarcodeUnita(7), QStringLiteral("UL00000007"));
    EXPECT_EQ(BarcodeUnitaPstk(7), QStringLiteral("PSTK00000007"));
    EXPECT_EQ(BarcodeOrdine(815), QStringLiteral("ORD000000815"));
    EXPECT_EQ(BarcodeArticolo(42), QStringLiteral("ART000000042"));
    // An 11-digit work-unit step is written whole after "LV".
    EXPECT_EQ(BarcodeStepUnita(12345678901LL), QStringLiteral("LV12345678901"));
}

TEST(CodiciLavorazione, HeadRowGivesArticleExtensionAndQuantity)
{
    // The head row is read by position: three asterisks, the code padded to 15, an asterisk, the
    // extension padded to 3, three asterisks, then the quantity from index 25 on. The padding must
    // stay, or the later fields shift.
    const QString testa = QStringLiteral("***") + QStringLiteral("KIT1").leftJustified(15) + QStringLiteral("*") +
                          QStringLiteral("0").leftJustified(3) + QStringLiteral("***");
    struct Caso {
        QString descrizione;
        bool valida;
        QString codice, estensione;
        double quantita;
    } casi[] = {
        {testa + QStringLiteral("12,5"), true, QStringLiteral("KIT1"), QString(), 12.5},
        {testa + QStringLiteral("abc"), true, QStringLiteral("KIT1"), QString(), 0},
        {QStringLiteral("***") + QStringLiteral("KIT2").leftJustified(15) + QStringLiteral("*ROS***3"), true,
         QStringLiteral("KIT2"), QStringLiteral("ROS"), 3},
        {QStringLiteral("***"), false, QString(), QString(), 0},
        {QStringLiteral("<**") + QStringLiteral("KIT1").leftJustified(15) + QStringLiteral("*0  **>1"), false, QString(),
         QString(), 0},
    };
    // An extension of "0" reads as none, "12,5" takes the comma as decimal sign, and "abc" gives
    // quantity 0 in a row that is still valid. Three asterisks alone, or a row marked with "<**"
    // and "**>", are not launched heads and leave the fields empty.
    for (const Caso& c : casi) {
        const TTestaLancio t = LeggiTestaLancio(c.descrizione);
        EXPECT_EQ(t.Valida, c.valida) << c.descrizione.toStdString();
        EXPECT_EQ(t.Codice, c.codice) << c.descrizione.toStdString();
        EXPECT_EQ(t.Estensione, c.estensione) << c.descrizione.toStdString();
        EXPECT_DOUBLE_EQ(t.Quantita, c.quantita) << c.descrizione.toStdString();
    }
}

TEST(CodiciLavorazione, DestinationWrapsOnTwoLinesOf32)
{
    // Three 8-letter words with their blanks take 26 characters; a fourth would make 35, over 32,
    // so it opens the second line. Forty X without a blank are cut hard at 32 and 8. After 30 Y
    // even "AB" would reach 33, and a CR LF breaks the line early.
    const QString w8 = QStringLiteral("ABCDEFGH");
    struct Caso {
        QString testo, prima, seconda;
    } casi[] = {
        {w8 + " " + w8 + " " + w8 + " " + w8 + " WXYZ", w8 + " " + w8 + " " + w8, w8 + " WXYZ"},
        {QString(40, QLatin1Char('X')), QString(32, QLatin1Char('X')), QString(8, QLatin1Char('X'))},
        {QString(30, QLatin1Char('Y')) + " AB CD", QString(30, QLatin1Char('Y')), QStringLiteral("AB CD")},
        {QStringLiteral("Rossi Spa\r\nMagazzino 2"), QStringLiteral("Rossi Spa"), QStringLiteral("Magazzino 2")},
        {QString(), QString(), QString()},
    };
    for (const Caso& c : casi) {
        const QStringList r = DueRighe(c.testo);
        EXPECT_EQ(r.value(0), c.prima) << c.testo.toStdString();
        EXPECT_EQ(r.value(1), c.seconda) << c.testo.toStdString();
    }
    // 26 is 3 x 8 letters plus 2 blanks: the blank at the break belongs to neither line.
    EXPECT_EQ(DueRighe(w8 + " " + w8 + " " + w8 + " " + w8 + " WXYZ").value(0).size(), 26);
}

TEST(CodiciLavorazione, RodsRoundUpAndNoneWithoutPiecesPerRod)
{
    // 20 pieces at 6 per rod need 3.33 rods, so 4, while 18 give exactly 3. Zero or negative
    // pieces per rod give 0 instead of a division.
    EXPECT_EQ(TotaleVerghe(20, 6), 4);
    EXPECT_EQ(TotaleVerghe(18, 6), 3);
    EXPECT_EQ(TotaleVerghe(20, 0), 0);
    EXPECT_EQ(TotaleVerghe(20, -1), 0);
}

TEST(CodiciLavorazione, UnitLetterFromItsStepsInChainOrder)
{
    // No steps at all counts like nothing started. One step in work after two not started is
    // enough for G, and a suspended first step gives A.
    struct Caso {
        QStringList stati;
        const char* lettera;
    } casi[] = {
        {{}, "B"},
        {{DaIniziare, DaIniziare}, "B"},
        {{Chiusa, Chiusa, Chiusa}, "V"},
        {{DaIniziare, DaIniziare, InLavorazione}, "G"},
        {{Sospesa, DaIniziare, DaIniziare}, "A"},
    };
    for (const Caso& c : casi) EXPECT_EQ(LetteraUnita(c.stati), QString::fromLatin1(c.lettera)) << c.stati.join(',').toStdString();
}

TEST(CodiciLavorazione, ArticleCompletionOverItsUnits)
{
    // Each unit is reduced to a pair of states. Over all units the result is 0 with none started,
    // 1 in work, 2 with some closed and others not, 3 with all closed; an order without units
    // gives 0.
    const TEstremiUnita chiusa{Chiusa, Chiusa}, ferma{DaIniziare, DaIniziare}, avviata{InLavorazione, DaIniziare}, vuota;
    EXPECT_EQ(StatoCompletamento({chiusa, ferma}), 2);
    EXPECT_EQ(StatoCompletamento({chiusa, chiusa}), 3);
    EXPECT_EQ(StatoCompletamento({ferma, ferma}), 0);
    EXPECT_EQ(StatoCompletamento({}), 0);
    EXPECT_EQ(StatoCompletamento({avviata, ferma}), 1);
    // A unit without steps counts as in work.
    EXPECT_EQ(StatoCompletamento({vuota}), 1);
}

TEST(CodiciLavorazione, TypedListsSplitAtSemicolonsCommasAndBlanks)
{
    // Blanks around separators and empty items between them are dropped, while double quotes keep
    // the blank inside "A B" and are then removed.
    EXPECT_EQ(ElementiElenco(QStringLiteral("12;15 18")), (QStringList{"12", "15", "18"}));
    EXPECT_EQ(ElementiElenco(QStringLiteral(" 1,,2 ;\"A B\"")), (QStringList{"1", "2", "A B"}));
    EXPECT_TRUE(ElementiElenco(QStringLiteral(" ; ")).isEmpty());
}

TEST(CodiciLavorazione, ComponentPictureByTheLinkedColumn)
{
    // Columns 0 and 3 take the value at that index as file name. Column 9 ignores the values and
    // reads the Immagine tag in the free text, turning the acute accent into an apostrophe;
    // without a tag, or for column 10, there is no picture.
    const QStringList valori{"C1", "C1-2", "", "CL1"};
    EXPECT_EQ(ImmagineComponente(0, "/img/", valori, {}), QStringLiteral("/img/C1.JPG"));
    EXPECT_EQ(ImmagineComponente(3, "/img/", valori, {}), QStringLiteral("/img/CL1.JPG"));
    EXPECT_EQ(ImmagineComponente(9, "/img/", valori, QString::fromUtf8("x <Immagine=D´Amico.png> y")),
              QStringLiteral("/img/D'Amico.png"));
    EXPECT_EQ(ImmagineComponente(9, "/img/", valori, QStringLiteral("nessuna")), QString());
    EXPECT_EQ(ImmagineComponente(10, "/img/", valori, {}), QString());
}
