// Verification pages of the rows page and the small note commands.
#include <QPushButton>

#include "documents/transport_notes/editor/DDTForm.h"
#include "documents/transport_notes/rows/FrameDDTTestoButton.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/register/ApriFinestre.h"

namespace warf {

void TDDTForm::collegaVerifiche()
{
    TFrameDDTTestoButton* b = FrameDDTTestoButton1;
    if (b->ButtonBarcodeVer) connect(b->ButtonBarcodeVer, &QPushButton::clicked, this, [] { Informazione(TestoFinestraNonDisponibile()); });
}

} // namespace warf
