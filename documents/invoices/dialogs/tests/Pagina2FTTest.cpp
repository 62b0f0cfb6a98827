// The second page of an invoice on a temporary archive: withholding and
// ENASARCO with the total to pay, the withholding helper, the note tags,
// the checks of OK, the currency conversion (whole or not at all) and the
// reference invoice of a simplified credit document.
#include <gtest/gtest.h>

#include "documents/core/lert/DMLert.h"
#include "documents/core/oneri/Oneri.h"
#include "documents/core/righe/Frasi.h"
#include "documents/invoices/dialogs/Pagina2FT.h"
#include "documents/invoices/editor/FattureForm.h"
#include "framework/context/TabXForm.h"
#include "framework/search/RicercaAzinel.h"
#include "platform/format/Format.h"
#include "testing/documents/FinestraFattureProva.h"

using namespace warf;

// Kept at global scope, where Google Test finds it through QString; the quotes make blanks and
// empty texts visible in a failure.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Adds to the window fixture one foreign currency, a page built on a given invoice and two queries
// that turn stored rows and header into one comparable text.
class Pagina2 : public testing_support::FinestraFattureProva {
protected:
    void SetUp() override
    {
        plat::setLibraryFormats();
        FinestraFattureProva::SetUp();
        // The archive must exist before this insert, hence the base SetUp first. The rate 1.25
        // keeps the figures exact: 8 becomes 10 and 4 becomes 5. The tests pick this currency as
        // index 1 of the combo.
        sql("INSERT INTO DIVISE (CODICE, DESCRIZIONE, CAMBIO) VALUES (840, 'Dollaro', 1.25)");
    }
    void TearDown() override
    {
        // The search hook outlives a test, while the function put in it captures that test's local
        // variables by reference. Emptying it here keeps the next test from calling into variables
        // that are gone.
        RicercaAzinelSostituibile() = {};
        FinestraFattureProva::TearDown();
    }
    // Returns a reference into the window's own module, so the caller must not keep it beyond the
    // window.
    TDataModuleLert& modulo(bool acquisto = false) { return *testata(finestra(acquisto)).ModuloDocumenti; }
    std::unique_ptr<TPagina2FTForm> pagina(qint64 id, bool acquisto = false)
    {
        // With no parent widget the unique_ptr is the page's sole owner. The tests write the
        // invoice to the archive first and build the page afterwards, so that it starts from the
        // stored values.
        return std::make_unique<TPagina2FTForm>(nullptr, &modulo(acquisto), QString::number(id), acquisto);
    }
    QString righe(qint64 id)
    {
        // Gives "price/amount" pairs in row order, such as "10.0000/10.0000 5.0000/10.0000". It
        // reads RIGHE, the sales rows; the tests on purchase rows query their own table. The casts
        // to text keep the stored decimals visible.
        return val(QStringLiteral("SELECT LIST(CAST(PREZZOUNITARIO AS VARCHAR(30)) || '/' || CAST(IMPORTO AS VARCHAR(30)), ' ') "
                                  "FROM (SELECT PREZZOUNITARIO, IMPORTO FROM RIGHE WHERE CODICEFATTURA = %1 ORDER BY NRIGA)")
                       .arg(id));
    }
    QString testataValuta(qint64 id)
    {
        // Joins the currency flag, the transport charge and the goods total, as in "1|5.00|20.00".
        // In SQL a NULL operand makes the whole concatenation NULL, so '~' marks a missing value
        // and keeps the others readable.
        return val(QStringLiteral("SELECT COALESCE(MOSTRAINVALUTA, '~') || '|' || COALESCE(CAST(SPESETRASPORTO AS VARCHAR(30)), '~') "
                                  "|| '|' || COALESCE(CAST(TOTALEMERCE AS VARCHAR(30)), '~') FROM FATTURE WHERE ID = %1")
                       .arg(id));
    }
};

TEST_F(Pagina2, WithholdingAndEnasarcoFillEachOtherAndTheTotalToPay)
{
    const qint64 id = testataFattura(false);
    sql(QStringLiteral("UPDATE FATTURE SET NETTOMERCE = 800, TOTALEDOCUMENTO = 976, TOTNETTODAPAGARE = 976 WHERE ID = %1").arg(id));
    auto p = pagina(id);
    p->EditPercRitAcc->setText(QStringLiteral("15"));
    // The exit handlers are called by hand, as setText moves no focus. 15 % of the 800 net goods
    // is 120, and 976 - 120 leaves 856 to pay.
    p->EditPercRitAccExit();
    EXPECT_EQ(p->EditRitAcc->text() + "|" + p->EditTotDaPagare->text(), QStringLiteral("120,00|856,00"));
    p->EditPercENASARCO->setText(QStringLiteral("2"));
    // The second deduction adds to the first: 2 % of 800 is 16, and 976 - 120 - 16 = 840.
    p->EditPercENASARCOExit();
    EXPECT_EQ(p->EditENASARCO->text() + "|" + p->EditTotDaPagare->text(), QStringLiteral("16,00|840,00"));
    // An amount already set stays; the total to pay follows.
    p->EditPercRitAcc->setText(QStringLiteral("20"));
    // 20 % would be 160, but the field already holds 120 and keeps it, so the total to pay stays
    // at 840.
    p->EditPercRitAccExit();
    EXPECT_EQ(p->EditRitAcc->text() + "|" + p->EditTotDaPagare->text(), QStringLiteral("120,00|840,00"));
    // The percentage from the amount, while it is 0 and there are net goods.
    struct Caso {
        double percentuale, importo, netto, atteso;
    };
    // 120 on 800 gives 15. A net of 0.001 counts as no goods and gives 0 instead of a huge rate. A
    // percentage that is already 7 comes back unchanged, and 1 on 3 is rounded to the two decimals
    // asked for, 33.33.
    for (const Caso& c : {Caso{0, 120, 800, 15}, Caso{0, 5, 0.001, 0}, Caso{7, 120, 800, 7}, Caso{0, 1, 3, 33.33}})
        EXPECT_DOUBLE_EQ(PercentualeDaImporto(c.percentuale, c.importo, c.netto, 2), c.atteso) << c.importo << "/" << c.netto;
    // The rate applies to the taxable share alone: 30 % of 40 % is 12 % of the whole, and 20 % of
    // 50 % is 10 %.
    EXPECT_DOUBLE_EQ(PercentualeRitenutaEffettiva(30, 40), 12);
    EXPECT_DOUBLE_EQ(PercentualeRitenutaEffettiva(20, 50), 10);

    // The helper: its checks, then 30 on 40 puts 12.
    plat::ScriptedMessages msg;
    // One showing of the helper goes through three clicks on OK. The first two are refused and
    // leave it open: an empty rate, then "4o" with a letter in place of the zero. The third is
    // accepted and closes it.
    plat::ModalDriver d([](plat::Form& f) {
        auto& r = dynamic_cast<TPercRitAccForm&>(f);
        r.EditPercentualeRitenuta->clear();
        r.ButtonOk->click();
        r.EditPercentualeRitenuta->setText(QStringLiteral("30"));
        r.EditPercentualeImponibile->setText(QStringLiteral("4o"));
        r.ButtonOk->click();
        r.EditPercentualeImponibile->setText(QStringLiteral("40"));
        r.ButtonOk->click();
    });
    // An amount already set is not replaced by a new rate, so it is put back to 0 first. The 12 %
    // from the helper then gives 96 on 800.
    p->EditRitAcc->setText(QStringLiteral("0"));
    p->ButtonPercRitAccClick();
    EXPECT_EQ(msg.texts(), (QStringList{QStringLiteral("Inserire una percentuale ritenuta"),
                                        QStringLiteral("Inserire una percentuale imponibile soggetto a ritenuta valida")}));
    EXPECT_EQ(p->EditPercRitAcc->text(), QStringLiteral("12"));
    EXPECT_EQ(p->EditRitAcc->text(), QStringLiteral("96,00"));
}

TEST_F(Pagina2, NoteTagsAndTheirButtons)
{
    const qint64 id = testataFattura(false);
    sql(QStringLiteral("UPDATE FATTURE SET NOTE = 'Consegna' WHERE ID = %1").arg(id));
    auto p = pagina(id);
    QStringList proposti;
    QString risposta = QStringLiteral("Gara 7");
    bool annulla = false;
    // The driver captures `risposta` and `annulla` by reference, so changing them between clicks
    // changes the next answer. It records the title and the text proposed before overwriting that
    // text.
    plat::ModalDriver d([&](plat::Form& f) {
        auto* e = f.findChild<QLineEdit*>();
        proposti << f.windowTitle() + ":" + e->text();
        e->setText(risposta);
        f.setModalResult(annulla ? plat::mrCancel : plat::mrOk);
    });
    p->ButtonCausaleXMLClick();
    risposta = QStringLiteral("Gara 8");
    // The second run proposes the text already in the tag, "Gara 7", and replaces that tag instead
    // of adding another.
    p->ButtonCausaleXMLClick();
    EXPECT_EQ(p->MemoNote->toPlainText(), QStringLiteral("Consegna<XML.CAUSALE: Gara 8>"));
    annulla = true;
    // On Cancel the new text typed by the driver is dropped and the notes stay as they were.
    p->ButtonCausaleXMLClick();
    EXPECT_EQ(p->MemoNote->toPlainText(), QStringLiteral("Consegna<XML.CAUSALE: Gara 8>"));
    // The three proposals show that the text is read back from the notes at each opening: empty
    // with no tag, then the last text confirmed.
    EXPECT_EQ(proposti, (QStringList{"Nodo Causale XML:", "Nodo Causale XML:Gara 7", "Nodo Causale XML:Gara 8"}));
    // Unlike the causale, this tag is appended at each click, so two clicks leave it twice.
    p->ButtonTD16Click();
    p->ButtonTD16Click();
    EXPECT_EQ(p->MemoNote->toPlainText(),
              QStringLiteral("Consegna<XML.CAUSALE: Gara 8><TD16EMITTENTE_COME_CEDENTE><TD16EMITTENTE_COME_CEDENTE>"));

    // Purchase goods 500 with charges 40: 8 %.
    const qint64 car = testataFattura(true);
    // The charges are 30 for transport plus 10 for packing: 40 on 500 goods is the 8,00 expected
    // in the tag.
    sql(QStringLiteral("UPDATE FATTURECAR SET TOTALEMERCE = 500, SPESETRASPORTO = 30, SPESEIMBALLO = 10, NOTE = 'n' WHERE ID = %1").arg(car));
    auto c = pagina(car, true);
    // The page is never shown, so isVisible would be false for its children. isVisibleTo tells
    // whether the button would appear if the page were shown.
    EXPECT_TRUE(c->ButtonPercOneri->isVisibleTo(c.get()));
    plat::ModalDriver oneri([](plat::Form& f) { dynamic_cast<TPercOneriForm&>(f).ButtonOk->click(); });
    c->ButtonPercOneriClick();
    EXPECT_EQ(c->MemoNote->toPlainText(), QStringLiteral("n<PERCONERI=8,00>"));
    // Run again on a tag of its own: the dialog shows it as "0.00" and OK
    // without a change writes it the same; a typed "4.5" too.
    c->MemoNote->setPlainText(QStringLiteral("n<PERCONERI=4,50>"));
    QString mostrata;
    plat::ModalDriver dinuovo([&](plat::Form& f) {
        auto& d = dynamic_cast<TPercOneriForm&>(f);
        // The dialog opens with the 4,50 of the tag in the notes, not with the 8,00 that the
        // charges would give, so OK without a change leaves the tag as it was.
        mostrata = d.EditPercOneri->text();
        d.ButtonOk->click();
    });
    c->ButtonPercOneriClick();
    EXPECT_EQ(mostrata, QStringLiteral("4,50"));
    EXPECT_EQ(c->MemoNote->toPlainText(), QStringLiteral("n<PERCONERI=4,50>"));
    plat::ModalDriver digitata([](plat::Form& f) {
        auto& d = dynamic_cast<TPercOneriForm&>(f);
        // setText sends no key presses, so the point reaches OK as it is; the tag is still written
        // with a comma and two decimals.
        d.EditPercOneri->setText(QStringLiteral("4.5"));
        d.ButtonOk->click();
    });
    c->ButtonPercOneriClick();
    EXPECT_EQ(c->MemoNote->toPlainText(), QStringLiteral("n<PERCONERI=4,50>"));
}

TEST_F(Pagina2, OkRefusesWrongInputAndWritesNothing)
{
    const qint64 id = testataFattura(false);
    // A snapshot of two columns the page can write. The -1 and '~' stand for NULL, which would
    // otherwise make the whole text NULL and the comparison useless.
    const QString prima = val(QStringLiteral("SELECT COALESCE(INFO1, -1) || '|' || COALESCE(MOSTRAINVALUTA, '~') FROM FATTURE WHERE ID = %1").arg(id));
    struct Caso {
        const char* nome;
        std::function<void(TPagina2FTForm&)> campo;
        QString messaggio;
    };
    // Each case changes a fresh page through `campo` and names the one message that Conferma must
    // give. The currency case ticks the box without choosing a currency.
    const Caso casi[] = {
        {"withholding", [](TPagina2FTForm& p) { p.EditRitAcc->setText(QStringLiteral("1a")); },
         QStringLiteral("Specificare un valore numerico valido per \"Rit. Acc.\"")},
        {"rate", [](TPagina2FTForm& p) { p.EditCambio->setText(QStringLiteral("x")); },
         QStringLiteral("Specificare un valore numerico valido per \"Cambio\"")},
        {"currency", [](TPagina2FTForm& p) { p.CheckMostraInValuta->setChecked(true); },
         QStringLiteral("Attenzione: non è possibile mostrare in valuta senza specificare la divisa")},
        {"info1", [](TPagina2FTForm& p) { p.EditInfo1->setText(QStringLiteral("x")); },
         QStringLiteral("Specificare un valore numerico valido per \"Info1\"")},
        {"protocol date", [](TPagina2FTForm& p) { p.EditDataProtEs->setText(QStringLiteral("32/01/2024")); },
         QStringLiteral("Specificare una data valida per \"Data prot. es.\"")},
        {"instalments", [](TPagina2FTForm& p) {
             // The flag stands in for real instalments. With it set, an amount to pay changed to
             // 5,00 is refused.
             p.ScadenzePresenti = true;
             p.EditTotDaPagare->setText(QStringLiteral("5,00"));
         },
         QStringLiteral("Attenzione: sono presenti delle scadenze.\rPer poter effettuare modifiche all'importo da pagare è "
                        "necessario azzerare prima le scadenze ")},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // A new page for each case, so a wrong value left in a field cannot cause the next
        // refusal.
        auto p = pagina(id);
        c.campo(*p);
        plat::ScriptedMessages msg;
        EXPECT_FALSE(p->Conferma());
        // The list must match exactly: checking stops at the first wrong field, and no question
        // about the conversion is asked.
        EXPECT_EQ(msg.texts(), QStringList{c.messaggio});
        EXPECT_EQ(val(QStringLiteral("SELECT COALESCE(INFO1, -1) || '|' || COALESCE(MOSTRAINVALUTA, '~') FROM FATTURE WHERE ID = %1").arg(id)),
                  prima);
    }
    // A switch with rows and instalments: refused, nothing written.
    rigaFattura(false, id, 1, QString(), QStringLiteral("r"), 1, 8);
    auto p = pagina(id);
    p->ScadenzePresenti = true;
    p->ComboDivisa->setCurrentIndex(1);
    // Picking the currency in code does not leave the combo, so its exit handler is called by hand
    // to bring in the rate. What can refuse the page is then the instalments, not a missing
    // currency.
    p->ComboDivisaExit();
    p->CheckMostraInValuta->setChecked(true);
    plat::ScriptedMessages msg;
    EXPECT_FALSE(p->Conferma());
    EXPECT_EQ(msg.texts().size(), 1);
    // A conversion at 1.25 would have left 10.0000/10.0000.
    EXPECT_EQ(righe(id), QStringLiteral("8.0000/8.0000"));
}

TEST_F(Pagina2, CurrencyConversionIsWholeOrNothing)
{
    const qint64 id = testataFattura(false);
    rigaFattura(false, id, 1, QString(), QStringLiteral("uno"), 1, 8);
    rigaFattura(false, id, 2, QString(), QStringLiteral("due"), 2, 4);
    sql(QStringLiteral("UPDATE FATTURE SET SPESETRASPORTO = 4 WHERE ID = %1").arg(id));
    // The totals are stored first, so that the header text kept below is a consistent starting
    // point for the way back.
    ASSERT_TRUE(modulo().CalcolaImportiTotaliFattura(QString::number(id), true));
    const QString primaTestata = testataValuta(id);
    {
        auto p = pagina(id);
        p->ComboDivisa->setCurrentIndex(1);
        p->ComboDivisaExit();
        // The rate comes from the currency's record in DIVISE when the combo is left.
        EXPECT_EQ(p->EditCambio->text(), QStringLiteral("1,25"));
        p->CheckMostraInValuta->setChecked(true);
        plat::ScriptedMessages msg;
        // The answer must be queued before Conferma, which asks the question and waits for the
        // reply inside the call.
        msg.answer(plat::mrYes);
        EXPECT_TRUE(p->Conferma());
        EXPECT_EQ(msg.texts(), QStringList{QStringLiteral("È stato richiesto di mostrare il documento in valuta, procedo?")});
    }
    // Prices are multiplied by 1.25 and amounts follow the quantity: 8 becomes 10 on one piece, 4
    // becomes 5 and 10 on two.
    EXPECT_EQ(righe(id), QStringLiteral("10.0000/10.0000 5.0000/10.0000"));
    // The header moves with the rows: transport 4 becomes 5, and the goods total is 10 + 10 = 20.
    EXPECT_EQ(testataValuta(id), QStringLiteral("1|5.00|20.00"));
    {
        auto p = pagina(id);
        // Clearing the box converts back. The page is built anew and is given neither currency nor
        // rate, so it works from those stored by the first conversion.
        p->CheckMostraInValuta->setChecked(false);
        plat::ScriptedMessages msg;
        msg.answer(plat::mrYes);
        EXPECT_TRUE(p->Conferma());
    }
    EXPECT_EQ(righe(id), QStringLiteral("8.0000/8.0000 4.0000/8.0000"));
    // The flag is now an explicit 0, whatever it was at the start, so its one character is
    // replaced and the rest is compared: charge and goods total return exactly.
    EXPECT_EQ(testataValuta(id), QStringLiteral("0") + primaTestata.mid(1));

    // The second row cannot take the converted price: header and rows stay.
    rigaFattura(false, id, 3, QString(), QStringLiteral("tre"), 1, 1e9);
    // Taken after the third row is added, because this is the state that the failed conversion
    // must leave behind.
    const QString prima = righe(id), testataPrima = testataValuta(id);
    auto p = pagina(id);
    // At this rate the 1e9 of row 3 would become 1e16. ComboDivisaExit, which brings in the
    // currency's own rate, is not called here, so the typed one stands.
    p->EditCambio->setText(QStringLiteral("10000000"));
    p->ComboDivisa->setCurrentIndex(1);
    p->CheckMostraInValuta->setChecked(true);
    plat::ScriptedMessages msg;
    msg.answer(plat::mrYes);
    EXPECT_FALSE(p->Conferma());
    // The first message is the question and the second the error. The count is asserted because
    // the next line indexes the list.
    ASSERT_EQ(msg.texts().size(), 2);
    EXPECT_TRUE(msg.texts()[1].startsWith(QStringLiteral("Errore interno durante la conversione della valuta\r"))) << msg.texts()[1].toStdString();
    // The rows before the failing one must be undone as well: the 8 of row 1 would otherwise be
    // stored as 80000000, with a header that does not match.
    EXPECT_EQ(righe(id), prima);
    EXPECT_EQ(testataValuta(id), testataPrima);
}

// The totals a conversion stores are those the rows and the header give
// once stored: a header discount, two VAT rates, a kit group (its head
// priced and taxed, counted through its component alone), a row without
// a price, a row with a VAT code and blanks alone (no data: no slot), one
// with a VAT code and a note alone (a slot of its own), and a withholding
// typed with more decimals than it keeps, on a sales and on a purchase
// invoice, there and back. The warehouse rounds to more decimals than the
// rows' columns keep: the amounts stored come back from the updates (a
// price of 1.208 at 1.37 is 1.65496, kept as 1.6550, a cent more in its
// VAT slot of its own).
TEST_F(Pagina2, ACurrencyConversionStoresTheTotalsOfTheRowsAndHeaderAsStored)
{
    // Five decimals here against the four that the rows' columns show: this gap makes a computed
    // amount differ from the stored one.
    impostazione(QStringLiteral("Decimali"), QStringLiteral("5"));
    for (const bool acquisto : {false, true}) {
        SCOPED_TRACE(acquisto ? "purchase" : "sales");
        const QString testata = acquisto ? QStringLiteral("FATTURECAR") : QStringLiteral("FATTURE");
        const qint64 id = testataFattura(acquisto);
        rigaFattura(acquisto, id, 1, QString(), QStringLiteral("uno"), 3, 7.77);
        // Rows 2 to 4 form the kit group: the head with its marked text, the component, and the
        // closing "***". Both the head's 50 and the component's 3.33 have a price, but the
        // component alone may enter the totals.
        rigaFattura(acquisto, id, 2, QString(), QStringLiteral("***KIT            *0  ***1"), 1, 50);
        rigaFattura(acquisto, id, 3, QString(), QStringLiteral("componente"), 1, 3.33, 4);
        rigaFattura(acquisto, id, 4, QString(), QStringLiteral("***"), 0, 0, 0);
        rigaFattura(acquisto, id, 5, QString(), QStringLiteral("quattro"), 2, 1.01, 4);
        rigaFattura(acquisto, id, 6, QString(), QStringLiteral("solo testo"), 0, 0, 0);
        const QString tabellaRighe = acquisto ? QStringLiteral("RIGHEFATTURECAR") : QStringLiteral("RIGHE");
        // Sets price and amount to NULL, which differs from the zeros just written: the conversion
        // has to pass over a missing price.
        sql(QStringLiteral("UPDATE %1 SET PREZZOUNITARIO = NULL, IMPORTO = NULL WHERE CODICEFATTURA = %2 AND NRIGA = 6")
                .arg(tabellaRighe)
                .arg(id));
        // The blanks include a no-break space, so a check for plain spaces alone would take this
        // row for one with data and give VAT code 10 a slot. fromUtf8 is needed because that
        // character is not ASCII.
        sql(QString::fromUtf8("INSERT INTO %1 (CODICEFATTURA, NRIGA, DESCRIZIONE, CODIVA) VALUES (%2, 7, ' \u00A0 ', 10)")
                .arg(tabellaRighe)
                .arg(id));
        // No description, price or amount, but a note: this is enough for the row to count as
        // data, so code 15 must appear among the slots.
        sql(QStringLiteral("INSERT INTO %1 (CODICEFATTURA, NRIGA, CODIVA, NOTE) VALUES (%2, 8, 15, 'nota')")
                .arg(tabellaRighe)
                .arg(id));
        rigaFattura(acquisto, id, 9, QString(), QStringLiteral("nove"), 1, 1.208, 5);
        sql(QStringLiteral("UPDATE %1 SET PERCSCONTO = 3, SPESETRASPORTO = 4.44, ARROTONDAMENTO = 0.01 WHERE ID = %2")
                .arg(testata)
                .arg(id));
        // Sales and purchase invoices have their own totals routine. Running it now gives stored
        // totals to compare with those after the conversion.
        ASSERT_TRUE(acquisto ? modulo(acquisto).CalcolaImportiTotaliFatturaCar(QString::number(id), true)
                             : modulo(acquisto).CalcolaImportiTotaliFattura(QString::number(id), true));
        // The columns wrapped in COALESCE may be NULL on some invoices. Those left bare are
        // expected to be filled, since a single NULL there would make the whole text NULL.
        const QString totali = QStringLiteral(
            "SELECT IMPONIBILE1 || '|' || COALESCE(IMPOSTA1, '~') || '|' || COALESCE(IMPONIBILE2, '~') || '|' || "
            "COALESCE(IMPOSTA2, '~') || '|' || TOTALEMERCE || '|' || NETTOMERCE || '|' || TOTALEIMPONIBILE || '|' || "
            "COALESCE(IMPONIBILE3, '~') || '|' || TOTALEIVA || '|' || TOTALEDOCUMENTO || '|' || "
            "TOTNETTODAPAGARE FROM %1 WHERE ID = %2")
                                  .arg(testata)
                                  .arg(id);
        const QString primaDellaConversione = val(totali);
        const QString codici = QStringLiteral("SELECT COALESCE(CODIVA3, '~') || '|' || COALESCE(CODIVA4, '~') || '|' || "
                                              "COALESCE(CODIVA5, '~') FROM %1 WHERE ID = %2")
                                   .arg(testata)
                                   .arg(id);
        // Code 5 comes from row 9 and 15 from the row with a note alone. The empty fifth slot
        // shows that the row of blanks took none for its code 10.
        ASSERT_EQ(val(codici), QStringLiteral("5|15|~"));
        // The order matters: the second pass converts back what the first one stored, on the same
        // invoice.
        for (const bool inValuta : {true, false}) {
            SCOPED_TRACE(inValuta ? "into the currency" : "back");
            {
                auto p = pagina(id, acquisto);
                p->ComboDivisa->setCurrentIndex(1);
                p->ComboDivisaExit();
                // Typed after ComboDivisaExit, which would bring in the currency's own 1,25. A
                // rate of 1,37 gives products with more decimals than the columns keep, so
                // rounding comes into play.
                p->EditCambio->setText(QStringLiteral("1,37"));
                p->EditRitAcc->setText(QStringLiteral("1,235"));
                p->CheckMostraInValuta->setChecked(inValuta);
                plat::ScriptedMessages msg;
                msg.answer(plat::mrYes);
                // Stops the test on a refusal, since later comparisons would mean nothing, and
                // prints the messages that explain it.
                ASSERT_TRUE(p->Conferma()) << msg.texts().join(QStringLiteral(" | ")).toStdString();
            }
            const QString convertiti = val(totali);
            // Guards the comparison below, which would also pass if nothing had been converted. On
            // the way back no equality with the starting totals is asked, as both passes round.
            if (inValuta) EXPECT_NE(convertiti, primaDellaConversione);
            EXPECT_EQ(val(codici), QStringLiteral("5|15|~"));
            // Counted again from what is stored, they do not move.
            ASSERT_TRUE(acquisto ? modulo(acquisto).CalcolaImportiTotaliFatturaCar(QString::number(id), true)
                                 : modulo(acquisto).CalcolaImportiTotaliFattura(QString::number(id), true));
            // The conversion and the ordinary recount must agree on the same stored rows and
            // header; if they rounded at different points, reopening and recounting an invoice
            // would change its totals.
            EXPECT_EQ(val(totali), convertiti);
        }
    }
}

// Without a kit group the rows are counted as they are read, a sales and
// then a purchase invoice each converting its own rows; where the
// warehouse rounds to more decimals than the rows' columns keep, the
// amounts counted are those the columns keep (a price of 1.208 at 1.37 is
// 1.65496, kept as 1.6550: a cent more in its VAT slot of its own).
TEST_F(Pagina2, ACurrencyConversionWithoutAKitCountsTheAmountsAsTheColumnsKeepThem)
{
    impostazione(QStringLiteral("Decimali"), QStringLiteral("5"));
    // Running the sales invoice and then the purchase one within a test also shows that the second
    // conversion works on its own table of rows.
    for (const bool acquisto : {false, true}) {
        SCOPED_TRACE(acquisto ? "purchase" : "sales");
        const QString testata = acquisto ? QStringLiteral("FATTURECAR") : QStringLiteral("FATTURE");
        const qint64 id = testataFattura(acquisto);
        rigaFattura(acquisto, id, 1, QString(), QStringLiteral("uno"), 3, 7.77);
        // The last argument gives this row VAT code 5, apart from the first row, so a rounding
        // difference of one cent shows up in its own taxable amount instead of vanishing in a
        // larger sum.
        rigaFattura(acquisto, id, 2, QString(), QStringLiteral("nove"), 1, 1.208, 5);
        const QString totali = QStringLiteral("SELECT IMPONIBILE1 || '|' || COALESCE(IMPONIBILE2, '~') || '|' || "
                                              "TOTALEDOCUMENTO FROM %1 WHERE ID = %2")
                                   .arg(testata)
                                   .arg(id);
        {
            auto p = pagina(id, acquisto);
            p->ComboDivisa->setCurrentIndex(1);
            p->ComboDivisaExit();
            p->EditCambio->setText(QStringLiteral("1,37"));
            p->CheckMostraInValuta->setChecked(true);
            plat::ScriptedMessages msg;
            msg.answer(plat::mrYes);
            ASSERT_TRUE(p->Conferma()) << msg.texts().join(QStringLiteral(" | ")).toStdString();
        }
        const QString convertiti = val(totali);
        // The kind's own rows converted (1.208 at 1.37 is 1.65496, kept as
        // 1.6550).
        EXPECT_EQ(val(QStringLiteral("SELECT LIST(CAST(PREZZOUNITARIO AS VARCHAR(30)) || '/' || CAST(IMPORTO AS "
                                     "VARCHAR(30)), ' ') FROM (SELECT PREZZOUNITARIO, IMPORTO FROM %1 WHERE CODICEFATTURA "
                                     "= %2 ORDER BY NRIGA)")
                      .arg(acquisto ? QStringLiteral("RIGHEFATTURECAR") : QStringLiteral("RIGHE"))
                      .arg(id)),
                  QStringLiteral("10.6449/31.9347 1.6550/1.6550"));
        // Counted again from what is stored, they do not move.
        ASSERT_TRUE(acquisto ? modulo(acquisto).CalcolaImportiTotaliFatturaCar(QString::number(id), true)
                             : modulo(acquisto).CalcolaImportiTotaliFattura(QString::number(id), true));
        // The cent comes from the order of rounding: 1.65496 taken straight to two decimals is
        // 1.65, while the stored 1.6550 goes up to 1.66. The conversion has to count from the
        // stored amount to match the recount.
        EXPECT_EQ(val(totali), convertiti);
    }
}

// A plant group whose head took its article on linking (and lost its
// text): its closing "***" has no head, and the nearest row before it with
// data whose article has a bill counts alone, its component not. The
// conversion counts it as the archive does: 10 and 50 in the currency,
// the component's 10 left out.
TEST_F(Pagina2, ACurrencyConversionCountsAPlantGroupClosedWithoutItsHead)
{
    // This bill of materials marks IMP1 as an article with components; without it nothing would
    // link row 2 to the closing "***" of row 4.
    sql("INSERT INTO DISTINT (CODICEARTICOLO, ESTENSIONECODICE, NRIGA, CODICECOMPONENTE, QUANTITACOMPONENTE) "
        "VALUES ('IMP1', '0', 1, 'COMP1', 2)");
    const qint64 id = testataFattura(false);
    rigaFattura(false, id, 1, QString(), QStringLiteral("uno"), 1, 8);
    // The head has its article but an empty description, so the group cannot be recognised by a
    // text in that row. Row 1 has no article and therefore cannot be taken for the head.
    rigaFattura(false, id, 2, QStringLiteral("IMP1"), QString(), 1, 40);
    rigaFattura(false, id, 3, QStringLiteral("COMP1"), QStringLiteral("componente"), 2, 4);
    rigaFattura(false, id, 4, QString(), QStringLiteral("***"), 0, 0, 0);
    {
        auto p = pagina(id);
        p->ComboDivisa->setCurrentIndex(1);
        p->ComboDivisaExit();
        p->CheckMostraInValuta->setChecked(true);
        plat::ScriptedMessages msg;
        msg.answer(plat::mrYes);
        ASSERT_TRUE(p->Conferma()) << msg.texts().join(QStringLiteral(" | ")).toStdString();
    }
    // All rows are converted, including the component that the total leaves out: 8, 40 and 4
    // become 10, 50 and 5, the last with an amount of 10 for two pieces.
    EXPECT_EQ(righe(id), QStringLiteral("10.0000/10.0000 50.0000/50.0000 5.0000/10.0000 0.0000/0.0000"));
    const QString convertita = testataValuta(id);
    // The goods total is 10 + 50. Counting the component too would give 70.
    EXPECT_EQ(convertita, QStringLiteral("1|0.00|60.00"));
    ASSERT_TRUE(modulo().CalcolaImportiTotaliFattura(QString::number(id), true));
    // A plain recount of the stored rows must treat the group in the same way and leave the header
    // unchanged.
    EXPECT_EQ(testataValuta(id), convertita);
}

TEST_F(Pagina2, ReferenceInvoiceOfACorrectionType)
{
    const qint64 rif = testataFattura(false, QStringLiteral("0007"), QDate(2024, 3, 5));
    const qint64 id = testataFattura(false, QStringLiteral("0008"));
    // The link is set for all three cases, so what appears depends on the document type and not on
    // whether a reference exists.
    sql(QStringLiteral("UPDATE FATTURE SET IDFATTURARIF = %1 WHERE ID = %2").arg(rif).arg(id));
    struct Caso {
        const char* tipo;
        bool mostrato;
        const char* pulsante;
        bool elementi;
    };
    // TD07 shows the button with its own caption and the button for the corrected items. "N" shows
    // the reference under the general caption, and TD01 hides both. The "&" in the caption marks
    // the keyboard shortcut and is part of the text returned.
    for (const Caso& c : {Caso{"TD07", true, "Fattura rettificata", true}, Caso{"N", true, "Fattura di &riferimento", false},
                          Caso{"TD01", false, "Fattura di &riferimento", false}}) {
        SCOPED_TRACE(c.tipo);
        // The type is changed in the archive before the page is built; all three cases reuse the
        // same invoice.
        sql(QStringLiteral("UPDATE TIPIDOC SET FATTURANOTACREDITO = '%1' WHERE TIPODOCUMENTO = 'FTV'").arg(QString::fromLatin1(c.tipo)));
        auto p = pagina(id);
        EXPECT_EQ(p->ButtonFatturaRif->isVisibleTo(p.get()), c.mostrato);
        EXPECT_EQ(p->ButtonFatturaRif->text(), QString::fromLatin1(c.pulsante));
        EXPECT_EQ(p->ButtonElementiRettificati->isVisibleTo(p.get()), c.elementi);
        if (c.mostrato) EXPECT_EQ(p->EditFatturaRif->text(), QString::fromUtf8("N° 0007 del 05/03/2024"));
    }
}

TEST_F(Pagina2, APhraseGoesIntoTheNotesWithTheInvoiceData)
{
    // The phrase exercises several rules at once: a customer tag, two invoice tags, a tag for a
    // column that does not exist, a CR LF between the lines and a lone CR at the end.
    sql("INSERT INTO FRASI (CODICE, TITOLO, MEMOFRASI) VALUES (3, 'Consegna', 'Merce per <CLIENTI.RAGSOC>' || "
        "ASCII_CHAR(13) || ASCII_CHAR(10) || 'fattura <NDOCUMENTO> del <DATADOCUMENTO><CLIENTI.NESSUNA>' || ASCII_CHAR(13))");
    sql("INSERT INTO FRASI (CODICE, TITOLO, MEMOFRASI) VALUES (4, 'Altra', 'Altra frase')");
    // Read from the archive so that the expected text follows the test data.
    const QString ragsoc = val("SELECT RAGSOC FROM CLIENTI WHERE CODICE = '1000'");
    const qint64 id = testataFattura(false, QStringLiteral("0008"), QDate(2024, 3, 5));
    sql(QStringLiteral("UPDATE FATTURE SET NOTE = 'Prima' WHERE ID = %1").arg(id));
    auto p = pagina(id);
    QString scelta = QStringLiteral("3");
    // `scelta` is captured by reference: a code picks that phrase, and an empty text closes the
    // picker without a choice.
    plat::ModalDriver d([&](plat::Form& f) {
        auto& w = dynamic_cast<TFrasiForm&>(f);
        if (scelta.isEmpty()) {
            w.FrameFrasiRicerche->ButtonChiudi->click();
            return;
        }
        // The selection has to be activated with the code in place before the return button can
        // hand over a phrase.
        w.FrameFrasiRicerche->EditCodice->setText(scelta);
        w.FrameFrasiRicerche->ButtonAttivaSel->click();
        w.FrameFrasiRicerche->ButtonRitorna->click();
    });
    p->ButtonFrasiNoteClick();
    // The phrase starts on a new line after "Prima". Its CR LF becomes one line break, the final
    // CR leaves no empty line, and the unknown tag leaves nothing behind.
    const QString attese = QStringLiteral("Prima\nMerce per ") + ragsoc + QStringLiteral("\nfattura 0008 del 05/03/2024");
    EXPECT_EQ(p->MemoNote->toPlainText(), attese);
    // The picker closed without a choice changes nothing.
    scelta.clear();
    p->ButtonFrasiNoteClick();
    EXPECT_EQ(p->MemoNote->toPlainText(), attese);
    scelta = QStringLiteral("4");
    p->ButtonFrasiNoteClick();
    // A further phrase is appended after the first and does not replace it.
    EXPECT_EQ(p->MemoNote->toPlainText(), attese + QStringLiteral("\nAltra frase"));

    // A purchase invoice has no customer: its tags are left empty, on
    // empty notes.
    const qint64 car = testataFattura(true, QStringLiteral("0009"), QDate(2024, 4, 6));
    auto c = pagina(car, true);
    // Calls the step behind the picker directly with the phrase code, so no dialog needs driving.
    c->AggiungiFraseNote(QStringLiteral("3"));
    // On empty notes no line break is put in front. The customer tag yields an empty text and the
    // blank before it stays.
    EXPECT_EQ(c->MemoNote->toPlainText(), QStringLiteral("Merce per \nfattura 0009 del 06/04/2024"));
}

TEST_F(Pagina2, ElectronicInvoicePanelShowsItsDataAndState)
{
    const QColor rosso(255, 0, 0);
    const qint64 id = testataFattura(false);
    // The two operator codes differ on purpose: the first is the test user, whose name can be
    // found, while 999 is expected to give no name.
    sql(QStringLiteral("UPDATE FATTURE SET PROGRESSIVOFTELETTRONICA = 12, OPFATTURAELETTRONICA = %1, "
                       "OPTRASMFTELETTRONICA = 999, NOMEFILERICHDAPORTALEFTEL = 'IT01_00012.xml', "
                       "ZIPTRASMAPORTALEFTELETTRONICA = 'IT01_00012.zip', LIVELLORIPETIZIONEEXPXML = 2, "
                       "FATTURAGENERATADAPROCEST = 1, LIVELLOINVIOESTERNO = 3, STATUSGENINVFTELETTRONICA = 'FT_SCARTATA' "
                       "WHERE ID = %2")
            .arg(utente)
            .arg(id));
    auto p = pagina(id);
    EXPECT_TRUE(p->GrupFTElettronica->isVisibleTo(p.get()));
    // Gathered in one list, so a single comparison covers the fields and shows at once if two of
    // them have been swapped.
    const QStringList campi = {p->EditProgrInterno->text(),          p->EditOpGenerazFileCodice->text(),
                               p->EditOpGenerazFileNome->text(),     p->EditProgrPortale->text(),
                               p->EditZipTrasmesso->text(),          p->EditOpTrasmissioneCodice->text(),
                               p->EditOpTrasmissioneNome->text(),    p->EditLivelloRipetizioniExpXML->text(),
                               p->EditLivelloInvioEsterno->text()};
    EXPECT_EQ(campi, (QStringList{"12", QString::number(utente), "mario", "IT01_00012.xml", "IT01_00012.zip", "999", "", "2",
                                  "3"}));
    EXPECT_TRUE(p->CheckFatturaGenerataDaProcEst->isChecked());
    // The status FT_SCARTATA is shown as a readable sentence in red, not as the stored code.
    EXPECT_EQ(p->LabelInfoFTElettronica->text(), QStringLiteral("Fattura elettronica scartata"));
    EXPECT_EQ(p->LabelInfoFTElettronica->palette().color(QPalette::WindowText), rosso);
    // The fields are found through the panel, so a line edit added to it later is covered too and
    // must be read-only.
    for (QLineEdit* e : p->GrupFTElettronica->findChildren<QLineEdit*>()) EXPECT_TRUE(e->isReadOnly()) << e->objectName().toStdString();

    // A purchase invoice has no panel, no discount on the total and no help.
    auto c = pagina(testataFattura(true), true);
    // The widgets still exist on a purchase page and can be reached; they are just hidden.
    for (QWidget* w : std::initializer_list<QWidget*>{c->GrupFTElettronica, c->EditScontoMaggiorazione, c->ButtonAiutoSconto})
        EXPECT_FALSE(w->isVisibleTo(c.get())) << w->objectName().toStdString();
}

TEST_F(Pagina2, HelpLetterOfIntentAndEnasarcoVatCode)
{
    // Fills in the customer's letter of intent, which the two captions are expected to quote with
    // the date written as 10/01/2024.
    sql("UPDATE CLIENTI SET PROTOCOLLOESAGENZIAENTRATE = '17100', DATAPROTESAGENZIAENTRATE = '2024-01-10' WHERE CODICE = '1000'");
    sql("INSERT INTO CODIVA (CODICE, ALIQUOTA, DESCRIZIONERIDOTTA, DESCRIZIONEESTESA) VALUES (91, 22, 'Enas.', 'Iva su ENASARCO')");
    const qint64 id = testataFattura(false);
    auto p = pagina(id);
    {
        plat::ScriptedMessages msg;
        p->ButtonAiutoSconto->click();
        p->ButtonRifLettEs->click();
        p->ButtonDataProtEs->click();
        // One message for each of the three clicks; asserted before the list is indexed.
        ASSERT_EQ(msg.texts().size(), 3);
        EXPECT_TRUE(msg.texts()[0].startsWith(QStringLiteral("Questa casella valorizza l'omonima casella sulla fattura elettronica.\r\r")));
        EXPECT_TRUE(msg.texts()[0].endsWith(QStringLiteral("\r\rNessun importo varia automaticamente.")));
        // Both captions, reference and date, answer with the same text.
        for (int i : {1, 2})
            EXPECT_TRUE(msg.texts()[i].startsWith(
                QStringLiteral("Rif. lettera cli.: Protocollo Agenzia Entrate \"17100\" del 10/01/2024\rFine esenzione: ")))
                << msg.texts()[i].toStdString();
    }
    {
        // On a purchase invoice the two captions only move the focus.
        auto c = pagina(testataFattura(true), true);
        plat::ScriptedMessages msg;
        c->ButtonRifLettEs->click();
        EXPECT_TRUE(msg.texts().isEmpty());
    }

    // The ENASARCO VAT code: the search, then the description after 200 ms.
    QStringList richieste;
    QString risposta;
    // Stands in for the search window: it records the request, hands back `risposta` and reports
    // success. Both variables are locals of this test, which is why TearDown empties the hook.
    RicercaAzinelSostituibile() = [&](const QString& r, int, QString& out) {
        richieste << r;
        out = risposta;
        return true;
    };
    p->EditCodIvaEnasarco->setText(QStringLiteral("5"));
    p->ButtonCodIvaEnasarcoClick();
    ASSERT_EQ(richieste.size(), 1);
    // The request must name the table and the two layouts, and carry the code now in the field.
    for (const char* pezzo : {"<NomeTabella>CODIVA</NomeTabella>", "<SituazioneForm>43</SituazioneForm>",
                              "<SituazioneZynGrid>44</SituazioneZynGrid>", "<ValoreCampo>5</ValoreCampo>"})
        EXPECT_TRUE(richieste[0].contains(QString::fromLatin1(pezzo))) << pezzo;
    // The search reports success but returns an empty text; that counts as no choice and must not
    // clear the field.
    EXPECT_EQ(p->EditCodIvaEnasarco->text(), QStringLiteral("5")) << "nothing chosen, nothing changes";
    risposta = QStringLiteral("91");
    p->ButtonCodIvaEnasarcoClick();
    EXPECT_EQ(p->EditCodIvaEnasarco->text(), QStringLiteral("91"));
    // Changing the code clears the description at once and starts the timer, so a description
    // never stands beside a code it does not belong to.
    EXPECT_TRUE(p->EditDescrIvaEnasarco->text().isEmpty());
    EXPECT_EQ(p->TimerIvaEnasarco.interval(), 200);
    ASSERT_TRUE(p->TimerIvaEnasarco.isActive());
    // The timer's handler is called by hand, so the test need not wait for the 200 ms or run an
    // event loop.
    p->TimerIvaEnasarcoTimer();
    EXPECT_EQ(p->EditDescrIvaEnasarco->text(), QStringLiteral("Iva su ENASARCO"));
    p->EditCodIvaEnasarco->setText(QStringLiteral("x"));
    EXPECT_TRUE(p->EditDescrIvaEnasarco->text().isEmpty());
    // "x" matches no VAT code, so the lookup leaves the description empty.
    p->TimerIvaEnasarcoTimer();
    EXPECT_TRUE(p->EditDescrIvaEnasarco->text().isEmpty());
    // The code chosen is stored.
    p->EditCodIvaEnasarco->setText(QStringLiteral("91"));
    // Conferma is called without running the timer's handler again: storing the code does not
    // depend on the description having been looked up.
    EXPECT_TRUE(p->Conferma());
    EXPECT_EQ(val(QStringLiteral("SELECT CODICEIVAENASARCO FROM FATTURE WHERE ID = %1").arg(id)), QStringLiteral("91"));
}

} // namespace
