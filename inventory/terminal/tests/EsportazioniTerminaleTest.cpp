// The three exports as the host calls them: the inquiry and the export
// files open modeless with their captions; the terminal opens modally and
// the export returns once it is closed.
#include <gtest/gtest.h>

#include <QApplication>

#include "inventory/terminal/TermInventarioForm.h"
#include "testing/magazzino/ArchivioConteggi.h"
#include "platform/format/Format.h"
#include "platform/ui/Form.h"
#include "testing/core/CartellaProgrammi.h"
#include "testing/magazzino/EsportazioniFinestre.h"

using testing_support::ArchivioConteggi;

// Calls the exported C functions with a user id and a window log id and inspects the windows that
// result. The two modeless windows go through a shared helper, which is given the function, the
// class name and the expected caption. The terminal keeps its caller waiting, so a ModalDriver
// callback reads it and closes it from inside, and the copied values are checked once the call has
// returned.
extern "C" int32_t ShowTermInventarioFormX(int32_t utente, int32_t idFinestra);
extern "C" int32_t ShowIntInventariFormX(int32_t utente, int32_t idFinestra);
extern "C" int32_t ShowExpInvSiglaFormX(int32_t utente, int32_t idFinestra);

namespace {

TEST(TerminaleEsportazioni, EachExportOpensItsWindowWithItsCaption)
{
    ArchivioConteggi a;
    a.Impostazioni();
    testing_support::VerificaFinestreEsportate(
        a.inst, a.utente,
        {{"ShowIntInventariFormX", ShowIntInventariFormX, "TIntInventariForm",
          QStringLiteral("Interrogazione inventari - Utente: mario - Ditta: DITTA - Magazzino: 1 (Sede)")},
         {"ShowExpInvSiglaFormX", ShowExpInvSiglaFormX, "TExpInvSiglaForm",
          QStringLiteral("Export inventario per Sigla - Utente: mario - Ditta: DITTA")}});
}

TEST(TerminaleEsportazioni, TheTerminalIsModalAndOpensOnTheErrorPageWhenNotConfigured)
{
    ArchivioConteggi a;
    a.Impostazioni();
    testing_support::CartellaProgrammi cartella(a.inst.programFolder());
    struct Visto {
        QString titolo;
        int stato;
        QString messaggio;
    };
    // Values are copied out of the form because the checks run after the export has returned, when
    // the form can no longer be relied on.
    std::vector<Visto> visti;
    plat::ModalDriver d([&](plat::Form& f) {
        auto* t = dynamic_cast<warf::TTermInventarioForm*>(&f);
        if (!t) return;
        visti.push_back({t->caption(), t->Stato(), t->MessaggioErrore()});
        // One of these clicks has to close the window, otherwise the export would never return.
        // The button depends on the page the terminal opened on.
        if (t->Stato() == warf::TTermInventarioForm::Errore) t->PaginaErrore->ButtonOk->click();
        else t->Articolo_ButtonChiudi->click();
    });
    const int id = a.inst.addWindowLog(a.utente, QStringLiteral("ShowTermInventarioFormX"));
    EXPECT_EQ(ShowTermInventarioFormX(a.utente, id), 0);
    // The first opening found no terminal warehouse. Setting it to 1, the user's current
    // warehouse, lets the second reach the article page.
    a.tabx(QStringLiteral("TermInventario_NrMagazzino"), QStringLiteral("1"));
    EXPECT_EQ(ShowTermInventarioFormX(a.utente, a.inst.addWindowLog(a.utente, QStringLiteral("ShowTermInventarioFormX"))), 0);
    // Stops here on a wrong count, since the lines below index both entries.
    ASSERT_EQ(visti.size(), 2u);
    const QString titolo = QStringLiteral("Inventario magazzino - Utente: mario - Ditta: DITTA - Magazzino: 1 (Sede)");
    EXPECT_EQ(visti[0].titolo, titolo);
    EXPECT_EQ(visti[0].stato, warf::TTermInventarioForm::Errore);
    EXPECT_TRUE(visti[0].messaggio.startsWith("Si prega di settare il MAGAZZINO CORRENTE"));
    EXPECT_EQ(visti[1].stato, warf::TTermInventarioForm::Articolo);
    // Lets pending events run before looking for a terminal window left visible.
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(w->objectName() == "TTermInventarioForm" && w->isVisible());
}

} // namespace
