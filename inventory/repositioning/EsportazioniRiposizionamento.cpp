// The exported openers of the repositioning window, its settings and the
// scanner inventory.
#include <cstdint>

#include "framework/entry/Apertura.h"
#include "inventory/repositioning/ImpoInventarioRiposizForm.h"
#include "inventory/repositioning/InventarioFashionForm.h"
#include "inventory/repositioning/InventarioRiposizForm.h"
#include "warehouse/data/DMWarf.h"

// C linkage keeps the exported name unmangled, so a caller can look it up by its plain name, and
// default visibility keeps it exported even if the build hides symbols.
#define ESPORTA extern "C" __attribute__((visibility("default")))

namespace warf {

namespace {

// Fills in the request but constructs nothing itself: the data module and the window come into
// being when EseguiApertura's side calls the two factories. Finestra must derive from
// TFinestraModulo and take the data module slot as its sole required argument.
template <typename Finestra>
AperturaFinestra apertura(bool listino)
{
    AperturaFinestra a;
    a.iconaModulo = true;
    a.connettiListino = listino;
    a.creaDataModule = [](TTabXForm** slot) -> TDataModuleBase* { return new TDataModuleWarf(slot); };
    a.creaFinestra = [](TDataModuleBase** slot) -> TFinestraModulo* { return new Finestra(slot); };
    return a;
}

} // namespace

int ApriInventarioRiposizFormX(int utente, int idFinestra)
{
    return EseguiApertura(utente, idFinestra, apertura<TInventarioRiposizForm>(true));
}

int ApriImpoInventarioRiposizFormX(int utente, int idFinestra)
{
    return EseguiApertura(utente, idFinestra, apertura<TImpoInventarioRiposizForm>(true));
}

int ApriInventarioFashionFormX(int utente, int idFinestra)
{
    // The scanner window passes false for connettiListino, where the two repositioning windows
    // pass true.
    return EseguiApertura(utente, idFinestra, apertura<TInventarioFashionForm>(false));
}

} // namespace warf

// The exported signature uses fixed-width integers and forwards to the namespaced opener, whose
// result is returned unchanged.
ESPORTA int32_t ShowInventarioRiposizFormX(int32_t utente, int32_t idFinestra)
{
    return warf::ApriInventarioRiposizFormX(utente, idFinestra);
}
ESPORTA int32_t ShowImpoInventarioRiposizFormX(int32_t utente, int32_t idFinestra)
{
    return warf::ApriImpoInventarioRiposizFormX(utente, idFinestra);
}
ESPORTA int32_t ShowInventarioFashionFormX(int32_t utente, int32_t idFinestra)
{
    return warf::ApriInventarioFashionFormX(utente, idFinestra);
}
