// Who may write with the closing, opening-history and inventory windows:
// each window that writes, opened by users of a full, a cost-hiding, a
// read-only and a stricter profile, enables its write commands for the full
// one alone, and refuses a write command reached anyway, leaving the archive
// as it was; and Enter on a question whose Yes deletes or rewrites stored
// data answers No.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/context/DirittiUtente.h"
#include "inventory/windows/AzzeramentoQtaPresForm.h"
#include "inventory/windows/ChiusureForm.h"
#include "inventory/windows/ChiusureStoricoForm.h"
#include "inventory/windows/ImpoInventarioForm.h"
#include "inventory/windows/InventariForm.h"
#include "inventory/windows/InventarioForm.h"
#include "inventory/windows/ProgDaApeForm.h"
#include "inventory/windows/RettNegForm.h"
#include "inventory/windows/RicProgMagForm.h"
#include "inventory/windows/TravasoUbicForm.h"
#include "platform/format/Format.h"
#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"
#include "testing/fw/ProfiliProva.h"
#include "testing/magazzino/ArchivioConteggi.h"
#include "warehouse/data/AperturaWarf.h"

using testing_support::ArchivioConteggi;
using testing_support::FinestraProfili;
using testing_support::TestInstallation;

extern "C" int32_t ShowChiusureFormX(int32_t utente, int32_t idFinestra);
extern "C" int32_t ShowProgDaApeFormX(int32_t utente, int32_t idFinestra);
extern "C" int32_t ShowRicProgMagFormX(int32_t utente, int32_t idFinestra);
extern "C" int32_t ShowInventariFormX(int32_t utente, int32_t idFinestra);
extern "C" int32_t ShowRettNegFormX(int32_t utente, int32_t idFinestra);
extern "C" int32_t ShowImpoInventarioFormX(int32_t utente, int32_t idFinestra);
extern "C" int32_t ShowInventarioFormX(int32_t utente, int32_t idFinestra);
extern "C" int32_t ShowAzzeramentoQtaPresFormX(int32_t utente, int32_t idFinestra);

namespace {

// The history and the location transfer have no export: their callers open
// them on a warehouse data module of the user's, as the exports open theirs.
int32_t ApriStoricoAperture(int32_t utente, int32_t idFinestra)
{
    return warf::ApriWarf<warf::TChiusureStoricoForm>(utente, idFinestra);
}
int32_t ApriTravasoUbicazioni(int32_t utente, int32_t idFinestra)
{
    return warf::ApriWarf<warf::TTravasoUbicForm>(utente, idFinestra);
}

// Warehouse 1's history with its current opening 2 of 01/01/2023 (after the
// closing of 31/12/2022) and its progressives, A2 "S" below zero there; the
// articles in the register, a configured inventory, opening movements of
// 01/01/2022 (where a forced first opening may go) and a stored inventory.
void Prepara(ArchivioConteggi& a)
{
    a.Impostazioni();
    a.CaricaStorico();
    for (const auto& [codice, estensione] : std::vector<std::pair<QString, QString>>{
             {"A1", ""}, {"A2", "M"}, {"A2", "S"}, {"A3", ""}, {"A4", ""}, {"A5", ""}, {"B1", ""}})
        a.Articolo(codice, estensione);
    a.movimento({"A1", "GI", QDate(2022, 1, 1), 1, 5});
    a.apertura(1, 2, QDate(2023, 1, 1), QDate(2022, 12, 31));
    a.esegui(QStringLiteral("INSERT INTO PROGMAG (ID, MAGAZZINO, IDAPERTURA, CODICE, ESTENSIONE) SELECT "
                            "GEN_ID(IDPROGMAGCOUNTER, 1), MAGAZZINO, 2, CODICE, ESTENSIONE FROM PROGMAG "
                            "WHERE MAGAZZINO = 1 AND IDAPERTURA = 0"));
    a.RicalcoloCompleto();
    a.esegui(QStringLiteral("INSERT INTO LISTAINVENTARI (ID, DATAINVENTARIO, MAGAZZINO, VALORE, VALOREDAPREZZOMEDPOND) "
                            "VALUES (1, '2024-12-31', 1, 10, 10)"));
}

// Everything the windows may write: openings, movements, progressives,
// inventories and counts, and the settings unless told otherwise.
std::string Stato(ArchivioConteggi& a, bool impostazioni = true)
{
    auto righe = a.Istantanea();
    QStringList letture{QStringLiteral("SELECT * FROM LISTAINVENTARI ORDER BY ID"),
                        QStringLiteral("SELECT * FROM INVENTARI ORDER BY ID"),
                        QStringLiteral("SELECT * FROM LOGINVENTARIO ORDER BY ID")};
    if (impostazioni) letture << QStringLiteral("SELECT NOME, UTENTE, TESTO FROM TABX ORDER BY NOME, UTENTE");
    for (const QString& sql : letture) {
        const auto parte = a.Leggi(sql);
        righe.insert(righe.end(), parte.begin(), parte.end());
    }
    std::string testo;
    for (const auto& riga : righe) {
        for (const auto& [colonna, valore] : riga)
            testo += (colonna + QLatin1Char('=') + valore + QLatin1Char(';')).toStdString();
        testo += '\n';
    }
    return testo;
}

using testing_support::Come;
using testing_support::RispondiSi;

int Rifiuti() { return int(plat::ScriptedMessages::current()->texts().count(warf::kUtenteNonAbilitato)); }

TEST(Profili, EachWindowThatWritesObeysTheProfile)
{
    plat::setLibraryFormats();
    ArchivioConteggi a;
    Prepara(a);
    // The inventories connect the price-list archive too.
    testing_support::UtentiProfili utenti(a.inst, [](TestInstallation& inst, const QString& nome, int profilo) {
        const int u = inst.addUser(nome, QString(), profilo);
        inst.setUserParameter(u, QStringLiteral("DITTA"), QStringLiteral("MagazzinoCorrente"), QStringLiteral("1"));
        inst.setUserParameter(u, QStringLiteral("DITTA"), QStringLiteral("Directory listino"), inst.companyFolder());
        return u;
    });
    // Nothing modal waits for an answer.
    plat::ModalDriver modali([](plat::Form&) {});
    using Storico = warf::TChiusureStoricoForm;
    const std::vector<FinestraProfili> casi{
        {.funzione = "ShowChiusureFormX",
         .esporta = ShowChiusureFormX,
         .finestra = "TChiusureForm",
         .comandi = {"ButtonCreaChiusuraRiapertura", "ButtonEliminaChiusuraRiapertura"},
         // The year closing and its undo: nothing runs, the openings stay.
         .scrittura =
             [](QWidget* w) {
                 auto& f = Come<warf::TChiusureForm>(w);
                 RispondiSi(4);
                 f.EditDataChiusura->setText(QStringLiteral("31/12/2023"));
                 f.EditDataApertura->setText(QStringLiteral("01/01/2024"));
                 f.ButtonCreaChiusuraRiaperturaClick();
                 f.ButtonEliminaChiusuraRiaperturaClick();
                 EXPECT_EQ(Rifiuti(), 2);
             }},
        {.funzione = "StoricoAperture",
         .esporta = ApriStoricoAperture,
         .finestra = "TChiusureStoricoForm",
         .comandi = {"ButtonRiversaProgmagAPE", "ButtonRiversaAPEProgmag", "ButtonEliminaProgmag", "ButtonEliminaAPE",
                     "ButtonEliminaCHIU", "ButtonAllineaProgmagChiuSucc", "ButtonAllineaChiuProgmagPrec",
                     "ButtonTravasoUbicazioni", "ButtonCheckChiuApeConRicalcolo"},
         .scrittura =
             [](QWidget* w) {
                 auto& f = Come<Storico>(w);
                 RispondiSi(20);
                 for (auto c : {&Storico::ButtonRiversaProgmagAPEClick, &Storico::ButtonRiversaAPEProgmagClick,
                                &Storico::ButtonEliminaProgmagClick, &Storico::ButtonEliminaAPEClick,
                                &Storico::ButtonEliminaCHIUClick, &Storico::ButtonAllineaProgmagChiuSuccClick,
                                &Storico::ButtonAllineaChiuProgmagPrecClick, &Storico::ButtonTravasoUbicazioniClick,
                                &Storico::ButtonCheckChiuApeConRicalcoloClick})
                     (f.*c)();
                 EXPECT_EQ(Rifiuti(), 9);
             }},
        {.funzione = "TravasoUbicazioni",
         .esporta = ApriTravasoUbicazioni,
         .finestra = "TTravasoUbicForm",
         .comandi = {"ButtonTravasa"},
         .scrittura =
             [](QWidget* w) {
                 auto& f = Come<warf::TTravasoUbicForm>(w);
                 f.ComboMagazzinoOrigine->setCurrentIndex(0);
                 f.ComboMagazzinoOrigineSelect();
                 f.ComboAperturaOrigine->setCurrentIndex(0);
                 f.ComboMagazzinoDestinazione->setCurrentIndex(0);
                 f.ComboMagazzinoDestinazioneSelect();
                 f.ComboAperturaDestinazione->setCurrentIndex(0);
                 RispondiSi(1);
                 f.ButtonTravasaClick();
             }},
        {.funzione = "ShowProgDaApeFormX",
         .esporta = ShowProgDaApeFormX,
         .finestra = "TProgDaApeForm",
         .comandi = {"ButtonScalaAperture", "ButtonForzaApertura"},
         .scrittura =
             [](QWidget* w) {
                 auto& f = Come<warf::TProgDaApeForm>(w);
                 RispondiSi(2);
                 f.ButtonScalaApertureClick();
                 f.EditDataApertura->setText(QStringLiteral("01/01/2022"));
                 f.ButtonForzaAperturaClick();
                 EXPECT_EQ(Rifiuti(), 2);
             }},
        {.funzione = "ShowRicProgMagFormX",
         .esporta = ShowRicProgMagFormX,
         .finestra = "TRicProgMagForm",
         .comandi = {"ButtonRicalcolaArt", "ButtonRicalcolaMag", "CheckRecuperoUbicazioni"},
         .scrittura =
             [](QWidget* w) {
                 auto& f = Come<warf::TRicProgMagForm>(w);
                 RispondiSi(2);
                 f.EditCodice->setText(QStringLiteral("A1"));
                 f.ButtonRicalcolaArtClick();
                 f.ButtonRicalcolaMagClick();
                 // A tick reached by a key: refused, the box shows the
                 // stored setting again.
                 f.CheckRecuperoUbicazioni->setChecked(true);
                 f.CheckRecuperoUbicazioniClick();
                 EXPECT_FALSE(f.CheckRecuperoUbicazioni->isChecked());
                 EXPECT_EQ(Rifiuti(), 3);
             }},
        {.funzione = "ShowInventariFormX",
         .esporta = ShowInventariFormX,
         .finestra = "TInventariForm",
         .comandi = {"ButtonNuovo", "ButtonElimina"},
         .scrittura =
             [](QWidget* w) {
                 auto& f = Come<warf::TInventariForm>(w);
                 plat::ModalDriver guida([](plat::Form& d) {
                     if (auto* d1 = qobject_cast<warf::TNInventario1Form*>(&d)) {
                         d1->EditData->setText(QStringLiteral("30/06/2024"));
                         d1->ButtonOk->click();
                     } else if (auto* d2 = qobject_cast<warf::TNInventario2Form*>(&d)) {
                         d2->ButtonElabora->click();
                     }
                 });
                 RispondiSi(1);
                 f.ButtonNuovoClick();
                 f.ButtonEliminaClick();
                 EXPECT_EQ(Rifiuti(), 2);
             }},
        {.funzione = "ShowRettNegFormX",
         .esporta = ShowRettNegFormX,
         .finestra = "TRettNegForm",
         .comandi = {"ButtonRettifica"},
         .scrittura =
             [](QWidget* w) {
                 auto& f = Come<warf::TRettNegForm>(w);
                 f.ComboCausale->setCurrentIndex(int(f.ComboCodiceCausale.indexOf(QStringLiteral("CA"))));
                 f.ComboCausaleSelect();
                 f.EditDataMov->setText(QStringLiteral("01/03/2024"));
                 f.EditPersona->setText(QStringLiteral("C1"));
                 // The preview only reads: it stays for every user.
                 f.ButtonAnteprimaClick();
                 RispondiSi(1);
                 f.ButtonRettificaClick();
             }},
        {.funzione = "ShowImpoInventarioFormX",
         .esporta = ShowImpoInventarioFormX,
         .finestra = "TImpoInventarioForm",
         .comandi = {"ButtonOk"},
         .scrittura =
             [](QWidget* w) {
                 auto& f = Come<warf::TImpoInventarioForm>(w);
                 EXPECT_FALSE(f.FrameImpoInventarioPar1->isEnabled());
                 f.FrameImpoInventarioPar1->EditNomeInv->setText(QStringLiteral("ALTRO"));
                 f.ButtonOkClick();
             }},
        {.funzione = "ShowInventarioFormX",
         .esporta = ShowInventarioFormX,
         .finestra = "TInventarioForm",
         .comandi = {"ButtonConferma"},
         .scrittura =
             [](QWidget* w) {
                 auto& f = Come<warf::TInventarioForm>(w);
                 f.EditArticolo->setText(QStringLiteral("A1"));
                 f.EditQuantita->setText(QStringLiteral("3"));
                 f.ButtonConfermaClick();
             }},
        {.funzione = "ShowAzzeramentoQtaPresFormX",
         .esporta = ShowAzzeramentoQtaPresFormX,
         .finestra = "TAzzeramentoQtaPresForm",
         .comandi = {"ButtonElabora"},
         .scrittura =
             [](QWidget* w) {
                 auto& f = Come<warf::TAzzeramentoQtaPresForm>(w);
                 EXPECT_FALSE(f.GroupParametri->isEnabled());
                 RispondiSi(1);
                 f.ButtonElaboraClick();
             }},
    };
    testing_support::VerificaProfili(a.inst, std::ref(utenti), [&] { return Stato(a); }, casi);
}

TEST(Profili, EnterOnAQuestionThatDeletesOrRewritesAnswersNo)
{
    plat::setLibraryFormats();
    ArchivioConteggi a;
    Prepara(a);
    plat::ScriptedMessages messaggi;
    struct Caso {
        const char* nome;
        QString domanda;   // a part of the question's text
        std::function<void(warf::TDataModuleBase**)> porta;
        // The window stores the settings it shows before it asks.
        bool salvaImpostazioni = false;
    };
    const std::vector<Caso> casi{
        {"year closing", QStringLiteral("Continuare lo stesso?"),
         [](warf::TDataModuleBase** m) {
             warf::TChiusureForm f(m);
             f.EditDataChiusura->setText(QStringLiteral("31/12/2023"));
             f.EditDataApertura->setText(QStringLiteral("01/01/2024"));
             f.ButtonCreaChiusuraRiaperturaClick();
         }},
        {"closing undo", QString::fromUtf8("Questa elaborazione annullerà l'ultima chiusura e riapertura"),
         [](warf::TDataModuleBase** m) { warf::TChiusureForm(m).ButtonEliminaChiusuraRiaperturaClick(); }},
        {"PROGMAG deletion", QStringLiteral("Eliminare i record di PROGMAG relativi all'apertura selezionata?"),
         [](warf::TDataModuleBase** m) { warf::TChiusureStoricoForm(m).ButtonEliminaProgmagClick(); }},
        {"check with recalculation", QStringLiteral("Avviare il ricalcolo?"),
         [](warf::TDataModuleBase** m) { warf::TChiusureStoricoForm(m).ButtonCheckChiuApeConRicalcoloClick(); }},
        {"location transfer", QStringLiteral("Avviare il travaso?"),
         [](warf::TDataModuleBase** m) {
             warf::TTravasoUbicForm f(m);
             f.ComboMagazzinoOrigine->setCurrentIndex(0);
             f.ComboMagazzinoOrigineSelect();
             f.ComboAperturaOrigine->setCurrentIndex(0);
             f.ComboMagazzinoDestinazione->setCurrentIndex(0);
             f.ComboMagazzinoDestinazioneSelect();
             f.ComboAperturaDestinazione->setCurrentIndex(0);
             f.ButtonTravasaClick();
         }},
        {"opening ids shift", QStringLiteral("Incrementare di 1 gli ID delle aperture nello storico?"),
         [](warf::TDataModuleBase** m) { warf::TProgDaApeForm(m).ButtonScalaApertureClick(); }},
        {"forced first opening", QStringLiteral("Forzare la creazione della prima apertura?"),
         [](warf::TDataModuleBase** m) {
             warf::TProgDaApeForm f(m);
             f.EditDataApertura->setText(QStringLiteral("01/01/2022"));
             f.ButtonForzaAperturaClick();
         }},
        {"article recalculation", QStringLiteral("Effettuare il ricalcolo?"),
         [](warf::TDataModuleBase** m) {
             warf::TRicProgMagForm f(m);
             f.EditCodice->setText(QStringLiteral("A1"));
             f.ButtonRicalcolaArtClick();
         }},
        {"warehouse recalculation", QStringLiteral("Avviare il ricalcolo?"),
         [](warf::TDataModuleBase** m) { warf::TRicProgMagForm(m).ButtonRicalcolaMagClick(); }},
        {"negative stock adjustment", QStringLiteral("Effettuare la rettifica?"),
         [](warf::TDataModuleBase** m) {
             warf::TRettNegForm f(m);
             f.ComboCausale->setCurrentIndex(int(f.ComboCodiceCausale.indexOf(QStringLiteral("CA"))));
             f.ComboCausaleSelect();
             f.EditDataMov->setText(QStringLiteral("01/03/2024"));
             f.EditPersona->setText(QStringLiteral("C1"));
             f.ButtonAnteprimaClick();
             f.ButtonRettificaClick();
         }},
        {"inventory deletion", QStringLiteral("Eliminare l'inventario selezionato?"),
         [](warf::TDataModuleBase** m) { warf::TInventariForm(m).ButtonEliminaClick(); }},
        {"stock zeroing", QStringLiteral("procedere con le rettifiche?"),
         [](warf::TDataModuleBase** m) { warf::TAzzeramentoQtaPresForm(m).ButtonElaboraClick(); }, true},
    };
    for (const Caso& c : casi) {
        const std::string prima = Stato(a, !c.salvaImpostazioni);
        messaggi.clear();
        c.porta(a.Modulo());
        const int i = messaggi.find(c.domanda);
        ASSERT_GE(i, 0) << c.nome << ": " << messaggi.texts().join(QStringLiteral(" | ")).toStdString();
        EXPECT_EQ(messaggi.shown()[size_t(i)].type, plat::MsgType::Confirmation) << c.nome;
        EXPECT_EQ(messaggi.shown()[size_t(i)].defaultButton, plat::mbNo) << c.nome;
        // No is the last word: nothing follows it, nothing was written.
        EXPECT_EQ(size_t(i) + 1, messaggi.shown().size()) << c.nome;
        EXPECT_EQ(Stato(a, !c.salvaImpostazioni), prima) << c.nome;
    }
}

} // namespace
