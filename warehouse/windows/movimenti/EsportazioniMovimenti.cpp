// The exported openers of the stock and order movement windows.
#include <cstdint>

#include "framework/context/TabXForm.h"
#include "warehouse/data/AperturaWarf.h"
#include "warehouse/windows/movimenti/MovMagForm.h"
#include "warehouse/windows/movimenti/MovOrdForm.h"

#define ESPORTA extern "C" __attribute__((visibility("default")))

namespace warf {

bool ProfiloModificaMovimenti(int profilo) { return DirittiDaProfilo(profilo).ModificaMovimenti(); }

int ApriMovMagFormX(int utente, int idFinestra)
{
    AperturaFinestra a = AperturaWarfListino<TMovMagForm>(false);
    return EseguiApertura(utente, idFinestra, a);
}

// Only "Archivio" is registered; any profile above 100 browses only.
int ApriMovOrdFormX(int utente, int idFinestra)
{
    AperturaFinestra a = AperturaWarf<TMovOrdForm>(false);
    return EseguiApertura(utente, idFinestra, a);
}

} // namespace warf

ESPORTA int32_t ShowMovMagFormX(int32_t utente, int32_t idFinestra) { return warf::ApriMovMagFormX(utente, idFinestra); }
ESPORTA int32_t ShowMovOrdFormX(int32_t utente, int32_t idFinestra) { return warf::ApriMovOrdFormX(utente, idFinestra); }
