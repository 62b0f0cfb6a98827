// The exported opener of the warehouse closing window.
#include <cstdint>

#include "inventory/windows/ChiusureForm.h"
#include "warehouse/data/AperturaWarf.h"

#define ESPORTA extern "C" __attribute__((visibility("default")))

namespace warf {

// "Archivio" alone, no price-list archive, the warehouse data module, the
// module's icon; modeless, registered with the host.
int ApriChiusureFormX(int utente, int idFinestra)
{
    return ApriWarf<TChiusureForm>(utente, idFinestra);
}

} // namespace warf

ESPORTA int32_t ShowChiusureFormX(int32_t utente, int32_t idFinestra) { return warf::ApriChiusureFormX(utente, idFinestra); }
