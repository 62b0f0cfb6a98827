#include <gtest/gtest.h>

#include "bench/magazzino/ArchivioMagazzino.h"

using namespace archivio_magazzino;

namespace {

// The archive of the warehouse benches, small: `articoli` articles with
// their ten movements and their progressive row, bare.
struct Magazzino {
    explicit Magazzino(int articoli)
    {
        GeneraArchivio(inst, {articoli, QStringLiteral("2024-01-01"), false, true}, false);
        contesto = std::make_unique<Contesto>(inst);
    }
    plat::Database& db() { return contesto->ctx->IBDatabase1; }
    testing_support::TestInstallation inst;
    std::unique_ptr<Contesto> contesto;
};

// Each row's stock, by id.
std::vector<std::pair<int, double>> Giacenze(plat::Database& db)
{
    std::vector<std::pair<int, double>> g;
    plat::Transaction tr(&db);
    tr.start();
    plat::Statement s(&db, &tr);
    s.setSql(QStringLiteral("SELECT ID, QUANTITAPRESENTE FROM PROGMAG ORDER BY ID"));
    for (s.execQuery(); !s.eof(); s.next()) g.emplace_back(s.field(0).asInteger(), s.field(1).asFloat());
    s.close();
    tr.commit();
    return g;
}

} // namespace

// What a bench's runs meet: rows born bare and filled later are split over
// two pages, which a read of every row meets as fragments; written whole
// again they are not, and each move of every row by one
// (SpostaGiacenze) then leaves them so, with no version left to collect
// or to step over.
TEST(ArchivioMagazzino, RowsWrittenWholeStayWholeAndCollectedAcrossMoves)
{
    Magazzino m(3000);
    plat::Database& db = m.db();
    esegui(db, QStringLiteral("UPDATE PROGMAG SET UBICAZIONE = 'SC-' || ID, QUANTITAPRESENTE = 1000 + ID, "
                              "QACQUISTATA = 123456.78 + ID, QVENDUTA = 23456.78 + ID, QALTRICARICHI = 3456.78 + ID, "
                              "QALTRISCARICHI = 456.78 + ID, ORDINICLI = 56.78 + ID, ORDINIFOR = 6.78 + ID, "
                              "ULTIMOPREZZOACQUISTO = 7.5 + ID, PREZZOMEDIO = 1.234 + ID, PREZZOMEDIOPONDERATO = 2.34 + ID, "
                              "ULTIMADATAACQUISTO = DATE '2025-01-02', ULTIMADATAVENDITA = DATE '2025-02-03'"));
    banco::Riposo(db, {"PROGMAG"});
    EXPECT_GT(LeggiDisposizione(db).Frammenti, 0);

    ASSERT_TRUE(RiscriviRigheIntere(db, LeggiRigheIntere(db)));
    EXPECT_EQ(LeggiDisposizione(db), Disposizione{});
    const auto prima = Giacenze(db);
    ASSERT_EQ(prima.size(), 3000u);

    for (int mossa = 1; mossa <= 2; ++mossa) {
        SpostaGiacenze(m.contesto->ctx, QStringLiteral("MAGAZZINO = 1"));
        EXPECT_EQ(LeggiDisposizione(db), Disposizione{}) << mossa;
    }
    // Every row moved by one at each move, no other.
    const auto dopo = Giacenze(db);
    ASSERT_EQ(dopo.size(), prima.size());
    for (size_t i = 0; i < prima.size(); ++i) {
        ASSERT_EQ(dopo[i].first, prima[i].first);
        EXPECT_DOUBLE_EQ(dopo[i].second, prima[i].second + 2) << prima[i].first;
    }
}
