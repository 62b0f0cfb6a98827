// The price-list windows under the security profiles: the commands that
// write, disabled and refused for a user who only looks; the questions
// whose Yes rewrites the price list, answered No by Enter.
#include <gtest/gtest.h>

#include "platform/ui/Messages.h"
#include "pricelists/window/AggAnaMagDaLisForm.h"
#include "pricelists/window/FrameListinoEdit1.h"
#include "pricelists/window/ImportazioneListino.h"
#include "pricelists/window/ListinoForm.h"
#include "pricelists/window/ListinoImportForm.h"
#include "pricelists/window/RegoLisForm.h"
#include "testing/articles/ArticoliProva.h"
#include "testing/core/TempDir.h"
#include "testing/fw/ProfiliProva.h"

// Drives the writing commands of three price-list windows and watches LISTINO and ANAMAG through
// one text snapshot, istantanea. The first test hands VerificaProfili the exports, the button
// names and, for each window, a function that calls the commands directly. The second clicks the
// two rewriting buttons with no answer scripted and compares the snapshot before and after. Both
// start from the rows the fixture constructor inserts.
extern "C" int32_t ShowListinoFormX(int32_t utente, int32_t idFinestra);
extern "C" int32_t ShowRegoLisFormX(int32_t utente, int32_t idFinestra);
extern "C" int32_t ShowAggAnaMagDaLisFormX(int32_t utente, int32_t idFinestra);

using namespace warf;
using testing_support::FinestraProfili;

namespace {

using testing_support::Come;
using testing_support::RispondiSi;

class ProfiliListino : public ::testing::Test {
protected:
    ProfiliListino()
    {
        a.dichiaraTabelleVicine();
        a.creaListino();
        // Two open rows of one code and supplier, one with an extension; an
        // article of that supplier without prices.
        a.execListino("INSERT INTO LISTINO (ID, CODICE, ESTENSIONE, CODICEFORN, PRLISTINO, PRACQNETTO, PREZZOVEN) VALUES "
                      "(1, 'VITE', NULL, 'F1', 10, 9, 15)");
        // Same code, same supplier and no end date as row 1: the pair forms one doubled group,
        // which is why the second test expects "1 articoli" in its question.
        a.execListino("INSERT INTO LISTINO (ID, CODICE, ESTENSIONE, CODICEFORN, PRLISTINO, PRACQNETTO, PREZZOVEN) VALUES "
                      "(2, 'VITE', '001', 'F1', 10, 9, 15)");
        // Explicit ids do not move a Firebird generator. From 10, a step of one gives 11, clear of
        // the ids 1 and 2 already used.
        a.execListino("SET GENERATOR CONTATOREIDLISTINO TO 10");
        const int id = a.aggiungiArticolo("VITE", QString(), "C", "Vite");
        a.exec(QStringLiteral("UPDATE ANAMAG SET FORNITORE = 'F1' WHERE ID = %1").arg(id));
    }
    // One line of text for both tables, so a single string comparison finds a change in either.
    // COALESCE matters because a NULL operand makes the whole || expression NULL and LIST would
    // skip that row. The LISTINO half starts as "1:VITE:-:- 2:VITE:001:-", the inner ORDER BY
    // feeding the rows in id order.
    std::string istantanea()
    {
        return (a.sqlListino("SELECT LIST(ID || ':' || CODICE || ':' || COALESCE(ESTENSIONE, '-') || ':' || "
                             "COALESCE(DATAFINEVALIDITA, '-'), ' ') FROM (SELECT * FROM LISTINO ORDER BY ID)") +
                " | " +
                a.sql("SELECT LIST(CODICE || ':' || COALESCE(PREZZOLISTINOFORNITORE, 0) || ':' || COALESCE(PREZZOVENDITA, 0), "
                      "' ') FROM ANAMAG"))
            .toStdString();
    }

    testing_support::ArticoliProva a{false};
    testing_support::TempStateHome stato;
};

TEST_F(ProfiliListino, ReadOnlyProfilesFindTheWritingCommandsDisabledAndRefused)
{
    testing_support::TempFolder t;
    QByteArray csv = CampiFileListino().join(';').toUtf8() + "\r\n";
    // Only the first of the 36 fields is filled, so the line is NUOVO followed by 35 semicolons.
    // No fixture row has that code, so an import that went through would show up as a new entry in
    // the snapshot.
    QStringList campi(36);
    campi[0] = QStringLiteral("NUOVO");
    csv += campi.join(';').toUtf8() + "\r\n";
    const QString file = t.write("l.csv", csv);
    const QString archivio = a.inst.companyFolder() + "listino.fdb";
    // Each user gets the path of the archive as its own parameter, because the exports receive
    // just a user id and a window id and no module from the fixture.
    testing_support::UtentiProfili utenti(a.inst, [&](testing_support::TestInstallation& inst, const QString& nome, int p) {
        const int u = inst.addUser(nome, QString(), p);
        inst.setUserParameter(u, "DITTA", "MagazzinoCorrente", "1");
        inst.setUserParameter(u, "DITTA", "Directory listino", archivio);
        return u;
    });

    // The functions call the command methods and not the buttons: Qt ignores click() on a disabled
    // button, so a click would not reach the refusal inside the command.
    const std::vector<FinestraProfili> casi{
        // Nuovo, Edit and Elimina are the register's, the others the window's.
        {"ShowListinoFormX", ShowListinoFormX, "ListinoForm",
         {"ButtonNuovo", "ButtonEdit", "ButtonElimina", "ButtonDuplica", "ButtonImporta", "ButtonAggAnagrafica"}, {},
         [&](QWidget* w) {
             auto* f = &Come<TListinoForm>(w);
             f->DuplicaClick();
             f->ImportaClick();
             f->AggAnagraficaClick();
             // The import window, reached only through Importa, refuses on its own.
             TListinoImportForm imp(f->SlotDataModule, f);
             imp.ApplicaDirittiUtente();
             EXPECT_FALSE(imp.ButtonImp->isEnabled());
             // File and supplier are filled in before the two calls, so missing input cannot be
             // what stops the import.
             imp.EditDirImp->setText(file);
             imp.EditCodForn->setText("F1");
             imp.ButtonImpClick();
             imp.ImportAggiungi();
         }},
        {"ShowRegoLisFormX", ShowRegoLisFormX, "TRegoLisForm", {"ButtonRegolarizza", "ButtonCessaValidita"}, {},
         [](QWidget* w) {
             auto* f = &Come<TRegoLisForm>(w);
             // Called again before the second command, so that each one has its own Yes and the
             // refusal does not depend on a No.
             RispondiSi();
             f->ButtonRegolarizzaClick();
             RispondiSi();
             f->ButtonCessaValiditaClick();
         }},
        {"ShowAggAnaMagDaLisFormX", ShowAggAnaMagDaLisFormX, "TFormAggAnaMagDaLis", {"SpeedButtonEsegui"}, {},
         [](QWidget* w) { Come<TFormAggAnaMagDaLis>(w).Operazione1(); }},
    };
    // std::ref passes utenti without copying it. The functions in casi hold references to locals
    // such as file, so those must outlive this call.
    testing_support::VerificaProfili(a.inst, std::ref(utenti), [this] { return istantanea(); }, casi);
}

TEST_F(ProfiliListino, EnterAnswersNoToTheQuestionsThatRewriteThePriceList)
{
    TRegoLisForm f(a.modulo());
    struct Caso {
        QPushButton* comando;
        QString domanda;
    };
    const Caso casi[] = {
        {f.ButtonRegolarizza, "Regolarizzare l'estensione degli articoli nel listino?"},
        {f.ButtonCessaValidita, "Sono stati rilevati 1 articoli da normalizzare: avviare l'elaborazione?"},
    };
    // Taken once, before the loop: both questions are measured against the same starting state.
    const std::string prima = istantanea();
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.domanda.toStdString());
        // A new script for each case, with no answer queued, so the first message shown belongs to
        // this command alone.
        plat::ScriptedMessages msg;
        c.comando->click();
        // Exactly one message also means that no completion notice followed the question. ASSERT,
        // because shown()[0] is read next.
        ASSERT_EQ(msg.shown().size(), 1u) << msg.texts().join('|').toStdString();
        EXPECT_EQ(msg.shown()[0].text, c.domanda);
        EXPECT_EQ(msg.shown()[0].defaultButton, plat::mbNo);
        EXPECT_EQ(istantanea(), prima);
    }
}

} // namespace
