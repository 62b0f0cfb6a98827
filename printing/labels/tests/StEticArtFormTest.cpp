// The raw article label printer: description split and price rules, the tags
// of the three routines, the two ways of reading a template, the messages of
// a missing printer or template, and the jobs on a private print server.
#include <gtest/gtest.h>

#include <QDate>

#include "framework/context/TabXForm.h"
#include "framework/print/label/StampaTermica.h"
#include "platform/print/RawPrinter.h"
#include "platform/print/tests/CupsPrivato.h"
#include "platform/ui/Messages.h"
#include "printing/labels/StEticArtForm.h"
#include "testing/articles/ArticoliProva.h"
#include "testing/core/TempDir.h"
#include "warehouse/data/DMWarf.h"

using testing_support::ArticoliProva;
using testing_support::TempFolder;
using warf::TStEticArtForm;
namespace pp = plat::print;

namespace {

// The first part takes whole words up to 20 characters: "aaaa bbbb cccc dddd" is 19, and the next
// word would make 24. A text of 21 characters is cut after the 20th, while one of 22 is split at
// the blank again. In the long description the second part also ends at 20 characters, the
// carriage return included.
TEST(StEticArt, DescriptionIsSplitBetweenWordsInTwentyCharacterParts)
{
    struct Caso {
        QString descrizione, parte1, parte2;
    };
    const Caso casi[] = {
        {"aaaa bbbb cccc dddd eeee ffff", "aaaa bbbb cccc dddd", "eeee ffff"},
        // 21 characters are never broken: the first 20 and the last one.
        {"ABCDEFGHIJKLMN OPQRST", "ABCDEFGHIJKLMN OPQRS", "T"},
        {"ABCDEFGHIJKLMN OPQRSTU", "ABCDEFGHIJKLMN", "OPQRSTU"},
        {"MAGLIA COTONE GIROCOLLO MANICA LUNGA BLU", "MAGLIA COTONE", QStringLiteral("GIROCOLLO MANICA \rLU")},
        {"12345678901234567890", "12345678901234567890", ""},
        {"", "", ""},
        // Line breaks and tabs count as blanks.
        {"aaaa bbbb\r\ncccc dddd\teeee", "aaaa bbbb cccc dddd", "eeee"},
        // A first word longer than 20 characters stays whole.
        {"ABCDEFGHIJKLMNOPQRSTUVWXY ZZ", "ABCDEFGHIJKLMNOPQRSTUVWXY", "ZZ"},
    };
    for (const Caso& c : casi) {
        // Both strings start filled, so the empty results prove that the function overwrites them
        // even when it has nothing to put in.
        QString p1 = "x", p2 = "y";
        TStEticArtForm::ComponiDescrizioneTrunc(c.descrizione, p1, p2);
        EXPECT_EQ(p1, c.parte1) << c.descrizione.toStdString();
        EXPECT_EQ(p2, c.parte2) << c.descrizione.toStdString();
    }
}

// 12.34 with 15 percent is 14.191, and the nearest half is 14,00; 10 gives exactly 11,50. The text
// has a decimal comma and dots for the thousands. A zero or null price gives an empty text rather
// than "0,00".
TEST(StEticArt, PriceWithFifteenPercentGoesToTheNearestHalf)
{
    EXPECT_EQ(TStEticArtForm::PrezzoVendita115(10.0), "11,50");
    EXPECT_EQ(TStEticArtForm::PrezzoVendita115(12.34), "14,00");
    EXPECT_EQ(TStEticArtForm::PrezzoVendita115(1000.0), "1.150,00");
    EXPECT_EQ(TStEticArtForm::PrezzoVendita115(20.0), "23,00");
    EXPECT_EQ(TStEticArtForm::PrezzoVendita115(0.0), "");
    EXPECT_EQ(TStEticArtForm::PrezzoVendita115(QVariant()), "");
}

// ---- With an archive and a private print server -------------------------

class StEticArtCups : public testing_support::SuiteServerStampa {
protected:
    static void SetUpTestSuite() { AvviaServer({"Zebra1", "Zebra2"}); }
    void SetUp() override
    {
        testing_support::SuiteServerStampa::SetUp();
        // Without this check a test skipped by the base would still build its archive and look for
        // printers.
        if (IsSkipped()) return;
        a = std::make_unique<ArticoliProva>(false);
        // The doubled quote is SQL escaping: the stored code is ART'01, as the expected labels
        // show.
        id = a->aggiungiArticolo("ART''01", "XL", "C", "MAGLIA COTONE GIROCOLLO MANICA LUNGA BLU");
        // The price of 12.34 is printed both as it is, 12,34, and raised by 15 percent to the
        // nearest half, 14,00.
        a->exec(QStringLiteral("UPDATE ANAMAG SET CODICE2 = 'C2', CODICE3 = '8001234567890', DESCRIZIONE2 = 'Seconda',"
                               " CLASSIFICAZIONE1 = 'K1', CLASSIFICAZIONE6 = 'K6', PREZZOVENDITA = 12.34 WHERE ID = %1")
                    .arg(id));
        idZero = a->aggiungiArticolo("ZERO", "", "C", "Senza prezzo");
        a->exec(QStringLiteral("UPDATE ANAMAG SET PREZZOVENDITA = 0 WHERE ID = %1").arg(idZero));
        slot = a->modulo();
        stampante = std::make_unique<TStEticArtForm>(nullptr, a->dm(slot));
        QStringList elenco;
        // The routines take the whole descriptor, name, driver and port, so it is picked from the
        // list. The comma in the prefix makes the queue name match in full; if the queue is absent
        // zebra1 stays empty.
        stampante->RitornaStampanti(elenco);
        for (const QString& s : elenco)
            if (s.startsWith("Zebra1,")) zebra1 = s;
    }
    // The label printer was given the archive's module, so it goes first, while the archive is
    // still there.
    void TearDown() override { stampante.reset(); }

    // Writes the template into the test's own folder and returns the path that the print routines
    // expect.
    QString modello(const QByteArray& testo, const QString& nome = "ETI.TXT") { return dir.write(nome, testo); }
    // Waits for the given number of bytes on Zebra1. The output covers all jobs of the test so
    // far, so expected texts have to be joined in printing order.
    QByteArray stampato(qint64 quanti) { return cups_->waitOutput("Zebra1", quanti); }

    TempFolder dir;
    std::unique_ptr<ArticoliProva> a;
    warf::TDataModuleBase** slot = nullptr;
    std::unique_ptr<TStEticArtForm> stampante;
    int id = 0, idZero = 0;
    QString zebra1;
};

TEST_F(StEticArtCups, PrinterListGivesNameDriverAndPort)
{
    ASSERT_TRUE(zebra1.startsWith("Zebra1,Local Raw Printer,nastro:")) << zebra1.toStdString();
    QStringList elenco{"gia"};
    stampante->RitornaStampanti(elenco);
    EXPECT_EQ(elenco.first(), "gia");   // appended to what the list holds
    EXPECT_EQ(elenco.filter("Zebra").size(), 2);
}

TEST_F(StEticArtCups, RawLabelFillsTheArticleTagsLineByLine)
{
    // The lines end in LF, CR LF, a lone CR or, for the last one, nothing. All eight come out
    // ending in CR LF, which shows that this routine splits the file into lines and writes its own
    // line ends.
    const QString m = modello(
        "<CODICE>|<CODICE2>|<CODICE3>|<EST>|<QFC>\n<DESCRIZIONE>\r\n<DESCRIZIONE1A>|<DESCRIZIONE1B>\r"
        "<DESCRIZIONETRUNC1>|<DESCRIZIONETRUNC2>\n<DESCRIZIONE2>|<DESCRIZIONE2A>|<DESCRIZIONE2B>\n"
        "<CLASSIFICAZIONE1>|<CLASSIFICAZIONE6>|<PREZZOVENDITA>|<PREZZOVENDITA115>\n"
        "<DATAST>|<LOTTO>|<RIF_ORD_CLI>|<DATACONSEGNA>\n<codice>|<NDOC>|<DATA>|<CODFOR>");
    stampante->QFC = "12";
    stampante->Lotto = "L1";
    stampante->DataConsegna = QDate(2026, 3, 4);
    // The default is set to a queue other than the one printed on, so a routine that switched the
    // default to reach its printer would be noticed.
    ASSERT_TRUE(ImpostaStampantePredefinita("Zebra2"));
    const QString predefinita = LeggiStampantePredefinita();
    plat::ScriptedMessages msg;
    // The last argument decides <DATAST>: true prints today's date, false leaves it empty, as in
    // the tests below.
    ASSERT_TRUE(stampante->StampaSuTermica(zebra1, m, QString::number(id), true));
    EXPECT_TRUE(msg.texts().isEmpty()) << msg.texts().join("|").toStdString();
    const QString oggi = QDate::currentDate().toString("dd/MM/yyyy");
    // The A and B tags cut at 25 characters with no regard to words: "GIROCOLLO M" ends the first
    // half and "ANICA" starts the second. The TRUNC pair follows the word split instead. "Seconda"
    // is shorter than 25, so its B half is empty. In the last line the tags are matched by case,
    // and those of a document are left as they stand because this routine does not fill them.
    const QByteArray atteso = QStringLiteral(
        "ART'01|C2|8001234567890|XL|12\r\n"
        "MAGLIA COTONE GIROCOLLO MANICA LUNGA BLU\r\n"
        "MAGLIA COTONE GIROCOLLO M|ANICA LUNGA BLU\r\n"
        "MAGLIA COTONE|GIROCOLLO MANICA \rLU\r\n"
        "Seconda|Seconda|\r\n"
        "K1|K6|12,34|14,00\r\n"
        "%1|L1||04/03/2026\r\n"
        "<codice>|<NDOC>|<DATA>|<CODFOR>\r\n").arg(oggi).toUtf8();
    EXPECT_EQ(QString::fromUtf8(stampato(atteso.size())), QString::fromUtf8(atteso));
    // The job named its printer: the user's default stays what it was.
    EXPECT_EQ(LeggiStampantePredefinita(), predefinita);
}

TEST_F(StEticArtCups, DocumentReferenceAndPrintEngineRoutinesFillTheirColumns)
{
    const QByteArray testo = "<DESCRIZIONE>|<DESCRIZIONE1A>|<NDOC>|<DATA>|<CODFOR>|<PREZZOVENDITA>|<DATAST>";
    const QString m = modello(testo);
    // This description is used by the print engine's routine only; the one with the document
    // reference goes on printing the archive's.
    stampante->DescrizioneArticolo = "Etichetta";
    plat::ScriptedMessages msg;
    // With a document reference: the article's own description, document
    // values, no price, read line by line.
    ASSERT_TRUE(stampante->StampaSuTermicaConRifDoc(zebra1, m, QString::number(id), "15", "01/02/2026", "F1", false));
    // Tags this routine does not handle stay in the text, here <DESCRIZIONE1A> and
    // <PREZZOVENDITA>, while <DATAST> is handled and becomes empty.
    QByteArray atteso = "MAGLIA COTONE GIROCOLLO MANICA LUNGA BLU|<DESCRIZIONE1A>|15|01/02/2026|F1|<PREZZOVENDITA>|\r\n";
    // The print engine's path: every tag, the file as it is (no line end
    // added); the plain label has no document values.
    ASSERT_TRUE(stampante->StampaEtichettaArticolo(zebra1, m, QString::number(id), false));
    // The document values given to the call above are not kept by the object: the three document
    // tags are empty in this label.
    atteso += "Etichetta|Etichetta||||12,34|";
    EXPECT_EQ(stampato(atteso.size()), atteso);
    EXPECT_EQ(pp::jobs("Zebra1").size(), 2u);
    EXPECT_TRUE(msg.texts().isEmpty());
}

TEST_F(StEticArtCups, ZeroPriceRemovesBothPriceTagsAndAMissingArticlePrintsEmptyTags)
{
    // The brackets make an empty tag visible: "[]" is a tag removed, and a tag not handled would
    // still show its name.
    const QString m = modello("[<PREZZOVENDITA>][<PREZZOVENDITA115>][<CODICE>]");
    ASSERT_TRUE(stampante->StampaSuTermica(zebra1, m, QString::number(idZero), false));
    // An article that does not exist, or an ID that is not a number, is no error: the call
    // succeeds and prints a label with all its tags empty.
    ASSERT_TRUE(stampante->StampaSuTermica(zebra1, m, "99999", false));
    ASSERT_TRUE(stampante->StampaSuTermica(zebra1, m, "non un numero", false));
    const QByteArray atteso = "[][][ZERO]\r\n[][][]\r\n[][][]\r\n";
    EXPECT_EQ(stampato(atteso.size()), atteso);
}

TEST_F(StEticArtCups, LabelLongerThanAPassThroughBlockIsSentWhole)
{
    QByteArray lungo(9000, 'Z');
    const QString m = modello("^XA<CODICE>" + lungo + "^XZ");
    ASSERT_TRUE(stampante->StampaSuTermica(zebra1, m, QString::number(id), false));
    const QByteArray atteso = "^XAART'01" + lungo + "^XZ\r\n";
    // Only the sizes are compared, so a failure does not print the whole label: 3 + 6 + 9000 + 3 +
    // 2 makes 9014 bytes.
    EXPECT_EQ(stampato(atteso.size()).size(), atteso.size());
    EXPECT_EQ(pp::jobs("Zebra1").size(), 1u);
}

TEST_F(StEticArtCups, MissingPrinterOrTemplateStopsWithItsMessageAndPrintsNothing)
{
    const QString m = modello("<CODICE>");
    plat::ScriptedMessages msg;
    // Both routines refuse an empty printer before printing, each with its own message.
    EXPECT_FALSE(stampante->StampaSuTermica("", m, QString::number(id), false));
    EXPECT_FALSE(stampante->StampaEtichettaArticolo("", m, QString::number(id), false));
    EXPECT_EQ(msg.texts(), QStringList({"Non è stata installata nessuna stampante solo testo", "Stampante non impostata"}));
    msg.clear();
    // The path lies in the test's folder but no such file is written, so each routine must name it
    // in its message.
    const QString manca = dir.file("MANCA.TXT");
    EXPECT_FALSE(stampante->StampaSuTermica(zebra1, manca, QString::number(id), false));
    EXPECT_FALSE(stampante->StampaEtichettaArticolo(zebra1, manca, QString::number(id), false));
    ASSERT_EQ(msg.shown().size(), 2u);
    EXPECT_TRUE(msg.texts()[0].contains(manca));
    EXPECT_EQ(msg.shown()[0].type, plat::MsgType::Warning);
    EXPECT_TRUE(msg.texts()[1].contains(manca));
    msg.clear();
    // This descriptor is not empty, so it passes the first check and fails only when the name is
    // looked up among the system's printers.
    EXPECT_FALSE(stampante->StampaSuTermica("Assente,,", m, QString::number(id), false));
    EXPECT_EQ(msg.texts(), QStringList({"Non trovata tra le stampanti di sistema"}));
    EXPECT_TRUE(pp::jobs("Zebra1").empty());
}

} // namespace
