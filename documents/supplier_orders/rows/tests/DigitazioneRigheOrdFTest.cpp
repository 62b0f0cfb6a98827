// Typing supplier-order rows in the shown rows frame on a temporary
// archive with a supplier price list: the article hook and its three price
// sources in the company's order, the currency of the price list, the keep
// rule of a stored row, the price keys, the quantity checks, the Enter
// sequence, the look-ups and the article's notes as rows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDomDocument>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <memory>

#include "documents/core/editor/StatoEditor.h"
#include "documents/core/lert/DMLert.h"
#include "documents/core/rows/ArticoloRiga.h"
#include "documents/core/rows/CampiRiga.h"
#include "documents/core/rows/PrezziFornitore.h"
#include "documents/core/rows/tests/TastieraRighe.h"
#include "documents/supplier_orders/rows/FrameOrdFTestoEdit.h"
#include "framework/context/TabXForm.h"
#include "framework/search/RicercaAzinel.h"
#include "framework/search/RichiestaRicerca.h"
#include "framework/ui/register/ApriFinestre.h"
#include "framework/ui/register/Registro.h"
#include "platform/ui/Form.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/Messages.h"
#include "testing/core/AttaccoProva.h"
#include "testing/documents/ArchivioNote.h"
#include "warehouse/data/DMWarf.h"
#include "warehouse/data/RiversaListino.h"

using namespace warf;

namespace {

// Order 0001 of today for supplier FS1; article G (supplier list price 22,
// discounts 3 and 2, net purchase price 15, VAT 22) and H (list price 50);
// the purchase causal CAF; an empty supplier price list.
class DigitazioneOrdF : public testing_support::ArchivioNote {
protected:
    void SetUp() override
    {
        ArchivioNote::SetUp();
        sql(QStringLiteral("INSERT INTO FORNITO (CODICE, RAGSOC) VALUES ('FS1', 'Fornitore uno')"));
        // G has both a list price of 22 and a net purchase price of 15. When the article master
        // prices a row the tests expect 22 with its discounts, so a row showing 15 would mean the
        // wrong column was read.
        articolo(QStringLiteral("G"), QString(), QStringLiteral("PREZZOLISTINOFORNITORE, SCONTO1, SCONTO2, PREZZOACQUISTONETTO"),
                 QStringLiteral("22, 3, 2, 15"));
        articolo(QStringLiteral("H"), QString(), QStringLiteral("PREZZOLISTINOFORNITORE"), QStringLiteral("50"));
        // A VAT code that differs from G's 22 and from the 10 used on stored rows, so a check can
        // tell which source a row's code came from.
        sql(QStringLiteral("UPDATE ANAMAG SET CODIVA = 4 WHERE CODICE = 'H'"));
        // The causal that acquisto() writes on its movements, here marked with person F.
        sql(QStringLiteral("INSERT INTO CAUMAG1 (CODICE, DESCRIZIONE, PERSONA) VALUES ('CAF', 'Carico', 'F')"));
        listino = inst.companyFolder() + QStringLiteral("listino.fdb");
        testing_support::CreaListinoProva(listino);
        id = ordineFornitore(QStringLiteral("OFA"), QStringLiteral("0001"), QDate::currentDate(), QStringLiteral("FS1"));
    }
    void TearDown() override
    {
        frame.reset();
        dm.reset();
        // The price-list handler and the replaced search live outside the fixture, and the search
        // captures locals of its test by reference. Both are emptied so that no later test runs
        // them.
        RegistraApertura(Finestre::Listino, {});
        RicercaAzinelSostituibile() = {};
        ArchivioNote::TearDown();
    }
    // The price list is a database file of its own, so its rows do not go through sql(), which
    // writes to the company archive.
    void execListino(const QString& s) { testing_support::EseguiSuArchivioProva(listino, s); }
    // A price-list row of the supplier for the code.
    void rigaListino(int idRiga, const char* codice, double lordo, double netto, double sconto1,
                     const char* fornitore = "FS1", const char* valuta = nullptr, double inValuta = 0,
                     const char* codice2 = "")
    {
        // Without a currency the row gets NULL and counts as priced in the order's own; an empty
        // second code becomes NULL as well. The remaining values are numbers and go into the
        // statement without quotes.
        execListino(QStringLiteral("INSERT INTO LISTINO (ID, CODICE, CODICEFORN, CODICEART2, DESCRIZIONE, PRLISTINO, "
                                   "PRACQNETTO, SCONTO1, CODICEVALUTA, PREZZOINVALUTA) "
                                   "VALUES (%1, '%2', '%3', %4, 'Da listino', %5, %6, %7, %8, %9)")
                        .arg(idRiga)
                        .arg(QString::fromLatin1(codice), QString::fromLatin1(fornitore),
                             *codice2 ? QStringLiteral("'%1'").arg(QString::fromLatin1(codice2)) : QStringLiteral("NULL"))
                        .arg(lordo)
                        .arg(netto)
                        .arg(sconto1)
                        .arg(valuta ? QStringLiteral("'%1'").arg(QString::fromLatin1(valuta)) : QStringLiteral("NULL"))
                        .arg(inValuta));
    }
    // A purchase of G from the supplier, `giorniFa` days ago.
    void acquisto(double prezzo, int giorniFa, const char* fornitore = "FS1")
    {
        // The id comes from the generator, so a case can store several purchases. The date is
        // reckoned back from the server's current day, which keeps the age limits of the price
        // test valid on whatever day it runs.
        sql(QStringLiteral("INSERT INTO MOVMAG (ID, CODICEARTICOLO, MAGAZZINO, DATA, CAUSALE, CODICEFORNITORE, PREZZO) "
                           "VALUES (GEN_ID(IDMOVMAGCOUNTER, 1), 'G', 1, DATEADD(-%1 DAY TO CURRENT_DATE), 'CAF', '%2', %3)")
                .arg(giorniFa)
                .arg(QString::fromLatin1(fornitore))
                .arg(prezzo));
    }
    // One character for each of the three settings: "102" stores 1, 0 and 2, so the string must
    // have three. The old settings are deleted first, or those of an earlier case would still be
    // there.
    void priorita(const char* p)
    {
        sql(QStringLiteral("DELETE FROM TABX WHERE NOME STARTING WITH 'AggancioOrdFPriorita'"));
        for (int i = 0; i < 3; ++i)
            impostazione(QStringLiteral("AggancioOrdFPriorita%1").arg(i + 1), QString(QLatin1Char(p[i])));
    }
    // Opens the order in a new module and frame, so settings and article data changed before the
    // call are in force. Tests with several cases call it once for each.
    TFrameOrdFTestoEdit& apri()
    {
        frame.reset();
        dm.reset();
        slot = contesto(utente);
        TTabXForm& ctx = **slot;
        // The context can outlive the frame, and its second database may still be connected from
        // an earlier call. It is therefore attached once and reused.
        if (!ctx.IBDatabase2.connected()) {
            ctx.IBDatabase2.databaseName = listino;
            ctx.IBDatabase2.params = testing_support::ParametriArchivioProva();
            ctx.IBDatabase2.connect();
        }
        // Closes what an earlier call left open, so that the new frame sees the data stored in the
        // meantime.
        if (ctx.IBTransaction1.inTransaction()) ctx.IBTransaction1.commit();
        dm = std::make_unique<TDataModuleLert>(slot);
        dm->ModuloMagazzino->MagazzinoCorrente = QStringLiteral("1");
        dm->ModuloMagazzino->IDAperturaCorrente = QStringLiteral("0");
        frame = std::make_unique<TFrameOrdFTestoEdit>();
        frame->ModuloDocumenti = dm.get();
        frame->Inizializza(ctx.IBDatabase1, ctx.IBTransaction1, stato);
        frame->Carica(QString::number(id));
        frame->AbilitaControlli(true);
        frame->resize(1300, 500);
        frame->show();
        // The tests send real keys to the focused widget, so the window has to be active and the
        // pending events handled before the first key.
        frame->activateWindow();
        QApplication::processEvents();
        return *frame;
    }
    plat::MemTable& t() { return frame->Testo()->Righe().TableTesto; }
    // Reads the current row as it stands, without posting or moving, so it also shows values that
    // are still being edited.
    QString campo(const char* c) { return t().fieldByName(QString::fromLatin1(c)).asString(); }
    double numeroCampo(const char* c) { return t().fieldByName(QString::fromLatin1(c)).asFloat(); }
    // A new row with the code typed into its field; the focus on the code.
    void nuovaRiga(const QString& codice = QString())
    {
        // The code is typed through the keyboard and not set on the field, so the control's own
        // handling takes part. Without a code the row is left empty with the focus on the code.
        frame->NuovaRiga();
        frame->EditCodiceArticolo->setFocus();
        QApplication::processEvents();
        if (!codice.isEmpty()) ASSERT_TRUE(tastiera_righe::Scrivi(codice));
    }
    // A new row of G hooked: its price and first discount.
    std::pair<double, double> aggancia(const QString& codice = QStringLiteral("G"))
    {
        // Hooks explicitly instead of leaving the field, so the result does not depend on the
        // Enter sequence. The row is still current afterwards and its other fields can be read
        // with campo().
        nuovaRiga(codice);
        EXPECT_TRUE(frame->AgganciaArticolo());
        return {numeroCampo("PREZZOUNITARIO"), numeroCampo("SCONTO")};
    }
    static QString fuoco() { return tastiera_righe::Fuoco(); }
    // The ASSERT macros return from the function they stand in, which must therefore be void. A
    // failed key ends this helper and not the test that called it.
    static void tasto(int key) { ASSERT_TRUE(tastiera_righe::Tasto(key)); }

    QString listino;
    qint64 id = 0;
    TTabXForm** slot = nullptr;
    // Declared before the frame that keeps a pointer to it, so it is also destroyed after it.
    std::unique_ptr<TDataModuleLert> dm;
    std::unique_ptr<TFrameOrdFTestoEdit> frame;
    TStatoEditor stato;
};

} // namespace

// The cases fix the meaning of the three settings: 0 is the supplier's price list, 1 the last
// purchase, 2 the article master. The hook tries them in turn and stops at the first that gives a
// price.
TEST_F(DigitazioneOrdF, PricesFromTheSourcesInTheCompanysOrder)
{
    // One case: which sources hold data, how old the purchase is, which settings are stored, and
    // the price and first discount the row must end up with.
    struct Caso {
        const char* nome;
        const char* priorita;   // "": none stored
        bool listino, acquisto;
        int giorniAcquisto;
        const char* validita;   // "AggancioOrdFValiditaData", "": none
        double prezzo, sconto1;
    } casi[] = {
        {"price list first", "", true, true, 3, "", 20, 5},
        {"no list row: the last purchase, discounts left", "012", false, true, 3, "", 18, 0},
        {"neither: the article master", "012", false, false, 0, "", 22, 3},
        {"2 2 2: the article only", "222", true, true, 3, "", 22, 3},
        {"1 0 2: the purchase first", "102", true, true, 3, "", 18, 0},
        {"other values do nothing", "791", true, true, 3, "", 18, 0},
        {"not whole: the position", "x1y", true, true, 3, "", 20, 5},
        {"a purchase of 31 days is too old for 30", "102", false, true, 31, "30", 22, 3},
        {"a purchase of 29 days is not", "102", false, true, 29, "30", 18, 0},
        {"\"abc\" limits nothing", "102", false, true, 31, "abc", 18, 0},
        {"\"0\" limits nothing", "102", false, true, 31, "0", 18, 0},
        {"\"-5\" limits nothing", "102", false, true, 31, "-5", 18, 0},
    };
    // In "791" the values 7 and 9 name no source and are passed over, so the 1 gives the purchase
    // price 18. In "x1y" the x is no number and stands for its position, 0, so the price list
    // comes first with 20.
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // The cases share one archive, so sources and settings are emptied each time. The age
        // limit begins with the same prefix as the priorities and goes with them.
        execListino(QStringLiteral("DELETE FROM LISTINO"));
        sql(QStringLiteral("DELETE FROM MOVMAG"));
        sql(QStringLiteral("DELETE FROM TABX WHERE NOME STARTING WITH 'AggancioOrdF'"));
        // An empty string stores no settings at all, which is a case of its own: the hook then
        // follows its default order.
        if (*c.priorita) priorita(c.priorita);
        if (*c.validita) impostazione(QStringLiteral("AggancioOrdFValiditaData"), QString::fromLatin1(c.validita));
        if (c.listino) rigaListino(1, "G", 20, 0, 5);
        if (c.acquisto) acquisto(18, c.giorniAcquisto);
        // Another supplier's purchase is never taken.
        acquisto(99, 1, "2000");
        // By now supplier 2000 has a purchase at 99 dated yesterday, newer than any from FS1. If
        // the supplier were not compared, cases priced from the last purchase would show 99.
        apri();
        plat::ScriptedMessages msg;
        const auto [prezzo, sconto] = aggancia();
        EXPECT_DOUBLE_EQ(prezzo, c.prezzo);
        // A movement carries a price and no discounts, so rows priced from a purchase have 0 here.
        // A price-list row brings its own 5 and the article master its 3.
        EXPECT_DOUBLE_EQ(sconto, c.sconto1);
        EXPECT_EQ(campo("DESCRIZIONE"), QStringLiteral("Descr G"));
        EXPECT_EQ(campo("CODIVA"), QStringLiteral("22"));
        EXPECT_DOUBLE_EQ(numeroCampo("IMPORTO"), 0) << "no quantity yet";
        EXPECT_TRUE(msg.texts().isEmpty()) << msg.texts().join(QLatin1Char('|')).toStdString();
    }
}

// The list row states its price in a currency of its own. If that is not the order's, the row is
// refused with a message and the hook goes on to the next source; if it is, the price in currency
// is used.
TEST_F(DigitazioneOrdF, APriceListRowInAnotherCurrencyIsRefusedAndTheNextPriorityPrices)
{
    // Currencies by code: 1 EUR, 2 CHF; the order is shown in CHF.
    sql(QStringLiteral("INSERT INTO DIVISE (CODICE, DESCRIZIONE) VALUES (1, 'EUR')"));
    sql(QStringLiteral("INSERT INTO DIVISE (CODICE, DESCRIZIONE) VALUES (2, 'CHF')"));
    sql(QStringLiteral("UPDATE ORDF SET MOSTRAINVALUTA = '1', DIVISA = 2 WHERE ID = %1").arg(id));
    rigaListino(1, "G", 20, 0, 5, "FS1", "1", 25);
    // The source next in the default order, which gives the row its price once the list row is
    // refused.
    acquisto(18, 2);
    apri();
    EXPECT_EQ(frame->LabelValuta->text(), QStringLiteral("Valuta corrente: CHF"));
    {
        plat::ScriptedMessages msg;
        EXPECT_DOUBLE_EQ(aggancia().first, 18) << "the last purchase";
        EXPECT_EQ(msg.texts(), QStringList{QStringLiteral("Attenzione: l'articolo selezionato ha una valuta diversa da "
                                                          "quella dell'ordine. Impossibile continuare")});
    }
    // The list row now has the order's currency and a price of 30 in it. The frame is not opened
    // again, so the next hook must read the price list afresh.
    execListino(QStringLiteral("UPDATE LISTINO SET CODICEVALUTA = '2', PREZZOINVALUTA = 30"));
    plat::ScriptedMessages msg;
    const auto [prezzo, sconto] = aggancia();
    EXPECT_DOUBLE_EQ(prezzo, 30) << "the price in currency";
    // The list row does have a first discount of 5. It is not taken over along with a price in
    // currency.
    EXPECT_DOUBLE_EQ(sconto, 0) << "discounts untouched";
    EXPECT_TRUE(msg.texts().isEmpty());
}

// A stored row holds what was agreed with the supplier, so hooking it again must not bring in
// today's prices. This holds too when its code is freed and another article is typed.
TEST_F(DigitazioneOrdF, AStoredRowKeepsItsValuesWhenHookedAgainAndWhenItsCodeIsFreed)
{
    // Quantity 4, price 10 and VAT code 10, with a discount of 7 added below. The list rows for G
    // and H have other prices and discounts, so a value taken from them would show.
    rigaOrdineFornitore(id, 1, QStringLiteral("G"), QStringLiteral("Vecchia"), 4, 10, 10);
    sql(QStringLiteral("UPDATE RIGHEORDF SET SCONTO = 7 WHERE CODICEDOCUMENTO = %1").arg(id));
    rigaListino(1, "G", 20, 0, 5);
    rigaListino(2, "H", 40, 0, 8);
    apri();
    t().first();
    QApplication::processEvents();
    EXPECT_TRUE(frame->EditCodiceArticolo->isReadOnly()) << "a stored article is frozen";
    // The hook reports success although it changes nothing on the row.
    EXPECT_TRUE(frame->AgganciaArticolo());
    EXPECT_DOUBLE_EQ(numeroCampo("PREZZOUNITARIO"), 10);
    EXPECT_EQ(campo("DESCRIZIONE"), QStringLiteral("Vecchia"));

    // Empties the code and unlocks the field, while the row goes on counting as a stored one.
    frame->LiberaCodiceArticolo();
    QApplication::processEvents();
    EXPECT_FALSE(frame->EditCodiceArticolo->isReadOnly());
    EXPECT_TRUE(campo("CODICEARTICOLO").isEmpty());
    ASSERT_TRUE(tastiera_righe::Scrivi(QStringLiteral("H")));
    EXPECT_TRUE(frame->AgganciaArticolo());
    EXPECT_EQ(campo("CODICEARTICOLO"), QStringLiteral("H"));
    // The description follows the new article. Quantity, price, discount and VAT code stay,
    // although H would bring 40, 8 and 4.
    EXPECT_EQ(campo("DESCRIZIONE"), QStringLiteral("Descr H"));
    EXPECT_DOUBLE_EQ(numeroCampo("QUANTITAINCIFRE"), 4);
    EXPECT_DOUBLE_EQ(numeroCampo("PREZZOUNITARIO"), 10);
    EXPECT_DOUBLE_EQ(numeroCampo("SCONTO"), 7);
    EXPECT_EQ(campo("CODIVA"), QStringLiteral("10"));

    // A new row takes every source value.
    const auto [prezzo, sconto] = aggancia(QStringLiteral("H"));
    EXPECT_DOUBLE_EQ(prezzo, 40);
    EXPECT_DOUBLE_EQ(sconto, 8);
    EXPECT_EQ(campo("CODIVA"), QStringLiteral("4"));
}

// F3 works the present discounts into the price and puts the extra one in the first place. F4 does
// the same without an extra discount; if there are none to work in on a new row, it prices the row
// again from the sources.
TEST_F(DigitazioneOrdF, PriceKeysGiveAnExtraDiscountOrSwapForTheNetPrice)
{
    apri();
    nuovaRiga();
    // Puts the current row into a known state and the focus on the price, since the keys go to the
    // focused control. Price and discounts are given by the call; the quantity is 2 and the third
    // discount is empty.
    auto riga = [&](double prezzo, const QVariant& s1, const QVariant& s2) {
        t().edit();
        t().fieldByName(QStringLiteral("CODICEARTICOLO")).setValue(QStringLiteral("G"));
        t().fieldByName(QStringLiteral("QUANTITAINCIFRE")).setValue(2);
        t().fieldByName(QStringLiteral("PREZZOUNITARIO")).setValue(prezzo);
        t().fieldByName(QStringLiteral("SCONTO")).setValue(s1);
        t().fieldByName(QStringLiteral("SCONTO2")).setValue(s2);
        t().fieldByName(QStringLiteral("SCONTO3")).clear();
        frame->activateWindow();
        frame->EditPrezzo->setFocus();
        QApplication::processEvents();
    };
    // A wrong entry asks again; "." is the decimal comma; Annulla changes nothing.
    QStringList risposte{QStringLiteral("venti"), QStringLiteral("20.0"), QString()};
    int chieste = 0;
    // A single driver serves every dialog of the test and takes the next answer from the list, so
    // each expected dialog needs its answer there beforehand. An empty answer presses Annulla.
    plat::ModalDriver drv([&](plat::Form& f) {
        auto& q = dynamic_cast<TInputQueryForm&>(f);
        EXPECT_EQ(q.windowTitle(), QStringLiteral("Extra sconto"));
        EXPECT_EQ(q.LabelPrompt->text(), QStringLiteral("Inserire lo sconto extra"));
        ++chieste;
        const QString r = risposte.takeFirst();
        if (r.isEmpty()) {
            q.ButtonCancel->click();
            return;
        }
        q.EditValore->setText(r);
        q.ButtonOk->click();
    });
    riga(50, 10, 5);
    tasto(Qt::Key_F3);
    // "venti" is refused and the dialog returns, then "20.0" is read as 20: two dialogs for one
    // key.
    EXPECT_EQ(chieste, 2);
    // 50 less 10% is 45, less 5% is 42.75. The extra 20 then stands alone in the first discount,
    // and the other two are empty.
    EXPECT_DOUBLE_EQ(numeroCampo("PREZZOUNITARIO"), 42.75);
    EXPECT_DOUBLE_EQ(numeroCampo("SCONTO"), 20);
    EXPECT_TRUE(t().fieldByName(QStringLiteral("SCONTO2")).isNull());
    EXPECT_TRUE(t().fieldByName(QStringLiteral("SCONTO3")).isNull());
    EXPECT_DOUBLE_EQ(numeroCampo("IMPORTO"), 68.4) << "2 x 42,75 less 20%";
    riga(50, 10, 5);
    // Takes the third answer, the empty one. Cancelling must leave the price at 50 and not at the
    // 42.75 already worked out on the way.
    tasto(Qt::Key_F3);
    EXPECT_EQ(chieste, 3);
    EXPECT_DOUBLE_EQ(numeroCampo("PREZZOUNITARIO"), 50) << "cancelled: nothing changes";

    riga(80, 25, QVariant());
    tasto(Qt::Key_F4);
    // 80 less 25% is 60. The discount goes to 0 because it is now inside the price, so the amount
    // is 2 x 60 = 120.
    EXPECT_DOUBLE_EQ(numeroCampo("PREZZOUNITARIO"), 60);
    EXPECT_DOUBLE_EQ(numeroCampo("SCONTO"), 0);
    EXPECT_DOUBLE_EQ(numeroCampo("IMPORTO"), 120);
    // No discount on a new row: the sources price it again (G's article master).
    nuovaRiga();
    // The 60 typed here has no discounts beside it, so F4 finds nothing to work in and replaces it
    // with G's 22 and 3.
    riga(60, QVariant(), QVariant());
    tasto(Qt::Key_F4);
    EXPECT_DOUBLE_EQ(numeroCampo("PREZZOUNITARIO"), 22);
    EXPECT_DOUBLE_EQ(numeroCampo("SCONTO"), 3);

    // F3 posts a new row, which stays a new row: F4 without discounts then
    // reprices it whole, not the discounts beside the kept net price.
    aggancia();
    // Adds the answer for the next F3. An extra discount of 0 is valid and just turns the price
    // into the net one: 22 x 0.97 x 0.98 = 20.9132.
    risposte << QStringLiteral("0");
    frame->EditPrezzo->setFocus();
    QApplication::processEvents();
    tasto(Qt::Key_F3);
    EXPECT_NEAR(numeroCampo("PREZZOUNITARIO"), 20.9132, 1e-4) << "22 less 3 and 2";
    EXPECT_FALSE(frame->EditCodiceArticolo->readOnlySetting()) << "the article is not locked";
    // The row must still count as new after the post made by F3. Treated as stored it would keep
    // 20.9132 as its price, and discounts of 3 and 2 beside it would be taken off twice.
    tasto(Qt::Key_F4);
    EXPECT_DOUBLE_EQ(numeroCampo("PREZZOUNITARIO"), 22);
    EXPECT_DOUBLE_EQ(numeroCampo("SCONTO"), 3);
    EXPECT_DOUBLE_EQ(numeroCampo("SCONTO2"), 2);
}

// The fields the walk enters hold proposed values (the article's unit and
// price): what is typed replaces them, the price also at speed while the
// sales-unit warning is open.
TEST_F(DigitazioneOrdF, TypingOverAProposedValueReplacesIt)
{
    // A sale unit of 4 and a unit "PZ" on the article: the first can open the warning, the second
    // is proposed in the row and typed over.
    sql(QStringLiteral("UPDATE ANAMAG SET UNITADIVENDITA = 4, UDM = 'PZ' WHERE CODICE = 'G'"));
    // Runs once without and once with the warning on screen: 8 is a multiple of 4 and passes
    // quietly, 10 is not and opens it.
    for (const bool riquadro : {false, true}) {
        SCOPED_TRACE(riquadro);
        apri();
        aggancia();
        ASSERT_GT(numeroCampo("PREZZOUNITARIO"), 0) << "a proposed price";
        plat::ScriptedMessages msg;
        frame->EditDescrizione->setFocus();
        tasto(Qt::Key_Return);
        ASSERT_EQ(fuoco(), QStringLiteral("EditUDM"));
        EXPECT_EQ(frame->EditUDM->text(), QStringLiteral("PZ"));
        // No selection is made before typing. The field has been entered with Enter, and "NR" must
        // replace "PZ" and not be added to it.
        ASSERT_TRUE(tastiera_righe::Scrivi(QStringLiteral("NR")));
        tasto(Qt::Key_Return);
        ASSERT_EQ(fuoco(), QStringLiteral("EditQuantita"));
        EXPECT_EQ(campo("UDM"), QStringLiteral("NR"));
        // The last argument lets the helper read the price from the row itself, not just from the
        // text in the control.
        tastiera_righe::PrezzoSopraIlProposto(*frame->window(), *frame->EditPrezzo,
                                              riquadro ? QStringLiteral("10") : QStringLiteral("8"), riquadro,
                                              [this] { return campo("PREZZOUNITARIO"); });
    }
}

TEST_F(DigitazioneOrdF, LeavingTheQuantityChecksTheSaleUnitAndProposesTheBandPrice)
{
    const QString avviso = QStringLiteral("Attenzione: la quantità dovrebbe essere multipla dell'unità di vendita (4)");
    // Ten leaves a remainder of 2 on a unit of 4 and warns, eight does not. A unit of 0 or NULL
    // means there is none, and 7 passes without a check.
    for (const auto& [unita, quantita, avvisa] : std::vector<std::tuple<const char*, const char*, bool>>{
             {"4", "10", true}, {"4", "8", false}, {"0", "7", false}, {"NULL", "7", false}}) {
        SCOPED_TRACE(std::string(unita) + " " + quantita);
        sql(QStringLiteral("UPDATE ANAMAG SET UNITADIVENDITA = %1 WHERE CODICE = 'G'").arg(QString::fromLatin1(unita)));
        apri();
        aggancia();
        frame->EditQuantita->setFocus();
        // Selects the text already there, so that the typed quantity takes its place.
        frame->EditQuantita->selectAll();
        ASSERT_TRUE(tastiera_righe::Scrivi(QString::fromLatin1(quantita)));
        plat::ScriptedMessages msg;
        // Enter moves the focus on, and it is leaving the quantity that runs the check. The
        // message list is created just before, so it holds what this step shows and nothing from
        // the hook.
        tasto(Qt::Key_Return);
        EXPECT_EQ(msg.texts(), avvisa ? QStringList{avviso} : QStringList{});
    }

    // The supplier's band: a stand-in that answers 22 for 1 piece, 12 with
    // discounts 1, 2, 3 from 5 pieces of band 2.
    sql(QStringLiteral("UPDATE ANAMAG SET UNITADIVENDITA = NULL"));
    // The supplier's price type 2 is the band the procedure receives; for another band it would
    // answer 22 at any quantity.
    sql(QStringLiteral("UPDATE FORNITO SET TIPOPREZZO = '2' WHERE CODICE = 'FS1'"));
    // Stands for the price lookup by band: 22 without discounts under 5 pieces, 12 with 1, 2 and 3
    // from 5 pieces on. The hook asks it for one piece, the exit from the quantity for the number
    // typed.
    sql(QStringLiteral("CREATE OR ALTER PROCEDURE TROVAPREZZICONSCONTI (FASCIA INTEGER, ARTICOLO VARCHAR(30), ESTENSIONE VARCHAR(3), "
                       "QUANTITA DECIMAL(15,3), DATA DATE) RETURNS (PREZZONETTO DECIMAL(15,4), SCONTOUNO DECIMAL(15,4), "
                       "SCONTODUE DECIMAL(15,4), SCONTOTRE DECIMAL(15,4)) AS BEGIN "
                       "PREZZONETTO = IIF(FASCIA = 2 AND QUANTITA >= 5, 12, 22); SCONTOUNO = IIF(QUANTITA >= 5, 1, 0); "
                       "SCONTODUE = IIF(QUANTITA >= 5, 2, 0); SCONTOTRE = IIF(QUANTITA >= 5, 3, 0); SUSPEND; END"));
    impostazione(QStringLiteral("DocAbilitaFasceFornito"), QStringLiteral("1"));
    for (const bool si : {false, true}) {
        apri();
        EXPECT_DOUBLE_EQ(aggancia().first, 22) << "the band for 1 piece";
        frame->EditQuantita->setFocus();
        frame->EditQuantita->selectAll();
        ASSERT_TRUE(tastiera_righe::Scrivi(QStringLiteral("5")));
        plat::ScriptedMessages msg;
        // The new price is a proposal. Yes writes price and discounts together, while No leaves
        // both the 22 and the empty discounts, so the two are not mixed.
        msg.answer(si ? plat::mrYes : plat::mrNo);
        tasto(Qt::Key_Return);
        ASSERT_EQ(msg.texts().size(), 1);
        EXPECT_EQ(QString(msg.texts()[0]).remove(QLatin1Char('\r')), QStringLiteral("Attenzione: per l'articolo G  viene proposto il prezzo 12 (sc1.: 1; "
                                                 "sc2: 2; sc3: 3) a fronte della quantità 5.\nSostituire il prezzo?"));
        EXPECT_DOUBLE_EQ(numeroCampo("PREZZOUNITARIO"), si ? 12 : 22);
        EXPECT_DOUBLE_EQ(numeroCampo("SCONTO3"), si ? 3 : 0) << "the four values written on Yes";
    }
}

// The running taxable total is plain decimal text at any size: a quantity
// typed past fifteen digits gives its digits, never an exponent.
TEST_F(DigitazioneOrdF, TheTaxableTotalIsPlainDecimalTextHoweverLarge)
{
    // H costs 50 apiece. The exact last product is 49999999999999950, but doubles of that size lie
    // 8 apart, and the nearest one is 49999999999999952. The digits expected are those of the
    // stored number, written out in full.
    for (const auto& [quantita, totale] : std::vector<std::pair<const char*, const char*>>{
             {"3", "150"}, {"2,5", "125"}, {"999999999999999", "49999999999999952"}}) {
        SCOPED_TRACE(quantita);
        apri();
        aggancia(QStringLiteral("H"));
        frame->EditQuantita->setFocus();
        frame->EditQuantita->selectAll();
        ASSERT_TRUE(tastiera_righe::Scrivi(QString::fromLatin1(quantita)));
        plat::ScriptedMessages msg;
        tasto(Qt::Key_Return);
        EXPECT_EQ(frame->LabelTotImp->text(), QString::fromLatin1(totale));
    }
    // Checks the function directly on values a row would hardly reach. Both numbers can be held
    // exactly by a double, so sign, zeros and decimals must come out unchanged, with a comma
    // before the decimals.
    EXPECT_EQ(TestoTotaleRighe(-1.5e20), QStringLiteral("-150000000000000000000"));
    EXPECT_EQ(TestoTotaleRighe(1234567890123456.25), QStringLiteral("1234567890123456,25"));
}

// No sequence is stored for the company, so the built-in order applies. Enter then moves from
// field to field, and the article is hooked on leaving the extension, not the code.
TEST_F(DigitazioneOrdF, EnterWalksTheDefaultOrderWithoutCompanySequence)
{
    apri();
    nuovaRiga();
    plat::ScriptedMessages msg;
    tasto(Qt::Key_Return);
    EXPECT_EQ(fuoco(), QStringLiteral("EditCodiceArticolo")) << "empty code: Enter does nothing";
    ASSERT_TRUE(tastiera_righe::Scrivi(QStringLiteral("NOPE")));
    tasto(Qt::Key_Return);
    EXPECT_EQ(fuoco(), QStringLiteral("EditEstCod")) << "Enter never hooks by itself";
    EXPECT_TRUE(msg.texts().isEmpty());
    frame->EditCodiceArticolo->setFocus();
    // Selects the unknown "NOPE" so that typing G replaces it.
    frame->EditCodiceArticolo->selectAll();
    ASSERT_TRUE(tastiera_righe::Scrivi(QStringLiteral("G")));
    QStringList giro;
    // Fourteen keys lead from the code to the notes, and the field reached after each is recorded.
    // One more or one fewer stop on the way would shift every name after it.
    for (int i = 0; i < 14; ++i) {
        tasto(Qt::Key_Return);
        giro << fuoco();
    }
    EXPECT_EQ(giro, (QStringList{QStringLiteral("EditEstCod"), QStringLiteral("EditDescrizione"), QStringLiteral("EditUDM"), QStringLiteral("EditQuantita"),
                                 QStringLiteral("EditPrezzo"), QStringLiteral("EditSconto1"), QStringLiteral("EditSconto2"),
                                 QStringLiteral("EditSconto3"), QStringLiteral("EditImporto"), QStringLiteral("EditCodIVA"),
                                 QStringLiteral("EditDataConsegna"), QStringLiteral("ComboAgente"),
                                 QStringLiteral("EditPercProvvigione"), QStringLiteral("MemoNote")}));
    EXPECT_EQ(campo("DESCRIZIONE"), QStringLiteral("Descr G")) << "the extension's exit hooks";
    // Posts the row that the walk has left open, so that the count below covers finished rows.
    t().post();
    EXPECT_EQ(t().recordCount(), 1) << "no row appended";
    EXPECT_TRUE(msg.texts().isEmpty()) << msg.texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(DigitazioneOrdF, CompanySequenceHooksOnTheCodeAndUnknownCodesComeBack)
{
    // From the code Enter goes straight to the quantity, and the fourth value asks for the article
    // to be hooked on that step. This replaces the default order, where the extension comes next.
    sql(QStringLiteral("INSERT INTO SEQINVIO (TIPOLINEA, CAMPOORIGINE, CAMPODESTINAZIONE, DECODIFICAARTICOLO, NUOVORECORD, "
                       "ABILITAECC) VALUES ('ORDF', 'CODICEARTICOLO', 'QUANTITAINCIFRE', '1', '0', '0')"));
    // Turned on here, with the unknown code answered by "Articolo inesistente". In the default
    // walk, which does not store this setting, "NOPE" passes without a message.
    impostazione(QStringLiteral("ControlloTestoDoc1"), QStringLiteral("1"));
    apri();
    nuovaRiga(QStringLiteral("NOPE"));
    plat::ScriptedMessages msg;
    tasto(Qt::Key_Return);
    EXPECT_EQ(msg.texts(), QStringList{QStringLiteral("Articolo inesistente")});
    // The move to the quantity is called off: the focus is back on the emptied code, so the next
    // code can be typed at once.
    EXPECT_EQ(fuoco(), QStringLiteral("EditCodiceArticolo"));
    EXPECT_TRUE(campo("CODICEARTICOLO").isEmpty()) << "the typed code cleared";
    ASSERT_TRUE(tastiera_righe::Scrivi(QStringLiteral("G")));
    tasto(Qt::Key_Return);
    // With a valid code the same key hooks the article and passes over extension, description and
    // unit.
    EXPECT_EQ(fuoco(), QStringLiteral("EditQuantita"));
    EXPECT_DOUBLE_EQ(numeroCampo("PREZZOUNITARIO"), 22);
}

TEST_F(DigitazioneOrdF, InsertingRenumbersAndAStoredArticleIsFrozenUnlessTheUserSaysNo)
{
    for (int i = 1; i <= 4; ++i) rigaOrdineFornitore(id, i, QStringLiteral("G"), QStringLiteral("Riga %1").arg(i), 1, 1);
    apri();
    // Zero-based, so this is the row numbered 2. The new row takes that number, and the rows from
    // there on move up by one: 2, 3, 4 become 3, 4, 5.
    t().moveTo(1);
    frame->InserimentoRiga();
    // After the insertion the new row is the current one, and it has its number before it is
    // posted.
    EXPECT_EQ(campo("NRIGA"), QStringLiteral("2"));
    t().post();
    QStringList numeri;
    for (t().first(); !t().eof(); t().next()) numeri << campo("NRIGA") + QLatin1Char(':') + campo("DESCRIZIONE");
    EXPECT_EQ(numeri.join(QLatin1Char(' ')), QStringLiteral("1:Riga 1 2: 3:Riga 2 4:Riga 3 5:Riga 4"));

    t().first();
    QApplication::processEvents();
    {
        plat::ScriptedMessages msg;
        // The look-up button is another way to change the article, so it must refuse as well and
        // not just the locked field. The message appears before a choice can be made.
        frame->ButtonCodiceArticolo->click();
        EXPECT_EQ(msg.texts(),
                  QStringList{QStringLiteral("Non è possibile modificare l'articolo di una riga già memorizzata")});
    }
    // The last argument stores the setting for user 1. The frame is opened again so that it takes
    // effect.
    impostazione(QStringLiteral("DisFreezeCodTestoDoc"), QStringLiteral("1"), 1);
    apri();
    t().first();
    QApplication::processEvents();
    EXPECT_FALSE(frame->EditCodiceArticolo->isReadOnly()) << "nothing frozen for this user";
}

TEST_F(DigitazioneOrdF, PriceListPickCreatesAMissingArticleAndTakesTheNetPriceForNamedSuppliers)
{
    // List price 30 with a discount of 10, net price 7. The figures are far apart, so the row
    // shows which of the two was taken.
    rigaListino(7, "NUOVO", 30, 7, 10);
    // A list of supplier codes separated by semicolons. As FS1 is in it, its rows take the net
    // price with no discount, instead of 30 less 10.
    impostazione(QStringLiteral("FornPrAcqNettoDaListino"), QStringLiteral("FS1;FS9"));
    RegistraApertura(Finestre::Listino, [](TRichiestaApertura& r) {
        r.Scelto = true;
        r.Valori[QStringLiteral("Ritorno")] = QString();
        // The window hands back the id of a list row and not an article code; code, prices and
        // discounts are then read from that row.
        r.Valori[QStringLiteral("ID")] = 7;
    });
    apri();
    nuovaRiga();
    plat::ScriptedMessages msg;
    // Answers the question whether to create the article. NUOVO exists in the price list alone,
    // and the count below shows that it has been added to the article master.
    msg.answer(plat::mrYes);
    frame->ButtonListino->click();
    EXPECT_EQ(msg.texts().value(0),
              QStringLiteral("Attenzione: articolo non presente in anagrafica. Caricarlo in magazzino?"));
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM ANAMAG WHERE CODICE = 'NUOVO'")), QStringLiteral("1"));
    EXPECT_EQ(campo("CODICEARTICOLO"), QStringLiteral("NUOVO"));
    EXPECT_DOUBLE_EQ(numeroCampo("PREZZOUNITARIO"), 7) << "the net price of a named supplier";
    EXPECT_DOUBLE_EQ(numeroCampo("SCONTO"), 0);

    // Two valid rows of the code: the first is shown.
    rigaListino(9, "G", 1, 0, 0, "FS1", nullptr, 0, "SECONDO");
    // Stored second but with the lower id, 3 against 9, and this is the one shown. Both rows are
    // valid, so the user is told that there was a choice.
    rigaListino(3, "G", 1, 0, 0, "FS1", nullptr, 0, "PRIMO");
    msg.clear();
    nuovaRiga(QStringLiteral("G"));
    frame->DecodificaCodArtForn();
    EXPECT_EQ(msg.texts(), QStringList{QStringLiteral("Presente più di un articolo in listino, preso il primo")});
    EXPECT_EQ(frame->EditCodArtForn->text(), QStringLiteral("PRIMO"));

    // The history and the alternative suppliers need an article.
    nuovaRiga();
    msg.clear();
    frame->ButtonStoricoArt->click();
    frame->ButtonFornAlt->click();
    // The row is new and without a code, so both buttons refuse with the same message, one for
    // each click.
    EXPECT_EQ(msg.texts(), QStringList(2, QStringLiteral("Nessun articolo agganciato in questa riga")));

    // The VAT-code search gets the typed code as the value it positions on,
    // markup and all; the code chosen comes back into the row.
    QString richiesta;
    // Takes the place of the search window: it keeps the request text for the checks below and
    // answers with code 10. Returning true stands for a choice made.
    RicercaAzinelSostituibile() = [&](const QString& r, int, QString& risposta) {
        richiesta = r;
        risposta = QStringLiteral("10");
        return true;
    };
    // Characters that have a meaning in XML. Put into the request unescaped they would break it or
    // add an element, and the value read back would differ from the text typed.
    frame->EditCodIVA->setText(QStringLiteral("2<x/>&'"));
    frame->ButtonCodIVA->click();
    QDomDocument doc;
    QString errore;
    // The request is parsed as a reader would do it, so the checks concern its content and not the
    // way it is escaped.
    ASSERT_TRUE(LeggiDocumentoRichiesta(richiesta, doc, errore)) << errore.toStdString() << richiesta.toStdString();
    const QDomElement radice = doc.documentElement();
    EXPECT_EQ(TestoFiglio(radice, QStringLiteral("NomeTabella")), QStringLiteral("CODIVA"));
    EXPECT_EQ(TestoFiglio(radice, QStringLiteral("CodiceProgettoForm")), QStringLiteral("202"));
    EXPECT_EQ(TestoFiglio(radice, QStringLiteral("SituazioneZynGrid")), QStringLiteral("44"));
    const QDomElement campoPos = radice.firstChildElement(QStringLiteral("PosizionaCampo")).firstChildElement(QStringLiteral("Campo"));
    EXPECT_EQ(TestoFiglio(campoPos, QStringLiteral("NomeCampo")), QStringLiteral("CODICE"));
    EXPECT_EQ(TestoFiglio(campoPos, QStringLiteral("ValoreCampo")), QStringLiteral("2<x/>&'"));
    EXPECT_EQ(campo("CODIVA"), QStringLiteral("10"));
}

TEST_F(DigitazioneOrdF, TaggedArticleNotesBecomeDescriptiveRowsAfterTheCurrentOne)
{
    // The first nine words, up to "iota", take 49 characters; with "kappa" they would take 55 and
    // pass the width of 50. The text is therefore split there, at a whole word.
    const QString parole = QStringLiteral("alfa beta gamma delta epsilon zeta eta theta iota kappa lambda mu");
    // What stands between the tags is carried over, and the "xx" before them is not. The two tags
    // are written in different case, so they must be recognised either way.
    sql(QStringLiteral("UPDATE ANAMAG SET NOTE = 'xx<descragg>%1 nu ni</DESCRAGG>' WHERE CODICE = 'G'").arg(parole));
    // Both settings are stored as 1 for this test: one for carrying article notes into supplier
    // orders, one for the tags.
    impostazione(QStringLiteral("AbilitaRiportoNoteArtOrdF"), QStringLiteral("1"));
    impostazione(QStringLiteral("AbilitaTagRiportoNoteArt"), QStringLiteral("1"));
    apri();
    aggancia();
    ASSERT_EQ(t().recordCount(), 3);
    // Checked before the loop below, which moves through the table. Adding the two text rows must
    // not leave the last of them current.
    EXPECT_EQ(campo("CODICEARTICOLO"), QStringLiteral("G")) << "back on the hooked row";
    QStringList righe;
    // The rows made from the notes carry a marker in their own notes, which tells them from rows
    // typed by hand; the article's row has none.
    for (t().first(); !t().eof(); t().next()) righe << campo("DESCRIZIONE") + QLatin1Char('|') + campo("NOTE");
    EXPECT_EQ(righe, (QStringList{QStringLiteral("Descr G|"),
                                  QStringLiteral("alfa beta gamma delta epsilon zeta eta theta iota|<DESC. AGG.>"),
                                  QStringLiteral("kappa lambda mu nu ni|<DESC. AGG.>")}));
}

TEST_F(DigitazioneOrdF, TheRowsVatCodeIsTheSuppliersUsualOneElseTheArticlesElseTheDocuments)
{
    // The order's first stored row gives the document VAT code 10.
    rigaOrdineFornitore(id, 1, QString(), QStringLiteral("Descrittiva"), 0, 0, 10);
    // One case: the supplier's usual VAT code, the article typed if there is one, and the code the
    // row must get. The three sources give 22, 4 and 10, so the result names its source.
    struct Caso {
        const char* nome;
        const char* abituale;   // FORNITO.CODIVAABITUALE
        const char* articolo;   // "": a descriptive row
        const char* atteso;
    } casi[] = {
        {"the article's code", "NULL", "H", "4"},
        {"a descriptive row: the document's code", "NULL", "", "10"},
        {"the supplier's usual code before the article's", "22", "H", "22"},
        {"the supplier's usual code on a descriptive row", "22", "", "22"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // The value goes into the statement without quotes, so that NULL can be stored as well as
        // a number.
        sql(QStringLiteral("UPDATE FORNITO SET CODIVAABITUALE = %1 WHERE CODICE = 'FS1'").arg(QString::fromLatin1(c.abituale)));
        apri();
        plat::ScriptedMessages msg;
        // For a descriptive row the code is empty and nothing is typed; such a row is not hooked.
        nuovaRiga(QString::fromLatin1(c.articolo));
        if (*c.articolo) {
            EXPECT_TRUE(frame->AgganciaArticolo());
            EXPECT_EQ(campo("CODIVA"), QString::fromLatin1(c.atteso)) << "the hook";
        } else {
            t().fieldByName(QStringLiteral("DESCRIZIONE")).setValue(QStringLiteral("Solo testo"));
        }
        // The hook has already set a code on article rows. It is cleared so that the following
        // call has to find the code by itself, and the result must agree with the hook's.
        t().fieldByName(QStringLiteral("CODIVA")).clear();
        frame->VerificaAssegnaCodIva();
        EXPECT_EQ(campo("CODIVA"), QString::fromLatin1(c.atteso));
        EXPECT_TRUE(msg.texts().isEmpty()) << msg.texts().join(QLatin1Char('|')).toStdString();
    }
}
