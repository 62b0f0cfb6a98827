// The warehouse hold between movement writers and closings, on two
// attachments of one archive (the cross-process run is in the closing
// window's tests).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

#include "framework/context/SchemaFramework.h"
#include "testing/core/TempArchive.h"
#include "warehouse/data/PresaMagazzino.h"
#include "warehouse/data/SchemaMagazzino.h"

using namespace warf;
using testing_support::TempArchive;

namespace {

class Presa : public ::testing::Test {
protected:
    void SetUp() override
    {
        Schema s;
        DichiaraSchemaMagazzino(s);
        applySchema(a.db(), s);
        altro = a.attachAgain();
    }

    // The refusal's text, empty when the hold was granted (and kept in
    // `tenute`).
    QString scrittore(plat::Database& db, QList<int> magazzini)
    {
        try {
            scrittori.push_back(std::make_unique<TPresaMagazzino>(db, magazzini));
        } catch (const TPresaRifiutata& e) {
            return e.testo();
        }
        return QString();
    }
    QString chiusura(plat::Database& db, int magazzino)
    {
        try {
            chiusure.push_back(std::make_unique<TPresaChiusura>(db, magazzino));
        } catch (const TPresaRifiutata& e) {
            return e.testo();
        }
        return QString();
    }

    TempArchive a;
    std::unique_ptr<plat::Database> altro;
    std::vector<std::unique_ptr<TPresaMagazzino>> scrittori;
    std::vector<std::unique_ptr<TPresaChiusura>> chiusure;
};

} // namespace

TEST_F(Presa, AClosingAndTheWritersOfItsWarehouseExcludeEachOtherWritersNever)
{
    const QString inCorso = TestoChiusuraInCorso();
    const QString scritture = TestoMovimentiInCorso();
    ASSERT_EQ(inCorso, QStringLiteral("Chiusura di magazzino in corso: riprovare al termine"));

    // Writers of one warehouse share it, on one attachment or two.
    EXPECT_EQ(scrittore(a.db(), {1}), "");
    EXPECT_EQ(scrittore(*altro, {1}), "");
    EXPECT_EQ(scrittore(*altro, {1, 2}), "");
    // A closing waits for none of them: it is refused at once, and
    // refused again while one of them is left.
    EXPECT_EQ(chiusura(a.db(), 1), scritture);
    scrittori.erase(scrittori.begin(), scrittori.begin() + 2);
    EXPECT_EQ(chiusura(*altro, 1), scritture);
    scrittori.clear();

    // Warehouse 2 being written does not stop the closing of warehouse 1.
    EXPECT_EQ(scrittore(a.db(), {2}), "");
    EXPECT_EQ(chiusura(*altro, 1), "");
    // While the closing holds warehouse 1: no writer of it, from either
    // attachment, alone or with another warehouse; no second closing.
    EXPECT_EQ(scrittore(a.db(), {1}), inCorso);
    EXPECT_EQ(scrittore(*altro, {1}), inCorso);
    EXPECT_EQ(scrittore(a.db(), {2, 1}), inCorso);
    EXPECT_EQ(chiusura(a.db(), 1), inCorso);
    EXPECT_EQ(scrittore(*altro, {2}), "");
    EXPECT_EQ(scrittori.size(), 2u);
    // A refused writer kept nothing: once the writers of warehouse 2 are
    // gone warehouse 2 closes too.
    scrittori.clear();
    EXPECT_EQ(chiusura(a.db(), 2), "");

    // The end of the closing frees the warehouse; so does a writer's
    // early release.
    chiusure.clear();
    EXPECT_EQ(scrittore(a.db(), {1}), "");
    scrittori.back()->Rilascia();
    EXPECT_EQ(chiusura(*altro, 1), "");
    chiusure.clear();
    EXPECT_EQ(a.scalar(QStringLiteral("SELECT COUNT(*) FROM PRESEMAG")), "0");

    // The closing of a warehouse held before leaves a committed row 0 at
    // most: a later hold is granted as on a fresh warehouse.
    EXPECT_EQ(chiusura(a.db(), 1), "");
    chiusure.clear();
    EXPECT_EQ(scrittore(*altro, {1}), "");
}

TEST_F(Presa, TheHoldOfADisconnectedAttachmentIsGoneAndTheNonThrowingFormNamesTheRefusal)
{
    {
        auto terzo = a.attachAgain();
        EXPECT_EQ(chiusura(*terzo, 1), "");
        QString messaggio;
        EXPECT_EQ(TPresaMagazzino::Prova(a.db(), 1, messaggio), nullptr);
        EXPECT_EQ(messaggio, TestoChiusuraInCorso());
        // The attachment goes with the closing's hold still open.
        terzo->disconnect();
        chiusure.clear();
    }
    QString messaggio = QStringLiteral("x");
    EXPECT_NE(TPresaMagazzino::Prova(a.db(), 1, messaggio), nullptr);
    EXPECT_EQ(messaggio, "");
    // Codes <= 0 hold nothing.
    EXPECT_EQ(chiusura(a.db(), 1), "");
    EXPECT_EQ(scrittore(*altro, {0, -1}), "");
}

TEST(PresaSenzaTabella, AnArchiveWithoutTheHoldTableLetsWritersThrough)
{
    TempArchive a;
    EXPECT_NO_THROW(TPresaMagazzino(a.db(), 1));
    EXPECT_THROW(TPresaChiusura(a.db(), 1), plat::DbError);
}
