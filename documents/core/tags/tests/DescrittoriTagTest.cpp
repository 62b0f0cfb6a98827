// The tags of header notes and of customers' technical notes, each read and
// written by its descriptor, through one table of cases.
#include <gtest/gtest.h>

#include <optional>

#include "documents/core/tags/DescrittoriTag.h"
#include "documents/core/tags/TagNoteTecniche.h"

using namespace warf::tagnote;

namespace {

QString q(const char* s) { return QString::fromUtf8(s); }

TEST(HeaderTags, ReadAndWriteByDescriptor)
{
    struct Caso {
        const DescrittoreTag* tag;
        const char* note;
        const char* letto;  // nullptr: the tag does not count
        const char* scritto;  // value written; nullptr: no write
        const char* dopo;     // the notes after the write
    };
    const Caso casi[] = {
        // Technical-note tags: exact upper case, first occurrence, value to
        // the first ">", nothing without ">", never written.
        {&TagPartenza, "x<PARTENZA=P1>y<PARTENZA=P2>", "P1", "Z", "x<PARTENZA=P1>y<PARTENZA=P2>"},
        {&TagPartenza, "<partenza=P1>", nullptr, nullptr, nullptr},
        {&TagPartenza, "<PARTENZA=P1", nullptr, nullptr, nullptr},
        {&TagPartenza, "<PARTENZA=>", "", nullptr, nullptr},
        {&TagAspettoBeni, "<ASPETTOBENI=SCATOLE> <PARTENZA=P1>", "SCATOLE", nullptr, nullptr},
        {&TagTipoDocumento, "<TIPODOCUMENTO=DDTR>", "DDTR", nullptr, nullptr},
        {&TagCausaleTrasporto, "<CAUSALETRASPORTO=RESO><x>", "RESO", nullptr, nullptr},
        {&TagTrasportoACuraDel, "<TRASPORTO A CURA DEL=mittente>", "mittente", nullptr, nullptr},
        {&TagNoteConsegna, "<NOTECONSEGNA=retro>", "retro", nullptr, nullptr},
        // Any case, presence only.
        {&TagDescrizione2NeiDoc, "a <Descrizione2 nei doc=si> b", "", nullptr, nullptr},
        {&TagDescrizione2NeiDoc, "<DESCRIZIONE2 NEI DOC=NO>", nullptr, nullptr, nullptr},
        // Charges: any case, to the last character but one without ">",
        // the old tag removed and the upper-case one appended.
        {&TagPercOneriTestata, "a<perconeri=4,5>b", "4,5", "7,25", "ab<PERCONERI=7,25>"},
        {&TagPercOneriTestata, "a <PERCONERI=12,55", "12,5", "3", "a <PERCONERI=3>"},
        {&TagPercOneriTestata, "nessuno", nullptr, "1", "nessuno<PERCONERI=1>"},
        {&TagPercOneriTestata, "<PERCONERI=1><PERCONERI=2>", "1", "9", "<PERCONERI=2><PERCONERI=9>"},
        // Print tags: exact, appended once more each time.
        {&TagUdmStampaUdm2, "<UDM_STAMPA:UDM2_NdaQStd>", nullptr, "", "<UDM_STAMPA:UDM2_NdaQStd><UDM_STAMPA:UDM2>"},
        {&TagUdmStampaUdm2, "n<UDM_STAMPA:UDM2>", "", "", "n<UDM_STAMPA:UDM2><UDM_STAMPA:UDM2>"},
        {&TagUdmStampaUdm2NdaQStd, "<UDM_STAMPA:UDM2>", nullptr, "", "<UDM_STAMPA:UDM2><UDM_STAMPA:UDM2_NdaQStd>"},
        // Invoice notes: the causal and the corrected elements move to the
        // end (written twice, one tag stays; an old one without ">" goes to
        // the end of the notes); the seller tag is appended each time, in
        // its exact case; the charges percentage of a purchase invoice.
        {&TagCausaleXML, "", nullptr, "Gara 7", "<XML.CAUSALE: Gara 7>"},
        {&TagCausaleXML, "a<xml.causale: Gara 7>b", "Gara 7", "Gara 8", "ab<XML.CAUSALE: Gara 8>"},
        {&TagCausaleXML, "a<XML.CAUSALE: Gara 8>", "Gara 8", "Gara 8", "a<XML.CAUSALE: Gara 8>"},
        {&TagCausaleXML, "a<XML.CAUSALE: aperta b", nullptr, "nuova", "a<XML.CAUSALE: nuova>"},
        {&TagElementiRettificati, "n<ELEMENTI_RETTIFICATI: prezzo>", "prezzo", "qta", "n<ELEMENTI_RETTIFICATI: qta>"},
        {&TagEmittenteComeCedente, "n", nullptr, "", "n<TD16EMITTENTE_COME_CEDENTE>"},
        {&TagEmittenteComeCedente, "<TD16EMITTENTE_COME_CEDENTE>", "", "",
         "<TD16EMITTENTE_COME_CEDENTE><TD16EMITTENTE_COME_CEDENTE>"},
        {&TagEmittenteComeCedente, "<td16emittente_come_cedente>", nullptr, nullptr, nullptr},
        {&TagPercOneriTestata, "merce", nullptr, "8,00", "merce<PERCONERI=8,00>"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::string(c.note));
        const std::optional<QString> letto = LeggiTag(q(c.note), *c.tag);
        if (c.letto) {
            ASSERT_TRUE(letto.has_value());
            EXPECT_EQ(*letto, q(c.letto));
        } else {
            EXPECT_FALSE(letto.has_value());
        }
        if (c.scritto) {
            QString note = q(c.note);
            ScriviTag(note, *c.tag, q(c.scritto));
            EXPECT_EQ(note, q(c.dopo));
        }
    }
}

TEST(TechnicalNoteTags, SixValuesWithTheHeaderCase)
{
    const TagNoteTecniche t = TagNoteTecniche::Leggi(
        q("<CAUSALETRASPORTO=Reso><TRASPORTO A CURA DEL=mittente>\n<NOTECONSEGNA=retro><PARTENZA=P1"));
    EXPECT_EQ(t.CausaleTrasporto, q("Reso"));
    EXPECT_EQ(t.TrasportoACura, q("MITTENTE"));
    EXPECT_EQ(t.NoteConsegna, q("RETRO"));
    EXPECT_FALSE(t.Partenza.has_value());
    EXPECT_FALSE(t.AspettoBeni.has_value());
    EXPECT_FALSE(t.TipoDocumento.has_value());

    QString note;
    AccodaNoteConsegna(note, *t.NoteConsegna);
    AccodaNoteConsegna(note, *t.NoteConsegna);
    EXPECT_EQ(note, q("RETRO\nRETRO"));
}

} // namespace

namespace {

// The electronic invoice's tags are taken out of the notes: the first
// occurrence of a tag with value (matched by its case rule, only when it is
// closed), every occurrence of the whole tag when asked.
TEST(ElectronicInvoiceTags, TakenOutOfTheNotes)
{
    using namespace warf::tagnote;
    const struct {
        const char* note;
        const DescrittoreTag* tag;
        bool tutte;
        std::optional<QString> valore;
        const char* resto;
    } casi[] = {
        {"<xml.causale: Gara 7/2025> al piano", &TagCausaleXML, false, QStringLiteral("Gara 7/2025"), " al piano"},
        {"a<XML.CAUSALE: uno>b<XML.CAUSALE: due>", &TagCausaleXML, false, QStringLiteral("uno"), "ab<XML.CAUSALE: due>"},
        {"<XML.CAUSALE: aperta", &TagCausaleXML, false, std::nullopt, "<XML.CAUSALE: aperta"},
        {"x<ELEMENTI_RETTIFICATI: prezzo>", &TagElementiRettificati, false, QStringLiteral("prezzo"), "x"},
        {"<TD16EMITTENTE_COME_CEDENTE>a<TD16EMITTENTE_COME_CEDENTE>", &TagEmittenteComeCedente, true, QString(), "a"},
        {"<td16emittente_come_cedente>", &TagEmittenteComeCedente, true, std::nullopt, "<td16emittente_come_cedente>"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.note);
        QString note = QString::fromLatin1(c.note);
        EXPECT_EQ(TogliTag(note, *c.tag, c.tutte), c.valore);
        EXPECT_EQ(note, QString::fromLatin1(c.resto));
    }
}

} // namespace
