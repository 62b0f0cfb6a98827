// The total with VAT of a supplier order's rows by VAT rate, as the list
// page's total to pay computes it.
#include <gtest/gtest.h>

#include "documents/supplier_orders/list/FrameOrdFEdit1.h"

using namespace warf;

namespace {

TEST(TotaleIvatoTest, GroupsTakeTheirRateAndTheSumIsRoundedOnce)
{
    struct Caso {
        const char* nome;
        std::vector<TAliquotaImponibile> gruppi;
        double totale;
    };
    const Caso casi[] = {
        {"no rows", {}, 0},
        {"one rate", {{10, 50}}, 55},
        {"two rates", {{22, 100}, {4, 25}}, 148},
        {"no VAT code", {{0, 19.99}}, 19.99},
        {"a half cent rounded away from zero", {{10, 0.05}}, 0.06},
        {"rounded on the sum, not per group", {{22, 0.01}, {22, 0.01}}, 0.02},
        {"a credit", {{22, -10}}, -12.2},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        EXPECT_DOUBLE_EQ(TotaleIvato(c.gruppi), c.totale);
    }
}

} // namespace
