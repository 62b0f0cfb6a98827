// The exported opener of the serial opening of a new year, on both archives.
#include <cstdint>

#include "inventory/openings/AperturaSerialiForm.h"
#include "warehouse/data/AperturaWarf.h"

#define ESPORTA extern "C" __attribute__((visibility("default")))

namespace warf {

int ApriAperturaSerialiFormX(int utente, int idFinestra)
{
    return EseguiApertura(utente, idFinestra, AperturaWarfListino<TAperturaSerialiForm>());
}

} // namespace warf

ESPORTA int32_t ShowAperturaSerialiFormX(int32_t utente, int32_t idFinestra)
{
    return warf::ApriAperturaSerialiFormX(utente, idFinestra);
}
