// The exported opener of the reorder inquiry window, on both archives.
#include <cstdint>

#include "reorder/window/IntRioForm.h"
#include "warehouse/data/AperturaWarf.h"

#define ESPORTA extern "C" __attribute__((visibility("default")))

namespace warf {

int ApriIntRioFormX(int utente, int idFinestra)
{
    return EseguiApertura(utente, idFinestra, AperturaWarfListino<TIntRioForm>());
}

} // namespace warf

ESPORTA int32_t ShowIntRioFormX(int32_t utente, int32_t idFinestra)
{
    return warf::ApriIntRioFormX(utente, idFinestra);
}
