// The invoicing and transport data of a customer order or a receipt: the
// columns each stores, the currency switch without conversion, the
// protection of an order with instalments, the free "Aspetto Beni" and
// the carrier's box under "A cura del", the checks of the transport start.
#include <gtest/gtest.h>

#include "documents/core/lert/tests/ArchivioDocumenti.h"
#include "documents/core/trasporto/IntestFattGen.h"
#include "framework/db/Schema.h"
#include "framework/ui/dialogs/EditData.h"
#include "platform/ui/Messages.h"
#include "testing/core/Schermate.h"

using namespace warf;

// googletest finds this overload by the argument's type and uses it in failure messages, so a
// QString is printed as readable quoted text.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Prepares order 1, with one row, charges, payment and carrier, and receipt 5 with hardly any
// data. The same dialog is opened on either of them by table name and id, which lets the tests
// compare what it does for each.
class IntestFattGen : public DocumentiConArticoli {
protected:
    void SetUp() override
    {
        DocumentiConArticoli::SetUp();
        // The dialog's own schema declaration is applied before the rows are inserted, so the
        // tables have the columns it declares.
        Schema s;
        DichiaraSchemaIntestFattGen(s);
        inst.applyCompanySchema(s);
        for (const char* q : {
                 "INSERT INTO DIVISE (CODICE, DESCRIZIONE, CAMBIO) VALUES (2, 'Dollaro', 1.5)",
                 "INSERT INTO PAGAMENT (CODICE, DESCRIZIONE) VALUES (2, 'Ricevuta bancaria 30 gg')",
                 "INSERT INTO VETTORI (CODICE, DESCRIZIONE) VALUES ('V1', 'Corriere rapido')",
                 "INSERT INTO ASPETTO (CODICE, DESCRIZIONE) VALUES ('1', 'Scatole')",
                 "INSERT INTO ORDC (ID, LINEA, DATADOCUMENTO, NDOCUMENTO, CODICECLIENTE, MOSTRAINVALUTA, SPESEIMBALLO, "
                 "CODICEPAGAMENTO, VETTORE, TRASPORTOACURA) VALUES (1, 'OC1', '2024-07-01', '0001', 'C1', '0', 10, '2', 'V1', "
                 "'VETTORE')",
                 "INSERT INTO RIGHEORDC (CODICEDOCUMENTO, NRIGA, PREZZOUNITARIO, QUANTITAINCIFRE, IMPORTO) VALUES (1, 1, 10, 2, 20)",
                 "INSERT INTO CORRISP (ID, LINEA, DATADOCUMENTO, MOSTRAINVALUTA) VALUES (5, 'CO1', '2024-07-01', '0')",
             })
            sql(QString::fromUtf8(q));
    }
    // The table name decides whether the dialog works on an order or on a receipt.
    std::unique_ptr<TIntestFattGenForm> dialogo(const char* tabella, int id)
    {
        dm_ = nullptr;   // a module of its own sees what the test wrote
        return std::make_unique<TIntestFattGenForm>(nullptr, cella(), QString::fromLatin1(tabella), QString::number(id));
    }
    QString ordine(const char* colonna)
    {
        // The column is cast to text, so numbers show their scale, such as 10.00, and NULL can be
        // told from an empty text. The name is pasted into the statement, not bound.
        return val(QStringLiteral("SELECT COALESCE(CAST(%1 AS VARCHAR(60)), '<NULL>') FROM ORDC WHERE ID = 1").arg(QString::fromLatin1(colonna)));
    }
    // Shared by the dialogs of one test, so texts add up from one to the next; tests that compare
    // the whole list clear it first. Each test gets a new fixture and starts empty.
    plat::ScriptedMessages msgs;
};

} // namespace

TEST_F(IntestFattGen, AReceiptStoresTheTransportDataAndNoneOfTheOrderOnlyColumns)
{
    auto f = dialogo("CORRISP", 5);
    // isHidden looks at the field's own state, not at whether the dialog is on screen.
    EXPECT_TRUE(f->EditProtocollo->isHidden());
    EXPECT_TRUE(f->EditSerDoc->isHidden());
    EXPECT_TRUE(f->EditInfo3->isHidden());
    EXPECT_TRUE(f->GroupOrdineCliente->isHidden());
    // CORRISP has none of the order-only columns: writing one would fail.
    f->EditProtocollo->setText(QStringLiteral("P1"));
    // Hidden boxes can still hold text. Filling them shows that the save goes by the table and not
    // by whether a box is empty.
    f->EditSerDoc->setText(QStringLiteral("S1"));
    f->EditInfo3->setText(QStringLiteral("I3"));
    f->EditNumeroOrdineCli->setText(QStringLiteral("N1"));
    f->EditPeso->setText(QStringLiteral("12,5"));
    f->EditOraInizioTrasp->setText(QStringLiteral("8:30"));
    f->ButtonOkClick();
    EXPECT_EQ(f->modalResult(), plat::mrOk) << msgs.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(val("SELECT PESO FROM CORRISP WHERE ID = 5"), QStringLiteral("12,5"));
    // The hour typed with one digit is stored with two; only hours and minutes are compared.
    EXPECT_EQ(val("SELECT ORAINIZIOTRASP FROM CORRISP WHERE ID = 5").left(5), QStringLiteral("08:30"));
}

TEST_F(IntestFattGen, ShowingAnOrderInTheCurrencyStoresOnlySwitchCurrencyAndRate)
{
    auto f = dialogo("ORDC", 1);
    testing_support::saveScreenshot(f.get(), QStringLiteral("IntestFattGenForm"));
    EXPECT_FALSE(f->ConScadenze());
    f->ComboDivisa->setCurrentIndex(1);
    f->ComboDivisaExit();
    f->CheckMostraInValuta->setChecked(true);
    f->EditNumeroOrdineCli->setText(QStringLiteral("PO-7'B"));
    f->ButtonOkClick();
    EXPECT_EQ(f->modalResult(), plat::mrOk);
    // No answer was scripted and no message appeared: for an order, switching to the currency asks
    // nothing.
    EXPECT_TRUE(msgs.texts().isEmpty()) << msgs.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(ordine("MOSTRAINVALUTA"), QStringLiteral("1"));
    EXPECT_EQ(ordine("DIVISA"), QStringLiteral("2"));
    EXPECT_EQ(ordine("CAMBIO"), QStringLiteral("1.500000"));
    // A conversion would have made the charges 15.00 at the rate of 1.5; they stay at 10, like the
    // row's price below.
    EXPECT_EQ(ordine("SPESEIMBALLO"), QStringLiteral("10.00"));
    EXPECT_EQ(ordine("NUMEROORDINECLI"), QString::fromUtf8("PO-7´B"));
    EXPECT_EQ(val("SELECT PREZZOUNITARIO FROM RIGHEORDC WHERE CODICEDOCUMENTO = 1"), QStringLiteral("10"));
}

TEST_F(IntestFattGen, AnOrderWithInstalmentsKeepsPaymentBankAndCharges)
{
    // The settings are in place before any dialog is built, and the instalment repeats the order's
    // id, date, number and line.
    impostazione(QStringLiteral("ModoContabScad"), QStringLiteral("1"));
    impostazione(QStringLiteral("AbilitaScadOrdC"), QStringLiteral("1"));
    sql("INSERT INTO SCADCLIO (CODICEINTERNO, DATADOCUMENTO, NUMERODOCUMENTO, LINEADOCUMENTO, IMPORTORATA) VALUES (1, '2024-07-01', '0001', 'OC1', 50)");
    // The protection compares values, not texts: "10" and "10,00" both equal the stored 10 and are
    // saved, while "12" is a change and is refused.
    struct Caso {
        const char *imballo, *peso;
        bool salva;
        const char* messaggio;
    } casi[] = {
        {"10", "3", true, nullptr},
        {"10,00", "4", true, nullptr},
        {"12", "5", false, "Attenzione: sono presenti delle scadenze.\rPer poter cambiare importi è necessario azzerare prima le "
                            "scadenze"},
    };
    // The cases run in order on the same row. Each types a different weight, which shows whether
    // its save was written: 3, then 4, and after the refused third case still the 4 of the second.
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.imballo);
        msgs.clear();
        auto f = dialogo("ORDC", 1);
        // Without recognised instalments the rest of the case would prove nothing, so it ends
        // here.
        ASSERT_TRUE(f->ConScadenze());
        f->EditSpeseImballo->setText(QString::fromLatin1(c.imballo));
        f->EditPeso->setText(QString::fromLatin1(c.peso));
        // Item 0 is the empty carrier. The carrier is not among the protected data, so it can be
        // removed although there are instalments.
        f->ComboVettore->setCurrentIndex(0);
        f->ButtonOkClick();
        EXPECT_EQ(f->modalResult() == plat::mrOk, c.salva);
        if (c.messaggio) EXPECT_EQ(msgs.texts(), QStringList{QString::fromUtf8(c.messaggio)});
        EXPECT_EQ(ordine("PESO"), c.salva ? QString::fromLatin1(c.peso) + QStringLiteral(".000") : QStringLiteral("4.000"));
        EXPECT_EQ(ordine("SPESEIMBALLO"), QStringLiteral("10.00"));
        EXPECT_EQ(ordine("VETTORE"), QStringLiteral("<NULL>"));
    }
    auto f = dialogo("ORDC", 1);
    msgs.clear();
    // Emptying the payment counts as changing it, and the refusal has its own message. The charges
    // are untouched here, so they cannot be what stops the save.
    f->EditPagamento->setText(QString());
    f->ButtonOkClick();
    EXPECT_EQ(msgs.texts(), QStringList{QString::fromUtf8("Attenzione: sono presenti delle scadenze.\rPer poter cambiare il "
                                                          "pagamento è necessario azzerare prima le scadenze")});
    EXPECT_EQ(ordine("CODICEPAGAMENTO"), QStringLiteral("2"));
}

TEST_F(IntestFattGen, FreeGoodsAppearanceAndTheCarrierUnderWhoCarries)
{
    {
        auto f = dialogo("ORDC", 1);
        EXPECT_TRUE(f->ComboVettore->isEnabled());
        f->ComboACura->setCurrentIndex(f->ComboACura->findText(QStringLiteral("MITTENTE")));
        // The change handler is called directly after the index is set, and the carrier's box and
        // button follow the new choice.
        f->ComboACuraChange();
        EXPECT_FALSE(f->ComboVettore->isEnabled());
        EXPECT_FALSE(f->ButtonVettore->isEnabled());
        // Disabling the box does not empty it: the carrier stays selected and is saved again as V1
        // below.
        EXPECT_EQ(f->ComboVettore->currentText(), QStringLiteral("Corriere rapido"));
        // A text that is not in the ASPETTO table is accepted and stored as typed, apart from the
        // apostrophes, which become acute accents.
        f->ComboAspettoBeni->setEditText(QStringLiteral("Bancale 'grande'"));
        f->ButtonOkClick();
        EXPECT_EQ(f->modalResult(), plat::mrOk) << msgs.texts().join(QLatin1Char('|')).toStdString();
    }
    EXPECT_EQ(ordine("TRASPORTOACURA"), QStringLiteral("MITTENTE"));
    EXPECT_EQ(ordine("VETTORE"), QStringLiteral("V1"));
    auto f = dialogo("ORDC", 1);
    EXPECT_EQ(f->ComboAspettoBeni->currentText(), QString::fromUtf8("Bancale ´grande´"));
    // Opened again: the carrier can be chosen whatever is stored.
    EXPECT_TRUE(f->ComboVettore->isEnabled());
}

TEST_F(IntestFattGen, AnInvalidTransportStartStopsTheSaveBeforeAnythingIsWritten)
{
    // The first case has a day that February lacks and no time. The other two have a valid date,
    // so it is the time that stops them: an hour past 23 and a text that is no time.
    struct Caso {
        const char *data, *ora, *campo, *messaggio;
    } casi[] = {
        {"31/02/2024", "", "data", "Attenzione: data inizio trasporto non valida"},
        {"01/07/2024", "25:00", "ora", "Attenzione: ora inizio trasporto non valida"},
        {"01/07/2024", "ab", "ora", "Attenzione: ora inizio trasporto non valida"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.messaggio);
        msgs.clear();
        auto f = dialogo("ORDC", 1);
        f->EditDataInizioTrasp->setText(QString::fromLatin1(c.data));
        f->EditOraInizioTrasp->setText(QString::fromLatin1(c.ora));
        // The weight is valid and serves as a witness: if it is still NULL after the refusal, the
        // save stopped before writing.
        f->EditPeso->setText(QStringLiteral("9"));
        f->ButtonOkClick();
        EXPECT_NE(f->modalResult(), plat::mrOk);
        EXPECT_EQ(msgs.texts(), QStringList{QString::fromLatin1(c.messaggio)});
        EXPECT_EQ(ordine("PESO"), QStringLiteral("<NULL>"));
    }
    // The same fields with valid values are saved, so the refusals above are due to the values
    // alone. 7:05 is stored as 07:05.
    auto f = dialogo("ORDC", 1);
    f->EditDataInizioTrasp->setText(QStringLiteral("01/07/2024"));
    f->EditOraInizioTrasp->setText(QStringLiteral("7:05"));
    f->ButtonOkClick();
    EXPECT_EQ(f->modalResult(), plat::mrOk);
    EXPECT_EQ(ordine("DATAINIZIOTRASP"), QStringLiteral("2024-07-01"));
    EXPECT_EQ(ordine("ORAINIZIOTRASP"), QStringLiteral("07:05"));
}
