// The exported opener of the register of articles kept in sizes.
#include <cstdint>

#include "articles/taglie/MagCalzForm.h"
#include "framework/entry/Apertura.h"
#include "warehouse/data/DMWarf.h"

#define ESPORTA extern "C" __attribute__((visibility("default")))

namespace warf {

int ApriMagCalzFormX(int utente, int idFinestra)
{
    AperturaFinestra a;
    a.parametri = {ParametriChiamata::ArchivioListino, ParametriChiamata::TempDirFile, ParametriChiamata::BinDir,
                   ParametriChiamata::PercorsoImmagini, ParametriChiamata::PercorsoImmagini2};
    a.connettiListino = true;
    a.creaDataModule = [](TTabXForm** slot) -> TDataModuleBase* { return new TDataModuleWarf(slot); };
    // A warehouse the opening checks refuse opens no window.
    a.diagnostica = [](TDataModuleBase* dm) { return static_cast<TDataModuleWarf*>(dm)->DiagnosticaApertureMag(); };
    a.creaFinestra = [](TDataModuleBase** slot) -> TFinestraModulo* { return new TMagCalzForm(slot); };
    return EseguiApertura(utente, idFinestra, a);
}

} // namespace warf

ESPORTA int32_t ShowMagCalzFormX(int32_t utente, int32_t idFinestra) { return warf::ApriMagCalzFormX(utente, idFinestra); }
