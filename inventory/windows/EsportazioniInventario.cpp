// The exported openers of the inventory settings, the manual inventory and
// the present-quantity zeroing.
#include <cstdint>

#include "inventory/windows/AzzeramentoQtaPresForm.h"
#include "inventory/windows/ImpoInventarioForm.h"
#include "inventory/windows/InventarioForm.h"
#include "warehouse/data/AperturaWarf.h"

#define ESPORTA extern "C" __attribute__((visibility("default")))

namespace warf {

// "Archivio" alone, the company archive, the warehouse data module, the
// module's icon; modeless, registered with the host.
int ApriImpoInventarioFormX(int utente, int idFinestra) { return ApriWarf<TImpoInventarioForm>(utente, idFinestra); }
int ApriInventarioFormX(int utente, int idFinestra) { return ApriWarf<TInventarioForm>(utente, idFinestra); }
int ApriAzzeramentoQtaPresFormX(int utente, int idFinestra) { return ApriWarf<TAzzeramentoQtaPresForm>(utente, idFinestra); }

} // namespace warf

ESPORTA int32_t ShowImpoInventarioFormX(int32_t utente, int32_t idFinestra)
{
    return warf::ApriImpoInventarioFormX(utente, idFinestra);
}
ESPORTA int32_t ShowInventarioFormX(int32_t utente, int32_t idFinestra)
{
    return warf::ApriInventarioFormX(utente, idFinestra);
}
ESPORTA int32_t ShowAzzeramentoQtaPresFormX(int32_t utente, int32_t idFinestra)
{
    return warf::ApriAzzeramentoQtaPresFormX(utente, idFinestra);
}
