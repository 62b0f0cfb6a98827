// The instalments of a customer order: the instalment window of the
// module (when it keeps them itself) or the legacy accounting library, and
// the instalment total shown under the order.
#include <QLabel>

#include "documents/core/editor/ComandiListaDocumento.h"
#include "documents/core/lert/DMLert.h"
#include "documents/core/ordini/ScadenzeOrdine.h"
#include "documents/customer_orders/editor/FinestreOrdC.h"
#include "documents/customer_orders/editor/OrdCForm.h"
#include "documents/customer_orders/header/RegoleTestataOrdC.h"
#include "documents/customer_orders/list/FrameOrdCEdit1.h"
#include "framework/context/TabXForm.h"
#include "framework/hooks/DataModuleAzinel.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/register/ApriFinestre.h"
#include "framework/util/CodiceIntero.h"
#include "platform/data/Decimal.h"
#include "platform/db/Query.h"
#include "platform/siblings/SiblingLibrary.h"

namespace warf {

bool TOrdCForm::MostraScadPag()
{
    if (ListaVuota()) return false;
    TDataModuleLert* dm = ModuloDocumenti();
    const QString id = IdOrdC.isEmpty() ? IdListaCorrente() : IdOrdC;
    return MostraScadenzeOrdine(
        *this, PartitaScadenzeOrdC([dm](const QString& ordine) { return double(dm->CalcolaTotaleDaPagareOrdC(ordine)); }), id,
        ScadenzeInterne);
}

void TOrdCForm::TimerScadTimer()
{
    FrameOrdCEdit1_1->TimerScad.stop();
    TControlloScadenze c;
    c.ScadenzeInterne = ScadenzeInterne;
    c.Caricatore = FinestreOrdC::CaricaScadCliODocumento();
    c.Azinel = azinel_;
    c.DaPagare = [this](const QString& id) { return totaleDaPagare(id); };
    MostraControlloScadenze(*this, FrameOrdCEdit1_1->LabelImportoScad, c);
}

} // namespace warf
