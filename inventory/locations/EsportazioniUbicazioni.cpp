// The exported openers of the storage locations register and of the label
// queue of the locations.
#include <cstdint>

#include "framework/entry/Apertura.h"
#include "inventory/locations/PosizioniForm.h"
#include "inventory/locations/StEtUbicazioniForm.h"
#include "warehouse/data/DMWarf.h"

// Opens the two location windows for a host that calls plain C symbols: an exported function
// passes user and window number to its opener, the opener fills an AperturaFinestra, and the int
// from EseguiApertura goes back to the host unchanged. The openers share the data module class and
// differ in window class and call parameters.
#define ESPORTA extern "C" __attribute__((visibility("default")))

namespace warf {

namespace {

template <typename Finestra>
AperturaFinestra apertura()
{
    AperturaFinestra a;
    a.iconaModulo = true;
    // Neither factory captures anything, so both still work in the copy of a that apertura
    // returns.
    a.creaDataModule = [](TTabXForm** slot) -> TDataModuleBase* { return new TDataModuleWarf(slot); };
    a.creaFinestra = [](TDataModuleBase** slot) -> TFinestraModulo* { return new Finestra(slot); };
    return a;
}

} // namespace

int ApriPosizioniFormX(int utente, int idFinestra)
{
    AperturaFinestra a = apertura<TPosizioniForm>();
    a.parametri = {ParametriChiamata::BinDir};
    return EseguiApertura(utente, idFinestra, a);
}

int ApriStEtUbicazioniFormX(int utente, int idFinestra)
{
    AperturaFinestra a = apertura<TStEtUbicazioniForm>();
    a.parametri = {ParametriChiamata::TempDirTabelle, ParametriChiamata::BinDir};
    return EseguiApertura(utente, idFinestra, a);
}

} // namespace warf

ESPORTA int32_t ShowPosizioniFormX(int32_t utente, int32_t idFinestra) { return warf::ApriPosizioniFormX(utente, idFinestra); }
ESPORTA int32_t ShowStEtUbicazioniFormX(int32_t utente, int32_t idFinestra)
{
    return warf::ApriStEtUbicazioniFormX(utente, idFinestra);
}
