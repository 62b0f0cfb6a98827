// The tags the row editors write into row notes, each written by its
// descriptor through one table of cases, and the article of a production
// note found by the backward scan.
#include <gtest/gtest.h>

#include "documents/core/tags/TagRighe.h"

using namespace warf::tagriga;

namespace {

QString q(const char* s) { return QString::fromUtf8(s); }

TEST(RowTags, WrittenByDescriptor)
{
    struct Caso {
        const DescrittoreTagRiga* tag;
        const char* prima;
        const char* valore;
        const char* dopo;
    };
    const Caso casi[] = {
        // Invoice markers: the whole notes when empty, else after a CR.
        {&TagDescAgg, "", "", "<DESC. AGG.>"},
        {&TagDescAgg, "x", "", "x\r<DESC. AGG.>"},
        {&TagEsclFatt, "<DESC. AGG.>", "", "<DESC. AGG.>\r<ESCL. FATT.>"},
        // Second unit for the print: the first value replaced, else a new line.
        {&TagQUdm2Stampa, "", "3", "<Q UDM2=3>"},
        {&TagQUdm2Stampa, "nota", "3", "nota\r\n<Q UDM2=3>"},
        {&TagQUdm2Stampa, "a<Q UDM2=1>b<Q UDM2=2>", "7,5", "a<Q UDM2=7,5>b<Q UDM2=2>"},
        {&TagQUdm2Stampa, "a<Q UDM2=1", "4", "a<Q UDM2=4>"},
        // Orders and production: appended with no separator, once more each time.
        {&TagQUdm2Comanda, "n", "3", "n<Q UDM2:3>"},
        {&TagUdm2Comanda, "<Q UDM2:3>", "KG", "<Q UDM2:3><UDM2:KG>"},
        {&TagComandaArt, "<ART:A1>", "A1", "<ART:A1><ART:A1>"},
        {&TagComandaFin, "", "F1", "<FIN:F1>"},
        {&TagComandaLav, "", "L1;12,5", "<LAV:L1;12,5>"},
        {&TagComandaSer, "x ", "S9;3", "x <SER:S9;3>"},
    };
    for (const Caso& c : casi) {
        QString note = q(c.prima);
        ScriviTagRiga(note, *c.tag, q(c.valore));
        EXPECT_EQ(note, q(c.dopo)) << c.tag->apertura.toStdString() << " on \"" << c.prima << "\"";
    }
    EXPECT_EQ(ValoreConDettaglio(q("L1"), QString()), q("L1"));
    EXPECT_EQ(ValoreConDettaglio(q("S1"), q("3")), q("S1;3"));
}

TEST(RowTags, TheNotesArticleIsTheLastArtTag)
{
    const struct {
        const char* note;
        const char* articolo;
    } casi[] = {
        {"<ART:A1><SER:x><ART:B2>", "B2"},
        {"<ART:C3> testo <SER:x>", "C3"},
        {"<ART:C3><ART:SER:x>", "C3"},     // a tag holding "SER:" is skipped
        {"<FIN:F1><LAV:L1>", ""},
        {"", ""},
        {"<ART:D4> a>b", ""},              // a ">" outside a tag ends the scan
        {"<art:E5>", ""},                  // the tags are written in upper case
        {"<ART:A1><SER:x", "A1"},          // an unclosed tag is not a tag
    };
    for (const auto& c : casi) EXPECT_EQ(ArticoloDelleNote(q(c.note)), q(c.articolo)) << c.note;
}

TEST(RowTags, TheSubjectOfTheProcessingsFollowsTheLinesRule)
{
    struct Caso {
        TestataLavorazioni testata;
        SoggettoLavorazioni soggetto;
    } casi[] = {
        // Not "A": the customer, or the supplier of a supplier's type.
        {{q(""), q("C"), q("F"), q("CLI1"), q("FOR1"), q("EMI1")}, {q("CLI1"), q("C")}},
        {{q(""), q("F"), q("C"), q("CLI1"), q("FOR1"), q("EMI1")}, {q("FOR1"), q("F")}},
        {{q("X"), q(""), q(""), q("CLI1"), q("FOR1"), q("EMI1")}, {q("CLI1"), q("C")}},
        // "A": the issuer or addressee, of the linked type's kind.
        {{q("A"), q("C"), q("F"), q("CLI1"), q("FOR1"), q("EMI1")}, {q("EMI1"), q("F")}},
        {{q("A"), q("F"), q(""), q("CLI1"), q("FOR1"), q("DEST1")}, {q("DEST1"), q("C")}},
    };
    for (const auto& c : casi)
        EXPECT_EQ(SoggettoDelleLavorazioni(c.testata), c.soggetto)
            << c.testata.SoggettoLav.toStdString() << c.testata.TipoCliFor.toStdString();
}

} // namespace
