/*
 * Checks the start and end dates PeriodoDellApertura gives for an opening, running one table of
 * cases over a few lists of openings built in memory, with no database.
 */
#include <gtest/gtest.h>

#include "warehouse/recalc/PeriodoApertura.h"

using warf::AperturaMagazzino;
using warf::PeriodoDellApertura;

TEST(PeriodoApertura, EachOpeningRunsToWhereTheNextOneTookItsStock)
{
    // Passed in as today, so the end of the newest opening does not depend on the clock.
    const QDate oggi(2026, 5, 10);
    const std::vector<AperturaMagazzino> dueAperture{{1, QDate(2023, 1, 1), {}},
                                                    {2, QDate(2024, 1, 1), QDate(2023, 12, 31)}};
    // A first opening whose closing left a gap before it.
    const std::vector<AperturaMagazzino> conVuoto{{1, QDate(2023, 2, 1), QDate(2022, 11, 30)}};
    // Ids not in date order: the next is the earliest of the higher ids.
    const std::vector<AperturaMagazzino> disordinate{{1, QDate(2022, 1, 1), {}},
                                                     {3, QDate(2025, 1, 1), QDate(2024, 12, 31)},
                                                     {2, QDate(2023, 1, 1), {}}};
    // An empty start means the period has no lower bound, as for opening 0. In `disordinate`,
    // opening 1 is followed by 2, not 3: of the higher ids it has the earliest date, 2023-01-01,
    // and having no closing it ends opening 1 the day before, 2022-12-31.
    const struct {
        const char* caso;
        std::vector<AperturaMagazzino> aperture;
        int id;
        QDate inizio, fine;
    } casi[] = {
        {"no openings: 0 to today", {}, 0, {}, oggi},
        {"opening 0 before an opening without closing", dueAperture, 0, {}, QDate(2022, 12, 31)},
        {"middle opening ends at the next linked closing", dueAperture, 1, QDate(2023, 1, 1), QDate(2023, 12, 31)},
        {"newest ends today", dueAperture, 2, QDate(2024, 1, 1), oggi},
        {"opening 0 ends at the first opening's linked closing", conVuoto, 0, {}, QDate(2022, 11, 30)},
        {"next without closing: the day before its date", disordinate, 1, QDate(2022, 1, 1), QDate(2022, 12, 31)},
        {"highest id is newest", disordinate, 3, QDate(2025, 1, 1), oggi},
    };
    for (const auto& c : casi) {
        const warf::PeriodoApertura p = PeriodoDellApertura(c.aperture, c.id, oggi);
        EXPECT_EQ(p.inizio, c.inizio) << c.caso;
        EXPECT_EQ(p.fine, c.fine) << c.caso;
    }
}
