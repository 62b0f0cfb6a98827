// The launch of an order's kits and the work units of an order on a real
// archive: the rows and barcodes written, the check on reopening, and
// nothing written when an insert fails or another user holds the order.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "articles/bom/TagDistintaDescrizione.h"
#include "framework/context/TabXForm.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "production/lancio/tests/ArchivioProduzione.h"
#include "production/lavorazioni/LavorazioniOrdine.h"
#include "testing/documents/ArchivioNote.h"
#include "warehouse/data/Codici.h"

using namespace warf;

namespace {

// Seeds one archive for the tests below: a cost centre, three operations and an empty order. Each
// test adds cycle steps with passo and order rows with testa or rigaOrdine, calls the function
// under test with ctx, then reads the tables back through SQL, so the checks bear on what was
// stored and not only on return values.
class LavorazioniOrdine : public testing_support::ConProduzione<testing_support::ArchivioNote> {
protected:
    void SetUp() override
    {
        ConProduzione::SetUp();
        ctx = *contesto(utente);
        sql(QStringLiteral("INSERT INTO CDCOSTO (CODICE, DESCRIZIONE) VALUES (5, 'Officina')"));
        // Only TAG gets a cost centre, so the launch test sees both a copied value (5) and a null
        // (SAL and IMB, printed as '-').
        sql(QStringLiteral("INSERT INTO LAVORAZ (CODICE, DESCRIZIONE, CENTRODICOSTO) VALUES ('TAG', 'Taglio', 5)"));
        sql(QStringLiteral("INSERT INTO LAVORAZ (CODICE, DESCRIZIONE) VALUES ('SAL', 'Saldatura')"));
        sql(QStringLiteral("INSERT INTO LAVORAZ (CODICE, DESCRIZIONE) VALUES ('IMB', 'Imballo')"));
        ordine_ = ordine();
    }
    // A step of the article's cycle with its components; its DISTLAV id.
    qint64 passo(const char* articolo, int sequenza, const char* lavorazione, const QStringList& componenti = {},
                 bool terminale = false, const char* estensione = nullptr)
    {
        // The id is drawn before the insert because the DISTART rows below must refer to it.
        // RDB$DATABASE holds a single row, so the generator advances by one.
        const qint64 id = val(QStringLiteral("SELECT GEN_ID(IDDISTLAVCOUNTER, 1) FROM RDB$DATABASE")).toLongLong();
        // The extension brings its own quotes, since NULL must reach the statement unquoted.
        // passo("KIT1", 10, "TAG") ends as VALUES (id, 'KIT1', NULL, 10, 'TAG', '0').
        sql(QStringLiteral("INSERT INTO DISTLAV (ID, CODICEARTICOLO, ESTENSIONECODICE, SEQUENZA, CODICELAVORAZIONE, CHECKFINE) "
                           "VALUES (%1, '%2', %3, %4, '%5', '%6')")
                .arg(id)
                .arg(QString::fromLatin1(articolo), estensione ? QStringLiteral("'%1'").arg(QString::fromLatin1(estensione))
                                                                 : QStringLiteral("NULL"))
                .arg(sequenza)
                .arg(QString::fromLatin1(lavorazione), terminale ? QStringLiteral("1") : QStringLiteral("0")));
        // Components are numbered from 1 in list order, with quantity 1 each. An empty list leaves
        // a step without DISTART rows.
        int n = 0;
        for (const QString& c : componenti)
            sql(QStringLiteral("INSERT INTO DISTART (IDDISTLAV, SEQUENZA, CODICECOMPONENTE, QUANTITA) VALUES (%1, %2, '%3', 1)")
                    .arg(id)
                    .arg(++n)
                    .arg(c));
        return id;
    }
    // A kit header is an order row without an article code: the kit's code and quantity exist only
    // inside the composed description, while the row's own numbers stay 0. The launch therefore
    // has to read both from that text.
    void testa(int nriga, const char* codice, const char* quantita)
    {
        rigaOrdine(ordine_, nriga, QString(),
                   distinta::ComponiTestataKit(distinta::TipoTestataKit::SenzaPrezzi, QString::fromLatin1(codice),
                                               QStringLiteral("0"), QString::fromLatin1(quantita)),
                   0, 0);
    }
    qint64 conta(const char* tabella)
    {
        return val(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(tabella))).toLongLong();
    }
    // The order row held by another user's pending change.
    std::unique_ptr<plat::Transaction> bloccaOrdine()
    {
        // The conflict needs a second transaction, here on the other user's context. The caller
        // must keep the returned pointer for as long as the order is to stay held, and roll it
        // back to let go.
        TTabXForm* altro = *contesto(secondoUtente);
        auto tr = std::make_unique<plat::Transaction>(&altro->IBDatabase1);
        // With nowait this transaction fails at once on a conflict instead of hanging the test.
        tr->params = {QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")};
        tr->start();
        plat::Statement st(&altro->IBDatabase1, tr.get());
        // Setting ID to itself changes no value, yet Firebird writes a new record version, and
        // that blocks other writers of the row until this transaction ends.
        st.setSql(QStringLiteral("UPDATE ORDC SET ID = ID WHERE ID = %1").arg(ordine_));
        st.execute();
        return tr;
    }
    // Makes the database refuse the rows of one table that match a condition on NEW. Picking a
    // later row lets earlier inserts succeed first, so the test can show they are undone. The
    // exception and trigger names are fixed: call it once per test.
    void falliscaSu(const char* tabella, const char* condizione)
    {
        // The exception must exist before the trigger that names it; its text is what the launch
        // test looks for in the reported error.
        sql(QStringLiteral("CREATE EXCEPTION E_PROVA 'inserimento rifiutato'"));
        sql(QStringLiteral("CREATE TRIGGER T_PROVA FOR %1 BEFORE INSERT AS BEGIN IF (%2) THEN EXCEPTION E_PROVA; END")
                .arg(QString::fromLatin1(tabella), QString::fromLatin1(condizione)));
    }

    TTabXForm* ctx = nullptr;
    qint64 ordine_ = 0;
};

// ---------------------------------------------------------------- launch

TEST_F(LavorazioniOrdine, LaunchWritesEveryStepInSequenceWithTheTerminalBarcodes)
{
    // Created out of sequence: the launch follows SEQUENZA.
    passo("KIT1", 30, "IMB", {"C1"}, true);
    passo("KIT1", 10, "TAG", {"C1", "C2"});
    passo("KIT1", 20, "SAL", {"C2"});
    // The quantity is typed with a decimal comma; the launches must hold 12.5.
    testa(1, "KIT1", "12,5");
    // An ordinary article row and a text row stand beside the kit. Neither may produce a launch or
    // receive a serial, which the exact lists and the last count check.
    rigaOrdine(ordine_, 2, QStringLiteral("C1"), QStringLiteral("Descr C1"), 25, 0);
    rigaOrdine(ordine_, 3, QString(), QStringLiteral("***"), 0, 0);

    ASSERT_EQ(LanciaOrdine(ctx, ordine_), TEsitoLancio::Creato);

    // Reading by LANCI.ID shows the order of creation: steps 10, 20, 30, although step 30 was
    // inserted first. Each launch takes the kit's quantity, and its cost centre from the
    // operation.
    EXPECT_EQ(val(QStringLiteral("SELECT LIST(LAVORAZIONE || ':' || COALESCE(CENTRODICOSTO, '-') || ':' || "
                                 "CAST(QUANTITA AS NUMERIC(9,1)) || ':' || COALESCE(ESTENSIONECODICE, 'null'), ' ') "
                                 "FROM (SELECT * FROM LANCI ORDER BY ID)")),
              QStringLiteral("TAG:5:12.5:null SAL:-:12.5:null IMB:-:12.5:null"));
    // Every condition sits in the join, so a launch whose barcode is missing or differs in one
    // column drops out of the count. The code is LAV plus the launch id on nine digits: id 7 gives
    // LAV000000007.
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM LANCI L JOIN BARCODEUNICILAV B ON B.IDLAVORAZIONE = L.ID AND "
                                 "B.BARCODELAVORAZIONE = 'LAV' || LPAD(L.ID, 9, '0') AND B.STATUS = 'DaIniziare' AND "
                                 "B.QUANTITALAVORATA = 0 AND B.ORDINE = L.ORDINE AND B.CLIENTE = '1000'")),
              QStringLiteral("3"));
    // The launch also writes a serial on the kit's header row. Its number is not predictable here,
    // so the form is matched and the value kept for the comparison below.
    const QString serie = val(QStringLiteral("SELECT SERIALE FROM RIGHEORDC WHERE CODICEDOCUMENTO = %1 AND NRIGA = 1").arg(ordine_));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^ART\\d{9}$")).match(serie).hasMatch()) << serie.toStdString();
    // Only the terminal step carries the order and article barcodes; the others leave them null.
    // Order 42 would give ORD000000042, and the article barcode is the serial just read.
    EXPECT_EQ(val(QStringLiteral("SELECT LIST(LAVORAZIONE || ':' || TERMINALE || ':' || COALESCE(BARCODEORDINE, '-') || ':' || "
                                 "COALESCE(BARCODEARTICOLO, '-'), ' ') FROM (SELECT * FROM BARCODEUNICILAV ORDER BY IDLAVORAZIONE)")),
              QStringLiteral("TAG:0:-:- SAL:0:-:- IMB:1:ORD%1:%2").arg(QString::number(ordine_).rightJustified(9, '0'), serie));
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM RIGHEORDC WHERE SERIALE IS NOT NULL")), QStringLiteral("1"));
}

// The first call creates the launch; later calls compare the stored rows with the order and the
// cycle as they are now. Each change below touches one side only, so the outcome can be traced to
// it.
TEST_F(LavorazioniOrdine, ReopeningChecksTheLaunchAndWritesNothing)
{
    passo("KIT1", 10, "TAG", {"C1"});
    passo("KIT1", 20, "IMB", {"C1"}, true);
    // A quantity that is not a number does not stop the launch: both steps are stored with 0.
    testa(1, "KIT1", "abc");
    ASSERT_EQ(LanciaOrdine(ctx, ordine_), TEsitoLancio::Creato);
    EXPECT_EQ(val(QStringLiteral("SELECT LIST(CAST(QUANTITA AS INTEGER)) FROM LANCI")), QStringLiteral("0,0"));

    EXPECT_EQ(LanciaOrdine(ctx, ordine_), TEsitoLancio::Congruente);
    EXPECT_EQ(conta("LANCI"), 2);
    EXPECT_EQ(conta("BARCODEUNICILAV"), 2);
    EXPECT_EQ(TestoEsitoLancio(TEsitoLancio::Congruente),
              QStringLiteral("Il lancio risulta già effettuato e risulta essere congruente con l'ordine"));

    // The header now asks for 3 while the launches still hold 0, so the quantity alone makes them
    // differ.
    sql(QStringLiteral("UPDATE RIGHEORDC SET DESCRIZIONE = '%1' WHERE NRIGA = 1")
            .arg(distinta::ComponiTestataKit(distinta::TipoTestataKit::SenzaPrezzi, QStringLiteral("KIT1"), QStringLiteral("0"),
                                             QStringLiteral("3"))));
    EXPECT_EQ(LanciaOrdine(ctx, ordine_), TEsitoLancio::NonCongruente);
    EXPECT_EQ(TestoEsitoLancio(TEsitoLancio::NonCongruente),
              QStringLiteral("Attenzione: Il lancio risulta già effettuato ma non risulta essere congruente con l'ordine"));
    // A step added to the cycle after the launch is a difference too.
    sql(QStringLiteral("UPDATE RIGHEORDC SET DESCRIZIONE = '%1' WHERE NRIGA = 1")
            .arg(distinta::ComponiTestataKit(distinta::TipoTestataKit::SenzaPrezzi, QStringLiteral("KIT1"), QStringLiteral("0"),
                                             QStringLiteral("0"))));
    // The text "0" matches a launch made from "abc", because both count as 0. This restores an
    // agreeing state, so the next difference can come only from the added step.
    EXPECT_EQ(LanciaOrdine(ctx, ordine_), TEsitoLancio::Congruente);
    // The cycle now has three steps against two stored launches.
    passo("KIT1", 30, "SAL");
    EXPECT_EQ(LanciaOrdine(ctx, ordine_), TEsitoLancio::NonCongruente);
}

TEST_F(LavorazioniOrdine, AFailingInsertOrAHeldOrderLaunchesNothing)
{
    passo("KIT1", 10, "TAG", {"C1"});
    passo("KIT1", 20, "SAL", {"C1"});
    passo("KIT1", 30, "IMB", {"C1"}, true);
    testa(1, "KIT1", "2");
    {
        // The order is held before any launch exists, so the refusal must come from the lock and
        // leave LANCI empty.
        auto tenuto = bloccaOrdine();
        try {
            LanciaOrdine(ctx, ordine_);
            // Reached only if no exception came. ADD_FAILURE records the error without leaving the
            // test, so the rollback below still runs.
            ADD_FAILURE() << "launched a held order";
        } catch (const ErroreLavorazioni& e) {
            EXPECT_EQ(e.testo(), TestoOrdineInUso);
        }
        EXPECT_EQ(conta("LANCI"), 0);
        // Releases the order; otherwise the next attempt would fail on the lock and never reach
        // the trigger.
        tenuto->rollback();
    }
    // IMB has the highest SEQUENZA, so TAG and SAL are inserted before the refusal. Empty tables
    // afterwards show that the whole launch is undone, not just the failing row.
    falliscaSu("LANCI", "NEW.LAVORAZIONE = 'IMB'");
    try {
        LanciaOrdine(ctx, ordine_);
        ADD_FAILURE() << "no failure";
    } catch (const ErroreLavorazioni& e) {
        // The message is a fixed heading, a carriage return, then the database's own text, so both
        // ends are checked without relying on the details between them.
        EXPECT_TRUE(e.testo().startsWith(QStringLiteral("Errore interno durante la creazione dei lanci:\r"))) << e.testo().toStdString();
        EXPECT_TRUE(e.testo().contains(QStringLiteral("inserimento rifiutato")));
    }
    EXPECT_EQ(conta("LANCI"), 0);
    EXPECT_EQ(conta("BARCODEUNICILAV"), 0);
    // The header's serial belongs to the same unit of work: a failed launch must not leave one
    // behind.
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM RIGHEORDC WHERE SERIALE IS NOT NULL")), QStringLiteral("0"));
}

TEST_F(LavorazioniOrdine, TheWindowCreatesTheLaunchTableWhenMissing)
{
    sql(QStringLiteral("DROP TABLE LANCI"));
    sql(QStringLiteral("DROP GENERATOR IDLANCICOUNTER"));
    // An empty result means success. The table, its key and the generator are then looked up in
    // the system tables, since LANCI needs all of them.
    EXPECT_TRUE(CreaTabellaLanci(ctx->IBDatabase1).isEmpty());
    // System names may come back padded with blanks, hence the TRIM before comparing.
    EXPECT_EQ(val(QStringLiteral("SELECT TRIM(RDB$CONSTRAINT_NAME) FROM RDB$RELATION_CONSTRAINTS WHERE RDB$RELATION_NAME = 'LANCI' "
                                 "AND RDB$CONSTRAINT_TYPE = 'PRIMARY KEY'")),
              QStringLiteral("PK_LANCI"));
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = 'IDLANCICOUNTER'")),
              QStringLiteral("1"));
    // Both there: nothing to do, nothing to say.
    EXPECT_TRUE(CreaTabellaLanci(ctx->IBDatabase1).isEmpty());
}

// ---------------------------------------------------------------- work units

TEST_F(LavorazioniOrdine, UnitsPerOrderRowAndComponentWithTheirChains)
{
    // KIT1 has three components; C3 has no cycle; C1 three steps consuming
    // X1, X2, X3; P has no bill and one step without predecessor.
    for (int n = 1; n <= 3; ++n)
        sql(QStringLiteral("INSERT INTO DISTINT (CODICEARTICOLO, ESTENSIONECODICE, NRIGA, CODICECOMPONENTE, QUANTITACOMPONENTE) "
                           "VALUES ('KIT1', '0', %1, 'C%1', %1)")
                .arg(n));
    // Again stored out of sequence: the chain has to be linked by SEQUENZA, not by id.
    passo("C1", 20, "SAL", {"X2"});
    passo("C1", 10, "TAG", {"X1"});
    passo("C1", 30, "IMB", {"X3"});
    passo("C2", 10, "TAG", {"X9"});
    passo("P", 10, "TAG", {"X1"});
    // Units multiply the row's quantity by the bill's: 4 kits with 1, 2 and 3 pieces give 4, 8 and
    // 12. P has no bill, so it becomes its own component with quantity 2.
    rigaOrdine(ordine_, 1, QStringLiteral("KIT1"), QStringLiteral("Kit"), 4, 0);
    rigaOrdine(ordine_, 2, QStringLiteral("P"), QStringLiteral("P"), 2, 0);
    // A row with quantity zero and a row without an article give no unit.
    rigaOrdine(ordine_, 3, QStringLiteral("A"), QStringLiteral("zero"), 0, 0);
    rigaOrdine(ordine_, 4, QString(), QStringLiteral("testo"), 5, 0);

    // The one-step chains come from the warehouse's chain: C2's has an
    // entry without steps, which gives no step, and one that does.
    QStringList chieste;
    // Records each code it is asked for, and leaves the chain empty for all but C2. That also
    // covers P, which has a step but gets no chain.
    const ComponiCatena catena = [&](const QString& c, TCatenaTuvo& out) {
        chieste << c;
        out.clear();
        if (c != QLatin1String("C2")) return;
        out.push_back({QStringLiteral("Y0"), {}});
        out.push_back({QStringLiteral("C2"), {{int(val("SELECT ID FROM DISTLAV WHERE CODICEARTICOLO = 'C2'").toLongLong()), {"X9"}}}});
    };
    ASSERT_TRUE(PopolaUnitaLav(ctx, ordine_, catena));
    // Only one-step cycles ask the callback. C1 is linked from its own three steps and C3 has
    // none, so neither may appear here.
    EXPECT_EQ(chieste, (QStringList{"C2", "P"}));

    // The last figure tells whether steps were built: 1 for C1 and C2, 0 for C3 without a cycle
    // and for P, whose chain came back empty.
    EXPECT_EQ(val(QStringLiteral("SELECT LIST(RIGAORDINE || ':' || ARTICOLO || ':' || COMPONENTE || ':' || "
                                 "CAST(QUANTITARICHIESTA AS INTEGER) || ':' || PRESENTECATENA, ' ') "
                                 "FROM (SELECT * FROM UNITALAV ORDER BY CODICEUNITALAV)")),
              QStringLiteral("1:KIT1:C1:4:1 1:KIT1:C2:8:1 1:KIT1:C3:12:0 2:P:P:2:0"));
    const QString c1 = val(QStringLiteral("SELECT CODICEUNITALAV FROM UNITALAV WHERE COMPONENTE = 'C1'"));
    // Each step turns its own component into the next step's component, and the last one yields
    // the unit's component: X1>X2, X2>X3, X3>C1. Every step carries the unit's quantity, 4.
    EXPECT_EQ(val(QStringLiteral("SELECT LIST(LAVORAZIONE || ':' || ARTICOLOPRECEDENTE || '>' || CODICEARTICOLO || ':' || "
                                 "CAST(QUANTITA AS INTEGER), ' ') FROM (SELECT * FROM BARCODEUNICILAV WHERE IDUNITALAV = %1 "
                                 "ORDER BY BARCODELAVORAZIONE)")
                      .arg(c1)),
              QStringLiteral("TAG:X1>X2:4 SAL:X2>X3:4 IMB:X3>C1:4"));
    EXPECT_EQ(val(QStringLiteral("SELECT LIST(LAVORAZIONE || ':' || ARTICOLOPRECEDENTE || '>' || CODICEARTICOLO) FROM "
                                 "BARCODEUNICILAV B JOIN UNITALAV U ON U.CODICEUNITALAV = B.IDUNITALAV AND U.COMPONENTE = 'C2'")),
              QStringLiteral("TAG:X9>C2"));
    // Here the code is LV and ten digits, unlike the launch's LAV and nine: id 7 gives
    // LV0000000007. The four rows are C1's three steps and C2's one.
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM BARCODEUNICILAV WHERE BARCODELAVORAZIONE = 'LV' || LPAD(IDLAVORAZIONE, 10, "
                                 "'0') AND STATUS = 'DaIniziare' AND ORDINE = %1 AND CLIENTE = '1000'")
                      .arg(ordine_)),
              QStringLiteral("4"));

    // A second opening writes nothing.
    EXPECT_FALSE(PopolaUnitaLav(ctx, ordine_, catena));
    EXPECT_EQ(conta("UNITALAV"), 4);
    EXPECT_EQ(conta("BARCODEUNICILAV"), 4);

    // Colours from the steps' states.
    const QList<qint64> unita{c1.toLongLong(),
                              val("SELECT CODICEUNITALAV FROM UNITALAV WHERE COMPONENTE = 'C3'").toLongLong()};
    // Both are B for different reasons: none of C1's steps has begun, and C3 has no steps at all.
    EXPECT_EQ(LettereUnitaLav(ctx->IBDatabase1, ordine_, unita), (QStringList{"B", "B"}));
    sql(QStringLiteral("UPDATE BARCODEUNICILAV SET STATUS = 'Chiusa' WHERE IDUNITALAV = %1").arg(c1));
    // With all its steps closed C1 turns V. C3 stays B: having no step to close does not count as
    // finished.
    EXPECT_EQ(LettereUnitaLav(ctx->IBDatabase1, ordine_, unita), (QStringList{"V", "B"}));
    sql(QStringLiteral("UPDATE BARCODEUNICILAV SET STATUS = 'InLavorazione' WHERE IDUNITALAV = %1 AND LAVORAZIONE = 'IMB'").arg(c1));
    // Two steps closed and one in progress give G, so a single open step is enough to lose V.
    EXPECT_EQ(LettereUnitaLav(ctx->IBDatabase1, ordine_, unita).value(0), QStringLiteral("G"));

    // Clearing the order removes the units together with their barcodes.
    AzzeraUnitaLav(ctx, ordine_);
    EXPECT_EQ(conta("UNITALAV"), 0);
    EXPECT_EQ(conta("BARCODEUNICILAV"), 0);
}

TEST_F(LavorazioniOrdine, AFailingUnitOrAHeldOrderBuildsNoUnit)
{
    // A has two steps and B none, so no one-step cycle needs the callback and an empty one can be
    // passed below.
    passo("A", 10, "TAG", {"X1"});
    passo("A", 20, "IMB", {"X2"});
    rigaOrdine(ordine_, 1, QStringLiteral("A"), QStringLiteral("A"), 1, 0);
    rigaOrdine(ordine_, 2, QStringLiteral("B"), QStringLiteral("B"), 1, 0);
    {
        auto tenuto = bloccaOrdine();
        try {
            PopolaUnitaLav(ctx, ordine_, {});
            ADD_FAILURE() << "built on a held order";
        } catch (const ErroreLavorazioni& e) {
            EXPECT_EQ(e.testo(), TestoOrdineInUso);
        }
        tenuto->rollback();
    }
    // B is on the second row, so A's unit comes first. Both tables must still end up empty, which
    // shows the build is all or nothing.
    falliscaSu("UNITALAV", "NEW.ARTICOLO = 'B'");
    try {
        PopolaUnitaLav(ctx, ordine_, {});
        ADD_FAILURE() << "no failure";
    } catch (const ErroreLavorazioni& e) {
        EXPECT_TRUE(e.testo().startsWith(QStringLiteral("Errore interno durante la creazione delle unità di lavorazione:\r")))
            << e.testo().toStdString();
    }
    EXPECT_EQ(conta("UNITALAV"), 0);
    EXPECT_EQ(conta("BARCODEUNICILAV"), 0);
}

} // namespace
