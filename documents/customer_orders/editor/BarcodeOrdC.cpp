// Barcode entry on the order rows and the barcode verification page.
#include <QPushButton>

#include "documents/customer_orders/editor/OrdCForm.h"
#include "documents/customer_orders/rows/BarraRigheOrdC.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/register/ApriFinestre.h"

namespace warf {

void TOrdCForm::collegaBarcode()
{
    TFrameOrdCTestoButton* b = FrameOrdCTestoButton1;
    (void)b;
    for (QPushButton* p : {b->ButtonBarcode, b->ButtonBarcodeFile, b->ButtonBarcodeFileHelp, b->ButtonBarcodeVer})
        if (p) connect(p, &QPushButton::clicked, this, [] { Informazione(TestoFinestraNonDisponibile()); });
}

} // namespace warf
