// The production tags of a row's notes read into its products, materials
// and processings, the unit value of its product, the lot of its group and
// the title of a launch made from a document: tables of cases, no archive.
#include <gtest/gtest.h>

#include "documents/core/tags/TagComanda.h"

using namespace warf::tagriga;

namespace {

QString q(const char* s) { return QString::fromUtf8(s); }

// Flattens the three lists into one line, so that a failed comparison shows which product,
// material or processing differs.
std::string Descrivi(const TagComanda& t)
{
    QString s;
    for (const TTagFIN& p : t.Prodotti)
        s += QStringLiteral("FIN %1 %2 %3 %4; ").arg(p.Codice, p.UDM).arg(p.Quantita).arg(p.ValoreUnitario);
    for (const TTagART& m : t.Materie)
        s += QStringLiteral("ART %1 %2 %3 %4 %5; ").arg(m.Codice, m.Seriale, m.UDM).arg(m.Quantita).arg(m.Valore);
    for (const TTagLAV& l : t.Lavorazioni) s += QStringLiteral("LAV %1 %2; ").arg(l.Codice).arg(l.Valore);
    return s.toStdString();
}

TEST(ProductionTags, ReadIntoTheRowsLists)
{
    // The product expected of a row without "<FIN:": the row's own code, unit and quantity, with
    // value 0. The rows that expect it must therefore keep code P, unit PZ and quantity 2.
    const TTagFIN p{q("P"), q("PZ"), 2, 0};
    struct Caso {
        const char* perche;
        RigaComanda riga;
        TagComanda atteso;
        // The first five characters of a material's serial, "00001X" giving "00001"; empty when no
        // serial is that long, as with "K7".
        const char* lotto;
    };
    // In the second-unit case the first KG comes before any material and is dropped, A1 takes MT
    // and refuses the later KG. Its quantity "x" is no number, so it takes the row's 2, and the 5
    // that follows comes too late. B2 has no quantity tag and stays at 0.
    const Caso casi[] = {
        {"a material with its serial, value and quantity",
         {q("P"), {}, q("PZ"), q("<ART:A1><SER:00001X;12,5><Q UDM2:3>"), 2},
         {{p}, {{q("A1"), q("00001X"), {}, 3, 12.5}}, {}},
         "00001"},
        {"a \"<\" inside an open tag stops the whole notes",
         {q("P"), {}, q("PZ"), q("<ART:A1<SER:00001X;1><ART:B2><LAV:L1;5>"), 2},
         {{p}, {}, {}},
         ""},
        {"a serial before any material and a second serial are ignored",
         {q("P"), {}, q("PZ"), q("<SER:S0000;1><ART:A1><SER:S1111;2><SER:S2222;3>"), 2},
         {{p}, {{q("A1"), q("S1111"), {}, 0, 2}}, {}},
         "S1111"},
        {"a processing whose value is no number is worth 0",
         {q("P"), {}, q("PZ"), q("<LAV:L1;abc><LAV:L2><LAV:L3;4,5><LAV:L4;4.5>"), 2},
         {{p}, {}, {{q("L1"), 0}, {q("L2"), 0}, {q("L3"), 4.5}, {q("L4"), 0}}},
         ""},
        {"the second unit completes the last material once; no number takes the row's quantity",
         {q("P"), {}, q("PZ"), q("<UDM2:KG><ART:A1><UDM2:MT><UDM2:KG><Q UDM2:x><Q UDM2:5><ART:B2>"), 2},
         {{p}, {{q("A1"), {}, q("MT"), 2, 0}, {q("B2"), {}, {}, 0, 0}}, {}},
         ""},
        {"other tags, lower case keys and text outside tags are ignored",
         {q("P"), {}, q("PZ"), q("x> <art:A1><NOTA:1><ARTX><ART:A2> y"), 2},
         {{p}, {{q("A2"), {}, {}, 0, 0}}, {}},
         ""},
        {"with \"<FIN:\" the row is a material row and its material tags are ignored",
         {q("M"), q("K7P2M0001"), q("KG"), q("<ART:A1><SER:S1111;2><FIN:F1;4><FIN:F2><UDM2:PZ><Q UDM2:y><LAV:L1;3>"), 6},
         {{{q("F1"), {}, 0, 4}, {q("F2"), q("PZ"), 6, 0}},
          {{q("M"), q("K7P2M0001"), q("KG"), 6, 0}},
          {{q("L1"), 3}}},
         "K7P2M"},
        {"a material row's second unit before any product is ignored",
         {q("M"), q("K7"), q("KG"), q("<Q UDM2:3><FIN:F1>"), 6},
         {{{q("F1"), {}, 0, 0}}, {{q("M"), q("K7"), q("KG"), 6, 0}}, {}},
         ""},
    };
    for (const Caso& c : casi) {
        const TagComanda t = TagDellaRiga(c.riga);
        // Compares the three lists whole, so an extra or misplaced entry fails as much as a wrong
        // value.
        EXPECT_EQ(t, c.atteso) << c.perche << "\n got: " << Descrivi(t) << "\n want: " << Descrivi(c.atteso);
        EXPECT_EQ(LottoDelGruppo(t), q(c.lotto)) << c.perche;
    }
    // One material without a serial is enough: A1 has S1, A2 has none.
    EXPECT_TRUE(MaterieSenzaSeriale(TagDellaRiga({q("P"), {}, {}, q("<ART:A1><SER:S1;1><ART:A2>"), 1})));
    EXPECT_FALSE(MaterieSenzaSeriale(TagDellaRiga({q("P"), {}, {}, q("<ART:A1><SER:S1;1>"), 1})));
}

TEST(ProductionTags, UnitValueOfTheRowsProduct)
{
    struct Caso {
        const char* perche;
        RigaComanda riga;
        QList<double> valori; // one per product
    };
    // The first case, traced with a row quantity of 2: A has no quantity of its own and counts 10
    // x 2 = 20, B counts 3 x 4 = 12, the processing 5 x 2 = 10. The sum 42 divided by the
    // product's 2 gives 21. In the tagged product case the processing still counts by the row, 6 x
    // 2 = 12, but the divisor is the product's own 4, giving 3.
    const Caso casi[] = {
        {"materials by their quantity or the row's, processings by the row's",
         {q("P"), {}, {}, q("<ART:A><SER:SA;10><ART:B><SER:SB;3><Q UDM2:4><LAV:L;5>"), 2}, {21}},
        {"a divisor of 0 gives 0", {q("P"), {}, {}, q("<ART:A><SER:SA;10><LAV:L;5>"), 0}, {0}},
        {"no material nor processing: nothing to value", {q("P"), {}, {}, q("<NOTA:1>"), 2}, {0}},
        {"a product valued by its tag keeps it", {q("M"), q("S"), {}, q("<FIN:F;7><LAV:L;5>"), 2}, {7}},
        {"a tagged product's own quantity divides", {q("M"), q("S"), {}, q("<FIN:F><Q UDM2:4><LAV:L;6>"), 2}, {3}},
        {"two products are not valued", {q("M"), q("S"), {}, q("<FIN:F1><FIN:F2><LAV:L;6>"), 2}, {0, 0}},
    };
    for (const Caso& c : casi) {
        // The row's quantity is passed separately because a tagged product can carry a different
        // one.
        const TagComanda t = ConValoreUnitario(TagDellaRiga(c.riga), c.riga.Quantita);
        QList<double> valori;
        for (const TTagFIN& p : t.Prodotti) valori << p.ValoreUnitario;
        // The lists compare doubles exactly, which holds because the expected results are small
        // whole numbers.
        EXPECT_EQ(valori, c.valori) << c.perche;
    }
}

TEST(ProductionTags, TitleOfALaunchFromADocument)
{
    // With the "-" these 44 characters make 45, so AAAAA still goes in; the title is then 50 long
    // and BBBBB stays out.
    const QString lunga(44, QLatin1Char('D'));
    struct Caso {
        QString descrizione;
        QList<RigaTitolo> righe;
        QString titolo;
    };
    // The description is trimmed and joined to the serial prefixes by "-", which is left out when
    // it is empty. A "<FIN:" row gives the prefix of its own serial, other rows those of their
    // "<SER:" tags. Serials under five characters, such as XY and K7P, add nothing, and neither
    // does a row without tags, even though it has a serial.
    const Caso casi[] = {
        {q(" ACME "), {{q("<ART:X><SER:RTQMZ001;3>"), {}}, {q("<ART:Y><SER:XY;1>"), {}}}, q("ACME-RTQMZ")},
        {q(""), {{q("<FIN:F>"), q("K7P2M0001")}, {q("<ART:X><SER:AAAAA>"), {}}}, q("K7P2M,AAAAA")},
        {q("ACME"), {{q("<FIN:F>"), q("K7P")}, {q("nessun tag"), q("SERIALE1")}}, q("ACME")},
        {q("A"), {{q("<ART:X><SER:BBBBB1><ART:Y><SER:BBBBB2>"), {}}}, q("A-BBBBB,BBBBB")},
        // Checked before each prefix: at 45 one more goes in, past 45 none.
        {lunga, {{q("<SER:AAAAA><SER:BBBBB><SER:CCCCC>"), {}}}, lunga + q("-AAAAA")},
    };
    for (const Caso& c : casi) EXPECT_EQ(TitoloLancio(c.descrizione, c.righe), c.titolo) << c.titolo.toStdString();
}

} // namespace
