// The three maintenance jobs: the notes of a customer's articles, the
// missing second records, and a column filled with code + extension.
#include <gtest/gtest.h>

#include <memory>

#include "articles/bulk/ManutMagForm.h"
#include "articles/bulk/tests/ArchivioMassivi.h"
#include "framework/ui/register/ApriFinestre.h"
#include "platform/format/Format.h"
#include "platform/ui/Messages.h"

using testing_support::ArchivioMassivi;
using warf::TManutMagForm;

namespace {

// Drives the maintenance window by calling its click handlers directly, without showing it, and
// reads the outcome back from the archive by SQL. The fixture gives each test its own archive and
// its own message collector. The collector both supplies the answers to questions and records the
// texts shown, so an answer has to be queued before the click that asks for it. The first two jobs
// are run again on their own result to show that a second run finds nothing left to do.
class Manutenzione : public ::testing::Test {
protected:
    void SetUp() override { plat::setLibraryFormats(); }
    ArchivioMassivi a;
    plat::ScriptedMessages messaggi;
};

TEST_F(Manutenzione, M01WrapsTheNotesOnceAndLeavesTaggedOnesAlone)
{
    // Only A qualifies for C1: B already carries the tag, in lower case, C has an empty note and D
    // belongs to another customer. That is the count of 1 in the question below.
    a.articolo(QStringLiteral("A"), QString(), QStringLiteral("CLIENTE = 'C1', NOTE = 'nota a'"));
    a.articolo(QStringLiteral("B"), QString(), QStringLiteral("CLIENTE = 'C1', NOTE = 'già <descragg>b'"));
    a.articolo(QStringLiteral("C"), QString(), QStringLiteral("CLIENTE = 'C1', NOTE = ''"));
    a.articolo(QStringLiteral("D"), QString(), QStringLiteral("CLIENTE = 'C2', NOTE = 'altra'"));
    // The customer picker answers C1.
    warf::RegistraApertura(warf::Finestre::RicercaCliente, [](warf::TRichiestaApertura& r) {
        // Stands in for the picker window: the form reads the chosen code from Valori under CODICE
        // once Scelto is true.
        r.Scelto = true;
        r.Valori[QStringLiteral("CODICE")] = QStringLiteral("C1");
    });
    TManutMagForm f(a.modulo());
    // With no customer chosen the job stops at its first message, before any count or question.
    f.M01_ButtonElaboraClick();
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("È necessario specificare un cliente di riferimento")});
    f.M01_ButtonCodiceClienteClick();
    // The opener is registered through a free function, not on the form, so the C1 answer is
    // replaced by an empty one as soon as it has served.
    warf::RegistraApertura(warf::Finestre::RicercaCliente, {});
    EXPECT_EQ(f.M01_EditCodiceCliente->text(), QStringLiteral("C1"));
    messaggi.clear();
    messaggi.answer(plat::mrYes);
    f.M01_ButtonElaboraClick();
    EXPECT_EQ(messaggi.texts(), (QStringList{QStringLiteral("Trovati 1 da elaborare: procedere?"),
                                             QStringLiteral("Elaborazione completata")}));
    // The dash would show a NULL note, so "C=" proves that the empty note stayed an empty string.
    // The sorted subquery gives the list a predictable order.
    EXPECT_EQ(a.sql(QStringLiteral("SELECT LIST(CODICE || '=' || COALESCE(NOTE, '-'), '|') FROM (SELECT CODICE, NOTE FROM "
                                   "ANAMAG ORDER BY CODICE)")),
              QStringLiteral("A=<DESCRAGG>nota a</DESCRAGG>|B=già <descragg>b|C=|D=altra"));
    messaggi.clear();
    // A now carries the tag, so nothing is left to wrap and the job ends without asking.
    f.M01_ButtonElaboraClick();
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Non è stato individuato nessun articolo da elaborare")});
}

TEST_F(Manutenzione, M02AddsTheMissingSecondRecordsOnly)
{
    const int a1 = a.articolo(QStringLiteral("A"), QStringLiteral("S"));
    a.articolo(QStringLiteral("B"));
    // The row takes the id, code and extension of article A, which therefore already has its
    // second record; B has none.
    a.exec(QStringLiteral("INSERT INTO ANAMAG2 (ID, CODICE, ESTENSIONE, INFO7) VALUES (%1, 'A', 'S', 'tenuto')").arg(a1));
    TManutMagForm f(a.modulo());
    messaggi.answer(plat::mrYes);
    f.M02_ButtonElaboraClick();
    EXPECT_EQ(messaggi.texts().back(), QStringLiteral("1 record aggiunti"));
    // The value "tenuto" in A's row shows that the existing record was kept, not rebuilt. B's new
    // record has a NULL extension, like its article.
    EXPECT_EQ(a.sql(QStringLiteral("SELECT LIST(CODICE || ':' || COALESCE(ESTENSIONE, '-') || ':' || COALESCE(INFO7, '-'), ' ') "
                                   "FROM (SELECT * FROM ANAMAG2 ORDER BY CODICE)")),
              QStringLiteral("A:S:tenuto B:-:-"));
    messaggi.clear();
    messaggi.answer(plat::mrYes);
    // A second run still asks and still reports, with a count of zero.
    f.M02_ButtonElaboraClick();
    EXPECT_EQ(messaggi.texts().back(), QStringLiteral("0 record aggiunti"));
}

TEST_F(Manutenzione, M03FillsTheColumnOnlyWhereNothingDifferentIsStored)
{
    // CODICE2 (30 characters) holds the union, NULL, or, in one case, another value.
    struct Caso {
        const char* nome;
        const char* colonna;
        const char* codice2DiB;   // CODICE2 of article B, as SQL
        QString messaggio;        // the first message
        QString atteso;           // CODICE2 of A, B and the long one ("LUNGO": its union) after the run
    };
    // This question is the first message only when the column passes the checks, so the loop uses
    // it to recognise the case that writes.
    const QString domanda = QStringLiteral("Avviare l'elaborazione?");
    const std::vector<Caso> casi = {
        {"equal or null", "CODICE2", "'B'", domanda, "AS|B|LUNGO"},
        {"one different", "CODICE2", "'ALTRO'",
         QStringLiteral("Il campo CODICE2 contiene valori che non corrispondono all'unione CODICE + ESTENSIONE.\r\n"
                        "Questa procedura non è abilitata a sovrascrivere dati esistenti diversi da quelli previsti.\r\n"
                        "Operazione non consentita."),
         "-|ALTRO|-"},
        // INFO2 holds 20 characters, the longest union here 25.
        {"too short", "INFO2", "NULL",
         QStringLiteral("Il campo INFO2 da 20 caratteri non può contenere CODICE + ESTENSIONE perché in 1 o più record la "
                        "concatenazione produce una stringa più lunga"),
         "-|-|-"},
        {"not a column", "NONCE", "NULL", QStringLiteral("Campo NONCE non trovato"), "-|-|-"},
    };
    // A code + extension of 25 characters: more than 23, within CODICE2.
    const QString lungo = QStringLiteral("L").repeated(21) + QStringLiteral("X");
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        ArchivioMassivi& x = a;
        // All cases share the fixture's archive, and the same three codes are inserted again each
        // time.
        x.exec(QStringLiteral("DELETE FROM ANAMAG"));
        x.articolo(QStringLiteral("A"), QStringLiteral("S"));
        // The value goes into the SQL as it stands, so the table writes 'B' with its quotes and
        // NULL without them.
        x.articolo(QStringLiteral("B"), QString(), QStringLiteral("CODICE2 = %1").arg(QString::fromLatin1(c.codice2DiB)));
        // The code has 21 + 1 = 22 characters and the extension 3, so the union has 25: too long
        // for the 20 of INFO2, within the 30 of CODICE2.
        x.articolo(lungo, QStringLiteral("EEE"));
        // A collector for each case makes front() and back() refer to this case's texts alone.
        plat::ScriptedMessages m;
        m.answer(plat::mrYes);
        TManutMagForm f(x.modulo());
        // On a combo that is not editable, setCurrentText ignores a text missing from the list,
        // and NONCE would never reach the form.
        f.M03_ComboCampo->setEditable(true);
        f.M03_ComboCampo->setCurrentText(QString::fromLatin1(c.colonna));
        f.M03_ButtonElaboraClick();
        ASSERT_FALSE(m.texts().isEmpty());
        EXPECT_EQ(m.texts().front(), c.messaggio);
        // The length separates the short codes A and B from the long one, whose code has exactly
        // 22 characters and is read on its own below.
        const QString valori = x.sql(QStringLiteral(
            "SELECT LIST(COALESCE(CODICE2, '-'), '|') FROM (SELECT CODICE2 FROM ANAMAG WHERE CHAR_LENGTH(CODICE) < 22 ORDER BY CODICE)"));
        const QString terzo = x.sql(QStringLiteral("SELECT COALESCE(CODICE2, '-') FROM ANAMAG WHERE CHAR_LENGTH(CODICE) = 22"));
        // The long union is shortened to LUNGO for comparison, giving "AS|B|LUNGO" in the first
        // case. In the second, "-|ALTRO|-" shows that one differing value keeps the whole job from
        // writing, even to the articles whose column was empty.
        EXPECT_EQ(valori + QLatin1Char('|') + (terzo == lungo + QStringLiteral("EEE") ? QStringLiteral("LUNGO") : terzo), c.atteso);
        if (c.messaggio == domanda) EXPECT_EQ(m.texts().back(), QStringLiteral("Elaborazione effettuata"));
    }
}

TEST_F(Manutenzione, TheChosenColumnIsProposedAndStoredAtClosing)
{
    TManutMagForm f(a.modulo());
    // CODICE3 when nothing is stored; the list holds the text columns of at least 20.
    EXPECT_EQ(f.M03_ComboCampo->currentText(), QStringLiteral("CODICE3"));
    // findText returns -1 for a missing entry, so these two lines mean that INFO2 is listed and
    // INFO1 is not.
    EXPECT_GE(f.M03_ComboCampo->findText(QStringLiteral("INFO2")), 0);
    EXPECT_LT(f.M03_ComboCampo->findText(QStringLiteral("INFO1")), 0);
    f.M03_ComboCampo->setCurrentIndex(f.M03_ComboCampo->findText(QStringLiteral("CODICE2")));
    // The choice is written when the window closes, so the table is read only after this.
    f.close();
    // The row has no user, so the choice is not tied to the one who made it.
    EXPECT_EQ(a.sql(QStringLiteral("SELECT TESTO FROM TABX WHERE NOME = 'ManutMag_M03Campo' AND UTENTE IS NULL")),
              QStringLiteral("CODICE2"));
    // A second window on the same archive has to start from the stored choice instead of CODICE3.
    TManutMagForm g(a.modulo());
    EXPECT_EQ(g.M03_ComboCampo->currentText(), QStringLiteral("CODICE2"));
}

} // namespace
