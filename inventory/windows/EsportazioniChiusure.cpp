// The exported opener of the warehouse closing window.
#include <cstdint>

#include "framework/entry/Apertura.h"
#include "inventory/windows/ChiusureForm.h"
#include "warehouse/data/DMWarf.h"

#define ESPORTA extern "C" __attribute__((visibility("default")))

namespace warf {

// "Archivio" alone, no price-list archive, the warehouse data module, the
// module's icon; modeless, registered with the host.
int ApriChiusureFormX(int utente, int idFinestra)
{
    AperturaFinestra a;
    a.iconaModulo = true;
    a.creaDataModule = [](TTabXForm** slot) -> TDataModuleBase* { return new TDataModuleWarf(slot); };
    a.creaFinestra = [](TDataModuleBase** slot) -> TFinestraModulo* { return new TChiusureForm(slot); };
    return EseguiApertura(utente, idFinestra, a);
}

} // namespace warf

ESPORTA int32_t ShowChiusureFormX(int32_t utente, int32_t idFinestra) { return warf::ApriChiusureFormX(utente, idFinestra); }
