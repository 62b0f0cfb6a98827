// Locations of document rows: the proposal on a warehouse with a picking
// class (weight 2) and a bulk-stock class (weight 10), the incoming
// document's last loading location, the location list of the current row,
// and the split of rows by their pick tags.
#include <gtest/gtest.h>

#include "articles/commands/UbicazioniArticolo.h"
#include "documents/core/lert/DMLert.h"
#include "documents/core/rows/RigheDocumento.h"
#include "documents/core/rows/UbicazioniRighe.h"
#include "framework/context/TabXForm.h"
#include "inventory/data/SchemaInventario.h"
#include "platform/format/Format.h"
#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"
#include "testing/documents/ArchivioNote.h"
#include "warehouse/data/DMWarf.h"

// Checks how document rows get their warehouse locations, first on bare values and then against an
// archive filled by SQL. In the fixture tests the usual path is to store notes and stock, load one
// note with carica, run proponi on the table in memory and compare the rows as stato_righe prints
// them. carica has to come first, since it creates the table that the other two read. A proposal
// changes memory only, so a test that needs stored locations calls Memorizza before the next run.
// The split tests at the end need no archive and work on plain maps of field values.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
// gtest finds PrintTo by argument-dependent lookup, so it must stand in the same namespace as
// QString, which depends on how Qt was configured. Elsewhere a failed comparison would not print
// the text readably.
QT_END_NAMESPACE

using namespace warf;

namespace {

QString q(const char* s) { return QString::fromUtf8(s); }

// Warehouse 1, opening 0: R1 and R2 of class PK (picking, weight 2), S1 of
// class HV (bulk stock, weight 10). Article A: 4 at R1, 5 at S1.
class UbicazioniRigheTest : public testing_support::ArchivioNote {
protected:
    void SetUp() override
    {
        // The base set-up comes first and the inventory schema next, because the inserts below
        // fill the location and class tables straight away.
        ArchivioNote::SetUp();
        Schema s;
        DichiaraSchemaInventario(s);
        inst.applyCompanySchema(s);
        plat::setLibraryFormats();
        sql("INSERT INTO UBICAZIONICLASS1 (CODICE, DESCRIZIONE, PESOPICKING) VALUES ('PK', 'RIASS', 2)");
        sql("INSERT INTO UBICAZIONICLASS1 (CODICE, DESCRIZIONE, PESOPICKING) VALUES ('HV', 'STK_PES', 10)");
        // Each u is a ready piece of SQL holding two quoted values, the location code and its
        // class.
        for (const char* u : {"'R1','PK'", "'R2','PK'", "'S1','HV'"})
            sql(q("INSERT INTO UBICAZIONI (MAGAZZINO, CODICEUBICAZIONE, CLASSIFICAZIONE1) VALUES (1, %1)").arg(q(u)));
        giacenza("R1", "A", 4);
        giacenza("S1", "A", 5);
        // HV marks the bulk stock, so its quantities count as STOCK in the tags and the others as
        // RIASS. The prefix NU- goes before the code of a virtual location.
        impostazioni.ClassUbicazioniPesanti = q("HV");
        impostazioni.TagNonUbicato = q("NU-");
    }
    void TearDown() override
    {
        // righe was built on the context's database and transaction, and modulo on its slot, so
        // both are released before the base tear-down runs.
        righe.reset();
        modulo.reset();
        ArchivioNote::TearDown();
    }
    // Takes the location first and the article second, the reverse of progressivo. The extension
    // is always empty, so a test on extensions needs its own insert.
    void giacenza(const char* ubicazione, const char* articolo, double quantita)
    {
        sql(q("INSERT INTO UBICAZIONIGIACENZE (MAGAZZINO, CODICEUBICAZIONE, CODICEARTICOLO, ESTENSIONECODICE, "
              "QUANTITAPRESENTE) VALUES (1, '%1', '%2', '', %3)")
                .arg(q(ubicazione), q(articolo), QString::number(quantita)));
    }
    // Stores the warehouse total of an article and its default location, under opening 0 as
    // proponi expects. The total is independent of the stock by location, so a test can make it
    // larger and leave some pieces lying nowhere.
    void progressivo(const char* articolo, double quantita, const char* ubicazione)
    {
        sql(q("INSERT INTO PROGMAG (ID, MAGAZZINO, IDAPERTURA, CODICE, ESTENSIONE, QUANTITAPRESENTE, UBICAZIONE) "
              "VALUES (GEN_ID(IDPROGMAGCOUNTER, 1), 1, 0, '%1', '', %2, '%3')")
                .arg(q(articolo), QString::number(quantita), q(ubicazione)));
    }
    // The note's rows in memory, as the editors hold them.
    plat::MemTable& carica(bool carico, qint64 id)
    {
        // The context is made once per test and reused. Each call still replaces righe, so a table
        // reference kept from an earlier call must not be used again.
        if (!ctx) {
            slot = contesto(utente);
            ctx = *slot;
        }
        TImpostazioniRighe imp;
        imp.TabellaTestata = carico ? q("DDTCAR") : q("DDT");
        imp.TabellaRighe = carico ? q("RIGHEDDTCAR") : q("RIGHEDDT");
        // Field and column have the same name in each pair. UBICAZIONE and NOTE must stay in the
        // list, because the proposal writes them and stato_righe reads them.
        for (const char* c : {"NRIGA", "CODICEARTICOLO", "ESTENSIONECODICE", "DESCRIZIONE", "QUANTITAINCIFRE",
                              "PREZZOUNITARIO", "IMPORTO", "UBICAZIONE", "NOTE", "NUMERATA"})
            imp.Colonne.push_back({q(c), q(c)});
        // The amount is price times quantity, and the last three arguments are ignored.
        imp.ImportoRiga = [](long double p, long double qt, long double, long double, long double) { return p * qt; };
        righe = std::make_unique<TRigheDocumento>(ctx->IBDatabase1, ctx->IBTransaction1, stato, imp);
        righe->Prepara();
        righe->Carica(QString::number(id));
        return righe->TableTesto;
    }
    // The result counts the rows with an article that still have no location after the run;
    // descriptive rows are left out. The settings are copied at every call, so a test may change
    // impostazioni between two runs on the same loaded rows.
    int proponi(bool carico, qint64 id)
    {
        TDocumentoProposta doc;
        doc.TabellaRighe = carico ? q("RIGHEDDTCAR") : q("RIGHEDDT");
        doc.Id = QString::number(id);
        doc.Magazzino = q("1");
        doc.Apertura = q("0");
        doc.Carico = carico;
        doc.Impostazioni = impostazioni;
        return ProponiUbicazioni(ctx->IBDatabase1, ctx->IBTransaction1, doc, righe->TableTesto);
    }
    // "NRIGA:UBICAZIONE:NOTE" of the in-memory rows.
    QStringList stato_righe()
    {
        // An empty field leaves nothing between its colons, so "2::" is row 2 with neither
        // location nor notes.
        QStringList r;
        for (const QVariantMap& m : RigheDellaTabella(righe->TableTesto))
            r << m.value(q("NRIGA")).toString() + ':' + m.value(q("UBICAZIONE")).toString() + ':' +
                     m.value(q("NOTE")).toString();
        return r;
    }

    // ctx is the context itself, while slot points to the place that holds it. The documents
    // module is built from the slot, the rows from ctx.
    TTabXForm** slot = nullptr;
    TTabXForm* ctx = nullptr;
    // State handed to righe when it is built. Tests that append, edit or delete rows directly
    // raise its flags first.
    TStatoEditor stato;
    std::unique_ptr<TRigheDocumento> righe;
    std::unique_ptr<TDataModuleLert> modulo;
    TImpostazioniUbicazioni impostazioni;
    plat::ScriptedMessages messaggi;
};

TEST(AllocaUbicazioni, SharesTheQuantityOverTheCandidatesInOrder)
{
    using C = TCandidatoUbicazione;
    // The candidates are already in the order in which they are to be used up. Each gives its
    // code, its quantity, whether it is virtual and the description of its class.
    struct Caso {
        const char* nome;
        double quantita;
        std::vector<C> candidati;
        const char* prima;
        const char* tag;
    };
    // In the first case 6 pieces take 4 from R1 and the remaining 2 from S1, hence QR=4 and QS=2.
    // In "mixed short" 12 are asked and only 9 exist: the missing 3 are added to the 4 of R1, so
    // QR=7 and QS=5. The quantities appear only when both kinds are used. With no candidate at all
    // the location is empty and the tag still says RIASS.
    const Caso casi[] = {
        {"both kinds", 6, {{q("R1"), 4, false, q("RIASS")}, {q("S1"), 5, false, q("STOCK")}}, "R1",
         "<TIPOUBICAZIONE=RIASS-STOCK;QR=4;QS=2;UR=R1;US=S1>"},
        {"bulk stock only", 3, {{q("S1"), 5, false, q("STOCK")}, {q("R1"), 4, false, q("RIASS")}}, "S1",
         "<TIPOUBICAZIONE=STOCK>"},
        // Picking faces that do not cover the quantity: still RIASS.
        {"picking short", 9, {{q("R1"), 4, false, q("RIASS")}}, "R1", "<TIPOUBICAZIONE=RIASS>"},
        // The uncovered part counts in QR.
        {"mixed short", 12, {{q("R1"), 4, false, q("RIASS")}, {q("S1"), 5, false, q("STOCK")}}, "R1",
         "<TIPOUBICAZIONE=RIASS-STOCK;QR=7;QS=5;UR=R1;US=S1>"},
        // Empty and negative stock are passed over; a virtual location is
        // shown with its tag.
        {"virtual", 2, {{q("R1"), 0, false, q("RIASS")}, {q("D1"), -3, true, q("RIASS")}, {q("D2"), 2, true, q("STOCK")}},
         "NU-D2", "<TIPOUBICAZIONE=STOCK>"},
        // A code of no known class counts as picking face.
        {"unknown class", 2, {{q("X9"), 1, false, QString()}, {q("S1"), 5, false, q("STOCK")}}, "X9",
         "<TIPOUBICAZIONE=RIASS-STOCK;QR=1;QS=1;UR=X9;US=S1>"},
        {"nothing", 2, {}, "", "<TIPOUBICAZIONE=RIASS>"},
    };
    // The cases are const, so each call works on its own copy of the candidates.
    for (const Caso& c : casi) {
        std::vector<C> candidati = c.candidati;
        const TAllocazioneUbicazione a = AllocaUbicazioni(c.quantita, candidati, q("NU-"));
        EXPECT_EQ(a.PrimaUbicazione, q(c.prima)) << c.nome;
        EXPECT_EQ(a.Tag, q(c.tag)) << c.nome;
    }
}

TEST_F(UbicazioniRigheTest, OutgoingRowsGetTheFirstLocationAndTheTagAfterABlank)
{
    const qint64 sei = nota(false), tre = nota(false, q("2"));
    riga(false, sei, 1, q("A"), q("Articolo A"), 6, 1);
    riga(false, tre, 1, q("A"), q("Articolo A"), 3, 1);
    carica(false, sei);
    EXPECT_EQ(proponi(false, sei), 0);
    // The tag follows a blank even when the notes were empty, which is why a space stands after
    // the second colon.
    EXPECT_EQ(stato_righe(), QStringList{q("1:R1: <TIPOUBICAZIONE=RIASS-STOCK;QR=4;QS=2;UR=R1;US=S1>")});
    // Only the rows in memory change.
    EXPECT_EQ(val(q("SELECT COALESCE(UBICAZIONE, '') FROM RIGHEDDT WHERE CODICEDOCUMENTO = %1").arg(sei)), QString());

    // Three pieces fit in the 4 outside the bulk stock, so the heavier class is tried first and S1
    // covers them alone. Six did not fit, so the lighter R1 was used up before S1.
    carica(false, tre);
    EXPECT_EQ(proponi(false, tre), 0);
    EXPECT_EQ(stato_righe(), QStringList{q("1:S1: <TIPOUBICAZIONE=STOCK>")});
}

TEST_F(UbicazioniRigheTest, TheArticleTotalIsSharedAndASecondRunLeavesLocatedArticlesAlone)
{
    const qint64 id = nota(false);
    riga(false, id, 1, q("A"), q("Articolo A"), 2, 1);
    riga(false, id, 2, q("B"), q("Senza giacenza"), 1, 1);
    riga(false, id, 3, q("A"), q("Articolo A"), 4, 1);
    sql(q("INSERT INTO RIGHEDDT (CODICEDOCUMENTO, NRIGA, DESCRIZIONE) VALUES (%1, 4, 'Descrittiva')").arg(id));
    carica(false, id);
    // A totals 6 over its two rows; B has no stock; the descriptive row is no row to locate.
    EXPECT_EQ(proponi(false, id), 1);
    // Both rows of A carry the same text: the figures describe the article's total of 6, not the 2
    // and 4 of the single rows.
    const QString tag = q("R1: <TIPOUBICAZIONE=RIASS-STOCK;QR=4;QS=2;UR=R1;US=S1>");
    EXPECT_EQ(stato_righe(), (QStringList{q("1:") + tag, q("2::"), q("3:") + tag, q("4::")}));
    // A new row of A, stored: the stored rows locate A already.
    plat::MemTable& t = righe->TableTesto;
    stato.CaricamentoRighe = true;
    t.append();
    t.fieldByName(q("NRIGA")).setValue(5);
    t.fieldByName(q("CODICEARTICOLO")).setValue(q("A"));
    t.fieldByName(q("QUANTITAINCIFRE")).setValue(1);
    t.post();
    // This also stores the locations just given to rows 1 and 3. The next run finds A located in
    // the archive and passes over row 5, so the count is 2, for rows 2 and 5.
    ASSERT_TRUE(righe->Memorizza(QString::number(id)));
    EXPECT_EQ(proponi(false, id), 2);
    EXPECT_EQ(stato_righe(), (QStringList{q("1:") + tag, q("2::"), q("3:") + tag, q("4::"), q("5::")}));
}

TEST_F(UbicazioniRigheTest, RowsLeftOverTakeTheDefaultLocationOnlyWhenAllowed)
{
    const qint64 id = nota(false);
    riga(false, id, 1, q("C"), q("Senza giacenza"), 2, 1);
    riga(false, id, 2, q("D"), q("Senza predefinita"), 2, 1);
    // C has a default location but no stock, and D has no such record at all, so only C can gain
    // from the setting switched on below.
    progressivo("C", 0, "P9");
    carica(false, id);
    EXPECT_EQ(proponi(false, id), 2);
    EXPECT_EQ(stato_righe(), (QStringList{q("1::"), q("2::")}));

    // The first run left both rows empty, so the same table serves again. C now takes its default
    // location, written with the virtual prefix, and D remains the one row counted.
    impostazioni.NegativiUbicazioni = true;
    EXPECT_EQ(proponi(false, id), 1);
    EXPECT_EQ(stato_righe(), (QStringList{q("1:NU-P9: <TIPOUBICAZIONE=RIASS>"), q("2::")}));
}

TEST_F(UbicazioniRigheTest, TheStockOutsideEveryLocationIsAVirtualCandidateWhenEnabled)
{
    // 12 pieces in the warehouse, 9 of them at locations: 3 lie nowhere.
    progressivo("A", 12, "D1");
    // Weight 1 puts the virtual candidate before the picking faces when lighter classes go first,
    // and after them when heavier ones do.
    sql("INSERT INTO UBICAZIONICLASS1 (CODICE, DESCRIZIONE, PESOPICKING) VALUES ('NU', 'Non ubicato', 1)");
    impostazioni.NonUbicatoVirtuale = true;
    impostazioni.ClassNonUbicato = q("NU");
    // G: 1 at R1, 2 more nowhere.
    giacenza("R1", "G", 1);
    // Of these 3 pieces 1 lies at R1, which leaves 2 for the virtual candidate.
    progressivo("G", 3, "D2");
    const qint64 id = nota(false);
    riga(false, id, 1, q("A"), q("Articolo A"), 10, 1);
    riga(false, id, 2, q("G"), q("Articolo G"), 2, 1);
    carica(false, id);
    // A: 10 > 4 + 3 free outside the bulk stock: lighter first, the virtual
    // one (weight 1) before R1 (2) and S1 (10). G: 2 within R1 and the
    // virtual one: the heavier first, R1 before the virtual one.
    EXPECT_EQ(proponi(false, id), 0);
    // A takes 3 from the virtual location, 4 from R1 and the last 3 from S1, so QR = 3 + 4 = 7 and
    // QS = 3, and UR names the first picking face used. G takes 1 from R1 and 1 from the virtual
    // location; both count as picking, so its tag has no quantities.
    EXPECT_EQ(stato_righe(), (QStringList{q("1:NU-D1: <TIPOUBICAZIONE=RIASS-STOCK;QR=7;QS=3;UR=NU-D1;US=S1>"),
                                          q("2:R1: <TIPOUBICAZIONE=RIASS>")}));
}

TEST_F(UbicazioniRigheTest, EachArticleAndExtensionTakesItsOwnStockAndATagInTheNotesLocatesIt)
{
    // Like giacenza but with the extension as an argument, since stock is matched by article and
    // extension together.
    auto giacenzaEstesa = [this](const char* ubicazione, const char* articolo, const char* estensione, double quantita) {
        sql(q("INSERT INTO UBICAZIONIGIACENZE (MAGAZZINO, CODICEUBICAZIONE, CODICEARTICOLO, ESTENSIONECODICE, "
              "QUANTITAPRESENTE) VALUES (1, '%1', '%2', '%3', %4)")
                .arg(q(ubicazione), q(articolo), q(estensione), QString::number(quantita)));
    };
    // E without extension: as much at R2 (stored first) as at R1; the code
    // decides. E with extension X: bulk stock only; with Y: at R1.
    giacenzaEstesa("R2", "E", "", 3);
    giacenzaEstesa("R1", "E", "", 3);
    giacenzaEstesa("S1", "E", "X", 7);
    giacenzaEstesa("R1", "E", "Y", 7);
    giacenza("R2", "F", 2);
    const qint64 id = nota(false);
    riga(false, id, 1, q("E"), q("Articolo E"), 2, 1);
    riga(false, id, 2, q("E"), q("Articolo E/X"), 1, 1);
    riga(false, id, 3, q("E"), q("Articolo E/Y"), 1, 1);
    riga(false, id, 4, q("F"), q("Articolo F"), 1, 1);
    // Sets extension and notes after riga has stored the row, and must run before carica reads it.
    // The text in valori is filled in first, so it must not contain %2 or %3 itself.
    auto aggiorna = [&](int nriga, const char* valori) {
        sql(q("UPDATE RIGHEDDT SET %1 WHERE CODICEDOCUMENTO = %2 AND NRIGA = %3").arg(q(valori)).arg(id).arg(nriga));
    };
    aggiorna(2, "ESTENSIONECODICE = 'X'");
    // A location tag in the notes locates the article (E/Y), one written in
    // another case does not (F).
    aggiorna(3, "ESTENSIONECODICE = 'Y', NOTE = 'vista <TIPOUBICAZIONE=RIASS>'");
    aggiorna(4, "NOTE = 'n <tipoubicazione=riass>'");
    carica(false, id);
    // The row left over is the third: its tag makes the proposal pass over it, yet its location is
    // empty and it is counted.
    EXPECT_EQ(proponi(false, id), 1);
    // The lower-case tag of F is not recognised, so a proper one is added after it and the notes
    // end up with both. Row 2 finds only the bulk stock of extension X, although E has picking
    // stock under other extensions.
    EXPECT_EQ(stato_righe(), (QStringList{q("1:R1: <TIPOUBICAZIONE=RIASS>"), q("2:S1: <TIPOUBICAZIONE=STOCK>"),
                                          q("3::vista <TIPOUBICAZIONE=RIASS>"),
                                          q("4:R2:n <tipoubicazione=riass> <TIPOUBICAZIONE=RIASS>")}));
}

TEST_F(UbicazioniRigheTest, AnIncomingNoteTakesTheLastLoadingLocationWithoutTag)
{
    // The sign in MOVIMENTAQPRESENTE tells loading causes (1) from unloading ones (-1). A's latest
    // movement is an unloading at L9, so it does not count, and of its two loadings the March one
    // wins with L2.
    sql("INSERT INTO CAUMAG1 (CODICE, DESCRIZIONE, MOVIMENTAQPRESENTE) VALUES ('CAR', 'Carico', 1)");
    sql("INSERT INTO CAUMAG1 (CODICE, DESCRIZIONE, MOVIMENTAQPRESENTE) VALUES ('SCA', 'Scarico', -1)");
    // Each m holds five values in the order of the columns, from ID to UBICAZIONE; the statement
    // adds warehouse 1 at the end.
    for (const char* m : {"1, 'CAR', '2024-01-10', 'A', 'L1'", "2, 'CAR', '2024-03-10', 'A', 'L2'",
                          "3, 'SCA', '2024-05-10', 'A', 'L9'", "4, 'CAR', '2024-03-10', 'B', ''"})
        sql(q("INSERT INTO MOVMAG (ID, CAUSALE, DATA, CODICEARTICOLO, UBICAZIONE, MAGAZZINO) VALUES (%1, 1)").arg(q(m)));
    // B's last loading movement names no location: its default one counts.
    progressivo("B", 0, "R2");   // a location of the warehouse
    progressivo("C", 0, "ZZ");   // not a location of the warehouse
    const qint64 id = nota(true);
    riga(true, id, 1, q("A"), q("Articolo A"), 1, 1);
    riga(true, id, 2, q("B"), q("Articolo B"), 1, 1);
    riga(true, id, 3, q("C"), q("Articolo C"), 1, 1);
    // Unlike an outgoing row, an incoming one that already has a stored location is located again:
    // OLD becomes L2, and the notes keep their text with no tag added.
    sql(q("UPDATE RIGHEDDTCAR SET UBICAZIONE = 'OLD', NOTE = 'n' WHERE CODICEDOCUMENTO = %1 AND NRIGA = 1").arg(id));
    carica(true, id);
    EXPECT_EQ(proponi(true, id), 1);
    EXPECT_EQ(stato_righe(), (QStringList{q("1:L2:n"), q("2:R2:"), q("3::")}));
}

// The location list opened on the current row, the user returning R1.
TEST_F(UbicazioniRigheTest, TheRowLocationListRefusesADoubleArticleAndAShortLocation)
{
    const qint64 id = nota(false);
    riga(false, id, 1, q("A"), q("Articolo A"), 6, 1);
    riga(false, id, 2, q("A"), q("Articolo A"), 2, 1);
    riga(false, id, 3, q("E"), q("Articolo E"), 3, 1);
    giacenza("R2", "E", 5);
    plat::MemTable& t = carica(false, id);
    // The documents module on the rows' own context, as in the editors.
    modulo = std::make_unique<TDataModuleLert>(slot);
    // Warehouse and opening must match those under which the fixture stores its stock.
    modulo->ModuloMagazzino->MagazzinoCorrente = q("1");
    modulo->ModuloMagazzino->IDAperturaCorrente = q("0");
    int salvataggi = 0;
    // Handed to the list so that the rows in memory can be stored on request; the counter shows
    // how often that happened.
    auto salva = [&] {
        ++salvataggi;
        return bool(righe->Memorizza(QString::number(id)));
    };
    // The driver stands in for the user once the modal list opens: it finds the location and
    // presses the return button. It must be alive while the list is shown, so each use keeps it in
    // a block of its own around the call.
    auto scegli = [&](const char* ubicazione) {
        return plat::ModalDriver([ubicazione](plat::Form& f) {
            auto& w = dynamic_cast<TListaUbicazioniForm&>(f);
            ASSERT_FALSE(w.ButtonRitorna->isHidden());
            ASSERT_TRUE(w.SourceUbicazioni().locate(q("CODICEUBICAZIONE"), q(ubicazione)));
            w.ButtonRitornaClick();
        });
    };
    {
        auto d = scegli("R1");
        t.moveTo(0);
        MostraUbicazioniRigaCorrente(nullptr, *modulo, t, q("DDT"), q("RIGHEDDT"), QString::number(id), salva);
    }
    // A stands in rows 1 and 2, and a single location cannot be chosen for one of them. The count
    // below shows that the rows were stored once even though the choice was refused.
    EXPECT_EQ(messaggi.texts(),
              QStringList{q("Attenzione: il prodotto A risulta già presente in questo documento, impossibile procedere")});
    EXPECT_EQ(salvataggi, 1);

    // One row of A: R1 holds 4 of the 6 asked.
    stato.EliminazioneRigaInCorso = true;
    // Positions in the table start at 0, so this is the second row, the other one of A. The flag
    // is raised for the deletion alone.
    t.moveTo(1);
    righe->EliminaRigaCorrente();
    stato.EliminazioneRigaInCorso = false;
    messaggi.clear();
    {
        auto d = scegli("R1");
        t.moveTo(0);
        MostraUbicazioniRigaCorrente(nullptr, *modulo, t, q("DDT"), q("RIGHEDDT"), QString::number(id), salva);
    }
    EXPECT_EQ(messaggi.texts(),
              QStringList{q("Attenzione: la quantità dell'ubicazione scelta (4) è minore dalla quantità richiesta (6)")});

    // E: 5 at R2 cover 3; an earlier location tag is replaced, the rest of the notes kept.
    messaggi.clear();
    // After the deletion, position 1 is the row of E, which was the third.
    t.moveTo(1);
    stato.CaricamentoRighe = true;
    t.edit();
    t.fieldByName(q("NOTE")).setValue(q("fragile <TIPOUBICAZIONE=STOCK>"));
    t.post();
    {
        auto d = scegli("R2");
        MostraUbicazioniRigaCorrente(nullptr, *modulo, t, q("DDT"), q("RIGHEDDT"), QString::number(id), salva);
    }
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join('|').toStdString();
    EXPECT_EQ(t.fieldByName(q("UBICAZIONE")).asString(), q("R2"));
    // R2 belongs to the picking class, so STOCK gives way to RIASS. Here the tag follows the notes
    // with no blank, unlike the one a proposal writes.
    EXPECT_EQ(t.fieldByName(q("NOTE")).asString(), q("fragile<TIPOUBICAZIONE=RIASS>"));

    // No rows; a row without article.
    messaggi.clear();
    // No driver is set for the last two calls, as both should end with a message before any list
    // opens. Messages are collected in order: first the row without article, then the emptied
    // table.
    t.moveTo(0);
    t.edit();
    t.fieldByName(q("CODICEARTICOLO")).clear();
    t.post();
    MostraUbicazioniRigaCorrente(nullptr, *modulo, t, q("DDT"), q("RIGHEDDT"), QString::number(id), salva);
    righe->Svuota();
    MostraUbicazioniRigaCorrente(nullptr, *modulo, t, q("DDT"), q("RIGHEDDT"), QString::number(id), salva);
    EXPECT_EQ(messaggi.texts(), (QStringList{q("Selezionare una riga con articolo"), q("Nessun articolo selezionato")}));
}

// ---------------------------------------------------------------- split

QVariantMap rigaSplit(int nriga, const char* articolo, double quantita, const char* note, const char* ubicazione = "")
{
    // The price is fixed at 3, so a piece of 2 must come back with amount 6. The description d1,
    // d2 and so on shows which original row a piece came from once the rows are renumbered.
    // NUMERATA starts null, meaning the row has not been split yet.
    return {{q("NRIGA"), nriga},
            {q("CODICEARTICOLO"), q(articolo)},
            {q("ESTENSIONECODICE"), QString()},
            {q("QUANTITAINCIFRE"), quantita},
            {q("PREZZOUNITARIO"), 3.0},
            {q("SCONTO"), 0.0},
            {q("IMPORTO"), quantita * 3},
            {q("UBICAZIONE"), q(ubicazione)},
            {q("NOTE"), q(note)},
            {q("NUMERATA"), QVariant()},
            {q("DESCRIZIONE"), q("d%1").arg(nriga)}};
}

TEST(SplitRighePerPick, EachPieceLiesAtOnePickedLocation)
{
    plat::setLibraryFormats();
    auto importo = [](long double p, long double qt, long double, long double, long double) { return p * qt; };
    // Prints each piece as number, description, location, quantity, amount and mark, so a whole
    // result compares as one list.
    auto pezzi = [](const TEsitoSplit& e) {
        QStringList r;
        for (const QVariantMap& m : e.Righe)
            r << q("%1:%2:%3:%4:%5:%6")
                     .arg(m.value(q("NRIGA")).toInt())
                     .arg(m.value(q("DESCRIZIONE")).toString(), m.value(q("UBICAZIONE")).toString())
                     .arg(m.value(q("QUANTITAINCIFRE")).toDouble())
                     .arg(plat::floatToStr(m.value(q("IMPORTO")).toDouble()))
                     .arg(m.value(q("NUMERATA")).toInt());
        return r;
    };
    struct Caso {
        const char* nome;
        std::vector<QVariantMap> righe;
        QStringList atteso;
        bool cambiato;
    };
    const char* pick = "<PICK=P1:2><PICK=P2:4>";
    // In the second case the picks are written on both rows but count once, 5 + 3 for the 8 pieces
    // of A. Row 1 takes 4 from location A; row 2 takes the 1 left there and then 3 from B, so it
    // becomes two pieces and the numbering runs on to 3.
    const Caso casi[] = {
        {"one row cut in two", {rigaSplit(1, "A", 6, pick)}, {"1:d1:P1:2:6:1", "2:d1:P2:4:12:1"}, true},
        {"two rows over two picks",
         {rigaSplit(1, "A", 4, "<PICK=A:5><PICK=B:3>"), rigaSplit(2, "A", 4, "<PICK=A:5><PICK=B:3>")},
         {"1:d1:A:4:12:1", "2:d2:A:1:3:1", "3:d2:B:3:9:1"},
         true},
        // A descriptive row keeps its place and loses its location.
        {"descriptive rows",
         {rigaSplit(1, "", 0, "", "X"), rigaSplit(2, "A", 6, pick), rigaSplit(3, "", 0, "")},
         {"1:d1::0:0:1", "2:d2:P1:2:6:1", "3:d2:P2:4:12:1", "4:d3::0:0:1"},
         true},
        // Already where the pick says: nothing moves, the rows are marked.
        {"nothing to move", {rigaSplit(1, "A", 3, "<PICK=S1:3>", "S1")}, {"1:d1:S1:3:9:1"}, false},
    };
    for (const Caso& c : casi) {
        const TEsitoSplit e = SplitRighePerPick(c.righe, importo, 2);
        EXPECT_TRUE(e.Avviso.isEmpty()) << c.nome << e.Avviso.toStdString();
        EXPECT_EQ(pezzi(e), c.atteso) << c.nome;
        // Cambiato reports moved or cut rows only: it stays false when the rows are merely marked.
        EXPECT_EQ(e.Cambiato, c.cambiato) << c.nome;
    }
    // Every piece carries the notes of its article's first row.
    const TEsitoSplit e = SplitRighePerPick({rigaSplit(1, "A", 4, "<PICK=A:5><PICK=B:3>"), rigaSplit(2, "A", 4, "<PICK=A:9> altro")},
                                            importo, 2);
    // The third piece comes from row 2, whose own notes ask for 9 at A. It carries the first row's
    // notes instead, and the picks are taken from there too.
    ASSERT_EQ(e.Righe.size(), 3u);
    EXPECT_EQ(e.Righe[2].value(q("NOTE")).toString(), q("<PICK=A:5><PICK=B:3>"));
}

TEST(SplitRighePerPick, RefusalsLeaveNoRow)
{
    auto importo = [](long double p, long double qt, long double, long double, long double) { return p * qt; };
    // Quantity and pick agree here, so the mark alone causes the refusal.
    QVariantMap numerata = rigaSplit(1, "A", 6, "<PICK=P1:6>");
    numerata[q("NUMERATA")] = 1;
    struct Caso {
        std::vector<QVariantMap> righe;
        const char* avviso;
    };
    // Several cases have matching totals, to reach a later check: 3,5 + 2,5 makes 6 but the picks
    // are not whole, and 3 + 4 equals 4 + 3 though B has 3 picked for 4 asked. With 2,5 and 0,5
    // the totals differ as well, so the message shows that whole quantities are checked before
    // totals.
    const Caso casi[] = {
        {{numerata}, "Attenzione: è già stato eseguito Duplica/splitta tutto doc dopo barcode ver. "},
        {{rigaSplit(1, "A", 6, "<PICK=P1:6>"), rigaSplit(2, "B", 1, "nota")},
         "Attenzione: la riga 2 non presenta le note tecniche di picking"},
        {{rigaSplit(1, "A", 6, "<PICK=P1:5>")},
         "Attenzione: la quantità totale nel documento non copre la quantità totale prelevata"},
        {{rigaSplit(1, "A", 6, "<PICK=P1:3,5><PICK=P2:2,5>")},
         "Attenzione: la riga 1 ha una quantità di picking non valida (3,5) per l'ubicazione P1"},
        {{rigaSplit(1, "A", 6, "<PICK=P1:6><PICK=P2:0>")},
         "Attenzione: la riga 1 ha una quantità di picking non valida (0) per l'ubicazione P2"},
        {{rigaSplit(1, "A", 2.5, "<PICK=P1:2>"), rigaSplit(2, "A", 0.5, "x")},
         "Attenzione: la riga 1 ha una quantità (2,5) che non si può suddividere per ubicazione"},
        // Totals agree, but B's picks run out in the second group.
        {{rigaSplit(1, "A", 3, "<PICK=P1:4>"), rigaSplit(2, "B", 4, "<PICK=Q1:3>")},
         "Attenzione: i prelievi dell'articolo B non coprono la quantità della riga 2"},
    };
    for (const Caso& c : casi) {
        const TEsitoSplit e = SplitRighePerPick(c.righe, importo, 2);
        EXPECT_EQ(e.Avviso, q(c.avviso));
        // A refusal gives back no rows at all, not those split before the failing one, so a caller
        // never receives half a document.
        EXPECT_TRUE(e.Righe.empty()) << c.avviso;
    }
}

} // namespace
