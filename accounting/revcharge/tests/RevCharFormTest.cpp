/*
 * Drives TRevCharForm against a test accounting archive and checks both the messages shown and the
 * rows left in the database. ArchivioRevChar seeds one purchase registration, opens the window on
 * it and reads the results back as text, while NuovoCliente answers the modal dialogs that open
 * when a transit customer is created. The tests click the buttons of the real window, so a
 * ScriptedMessages object, and a dialog driver where dialogs open, must exist before the click.
 * Expected counts of PNOTA rest on the seeded purchase: 1 means nothing was generated, 3 means
 * purchase, sale and transfer.
 */
#include <gtest/gtest.h>

#include <memory>

#include "accounting/contab/ContoForm.h"
#include "accounting/contab/DMContabF.h"
#include "accounting/journal/FinestreStrumenti.h"
#include "accounting/revcharge/RevCharForm.h"
#include "framework/context/TabXForm.h"
#include "framework/ui/register/Registro.h"
#include "parties/dm/NuovoCliFor.h"
#include "platform/db/Query.h"
#include "platform/ui/Messages.h"
#include "testing/accounting/ArchivioContabilita.h"

using namespace warf;
using testing_support::ArchivioContabilita;

namespace {

const QString kConferma = QStringLiteral("Generare i movimenti integrativi Reverse Charge?");

// The purchase registration 1001 of invoice FA/2025/0077 of 12/05/2025 from
// supplier 2000, 244,00 of which 200,00 taxable, protocol 15 of the
// purchase register; the supplier's transit customer is kept in
// DESCRIZIONESINTETICA.
struct ArchivioRevChar {
    // The argument is the causal used for the transfer. It is stored as a setting before a window
    // is opened, so a test picks its case at construction and not afterwards.
    explicit ArchivioRevChar(const char* giro = "4")
    {
        a.impostazione(QStringLiteral("CausaleAcqRevChar"), QStringLiteral("2"));
        a.impostazione(QStringLiteral("CausaleVenCompRevChar"), QStringLiteral("1"));
        a.impostazione(QStringLiteral("CausaleGiroRevChar"), QString::fromUtf8(giro));
        a.impostazione(QStringLiteral("CampoRifCliRevChar"), QStringLiteral("DescrizioneSintetica"));
        a.impostazione(QStringLiteral("ContoRicaviRevChar"), QStringLiteral("04001000001"));
        // Causal 31 is the transfer variant tied to a VAT register. It names register A number 1,
        // the same one in which the seeded purchase holds protocol 15, so the next number there is
        // 16.
        a.sql(QStringLiteral("INSERT INTO CAUSALI (CODICE, DESCRIZIONE, TIPOREGISTROIVA, NREGISTROIVA, NUMEROPROTOCOLLO, "
                             "CLIENTE, FORNITORE, DACLIFOR, CONTO1, DA1, TIPOIMPORTO1, MOVIMENTACPARTITA) VALUES "
                             "(31, 'Giro rev. ch.', 'A', 1, 1, 0, 0, 'D', '01003000001', 'D', 6, 0)"));
        a.sql(QStringLiteral("INSERT INTO PNOTA (CODICEINTERNO, DATAREGISTRAZIONE, NREGISTRAZIONE, ESERCIZIO, CAUSALE, "
                             "NDOCUMENTO, DATADOCUMENTO, LINEADOCUMENTO, IDDOCUMENTO, CODICEFORNITORE, IMPORTO, "
                             "IMPONIBILE, TIPOREGISTROIVA, NREGISTROIVA, NPROTOCOLLO, FLAGCLIFOR) VALUES (1001, "
                             "'2025-05-15', 1, 'C', '2', 'FA/2025/0077', '2025-05-12', 'FCAR1', 1, '2000', 244, 200, "
                             "'A', 1, 15, 1)"));
    }
    void riferimento(const char* cliente)
    {
        // The value goes into the statement as it is, without added quotes. The caller therefore
        // passes "NULL" for a missing link and "'1000'", quotes included, for a code.
        a.sql(QStringLiteral("UPDATE FORNITO SET DESCRIZIONESINTETICA = %1 WHERE CODICE = '2000'")
                  .arg(QString::fromUtf8(cliente)));
    }
    std::unique_ptr<TRevCharForm> finestra()
    {
        // The form receives only a raw pointer, so the module is kept in a member of the fixture.
        // Each call builds a new module and a new window, which makes the window read the settings
        // and the supplier link afresh.
        modulo = std::make_unique<TDataModuleContabF>(a.contesto(a.utente));
        return std::make_unique<TRevCharForm>(nullptr, modulo.get(), QStringLiteral("1001"));
    }
    int conta(const QString& sql) { return a.val(sql).toInt(); }
    // The movements of the registration of that causal, one line each.
    QStringList movimenti(int causale)
    {
        // Finds the generated registration through its causal. Leaving out 1001 keeps the seeded
        // purchase from being taken for a generated one.
        const QString codice =
            a.val(QStringLiteral("SELECT CODICEINTERNO FROM PNOTA WHERE CAUSALE = '%1' AND CODICEINTERNO <> 1001").arg(causale));
        QStringList righe;
        // Rows are fetched one at a time by NRIGA, counting from 1, so the list also checks the
        // order and the numbering of the lines. Each text holds account, side (D or A), total,
        // taxable amount, tax and VAT code. A line without a VAT code ends with a blank, as in
        // "01001000001 D 244.00 0.00 0.00 ".
        for (int n = 1; n <= conta(QStringLiteral("SELECT COUNT(*) FROM PNOTAMOV WHERE CODICEREGISTRAZIONE = ") + codice); ++n)
            righe << a.val(QStringLiteral("SELECT COALESCE(CONTO, '') || ' ' || DAREAVERE || ' ' || CAST(IMPORTOTOTALE AS "
                                          "NUMERIC(15,2)) || ' ' || CAST(IMPONIBILE AS NUMERIC(15,2)) || ' ' || "
                                          "CAST(IMPOSTA AS NUMERIC(15,2)) || ' ' || COALESCE(CODICEIVA, '') FROM PNOTAMOV "
                                          "WHERE CODICEREGISTRAZIONE = %1 AND NRIGA = %2")
                                .arg(codice)
                                .arg(n));
        return righe;
    }
    // `colonne` is an SQL expression, so several columns can be joined and compared in one go. In
    // SQL a null operand makes the whole concatenation null, hence a column that may be null needs
    // a COALESCE in the caller's text.
    QString testata(int causale, const char* colonne)
    {
        return a.val(QStringLiteral("SELECT %1 FROM PNOTA WHERE CAUSALE = '%2' AND CODICEINTERNO <> 1001")
                         .arg(QLatin1String(colonne))
                         .arg(causale));
    }

    // Declared before the module so that it is destroyed after it: the module works on a context
    // that belongs to this archive.
    ArchivioContabilita a;
    std::unique_ptr<TDataModuleContabF> modulo;
};

// Answers the new-customer dialogs: the proposal with OK, the code box with
// `codice` (the proposal kept when empty), the account dialog with Cancel.
struct NuovoCliente {
    // The driver's callback captures `this`, so the object must stay where it was built while the
    // dialogs run. The two texts are declared before `drv` and so exist before the callback can
    // write to them.
    explicit NuovoCliente(QString codice = QString())
        : drv([this, codice](plat::Form& f) {
              if (auto* q = dynamic_cast<TInputQueryForm*>(&f)) {
                  // The proposal is read before it is overwritten, so `proposto` holds what the
                  // window offered even when the test enters another code.
                  proposto = q->EditValore->text();
                  titoloCodice = q->windowTitle() + QLatin1Char('|') + q->LabelPrompt->text();
                  if (!codice.isEmpty()) q->EditValore->setText(codice);
                  q->ButtonOk->click();
              } else if (auto* c = dynamic_cast<TContoForm*>(&f)) {
                  c->ButtonCancel->click();
              } else {
                  // The cast is unchecked and takes whatever the two tests above did not
                  // recognise. A flow that opened a further kind of dialog would need its own
                  // branch before this one.
                  static_cast<TNuovoCliForForm&>(f).ButtonOk->click();
              }
          })
    {
    }
    QString proposto, titoloCodice;
    plat::ModalDriver drv;
};

} // namespace

TEST(RevCharFormTest, TheTransitCustomerIsCreatedLinkedAndWithoutAccountCannotBePosted)
{
    ArchivioRevChar r;
    r.riferimento("NULL");
    auto f = r.finestra();
    EXPECT_EQ(f->windowTitle(),
              QStringLiteral("Reverse charge - Utente: ") + f->TabX->GetNomeUser() + QStringLiteral(" - Ditta: ") + f->TabX->Ditta);
    EXPECT_TRUE(f->ButtonGenCli->isEnabled());
    // Counted before the first click, so the refused attempt below can be compared with the
    // archive's own number of customers.
    const int clienti = r.conta(QStringLiteral("SELECT COUNT(*) FROM CLIENTI"));

    // Without a transit customer nothing can be posted.
    {
        plat::ScriptedMessages msg;
        f->ButtonGenMov->click();
        // The list holds the warning alone: the missing customer is noticed before the
        // confirmation question is asked.
        EXPECT_EQ(msg.texts(), QStringList{QStringLiteral("Attenzione: manca il cliente transitorio")});
    }
    // A code in use is refused; nothing is created.
    {
        plat::ScriptedMessages msg;
        NuovoCliente nuovo(QStringLiteral("1000"));
        f->ButtonGenCli->click();
        EXPECT_EQ(nuovo.titoloCodice, QStringLiteral("Nuovo cliente|Codice"));
        EXPECT_EQ(msg.texts(), (QStringList{QStringLiteral("Creare un cliente transitorio per il fornitore della "
                                                           "registrazione corrente?"),
                                            QStringLiteral("Attenzione: il codice inserito è già in uso")}));
        EXPECT_EQ(r.conta(QStringLiteral("SELECT COUNT(*) FROM CLIENTI")), clienti);
        EXPECT_TRUE(f->ButtonGenCli->isEnabled());
    }
    // The proposed code, the account dialog cancelled: the customer exists
    // with the supplier's data and no account, and is linked. A list of the
    // window that shares the context (the journal's) stays open.
    QString codice;
    // This query shares both database and transaction with the window. Finding it still active
    // after the click shows that creating the customer did not close the datasets open on that
    // transaction.
    plat::Query altra(&f->TabX->IBDatabase1, &f->TabX->IBTransaction1);
    f->TabX->IBTransaction1.startIfNeeded();
    altra.setSql(QStringLiteral("SELECT CODICE FROM CLIENTI"));
    altra.open();
    {
        plat::ScriptedMessages msg;
        NuovoCliente nuovo;
        f->ButtonGenCli->click();
        EXPECT_TRUE(altra.active());
        codice = nuovo.proposto;
        EXPECT_EQ(codice, QStringLiteral("1002"));
        EXPECT_EQ(msg.texts().last(), QStringLiteral("Creato cliente transitorio"));
        EXPECT_FALSE(f->ButtonGenCli->isEnabled());
        EXPECT_EQ(f->CodiceClienteTransitorio, codice);
    }
    // COALESCE turns the missing account into "-", since a null CONTO would blank the whole text.
    // The creation date is compared inside the database, so the expected value does not depend on
    // the day of the run.
    EXPECT_EQ(r.a.val(QStringLiteral("SELECT RAGSOC || '|' || TIPOPAESE || '|' || ALLEGATOIVA || '|' || "
                                     "COALESCE(CONTO, '-') || '|' || IIF(DATACREAZIONE = CURRENT_DATE, 'oggi', 'no') FROM CLIENTI "
                                     "WHERE CODICE = '%1'")
                          .arg(codice)),
              QStringLiteral("Fornitori Srl|C|0|-|oggi"));
    EXPECT_EQ(r.a.val(QStringLiteral("SELECT DESCRIZIONESINTETICA FROM FORNITO WHERE CODICE = '2000'")), codice);

    // That customer has no account to post the sale on: refused, nothing written.
    {
        plat::ScriptedMessages msg;
        f->ButtonGenMov->click();
        // With a customer linked the question comes first and the account is checked after the
        // answer. The empty quotes in the text are the customer's missing account.
        EXPECT_EQ(msg.texts(), (QStringList{kConferma, QStringLiteral("Attenzione: il cliente compensativo di "
                                                                      "riferimento \"") +
                                                           codice + QStringLiteral("\" ha il conto \"\" che non è codificato")}));
    }
    EXPECT_EQ(r.conta(QStringLiteral("SELECT COUNT(*) FROM PNOTA")), 1);
    // The fixture inserts no movement lines, so zero proves that not even a part of the sale was
    // written.
    EXPECT_EQ(r.conta(QStringLiteral("SELECT COUNT(*) FROM PNOTAMOV")), 0);

    // Opened again, the linked customer disables the creation.
    EXPECT_FALSE(r.finestra()->ButtonGenCli->isEnabled());
}

TEST(RevCharFormTest, TheSaleAndTheTransferCarryTheInvoiceAndOnlyARegisteredTransferHasAProtocol)
{
    struct Caso {
        const char* giro;
        const char* protocolloGiro;
    };
    // Both causals must give the same movements and differ only in the protocol. Causal 4 gets
    // none, read back as 0, while causal 31 follows the purchase's 15 with 16.
    for (const Caso& c : {Caso{"4", "0"}, Caso{"31", "16"}}) {
        SCOPED_TRACE(c.giro);
        ArchivioRevChar r(c.giro);
        r.riferimento("'1000'");
        auto f = r.finestra();
        EXPECT_FALSE(f->ButtonGenCli->isEnabled());
        {
            plat::ScriptedMessages msg;
            f->ButtonGenMov->click();
            EXPECT_EQ(msg.texts(), (QStringList{kConferma, QStringLiteral("Generazione effettuata")}));
        }
        EXPECT_EQ(r.conta(QStringLiteral("SELECT COUNT(*) FROM PNOTA")), 3);
        // The expected text is 30 characters long: 14 for the prefix, 12 for the document number
        // and 4 for "-12/". The date 12/05/2025 is therefore cut after the day.
        const QString descrizione = QStringLiteral("Rif.Ft.Rev.Ch.FA/2025/0077-12/");
        EXPECT_EQ(r.testata(1, "DESCRIZIONESUPPLEMENTARE || '|' || DATAREGISTRAZIONE || '|' || ESERCIZIO || '|' || "
                               "NDOCUMENTO || '|' || DATADOCUMENTO || '|' || LINEADOCUMENTO || '|' || IDDOCUMENTO || "
                               "'|' || CODICECLIENTE || '|' || FLAGCLIFOR || '|' || TIPOREGISTROIVA || NREGISTROIVA || "
                               "'|' || NPROTOCOLLO"),
                  descrizione + QStringLiteral("|2025-05-15|C|FA/2025/0077|2025-05-12|FCAR1|1|1000|0|V1|1"));
        // The sale charges the customer with 244 and credits revenue with 200. The third line has
        // a zero total and carries the VAT data instead: 200 taxable, 44 tax, code 22, and 200 +
        // 44 gives the 244 of the first line.
        EXPECT_EQ(r.movimenti(1), (QStringList{QStringLiteral("01001000001 D 244.00 0.00 0.00 "),
                                                QStringLiteral("04001000001 A 200.00 0.00 0.00 "),
                                                QStringLiteral("02002000001 A 0.00 200.00 44.00 22")}));
        // "Neither" is stored as no flag.
        EXPECT_EQ(r.testata(std::atoi(c.giro),
                            "DESCRIZIONESUPPLEMENTARE || '|' || COALESCE(FLAGCLIFOR, -1) || '|' || COALESCE(NDOCUMENTO, '') || '|' || "
                            "COALESCE(CODICECLIENTE, '') || COALESCE(CODICEFORNITORE, '') || '|' || "
                            "COALESCE(NPROTOCOLLO, 0)")
                      .toStdString(),
                  (descrizione + QStringLiteral("|-1|||") + QLatin1String(c.protocolloGiro)).toStdString());
        // The transfer turns the first two lines of the sale around, so customer and revenue
        // return to zero. The remaining 44 goes to debit on 02001000001, and 200 + 44 balances the
        // 244 credited to the customer.
        EXPECT_EQ(r.movimenti(std::atoi(c.giro)), (QStringList{QStringLiteral("01001000001 A 244.00 0.00 0.00 "),
                                                               QStringLiteral("04001000001 D 200.00 0.00 0.00 "),
                                                               QStringLiteral("02001000001 D 44.00 0.00 0.00 ")}));
    }
}

// A transfer that cannot be written takes the sale back with it: the
// invoice can be integrated again once the cause is removed.
TEST(RevCharFormTest, AFailingTransferLeavesNoSale)
{
    ArchivioRevChar r("4");
    r.riferimento("'1000'");
    // The constraint rejects only rows with causal 4, so the sale with causal 1 can still be
    // inserted and the failure falls on the transfer. That is the case in which a sale could be
    // left behind.
    r.a.sql(QStringLiteral("ALTER TABLE PNOTA ADD CONSTRAINT PROVA_GIRO CHECK (CAUSALE <> '4')"));
    auto f = r.finestra();
    {
        plat::ScriptedMessages msg;
        f->ButtonGenMov->click();
        // An ASSERT, because the next check reads element 1 and must not run on a shorter list.
        ASSERT_EQ(msg.texts().size(), 2);
        EXPECT_TRUE(msg.texts()[1].startsWith(
            QStringLiteral("Errore interno durante il salvataggio della registrazione giro compensativo:")))
            << msg.texts()[1].toStdString();
    }
    EXPECT_EQ(r.conta(QStringLiteral("SELECT COUNT(*) FROM PNOTA")), 1);  // the purchase alone
    r.a.sql(QStringLiteral("ALTER TABLE PNOTA DROP CONSTRAINT PROVA_GIRO"));
    // A new window on the same registration: it must find no trace of the failed attempt that
    // would keep the invoice from being integrated.
    auto g = r.finestra();
    plat::ScriptedMessages msg;
    g->ButtonGenMov->click();
    EXPECT_EQ(msg.texts().last(), QStringLiteral("Generazione effettuata"));
    EXPECT_EQ(r.conta(QStringLiteral("SELECT COUNT(*) FROM PNOTA")), 3);
}

TEST(RevCharFormTest, AFailedLinkKeepsTheCustomerForThisWindow)
{
    ArchivioRevChar r;
    r.riferimento("NULL");
    // A setting that names no supplier column.
    r.a.sql(QStringLiteral("UPDATE TABX SET TESTO = 'NonEsiste' WHERE NOME = 'CampoRifCliRevChar'"));
    auto f = r.finestra();
    plat::ScriptedMessages msg;
    NuovoCliente nuovo;
    f->ButtonGenCli->click();
    // The three messages are the question, the failed link and the creation. The second is
    // compared only by its beginning, since what follows the carriage return is the text of the
    // error.
    ASSERT_EQ(msg.texts().size(), 3);
    EXPECT_TRUE(msg.texts()[1].startsWith(QStringLiteral("Errore interno durante l'associazione del cliente al fornitore \r")))
        << msg.texts()[1].toStdString();
    EXPECT_EQ(msg.texts()[2], QStringLiteral("Creato cliente transitorio"));
    EXPECT_EQ(r.conta(QStringLiteral("SELECT COUNT(*) FROM CLIENTI WHERE CODICE = '%1'").arg(nuovo.proposto)), 1);
    // The code lives on in the window although the supplier's column is still null, as the last
    // check shows.
    EXPECT_EQ(f->CodiceClienteTransitorio, nuovo.proposto);
    EXPECT_EQ(r.a.val(QStringLiteral("SELECT COALESCE(DESCRIZIONESINTETICA, '-') FROM FORNITO WHERE CODICE = '2000'")),
              QStringLiteral("-"));
}

TEST(RevCharFormTest, TheJournalsEntryOpensTheWindowOnTheRegistration)
{
    ArchivioRevChar r;
    r.riferimento("'1000'");
    // Registers the accounting windows, so that ApriFinestra can find this one by its identifier.
    RegistraModuloContabile();
    TRichiestaApertura richiesta;
    richiesta.SlotContesto = r.a.contesto(r.a.utente);
    richiesta.Codice = QStringLiteral("1001");
    QString documento;
    // ApriFinestra returns only after the window has been closed, so its fields are copied inside
    // the callback. The date stored as 2025-05-12 is expected in the form 12/05/2025.
    plat::ModalDriver drv([&](plat::Form& f) {
        auto& w = static_cast<TRevCharForm&>(f);
        documento = w.NDocumento + QLatin1Char('|') + w.DataDocumento + QLatin1Char('|') + w.CodiceClienteTransitorio;
        w.ButtonChiudi->click();
    });
    EXPECT_TRUE(ApriFinestra(Finestre::RevCharForm, richiesta));
    EXPECT_EQ(drv.driven(), 1);
    EXPECT_EQ(documento, QStringLiteral("FA/2025/0077|12/05/2025|1000"));
}
