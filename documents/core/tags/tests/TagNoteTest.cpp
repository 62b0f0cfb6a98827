// The tags of notes: the photo tags of rows and the personalisation-model
// tags of customers, each read and written through one table of cases.
#include <gtest/gtest.h>

#include "documents/core/tags/ModelloPersTag.h"
#include "documents/core/tags/TagNote.h"
#include "documents/core/tags/TagsFoto.h"

#include <QStringList>

using warf::TModelloPersTag;
using warf::TModelloPersTagList;
using warf::TTagsFoto;

namespace {

QString q(const char* s) { return QString::fromUtf8(s); }

TEST(PhotoTag, ReadAndWrite)
{
    enum Azione { Nessuna, Vyk, Anamag };
    struct Caso {
        const char* note;
        Azione azione;
        const char* percorso;
        const char* vykLetto, *anamagLetto;  // before the write
        const char* dopo;                     // the notes after it
    };
    const Caso casi[] = {
        {"Prima riga", Vyk, "C:\\Foto\\A1.jpg", "", "", "Prima riga\r\n<vykitemphoto: C:\\Foto\\A1.jpg>"},
        {"", Vyk, "/foto/a.jpg", "", "", "<vykitemphoto: /foto/a.jpg>"},
        // The name is found without regard to case; writing one removes the other.
        {"<FOTOANAMAG: x.jpg>", Vyk, "y.jpg", "", "x.jpg", "<vykitemphoto: y.jpg>"},
        {"a\r\n<vykitemphoto: v.jpg> b", Anamag, "z.jpg", "v.jpg", "", "a\r\n b\r\n<fotoanamag: z.jpg>"},
        // A tag in the middle keeps its own value; an earlier ">" does not cut it.
        {"x > y <vykitemphoto:  p q.jpg  > coda", Nessuna, "", "p q.jpg", "", "x > y <vykitemphoto:  p q.jpg  > coda"},
        // Every occurrence of the tag's exact text is replaced.
        {"<fotoanamag: a><fotoanamag: a>", Anamag, "b", "", "a", "<fotoanamag: b><fotoanamag: b>"},
        // An empty value or a tag never closed counts as absent; the tag
        // written after an empty one is the one read back.
        {"<vykitemphoto:   >", Vyk, "n.jpg", "", "", "<vykitemphoto:   >\r\n<vykitemphoto: n.jpg>"},
        {"<vykitemphoto: aperto", Nessuna, "", "", "", "<vykitemphoto: aperto"},
        // An empty path removes the tag it writes.
        {"n <vykitemphoto: v.jpg>", Vyk, "", "v.jpg", "", "n "},
    };
    for (const Caso& c : casi) {
        TTagsFoto t;
        t.LeggiTesto(q(c.note));
        EXPECT_EQ(t.FotoVyk(), q(c.vykLetto)) << c.note;
        EXPECT_EQ(t.FotoAnamag(), q(c.anamagLetto)) << c.note;
        if (c.azione == Vyk)
            t.SettaFotoVyk(q(c.percorso));
        else if (c.azione == Anamag)
            t.SettaFotoAnamag(q(c.percorso));
        EXPECT_EQ(t.Testo(), q(c.dopo)) << c.note;
        QString percorso;
        const bool trovato = t.OttieniPercorsoFoto(percorso);
        EXPECT_EQ(trovato, !percorso.isEmpty()) << c.note;
        if (c.azione != Nessuna)
            EXPECT_EQ(percorso, q(c.percorso)) << c.note;
    }
}

TEST(ModelTag, ReadTagsOfNotes)
{
    struct Caso {
        const char* note;
        const char* atteso;  // "model/line/type" of each valid tag, joined by "|"
    };
    const Caso casi[] = {
        {"<MODELLO PERSONALIZZAZIONI: Kelv; LINEA: L1; TIPODOC: FT>", "Kelv/L1/FT"},
        // Keys in any case and with blanks; values as written.
        {"testo < modello personalizzazioni : Mio Modello ;linea:l2 > altro", "Mio Modello/l2/"},
        // A value holds everything after the item's first ":".
        {"<MODELLO PERSONALIZZAZIONI: A:B; LINEA: L>", "A:B/L/"},
        // A tag without model, items without ":", empty items and other keys.
        {"<LINEA: L1><x;;ALTRO: 1;MODELLO PERSONALIZZAZIONI: M;LINEA: L3;>", "M/L3/"},
        // A key given twice keeps its last value.
        {"<LINEA: A; MODELLO PERSONALIZZAZIONI: M; LINEA: B>", "M/B/"},
        // A "<" inside a tag does not start another; an unclosed tag is dropped.
        {"<MODELLO PERSONALIZZAZIONI: M; LINEA: L; NOTA: <b> <MODELLO PERSONALIZZAZIONI: N; LINEA: K", "M/L/"},
        {"<MODELLO PERSONALIZZAZIONI: M; LINEA: L", ""},
    };
    for (const Caso& c : casi) {
        TModelloPersTagList lista;
        lista.CaricaDaNote(q(c.note));
        QStringList letti;
        for (int i = 0; i < lista.Count(); ++i) {
            const TModelloPersTag& t = lista.Items(i);
            letti << t.Modello + QLatin1Char('/') + t.Linea + QLatin1Char('/') + t.TipoDoc;
        }
        EXPECT_EQ(letti.join(QLatin1Char('|')), q(c.atteso)) << c.note;
    }
    QString valore;
    EXPECT_TRUE(TModelloPersTag::LeggiVoce(q(" linea : X "), q("LINEA"), valore));
    EXPECT_EQ(valore, "X");
    EXPECT_FALSE(TModelloPersTag::LeggiVoce(q("LINEA X"), q("LINEA"), valore));
}

TEST(ModelTag, ModelOfLineAndType)
{
    const char* note = "<MODELLO PERSONALIZZAZIONI: TIPIZZATO; LINEA: L1; TIPODOC: FT>\r\n"
                       "<MODELLO PERSONALIZZAZIONI: GENERALE; LINEA: L1>\r\n"
                       "<MODELLO PERSONALIZZAZIONI: PRIMO; LINEA: l2; TIPODOC: ddt>\r\n"
                       "<MODELLO PERSONALIZZAZIONI: SECONDO; LINEA: L2; TIPODOC: DDT>";
    struct Caso {
        const char* linea, *tipo;
        bool trovato;
        const char* modello;
    };
    const Caso casi[] = {
        {"L1", "FT", true, "GENERALE"},  // the untyped tag wins for every type
        {"L1", "DDT", true, "GENERALE"},
        {"L2", "Ddt", true, "PRIMO"},    // the first typed tag; line and type in any case
        {"L2", "FT", false, ""},
        {"L9", "FT", false, ""},
    };
    for (const Caso& c : casi) {
        QString modello = QStringLiteral("prima");
        EXPECT_EQ(warf::ModelloPersDaNote(q(note), q(c.linea), q(c.tipo), modello), c.trovato) << c.linea << c.tipo;
        EXPECT_EQ(modello, q(c.modello)) << c.linea << c.tipo;
    }
    QString modello;
    EXPECT_FALSE(warf::ModelloPersDaNote(q("nessun tag < qui"), q("L1"), q("FT"), modello));
}

TEST(EliminaTag, TagsGoUntilAClosingBracketComesFirst)
{
    const std::pair<const char*, const char*> casi[] = {
        {"x<a>y<b>z", "xyz"}, {"<t>", ""}, {"a>b<c>", "a>b<c>"}, {"a<b", "a<b"}, {"", ""}, {"a<<b>c", "ac"},
    };
    for (const auto& [da, atteso] : casi) EXPECT_EQ(warf::tagnote::EliminaTag(q(da)), q(atteso)) << da;
}

} // namespace
