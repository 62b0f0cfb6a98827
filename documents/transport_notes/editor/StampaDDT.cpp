// Print, preview and labels of the list page.
#include <QPushButton>

#include "documents/transport_notes/editor/DDTForm.h"
#include "documents/transport_notes/list/FrameDDTEdit1.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/register/ApriFinestre.h"

namespace warf {

void TDDTForm::collegaStampa()
{
    TFrameDDTEdit1* l = FrameDDTEdit1_1;
    // Before a print or its preview: the administrative charge of a small
    // outgoing note, and the photo tags of the rows for the preview.
    connect(l->ButtonStampa, &QPushButton::clicked, this, [this] {
        if (!ModoCarico && !ListaVuota()) CheckSpeseAmministrative();
    });
    connect(l->ButtonVisualizza, &QPushButton::clicked, this, [this] {
        if (ListaVuota()) return;
        if (!ModoCarico) CheckSpeseAmministrative();
        CheckFotoNoteRighe(IdListaCorrente());
    });
    for (QPushButton* b : {l->ButtonVisualizza, l->ButtonStampa, l->ButtonStampa2, l->ButtonStampaEticArt})
        if (b) connect(b, &QPushButton::clicked, this, [] { Informazione(TestoFinestraNonDisponibile()); });
}

} // namespace warf
