// The arithmetic of the regularisation jobs and the image files, without an
// archive: the selling price from the discounts or the mark-up, the fixed
// weight as typed, the closing dates of duplicate list rows, the image
// names and conditions, and the extension conversion on a real folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cmath>

#include "inventory/regularisation/CalcoliRegolarizzazione.h"
#include "inventory/regularisation/ImmaginiArticoli.h"
#include "platform/format/Format.h"

using namespace warf;

TEST(SellingPrice, FromDiscountsOrFromTheMarkUp)
{
    struct Caso {
        double listino, netto, ricarico, s1, s2, s3;
        double prezzo;
        std::optional<double> nuovoRicarico;
    };
    const std::vector<Caso> casi{
        // Discounts in cascade on the list price; the mark-up over the net cost.
        {100, 60, 0, 10, 5, 0, 85.5, 42.5},
        {100, 60, 0, 10, 5, 10, 76.95, 28.25},
        // No price in the band: the net cost raised by the mark-up, which stays.
        {0, 50, 20, 0, 0, 0, 60, std::nullopt},
        {0, 50, -5, 0, 0, 0, 50, std::nullopt},
        // A first discount without list price: nothing, the mark-up -100.
        {0, 40, 0, 10, 0, 0, 0, -100},
        {0, 0, 0, 10, 0, 0, 0, 0},
        // Net cost 0 and no discount: 0.
        {100, 0, 30, 0, 0, 0, 0, std::nullopt},
        // A second discount alone counts only after a first one.
        {0, 50, 10, 0, 50, 0, 55, std::nullopt},
        // Rounded half away from zero.
        {10.005, 10, 0, 0.1, 0, 0, 9.99, -0.05},
    };
    for (const Caso& c : casi) {
        const auto r = PrezzoVenditaDaSconti(c.listino, c.netto, c.ricarico, c.s1, c.s2, c.s3, 2);
        EXPECT_DOUBLE_EQ(r.prezzo, c.prezzo) << c.listino << " " << c.netto << " " << c.s1;
        ASSERT_EQ(r.ricarico.has_value(), c.nuovoRicarico.has_value()) << c.listino << " " << c.s1;
        if (r.ricarico) EXPECT_DOUBLE_EQ(*r.ricarico, *c.nuovoRicarico) << c.listino << " " << c.s1;
    }
}

TEST(FixedWeight, ReadWithTheDecimalComma)
{
    plat::setLibraryFormats();
    EXPECT_EQ(LeggiPesoFisso(QStringLiteral("0,5")), 0.5);
    EXPECT_EQ(LeggiPesoFisso(QStringLiteral(" 12 ")), 12.0);
    // The column's largest weight, and the first that does not fit.
    EXPECT_EQ(LeggiPesoFisso(QStringLiteral("99999999999,9999")), 99999999999.9999);
    for (const char* t : {"", "abc", "0.5", "1,2,3", "1.000,5", "100000000000", "99999999999,99999", "-100000000000"})
        EXPECT_FALSE(LeggiPesoFisso(QString::fromLatin1(t))) << t;
}

TEST(DuplicateListRows, EachOlderRowEndsTheDayBeforeTheNewerOne)
{
    const auto fini =
        FiniAssegnazioniMultiple({QDate(2024, 3, 1), QDate(2024, 2, 1), QDate(2024, 1, 1)});
    ASSERT_EQ(fini.size(), 3u);
    EXPECT_FALSE(fini[0].isValid());
    EXPECT_EQ(fini[1], QDate(2024, 2, 29));
    EXPECT_EQ(fini[2], QDate(2024, 1, 31));
    // In a common year February ends on the 28th.
    EXPECT_EQ(FiniAssegnazioniMultiple({QDate(2023, 3, 1), QDate(2023, 2, 1)})[1], QDate(2023, 2, 28));
    // Behind an undated row there is no date to end on.
    EXPECT_FALSE(FiniAssegnazioniMultiple({QDate(), QDate()})[1].isValid());
}

TEST(ImageFiles, NamesAndConditions)
{
    const CartelleImmagini c{QStringLiteral("/img/"), QString()};
    EXPECT_EQ(FileImmaginePrincipale(c, QStringLiteral("A/B")), QStringLiteral("/img/A--B.jpg"));
    // Without a second folder the provisional image is the main one.
    EXPECT_EQ(FileImmagineProvvisoria(c, QStringLiteral("A/B")), QStringLiteral("/img/A--B.jpg"));
    EXPECT_EQ(FileImmagineProvvisoria({QStringLiteral("/img/"), QStringLiteral("/prov/")}, QStringLiteral("X")),
              QStringLiteral("/prov/X.jpg"));

    using C = CondizioneImmagine;
    struct Caso {
        C condizione;
        bool principale, provvisoria, elencato;
    };
    for (const Caso& k : std::vector<Caso>{{C::NessunaImmagine, false, false, true},
                                           {C::NessunaImmagine, false, true, false},
                                           {C::NessunaImmagine, true, false, false},
                                           {C::SenzaPrincipale, false, true, true},
                                           {C::SenzaPrincipale, true, true, false},
                                           {C::SoloProvvisoria, false, true, true},
                                           {C::SoloProvvisoria, false, false, false},
                                           {C::SoloProvvisoria, true, true, false}})
        EXPECT_EQ(DaElencare(k.condizione, k.principale, k.provvisoria), k.elencato)
            << int(k.condizione) << k.principale << k.provvisoria;
}

TEST(JpgConversion, RenamesUpperCaseJpgOnlyAndReportsTheRest)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString base = dir.path() + QLatin1Char('/');
    auto crea = [&](const QString& nome, const QByteArray& contenuto) {
        QFile f(base + nome);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contenuto);
    };
    crea(QStringLiteral("ABC.JPG"), "abc");
    crea(QStringLiteral("ABC.JPEG"), "x");
    crea(QStringLiteral("ABC.Jpg"), "x");
    crea(QStringLiteral("DEF.jpg"), "def");
    // Both spellings of one picture: nothing is renamed over the other.
    crea(QStringLiteral("GHI.JPG"), "upper");
    crea(QStringLiteral("GHI.jpg"), "lower");
    // Another code that begins with the same letters is not this code's.
    crea(QStringLiteral("ABCD.JPG"), "abcd");
    const EsitoConversioneJpg e =
        ConvertiEstensioniJpg(dir.path(), {QStringLiteral("ABC"), QStringLiteral("DEF"), QStringLiteral("GHI"),
                                           QStringLiteral("ZZZ")});
    EXPECT_EQ(e.articoli, 4);
    // GHI.jpg is not looked at once GHI.JPG failed.
    EXPECT_EQ(e.trovati, 5);
    EXPECT_EQ(e.convertiti, 1);
    EXPECT_TRUE(QFile::exists(base + QStringLiteral("ABC.jpg")));
    EXPECT_FALSE(QFile::exists(base + QStringLiteral("ABC.JPG")));
    EXPECT_TRUE(QFile::exists(base + QStringLiteral("ABCD.JPG")));
    EXPECT_TRUE(QFile::exists(base + QStringLiteral("GHI.JPG")));
    QFile g(base + QStringLiteral("GHI.jpg"));
    ASSERT_TRUE(g.open(QIODevice::ReadOnly));
    EXPECT_EQ(g.readAll(), QByteArray("lower"));
    EXPECT_TRUE(e.righe.contains(QStringLiteral("Trovato file \"ABC.JPEG\" (non convertito)")));
    EXPECT_TRUE(e.righe.contains(QStringLiteral("Trovato file \"ABC.Jpg\" (non convertito)")));
    EXPECT_TRUE(e.righe.contains(QStringLiteral("Fallita rinominazione file \"") + base + QStringLiteral("GHI.JPG\" in \"") +
                                 base + QString::fromUtf8("GHI.jpg_\" (1° step)")));
    EXPECT_EQ(e.righe.size(), 3);
}
