// The transport data of a supplier order on a temporary archive: the
// conversion of costs and priced rows into the currency and back, its
// refusals, the checks of the numeric fields, the carrier switch, the
// weight from the rows and the rollback of the header with a failed row,
// whose statement is kept; the rows' prices and amounts at their rounding
// boundaries.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

#include "documents/core/lert/DMLert.h"
#include "documents/core/trasporto/DatiTras.h"
#include "documents/supplier_orders/editor/OrdFForm.h"
#include "documents/supplier_orders/trasporto/DatiTrasOrdF.h"
#include "framework/context/TabXForm.h"
#include "framework/db/AmbitoScrittura.h"
#include "framework/db/ErroreSql.h"
#include "testing/documents/FinestraOrdFProva.h"

using namespace warf;

// GoogleTest finds this by argument lookup and prints a QString as quoted text in failure
// messages. It sits in the global namespace because QString does.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Each test starts from an order with one priced row, one note without a price, a cost of 50 and a
// total of 32.40, plus a currency at 0.8 and a carrier. The tests call the dialog's handlers
// directly and then read the result back from the database.
class DatiTrasOrdFTest : public testing_support::FinestraOrdFProva {
protected:
    void SetUp() override
    {
        FinestraOrdFProva::SetUp();
        sql("INSERT INTO DIVISE (CODICE, DESCRIZIONE, CAMBIO) VALUES (840, 'Dollaro', 0.8)");
        sql("INSERT INTO VETTORI (CODICE, DESCRIZIONE) VALUES ('V1', 'Corriere Nord')");
        id = ordineFornitore(QStringLiteral("OFB"), QStringLiteral("0090"), QDate(2025, 4, 1));
        // The amount follows the row's discounts: 2 x 20 = 40, less 10% is 36, less 10% again is
        // 32.4.
        sql(QStringLiteral("INSERT INTO RIGHEORDF (CODICEDOCUMENTO, NRIGA, CODICEARTICOLO, DESCRIZIONE, QUANTITAINCIFRE, "
                           "PREZZOUNITARIO, SCONTO, SCONTO2, IMPORTO) VALUES (%1, 1, 'ART1', 'Articolo uno', 2, 20, 10, 10, "
                           "32.4)")
                .arg(id));
        // A row without price keeps its amount and stays out of the total.
        sql(QStringLiteral("INSERT INTO RIGHEORDF (CODICEDOCUMENTO, NRIGA, DESCRIZIONE, IMPORTO) VALUES (%1, 2, 'Nota', 7)")
                .arg(id));
        // The total holds the priced row alone; the note's 7 is not in it.
        sql(QStringLiteral("UPDATE ORDF SET SPESETRASPORTO = 50, TOTALEIMPONIBILE = 32.4 WHERE ID = %1").arg(id));
        f = &finestra();
    }
    // The dialog on the order, driven by `guida`, which answers its questions.
    void dialogo(qint64 ordine, const std::function<void(TDatiTrasOrdFForm&)>& guida)
    {
        // The window's snapshot sees what the test wrote, as after its list's refresh.
        f->AggiornaLista();
        // A new dialog each time, so its baseline is read from what is stored at that moment. It
        // is never shown.
        TDatiTrasOrdFForm d(nullptr, QString::number(ordine), f->ModuloDocumenti());
        guida(d);
    }
    // Currency "Dollaro" at the rate typed, the switch as asked, Ok; true when it closed.
    bool valuta(qint64 ordine, bool mostra, const QString& cambio = QStringLiteral("0,8"))
    {
        bool chiuso = false;
        dialogo(ordine, [&](TDatiTrasOrdFForm& d) {
            d.ComboDivisa->setCurrentIndex(d.ComboDivisa->findText("Dollaro"));
            // Called by hand because selecting an entry from code sends no focus event. It writes
            // the listed rate into the field, so the rate under test has to be set after it.
            d.ComboDivisaExit();
            d.EditCambio->setText(cambio);
            d.CheckMostraInValuta->setChecked(mostra);
            // Set before Ok, because the question is asked inside that call.
            messaggi.answer(plat::mrYes);
            chiuso = d.ButtonOkClick();
        });
        return chiuso;
    }
    QString riga(int nriga)
    {
        // Price and amount as stored, joined by a bar. The price may be null, and in SQL a null
        // would turn the whole joined text into null, hence the dash.
        return val(QStringLiteral("SELECT COALESCE(CAST(PREZZOUNITARIO AS VARCHAR(20)), '-') || '|' || CAST(IMPORTO AS "
                                  "VARCHAR(20)) FROM RIGHEORDF WHERE CODICEDOCUMENTO = %1 AND NRIGA = %2")
                       .arg(id)
                       .arg(nriga));
    }
    QString testata(qint64 ordine)
    {
        // Switch, currency, transport cost and total in that order, with a dash for each null, so
        // "never written" can be told from "0".
        return val(QStringLiteral("SELECT COALESCE(MOSTRAINVALUTA, '-') || '|' || COALESCE(DIVISA, '-') || '|' || "
                                  "COALESCE(CAST(SPESETRASPORTO AS VARCHAR(20)), '-') || '|' || "
                                  "COALESCE(CAST(TOTALEIMPONIBILE AS VARCHAR(20)), '-') FROM ORDF WHERE ID = %1")
                       .arg(ordine));
    }
    QString testi() const { return messaggi.texts().join(QStringLiteral(" | ")); }

    qint64 id = 0;
    TOrdFForm* f = nullptr;
};

TEST_F(DatiTrasOrdFTest, TheRowsAndCostsGoIntoTheCurrencyAndBackInOneUnit)
{
    ASSERT_TRUE(valuta(id, true));
    // Comparing the whole list also proves that no warning or error followed the question.
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("È stato richiesto di mostrare il documento in valuta, procedo?")});
    EXPECT_EQ(riga(1), QStringLiteral("16.0000|25.9200"));   // the amount from the unrounded price: 16 x 2 less 10 and 10
    EXPECT_EQ(riga(2), QStringLiteral("-|7.0000"));
    // The cost is 50 x 0.8 = 40. The total equals the first row's amount, as the note stays out.
    EXPECT_EQ(testata(id), QStringLiteral("1|840|40.00|25.9200"));

    messaggi.clear();
    // The same rate is used on the way back, now as a divisor: 16 / 0.8 = 20 and 40 / 0.8 = 50.
    ASSERT_TRUE(valuta(id, false));
    EXPECT_EQ(messaggi.texts(),
              QStringList{QStringLiteral("È stato richiesto di mostrare il documento in divisa base, procedo?")});
    EXPECT_EQ(riga(1), QStringLiteral("20.0000|32.4000"));
    EXPECT_EQ(riga(2), QStringLiteral("-|7.0000"));
    // Only the switch returns to 0; the currency code stays on the order.
    EXPECT_EQ(testata(id), QStringLiteral("0|840|50.00|32.4000"));
}

TEST_F(DatiTrasOrdFTest, NoRateWithRowsConvertsNothingAndNoRowsNeedNone)
{
    // An empty rate counts as 0, so the conversion is refused, yet Ok still closes the dialog.
    ASSERT_TRUE(valuta(id, true, QString()));
    EXPECT_EQ(messaggi.texts(),
              (QStringList{QStringLiteral("È stato richiesto di mostrare il documento in valuta, procedo?"),
                           QStringLiteral("Per poter convertire in valuta inserire un cambio o eliminare tutte le righe e "
                                          "tutti i valori")}));
    // The currency was saved although nothing was converted, and the switch is now "0" where it
    // had been null.
    EXPECT_EQ(testata(id), QStringLiteral("0|840|50.00|32.4000"));
    EXPECT_EQ(riga(1), QStringLiteral("20.0000|32.4000"));

    // An order without rows and costs is simply shown in the currency.
    messaggi.clear();
    const qint64 vuoto = ordineFornitore(QStringLiteral("OFB"), QStringLiteral("0091"), QDate(2025, 4, 1));
    // With neither rows nor costs the missing rate does not matter, and the switch is stored as
    // on.
    ASSERT_TRUE(valuta(vuoto, true, QString()));
    // The cost and the total are still null, since neither is written when there is nothing to
    // convert.
    EXPECT_EQ(testata(vuoto), QStringLiteral("1|840|-|-"));

    // Answered No: the switch goes back, nothing converted, the rest stored.
    messaggi.clear();
    dialogo(id, [&](TDatiTrasOrdFForm& d) {
        // No currency is chosen here because the first part of this test already stored 840 on the
        // order; without it the currency check would stop Ok before the question.
        d.CheckMostraInValuta->setChecked(true);
        d.EditCambio->setText("0,8");
        d.EditColli->setText("3");
        messaggi.answer(plat::mrNo);
        EXPECT_TRUE(d.ButtonOkClick());
        EXPECT_FALSE(d.CheckMostraInValuta->isChecked());
    });
    EXPECT_EQ(testata(id), QStringLiteral("0|840|50.00|32.4000"));
    // Shows that a No drops only the conversion and not the other changes.
    EXPECT_EQ(val(QStringLiteral("SELECT COLLI FROM ORDF WHERE ID = %1").arg(id)), QStringLiteral("3"));
}

TEST_F(DatiTrasOrdFTest, ChecksStopAtTheFirstWrongFieldAndWriteNothing)
{
    // The fields after the one under test are wrong too in the first three cases, so the message
    // also proves the order of the checks. Empty fields count as valid, and "2,5" is a good weight
    // while "1,5" is not a good number of parcels.
    struct Caso {
        const char *peso, *colli, *info1, *cambio, *messaggio;
    } casi[] = {
        {"2,x", "abc", "x", "y", "Specificare un valore numerico valido per \"Peso\""},
        {"2,5", "1,5", "x", "y", "Specificare un valore numerico valido per \"Colli\""},
        {"", "", "x", "y", "Specificare un valore numerico valido per \"Info 1\""},
        {"", "", "", "0,8y", "Specificare un valore numerico valido per \"Cambio\""},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.messaggio);
        messaggi.clear();
        dialogo(id, [&](TDatiTrasOrdFForm& d) {
            d.EditPeso->setText(QString::fromLatin1(c.peso));
            d.EditColli->setText(QString::fromLatin1(c.colli));
            d.EditInfo1->setText(QString::fromLatin1(c.info1));
            d.EditCambio->setText(QString::fromLatin1(c.cambio));
            // The switch is on without a currency, which would bring its own warning if the checks
            // did not stop at the number.
            d.CheckMostraInValuta->setChecked(true);
            EXPECT_FALSE(d.ButtonOkClick());
        });
        EXPECT_EQ(messaggi.texts(), QStringList{QString::fromUtf8(c.messaggio)});
    }
    messaggi.clear();
    // The numbers are left as loaded, so the missing currency is the only thing to object to.
    dialogo(id, [&](TDatiTrasOrdFForm& d) {
        d.CheckMostraInValuta->setChecked(true);
        EXPECT_FALSE(d.ButtonOkClick());
    });
    EXPECT_EQ(messaggi.texts(),
              QStringList{QString::fromUtf8("Attenzione: non è possibile mostrare in valuta senza specificare la divisa")});
    // The dashes show that switch and currency are still null: a refused Ok did not reach the
    // header update.
    EXPECT_EQ(testata(id), QStringLiteral("-|-|50.00|32.4000"));
}

TEST_F(DatiTrasOrdFTest, TheCarrierIsOnlyForVettoreAndTheWeightComesFromTheRows)
{
    // The first row has 2 pieces of this article, so the rows weigh 2 x 1.25 = 2.5.
    sql("UPDATE ANAMAG SET PESO = 1.25 WHERE CODICE = 'ART1'");
    sql(QStringLiteral("UPDATE ORDF SET TRASPORTOACURA = 'VETTORE', VETTORE = 'V1' WHERE ID = %1").arg(id));
    dialogo(id, [&](TDatiTrasOrdFForm& d) {
        // The order stores the code V1, while the box shows the description that goes with it.
        EXPECT_EQ(d.ComboVettore->currentText(), QStringLiteral("Corriere Nord"));
        EXPECT_TRUE(d.ComboVettore->isEnabled());
        // Changing the index from code sends the signal, so the handler runs through its real
        // connection.
        d.ComboTrasportoACura->setCurrentIndex(d.ComboTrasportoACura->findText("DESTINATARIO"));
        EXPECT_FALSE(d.ComboVettore->isEnabled());
        EXPECT_EQ(d.ComboVettore->currentIndex(), 0);
        // The order has no weight yet, so the click calculates one. The second click finds 7 in
        // the field and has to leave it alone.
        d.ButtonPeso->click();
        EXPECT_EQ(d.EditPeso->text(), QStringLiteral("2,5"));
        d.EditPeso->setText("7");
        d.ButtonPeso->click();
        EXPECT_EQ(d.EditPeso->text(), QStringLiteral("7"));
        EXPECT_TRUE(d.ButtonOkClick());
    });
    // The cleared carrier is stored as null and the typed weight replaces the calculated one.
    EXPECT_EQ(val(QStringLiteral("SELECT TRASPORTOACURA || '|' || COALESCE(VETTORE, '-') || '|' || PESO FROM ORDF WHERE ID = %1")
                      .arg(id)),
              QStringLiteral("DESTINATARIO|-|7.000"));
}

TEST_F(DatiTrasOrdFTest, DefaultsFillOnlyTheEmptyFieldsAndOnlyOnYes)
{
    // These are the settings ButtonDefaultClick reads by name when a field is empty.
    impostazione("TrasportoACuraDefault", "VETTORE");
    impostazione("VettoreDefault", "V1");
    impostazione("ColliDefault", "5");
    impostazione("PesoDefault", "9");
    impostazione("AspettoBeniDefault", "SCATOLE");
    dialogo(id, [&](TDatiTrasOrdFForm& d) {
        // Typed before the defaults are applied, so the configured 9 must not replace it.
        d.EditPeso->setText("3");
        messaggi.answer(plat::mrNo);
        d.ButtonDefaultClick();
        // After a No the parcels are still empty although a default exists.
        EXPECT_EQ(d.EditColli->text(), QString());
        messaggi.answer(plat::mrYes);
        d.ButtonDefaultClick();
        // The carrier appears by description because V1 is resolved through the look-up list.
        EXPECT_EQ(QStringList({d.ComboTrasportoACura->currentText(), d.ComboVettore->currentText(), d.EditPeso->text(),
                               d.EditColli->text(), d.ComboAspettoBeni->currentText()}),
                  QStringList({"VETTORE", "Corriere Nord", "3", "5", "SCATOLE"}));
    });
    // The question comes up on both clicks, and neither run adds another message.
    EXPECT_EQ(messaggi.texts(), (QStringList{QStringLiteral("Assegnare i dati di trasporto di default?"),
                                             QStringLiteral("Assegnare i dati di trasporto di default?")}));
}

TEST_F(DatiTrasOrdFTest, AFailedRowUpdateRollsTheHeaderBackToo)
{
    sql("CREATE EXCEPTION E_RIGA_PROVA 'riga bloccata'");
    // Blocks updates to this order's rows only. The header is written before the rows, so its
    // update succeeds first and there is something to roll back.
    sql(QStringLiteral("CREATE TRIGGER T_RIGA_PROVA FOR RIGHEORDF BEFORE UPDATE AS BEGIN IF (NEW.CODICEDOCUMENTO = %1) THEN "
                       "EXCEPTION E_RIGA_PROVA; END")
            .arg(id));
    const QString errori = QDir(CartellaErroreSql()).filePath(QStringLiteral("Errore.sql"));
    // Removed beforehand so that what is read below can come only from this failure.
    QFile::remove(errori);
    // Starts true, so the false expected below has to come from ButtonOkClick.
    bool chiuso = true;
    dialogo(id, [&](TDatiTrasOrdFForm& d) {
        d.ComboDivisa->setCurrentIndex(d.ComboDivisa->findText("Dollaro"));
        d.ComboDivisaExit();
        // Leaving the currency has filled in the listed rate, which the conversion then uses.
        EXPECT_EQ(d.EditCambio->text(), QStringLiteral("0,8"));
        d.CheckMostraInValuta->setChecked(true);
        messaggi.answer(plat::mrYes);
        chiuso = d.ButtonOkClick();
    });
    EXPECT_FALSE(chiuso);
    // Entry 0 is the question. value() gives an empty string if there is no second message, so the
    // check fails instead of crashing.
    EXPECT_EQ(messaggi.texts().value(1), QStringLiteral("Errore interno durante la conversione della valuta"));
    // The currency and the switch are null again even though the header update had gone through.
    EXPECT_EQ(testata(id), QStringLiteral("-|-|50.00|32.4000"));
    EXPECT_EQ(riga(1), QStringLiteral("20.0000|32.4000"));
    // The failed row's statement is kept with its values.
    QFile f(errori);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray testo = f.readAll();
    EXPECT_TRUE(testo.startsWith("UPDATE RIGHEORDF SET PREZZOUNITARIO = ")) << testo.toStdString();
    // 16 is the new price of the blocked row, 20 x 0.8.
    EXPECT_TRUE(testo.contains("16")) << testo.toStdString();
}

// Rows stored out of their order (the engine reads them as it finds them)
// are written in row order, each by its own key.
TEST_F(DatiTrasOrdFTest, TheRowsAreWrittenInRowOrderWhateverOrderTheyAreStoredIn)
{
    // Removes the rows made in SetUp, so only the four below take part.
    sql(QStringLiteral("DELETE FROM RIGHEORDF WHERE CODICEDOCUMENTO = %1").arg(id));
    // Each price is ten times the row number: 30, 10, 40 and 20 in the order of insertion.
    for (const int n : {3, 1, 4, 2})
        sql(QStringLiteral("INSERT INTO RIGHEORDF (CODICEDOCUMENTO, NRIGA, DESCRIZIONE, PREZZOUNITARIO, QUANTITAINCIFRE, "
                           "IMPORTO) VALUES (%1, %2, 'Riga', %3, 1, 0)")
                .arg(id)
                .arg(n)
                .arg(10 * n));
    const QString stoccate = val(QStringLiteral("SELECT LIST(NRIGA) FROM RIGHEORDF WHERE CODICEDOCUMENTO = %1 AND "
                                                "PREZZOUNITARIO IS NOT NULL")
                                     .arg(id));
    // Guards the test itself: if the engine happened to return the rows in order, the check on the
    // writing order would prove nothing.
    ASSERT_NE(stoccate, QStringLiteral("1,2,3,4")) << "the rows are read in row order: nothing to put in order";
    sql("CREATE TABLE SCRITTE_PROVA (N INTEGER, NRIGA INTEGER)");
    sql("CREATE GENERATOR G_SCRITTE_PROVA");
    // The generator gives every row update a rising number, which records the sequence in which
    // the rows were written.
    sql("CREATE TRIGGER T_SCRITTE_PROVA FOR RIGHEORDF BEFORE UPDATE AS BEGIN INSERT INTO SCRITTE_PROVA VALUES "
        "(GEN_ID(G_SCRITTE_PROVA, 1), NEW.NRIGA); END");
    TTabXForm* ctx = f->ModuloDocumenti()->Contesto();
    // startIfNeeded keeps an open transaction, so the old one is ended first to let the conversion
    // start on a new view of the data.
    if (ctx->IBTransaction1.inTransaction()) ctx->IBTransaction1.commit();
    ctx->IBTransaction1.startIfNeeded();
    {
        TAmbitoScrittura ambito(ctx->IBDatabase1, ctx->IBTransaction1);
        // The prices add up to 100, and with a quantity of 1 and no discount the total is 100 x
        // 0.8 = 80.
        EXPECT_DOUBLE_EQ(
            ConvertiRigheOrdF(*f->ModuloDocumenti(), ambito, QString::number(id), 0.8, TVersoCambio::InValuta), 80);
        ambito.Conferma();
    }
    ctx->IBTransaction1.commit();
    // Sorted by the generator's number, so the list shows the order of writing and not that of
    // storage.
    EXPECT_EQ(val("SELECT LIST(NRIGA) FROM (SELECT NRIGA FROM SCRITTE_PROVA ORDER BY N)"), QStringLiteral("1,2,3,4"));
    // Row n had a price of 10n, which becomes 8n; both places in the pattern take the same number
    // because the quantity is 1.
    for (const int n : {1, 2, 3, 4})
        EXPECT_EQ(riga(n), QStringLiteral("%1.0000|%1.0000").arg(8 * n));
}

// The converted price is rounded half away from zero to the cents from the
// product in extended precision, the amount from the unrounded price by the
// rows' rule (discounts composed, taken off the gross once): at these
// boundaries a product in double precision stores a cent more (12.4447 at
// 0.85217 is 10.604999999 exactly: 10.61 in double), and a rounding of the
// double product without the rule's bias a cent less (1.005 at 0.8 by 1.25
// is 1.005: 1.00). What is stored must not depend on how it is computed.
TEST_F(DatiTrasOrdFTest, PricesAndAmountsAtTheirRoundingBoundariesAreStoredByTheRowsRule)
{
    // Numbers are kept as text and go into the SQL as written, so no conversion to double disturbs
    // the boundary before the code under test sees it.
    struct Riga {
        const char* prezzo;
        const char* quantita;
        const char* sconti;   // SCONTO, SCONTO2
        const char* attesa;   // price|amount as stored
    };
    struct Caso {
        double cambio;
        std::vector<Riga> righe;
        const char* totale;
    };
    // Amounts do not come from the rounded price: 12.4447 x 0.85217 is stored as 10.60, but three
    // pieces give 31.81 and not 31.80. At 0.8, a price of 1.005 becomes 0.804, stored as 0.80, and
    // 0.804 x 1.25 = 1.005 is stored as 1.01. At 1.25, 0.004 becomes exactly 0.005 and goes up to
    // 0.01. The totals add the rounded amounts: 1.01 + 25.92 + 0.15 = 27.08.
    const std::vector<Caso> casi{
        {0.85217, {{"12.4447", "1", "0, 0", "10.6000|10.6000"}, {"-12.4447", "1", "0, 0", "-10.6000|-10.6000"},
                   {"12.4447", "3", "0, 0", "10.6000|31.8100"}},
         "31.8100"},
        {1.95583, {{"1032.2753", "1", "0, 0", "2018.9500|2018.9500"}, {"2032.2753", "1", "0, 0", "3974.7800|3974.7800"}},
         "5993.7300"},
        {0.8, {{"1.0050", "1.25", "0, 0", "0.8000|1.0100"}, {"20", "2", "10, 10", "16.0000|25.9200"},
               {"0.1450", "1.25", "0, 0", "0.1200|0.1500"}},
         "27.0800"},
        {1.25, {{"0.0040", "1", "0, 0", "0.0100|0.0100"}, {"10.0000", "0.0004", "0, 0", "12.5000|0.0100"}}, "0.0200"},
    };
    TTabXForm* ctx = f->ModuloDocumenti()->Contesto();
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.cambio);
        // Ends a transaction that is still open, so the conversion below starts a new one after
        // this case's rows have been written.
        if (ctx->IBTransaction1.inTransaction()) ctx->IBTransaction1.commit();
        sql(QStringLiteral("DELETE FROM RIGHEORDF WHERE CODICEDOCUMENTO = %1").arg(id));
        for (size_t n = 0; n < c.righe.size(); ++n)
            sql(QStringLiteral("INSERT INTO RIGHEORDF (CODICEDOCUMENTO, NRIGA, DESCRIZIONE, PREZZOUNITARIO, QUANTITAINCIFRE, "
                               "SCONTO, SCONTO2, IMPORTO) VALUES (%1, %2, 'Riga', %3, %4, %5, 0)")
                    .arg(id)
                    .arg(n + 1)
                    .arg(QLatin1String(c.righe[n].prezzo), QLatin1String(c.righe[n].quantita),
                         QLatin1String(c.righe[n].sconti)));
        {
            // The inner block ends the scope before the commit that follows it.
            ctx->IBTransaction1.startIfNeeded();
            TAmbitoScrittura ambito(ctx->IBDatabase1, ctx->IBTransaction1);
            ConvertiRigheOrdF(*f->ModuloDocumenti(), ambito, QString::number(id), c.cambio, TVersoCambio::InValuta);
            ambito.Conferma();
        }
        ctx->IBTransaction1.commit();
        // Row numbers start at 1 while the vector starts at 0.
        for (size_t n = 0; n < c.righe.size(); ++n)
            EXPECT_EQ(riga(int(n) + 1), QLatin1String(c.righe[n].attesa)) << c.righe[n].prezzo << " x " << c.righe[n].quantita;
        // In the first case the negative row cancels the first one, leaving 31.81, so the sign has
        // to survive the rounding.
        EXPECT_EQ(val(QStringLiteral("SELECT CAST(TOTALEIMPONIBILE AS VARCHAR(20)) FROM ORDF WHERE ID = %1").arg(id)), QLatin1String(c.totale));
    }
}

} // namespace
