// Wording the customer reads, on a real archive: the alternative names of
// exploded kits' components in a stored note, and the gift phrases put in
// after gift rows by the rows' closing step.
#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

#include "documents/core/lert/DMLert.h"
#include "documents/transport_notes/rows/DicitureDDT.h"
#include "documents/transport_notes/rows/FrameDDTTestoEdit.h"
#include "framework/context/TabXForm.h"
#include "platform/ui/Messages.h"
#include "testing/documents/ArchivioNote.h"
#include "warehouse/data/DMWarf.h"

using namespace warf;

namespace {

// Literals here hold accented UTF-8 text such as "è già", so they are decoded as UTF-8 and not as
// Latin-1.
QString q(const char* s) { return QString::fromUtf8(s); }

// Fixture for both steps under test: the component names work on a stored note through the data
// module alone, the gift phrases on a loaded row editor. The context comes from SetUp, while
// module and editor are built when a test first needs them.
class DicitureDDT : public testing_support::ArchivioNote {
protected:
    void SetUp() override
    {
        ArchivioNote::SetUp();
        slot = contesto(utente);
    }
    void TearDown() override
    {
        // The editor holds raw pointers to the module and the context, so it goes first, then the
        // module, and the base fixture's teardown comes last.
        frame.reset();
        dm.reset();
        ArchivioNote::TearDown();
    }
    TDataModuleLert& modulo()
    {
        // Built once per test and then shared, so the editor and the note descriptor work through
        // the same module.
        if (!dm) {
            dm = std::make_unique<TDataModuleLert>(slot);
            dm->ModuloMagazzino->MagazzinoCorrente = q("1");
            dm->ModuloMagazzino->IDAperturaCorrente = q("0");
        }
        return *dm;
    }
    // A note whose rows hold the exploded kit KIT05 (mode 8) and then `altre`.
    qint64 notaConKit(const QString& noteKit)
    {
        // The notes go into the SQL literal as they are, so the text passed in must not hold a
        // single quote.
        sql(QString(q("INSERT INTO ANAMAG (ID, CODICE, DESCRIZIONE1, NOTE) VALUES (GEN_ID(IDANAMAGCOUNTER, 1), "
                      "'KIT05', 'Kit', '%1')"))
                .arg(noteKit));
        // The number fills both %1 places: i = 2 stores bill row 2 with component C2, one piece
        // per kit.
        for (int i = 1; i <= 3; ++i)
            sql(QString(q("INSERT INTO DISTINT (CODICEARTICOLO, ESTENSIONECODICE, NRIGA, CODICECOMPONENTE, "
                          "QUANTITACOMPONENTE) VALUES ('KIT05', '0', %1, 'C%1', 1)"))
                    .arg(i));
        const qint64 id = nota(false);
        // Head and closing rows carry no article code, quantity or price; the three components lie
        // between them as rows 2 to 4.
        riga(false, id, 1, QString(), q("<**KIT05          *   **>1"), 0, 0);
        for (int i = 1; i <= 3; ++i) riga(false, id, i + 1, QString(q("C%1")).arg(i), QString(q("Descr C%1")).arg(i), 1, 5);
        riga(false, id, 5, QString(), q("<*>"), 0, 0);
        return id;
    }
    TNotaDiciture diciture(qint64 id, const QString& scaricato = q("0"))
    {
        TNotaDiciture n;
        n.Modulo = &modulo();
        // An id of 0 becomes an empty string, which is how a test stands for no current record.
        n.IdNota = id ? QString::number(id) : QString();
        n.Scaricato = scaricato;
        return n;
    }
    QStringList descrizioni(qint64 id)
    {
        QStringList d;
        // Read from the database, not from an editor. The list starts at 0 and the rows at 1, so
        // value(1) is row 2, the component C1.
        for (int i = 1; i <= 5; ++i)
            d << val(QString(q("SELECT DESCRIZIONE FROM RIGHEDDT WHERE CODICEDOCUMENTO = %1 AND NRIGA = %2")).arg(id).arg(i));
        return d;
    }
    TFrameDDTTestoEdit& apri(qint64 id)
    {
        // The pointers and the state are set before Inizializza, and the rows are loaded after it.
        // A second call replaces the editor, so a reference kept from the first call is no longer
        // valid.
        frame = std::make_unique<TFrameDDTTestoEdit>();
        frame->SlotContesto = slot;
        frame->ModuloDocumenti = &modulo();
        frame->Stato = &stato;
        frame->Inizializza();
        frame->CaricaTesto(QString::number(id));
        frame->AbilitaControlli(true);
        return *frame;
    }
    QStringList righe()
    {
        plat::MemTable& t = frame->TableTesto();
        QStringList r;
        for (int i = 0; i < t.recordCount(); ++i) r << t.rowValue(i, t.fieldIndex(q("DESCRIZIONE"))).toString();
        return r;
    }
    void frase(const char* nome, const char* testo)
    {
        // Both values are filled in one pass, so a percent sign in the name is not taken for a
        // place marker.
        sql(QString(q("INSERT INTO TABX (CODICE, NOME, MEMO) VALUES (GEN_ID(CODICETABXCOUNTER, 1), '%1', '%2')"))
                .arg(q(nome), q(testo)));
    }

    TTabXForm** slot = nullptr;
    std::unique_ptr<TDataModuleLert> dm;
    std::unique_ptr<TFrameDDTTestoEdit> frame;
    TStatoEditor stato;
    plat::ScriptedMessages msg;
};

} // namespace

// Three runs on the same note: refused, accepted, then repeated once nothing is left to replace.
// Of the three blocks C1 and C3 match rows of the exploded kit and ZZ matches none, hence the
// count of 2.
TEST_F(DicitureDDT, ComponentNamesReplacedOnceAfterTheQuestion)
{
    const qint64 id = notaConKit(q("Kit <DescAltComp>C1;Vite inox</DescAltComp><DescAltComp>C3;Dado cieco</DescAltComp>"
                                   "<DescAltComp>ZZ;Altro</DescAltComp>"));
    msg.answer(plat::mrNo);
    AssegnaNomenclatureAlternative(diciture(id));
    EXPECT_EQ(msg.texts(), QStringList{q("Individuate 2 diciture da sostituire: procedere?")});
    EXPECT_EQ(descrizioni(id).value(1), q("Descr C1")) << "No writes nothing";
    msg.clear();
    msg.answer(plat::mrYes);
    AssegnaNomenclatureAlternative(diciture(id));
    EXPECT_EQ(msg.texts(), (QStringList{q("Individuate 2 diciture da sostituire: procedere?"), q("Sostituzione effettuata")}));
    // C2 has no block in the kit's notes and keeps its text; the head and closing rows stay as
    // they were.
    EXPECT_EQ(descrizioni(id), (QStringList{q("<**KIT05          *   **>1"), q("Vite inox"), q("Descr C2"),
                                            q("Dado cieco"), q("<*>")}));
    // The rows already hold the alternative names, so the count is now 0 and the question is not
    // asked again.
    msg.clear();
    AssegnaNomenclatureAlternative(diciture(id));
    EXPECT_EQ(msg.texts(), QStringList{q("Non sono state rilevate sostituzioni da effettuare")});
}

TEST_F(DicitureDDT, ComponentNamesRefusalsAndBlocksOutsideTheBill)
{
    // The only block names a component that no row carries, so there is nothing to replace. The
    // later refusals on this same note must come before that search, or this message would appear
    // instead of theirs.
    const qint64 id = notaConKit(q("<DescAltComp>ZZ;Altro</DescAltComp>"));
    AssegnaNomenclatureAlternative(diciture(id));
    EXPECT_EQ(msg.texts(), QStringList{q("Non sono state rilevate sostituzioni da effettuare")});
    EXPECT_EQ(descrizioni(id).value(1), q("Descr C1"));

    struct Caso {
        qint64 id;
        const char* scaricato;
        const char* testo;
    };
    const Caso casi[] = {{0, "0", "Premere Nuovo per inserire un nuovo record"},
                         {id, "1", "Il documento corrente è già stato scaricato. Impossibile modificarlo"}};
    for (const Caso& c : casi) {
        msg.clear();
        AssegnaNomenclatureAlternative(diciture(c.id, q(c.scaricato)));
        EXPECT_EQ(msg.texts(), QStringList{q(c.testo)});
    }
    msg.clear();
    // The note is being edited and its lock cannot be had: Blocca returning false ends the call
    // with the one message about another user.
    TNotaDiciture bloccata = diciture(id);
    bloccata.InModifica = true;
    bloccata.Blocca = [] { return false; };
    AssegnaNomenclatureAlternative(bloccata);
    EXPECT_EQ(msg.texts(), QStringList{q("Attenzione: il documento corrente è in uso da un'altro utente")});

}

// Rows priced 0.01 get the phrase here and the row priced 10 does not. Row 1 is followed by an
// article, so the two lines go between them; row 3 is already followed by the first line; row 5 is
// the last, so the lines are appended. Five rows become nine.
TEST_F(DicitureDDT, GiftPhrasesBeforeTheNextRowOrAppendedAtTheEnd)
{
    impostazione(q("AbilitaRiportoFrasiOmaggi"), q("1"));
    frase("FraseOmaggioItaliano", "Omaggio\nnon vendibile");
    frase("FraseOmaggioInglese", "Free gift");
    const qint64 id = nota(false);
    riga(false, id, 1, q("ART1"), q("Articolo uno"), 1, 0.01);
    riga(false, id, 2, q("ART1"), q("Articolo uno"), 1, 10);
    riga(false, id, 3, q("ART1"), q("Omaggio gia"), 1, 0.01);
    riga(false, id, 4, QString(), q("Omaggio"), 0, 0);
    riga(false, id, 5, q("ART1"), q("Ultimo"), 1, 0.01);
    apri(id);
    // No answer is scripted, so the question gets the default one, which lets the step go ahead.
    // 1000 is the customer whose notes choose the language further down.
    RiportaFrasiOmaggi(*frame, q("1000"));
    EXPECT_EQ(msg.texts(), QStringList{q("Riporto le frasi per gli omaggi?")});
    EXPECT_EQ(righe(), (QStringList{q("Articolo uno"), q("Omaggio"), q("non vendibile"), q("Articolo uno"),
                                    q("Omaggio gia"), q("Omaggio"), q("Ultimo"), q("Omaggio"), q("non vendibile")}))
        << "before the row that follows, left alone where the first line follows, appended at the end";
    msg.clear();
    // Each 0.01 row is now followed by the first line of the phrase, so a repeat finds nothing to
    // add.
    RiportaFrasiOmaggi(*frame, q("1000"));
    EXPECT_TRUE(msg.texts().isEmpty()) << "nothing missing: nothing asked";

    // The English marker, in any case, picks the English phrase.
    sql(q("UPDATE CLIENTI SET NOTETECNICHE = 'x <descrizione2 nei doc=si>' WHERE CODICE = '1000'"));
    const qint64 inglese = nota(false, q("2"));
    riga(false, inglese, 1, q("ART1"), q("Articolo uno"), 1, 0.01);
    (*slot)->IBTransaction1.commit();   // a new snapshot sees the new note
    apri(inglese);
    RiportaFrasiOmaggi(*frame, q("1000"));
    // The Italian phrase is still stored but not used; the English one has a single line and adds
    // one row.
    EXPECT_EQ(righe(), (QStringList{q("Articolo uno"), q("Free gift")}));
}
