// The discount-list windows under the security profiles: the quick
// maintenance's deleting and grouping disabled and refused for a user who
// only looks, the price test bench (it only reads) usable by everyone, and
// Enter on the summary before a delete deleting nothing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>

#include "framework/db/Schema.h"
#include "platform/ui/Messages.h"
#include "pricelists/discounts/CollaudiForm.h"
#include "pricelists/discounts/ManRapidaLis.h"
#include "pricelists/discounts/ManRapidaLisForm.h"
#include "testing/articles/ArticoliProva.h"
#include "testing/core/TempDir.h"
#include "testing/fw/ProfiliProva.h"

extern "C" int32_t ShowManRapidaLisFormX(int32_t utente, int32_t idFinestra);
extern "C" int32_t ShowCollaudiFormX(int32_t utente, int32_t idFinestra);

using namespace warf;
using testing_support::FinestraProfili;

namespace {

class ProfiliSconti : public ::testing::Test {
protected:
    ProfiliSconti()
    {
        a.dichiaraTabelleVicine();
        Schema s;
        DichiaraSchemaListiniSconto(s);
        a.inst.applyCompanySchema(s);
        // Two unnamed lists (the ones shown at opening), one with a band
        // and a condition.
        for (int id : {1, 2})
            a.exec(QStringLiteral("INSERT INTO LISTSC (ID, NOME, TIPO, DATAINIZIOVALIDITA) VALUES (%1, NULL, 'S', "
                                  "'2024-01-01')")
                       .arg(id));
        a.exec("INSERT INTO FASCESC (ID, NOME) VALUES (10, 'Dettaglio')");
        a.exec("INSERT INTO FASCESCDT (IDFASCIA, IDLISTINO, NRIGA) VALUES (10, 1, 1)");
        a.exec("INSERT INTO LISTSCDTSCO (IDLISTSC, DESCRIZIONE, SCONTO1, QUANTITASCAGLIONE) VALUES (1, 'c1', 5, 1)");
    }
    std::string tabelle()
    {
        return a.sql("SELECT COALESCE((SELECT LIST(ID || ':' || COALESCE(NOME, '-'), ',') FROM (SELECT * FROM LISTSC "
                     "ORDER BY ID)), '') || ' | ' || (SELECT COUNT(*) FROM LISTSCDTSCO) || ' | ' || COALESCE((SELECT "
                     "LIST(IDFASCIA || ':' || IDLISTINO, ',') FROM FASCESCDT), '') FROM RDB$DATABASE")
            .toStdString();
    }

    testing_support::ArticoliProva a{false};
    testing_support::TempStateHome stato;
};

TEST_F(ProfiliSconti, ReadOnlyProfilesFindTheWritingCommandsDisabledAndRefused)
{
    testing_support::UtentiProfili utenti(a.inst);
    const std::vector<FinestraProfili> casi{
        // Ok deletes and Ok2 groups: their pages are not the first.
        {"ShowManRapidaLisFormX", ShowManRapidaLisFormX, "TManRapidaLisForm",
         {"ButtonElimina", "ButtonRaggruppa", "ButtonOk", "ButtonOk2"}, QStringList{"ButtonElimina", "ButtonRaggruppa"},
         [](QWidget* w) {
             auto* f = qobject_cast<TManRapidaLisForm*>(w);
             ASSERT_NE(f, nullptr);
             f->ButtonEliminaClick();
             f->ButtonRaggruppaClick();
             EXPECT_EQ(f->NotebookManRapidaLis->currentIndex(), TManRapidaLisForm::Anteprima);
             // Reached with the lists collected, as after Elimina and Raggruppa.
             f->IdListini = {1, 2};
             f->ButtonOkClick();
             f->EditNomeList->setText("Unico");
             f->EditDescrSc->setText("Sconto unico");
             f->ButtonOk2Click();
         }},
        // It only reads: its run stays for every profile.
        {"ShowCollaudiFormX", ShowCollaudiFormX, "TCollaudiForm", {"ButtonElabora"}, {}, {},
         [](int) { return true; }},
    };
    testing_support::VerificaProfili(a.inst, std::ref(utenti), [this] { return tabelle(); }, casi);
}

TEST_F(ProfiliSconti, EnterOnTheSummaryBeforeADeleteGoesBackAndDeletesNothing)
{
    plat::ScriptedMessages msg;
    TManRapidaLisForm f(a.modulo(), nullptr);
    f.show();
    const std::string prima = tabelle();
    f.ButtonEliminaClick();
    ASSERT_EQ(f.NotebookManRapidaLis->currentIndex(), TManRapidaLisForm::Riepilogo);
    QWidget* fuoco = f.focusWidget();
    ASSERT_NE(fuoco, nullptr);
    QKeyEvent invio(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(fuoco, &invio);
    EXPECT_EQ(f.NotebookManRapidaLis->currentIndex(), TManRapidaLisForm::Anteprima);
    EXPECT_EQ(tabelle(), prima);
    EXPECT_TRUE(msg.texts().isEmpty()) << msg.texts().join('|').toStdString();
    f.close();
}

} // namespace
