// The exported openers of the reorder inquiry windows, on both archives.
#include <cstdint>

#include "reorder/window/IntRioForm.h"
#include "warehouse/data/AperturaWarf.h"

#define ESPORTA extern "C" __attribute__((visibility("default")))

namespace warf {

int ApriIntRioFormX(int utente, int idFinestra)
{
    return EseguiApertura(utente, idFinestra, AperturaWarfListino<TIntRioForm>());
}

int ApriIntRioEFormX(int utente, int idFinestra)
{
    return EseguiApertura(utente, idFinestra, AperturaWarfListino<TIntRioEForm>());
}

} // namespace warf

ESPORTA int32_t ShowIntRioFormX(int32_t utente, int32_t idFinestra)
{
    return warf::ApriIntRioFormX(utente, idFinestra);
}

ESPORTA int32_t ShowIntRioEFormX(int32_t utente, int32_t idFinestra)
{
    return warf::ApriIntRioEFormX(utente, idFinestra);
}
