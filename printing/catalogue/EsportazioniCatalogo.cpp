// The exported opener of the warehouse catalogue print.
#include <cstdint>

#include "framework/entry/Apertura.h"
#include "printing/catalogue/StampaCatMagForm.h"
#include "warehouse/data/DMWarf.h"

// C linkage keeps the exported name unmangled, and default visibility leaves it in the library's
// symbol table for a host to find by name.
#define ESPORTA extern "C" __attribute__((visibility("default")))

namespace warf {

// Holds no logic of its own: it describes the opening with two factories, the call parameters and
// the listino flag, then returns whatever EseguiApertura answers.
int ApriStampaCatMagFormX(int utente, int idFinestra)
{
    AperturaFinestra a;
    a.creaDataModule = [](TTabXForm** slot) -> TDataModuleBase* { return new TDataModuleWarf(slot); };
    a.creaFinestra = [](TDataModuleBase** slot) -> TFinestraModulo* { return new TStampaCatMagForm(slot); };
    a.parametri = {ParametriChiamata::ArchivioListino, ParametriChiamata::BinDir, ParametriChiamata::TempDirTabelle,
                   ParametriChiamata::PercorsoImmagini};
    a.connettiListino = true;
    return EseguiApertura(utente, idFinestra, a);
}

} // namespace warf

ESPORTA int32_t ShowStampaCatMagFormX(int32_t utente, int32_t idFinestra) { return warf::ApriStampaCatMagFormX(utente, idFinestra); }
