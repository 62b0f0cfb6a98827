// The exported opener of the vehicle register (the suite reaches it from
// its menu; the document editors open it through the registry of openers).
#include <cstdint>

#include "framework/entry/Apertura.h"
#include "parties/veicoli/DMAutoM.h"
#include "parties/veicoli/VeicoliMForm.h"

#define ESPORTA extern "C" __attribute__((visibility("default")))

namespace warf {

int ApriVeicoliMFormX(int utente, int idFinestra)
{
    AperturaFinestra a;
    a.parametri = {ParametriChiamata::ArchivioListino, ParametriChiamata::BinDir,
                   {QStringLiteral("TabTempDir"), QStringLiteral("Directory tabelle temporanee")}};
    a.connettiListino = true;
    a.creaDataModule = [](TTabXForm** slot) -> TDataModuleBase* { return new TDataModuleAutoM(slot); };
    a.creaFinestra = [](TDataModuleBase** slot) -> TFinestraModulo* { return new TVeicoliMForm(slot); };
    return EseguiApertura(utente, idFinestra, a);
}

} // namespace warf

ESPORTA int32_t ShowVeicoliMFormX(int32_t utente, int32_t idFinestra) { return warf::ApriVeicoliMFormX(utente, idFinestra); }
