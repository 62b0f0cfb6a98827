// The exported window opener of the warehouse settings window.
#include <cstdint>

#include "warehouse/data/AperturaWarf.h"
#include "warehouse/windows/persmag/PersMagForm.h"

#define ESPORTA extern "C" __attribute__((visibility("default")))

namespace warf {

int ApriPersMagFormX(int utente, int idFinestra)
{
    return EseguiApertura(utente, idFinestra, AperturaWarf<TPersMagForm>(false));
}

} // namespace warf

ESPORTA int32_t ShowPersMagFormX(int32_t utente, int32_t idFinestra) { return warf::ApriPersMagFormX(utente, idFinestra); }
