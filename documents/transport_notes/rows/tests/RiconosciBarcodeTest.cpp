// The quick import's serial recognition (code and extension by composition
// mode, the article created from the barcode's classifications), the
// article link and the band price of the imported rows.
#include <gtest/gtest.h>

#include <QDate>
#include <memory>

#include "documents/core/lert/DMLert.h"
#include "documents/transport_notes/rows/AgganciaArticoloDDT.h"
#include "documents/transport_notes/rows/RiconosciBarcodeDDT.h"
#include "framework/context/TabXForm.h"
#include "platform/db/Query.h"
#include "platform/ui/Messages.h"
#include "testing/documents/ArchivioNote.h"
#include "warehouse/data/Prezzi.h"

using namespace warf;

namespace {

// Shared fixture for the recognition, link and price tests. A test writes its settings and rows
// first, then calls modulo() to get a module on a new context, and builds the object under test on
// that module. Reads come in two kinds: val() and articoli() see committed data, while
// nellaTransazione() also sees what the context has written but not committed.
class QuickRowsArchive : public testing_support::ArchivioNote {
protected:
    void SetUp() override
    {
        // The base set-up comes first because the setting below is written to the archive it
        // prepares.
        ArchivioNote::SetUp();
        impostazione(QStringLiteral("ModelloPersonalizzazioni"), QStringLiteral("KELV2012"));
    }
    void TearDown() override
    {
        // The module was built on a context obtained from the base fixture, so it is released
        // before the base tears down.
        dm.reset();
        ArchivioNote::TearDown();
    }

    // The documents module of a fresh context, read after the settings.
    TDataModuleLert& modulo()
    {
        // Each call destroys the module returned by the previous one, so an object built on the
        // old reference must not be used after a new call.
        dm.reset();
        // Keeps the context reachable for nellaTransazione() and for the rollbacks in the tests.
        // Both need modulo() to have run at least once.
        slot = contesto(utente);
        dm = std::make_unique<TDataModuleLert>(slot);
        return *dm;
    }
    void composizione(const QString& modo)
    {
        // Removing the old row first lets a loop switch mode again and again with one setting in
        // place. An empty mode leaves no row at all, which is how the tests reach mode 0.
        sql(QStringLiteral("DELETE FROM TABX WHERE NOME = 'CompSeriali'"));
        if (!modo.isEmpty()) impostazione(QStringLiteral("CompSeriali"), modo);
    }
    void classificazione(int livello, int codice, const QString& breve, const QString& d1, const QString& d2,
                         const QString& genitore = QString())
    {
        // The short code goes into DESCRIZIONE and the longer texts into DESCRIZIONE1 and
        // DESCRIZIONE2. CODICECOLLEGAMENTO holds the parent's numeric CODICE as text, or NULL when
        // no parent is given.
        sql(QStringLiteral("INSERT INTO CLASSIFICAZIONE%1 (CODICE, DESCRIZIONE, DESCRIZIONE1, DESCRIZIONE2, "
                           "CODICECOLLEGAMENTO) VALUES (%2, '%3', '%4', '%5', %6)")
                .arg(livello)
                .arg(codice)
                .arg(breve, d1, d2, genitore.isEmpty() ? QStringLiteral("NULL") : QLatin1Char('\'') + genitore + QLatin1Char('\'')));
    }
    void articolo(const QString& codice, const QString& estensione, const QString& campi = QString(),
                  const QString& valori = QString())
    {
        // The lists campi and valori must match item by item, and text values must arrive already
        // quoted, as in "DESCRIZIONE2" with "'taglia M'". An empty extension is stored as NULL,
        // not as an empty string. The code is used twice, so "LIB" also gets the description "Art
        // LIB".
        sql(QStringLiteral("INSERT INTO ANAMAG (ID, CODICE, ESTENSIONE, DESCRIZIONE1%1) "
                           "VALUES (GEN_ID(IDANAMAGCOUNTER, 1), '%2', %3, 'Art %2'%4)")
                .arg(campi.isEmpty() ? QString() : QStringLiteral(", ") + campi, codice,
                     estensione.isEmpty() ? QStringLiteral("NULL") : QLatin1Char('\'') + estensione + QLatin1Char('\''),
                     valori.isEmpty() ? QString() : QStringLiteral(", ") + valori));
    }
    // Does not count an article the recognition has created but not committed. The tests rely on
    // this to show that the commit is left to the caller.
    int articoli() { return val(QStringLiteral("SELECT COUNT(*) FROM ANAMAG")).toInt(); }
    // A scalar read through the context's main transaction, which sees what
    // the recognition wrote and has not been committed.
    QString nellaTransazione(const QString& s)
    {
        TTabXForm* ctx = *slot;
        plat::Query q(&ctx->IBDatabase1, &ctx->IBTransaction1);
        q.setSql(s);
        q.open();
        // An empty string stands for no row found.
        const QString r = q.eof() ? QString() : q.field(0)->asString();
        q.close();
        return r;
    }

    // Classifications of the barcode "ABCDEFGHIJKL0QRS1234567" in the
    // standard layouts 2 and 3 (group AB, season CD, model EFG or EFGH,
    // variant HIJKL or IJKL), each linked to its parent.
    void classificazioniStandard()
    {
        // Codes 1 to 4 form a chain: each level below the first names the code of the level above
        // as its parent. Tests break one link or one text of this chain to provoke a given
        // failure.
        classificazione(1, 1, QStringLiteral("AB"), QStringLiteral("ABITI"), QStringLiteral("Abiti"));
        classificazione(2, 2, QStringLiteral("CD"), QStringLiteral("CERIMONIA"), QStringLiteral("cerimonia"), QStringLiteral("1"));
        classificazione(3, 3, QStringLiteral("EFG"), QStringLiteral("GIACCA"), QStringLiteral("giacca"), QStringLiteral("2"));
        classificazione(4, 4, QStringLiteral("HIJKL"), QStringLiteral("BLU"), QStringLiteral("blu"), QStringLiteral("3"));
    }

    // Null until the first modulo() call. The fixture only borrows it and never frees it.
    warf::TTabXForm** slot = nullptr;
    std::unique_ptr<TDataModuleLert> dm;
};

// The 23 characters split as 12 for the code (ABCDEFGHIJKL), one that enters neither part (0),
// three for the extension (QRS) and seven that differ from piece to piece (1234567).
const QString kSerialeStd = QStringLiteral("ABCDEFGHIJKL0QRS1234567");

TEST_F(QuickRowsArchive, CodeAndExtensionFollowTheCompositionMode)
{
    // Mode 0 composes the code from the long texts of group and season.
    classificazione(1, 10, QStringLiteral("MA"), QStringLiteral("MAGLIA"), QString());
    // Linked to group 10, the numeric code of MA, not to its short text.
    classificazione(2, 20, QStringLiteral("CO"), QStringLiteral("COTONE"), QString(), QStringLiteral("10"));
    // The mode 0 row traces as follows: MA becomes MAG from MAGLIA, CO becomes COTO from COTONE,
    // and 12345678 is taken as it is, giving MAGCOTO12345678. The X is passed over and 042 is the
    // extension. Standard2 and Standard5 pass over no character: the extension follows the code at
    // once, after 9 and 16 characters.
    struct Caso {
        const char* modo;
        const char* barcode;
        const char* codice;      // empty: not recognised
        const char* estensione;
    } casi[] = {
        {"Standard4", "ABCDEFGHIJKL0QRS", "ABCDEFGHIJKL", "QRS"},
        {"Standard3", "ABCDEFGHIJKL0XYZ1234567", "ABCDEFGHIJKL", "XYZ"},
        {"Standard3", "ABCDEFGHIJKL0XY", "", ""},           // a code, no extension
        {"Standard2", "ABCDEFGHIXYZ", "ABCDEFGHI", "XYZ"},
        {"Standard2", "ABCDEFGHIXY", "", ""},
        {"Standard5", "ABCDEFGHIJKLMNOPQRS", "ABCDEFGHIJKLMNOP", "QRS"},
        {"Standard5", "ABCDEFGHIJKLMNOPQR", "", ""},
        {"Standard6", "ABCDEFGHIJKL0QRS1234567", "", ""},   // recognises nothing
        {"", "MACO12345678X0421234567", "MAGCOTO12345678", "042"},
        {"", "MACO1234567", "", ""},
    };
    // The expected articles are stored beforehand so that recognition finds them. Only MA and CO
    // have classifications here, so the AB articles could not be created on the fly.
    for (const Caso& c : casi) {
        if (*c.codice) articolo(QString::fromLatin1(c.codice), QString::fromLatin1(c.estensione));
    }
    // Taken after the insertions above, so the final comparison covers only what the recognition
    // itself adds.
    const int prima = articoli();
    for (const Caso& c : casi) {
        const QString barcode = QString::fromLatin1(c.barcode);
        SCOPED_TRACE(testing::Message() << c.modo << " " << c.barcode);
        composizione(QString::fromLatin1(c.modo));
        // A new module for each case, built after the mode is written, so that no case runs with
        // the mode of the one before.
        TDDT_RiconosciBarcode r(modulo());
        if (*c.codice) {
            ASSERT_NO_THROW(r.RiconosciBarcode(barcode));
            EXPECT_EQ(r.CodiceRiconosciuto, QString::fromLatin1(c.codice));
            EXPECT_EQ(r.EstensioneRiconosciuta, QString::fromLatin1(c.estensione));
        } else {
            // Caught by hand because the text matters as well as the type. An unreadable barcode
            // raises EDDT_Avviso, while a readable one whose article cannot be created raises
            // EDDT_Errore.
            try {
                r.RiconosciBarcode(barcode);
                ADD_FAILURE() << "recognised";
            } catch (const EDDT_Avviso& e) {
                EXPECT_EQ(e.text(), QStringLiteral("Barcode \"") + barcode + QStringLiteral("\" non riconosciuto"));
            }
            // Holds even for ABCDEFGHIJKL0XY, where a full code could be read but the extension is
            // one character short: no half result is left for the caller.
            EXPECT_TRUE(r.CodiceRiconosciuto.isEmpty());
        }
    }
    EXPECT_EQ(articoli(), prima) << "known articles are never inserted again";
}

// With the classifications present and the article absent, recognition composes the article from
// the classification texts and inserts it through the context's main transaction, leaving commit
// or rollback to the caller.
TEST_F(QuickRowsArchive, MissingArticleIsCreatedInTheCallersTransaction)
{
    composizione(QStringLiteral("Standard4"));
    classificazioniStandard();
    const int prima = articoli();
    TDDT_RiconosciBarcode r(modulo());
    r.RiconosciBarcode(kSerialeStd);
    EXPECT_EQ(r.CodiceRiconosciuto, QStringLiteral("ABCDEFGHIJKL"));
    EXPECT_EQ(r.EstensioneRiconosciuta, QStringLiteral("QRS"));

    const QString dove = QStringLiteral(" FROM ANAMAG WHERE CODICE = 'ABCDEFGHIJKL' AND ESTENSIONE = 'QRS'");
    // CERI is the start of the season's long text CERIMONIA; EFG and HIJKL are the short codes of
    // model and variant. The season's own short code CD does not appear.
    EXPECT_EQ(nellaTransazione(QStringLiteral("SELECT CODICE2") + dove), QStringLiteral("CERIEFGHIJKL"));
    EXPECT_FALSE(nellaTransazione(QStringLiteral("SELECT CODICE3") + dove).trimmed().isEmpty());
    // The long texts of model and variant, joined by one space.
    EXPECT_EQ(nellaTransazione(QStringLiteral("SELECT DESCRIZIONE1") + dove), QStringLiteral("GIACCA BLU"));
    // The article keeps the short codes of the four levels, not their numeric CODICE values.
    EXPECT_EQ(nellaTransazione(QStringLiteral("SELECT CLASSIFICAZIONE1 || '/' || CLASSIFICAZIONE2 || '/' || "
                                              "CLASSIFICAZIONE3 || '/' || CLASSIFICAZIONE4") + dove),
              QStringLiteral("AB/CD/EFG/HIJKL"));
    EXPECT_EQ(nellaTransazione(QStringLiteral("SELECT COUNT(*)") + dove +
                               QStringLiteral(" AND DATACREAZIONE = CURRENT_DATE AND DATAULTIMAMODIFICA = CURRENT_DATE")),
              QStringLiteral("1"));
    // The same article was visible just above through the context's transaction, so an unchanged
    // count here means it is still pending.
    EXPECT_EQ(articoli(), prima) << "nothing committed by the recognition";

    // The same serial again (and another of the same article) finds it.
    r.RiconosciBarcode(QStringLiteral("ABCDEFGHIJKL0QRS7654321"));
    // The two serials differ only in their last seven characters, so they name one article. The
    // second search must see the uncommitted row, or it would insert a duplicate.
    EXPECT_EQ(nellaTransazione(QStringLiteral("SELECT COUNT(*)") + dove), QStringLiteral("1"));

    // The caller's rollback takes the article away.
    (*slot)->IBTransaction1.rollback();
    EXPECT_EQ(articoli(), prima);
}

// Each case spoils one thing in a complete set of classifications and expects the message for that
// step, with no article left behind.
TEST_F(QuickRowsArchive, ArticleCreationFailuresNameTheBarcode)
{
    composizione(QStringLiteral("Standard4"));
    classificazioniStandard();
    const QString q = QLatin1Char('"') + kSerialeStd + QLatin1Char('"');
    struct Caso {
        QStringList preparazione;   // statements that spoil the archive for the case
        // Switch n makes level n + 1 count only under the parent found at level n. With
        // CollegaClass1 on, season CD linked to '7' is refused because group AB has code 1.
        const char* collega;        // the "CollegaClass" switch turned on, or none
        // Only the start is compared, since the failed insert adds further text after the colon.
        // In that case the two texts have 26 characters each, so the joined description reaches
        // 53.
        QString atteso;             // the start of the message
    } casi[] = {
        {{"UPDATE CLASSIFICAZIONE1 SET DESCRIZIONE = 'XX'"}, nullptr, "Non riconosciuta CLASSIFICAZIONE1 per il seriale " + q},
        {{"UPDATE CLASSIFICAZIONE2 SET CODICECOLLEGAMENTO = '7'"}, "CollegaClass1",
         "Non riconosciuta CLASSIFICAZIONE2 per il seriale " + q},
        // The model exists, but only under another season.
        {{"UPDATE CLASSIFICAZIONE3 SET CODICECOLLEGAMENTO = '9'"}, "CollegaClass2",
         "Non riconosciuta CLASSIFICAZIONE3 per il seriale " + q},
        {{"UPDATE CLASSIFICAZIONE4 SET CODICECOLLEGAMENTO = NULL"}, "CollegaClass3",
         "Non riconosciuta CLASSIFICAZIONE4 per il seriale " + q},
        {{"DELETE FROM CLASSIFICAZIONE4"}, nullptr, "Non riconosciuta CLASSIFICAZIONE4 per il seriale " + q},
        {{"UPDATE CLASSIFICAZIONE2 SET DESCRIZIONE1 = ''"}, nullptr, "Impossibile auto-comporre il CODICE2 dal seriale " + q},
        {{"UPDATE CLASSIFICAZIONE3 SET DESCRIZIONE1 = ''", "UPDATE CLASSIFICAZIONE4 SET DESCRIZIONE1 = NULL"}, nullptr,
         "Impossibile auto-comporre la DESCRIZIONE dal seriale " + q},
        // Model and variant texts too long together for the article's
        // description: the engine refuses the insert.
        {{"UPDATE CLASSIFICAZIONE3 SET DESCRIZIONE1 = 'GIACCA DOPPIOPETTO IN LANA'",
          "UPDATE CLASSIFICAZIONE4 SET DESCRIZIONE1 = 'BLU NOTTE CON RIGA SOTTILE'"},
         nullptr, "Impossibile creare il nuovo articolo dal seriale " + q + ":\r"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.preparazione.join(QStringLiteral("; ")).toStdString());
        // Every case starts again from the full set with all link switches off; otherwise the
        // damage done by one case would decide the outcome of the next.
        for (int n = 1; n <= 4; ++n) sql(QStringLiteral("DELETE FROM CLASSIFICAZIONE%1").arg(n));
        sql(QStringLiteral("DELETE FROM TABX WHERE NOME LIKE 'CollegaClass%'"));
        classificazioniStandard();
        for (const QString& s : c.preparazione) sql(s);
        // Written before modulo() below, so that the new module's settings include the switch.
        if (c.collega) impostazione(QString::fromLatin1(c.collega), QStringLiteral("1"));
        const int prima = articoli();
        TDDT_RiconosciBarcode r(modulo());
        try {
            r.RiconosciBarcode(kSerialeStd);
            ADD_FAILURE() << "recognised";
        } catch (const EDDT_Errore& e) {
            EXPECT_TRUE(e.text().startsWith(c.atteso)) << e.text().toStdString();
        }
        EXPECT_TRUE(r.CodiceRiconosciuto.isEmpty());
        // Read inside the context's transaction, where even an inserted but uncommitted article
        // would show up.
        EXPECT_EQ(nellaTransazione(QStringLiteral("SELECT COUNT(*) FROM ANAMAG")).toInt(), prima);
    }
}

TEST_F(QuickRowsArchive, LinkSwitchesDecideWhichParentCounts)
{
    // The model EFG exists only under another season: found with the
    // switch off, refused with it on.
    composizione(QStringLiteral("Standard4"));
    classificazioniStandard();
    sql(QStringLiteral("UPDATE CLASSIFICAZIONE3 SET CODICECOLLEGAMENTO = '9'"));
    {
        // The inner block ends this recogniser before the next modulo() call destroys the module
        // it was built on.
        TDDT_RiconosciBarcode r(modulo());
        r.RiconosciBarcode(kSerialeStd);
        EXPECT_EQ(r.CodiceRiconosciuto, QStringLiteral("ABCDEFGHIJKL"));
        (*slot)->IBTransaction1.rollback();
    }
    impostazione(QStringLiteral("CollegaClass2"), QStringLiteral("1"));
    TDDT_RiconosciBarcode r(modulo());
    EXPECT_TRUE(r.CollegaClass2);
    // CODICE 0 is the answer for "not found". The first argument is the level, the second the
    // parent's code.
    EXPECT_EQ(r.DecodificaClassificazione(1, 0).CODICE, 0) << "no barcode yet";
    EXPECT_THROW(r.RiconosciBarcode(kSerialeStd), EDDT_Errore);
    // The refused attempt leaves the barcode in place, so single levels can still be looked up.
    // Model EFG answers under parent 9, where the update moved it, and no longer under season 2.
    EXPECT_EQ(r.DecodificaClassificazione(3, 9).CODICE, 3) << "under its own parent";
    EXPECT_EQ(r.DecodificaClassificazione(3, 2).CODICE, 0);
}

// ---------------------------------------------------------------- article link

TEST_F(QuickRowsArchive, LinkAnswersFalseForMissingAndBlockedArticles)
{
    // Two articles share the code LIB and differ only in extension, NULL here and M in the next,
    // so the link has to match both parts.
    articolo(QStringLiteral("LIB"), QString(), QStringLiteral("CODICE2, UDM, CODIVA, PREZZOACQUISTONETTO, SCONTO1"),
             QStringLiteral("'LIB2', 'PZ', 4, 12.5, 10"));
    articolo(QStringLiteral("LIB"), QStringLiteral("M"), QStringLiteral("DESCRIZIONE2"), QStringLiteral("'taglia M'"));
    articolo(QStringLiteral("BLO"), QStringLiteral("XL"), QStringLiteral("STATUS, CODICE2"), QStringLiteral("1, 'B2'"));
    TDDT_AgganciaArticolo a(modulo());

    // An empty extension selects the row whose ESTENSIONE is NULL, not just the first LIB found.
    ASSERT_TRUE(a.AgganciaCodice(QStringLiteral("LIB"), QString()));
    EXPECT_EQ(a.Articolo.Codice2, QStringLiteral("LIB2"));
    EXPECT_EQ(a.Articolo.Udm, QStringLiteral("PZ"));
    EXPECT_EQ(a.Articolo.CodIva, 4);
    EXPECT_DOUBLE_EQ(a.Articolo.PrezzoAcquistoNetto, 12.5);
    EXPECT_DOUBLE_EQ(a.Articolo.Sconto1, 10);
    EXPECT_TRUE(a.Articolo.Estensione.isEmpty());

    ASSERT_TRUE(a.AgganciaCodice(QStringLiteral("LIB"), QStringLiteral("M")));
    EXPECT_EQ(a.Articolo.Descrizione2, QStringLiteral("taglia M"));
    EXPECT_TRUE(a.Articolo.Codice2.isEmpty()) << "nothing left from the previous link";

    // False covers two situations. The caller tells them apart by Bloccato: true for a blocked
    // article, whose data is filled in, and false for a missing one, whose Codice is empty.
    EXPECT_FALSE(a.AgganciaCodice(QStringLiteral("BLO"), QStringLiteral("XL")));
    EXPECT_TRUE(a.Articolo.Bloccato);
    EXPECT_EQ(a.Articolo.Codice2, QStringLiteral("B2")) << "a blocked article is still read";

    EXPECT_FALSE(a.AgganciaCodice(QStringLiteral("LIB"), QStringLiteral("S")));
    EXPECT_TRUE(a.Articolo.Codice.isEmpty());
    // The flag set by BLO is cleared along with the other fields, so a missing article is not
    // reported as blocked.
    EXPECT_FALSE(a.Articolo.Bloccato);
}

// ---------------------------------------------------------------- band price

class QuickRowsPrice : public QuickRowsArchive {
protected:
    void SetUp() override
    {
        QuickRowsArchive::SetUp();
        warf::Schema s;
        warf::DichiaraProcedurePrezziDimostrative(s);
        // The price procedures must exist before the ALTER below can replace the body of one of
        // them.
        inst.applyCompanySchema(s);
        // A stand-in that shows what it was asked: band x 10, plus 1000 per
        // piece, plus 0.5 with an extension, plus 5000 off the note's date,
        // plus 7 with an agent.
        sql(QStringLiteral(
            "ALTER PROCEDURE TROVAPREZZICONSCONTIAGE (FASCIA INTEGER, ARTICOLO VARCHAR(30), ESTENSIONE VARCHAR(3), "
            "QUANTITA DECIMAL(15,3), DATA DATE, AGENTE VARCHAR(10)) "
            "RETURNS (PREZZONETTO DECIMAL(15,4), PREZZOSCONTATO DECIMAL(15,4), SCONTOUNO DECIMAL(15,4), "
            "SCONTODUE DECIMAL(15,4), SCONTOTRE DECIMAL(15,4), PROVVIGIONE DECIMAL(15,4), OMA_SOGLIA INTEGER, "
            "OMA_CODICE VARCHAR(30), OMA_ESTENSIONE VARCHAR(3), OMA_QUANTITA INTEGER, OMA_MULTIPLI INTEGER, "
            "LISTINO_APP INTEGER, SCONTO DECIMAL(15,4)) AS BEGIN "
            "PREZZONETTO = FASCIA * 10 + QUANTITA * 1000 + IIF(ESTENSIONE = '0', 0, 0.5) "
            "+ IIF(DATA = '2024-07-01', 0, 5000) + IIF(AGENTE = '-1', 0, 7); "
            "SCONTOUNO = 20.004; SCONTODUE = 10; SCONTOTRE = 0; PROVVIGIONE = 2.5; "
            "OMA_SOGLIA = IIF(ARTICOLO = 'OMA', 5, NULL); OMA_CODICE = IIF(ARTICOLO = 'OMA', 'REG', NULL); "
            "OMA_QUANTITA = NULL; SUSPEND; END"));
        // The holder has band 3. The customers that point to it have no band, band 2 and band 0,
        // so the band in the resulting price shows whose was used.
        sql(QStringLiteral("INSERT INTO CLIENTI (CODICE, RAGSOC, TIPOPREZZO) VALUES ('3200', 'Intestataria', '3')"));
        sql(QStringLiteral("INSERT INTO CLIENTI (CODICE, RAGSOC, INTESTATARIOFATTURA) VALUES ('3100', 'Senza fascia', '3200')"));
        sql(QStringLiteral("INSERT INTO CLIENTI (CODICE, RAGSOC, TIPOPREZZO, INTESTATARIOFATTURA) "
                           "VALUES ('3300', 'Fascia due', '2', '3200')"));
        sql(QStringLiteral("INSERT INTO CLIENTI (CODICE, RAGSOC, TIPOPREZZO, INTESTATARIOFATTURA) "
                           "VALUES ('3400', 'Fascia zero', '0', '3200')"));
    }
    qint64 notaDi(const QString& cliente)
    {
        // The note is created first and then moved to the wanted customer. It keeps the date
        // 2024-07-01 that the procedure above checks.
        const qint64 id = nota(false);
        sql(QStringLiteral("UPDATE DDT SET CODICECLIENTE = '%1' WHERE ID = %2").arg(cliente).arg(id));
        return id;
    }
};

TEST_F(QuickRowsPrice, BandOfTheCustomerOrElseOfItsInvoiceHolder)
{
    impostazione(QStringLiteral("DocAbilitaFasce"), QStringLiteral("1"));
    struct Caso {
        const char* cliente;
        const char* fascia;
        double prezzo;
    } casi[] = {
        {"3100", "3", 1030},   // no band: the holder's
        {"3300", "2", 1020},   // its own band, the holder ignored
        {"3400", "3", 1030},   // band "0" counts as none
        {"1000", "0", 1000},   // neither has one
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.cliente);
        const qint64 id = notaDi(QString::fromLatin1(c.cliente));
        // Band and procedure are settled in the constructor from the note and the settings, so
        // both must be in the archive by now.
        TDDT_CalcolaPrezzo p(false, QString::number(id), modulo());
        EXPECT_TRUE(p.FasceAbilitate);
        EXPECT_EQ(p.Fascia, QString::fromLatin1(c.fascia));
        EXPECT_EQ(p.Procedura, QStringLiteral("TROVAPREZZICONSCONTIAGE"));
        TArticolo a;
        a.Codice = QStringLiteral("A");
        p.CalcolaPrezzoArticolo(a);
        // For customer 3100: 3 x 10 + 1 x 1000 = 1030. Nothing else is added only if the empty
        // extension is passed as '0' and the missing agent as '-1'; even a null would add 0.5 or
        // 7.
        EXPECT_DOUBLE_EQ(a.PrezzoVendita, c.prezzo) << "one piece, the note's date, no agent";
    }
}

// One price object serves a whole import, so each call must pass the new article's parameters and
// clear what the previous article left.
TEST_F(QuickRowsPrice, OnePreparedProcedurePricesEveryArticle)
{
    impostazione(QStringLiteral("DocAbilitaFasce"), QStringLiteral("1"));
    const qint64 id = notaDi(QStringLiteral("3300"));
    TDDT_CalcolaPrezzo p(false, QString::number(id), modulo());
    TArticolo a;
    a.Codice = QStringLiteral("OMA");
    a.Estensione = QStringLiteral("M");
    p.CalcolaPrezzoArticolo(a);
    // Band 2 and one piece give 20 + 1000, and extension M adds 0.5.
    EXPECT_DOUBLE_EQ(a.PrezzoVendita, 1020.5);
    EXPECT_DOUBLE_EQ(a.Sconto1, 20) << "rounded to the price decimals";
    EXPECT_DOUBLE_EQ(a.Sconto2, 10);
    EXPECT_DOUBLE_EQ(a.Provvigione, 2.5);
    EXPECT_EQ(a.OmaSoglia, 5);
    EXPECT_EQ(a.OmaCodice, QStringLiteral("REG"));
    EXPECT_EQ(a.OmaQuantita, -1) << "a null output leaves the reset value";

    // The next article of the same import: the free goods of the previous
    // one do not carry over.
    a.Codice = QStringLiteral("B");
    a.Estensione.clear();
    p.CalcolaPrezzoArticolo(a);
    // The 0.5 is gone, so the cleared extension reached the procedure again as '0'.
    EXPECT_DOUBLE_EQ(a.PrezzoVendita, 1020);
    // The procedure returns nulls for B, so -1 and the empty code come from the reset made before
    // its outputs are read.
    EXPECT_EQ(a.OmaSoglia, -1);
    EXPECT_TRUE(a.OmaCodice.isEmpty());
}

TEST_F(QuickRowsPrice, BandsOffOnlyResetTheFreeGoods)
{
    // The customer does have band 2, so it is the absent DocAbilitaFasce setting that keeps the
    // price untouched.
    const qint64 id = notaDi(QStringLiteral("3300"));
    TDDT_CalcolaPrezzo p(false, QString::number(id), modulo());
    EXPECT_FALSE(p.FasceAbilitate);
    EXPECT_TRUE(p.Procedura.isEmpty());
    TArticolo a;
    a.Codice = QStringLiteral("A");
    // Values already on the article: the price and discount must survive the call, while the free
    // goods set below must go.
    a.PrezzoVendita = 42;
    a.Sconto1 = 5;
    a.OmaSoglia = 3;
    a.OmaCodice = QStringLiteral("X");
    p.CalcolaPrezzoArticolo(a);
    EXPECT_DOUBLE_EQ(a.PrezzoVendita, 42);
    EXPECT_DOUBLE_EQ(a.Sconto1, 5);
    EXPECT_EQ(a.OmaSoglia, -1);
    EXPECT_TRUE(a.OmaCodice.isEmpty());
}

// The choice of procedure depends on the settings and on what the archive contains: the
// promotional variant when its switch is on, and the plain procedure once the other two are
// dropped.
TEST_F(QuickRowsPrice, PromotionalVariantTakesTheCustomerAndPlainOneTakesNoAgent)
{
    impostazione(QStringLiteral("DocAbilitaFasce"), QStringLiteral("1"));
    impostazione(QStringLiteral("DocAbilitaFascePromoVeloci"), QStringLiteral("1"));
    const qint64 id = notaDi(QStringLiteral("3100"));
    {
        TDDT_CalcolaPrezzo p(false, QString::number(id), modulo());
        EXPECT_EQ(p.Procedura, QStringLiteral("TROVAPREZZICONSCONTIAGEPV"));
        TArticolo a;
        a.Codice = QStringLiteral("A");
        p.CalcolaPrezzoArticolo(a);
        EXPECT_DOUBLE_EQ(a.PrezzoVendita, 1030) << "the procedure finds the holder's band from the customer";
    }
    // The price object has ended with its block and the module goes too, because the engine can
    // refuse to drop a procedure that is still in use.
    dm.reset();
    sql(QStringLiteral("DROP PROCEDURE TROVAPREZZICONSCONTIAGEPV"));
    sql(QStringLiteral("DROP PROCEDURE TROVAPREZZICONSCONTIAGE"));
    sql(QStringLiteral("ALTER PROCEDURE TROVAPREZZICONSCONTI (FASCIA INTEGER, ARTICOLO VARCHAR(30), "
                       "ESTENSIONE VARCHAR(3), QUANTITA DECIMAL(15,3), DATA DATE) RETURNS (PREZZONETTO DECIMAL(15,4)) "
                       "AS BEGIN PREZZONETTO = FASCIA * 10 + QUANTITA; SUSPEND; END"));
    TDDT_CalcolaPrezzo p(false, QString::number(id), modulo());
    // Both switches are still on; only the missing procedures lead to this choice.
    EXPECT_EQ(p.Procedura, QStringLiteral("TROVAPREZZICONSCONTI"));
    TArticolo a;
    a.Codice = QStringLiteral("A");
    a.Sconto1 = 9;
    p.CalcolaPrezzoArticolo(a);
    // 3 x 10 + 1 = 31. Customer 3100 has no band, so the 3 passed in is the invoice holder's.
    EXPECT_DOUBLE_EQ(a.PrezzoVendita, 31);
    EXPECT_DOUBLE_EQ(a.Sconto1, 0) << "an undeclared discount counts as none";
}

} // namespace
