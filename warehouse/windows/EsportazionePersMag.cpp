// The exported window opener of the warehouse settings window.
#include <cstdint>

#include "framework/entry/Apertura.h"
#include "warehouse/data/DMWarf.h"
#include "warehouse/windows/persmag/PersMagForm.h"

#define ESPORTA extern "C" __attribute__((visibility("default")))

namespace warf {

int ApriPersMagFormX(int utente, int idFinestra)
{
    AperturaFinestra a;
    a.creaDataModule = [](TTabXForm** slot) -> TDataModuleBase* { return new TDataModuleWarf(slot); };
    a.creaFinestra = [](TDataModuleBase** slot) -> TFinestraModulo* { return new TPersMagForm(slot); };
    return EseguiApertura(utente, idFinestra, a);
}

} // namespace warf

ESPORTA int32_t ShowPersMagFormX(int32_t utente, int32_t idFinestra) { return warf::ApriPersMagFormX(utente, idFinestra); }
