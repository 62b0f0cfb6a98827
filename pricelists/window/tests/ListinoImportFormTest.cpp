// The supplier file import of the price list: the checks before a run, the
// two modes with their match keys, the values read from the file, the run
// log, the run undone by an error that ends it, the example file and the
// opening from the price-list window.
#include <gtest/gtest.h>

#include <QFile>

#include "framework/context/TabXForm.h"
#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"
#include "pricelists/window/FrameListinoEdit1.h"
#include "pricelists/window/ImportazioneListino.h"
#include "pricelists/window/ListinoForm.h"
#include "pricelists/window/ListinoImportForm.h"
#include "testing/articles/ArticoliProva.h"
#include "testing/core/Schermate.h"
#include "testing/core/TempDir.h"

using namespace warf;

namespace {

// 36 fields from a few: the others empty.
QString riga(std::map<int, QString> campi)
{
    // Keys are the 1-based column numbers of the file. The map comes in by value, so operator[]
    // may add an empty text for a missing key without touching the caller's map. {1: "A", 6:
    // "nuova"} gives "A;;;;;nuova" and then 30 more semicolons. Nothing is quoted, so a value with
    // a semicolon in it would shift the columns after it.
    QStringList c;
    for (int i = 1; i <= 36; ++i) c << campi[i];
    return c.join(';');
}

// GoogleTest builds a new fixture for each test, so creaListino runs before every test body. The
// windows are locals of the tests and so are destroyed before the members here, whose module they
// use.
class ListinoImport : public ::testing::Test {
protected:
    ListinoImport() { a.creaListino(); }
    QString file(const QStringList& righe, const char* nome = "l.csv")
    {
        QByteArray b = CampiFileListino().join(';').toUtf8() + "\r\n";
        for (const QString& r : righe) b += r.toUtf8() + "\r\n";
        return t.write(nome, b);
    }
    std::unique_ptr<TListinoImportForm> finestra()
    {
        // The module is asked for once and then reused, so the windows of one test share it. A
        // test may also set slot_ itself beforehand.
        if (!slot_) slot_ = a.modulo();
        return std::make_unique<TListinoImportForm>(slot_, nullptr);
    }
    // Runs the file in the window with supplier F1 and start 01/03/2024.
    QStringList importa(TListinoImportForm& f, const QString& percorso, int modo = 0, int match = 0)
    {
        // Works through the widgets, as a user would. modo 0 is Integra and 1 is Aggiungi; match 0
        // pairs rows by CODICE and ESTENSIONE, 1 by CODICEART2, 2 by CODICEART3. The messages are
        // cleared just before the click, so a test sees those of this run alone. The click returns
        // when the run is over, so the log can be read at once.
        f.EditDirImp->setText(percorso);
        f.EditCodForn->setText("F1");
        f.EditDataInizioVal->setText("01/03/2024");
        f.GruppoModalita->button(modo)->setChecked(true);
        f.GruppoModMatch->button(match)->setChecked(true);
        msg.clear();
        f.ButtonImp->click();
        return f.MemoLog->toPlainText().split('\n');
    }
    // Gives the result as one text, so the queries join their columns with '|'. In SQL a NULL
    // operand makes the whole joined text NULL, hence the COALESCE around columns that may be
    // empty.
    QString lis(const QString& s) { return a.sqlListino(s); }

    testing_support::ArticoliProva a{false};
    testing_support::TempFolder t;
    plat::ScriptedMessages msg;
    warf::TDataModuleBase** slot_ = nullptr;
};

} // namespace

TEST(ImportazioneListinoValori, NumbersDatesAndTheDiscountCascadeReadAsTheFileWritesThem)
{
    // dato tells whether there was any text, valido whether it was a number. An empty field is
    // neither, while "12x" is present but not valid, which is what lets the import fail a line for
    // it. The dot separates thousands and the comma decimals: "1.000" is one thousand.
    struct Caso {
        const char* testo;
        bool dato, valido;
        double valore;
    } casi[] = {{"1.234,56", true, true, 1234.56}, {"178,456", true, true, 178.456}, {"", false, false, 0},
                {"12x", true, false, 0}, {"-3", true, true, -3}, {"1.000", true, true, 1000}};
    for (const Caso& c : casi) {
        bool dato = false, valido = false;
        EXPECT_DOUBLE_EQ(NumeroFileListino(c.testo, dato, valido), c.valore) << c.testo;
        EXPECT_EQ(dato, c.dato) << c.testo;
        EXPECT_EQ(valido, c.valido) << c.testo;
    }
    // A two-digit year falls in this century here, and day and month may lack the leading zero.
    EXPECT_EQ(DataFileListino("14/06/08"), QDate(2008, 6, 14));
    EXPECT_EQ(DataFileListino("1/3/2024"), QDate(2024, 3, 1));
    // A day that doesn't exist is refused, not moved on into March, and so is the year-first
    // order.
    EXPECT_FALSE(DataFileListino("31/02/2024").isValid());
    EXPECT_FALSE(DataFileListino("2024-03-01").isValid());
    EXPECT_EQ(ReturnDateSQL("14/07/08"), "07-14-2008");
    EXPECT_EQ(ReturnDateSQL("x"), "");
    // Each discount applies to what the one before left: 100 less 10% is 90, less 5% is 85.5. The
    // total is therefore 14.5 and not 15.
    EXPECT_NEAR(ScontoTotaleListino(10, 5, 0), 14.5, 1e-9);
    EXPECT_NEAR(NettoAcquistoListino(100, 10, 5, 0), 85.5, 1e-9);
}

TEST_F(ListinoImport, ChecksTheFileTheSupplierAndTheDateInThisOrder)
{
    // Every line has its own start date: the window's date is still required.
    const QString f = file({riga({{1, "A"}, {32, "01/01/2024"}})});
    auto w = finestra();
    // Each case fills in one thing more than the last until only the date is wrong. Comparing the
    // whole message list shows that the checks stop at the first failure.
    struct Caso {
        QString file, fornitore, data, messaggio;
    } casi[] = {{"", "", "", "Specificare un file da importare"},
                {f, "", "", "Specificare un codice fornitore"},
                {f, "F1", "", QString::fromUtf8("Specificare una data inizio validità valida")},
                {f, "F1", "31/02/2024", QString::fromUtf8("Specificare una data inizio validità valida")},
                {f, "F1", "abc", QString::fromUtf8("Specificare una data inizio validità valida")}};
    for (const Caso& c : casi) {
        msg.clear();
        w->EditDirImp->setText(c.file);
        w->EditCodForn->setText(c.fornitore);
        w->EditDataInizioVal->setText(c.data);
        w->ButtonImp->click();
        EXPECT_EQ(msg.texts(), QStringList{c.messaggio});
    }
    // A refused run stops before the log gets its first line.
    EXPECT_EQ(lis("SELECT COUNT(*) FROM LISTINO"), "0");
    EXPECT_TRUE(w->MemoLog->toPlainText().isEmpty());
}

TEST_F(ListinoImport, AHeaderOnlyFileImportsNothingAndEndsWithTheTotals)
{
    auto w = finestra();
    const QStringList log = importa(*w, file({}));
    EXPECT_EQ(log, (QStringList{"Inizio esportazione file", "Articoli importati: 0", "Articoli falliti: 0"}));
    EXPECT_EQ(msg.texts(), QStringList{"Importazione completata"});
    EXPECT_EQ(w->ProgressExp->value(), 100);
}

TEST_F(ListinoImport, IntegraMergesIntoTheMatchingRowAndAggiungiStoresNullForEmptyFields)
{
    a.execListino("INSERT INTO LISTINO (ID, CODICE, ESTENSIONE, CODICEFORN, DESCRIZIONE, UDM, PRLISTINO) VALUES "
                  "(1, 'A', NULL, 'F1', 'vecchia', 'PZ', 10)");
    a.execListino("INSERT INTO LISTINO (ID, CODICE, ESTENSIONE, CODICEFORN, DESCRIZIONE) VALUES (2, 'B', '', 'F1', 'b')");
    a.execListino("SET GENERATOR CONTATOREIDLISTINO TO 10");
    auto w = finestra();
    const QString f = file({riga({{1, "A"}, {6, "nuova"}}), riga({{1, "B"}, {6, "b nuova"}}),
                            riga({{1, "C"}, {6, "prima"}, {8, "5"}}), riga({{1, "C"}, {6, "seconda"}, {8, "6"}}),
                            riga({{6, "vuota 1"}}), riga({{6, "vuota 2"}})});
    const QStringList log = importa(*w, f);
    // The stored unit stays; the row takes a new ID.
    EXPECT_EQ(lis("SELECT ID || '|' || DESCRIZIONE || '|' || UDM || '|' || CAST(PRLISTINO AS INTEGER) || '|' || "
                  "COALESCE(ESTENSIONE, 'null') FROM LISTINO WHERE CODICE = 'A'"),
              "11|nuova|PZ|10|null");
    // An empty extension matches only a NULL one: B with an empty text
    // stays and a second row is made.
    EXPECT_EQ(lis("SELECT COUNT(*) FROM LISTINO WHERE CODICE = 'B' AND ESTENSIONE = '' AND DESCRIZIONE = 'b'"), "1");
    EXPECT_EQ(lis("SELECT COUNT(*) FROM LISTINO WHERE CODICE = 'B' AND ESTENSIONE IS NULL AND DESCRIZIONE = 'b nuova'"), "1");
    // Two lines of one key: one row with the second line and a later ID.
    EXPECT_EQ(lis("SELECT COUNT(*) || '|' || MAX(DESCRIZIONE) || '|' || CAST(MAX(PRLISTINO) AS INTEGER) || '|' || "
                  "MAX(ID) FROM LISTINO WHERE CODICE = 'C'"),
              "1|seconda|6|14");
    // The missing code is stored as an empty text, not as NULL. The second line without a code
    // therefore finds the row of the first and merges into it.
    EXPECT_EQ(lis("SELECT COUNT(*) FROM LISTINO WHERE CODICE = '' AND CODICEFORN = 'F1'"), "1");
    // The line leaves its start date empty, so the one in the window is used.
    EXPECT_EQ(lis("SELECT CODICEFORN || '|' || DATAINIZIOVALIDITA FROM LISTINO WHERE ID = 11"), "F1|2024-03-01");
    EXPECT_TRUE(log.contains(QString::fromUtf8("Attenzione: conteggiati 2 articoli con campo di riferimento (vedi "
                                               "modalità match impostata) vuoto, è stato quindi inserito un solo "
                                               "articolo fra questi")))
        << log.join('\n').toStdString();
    // The total counts lines, not rows: these six lines write four rows, because the second C and
    // the second empty code merge into rows made earlier in the run.
    EXPECT_TRUE(log.contains("Articoli importati: 6"));
    EXPECT_TRUE(log.contains("Articoli falliti: 0"));
    EXPECT_EQ(msg.texts(), QStringList{"Importazione completata"});

    // The same line added: every empty field is NULL in the new row, and the
    // empty-key warning belongs to Integra alone.
    const QStringList log2 = importa(*w, file({riga({{1, "A"}, {6, "aggiunta"}}), riga({{6, "vuota"}})}, "b.csv"), 1);
    EXPECT_EQ(lis("SELECT COALESCE(UDM, 'null') || '|' || COALESCE(CAST(PRLISTINO AS VARCHAR(20)), 'null') || '|' || COALESCE(ESTENSIONE, 'null') "
                  "FROM LISTINO WHERE CODICE = 'A' AND DESCRIZIONE = 'aggiunta'"),
              "null|null|null");
    EXPECT_FALSE(log2.join('\n').contains("Attenzione"));
}

TEST_F(ListinoImport, IntegraMatchesOnTheSecondAndThirdCodes)
{
    a.execListino("INSERT INTO LISTINO (ID, CODICE, CODICEART2, CODICEART3, CODICEFORN, DESCRIZIONE) VALUES "
                  "(1, 'X', 'C2', 'C3', 'F1', 'x')");
    auto w = finestra();
    // The line has no CODICE, so only the second code can lead to the row. X staying in place
    // shows that an empty field doesn't overwrite a stored value.
    importa(*w, file({riga({{3, "C2"}, {6, "da codice 2"}})}), 0, 1);
    EXPECT_EQ(lis("SELECT COUNT(*) || '|' || MAX(DESCRIZIONE) || '|' || MAX(CODICE) FROM LISTINO"), "1|da codice 2|X");
    // Relies on the first run having kept C3 in the row.
    importa(*w, file({riga({{4, "C3"}, {6, "da codice 3"}})}, "b.csv"), 0, 2);
    EXPECT_EQ(lis("SELECT COUNT(*) || '|' || MAX(DESCRIZIONE) FROM LISTINO"), "1|da codice 3");
}

TEST_F(ListinoImport, AggiungiEndsTheKeysRowsOnTheDayBeforeAndStartsTheNewRow)
{
    // The text members are SQL literals with their own quotes, pasted into the INSERT as they are,
    // so that NULL can stand beside quoted values.
    struct Riga {
        int id;
        const char* est;
        const char* forn;
        const char* inizio;
        const char* fine;
        const char* atteso;   // end date afterwards
    } righe[] = {
        {1, "NULL", "'F1'", "'2023-01-01'", "NULL", "2024-02-29"},         // open
        {2, "''", "'F1'", "'2023-01-01'", "'2024-12-31'", "2024-02-29"},   // ends later
        {3, "NULL", "'F1'", "'2024-06-01'", "NULL", "2024-02-29"},         // starts later
        {4, "NULL", "'F1'", "'2022-01-01'", "'2024-01-31'", "2024-01-31"}, // ended before
        {5, "NULL", "'F2'", "'2023-01-01'", "NULL", "aperta"},             // another supplier
        {6, "'X'", "'F1'", "'2023-01-01'", "NULL", "aperta"},              // another extension
    };
    for (const Riga& r : righe)
        a.execListino(QStringLiteral("INSERT INTO LISTINO (ID, CODICE, ESTENSIONE, CODICEFORN, DATAINIZIOVALIDITA, "
                                     "DATAFINEVALIDITA) VALUES (%1, 'A', %2, %3, %4, %5)")
                          .arg(r.id)
                          .arg(r.est, r.forn, r.inizio, r.fine));
    auto w = finestra();
    // The new row starts on 2024-03-01, so the day before is 29 February of a leap year. The end
    // date alone decides: row 3 starts in June and is still ended, while row 4 ended earlier and
    // keeps its date. Unlike the match of Integra, an empty extension here also reaches row 2,
    // whose extension is an empty text.
    importa(*w, file({riga({{1, "A"}, {8, "7"}})}), 1);
    for (const Riga& r : righe)
        EXPECT_EQ(lis(QStringLiteral("SELECT COALESCE(DATAFINEVALIDITA, 'aperta') FROM LISTINO WHERE ID = %1").arg(r.id)),
                  r.atteso)
            << r.id;
    // The rows above use IDs 1 to 6, so this picks the one just imported.
    EXPECT_EQ(lis("SELECT DATAINIZIOVALIDITA || '|' || COALESCE(DATAFINEVALIDITA, 'aperta') || '|' || CODICEFORN FROM "
                  "LISTINO WHERE ID > 6"),
              "2024-03-01|aperta|F1");
}

TEST_F(ListinoImport, ComputesTheNetLogsAnomaliesCutsTextsFailsBadNumbersAndRealignsTheGenerator)
{
    a.execListino("INSERT INTO LISTINO (ID, CODICE, CODICEFORN) VALUES (50, 'VECCHIO', 'F1')");
    a.execListino("SET GENERATOR CONTATOREIDLISTINO TO 3");
    auto w = finestra();
    // Opening the window moves a generator that lags behind the table to one above the highest ID,
    // 50 + 1. GEN_ID with step 0 reads it without advancing it, so the first imported row gets 52.
    EXPECT_EQ(lis("SELECT GEN_ID(CONTATOREIDLISTINO, 0) FROM RDB$DATABASE"), "51");
    EXPECT_TRUE(msg.texts().isEmpty());
    const QString lunga = QString(60, 'd');
    // Three lines go in and two fail, and a failed line doesn't stop those after it. N2 names
    // another supplier, yet it's stored under F1 with just an anomaly in the log. N4 fails on its
    // end date in column 33.
    const QString f = file({riga({{1, "N1"}, {8, "100,00"}, {9, "10"}, {10, "5"}}),
                            riga({{1, "N2"}, {5, "F9"}, {6, lunga}, {8, "1.234,5"}}),
                            riga({{1, "N3"}, {8, "12x"}}),
                            riga({{1, "N4"}, {33, "32/13/2024"}}),
                            riga({{1, "N5"}, {6, "l'apice"}, {17, "22"}, {32, "14/06/08"}, {33, "14/07/08"}})});
    const QStringList log = importa(*w, f, 1);
    // 100 less 10% and then 5% is 85.50. The third discount is empty in the file and stays NULL,
    // not 0.
    EXPECT_EQ(lis("SELECT CAST(PRACQNETTO AS DECIMAL(15,2)) || '|' || COALESCE(CAST(SCONTO3 AS VARCHAR(20)), 'null') FROM LISTINO WHERE CODICE = 'N1'"),
              "85.50|null");
    EXPECT_EQ(lis("SELECT CODICEFORN || '|' || CHAR_LENGTH(DESCRIZIONE) || '|' || CAST(PRLISTINO AS DECIMAL(15,1)) FROM "
                  "LISTINO WHERE CODICE = 'N2'"),
              "F1|50|1234.5");
    EXPECT_TRUE(log.contains("Anomalia: codice fornitore F9 dell'articolo N2 diverso da quello specificato"))
        << log.join('\n').toStdString();
    // contains on the list wants a whole line to be equal; the joined text allows a search for
    // part of one. The entry of a failed line carries the statement and its parameter values.
    const QString testo = log.join('\n');
    EXPECT_TRUE(testo.contains("Errore interno durante l'importazione dell'articolo N3"));
    EXPECT_TRUE(testo.contains("INSERT INTO LISTINO(")) << testo.toStdString();
    EXPECT_TRUE(testo.contains(":PRLISTINO = '12x'")) << testo.toStdString();
    EXPECT_TRUE(testo.contains("Errore interno durante l'importazione dell'articolo N4"));
    EXPECT_EQ(lis("SELECT COUNT(*) FROM LISTINO WHERE CODICE IN ('N3', 'N4')"), "0");
    // The apostrophe is stored as an acute accent.
    EXPECT_EQ(lis(QString::fromUtf8("SELECT DESCRIZIONE || '|' || CODIVA || '|' || DATAINIZIOVALIDITA || '|' || "
                                    "DATAFINEVALIDITA FROM LISTINO WHERE CODICE = 'N5'")),
              QString::fromUtf8("l´apice|22|2008-06-14|2008-07-14"));
    EXPECT_TRUE(log.contains("Articoli importati: 3"));
    EXPECT_TRUE(log.contains("Articoli falliti: 2"));
    EXPECT_EQ(lis("SELECT MIN(ID) FROM LISTINO WHERE CODICE LIKE 'N%'"), "52");
    EXPECT_EQ(msg.texts(), QStringList{"Importazione completata"});
}

TEST_F(ListinoImport, AnErrorThatEndsTheRunUndoesEveryRowOfIt)
{
    a.execListino("INSERT INTO LISTINO (ID, CODICE, CODICEFORN, DESCRIZIONE) VALUES (1, 'A', 'F1', 'prima')");
    auto w = finestra();
    const QString f = file({riga({{1, "A"}, {6, "cambiata"}}), riga({{1, "B"}}), riga({{1, "C"}, {32, "31/02/2024"}}),
                            riga({{1, "D"}})});
    const QStringList log = importa(*w, f);
    EXPECT_EQ(msg.texts().size(), 1u);
    // Only the beginning is compared, as the message goes on with the cause.
    EXPECT_TRUE(msg.texts().value(0).startsWith("Importazione interrotta alla riga 4: nessun articolo importato"))
        << msg.texts().join('|').toStdString();
    EXPECT_TRUE(log.contains("Importazione interrotta alla riga 4: nessun articolo importato"));
    EXPECT_FALSE(log.join('\n').contains("Articoli importati"));
    // Not even a later commit of the price-list transaction brings them back.
    TTabXForm* ctx = (*slot_)->Contesto();
    ctx->IBTransaction2.commit();
    // The old description shows that the merge into A was undone too.
    EXPECT_EQ(lis("SELECT LIST(CODICE || ':' || DESCRIZIONE) FROM LISTINO"), "A:prima");

    msg.clear();
    importa(*w, t.file("manca.csv"));
    EXPECT_EQ(msg.texts().size(), 1u);
    EXPECT_TRUE(msg.texts().value(0).startsWith("Importazione interrotta alla riga 0: nessun articolo importato"));
    EXPECT_TRUE(msg.texts().value(0).contains("File non trovato"));
}

TEST_F(ListinoImport, WritesTheExampleFileInWindows1252AndKeepsTheFieldsOnACancelledDialog)
{
    auto w = finestra();
    // Given without an extension: the window adds .csv.
    const QString esempio = t.file("esempio");
    w->ScegliFileEsempio = [&] { return esempio; };
    w->ButtonEsempioCSV->click();
    QFile e(esempio + ".csv");
    ASSERT_TRUE(e.open(QIODevice::ReadOnly));
    const QByteArray b = e.readAll();
    const QList<QByteArray> righe = b.split('\n');
    // Header, two articles and the empty piece after the last line break. Splitting at \n leaves
    // the \r at the end of each line.
    ASSERT_EQ(righe.size(), 4);
    EXPECT_TRUE(righe[0].startsWith("CODICE;ESTENSIONE;CODICEART2;"));
    EXPECT_TRUE(righe[0].endsWith(";CODICEVALUTA;CAMBIO\r"));
    EXPECT_EQ(righe[1], "123;;;;2;Prova 1;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;\r");
    // In Windows-1252 the ò is the single byte F2, while UTF-8 would take two. The literal is
    // split before "2rgbk" because a hex escape swallows every hex digit that follows it.
    EXPECT_TRUE(righe[2].contains("erfneweongvnrgjnrjb k\xF2g jk\xF2" "2rgbk\xF2j"));
    EXPECT_TRUE(righe[2].endsWith(";12,56;14/06/08;14/07/08;;;\r"));
    EXPECT_TRUE(msg.texts().isEmpty());

    // The example file imports: its long description is cut.
    const QStringList log = importa(*w, esempio + ".csv");
    EXPECT_TRUE(log.contains("Articoli importati: 2")) << log.join('\n').toStdString();
    EXPECT_EQ(lis("SELECT CHAR_LENGTH(DESCRIZIONE) || '|' || UDM FROM LISTINO WHERE CODICE = '1234'"), "50|PZ");

    w->EditDirImp->setText("/tmp/a.csv");
    // An empty path stands for a cancelled dialog, and the field must keep its text.
    w->ScegliFileImport = [] { return QString(); };
    w->ButtonDirImp->click();
    EXPECT_EQ(w->EditDirImp->text(), "/tmp/a.csv");
    w->ScegliFileImport = [] { return QStringLiteral("/tmp/b.csv"); };
    w->ButtonDirImp->click();
    EXPECT_EQ(w->EditDirImp->text(), "/tmp/b.csv");
    testing_support::saveScreenshot(w.get(), "ListinoImportForm");
}

TEST_F(ListinoImport, ThePriceListWindowOpensItWithItsImportButtonAndReloadsAfter)
{
    // Must come before the click below, since it registers how the import window is opened.
    RegistraAperturaListino();
    slot_ = a.modulo();
    auto l = std::make_unique<TListinoForm>(slot_, nullptr);
    const QString f = file({riga({{1, "NUOVO"}, {6, "importato"}})});
    bool aperta = false;
    // The click blocks while the modal window is open, so the driver has to exist beforehand and
    // does its work from inside that call. A failed ASSERT leaves just the lambda; aperta, checked
    // afterwards, proves that the window was reached at all.
    plat::ModalDriver driver([&](plat::Form& form) {
        auto* w = qobject_cast<TListinoImportForm*>(&form);
        ASSERT_NE(w, nullptr);
        aperta = true;
        EXPECT_EQ(w->caption(), "Import listino");
        EXPECT_EQ(w->DataModule(), *slot_);
        importa(*w, f);
    });
    l->FrameListinoEdit1_1->ButtonImporta->click();
    EXPECT_TRUE(aperta);
    // The table was empty when the window was made and the test asks for no refresh, so the one
    // record shows that the window reloaded by itself.
    EXPECT_EQ(l->QueryListino.recordCount(), 1);
    // The registrations aren't tied to this fixture, so they're emptied here to keep them from
    // reaching later tests.
    RegistraApertura(Finestre::ImportaListino, {});
    RegistraApertura(Finestre::DuplicaListino, {});
}
