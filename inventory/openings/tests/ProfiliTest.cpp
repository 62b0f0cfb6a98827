// Who may write with the opening tools: the correction of opening prices
// and the serial opening, opened by users of a full, a cost-hiding, a
// read-only and a stricter profile, enable their write commands for the full
// one alone and refuse a write command reached anyway, leaving the archive
// as it was; Enter on the price assignment's question answers No.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/context/DirittiUtente.h"
#include "framework/ui/dialogs/EditData.h"
#include "inventory/openings/AperturaSerialiForm.h"
#include "inventory/openings/CorreggiApeForm.h"
#include "platform/format/Format.h"
#include "platform/ui/Messages.h"
#include "testing/fw/ProfiliProva.h"
#include "testing/magazzino/ArchivioStoricoMagazzino.h"
#include "warehouse/data/AperturaWarf.h"

using testing_support::ArchivioStoricoMagazzino;
using testing_support::FinestraProfili;
using testing_support::TestInstallation;

extern "C" int32_t ShowAperturaSerialiFormX(int32_t utente, int32_t idFinestra);

namespace {

// The correction has no export: its caller opens it on a warehouse data
// module of the user's, as the exports open theirs.
int32_t ApriCorreggiApe(int32_t utente, int32_t idFinestra)
{
    return warf::ApriWarf<warf::TCorreggiApeForm>(utente, idFinestra);
}

// An opening movement of A1 on 01/01/2024 without a price, and a purchase
// after it that the first proposal takes.
void Prepara(ArchivioStoricoMagazzino& a)
{
    a.esegui(QStringLiteral("UPDATE CAUMAG1 SET PROPONIPREZZOACQVEND = 'A' WHERE CODICE = 'CA'"));
    a.movimento({"A1", "GI", QDate(2024, 1, 1), 5, 0});
    a.movimento({"A1", "CA", QDate(2024, 1, 15), 1, 9});
}

std::string Stato(ArchivioStoricoMagazzino& a)
{
    std::string testo;
    for (const auto& riga : a.Istantanea()) {
        for (const auto& [colonna, valore] : riga)
            testo += (colonna + QLatin1Char('=') + valore + QLatin1Char(';')).toStdString();
        testo += '\n';
    }
    return testo;
}

// The preview of the unpriced opening movements, all of them selected.
void AnteprimaSelezionata(warf::TCorreggiApeForm& f)
{
    f.EditDataApertura->setText(QStringLiteral("01/01/2024"));
    f.ButtonAnteprimaClick();
    f.ButtonSelezTuttoClick();
}

TEST(Profili, EachOpeningToolThatWritesObeysTheProfile)
{
    plat::setLibraryFormats();
    ArchivioStoricoMagazzino a(false);
    Prepara(a);
    // The serial opening works on the price-list archive.
    testing_support::UtentiProfili utenti(a.inst, [](TestInstallation& inst, const QString& nome, int profilo) {
        const int u = inst.addUser(nome, QString(), profilo);
        inst.setUserParameter(u, QStringLiteral("DITTA"), QStringLiteral("MagazzinoCorrente"), QStringLiteral("1"));
        inst.setUserParameter(u, QStringLiteral("DITTA"), QStringLiteral("Directory listino"), inst.companyFolder());
        return u;
    });
    const std::vector<FinestraProfili> casi{
        {.funzione = "CorreggiApe",
         .esporta = ApriCorreggiApe,
         .finestra = "TCorreggiApeForm",
         .comandi = {"ButtonAssPr1", "ButtonAssPr2", "ButtonAssPr3"},
         // The assignments wait for the preview.
         .abilitatiInModifica = QStringList{},
         .scrittura =
             [](QWidget* w) {
                 auto& f = *static_cast<warf::TCorreggiApeForm*>(w);
                 // The preview fills the window's work table only: it stays.
                 AnteprimaSelezionata(f);
                 EXPECT_EQ(f.Selezione.size(), 1);
                 for (QPushButton* b : {f.ButtonAssPr1, f.ButtonAssPr2, f.ButtonAssPr3}) EXPECT_FALSE(b->isEnabled());
                 plat::ScriptedMessages::current()->answer(plat::mrYes);
                 f.ButtonAssPr1Click();
             }},
        {.funzione = "ShowAperturaSerialiFormX",
         .esporta = ShowAperturaSerialiFormX,
         .finestra = "TAperturaSerialiForm",
         .comandi = {"Button1"},
         .scrittura = [](QWidget* w) { static_cast<warf::TAperturaSerialiForm*>(w)->Button1Click(); }},
    };
    testing_support::VerificaProfili(a.inst, std::ref(utenti), [&] { return Stato(a); }, casi);
}

TEST(Profili, EnterOnThePriceAssignmentAnswersNo)
{
    plat::setLibraryFormats();
    ArchivioStoricoMagazzino a(false);
    Prepara(a);
    plat::ScriptedMessages messaggi;
    warf::TCorreggiApeForm f(a.Modulo());
    AnteprimaSelezionata(f);
    const std::string prima = Stato(a);
    messaggi.clear();
    f.ButtonAssPr1Click();
    ASSERT_EQ(messaggi.shown().size(), 1u) << messaggi.texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(messaggi.shown()[0].text, QStringLiteral("Effettuare l'elaborazione?"));
    EXPECT_EQ(messaggi.shown()[0].defaultButton, plat::mbNo);
    EXPECT_EQ(Stato(a), prima);
}

} // namespace
