// The invoicing data of a transport note and the conversion of its rows
// into and out of a currency.
#include <gtest/gtest.h>

#include "documents/core/lert/tests/ArchivioDocumenti.h"
#include "documents/core/trasporto/IntestFattDDT.h"
#include "platform/ui/Messages.h"
#include "testing/core/Schermate.h"

using namespace warf;

namespace {

// Builds two notes for the conversion: note 1 has charges of 10, two priced rows and a text row,
// note 2 has no rows or charges. The amounts are chosen to exercise discount and rounding: 10 x 3
// less 10 % is 27, and 2.35 x 2 is 4.70.
class IntestFatt : public DocumentiConArticoli {
protected:
    void SetUp() override
    {
        DocumentiConArticoli::SetUp();
        for (const char* s : {
                 "INSERT INTO DIVISE (CODICE, DESCRIZIONE, CAMBIO) VALUES (2, 'Dollaro', 1.5)",
                 "INSERT INTO PAGAMENT (CODICE, DESCRIZIONE) VALUES (2, 'Ricevuta bancaria 30 gg')",
                 "INSERT INTO BANCHE (CODICE, DESCRIZIONE, AGENZIA, CODICEBANCAABI) VALUES (1, 'Banca Uno', 'Centro', '01234')",
                 "INSERT INTO CLIENTI (CODICE, RAGSOC, CITTA, PI) VALUES ('C1', 'Rossi Srl', 'Biella', '01234567890')",
                 "INSERT INTO DDT (ID, LINEA, CODICEINTESTATARIOFATT, SPESETRASPORTO, MOSTRAINVALUTA) VALUES (1, 'DDT1', 'C1', 10, '0')",
                 "INSERT INTO DDT (ID, LINEA, MOSTRAINVALUTA) VALUES (2, 'DDT1', '0')",
                 "INSERT INTO RIGHEDDT (CODICEDOCUMENTO, NRIGA, PREZZOUNITARIO, QUANTITAINCIFRE, SCONTO, IMPORTO) VALUES (1, 1, 10, 3, 10, 27)",
                 "INSERT INTO RIGHEDDT (CODICEDOCUMENTO, NRIGA, PREZZOUNITARIO, QUANTITAINCIFRE, IMPORTO) VALUES (1, 2, 2.35, 2, 4.7)",
                 "INSERT INTO RIGHEDDT (CODICEDOCUMENTO, NRIGA, DESCRIZIONE, IMPORTO) VALUES (1, 3, 'nota', 0)",
             })
            sql(QString::fromUtf8(s));
    }
    // The dialog belongs to the caller. A test that must see the stored state ends its scope and
    // asks for another one.
    std::unique_ptr<TIntestFattDDTForm> dialogo(int id)
    {
        dm_ = nullptr;  // a module of its own sees what the test wrote
        return std::make_unique<TIntestFattDDTForm>(nullptr, cella(), QString::number(id), false);
    }
    QString righe()
    {
        // The inner query fixes the row order before LIST joins the values, and drops the text
        // row, which has no price. The starting state reads as price/amount pairs: 10/27 and
        // 2.35/4.7.
        return val(QStringLiteral("SELECT LIST(PREZZOUNITARIO || '/' || IMPORTO, ' ') FROM (SELECT PREZZOUNITARIO, IMPORTO FROM "
                                  "RIGHEDDT WHERE CODICEDOCUMENTO = 1 AND PREZZOUNITARIO IS NOT NULL ORDER BY NRIGA)"));
    }
};

} // namespace

TEST_F(IntestFatt, ConvertsThePricedRowsIntoTheCurrencyAndBack)
{
    plat::ScriptedMessages msgs;
    {
        auto f = dialogo(1);
        EXPECT_EQ(f->EditRagSoc->text(), QStringLiteral("Rossi Srl"));
        EXPECT_EQ(f->EditPI->text(), QStringLiteral("01234567890"));
        testing_support::saveScreenshot(f.get(), QStringLiteral("IntestFattDDTForm"));
        // Item 1 is currency 2, as the stored DIVISA shows below. Setting the index does not stand
        // for leaving the box, so the exit handler is called by hand; it fills in the rate from
        // the currency's row.
        f->ComboDivisa->setCurrentIndex(1);
        f->ComboDivisaExit();
        EXPECT_EQ(f->EditCambio->text(), QStringLiteral("1,5"));
        f->CheckMostraInValuta->setChecked(true);
        // The answer has to be scripted before the click, because the question is asked while
        // ButtonOkClick runs.
        msgs.answer(plat::mrYes);
        f->ButtonOkClick();
        EXPECT_EQ(f->modalResult(), plat::mrOk) << msgs.texts().join(QLatin1Char('|')).toStdString();
    }
    // 10 x 1.5 = 15, 3 at 10 % off: 40.5; 2.35 x 1.5 = 3.525 -> 3.53 (the
    // amount from the unrounded price: 7.05).
    EXPECT_EQ(righe(), QStringLiteral("15.0000/40.5000 3.5300/7.0500"));
    // The total is the sum of the converted amounts, 40.50 + 7.05 = 47.55, without the charges,
    // which are converted on their own: 10 x 1.5 = 15.
    EXPECT_EQ(val(QStringLiteral("SELECT TOTALEIMPONIBILE || '|' || SPESETRASPORTO || '|' || MOSTRAINVALUTA || '|' || DIVISA FROM DDT "
                                 "WHERE ID = 1")),
              QStringLiteral("47.55|15.00|1|2"));
    {
        // A second dialog starts from what was stored, so the way back divides by the saved rate
        // and works on the rounded prices.
        auto f = dialogo(1);
        EXPECT_TRUE(f->CheckMostraInValuta->isChecked());
        f->CheckMostraInValuta->setChecked(false);
        msgs.answer(plat::mrYes);
        f->ButtonOkClick();
        EXPECT_EQ(f->modalResult(), plat::mrOk);
    }
    // 3.53 / 1.5 = 2.3533... -> 2.35 (the amount from the unrounded price: 4.71).
    EXPECT_EQ(righe(), QStringLiteral("10.0000/27.0000 2.3500/4.7100"));
    // The charges return exactly, 15 / 1.5 = 10. The second row does not: its amount is 3.53 / 1.5
    // x 2 = 4.7067, stored as 4.71 where it began as 4.70, so a round trip can move an amount by a
    // cent.
    EXPECT_EQ(val(QStringLiteral("SELECT SPESETRASPORTO || '' FROM DDT WHERE ID = 1")), QStringLiteral("10.00"));
}

TEST_F(IntestFatt, NoRateWithRowsPutsTheSwitchBackAndStoresTheRest)
{
    plat::ScriptedMessages msgs;
    auto f = dialogo(1);
    f->ComboDivisa->setCurrentIndex(1);
    // The exit handler is not called here, so the currency's own rate does not replace the zero.
    f->EditCambio->setText(QStringLiteral("0"));
    f->EditCC->setText(QStringLiteral("000123"));
    f->CheckMostraInValuta->setChecked(true);
    msgs.answer(plat::mrYes);
    f->ButtonOkClick();
    EXPECT_EQ(msgs.texts().back(),
              QStringLiteral("Per poter convertire in valuta inserire un cambio o eliminare tutte le righe e tutti i valori"));
    // Only the conversion is refused. The switch goes back to off, and the save continues and
    // closes the dialog with OK.
    EXPECT_FALSE(f->CheckMostraInValuta->isChecked());
    EXPECT_EQ(f->modalResult(), plat::mrOk);
    // The account number is kept as text, so its leading zeros survive.
    EXPECT_EQ(val(QStringLiteral("SELECT MOSTRAINVALUTA || '|' || NCONTOCORRENTE FROM DDT WHERE ID = 1")), QStringLiteral("0|000123"));
    EXPECT_EQ(righe(), QStringLiteral("10.0000/27.0000 2.3500/4.7000"));

    // A note without rows changes only switch, currency and rate.
    auto g = dialogo(2);
    g->ComboDivisa->setCurrentIndex(1);
    g->EditCambio->setText(QStringLiteral("1,5"));
    g->CheckMostraInValuta->setChecked(true);
    msgs.answer(plat::mrYes);
    g->ButtonOkClick();
    // With nothing to convert the total is not computed and stays NULL, shown as '-'.
    EXPECT_EQ(val(QStringLiteral("SELECT MOSTRAINVALUTA || '|' || DIVISA || '|' || CAMBIO || '|' || COALESCE(TOTALEIMPONIBILE, '-') FROM "
                                 "DDT WHERE ID = 2")),
              QStringLiteral("1|2|1.500000|-"));
}

TEST_F(IntestFatt, AFailingRowLeavesTheWholeNoteAsItWasAndTheDialogOpen)
{
    sql(QStringLiteral("CREATE EXCEPTION RIGA_BLOCCATA 'riga bloccata'"));
    // The trigger fails on row 2 alone, so row 1 can already have been updated when the error
    // comes. Finding row 1 unchanged below shows that the whole conversion is undone, not just the
    // failing row.
    sql(QStringLiteral("CREATE TRIGGER BLOCCA_RIGA FOR RIGHEDDT BEFORE UPDATE AS BEGIN IF (NEW.NRIGA = 2) THEN EXCEPTION RIGA_BLOCCATA; END"));
    plat::ScriptedMessages msgs;
    auto f = dialogo(1);
    f->ComboDivisa->setCurrentIndex(1);
    f->EditCambio->setText(QStringLiteral("1,5"));
    f->CheckMostraInValuta->setChecked(true);
    msgs.answer(plat::mrYes);
    f->ButtonOkClick();
    EXPECT_EQ(msgs.texts().back(), QStringLiteral("Errore interno durante la conversione della valuta"));
    // The dialog stays open after the error, so the user keeps what was typed.
    EXPECT_EQ(f->modalResult(), plat::mrNone);
    EXPECT_EQ(righe(), QStringLiteral("10.0000/27.0000 2.3500/4.7000"));
    // The note's own columns are covered by the same undo: switch, charges and currency are as
    // inserted.
    EXPECT_EQ(val(QStringLiteral("SELECT MOSTRAINVALUTA || '|' || SPESETRASPORTO || '|' || COALESCE(DIVISA, '-') FROM DDT WHERE ID = 1")),
              QStringLiteral("0|10.00|-"));
}

TEST_F(IntestFatt, UnknownPaymentsAndWrongFieldsStopTheSave)
{
    plat::ScriptedMessages msgs;
    auto f = dialogo(1);
    f->EditPagamento->setText(QStringLiteral("XX"));
    // An unknown code is refused and also removed from its box, so it cannot be saved later by
    // mistake.
    EXPECT_FALSE(f->VerificaPagamento());
    EXPECT_EQ(f->EditPagamento->text(), QString());
    f->EditPagamento->setText(QStringLiteral("2"));
    f->DecodificaPagamento();
    EXPECT_EQ(f->EditDescrizionePagamento->text(), QStringLiteral("Ricevuta bancaria 30 gg"));
    // One wrong input: the box to fill, the text typed and the message that the save must give.
    struct Caso {
        QLineEdit* campo;
        const char* testo;
        const char* messaggio;
    };
    // The texts cover a letter, a number with two commas, a thirteenth month and a word in place
    // of a date.
    for (const Caso& c : {Caso{f->EditInfo1, "a", "Specificare un valore numerico valido per \"Info 1\""},
                          Caso{f->EditInfo2, "1,2,3", "Specificare un valore numerico valido per \"Info 2\""},
                          Caso{f->EditCambio, "x", "Specificare un valore numerico valido per \"Cambio\""},
                          Caso{f->EditDecorrenza, "31/13/2026", "Specificare una data valida per \"Decorrenza pagamento\""},
                          Caso{f->EditDataProtocollo, "ieri", "Specificare una data valido per \"Data prot. es.\""}}) {
        c.campo->setText(QString::fromLatin1(c.testo));
        f->ButtonOkClick();
        EXPECT_EQ(msgs.texts().back(), QString::fromUtf8(c.messaggio));
        // Clearing the box leaves the next case with its own error only; otherwise the message
        // could come from the earlier field.
        c.campo->clear();
    }
    EXPECT_EQ(f->modalResult(), plat::mrNone);
    // The fields are valid again by now, so the save reaches the check that a currency is chosen
    // when amounts are to be shown in it.
    f->CheckMostraInValuta->setChecked(true);
    f->ButtonOkClick();
    EXPECT_EQ(msgs.texts().back(), QString::fromUtf8("Attenzione: non è possibile mostrare in valuta senza specificare la divisa"));
    // Payment 2 was typed above and is valid, but it is not stored, since no save got past the
    // checks.
    EXPECT_EQ(val(QStringLiteral("SELECT COALESCE(CODICEPAGAMENTO, '-') FROM DDT WHERE ID = 1")), QStringLiteral("-"));
}

// Payment terms and banks are keyed by whole numbers: any other typed code
// names none, without an engine error.
TEST_F(IntestFatt, PaymentAndBankCodesThatAreNoNumberAreNotFound)
{
    plat::ScriptedMessages msgs;
    auto f = dialogo(1);
    // "02" is read as the number 2 and found; "1" is a valid number without a row. "2a" must not
    // be taken as 2, and "9999999999" does not fit a 32-bit integer.
    const struct {
        const char* codice;
        bool trovato;
    } casi[] = {{"02", true}, {"1", false}, {"RB30", false}, {"2a", false}, {"-2", false}, {"9999999999", false}};
    for (const auto& c : casi) {
        msgs.clear();
        // The description is emptied first, so a text left from the previous case cannot pass for
        // a successful lookup.
        f->EditDescrizionePagamento->clear();
        f->EditPagamento->setText(QLatin1String(c.codice));
        // The lookup runs before the check because the check empties the box of an unknown code.
        f->DecodificaPagamento();
        EXPECT_EQ(f->EditDescrizionePagamento->text().isEmpty(), !c.trovato) << c.codice;
        EXPECT_EQ(f->VerificaPagamento(), c.trovato) << c.codice;
        // The two calls together give exactly one warning for an unknown code and none for a known
        // one.
        EXPECT_EQ(msgs.texts(), c.trovato ? QStringList()
                                          : QStringList{QString::fromUtf8("Attenzione: è stato impostato un pagamento non codificato")})
            << c.codice;
    }
    // The bank: "01" is bank 1; the others leave the inputs as they were.
    for (const char* codice : {"B1", "1 a", "-1", "9999999999", "01"}) {
        // A description found for one code must not be left for the next. On success the text
        // joins the bank's name and its agency with "Ag.".
        f->EditDescrizioneBanca->clear();
        f->EditBanca->setText(QLatin1String(codice));
        f->DecodificaBanca();
        EXPECT_EQ(f->EditDescrizioneBanca->text(),
                  QLatin1String(codice) == QLatin1String("01") ? QStringLiteral("Banca Uno Ag. Centro") : QString())
            << codice;
    }
}
