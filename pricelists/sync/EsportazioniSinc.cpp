// The exported opener of the price-list synchronisation: both archives
// connected, the window owning its data module and context.
#include <cstdint>

#include "framework/entry/Apertura.h"
#include "pricelists/sync/SincLisDaAnaForm.h"
#include "warehouse/data/DMWarf.h"

#define ESPORTA extern "C" __attribute__((visibility("default")))

namespace warf {

int ApriSincLisDaAnaFormX(int utente, int idFinestra)
{
    AperturaFinestra a;
    a.parametri = {ParametriChiamata::ArchivioListino};
    a.connettiListino = true;
    a.iconaModulo = true;
    a.creaDataModule = [](TTabXForm** slot) -> TDataModuleBase* { return new TDataModuleWarf(slot); };
    a.creaFinestra = [](TDataModuleBase** slot) -> TFinestraModulo* { return new TFormSincLisDaAna(slot); };
    return EseguiApertura(utente, idFinestra, a);
}

} // namespace warf

ESPORTA int32_t ShowSincLisDaAnaFormX(int32_t utente, int32_t idFinestra)
{
    return warf::ApriSincLisDaAnaFormX(utente, idFinestra);
}
