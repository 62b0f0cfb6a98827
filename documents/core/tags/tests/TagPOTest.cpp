// The purchase-order tag of incoming notes, read from a table of notes.
#include <gtest/gtest.h>

#include "documents/core/tags/TagPO.h"

using namespace warf::tagnote;

namespace {

TEST(PurchaseOrderTag, ReadsTheFirstTagUpperCasedAndSplit)
{
    struct Caso {
        const char* note;
        bool trovato;
        const char* testo;
        const char* riferimenti; // joined by "|"
    };
    const Caso casi[] = {
        {"<PO:x9;Y3>", true, "X9;Y3", "X9|Y3"},
        {"merce <PO:A12;b7> altro <PO:Z1>", true, "A12;B7", "A12|B7"},
        {"<PO:>", true, "", ""},
        {"<PO:;A1;;>", true, ";A1;;", "A1"},
        // The opening is matched as written; without ">" there is no tag.
        {"<po:A1>", false, "", ""},
        {"<PO:A1", false, "", ""},
        {"", false, "", ""},
    };
    for (const Caso& c : casi) {
        const auto r = LeggiRiferimentiPO(QString::fromUtf8(c.note));
        ASSERT_EQ(r.has_value(), c.trovato) << c.note;
        if (!r) continue;
        EXPECT_EQ(r->Testo, QString::fromUtf8(c.testo)) << c.note;
        EXPECT_EQ(r->Riferimenti.join(QLatin1Char('|')), QString::fromUtf8(c.riferimenti)) << c.note;
    }
}

} // namespace
