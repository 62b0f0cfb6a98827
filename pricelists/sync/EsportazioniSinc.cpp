// The exported opener of the price-list synchronisation: both archives
// connected, the window owning its data module and context.
#include <cstdint>

#include "pricelists/sync/SincLisDaAnaForm.h"
#include "warehouse/data/AperturaWarf.h"

#define ESPORTA extern "C" __attribute__((visibility("default")))

namespace warf {

int ApriSincLisDaAnaFormX(int utente, int idFinestra)
{
    return EseguiApertura(utente, idFinestra, AperturaWarfListino<TFormSincLisDaAna>());
}

} // namespace warf

ESPORTA int32_t ShowSincLisDaAnaFormX(int32_t utente, int32_t idFinestra)
{
    return warf::ApriSincLisDaAnaFormX(utente, idFinestra);
}
