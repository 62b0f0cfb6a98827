// The article of a transport-note row: filling a row from its article,
// linking by code and by second code, the article's notes as descriptive
// rows, and the band price.
#include <gtest/gtest.h>

#include <memory>

#include "documents/core/lert/DMLert.h"
#include "documents/transport_notes/rows/FrameDDTTestoEdit.h"
#include "framework/context/TabXForm.h"
#include "platform/db/Statement.h"
#include "documents/core/righe/PromptRighe.h"
#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"
#include "testing/documents/ArchivioNote.h"
#include "warehouse/data/DMWarf.h"
#include "warehouse/data/Prezzi.h"

using namespace warf;

namespace {

const QString kBloccato = QStringLiteral("Articolo bloccato");

// Fixture that opens the rows frame on a note from the test archive. The tests set up settings,
// articles and notes first, then call apri, and work on the frame's in-memory table through the
// helpers below.
class ArticoloRigaNota : public testing_support::ArchivioNote {
protected:
    void SetUp() override
    {
        // The base prepares the archive first; the demonstration price procedures are then applied
        // to its company schema.
        ArchivioNote::SetUp();
        warf::Schema s;
        warf::DichiaraProcedurePrezziDimostrative(s);
        inst.applyCompanySchema(s);
    }
    void TearDown() override
    {
        // The frame holds a plain pointer to the module, so it goes before dm, and both go before
        // the base takes the archive down.
        frame.reset();
        dm.reset();
        ArchivioNote::TearDown();
    }

    // An article with stock in warehouse 1 (opening 0); `campi`/`valori`
    // add columns of ANAMAG.
    void articolo(const QString& codice, const QString& descrizione, double stock, const QString& campi = QString(),
                  const QString& valori = QString())
    {
        // The values are spliced in as raw SQL, so a caller quotes its own texts, as in "'1',
        // 'B2'", and names as many columns in campi as it gives values in valori. The four texts
        // go through one arg call, so a % inside one of them is not taken for a marker.
        sql(QStringLiteral("INSERT INTO ANAMAG (ID, CODICE, DESCRIZIONE1%1) "
                           "VALUES (GEN_ID(IDANAMAGCOUNTER, 1), '%2', '%3'%4)")
                .arg(campi.isEmpty() ? QString() : QStringLiteral(", ") + campi, codice, descrizione,
                     valori.isEmpty() ? QString() : QStringLiteral(", ") + valori));
        // The stock row has a NULL extension, and its warehouse and opening are the ones apri
        // makes current.
        sql(QStringLiteral("INSERT INTO PROGMAG (ID, MAGAZZINO, IDAPERTURA, CODICE, ESTENSIONE, QUANTITAPRESENTE) "
                           "VALUES (GEN_ID(IDPROGMAGCOUNTER, 1), 1, 0, '%1', NULL, %2)")
                .arg(codice, QString::number(stock, 'f', 3)));
    }

    // The rows frame on a loaded note of the kind.
    TFrameDDTTestoEdit& apri(bool carico, qint64 id)
    {
        slot = contesto(utente);
        dm = std::make_unique<TDataModuleLert>(slot);
        // Must match the MAGAZZINO and IDAPERTURA that articolo writes to PROGMAG, or the stock
        // the tests set up would belong to another warehouse or opening.
        dm->ModuloMagazzino->MagazzinoCorrente = QStringLiteral("1");
        dm->ModuloMagazzino->IDAperturaCorrente = QStringLiteral("0");
        frame = std::make_unique<TFrameDDTTestoEdit>();
        // The frame gets its context, module, direction and state before Inizializza, and the note
        // is loaded last.
        frame->SlotContesto = slot;
        frame->ModuloDocumenti = dm.get();
        frame->ModoCarico = carico;
        frame->Stato = &stato;
        frame->Inizializza();
        frame->CaricaTesto(QString::number(id));
        return *frame;
    }
    // A new row of the frame with the code typed.
    void nuovaRiga(const QString& codice)
    {
        frame->NuovaRiga();
        codiceRiga(codice);
    }
    void codiceRiga(const QString& codice)
    {
        // Writes the code to the table and to the edit control, as typing would leave them,
        // without filling the row. A row that is already being edited, such as a new one, is not
        // put into edit again.
        plat::MemTable& t = frame->TableTesto();
        if (!t.isEditing()) t.edit();
        t.fieldByName(QStringLiteral("CODICEARTICOLO")).setValue(codice);
        frame->EditCodiceArticolo->setText(codice);
    }
    QString campo(const char* nome) { return frame->TableTesto().fieldByName(QString::fromLatin1(nome)).asString(); }
    double numeroCampo(const char* nome) { return frame->TableTesto().fieldByName(QString::fromLatin1(nome)).asFloat(); }

    TTabXForm** slot = nullptr;
    std::unique_ptr<TDataModuleLert> dm;
    std::unique_ptr<TFrameDDTTestoEdit> frame;
    // The frame points to this member, which is declared after it and so destroyed before it; the
    // reset in TearDown is what ends the frame in time.
    TStatoEditor stato;
};

// The words of a note long enough for three lines of 50 characters.
QString notaLunga()
{
    // Each word takes 8 characters with its space, so 15 words make exactly 120 and the final cut
    // splits none. Six words fit in 50 characters and a seventh does not, which gives lines of 6,
    // 6 and 3 words.
    QString t;
    for (int i = 0; t.size() < 120; ++i) t += QStringLiteral("parola%1 ").arg(i % 10);
    return t.left(120);
}

} // namespace

// Checks the bare rule first, then the same rule through the frame, with its message and its
// effect on the row.
TEST_F(ArticoloRigaNota, BlockedArticleByKindAndStock)
{
    // The rule on quantities the stock column cannot hold.
    EXPECT_TRUE(TArticoloRiga::ArticoloBloccatoRifiutato(true, 0.005, false));
    // The limit lies between 0.005, which is refused, and 0.01, which already passes. With the
    // first argument false nothing is refused, even at zero stock.
    EXPECT_FALSE(TArticoloRiga::ArticoloBloccatoRifiutato(true, 0.01, false));
    EXPECT_FALSE(TArticoloRiga::ArticoloBloccatoRifiutato(false, 0, true));

    // An outgoing note takes the blocked article while there is stock; an incoming note refuses it
    // whatever the stock.
    struct Caso {
        bool carico;
        double stock;
        bool preso;
    } casi[] = {{false, 0, false}, {false, 3, true}, {true, 3, false}, {true, 0, false}};
    articolo(QStringLiteral("BLK"), QStringLiteral("Bloccato"), 0, QStringLiteral("STATUS"), QStringLiteral("'1'"));
    for (const Caso& c : casi) {
        SCOPED_TRACE(testing::Message() << "incoming " << c.carico << " stock " << c.stock);
        sql(QStringLiteral("UPDATE PROGMAG SET QUANTITAPRESENTE = %1 WHERE CODICE = 'BLK'").arg(c.stock, 0, 'f', 3));
        apri(c.carico, nota(c.carico));
        nuovaRiga(QStringLiteral("BLK"));
        // Created after the note is open, so the messages checked are those of the fill.
        plat::ScriptedMessages msg;
        EXPECT_EQ(frame->CompilaRigaDaArticolo(QStringLiteral("BLK"), QString()), c.preso);
        EXPECT_EQ(msg.contains(kBloccato), !c.preso);
        // A refusal must leave the description empty, with no half-filled row.
        EXPECT_EQ(campo("DESCRIZIONE"), c.preso ? QStringLiteral("Bloccato") : QString());
        // The frame is closed by hand in each pass because apri replaces dm before frame, and the
        // old frame would be left pointing to a destroyed module.
        frame.reset();
        dm.reset();
    }
}

// Three articles with different prices, units and VAT codes show which values come from the new
// article and which stay from the row.
TEST_F(ArticoloRigaNota, QuantityBackToOneUnlessTheCodeWasFreed)
{
    impostazione(QStringLiteral("Qta1Auto"), QStringLiteral("1"));
    articolo(QStringLiteral("A"), QStringLiteral("Primo"), 10, QStringLiteral("PREZZOVENDITA, UDM, CODIVA"),
             QStringLiteral("10, 'PZ', 4"));
    articolo(QStringLiteral("B"), QStringLiteral("Secondo"), 10, QStringLiteral("PREZZOVENDITA, SCONTO1, CODIVA"),
             QStringLiteral("20, 5, 22"));
    articolo(QStringLiteral("C"), QStringLiteral("Terzo"), 10, QStringLiteral("PREZZOVENDITA, UDM, CODIVA"),
             QStringLiteral("30, 'KG', 4"));
    // Without a usual VAT code on the customer, the code on the row can be traced to the article.
    sql(QStringLiteral("UPDATE CLIENTI SET CODIVAABITUALE = NULL WHERE CODICE = '1000'"));
    apri(false, nota(false));
    nuovaRiga(QStringLiteral("A"));
    ASSERT_TRUE(frame->CompilaRigaDaArticolo(QStringLiteral("A"), QString()));
    // A quantity other than 1, so that the return to 1 is visible.
    frame->TableTesto().fieldByName(QStringLiteral("QUANTITAINCIFRE")).setValue(5);

    // Another article: quantity 1 again, its price, discount and VAT code.
    codiceRiga(QStringLiteral("B"));
    ASSERT_TRUE(frame->CompilaRigaDaArticolo(QStringLiteral("B"), QString()));
    EXPECT_EQ(numeroCampo("QUANTITAINCIFRE"), 1);
    EXPECT_EQ(numeroCampo("PREZZOUNITARIO"), 20);
    EXPECT_EQ(numeroCampo("SCONTO"), 5);
    EXPECT_EQ(campo("CODIVA"), QStringLiteral("22"));
    // One piece at 20 less 5 percent is 19, so the amount follows the new quantity, price and
    // discount.
    EXPECT_EQ(numeroCampo("IMPORTO"), 19);

    // Freed: the new article changes description and code only.
    frame->TableTesto().fieldByName(QStringLiteral("QUANTITAINCIFRE")).setValue(5);
    // A unit that no article here has: finding it empty after the release proves that
    // LiberaCodiceArticolo cleared it.
    frame->TableTesto().fieldByName(QStringLiteral("UDM")).setValue(QStringLiteral("NR"));
    frame->LiberaCodiceArticolo();
    EXPECT_TRUE(frame->CodiceLiberato);
    EXPECT_EQ(campo("CODICEARTICOLO"), QString());
    EXPECT_EQ(campo("UDM"), QString());
    codiceRiga(QStringLiteral("C"));
    ASSERT_TRUE(frame->CompilaRigaDaArticolo(QStringLiteral("C"), QString()));
    EXPECT_EQ(campo("DESCRIZIONE"), QStringLiteral("Terzo"));
    // The release emptied the unit, so C's KG goes in. Quantity 5, price 20, discount 5 and VAT
    // code 22 stay as they were, although C carries price 30 and VAT code 4.
    EXPECT_EQ(campo("UDM"), QStringLiteral("KG"));
    EXPECT_EQ(numeroCampo("QUANTITAINCIFRE"), 5);
    EXPECT_EQ(numeroCampo("PREZZOUNITARIO"), 20);
    EXPECT_EQ(numeroCampo("SCONTO"), 5);
    EXPECT_EQ(campo("CODIVA"), QStringLiteral("22"));
}

TEST_F(ArticoloRigaNota, LockedArticleFieldsAreNeverRefilled)
{
    articolo(QStringLiteral("A"), QStringLiteral("Primo"), 10, QStringLiteral("PREZZOVENDITA"), QStringLiteral("10"));
    const qint64 id = nota(false);
    // Description and price 7 differ from the article's "Primo" and 10, so a refill would show at
    // once.
    riga(false, id, 1, QStringLiteral("A"), QStringLiteral("scritta a mano"), 2, 7);
    apri(false, id);
    frame->AbilitaEditazioneArticolo(false);
    EXPECT_TRUE(frame->EditCodiceArticolo->readOnlySetting());
    EXPECT_EQ(frame->ButtonCodiceArticolo->text(), QStringLiteral("Codice Articolo"));
    // The call still answers true while locked: the article is accepted and the row is left alone.
    EXPECT_TRUE(frame->CompilaRigaDaArticolo(QStringLiteral("A"), QString()));
    EXPECT_EQ(campo("DESCRIZIONE"), QStringLiteral("scritta a mano"));
    EXPECT_EQ(numeroCampo("PREZZOUNITARIO"), 7);

    frame->AbilitaEditazioneArticolo(true);
    EXPECT_EQ(frame->ButtonCodiceArticolo->text(), QStringLiteral("&Codice Articolo"));
    // The same call on the same row now overwrites the text, which shows that the lock alone held
    // it back.
    EXPECT_TRUE(frame->CompilaRigaDaArticolo(QStringLiteral("A"), QString()));
    EXPECT_EQ(campo("DESCRIZIONE"), QStringLiteral("Primo"));
}

// A note of three lines must become three descriptive rows directly under the article's row,
// whichever of the two entry points is used.
TEST_F(ArticoloRigaNota, ArticleNotesFollowAsDescriptiveRows)
{
    impostazione(QStringLiteral("AbilitaRiportoNoteArtDDT"), QStringLiteral("1"));
    articolo(QStringLiteral("N"), QStringLiteral("Con note"), 10, QStringLiteral("NOTE"),
             QStringLiteral("'%1'").arg(notaLunga()));
    const qint64 id = nota(false);
    riga(false, id, 1, QStringLiteral("X"), QStringLiteral("prima"), 1, 1);
    riga(false, id, 2, QString(), QStringLiteral("seconda"), 1, 1);
    riga(false, id, 3, QString(), QStringLiteral("terza"), 1, 1);

    // Filling the middle row and linking the first: the lines follow the
    // row they belong to, in order, the rows after moving down.
    for (const bool collegamento : {false, true}) {
        SCOPED_TRACE(collegamento ? "linking by code" : "fill");
        // Each pass loads the note again from the database; the rows added in the previous pass
        // were not saved, so it starts from three.
        apri(false, id);
        plat::MemTable& t = frame->TableTesto();
        // moveTo counts from 0 and NRIGA from 1, so record 1 is row 2, "seconda".
        t.moveTo(1);
        codiceRiga(QStringLiteral("N"));
        ASSERT_TRUE(collegamento ? frame->AgganciaArticoloByCodice(QStringLiteral("N"), QString())
                                 : frame->CompilaRigaDaArticolo(QStringLiteral("N"), QString()));
        EXPECT_EQ(t.recNo(), 1) << "back on the article's row";
        // Three saved rows plus three lines of notes.
        ASSERT_EQ(t.recordCount(), 6);
        QStringList testo;
        for (int r = 2; r < 5; ++r) {
            t.moveTo(r);
            EXPECT_EQ(campo("NOTE"), QStringLiteral("<DESC. AGG.>"));
            EXPECT_LE(campo("DESCRIZIONE").size(), 50);
            // Records 2 to 4 must carry numbers 3 to 5, leaving no gap after the article's row.
            EXPECT_EQ(t.fieldByName(QStringLiteral("NRIGA")).asInteger(), r + 1);
            testo << campo("DESCRIZIONE").trimmed();
        }
        // Joined again with single spaces, the lines must give back the whole note: no word lost,
        // split or out of order.
        EXPECT_EQ(testo.join(QLatin1Char(' ')), notaLunga().trimmed());
        t.moveTo(5);
        EXPECT_EQ(campo("DESCRIZIONE"), QStringLiteral("terza"));
        // "terza" was row 3 and moves down by the three inserted rows.
        EXPECT_EQ(t.fieldByName(QStringLiteral("NRIGA")).asInteger(), 6);
        frame.reset();
        dm.reset();
    }
}

TEST_F(ArticoloRigaNota, NotesTagKeepsOnlyTheTextBetweenTags)
{
    // Tags are found in either letter case. With soloTag on, a note without tags or with the
    // closing tag first carries nothing; with it off the whole text is carried and the line break
    // vanishes without leaving a space.
    struct Caso {
        const char* note;
        bool soloTag;
        const char* atteso;   // nullptr: nothing carried
    } casi[] = {
        {"prima <descragg>solo questo</DESCRAGG> dopo", true, "solo questo"},
        {"senza marcatori", true, nullptr},
        {"</DESCRAGG>rovesciati<DESCRAGG>", true, nullptr},
        {"riga\nunica", false, "rigaunica"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.note);
        const QString r = TArticoloRiga::NoteDaRiportare(QString::fromUtf8(c.note), c.soloTag);
        // QString compares a null and an empty text as equal, so this accepts either for "nothing
        // carried".
        EXPECT_EQ(r, c.atteso ? QString::fromUtf8(c.atteso) : QString());
    }

    // On a note: one descriptive row with the tagged text.
    impostazione(QStringLiteral("AbilitaRiportoNoteArtDDT"), QStringLiteral("1"));
    impostazione(QStringLiteral("AbilitaTagRiportoNoteArt"), QStringLiteral("1"));
    articolo(QStringLiteral("T"), QStringLiteral("Con tag"), 10, QStringLiteral("NOTE"),
             QStringLiteral("'interno <DESCRAGG>per il cliente</DESCRAGG>'"));
    apri(false, nota(false));
    frame->NuovaRiga();
    ASSERT_TRUE(frame->AgganciaArticoloByCodice(QStringLiteral("T"), QString()));
    plat::MemTable& t = frame->TableTesto();
    // The article's row and one descriptive row; the word "interno" outside the tags must not
    // reach the note.
    ASSERT_EQ(t.recordCount(), 2);
    t.moveTo(1);
    EXPECT_EQ(campo("DESCRIZIONE"), QStringLiteral("per il cliente"));
}

// Follows the commission from the customer's band to the row, then checks when the row receives
// the note's agent.
TEST_F(ArticoloRigaNota, LinkingWritesACommissionAboveOneHundredth)
{
    // Customer 1000 on band 3, whose discount condition carries the commission.
    impostazione(QStringLiteral("DocAbilitaFasce"), QStringLiteral("1"));
    // The agent's own 7 differs from both band values, so a commission taken from the wrong place
    // would be noticed.
    sql(QStringLiteral("INSERT INTO AGENTI (CODICE, DESCRIZIONE, PROVVIGIONE) VALUES ('A01', 'Rossi', 7)"));
    sql(QStringLiteral("UPDATE CLIENTI SET TIPOPREZZO = '3' WHERE CODICE = '1000'"));
    // Ties band 3 to condition 70, the key under which the loop below stores the commission.
    sql(QStringLiteral("INSERT INTO FASCESCDT (IDFASCIA, IDLISTINO, NRIGA) VALUES (3, 70, 1)"));
    articolo(QStringLiteral("P"), QStringLiteral("Provvigionato"), 10, QStringLiteral("PREZZOVENDITA"), QStringLiteral("10"));
    const qint64 id = nota(false);
    sql(QStringLiteral("UPDATE DDT SET AGENTE = 'A01' WHERE ID = %1").arg(id));
    // The two values sit on either side of the limit: 0.01 is not written, 0.02 is.
    for (const double provvigione : {0.01, 0.02}) {
        SCOPED_TRACE(provvigione);
        // Leaves a single condition row, so the commission of the previous pass cannot be picked
        // up.
        sql(QStringLiteral("DELETE FROM LISTSCDTSCO"));
        sql(QStringLiteral("INSERT INTO LISTSCDTSCO (IDLISTSC, PROVVIGIONE) VALUES (70, %1)").arg(provvigione, 0, 'f', 2));
        apri(false, id);
        frame->NuovaRiga();
        ASSERT_TRUE(frame->AgganciaArticoloByCodice(QStringLiteral("P"), QString()));
        // Comparing with the midpoint separates the two cases without testing a double for
        // equality. Below it the field must be NULL, not merely zero.
        if (provvigione > 0.015)
            EXPECT_DOUBLE_EQ(numeroCampo("PERCPROVVIGIONE"), 0.02);
        else
            EXPECT_TRUE(frame->TableTesto().fieldByName(QStringLiteral("PERCPROVVIGIONE")).isNull());
        frame.reset();
        dm.reset();
    }

    // The note's agent goes to the row only while the rows page is shown.
    for (const bool paginaRighe : {false, true}) {
        SCOPED_TRACE(paginaRighe);
        apri(false, id);
        // The page state is set before the row is created and linked, so it is in force when the
        // agent would be written.
        frame->AbilitaControlli(paginaRighe);
        frame->NuovaRiga();
        ASSERT_TRUE(frame->AgganciaArticoloByCodice(QStringLiteral("P"), QString()));
        EXPECT_EQ(campo("AGENTE"), paginaRighe ? QStringLiteral("A01") : QString());
        frame.reset();
        dm.reset();
    }
}

// The two ways of linking differ for a blocked article: its own code is accepted while there is
// stock, its second code is refused even with 3 in stock.
TEST_F(ArticoloRigaNota, BlockedArticleByCodeAndBySecondCode)
{
    articolo(QStringLiteral("B"), QStringLiteral("Bloccato"), 3, QStringLiteral("STATUS, CODICE2"), QStringLiteral("'1', 'B2'"));
    articolo(QStringLiteral("L"), QStringLiteral("Libero"), 0, QStringLiteral("CODICE2"), QStringLiteral("'L2'"));
    apri(false, nota(false));
    for (const double stock : {3.0, 0.0}) {
        SCOPED_TRACE(stock);
        sql(QStringLiteral("UPDATE PROGMAG SET QUANTITAPRESENTE = %1 WHERE CODICE = 'B'").arg(stock, 0, 'f', 3));
        frame->NuovaRiga();
        plat::ScriptedMessages msg;
        EXPECT_FALSE(frame->AgganciaArticoloByCodice2(QStringLiteral("B2")));
        EXPECT_TRUE(msg.contains(kBloccato));
        // The typed second code is remembered although the link was refused.
        EXPECT_EQ(frame->UltimoCodiceDigitato, QStringLiteral("B2"));
        // Drops the message of the first attempt, so that the next check sees only what linking by
        // code reports.
        msg.clear();
        EXPECT_EQ(frame->AgganciaArticoloByCodice(QStringLiteral("B"), QString()), stock > 1);
        EXPECT_EQ(msg.contains(kBloccato), stock < 1);
    }
    // A free article by second code takes its own code and extension.
    frame->NuovaRiga();
    // L has no stock and is still taken: stock matters for blocked articles, not for free ones.
    ASSERT_TRUE(frame->AgganciaArticoloByCodice2(QStringLiteral("L2")));
    EXPECT_EQ(campo("CODICEARTICOLO"), QStringLiteral("L"));
    EXPECT_EQ(campo("DESCRIZIONE"), QStringLiteral("Libero"));
}

TEST_F(ArticoloRigaNota, BandPriceAsksTheProcedureAndAnswersZeroOnFailure)
{
    // Stand-ins that show what they were asked: the agent variant answers
    // quantity x 100 plus 1 without an agent and 2 with one.
    sql(QStringLiteral(
        "ALTER PROCEDURE TROVAPREZZICONSCONTIAGE (FASCIA INTEGER, ARTICOLO VARCHAR(30), ESTENSIONE VARCHAR(3), "
        "QUANTITA DECIMAL(15,3), DATA DATE, AGENTE VARCHAR(10)) RETURNS (PREZZONETTO DECIMAL(15,4)) AS BEGIN "
        "PREZZONETTO = QUANTITA * 100 + IIF(AGENTE = '-1', 1, 2) + IIF(ESTENSIONE = '0', 0, 0.5) "
        "+ IIF(DATA = CURRENT_DATE, 0, 1000); SUSPEND; END"));
    const qint64 id = nota(false);
    apri(false, id);
    // With bands off the answer is 0 although the procedure would return a price for quantity 2,
    // so it is the setting that decides.
    EXPECT_EQ(frame->PrezzoArticoloFascie(QStringLiteral("3"), QStringLiteral("A"), QString(), QStringLiteral("2"),
                                          QString()),
              0)
        << "bands off";
    frame.reset();
    dm.reset();
    impostazione(QStringLiteral("DocAbilitaFasce"), QStringLiteral("1"));
    apri(false, id);

    // The window's lock on the note, in a transaction of its own.
    TTabXForm* ctx = *slot;
    plat::Transaction blocco(&ctx->IBDatabase1);
    // With nowait a conflict on a locked row raises an error at once, so this transaction cannot
    // hang the test.
    blocco.params = QStringList{QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")};
    blocco.start();
    plat::Statement lock(&ctx->IBDatabase1, &blocco);
    // Changes no value but creates a new version of every DDT row, which stays locked until the
    // rollback.
    lock.setSql(QStringLiteral("UPDATE DDT SET ID = ID"));
    lock.execute();

    // Quantity "0", "" and "abc" count as 1: 1 x 100 + 1 = 101. Agent A01 with 2 pieces gives 200
    // + 2, and extension M gives 200 + 1 + 0.5. These sums hold only if an empty agent is sent as
    // '-1', an empty extension as '0' and the date is today's, which would otherwise add 1000. A
    // band that is empty or not a number answers 0.
    struct Caso {
        const char* fascia;
        const char* quantita;
        const char* agente;
        const char* estensione;
        long double atteso;
    } casi[] = {
        {"3", "0", "", "", 101},      {"3", "", "", "", 101},   {"3", "abc", "", "", 101},
        {"3", "2", "A01", "", 202},   {"3", "2", "", "M", 201.5},
        {"", "2", "", "", 0},         {"x", "2", "", "", 0},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(testing::Message() << c.fascia << "/" << c.quantita << "/" << c.agente);
        EXPECT_DOUBLE_EQ(double(frame->PrezzoArticoloFascie(QString::fromLatin1(c.fascia), QStringLiteral("A"),
                                                            QString::fromLatin1(c.estensione),
                                                            QString::fromLatin1(c.quantita),
                                                            QString::fromLatin1(c.agente))),
                         double(c.atteso));
    }
    // Asking for prices must not end a transaction that is not its own.
    EXPECT_TRUE(blocco.inTransaction()) << "the lock stays";
    blocco.rollback();

    // Without the agent variant: the plain procedure, asked without AGENTE.
    sql(QStringLiteral("DROP PROCEDURE TROVAPREZZICONSCONTIAGEPV"));
    sql(QStringLiteral("DROP PROCEDURE TROVAPREZZICONSCONTIAGE"));
    sql(QStringLiteral(
        "ALTER PROCEDURE TROVAPREZZICONSCONTI (FASCIA INTEGER, ARTICOLO VARCHAR(30), ESTENSIONE VARCHAR(3), "
        "QUANTITA DECIMAL(15,3), DATA DATE) RETURNS (PREZZONETTO DECIMAL(15,4)) AS BEGIN "
        "PREZZONETTO = QUANTITA * 10 + 0.004; SUSPEND; END"));
    // Quantity 0 counts as 1 here too: 1 x 10 + 0.004 = 10.004, which rounds to 10.
    EXPECT_DOUBLE_EQ(double(frame->PrezzoArticoloFascie(QStringLiteral("3"), QStringLiteral("A"), QString(),
                                                        QStringLiteral("0"), QString())),
                     10.0)
        << "rounded to the price decimals";
}

// Goes through the sources of a proposed VAT code from the weakest to the strongest, then the
// labels that describe it, and last the commission typed in a dialog.
TEST_F(ArticoloRigaNota, VatCodeProposalDecodingAndForcedCommission)
{
    articolo(QStringLiteral("A"), QStringLiteral("Primo"), 10, QStringLiteral("CODIVA"), QStringLiteral("4"));
    const qint64 id = nota(false);
    riga(false, id, 1, QString(), QStringLiteral("libera"), 1, 5, 0);
    // The customer's usual code would be one more source and would hide the ones under test.
    sql(QStringLiteral("UPDATE CLIENTI SET CODIVAABITUALE = NULL WHERE CODICE = '1000'"));
    apri(false, id);
    plat::MemTable& t = frame->TableTesto();

    // No document code and no article: the first code of the rows (none
    // here), so nothing; then the article's; the document's wins over both.
    frame->VerificaAssegnaCodIva();
    EXPECT_TRUE(t.fieldByName(QStringLiteral("CODIVA")).isNull());
    codiceRiga(QStringLiteral("A"));
    ASSERT_TRUE(frame->CompilaRigaDaArticolo(QStringLiteral("A"), QString()));
    // Empties the field after the fill, so the 4 expected next can only come from
    // VerificaAssegnaCodIva.
    t.fieldByName(QStringLiteral("CODIVA")).clear();
    frame->VerificaAssegnaCodIva();
    EXPECT_EQ(campo("CODIVA"), QStringLiteral("4"));
    frame->CodIvaDefaultDoc = QStringLiteral("22");
    // The field already holds 4 here: a document code replaces an existing value and does not just
    // fill an empty one.
    frame->VerificaAssegnaCodIva();
    EXPECT_EQ(campo("CODIVA"), QStringLiteral("22"));

    frame->DecodificaCodIva();
    EXPECT_EQ(frame->StaticDescrCodIVA->text(), QStringLiteral("Iva 22%"));
    // Only the start of the rate is compared, which leaves the test independent of the decimals
    // shown after it.
    const QString aliquota = frame->StaticAliquota->text();
    EXPECT_TRUE(aliquota.startsWith(QStringLiteral("22"))) << aliquota.toStdString();
    // A changed code clears the labels at once; an unknown code fills nothing.
    t.fieldByName(QStringLiteral("CODIVA")).setValue(99);
    // Checked before decoding, so it is the change of the field itself that empties the label.
    EXPECT_EQ(frame->StaticDescrCodIVA->text(), QString());
    frame->DecodificaCodIva();
    EXPECT_EQ(frame->StaticDescrCodIVA->text(), QString()) << "unknown code";

    // Set up before the call because ForzaProvvigione opens a modal dialog and returns only after
    // it closes; the driver types and confirms inside it.
    plat::ModalDriver d([](plat::Form& f) {
        auto& p = static_cast<TAvProvForm&>(f);
        // The decimal comma is the input form under test: "2,5" must arrive as 2.5.
        p.EditProvvigione->setText(QStringLiteral("2,5"));
        p.ButtonOk->click();
    });
    frame->ForzaProvvigione();
    EXPECT_DOUBLE_EQ(numeroCampo("PERCPROVVIGIONE"), 2.5);
}

// Typed price 12.5 and article price 8 tell apart a kept price from a refilled one.
TEST_F(ArticoloRigaNota, LinkingKeepsATypedPriceWhileTheExtensionIsLocked)
{
    articolo(QStringLiteral("A"), QStringLiteral("Primo"), 10, QStringLiteral("PREZZOVENDITA, UDM"), QStringLiteral("8, 'PZ'"));
    for (const bool bloccata : {true, false}) {
        SCOPED_TRACE(bloccata);
        apri(false, nota(false));
        frame->NuovaRiga();
        frame->TableTesto().fieldByName(QStringLiteral("PREZZOUNITARIO")).setValue(12.5);
        // Set after the price is typed and before the link, which is the moment the lock has to be
        // in force.
        frame->EditEstensione->setReadOnly(bloccata);
        ASSERT_TRUE(frame->AgganciaArticoloByCodice(QStringLiteral("A"), QString()));
        EXPECT_EQ(campo("DESCRIZIONE"), QStringLiteral("Primo"));
        // The description is filled in both passes; the lock on the extension protects the price
        // alone of the two.
        EXPECT_DOUBLE_EQ(numeroCampo("PREZZOUNITARIO"), bloccata ? 12.5 : 8);
        frame.reset();
        dm.reset();
    }
}
