/*
 * Opens two accounting dialogs on a test archive and checks what they list, answer, say and store.
 * A test seeds rows by SQL, builds a dialog on the fixture's data module, then reads its getters,
 * its modal result and the messages caught by plat::ScriptedMessages. TLisFtRAForm is checked for
 * the invoices of a supplier that no paying registration covers, TInsolutForm for its customer
 * lookup and its start date, stored per user in TABX. The dialogs take the address of `modulo`, so
 * the module must outlive them.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QTimer>
#include <memory>

#include "accounting/contab/DMContabF.h"
#include "accounting/journal/InsolutForm.h"
#include "accounting/journal/LisFtRAForm.h"
#include "framework/context/TabXForm.h"
#include "framework/ui/dialogs/EditData.h"
#include "framework/ui/grid/ZynGrid.h"
#include "platform/ui/Messages.h"
#include "testing/accounting/ArchivioContabilita.h"
#include "testing/core/Schermate.h"

using namespace warf;
using testing_support::ArchivioContabilita;

namespace {

class DialoghiRegistrazioneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        slot = a.contesto(a.utente);
        modulo = new TDataModuleContabF(slot);
    }
    // Runs after the test body, so dialogs on its stack are gone before the module they point to,
    // while the archive is still there.
    void TearDown() override { delete modulo; }

    // A withholding-register row of supplier `fornitore`.
    void fattra(int id, const char* data, const char* numero, const char* fornitore, int rata, double totale,
                double ritenuta, const char* enasarco = "NULL")
    {
        // The arg calls fill the lowest markers still left, so their order must follow %1 to %8.
        // Text goes in unescaped: an ASCII apostrophe would end the literal. `enasarco` is pasted
        // without quotes, which lets the default NULL be a real null while "20" is a number.
        a.sql(QStringLiteral("INSERT INTO FATTRA (ID, DATAFATTURA, NUMEROFATTURA, FORNITORE, RATA, TOTALEFATTURA, "
                             "IMPORTORITENUTA, IMPORTOENASARCO) VALUES (%1, '%2', '%3', '%4', %5, %6, %7, %8)")
                  .arg(id)
                  .arg(QLatin1String(data), QLatin1String(numero), QString::fromUtf8(fornitore))
                  .arg(rata)
                  .arg(totale)
                  .arg(ritenuta)
                  .arg(QLatin1String(enasarco)));
    }
    // A registration of supplier 2000 for the document, with that causal.
    void registrazione(int codice, const char* causale, const char* dataDoc, const char* nDoc)
    {
        // %1 stands twice, so one `codice` serves as internal code and as registration number.
        a.sql(QStringLiteral("INSERT INTO PNOTA (CODICEINTERNO, DATAREGISTRAZIONE, NREGISTRAZIONE, ESERCIZIO, CAUSALE, "
                             "CODICEFORNITORE, DATADOCUMENTO, NDOCUMENTO) VALUES (%1, '2025-03-01', %1, 'C', '%2', '2000', "
                             "'%3', '%4')")
                  .arg(codice)
                  .arg(QLatin1String(causale), QLatin1String(dataDoc), QLatin1String(nDoc)));
    }
    QString dataMemorizzata()
    {
        return a.val(QStringLiteral("SELECT TESTO FROM TABX WHERE NOME = 'DataInizioScadInsoluti' AND UTENTE = %1")
                         .arg(a.utente));
    }

    ArchivioContabilita a;
    TTabXForm** slot = nullptr;
    TDataModuleContabF* modulo = nullptr;
};

// ---------------------------------------------------------------- withholding invoices

TEST_F(DialoghiRegistrazioneTest, ListsTheSupplierInvoicesWithoutAPaymentRegistrationOnePerInstalment)
{
    // Causal 5 pays; causal 2 is a purchase invoice and pays nothing.
    a.sql(QStringLiteral("UPDATE CAUSALI SET TIPOMOVIMENTO = 1 WHERE CODICE = 5"));
    // Rows 1 and 2 are instalments of one document and must be listed apart. They are inserted
    // before the older B/3, so insertion order alone would not give the expected list.
    fattra(1, "2025-02-10", "B/7", "2000", 1, 600, 100, "20");
    fattra(2, "2025-02-10", "B/7", "2000", 2, 400, 80);
    fattra(3, "2025-01-20", "B/3", "2000", 1, 1234.5, 0);
    fattra(4, "2025-01-05", "B/1", "2000", 1, 500, 100);   // paid
    fattra(5, "2025-01-01", "X/1", "2001", 1, 900, 0);     // another supplier
    // 901 matches B/1 in date and number with a paying causal, so row 4 drops out. 902 matches B/3
    // but does not pay, and 903 pays on the same date but for B/4, so row 3 stays.
    registrazione(901, "5", "2025-01-05", "B/1");
    registrazione(902, "2", "2025-01-20", "B/3");
    registrazione(903, "5", "2025-01-20", "B/4");          // another document

    TLisFtRAForm f(nullptr, QStringLiteral("2000"), &modulo);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Lista fatture cont ritenute d'acconto - Utente: mario - Ditta: ") +
                                   (*slot)->Ditta);
    ASSERT_TRUE(f.EsistonoFatture());
    QStringList ids;
    for (f.QueryAntep.first(); !f.QueryAntep.eof(); f.QueryAntep.next()) ids << f.OttieniId();
    // By document date, then instalment: 20 January comes before the two rows of 10 February.
    EXPECT_EQ(ids, (QStringList{QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("2")}));

    f.QueryAntep.first();
    EXPECT_EQ(f.OttieniDataFattura(), QDate(2025, 1, 20));
    EXPECT_EQ(f.OttieniNumeroFattura(), QStringLiteral("B/3"));
    EXPECT_DOUBLE_EQ(f.OttieniImportoDaPagare(), 1234.5);
    EXPECT_FALSE(f.OttieniDataPagamento().isValid());
    const int colonna = f.GridAntep->ColonnaDiCampo(QStringLiteral("IMPORTODAPAGARE"));
    ASSERT_GE(colonna, 0);
    EXPECT_EQ(f.GridAntep->model()->index(0, colonna).data().toString(), QStringLiteral("1.234,50"));
    // Withholding and ENASARCO come off the total, a missing one counting 0.
    f.QueryAntep.next();
    // 600 - 100 - 20 = 480; the next row has a null ENASARCO, so 400 - 80 - 0 = 320.
    EXPECT_DOUBLE_EQ(f.OttieniImportoDaPagare(), 480);
    f.QueryAntep.next();
    EXPECT_DOUBLE_EQ(f.OttieniImportoDaPagare(), 320);
}

// A payment is matched by document date and number, not by instalment: registration 901 alone
// clears both rows. On the empty list the getters must still answer, with empty text, invalid
// dates and 0.
TEST_F(DialoghiRegistrazioneTest, ASupplierWithEveryInvoicePaidListsNothingAndAnswersEmptyValues)
{
    a.sql(QStringLiteral("UPDATE CAUSALI SET TIPOMOVIMENTO = 1 WHERE CODICE = 5"));
    fattra(1, "2025-02-10", "B/7", "2000", 1, 600, 100);
    fattra(2, "2025-02-10", "B/7", "2000", 2, 400, 80);
    registrazione(901, "5", "2025-02-10", "B/7");
    TLisFtRAForm f(nullptr, QStringLiteral("2000"), &modulo);
    EXPECT_FALSE(f.EsistonoFatture());
    EXPECT_EQ(f.OttieniId(), QString());
    EXPECT_EQ(f.OttieniNumeroFattura(), QString());
    EXPECT_FALSE(f.OttieniDataFattura().isValid());
    EXPECT_FALSE(f.OttieniDataPagamento().isValid());
    EXPECT_EQ(f.OttieniImportoDaPagare(), 0);
}

TEST_F(DialoghiRegistrazioneTest, TheSupplierCodeIsBoundNotWrittenIntoTheStatement)
{
    fattra(1, "2025-02-10", "B/7", "O´B", 1, 600, 100);
    TLisFtRAForm f(nullptr, QStringLiteral("O´B"), &modulo);
    EXPECT_TRUE(f.EsistonoFatture());
    // Pasted into the statement this text would become a condition of its own that holds for every
    // row; bound, it is just a code no row has.
    TLisFtRAForm g(nullptr, QStringLiteral("' OR ''='"), &modulo);
    EXPECT_FALSE(g.EsistonoFatture());
}

// ---------------------------------------------------------------- unpaid bills

TEST_F(DialoghiRegistrazioneTest, UnpaidBillRefusalsKeepTheDialogOpenAndStoreNothing)
{
    // A known date is stored first, so that a wrong write in one of the cases shows up below.
    a.impostazione(QStringLiteral("DataInizioScadInsoluti"), QStringLiteral("01/01/2025"), a.utente);
    // The customer cases carry a valid new date, so storing it before the customer is checked
    // would be noticed. 31/02/2025 has the right shape but is no calendar day; "marzo" is not a
    // date at all.
    const struct {
        const char* cliente;
        const char* data;
        const char* messaggio;
    } casi[] = {
        {"", "01/03/2025", "È necessario impostare un cliente"},
        {"9999", "01/03/2025", "Codice cliente non trovato"},
        {"1000", "31/02/2025", "Data scadenza inizio non valida"},
        {"1000", "marzo", "Data scadenza inizio non valida"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.messaggio);
        TInsolutForm f(nullptr, &modulo);
        f.EditCliente->setText(QLatin1String(c.cliente));
        f.EditDataScadInizio->setText(QLatin1String(c.data));
        plat::ScriptedMessages msg;
        f.ButtonOk->click();
        EXPECT_EQ(msg.texts(), QStringList{QString::fromUtf8(c.messaggio)});
        EXPECT_EQ(f.modalResult(), plat::mrNone);
        EXPECT_EQ(dataMemorizzata(), QStringLiteral("01/01/2025"));
    }
}

TEST_F(DialoghiRegistrazioneTest, UnpaidBillStoresAValidDateForTheUserAndAnEmptyOneLeavesIt)
{
    a.impostazione(QStringLiteral("DataInizioScadInsoluti"), QStringLiteral("01/01/2025"), a.utente);
    // A different value for the second user, to show that the save touches one user's row.
    a.impostazione(QStringLiteral("DataInizioScadInsoluti"), QStringLiteral("05/05/2020"), a.secondoUtente);
    {
        TInsolutForm f(nullptr, &modulo);
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Registrazione insoluti - Utente: mario - Ditta: ") + (*slot)->Ditta);
        EXPECT_EQ(f.EditDataScadInizio->text(), QStringLiteral("01/01/2025"));
        f.EditCliente->setText(QStringLiteral("1000"));
        // An empty date is no error here: the dialog closes with mrOk and the stored one stays.
        f.EditDataScadInizio->clear();
        plat::ScriptedMessages msg;
        f.ButtonOk->click();
        EXPECT_TRUE(msg.texts().isEmpty());
        EXPECT_EQ(f.modalResult(), plat::mrOk);
        EXPECT_EQ(dataMemorizzata(), QStringLiteral("01/01/2025"));
    }
    TInsolutForm f(nullptr, &modulo);
    f.EditCliente->setText(QStringLiteral("1000"));
    f.EditDataScadInizio->setText(QStringLiteral("15/03/2025"));
    f.ButtonOk->click();
    EXPECT_EQ(f.modalResult(), plat::mrOk);
    EXPECT_EQ(dataMemorizzata(), QStringLiteral("15/03/2025"));
    EXPECT_EQ(a.val(QStringLiteral("SELECT TESTO FROM TABX WHERE NOME = 'DataInizioScadInsoluti' AND UTENTE = %1")
                        .arg(a.secondoUtente)),
              QStringLiteral("05/05/2020"));
}

TEST_F(DialoghiRegistrazioneTest, UnpaidBillHooksTheTypedCustomerByTimerAndWarnsOnEnterForAnUnknownOne)
{
    TInsolutForm f(nullptr, &modulo);
    EXPECT_EQ(f.EditDataScadInizio->text(), QString());
    f.EditCliente->setText(QStringLiteral("1001"));
    // The name is not looked up while the text is being set; it appears when the timer fires.
    EXPECT_EQ(f.MemoRagSoc->toPlainText(), QString());
    ASSERT_TRUE(testing_support::AttendiTimer(*f.TimerCliente));
    EXPECT_EQ(f.MemoRagSoc->toPlainText(), QStringLiteral("Bianchi Srl"));

    f.EditCliente->setText(QStringLiteral("10"));
    EXPECT_EQ(f.MemoRagSoc->toPlainText(), QString());
    plat::ScriptedMessages msg;
    // The event sent is the key's release. Enter looks the code up at once, and the timer must be
    // idle afterwards or it would repeat the lookup.
    QKeyEvent invio(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(f.EditCliente, &invio);
    EXPECT_EQ(msg.texts(), QStringList{QStringLiteral("Attenzione: codice cliente non trovato")});
    EXPECT_FALSE(f.TimerCliente->isActive());
    EXPECT_FALSE(f.AgganciaCliente(QString()));
}

} // namespace
