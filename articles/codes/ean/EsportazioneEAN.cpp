// The exported opener of the EAN-13 code assignment window.
#include <cstdint>

#include "articles/codes/ean/GeneraCod3EANForm.h"
#include "framework/entry/Apertura.h"
#include "warehouse/data/DMWarf.h"

// The C linkage keeps the exported name unmangled and the default visibility keeps it in the
// library's symbol table, so it can be looked up by name.
#define ESPORTA extern "C" __attribute__((visibility("default")))

namespace warf {

int ApriGenEANCod3FormX(int utente, int idFinestra)
{
    AperturaFinestra a;
    a.iconaModulo = true;
    // DM() in the window casts to TDataModuleWarf without a check, so the data module made here
    // must be of that class.
    a.creaDataModule = [](TTabXForm** slot) -> TDataModuleBase* { return new TDataModuleWarf(slot); };
    a.creaFinestra = [](TDataModuleBase** slot) -> TFinestraModulo* { return new TGeneraCod3EANForm(slot); };
    a.parametri = {ParametriChiamata::TempDirFile, ParametriChiamata::BinDir};
    return EseguiApertura(utente, idFinestra, a);
}

} // namespace warf

ESPORTA int32_t ShowGenEANCod3FormX(int32_t utente, int32_t idFinestra) { return warf::ApriGenEANCod3FormX(utente, idFinestra); }
