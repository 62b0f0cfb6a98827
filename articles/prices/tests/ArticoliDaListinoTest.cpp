// "&Listino": new articles from the supplier price list, one row or a range
// checked whole before anything is written.
#include <gtest/gtest.h>

#include "articles/insert/DialoghiInserimento.h"
#include "articles/prices/InsCodMulForm.h"
#include "articles/register/MagForm.h"
#include "framework/ui/register/ApriFinestre.h"
#include "platform/ui/Messages.h"
#include "testing/articles/ArticoliProva.h"
#include "testing/core/Schermate.h"

using namespace warf;

namespace {

// Gives each test a fresh archive and a price list of five rows. The price-list window itself is
// replaced by a handler that scegli registers, so the tests decide what the user "picked" there.
class ArticoliDaListino : public ::testing::Test {
protected:
    // Rows 1, 4 and 5 can become articles; rows 2 and 3 each trigger one of the two refusals. Rows
    // 4 and 5 are adjacent, so they form a valid range.
    ArticoliDaListino()
    {
        a.dichiaraTabelleVicine();
        a.creaListino();
        // The suppliers' houses (the default extension of their articles).
        a.exec("CREATE TABLE CASEFORN (CODICEFORNITORE VARCHAR(10), CASA VARCHAR(10))");
        riga(1, "NUOVO1", nullptr);
        riga(2, "MAGLIA", "S");      // already an article
        riga(3, nullptr, nullptr);   // no code
        riga(4, "NUOVO2", nullptr);
        riga(5, "NUOVO3", nullptr);
    }
    // The registration outlives the fixture, so it is emptied here. The range test relies on
    // starting with no price-list window registered.
    ~ArticoliDaListino() override { RegistraApertura(Finestre::Listino, {}); }
    void riga(int id, const char* codice, const char* est)
    {
        // Produces a quoted SQL literal, or the word NULL for a null pointer, so that a row can be
        // stored without code or extension.
        auto t = [](const char* v) { return v ? QStringLiteral("'%1'").arg(v) : QStringLiteral("NULL"); };
        // The first arg() puts the id in both places marked %1. The code and extension then go in
        // with a single call, which fills %2 and %3 in one pass.
        a.execListino(QStringLiteral("INSERT INTO LISTINO (ID, CODICE, ESTENSIONE, CODICEFORN, DESCRIZIONE, PRLISTINO, PREZZOVEN, CODIVA) "
                                     "VALUES (%1, %2, %3, 'F1', 'Riga %1', 10, 20, 22)")
                          .arg(id)
                          .arg(t(codice), t(est)));
    }
    void scegli(const QString& ritorno, int id = 0, const QString& codice = QString())
    {
        // The parameters are captured by copy because the handler runs at the click, after scegli
        // has returned. Codice is saved in codiceFiltro to check what the article window asked
        // for.
        RegistraApertura(Finestre::Listino, [=, this](TRichiestaApertura& r) {
            codiceFiltro = r.Codice;
            r.Scelto = true;
            r.Valori["Ritorno"] = ritorno;
            r.Valori["ID"] = id;
            r.Valori["CODICE"] = codice;
            r.Valori["CODICEFORN"] = QStringLiteral("F1");
        });
    }
    int articoli() { return a.sql("SELECT COUNT(*) FROM ANAMAG").toInt(); }

    testing_support::ArticoliProva a;
    plat::ScriptedMessages msg;
    QString codiceFiltro;
};

} // namespace

// Covers refusals first and a good range last, comparing the article count with the one taken at
// the start to prove that a refused range wrote nothing.
TEST_F(ArticoliDaListino, RangesAreCheckedWholeBeforeWriting)
{
    std::unique_ptr<TMagForm> f(TMagForm::CreateConModulo(a.modulo()));
    f->show();
    f->QueryMag.first();
    const int prima = articoli();

    // Without the price-list window it says so.
    f->FrameMagEdit1_1->ButtonListino->click();
    EXPECT_EQ(msg.texts(), QStringList{TestoFinestraNonDisponibile()});

    scegli("mul");
    // The first two ranges get past the dialog and are refused by the check on the whole range.
    // The third is refused by the dialog itself, because "1,5" is not a whole number.
    struct Caso {
        const char *da, *a;
        QString messaggio;
    } casi[] = {
        {"3", "4", "Ci sono uno o più articoli specificati del listino che non hanno un codice1 valorizzato"},
        {"1", "2", "L'articolo MAGLIA S è già presente in anagrafica magazzino"},
        {"1,5", "2", "Attenzione: il campo \"ID iniziale\" deve contenere un numero intero"},
    };
    for (const Caso& c : casi) {
        msg.clear();
        // The driver has to exist before the click, since the click does not return until the
        // modal dialog has closed.
        plat::ModalDriver driver([&](plat::Form& d) {
            auto& m = static_cast<TInsCodMulForm&>(d);
            m.EditIDIniz->setText(c.da);
            m.EditIDFinale->setText(c.a);
            m.ButtonOk->click();
            // A dialog that rejects its input stays open with mrNone. It is cancelled here, or the
            // click would never return.
            if (m.modalResult() == plat::mrNone) m.ButtonCancel->click();
        });
        f->FrameMagEdit1_1->ButtonListino->click();
        // The window was placed on the first article, and its code is what the price list is
        // opened with.
        EXPECT_EQ(codiceFiltro, "VITE M6");
        EXPECT_EQ(msg.texts(), QStringList{c.messaggio}) << c.da;
        EXPECT_EQ(articoli(), prima) << c.da;
    }

    // A good range: one article per row, of the chosen type; no sale-price
    // history without "IDListStoPrVen".
    msg.clear();
    {
        plat::ModalDriver driver([&](plat::Form& d) {
            auto& m = static_cast<TInsCodMulForm&>(d);
            m.EditIDIniz->setText("4");
            m.EditIDFinale->setText("5");
            // Item 1 is the type stored as F, which both new articles must carry below.
            m.RadioTipoArticolo->SetItemIndex(1);
            m.ButtonOk->click();
        });
        f->FrameMagEdit1_1->ButtonListino->click();
    }
    EXPECT_TRUE(msg.shown().empty()) << msg.texts().join("|").toStdString();
    EXPECT_EQ(articoli(), prima + 2);
    EXPECT_EQ(a.sql("SELECT LIST(TIPOARTICOLO) FROM ANAMAG WHERE CODICE IN ('NUOVO2','NUOVO3')"), "F,F");
    // After a range the list stands on the article of the last row, id 5.
    EXPECT_EQ(f->QueryMag.fieldByName("CODICE").asString(), "NUOVO3");
    EXPECT_EQ(a.sql("SELECT COUNT(*) FROM LISTSCDTNET"), "0");
}

// Follows the single-row path from the chosen row to the stored article and the reopened list.
TEST_F(ArticoliDaListino, OneRowBecomesACarton)
{
    std::unique_ptr<TMagForm> f(TMagForm::CreateConModulo(a.modulo()));
    f->show();
    f->QueryMag.first();
    // An empty Ritorno leads to the single-row dialog, which must open with the code NUOVO1
    // already filled in.
    scegli("", 1, "NUOVO1");
    {
        plat::ModalDriver driver([&](plat::Form& d) {
            auto& m = static_cast<TInsCodForm&>(d);
            EXPECT_EQ(m.EditCodice->text(), "NUOVO1");
            m.RadioTipoArticolo->SetItemIndex(3);   // "Cartone"
            m.ButtonOk->click();
        });
        f->FrameMagEdit1_1->ButtonListino->click();
    }
    EXPECT_TRUE(msg.shown().empty()) << msg.texts().join("|").toStdString();
    // Item 3 of the type choice is stored as B.
    EXPECT_EQ(a.sql("SELECT TIPOARTICOLO FROM ANAMAG WHERE CODICE='NUOVO1'"), "B");
    EXPECT_EQ(f->QueryMag.fieldByName("CODICE").asString(), "NUOVO1");
}
