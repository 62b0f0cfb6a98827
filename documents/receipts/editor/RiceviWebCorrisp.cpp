// The receipt list's "Ricevi web": the timed reception of web receipts
// started and stopped with the same button. While it runs the list shows
// the destination line and type, cannot be browsed by grid or tabs, and
// its refresh shows what the imports brought in.
#include <QPushButton>
#include <QTabBar>

#include "documents/core/web/RicezioneWeb.h"
#include "documents/receipts/editor/CorrispForm.h"
#include "documents/receipts/editor/CorrispWebForm.h"
#include "documents/receipts/list/FrameCorrispEdit1.h"
#include "framework/ui/grid/ZynGrid.h"

namespace warf {

void TCorrispForm::FrameCorrispEdit1_1ButtonRiceviWebClick()
{
    if (!CorrispWeb || !ScritturaConsentita()) return;
    TFrameCorrispEdit1* l = FrameCorrispEdit1_1;
    TPassiRicezioneWeb passi;
    passi.SelezionaDestinazione = [this, l] {
        l->SettaLinea(CorrispWeb->LineaDestinazione);
        l->SettaTipoDocumento(CorrispWeb->TipoDocDestinazione);
    };
    passi.InizioLista = [l] { l->InizioRicezioneWeb(); };
    passi.FineLista = [l] { l->FineRicezioneWeb(); };
    passi.Griglia = GridLista;
    passi.Schede = TabSet;
    // A fresh snapshot of the list's transaction shows what came in.
    passi.Aggiorna = [this] { AggiornaLista(); };
    passi.AggiornaAllAvvio = true;
    AlternaRicezioneWeb(*CorrispWeb, passi);
}

void TCorrispForm::onClose(plat::CloseAction& action)
{
    if (CorrispWeb) CorrispWeb->FineRicezioneWeb();
    TEditorDocumento::onClose(action);
}

} // namespace warf
