// The exported opener of the forced first opening.
#include <cstdint>

#include "framework/entry/Apertura.h"
#include "inventory/windows/ProgDaApeForm.h"
#include "warehouse/data/DMWarf.h"

#define ESPORTA extern "C" __attribute__((visibility("default")))

namespace warf {

// "Archivio" alone, no price-list archive, the warehouse data module, the
// module's icon; modeless, registered with the host.
int ApriProgDaApeFormX(int utente, int idFinestra)
{
    AperturaFinestra a;
    a.iconaModulo = true;
    a.creaDataModule = [](TTabXForm** slot) -> TDataModuleBase* { return new TDataModuleWarf(slot); };
    a.creaFinestra = [](TDataModuleBase** slot) -> TFinestraModulo* { return new TProgDaApeForm(slot); };
    return EseguiApertura(utente, idFinestra, a);
}

} // namespace warf

ESPORTA int32_t ShowProgDaApeFormX(int32_t utente, int32_t idFinestra) { return warf::ApriProgDaApeFormX(utente, idFinestra); }
