/*
 * Checks the form that turns one intra-EU supplier invoice into three journal registrations: the
 * purchase, the matching sale and a transfer between them, plus the supplier's instalments. The
 * fixture adds causals 11 to 13 and two invoice types, finestra() opens the form on a fresh data
 * module and compila() fills in a valid document. A test then changes something, confirms through
 * ButtonOkClick() and reads the result back from PNOTA, PNOTAMOV, SCADFOR and REGIVA. Events are
 * mostly replaced by direct calls to the form's handlers, so a value set without its leave handler
 * reaches the confirmation unchecked.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <functional>
#include <memory>

#include "accounting/journal/FtFornIntraForm.h"
#include "framework/context/TabXForm.h"
#include "framework/ui/dialogs/EditData.h"
#include "platform/ui/Messages.h"
#include "testing/accounting/ArchivioContabilita.h"

using namespace warf;
using testing_support::ArchivioContabilita;

namespace {

// Intra-EU causals beside the archive's own: 11 the purchase (register A 1,
// supplier on "A", cost and VAT rows), 12 the sale (register V 1, customer
// on "D", revenue and VAT rows), 13 the transfer; invoice types "INTRA"
// and "INTRANC" (credit note) on them.
class FtFornIntraFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        slot = a.contesto(a.utente);
        // One column list for both causals, with %1 taking the whole VALUES list. In the movements
        // expected below, the row with amount type 1 carries the taxable amount and the row with
        // type 5 the VAT, while DACLIFOR gives the side of the party's own row.
        const QString causale = QStringLiteral(
            "INSERT INTO CAUSALI (CODICE, DESCRIZIONE, TIPOREGISTROIVA, NREGISTROIVA, NUMEROPROTOCOLLO, CLIENTE, "
            "FORNITORE, DACLIFOR, IVAAUTOMAZIONI, CONTO1, DA1, TIPOIMPORTO1, CONTO2, DA2, TIPOIMPORTO2, "
            "MOVIMENTACPARTITA) VALUES (%1)");
        a.sql(causale.arg(QStringLiteral(
            "11, 'Ft. fornitore INTRA', 'A', 1, 1, 0, 1, 'A', '22', '03001000001', 'D', 1, '02002000002', 'D', 5, 0")));
        a.sql(causale.arg(QStringLiteral(
            "12, 'Autofattura INTRA', 'V', 1, 1, 1, 0, 'D', '22', '04001000001', 'A', 1, '02002000001', 'A', 5, 0")));
        // The transfer causal has neither accounts nor sides, so its movements cannot come from
        // it: they use the parties' accounts and the sale's revenue account.
        a.sql(QStringLiteral("INSERT INTO CAUSALI (CODICE, DESCRIZIONE, CLIENTE, FORNITORE) VALUES (13, 'Giro INTRA', 0, 0)"));
        // Both types point to the same three causals and differ in FT_NC, so what changes between
        // an invoice and a credit note is due to that flag.
        a.sql(QStringLiteral("INSERT INTO INIFTINT (TIPO, FT_NC, CAUSALEFTFORN, CAUSALEFTCLI, CAUSALEGIRO) VALUES "
                             "('INTRA', 'F', 11, 12, 13)"));
        a.sql(QStringLiteral("INSERT INTO INIFTINT (TIPO, FT_NC, CAUSALEFTFORN, CAUSALEFTCLI, CAUSALEGIRO) VALUES "
                             "('INTRANC', 'N', 11, 12, 13)"));
    }

    // Assigning `modulo` destroys the module of an earlier call, so a form from that call must be
    // gone by then. The form gets the address of `cella`, a member, so that the address outlasts
    // the form. The fixed date becomes the registration date.
    std::unique_ptr<TFtFornIntraForm> finestra()
    {
        modulo = std::make_unique<TDataModuleContabF>(slot);
        cella = modulo.get();
        return std::make_unique<TFtFornIntraForm>(nullptr, &cella, QDate(2025, 3, 15));
    }
    // An unknown type would make findText() return -1 and leave the combo without a choice. The
    // select handler is called directly, so the type's causals and VAT codes are loaded whatever
    // the combo itself signals.
    static void scegliTipo(TFtFornIntraForm& f, const QString& tipo)
    {
        f.ComboTipoFattura->setCurrentIndex(f.ComboTipoFattura->findText(tipo));
        f.ComboTipoFatturaSelect();
    }
    // As typed: the text, then leaving the edit.
    static void codice(QLineEdit* e, const QString& testo, const std::function<void()>& esci)
    {
        // Setting the text does not check the code; the check sits in `esci`, which may empty the
        // edit again.
        e->setText(testo);
        esci();
    }
    // Document INT/7 of 10/03/2025, 610,00 of which 500,00 taxable, from
    // supplier 2000 to customer 1000 (each with its payment term 1).
    void compila(TFtFornIntraForm& f, const QString& tipo = QStringLiteral("INTRA"))
    {
        // The type goes first as it brings the causals, registers and VAT codes; the leave
        // handlers of supplier and customer then bring accounts and payment terms. 610,00 - 500,00
        // leaves 110,00 of tax, which is the 22% of VAT code 22.
        scegliTipo(f, tipo);
        f.EditDataDocumento->setText(QStringLiteral("10/03/2025"));
        f.EditNDocumento->setText(QStringLiteral("INT/7"));
        f.EditImporto->setText(QStringLiteral("610,00"));
        f.EditImponibile->setText(QStringLiteral("500,00"));
        codice(f.EditCodiceFornitore, QStringLiteral("2000"), [&] { f.EditCodiceFornitoreExit(); });
        codice(f.EditCodiceCliente, QStringLiteral("1000"), [&] { f.EditCodiceClienteExit(); });
        // Runs lookups still waiting on a timer, so that the caller finds the form settled without
        // an event loop.
        f.EseguiTimerInSospeso();
    }
    QString chiave(int causale)
    {
        return a.val(QStringLiteral("SELECT CODICEINTERNO FROM PNOTA WHERE CAUSALE = '%1'").arg(causale));
    }
    // The movements of the registration of that causal, in line order:
    // account (or "-"), side, total, and for a VAT movement its code,
    // taxable amount and tax.
    std::string movimenti(int causale)
    {
        // In SQL a null makes the whole concatenation null. That drops the IVA part from rows
        // without a VAT code, and it is why account and side have a fallback: without '-' a row
        // lacking an account would vanish from LIST. The inner ORDER BY gives the line order.
        // Example: a VAT row without account reads "- D 0.00 IVA 22 500.00/0.00".
        return a.val(QStringLiteral(
                         "SELECT LIST(R, '; ') FROM (SELECT COALESCE(M.CONTO, '-') || ' ' || COALESCE(M.DAREAVERE, '-') || "
                         "' ' || COALESCE(M.IMPORTOTOTALE, 0) || COALESCE(' IVA ' || M.CODICEIVA || ' ' || M.IMPONIBILE || "
                         "'/' || M.IMPOSTA, '') AS R FROM PNOTAMOV M JOIN PNOTA P ON P.CODICEINTERNO = "
                         "M.CODICEREGISTRAZIONE WHERE P.CAUSALE = '%1' ORDER BY M.NRIGA)")
                         .arg(causale))
            .toStdString();
    }
    int conta(const QString& sql) { return a.val(sql).toInt(); }

    // Members die in reverse order, so the module goes before the archive whose context it was
    // built on. `cella` owns nothing.
    ArchivioContabilita a;
    TTabXForm** slot = nullptr;
    std::unique_ptr<TDataModuleContabF> modulo;
    TDataModuleContabF* cella = nullptr;
};

} // namespace

TEST_F(FtFornIntraFormTest, AnInvoiceWritesThePurchaseTheSaleAndTheTransferWithTheSuppliersInstalments)
{
    auto f = finestra();
    EXPECT_EQ(f->caption(), QStringLiteral("Inserimento fattura fornitore INTRA - Utente: mario - Ditta: ") + (*slot)->Ditta);
    EXPECT_EQ(f->EditDataRegistrazione->text(), QStringLiteral("15/03/2025"));
    compila(*f);
    // The type brought its causals, registers and VAT codes; the parties
    // their names, accounts and payment terms.
    EXPECT_EQ(f->EditFt_Nc->text(), QStringLiteral("FATTURA"));
    EXPECT_EQ(f->StaticCausaleFtForn->text(), QStringLiteral("Ft. fornitore INTRA"));
    EXPECT_EQ(f->EditTipoRegIVACli->text() + f->EditNRegIVACli->text(), QStringLiteral("V1"));
    EXPECT_EQ(f->EditCodIVAFornitore->text(), QStringLiteral("22"));
    EXPECT_EQ(f->StaticAliquotaFornitore->text(), QStringLiteral("22,00"));
    EXPECT_EQ(f->StaticFornitore->text(), QStringLiteral("Fornitori Srl"));
    EXPECT_EQ(f->StaticContoCliente->text(), QStringLiteral("01001000001"));
    EXPECT_EQ(f->EditPagamentoFor->text(), QStringLiteral("1"));
    EXPECT_EQ(f->StaticPagamentoFor->text(), QStringLiteral("Rimessa diretta"));
    // isHidden() and not isVisible(): the test does not show the form, so isVisible() would be
    // false for this label in either case.
    EXPECT_TRUE(f->LabelScadenzePresenti->isHidden());

    plat::ScriptedMessages msg;
    f->ButtonOkClick();
    EXPECT_EQ(msg.texts(), QStringList());
    EXPECT_EQ(f->modalResult(), plat::mrOk);
    EXPECT_EQ(f->CodiceRegistrazione, chiave(11));

    // The supplier's 610 on A balances 500 of cost and 110 of tax on D. The tax row has total 0.00
    // and keeps its amounts in the VAT columns.
    EXPECT_EQ(movimenti(11), "02001000001 A 610.00; 03001000001 D 500.00; 02002000002 D 0.00 IVA 22 500.00/110.00");
    EXPECT_EQ(movimenti(12), "01001000001 D 610.00; 04001000001 A 500.00; 02002000001 A 0.00 IVA 22 500.00/110.00");
    // The transfer balances too, 110 + 500 against 610. After all three registrations the
    // customer's account is back to zero (610 D, 610 A), so is the revenue account (500 A, 500 D),
    // and the supplier is left with 610 - 110 = 500 on A.
    EXPECT_EQ(movimenti(13), "02001000001 D 110.00; 04001000001 D 500.00; 01001000001 A 610.00");
    // Fields are joined with || and no COALESCE, so one null among them would lose the whole text
    // and fail the check. FLAGCLIFOR is 1 for the supplier's registration and 0 for the
    // customer's.
    EXPECT_EQ(a.val(QStringLiteral("SELECT CODICEFORNITORE || '|' || NDOCUMENTO || '|' || DATADOCUMENTO || '|' || "
                                   "TIPOREGISTROIVA || NREGISTROIVA || '|' || NPROTOCOLLO || '|' || FLAGCLIFOR || '|' || "
                                   "PAGAMENTO || '|' || DATAREGISTRAZIONE FROM PNOTA WHERE CAUSALE = '11'")),
              QStringLiteral("2000|INT/7|2025-03-10|A1|1|1|1|2025-03-15"));
    EXPECT_EQ(a.val(QStringLiteral("SELECT CODICECLIENTE || '|' || NDOCUMENTO || '|' || TIPOREGISTROIVA || NREGISTROIVA || "
                                   "'|' || NPROTOCOLLO || '|' || FLAGCLIFOR FROM PNOTA WHERE CAUSALE = '12'")),
              QStringLiteral("1000|INT/7|V1|1|0"));
    // The transfer names no party and no document: the COALESCEs turn those nulls into empty text
    // and a null FLAGCLIFOR into -1, giving "GIRO CONTO||-1".
    EXPECT_EQ(a.val(QStringLiteral("SELECT DESCRIZIONESUPPLEMENTARE || '|' || COALESCE(CODICECLIENTE, '') || "
                                   "COALESCE(CODICEFORNITORE, '') || COALESCE(NDOCUMENTO, '') || '|' || "
                                   "COALESCE(FLAGCLIFOR, -1) FROM PNOTA WHERE CAUSALE = '13'")),
              QStringLiteral("GIRO CONTO||-1"));
    // The protocols followed their registers.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM REGIVA WHERE NUMEROULTIMOPROTOCOLLO = 1")), 2);
    // One instalment of term 1, the whole total due on the document date.
    EXPECT_EQ(a.val(QStringLiteral("SELECT LIST(CODICEPERSONA || '|' || NUMERODOCUMENTO || '|' || LINEADOCUMENTO || '|' || "
                                   "NUMERORATA || '/' || TOTALERATE || '|' || DATASCADENZA || '|' || IMPORTORATA || '|' || "
                                   "IMPORTODOCUMENTO || '|' || CODICEPAGAMENTO || '|' || TIPOPAGAMENTO || '|' || PAGATO || "
                                   "CONTABILIZZATO || EMESSARICHIESTAPAGAMENTO || '|' || TIPODOC) FROM SCADFOR WHERE "
                                   "CODICEPERSONA = '2000' AND NUMERODOCUMENTO = 'INT/7'")),
              QStringLiteral("2000|INT/7|NO LINEA|1/1|2025-03-10|610.00|500.00|1|1|000|0"));
}

TEST_F(FtFornIntraFormTest, ACreditNoteTurnsTheTransferRoundAndMarksItsInstalments)
{
    auto f = finestra();
    compila(*f, QStringLiteral("INTRANC"));
    EXPECT_EQ(f->EditFt_Nc->text(), QStringLiteral("NOTA CRED."));
    // Term 2: two bank receipts.
    codice(f->EditPagamentoFor, QStringLiteral("2"), [&] { f->EditPagamentoForExit(); });
    plat::ScriptedMessages msg;
    f->ButtonOkClick();
    ASSERT_EQ(msg.texts(), QStringList());
    // The same amounts as for the invoice with D and A exchanged: 110 + 500 on A against 610 on D.
    EXPECT_EQ(movimenti(13), "02001000001 A 110.00; 04001000001 A 500.00; 01001000001 D 610.00");
    // The purchase and the sale keep the sides of their causals.
    EXPECT_EQ(movimenti(11), "02001000001 A 610.00; 03001000001 D 500.00; 02002000002 D 0.00 IVA 22 500.00/110.00");
    // TIPODOC, the middle figure, is 1 for a credit note where the invoice has 0.
    EXPECT_EQ(a.val(QStringLiteral("SELECT LIST(NUMERORATA || ':' || TIPODOC || ':' || TIPOPAGAMENTO) FROM SCADFOR WHERE "
                                   "NUMERODOCUMENTO = 'INT/7'")),
              QStringLiteral("1:1:2,2:1:2"));
}

TEST_F(FtFornIntraFormTest, NoVatLeavesTheVatMovementsWithoutAccountAndAPartyCurrencyIsKept)
{
    auto f = finestra();
    compila(*f);
    // The total now equals the taxable amount, so the tax is 500 - 500 = 0. The VAT rows are still
    // written but without an account, which movimenti() shows as '-'.
    f->EditImporto->setText(QStringLiteral("500"));
    // The currency's rate fills an empty exchange only.
    f->ComboDivisa->setCurrentIndex(f->ComboDivisa->findText(QStringLiteral("Dollaro USA")));
    f->ComboDivisaSelect();
    EXPECT_EQ(f->EditCambio->text(), QStringLiteral("1,08"));
    f->EditCambio->setText(QStringLiteral("1,1"));
    f->ComboDivisaSelect();
    EXPECT_EQ(f->EditCambio->text(), QStringLiteral("1,1"));
    plat::ScriptedMessages msg;
    f->ButtonOkClick();
    ASSERT_EQ(msg.texts(), QStringList());
    EXPECT_EQ(movimenti(11), "02001000001 A 500.00; 03001000001 D 500.00; - D 0.00 IVA 22 500.00/0.00");
    EXPECT_EQ(movimenti(12), "01001000001 D 500.00; 04001000001 A 500.00; - A 0.00 IVA 22 500.00/0.00");
    // The cast fixes two decimals, so 1,1 reads 1.10. There is one value for each of the three
    // registrations: currency and exchange go on the transfer as well.
    EXPECT_EQ(a.val(QStringLiteral("SELECT LIST(DIVISA || ':' || CAST(CAMBIO AS DECIMAL(9,2))) FROM PNOTA")),
              QStringLiteral("2:1.10,2:1.10,2:1.10"));
}

TEST_F(FtFornIntraFormTest, ADocumentWithInstalmentsIsToldAndGetsNoMore)
{
    // The archive's purchase invoice A/15 of 10/01/2025 from 2000 has one.
    auto f = finestra();
    compila(*f);
    // The number alone is no match: compila() left the date at 10/03/2025. The label appears once
    // supplier, number and date are all those of the stored instalment.
    f->EditNDocumento->setText(QStringLiteral("A/15"));
    f->EditNDocumentoExit();
    EXPECT_TRUE(f->LabelScadenzePresenti->isHidden());
    f->EditDataDocumento->setText(QStringLiteral("10/01/2025"));
    f->EditDataDocumentoExit();
    EXPECT_FALSE(f->LabelScadenzePresenti->isHidden());
    // Another supplier hides it.
    f->EditCodiceFornitore->setText(QStringLiteral("20"));
    // Changing the text is enough to hide the label, without the leave handler; the test calls
    // that handler to have it shown again.
    EXPECT_TRUE(f->LabelScadenzePresenti->isHidden());
    f->EditCodiceFornitore->setText(QStringLiteral("2000"));
    f->EditCodiceFornitoreExit();
    EXPECT_FALSE(f->LabelScadenzePresenti->isHidden());
    f->EditDataRegistrazione->setText(QStringLiteral("15/01/2025"));
    plat::ScriptedMessages msg;
    f->ButtonOkClick();
    ASSERT_EQ(msg.texts(), QStringList());
    // The one instalment is the archive's own. Its presence keeps new instalments out but not the
    // registrations, which are still three.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM SCADFOR")), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM PNOTA")), 3);
}

TEST_F(FtFornIntraFormTest, EnterCompletesAShortCodeAndKeepsALongerOneAsTyped)
{
    // "1234" would be another supplier: a longer code must not become it.
    for (const char* c : {"0037", "1234", "12345"})
        a.sql(QStringLiteral("INSERT INTO FORNITO (CODICE, RAGSOC) VALUES ('%1', 'Fornitore %1')").arg(QLatin1String(c)));
    a.sql(QStringLiteral("INSERT INTO CLIENTI (CODICE, RAGSOC) VALUES ('0037', 'Cliente 37')"));
    auto f = finestra();
    // An empty `nome` marks a code without a row; for such a case the edit is expected empty and
    // `atteso` is not compared.
    struct Caso {
        QLineEdit* edit;
        const char *digitato, *atteso, *nome;
    };
    // "37" is filled with zeros on the left to four characters, giving "0037"; "12345" is already
    // longer and is looked up as it is.
    const Caso casi[] = {
        {f->EditCodiceFornitore, "37", "0037", "Fornitore 0037"},
        {f->EditCodiceFornitore, "12345", "12345", "Fornitore 12345"},
        {f->EditCodiceFornitore, "1 2", "0102", ""},
        {f->EditCodiceCliente, "37", "0037", "Cliente 37"},
    };
    for (const Caso& c : casi) {
        plat::ScriptedMessages msg;
        c.edit->setText(QString::fromLatin1(c.digitato));
        QKeyEvent invio(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(c.edit, &invio);
        const bool trovato = *c.nome != '\0';
        EXPECT_EQ(c.edit->text(), trovato ? QString::fromLatin1(c.atteso) : QString()) << c.digitato;
        QLabel* nome = c.edit == f->EditCodiceFornitore ? f->StaticFornitore : f->StaticCliente;
        EXPECT_EQ(nome->text(), QString::fromLatin1(c.nome)) << c.digitato;
        // A code without row is told and emptied.
        EXPECT_EQ(msg.texts(), trovato ? QStringList()
                                       : QStringList{QStringLiteral("Attenzione: impostato codice fornitore non valido")})
            << c.digitato;
        // Enter in a code edit must complete the code and not confirm the form.
        EXPECT_NE(f->modalResult(), plat::mrOk);
    }
}

TEST_F(FtFornIntraFormTest, TheLeaveChecksTellAndEmptyAWrongCode)
{
    auto f = finestra();
    struct Caso {
        QLineEdit* edit;
        std::function<void()> esci;
        const char* testo;
    };
    const Caso casi[] = {
        {f->EditCodiceCliente, [&] { f->EditCodiceClienteExit(); }, "Attenzione: impostato codice cliente non valido"},
        {f->EditPagamentoFor, [&] { f->EditPagamentoForExit(); }, "Attenzione: impostato codice pagamento fornitore non valido"},
        {f->EditPagamentoCli, [&] { f->EditPagamentoCliExit(); }, "Attenzione: impostato codice pagamento cliente non valido"},
        {f->EditCodIVAFornitore, [&] { f->EditCodIVAFornitoreExit(); }, "Attenzione: impostato codice IVA fornitore non valido"},
        {f->EditCodIVACliente, [&] { f->EditCodIVAClienteExit(); }, "Attenzione: impostato codice IVA cliente non valido"},
    };
    // A new message catcher for each case, so that texts() holds that case's warning and not the
    // earlier ones.
    for (const Caso& c : casi) {
        plat::ScriptedMessages msg;
        codice(c.edit, QStringLiteral("99"), c.esci);
        EXPECT_EQ(msg.texts(), QStringList{QString::fromUtf8(c.testo)});
        EXPECT_TRUE(c.edit->text().isEmpty()) << c.testo;
    }
}

TEST_F(FtFornIntraFormTest, TheConfirmationRefusesInOrderAndWritesNothing)
{
    // Causals that fail one check each: 14 a purchase without VAT register
    // nor VAT row, 15 a sale without first account, 16 a purchase and 17 a
    // sale that move the counter-entry (with the total and the taxable
    // amount), 18 a sale whose first account is not in the chart.
    a.sql(QStringLiteral("INSERT INTO CAUSALI (CODICE, DESCRIZIONE, FORNITORE, DACLIFOR, CONTO1, DA1, TIPOIMPORTO1) "
                         "VALUES (14, 'Senza IVA', 1, 'A', '03001000001', 'D', 1)"));
    a.sql(QStringLiteral("INSERT INTO CAUSALI (CODICE, DESCRIZIONE, TIPOREGISTROIVA, NREGISTROIVA, CLIENTE, DACLIFOR, "
                         "CONTO2, DA2, TIPOIMPORTO2) VALUES (15, 'Senza conto 1', 'V', 1, 1, 'D', '02002000001', 'A', 5)"));
    a.sql(QStringLiteral("INSERT INTO CAUSALI (CODICE, DESCRIZIONE, TIPOREGISTROIVA, NREGISTROIVA, FORNITORE, DACLIFOR, "
                         "CONTO1, DA1, TIPOIMPORTO1, MOVIMENTACPARTITA) VALUES (16, 'Contropartita totale', 'A', 1, 1, 'A', "
                         "'02002000002', 'D', 5, 2)"));
    a.sql(QStringLiteral("INSERT INTO CAUSALI (CODICE, DESCRIZIONE, TIPOREGISTROIVA, NREGISTROIVA, CLIENTE, DACLIFOR, "
                         "CONTO1, DA1, TIPOIMPORTO1, MOVIMENTACPARTITA) VALUES (17, 'Contropartita', 'V', 1, 1, 'D', "
                         "'02002000001', 'A', 5, 1)"));
    a.sql(QStringLiteral("INSERT INTO CAUSALI (CODICE, DESCRIZIONE, TIPOREGISTROIVA, NREGISTROIVA, CLIENTE, DACLIFOR, "
                         "CONTO1, DA1, TIPOIMPORTO1) VALUES (18, 'Conto ignoto', 'V', 1, 1, 'D', '04009000001', 'A', 1)"));
    // Supplier 2001 has both accounts outside the chart and shows that the account is checked
    // before the counter-entry. Supplier 2002 has a good account, so the counter-entry's own check
    // is reached.
    a.sql(QStringLiteral("INSERT INTO FORNITO (CODICE, RAGSOC, CONTO, CONTROPARTITAABITUALE) VALUES ('2001', 'Senza conto', "
                         "'02001000009', '03001000009')"));
    a.sql(QStringLiteral("INSERT INTO FORNITO (CODICE, RAGSOC, CONTO, CONTROPARTITAABITUALE) VALUES ('2002', 'Contropartita "
                         "ignota', '02001000001', '03001000009')"));
    using Modifica = std::function<void(TFtFornIntraForm&)>;
    // Makes a change out of a pointer to an edit member and a text. It sets the text without the
    // leave handler: that one would empty an unknown code such as "2999" before the confirmation
    // could see it. The lambda keeps the bare pointer `t`, so pass literals.
    auto testo = [](QLineEdit* TFtFornIntraForm::*e, const char* t) -> Modifica {
        return [e, t](TFtFornIntraForm& f) { (f.*e)->setText(QString::fromUtf8(t)); };
    };
    using F = TFtFornIntraForm;
    struct Caso {
        Modifica modifica;
        const char* atteso;
    };
    // Except for the change in its row, a case uses the valid form of compila(). "6l0" and "5OO"
    // hold letters in place of digits; 09/03/2025 is one day before the document date; customer
    // 1001 has no account, hence the empty pair of quotes in its message.
    const Caso casi[] = {
        {[](F& f) { f.ComboTipoFattura->setCurrentIndex(-1); }, "Attenzione: impostare il tipo fattura"},
        {[](F& f) { f.EditDataDocumento->clear(); }, "Attenzione: è necessario impostare la data documento"},
        {[](F& f) { f.EditDataDocumento->setText(QStringLiteral("32/13/2025")); },
         "Attenzione: è necessario impostare una data documento valida"},
        {[](F& f) { f.EditDataRegistrazione->clear(); }, "Attenzione: è necessario impostare la data registrazione"},
        {[](F& f) { f.EditDataRegistrazione->setText(QStringLiteral("xx")); },
         "Attenzione: è necessario impostare una data registrazione valida"},
        {[](F& f) { f.EditDataRegistrazione->setText(QStringLiteral("09/03/2025")); },
         "Attenzione: la data registrazione non può essere antecedente alla data documento"},
        {testo(&F::EditImporto, ""), "Attenzione: è necessario impostare un importo"},
        {testo(&F::EditImporto, "6l0"), "Attenzione: impostare un importo valido"},
        {testo(&F::EditImponibile, ""), "Attenzione: è necessario impostare un imponibile"},
        {testo(&F::EditImponibile, "5OO"), "Attenzione: è impostare un imponibile valido"},
        {testo(&F::EditCambio, "x"), "Attenzione: impostare un cambio valido"},
        {testo(&F::EditCausaleFtForn, ""), "Attenzione: manca la causale fornitore"},
        {testo(&F::EditCausaleFtForn, "99"), "Attenzione: la causale fornitore \"99\" non è codificata"},
        {testo(&F::EditCausaleFtForn, "14"), "Attenzione: la causale fornitore \"14\" ha la sezione IVA incompleta"},
        {testo(&F::EditCausaleFtCli, ""), "Attenzione: manca la causale cliente"},
        {testo(&F::EditCausaleFtCli, "99"), "Attenzione: la causale cliente \"99\" non è codificata"},
        {testo(&F::EditCausaleFtCli, "3"), "Attenzione: la causale cliente \"3\" ha la sezione IVA incompleta"},
        {testo(&F::EditCausaleFtCli, "15"),
         "Attenzione: la causale cliente \"15\" non ha il conto 1 (contro partite) configurato"},
        {testo(&F::EditCausaleGiro, ""), "Attenzione: manca la causale giro per la registrazione di giro conto"},
        {testo(&F::EditCausaleGiro, "99"),
         "Attenzione: la causale giro \"99\" per la registrazione di giro conto non è codificata"},
        {testo(&F::EditCodiceFornitore, ""), "È necessario impostare il fornitore"},
        {testo(&F::EditCodiceCliente, ""), "Attenzione: è necessario impostare il codice cliente"},
        {testo(&F::EditCodIVAFornitore, ""), "Attenzione: è necessario impostare il codice IVA (fornitore)"},
        {testo(&F::EditCodIVACliente, ""), "Attenzione: è necessario impostare il codice IVA cliente"},
        {testo(&F::EditCodiceFornitore, "2999"), "Attenzione: il fornitore \"2999\" non è codificato"},
        {testo(&F::EditCodiceCliente, "1999"), "Attenzione: il cliente \"1999\" non è codificato"},
        // A counter-entry that takes the total needs the party's too.
        {testo(&F::EditCausaleFtForn, "16"),
         "Attenzione: la causale fornitore \"16\" prevede la movimentazione della contropartita ma il fornitore "
         "\"2000\" non ce l'ha"},
        {testo(&F::EditCausaleFtCli, "17"),
         "Attenzione: la causale cliente \"17\" prevede la movimentazione della contropartita ma il cliente \"1000\" "
         "non ce l'ha"},
        {testo(&F::EditCodiceFornitore, "2001"),
         "Attenzione: il conto \"02001000009\" del fornitore non è codificato nel piano dei conti"},
        {testo(&F::EditCodiceFornitore, "2002"),
         "Attenzione: la contropartita \"03001000009\" del fornitore non è codificata nel piano dei conti"},
        {testo(&F::EditCodiceCliente, "1001"), "Attenzione: il conto \"\" del cliente non è codificato nel piano dei conti"},
        {testo(&F::EditCausaleFtCli, "18"),
         "Attenzione: il conto \"04009000001\" della causale cliente non è codificato nel piano dei conti"},
        {testo(&F::EditCodIVAFornitore, "99"), "Attenzione: il codice IVA fornitore \"99\" impostato non è codificato"},
        {testo(&F::EditCodIVACliente, "A"), "Attenzione: il codice IVA cliente \"A\" impostato non è codificato"},
        {testo(&F::EditPagamentoFor, "99"), "Attenzione: il pagamento fornitore \"99\" impostato non è codificato"},
        {testo(&F::EditPagamentoCli, "99"), "Attenzione: il pagamento cliente \"99\" impostato non è codificato"},
    };
    // A new form per case keeps one change from leaking into the next. `f` dies at the end of the
    // round, before finestra() replaces the module it uses.
    for (const Caso& c : casi) {
        auto f = finestra();
        compila(*f);
        // Comes after compila(), whose handlers would otherwise fill the changed field again.
        c.modifica(*f);
        plat::ScriptedMessages msg;
        f->ButtonOkClick();
        // Exactly one message: the confirmation stops at the first check that fails.
        EXPECT_EQ(msg.texts(), QStringList{QString::fromUtf8(c.atteso)});
        EXPECT_NE(f->modalResult(), plat::mrOk) << c.atteso;
    }
    // Counted once after all the cases, since the archive starts without registrations; the one
    // instalment is its own.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM PNOTA")), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM SCADFOR")), 1);
}

TEST_F(FtFornIntraFormTest, TheProtocolWarningShowsWhenTheRegisterAndTheJournalDisagree)
{
    // The journal has no registration in register A yet, so a last protocol of 5 cannot agree with
    // it. Register V is left alone and its warning must stay hidden.
    a.sql(QStringLiteral("UPDATE REGIVA SET NUMEROULTIMOPROTOCOLLO = 5 WHERE CODICE = 'A'"));
    auto f = finestra();
    scegliTipo(*f, QStringLiteral("INTRA"));
    EXPECT_FALSE(f->LabelAvvisoForn->isHidden());
    EXPECT_EQ(f->LabelAvvisoForn->text(),
              QStringLiteral("N° protocollo reg. IVA diverso rispetto a quello calcolato dalle registraz."));
    EXPECT_TRUE(f->LabelAvvisoCli->isHidden());
    // Five registrations of the year in the journal agree with the register.
    for (int i = 1; i <= 5; ++i)
        a.sql(QStringLiteral("INSERT INTO PNOTA (CODICEINTERNO, DATAREGISTRAZIONE, NREGISTRAZIONE, TIPOREGISTROIVA, "
                             "NREGISTROIVA, NPROTOCOLLO) VALUES (%1, '2025-02-01', %1, 'A', 1, %1)")
                  .arg(i));
    // Protocols 1 to 5 now make the journal arrive at 5 as well. The rows were inserted by SQL
    // behind the form's back, so the check has to be called again.
    f->CheckNumProtocolloForn();
    EXPECT_TRUE(f->LabelAvvisoForn->isHidden());
}

TEST_F(FtFornIntraFormTest, AFailingInstalmentLeavesNoneOfTheDocumentAndStops)
{
    // The second instalment is refused by the archive.
    a.sql(QStringLiteral("CREATE EXCEPTION RATA_RIFIUTATA 'rata rifiutata'"));
    // The first instalment is accepted and the second refused, so the test can tell whether the
    // accepted one is taken back. Term 2 below is needed for this: term 1 has a single instalment.
    a.sql(QStringLiteral("CREATE TRIGGER SCADFOR_PROVA FOR SCADFOR BEFORE INSERT AS BEGIN IF (NEW.NUMERORATA = 2) "
                         "THEN EXCEPTION RATA_RIFIUTATA; END"));
    auto f = finestra();
    compila(*f);
    codice(f->EditPagamentoFor, QStringLiteral("2"), [&] { f->EditPagamentoForExit(); });
    plat::ScriptedMessages msg;
    f->ButtonOkClick();
    ASSERT_EQ(msg.shown().size(), 1u);
    EXPECT_EQ(msg.shown()[0].type, plat::MsgType::Error);
    EXPECT_TRUE(msg.texts()[0].startsWith(QStringLiteral("Errore interno durante il salvataggio delle scadenze fornitore:\r")))
        << msg.texts()[0].toStdString();
    EXPECT_TRUE(msg.texts()[0].contains(QStringLiteral("rata rifiutata")));
    EXPECT_NE(f->modalResult(), plat::mrOk);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM SCADFOR WHERE NUMERODOCUMENTO = 'INT/7'")), 0);
    // What came before stays; the sale and the transfer were not written.
    EXPECT_EQ(f->CodiceRegistrazione, chiave(11));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM PNOTA")), 1);
}
