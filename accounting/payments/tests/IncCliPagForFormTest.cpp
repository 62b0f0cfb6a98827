/*
 * Drives the collection and payment window through its own controls against a test archive, then
 * reads back the tables it wrote. A typical test opens the window on a party with finestra(),
 * which also runs the analysis, stands on an instalment with vaiA(), types a payment causal and
 * clicks the posting button, while ScriptedMessages answers the questions. The instalment and the
 * registration are then compared together, since a posting has to change both or neither. The
 * order counts: choosing a row proposes a date, so a date typed earlier is lost.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <memory>

#include "accounting/contab/DMContabF.h"
#include "accounting/payments/IncCliPagForForm.h"
#include "accounting/payments/tests/CausaliPagamentoDati.h"
#include "framework/context/TabXForm.h"
#include "framework/ui/dialogs/EditData.h"
#include "platform/db/Statement.h"
#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"
#include "testing/core/Schermate.h"

using namespace warf;
using payments_test::Causale;
using payments_test::CausalePag;
using testing_support::ArchivioContabilita;

namespace {

// Besides the archive's open instalments of customer 1000 (1: invoice
// 0031, 512,40 unpaid; 2 and 3: invoice 0032, 610,00 each), a credit note,
// a paid invoice 22 and rows the list leaves out.
class IncassoPagamento : public ::testing::Test {
protected:
    IncassoPagamento() : dm(a.contesto(a.utente))
    {
        const QString rata = QStringLiteral(
            "INSERT INTO SCADCLI (CODICEINTERNO, DATADOCUMENTO, NUMERODOCUMENTO, LINEADOCUMENTO, NUMERORATA, "
            "IDDOCUMENTO, CODICEPERSONA, DATASCADENZA, IMPORTORATA, TIPOPAGAMENTO, CODICEPAGAMENTO, PAGATO, "
            "CONTABILIZZATO, RAGGRUPPATO, TIPODOC, NOTE) VALUES (%1)");
        // Of these, 4, 10 and 11 are listed for customer 1000; the NULL flags of 4 count as unpaid
        // and not posted. Left out are 5 and 8 with PAGATO 2 and 3, 6 as already posted, 7 as
        // grouped, and 9, which belongs to customer 1001.
        for (const char* r : {
                 "4, '2025-02-10', '0035', 'FT1', 1, 35, '1000', '2025-02-10', 50, 1, 1, NULL, NULL, NULL, 1, NULL",
                 "5, '2025-01-05', '0020', 'FT1', 1, 20, '1000', '2025-01-05', 70, 2, 2, 2, 0, 0, 0, NULL",
                 "6, '2025-01-06', '0021', 'FT1', 1, 21, '1000', '2025-01-06', 80, 1, 1, 1, 1, 0, 0, NULL",
                 "7, '2025-01-07', '0023', 'FT1', 1, 23, '1000', '2025-01-07', 90, 1, 1, 0, 0, 1, 0, NULL",
                 "8, '2025-01-08', '0024', 'FT1', 1, 24, '1000', '2025-01-08', 95, 2, 2, 3, 0, 0, 0, NULL",
                 "9, '2025-01-09', '0025', 'FT1', 1, 25, '1001', '2025-01-09', 99, 1, 1, 0, 0, 0, 0, NULL",
                 "10, '2025-03-04', '22', 'FT1', 1, 22, '1000', '2025-03-31', 250, 1, 1, 1, 0, 0, 0, NULL",
                 "11, '2025-03-05', '23', 'FT1', 1, 23, '1000', '2025-04-30', 40, 1, 1, 1, 0, 0, 0, "
                 "'Saldo marzo con trattenuta concordata'"})
            a.sql(rata.arg(QLatin1String(r)));
        // 20: bank on debit, the customer's account on credit.
        Causale(a, 20, 1, {QStringLiteral("01002000002:D"), QStringLiteral("01001000001:A")});
        // Causal 1 adds 3,00 of expenses on the credit side and turns on both the document and the
        // description; causal 2 has none of these, so the two postings show the difference.
        CausalePag(a, "CAUPAGC", 1, QStringLiteral("20"), QStringLiteral("'A'"), QStringLiteral("'04001000003'"),
                   QStringLiteral("3"), 1, 1);
        // 3 "Incasso immediato": the cash account alone.
        CausalePag(a, "CAUPAGC", 2, QStringLiteral("3"));
        // 5 "Pagamento immediato": the cash account alone, on credit.
        CausalePag(a, "CAUPAGF", 1, QStringLiteral("5"));
    }

    // A null party leaves the window as just opened, without an analysis. With a party the
    // analysis runs in here, so a test that expects a message from it needs its ScriptedMessages
    // before this call.
    std::unique_ptr<TIncCliPagForForm> finestra(TSoggettoPagamento modo = TSoggettoPagamento::Cliente,
                                                const char* soggetto = "1000")
    {
        auto f = std::make_unique<TIncCliPagForForm>(nullptr, &cella, modo);
        if (soggetto) {
            f->EditSoggetto->setText(QString::fromLatin1(soggetto));
            f->ButtonAnalizzaScadenze->click();
        }
        return f;
    }
    // Stands on the list row of the instalment.
    static void vaiA(TIncCliPagForForm& f, int codice)
    {
        // All rows are fetched first, so that the count used by the loop covers the whole list.
        f.QueryAntep.fetchAll();
        for (int r = 0; r < f.QueryAntep.recordCount(); ++r) {
            // Selecting the grid row is what moves the query's current record, which fieldByName()
            // reads and the posting works on. On a match the loop returns and leaves the selection
            // there.
            f.GridAntep->selectRow(r);
            if (f.QueryAntep.fieldByName(QStringLiteral("CODICEINTERNO")).asInteger() == codice) return;
        }
        // FAIL() leaves only this function. The test itself goes on, standing on the last row
        // tried.
        FAIL() << "instalment " << codice << " not listed";
    }
    // Reads the cells through the grid's model, so the values are the ones the user sees, such as
    // 512,40 or SI, and not the stored ones.
    static QStringList colonna(TIncCliPagForForm& f, const char* campo)
    {
        QStringList v;
        f.QueryAntep.fetchAll();
        for (int r = 0; r < f.QueryAntep.recordCount(); ++r)
            v << f.ModelloAntep->data(f.ModelloAntep->index(r, f.ModelloAntep->columnOfField(QLatin1String(campo))))
                     .toString();
        return v;
    }
    // The stored movements of a registration as "account side total".
    QStringList movimenti(const QString& codice)
    {
        QStringList v;
        // The rows are then read by number from 1 to the count, so the movements of a registration
        // have to be numbered from 1 without gaps. The result follows that numbering.
        const int n = a.val(QStringLiteral("SELECT COUNT(*) FROM PNOTAMOV WHERE CODICEREGISTRAZIONE = ") + codice).toInt();
        for (int i = 1; i <= n; ++i)
            v << a.val(QStringLiteral("SELECT CONTO || ' ' || DAREAVERE || ' ' || IMPORTOTOTALE FROM PNOTAMOV WHERE "
                                      "CODICEREGISTRAZIONE = %1 AND NRIGA = %2")
                           .arg(codice)
                           .arg(i));
        return v;
    }
    // By default returns paid, posted and registration as one text: 0/0/0 is untouched, 1/0/0 paid
    // only. COALESCE is needed because a single NULL would make the whole joined text NULL. It
    // looks at customers' instalments only.
    QString scadenza(int codice, const char* colonne = "COALESCE(PAGATO, 0) || '/' || COALESCE(CONTABILIZZATO, 0) || '/' || "
                                                      "COALESCE(ID_CONTABILIZZATO, 0)")
    {
        return a.val(QStringLiteral("SELECT %1 FROM SCADCLI WHERE CODICEINTERNO = %2").arg(QLatin1String(colonne)).arg(codice));
    }
    int registrazioni() { return a.val(QStringLiteral("SELECT COUNT(*) FROM PNOTA")).toInt(); }

    // Archive, data module and pointer depend on each other in this order. The windows receive the
    // address of the pointer, so they have to be gone before the fixture is.
    ArchivioContabilita a;
    TDataModuleContabF dm;
    TDataModuleContabF* cella = &dm;
};

} // namespace

TEST_F(IncassoPagamento, ListShowsTheOpenInstalmentsOfTheCustomer)
{
    auto f = finestra(TSoggettoPagamento::Cliente, nullptr);
    EXPECT_TRUE(f->caption().startsWith(QStringLiteral("Gestione incasso clienti - Utente: ")));
    EXPECT_EQ(f->ButtonSoggetto->text(), QStringLiteral("Cliente"));
    EXPECT_EQ(f->ButtonAnalizzaScadenze->text(), QStringLiteral("&Analizza scadenze non ancora contabilizzate del cliente"));

    // The name follows the typed code once the timer fires.
    f->EditSoggetto->setText(QStringLiteral("1000"));
    EXPECT_TRUE(f->TimerSoggetto.isActive());
    // The handler is called directly, so the test does not wait for the timer in an event loop.
    f->TimerSoggettoTimer();
    EXPECT_EQ(f->StaticRagSoc->toPlainText(), QStringLiteral("Rossi Spa"));

    // The code 1000 is typed but no analysis has run yet, so the list checked below can only come
    // from this click.
    f->CheckNoteCreditoDetr->click();  // ticked: the analysis runs
    ASSERT_TRUE(f->CheckNoteCreditoDetr->isChecked());
    f->QueryAntep.fetchAll();
    QStringList codici;
    // The internal code is read from the query because the grid has no column for it, as the
    // titles below show.
    for (int r = 0; r < f->QueryAntep.recordCount(); ++r)
        codici << f->QueryAntep.rowValue(r, f->QueryAntep.fieldIndex(QStringLiteral("CODICEINTERNO"))).toString();
    // The order is not by due date: 4, due on 10/02/2025, stands after 2, due on 28/02/2025.
    EXPECT_EQ(codici, (QStringList{"1", "2", "3", "4", "10", "11"}));
    EXPECT_EQ(colonna(*f, "TIPODOC"), (QStringList{"FT", "FT", "FT", "NC", "FT", "FT"}));
    EXPECT_EQ(colonna(*f, "IMPORTORATA"), (QStringList{"512,40", "610,00", "610,00", "-50,00", "250,00", "40,00"}));
    EXPECT_EQ(colonna(*f, "PAGATO"), (QStringList{"NO", "NO", "NO", "NO", "SI", "SI"}));
    EXPECT_EQ(colonna(*f, "TIPOPAGAMENTO").first(), QStringLiteral("Rimessa diretta"));
    EXPECT_EQ(colonna(*f, "RAGSOC").first(), QStringLiteral("Rossi Spa"));
    // 512,40 + 610,00 + 610,00 - 50,00 + 250,00 + 40,00 = 1.972,40: the total takes the credit
    // note with the sign shown in the list.
    EXPECT_EQ(f->LabelImportoTot->text(), QStringLiteral("1.972,40"));
    QStringList titoli;
    for (int c = 0; c < f->ModelloAntep->columnCount(); ++c)
        titoli << f->ModelloAntep->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titoli, (QStringList{"Data doc.", "N° doc.", "Linea doc.", "Tipo doc.", "Importo rata", "Data scad.",
                                   "Tipo pagamento", "Cod. pag.", "N° Rata", "Pagato", "Cliente", "Ragione Sociale"}));
    testing_support::saveScreenshot(f.get(), QStringLiteral("incasso_clienti_elenco"));

    // Unticked, the credit note counts as it is stored.
    f->CheckNoteCreditoDetr->click();
    EXPECT_EQ(colonna(*f, "IMPORTORATA")[3], QStringLiteral("50,00"));
    // The credit note moves from -50,00 to +50,00, so the total grows by twice its amount, from
    // 1.972,40 to 2.072,40.
    EXPECT_EQ(f->LabelImportoTot->text(), QStringLiteral("2.072,40"));

    // Wrong codes: the list keeps what it showed.
    const struct {
        const char* codice;
        const char* messaggio;
    } casi[] = {{"", "È necessario impostare un cliente"}, {"C99", "Cliente \"C99\" non codificato"}};
    for (const auto& c : casi) {
        plat::ScriptedMessages msg;
        f->EditSoggetto->setText(QString::fromLatin1(c.codice));
        f->ButtonAnalizzaScadenze->click();
        EXPECT_EQ(msg.texts(), QStringList{QString::fromUtf8(c.messaggio)});
        EXPECT_EQ(f->QueryAntep.recordCount(), 6);
    }
    // A customer without open instalments: an empty list totals zero.
    a.sql(QStringLiteral("INSERT INTO CLIENTI (CODICE, RAGSOC) VALUES ('1003', 'Neri')"));
    f->EditSoggetto->setText(QStringLiteral("1003"));
    f->ButtonAnalizzaScadenze->click();
    EXPECT_TRUE(f->QueryAntep.isEmpty());
    EXPECT_EQ(f->LabelImportoTot->text(), QStringLiteral("0,00"));
}

TEST_F(IncassoPagamento, RowChangeProposesItsDueDate)
{
    auto f = finestra();
    vaiA(*f, 1);
    EXPECT_EQ(f->EditDataContabilizzazione->text(), QStringLiteral("14/01/2025"));
    // A typed date does not stay with its row: moving to instalment 2 replaces it with that one's
    // due date, and coming back proposes 14/01/2025 again, not the typed 20/01/2025.
    f->EditDataContabilizzazione->setText(QStringLiteral("20/01/2025"));
    vaiA(*f, 2);
    EXPECT_EQ(f->EditDataContabilizzazione->text(), QStringLiteral("28/02/2025"));
    vaiA(*f, 1);
    EXPECT_EQ(f->EditDataContabilizzazione->text(), QStringLiteral("14/01/2025"));
}

TEST_F(IncassoPagamento, PostingRefusesWhatIsMissing)
{
    // Each case has one thing wrong and the rest in order. An empty date and an impossible one,
    // 31/02/2025, get different messages.
    const struct {
        bool analizza;
        const char *causale, *data, *messaggio;
    } casi[] = {
        {false, "1", "31/03/2025", "Nessuna scadenza da contabilizzare"},
        {true, "", "31/03/2025", "Impostare una causale pagamento"},
        {true, "1", "", "Impostare una data registrazione"},
        {true, "1", "31/02/2025", "Impostare una data registrazione valida"},
        {true, "7", "31/03/2025", "Attenzione: la causale pagamento \"7\" non è codificata"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.messaggio);
        auto f = finestra(TSoggettoPagamento::Cliente, c.analizza ? "1000" : nullptr);
        f->EditCausalePag->setText(QString::fromLatin1(c.causale));
        // Typed after finestra() has run the analysis, because arriving on a row writes its due
        // date into this field.
        f->EditDataContabilizzazione->setText(QString::fromLatin1(c.data));
        plat::ScriptedMessages msg;
        f->ButtonContabilizza->click();
        EXPECT_EQ(msg.texts(), QStringList{QString::fromUtf8(c.messaggio)});
        EXPECT_EQ(f->modalResult(), plat::mrNone);
    }
    // A customer without account, for a causal with one account.
    auto f = finestra(TSoggettoPagamento::Cliente, "1001");
    f->EditCausalePag->setText(QStringLiteral("2"));
    plat::ScriptedMessages msg;
    f->ButtonContabilizza->click();
    // Instalment 9 of this customer is unpaid, yet the account message is the only one: the
    // refusal comes before the question whether to pay.
    EXPECT_EQ(msg.texts(), QStringList{QStringLiteral("Attenzione: il cliente \"1001\" non ha il conto")});
    EXPECT_EQ(registrazioni(), 0);
}

// A paid instalment with a charge on the credit side: the bank takes it.
TEST_F(IncassoPagamento, CollectionPostsThePaidInstalmentWithItsCharge)
{
    auto f = finestra();
    // Instalment 10 is already paid, so the plain confirmation is asked and not the warning about
    // paying. No date is typed either: the registration takes the proposed due date, 31/03/2025.
    vaiA(*f, 10);
    f->EditCausalePag->setText(QStringLiteral("1"));
    plat::ScriptedMessages msg;
    int esito = plat::mrNone;
    {
        // showModal() does not return until the window closes, so the click has to be arranged
        // beforehand and happen from inside the modal loop.
        plat::ModalDriver driver([&](plat::Form&) { f->ButtonContabilizza->click(); });
        esito = f->showModal();
    }
    EXPECT_EQ(msg.texts(), QStringList{QStringLiteral("Confermare la contabilizzazione della scadenza selezionata?")});
    EXPECT_EQ(msg.shown().front().type, plat::MsgType::Confirmation);
    ASSERT_EQ(esito, plat::mrOk);
    const QString codice = f->CodiceRegistrazione;
    ASSERT_EQ(codice, a.val(QStringLiteral("SELECT MAX(CODICEINTERNO) FROM PNOTA")));
    // The amount is the instalment's 250.00 without the charge of 3.00. The supplier code needs
    // COALESCE, since it is NULL for a customer and would make the whole joined text NULL.
    EXPECT_EQ(a.val(QStringLiteral("SELECT DATAREGISTRAZIONE || '|' || ESERCIZIO || '|' || CAUSALE || '|' || "
                                   "DESCRIZIONESUPPLEMENTARE || '|' || NDOCUMENTO || '|' || DATADOCUMENTO || '|' || "
                                   "LINEADOCUMENTO || '|' || IDDOCUMENTO || '|' || FLAGCLIFOR || '|' || CODICECLIENTE "
                                   "|| '|' || IMPORTO || '|' || COALESCE(CODICEFORNITORE, '-') FROM PNOTA")),
              QStringLiteral("2025-03-31|C|20|FT N° 22 del 04/03/2025|22|2025-03-04|FT1|22|0|1000|250.00|-"));
    // The charge lies on credit, so the debit side takes it: 250 + 3 = 253 on the bank against 250
    // + 3 on the other two accounts.
    EXPECT_EQ(movimenti(codice),
              (QStringList{"01002000002 D 253.00", "01001000001 A 250.00", "04001000003 A 3.00"}));
    EXPECT_EQ(scadenza(10), QStringLiteral("1/1/") + codice);

    // With notes the description carries them, cut to 30 characters; the
    // whole text is kept in the notes.
    auto g = finestra();
    vaiA(*g, 11);
    g->EditCausalePag->setText(QStringLiteral("1"));
    // Clicked without a modal loop, so the outcome is read from modalResult(). The
    // ScriptedMessages declared above is still active and confirms.
    g->ButtonContabilizza->click();
    ASSERT_EQ(g->modalResult(), plat::mrOk);
    // The notes take the place of the document date in the description. By now there are two
    // registrations, so the query has to name the one just written.
    EXPECT_EQ(a.val(QStringLiteral("SELECT DESCRIZIONESUPPLEMENTARE || '|' || NOTE FROM PNOTA WHERE CODICEINTERNO = ") +
                    g->CodiceRegistrazione),
              QStringLiteral("FT N° 23 Saldo marzo con tratt|FT N° 23 Saldo marzo con trattenuta concordata"));
}

// An unpaid instalment asks first; Yes pays and posts it in one go.
TEST_F(IncassoPagamento, UnpaidInstalmentIsPaidAndPostedOnYes)
{
    auto f = finestra();
    vaiA(*f, 1);
    f->EditCausalePag->setText(QStringLiteral("2"));
    const QString domanda = QStringLiteral(
        "Attenzione: la scadenza non è ancora stata pagata.\rProcedo con il pagamento e successivamente con la "
        "contabilizzazione?");
    {
        plat::ScriptedMessages msg;
        // No has to leave everything alone: the checks after this block find no registration and
        // the instalment still unpaid.
        msg.answer(plat::mrNo);
        f->ButtonContabilizza->click();
        EXPECT_EQ(msg.texts(), QStringList{domanda});
        EXPECT_EQ(msg.shown().front().type, plat::MsgType::Warning);
    }
    EXPECT_EQ(registrazioni(), 0);
    EXPECT_EQ(scadenza(1), QStringLiteral("0/0/0"));

    plat::ScriptedMessages msg;
    msg.answer(plat::mrYes);
    f->ButtonContabilizza->click();
    // A single question: the Yes to paying also covers the posting, and no second confirmation
    // follows.
    EXPECT_EQ(msg.texts(), QStringList{domanda});
    ASSERT_EQ(f->modalResult(), plat::mrOk);
    EXPECT_EQ(scadenza(1), QStringLiteral("1/1/") + f->CodiceRegistrazione);
    // One account: the customer's own takes the other side.
    EXPECT_EQ(movimenti(f->CodiceRegistrazione), (QStringList{"01002000001 D 512.40", "01001000001 A 512.40"}));
    // Without RIPDATANUM and RIPDATANUMDESC neither document nor description.
    EXPECT_EQ(a.val(QStringLiteral("SELECT COALESCE(NDOCUMENTO, '-') || COALESCE(DESCRIZIONESUPPLEMENTARE, '-') FROM PNOTA")),
              QStringLiteral("--"));
}

// A registration that fails leaves the instalment as it was: neither paid
// nor posted, and nothing of the registration.
TEST_F(IncassoPagamento, FailingRegistrationLeavesTheInstalmentUntouched)
{
    // The trigger refuses the movements, not the header in PNOTA. Whatever the posting had written
    // before them, the payment included, has to be undone, which the last two checks of this test
    // look at.
    a.sql(QStringLiteral("CREATE EXCEPTION PROVA_RIFIUTO 'movimento rifiutato'"));
    a.sql(QStringLiteral("CREATE TRIGGER PROVA_PNOTAMOV FOR PNOTAMOV BEFORE INSERT AS BEGIN EXCEPTION PROVA_RIFIUTO; END"));
    auto f = finestra();
    vaiA(*f, 1);
    f->EditCausalePag->setText(QStringLiteral("2"));
    plat::ScriptedMessages msg;
    msg.answer(plat::mrYes);
    f->ButtonContabilizza->click();
    // ASSERT and not EXPECT, because the lines below read the second message and would go past the
    // end of a shorter list.
    ASSERT_EQ(msg.texts().size(), 2);
    EXPECT_TRUE(msg.texts()[1].startsWith(QStringLiteral("Errore interno durante il salvataggio della registrazione:\r")))
        << msg.texts()[1].toStdString();
    EXPECT_TRUE(msg.texts()[1].contains(QStringLiteral("movimento rifiutato")));
    EXPECT_EQ(msg.shown()[1].type, plat::MsgType::Error);
    EXPECT_EQ(f->modalResult(), plat::mrNone);
    EXPECT_TRUE(f->CodiceRegistrazione.isEmpty());
    EXPECT_EQ(scadenza(1), QStringLiteral("0/0/0"));
    EXPECT_EQ(registrazioni(), 0);
}

// Two users on the same instalment: the second is told and writes nothing.
TEST_F(IncassoPagamento, SecondUserPostingTheSameInstalmentIsRefused)
{
    // A second data module on the other user's context, so that the two windows work on the
    // archive as two users would.
    TDataModuleContabF dm2(a.contesto(a.secondoUtente));
    TDataModuleContabF* cella2 = &dm2;
    auto f = finestra();
    TIncCliPagForForm g(nullptr, &cella2, TSoggettoPagamento::Cliente);
    g.EditSoggetto->setText(QStringLiteral("1000"));
    // Both windows run their analysis before either posts, so the second still lists instalment 10
    // as open when its turn comes.
    g.ButtonAnalizzaScadenzeClick();
    for (TIncCliPagForForm* w : {f.get(), &g}) {
        vaiA(*w, 10);
        w->EditCausalePag->setText(QStringLiteral("1"));
    }
    plat::ScriptedMessages msg;
    f->ButtonContabilizza->click();
    ASSERT_EQ(f->modalResult(), plat::mrOk);

    msg.clear();
    g.ButtonContabilizza->click();
    // The question is still asked, because the second window's list is out of date; the refusal
    // follows after the confirmation, so the state of the instalment has to be checked again at
    // posting time.
    EXPECT_EQ(msg.texts(), (QStringList{QStringLiteral("Confermare la contabilizzazione della scadenza selezionata?"),
                                        QStringLiteral("La scadenza selezionata è già contabilizzata")}));
    EXPECT_EQ(g.modalResult(), plat::mrNone);
    EXPECT_EQ(registrazioni(), 1);
    // The instalment still names the first registration: the refused posting has not overwritten
    // the link.
    EXPECT_EQ(scadenza(10), QStringLiteral("1/1/") + f->CodiceRegistrazione);

    // The same when the second user's view of the archive is recent.
    (*dm2.TabX)->IBTransaction1.commit();
    msg.clear();
    g.ButtonContabilizza->click();
    EXPECT_TRUE(msg.contains(QStringLiteral("La scadenza selezionata è già contabilizzata")));
    EXPECT_EQ(registrazioni(), 1);
}

TEST_F(IncassoPagamento, SupplierPaymentPostsAgainstTheSupplierAccount)
{
    auto f = finestra(TSoggettoPagamento::Fornitore, "2000");
    EXPECT_TRUE(f->caption().startsWith(QStringLiteral("Gestione pagamento fornitori - Utente: ")));
    EXPECT_EQ(f->ButtonSoggetto->text(), QStringLiteral("Fornitore"));
    EXPECT_EQ(f->ButtonAnalizzaScadenze->text(), QStringLiteral("&Analizza scadenze non ancora contabilizzate del fornitore"));
    ASSERT_EQ(f->QueryAntep.recordCount(), 1);
    EXPECT_EQ(f->ModelloAntep->headerData(f->ModelloAntep->columnOfField(QStringLiteral("SOGGETTO")), Qt::Horizontal),
              QStringLiteral("Fornitore"));
    // In this mode id 1 is the row of CAUPAGF, which leads to accounting causal 5 with the cash
    // account alone, and not the customers' causal with the charge.
    f->EditCausalePag->setText(QStringLiteral("1"));
    plat::ScriptedMessages msg;
    msg.answer(plat::mrYes);
    f->ButtonContabilizza->click();
    ASSERT_EQ(f->modalResult(), plat::mrOk) << msg.texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(a.val(QStringLiteral("SELECT FLAGCLIFOR || '|' || CODICEFORNITORE || '|' || COALESCE(CODICECLIENTE, '-') || "
                                   "'|' || IMPORTO FROM PNOTA")),
              QStringLiteral("1|2000|-|244.00"));
    // The mirror of a collection: cash goes out on credit and the supplier's own account, taken
    // because the causal has no second one, stands on debit.
    EXPECT_EQ(movimenti(f->CodiceRegistrazione), (QStringList{"01002000001 A 244.00", "02001000001 D 244.00"}));
    EXPECT_EQ(a.val(QStringLiteral("SELECT PAGATO || '/' || CONTABILIZZATO || '/' || ID_CONTABILIZZATO FROM SCADFOR")),
              QStringLiteral("1/1/") + f->CodiceRegistrazione);

    // Has to exist before finestra(), which runs the analysis and so shows the message. Being the
    // newer of the two, it receives the message instead of msg.
    plat::ScriptedMessages wrong;
    auto g = finestra(TSoggettoPagamento::Fornitore, "2001");
    EXPECT_EQ(wrong.texts(), QStringList{QStringLiteral("Fornitore \"2001\" non codificato")});
}

// Closing keeps the causal for the company and the box for the user, per mode.
TEST_F(IncassoPagamento, ClosingStoresTheCausalAndTheCreditNoteBox)
{
    {
        auto f = finestra(TSoggettoPagamento::Cliente, nullptr);
        EXPECT_TRUE(f->EditCausalePag->text().isEmpty());
        f->EditCausalePag->setText(QStringLiteral("2"));
        f->CheckNoteCreditoDetr->setChecked(true);
        f->show();
        EXPECT_TRUE(f->close());
    }
    // UTENTE is NULL for the causal, which is shared by the company, while the box below is stored
    // under the user's code. The names also tell customers from suppliers, so the supplier window
    // opened later finds neither.
    EXPECT_EQ(a.val(QStringLiteral("SELECT TESTO FROM TABX WHERE NOME = 'CausalePagIncCli' AND UTENTE IS NULL")),
              QStringLiteral("2"));
    EXPECT_EQ(a.val(QStringLiteral("SELECT TESTO FROM TABX WHERE NOME = 'NoteCreditoDetrCli' AND UTENTE = %1").arg(a.utente)),
              QStringLiteral("1"));
    auto f = finestra(TSoggettoPagamento::Cliente, nullptr);
    EXPECT_EQ(f->EditCausalePag->text(), QStringLiteral("2"));
    EXPECT_TRUE(f->CheckNoteCreditoDetr->isChecked());
    auto g = finestra(TSoggettoPagamento::Fornitore, nullptr);
    EXPECT_TRUE(g->EditCausalePag->text().isEmpty());
    EXPECT_FALSE(g->CheckNoteCreditoDetr->isChecked());
    // The box was already off, yet closing writes 0: the value is stored even when the user has
    // changed nothing.
    g->CheckNoteCreditoDetr->setChecked(false);
    g->show();
    g->close();
    EXPECT_EQ(a.val(QStringLiteral("SELECT TESTO FROM TABX WHERE NOME = 'NoteCreditoDetrFor' AND UTENTE = %1").arg(a.utente)),
              QStringLiteral("0"));
}

// An instalment another user holds (not posted): the update is refused and
// nothing of the posting stays.
TEST_F(IncassoPagamento, InstalmentHeldByAnotherUserIsNotPosted)
{
    warf::TTabXForm** altro = a.contesto(a.secondoUtente);
    // A transaction of its own for the other user, left open after its update: the uncommitted
    // change is what holds the row.
    plat::Transaction tiene(&(*altro)->IBDatabase1);
    tiene.params = {QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")};
    tiene.start();
    plat::Statement s(&(*altro)->IBDatabase1, &tiene);
    s.setSql(QStringLiteral("UPDATE SCADCLI SET NOTE = 'in uso' WHERE CODICEINTERNO = 10"));
    s.execQuery();
    // Closes only the statement. The transaction goes on, and with it the hold on the instalment.
    s.close();

    auto f = finestra();
    // The held row can still be listed and chosen, since in Firebird an uncommitted change does
    // not stop others from reading. The conflict shows only when the posting updates it.
    vaiA(*f, 10);
    f->EditCausalePag->setText(QStringLiteral("1"));
    plat::ScriptedMessages msg;
    f->ButtonContabilizza->click();
    ASSERT_EQ(msg.texts().size(), 2);
    EXPECT_TRUE(msg.texts()[1].startsWith(QStringLiteral("Errore interno durante l'aggiornamento della scadenza:\r")))
        << msg.texts()[1].toStdString();
    EXPECT_EQ(f->modalResult(), plat::mrNone);
    // Gives up the hold before the tables are read, so what remains in them can only be the work
    // of the window.
    tiene.rollback();
    EXPECT_EQ(registrazioni(), 0);
    // The 1 is the payment the instalment had from the start; it is not posted and names no
    // registration.
    EXPECT_EQ(scadenza(10), QStringLiteral("1/0/0"));
}
