// Stock unloads of documents and their cancellation: what a movement carries,
// which rows move, what a failure leaves behind, and that progressives stay
// equal to a full recalculation through unload, cancel and unload again.
#include <gtest/gtest.h>

#include <QDateTime>
#include <stdexcept>

#include "documents/core/lert/DMLert.h"
#include "documents/elab/DMVelmoElab.h"
#include "documents/elab/ElaborazioneBatch.h"
#include "framework/context/TabXForm.h"
#include "platform/db/Statement.h"
#include "platform/ui/Messages.h"
#include "testing/core/AttaccoProva.h"
#include "testing/elab/ArchivioMovimenti.h"
#include "warehouse/data/DMWarf.h"
#include "warehouse/recalc/RicalcolatoreProgressivi.h"

namespace {

// Runs unloads and cancellations on the processing module and checks the whole chain they write:
// movements, the link on each row, the header's SCARICATO and the warehouse progressives. Most
// tests build a document with the archive helpers, call the module, then read the tables back and
// check which messages were shown. Failures and locks held by a second connection must leave the
// document as it was. The fixture can also run a full recalculation, the yardstick for
// progressives that the unloads keep up to date. Two groups need no archive: the sorting of
// database errors and the reading of the charges tag.
class StockUnloads : public testing_support::ArchivioMovimenti {
protected:
    QString id(qint64 n) { return QString::number(n); }
    // The key column is a parameter because it differs by table: CODICEDOCUMENTO on the rows of
    // notes, CODICEFATTURA on those of invoices. A NULL comes back as '<NULL>'.
    QString rigaCol(const QString& tabella, const QString& chiave, qint64 doc, int nriga, const QString& col)
    {
        return val(QStringLiteral("SELECT COALESCE(CAST(%1 AS VARCHAR(30)), '<NULL>') FROM %2 WHERE %3 = %4 AND NRIGA = %5")
                       .arg(col, tabella, chiave, QString::number(doc), QString::number(nriga)));
    }
    QString rifMovMag(qint64 nota, int nriga) { return rigaCol("RIGHEDDT", "CODICEDOCUMENTO", nota, nriga, "RIFMOVMAG"); }

    // A full recalculation of the articles in the warehouse, committed.
    void ricalcola(int magazzino, const QStringList& codici)
    {
        warf::TTabXForm* ctx = *elab().SlotContesto;
        // The recalculation gets a transaction of its own, committed at the end so that the
        // figures can be read by the checks that follow.
        plat::Transaction tr(&ctx->IBDatabase1);
        tr.start();
        warf::TRicalcolatoreProgressivi r(nullptr, ctx, &tr);
        // The opening valid today is chosen first; the articles added next are recalculated within
        // it, each with an empty extension.
        r.ImpostaAperturaAllaData(magazzino, QDateTime(QDate::currentDate(), QTime(0, 0)));
        for (const QString& c : codici) r.AggiungiArticolo(c, QString());
        r.EseguiRicalcolo(false);
        tr.commit();
    }
    // Puts present, sold and purchased quantities in one text, with ';' between progressive rows.
    // Comparing texts therefore catches a change in any of the three figures and also a second row
    // for the same article.
    QString progressivi(int magazzino, const QString& codice)
    {
        return val(QStringLiteral("SELECT LIST(CAST(QUANTITAPRESENTE AS VARCHAR(20)) || '/' || CAST(QVENDUTA AS VARCHAR(20)) || "
                                  "'/' || CAST(QACQUISTATA AS VARCHAR(20)), ';') FROM PROGMAG WHERE MAGAZZINO = %1 AND "
                                  "CODICE = '%2'")
                       .arg(magazzino)
                       .arg(codice));
    }
};

TEST_F(StockUnloads, ANoteRowBecomesOneMovementAndTheNoteIsMoved)
{
    const qint64 nota = this->nota(false, "125");
    // Later checks and messages name the note as 9, which holds as long as the first note made in
    // a fresh archive gets this id.
    ASSERT_EQ(nota, 9);
    // The price takes all three discounts: 10 less 10 %, 10 % and 50 %.
    rigaNota(nota, 1, "ART1", 3, 10, "SCONTO = 10, SCONTO2 = 10, SCONTO3 = 50");
    plat::ScriptedMessages messaggi;
    ASSERT_TRUE(elab().ScaricaArticoliDDTC(id(nota)));
    EXPECT_TRUE(messaggi.shown().empty());

    EXPECT_EQ(movimenti(nota), 1);
    // Each discount is taken on what the one before left: 10 becomes 9, then 8.1, then 4.05. Their
    // sum, 70 %, would give 3.
    EXPECT_EQ(movimento(nota, "PREZZO"), "4.0500");
    EXPECT_EQ(movimento(nota, "QUANTITA"), "3.000");
    EXPECT_EQ(movimento(nota, "NOMEOPERAZIONE"), "DDT 125");
    EXPECT_EQ(movimento(nota, "RIFNRIGADOC"), "1");
    EXPECT_EQ(movimento(nota, "CAUSALE"), "VEN");
    EXPECT_EQ(movimento(nota, "MAGAZZINO"), "12");
    EXPECT_EQ(movimento(nota, "CODICECLIENTE"), "1000");
    // An article without an extension is stored with NULL here, not with an empty text.
    EXPECT_EQ(movimento(nota, "ESTENSIONECODICEART"), "<NULL>");
    // Movement and row point at each other: RIFNRIGADOC names the row, and the row's RIFMOVMAG
    // names the movement.
    EXPECT_EQ(rifMovMag(nota, 1), movimento(nota, "ID"));
    EXPECT_EQ(val(QStringLiteral("SELECT SCARICATO FROM DDT WHERE ID = 9")), "12");
    // Nothing was in stock, and the unload is not refused for that: the present quantity goes to
    // -3.
    EXPECT_DOUBLE_EQ(presente(12, "ART1"), -3);
}

// Rows that do not qualify are passed over without a message while the rest of the note is moved.
// If none is left the unload answers False and the note stays at SCARICATO 0.
TEST_F(StockUnloads, OnlyStockRowsOfLiveArticlesAreMoved)
{
    sql("INSERT INTO ANAMAG (ID, CODICE, DESCRIZIONE1, STATUS) VALUES (GEN_ID(IDANAMAGCOUNTER, 1), 'SOSP', 'Sospeso', 2)");
    const qint64 nota = this->nota(false);
    rigaNota(nota, 1, "ART1", 0, 10);                               // quantity 0
    rigaNota(nota, 2, "NONCE", 1, 10);                              // not in the register
    rigaNota(nota, 3, "SOSP", 1, 10);                               // STATUS 2
    rigaNota(nota, 4, "ART1", 1, 10, "NOTE = 'x <singDaEscl> y'");  // excluded on a note
    rigaNota(nota, 5, "ART2", 2, 10);
    plat::ScriptedMessages messaggi;
    ASSERT_TRUE(elab().ScaricaArticoliDDTC(id(nota)));
    EXPECT_EQ(movimenti(nota), 1);
    // Row 5 is the survivor: each of the four before it fails on a different condition.
    EXPECT_EQ(movimento(nota, "RIFNRIGADOC"), "5");
    EXPECT_EQ(rifMovMag(nota, 4), "<NULL>");

    // The same exclusion mark moves on an incoming note and on a receipt.
    const qint64 carico = this->nota(true);
    // The mark excludes a row on outgoing notes only; here and on the receipt below the same text
    // changes nothing.
    rigaDoc("RIGHEDDTCAR", "CODICEDOCUMENTO", carico, 1, "ART1", 1, 10, "NOTE = '<singDaEscl>'");
    EXPECT_TRUE(elab().ScaricaArticoliDDTF(id(carico)));
    EXPECT_EQ(movimenti(carico, "DCAR1"), 1);
    const qint64 corr = testata("CORRISP", "IDCORRISPCOUNTER", "CO1", "COR");
    rigaDoc("RCORRISP", "CODICEDOCUMENTO", corr, 1, "ART1", 1, 10, "NOTE = '<singDaEscl>'");
    EXPECT_TRUE(elab().ScaricaArticoliCorrisp(id(corr)));
    EXPECT_EQ(movimenti(corr, "CO1"), 1);
    EXPECT_EQ(movimento(corr, "CODICEFORNITORE", "CO1"), "<NULL>");
    EXPECT_TRUE(messaggi.shown().empty());

    // A note of such rows only: False, silently, nothing written.
    const qint64 vuota = this->nota(false);
    rigaNota(vuota, 1, "ART1", 0, 10);
    rigaNota(vuota, 2, "SOSP", 1, 10);
    // False without a message means that there was nothing to move, unlike the refusals tested
    // further on, which explain themselves.
    EXPECT_FALSE(elab().ScaricaArticoliDDTC(id(vuota)));
    EXPECT_TRUE(messaggi.shown().empty());
    EXPECT_EQ(movimenti(vuota), 0);
    EXPECT_EQ(val(QStringLiteral("SELECT SCARICATO FROM DDT WHERE ID = %1").arg(vuota)), "0");
}

// A movement of the note written before its unload (by hand, through the
// movement window) is never linked to a row: each row takes the movement
// its unload wrote, and a row the unload does not move keeps its link.
TEST_F(StockUnloads, RowsAreLinkedOnlyToTheMovementsOfTheirUnload)
{
    const qint64 nota = this->nota(false);
    rigaNota(nota, 1, "ART1", 0, 10);  // quantity 0: not moved
    rigaNota(nota, 2, "ART2", 2, 10);
    // This movement claims row 1 of the note, so a link made by looking up document and row number
    // alone would wrongly attach it.
    sql(QStringLiteral("INSERT INTO MOVMAG (ID, MAGAZZINO, CAUSALE, DATA, RIFIDDOC, RIFNRIGADOC, CODICEARTICOLO, QUANTITA) "
                       "VALUES (GEN_ID(IDMOVMAGCOUNTER, 1), 12, 'VEN', '2024-07-01', %1, 1, 'ART1', 1)")
            .arg(nota));
    plat::ScriptedMessages messaggi;
    ASSERT_TRUE(elab().ScaricaArticoliDDTC(id(nota)));
    // Row 1 was not moved, hence its link stays NULL although a movement bearing its number
    // exists.
    EXPECT_EQ(rifMovMag(nota, 1), "<NULL>");
    EXPECT_EQ(rifMovMag(nota, 2), val(QStringLiteral("SELECT ID FROM MOVMAG WHERE RIFIDDOC = %1 AND RIFNRIGADOC = 2").arg(nota)));
    EXPECT_TRUE(messaggi.shown().empty());
}

// A row with no article code and quantity 0 is still moved when its description opens with a kit
// tag: the article is read from inside the tag and the quantity from the text after it. Both the
// special tags and the kits must be enabled for this.
TEST_F(StockUnloads, KitHeadsMoveTheKitTheyNameWhenSpecialTagsAreOn)
{
    struct Caso {
        const char* nome;
        bool tagSpeciali;
        const char* disabilita;
        const char* quantita;
        int movimenti;
        const char* quantitaMossa;
    };
    // In the first case ART1 moves 12 pieces. Text with a decimal comma does not stop the
    // movement, which is written with quantity 0. The last two cases each switch off one of the
    // two conditions and expect no movement.
    const Caso casi[] = {
        {"digits", true, "", "12", 1, "12.000"},
        {"decimal comma", true, "", "1,5", 1, "0.000"},
        {"tags off", false, "", "12", 0, nullptr},
        {"kits disabled", true, "1", "12", 0, nullptr},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // All cases share one archive, so a setting written by an earlier case has to be removed
        // before the next starts.
        sql("DELETE FROM TABX WHERE NOME = 'DisabilitaDistinteDDT'");
        if (*c.disabilita) impostazione("DisabilitaDistinteDDT", c.disabilita);
        elab();
        nuovaVista();
        // The tags are switched on the documents module itself, unlike the kit setting, which is
        // kept in TABX.
        documenti->AbilitaTagSpecialiDistinte = c.tagSpeciali;
        const qint64 nota = this->nota(false);
        rigaNota(nota, 1, "", 0, 10,
                 QStringLiteral("DESCRIZIONE = '<**ART1           *   **>%1'").arg(QString::fromLatin1(c.quantita)));
        plat::ScriptedMessages messaggi;
        EXPECT_EQ(elab().ScaricaArticoliDDTC(id(nota)), c.movimenti > 0);
        EXPECT_EQ(movimenti(nota), c.movimenti);
        // Cases without a movement carry a null pointer here, as there would be nothing to read.
        if (c.quantitaMossa) {
            EXPECT_EQ(movimento(nota, "CODICEARTICOLO"), "ART1");
            EXPECT_EQ(movimento(nota, "ESTENSIONECODICEART"), "<NULL>");
            EXPECT_EQ(movimento(nota, "QUANTITA"), c.quantitaMossa);
        }
    }
}

// DADDT = 1 marks an invoice row copied from a note. A sales invoice leaves such a row out, while
// a purchase invoice moves it and resets the mark.
TEST_F(StockUnloads, InvoiceRowsCopiedFromNotesMoveOnlyOnPurchaseInvoices)
{
    const qint64 ft = testata("FATTURE", "IDFATTURECOUNTER", "FT1", "FTV");
    rigaDoc("RIGHE", "CODICEFATTURA", ft, 1, "ART1", 1, 10, "DADDT = 1");
    rigaDoc("RIGHE", "CODICEFATTURA", ft, 2, "ART2", 1, 10);
    const qint64 ftc = testata("FATTURECAR", "IDFATTURECARCOUNTER", "FTA1", "FTA");
    rigaDoc("RIGHEFATTURECAR", "CODICEFATTURA", ftc, 1, "ART1", 1, 10, "DADDT = 1");
    plat::ScriptedMessages messaggi;
    ASSERT_TRUE(elab().ScaricaArticoliFATTC(id(ft)));
    EXPECT_EQ(movimenti(ft, "FT1"), 1);
    // Row 1 came from a note and is skipped, so the single movement belongs to row 2.
    EXPECT_EQ(movimento(ft, "RIFNRIGADOC", "FT1"), "2");
    EXPECT_EQ(movimento(ft, "NOMEOPERAZIONE", "FT1"), "FT. 7");
    // The skipped row keeps its mark; compare the purchase invoice below, whose moved row goes to
    // 0.
    EXPECT_EQ(rigaCol("RIGHE", "CODICEFATTURA", ft, 1, "DADDT"), "1");
    ASSERT_TRUE(elab().ScaricaArticoliFATTF(id(ftc)));
    EXPECT_EQ(movimenti(ftc, "FTA1"), 1);
    EXPECT_EQ(rigaCol("RIGHEFATTURECAR", "CODICEFATTURA", ftc, 1, "DADDT"), "0");
    EXPECT_TRUE(messaggi.shown().empty());
}

// Four ways to fail, each in its own block on the same note: no causal, no warehouse, an error
// while writing, an unknown id. Every block that alters the set-up for a refusal restores it,
// because the next must fail for its own reason.
TEST_F(StockUnloads, RefusalsAndFailuresLeaveNothingWritten)
{
    const qint64 nota = this->nota(false);
    for (int n = 1; n <= 4; ++n) rigaNota(nota, n, "ART1", 1, 10);
    {
        sql("UPDATE TIPIDOC SET CAUMAG = NULL WHERE TIPODOCUMENTO = 'DDTV'");
        plat::ScriptedMessages messaggi;
        EXPECT_FALSE(elab().ScaricaArticoliDDTC(id(nota)));
        // The message names both the document type and the id, so the user knows which setting to
        // complete.
        EXPECT_EQ(messaggi.texts(),
                  QStringList{"Causale movimentazione magazzino non impostata nel tipo documento \"DDTV\" (ID DDT 9)."});
        EXPECT_EQ(movimenti(nota), 0);
        sql("UPDATE TIPIDOC SET CAUMAG = 'VEN' WHERE TIPODOCUMENTO = 'DDTV'");
    }
    {
        // No warehouse on the line and none chosen by the user: a note
        // "moved" into warehouse 0 would keep SCARICATO 0 and be moved again.
        sql("UPDATE LINEE SET MAGAZZINOCOLLEGATO = NULL WHERE NOME = 'DDT1'");
        // The user's current warehouse is the fallback when the line has none. It is kept aside
        // and put back after the check.
        const QString corrente = elab().Magazzino()->MagazzinoCorrente;
        elab().Magazzino()->MagazzinoCorrente = QStringLiteral("0");
        plat::ScriptedMessages messaggi;
        EXPECT_FALSE(elab().ScaricaArticoliDDTC(id(nota)));
        EXPECT_EQ(messaggi.texts(), QStringList{"Magazzino non impostato: collegare un magazzino alla linea del documento "
                                                "o scegliere il magazzino corrente (ID DDT 9)."});
        EXPECT_EQ(movimenti(nota), 0);
        EXPECT_EQ(val(QStringLiteral("SELECT SCARICATO FROM DDT WHERE ID = 9")), "0");
        elab().Magazzino()->MagazzinoCorrente = corrente;
        sql("UPDATE LINEE SET MAGAZZINOCOLLEGATO = 12 WHERE NOME = 'DDT1'");
    }
    {
        sql("CREATE EXCEPTION MOVIMENTO_RIFIUTATO 'terzo movimento rifiutato'");
        // The trigger refuses the movement of row 3 while rows 1, 2 and 4 would be accepted, so a
        // partial write would leave visible traces in the tables checked below.
        sql("CREATE TRIGGER MOVMAG_TERZO FOR MOVMAG BEFORE INSERT AS BEGIN "
            "IF (NEW.RIFNRIGADOC = 3) THEN EXCEPTION MOVIMENTO_RIFIUTATO; END");
        plat::ScriptedMessages messaggi;
        EXPECT_FALSE(elab().ScaricaArticoliDDTC(id(nota)));
        ASSERT_EQ(messaggi.shown().size(), 1u);
        EXPECT_TRUE(messaggi.texts()[0].startsWith("Errore interno durante lo scarico dell'ID DDT 9\r"));
        // The database's own text follows the heading, so the cause reaches the user.
        EXPECT_TRUE(messaggi.texts()[0].contains("terzo movimento rifiutato"));
        // Counted over the whole table, with no filter on the note, to catch a movement left
        // without its reference as well.
        EXPECT_EQ(val("SELECT COUNT(*) FROM MOVMAG"), "0");
        EXPECT_EQ(rifMovMag(nota, 1), "<NULL>");
        EXPECT_EQ(rifMovMag(nota, 2), "<NULL>");
        // The progressives belong to the same all-or-nothing work: not even an empty row for the
        // article may remain.
        EXPECT_EQ(val("SELECT COUNT(*) FROM PROGMAG WHERE MAGAZZINO = 12"), "0");
        EXPECT_EQ(val(QStringLiteral("SELECT SCARICATO FROM DDT WHERE ID = 9")), "0");
    }
    {
        // An id no header holds.
        plat::ScriptedMessages messaggi;
        // A missing header is treated as an internal error with a message, not as a note with
        // nothing to move.
        EXPECT_FALSE(elab().ScaricaArticoliDDTC("4711"));
        ASSERT_EQ(messaggi.shown().size(), 1u);
        EXPECT_TRUE(messaggi.texts()[0].startsWith("Errore interno durante lo scarico dell'ID DDT 4711\r"));
    }
}

// Refused because another user holds the note, or the progressive row of
// its article: told so, never with the engine's text.
TEST_F(StockUnloads, AnUnloadRefusedByAnotherUsersWorkSaysSo)
{
    // With the setting on, the departure check has a date to write on the note and therefore meets
    // the lock held on its header.
    sql("INSERT INTO TABX (CODICE, NOME, TESTO) VALUES (GEN_ID(CODICETABXCOUNTER, 1), 'CriteriDataPartenza', '1')");
    const qint64 prima = this->nota(false);
    rigaNota(prima, 1, "ART1", 1, 10);
    const qint64 nota = this->nota(false);
    rigaNota(nota, 1, "ART1", 1, 10);
    // Unloading another note first creates the progressive row of ART1 in warehouse 12. Without it
    // the second case's UPDATE would find no row to hold.
    ASSERT_TRUE(elab().ScaricaArticoliDDTC(id(prima)));
    plat::Database db;
    testing_support::ApriArchivioProva(db, inst.companyArchive());
    struct Caso {
        const char* nome;
        const char* blocco;
        std::function<bool()> operazione;
        QString messaggio;
    };
    // The part "AND %1 > 0" does not narrow the second UPDATE, since ids are positive; it gives
    // the statement a place for the note's id, so that one arg call serves both cases.
    const Caso casi[] = {
        {"the departure date", "UPDATE DDT SET NDOCUMENTO = NDOCUMENTO WHERE ID = %1",
         [&] { return elab().CheckDataPartenzaDDT(id(nota)); },
         QStringLiteral("Il documento ID DDT %1 è in elaborazione da parte di un altro utente: riprovare al termine.").arg(nota)},
        {"the progressive row", "UPDATE PROGMAG SET UBICAZIONE = UBICAZIONE WHERE MAGAZZINO = 12 AND CODICE = 'ART1' AND %1 > 0",
         [&] { return elab().ScaricaArticoliDDTC(id(nota)); },
         QStringLiteral("Il documento ID DDT %1 non è stato movimentato: un altro utente sta movimentando gli stessi articoli. "
                        "Riprovare al termine.")
             .arg(nota)},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        plat::Transaction altra(&db);
        // A concurrency transaction with nowait fails at once on a conflict of its own instead of
        // hanging the test.
        altra.params = QStringList{"isc_tpb_concurrency", "isc_tpb_nowait"};
        altra.start();
        plat::Statement blocco(&db, &altra);
        blocco.setSql(QString::fromLatin1(c.blocco).arg(nota));
        // An update that sets a column to its own value still holds the row until its transaction
        // ends.
        blocco.execQuery();
        plat::ScriptedMessages messaggi;
        EXPECT_FALSE(c.operazione());
        EXPECT_EQ(messaggi.texts(), QStringList{c.messaggio});
        // Releases the row before the next case, which needs it free to fail on its own lock.
        altra.rollback();
        EXPECT_EQ(movimenti(nota), 0);
    }
}

// Which failures are another user's work on the same rows.
TEST(ConflittiUnload, RowsHeldAndTheProgressiveRowJustMadeAreAnotherUsersWork)
{
    struct Caso {
        long codice;
        const char* testo;
        bool altroUtente;
    } casi[] = {
        {335544345L, "lock conflict on no wait transaction", true},
        {335544336L, "deadlock", true},
        {335544451L, "update conflicts with concurrent update", true},
        {335544665L, "violation of PRIMARY or UNIQUE KEY constraint \"PROGMAG_CHIAVE\" on table \"PROGMAG\"", true},
        {335544349L, "attempt to store duplicate value (visible to active transactions) in unique index \"PROGMAG_CHIAVE\"", true},
        {335544665L, "violation of PRIMARY or UNIQUE KEY constraint \"MOVMAG_PK\" on table \"MOVMAG\"", false},
        {335544517L, "exception 1", false},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(warf::TElaborazioneBatch::ConflittoConAltroUtente(plat::DbError(QString::fromLatin1(c.testo), c.codice)),
                  c.altroUtente)
            << c.testo;
    // An exception that does not come from the database is never taken for a conflict, whatever
    // its text.
    EXPECT_FALSE(warf::TElaborazioneBatch::ConflittoConAltroUtente(std::runtime_error("altro")));
}

// The tag is found in any letter case and anywhere in the text, accepts comma or point as decimal
// sign and may lack its closing bracket. Absent tags and unreadable values give 0, the same as a
// written 0, so the caller can't tell these apart.
TEST(ChargesPercentage, ReadFromTheValueTagOfANote)
{
    const std::pair<const char*, double> casi[] = {
        {"<PercOneri=12,50>", 12.5}, {"riga\r<perconeri=3.5>", 3.5}, {"<PercOneri=abc>", 0},
        {"", 0},                     {"<PERCONERI=7", 7},             {"<PercOneri=0>", 0},
    };
    for (const auto& [testo, atteso] : casi) EXPECT_DOUBLE_EQ(warf::TDataModuleVelmoElab::LeggiPercOneri(testo), atteso) << testo;
}

// Covers what an incoming movement takes from its document: charges from the row or else from the
// header, the order movement from the row, and the date from the arrival of the goods when the
// setting is on.
TEST_F(StockUnloads, IncomingNotesCarryTheirChargesOrderMovementAndDate)
{
    impostazione("CriteriDataArrivo", "1");
    const qint64 nota = this->nota(true);
    // The header's 3.5 is the fallback for rows without charges of their own; the arrival date
    // differs from the document's, so the one used can be recognised.
    sql(QStringLiteral("UPDATE DDTCAR SET NOTE = '<perconeri=3.5>', DATAARRIVOMERCE = '2024-07-05' WHERE ID = %1").arg(nota));
    rigaDoc("RIGHEDDTCAR", "CODICEDOCUMENTO", nota, 1, "ART1", 1, 10, "NOTE = '<PercOneri=12,50>', RIFMOVORD = 77");
    rigaDoc("RIGHEDDTCAR", "CODICEDOCUMENTO", nota, 2, "ART1", 1, 10);
    rigaDoc("RIGHEDDTCAR", "CODICEDOCUMENTO", nota, 3, "ART1", 1, 10, "NOTE = '<PercOneri=0>'");
    plat::ScriptedMessages messaggi;
    ASSERT_TRUE(elab().ScaricaArticoliDDTF(id(nota)));
    EXPECT_EQ(movimento(nota, "PERCONERI", "DCAR1", 1), "12.5000");
    EXPECT_EQ(movimento(nota, "PERCONERI", "DCAR1", 2), "3.5000");
    // A row tag of 0 counts as no tag: row 3 takes the header's 3.5 exactly like row 2, which has
    // no tag.
    EXPECT_EQ(movimento(nota, "PERCONERI", "DCAR1", 3), "3.5000");
    EXPECT_EQ(movimento(nota, "RIFMOVORD", "DCAR1", 1), "77");
    // Purchase price stays NULL on an incoming movement; it is the outgoing ones that take it from
    // the progressive row.
    EXPECT_EQ(movimento(nota, "PREZZOACQUISTO", "DCAR1", 1), "<NULL>");
    EXPECT_EQ(movimento(nota, "DATA", "DCAR1"), "2024-07-05");
    EXPECT_EQ(movimento(nota, "NOMEOPERAZIONE", "DCAR1"), "DDTCAR. 1");
    // Incoming notes of this line move warehouse 1, hence 1 here where outgoing notes show 12.
    EXPECT_EQ(val(QStringLiteral("SELECT SCARICATO FROM DDTCAR WHERE ID = %1").arg(nota)), "1");

    // No tag anywhere: NULL; the setting off: the document date; the
    // personalisation model keeps SCARICATO.
    sql("DELETE FROM TABX WHERE NOME = 'CriteriDataArrivo'");
    impostazione("ModelloPersonalizzazioni", "KELV2012");
    nuovaVista();
    const qint64 altra = this->nota(true);
    sql(QStringLiteral("UPDATE DDTCAR SET DATAARRIVOMERCE = '2024-07-05' WHERE ID = %1").arg(altra));
    rigaDoc("RIGHEDDTCAR", "CODICEDOCUMENTO", altra, 1, "ART1", 1, 10);
    ASSERT_TRUE(elab().ScaricaArticoliDDTF(id(altra)));
    EXPECT_EQ(movimento(altra, "PERCONERI", "DCAR1"), "<NULL>");
    EXPECT_EQ(movimento(altra, "DATA", "DCAR1"), "2024-07-01");
    // Under this model SCARICATO stays 0 even though the movement was written, as the count below
    // shows, so the column can't be used there to know whether a note was moved.
    EXPECT_EQ(val(QStringLiteral("SELECT SCARICATO FROM DDTCAR WHERE ID = %1").arg(altra)), "0");
    EXPECT_EQ(movimenti(altra, "DCAR1"), 1);
    EXPECT_TRUE(messaggi.shown().empty());
}

// A note's movements may lie in more than one warehouse. The cancellation must find them by
// document and recalculate every warehouse touched, not just the one in SCARICATO.
TEST_F(StockUnloads, CancellingTakesBackEveryMovementAndRecalculatesEachWarehouse)
{
    const qint64 nota = this->nota(false);
    rigaNota(nota, 1, "ART1", 3, 10);
    rigaNota(nota, 2, "ART2", 1, 10);
    plat::ScriptedMessages messaggi;
    ASSERT_TRUE(elab().ScaricaArticoliDDTC(id(nota)));
    // A movement of the note in warehouse 2, with its progressive computed.
    sql(QStringLiteral("INSERT INTO MOVMAG (ID, MAGAZZINO, CAUSALE, DATA, CODICEARTICOLO, QUANTITA, RIFIDDOC, RIFLINEADOC, "
                       "RIFNRIGADOC) VALUES (GEN_ID(IDMOVMAGCOUNTER, 1), 2, 'VEN', '2024-07-01', 'ART2', 4, %1, 'DDT1', 2)")
            .arg(nota));
    // Brings warehouse 2 to -4 beforehand: without this its progressive would show no quantity to
    // take back, and the 0 expected after the cancellation would prove nothing.
    ricalcola(2, {"ART2"});
    ASSERT_DOUBLE_EQ(presente(2, "ART2"), -4);

    ASSERT_TRUE(elab().AnnullaScaricaArticoliDDTC(id(nota)));
    EXPECT_TRUE(messaggi.shown().empty());
    EXPECT_EQ(movimenti(nota), 0);
    EXPECT_EQ(val(QStringLiteral("SELECT SCARICATO FROM DDT WHERE ID = 9")), "0");
    EXPECT_EQ(rifMovMag(nota, 1), "<NULL>");
    EXPECT_EQ(rifMovMag(nota, 2), "<NULL>");
    EXPECT_DOUBLE_EQ(presente(12, "ART1"), 0);
    // Warehouse 2 is not the note's own, so this 0 shows that its progressive was recalculated
    // too.
    EXPECT_DOUBLE_EQ(presente(2, "ART2"), 0);

    // Nothing left to take back: False, silently.
    EXPECT_FALSE(elab().AnnullaScaricaArticoliDDTC(id(nota)));
    EXPECT_TRUE(messaggi.shown().empty());
}

// The other user holds one movement of two. Deleting the free one and stopping there would leave
// the note half cancelled, so the whole cancellation must be undone.
TEST_F(StockUnloads, AMovementLockedByAnotherUserStopsTheCancellationWhole)
{
    const qint64 nota = this->nota(false);
    rigaNota(nota, 1, "ART1", 1, 10);
    rigaNota(nota, 2, "ART2", 1, 10);
    ASSERT_TRUE(elab().ScaricaArticoliDDTC(id(nota)));

    plat::Database db;
    testing_support::ApriArchivioProva(db, inst.companyArchive());
    plat::Transaction altra(&db);
    altra.params = QStringList{"isc_tpb_concurrency", "isc_tpb_nowait"};
    altra.start();
    plat::Statement blocco(&db, &altra);
    // Writing INFO1 is enough to hold the movement of ART2; the one of ART1 stays free.
    blocco.setSql("UPDATE MOVMAG SET INFO1 = 'occupato' WHERE CODICEARTICOLO = 'ART2'");
    blocco.execQuery();

    plat::ScriptedMessages messaggi;
    EXPECT_FALSE(elab().AnnullaScaricaArticoliDDTC(id(nota)));
    ASSERT_EQ(messaggi.shown().size(), 1u);
    EXPECT_TRUE(messaggi.texts()[0].startsWith("Errore interno durante l'annullamento scarico dell'ID DDT 9\r"));
    // The message must be longer than its heading, that is, it must carry a cause; the wording of
    // the cause is not fixed here.
    EXPECT_GT(messaggi.texts()[0].size(), QString("Errore interno durante l'annullamento scarico dell'ID DDT 9\r").size());
    altra.rollback();
    // Both movements remain, including the free one, and the header below still names warehouse
    // 12.
    EXPECT_EQ(movimenti(nota), 2);
    EXPECT_EQ(val(QStringLiteral("SELECT SCARICATO FROM DDT WHERE ID = 9")), "12");
}

// Unloads and cancellations keep the progressives up to date step by step; the result must equal
// what a full recalculation gives from the movements alone. A cancellation that left something
// behind would show as a difference after the second unload.
TEST_F(StockUnloads, ProgressivesEqualAFullRecalculationAfterUnloadCancelAndUnload)
{
    const qint64 nota = this->nota(false);
    rigaNota(nota, 1, "ART1", 3, 10);
    rigaNota(nota, 2, "ART2", 2, 10);
    rigaNota(nota, 3, "ART1", 1, 10);
    plat::ScriptedMessages messaggi;
    ASSERT_TRUE(elab().ScaricaArticoliDDTC(id(nota)));
    ASSERT_TRUE(elab().AnnullaScaricaArticoliDDTC(id(nota)));
    ASSERT_TRUE(elab().ScaricaArticoliDDTC(id(nota)));
    EXPECT_TRUE(messaggi.shown().empty());
    EXPECT_EQ(movimenti(nota), 3);

    // The figures are kept before ricalcola rewrites the rows, otherwise the comparison would be
    // of the recalculation with itself.
    const QString art1 = progressivi(12, "ART1"), art2 = progressivi(12, "ART2");
    // Rows 1 and 3 share the article: 3 and 1 pieces add up to -4 in one progressive.
    EXPECT_DOUBLE_EQ(presente(12, "ART1"), -4);
    EXPECT_DOUBLE_EQ(presente(12, "ART2"), -2);
    ricalcola(12, {"ART1", "ART2"});
    EXPECT_EQ(progressivi(12, "ART1"), art1);
    EXPECT_EQ(progressivi(12, "ART2"), art2);
}

} // namespace

// An archive whose progressive rows could not be merged keeps a plain key
// and may hold two rows of one article: each note row is still moved once,
// with the purchase price of the row the recalculation reads (the lowest ID).
TEST_F(StockUnloads, TwoProgressiveRowsOfOneArticleStillMoveEachNoteRowOnce)
{
    // The index is made again under the same name but without uniqueness, which lets the two rows
    // of ART1 below be stored.
    sql(QStringLiteral("DROP INDEX PROGMAG_CHIAVE"));
    sql(QStringLiteral("CREATE INDEX PROGMAG_CHIAVE ON PROGMAG (MAGAZZINO, IDAPERTURA, CODICE, ESTENSIONE)"));
    // Rows 901 and 902 get average prices 5 and 10, so the purchase price on the movement reveals
    // which of them was read.
    for (int i : {1, 2})
        sql(QStringLiteral("INSERT INTO PROGMAG (ID, MAGAZZINO, IDAPERTURA, CODICE, PREZZOMEDIO) VALUES (%1, 12, 0, 'ART1', %2)")
                .arg(900 + i)
                .arg(i * 5));
    const qint64 nota = this->nota(false, "126");
    rigaNota(nota, 1, "ART1", 3, 10);
    rigaNota(nota, 2, "ART1", 1, 10);
    plat::ScriptedMessages messaggi;
    ASSERT_TRUE(elab().ScaricaArticoliDDTC(id(nota)));
    EXPECT_EQ(movimenti(nota), 2);
    // 5.0000 is the price of row 901, the lower ID, for both note rows.
    for (int nriga : {1, 2}) EXPECT_EQ(movimento(nota, "PREZZOACQUISTO", QStringLiteral("DDT1"), nriga), "5.0000") << nriga;
}

// The article's progressive row gives an outgoing movement its purchase
// price and, with "AbilitaStoMovMagUbicaz" on, the location a row lacks;
// an incoming movement takes only the location from it.
TEST_F(StockUnloads, TheProgressiveRowGivesThePurchasePriceAndByTheSettingTheLocation)
{
    struct Caso {
        bool carico;
        const char* impostazione;
        const char* ubicazione;   // of the row without one
        const char* prezzoAcquisto;
    } casi[] = {
        {false, "1", "SCAFFALE", "5.0000"},
        {false, "0", "<NULL>", "5.0000"},
        {true, "1", "SCAFFALE", "<NULL>"},
        {true, "0", "<NULL>", "<NULL>"},
    };
    plat::ScriptedMessages messaggi;
    for (const Caso& c : casi) {
        // The row as each case finds it (the recalculation of the case
        // before wrote its own figures): outgoing notes move warehouse 12,
        // incoming ones warehouse 1, whose newest opening is 3.
        sql(QStringLiteral("DELETE FROM PROGMAG WHERE CODICE = 'ART1'"));
        sql(QStringLiteral("INSERT INTO PROGMAG (ID, MAGAZZINO, IDAPERTURA, CODICE, PREZZOMEDIO, UBICAZIONE) VALUES "
                           "(901, %1, %2, 'ART1', 5, 'SCAFFALE')")
                .arg(c.carico ? 1 : 12)
                .arg(c.carico ? 3 : 0));
        sql(QStringLiteral("DELETE FROM TABX WHERE NOME = 'AbilitaStoMovMagUbicaz'"));
        impostazione("AbilitaStoMovMagUbicaz", c.impostazione);
        nuovaVista();
        const QString caso = QStringLiteral("%1 %2").arg(c.carico ? "DDTCAR" : "DDT", c.impostazione);
        const qint64 nota = this->nota(c.carico);
        const QString righe = c.carico ? QStringLiteral("RIGHEDDTCAR") : QStringLiteral("RIGHEDDT");
        const QString linea = c.carico ? QStringLiteral("DCAR1") : QStringLiteral("DDT1");
        rigaDoc(righe, "CODICEDOCUMENTO", nota, 1, "ART1", 1, 10);
        // A location written on the row wins in all four cases, whatever the setting.
        rigaDoc(righe, "CODICEDOCUMENTO", nota, 2, "ART1", 1, 10, "UBICAZIONE = 'BANCO'");
        ASSERT_TRUE(c.carico ? elab().ScaricaArticoliDDTF(id(nota)) : elab().ScaricaArticoliDDTC(id(nota))) << qPrintable(caso);
        EXPECT_EQ(movimento(nota, "UBICAZIONE", linea, 1), c.ubicazione) << qPrintable(caso);
        EXPECT_EQ(movimento(nota, "UBICAZIONE", linea, 2), "BANCO") << qPrintable(caso);
        // The price does not depend on the setting: outgoing notes take 5, incoming ones NULL in
        // both states.
        EXPECT_EQ(movimento(nota, "PREZZOACQUISTO", linea, 1), c.prezzoAcquisto) << qPrintable(caso);
        // Taking the note back leaves no movement of ART1 for the next case, whose figures start
        // from the row it inserts.
        ASSERT_TRUE(c.carico ? elab().AnnullaScaricaArticoliDDTF(id(nota)) : elab().AnnullaScaricaArticoliDDTC(id(nota)))
            << qPrintable(caso);
    }
    EXPECT_TRUE(messaggi.shown().empty());
}

// The module keeps its recalculation engine from one job to the next: a
// recalculation setting changed between two unloads applies to the second,
// whose progressive row is the one a full recalculation gives.
TEST_F(StockUnloads, ARecalculationSettingChangedBetweenTwoUnloadsAppliesToTheSecond)
{
    plat::ScriptedMessages messaggi;
    const qint64 prima = this->nota(false, "127");
    rigaNota(prima, 1, "ART1", 3, 10);
    ASSERT_TRUE(elab().ScaricaArticoliDDTC(id(prima)));
    EXPECT_DOUBLE_EQ(presente(12, "ART1"), -3);

    // Sales become the closing causal: the totals leave them out.
    impostazione("CausaleChiusura", "VEN");
    nuovaVista();
    const qint64 seconda = this->nota(false, "128");
    rigaNota(seconda, 1, "ART1", 2, 10);
    ASSERT_TRUE(elab().ScaricaArticoliDDTC(id(seconda)));
    // An engine still working with the former setting would give -5, that is 3 and 2 pieces sold.
    EXPECT_DOUBLE_EQ(presente(12, "ART1"), 0);
    const QString dopo = progressivi(12, "ART1");
    ricalcola(12, {"ART1"});
    // The full recalculation uses a new engine, which reads the setting afresh; equal texts show
    // that the kept engine applied it too.
    EXPECT_EQ(progressivi(12, "ART1"), dopo);
    EXPECT_TRUE(messaggi.shown().empty());
}

// An unload and its cancellation read their settings, the warehouse's
// opening and its sub-warehouse kind on their own transaction: the
// context's main transaction, ended as after a click, is not started
// again (each start and end of it is a page written to disk), and a
// setting still rules the run (the goods' date for the movement).
TEST_F(StockUnloads, AnUnloadAndItsCancellationStartNoTransactionForTheirReads)
{
    plat::ScriptedMessages messaggi;
    impostazione("CriteriDataPartenza", "1");
    const qint64 nota = this->nota(false, "129");
    sql(QStringLiteral("UPDATE DDT SET DATAPARTENZAMERCE = '2024-07-20' WHERE ID = %1").arg(nota));
    rigaNota(nota, 1, "ART1", 3, 10);
    warf::TTabXForm& ctx = *elab().Contesto();
    // Preparing the note may have left the main transaction open; it is ended here so that the
    // state found later comes from the unload.
    if (ctx.IBTransaction1.inTransaction()) ctx.IBTransaction1.commit();

    ASSERT_TRUE(elab().ScaricaArticoliDDTC(id(nota)));
    EXPECT_FALSE(ctx.IBTransaction1.inTransaction());
    // The document's own date would appear if the setting had not been read, so the run did read
    // it without the main transaction.
    EXPECT_EQ(movimento(nota, "DATA"), "2024-07-20");
    ASSERT_TRUE(elab().AnnullaScaricaArticoliDDTC(id(nota)));
    EXPECT_FALSE(ctx.IBTransaction1.inTransaction());
    EXPECT_EQ(movimenti(nota), 0);
    EXPECT_TRUE(messaggi.shown().empty()) << messaggi.texts().join("|").toStdString();
}
