// The exported opener of the article label window.
#include <cstdint>

#include "framework/entry/Apertura.h"
#include "printing/labels/StEtAnam2Form.h"
#include "warehouse/data/DMWarf.h"

// The unmangled, exported symbol lets a host find the opener by its plain name at run time.
#define ESPORTA extern "C" __attribute__((visibility("default")))

namespace warf {

// Only describes the window and hands the description to EseguiApertura, whose result goes back to
// the caller; the two factories build nothing until they are called.
int ApriStEtAnam2FormX(int utente, int idFinestra)
{
    AperturaFinestra a;
    a.iconaModulo = true;
    a.creaDataModule = [](TTabXForm** slot) -> TDataModuleBase* { return new TDataModuleWarf(slot); };
    a.creaFinestra = [](TDataModuleBase** slot) -> TFinestraModulo* { return new TStEtAnam2Form(slot); };
    a.parametri = {ParametriChiamata::TempDirTabelle, ParametriChiamata::BinDir, ParametriChiamata::PercorsoImmagini};
    return EseguiApertura(utente, idFinestra, a);
}

} // namespace warf

ESPORTA int32_t ShowStEtAnam2FormX(int32_t utente, int32_t idFinestra) { return warf::ApriStEtAnam2FormX(utente, idFinestra); }
