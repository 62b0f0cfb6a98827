// The serial check of an incoming note: the stops of the first steps, the
// repeated serials, the quantity and value comparison, and the value
// regularisation with its refusals, a failing update and a failing read.
#include <gtest/gtest.h>

#include "picking/seriali/CheckSerialiForm.h"
#include "platform/ui/Messages.h"
#include "testing/documents/ArchivioSerialiRighe.h"

using namespace warf;

namespace {

// The fixture gives each test one incoming note whose rows and serials are written straight into
// the tables, then drives the form through its buttons and reads back the memo, the messages and
// the database. rigaSer and ser are public because the case table calls them through a
// CheckSeriali reference, which C++ refuses for protected members of a base class.
class CheckSeriali : public testing_support::ArchivioSerialiRighe {
protected:
    void SetUp() override
    {
        ArchivioSerialiRighe::SetUp();
        // The base set-up has to run first; the number kept here is the one rigaSer writes its
        // rows under and apri opens.
        nota_ = nota(true);
    }

public:
    // A row of the incoming note (a null serial when empty).
    void rigaSer(int nriga, double quantita, double importo, const QString& seriale)
    {
        // The values go in with one arg call, which replaces the placeholders in a single pass, so
        // a percent sign inside a serial is not taken for another placeholder. The quantity is
        // written with four decimals and the amount with two; finer test values would be rounded
        // here.
        sql(QStringLiteral("INSERT INTO RIGHEDDTCAR (CODICEDOCUMENTO, NRIGA, CODICEARTICOLO, QUANTITAINCIFRE, IMPORTO, "
                           "SERIALE) VALUES (%1, %2, 'ART1', %3, %4, %5)")
                .arg(QString::number(nota_), QString::number(nriga), QString::number(quantita, 'f', 4),
                     QString::number(importo, 'f', 2), t(seriale)));
    }
    // A serial with its quantity and initial value (VALORE_TMP 1,5).
    void ser(const QString& seriale, double quantita, double valore, int chiuso = 0)
    {
        // VALORE_TMP gets a fixed 1.5 so that a test can tell whether a write to VALORE_INIZIALE
        // touched this column as well.
        sql(QStringLiteral("INSERT INTO SERIALI (ID, SERIALE, CODICEARTICOLO, QUANTITA, VALORE_INIZIALE, VALORE_TMP, "
                           "V_CHIUSO) VALUES (GEN_ID(IDSERIALICOUNTER, 1), '%1', 'ART1', %2, %3, 1.5, %4)")
                .arg(seriale, QString::number(quantita, 'f', 4), QString::number(valore, 'f', 4), QString::number(chiuso)));
    }
protected:
    std::unique_ptr<TCheckSerialiForm> apri(const QString& tipo = QStringLiteral("DCAR"))
    {
        return std::make_unique<TCheckSerialiForm>(nullptr, modulo(), QString::number(nota_), tipo);
    }
    static QStringList memo(TCheckSerialiForm& f)
    {
        // Splitting an empty text gives a list with one empty string, not an empty list, so the
        // empty memo is handled apart and compares equal to {}.
        const QString t = f.MemoRiepilogo->toPlainText();
        return t.isEmpty() ? QStringList() : t.split(QLatin1Char('\n'));
    }
    double valore(const QString& seriale, const char* colonna = "VALORE_INIZIALE")
    {
        return numero(QStringLiteral("SELECT %1 FROM SERIALI WHERE SERIALE = '%2'").arg(QLatin1String(colonna), seriale));
    }

    qint64 nota_ = 0;
    // Collects the messages shown and hands out the queued answers. An answer has to be queued
    // before the click that asks for it, and clear() comes before a step so that texts() holds
    // just the messages of that step.
    plat::ScriptedMessages msg;
};

} // namespace

TEST_F(CheckSeriali, EachStepStopsOnItsOwnFinding)
{
    // A case holds the data it writes, the memo lines expected in their order and the one message
    // that ends the check. The first three cases stop before any memo line; the later ones write
    // lines and close with a summary message.
    const struct {
        const char* caso;
        std::function<void(CheckSeriali&)> righe;
        QStringList memo;
        QString messaggio;
    } casi[] = {
        {"no row with a quantity", [](CheckSeriali& c) { c.rigaSer(1, 0, 0, "A"); }, {},
         "Non sono state trovate righe con quantità"},
        {"no serial", [](CheckSeriali& c) { c.rigaSer(1, 2, 10, ""); }, {}, "Non sono state trovate righe con seriali"},
        {"not every row", [](CheckSeriali& c) { c.rigaSer(1, 2, 10, "A"); c.rigaSer(2, 1, 10, ""); }, {},
         "Non tutte le righe con quantità hanno un seriale assegnato"},
        // Rows written out of their order still list in row order; no
        // quantity or value line follows, though the serials are unknown.
        {"repeated serial",
         [](CheckSeriali& c) {
             for (int n : {9, 5, 2}) c.rigaSer(n, 1, 1, "X");
             c.rigaSer(1, 1, 1, "Y");
             // Y stands on rows 1 and 3, but row 3 has quantity 0 and does not count as a
             // repetition, so the expected memo has no line for Y.
             c.rigaSer(3, 0, 1, "Y");
             c.rigaSer(8, 1, 1, "Z");
             c.rigaSer(4, 1, 1, "Z");
         },
         {"Seriale \"X\" ripetuto su più righe (2,5,9)", "Seriale \"Z\" ripetuto su più righe (4,8)"},
         "Rilevate anomalie"},
        // The row of quantity 0 passes the counts and the repetition, and
        // is compared: quantity 0 and value 0 against 3 and 5.
        {"a row of quantity 0 is compared",
         [](CheckSeriali& c) { c.ser("A", 3, 5); c.rigaSer(1, 3, 15, "A"); c.rigaSer(2, 0, 0, "A"); },
         {"Seriale \"A\" con quantità impropria rispetto al documento", "Seriale \"A\" con valore improprio rispetto al documento"},
         "Rilevate anomalie"},
        {"a serial missing from the serials",
         [](CheckSeriali& c) { c.rigaSer(1, 2, 10, "NESSUNO"); },
         {"Seriale \"NESSUNO\" con quantità impropria rispetto al documento",
          "Seriale \"NESSUNO\" con valore improprio rispetto al documento"},
         "Rilevate anomalie"},
        // 20,00 / 3 is 6,667 to three decimals: the serial's 6,6667 differs.
        {"value to three decimals", [](CheckSeriali& c) { c.ser("V", 3, 6.6667); c.rigaSer(1, 3, 20, "V"); },
         {"Seriale \"V\" con valore improprio rispetto al documento"}, "Rilevate anomalie"},
        {"all agree", [](CheckSeriali& c) { c.ser("OK", 2, 5); c.rigaSer(1, 2, 10, "OK"); },
         {"Nessuna anomalia riscontrata"}, "Elaborazione terminata"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        // The cases share one note, so rows or serials left by the case before would change the
        // counts and repetitions of the next.
        sql(QStringLiteral("DELETE FROM RIGHEDDTCAR"));
        sql(QStringLiteral("DELETE FROM SERIALI"));
        c.righe(*this);
        auto f = apri();
        // The text put in beforehand shows that the check empties the memo even when it stops at
        // one of its first steps, where the expected memo is empty.
        f->MemoRiepilogo->setPlainText(QStringLiteral("prima"));
        msg.clear();
        f->ButtonCheck->click();
        EXPECT_EQ(memo(*f), c.memo);
        EXPECT_EQ(msg.texts(), QStringList({c.messaggio}));
    }
}

TEST_F(CheckSeriali, RegularisationWritesTheRoundedRowValueOnce)
{
    ser("V", 3, 6.6667);
    rigaSer(1, 3, 20, "V");
    auto f = apri();
    // No check has run on this form yet, so its list of value anomalies is empty and the button
    // answers with a message instead of the question.
    f->ButtonRegolarizza->click();
    EXPECT_EQ(msg.texts(), QStringList({"Nessun seriale con valori da regolarizzare"}));
    f->ButtonCheck->click();
    ASSERT_EQ(f->AnomalieValore.size(), 1u);

    // No: nothing changes, and the anomaly stays for a later Yes.
    msg.clear();
    msg.answer(plat::mrNo);
    f->ButtonRegolarizza->click();
    EXPECT_EQ(msg.texts(), QStringList({"Avviare la regolarizzazione valori per 1 seriali?"}));
    EXPECT_DOUBLE_EQ(valore("V"), 6.6667);

    msg.clear();
    msg.answer(plat::mrYes);
    f->ButtonRegolarizza->click();
    EXPECT_EQ(msg.texts(), QStringList({"Avviare la regolarizzazione valori per 1 seriali?", "Elaborazione completata"}));
    EXPECT_EQ(memo(*f), QStringList({"Valore seriale \"V\" regolarizzato (portato da 6,6667 a 6,667)"}));
    EXPECT_DOUBLE_EQ(valore("V"), 6.667);
    // The regularisation writes VALORE_INIZIALE alone: VALORE_TMP still has the 1.5 given by ser.
    EXPECT_DOUBLE_EQ(valore("V", "VALORE_TMP"), 1.5);
    msg.clear();
    // A completed run leaves its list empty, so a second click asks nothing and writes nothing
    // until another check fills it.
    f->ButtonRegolarizza->click();
    EXPECT_EQ(msg.texts(), QStringList({"Nessun seriale con valori da regolarizzare"}));
    // A new check finds nothing left.
    msg.clear();
    f->ButtonCheck->click();
    EXPECT_EQ(memo(*f), QStringList({"Nessuna anomalia riscontrata"}));
}

TEST_F(CheckSeriali, ASerialWithClosedValuesStopsTheWholeRegularisation)
{
    ser("APERTO", 1, 1);
    ser("CHIUSO", 1, 1, 1);
    // The rows give unit values 2 and 3 against the stored 1, so both serials differ, but only
    // CHIUSO has V_CHIUSO at 1. The refusal takes the place of the question, and APERTO keeps its
    // value too.
    rigaSer(1, 1, 2, "APERTO");
    rigaSer(2, 1, 3, "CHIUSO");
    auto f = apri();
    f->ButtonCheck->click();
    msg.clear();
    f->ButtonRegolarizza->click();
    EXPECT_EQ(msg.texts(),
              QStringList({"Regolarizzazione non consentita: il seriale \"CHIUSO\" ha la chiusura valori settata"}));
    EXPECT_DOUBLE_EQ(valore("APERTO"), 1);
    EXPECT_DOUBLE_EQ(valore("CHIUSO"), 1);
}

TEST_F(CheckSeriali, AFailedRegularisationKeepsNoValueAndNoLine)
{
    ser("PRIMO", 1, 1);
    ser("SECONDO", 1, 1);
    rigaSer(1, 1, 2, "PRIMO");
    rigaSer(2, 1, 3, "SECONDO");
    sql(QStringLiteral("CREATE EXCEPTION E_PROVA 'valore rifiutato'"));
    // The trigger lets the update of PRIMO pass and refuses that of SECONDO. PRIMO can still read
    // 1 at the end only if the updates stand or fall together.
    sql(QStringLiteral("CREATE TRIGGER T_PROVA FOR SERIALI BEFORE UPDATE AS BEGIN "
                       "IF (NEW.SERIALE = 'SECONDO') THEN EXCEPTION E_PROVA; END"));
    auto f = apri();
    f->ButtonCheck->click();
    msg.clear();
    msg.answer(plat::mrYes);
    f->ButtonRegolarizza->click();
    ASSERT_EQ(msg.texts().size(), 2);
    EXPECT_TRUE(msg.texts()[1].startsWith("Errore interno durante la regolarizzazione valori seriali"));
    EXPECT_TRUE(msg.texts()[1].contains("valore rifiutato"));
    EXPECT_EQ(msg.shown()[1].type, plat::MsgType::Error);
    EXPECT_TRUE(memo(*f).isEmpty());
    EXPECT_DOUBLE_EQ(valore("PRIMO"), 1);
    EXPECT_DOUBLE_EQ(valore("SECONDO"), 1);
    msg.clear();
    // The failure also empties the list: a retry needs a new check and cannot start from the old
    // findings.
    f->ButtonRegolarizza->click();
    EXPECT_EQ(msg.texts(), QStringList({"Nessun seriale con valori da regolarizzare"}));
}

TEST_F(CheckSeriali, AFailingReadIsShownAndTheWindowStaysUsable)
{
    ser("V", 3, 6.6667);
    rigaSer(1, 3, 20, "V");
    // The column goes before the form is opened, yet the one message expected comes from the
    // check: opening the form does not read the serials. The column name in the message shows that
    // the database's own error text is passed on.
    sql(QStringLiteral("ALTER TABLE SERIALI DROP V_CHIUSO"));
    auto f = apri();
    f->ButtonCheck->click();
    ASSERT_EQ(msg.texts().size(), 1);
    EXPECT_TRUE(msg.texts()[0].startsWith("Errore interno"));
    EXPECT_TRUE(msg.texts()[0].contains("V_CHIUSO"));
    EXPECT_TRUE(f->AnomalieValore.empty());
    msg.clear();
    f->ButtonRegolarizza->click();
    EXPECT_EQ(msg.texts(), QStringList({"Nessun seriale con valori da regolarizzare"}));
    EXPECT_TRUE(f->ButtonCheck->isEnabled());
}

TEST_F(CheckSeriali, APurchaseInvoiceIsReadFromItsOwnRows)
{
    // The invoice takes the same number as the note, which has no rows here. Reading the note's
    // rows by mistake would therefore stop at the missing quantities with an empty memo, while the
    // invoice row gives 10 / 2 = 5 and agrees with F1.
    sql(QStringLiteral("INSERT INTO FATTURECAR (ID, LINEA, DATADOCUMENTO) VALUES (%1, 'FCAR1', '2024-07-01')").arg(nota_));
    sql(QStringLiteral("INSERT INTO RIGHEFATTURECAR (CODICEFATTURA, NRIGA, CODICEARTICOLO, QUANTITA, IMPORTO, SERIALE) "
                       "VALUES (%1, 1, 'ART1', 2, 10, 'F1')")
            .arg(nota_));
    ser("F1", 2, 5);
    auto f = apri(QStringLiteral("FCAR"));
    f->ButtonCheck->click();
    EXPECT_EQ(memo(*f), QStringList({"Nessuna anomalia riscontrata"}));
}
