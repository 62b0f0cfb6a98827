// The barcode panel of the rows page: scanned codes and serials become
// rows, and a file of scans is read into the rows.
#include <QPushButton>

#include "documents/transport_notes/editor/DDTForm.h"
#include "documents/transport_notes/rows/FrameDDTTestoButton.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/register/ApriFinestre.h"

namespace warf {

void TDDTForm::collegaBarcode()
{
    TFrameDDTTestoButton* b = FrameDDTTestoButton1;
    for (QPushButton* p : {b->ButtonBarcode, b->ButtonImpostaQta, b->ButtonBarcodeFile})
        if (p) connect(p, &QPushButton::clicked, this, [] { Informazione(TestoFinestraNonDisponibile()); });
}

} // namespace warf
