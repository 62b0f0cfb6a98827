// Locations of a note's rows: the proposal, the split by picks and the
// location dialog.
#include <QPushButton>

#include "documents/transport_notes/editor/DDTForm.h"
#include "documents/transport_notes/rows/FrameDDTTestoButton.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/register/ApriFinestre.h"

namespace warf {

void TDDTForm::collegaUbicazioni()
{
    TFrameDDTTestoButton* b = FrameDDTTestoButton1;
    if (b->ButtonProponiUbicazioni)
        connect(b->ButtonProponiUbicazioni, &QPushButton::clicked, this,
                [] { Informazione(TestoFinestraNonDisponibile()); });
}

} // namespace warf
