// The row tools of the customer-order window on a temporary archive: the
// split into rows of quantity 1, the price check's tolerance, the next
// size by extension and by register order, the copy of a row, the rows
// picked in other windows through recording openers and the exceptions
// summary switched off by the company.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <memory>

#include "documents/core/lert/DMLert.h"
#include "documents/customer_orders/editor/OrdCForm.h"
#include "documents/customer_orders/rows/BarraRigheOrdC.h"
#include "documents/customer_orders/rows/FrameOrdCTestoEdit.h"
#include "documents/customer_orders/rows/StrumentiRigheOrdC.h"
#include "framework/context/TabXForm.h"
#include "framework/ui/register/ApriFinestre.h"
#include "platform/data/MemTable.h"
#include "platform/format/Format.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/Messages.h"
#include "testing/documents/FinestraOrdiniProva.h"

using namespace warf;

// Defined in the global namespace beside QString so that GoogleTest finds it by argument lookup; a
// failed comparison then prints the quoted text.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// The tests drive a real window through its actions and buttons, then read the row table, the
// scripted message boxes and the recorded requests. The window register lives outside the fixture,
// which is why TearDown has to undo what a test registered.
class StrumentiOrdCTest : public testing_support::FinestraOrdiniProva {
protected:
    // The formats are set before the base builds its state, and the user parameter is written
    // after it, because inst and utente belong to the base.
    void SetUp() override
    {
        plat::setLibraryFormats();
        FinestraOrdiniProva::SetUp();
        inst.setUserParameter(utente, QStringLiteral("DITTA"), QStringLiteral("UltimaLineaORDC"), QStringLiteral("ORD"));
    }
    void TearDown() override
    {
        // Openers made by registra capture this, so an entry left behind would call into a
        // destroyed fixture. An empty opener also restores the unavailable-window answer that
        // PickedRowsComeFromTheOpenersAnswers expects before it registers its own.
        for (const QString& n : {FinestreStrumentiOrdC::ProdAbituali(), FinestreStrumentiOrdC::ProdSuggeriti(),
                                 FinestreStrumentiOrdC::WizardOrdC(), FinestreStrumentiOrdC::VerificaProd()})
            RegistraApertura(n, {});
        FinestraOrdiniProva::TearDown();
    }
    // Number, code, extension and quantity of every row.
    static QStringList elenco(TOrdCForm& f)
    {
        plat::MemTable& t = f.FrameOrdCTestoEdit1->Righe();
        QStringList r;
        // The walk moves the window's own table and ends past the last row, so a test that reads
        // fields afterwards must first go to a row again.
        for (t.first(); !t.eof(); t.next()) {
            QStringList c;
            for (const char* n : {"NRIGA", "CODICEARTICOLO", "ESTENSIONECODICE", "QUANTITAINCIFRE"})
                c << t.fieldByName(QString::fromLatin1(n)).asString().trimmed();
            // Empty fields keep their separators: a row without extension reads "1 ART3  3" with
            // two spaces, and one without code and extension "2   0" with three. The expected
            // lists depend on these spaces.
            r << c.join(QLatin1Char(' ')).trimmed();
        }
        return r;
    }
    // Moves the window's current row, the one the tools work on. If no row has the number the
    // table is left at its end and nothing is reported.
    static void vaiA(TOrdCForm& f, int nriga)
    {
        plat::MemTable& t = f.FrameOrdCTestoEdit1->Righe();
        for (t.first(); !t.eof() && t.fieldByName("NRIGA").asInteger() != nriga; t.next()) {
        }
    }
    void articolo(const QString& codice, const QString& estensione)
    {
        // The generator gives rising IDs, so the order of the calls is the register order that the
        // size test relies on.
        sql(QStringLiteral("INSERT INTO ANAMAG (ID, CODICE, ESTENSIONE, DESCRIZIONE1, UDM, CODIVA) "
                           "VALUES (GEN_ID(IDANAMAGCOUNTER, 1), '%1', '%2', 'Taglia %2', 'PZ', 22)")
                .arg(codice, estensione));
    }
    // A recording opener: the request kept, the answer written by `rispondi`.
    void registra(const QString& nome, std::function<void(TRichiestaApertura&)> rispondi)
    {
        // The request is copied before rispondi runs, so richieste holds what the tool sent and
        // not the answer. The answer is written into r itself, which the tool reads when the
        // opener returns.
        RegistraApertura(nome, [this, rispondi](TRichiestaApertura& r) {
            richieste.push_back(r);
            rispondi(r);
        });
    }

    // Records the text of each message box and replies with the answers queued by answer(), used
    // in the order they were given.
    plat::ScriptedMessages messaggi;
    std::vector<TRichiestaApertura> richieste;
};

// ---------------------------------------------------------------- before scroll

TEST_F(StrumentiOrdCTest, LeavingAChangedRowGivesItItsAmountAndAVatCodeAndPostsIt)
{
    const qint64 id = ordine();
    rigaOrdine(id, 1, "ART3", "Articolo tre", 1, 10, 0);
    rigaOrdine(id, 2, "ART4", "Articolo quattro", 1, 5);
    TOrdCForm& f = righe(id);
    plat::MemTable& t = f.FrameOrdCTestoEdit1->Righe();
    t.first();
    t.edit();
    // The value goes straight into the table, so the amount stays to be worked out when the row is
    // left: 4 pieces at 10 give the 40 expected below.
    t.fieldByName("QUANTITAINCIFRE").setValue(4);
    f.TestoModificato = true;
    // Moving to the next row while the first is still in edit is what sets off the work under
    // test; there is no explicit post.
    t.next();
    EXPECT_FALSE(t.isEditing());
    t.first();
    EXPECT_DOUBLE_EQ(t.fieldByName("IMPORTO").asFloat(), 40);
    EXPECT_FALSE(t.fieldByName("CODIVA").asString().trimmed().isEmpty());
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(" | ").toStdString();
}

// ---------------------------------------------------------------- split

TEST_F(StrumentiOrdCTest, SplittingGivesUnitRowsNumberedAnewKeepsTextAndDropsQuantityZero)
{
    const qint64 id = ordine();
    rigaOrdine(id, 1, "ART3", "Articolo tre", 3, 10);
    rigaOrdine(id, 2, "", "Solo testo", 0, 0, 0);
    rigaOrdine(id, 3, "ART4", "Articolo quattro", 0, 5);
    // Makes row 2 a pure text row, with a null code. It must outlive the split despite its
    // quantity 0, while row 3, which has a code and the same quantity, must go.
    sql(QStringLiteral("UPDATE RIGHEORDC SET CODICEARTICOLO = NULL WHERE NRIGA = 2"));
    TOrdCForm& f = righe(id);

    // No to the question: nothing changes.
    messaggi.answer(plat::mrNo);
    f.Dividiarticoliinrigheconquantit11->trigger();
    EXPECT_EQ(messaggi.texts(), QStringList{QString::fromUtf8("Divido gli articoli in righe con quantità 1?")});
    EXPECT_EQ(elenco(f), (QStringList{"1 ART3  3", "2   0", "3 ART4  0"}));

    messaggi.clear();
    // Two questions come up in this run, so two answers are queued: yes to splitting, then no to
    // storing at once.
    messaggi.answer(plat::mrYes);
    messaggi.answer(plat::mrNo);
    f.Dividiarticoliinrigheconquantit11->trigger();
    EXPECT_EQ(messaggi.texts(),
              (QStringList{QString::fromUtf8("Divido gli articoli in righe con quantità 1?"),
                           QStringLiteral("Operazione completata. Memorizzare per salvare le modifiche.\rMemorizzare adesso?")}));
    // The 3 pieces of ART3 become rows 1 to 3, the text row moves from number 2 to 4, and ART4
    // with quantity 0 is gone.
    EXPECT_EQ(elenco(f), (QStringList{"1 ART3  1", "2 ART3  1", "3 ART3  1", "4   0"}));
    plat::MemTable& t = f.FrameOrdCTestoEdit1->Righe();
    t.first();
    EXPECT_DOUBLE_EQ(t.fieldByName("IMPORTO").asFloat(), 10);
    EXPECT_EQ(t.fieldByName("DESCRIZIONE").asString(), "Articolo tre");
    // The rows have been renumbered, yet the number field must end up read-only, and the loading
    // and deleting flags must be down again once the tool is done.
    EXPECT_TRUE(t.fieldByName("NRIGA").readOnly);
    EXPECT_TRUE(f.TestoModificato);
    EXPECT_FALSE(f.CaricamentoTesto);
    EXPECT_FALSE(f.EliminazioneRiga);
    // Three unit rows at 10 and a text row worth nothing add up to 30, the same as the single row
    // of 3 pieces.
    EXPECT_EQ(f.FrameOrdCTestoEdit1->LabelTotImp->text(), plat::floatToStr(30));

    // Stored on request: the four rows are the order's.
    messaggi.clear();
    f.FrameOrdCTestoButton1->ButtonMemorizza->click();
    // The inner query sorts the rows so that LIST joins them by number. COALESCE shows the null
    // code as "-", since a null would blank out the whole concatenated item, and the cast drops
    // the decimals of the quantity.
    EXPECT_EQ(val(QStringLiteral("SELECT LIST(NRIGA || ':' || COALESCE(CODICEARTICOLO, '-') || ':' || "
                                 "CAST(COALESCE(QUANTITAINCIFRE, 0) AS INTEGER), ',') FROM (SELECT * FROM RIGHEORDC WHERE "
                                 "CODICEDOCUMENTO = %1 ORDER BY NRIGA)")
                      .arg(id)),
              "1:ART3:1,2:ART3:1,3:ART3:1,4:-:0");
}

TEST_F(StrumentiOrdCTest, ToolsOnAnOrderWithoutRowsSayThereAreNone)
{
    // The new row the empty order opens on, left untouched, is no row.
    TOrdCForm& f = righe(ordine());
    f.Dividiarticoliinrigheconquantit11->trigger();
    f.Verificaprezzi1->trigger();
    f.Nuovocodiceconnumeratasuccessiva1->trigger();
    f.FrameOrdCTestoButton1->ButtonDuplica->click();
    // One message for each tool, in the order they were triggered; the price check has its own
    // wording because it looks for articles.
    EXPECT_EQ(messaggi.texts(), (QStringList{"Nessuna riga presente", "Nessun articolo", "Nessuna riga presente",
                                             "Nessuna riga presente"}));
}

// ---------------------------------------------------------------- prices

TEST(PrezzoIrregolareTest, EmptyAndZeroPricesAreRegularAndTheToleranceIsATenMillionth)
{
    // The price is text because the function takes it as the field shows it, which lets the empty
    // price be told from a number.
    struct Caso {
        const char* prezzo;
        double attuale;
        bool irregolare;
    };
    // Against a price of 10, a gap of 0.0000001 or 0.00000005 still passes and one of 0.000001
    // does not. A price of zero or below is not compared, and neither is a price whose current
    // value is 0. "12,5" is read with a decimal comma, half a unit away from 12.
    for (const Caso& c : {Caso{"", 5, false}, Caso{"0", 5, false}, Caso{"-2", 5, false}, Caso{"10", 10.0000001, false},
                          Caso{"10", 9.99999995, false}, Caso{"10", 10.000001, true}, Caso{"10", 0, false},
                          Caso{"12,5", 12, true}}) {
        // This is a plain TEST without the fixture's SetUp, so the formats have to be set here.
        plat::setLibraryFormats();
        EXPECT_EQ(PrezzoIrregolare(QString::fromLatin1(c.prezzo), c.attuale), c.irregolare)
            << c.prezzo << " against " << c.attuale;
    }
}

TEST_F(StrumentiOrdCTest, WithoutBandPricesThePriceCheckFindsAllRegularAndKeepsThePrices)
{
    const qint64 id = ordine();
    rigaOrdine(id, 1, "ART3", "Articolo tre", 2, 10);
    rigaOrdine(id, 2, "ART4", "Articolo quattro", 1, 0);
    TOrdCForm& f = righe(id);
    f.Verificaprezzi1->trigger();
    EXPECT_EQ(messaggi.texts(), QStringList{"Tutti i prezzi sono regolari"});
    plat::MemTable& t = f.FrameOrdCTestoEdit1->Righe();
    t.first();
    // The check walks the rows to compare them; it must neither alter a regular price nor leave
    // the row in edit.
    EXPECT_DOUBLE_EQ(t.fieldByName("PREZZOUNITARIO").asFloat(), 10);
    EXPECT_FALSE(t.isEditing());
}

TEST_F(StrumentiOrdCTest, ThePriceCheckGivesEachIrregularRowItsOwnArticlesPrice)
{
    const qint64 id = ordine();
    // Within the tolerance of its article's 10 (the column keeps fewer
    // decimals: the row reads 10).
    rigaOrdine(id, 1, "ART3", "Articolo tre", 2, 10.00000005);
    rigaOrdine(id, 2, "ART4", "Articolo quattro", 1, 7);
    rigaOrdine(id, 3, "ART1", "Articolo uno", 1, 0);
    rigaOrdine(id, 4, "ART3", "Articolo tre", 3, 12);
    TOrdCForm& f = righe(id);
    // The current prices as the row editor reads them: from the row's code
    // box, which follows the walk.
    f.Strumenti->PrezzoAttuale = [&f] {
        // The price depends on the code box, so a walk that moved the table without refreshing the
        // box would compare every row with the price of the article it started on.
        const QString c = f.FrameOrdCTestoEdit1->EditCodiceArticolo->text();
        return c == "ART3" ? 10.0 : c == "ART4" ? 5.0 : 8.0;
    };
    // Starts on a middle row, so the check has to go back to the first row by itself to cover them
    // all.
    vaiA(f, 2);
    messaggi.answer(plat::mrYes);
    f.Verificaprezzi1->trigger();
    // The two are row 2, at 7 against 5, and row 4, at 12 against 10. Row 3 has price 0 and is not
    // counted, though its current price is 8.
    EXPECT_EQ(messaggi.texts(), QStringList{QString::fromUtf8(
                                    "Sono state trovate 2 irregolarità nei prezzi, procedo alla riassegnazione?")});
    QStringList prezzi;
    plat::MemTable& t = f.FrameOrdCTestoEdit1->Righe();
    for (t.first(); !t.eof(); t.next())
        prezzi << t.fieldByName("PREZZOUNITARIO").asString() + QLatin1Char('/') + t.fieldByName("IMPORTO").asString();
    // The amounts follow the new prices: row 4 goes from 12 to 10 and its 3 pieces now make 30.
    // Row 3 keeps its 0.
    EXPECT_EQ(prezzi, (QStringList{"10/20", "5/5", "0/0", "10/30"}));
    EXPECT_TRUE(f.TestoModificato);
}

// ---------------------------------------------------------------- next size

TEST_F(StrumentiOrdCTest, NextSizeOfDigitsIsTheSmallestGreaterAndWithLettersTheNextEntered)
{
    // Entered out of order: by extension 38 -> 39, by ID S -> XL -> M.
    for (const char* e : {"38", "40", "39", "S", "XL", "M"}) articolo(QStringLiteral("TG"), QString::fromLatin1(e));
    const qint64 id = ordine();
    rigaOrdine(id, 1, "TG", "Taglia 38", 2, 10);
    rigaOrdine(id, 2, "TG", "Taglia S", 1, 10);
    rigaOrdine(id, 3, "TG", "Taglia M", 1, 10);
    rigaOrdine(id, 4, "ART3", "Articolo tre", 1, 10);
    rigaOrdine(id, 5, "TG", "Taglia Q", 1, 10);
    // Gives the rows their sizes after they are inserted. Row 4 is left out and stays without one,
    // and Q on row 5 is a size that the register does not hold.
    sql(QStringLiteral("UPDATE RIGHEORDC SET ESTENSIONECODICE = CASE NRIGA WHEN 1 THEN '38' WHEN 2 THEN 'S' "
                       "WHEN 3 THEN 'M' WHEN 5 THEN 'Q' END WHERE NRIGA <> 4"));
    TOrdCForm& f = righe(id);
    struct Caso {
        int riga;
        QString messaggio;
        QString aggiunta;
    };
    // The cases share one window, so added rows pile up: the five rows become six, then seven. 38
    // gives 39 although 40 was entered right after it; S gives XL, the next one entered; M was
    // entered last and has no successor.
    for (const Caso& c : {Caso{1, {}, "6 TG 39"}, Caso{2, {}, "7 TG XL"},
                          Caso{3, "SPIACENTE NON HO TROVATO UNA NUMERATA SUCCESSIVA", {}},
                          Caso{4, "SPIACENTE MA SEI SU UN ARTICOLO SENZA NUMERATA", {}},
                          Caso{5, "Articolo non trovato in anagrafica", {}}}) {
        messaggi.clear();
        const int prima = f.FrameOrdCTestoEdit1->Righe().recordCount();
        vaiA(f, c.riga);
        f.Nuovocodiceconnumeratasuccessiva1->trigger();
        EXPECT_EQ(messaggi.texts(), c.messaggio.isEmpty() ? QStringList() : QStringList{c.messaggio}) << c.riga;
        const QStringList r = elenco(f);
        if (c.aggiunta.isEmpty()) {
            EXPECT_EQ(r.size(), prima) << c.riga;
        } else {
            ASSERT_EQ(r.size(), prima + 1) << c.riga;
            // Only the start is compared, so the quantity given to the new row is left open here.
            EXPECT_TRUE(r.last().startsWith(c.aggiunta)) << r.last().toStdString();
            EXPECT_FALSE(f.FrameOrdCTestoEdit1->Righe().isEditing());
        }
    }
    plat::MemTable& t = f.FrameOrdCTestoEdit1->Righe();
    t.last();
    EXPECT_EQ(t.fieldByName("DESCRIZIONE").asString(), "Taglia XL") << "the size is hooked to its article";
}

// ---------------------------------------------------------------- duplicate

TEST_F(StrumentiOrdCTest, DuplicateCopiesTheRowButItsNumberAndQuantity)
{
    const qint64 id = ordine();
    // The description and price differ from plain article data on purpose, so that a copy of the
    // row can be told from values read again from the register.
    rigaOrdine(id, 1, "ART3", "Articolo tre speciale", 3, 12.5);
    rigaOrdine(id, 2, "ART4", "Articolo quattro", 1, 5);
    TOrdCForm& f = righe(id);
    vaiA(f, 1);
    f.FrameOrdCTestoButton1->ButtonDuplica->click();
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(" | ").toStdString();
    plat::MemTable& t = f.FrameOrdCTestoEdit1->Righe();
    ASSERT_EQ(t.recordCount(), 3);
    t.last();
    EXPECT_EQ(t.fieldByName("NRIGA").asInteger(), 3);
    EXPECT_EQ(t.fieldByName("CODICEARTICOLO").asString(), "ART3");
    EXPECT_EQ(t.fieldByName("DESCRIZIONE").asString(), "Articolo tre speciale");
    EXPECT_DOUBLE_EQ(t.fieldByName("PREZZOUNITARIO").asFloat(), 12.5);
    // Only says that the 3 pieces are not carried over; what the new row holds instead is not
    // fixed by this test.
    EXPECT_NE(t.fieldByName("QUANTITAINCIFRE").asString(), "3");
    EXPECT_FALSE(t.isEditing());
}

// ---------------------------------------------------------------- other windows

TEST_F(StrumentiOrdCTest, PickedRowsComeFromTheOpenersAnswers)
{
    const qint64 id = ordine();
    rigaOrdine(id, 1, "ART3", "Articolo tre", 1, 10);
    TOrdCForm& f = righe(id);

    // Nothing registered: the window is not available and nothing is added.
    f.Suggerisciprodotti1->trigger();
    EXPECT_EQ(messaggi.texts(), QStringList{TestoFinestraNonDisponibile()});

    registra(FinestreStrumentiOrdC::ProdAbituali(), [](TRichiestaApertura& r) {
        r.Scelto = true;
        // The entry with quantity 0 must not become a row, so this answer adds two rows out of
        // three.
        r.Valori["Righe"] = QVariantList{QVariantMap{{"CODICE", "ART4"}, {"EST", ""}, {"QUANTITA", 2}},
                                         QVariantMap{{"CODICE", "ART1"}, {"EST", ""}, {"QUANTITA", 0}},
                                         QVariantMap{{"CODICE", "ART3"}, {"EST", ""}, {"QUANTITA", 4}}};
    });
    registra(FinestreStrumentiOrdC::ProdSuggeriti(), [](TRichiestaApertura& r) {
        r.Scelto = true;
        // A single product comes back as plain values and not as a list, and without a quantity;
        // its row gets 1.
        r.Valori["PRODOTTO"] = "ART1";
        r.Valori["EST"] = "";
    });
    registra(FinestreStrumentiOrdC::WizardOrdC(), [](TRichiestaApertura& r) {
        r.Scelto = true;
        // The wizard's rows use other key names than the usual products: Articolo, Est and
        // Quantita. A quantity of 0.5, less than one piece, adds no row.
        r.Valori["Righe"] = QVariantList{QVariantMap{{"Articolo", "ART4"}, {"Est", ""}, {"Quantita", 0.5}},
                                         QVariantMap{{"Articolo", "ART3"}, {"Est", ""}, {"Quantita", 7}}};
    });
    messaggi.clear();
    f.GrigliaProdotti->trigger();
    f.Suggerisciprodotti1->trigger();
    f.FrameOrdCTestoButton1->ButtonWizCli->click();
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(" | ").toStdString();
    // New rows are numbered on from the existing row 1 in the order of the three calls: two from
    // the usual products, one suggested, one from the wizard.
    EXPECT_EQ(elenco(f), (QStringList{"1 ART3  1", "2 ART4  2", "3 ART3  4", "4 ART1  1", "5 ART3  7"}));
    // The first attempt, made before anything was registered, left no request, so the indexes
    // below follow the three later calls.
    ASSERT_EQ(richieste.size(), 3u);
    EXPECT_EQ(richieste[0].Persona, "1000");
    EXPECT_EQ(richieste[0].TipoPersona, "C");
    EXPECT_EQ(richieste[1].Persona, "1000");
    EXPECT_EQ(richieste[2].Codice, QString::number(id));
    EXPECT_EQ(richieste[2].Padre, &f);
    plat::MemTable& t = f.FrameOrdCTestoEdit1->Righe();
    t.last();
    EXPECT_EQ(t.fieldByName("DESCRIZIONE").asString(), "Articolo tre") << "each row is hooked to its article";
}

TEST_F(StrumentiOrdCTest, ProductWindowsNeedACustomerAndProducibilityGetsTheArticleRows)
{
    // The empty last argument makes an order without a customer.
    const qint64 senza = ordine(QStringLiteral("ORD"), QStringLiteral("0002"), QDate(2024, 7, 2), QString());
    TOrdCForm& f = righe(senza);
    f.GrigliaProdotti->trigger();
    f.Suggerisciprodotti1->trigger();
    // No opener is registered at this point either, yet the message is about the customer: that
    // check comes before the window is looked up.
    EXPECT_EQ(messaggi.texts(),
              (QStringList{QString::fromUtf8("È possibile visualizzare la griglia prodotti solo se è associato un "
                                             "cliente al documento"),
                           QString::fromUtf8("È possibile visualizzare i prodotti suggeriti solo se è associato un "
                                             "cliente al documento")}));

    const qint64 id = ordine(QStringLiteral("ORD"), QStringLiteral("0007"), QDate(2024, 7, 3));
    rigaOrdine(id, 1, "ART3", "Articolo tre", 2.5, 10);
    rigaOrdine(id, 2, "ART4", "Articolo quattro", 0.5, 10);
    rigaOrdine(id, 3, "ART1", "Articolo uno", 0, 10);
    // This opener records the request and answers nothing, as only what is sent matters here.
    registra(FinestreStrumentiOrdC::VerificaProd(), [](TRichiestaApertura&) {});
    TOrdCForm& g = righe(id);
    vaiA(g, 2);
    g.Verificaproducibilitarticolicondistinta1->trigger();
    ASSERT_EQ(richieste.size(), 1u);
    EXPECT_EQ(richieste[0].Valori["Titolo"].toString(),
              QString::fromUtf8("Verifica producibilità ordine n° 0007 del 03/07/2024"));
    const QVariantList a = richieste[0].Valori["Articoli"].toList();
    // The quantity 2.5 is sent as 2, while 0.5 and 0 amount to no whole piece and their rows are
    // left out, so one article of three remains.
    ASSERT_EQ(a.size(), 1);
    EXPECT_EQ(a[0].toMap()["Codice"].toString(), "ART3");
    EXPECT_DOUBLE_EQ(a[0].toMap()["Quantita"].toDouble(), 2);
    EXPECT_EQ(g.FrameOrdCTestoEdit1->Righe().fieldByName("NRIGA").asInteger(), 2) << "back on the row it stood on";
}

// ---------------------------------------------------------------- exceptions

TEST_F(StrumentiOrdCTest, ExceptionsSummaryDoesNothingWhenTheCompanyDoesNotSignalThem)
{
    const qint64 id = ordine();
    rigaOrdine(id, 1, "ART3", "Articolo tre", 1, 10);
    TOrdCForm& f = righe(id);
    f.Mostraeccezioni1->trigger();
    EXPECT_TRUE(messaggi.texts().isEmpty());
    // The check item switches the exceptions of the rows off and on.
    f.DisabilitaEccezioni->trigger();
    EXPECT_TRUE(f.EccezioniDisabilitate);
    f.DisabilitaEccezioni->trigger();
    EXPECT_FALSE(f.EccezioniDisabilitate);
}

} // namespace
