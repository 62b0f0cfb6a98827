// The inquiry of the counts: each count extracted once whatever the
// openings, the uncounted stock of the current opening only, the quote
// rule of the name filter, the refusals, and a second user kept off a
// table in use.
#include <gtest/gtest.h>

#include <memory>

#include "framework/db/TabelleLavoro.h"
#include "framework/ui/dialogs/EditData.h"
#include "inventory/terminal/IntInventariForm.h"
#include "testing/magazzino/ArchivioConteggi.h"
#include "platform/format/Format.h"
#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"

using testing_support::ArchivioConteggi;
using warf::TIntInventariForm;

namespace {

// Runs the inquiry of the counts against stock and counts chosen so that a wrong join or filter
// changes the result. The fixture stores progressives in two openings and two warehouses, then
// creates the form, which has to find them in place. Tests set the filters, press the calculate
// button through calcola and read the work tables TMP_ETRAZ_INV and TMP_ESTRAZ_NO_INV with SQL.
// The captions calcola returns tell whether the query tool was reached, and the recorded messages
// tell why it was not.
class IntInventari : public ::testing::Test {
protected:
    void SetUp() override
    {
        plat::setLibraryFormats();
        // Opening 0 closed, opening 1 current in warehouse 1.
        a.apertura(1, 0, QDate(2024, 1, 1));
        a.apertura(1, 1, QDate(2025, 1, 1));
        // CNT has a progressive in both openings with different locations: joining by code alone
        // would list its count twice, or with the old location.
        progressivo("CNT", 0, 3, "VECCHIA");
        progressivo("CNT", 1, 4, "A1");
        progressivo("NUOVO", 1, 5, "B2");
        // STORICO exists only in the closed opening and ALTROMAG only in warehouse 2, so neither
        // may appear as uncounted stock of warehouse 1.
        progressivo("STORICO", 0, 7, "C3");
        progressivo("ALTROMAG", 1, 2, "D4", 2);
        // The name is stored with an acute accent in place of the apostrophe, so that a test can
        // search for it with a plain one.
        conteggio("CNT", QString::fromUtf8("INV D´ESTATE"), 1, QDate(2025, 6, 10));
        conteggio("ALTROMAG", "INV 2025", 2, QDate(2025, 6, 10));
        f = std::make_unique<TIntInventariForm>(a.Modulo());
    }
    void progressivo(const char* codice, int apertura, double q, const char* ubic, int mag = 1)
    {
        a.esegui("INSERT INTO PROGMAG (ID, MAGAZZINO, IDAPERTURA, CODICE, QUANTITAPRESENTE, UBICAZIONE, PREZZOMEDIO) "
                 "VALUES (GEN_ID(IDPROGMAGCOUNTER, 1), :M, :A, :C, :Q, :U, 2)",
                 {{"M", mag}, {"A", apertura}, {"C", codice}, {"Q", q}, {"U", ubic}});
    }
    void conteggio(const char* codice, const QString& nome, int mag, const QDate& data)
    {
        a.esegui("INSERT INTO LOGINVENTARIO (ID, NOMEINVENTARIO, DATA, ORA, OPERATORE, CODICEARTICOLO, NR_MAGAZZINO, "
                 "QUANTITARILEVATA) VALUES (GEN_ID(IDLOGINVENTARIOCOUNTER, 1), :N, :D, '10:00', :O, :C, :M, 3)",
                 {{"N", nome}, {"D", data}, {"O", a.utente}, {"C", codice}, {"M", mag}});
    }
    // "Calcola" with the query tool closed at once; the captions it showed.
    QStringList calcola()
    {
        // Closes whatever modal window opens, since the calculation would otherwise wait for a
        // user. One caption means that the query tool was shown, none that the form stopped before
        // it.
        plat::ModalDriver d([](plat::Form& w) { w.setModalResult(plat::mrCancel); });
        f->ButtonCalcola->click();
        return d.captions();
    }
    QString righe(const QString& sql) { return a.scalare(sql); }

    ArchivioConteggi a;
    std::unique_ptr<TIntInventariForm> f;
    plat::ScriptedMessages messaggi;
};

TEST_F(IntInventari, CountsOnceWithTheCurrentLocationAndUncountedStockOfTheCurrentOpening)
{
    EXPECT_EQ(f->caption(), "Interrogazione inventari - Utente: mario - Ditta: DITTA - Magazzino: 1 (Sede)");
    EXPECT_EQ(f->Magazzino(), 1) << "the current warehouse is preselected";
    EXPECT_EQ(f->ComboNomeInventario->count(), 2);

    EXPECT_EQ(calcola().size(), 1);
    // One row with location A1: the count is matched to the current opening, not to the one
    // holding "VECCHIA".
    EXPECT_EQ(righe("SELECT LIST(CODICEARTICOLO || '/' || UBICAZIONE || '/' || NOMEINVENTARIO) FROM TMP_ETRAZ_INV"),
              QString::fromUtf8("CNT/A1/INV D´ESTATE"));

    f->ComboNomeInventario->setEditText("INV D'ESTATE");
    EXPECT_EQ(calcola().size(), 1);
    EXPECT_EQ(righe("SELECT COUNT(*) FROM TMP_ETRAZ_INV"), "1") << "the apostrophe matches the stored accent";

    // The second choice extracts stock without a count, into a table of its own. Only NUOVO is
    // left: CNT is counted, and the other codes belong to the old opening or to warehouse 2.
    f->GruppoEstrazione->button(1)->setChecked(true);
    EXPECT_EQ(calcola().size(), 1);
    EXPECT_EQ(righe("SELECT LIST(CODICEARTICOLO || '/' || CAST(QUANTITAPRESENTE AS INTEGER)) FROM TMP_ESTRAZ_NO_INV"),
              "NUOVO/5");

    // A name nobody counted under: the counted set is empty, every stock of
    // the opening is listed.
    f->ComboNomeInventario->setEditText("ALTRO");
    calcola();
    // CNT and NUOVO, the two stocks of warehouse 1 in the current opening. CNT is listed again
    // because its count has another name.
    EXPECT_EQ(righe("SELECT COUNT(*) FROM TMP_ESTRAZ_NO_INV"), "2");
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(" | ").toStdString();
}

TEST_F(IntInventari, RefusalsAndNothingFound)
{
    struct Caso {
        int magazzino;
        const char *partenza, *fine, *nome, *messaggio;
    };
    // The only count in warehouse 1 is of 10 June 2025, so a start of 1 July finds nothing, while
    // 31 February is refused as a date before any search.
    const std::vector<Caso> casi{
        {0, "", "", "", "È obbligatorio specificare un magazzino"},
        {1, "31/02/2025", "", "", "Data partenza non valida"},
        {1, "", "domani", "", "Data fine non valida"},
        {1, "01/07/2025", "", "", "Nessun dato da estrarre con il filtro impostato"},
        {1, "", "", "NESSUNO", "Nessun dato da estrarre con il filtro impostato"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.messaggio);
        messaggi.clear();
        // The combo is set by position, found in the list of warehouse codes that runs alongside
        // its entries.
        f->ComboMagazzino->setCurrentIndex(int(f->CodiciMagazzini.indexOf(c.magazzino)));
        f->EditDataPartenza->setText(c.partenza);
        f->EditDataFine->setText(c.fine);
        f->ComboNomeInventario->setEditText(c.nome);
        // No caption: a refusal or an empty result stops before the query tool opens.
        EXPECT_TRUE(calcola().isEmpty());
        EXPECT_EQ(messaggi.texts(), QStringList({c.messaggio}));
    }
    // Warehouse 1 and the empty end date remain from the last case. A start of 1 June now takes in
    // the count of 10 June.
    f->EditDataPartenza->setText("01/06/2025");
    f->ComboNomeInventario->setEditText("");
    messaggi.clear();
    EXPECT_EQ(calcola().size(), 1) << "an empty end date is no bound";
    EXPECT_TRUE(messaggi.texts().isEmpty());
}

TEST_F(IntInventari, ASecondUserIsToldTheTableIsInUseAndNothingIsDropped)
{
    calcola();
    ASSERT_EQ(righe("SELECT COUNT(*) FROM TMP_ETRAZ_INV"), "1");
    // Created only to ask for the table's name, so the test takes the same table the form works
    // on.
    warf::TElabEstrazione_A modello({}, a.Connessione(), 0);
    // The last argument, 99, makes this a holder other than the form's own user. The table counts
    // as in use from Occupa until Libera.
    warf::TTabellaLavoro altro(a.Connessione(), modello.ImpostaNomeTabella(), 99);
    QString m;
    ASSERT_TRUE(altro.Occupa(m)) << m.toStdString();
    EXPECT_TRUE(calcola().isEmpty());
    EXPECT_EQ(messaggi.texts(), QStringList({QString::fromUtf8("Attenzione: la tabella di appoggio TMP_ETRAZ_INV è in uso da "
                                                               "un altro utente. Riprovare più tardi.")}));
    // The row of the first calculation is still there, so the refused one neither emptied nor
    // rebuilt the table.
    EXPECT_EQ(righe("SELECT COUNT(*) FROM TMP_ETRAZ_INV"), "1");
    altro.Libera();
    messaggi.clear();
    // Once released, the table can be taken again by the same form without opening it anew.
    EXPECT_EQ(calcola().size(), 1);
    EXPECT_TRUE(messaggi.texts().isEmpty());
}

} // namespace
