// The order analysis: the fulfilability status and summaries and the
// producibility rule as tables, and the fulfilability window on a
// temporary archive with its stock.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QTableWidget>
#include <memory>

#include "channels/orders/AnalisiOrdC.h"
#include "documents/core/lert/DMLert.h"
#include "framework/context/TabXForm.h"
#include "platform/format/Format.h"
#include "testing/documents/ArchivioNote.h"

using namespace warf;

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

TEST(FulfilabilityRules, TheStatusOfUsableAgainstOpen)
{
    const std::vector<std::tuple<double, double, int>> casi = {
        {6, 6, 1}, {6, 7, 1}, {6, 2, 2}, {6, 0, 3}, {6, -1, 3}, {0.5, 0.25, 2}};
    for (const auto& [inevasa, utile, stato] : casi) EXPECT_EQ(StatoEvadibilita(inevasa, utile), stato) << inevasa << " " << utile;
}

TEST(FulfilabilityRules, SizesAddUpPerArticleAndDeliveredLinesAreLeftOut)
{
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
    const std::map<TChiaveArticolo, std::vector<TComponente>> distinte = {
        {{"K1", ""}, {{"C", "", 2}}}, {{"K2", ""}, {{"C", "", 1}}}, {{"K3", ""}, {{"C", "", 1}}}};
    std::map<TChiaveArticolo, qint64> disponibili = {{{"C", ""}, 4}};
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
    sql(QStringLiteral("UPDATE ORDC SET SCARICATO = 1 WHERE ID = %1").arg(id));
    impostazione("SottraiOrdC", "1");
    sql(QStringLiteral("INSERT INTO MOVORD (ID, MAGAZZINO, CAUSALE, RIFIDDOC, RIFNRIGADOC, QUANTITAEVASA, QUANTITAANNULLATA) "
                       "VALUES (1, 1, 'ORC', %1, 3, 4, 2)").arg(id));
    // The settings as the window finds them, written before the session began.
    plat::Transaction& principale = dm->Contesto()->IBTransaction1;
    if (principale.inTransaction()) principale.commit();
    TEvadibilitaForm f(nullptr, dm.get(), id);
    EXPECT_EQ(righe(f), (QStringList{"ART3 16/6 1", "ART4 11/6 1"}));
}

} // namespace
