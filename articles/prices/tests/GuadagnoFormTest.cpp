// The margin of an article over a period: loads and unloads by their causal,
// the opening stock, excluded causals, the date checks and the averages
// over negligible quantities.
#include <gtest/gtest.h>

#include "articles/prices/GuadagnoForm.h"
#include "framework/ui/dialogs/EditData.h"
#include "platform/ui/Messages.h"
#include "testing/articles/ArticoliProva.h"
#include "testing/core/Schermate.h"
#include "warehouse/data/DMWarf.h"

using namespace warf;

namespace {

// Seeds the archive for the margin tests with four causals. The sign of MOVIMENTAQPRESENTE decides
// the side a movement falls on: 1 loads (CA, RE), -1 unloads (VE), 0 neither (NE).
struct Archivio {
    testing_support::ArticoliProva a{true};
    // Raised before each insert, so the first movement gets ID 1 and no ID repeats within one
    // archive.
    int id = 0;
    Archivio()
    {
        a.exec("INSERT INTO CAUMAG1 (CODICE, DESCRIZIONE, MOVIMENTAQPRESENTE) VALUES ('CA', 'Carico', 1)");
        a.exec("INSERT INTO CAUMAG1 (CODICE, DESCRIZIONE, MOVIMENTAQPRESENTE) VALUES ('RE', 'Reso', 1)");
        a.exec("INSERT INTO CAUMAG1 (CODICE, DESCRIZIONE, MOVIMENTAQPRESENTE) VALUES ('VE', 'Vendita', -1)");
        a.exec("INSERT INTO CAUMAG1 (CODICE, DESCRIZIONE, MOVIMENTAQPRESENTE) VALUES ('NE', 'Neutra', 0)");
    }
    // The defaults aim at warehouse 1 and VITE M6, so a test names another warehouse or article
    // only to put a movement outside the calculation. A null est becomes SQL NULL; %6 stands
    // unquoted because a given extension brings its own quotes.
    void mov(const char* causale, const char* data, double q, double prezzo, int magazzino = 1, const char* codice = "VITE M6",
             const char* est = nullptr)
    {
        a.exec(QStringLiteral("INSERT INTO MOVMAG (ID, MAGAZZINO, CAUSALE, DATA, CODICEARTICOLO, ESTENSIONECODICEART, QUANTITA, PREZZO) "
                              "VALUES (%1, %2, '%3', '%4', '%5', %6, %7, %8)")
                   .arg(++id)
                   .arg(magazzino)
                   .arg(causale, data, codice, est ? QStringLiteral("'%1'").arg(est) : QStringLiteral("NULL"))
                   .arg(q)
                   .arg(prezzo));
    }
    TDataModuleWarf* dm() { return a.dm(a.modulo()); }
};

// Result texts in the order the expectations use: loaded quantity, value and average, then the
// same three for unloads, then the margin percentage.
QStringList risultati(const TGuadagnoForm& f)
{
    return {f.EditQTotaleCar->text(),  f.EditPTotaleCar->text(),  f.EditPMedioCar->text(),     f.EditQTotaleScar->text(),
            f.EditPTotaleScar->text(), f.EditPMedioScar->text(), f.EditGuadagnoFinale->text()};
}

} // namespace

TEST(GuadagnoForm, AveragesAndMarginFromTotals)
{
    struct Caso {
        // Quantity and value loaded, quantity and value unloaded, then the expected averages and
        // margin. The margin is a share of the selling average: 6 bought and 5 sold gives (5 - 6)
        // / 5 = -20%, not the -16.67% a share of the cost would give. A quantity of 0.01 still
        // counts as negligible and yields an average of 0.
        double qc, vc, qs, vs, pmc, pms, g;
    } casi[] = {
        {0, 0, 10, 50, 0, 5, 100},        // sales without purchases
        {10, 40, 0, 0, 4, 0, 0},          // no unloads
        {0.01, 5, 0.005, 5, 0, 0, 0},     // negligible quantities
        {10, 60, 10, 50, 6, 5, -20},      // sold below the purchase price
    };
    for (const Caso& c : casi) {
        const auto v = TGuadagnoForm::Medie(c.qc, c.vc, c.qs, c.vs);
        EXPECT_DOUBLE_EQ(v.PMC, c.pmc) << c.qc;
        EXPECT_DOUBLE_EQ(v.PMS, c.pms) << c.qs;
        EXPECT_DOUBLE_EQ(v.G, c.g) << c.qc << " " << c.qs;
    }
}

TEST(GuadagnoForm, LoadsUnloadsOpeningStockAndExcludedCausals)
{
    Archivio x;
    x.a.exec("UPDATE PROGMAG SET GIACENZAINIZIALE=10, PREZZOMEDIOINIZIALE=2 WHERE MAGAZZINO=1 AND CODICE='VITE M6'");
    x.mov("CA", "2026-02-01", 10, 4);
    x.mov("CA", "2026-03-01", 5, 4);        // same price: one group
    x.mov("RE", "2026-03-05", 5, 8);
    x.mov("VE", "2026-04-01", 20, 6);
    x.mov("NE", "2026-04-02", 99, 99);      // neither loads nor unloads
    x.mov("XX", "2026-04-03", 99, 99);      // causal missing from CAUMAG1
    x.mov("CA", "2026-04-04", 99, 99, 2);   // other warehouse
    x.mov("CA", "2026-04-05", 99, 99, 1, "MAGLIA", "S");
    x.mov("VE", "2025-12-01", 7, 1);        // before the opening date
    x.a.tabx("CAUSALI_ESCLUSE_SU_GUADAGNO", "");
    // Declared outside the block of the form, so a message raised while the form closes is caught
    // by the last check too.
    plat::ScriptedMessages m;
    {
        TGuadagnoForm f(nullptr, x.dm(), "1");
        f.show();
        testing_support::ProcessaEventi();
        EXPECT_EQ(f.EditCodice1->text(), "VITE M6");
        EXPECT_TRUE(f.CheckGiacenzeIniziali->isChecked());
        // With the opening stock the period starts at the opening date.
        ASSERT_TRUE(f.ButtonCalcolaClick());
        // Opening stock 10 at 2 is 20, and the loads 10x4 + 5x4 + 5x8 add 100: 30 pieces for 120,
        // average 4. The unload is 20x6 = 120, average 6, so the margin is (6 - 4) / 6 = 33.33%.
        // The December sale stays out.
        EXPECT_EQ(risultati(f), (QStringList{"30", "120", "4", "20", "120", "6", "33,33"}));
        testing_support::saveScreenshot(&f, "GuadagnoForm");

        // Without it every movement of the warehouse counts.
        f.CheckGiacenzeIniziali->setChecked(false);
        ASSERT_TRUE(f.ButtonCalcolaClick());
        // The December sale now counts: 27 pieces for 127, average 4.7037, shown as 4,7. The
        // margin comes from the unrounded average, (4.7037 - 5) / 4.7037 = -6.3%; the shown 4.7
        // would give -6.38%.
        EXPECT_EQ(risultati(f), (QStringList{"20", "100", "5", "27", "127", "4,7", "-6,3"}));

        // ";" and "," lists exclude the same causals.
        for (const char* lista : {"RE;NE", "RE, NE", "RE NE"}) {
            f.EditCausaliEscluse->setText(lista);
            ASSERT_TRUE(f.ButtonCalcolaClick());
            // Only RE changes the figure, 20 - 5 = 15, since NE moves nothing anyway.
            EXPECT_EQ(f.EditQTotaleCar->text(), "15") << lista;
        }
        f.EditCausaliEscluse->setText("RE;VE");
        ASSERT_TRUE(f.ButtonCalcolaClick());
        // With VE excluded nothing is unloaded, and the margin is 0 instead of a division by a
        // zero average.
        EXPECT_EQ(risultati(f), (QStringList{"15", "60", "4", "0", "0", "0", "0"}));

        // A period, bounds inclusive.
        f.EditCausaliEscluse->clear();
        f.EditDataIniziale->setText("01/03/2026");
        f.EditDataFinale->setText("05/03/2026");
        ASSERT_TRUE(f.ButtonCalcolaClick());
        // The two loads of 5 lie exactly on the first and the last day, so losing either bound
        // would show here.
        EXPECT_EQ(f.EditQTotaleCar->text(), "10");
        EXPECT_EQ(f.EditQTotaleScar->text(), "0");
        f.close();
    }
    // The list is kept for the company when the dialog closes.
    EXPECT_EQ(x.a.sql("SELECT TESTO FROM TABX WHERE NOME='CAUSALI_ESCLUSE_SU_GUADAGNO'"), "");
    EXPECT_TRUE(m.shown().empty()) << m.texts().join("|").toStdString();
}

TEST(GuadagnoForm, RefusedDatesKeepThePreviousResults)
{
    Archivio x;
    x.mov("CA", "2026-02-01", 10, 4);
    plat::ScriptedMessages m;
    TGuadagnoForm f(nullptr, x.dm(), "1");
    f.show();
    // The quote inside a causal must not break the query: the calculation that follows has to
    // succeed.
    f.EditCausaliEscluse->setText("Z'Z");
    ASSERT_TRUE(f.ButtonCalcolaClick());
    // Taken after a successful calculation, so a refusal that blanks or recalculates the fields
    // shows up as a difference.
    const QStringList prima = risultati(f);
    struct Caso {
        const char *inizio, *fine;
        // False for the two malformed dates, so the check against the opening date cannot be what
        // refuses them. The third date is well formed and one day early, and is refused because
        // the opening stock is asked for.
        bool giacenze;
        QString messaggio;
    } casi[] = {
        {"32/01/2026", "", false, "Attenzione: impostare una data iniziale valida"},
        {"", "abc", false, "Attenzione: impostare una data finale valida"},
        {"31/12/2025", "", true,
         "Attenzione: la data apertura è 01/01/2026.\nSe si considerano le giacenze di inizio anno non si può impostare "
         "una data iniziale antecedente"},
    };
    for (const Caso& c : casi) {
        // Each round compares the whole message list, so texts of the round before must go first.
        m.clear();
        f.EditDataIniziale->setText(c.inizio);
        f.EditDataFinale->setText(c.fine);
        f.CheckGiacenzeIniziali->setChecked(c.giacenze);
        EXPECT_FALSE(f.ButtonCalcolaClick());
        EXPECT_EQ(m.texts(), QStringList{c.messaggio});
        EXPECT_EQ(risultati(f), prima);
    }
    f.close();
    // Stored by the system's quote rule.
    EXPECT_EQ(x.a.sql("SELECT TESTO FROM TABX WHERE NOME='CAUSALI_ESCLUSE_SU_GUADAGNO'"), "Z\u00B4Z");
}

TEST(GuadagnoForm, NoArticleIsRefused)
{
    Archivio x;
    plat::ScriptedMessages m;
    // A null article id ends in one message.
    ApriGuadagno(nullptr, x.dm(), QString());
    EXPECT_EQ(m.texts(), QStringList{"Nessun articolo selezionato"});
}
