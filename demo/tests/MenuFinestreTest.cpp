/*
 * Checks the captions and sort order of the launcher's window list against the names read from the
 * exports of libWarf.so, so a newly exported window is covered without editing the test. The names
 * read first feed both the caption check and the sort, and a short fixed list then pins down the
 * exact order.
 */
#include <gtest/gtest.h>

#include <QDir>

#include "host/EsportazioniElf.h"
#include "host/MenuFinestre.h"

namespace {

// Every window the module exports has its caption in the launcher, and the
// launcher lists them in natural order.
TEST(MenuFinestre, EveryExportHasItsCaptionInNaturalOrder)
{
    const QString bin = qEnvironmentVariable("WARF_BIN_DIR", QStringLiteral(WARF_BIN_DIR_DEFAULT));
    QStringList nomi;
    QString errore;
    ASSERT_TRUE(warfhost::LeggiEsportazioniElf(QDir(bin).filePath(QStringLiteral("libWarf.so")), QStringLiteral("Show"), nomi,
                                               errore))
        << errore.toStdString();
    // With an empty list the loop below would pass without checking a single caption.
    ASSERT_FALSE(nomi.isEmpty());
    for (const QString& n : nomi) EXPECT_FALSE(warfhost::DidascaliaFinestra(n).isEmpty()) << n.toStdString();
    EXPECT_EQ(warfhost::DidascaliaFinestra(QStringLiteral("ShowMagazziniFormX")), QStringLiteral("Gestione magazzini"));

    warfhost::OrdinaNaturale(nomi);
    const int i2 = int(nomi.indexOf(QStringLiteral("ShowClassList2FormX")));
    const int i10 = int(nomi.indexOf(QStringLiteral("ShowClassList10FormX")));
    // indexOf gives -1 for a missing name, which would pass as smaller than the other index. With
    // i2 known to be 0 or more, a missing List10 fails the next check too.
    ASSERT_GE(i2, 0);
    EXPECT_LT(i2, i10);
    QStringList l{QStringLiteral("ShowClassList10FormX"), QStringLiteral("ShowCauOrdFormX"), QStringLiteral("ShowClassList1FormX"),
                  QStringLiteral("ShowClassList2FormX")};
    warfhost::OrdinaNaturale(l);
    EXPECT_EQ(l, (QStringList{QStringLiteral("ShowCauOrdFormX"), QStringLiteral("ShowClassList1FormX"),
                              QStringLiteral("ShowClassList2FormX"), QStringLiteral("ShowClassList10FormX")}));
}

} // namespace
