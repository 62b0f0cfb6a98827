// The locations proposal of the order's rows and the vehicle work rows.
#include <QPushButton>

#include "documents/customer_orders/editor/OrdCForm.h"
#include "documents/customer_orders/rows/BarraRigheOrdC.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/register/ApriFinestre.h"

namespace warf {

void TOrdCForm::collegaUbicazioniVeicoli()
{
    TFrameOrdCTestoButton* b = FrameOrdCTestoButton1;
    (void)b;
    for (QPushButton* p : {b->ButtonProponiUbicazioni, ButtonAutoveicoli, ButtonLavorazioni})
        if (p) connect(p, &QPushButton::clicked, this, [] { Informazione(TestoFinestraNonDisponibile()); });
}

} // namespace warf
