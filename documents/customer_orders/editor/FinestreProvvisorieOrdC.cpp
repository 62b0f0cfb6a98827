// Stand-ins of the windows of subsystems not built yet that the order
// commands open: each names the call it received in an information box, so
// that a user walking the order commands sees what would open. A subsystem
// that registers its own window replaces its stand-in.
#include "documents/core/editor/ProvvisorieDocumento.h"
#include "documents/customer_orders/editor/CaricatoriScadenzeOrdC.h"
#include "documents/customer_orders/editor/FinestreOrdC.h"
#include "documents/customer_orders/editor/OrdCForm.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/register/ApriFinestre.h"

namespace warf {

void RegistraFinestreProvvisorieOrdC()
{
    // The instalment loaders and window are the instalment module's own.
    RegistraCaricatoriScadenzeOrdC();
}

} // namespace warf
