/*
 * Exercises how a serial number's value is brought back in line with the document that gave it: a
 * purchase invoice row, a production launch with its order note, or a raw material's own changed
 * value. The fixture writes rows straight into the archive by SQL, the tests call the module
 * returned by modulo(), and the results are read back by SQL from serials, movements, launches and
 * warehouse progressives. Most steps are run a second time to show that aligned data is left
 * alone. Failures are checked twice over, by the exact message and by the values that must stay
 * unchanged. The last test repeats the writers while a second database context holds the
 * warehouse.
 */
#include "documents/core/seriali/tests/ArchivioSeriali.h"
#include "framework/context/TabXForm.h"
#include "platform/ui/Messages.h"
#include "warehouse/data/DMWarf.h"
#include "warehouse/data/PresaMagazzino.h"

#include <functional>
#include <memory>

namespace {

// Fixture with the two ways a serial gets its value, bought (acquisto) or produced (lancio). Both
// start from values that agree with each other or differ in a known way, so each test can predict
// the recomputed figure by hand.
class ValoriSeriali : public ArchivioSeriali {
protected:
    // The document lines are the ones the tests name as origin: FCAR1 for purchase invoices, DCAR1
    // for incoming notes, ORDC1 for customer orders. CAR and SCA must stay equal to the causes
    // that acquisto and lancio book their movements with; one test removes the unload setting to
    // get the configuration error.
    void SetUp() override
    {
        ArchivioSeriali::SetUp();
        linea(QStringLiteral("FCAR1"), QStringLiteral("FCAR"), QStringLiteral("1"));
        linea(QStringLiteral("DCAR1"), QStringLiteral("DCAR"), QStringLiteral("1"));
        linea(QStringLiteral("ORDC1"), QStringLiteral("ORDC"), QStringLiteral("1"));
        impostazione(QStringLiteral("CausaleCaricoProduzione"), QStringLiteral("CAR"));
        impostazione(QStringLiteral("CausaleScaricoProduzione"), QStringLiteral("SCA"));
    }

    // A unit bought on row 1 of purchase invoice 10: 3 pieces for 10,00.
    int acquisto(const QString& seriale, double valoreSeriale, double prezzoMovimento, int nRigaMovimento = 1)
    {
        // The invoice row inserted below is always row 1 and so is the serial's NRIGACREAZIONE.
        // Passing 2 as nRigaMovimento therefore gives a movement that disagrees with the row
        // pointing to it through RIFMOVMAG.
        const int mov = movimento(QStringLiteral("ART1"), QStringLiteral("CAR"), 3, prezzoMovimento, 1, QString(),
                                  QString(), nRigaMovimento);
        sql(QStringLiteral("INSERT INTO RIGHEFATTURECAR (CODICEFATTURA, NRIGA, CODICEARTICOLO, IMPORTO, QUANTITA, "
                           "RIFMOVMAG) VALUES (10, 1, 'ART1', 10, 3, %1)").arg(mov));
        // %2 stands twice, so VALORE_INIZIALE and VALORE_TMP start equal. QString::arg writes the
        // double with a decimal point whatever the locale, as SQL needs.
        sql(QStringLiteral("INSERT INTO SERIALI (SERIALE, CODICEARTICOLO, LINEACREAZIONE, IDDOCCREAZIONE, "
                           "NRIGACREAZIONE, DATADOC, NUMERODOC, VALORE_INIZIALE, VALORE_TMP) VALUES ('%1', 'ART1', "
                           "'FCAR1', 10, 1, '2024-03-01', '41', %2, %2)").arg(seriale).arg(valoreSeriale));
        return mov;
    }

    // Launch 1 (group 5) made product PROD (serial P1, value 7,5) for row
    // 1 of customer order 20 (quantity 4) from material MAT (serial M1, 2
    // at 10) and processing LAV1 (2 at 5), with its load and unload.
    void lancio(const QString& note)
    {
        // The production code 1 and the launch group 5 tie the rows together: IDLANCIOMATER in
        // RSTOPRODUZ matches IDLANCIO in the material and processing rows. IDDOC 20 with NRIGADOC
        // 1 leads to the order row that holds the note.
        sql(QStringLiteral("INSERT INTO STOPRODUZ (CODICE, DATA, IDDOC, LINEADOC) VALUES (1, '2024-03-02', 20, 'ORDC1')"));
        // 7.5 is already the computed value, (2 x 10 + 2 x 5) / 4, so the launch is consistent
        // until a note says otherwise.
        sql(QStringLiteral("INSERT INTO RSTOPRODUZ (CODICEPRODUZ, NRIGA, IDLANCIOMATER, NRIGADOC, ARTICOLO, SERIALE, "
                           "QUANTITARICHIESTA, VALORE_UNITARIO_DA_COMANDA) VALUES (1, 1, 5, 1, 'PROD', 'P1', 4, 7.5)"));
        sql(QStringLiteral("INSERT INTO STOPRODUZMATER (ID, IDLANCIO, CODICEPRODUZ, CODICEMATER, SERIALE, QUANTITA, VALORE) "
                           "VALUES (1, 5, 1, 'MAT', 'M1', 2, 10)"));
        sql(QStringLiteral("INSERT INTO STOPRODUZLAV (ID, IDLANCIO, CODICEPRODUZ, CODICELAV, QUANTITA, VALORE) "
                           "VALUES (1, 5, 1, 'LAV1', 2, 5)"));
        sql(QStringLiteral("INSERT INTO RIGHEORDC (CODICEDOCUMENTO, NRIGA, CODICEARTICOLO, QUANTITAINCIFRE, NOTE) "
                           "VALUES (20, 1, 'PROD', 4, %1)").arg(testo(note)));
        sql(QStringLiteral("INSERT INTO SERIALI (SERIALE, CODICEARTICOLO, VALORE_INIZIALE, VALORE_TMP) VALUES ('P1', 'PROD', 7.5, 7.5)"));
        sql(QStringLiteral("INSERT INTO SERIALI (SERIALE, CODICEARTICOLO, VALORE_INIZIALE, VALORE_TMP) VALUES ('M1', 'MAT', 10, 10)"));
        // Load and unload carry the same reference RIFL1 and the serial they move. No load of MAT
        // is booked, so its stock goes to -2 once the progressives are recomputed.
        caricoProdotto = movimento(QStringLiteral("PROD"), QStringLiteral("CAR"), 1, 7.5, 1, QStringLiteral("P1"),
                                   QStringLiteral("RIFL1"));
        scaricoMateria = movimento(QStringLiteral("MAT"), QStringLiteral("SCA"), 2, 10, 1, QStringLiteral("M1"),
                                   QStringLiteral("RIFL1"));
    }

    // Movement ids set by lancio, kept so that tests can read a movement's price or delete it.
    int caricoProdotto = 0, scaricoMateria = 0;
};

// The invoice row is worth 10 for 3 pieces, 3.333..., and the stored value must be exactly 3.33.
// Serial and movement both start at 10, so an update that misses either of them shows up.
TEST_F(ValoriSeriali, PurchasedUnitTakesTheInvoiceRowValueRoundedAndStockFollows)
{
    const int mov = acquisto(QStringLiteral("S1"), 10, 10);
    warf::TDataModuleLert& m = modulo();
    warf::TCollSeriali asc;
    m.CalcolaAscendenze(QStringLiteral("S1"), asc);
    // An assertion rather than an expectation, because the next lines index the first element. A
    // serial that no launch produced still yields one entry, with an empty ancestor.
    ASSERT_EQ(asc.size(), 1u);
    EXPECT_TRUE(asc[0].Ascendente.isEmpty());
    EXPECT_EQ(asc[0].Seriale, "S1");

    EXPECT_TRUE(m.RicalcolaValoriStep(asc));
    EXPECT_EQ(numero("SELECT VALORE_INIZIALE FROM SERIALI WHERE SERIALE = 'S1'"), 3.33);
    EXPECT_EQ(numero("SELECT VALORE_TMP FROM SERIALI WHERE SERIALE = 'S1'"), 3.33);
    EXPECT_EQ(numero(QStringLiteral("SELECT PREZZO FROM MOVMAG WHERE ID = %1").arg(mov)), 3.33);
    // The progressive of the movement's warehouse at its newest opening.
    EXPECT_EQ(presente(QStringLiteral("ART1"), 1, 2), 3);
    EXPECT_EQ(numero("SELECT ULTIMOPREZZOACQUISTO FROM PROGMAG WHERE CODICE = 'ART1' AND IDAPERTURA = 2"), 3.33);

    // Already aligned: nothing to do.
    EXPECT_FALSE(m.RicalcolaValoriStep(asc));
}

// Two outcomes that leave the value alone: a serial whose origin is not a purchase invoice is
// skipped with false, while an invoice whose movement does not match is an error.
TEST_F(ValoriSeriali, SerialsNotPurchasedOrNotReconcilable)
{
    warf::TDataModuleLert& m = modulo();
    // Created on an incoming note, not on a purchase invoice.
    sql("INSERT INTO SERIALI (SERIALE, CODICEARTICOLO, LINEACREAZIONE, IDDOCCREAZIONE, NRIGACREAZIONE, VALORE_INIZIALE) "
        "VALUES ('N1', 'ART1', 'DCAR1', 10, 1, 5)");
    warf::TCollSeriali asc;
    m.CalcolaAscendenze(QStringLiteral("N1"), asc);
    EXPECT_FALSE(m.RicalcolaValoriStep(asc));
    EXPECT_EQ(numero("SELECT VALORE_INIZIALE FROM SERIALI WHERE SERIALE = 'N1'"), 5);

    // The invoice row's movement belongs to another row of the document.
    acquisto(QStringLiteral("S1"), 10, 10, 2);
    // The serial was created by row 1 but the movement says row 2. The message names the document
    // by its number 41 and date, not by its internal id 10.
    m.CalcolaAscendenze(QStringLiteral("S1"), asc);
    try {
        m.RicalcolaValoriStep(asc);
        FAIL() << "no error";
    } catch (const warf::ErroreDocumento& e) {
        EXPECT_EQ(e.text(), "Impossibile riconciliare il seriale \"S1\" con il documento N° \"41\" del 01/03/2024, "
                            "linea \"FCAR1\"");
    }
    EXPECT_EQ(numero("SELECT VALORE_INIZIALE FROM SERIALI WHERE SERIALE = 'S1'"), 10);
}

// Three productions chained into a circle: P1 from M1 (group 5), M1 from X1 (group 4), X1 from P1
// (group 3). The walk lists the nearest link first and includes the one that closes the circle,
// P1>X1, but does not expand P1 again; otherwise it would not end.
TEST_F(ValoriSeriali, AncestorsFollowTheLaunchTreeAndStopOnALoop)
{
    lancio(QStringLiteral("<ART:MAT><SER:M1;10>"));
    // M1 was itself produced from X1, and X1 (wrongly) from P1.
    sql("INSERT INTO STOPRODUZ (CODICE, DATA, IDDOC, LINEADOC) VALUES (2, '2024-01-02', 21, 'ORDC1')");
    sql("INSERT INTO RSTOPRODUZ (CODICEPRODUZ, NRIGA, IDLANCIOMATER, SERIALE) VALUES (2, 1, 4, 'M1')");
    sql("INSERT INTO STOPRODUZMATER (ID, IDLANCIO, CODICEPRODUZ, SERIALE) VALUES (2, 4, 2, 'X1')");
    sql("INSERT INTO STOPRODUZ (CODICE, DATA, IDDOC, LINEADOC) VALUES (3, '2023-01-02', 22, 'ORDC1')");
    sql("INSERT INTO RSTOPRODUZ (CODICEPRODUZ, NRIGA, IDLANCIOMATER, SERIALE) VALUES (3, 1, 3, 'X1')");
    sql("INSERT INTO STOPRODUZMATER (ID, IDLANCIO, CODICEPRODUZ, SERIALE) VALUES (3, 3, 3, 'P1')");
    warf::TDataModuleLert& m = modulo();
    warf::TCollSeriali asc;
    m.CalcolaAscendenze(QStringLiteral("P1"), asc);
    ASSERT_EQ(asc.size(), 3u);
    EXPECT_EQ(asc[0].Ascendente + ">" + asc[0].Seriale, "M1>P1");
    EXPECT_EQ(asc[1].Ascendente + ">" + asc[1].Seriale, "X1>M1");
    EXPECT_EQ(asc[2].Ascendente + ">" + asc[2].Seriale, "P1>X1");
}

// The note gives M1 the value 12 where the launch holds 10, and LAV1 the 5 it already has. One
// call has to carry the 12 to the material row and its unload, and the resulting 8.5 to the launch
// row, the product's serial, its load and the last purchase price.
TEST_F(ValoriSeriali, LaunchFollowsTheNoteAndRecomputesTheProductValue)
{
    lancio(QStringLiteral("<ART:MAT><SER:M1;12><LAV:LAV1;5>"));
    warf::TDataModuleLert& m = modulo();
    EXPECT_TRUE(m.StepCambioValoriSuComandaProduzione(QStringLiteral("P1")));
    // (5 x 2 + 12 x 2) / 4
    EXPECT_EQ(numero("SELECT VALORE_UNITARIO_DA_COMANDA FROM RSTOPRODUZ WHERE SERIALE = 'P1'"), 8.5);
    EXPECT_EQ(numero("SELECT VALORE_INIZIALE FROM SERIALI WHERE SERIALE = 'P1'"), 8.5);
    EXPECT_EQ(numero("SELECT VALORE_TMP FROM SERIALI WHERE SERIALE = 'P1'"), 8.5);
    EXPECT_EQ(numero(QStringLiteral("SELECT PREZZO FROM MOVMAG WHERE ID = %1").arg(caricoProdotto)), 8.5);
    EXPECT_EQ(numero("SELECT VALORE FROM STOPRODUZMATER WHERE SERIALE = 'M1'"), 12);
    EXPECT_EQ(numero(QStringLiteral("SELECT PREZZO FROM MOVMAG WHERE ID = %1").arg(scaricoMateria)), 12);
    EXPECT_EQ(numero("SELECT ULTIMOPREZZOACQUISTO FROM PROGMAG WHERE CODICE = 'PROD' AND IDAPERTURA = 2"), 8.5);
    EXPECT_EQ(presente(QStringLiteral("MAT"), 1, 2), -2);
    // Aligned now.
    EXPECT_FALSE(m.StepCambioValoriSuComandaProduzione(QStringLiteral("P1")));
    // A serial that no launch produced.
    EXPECT_FALSE(m.StepCambioValoriSuComandaProduzione(QStringLiteral("M1")));
}

// Pins down how the note's text is parsed. The last two cases expect 7.5, the value lancio stores,
// so there the note must change nothing: in the third, reading 6,5 for LAV1 would have given 8,25.
TEST_F(ValoriSeriali, NoteValuesReadInTheProcessFormat)
{
    struct Caso {
        const char* note;
        double prodotto;
    };
    const Caso casi[] = {
        {"<ART:MAT><SER:M1;12.0><LAV:LAV1;5>", 2.5},           // a point: the material counts 0
        {"<ART:MAT><SER:M1;10><LAV:LAV1;6,5>", 8.25},          // (6,5 x 2 + 10 x 2) / 4
        {"<ART:MAT><SER:M1;10><LAV:LAV1;6,5<LAV:X;1>>", 7.5},  // "<" inside a tag ends the scan
        {"<FIN:PROD;9><LAV:LAV1;5>", 7.5},                     // the row is the only material: M1 not named
    };
    for (const Caso& c : casi) {
        // lancio inserts the same codes and serials at each round, so the previous launch is
        // cleared first; otherwise the lookups by P1 would meet two launches.
        sql("DELETE FROM STOPRODUZ");
        sql("DELETE FROM RSTOPRODUZ");
        sql("DELETE FROM STOPRODUZMATER");
        sql("DELETE FROM STOPRODUZLAV");
        sql("DELETE FROM RIGHEORDC");
        sql("DELETE FROM SERIALI");
        sql("DELETE FROM MOVMAG");
        lancio(QString::fromUtf8(c.note));
        warf::TDataModuleLert& m = modulo();
        m.StepCambioValoriSuComandaProduzione(QStringLiteral("P1"));
        EXPECT_EQ(numero("SELECT VALORE_UNITARIO_DA_COMANDA FROM RSTOPRODUZ WHERE SERIALE = 'P1'"), c.prodotto) << c.note;
    }
}

// Three failures in a row on one launch, each followed by the next change to the data: no note,
// then no load movement, then no unload cause.
TEST_F(ValoriSeriali, LaunchFailuresWriteNothing)
{
    lancio(QString());
    warf::TDataModuleLert& m = modulo();
    try {
        m.StepCambioValoriSuComandaProduzione(QStringLiteral("P1"));
        FAIL() << "no error";
    } catch (const warf::ErroreDocumento& e) {
        EXPECT_EQ(e.text(), "La riga 1 della comanda collegata alla produzione 1 non ha informazioni nelle note");
    }
    EXPECT_EQ(numero("SELECT VALORE_UNITARIO_DA_COMANDA FROM RSTOPRODUZ WHERE SERIALE = 'P1'"), 7.5);

    // A launch whose product has no load movement.
    sql("UPDATE RIGHEORDC SET NOTE = '<ART:MAT><SER:M1;12>'");
    sql(QStringLiteral("DELETE FROM MOVMAG WHERE ID = %1").arg(caricoProdotto));
    try {
        m.StepCambioValoriSuComandaProduzione(QStringLiteral("P1"));
        FAIL() << "no error";
    } catch (const warf::ErroreDocumento& e) {
        EXPECT_EQ(e.text(), "La produzione 1 presenta un'irregolarità nei movimenti");
    }
    EXPECT_EQ(numero("SELECT VALORE FROM STOPRODUZMATER WHERE SERIALE = 'M1'"), 10);

    // The load movement is still missing here, yet the error is about the cause: the setting is
    // checked before the movements.
    sql("DELETE FROM TABX WHERE NOME = 'CausaleScaricoProduzione'");
    try {
        modulo().StepCambioValoriSuComandaProduzione(QStringLiteral("P1"));
        FAIL() << "no error";
    } catch (const warf::ErroreDocumento& e) {
        EXPECT_EQ(e.text(), "Causale scarico produzione non configurata");
    }
}

TEST_F(ValoriSeriali, MaterialValuePushedIntoTheLaunchAndItsNote)
{
    // M10 stands before M1 on purpose: a search for the serial by its beginning would hit the
    // wrong tag and change the 3.
    lancio(QStringLiteral("<SER:M10;3><ART:MAT><SER:M1;10><LAV:LAV1;5>"));
    warf::TDataModuleLert& m = modulo();
    // Results below zero are refusals: -1 for a serial that SERIALI does not have, -2 for Z0,
    // which exists with value 0 and belongs to no launch. 0 means nothing to change.
    EXPECT_EQ(m.SincroValoreSerMatPrima(QStringLiteral("NESSUNO")), -1);
    sql("INSERT INTO SERIALI (SERIALE, VALORE_INIZIALE) VALUES ('Z0', 0)");
    EXPECT_EQ(m.SincroValoreSerMatPrima(QStringLiteral("Z0")), -2);
    // Nothing differs yet.
    EXPECT_EQ(m.SincroValoreSerMatPrima(QStringLiteral("M1")), 0);

    // Only VALORE_TMP is raised and VALORE_INIZIALE stays 10, so the 12.5 that reaches launch and
    // note comes from VALORE_TMP. The call below finds the material through the order row (line,
    // document, row) and returns 1 for the one it changed.
    sql("UPDATE SERIALI SET VALORE_TMP = 12.5 WHERE SERIALE = 'M1'");
    EXPECT_EQ(m.SincroValoriSerMatPrima(QStringLiteral("ORDC1"), QStringLiteral("20"), QStringLiteral("1")), 1);
    // Only M1's own tag, written with the decimal comma.
    EXPECT_EQ(val("SELECT NOTE FROM RIGHEORDC WHERE CODICEDOCUMENTO = 20"), "<SER:M10;3><ART:MAT><SER:M1;12,5><LAV:LAV1;5>");
    EXPECT_EQ(numero("SELECT VALORE FROM STOPRODUZMATER WHERE SERIALE = 'M1'"), 12.5);
    EXPECT_EQ(m.SincroValoreSerMatPrima(QStringLiteral("M1")), 0);
}

// The writers of movement prices and quantities, run while another user's
// closing holds the movement's warehouse: refused with the closing's
// message, nothing written; the same call goes through after the closing.
TEST_F(ValoriSeriali, PriceAndQuantityChangesAreRefusedWhileAClosingHoldsTheMovementsWarehouse)
{
    warf::TDataModuleLert& m = modulo();
    // The current warehouse stays 1 for all cases. The third case books its movement in warehouse
    // 2 and closes that one, so a check made on the current warehouse would let the write through.
    m.ModuloMagazzino->MagazzinoCorrente = QStringLiteral("1");
    m.ModuloMagazzino->IDAperturaCorrente = QStringLiteral("2");
    // Condenses the figures the writers may touch into one text for comparison before and after.
    // COALESCE matters: a sum over an empty table is NULL and would turn the whole concatenation
    // into NULL. RDB$DATABASE is Firebird's one-row table.
    auto traccia = [&] {
        return val("SELECT (SELECT COALESCE(SUM(QUANTITA), 0) || ':' || COALESCE(SUM(PREZZO), 0) FROM MOVMAG) || '|' || "
                   "(SELECT COALESCE(SUM(VALORE_INIZIALE), 0) FROM SERIALI) || '|' || "
                   "(SELECT COALESCE(SUM(PREZZOUNITARIO), 0) || ':' || COALESCE(SUM(QUANTITAINCIFRE), 0) FROM "
                   "RIGHEDDTCAR) || '|' || (SELECT COALESCE(SUM(VALORE_UNITARIO_DA_COMANDA), 0) FROM RSTOPRODUZ) "
                   "FROM RDB$DATABASE");
    };
    // Declared before the cases because their lambdas capture it by reference: prepara sets it and
    // scrivi reads it later.
    int mov = 0;
    const struct {
        const char* nome;
        int magazzino;
        std::function<void()> prepara;
        std::function<void()> scrivi;
    } casi[] = {
        {"purchase invoice value", 1, [&] { mov = acquisto(QStringLiteral("S1"), 10, 10); },
         [&] { m.StepCambioValoriSuFatturaAcquisto(mov, QStringLiteral("S1"), 12, QStringLiteral("ART1"), "1", "2"); }},
        {"production launch values", 1, [&] { lancio(QStringLiteral("<ART:MAT><SER:M1;12><LAV:LAV1;5>")); },
         [&] { m.StepCambioValoriSuComandaProduzione(QStringLiteral("P1")); }},
        {"retroactive incoming-note row, movement of another warehouse", 2,
         [&] {
             mov = movimento(QStringLiteral("ART1"), QStringLiteral("CAR"), 3, 10.5, 2);
             sql(QStringLiteral("INSERT INTO RIGHEDDTCAR (CODICEDOCUMENTO, NRIGA, CODICEARTICOLO, PREZZOUNITARIO, "
                                "QUANTITAINCIFRE, IMPORTO, RIFMOVMAG) VALUES (30, 1, 'ART1', 10.5, 3, 31.5, %1)")
                     .arg(mov));
         },
         [&] { m.ModificaCaricoRetroattiva(QStringLiteral("30"), 1, QStringLiteral("ART1"), QString(), 5, 10.333, 1); }},
    };
    // The closing is taken on a second context's database, so that the module meets it as another
    // user's.
    plat::Database& altro = (*inst.openContext(2))->IBDatabase1;
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        c.prepara();
        // Rows of earlier cases stay in the archive, so the comparison is with the state just
        // before the write, not with fixed figures.
        const QString prima = traccia();
        auto chiusura = std::make_unique<warf::TPresaChiusura>(altro, c.magazzino);
        try {
            c.scrivi();
            // Unlike FAIL, this does not leave the test, so the remaining cases still run.
            ADD_FAILURE() << "not refused";
        } catch (const warf::ErroreDocumento& e) {
            EXPECT_EQ(e.text(), warf::TestoChiusuraInCorso());
        }
        EXPECT_EQ(traccia(), prima);
        // Ends the closing before the same write is tried again; this is why it is held by a
        // pointer and not as a plain local.
        chiusura.reset();
        plat::ScriptedMessages msg;
        c.scrivi();
        // Shows that the call does write when allowed; without it, the unchanged state above would
        // prove nothing.
        EXPECT_NE(traccia(), prima);
    }
}

} // namespace
