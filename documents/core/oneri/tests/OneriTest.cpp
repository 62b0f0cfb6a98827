// The charges of goods bought: the calculator of a header's percentage and
// the charges assigned to the rows of an incoming note or purchase invoice.
#include <gtest/gtest.h>

#include "documents/core/lert/tests/ArchivioDocumenti.h"
#include "documents/core/oneri/Oneri.h"
#include "documents/core/tags/TagNote.h"
#include "platform/ui/Messages.h"
#include "testing/core/Schermate.h"

using namespace warf;

// Walks one calculator through both directions, then through the two refusals of OK and an
// accepted percentage.
TEST(PercOneri, PercentageAndChargesFollowEachOtherAndOkNeedsANumber)
{
    // Collects the warnings, so that the clicks on OK need no user and the texts can be compared
    // afterwards.
    plat::ScriptedMessages msgs;
    TPercOneriForm f;
    f.EditValoreMerce->setText(QStringLiteral("1000,00"));
    f.EditValoreOneri->setText(QStringLiteral("50,00"));
    f.ButtonRicalcola->click();
    EXPECT_EQ(f.EditPercOneri->text(), QStringLiteral("5,00"));
    f.EditPercOneri->setText(QString());
    // DigitaTesto stands for the user's typing and sets off the recalculation; the setText before
    // it does not. The charges become 10 * 1000 / 100 = 100,00.
    testing_support::DigitaTesto(f.EditPercOneri, QStringLiteral("10"));
    EXPECT_EQ(f.EditValoreOneri->text(), QStringLiteral("100,00"));
    // A typed point is the decimal comma.
    f.EditPercOneri->clear();
    // Two effects are checked: the point becomes a comma, and the charges follow as 2,5 * 1000 /
    // 100 = 25,00.
    testing_support::DigitaTesto(f.EditPercOneri, QStringLiteral("2.5"));
    EXPECT_EQ(f.EditPercOneri->text(), QStringLiteral("2,5"));
    EXPECT_EQ(f.EditValoreOneri->text(), QStringLiteral("25,00"));
    // No goods: no percentage, whatever the charges.
    f.EditValoreMerce->setText(QStringLiteral("0,00"));
    f.ButtonRicalcola->click();
    EXPECT_EQ(f.EditPercOneri->text(), QStringLiteral("0,00"));
    // Text that is not a number counts as goods of zero, so the result is again 0,00.
    f.EditValoreMerce->setText(QStringLiteral("abc"));
    f.ButtonRicalcola->click();
    EXPECT_EQ(f.EditPercOneri->text(), QStringLiteral("0,00"));

    f.EditPercOneri->clear();
    f.ButtonOk->click();
    f.EditPercOneri->setText(QStringLiteral("x1"));
    f.ButtonOk->click();
    EXPECT_EQ(msgs.texts(), (QStringList{QStringLiteral("Attenzione: nessuna percentuale oneri impostata"),
                                         QStringLiteral("Attenzione: inserire un valore numerico valido per la percentuale oneri")}));
    // Both refusals must leave the result unset, otherwise the dialog would have closed with an
    // invalid percentage.
    EXPECT_EQ(f.modalResult(), plat::mrNone);
    f.EditPercOneri->setText(QStringLiteral("3,5"));
    f.ButtonOk->click();
    EXPECT_EQ(f.modalResult(), plat::mrOk);
    testing_support::saveScreenshot(&f, QStringLiteral("PercOneriForm"));

    // The old tag is found whatever its case and removed where it stood, which leaves two spaces,
    // while the new one goes to the end.
    QString note = QStringLiteral("ritiro <perconeri=2> al mattino");
    ScriviPercOneriTestata(note, QStringLiteral("3,5"));
    EXPECT_EQ(note, QStringLiteral("ritiro  al mattino<PERCONERI=3,5>"));
}

TEST(TagValore, FoundWithTheCaseTheCallerAsksAndReplacedInPlace)
{
    using namespace tagnote;
    EXPECT_EQ(CercaTagValore(QStringLiteral("a <PercOneri=12,50> b"), QStringLiteral("PercOneri"), Qt::CaseSensitive).valore,
              QStringLiteral("12,50"));
    // With Qt::CaseSensitive a tag spelled in lower case is not found, which keeps header and row
    // spellings apart.
    EXPECT_FALSE(CercaTagValore(QStringLiteral("<perconeri=1>"), QStringLiteral("PercOneri"), Qt::CaseSensitive).trovato);
    // A tag without its closing bracket runs to the end of the text.
    const TagValore aperto = CercaTagValore(QStringLiteral("x <PercOneri=7"), QStringLiteral("PercOneri"), Qt::CaseSensitive);
    EXPECT_EQ(aperto.testo, QStringLiteral("<PercOneri=7"));
    EXPECT_EQ(aperto.valore, QStringLiteral("7"));
    struct Caso {
        const char* prima;
        const char* dopo;
    };
    // An empty note gets the bare tag, and other text gets a carriage return before it. Existing
    // tags are replaced where they stand, each occurrence of them, and an unclosed tag comes out
    // closed.
    for (const Caso& c : {Caso{"", "<PercOneri=3>"}, Caso{"urgente", "urgente\r<PercOneri=3>"},
                          Caso{"<PercOneri=5> e <PercOneri=5>", "<PercOneri=3> e <PercOneri=3>"},
                          Caso{"fine <PercOneri=5", "fine <PercOneri=3>"}}) {
        QString note = QString::fromLatin1(c.prima);
        SettaTagValore(note, QStringLiteral("PercOneri"), QStringLiteral("3"));
        EXPECT_EQ(note, QString::fromLatin1(c.dopo)) << c.prima;
    }
}

namespace {

// Writes rows straight into the document tables and reads their notes back. Rows have to be in
// place before a dialog is built, since its constructor computes the current state.
class GestioneOneri : public DocumentiConArticoli {
protected:
    // The amount is passed as SQL text, so "NULL" is a possible value, and a null note pointer is
    // stored as NULL. testata names the column that links the row to its document.
    void riga(const char* tabella, const char* testata, int id, int n, const char* importo, const char* note)
    {
        sql(QStringLiteral("INSERT INTO %1 (%2, NRIGA, IMPORTO, NOTE) VALUES (%3, %4, %5, %6)")
                .arg(QString::fromLatin1(tabella), QString::fromLatin1(testata))
                .arg(id)
                .arg(n)
                .arg(QString::fromLatin1(importo), note ? QStringLiteral("'%1'").arg(QString::fromUtf8(note)) : QStringLiteral("NULL")));
    }
    void rigaNota(int n, const char* importo, const char* note) { riga("RIGHEDDTCAR", "CODICEDOCUMENTO", 7, n, importo, note); }
    // Reads the stored note from the database, so a check sees what was written and not what the
    // dialog holds.
    QString nota(int n)
    {
        return val(QStringLiteral("SELECT NOTE FROM RIGHEDDTCAR WHERE CODICEDOCUMENTO = 7 AND NRIGA = %1").arg(n));
    }
};

} // namespace

// Each case gets a document of its own, so its rows do not mix with those of the earlier cases.
TEST_F(GestioneOneri, CurrentStateOfTheRowsWithAmount)
{
    struct Caso {
        std::vector<std::pair<const char*, const char*>> righe;  // amount, note
        const char* percentuale;
        const char* valore;
    };
    // Case one: 105 + 200 * 1,05005 = 315,01, with 5 and 5,005 counted as equal. Case two: 105 +
    // 106 = 211,00. Cases three and four hold the same two rows in opposite order, and only the
    // tagged row first gives a mixed state. In the last, "abc" counts as no percentage, and the
    // rows with amount 0 or NULL are not read, so their 9 is ignored.
    const Caso casi[] = {
        {{{"100", "<PercOneri=5>"}, {"200", "x <PercOneri=5,005>"}}, "5", "315,01"},
        {{{"100", "<PercOneri=5>"}, {"100", "<PercOneri=6>"}}, "Percentuali varie", "211,00"},
        {{{"100", "<PercOneri=5>"}, {"100", "senza"}}, "Percentuali varie", "105,00"},
        {{{"100", "senza"}, {"100", "<PercOneri=5>"}}, "5", "105,00"},
        {{{"100", "<PercOneri=abc>"}, {"0", "<PercOneri=9>"}, {"NULL", "<PercOneri=9>"}}, "0", "0,00"},
    };
    int id = 0;
    for (const Caso& c : casi) {
        ++id;
        int n = 0;
        for (const auto& [importo, note] : c.righe) riga("RIGHEDDTCAR", "CODICEDOCUMENTO", id, ++n, importo, note);
        dm_ = nullptr;  // a module of its own sees the rows just written
        TGestioneOneriForm f(nullptr, cella(), QString::number(id), 1);
        EXPECT_EQ(f.EditPercCorrente->text(), QString::fromLatin1(c.percentuale)) << id;
        EXPECT_EQ(f.EditValoreCorrente->text(), QString::fromLatin1(c.valore)) << id;
    }
    // The purchase invoice reads its own rows.
    riga("RIGHEFATTURECAR", "CODICEFATTURA", 1, 1, "1000", "<PercOneri=2>");
    dm_ = nullptr;
    // CreaDaFattura returns a new object and there is no parent to delete it, so the pointer takes
    // ownership. Incoming note 1 exists as well with other rows; 1.020,00, from 1000 * 1,02, shows
    // that the invoice table was read.
    std::unique_ptr<TGestioneOneriForm> fattura(TGestioneOneriForm::CreaDaFattura(nullptr, cella(), QStringLiteral("1")));
    EXPECT_EQ(fattura->EditValoreCorrente->text(), QStringLiteral("1.020,00"));
    testing_support::saveScreenshot(fattura.get(), QStringLiteral("GestioneOneriForm"));
}

// Rows 3 and 4 have no positive amount and must keep their notes through the whole test.
TEST_F(GestioneOneri, AssignsByPercentageOrByValueToTheRowsWithAmountOnly)
{
    rigaNota(1, "100", "urgente");
    rigaNota(2, "200", "<PercOneri=5> controllare <PercOneri=5>");
    rigaNota(3, "0", "zero");
    rigaNota(4, "NULL", nullptr);
    plat::ScriptedMessages msgs;
    {
        TGestioneOneriForm f(nullptr, cella(), QStringLiteral("7"), 1);
        f.ButtonAggiorna->click();
        f.EditPercentuale->setText(QStringLiteral("tre"));
        f.ButtonAggiorna->click();
        EXPECT_EQ(msgs.texts(), (QStringList{QStringLiteral("È necessario impostare una percentuale oneri"),
                                             QStringLiteral("È necessario impostare una percentuale oneri valida")}));
        msgs.clear();
        f.EditPercentuale->setText(QStringLiteral("3"));
        // The answer is queued before the click, because the question is asked and answered within
        // it. After No the note must be unchanged.
        msgs.answer(plat::mrNo);
        f.ButtonAggiorna->click();
        EXPECT_EQ(nota(1), QStringLiteral("urgente"));
        msgs.answer(plat::mrYes);
        f.ButtonAggiorna->click();
        EXPECT_EQ(msgs.texts(), (QStringList{QStringLiteral("Effettuare l'assegnazione?"), QStringLiteral("Effettuare l'assegnazione?")}));
        EXPECT_EQ(f.modalResult(), plat::mrOk);
    }
    EXPECT_EQ(nota(1), QStringLiteral("urgente\r<PercOneri=3>"));
    EXPECT_EQ(nota(2), QStringLiteral("<PercOneri=3> controllare <PercOneri=3>"));
    EXPECT_EQ(nota(3), QStringLiteral("zero"));
    EXPECT_EQ(nota(4), QString());

    msgs.clear();
    // A new dialog reads the notes just written, now 3 on both rows with an amount.
    TGestioneOneriForm f(nullptr, cella(), QStringLiteral("7"), 1);
    f.RadioValore->setChecked(true);
    // The form has not been shown, so isVisible() would be false for both fields; isHidden() tells
    // which one was hidden explicitly.
    EXPECT_TRUE(f.EditPercentuale->isHidden());
    f.ButtonAggiorna->click();
    // Two commas do not make a number, so the text is refused before any question is asked.
    f.EditValore->setText(QStringLiteral("1,2,0"));
    f.ButtonAggiorna->click();
    f.EditValore->setText(QStringLiteral("120"));
    msgs.answer(plat::mrYes);
    f.ButtonAggiorna->click();
    EXPECT_EQ(msgs.texts(), (QStringList{QStringLiteral("È necessario impostare un valore oneri"),
                                         QStringLiteral("È necessario impostare un valore oneri valido"),
                                         QStringLiteral("Effettuare l'assegnazione?")}));
    // The 120 applies to each row in full and is not shared out: (120 / 100 - 1) * 100 = 20,00
    // here, and (120 / 200 - 1) * 100 = -40,00 for row 2.
    EXPECT_EQ(nota(1), QStringLiteral("urgente\r<PercOneri=20,00>"));
    EXPECT_EQ(nota(2), QStringLiteral("<PercOneri=-40,00> controllare <PercOneri=-40,00>"));
}

TEST_F(GestioneOneri, MixedPercentagesAskBeforeOverwritingAndAFailedRowKeepsTheDialogOpen)
{
    rigaNota(1, "100", "<PercOneri=5>");
    rigaNota(2, "100", "<PercOneri=6>");
    rigaNota(3, "100", nullptr);
    sql(QStringLiteral("CREATE EXCEPTION RIGA_BLOCCATA 'riga bloccata'"));
    // The trigger rejects the update of row 2 alone. Rows are written in NRIGA order, so row 1 is
    // already done by then and row 3 is not reached.
    sql(QStringLiteral("CREATE TRIGGER BLOCCA_RIGA FOR RIGHEDDTCAR BEFORE UPDATE AS BEGIN "
                       "IF (NEW.NRIGA = 2) THEN EXCEPTION RIGA_BLOCCATA; END"));
    plat::ScriptedMessages msgs;
    TGestioneOneriForm f(nullptr, cella(), QStringLiteral("7"), 1);
    // 5 and 6 differ by more than the tolerance, which is what brings up the overwrite question
    // below.
    EXPECT_FALSE(f.PercentualeUnica());
    f.EditPercentuale->setText(QStringLiteral("4"));
    msgs.answer(plat::mrYes);
    f.ButtonAggiorna->click();
    // One question and one error; the ASSERT stops the test here if either is missing, since the
    // lines below index both.
    ASSERT_EQ(msgs.texts().size(), 2);
    EXPECT_EQ(msgs.texts()[0], QStringLiteral("Ci sono percentuali oneri varie assegnate. Confermi la sovrascrittura di tutte?"));
    EXPECT_TRUE(msgs.texts()[1].startsWith(QStringLiteral("Errore interno durante l'aggiornamento degli oneri: \r")));
    EXPECT_EQ(msgs.shown()[1].type, plat::MsgType::Error);
    // An unset result means that the dialog has not closed after the failure.
    EXPECT_EQ(f.modalResult(), plat::mrNone);
    // The row before the failure is stored, the others are not.
    EXPECT_EQ(nota(1), QStringLiteral("<PercOneri=4>"));
    EXPECT_EQ(nota(2), QStringLiteral("<PercOneri=6>"));
    EXPECT_EQ(nota(3), QString());
}
