// The exported opener of the portal order window, on the company archive.
#include <cstdint>

#include "channels/portal/OrdiniPortale.h"
#include "documents/core/lert/DMLert.h"

#define ESPORTA extern "C" __attribute__((visibility("default")))

namespace warf {

int ApriOrdiniPortaleFormX(int utente, int idFinestra)
{
    AperturaFinestra a;
    a.creaDataModule = [](TTabXForm** slot) -> TDataModuleBase* { return new TDataModuleLert(slot); };
    a.creaFinestra = [](TDataModuleBase** slot) -> TFinestraModulo* { return new TOrdiniPortaleForm(slot); };
    return EseguiApertura(utente, idFinestra, a);
}

} // namespace warf

ESPORTA int32_t ShowOrdiniPortaleFormX(int32_t utente, int32_t idFinestra)
{
    return warf::ApriOrdiniPortaleFormX(utente, idFinestra);
}
