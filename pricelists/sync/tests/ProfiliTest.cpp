// The price-list synchronisation under the security profiles: both of its
// runs disabled and refused for a user who only looks.
#include <gtest/gtest.h>

#include <QAbstractButton>

#include "pricelists/sync/SincLisDaAnaForm.h"
#include "testing/articles/ArticoliProva.h"
#include "testing/core/TempDir.h"
#include "testing/fw/ProfiliProva.h"

extern "C" int32_t ShowSincLisDaAnaFormX(int32_t utente, int32_t idFinestra);

using namespace warf;
using testing_support::FinestraProfili;

namespace {

TEST(ProfiliSinc, ReadOnlyProfilesFindTheWritingCommandsDisabledAndRefused)
{
    testing_support::ArticoliProva a(false);
    testing_support::TempStateHome stato;
    a.creaListino();
    a.dichiaraTabelleVicine();
    // An article of a supplier missing from the list, and a purchase of
    // another one: either run would add a row.
    const int id = a.aggiungiArticolo("A1", QString(), "C", "Articolo");
    // The list starts with no rows, so giving A1 the usual supplier F1 is what lets the article
    // page add A1/F1. Without a usual supplier that run would leave the article out and prove
    // nothing.
    a.exec(QStringLiteral("UPDATE ANAMAG SET FORNITORE = 'F1' WHERE ID = %1").arg(id));
    a.aggiungiArticolo("M1", QString(), "C", "Comprato");
    a.exec("INSERT INTO CAUMAG1 (CODICE, DESCRIZIONE, AGGIORNAULTIMOPACQ) VALUES ('ACQ', 'Acquisto', '1')");
    a.exec("INSERT INTO MOVMAG (ID, MAGAZZINO, CAUSALE, DATA, CODICEARTICOLO, CODICEFORNITORE, RIFDATADOC, PREZZO, "
           "QUANTITA) VALUES (1, 1, 'ACQ', '2024-03-01', 'M1', 'F2', '2024-03-01', 9, 1)");
    const QString archivio = a.inst.companyFolder() + "listino.fdb";
    // Users of the different profiles get the same warehouse and price-list archive, so the
    // profile number is what sets them apart.
    testing_support::UtentiProfili utenti(a.inst, [&](testing_support::TestInstallation& inst, const QString& nome, int p) {
        const int u = inst.addUser(nome, QString(), p);
        inst.setUserParameter(u, "DITTA", "MagazzinoCorrente", "1");
        inst.setUserParameter(u, "DITTA", "Directory listino", archivio);
        return u;
    });
    const std::vector<FinestraProfili> casi{
        {"ShowSincLisDaAnaFormX", ShowSincLisDaAnaFormX, "TFormSincLisDaAna", {"SpeedButtonEsegui", "ButtonAggiornamento"}, {},
         [](QWidget* w) {
             auto* f = qobject_cast<TFormSincLisDaAna*>(w);
             ASSERT_NE(f, nullptr);
             // The handlers are called directly because click() on a disabled QAbstractButton does
             // nothing, and the refusal inside the handler would then never be reached.
             f->SpeedButtonEseguiClick();
             // The all-suppliers insert needs no supplier. A supplier item would stop at its own
             // message whatever the profile.
             f->GruppoOpMovMag->button(int(OperazioneMovMag::InserisciTutti))->setChecked(true);
             f->ButtonAggiornamentoClick();
         }},
    };
    testing_support::VerificaProfili(
        a.inst, std::ref(utenti),
        [&a] {
            // The state compared is the row count and the keys: "0:" for the empty list, "1:A1/F1"
            // had the article page written. LIST over no rows is NULL, hence the COALESCE.
            return a.sqlListino("SELECT COUNT(*) || ':' || COALESCE(LIST(CODICE || '/' || CODICEFORN), '') FROM LISTINO")
                .toStdString();
        },
        casi);
}

} // namespace
