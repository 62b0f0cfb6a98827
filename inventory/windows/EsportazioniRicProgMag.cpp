// The exported openers of the progressive recalculation, the computed
// inventories and the negative-stock adjustment windows.
#include <cstdint>

#include "inventory/windows/InventariForm.h"
#include "inventory/windows/RettNegForm.h"
#include "inventory/windows/RicProgMagForm.h"
#include "warehouse/data/AperturaWarf.h"

#define ESPORTA extern "C" __attribute__((visibility("default")))

namespace warf {

// "Archivio" alone, the company archive only.
int ApriRicProgMagFormX(int utente, int idFinestra) { return ApriWarf<TRicProgMagForm>(utente, idFinestra); }
int ApriRettNegFormX(int utente, int idFinestra) { return ApriWarf<TRettNegForm>(utente, idFinestra); }
// "Archivio" and "Directory listino", both archives connected.
int ApriInventariFormX(int utente, int idFinestra)
{
    return EseguiApertura(utente, idFinestra, AperturaWarfListino<TInventariForm>());
}

} // namespace warf

ESPORTA int32_t ShowRicProgMagFormX(int32_t utente, int32_t idFinestra) { return warf::ApriRicProgMagFormX(utente, idFinestra); }
ESPORTA int32_t ShowInventariFormX(int32_t utente, int32_t idFinestra) { return warf::ApriInventariFormX(utente, idFinestra); }
ESPORTA int32_t ShowRettNegFormX(int32_t utente, int32_t idFinestra) { return warf::ApriRettNegFormX(utente, idFinestra); }
