// The exported openers of the customer register: the host opens it
// modeless on a context of its own; the window frees its data module and
// the context when it closes.
#include <cstdint>

#include "framework/entry/Apertura.h"
#include "parties/dm/DMCliForF.h"
#include "parties/register/ClientiForm.h"

#define ESPORTA extern "C" __attribute__((visibility("default")))

namespace warf {

int ApriClientiFormX(int utente, int idFinestra)
{
    AperturaFinestra a;
    a.creaDataModule = [](TTabXForm** slot) -> TDataModuleBase* { return new TDataModuleCliForF(slot); };
    a.creaFinestra = [](TDataModuleBase** slot) -> TFinestraModulo* { return new TClientiForm(slot, nullptr, false); };
    return EseguiApertura(utente, idFinestra, a);
}

} // namespace warf

ESPORTA int32_t ShowClientiFormX(int32_t utente, int32_t idFinestra) { return warf::ApriClientiFormX(utente, idFinestra); }
