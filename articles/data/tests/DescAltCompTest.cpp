// The alternative names of a kit's components in the kit's notes.
#include <gtest/gtest.h>

#include "articles/data/TagNoteArticolo.h"

using namespace warf::tagarticolo;

namespace {

// Writes each block as component, "=" and wording, so that a whole result compares as one list. A
// missing wording shows as "C1=".
QStringList letti(const char* note)
{
    QStringList r;
    for (const DescAltComp& b : BlocchiDescAltComp(QString::fromUtf8(note))) r << b.Componente + QLatin1Char('=') + b.Dicitura;
    return r;
}

} // namespace

TEST(DescAltComp, BlocksInOrderUntilOneIsLeftOpen)
{
    EXPECT_EQ(letti("Kit <DescAltComp>C1;Vite inox</DescAltComp><DescAltComp>C2;Dado</DescAltComp> fine"),
              (QStringList{"C1=Vite inox", "C2=Dado"}));
    // The first block is complete and must survive the open one after it.
    EXPECT_EQ(letti("<DescAltComp>C1;Vite</DescAltComp><DescAltComp>C2;Dado"), QStringList{"C1=Vite"})
        << "a block without its closing tag ends the reading";
    EXPECT_EQ(letti("<DescAltComp>C1</DescAltComp>"), QStringList{"C1="}) << "no wording";
    // The text after the second ";" belongs to neither field and is dropped.
    EXPECT_EQ(letti("<DescAltComp>C1;Vite;altro</DescAltComp>"), QStringList{"C1=Vite"});
    EXPECT_EQ(letti("<descaltcomp>C1;Vite</descaltcomp>"), QStringList{}) << "tags compared exactly";
    EXPECT_EQ(letti(""), QStringList{});
}
