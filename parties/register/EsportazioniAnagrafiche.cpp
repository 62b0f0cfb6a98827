// The exported openers of the customer and supplier registers: the host
// opens them modeless on a context of their own; the window frees its data
// module and the context when it closes.
#include <cstdint>

#include "framework/entry/Apertura.h"
#include "parties/dm/DMCliForF.h"
#include "parties/register/ClientiForm.h"
#include "parties/register/FornitoForm.h"

#define ESPORTA extern "C" __attribute__((visibility("default")))

namespace warf {

int ApriClientiFormX(int utente, int idFinestra)
{
    AperturaFinestra a;
    a.creaDataModule = [](TTabXForm** slot) -> TDataModuleBase* { return new TDataModuleCliForF(slot); };
    a.creaFinestra = [](TDataModuleBase** slot) -> TFinestraModulo* { return new TClientiForm(slot, nullptr, false); };
    return EseguiApertura(utente, idFinestra, a);
}

int ApriFornitoFormX(int utente, int idFinestra)
{
    AperturaFinestra a;
    a.creaDataModule = [](TTabXForm** slot) -> TDataModuleBase* { return new TDataModuleCliForF(slot); };
    a.creaFinestra = [](TDataModuleBase** slot) -> TFinestraModulo* { return new TFornitoForm(slot, nullptr, false); };
    return EseguiApertura(utente, idFinestra, a);
}

} // namespace warf

ESPORTA int32_t ShowClientiFormX(int32_t utente, int32_t idFinestra) { return warf::ApriClientiFormX(utente, idFinestra); }
ESPORTA int32_t ShowFornitoFormX(int32_t utente, int32_t idFinestra) { return warf::ApriFornitoFormX(utente, idFinestra); }
