// The price list kept in line with the article register (page "Magazzino")
// and with the purchase movements (page "Movimenti Magazzino"), driven
// through the window on real archives; the export through libWarf.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileInfo>
#include <dlfcn.h>

#include "framework/context/TabXForm.h"
#include "framework/ui/dialogs/EditData.h"
#include "framework/ui/register/Registro.h"
#include "platform/ui/Messages.h"
#include "pricelists/sync/SincLisDaAnaForm.h"
#include "testing/articles/ArticoliProva.h"
#include "testing/core/Schermate.h"
#include "testing/core/TempDir.h"

// GoogleTest finds PrintTo by argument-dependent lookup, so it must stand in the namespace of
// QString, which these macros open when Qt is built with one.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

extern "C" int32_t ShowSincLisDaAnaFormX(int32_t utente, int32_t idFinestra);

using namespace warf;

namespace {

// A null QString becomes NULL and an empty one becomes '', a difference the matching tests depend
// on.
QString q(const QString& t) { return t.isNull() ? QStringLiteral("NULL") : QLatin1Char('\'') + t + QLatin1Char('\''); }

// The fixture for both pages: helpers fill the two archives, a test runs the window, and listino()
// reads back the rows as one text. The messages collected in `msg` pile up until cleared, so a
// test with several runs clears them in between to compare one run alone.
class Sinc : public ::testing::Test {
protected:
    // The list must exist before its sequence can be restarted. Tests then pick out the rows
    // written by a run with ID > 100.
    Sinc()
    {
        a.creaListino();
        a.dichiaraTabelleVicine();
        // The rows a test writes take their own ids below the generator's.
        a.execListino("ALTER SEQUENCE CONTATOREIDLISTINO RESTART WITH 100");
    }
    // An article of the register with its usual supplier (null: none) and
    // further assignments.
    void articolo(const QString& codice, const QString& codice2, const QString& fornitore, const QString& altri = {})
    {
        const int id = a.aggiungiArticolo(codice, QString(), "C", "Descr " + codice);
        // The three texts go in through one arg() call, which does not rescan what it has
        // inserted; the ID then takes the marker left, %4. `altri` holds ready SQL assignments,
        // such as "SCONTO1 = 3.335", joined by a comma only when there are some.
        a.exec(QStringLiteral("UPDATE ANAMAG SET CODICE2 = %1, FORNITORE = %2 %3 WHERE ID = %4")
                   .arg(q(codice2), q(fornitore), altri.isEmpty() ? QString() : ", " + altri)
                   .arg(id));
    }
    void riga(int id, const QString& codice, const QString& codice2, const QString& forn, const QString& altri = {},
              const QString& valori = {})
    {
        // `altri` names further columns and `valori` gives their values in the same order, as
        // ready SQL. The single arg() calls fill the lowest marker left, so the column list must
        // go in before the ID, and the ID before the values.
        a.execListino(QStringLiteral("INSERT INTO LISTINO (ID, CODICE, CODICEART2, CODICEFORN%1) VALUES (%2, %3, %4, %5%6)")
                          .arg(altri.isEmpty() ? QString() : ", " + altri)
                          .arg(id)
                          .arg(q(codice), q(codice2), q(forn), valori.isEmpty() ? QString() : ", " + valori));
    }
    // Reads one SQL expression per row and joins the results with spaces, for example "L1:12.3500
    // L2:12.3500". In SQL a concatenation with NULL is NULL and such a row is skipped here, so a
    // column that may be NULL needs a COALESCE in `colonne` to show up.
    QString listino(const QString& colonne, const QString& dove = QStringLiteral("1 = 1"))
    {
        // The rows joined in ID order by a loop: LIST keeps no order.
        return a.sqlListino(QStringLiteral("EXECUTE BLOCK RETURNS (T VARCHAR(8000)) AS DECLARE R VARCHAR(2000); "
                                           "BEGIN FOR SELECT %1 FROM LISTINO WHERE %2 ORDER BY ID INTO :R DO "
                                           "IF (R IS NOT NULL) THEN T = IIF(T IS NULL, R, T || ' ' || R); SUSPEND; END")
                                .arg(colonne, dove));
    }
    // The window is owned by the test's local variable, so it is destroyed before the archives of
    // the fixture.
    std::unique_ptr<TFormSincLisDaAna> finestra() { return std::make_unique<TFormSincLisDaAna>(a.modulo(), nullptr); }
    // The supplier search answers `risposta` (empty: cancelled).
    static void ricerca(const QString& risposta)
    {
        // The answer has the form "code;name". It is captured by value because the hook outlives
        // this call and runs later, when the search button is clicked.
        TFinestraRegistro::RicercaUniversale() = [risposta](const QString& richiesta, int, QString& r) {
            EXPECT_TRUE(richiesta.contains("FORNITO"));
            r = risposta;
            return !risposta.isEmpty();
        };
    }
    // The search hook is static, so it would otherwise stay in place for the tests that follow.
    ~Sinc() override { TFinestraRegistro::RicercaUniversale() = nullptr; }

    testing_support::ArticoliProva a{false};
    // The window's statement files are looked for in this folder, through stato.file().
    testing_support::TempStateHome stato;
    plat::ScriptedMessages msg;
};

} // namespace

// ---------------------------------------------------------------- pure rules

TEST(SincListinoRegole, UnfilledColumnsAndTheArticlesValueInTheFormOfTheColumn)
{
    const auto& c = ColonneSincListino();
    // The name must be one of the table's columns, since the result of the search is dereferenced
    // without a check.
    auto col = [&](const char* n) {
        return *std::find_if(c.begin(), c.end(), [n](const ColonnaSinc& x) { return qstrcmp(x.listino, n) == 0; });
    };
    // The cases worth noting: the text "0" is a value even with the zero rule on, PESO and INFO4
    // do not carry the flag and so keep their 0, and a price of 0.5 is not taken for a zero.
    struct Caso {
        const char* colonna;
        QVariant valore;
        bool zero, nonValorizzata;
    } casi[] = {
        {"DESCRIZIONE", QVariant(), false, true},     {"DESCRIZIONE", QString(""), false, true},
        {"DESCRIZIONE", QString("0"), true, false},   {"PRLISTINO", QVariant(), false, true},
        {"PRLISTINO", 0.0, false, false},             {"PRLISTINO", 0.0, true, true},
        {"SCONTO2", 0.0, true, true},                 {"PESO", 0.0, true, false},
        {"INFO4", 0.0, true, false},                  {"PRLISTINO", 0.5, true, false},
        {"DATAINIZIOVALIDITA", QVariant(), true, true},
    };
    for (const Caso& k : casi)
        EXPECT_EQ(ColonnaNonValorizzata(col(k.colonna), k.valore, k.zero), k.nonValorizzata)
            << k.colonna << " " << k.valore.toString().toStdString() << " zero=" << k.zero;

    EXPECT_EQ(ValoreSinc(col("DESCRIZIONE"), QVariant(), 2), QVariant(QString("")));
    EXPECT_DOUBLE_EQ(ValoreSinc(col("PRLISTINO"), 12.345, 2).toDouble(), 12.35);
    EXPECT_DOUBLE_EQ(ValoreSinc(col("PRLISTINO"), 12.3456, 3).toDouble(), 12.346);
    // A percentage keeps 2 decimals although 4 are asked for. As a double, 3.335 lies just below
    // its decimal value and must still give 3.34, so a rounding that judges the half on the exact
    // binary value would fail here.
    EXPECT_DOUBLE_EQ(ValoreSinc(col("SCONTO1"), 3.335, 4).toDouble(), 3.34);
    EXPECT_DOUBLE_EQ(ValoreSinc(col("PESO"), QVariant(), 2).toDouble(), 0.0);
    // No creation date: no validity start (NULL), never the zero date.
    EXPECT_TRUE(ValoreSinc(col("DATAINIZIOVALIDITA"), QVariant(), 2).isNull());
    // An empty VAT code must not turn into 0, which would read as a code of its own.
    EXPECT_TRUE(ValoreSinc(col("CODIVA"), QString(""), 2).isNull());
    EXPECT_EQ(ValoreSinc(col("CODIVA"), 22, 2).toLongLong(), 22);
}

// ---------------------------------------------------------------- page 1

TEST_F(Sinc, Operation1CountsAnEmptyCode2AsAnEmptyTextAndInsertsTheMissingRows)
{
    // Row 1 has '' as its second code and F1 as supplier, so A1 is found there. Row 2 has NULL,
    // which does not equal the empty text of A2, so A2 is inserted.
    articolo("A1", QString(), "F1");   // CODICE2 NULL: matches '' only
    articolo("A2", QString(), "F2");
    articolo("A3", "X3", "F2",
             "CODICE3 = 'T3', DATACREAZIONE = '2024-05-06', PREZZOLISTINOFORNITORE = 12.3456, SCONTO1 = 3.335, "
             "PREZZOVENDITA = 20, CODIVA = 22, INFO4 = 1.005");
    articolo("A4", QString(), QString());   // no usual supplier: left out
    riga(1, "ALTRO", "", "F1");
    riga(2, "ALTRO", QString(), "F2");
    auto f = finestra();
    EXPECT_EQ(f->LabelElaborazione->text(), "Imposta i parametri e aggiorna!");
    // Matches on the second code; the list codes are "ALTRO", so a match on the first code would
    // find nothing.
    f->GruppoCodice->button(1)->setChecked(true);
    f->SpeedButtonEsegui->click();
    EXPECT_EQ(msg.texts(), QStringList{"Sincronizzazione completata! Invariati:1 Inseriti:2 Errori:0"});
    EXPECT_EQ(f->LabelElaborazione->text(), "Elaborazione completata");
    // The copy: empty texts as empty texts, numbers rounded, no creation
    // date as no validity start.
    EXPECT_EQ(listino("CODICE || '|' || CODICEART2 || '|' || CODICEART3 || '|' || CODICEFORN || '|' || "
                      "COALESCE(CAST(DATAINIZIOVALIDITA AS VARCHAR(10)), 'NULL') || '|' || "
                      "CAST(PRLISTINO AS DECIMAL(15,4)) || '|' || CAST(SCONTO1 AS DECIMAL(15,4)) || '|' || "
                      "COALESCE(CODIVA, -1) || '|' || CAST(INFO4 AS DECIMAL(15,4))",
                      "ID > 100"),
              "A2|||F2|NULL|0.0000|0.0000|-1|0.0000 A3|X3|T3|F2|2024-05-06|12.3500|3.3400|22|1.0100");
    msg.clear();
    // A2 was written with '' as its second code, so it is now found like A1 and A3. Had NULL been
    // stored, this run would insert it again.
    f->SpeedButtonEsegui->click();
    EXPECT_EQ(msg.texts(), QStringList{"Sincronizzazione completata! Invariati:3 Inseriti:0 Errori:0"});
}

// A row is matched on code and supplier together, so rows 1 to 3 are filled for B1 while row 4, of
// supplier F9, is left alone. B2 has no row and accounts for the single insert.
TEST_F(Sinc, Operation2FillsOnlyTheUnfilledColumnsOfEveryMatchingRowAndKeepsAStoredZero)
{
    articolo("B1", QString(), "F1", "PREZZOLISTINOFORNITORE = 50, PREZZOACQUISTONETTO = 40, CODICE3 = 'C3'");
    // Three validity rows of B1's supplier, one of another supplier.
    riga(1, "B1", QString(), "F1", "PRLISTINO, DESCRIZIONE", "0, 'Tenuta'");
    riga(2, "B1", QString(), "F1", "PRLISTINO, CODICEART3", "NULL, ''");
    riga(3, "B1", QString(), "F1", "PRLISTINO, PRACQNETTO", "7, 6");
    riga(4, "B1", QString(), "F9", "PRLISTINO", "NULL");
    articolo("B2", QString(), "F1");
    auto f = finestra();
    f->GruppoOperazione->button(1)->setChecked(true);
    f->SpeedButtonEsegui->click();
    EXPECT_EQ(msg.texts(), QStringList{"Sincronizzazione completata! Inseriti:1 Aggiornati:3 Errori:0"});
    // Row 1 keeps its price 0 and its own description and gains only the net price and third code.
    // Row 2 takes 50 for its NULL and C3 for its empty text. Row 3 keeps 7 and 6.
    EXPECT_EQ(listino("ID || ':' || CAST(PRLISTINO AS DECIMAL(15,2)) || '/' || CAST(PRACQNETTO AS DECIMAL(15,2)) || '/' "
                      "|| DESCRIZIONE || '/' || CODICEART3",
                      "CODICE = 'B1'"),
              "1:0.00/40.00/Tenuta/C3 2:50.00/40.00/Descr B1/C3 3:7.00/6.00/Descr B1/C3");
    // The price of row 4 is still NULL; the -1 comes from the COALESCE and is printed with the
    // scale of the column.
    EXPECT_EQ(listino("COALESCE(PRLISTINO, -1)", "ID = 4"), "-1.0000");
    EXPECT_EQ(f->UltimoEsito.Aggiornati, 3);
}

// Here the list's rows lead and the supplier plays no part: row 1 belongs to F7 while C1 has F1,
// and row 2 has no supplier at all. Row 3 matches no article and is not counted.
TEST_F(Sinc, Operation3VisitsEveryRowAndTakesAZeroAsUnfilledOnlyWithTheBoxTicked)
{
    articolo("C1", QString(), "F1", "PREZZOLISTINOFORNITORE = 15, SCONTO2 = 4, PESO = 2");
    articolo("C2", QString(), QString(), "PREZZOLISTINOFORNITORE = 25");
    riga(1, "C1", QString(), "F7", "PRLISTINO, SCONTO2, PESO", "0, 0, 0");
    riga(2, "C2", QString(), QString(), "PRLISTINO", "NULL");
    riga(3, "NESSUNO", QString(), "F1", "PRLISTINO", "NULL");
    auto f = finestra();
    f->GruppoOperazione->button(2)->setChecked(true);
    f->SpeedButtonEsegui->click();
    // Row 1 counts as updated although its three zeros stay, because other columns of it, such as
    // the description, were NULL and got filled.
    EXPECT_EQ(msg.texts(), QStringList{"Sincronizzazione completata! Aggiornati:2 Errori:0"});
    const QString prezzi = "ID || ':' || COALESCE(CAST(PRLISTINO AS DECIMAL(15,2)), -1) || '/' || "
                           "COALESCE(CAST(SCONTO2 AS DECIMAL(15,2)), -1) || '/' || COALESCE(CAST(PESO AS DECIMAL(15,2)), -1)";
    // Whatever their supplier; a stored 0 is a value.
    EXPECT_EQ(listino(prezzi), "1:0.00/0.00/0.00 2:25.00/0.00/0.00 3:-1.00/-1.00/-1.00");
    // With the box ticked, row 1 takes 15 and 4 from C1, while its weight stays 0 although the
    // article has 2.
    f->CheckBoxZero->setChecked(true);
    msg.clear();
    f->SpeedButtonEsegui->click();
    // With the box: the price columns' 0 is unfilled, the weight's is not.
    EXPECT_EQ(listino(prezzi), "1:15.00/4.00/0.00 2:25.00/0.00/0.00 3:-1.00/-1.00/-1.00");
}

// The trigger refuses D1 alone, so D2 shows that an insert goes through after or beside a refused
// one and is committed.
TEST_F(Sinc, AFailedInsertIsReportedCountedAndTheRunGoesOn)
{
    articolo("D1", QString(), "F1");
    articolo("D2", QString(), "F1");
    a.execListino("CREATE EXCEPTION E_LISTINO_PROVA 'riga rifiutata dalla prova'");
    a.execListino("CREATE TRIGGER T_LISTINO_PROVA FOR LISTINO BEFORE INSERT AS BEGIN IF (NEW.CODICE = 'D1') THEN "
                  "EXCEPTION E_LISTINO_PROVA; END");
    auto f = finestra();
    f->SpeedButtonEsegui->click();
    // Fatal on purpose: the lines below index both messages.
    ASSERT_EQ(msg.texts().size(), 2) << msg.texts().join('|').toStdString();
    EXPECT_TRUE(msg.texts()[0].startsWith("Errore interno: impossibile inserire completare l'aggiornamento"));
    EXPECT_TRUE(msg.texts()[0].contains("riga rifiutata dalla prova"));
    EXPECT_EQ(msg.texts()[1], "Sincronizzazione completata! Invariati:0 Inseriti:1 Errori:1");
    EXPECT_EQ(listino("CODICE"), "D2");
    EXPECT_TRUE(QFileInfo::exists(stato.file("Errore.sql")));
}

// The answer is split at the semicolon into code and name. The code left in the first field then
// limits the run, so only E2 is inserted. After the cancel the empty code means no limit, and E1
// follows with a higher ID, hence "E2 E1".
TEST_F(Sinc, TheSupplierSearchFillsBothFieldsAndACancelEmptiesThem)
{
    articolo("E1", QString(), "F1");
    articolo("E2", QString(), "F2");
    auto f = finestra();
    ricerca("F2;Bulloneria Sud");
    f->ButtonFornitore->click();
    EXPECT_EQ(f->StaticIDFornitore->text(), "F2");
    EXPECT_EQ(f->StaticFornitore->text(), "Bulloneria Sud");
    f->SpeedButtonEsegui->click();
    EXPECT_EQ(listino("CODICE"), "E2");
    ricerca(QString());
    f->ButtonFornitore->click();
    EXPECT_EQ(f->StaticIDFornitore->text(), "");
    EXPECT_EQ(f->StaticFornitore->text(), "");
    f->SpeedButtonEsegui->click();
    EXPECT_EQ(listino("CODICE"), "E2 E1");
}

// ---------------------------------------------------------------- page 2

namespace {

// Adds the movement side: a causal whose AGGIORNAULTIMOPACQ flag is '1' and one with '0', which
// the purchases of the tests refer to.
class SincMov : public Sinc {
protected:
    SincMov()
    {
        a.exec("INSERT INTO CAUMAG1 (CODICE, DESCRIZIONE, AGGIORNAULTIMOPACQ) VALUES ('ACQ', 'Acquisto', '1')");
        a.exec("INSERT INTO CAUMAG1 (CODICE, DESCRIZIONE, AGGIORNAULTIMOPACQ) VALUES ('RES', 'Reso', '0')");
    }
    // `data` fills both the movement date and the document date, as %3 appears twice. The
    // extension goes through q() so that a test can store either NULL or ''; the other texts are
    // always quoted.
    void movimento(int id, const QString& causale, const QString& codice, const QString& est, const QString& forn,
                   const QString& data, double prezzo)
    {
        a.exec(QStringLiteral("INSERT INTO MOVMAG (ID, MAGAZZINO, CAUSALE, DATA, CODICEARTICOLO, ESTENSIONECODICEART, "
                              "CODICEFORNITORE, RIFDATADOC, PREZZO, QUANTITA) VALUES (%1, 1, '%2', '%3', '%4', %5, '%6', '%3', %7, 1)")
                   .arg(id)
                   .arg(causale, data, codice, q(est), forn)
                   .arg(prezzo));
    }
    // The radio buttons carry the values of the enumeration as their IDs. `data` is typed as
    // dd/MM/yyyy, and an empty text stands for no limit date.
    void esegui(TFormSincLisDaAna& f, OperazioneMovMag op, const QString& data)
    {
        f.TabSet1->setCurrentIndex(1);
        f.GruppoOpMovMag->button(int(op))->setChecked(true);
        f.EditData->setText(data);
        f.ButtonAggiornamento->click();
    }
};

} // namespace

// A supplier item without a code is turned away before anything is written, so the price stays
// 1.00 and the progress label empty. An all-suppliers item clears the code but leaves the name on
// show, and the next supplier item must therefore be refused again despite the visible name.
TEST_F(SincMov, TheSupplierItemsNeedASupplierAndTheAllSupplierItemsForgetIt)
{
    riga(1, "M1", QString(), "F1", "PRACQNETTO", "1");
    movimento(1, "ACQ", "M1", QString(), "F1", "2024-03-01", 9);
    auto f = finestra();
    EXPECT_EQ(f->EditData->text(), QDate::currentDate().toString("dd/MM/yyyy"));
    for (OperazioneMovMag op : {OperazioneMovMag::AggiornaFornitore, OperazioneMovMag::InserisciFornitore}) {
        msg.clear();
        esegui(*f, op, "31/12/2024");
        EXPECT_EQ(msg.texts(), QStringList{"Devi inserire un Fornitore!"});
        EXPECT_EQ(f->LabelElaborazione->text(), "");
    }
    EXPECT_EQ(listino("CAST(PRACQNETTO AS DECIMAL(15,2))"), "1.00");
    ricerca("F1;Filati Nord");
    f->ButtonFornito->click();
    EXPECT_EQ(f->EditIDFornitore->text(), "F1");
    msg.clear();
    esegui(*f, OperazioneMovMag::AggiornaTutti, "31/12/2024");
    EXPECT_EQ(f->EditIDFornitore->text(), "");
    EXPECT_EQ(f->EditFornitore->text(), "Filati Nord");
    EXPECT_EQ(msg.texts(), QStringList{"Prodotti trovati in listino: 1, Aggiornati in listino: 1 , Errori: 0"});
    msg.clear();
    esegui(*f, OperazioneMovMag::AggiornaFornitore, "31/12/2024");
    EXPECT_EQ(msg.texts(), QStringList{"Devi inserire un Fornitore!"});
    // The search is repeated because the previous run left no code; the insert item must clear it
    // in the same way as the update item.
    f->ButtonFornito->click();
    esegui(*f, OperazioneMovMag::InserisciTutti, "31/12/2024");
    EXPECT_EQ(f->EditIDFornitore->text(), "");
    EXPECT_EQ(f->EditFornitore->text(), "Filati Nord");
}

// Rows 1 and 2 form one key, since a NULL extension equals an empty one, and both have the newest
// start. The three movements of 2024-06-01 compete by ID: 4 wins over 3 and 2, so 12.345 is taken
// and stored as 12.35.
TEST_F(SincMov, UpdatesTheNewestRowsOfEachKeyFromTheLatestPurchaseUpToTheLimitDate)
{
    // Two rows share the newest start; an older one and another key stay.
    riga(1, "M1", QString(), "F1", "PRACQNETTO, DATAINIZIOVALIDITA", "1, '2024-01-01'");
    riga(2, "M1", QString(), "F1", "PRACQNETTO, DATAINIZIOVALIDITA, ESTENSIONE", "1, '2024-01-01', ''");
    riga(3, "M1", QString(), "F1", "PRACQNETTO, DATAINIZIOVALIDITA", "1, '2023-01-01'");
    riga(4, "M2", QString(), "F1", "PRACQNETTO, DATAINIZIOVALIDITA", "1, '2024-01-01'");
    movimento(1, "ACQ", "M1", QString(), "F1", "2024-03-01", 10);
    movimento(2, "ACQ", "M1", QString(), "F1", "2024-06-01", 11);
    // The latest day: the higher ID gives the price, whatever its causal.
    movimento(4, "RES", "M1", "", "F1", "2024-06-01", 12.345);
    // Entered after movement 4 though its ID is lower, so that picking the last one entered would
    // give 13 and fail.
    movimento(3, "ACQ", "M1", QString(), "F1", "2024-06-01", 13);
    // After the limit, and another supplier: not read.
    movimento(5, "ACQ", "M1", QString(), "F1", "2025-02-01", 99);
    movimento(6, "ACQ", "M1", QString(), "F2", "2024-07-01", 98);
    auto f = finestra();
    esegui(*f, OperazioneMovMag::AggiornaTutti, "31/12/2024");
    // Both counts are of keys, not rows: M1 and M2 are found, and M1 counts once although two rows
    // of it are written. M2 has no purchase, which is no error.
    EXPECT_EQ(msg.texts(), QStringList{"Prodotti trovati in listino: 2, Aggiornati in listino: 1 , Errori: 0"});
    const QString righe = "ID || ':' || CAST(PRACQNETTO AS DECIMAL(15,2)) || '/' || DATAINIZIOVALIDITA";
    // The written rows also take the limit date as their new validity start, while row 3, older,
    // and row 4 keep price and date.
    EXPECT_EQ(listino(righe), "1:12.35/2024-12-31 2:12.35/2024-12-31 3:1.00/2023-01-01 4:1.00/2024-01-01");
    EXPECT_TRUE(QFileInfo::exists(stato.file("QUERY.SQL")));

    // Without a limit date the latest purchase is unbounded and the rows
    // keep their start; a text that is no date writes nothing.
    msg.clear();
    // An unreadable date must not pass for a missing one, which would lift the limit and let the
    // price 99 in.
    esegui(*f, OperazioneMovMag::AggiornaTutti, "32/13/2024");
    EXPECT_EQ(msg.texts(), QStringList{"Specificare una data limite valida"});
    EXPECT_EQ(listino(righe), "1:12.35/2024-12-31 2:12.35/2024-12-31 3:1.00/2023-01-01 4:1.00/2024-01-01");
    msg.clear();
    esegui(*f, OperazioneMovMag::AggiornaTutti, "");
    // The purchase of 2025-02-01 now counts, and the start stays at the 2024-12-31 set by the
    // first run, which still makes rows 1 and 2 the newest of their key.
    EXPECT_EQ(listino(righe), "1:99.00/2024-12-31 2:99.00/2024-12-31 3:1.00/2023-01-01 4:1.00/2024-01-01");
}

// The purchase of the limit day itself is the latest one; its price
// reaches the list rounded to the list's decimals, by the update of a
// listed key and by the insert of a missing one.
TEST_F(SincMov, ThePurchaseOfTheLimitDayCountsAndItsPriceIsRoundedToTheListsDecimals)
{
    a.aggiungiArticolo("L1", QString(), "C", "Listato");
    a.aggiungiArticolo("L2", QString(), "C", "Da inserire");
    riga(1, "L1", QString(), "F1", "PRACQNETTO, DATAINIZIOVALIDITA", "1, '2024-01-01'");
    // Both articles get the same three purchases: one before the limit, one on the limit day and
    // one the day after. A limit that left its own day out would give 10, and none at all 99.
    for (const char* codice : {"L1", "L2"}) {
        const int id = codice[1] == '1' ? 10 : 20;
        movimento(id, "ACQ", codice, QString(), "F1", "2024-06-01", 10);
        movimento(id + 1, "ACQ", codice, QString(), "F1", "2024-12-31", 12.345);
        movimento(id + 2, "ACQ", codice, QString(), "F1", "2025-01-01", 99);
    }
    auto f = finestra();
    esegui(*f, OperazioneMovMag::AggiornaTutti, "31/12/2024");
    // The update adds no rows: L2 was bought but is not listed, so it is still absent here.
    EXPECT_EQ(listino("CODICE || ':' || CAST(PRACQNETTO AS DECIMAL(15,4))"), "L1:12.3500");
    esegui(*f, OperazioneMovMag::InserisciTutti, "31/12/2024");
    // L1 already has a row for F1 and is passed over by the insert; a second row would show up as
    // a third entry.
    EXPECT_EQ(listino("CODICE || ':' || CAST(PRACQNETTO AS DECIMAL(15,4))"), "L1:12.3500 L2:12.3500");
}

// The trigger blocks row 1 only. Both keys count as found, M1 goes to the errors and keeps its
// 1.00, and M2 is still updated to 20.
TEST_F(SincMov, AFailedUpdateCountsAsAnErrorOnly)
{
    riga(1, "M1", QString(), "F1", "PRACQNETTO", "1");
    riga(2, "M2", QString(), "F1", "PRACQNETTO", "1");
    movimento(1, "ACQ", "M1", QString(), "F1", "2024-03-01", 10);
    movimento(2, "ACQ", "M2", QString(), "F1", "2024-03-01", 20);
    a.execListino("CREATE EXCEPTION E_LISTINO_PROVA 'riga bloccata dalla prova'");
    a.execListino("CREATE TRIGGER T_LISTINO_PROVA FOR LISTINO BEFORE UPDATE AS BEGIN IF (NEW.ID = 1) THEN "
                  "EXCEPTION E_LISTINO_PROVA; END");
    auto f = finestra();
    esegui(*f, OperazioneMovMag::AggiornaTutti, "31/12/2024");
    ASSERT_EQ(msg.texts().size(), 2) << msg.texts().join('|').toStdString();
    EXPECT_TRUE(msg.texts()[0].startsWith("Errore nell'aggiornamento, verifica il file errore.sql"));
    EXPECT_EQ(msg.texts()[1], "Prodotti trovati in listino: 2, Aggiornati in listino: 1 , Errori: 1");
    EXPECT_EQ(listino("CAST(PRACQNETTO AS DECIMAL(15,2))"), "1.00 20.00");
    // The name is in lower case, unlike the Errore.sql of the article page, and on a
    // case-sensitive file system these are two files.
    EXPECT_TRUE(QFileInfo::exists(stato.file("errore.sql")));
}

// An article is identified by code and extension together, and a row is made for each supplier it
// was bought from. N1 has purchases from F1 and F2 without extension, and one from F1 with
// extension S.
TEST_F(SincMov, InsertsOneRowPerBoughtSupplierAndAnEmptyExtensionMatchesArticlesWithoutOne)
{
    a.aggiungiArticolo("N1", QString(), "C", "Nastro");
    // This must run before the N1 with extension S is added, because the condition names the code
    // alone and would change both articles. The doubled quotes are SQL escapes, so the stored text
    // is Nastro 'rosso'.
    a.exec("UPDATE ANAMAG SET DESCRIZIONE1 = 'Nastro ''rosso''', CODIVA = 22, INFO1 = 'i1', INFO4 = 2.5, CLASSIFICAZIONE1 = 'K1' WHERE CODICE = 'N1'");
    a.aggiungiArticolo("N1", "S", "C", "Nastro piccolo");
    a.aggiungiArticolo("N2", QString(), "C", "Nastro listato");
    movimento(1, "ACQ", "N1", QString(), "F1", "2024-03-01", 10.004);
    movimento(2, "ACQ", "N1", QString(), "F2", "2024-04-01", 11);
    movimento(3, "ACQ", "N1", "S", "F1", "2024-04-01", 12);
    movimento(4, "ACQ", "N2", QString(), "F1", "2024-04-01", 13);
    movimento(5, "ACQ", "N9", QString(), "F1", "2024-04-01", 14);   // not in the register
    riga(1, "N2", QString(), "F1");
    auto f = finestra();
    // With the extension field left empty, the filter means N1 without extension, not every N1:
    // two pairs are found and the purchase of N1/S stays out.
    f->EditCodArt->setText("N1");
    esegui(*f, OperazioneMovMag::InserisciTutti, "31/12/2024");
    EXPECT_EQ(msg.texts(), QStringList{"Prodotti trovati in movmag: 2, Inseriti in listino: 2 , Errori: 0"});
    // Apostrophes of the description arrive as acute accents (U+00B4). The price 10.004 is rounded
    // to 10.00, and the missing extension and INFO2 are stored as NULL, not as empty texts.
    EXPECT_EQ(listino("CODICE || '|' || COALESCE(ESTENSIONE, 'NULL') || '|' || CODICEFORN || '|' || DESCRIZIONE || '|' || "
                      "CAST(PRACQNETTO AS DECIMAL(15,2)) || '|' || CODIVA || '|' || INFO1 || '|' || "
                      "CAST(INFO4 AS DECIMAL(15,2)) || '|' || CLASSIFICAZIONE1 || '|' || COALESCE(UDM, 'NULL') || '|' || "
                      "COALESCE(INFO2, 'NULL')",
                      "ID > 100"),
              "N1|NULL|F1|Nastro \u00B4rosso\u00B4|10.00|22|i1|2.50|K1|NR|NULL "
              "N1|NULL|F2|Nastro \u00B4rosso\u00B4|11.00|22|i1|2.50|K1|NR|NULL");
    EXPECT_TRUE(QFileInfo::exists(stato.file("QUERY1.SQL")));
    EXPECT_TRUE(QFileInfo::exists(stato.file("QUERY2.SQL")));
    // Without the article filter: the extension's row; N2 is listed and N9
    // is not in the register.
    msg.clear();
    f->EditCodArt->clear();
    esegui(*f, OperazioneMovMag::InserisciTutti, "31/12/2024");
    // The five pairs are N1 with F1 and with F2, N1/S, N2 and N9. The first two were inserted by
    // the previous run, N2 had its row from the start and N9 has no article to copy, so one insert
    // remains and none of the others is an error.
    EXPECT_EQ(msg.texts(), QStringList{"Prodotti trovati in movmag: 5, Inseriti in listino: 1 , Errori: 0"});
    // The first run used the IDs 101 and 102, so this shows the second run's row alone.
    EXPECT_EQ(listino("CODICE || ESTENSIONE", "ID > 102"), "N1S");
}

// ---------------------------------------------------------------- export

TEST(SincListinoEsportazione, TheExportOpensTheWindowOnBothArchives)
{
    const QString bin = qEnvironmentVariable("WARF_BIN_DIR");
    const QString file = bin + QStringLiteral("/libWarf.so");
    // The library is looked into only when WARF_BIN_DIR points to a built one; otherwise the test
    // goes on with the function linked into it. RTLD_NOW resolves the functions at load time, so
    // an unresolved one fails at the assertion with the text of dlerror().
    if (!bin.isEmpty() && QFileInfo::exists(file)) {
        void* lib = dlopen(QFile::encodeName(file).constData(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(lib, nullptr) << dlerror();
        EXPECT_NE(dlsym(lib, "ShowSincLisDaAnaFormX"), nullptr);
    }
    testing_support::ArticoliProva a(false);
    a.creaListino();
    // The path of the list is a parameter of the user and must be set before the export is called,
    // as the window is opened with nothing but the user and the window log ID.
    a.inst.setUserParameter(a.utente, "DITTA", "Directory listino", a.inst.companyFolder() + "listino.fdb");
    plat::ScriptedMessages msg;
    const int id = a.inst.addWindowLog(a.utente, "ShowSincLisDaAnaFormX");
    EXPECT_EQ(ShowSincLisDaAnaFormX(a.utente, id), 0);
    TFormSincLisDaAna* w = nullptr;
    // The export returns a status and no pointer, so the window is looked up among the top-level
    // widgets; the visibility check passes over one that was created but not shown.
    for (QWidget* t : QApplication::topLevelWidgets())
        if (auto* x = qobject_cast<TFormSincLisDaAna*>(t); x && x->isVisible()) w = x;
    ASSERT_NE(w, nullptr) << msg.texts().join('|').toStdString();
    EXPECT_EQ(w->windowTitle(), "Sincronizza listino da anagrafica e movimenti di magazzino - Utente: mario - Ditta: DITTA - "
                                "Magazzino: 1 (Sede)");
    testing_support::saveScreenshot(w, "SincLisDaAnaForm");
    w->SpeedButtonEsegui->click();
    // With both archives empty the run still completes and reports zeros.
    EXPECT_EQ(msg.texts(), QStringList{"Sincronizzazione completata! Invariati:0 Inseriti:0 Errori:0"});
    w->close();
    // Lets events left by the close run while the archives still exist, since `a` is destroyed
    // when the test ends.
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
}
