// The location tags of rows: the proposal's forms, the removal of an old
// one, the delimited-text splitter the picking frames share and the pick
// reader of the split.
#include <gtest/gtest.h>

#include "documents/core/tags/TagUbicazioni.h"
#include "platform/format/Format.h"

using namespace warf::tagnote;

namespace {

QString q(const char* s) { return QString::fromUtf8(s); }

TEST(LocationTags, ProposalForms)
{
    plat::setLibraryFormats();
    EXPECT_EQ(TestoTipoUbicazione(TipoUbicazioneStock), q("<TIPOUBICAZIONE=STOCK>"));
    EXPECT_EQ(TestoTipoUbicazioneMista(4, 2, q("R1"), q("S1")), q("<TIPOUBICAZIONE=RIASS-STOCK;QR=4;QS=2;UR=R1;US=S1>"));
    // Decimal comma, no thousands separator, no trailing zeros.
    EXPECT_EQ(TestoTipoUbicazioneMista(1234.5, 0.25, q("A"), q("B")),
              q("<TIPOUBICAZIONE=RIASS-STOCK;QR=1234,5;QS=0,25;UR=A;US=B>"));
    EXPECT_TRUE(HaTipoUbicazione(q("x <TIPOUBICAZIONE=RIASS")));
    EXPECT_FALSE(HaTipoUbicazione(q("<tipoubicazione=RIASS>")));
    EXPECT_EQ(SenzaTipoUbicazione(q("nota <TIPOUBICAZIONE=STOCK><PICK=A:1> <TIPOUBICAZIONE=RIASS>")), q("nota<PICK=A:1>"));
}

TEST(LocationTags, SplitReadsTheDelimitedPieces)
{
    struct Caso {
        const char* separatore;
        const char* testo;
        QStringList atteso;
    };
    const Caso casi[] = {
        {"<PICK=", "<PICK=P1:2><PICK=P2:4>", {"", "P1:2>", "P2:4>"}},
        {"<PICK=", "", {}},
        {"<PICK=", "nota<PICK=A:1>", {"nota", "A:1>"}},
        // A separator at the very end adds an empty piece.
        {";", "a;b;", {"a", "b", ""}},
        // Blanks before a piece are skipped and end a piece too.
        {";", "  a b;c", {"a", "b", "c"}},
        // A quoted piece runs to its closing quote, a doubled quote is one.
        {";", "\"x y\";\"a\"\"b\"", {"x y", "a\"b"}},
        {";", ";", {"", ""}},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(Split(q(c.separatore), q(c.testo)), c.atteso) << c.testo;
}

TEST(LocationTags, PicksAreReadBeforeThePickingInformation)
{
    struct Caso {
        const char* note;
        std::vector<TPick> atteso;
    };
    const Caso casi[] = {
        {"<PICK=P1:2><PICK=P2:4>", {{q("P1"), q("2")}, {q("P2"), q("4")}}},
        // Blanks inside and around tags do not cut a pick.
        {"<PICK=A 1:3> <TIPOUBICAZIONE=STOCK>", {{q("A 1"), q("3")}}},
        {"<PICK=A:1><InfoPicking><PICK=B:9>", {{q("A"), q("1")}}},
        {"<PICK=A:2,5><PICK=B>", {{q("A"), q("2,5")}, {q("B"), QString()}}},
        {"<PICK=C:7", {{q("C"), q("7")}}},
        {"nessun prelievo", {}},
    };
    for (const Caso& c : casi) EXPECT_EQ(PickDelleNote(q(c.note)), c.atteso) << c.note;
    EXPECT_TRUE(HaPick(q("<InfoPicking><PICK=B:9>")));
    EXPECT_FALSE(HaPick(q("<pick=B:9>")));
}

} // namespace
