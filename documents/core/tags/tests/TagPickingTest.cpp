// The tags of the picking and packing checks in a row's notes: the saved
// situation read, written in place of the old one, and the notes rebuilt
// around the picks of the location-class check.
#include <gtest/gtest.h>

#include "documents/core/tags/TagPicking.h"

using namespace warf::tagnote;

namespace {

QString q(const char* s) { return QString::fromUtf8(s); }

TEST(PickingTags, TheSituationTagIsReadAndWrittenInPlace)
{
    EXPECT_EQ(TestoInfoPicking(7, 4, 6), q("<InfoPicking>Operatore=7;Quantita=4;Numero seq=6;</InfoPicking>"));
    const QString nuovo = TestoInfoPicking(7, 5, 9);
    struct Caso {
        const char* note;
        bool trovato;
        qint64 quantita, sequenza;   // -1: not a whole number
        QString scritta;             // the notes with `nuovo` written
    };
    const Caso casi[] = {
        {"", false, 0, 0, nuovo},
        {"fragile", false, 0, 0, q("fragile\r") + nuovo},
        // Only an old tag: only the new one; text around it stays.
        {"<InfoPicking>Operatore=3;Quantita=4;Numero seq=6;</InfoPicking>", true, 4, 6, nuovo},
        {"prima\r<InfoPicking>Operatore=3;Quantita=4;Numero seq=6;</InfoPicking> dopo", true, 4, 6,
         q("prima\r") + nuovo + q(" dopo")},
        // An empty or wrong item is no number.
        {"<InfoPicking>Operatore=3;Quantita=2;Numero seq=;</InfoPicking>", true, 2, -1, nuovo},
        {"<InfoPicking>Operatore=3;Quantita=tre;Numero seq=2;</InfoPicking>", true, -1, 2, nuovo},
        {"<InfoPicking>Operatore=3;Quantita=1,0;Numero seq=2;</InfoPicking>", true, 1, 2, nuovo},
        // The first of two tags is read.
        {"<InfoPicking>Operatore=3;Quantita=1;Numero seq=1;</InfoPicking><InfoPicking>Operatore=3;Quantita=8;Numero seq=8;"
         "</InfoPicking>",
         true, 1, 1, nuovo + q("<InfoPicking>Operatore=3;Quantita=8;Numero seq=8;</InfoPicking>")},
    };
    for (const Caso& c : casi) {
        qint64 quantita = 0, sequenza = 0;
        EXPECT_EQ(LeggiInfoPicking(q(c.note), quantita, sequenza), c.trovato) << c.note;
        if (c.trovato) {
            EXPECT_EQ(quantita, c.quantita) << c.note;
            EXPECT_EQ(sequenza, c.sequenza) << c.note;
        }
        EXPECT_EQ(NoteConInfoPicking(q(c.note), nuovo), c.scritta) << c.note;
    }
}

// The incoming notes' variant keeps no sequence and reads only whole
// numbers; it is written in place like the outgoing one.
TEST(PickingTags, TheIncomingSituationTagHoldsWholePiecesOnly)
{
    EXPECT_EQ(TestoInfoPickingCarico(7, 4), q("<InfoPicking>Operatore=7;Quantita=4;</InfoPicking>"));
    const struct {
        const char* note;
        qint64 quantita;
    } casi[] = {
        {"", 0},
        {"Quantita=5;", 0},   // no tag
        {"<InfoPicking>Operatore=3;Quantita=4;</InfoPicking>", 4},
        {"prima Quantita=9; <InfoPicking>Operatore=3;Quantita=4;</InfoPicking> dopo", 4},
        {"<InfoPicking>Operatore=3;Quantita=x;</InfoPicking>", 0},
        {"<InfoPicking>Operatore=3;Quantita=2,5;</InfoPicking>", 0},
        {"<InfoPicking>Operatore=3;Quantita=-2;</InfoPicking>", 0},
        {"<InfoPicking>Operatore=3;Quantita=12", 12},   // up to the end
        {"<infopicking>Operatore=3;Quantita=4;</infopicking>", 0},   // the tag's own case only
    };
    for (const auto& c : casi) EXPECT_EQ(LeggiInfoPickingCarico(q(c.note)), c.quantita) << c.note;
    const QString nuovo = TestoInfoPickingCarico(2, 6);
    EXPECT_EQ(NoteConInfoPicking(NoteConInfoPicking(q("prima\r<InfoPicking>Operatore=3;Quantita=4;</InfoPicking>dopo"), nuovo),
                                 nuovo),
              q("prima\r") + nuovo + q("dopo"));
}

TEST(PickingTags, TheLocationClassNotesAreRebuiltAroundTheNewPicks)
{
    const QString pick = q("<PICK=RA:2><PICK=BK1:2>");
    const QString info = TestoInfoPicking(1, 4, 2);
    const QString imballo = q("<InfoVerImb>Quantita=2;</InfoVerImb>");
    struct Caso {
        const char* note;
        QString atteso;
    };
    const Caso casi[] = {
        {"", pick + info},
        {" <TIPOUBICAZIONE=RIASS>", q(" <TIPOUBICAZIONE=RIASS>") + pick + info},
        // A class tag, two picks and a saved tag: the picks and the tag replaced.
        {"<TIPOUBICAZIONE=STOCK><PICK=X:1><PICK=Y:3><InfoPicking>Operatore=9;Quantita=4;Numero seq=5;</InfoPicking>",
         q("<TIPOUBICAZIONE=STOCK>") + pick + info},
        // Only an old saved tag.
        {"<InfoPicking>Operatore=9;Quantita=4;Numero seq=5;</InfoPicking>", pick + info},
        // The text before the first pick and after the last stays.
        {"a <PICK=X:1><PICK=Y:3> b", q("a  b") + pick + info},
        // A packing tag is kept whole, once, after a carriage return.
        {"<TIPOUBICAZIONE=STOCK><PICK=X:1><InfoPicking>Operatore=9;Quantita=1;Numero seq=1;</InfoPicking>\r"
         "<InfoVerImb>Quantita=2;</InfoVerImb>",
         q("<TIPOUBICAZIONE=STOCK>") + pick + info + q("\r") + imballo},
    };
    for (const Caso& c : casi) {
        const QString scritta = NoteConPick(q(c.note), pick, info);
        EXPECT_EQ(scritta, c.atteso) << c.note;
        EXPECT_EQ(NoteConPick(scritta, pick, info), scritta) << "written again: " << c.note;
    }
}

} // namespace
