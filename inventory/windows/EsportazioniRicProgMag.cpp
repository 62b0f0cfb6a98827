// The exported openers of the progressive recalculation, the computed
// inventories and the negative-stock adjustment windows.
#include <cstdint>

#include "framework/entry/Apertura.h"
#include "inventory/windows/InventariForm.h"
#include "inventory/windows/RettNegForm.h"
#include "inventory/windows/RicProgMagForm.h"
#include "warehouse/data/DMWarf.h"

#define ESPORTA extern "C" __attribute__((visibility("default")))

namespace warf {

namespace {

template <class F>
int apri(int utente, int idFinestra, bool conListino)
{
    AperturaFinestra a;
    a.iconaModulo = true;
    if (conListino) {
        a.parametri = {{QStringLiteral("ArchivioListino"), QStringLiteral("Directory listino")}};
        a.connettiListino = true;
    }
    a.creaDataModule = [](TTabXForm** slot) -> TDataModuleBase* { return new TDataModuleWarf(slot); };
    a.creaFinestra = [](TDataModuleBase** slot) -> TFinestraModulo* { return new F(slot); };
    return EseguiApertura(utente, idFinestra, a);
}

} // namespace

// "Archivio" alone, the company archive only.
int ApriRicProgMagFormX(int utente, int idFinestra) { return apri<TRicProgMagForm>(utente, idFinestra, false); }
int ApriRettNegFormX(int utente, int idFinestra) { return apri<TRettNegForm>(utente, idFinestra, false); }
// "Archivio" and "Directory listino", both archives connected.
int ApriInventariFormX(int utente, int idFinestra) { return apri<TInventariForm>(utente, idFinestra, true); }

} // namespace warf

ESPORTA int32_t ShowRicProgMagFormX(int32_t utente, int32_t idFinestra) { return warf::ApriRicProgMagFormX(utente, idFinestra); }
ESPORTA int32_t ShowInventariFormX(int32_t utente, int32_t idFinestra) { return warf::ApriInventariFormX(utente, idFinestra); }
ESPORTA int32_t ShowRettNegFormX(int32_t utente, int32_t idFinestra) { return warf::ApriRettNegFormX(utente, idFinestra); }
