// The article note tags as plain functions: reading, parsing, the
// normalisation of the packing tags and the removal of the empty ones.
#include <gtest/gtest.h>

#include "articles/data/TagNoteArticolo.h"

using namespace warf::tagarticolo;

namespace {
// Joins the parsed tags with "|" and keeps the separator found, so that "Colore:Rosso" and
// "Colore=Rosso" stay distinguishable in the expected texts.
std::string nomiValori(const QString& testo)
{
    QStringList r;
    for (const TagValorizzato& t : TagValorizzati(testo)) r << t.Nome + t.Separatore + t.Valore;
    return r.join("|").toStdString();
}
} // namespace

// The table covers the parser's edges: a second "=" belongs to the value, an open tag and a bare
// name give nothing, and an empty name as in "<=4>" is refused.
TEST(TagNoteArticolo, ParsingAndReading)
{
    struct Caso {
        QString testo;
        std::string tags;
    } casi[] = {
        {"<PesoImballo=12,5> testo <DESCRAGG>x</DESCRAGG>", "PesoImballo=12,5"},
        {"<Colore:Rosso>", "Colore:Rosso"},
        {"<A=1=2>", "A=1=2"},
        {"<A=1><XA=1>", "A=1|XA=1"},
        {"aperto <A=1", ""},
        {"<PzPerImballo> nudo", ""},
        {"<a <b=3> e <=4>", "b=3"},
        {"", ""},
    };
    for (const Caso& c : casi) EXPECT_EQ(nomiValori(c.testo), c.tags) << c.testo.toStdString();
    EXPECT_EQ(ValoreTag("x <CtPerPallet=8> <ctperpallet=9>", "CtPerPallet"), "8");
    EXPECT_EQ(ValoreTag("x <ctperpallet=9>", "CtPerPallet"), "");
    EXPECT_EQ(ValoreTagIntero("<FasciaRiferimento=abc>", "FasciaRiferimento"), 0);
    EXPECT_EQ(ValoreTagIntero("<FasciaRiferimento=3>", "FasciaRiferimento"), 3);
    // The values go by position: the second tag receives the value it already had, and the ":" of
    // the third is kept.
    EXPECT_EQ(SostituisciValori("<A=1><XA=1> <C:y>", {"2", "1", "z"}), "<A=2><XA=1> <C:z>");
    EXPECT_EQ(DidascaliaTag("PzPerImballo", true), "Pz. per imballo");
    EXPECT_EQ(DidascaliaTag("PzPerImballo", false), "PzPerImballo");
    EXPECT_EQ(DidascaliaTag("Immagine", true), "Immagine");
}

TEST(TagNoteArticolo, NormalisationPutsTheKnownTagsInTheirOrder)
{
    const QString n = NormalizzaTag("free <PzPerImballo:12>");
    QStringList attesi;
    for (const QString& t : TagNoti()) attesi << "<" + t + (t == "PzPerImballo" ? "=12>" : "=>");
    EXPECT_EQ(n.toStdString(), ("free " + attesi.join(" ")).toStdString());
    // Two blanks remain after "free" because the empty tag that stood between them has been
    // removed; the trailing blanks are trimmed.
    EXPECT_EQ(RimuoviTagNotiVuoti(n).toStdString(), "free  <PzPerImballo=12>");
    // Other tags follow the known ones; a bare name leaves its place empty.
    const QString m = NormalizzaTag("<Colore=Rosso> testo <Immagine=a.jpg> <PesoImballo>");
    EXPECT_TRUE(m.startsWith("testo  <PesoImballo> <FasciaRiferimento=>")) << m.toStdString();
    EXPECT_TRUE(m.endsWith("<ResoMerceScontoPerc=> <Immagine=a.jpg> <Colore=Rosso>")) << m.toStdString();
    // The bare "<PesoImballo>" stays in the free text, and its place among the known tags is
    // empty, hence two blanks in a row.
    EXPECT_TRUE(m.contains("<CtPerPallet=>  <DimensioniImballo=>")) << m.toStdString();
    EXPECT_EQ(MarcatoreDescrAgg("x"), "<DESCRAGG>");
    EXPECT_EQ(MarcatoreDescrAgg("<DESCRAGG>x"), "</DESCRAGG>");
    EXPECT_EQ(MarcatoreDescrAgg("<DESCRAGG>x</DESCRAGG>"), "");
}
