// Article decoding into document rows, and the decoders of codes composed
// of classification segments.
#include <QFile>

#include <optional>

#include "articles/data/SchemaArticoli.h"
#include "documents/core/lert/tests/ArchivioDocumenti.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/data/MemTable.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/Messages.h"
#include "warehouse/data/Codici.h"
#include "warehouse/data/DMWarf.h"
#include "warehouse/data/Prezzi.h"

using warf::TArticolo;

namespace {

// Adds the price procedures and the classification tables to the document database, then gives the
// tests helpers that seed it with plain SQL. The rows under test live in the in-memory table
// righe, so a test can see which fields a decoder changed and whether it left the row in edit
// state.
class Decodifica : public DocumentiConArticoli {
protected:
    void SetUp() override
    {
        // The base set-up has to come first, since the schema collected in s below is applied on
        // top of it, in one call.
        DocumentiConArticoli::SetUp();
        warf::Schema s;
        warf::DichiaraProcedurePrezziDimostrative(s);
        warf::DichiaraSchemaCodiciRandom(s);
        inst.applyCompanySchema(s);
    }

    // Inserts one ANAMAG row. A null estensione, QString(), is stored as SQL NULL, while "" is
    // stored as an empty text, and the tests rely on that difference. campi and valori must list
    // the same number of entries in the same order. Values are pasted in as they are, so a text in
    // valori needs its own quotes.
    void articolo(const QString& codice, const QString& estensione, const QString& campi = QString(),
                  const QString& valori = QString())
    {
        // All four texts go into one arg() call, which replaces the markers in a single pass, so a
        // percent sign and digit inside a value are not expanded again.
        sql(QStringLiteral("INSERT INTO ANAMAG (ID, CODICE, ESTENSIONE%1) VALUES (GEN_ID(IDANAMAGCOUNTER, 1), '%2', %3%4)")
                .arg(campi.isEmpty() ? QString() : QStringLiteral(", ") + campi, codice,
                     estensione.isNull() ? QStringLiteral("NULL") : QStringLiteral("'%1'").arg(estensione),
                     valori.isEmpty() ? QString() : QStringLiteral(", ") + valori));
    }

    // Adds a row to the classification table of the given level. CODICE is the numeric key and
    // DESCRIZIONE the short code that the decoders return. collegamento holds the CODICE of the
    // row's parent one level up, for example "1" on a season that belongs to group 1, and is
    // stored as NULL when left out. An absent descr2 is stored as an empty text, not NULL.
    void classif(int livello, int codice, const QString& descr, const QString& descr1, const QString& descr2 = QString(),
                 const QString& collegamento = QString())
    {
        sql(QStringLiteral("INSERT INTO CLASSIFICAZIONE%1 (CODICE, DESCRIZIONE, DESCRIZIONE1, DESCRIZIONE2, "
                           "CODICECOLLEGAMENTO) VALUES (%2, '%3', '%4', '%5', %6)")
                .arg(livello)
                .arg(codice)
                .arg(descr, descr1, descr2,
                     collegamento.isEmpty() ? QStringLiteral("NULL") : QStringLiteral("'%1'").arg(collegamento)));
    }

    // The rows of a document editor, one row in browse state.
    void preparaRighe()
    {
        using plat::FieldType;
        // Holds the fields that the tests read back as well as those the decoders fill in, so a
        // field that a test wants to check has to be added here.
        const std::pair<const char*, FieldType> campi[] = {
            {"NRIGA", FieldType::Integer},        {"CODICEARTICOLO", FieldType::Text}, {"ESTENSIONECODICE", FieldType::Text},
            {"DESCRIZIONE", FieldType::Text},     {"UDM", FieldType::Text},            {"QUANTITAINCIFRE", FieldType::Double},
            {"PREZZOUNITARIO", FieldType::Double}, {"SCONTO", FieldType::Double},      {"SCONTO2", FieldType::Double},
            {"SCONTO3", FieldType::Double},       {"CODIVA", FieldType::Integer},      {"PERCPROVVIGIONE", FieldType::Double},
            {"AGENTE", FieldType::Text},          {"IMPORTO", FieldType::Double},      {"SERIALE", FieldType::Text},
        };
        // Text fields are 40 characters wide; the other types take no size.
        for (const auto& [nome, tipo] : campi)
            righe.addField(QString::fromLatin1(nome), tipo, tipo == FieldType::Text ? 40 : 0);
        righe.open();
    }
    // Posts a row with recognisable values, so that a later check can tell a field that was
    // overwritten from one left alone: a discount still at 7, for instance, was not touched. The
    // table is out of edit state afterwards.
    void rigaVecchia()
    {
        righe.append();
        campo("NRIGA").setValue(1);
        campo("CODICEARTICOLO").setValue(QStringLiteral("VECCHIO"));
        campo("ESTENSIONECODICE").setValue(QStringLiteral("XL"));
        campo("DESCRIZIONE").setValue(QStringLiteral("riga scritta"));
        campo("QUANTITAINCIFRE").setValue(2);
        campo("SCONTO").setValue(7);
        campo("PREZZOUNITARIO").setValue(99);
        righe.post();
    }
    plat::Field& campo(const char* n) { return righe.fieldByName(QString::fromLatin1(n)); }

    plat::MemTable righe;
};

TEST_F(Decodifica, ByCodeAndExtensionWithStock)
{
    // Three A1 articles differ only in their extension: NULL, empty text and "M". Each has its own
    // description, which shows which of them was picked.
    articolo("A1", QString(), "DESCRIZIONE1, UDM, CODIVA, PREZZOVENDITA, STATUS, NOTE", "'Maglia', 'PZ', 22, 15.5, 1, 'n'");
    articolo("A1", "", "DESCRIZIONE1", "'vuota'");
    articolo("A1", "M", "DESCRIZIONE1", "'media'");
    articolo("A2", "", "DESCRIZIONE1", "'solo vuota'");
    // Stock is kept per code, extension and warehouse. The plain A1 has 7 in warehouse 1 and
    // counts; A1/M has its 9 in warehouse 2, so its decoding must give 0.
    sql("INSERT INTO PROGMAG (ID, CODICE, ESTENSIONE, MAGAZZINO, IDAPERTURA, QUANTITAPRESENTE) VALUES (1, 'A1', NULL, 1, 5, 7)");
    sql("INSERT INTO PROGMAG (ID, CODICE, ESTENSIONE, MAGAZZINO, IDAPERTURA, QUANTITAPRESENTE) VALUES (2, 'A1', 'M', 2, 5, 9)");

    QString msg;
    TArticolo a;
    a.Codice = QStringLiteral("A1");
    // A value left in the structure must not survive: the article has no second description, so
    // the field has to come back empty.
    a.Descrizione2 = QStringLiteral("left over");
    ASSERT_TRUE(dm().DecodificaArticolo(a, msg));
    // The empty extension is the NULL one, not the stored empty text; a
    // blocked article decodes and carries the flag.
    EXPECT_EQ(a.Descrizione1, "Maglia");
    EXPECT_EQ(a.Descrizione2, "");
    EXPECT_EQ(a.Udm, "PZ");
    EXPECT_EQ(a.CodIva, 22);
    EXPECT_DOUBLE_EQ(a.PrezzoVendita, 15.5);
    EXPECT_TRUE(a.Bloccato);
    EXPECT_DOUBLE_EQ(a.QuantitaPresente, 7);

    // Stock of another warehouse does not count.
    a = TArticolo();
    a.Codice = QStringLiteral("A1");
    a.Estensione = QStringLiteral("M");
    ASSERT_TRUE(dm().DecodificaArticolo(a, msg));
    EXPECT_EQ(a.Descrizione1, "media");
    EXPECT_DOUBLE_EQ(a.QuantitaPresente, 0);

    // A2 exists only with the empty text as extension. An empty Estensione looks for NULL, so
    // nothing is found, and msg stays empty because ControlloTestoDoc1 is not switched on here.
    a = TArticolo();
    a.Codice = QStringLiteral("A2");
    EXPECT_FALSE(dm().DecodificaArticolo(a, msg));
    EXPECT_EQ(msg, "");
}

// Both ways of decoding run twice on the same module with an update in between. A result kept from
// the first run, or a read from an old snapshot, would still give "prima 4".
TEST_F(Decodifica, EachDecodingReadsWhatOthersCommittedSinceThePreviousOne)
{
    articolo("C1", QString(), "CODICE2, DESCRIZIONE1", "'EANC', 'prima'");
    sql("INSERT INTO PROGMAG (ID, CODICE, ESTENSIONE, MAGAZZINO, IDAPERTURA, QUANTITAPRESENTE) VALUES (3, 'C1', NULL, 1, 5, 4)");
    QString msg;
    // Starts from a new TArticolo on each call, so nothing from the earlier decoding can pass for
    // a fresh read. Description and stock are joined in one text to check both tables at once.
    auto perCodice = [&] {
        TArticolo a;
        a.Codice = QStringLiteral("C1");
        EXPECT_TRUE(dm().DecodificaArticolo(a, msg));
        return QStringLiteral("%1 %2").arg(a.Descrizione1).arg(a.QuantitaPresente);
    };
    auto perCodice2 = [&] {
        TArticolo a;
        a.Codice2 = QStringLiteral("EANC");
        EXPECT_TRUE(dm().DecodificaArticoloCod2(a, msg));
        return a.Descrizione1;
    };
    EXPECT_EQ(perCodice(), "prima 4");
    EXPECT_EQ(perCodice2(), "prima");
    sql("UPDATE ANAMAG SET DESCRIZIONE1 = 'dopo' WHERE CODICE = 'C1'");
    sql("UPDATE PROGMAG SET QUANTITAPRESENTE = 6 WHERE ID = 3");
    EXPECT_EQ(perCodice(), "dopo 6");
    EXPECT_EQ(perCodice2(), "dopo");
}

TEST_F(Decodifica, UnknownCodeMessageSoundAndRowCleared)
{
    // The path is made absolute because it is stored as a setting and later compared, character by
    // character, with the path that was played.
    const QString suono = QDir::current().absoluteFilePath(QStringLiteral("errore.wav"));
    QFile f(suono);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Four bytes will do, as only the recorded path is checked.
    f.write("RIFF");
    f.close();
    impostazione("SUONOERROREDDTCAR", suono);
    preparaRighe();
    rigaVecchia();

    // Off: false, no message, row unchanged.
    {
        // Both recorders live for this block only, so the next block starts counting messages and
        // sounds from zero.
        plat::ScriptedMessages m;
        plat::RecordedSounds s;
        EXPECT_FALSE(dm().AgganciaArticolo("NESSUNO", "", "", "", "", false, righe, nullptr, "", ""));
        EXPECT_TRUE(m.shown().empty());
        EXPECT_TRUE(s.played().empty());
        EXPECT_EQ(campo("CODICEARTICOLO").asString(), "VECCHIO");
    }
    // Settings are read in the module's snapshot: a new module sees the switch.
    impostazione("ControlloTestoDoc1", "1");
    dm_ = nullptr;
    {
        plat::ScriptedMessages m;
        plat::RecordedSounds s;
        QString msg;
        TArticolo a;
        a.Codice = QStringLiteral("NESSUNO");
        EXPECT_FALSE(dm().DecodificaArticolo(a, msg));
        EXPECT_EQ(msg, "Articolo inesistente");
        EXPECT_EQ(s.played(), QStringList{suono});
        // Drops the sound of the decoding above, so the check further down can only be met by
        // AgganciaArticolo itself.
        s.clear();
        EXPECT_FALSE(dm().AgganciaArticolo("NESSUNO", "", "", "", "", false, righe, nullptr, "", ""));
        ASSERT_EQ(m.shown().size(), 1u);
        EXPECT_EQ(m.shown()[0].text, "Articolo inesistente");
        EXPECT_FALSE(s.played().isEmpty());
        // The failed look-up leaves the row open for editing, neither posted nor cancelled. Only
        // the code and its extension are cleared; the description keeps its old text.
        EXPECT_TRUE(righe.isEditing());
        EXPECT_TRUE(campo("CODICEARTICOLO").isNull());
        EXPECT_TRUE(campo("ESTENSIONECODICE").isNull());
        EXPECT_EQ(campo("DESCRIZIONE").asString(), "riga scritta");
    }
}

// The two look-ups treat a blocked article differently. By second code it is refused with a
// message; by code and extension it is decoded, and the caller has to look at Bloccato.
TEST_F(Decodifica, SecondCodeRefusesBlockedArticle)
{
    impostazione("ControlloTestoDoc1", "1");
    articolo("B1", "S", "CODICE2, DESCRIZIONE1, STATUS", "'EAN1', 'bloccato', 1");
    articolo("B2", QString(), "CODICE2, DESCRIZIONE1", "'EAN2', 'libero'");
    QString msg;
    TArticolo a;
    a.Codice2 = QStringLiteral("EAN1");
    EXPECT_FALSE(dm().DecodificaArticoloCod2(a, msg));
    EXPECT_EQ(msg, "Articolo bloccato");
    a.Codice = QStringLiteral("B1");
    a.Estensione = QStringLiteral("S");
    EXPECT_TRUE(dm().DecodificaArticolo(a, msg));
    EXPECT_TRUE(a.Bloccato);

    a = TArticolo();
    a.Codice2 = QStringLiteral("EAN2");
    // Unlike the look-up by code, which blanks a left-over description, this one leaves Note as it
    // finds it.
    a.Note = QStringLiteral("kept");
    ASSERT_TRUE(dm().DecodificaArticoloCod2(a, msg));
    EXPECT_EQ(a.Codice, "B2");
    // The extension stored as NULL compares equal to an empty text once decoded.
    EXPECT_EQ(a.Estensione, "");
    EXPECT_EQ(a.Descrizione1, "libero");
    EXPECT_EQ(a.Note, "kept");

    // The structure still holds the data of B2, but only Codice2 decides the search, so an unknown
    // second code fails all the same.
    a.Codice2 = QStringLiteral("EAN9");
    EXPECT_FALSE(dm().DecodificaArticoloCod2(a, msg));
    EXPECT_EQ(msg, "Articolo inesistente");
}

TEST_F(Decodifica, RowTakesArticleBySupplierAndOrderRules)
{
    // The sale price 100, the purchase price 40 and the article's own discount 5 all differ, so
    // each amount below shows which source it came from.
    articolo("R1", QString(), "DESCRIZIONE1, UDM, CODIVA, PREZZOVENDITA, PREZZOACQUISTONETTO, SCONTO1",
             "'Giacca', 'PZ', 22, 100, 40, 5");
    impostazione("Qta1Auto", "1");
    // Band 3 of customer C1: discount 10 and commission 3.5.
    impostazione("DocAbilitaFasce", "1");
    // The discount is reached in steps: TIPOPREZZO '3' of the customer names band 3, its detail
    // row names list 11, and the row of list 11 holds discount 10 and commission 3.5.
    sql("INSERT INTO FASCESC (ID, NOME) VALUES (3, 'Rivenditori')");
    sql("INSERT INTO FASCESCDT (IDFASCIA, IDLISTINO, NRIGA) VALUES (3, 11, 1)");
    sql("INSERT INTO LISTSCDTSCO (IDLISTSC, SCONTO1, SCONTO2, SCONTO3, PROVVIGIONE) VALUES (11, 10, 0, 0, 3.5)");
    sql("INSERT INTO CLIENTI (CODICE, TIPOPREZZO) VALUES ('C1', '3')");
    preparaRighe();

    // Supplier side: net purchase price, discounts left, VAT override.
    rigaVecchia();
    // "F" selects the supplier rules, and the "10" near the end replaces the article's VAT code
    // 22.
    ASSERT_TRUE(dm().AgganciaArticolo("R1", "", "F", "", "", false, righe, nullptr, "10", "AG1"));
    EXPECT_EQ(campo("DESCRIZIONE").asString(), "Giacca");
    EXPECT_EQ(campo("UDM").asString(), "PZ");
    // The old row had quantity 2; with Qta1Auto on it is set to 1.
    EXPECT_DOUBLE_EQ(campo("QUANTITAINCIFRE").asFloat(), 1);
    EXPECT_DOUBLE_EQ(campo("PREZZOUNITARIO").asFloat(), 40);
    EXPECT_DOUBLE_EQ(campo("SCONTO").asFloat(), 7);
    EXPECT_EQ(campo("CODIVA").asInteger(), 10);
    // The amount is 1 x 40 less the 7 percent already on the row, which gives 37.2. The article's
    // own discount of 5 is not used.
    EXPECT_DOUBLE_EQ(campo("IMPORTO").asFloat(), 37.2);
    // "AG1" was passed in, yet the agent stays empty on this supplier row, whose table has no tag
    // set so far.
    EXPECT_TRUE(campo("AGENTE").isNull());
    righe.post();

    // Customer order with a price band: the band's commission and the
    // default agent while the row table's tag is 1.
    righe.setProperty("tag", 1);
    ASSERT_TRUE(dm().AgganciaArticolo("R1", "", "C", "C1", "01/03/2024", false, righe, nullptr, "", "AG1"));
    EXPECT_DOUBLE_EQ(campo("PREZZOUNITARIO").asFloat(), 100);
    // The band's 10 replaces the 7 on the row and also wins over the article's 5. With quantity 1
    // and price 100 the amount becomes 90.
    EXPECT_DOUBLE_EQ(campo("SCONTO").asFloat(), 10);
    EXPECT_DOUBLE_EQ(campo("PERCPROVVIGIONE").asFloat(), 3.5);
    EXPECT_EQ(campo("AGENTE").asString(), "AG1");
    // With an empty VAT argument the article's own code 22 is written over the 10 left by the
    // supplier call.
    EXPECT_EQ(campo("CODIVA").asInteger(), 22);
    EXPECT_DOUBLE_EQ(campo("IMPORTO").asFloat(), 90);
    righe.post();

    // A locked row or an empty code: true and nothing touched.
    plat::DBEdit blocco;
    blocco.setReadOnly(true);
    // NESSUNO does not exist, so the result true shows that the read-only control is looked at
    // before the article is searched.
    ASSERT_TRUE(dm().AgganciaArticolo("NESSUNO", "", "", "", "", false, righe, &blocco, "", ""));
    ASSERT_TRUE(dm().AgganciaArticolo("", "", "", "", "", false, righe, nullptr, "", ""));
    EXPECT_FALSE(righe.isEditing());
    // The two successful calls for R1 filled in the row's data but did not write its code field,
    // which is why it still reads VECCHIO.
    EXPECT_EQ(campo("CODICEARTICOLO").asString(), "VECCHIO");
}

TEST_F(Decodifica, NewArticleStoresNullsAndDispatchersWarnOutsideTheModel)
{
    // Empty arguments are stored as NULL, not as empty texts, which matters because the look-up by
    // code takes an empty extension to mean NULL. The third argument ends up in CODICE3, while
    // CODICE2 stays NULL.
    ASSERT_TRUE(dm().CodificaInAnaMAg("N1", "", "K3", "", "Nuovo", "G", "", "", "", "", "barcode", true));
    EXPECT_EQ(val("SELECT COUNT(*) FROM ANAMAG WHERE CODICE = 'N1' AND ESTENSIONE IS NULL AND CODICE2 IS NULL "
                  "AND CODICE3 = 'K3' AND CLASSIFICAZIONE1 = 'G' AND CLASSIFICAZIONE2 IS NULL "
                  "AND DATACREAZIONE = CURRENT_DATE"),
              "1");
    {
        plat::ScriptedMessages m;
        // A code of 40 characters cannot be inserted. The failure comes back as false with one
        // message, and no exception reaches the caller.
        EXPECT_FALSE(dm().CodificaInAnaMAg(QString(40, QLatin1Char('X')), "", "", "", "", "", "", "", "", "", "", true));
        ASSERT_EQ(m.shown().size(), 1u);
        EXPECT_TRUE(m.shown()[0].text.startsWith("Errore nella codifica dell'articolo nell'anagrafica di magazzino"));
    }

    impostazione("ModelloPersonalizzazioni", "BASE");
    warf::TDataModuleLert& base = modulo();
    plat::ScriptedMessages m;
    QString r;
    // With the model BASE no customised decoder applies: the code is handed back unchanged and a
    // warning is shown. The result is therefore never empty here, even though nothing was decoded.
    base.DecodificaClassificazione4("COD123", "x", "y", r);
    EXPECT_EQ(r, "COD123");
    base.DecodificaCodiceArticolo("COD9", r);
    EXPECT_EQ(r, "COD9");
    ASSERT_EQ(m.shown().size(), 2u);
    EXPECT_EQ(m.shown()[0].text, "Attenzione: personalizzazione DecodificaCodiceArticolo non trovata");
    preparaRighe();
    bool inAgg = false, agg = false;
    QString ultimo;
    EXPECT_FALSE(base.BarcodeCodiceArtSeriale("X", "", "", "", ultimo, false, righe, inAgg, agg, nullptr));
    // The same recorder is still in use, so this third message belongs to the barcode call, which
    // has no fallback and returns false.
    EXPECT_EQ(m.shown().size(), 3u);
}

// ---------------------------------------------------------------- composed codes

class DecodificaKelv : public Decodifica {
protected:
    void SetUp() override
    {
        Decodifica::SetUp();
        // Set before the test first calls dm(), because a module reads its settings in its own
        // snapshot.
        impostazione("ModelloPersonalizzazioni", "KELV2012");
    }
};

TEST_F(DecodificaKelv, LayoutOneMatchesGroupAndSeasonByLongText)
{
    // In this layout "ABC24MODVL  0001" splits into group ABC, season 24, model MOD, variant V, a
    // size of three characters "L  " and the serial 0001. Group and season are matched by
    // DESCRIZIONE1, and the answer is the short code in DESCRIZIONE.
    impostazione("CompSeriali", "Standard2");
    impostazione("CollegaClass1", "1");
    // Two groups of one long text: the first by CODICE is the one.
    classif(1, 5, "G5", "ABC", "Doppione");
    classif(1, 1, "G1", "ABC", "Gruppo");
    classif(1, 2, "G2", "ZZZ");
    // Both seasons carry the text "24" and differ only in the group they are linked to, so the
    // group has to be resolved first to choose between them.
    classif(2, 10, "S1", "24", "Estate", "1");
    classif(2, 11, "S2", "24", "Altro", "2");
    classif(3, 20, "MOD", "MOD", "Modello");
    classif(4, 30, "V", "V", "Rossa");
    classif(5, 40, "L", "L", "Large");
    // The same answers with the look-ups made once for a run.
    for (bool memoria : {false, true}) {
        SCOPED_TRACE(memoria);
        // Built on the second pass only and destroyed at its end. It is not handed to any decoder,
        // so it works through the module it was built on.
        std::optional<warf::TMemoriaDecodificheKelv> corsa;
        if (memoria) corsa.emplace(dm());
        QString r;
        const QString codice = QStringLiteral("ABC24MODVL  0001");
        dm().DecodificaCodiceArticoloKELV(codice, r);
        EXPECT_EQ(r, "ABC24MODV");
        dm().DecodificaEstensioneCodiceArticoloKELV(codice, r);
        // The blanks that pad the size to three characters belong to the extension and are kept.
        EXPECT_EQ(r, "L  ");
        // Eleven characters leave only "L " for the size. An incomplete size gives an empty
        // extension, not a shortened one.
        dm().DecodificaEstensioneCodiceArticoloKELV(codice.left(11), r);
        EXPECT_EQ(r, "");
        dm().DecodificaClassificazione1KELV(codice, r);
        EXPECT_EQ(r, "G1");
        // The season under the group found (link on).
        dm().DecodificaClassificazione2KELV(codice, r);
        EXPECT_EQ(r, "S1");
        dm().DecodificaClassificazione3KELV(codice, "", r);
        EXPECT_EQ(r, "MOD");
        dm().DecodificaClassificazione4KELV(codice, "", "", r);
        EXPECT_EQ(r, "V");
        // The size "L  " is the list's "L": trailing blanks do not count.
        dm().DecodificaDescrizioneKELV(codice, r);
        // The description joins the DESCRIZIONE2 texts of the five levels with a blank between
        // them.
        EXPECT_EQ(r, "Gruppo Estate Modello Rossa Large");
        // The variant is cut off here, and the decoder returns nothing instead of a partial code.
        dm().DecodificaCodiceArticoloKELV(QStringLiteral("ABC24MOD"), r);
        EXPECT_EQ(r, "");
        dm().DecodificaClassificazione2KELV(QStringLiteral("ZZZ24MODVL  0001"), r);
        EXPECT_EQ(r, "S2") << "the other group's season of the same text";
    }
}

TEST_F(DecodificaKelv, OldLayoutSeasonsAndCode)
{
    classif(1, 1, "AB", "GRUPPO");
    // The link points to group 99, which does not exist. Finding "2E" anyway shows that the link
    // is ignored for old seasons.
    classif(2, 10, "2E", "ESTATE", "", "99");
    classif(2, 11, "24", "INVERNO", "", "1");
    // Model and variant are linked to their parents by CODICE: 10 is the season "2E" and 20 the
    // model "MMMM".
    classif(3, 20, "MMMM", "Camicia", "", "10");
    classif(4, 30, "VVVV", "blu", "", "20");
    QString r;
    // Position 4 "0" and position 18 "5": season "2E", looked up without
    // the group link even when the link is on.
    impostazione("CollegaClass1", "1");
    const QString vecchio = QStringLiteral("AB00MMMMVVVV-XL 05");
    dm().RiconoscimentoStagioniVecchieKelv(vecchio, r);
    EXPECT_EQ(r, "2E");
    dm().DecodificaCodiceArticoloKELV(vecchio, r);
    // The code is built from the first three letters of GRUPPO and of ESTATE, followed by the
    // model and variant codes: GRU + EST + AMMMM would be wrong, as EST is followed by the A of
    // ESTATE only in the expected text.
    EXPECT_EQ(r, "GRUESTAMMMMVVVV");
    dm().DecodificaClassificazione2KELV(vecchio, r);
    EXPECT_EQ(r, "2E");
    dm().DecodificaClassificazione3KELV(vecchio, "2E", r);
    EXPECT_EQ(r, "MMMM");
    dm().DecodificaClassificazione4KELV(vecchio, "MMMM", "2E", r);
    EXPECT_EQ(r, "VVVV");
    dm().DecodificaDescrizioneKELV(vecchio, r);
    EXPECT_EQ(r, "Camicia blu");
    dm().DecodificaClassificazione5KELV(vecchio, r);
    // No size is stored at level 5 in this test, so "XL " comes straight from the three characters
    // after the dash.
    EXPECT_EQ(r, "XL ");
    dm().DecodificaCodiceArticolo2KELV(vecchio, r);
    EXPECT_EQ(r, "ESTAMMMMVVVV");
    // A season that does not exist: the code stops at the group.
    dm().DecodificaCodiceArticoloKELV(QStringLiteral("AB77MMMMVVVV"), r);
    EXPECT_EQ(r, "GRU");

    // Each case changes the third character and the last one. With "0" in third place, a final 0
    // gives 1E, 2 gives 1I and 6 gives 2I; with "2", both 0 and 1 give 2I. Other pairs, and a code
    // too short to have the last character, give an empty season.
    const struct {
        const char* codice;
        const char* stagione;
    } regole[] = {{"AB00xxxxxxxxxxxxx2", "1I"}, {"AB00xxxxxxxxxxxxx0", "1E"}, {"AB20xxxxxxxxxxxxx0", "2I"},
                  {"AB10xxxxxxxxxxxxx1", ""},   {"AB20xxxxxxxxxxxxx1", "2I"}, {"AB00xxxxxxxxxxxxx6", "2I"},
                  {"AB00xxxxxxxxxxxxx9", ""},   {"AB00", ""}};
    for (const auto& c : regole) {
        dm().RiconoscimentoStagioniVecchieKelv(QString::fromLatin1(c.codice), r);
        EXPECT_EQ(r, QString::fromLatin1(c.stagione)) << c.codice;
    }

    impostazione("CompSeriali", "Standard6");
    // Drops the module so that the next dm() builds one that reads the new CompSeriali.
    dm_ = nullptr;
    for (auto decoder : {&warf::TDataModuleLert::DecodificaCodiceArticoloKELV,
                         &warf::TDataModuleLert::DecodificaEstensioneCodiceArticoloKELV,
                         &warf::TDataModuleLert::DecodificaDescrizioneKELV,
                         &warf::TDataModuleLert::DecodificaClassificazione1KELV,
                         &warf::TDataModuleLert::DecodificaCodiceArticolo2KELV}) {
        // Filled beforehand, so a decoder that returned without touching its result would fail the
        // check.
        r = QStringLiteral("x");
        (dm().*decoder)(vecchio, r);
        EXPECT_EQ(r, "");
    }
}

TEST_F(DecodificaKelv, SerialBarcodeCreatesArticleAndCountsRepeats)
{
    impostazione("CompSeriali", "Standard3");
    classif(1, 1, "AB", "Gruppo");
    classif(2, 10, "24", "ESTATE24");
    classif(3, 20, "MMMM", "Camicia");
    classif(4, 30, "VVVV", "blu");
    preparaRighe();
    plat::ScriptedMessages m;
    bool inAgg = false, agg = false;
    QString ultimo;
    // Twelve characters of article code, a blank, the size "M  " and a serial of seven digits.
    const QString barcode = QStringLiteral("AB24MMMMVVVV M  0000001");
    ASSERT_TRUE(dm().BarcodeCodiceArtSeriale(barcode, "", "", "", ultimo, false, righe, inAgg, agg, nullptr));
    EXPECT_TRUE(agg);
    EXPECT_FALSE(inAgg);
    // The caller keeps the last barcode in ultimo and passes it back in; the next call uses it to
    // recognise a repeat.
    EXPECT_EQ(ultimo, barcode);
    // CODICE2 starts with "EST", the first letters of the season text ESTATE24. CLASSIFICAZIONE5
    // stays NULL, as no size is stored at level 5.
    EXPECT_EQ(val("SELECT COUNT(*) FROM ANAMAG WHERE CODICE = 'AB24MMMMVVVV' AND ESTENSIONE = 'M  ' "
                  "AND CODICE2 = 'ESTAMMMMVVVV' AND DESCRIZIONE1 = 'Camicia blu' AND CLASSIFICAZIONE1 = 'AB' "
                  "AND CLASSIFICAZIONE4 = 'VVVV' AND CLASSIFICAZIONE5 IS NULL AND CODICE3 IS NOT NULL"),
              "1");
    ASSERT_EQ(righe.recordCount(), 1);
    righe.last();
    EXPECT_EQ(campo("NRIGA").asInteger(), 1);
    EXPECT_EQ(campo("CODICEARTICOLO").asString(), "AB24MMMMVVVV");
    EXPECT_EQ(campo("DESCRIZIONE").asString(), "Camicia blu");
    EXPECT_EQ(campo("SERIALE").asString(), barcode);

    // The same barcode again: the last row's quantity goes up, no new row.
    EXPECT_FALSE(dm().BarcodeCodiceArtSeriale(barcode, "", "", "", ultimo, false, righe, inAgg, agg, nullptr));
    EXPECT_EQ(righe.recordCount(), 1);
    EXPECT_DOUBLE_EQ(campo("QUANTITAINCIFRE").asFloat(), 2);

    // Classifications missing: nothing created, no row left.
    EXPECT_FALSE(dm().BarcodeCodiceArtSeriale(QStringLiteral("AB24QQQQVVVV M  0000002"), "", "", "", ultimo, false,
                                              righe, inAgg, agg, nullptr));
    EXPECT_EQ(righe.recordCount(), 1);
    EXPECT_EQ(val("SELECT COUNT(*) FROM ANAMAG"), "1");
    // Neither the repeat nor the unknown model QQQQ showed a message in the whole sequence.
    EXPECT_TRUE(m.shown().empty());
}

} // namespace
