// The exported opener of the forced first opening.
#include <cstdint>

#include "inventory/windows/ProgDaApeForm.h"
#include "warehouse/data/AperturaWarf.h"

#define ESPORTA extern "C" __attribute__((visibility("default")))

namespace warf {

// "Archivio" alone, no price-list archive, the warehouse data module, the
// module's icon; modeless, registered with the host.
int ApriProgDaApeFormX(int utente, int idFinestra)
{
    return ApriWarf<TProgDaApeForm>(utente, idFinestra);
}

} // namespace warf

ESPORTA int32_t ShowProgDaApeFormX(int32_t utente, int32_t idFinestra) { return warf::ApriProgDaApeFormX(utente, idFinestra); }
