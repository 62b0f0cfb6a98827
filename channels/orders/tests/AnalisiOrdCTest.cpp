// The order analysis: the suggestions' order, the fulfilability status and
// summaries and the producibility rule as tables, and the suggestion and
// fulfilability windows on a temporary archive with its sales and stock.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QSpinBox>
#include <QTableWidget>
#include <memory>

#include "channels/orders/AnalisiOrdC.h"
#include "documents/core/lert/DMLert.h"
#include "framework/context/TabXForm.h"
#include "platform/format/Format.h"
#include "platform/ui/Messages.h"
#include "testing/documents/ArchivioNote.h"
#include "warehouse/data/DMWarf.h"
#include "warehouse/data/Prezzi.h"

using namespace warf;

// Compares the results of the order analysis with values worked out by hand, first by calling the
// rule functions on literal tables with no archive, then by opening the windows on rows written
// with SQL. Both fixtures build the archive, then the data module on its context, and each test
// opens its window on that module; tear-down goes the other way. Their righe functions turn a
// window's result into lines of text, so one comparison covers order and figures together. PrintTo
// lets the test library show a QString as quoted text when a comparison fails.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

TEST(SuggestionRules, MoreOrdersFirstThenQuantityThenValueAndOnlyTheFirstKept)
{
    auto p = [](const char* codice, qint64 ordini, double qta, double valore) {
        TProdottoSuggerito x;
        x.Prodotto = QString::fromLatin1(codice);
        x.NOrdinazioni = ordini;
        x.QtaTot = qta;
        x.ValVen = valore;
        return x;
    };
    // B leads with 3 orders although its quantity is 1. Among those with 1 order, D's 20 beats 9,
    // then C's value of 120 beats the 90 of A and F. E comes last with 0 orders, though its
    // quantity and value are the largest.
    const std::vector<TProdottoSuggerito> tutti = {p("A", 1, 9, 90), p("B", 3, 1, 1),  p("C", 1, 9, 120),
                                                   p("D", 1, 20, 5), p("E", 0, 50, 500), p("F", 1, 9, 90)};
    auto codici = [](const std::vector<TProdottoSuggerito>& v) {
        QStringList c;
        for (const auto& x : v) c << x.Prodotto;
        return c.join(QLatin1Char(' '));
    };
    EXPECT_EQ(codici(OrdinaProdottiSuggeriti(tutti, 10)), "B D C A F E") << "ties keep their order (A before F)";
    // The cut comes after the sort: the first 3 of the input would be A B C.
    EXPECT_EQ(codici(OrdinaProdottiSuggeriti(tutti, 3)), "B D C");
    EXPECT_EQ(codici(OrdinaProdottiSuggeriti({}, 3)), "");
}

TEST(FulfilabilityRules, TheStatusOfUsableAgainstOpen)
{
    // Each row holds the open quantity, the usable one and the expected status. Usable equal to
    // open already gives 1, a part of it gives 2, zero or less gives 3. The last pair would be
    // lost in whole numbers, where both become 0.
    const std::vector<std::tuple<double, double, int>> casi = {
        {6, 6, 1}, {6, 7, 1}, {6, 2, 2}, {6, 0, 3}, {6, -1, 3}, {0.5, 0.25, 2}};
    for (const auto& [inevasa, utile, stato] : casi) EXPECT_EQ(StatoEvadibilita(inevasa, utile), stato) << inevasa << " " << utile;
}

TEST(FulfilabilityRules, SizesAddUpPerArticleAndDeliveredLinesAreLeftOut)
{
    // After article and size come the ordered, open and usable quantities. Size 44 has nothing
    // open and so no detail row, yet its 2 ordered and 5 usable still count in the sums of A. Size
    // 42 alone is therefore partly covered, 2 of 3, while the article as a whole is covered.
    const auto r = RiepiloghiEvadibilita({{"A", "42", 3, 3, 2}, {"A", "44", 2, 0, 5}, {"B", "", 4, 4, 0}});
    ASSERT_EQ(r.Dettagliato.size(), 2u);
    EXPECT_EQ(r.Dettagliato[0].Numerata, "42");
    EXPECT_EQ(r.Dettagliato[0].Status, 2);
    EXPECT_EQ(r.Dettagliato[1].Articolo, "B");
    ASSERT_EQ(r.Raggruppato.size(), 2u);
    // A: open 3, usable 2 + 5 = 7.
    EXPECT_EQ(r.Raggruppato[0].Quantita, 5);
    EXPECT_EQ(r.Raggruppato[0].QuantitaInevasa, 3);
    EXPECT_EQ(r.Raggruppato[0].QuantitaUtile, 7);
    EXPECT_EQ(r.Raggruppato[0].Status, 1);
    EXPECT_EQ(r.Raggruppato[1].Status, 3);
}

TEST(ProducibilityRules, ASharedComponentServesTheFirstArticleOnly)
{
    std::vector<TArticoloProducibile> articoli = {
        {"K1", "", "", 2, 0, 2, false}, {"K2", "", "", 1, 0, 1, false}, {"K3", "", "", 3, 5, 0, false}, {"K4", "", "", 1, 0, 1, false}};
    // Each bill gives the component, its size and the pieces per unit. K1 has 2 to produce at 2
    // pieces each and takes all 4 of C; K2 then finds 0 for the 1 it needs.
    const std::map<TChiaveArticolo, std::vector<TComponente>> distinte = {
        {{"K1", ""}, {{"C", "", 2}}}, {{"K2", ""}, {{"C", "", 1}}}, {{"K3", ""}, {{"C", "", 1}}}};
    std::map<TChiaveArticolo, qint64> disponibili = {{{"C", ""}, 4}};
    // The call works in place: it drops the articles that have nothing to produce or no bill, sets
    // Producibile on those left and lowers the stock map. It returns false here although K1
    // succeeds, because K2 does not.
    EXPECT_FALSE(VerificaProducibilita(articoli, distinte, disponibili));
    // K3 is covered by its stock, K4 has no bill.
    ASSERT_EQ(articoli.size(), 2u);
    EXPECT_EQ(articoli[0].Articolo, "K1");
    EXPECT_TRUE(articoli[0].Producibile);
    EXPECT_EQ(articoli[1].Articolo, "K2");
    EXPECT_FALSE(articoli[1].Producibile);
    EXPECT_EQ((disponibili[{"C", ""}]), 0) << "all 4 taken by K1";
}

TEST(ProducibilityRules, AComponentShortOfTheNeedIsEmptiedForTheArticlesAfter)
{
    // K1 takes 3 of the 4 C, then finds 1 D for the 3 it needs and fails. What it took is not
    // given back: C stays at 1, just enough for K2, and the single D is used up.
    std::vector<TArticoloProducibile> articoli = {{"K1", "", "", 3, 0, 3, false}, {"K2", "", "", 1, 0, 1, false}};
    const std::map<TChiaveArticolo, std::vector<TComponente>> distinte = {{{"K1", ""}, {{"C", "", 1}, {"D", "", 1}}},
                                                                          {{"K2", ""}, {{"C", "", 1}}}};
    std::map<TChiaveArticolo, qint64> disponibili = {{{"C", ""}, 4}, {{"D", ""}, 1}};
    EXPECT_FALSE(VerificaProducibilita(articoli, distinte, disponibili));
    EXPECT_FALSE(articoli[0].Producibile);
    EXPECT_TRUE(articoli[1].Producibile) << "C kept 1 after K1 took 3";
    EXPECT_EQ((disponibili[{"D", ""}]), 0);

    // A shortage stops the article's bill: the components after it are not taken.
    articoli = {{"K1", "", "", 3, 0, 3, false}};
    disponibili = {{{"C", ""}, 4}, {{"D", ""}, 1}};
    // The same bill with D listed first. Components are taken in the vector's order, so K1 fails
    // on D before C is reached; with C first, 3 of it were taken.
    const std::map<TChiaveArticolo, std::vector<TComponente>> primaD = {{{"K1", ""}, {{"D", "", 1}, {"C", "", 1}}}};
    EXPECT_FALSE(VerificaProducibilita(articoli, primaD, disponibili));
    EXPECT_EQ((disponibili[{"C", ""}]), 4);
}

class EvadibilitaTest : public testing_support::ArchivioNote {
protected:
    void SetUp() override
    {
        plat::setLibraryFormats();
        ArchivioNote::SetUp();
        // The module is built on the context that the base class prepares, so it comes after
        // ArchivioNote::SetUp and is destroyed before ArchivioNote::TearDown.
        dm = std::make_unique<TDataModuleLert>(contesto(utente));
        // ART3 has 10 in warehouse 1, ART4 5; ART9 none.
        articolo("ART9", "");
        id = ordine(QStringLiteral("ORD2"), "0004", QDate(2024, 5, 2));
        rigaOrdine(id, 1, "ART3", "Tre", 6, 1);
        rigaOrdine(id, 2, "ART4", "Quattro", 6, 1);
        rigaOrdine(id, 3, "ART9", "Nove", 6, 1);
        rigaOrdine(id, 4, QString(), "Solo testo", 0, 0);
    }
    void TearDown() override
    {
        dm.reset();
        ArchivioNote::TearDown();
    }
    // Gives article, usable/open and status: "ART4 5/6 2" is 5 usable for 6 open, status 2. The
    // text row of the order has no article and yields no line.
    QStringList righe(TEvadibilitaForm& f)
    {
        QStringList out;
        for (const TRigaEvadibilita& r : f.Riepiloghi().Dettagliato)
            out << QStringLiteral("%1 %2/%3 %4").arg(r.Articolo).arg(r.QuantitaUtile).arg(r.QuantitaInevasa).arg(r.Status);
        return out;
    }
    std::unique_ptr<TDataModuleLert> dm;
    qint64 id = 0;
};

TEST_F(EvadibilitaTest, EachArticleIsJudgedOnTheUsableStockOfTheOrdersWarehouse)
{
    TEvadibilitaForm f(nullptr, dm.get(), id);
    EXPECT_EQ(righe(f), (QStringList{"ART3 10/6 1", "ART4 5/6 2", "ART9 0/6 3"}));
    EXPECT_EQ(f.GridRiepilogo->rowCount(), 3);
    EXPECT_EQ(f.GridRiepilogo->columnCount(), 6);
    f.RadioOpzione->button(1)->click();
    EXPECT_EQ(f.GridRiepilogo->columnCount(), 5) << "the grouped summary has no size";
}

TEST_F(EvadibilitaTest, ACommittedOrderAddsItsQuantityBackAndDeliveredRowsAreOmitted)
{
    // With the order marked SCARICATO and SottraiOrdC set, its own 6 pieces are added back to the
    // usable stock: ART3 goes from 10 to 16 and ART4 from 5 to 11, which lifts ART4 from status 2
    // to 1.
    sql(QStringLiteral("UPDATE ORDC SET SCARICATO = 1 WHERE ID = %1").arg(id));
    impostazione("SottraiOrdC", "1");
    // Row 3, ART9, gets 4 delivered and 2 cancelled, together the 6 ordered. Nothing stays open,
    // so the article is absent from the expected list.
    sql(QStringLiteral("INSERT INTO MOVORD (ID, MAGAZZINO, CAUSALE, RIFIDDOC, RIFNRIGADOC, QUANTITAEVASA, QUANTITAANNULLATA) "
                       "VALUES (1, 1, 'ORC', %1, 3, 4, 2)").arg(id));
    // The settings as the window finds them, written before the session began.
    plat::Transaction& principale = dm->Contesto()->IBTransaction1;
    // Ends a transaction the module may already hold, so that the window's reads begin after the
    // writes above.
    if (principale.inTransaction()) principale.commit();
    TEvadibilitaForm f(nullptr, dm.get(), id);
    EXPECT_EQ(righe(f), (QStringList{"ART3 16/6 1", "ART4 11/6 1"}));
}

// Sales to the customers in warehouse 1 around today, the order movements
// of the articles and their purchases.
class ProdSuggTest : public testing_support::ArchivioNote {
protected:
    void SetUp() override
    {
        plat::setLibraryFormats();
        ArchivioNote::SetUp();
        Schema s;
        DichiaraProcedurePrezziDimostrative(s);
        inst.applyCompanySchema(s);
        // The two flags decide what a movement counts as: VEN adds to the sold quantity, ACQ gives
        // the purchase price, and RES below does neither.
        sql(QStringLiteral("INSERT INTO CAUMAG1 (CODICE, DESCRIZIONE, MOVIMENTAQVENDUTA, MOVIMENTAQACQUISTATA) "
                           "VALUES ('VEN', 'Vendita', 1, 0)"));
        sql(QStringLiteral("INSERT INTO CAUMAG1 (CODICE, DESCRIZIONE, MOVIMENTAQVENDUTA, MOVIMENTAQACQUISTATA) "
                           "VALUES ('ACQ', 'Acquisto', 0, 1)"));
        sql(QStringLiteral("INSERT INTO CAUMAG1 (CODICE, DESCRIZIONE, MOVIMENTAQVENDUTA, MOVIMENTAQACQUISTATA) "
                           "VALUES ('RES', 'Reso', 0, 0)"));
        sql(QStringLiteral("UPDATE ANAMAG SET PREZZOVENDITA = 10 WHERE CODICE = 'ART3'"));
        sql(QStringLiteral("UPDATE ANAMAG SET PREZZOVENDITA = 2.5 WHERE CODICE = 'ART4'"));
        articolo("ART9", "", "PREZZOVENDITA", "1");
        articolo("ART5", "42", "PREZZOVENDITA", "7");
        // ART3: 2 + 3 sold, bought at 5 then 6; ART4: 4 sold in two orders;
        // ART5/42 once; ART9 13 months ago. Not counted: a return, another
        // customer, another warehouse.
        movimento("VEN", "1000", "ART3", "", -40, 2);
        movimento("VEN", "1000", "ART3", "", -5, 3);
        movimento("ACQ", "2000", "ART3", "", -60, 10, 5);
        movimento("ACQ", "2000", "ART3", "", -20, 10, 6);
        movimento("VEN", "1000", "ART4", "", -30, 4);
        movimento("VEN", "1000", "ART5", "42", -3, 1);
        movimento("VEN", "1000", "ART9", "", -400, 50);
        // Each row to be ignored has 80 pieces, so one let in by mistake would turn ART3's 5 into
        // 85.
        movimento("RES", "1000", "ART3", "", -2, 80);
        movimento("VEN", "1500", "ART3", "", -2, 80);
        movimento("VEN", "1000", "ART3", "", -2, 80, 0, 2);
        // Two movements with the same date and number are one order, so ART4 has 2 orders and not
        // 3. They belong to customer 1500: the order count is not limited to the customer whose
        // sales are listed.
        ordineMov("ART4", "0001", -30);
        ordineMov("ART4", "0001", -30);
        ordineMov("ART4", "0002", -10);
        ordineMov("ART3", "0003", -5);
        // Band 1 of customer 1000: ART4 listed at 2, 10% off every article.
        sql(QStringLiteral("UPDATE CLIENTI SET TIPOPREZZO = '1' WHERE CODICE = '1000'"));
        sql(QStringLiteral("INSERT INTO FASCESC (ID, NOME) VALUES (1, 'Ingrosso')"));
        sql(QStringLiteral("INSERT INTO LISTSC (ID, NOME) VALUES (900, 'Listino')"));
        sql(QStringLiteral("INSERT INTO FASCESCDT (IDFASCIA, IDLISTINO, NRIGA) VALUES (1, 900, 1)"));
        sql(QStringLiteral("INSERT INTO LISTSCDTNET (IDLISTSC, CODICEARTICOLO, ESTCODICE, PREZZO) VALUES (900, 'ART4', '0', 2)"));
        // Worked prices: ART4 goes from the listed 2 to 1,80, while ART3 and ART5, absent from the
        // list, start from PREZZOVENDITA and go from 10 to 9,00 and from 7 to 6,30.
        sql(QStringLiteral("INSERT INTO LISTSCDTSCO (IDLISTSC, SCONTO1) VALUES (900, 10)"));
        dm = std::make_unique<TDataModuleLert>(contesto(utente));
        dm->ModuloMagazzino->MagazzinoCorrente = QStringLiteral("1");
    }
    void TearDown() override
    {
        dm.reset();
        ArchivioNote::TearDown();
    }
    void movimento(const char* causale, const char* persona, const char* articolo, const char* est, int giorni,
                   double qta, double prezzo = 0, int magazzino = 1)
    {
        // Compared as QByteArray because == on two char pointers would compare addresses.
        // Purchases name the partner as supplier, the other causes as customer.
        const bool acquisto = QByteArray(causale) == "ACQ";
        // The call to arg with several values fills %3 to %7 in one pass, so a value containing a
        // marker is not filled again by the next one. An empty est is stored as NULL.
        sql(QStringLiteral("INSERT INTO MOVMAG (ID, MAGAZZINO, CAUSALE, DATA, %1, CODICEARTICOLO, ESTENSIONECODICEART, "
                           "QUANTITA, PREZZO) VALUES (GEN_ID(IDMOVMAGCOUNTER, 1), %2, '%3', '%4', '%5', '%6', %7, %8, %9)")
                .arg(acquisto ? QStringLiteral("CODICEFORNITORE") : QStringLiteral("CODICECLIENTE"))
                .arg(magazzino)
                .arg(QString::fromLatin1(causale), giorno(giorni), QString::fromLatin1(persona), QString::fromLatin1(articolo),
                     *est ? QStringLiteral("'%1'").arg(QString::fromLatin1(est)) : QStringLiteral("NULL"))
                .arg(qta)
                .arg(prezzo));
    }
    // An order movement of another customer: the order's references.
    void ordineMov(const char* articolo, const char* numero, int giorni)
    {
        sql(QStringLiteral("INSERT INTO MOVORD (ID, MAGAZZINO, CAUSALE, DATA, CODICECLIENTE, CODICEARTICOLO, "
                           "QUANTITAORDINATA, RIFLINEADOC, RIFDATADOC, RIFNUMDOC) VALUES (GEN_ID(IDMOVORDCOUNTER, 1), 1, "
                           "'OC', '%1', '1500', '%2', 1, 'ORD2', '%1', '%3')")
                .arg(giorno(giorni), QString::fromLatin1(articolo), QString::fromLatin1(numero)));
    }
    static QString giorno(int giorni) { return QDate::currentDate().addDays(giorni).toString(QStringLiteral("yyyy-MM-dd")); }
    // An empty size leaves two spaces in a row, as in "ART4  Articolo quattro". Each cell needs
    // its item, since item() returns null for a cell without one.
    static QStringList righe(const TProdSuggForm& f)
    {
        QStringList out;
        for (int r = 0; r < f.QueryProdotti->rowCount(); ++r) {
            QStringList celle;
            for (int c = 0; c < f.QueryProdotti->columnCount(); ++c) celle << f.QueryProdotti->item(r, c)->text();
            out << celle.join(QLatin1Char(' '));
        }
        return out;
    }
    std::unique_ptr<TDataModuleLert> dm;
};

TEST_F(ProdSuggTest, TheCustomersSalesOfThePeriodWithOrdersPriceAndLastPurchase)
{
    // After the description come orders, quantity, price, value and last purchase price: ART3 has
    // 5 at 9,00, so 45,00, and 6,00 from the later of its two purchases. ART4 leads with 2 orders
    // against 1 despite its smaller quantity.
    TProdSuggForm f(nullptr, dm.get(), QStringLiteral("1000"));
    EXPECT_EQ(f.Fascia(), "1");
    EXPECT_EQ(righe(f), (QStringList{"ART4  Articolo quattro 2 4 1,80 7,20 0,00", "ART3  Articolo tre 1 5 9,00 45,00 6,00",
                                     "ART5 42 Descr ART5 0 1 6,30 6,30 0,00"}));
    f.SpinMesi->setValue(14);
    f.Interroga();
    ASSERT_EQ(f.QueryProdotti->rowCount(), 4) << "more months reach the older sale";
    EXPECT_EQ(righe(f)[2], "ART9  Descr ART9 0 50 0,90 45,00 0,00") << "before ART5: the larger quantity";

    plat::ScriptedMessages risposte;
    f.ButtonRitornaClick();
    EXPECT_TRUE(risposte.texts().isEmpty());
    EXPECT_EQ(f.result(), QDialog::Accepted);
    // The test selected no row: the first one is current by itself.
    ASSERT_NE(f.Corrente(), nullptr);
    EXPECT_EQ(f.Corrente()->Prodotto, "ART4");
}

TEST_F(ProdSuggTest, ACustomerWithoutSalesGetsAnEmptyListAndTheHoldersBand)
{
    // The band is set on 1600, the holder of customer 1500's invoices, and must be found from
    // there.
    sql(QStringLiteral("UPDATE CLIENTI SET TIPOPREZZO = '3' WHERE CODICE = '1600'"));
    // Customer 1500's one sale taken away.
    sql(QStringLiteral("DELETE FROM MOVMAG WHERE CODICECLIENTE = '1500'"));
    TProdSuggForm f(nullptr, dm.get(), QStringLiteral("1500"));
    EXPECT_EQ(f.Fascia(), "3") << "the invoice holder's band when the customer has none";
    EXPECT_EQ(f.QueryProdotti->rowCount(), 0);
    plat::ScriptedMessages risposte;
    f.ButtonRitornaClick();
    EXPECT_EQ(risposte.texts(), QStringList{"Nessun prodotto selezionato"});
    EXPECT_NE(f.result(), QDialog::Accepted);
}

} // namespace
