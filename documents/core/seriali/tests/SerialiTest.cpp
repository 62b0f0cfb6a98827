/*
 * Tests how serial numbers are generated and how their labels are printed. The generation tests
 * write settings as TABX rows, set a database sequence to a known value, then call the module and
 * compare whole strings, so settings and sequence must be in place before the call. The label
 * tests put a text template in the program folder, register serials with their articles and lots,
 * and read back the bytes that reach the queues of a private print server. Failures are checked
 * too: what is raised, what the output argument holds, and that the default printer stays as it
 * was.
 */
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include "documents/core/colli/tests/ArchivioColli.h"
#include "platform/db/Database.h"
#include "platform/print/RawPrinter.h"
#include "platform/print/tests/CupsPrivato.h"
#include "platform/ui/Messages.h"

namespace pp = plat::print;

namespace {

class Seriali : public ArchivioColli {};

TEST_F(Seriali, NumericSerialIsTheCounterFilledAndPrefixed)
{
    // The base archive comes without this sequence, so the test has to create it;
    // NumericSerialFailsWithoutItsCounter relies on its absence.
    sql(QStringLiteral("CREATE SEQUENCE SERIALE_COUNTER"));
    struct Caso {
        const char* cifre;       // nullptr: setting absent
        const char* tipo;
        const char* fisso;
        const char* prefisso;    // the caller's
        const char* atteso;
    };
    // Width 8 turns 125 into 00000125, while an absent or non-numeric width leaves 125 and a width
    // of 2 does not cut its three digits. Prefix type 1 puts the fixed setting, trimmed from " SN
    // " to "SN"; type 2 puts the caller's text with its spaces kept; 3 and "uno" put none. The
    // zeros fill the number alone, so SN00000125 is ten characters long.
    const Caso casi[] = {
        {"8", nullptr, nullptr, "X", "00000125"},
        {nullptr, nullptr, nullptr, "X", "125"},
        {"due", nullptr, nullptr, "X", "125"},
        {"2", nullptr, nullptr, "X", "125"},
        {"8", "1", " SN ", "X", "SN00000125"},
        {"8", "2", " SN ", " P-", " P-00000125"},
        {"8", "3", " SN ", "X", "00000125"},
        {"8", "uno", " SN ", "X", "00000125"},
    };
    for (const Caso& c : casi) {
        // Clears the rows of the previous case, so that a nullptr field really means a missing
        // setting.
        sql(QStringLiteral("DELETE FROM TABX"));
        if (c.cifre) impostazione(QStringLiteral("CifreSeriali"), QString::fromLatin1(c.cifre));
        if (c.tipo) impostazione(QStringLiteral("TipoPrefissoSeriale"), QString::fromLatin1(c.tipo));
        if (c.fisso) impostazione(QStringLiteral("Prefisso_Seriale"), QString::fromLatin1(c.fisso));
        // The first serial after this restart is 125, one above the number given. Restarting
        // inside the loop lets each case expect the same number.
        sql(QStringLiteral("ALTER SEQUENCE SERIALE_COUNTER RESTART WITH 124"));
        warf::TDataModuleLert& m = modulo();
        QString seriale;
        EXPECT_EQ(m.GeneraSeriale(QString::fromLatin1(c.prefisso), seriale), QString::fromLatin1(c.atteso));
        // The serial comes back twice, as the return value and through the second argument, and
        // the two must agree.
        EXPECT_EQ(seriale, QString::fromLatin1(c.atteso));
    }
    // A block: consecutive serials of the same form, the counter moved once
    // by as many; none asked, none taken.
    warf::TDataModuleLert& m = modulo();
    // TABX still holds the last case here: width 8 and the prefix type "uno". That is why the "P-"
    // passed below does not show in the serials.
    sql(QStringLiteral("ALTER SEQUENCE SERIALE_COUNTER RESTART WITH 124"));
    EXPECT_EQ(m.GeneraSeriali(QStringLiteral("P-"), 0), QStringList());
    // Starting at 125 also proves that the request for zero serials just before left the counter
    // alone.
    EXPECT_EQ(m.GeneraSeriali(QStringLiteral("P-"), 3),
              (QStringList{QStringLiteral("00000125"), QStringLiteral("00000126"), QStringLiteral("00000127")}));
    QString seriale;
    // 128 follows the block 125 to 127, so the counter moved by exactly three.
    EXPECT_EQ(m.GeneraSeriale(QString(), seriale), QStringLiteral("00000128"));
}

TEST_F(Seriali, NumericSerialFailsWithoutItsCounter)
{
    warf::TDataModuleLert& m = modulo();
    // Starts from an old value on purpose: the argument must be emptied even when the call throws,
    // or a caller that catches the error could go on with a stale serial.
    QString seriale = QStringLiteral("vecchio");
    EXPECT_THROW(m.GeneraSeriale(QString(), seriale), plat::DbError);
    EXPECT_TRUE(seriale.isEmpty());
}

TEST_F(Seriali, VirtualSerialForms)
{
    // The four fields in braces open the virtual serial, joined without separators. After them
    // come a "0", the extension and seven digits: U, P24, MOD, BLU, 0, M, 0000001.
    articolo(QStringLiteral("MAGLIA"), QStringLiteral("M"), QStringLiteral("Maglia"),
             {QStringLiteral("U"), QStringLiteral("P24"), QStringLiteral("MOD"), QStringLiteral("BLU")});
    articolo(QStringLiteral("GONNA"), QString(), QStringLiteral("Gonna"),
             {QStringLiteral("D"), QStringLiteral("P24"), QStringLiteral("G1"), QStringLiteral("NERO")});
    // The generator does not exist yet: the first call creates it.
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = 'SERIALIVIRTUALI'")),
              QStringLiteral("0"));
    {
        warf::TDataModuleLert& m = modulo();
        QString s;
        EXPECT_EQ(m.GeneraSerialeVirtuale(QStringLiteral("MAGLIA"), QStringLiteral("M"), QStringLiteral("DDT1"), s),
                  QStringLiteral("UP24MODBLU0M0000001"));
        EXPECT_EQ(m.GeneraSerialeVirtuale(QStringLiteral("MAGLIA"), QStringLiteral("M"), QStringLiteral("DDT1"), s),
                  QStringLiteral("UP24MODBLU0M0000002"));
        // An article without extension is found by the empty one.
        EXPECT_EQ(m.GeneraSerialeVirtuale(QStringLiteral("GONNA"), QString(), QStringLiteral("DDT1"), s),
                  QStringLiteral("DP24G1NERO00000003"));
        // Not in ANAMAG: empty, and the number is spent.
        EXPECT_EQ(m.GeneraSerialeVirtuale(QStringLiteral("ASSENTE"), QString(), QStringLiteral("DDT1"), s), QString());
        EXPECT_EQ(m.GeneraSerialeVirtuale(QStringLiteral("MAGLIA"), QStringLiteral("S"), QStringLiteral("DDT1"), s), QString());
    }
    // A step of 0 reads the generator without moving it. Three serials and two calls that returned
    // empty make 5.
    EXPECT_EQ(val(QStringLiteral("SELECT GEN_ID(SERIALIVIRTUALI, 0) FROM RDB$DATABASE")), QStringLiteral("5"));

    struct Caso {
        const char* tipoBarcode;
        const char* pers;
        const char* riass;
        const char* lanci;
        const char* articolo;
        const char* linea;
        const char* atteso;
    };
    // BAG ignores the article's fields and works for codes this test does not register: ABC123 is
    // followed by six X, while the twelve-character code is kept whole and followed by two. The
    // match is case-sensitive, so "bag" gives the normal form. In the other rows the first digit
    // becomes 1 only when PersNumSerieBarcode is "1" and the line occurs in the second memo but
    // not in the first.
    const Caso casi[] = {
        {"BAG", "1", "DDT1", "", "ABC123", "DDT1", "B0XXABC123XXXXXX0000042"},
        {"BAG", nullptr, nullptr, nullptr, "ABCDEFGHIJKL", "DDT1", "B0XXABCDEFGHIJKLXX0000042"},
        {"bag", nullptr, nullptr, nullptr, "MAGLIA", "DDT1", "UP24MODBLU0M0000042"},
        {nullptr, "1", "DDT1 DDT2", "DDT1", "MAGLIA", "DDT1", "UP24MODBLU0M0000042"},  // both memos: "0" wins
        {nullptr, "1", "DDT2", "XDDT1X", "MAGLIA", "DDT1", "UP24MODBLU0M1000042"},     // part of a longer code
        {nullptr, "1", "DDT2", "DDT3", "MAGLIA", "DDT1", "UP24MODBLU0M0000042"},
        {nullptr, "1", "DDT1", "", "MAGLIA", "", "UP24MODBLU0M0000042"},
        {nullptr, "0", "", "DDT1", "MAGLIA", "DDT1", "UP24MODBLU0M0000042"},
    };
    for (const Caso& c : casi) {
        sql(QStringLiteral("DELETE FROM TABX"));
        if (c.tipoBarcode) impostazione(QStringLiteral("TipoBarcode"), QString::fromLatin1(c.tipoBarcode));
        if (c.pers) impostazione(QStringLiteral("PersNumSerieBarcode"), QString::fromLatin1(c.pers));
        // The two lists of lines are stored in MEMO, so they are inserted directly instead of
        // through impostazione(). An empty string still creates a row, a nullptr creates none.
        if (c.riass)
            sql(QStringLiteral("INSERT INTO TABX (CODICE, NOME, MEMO) VALUES (GEN_ID(CODICETABXCOUNTER, 1), "
                               "'LineeRiassPersNumSerieBarcode', '%1')").arg(QString::fromLatin1(c.riass)));
        if (c.lanci)
            sql(QStringLiteral("INSERT INTO TABX (CODICE, NOME, MEMO) VALUES (GEN_ID(CODICETABXCOUNTER, 1), "
                               "'LineeLanciPersNumSerieBarcode', '%1')").arg(QString::fromLatin1(c.lanci)));
        // 41 makes the next number 42, the 0000042 that ends the expected serials.
        sql(QStringLiteral("ALTER SEQUENCE SERIALIVIRTUALI RESTART WITH 41"));
        // The number 1000042 shows the rule replacing the first digit of
        // the seven.
        warf::TDataModuleLert& m = modulo();
        QString s;
        EXPECT_EQ(m.GeneraSerialeVirtuale(QString::fromLatin1(c.articolo), QStringLiteral("M"),
                                          QString::fromLatin1(c.linea), s),
                  QString::fromLatin1(c.atteso))
            << c.articolo << " " << c.linea;
    }
}

// ---- Serial labels on a private print server

class EtichetteSeriali : public testing_support::SuiteServerStampaSu<ArchivioColli> {
protected:
    // Two queues, so that a label sent to the default printer instead of the chosen one can be
    // told apart.
    static void SetUpTestSuite() { AvviaServer({"Zebra1", "Zebra2"}); }

    void SetUp() override
    {
        SuiteServerStampaSu::SetUp();
        // A skip raised in the base SetUp() only leaves that function. Without this return the
        // inserts below would still run.
        if (IsSkipped()) return;
        // S100 has an extension and this lot, S200 has neither: the labels below need both kinds.
        sql(QStringLiteral("INSERT INTO LOTTI (ID, CODICELOTTO, DATASCADENZA) VALUES (7, 'L2024', '2026-05-31')"));
        sql(QStringLiteral("INSERT INTO SERIALI (SERIALE, CODICEARTICOLO, ESTENSIONE, DATACREAZIONE, IDLOTTO) "
                           "VALUES ('S100', 'MAGLIA', 'M', '2024-03-15', 7)"));
        sql(QStringLiteral("INSERT INTO SERIALI (SERIALE, CODICEARTICOLO, DATACREAZIONE) VALUES ('S200', 'GONNA', '2024-01-02')"));
        articolo(QStringLiteral("MAGLIA"), QStringLiteral("M"), QStringLiteral("Maglia blu"));
        // Same article with another extension: the label of S100 must take its description from
        // the M row, not from this one.
        articolo(QStringLiteral("MAGLIA"), QStringLiteral("S"), QStringLiteral("Maglia piccola"));
        articolo(QStringLiteral("GONNA"), QString(), QStringLiteral("Gonna nera"));
    }

    // The template in "report/SERIALE-LOTTO.TXT": found whatever the case.
    void modello(const QByteArray& testo)
    {
        QDir(inst.programFolder()).mkpath(QStringLiteral("report"));
        QFile f(inst.programFolder() + QStringLiteral("report/SERIALE-LOTTO.TXT"));
        // A failed ASSERT leaves only this helper, not the test that called it. The text is on
        // disk once the file object is destroyed at the end of the function.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(testo);
    }

    // Returns the text of the ErroreDocumento raised by the print, or an empty string when nothing
    // is raised. An exception of another type goes through and fails the test. The lot is not
    // asked for.
    QString errore(warf::TDataModuleLert& m, const QString& seriale, const QString& stampante, bool appunti = false)
    {
        try {
            m.StampaSeriale(seriale, stampante, appunti, false);
        } catch (const warf::ErroreDocumento& e) {
            return e.text();
        }
        return QString();
    }
};

// The serial's tag appears twice, to show that each occurrence is replaced. The lines end in a
// bare LF and the last one has no ending, while the printed text has CR LF after both.
const QByteArray kModello = "^XA<ARTICOLO>|<ESTENSIONE>|<DESCRIZIONE>\n^FD<SERIALE> <SERIALE>|<DATACREAZIONE>|<LOTTO>|"
                            "<DATASCADENZA>^XZ";

TEST_F(EtichetteSeriali, OneRawJobWithTheTagsReplacedOnTheChosenQueue)
{
    modello(kModello);
    // The default is set to the queue that must stay empty.
    ASSERT_TRUE(pp::setDefaultPrinter(QStringLiteral("Zebra2")));
    const QString predefinita = pp::defaultPrinter();
    warf::TDataModuleLert& m = moduloConBinDir();

    // The printer is given as name, driver and port, and the name differs in case from the queue:
    // the job still has to reach Zebra1. The two flags ask for the clipboard copy and leave out
    // the lot, so both lot fields stay empty although S100 has one.
    m.StampaSeriale(QStringLiteral("S100"), QStringLiteral("zebra1,Local Raw Printer,nastro:x"), true, false);
    const QByteArray senzaLotto = "^XAMAGLIA|M|Maglia blu\r\n^FDS100 S100|15/03/2024||^XZ\r\n";
    EXPECT_EQ(cups_->waitOutput(QStringLiteral("Zebra1"), senzaLotto.size()), senzaLotto);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromLatin1(senzaLotto));

    m.StampaSeriale(QStringLiteral("S100"), QStringLiteral("Zebra1"), false, true);
    const QByteArray conLotto = "^XAMAGLIA|M|Maglia blu\r\n^FDS100 S100|15/03/2024|L2024|31/05/2026^XZ\r\n";
    // The queue's output accumulates over the jobs, so each check compares everything printed so
    // far and waits for the total size.
    EXPECT_EQ(cups_->waitOutput(QStringLiteral("Zebra1"), senzaLotto.size() + conLotto.size()), senzaLotto + conLotto);
    // A serial without lot: its article, no extension, empty lot even when asked.
    m.StampaSeriale(QStringLiteral("S200"), QStringLiteral("Zebra1"), false, true);
    const QByteArray gonna = "^XAGONNA||Gonna nera\r\n^FDS200 S200|02/01/2024||^XZ\r\n";
    EXPECT_EQ(cups_->waitOutput(QStringLiteral("Zebra1"), senzaLotto.size() + conLotto.size() + gonna.size()),
              senzaLotto + conLotto + gonna);
    // One job for each StampaSeriale call, not one for each line or tag.
    EXPECT_EQ(pp::jobs(QStringLiteral("Zebra1")).size(), 3u);
    EXPECT_TRUE(pp::jobs(QStringLiteral("Zebra2")).empty());
    EXPECT_EQ(pp::defaultPrinter(), predefinita);
}

TEST_F(EtichetteSeriali, FailuresRaiseTheirTextsAndLeaveTheDefaultPrinter)
{
    ASSERT_TRUE(pp::setDefaultPrinter(QStringLiteral("Zebra2")));
    warf::TDataModuleLert& m = moduloConBinDir();
    // The message spells the path this way, whatever the case of the file that modello() writes.
    const QString percorso = inst.programFolder() + QStringLiteral("Report/Seriale-lotto.txt");
    QGuiApplication::clipboard()->setText(QStringLiteral("vecchio"));
    // No template exists yet and the error is still about the serial, so the serial is looked up
    // before the file. The next checks go on in the same manner: template, printer name, then raw
    // support.
    EXPECT_EQ(errore(m, QStringLiteral("X"), QStringLiteral("Zebra1"), true), QStringLiteral("Seriale \"X\" non trovato"));
    // The old clipboard text is gone although the print failed, so it cannot be pasted as if it
    // were the new label.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString());
    EXPECT_EQ(errore(m, QStringLiteral("S100"), QStringLiteral("Zebra1")),
              QStringLiteral("File report\r\"") + percorso + QStringLiteral("\"\rnon trovato"));
    modello(kModello);
    EXPECT_EQ(errore(m, QStringLiteral("S100"), QString()), QStringLiteral("Manca l'impostazione della stampante"));

    // A printer the spooler cannot take raw data for (every queue of the
    // private server takes them, so one it does not know).
    const QString assente = QStringLiteral("Assente,Driver,porta");
    // The message quotes the whole printer string, driver and port included, not just the queue
    // name.
    EXPECT_EQ(errore(m, QStringLiteral("S100"), assente),
              QStringLiteral("La stampante selezionata\r") + assente + QStringLiteral("\rnon supporta i comandi Escape"));
    EXPECT_EQ(pp::defaultPrinter(), QStringLiteral("Zebra2"));
    EXPECT_TRUE(pp::jobs(QStringLiteral("Zebra2")).empty());
}

} // namespace
