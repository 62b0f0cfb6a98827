// The exported openers of the terminal inventory, the inquiry of the counts
// and the adjustment export files.
#include <cstdint>

#include "inventory/terminal/ExpInvSiglaForm.h"
#include "inventory/terminal/IntInventariForm.h"
#include "inventory/terminal/TermInventarioForm.h"
#include "warehouse/data/AperturaWarf.h"

#define ESPORTA extern "C" __attribute__((visibility("default")))

namespace warf {

int ApriTermInventarioFormX(int utente, int idFinestra)
{
    // Modal: the export returns when the terminal's window is closed. The
    // configuration is checked before it shows: a failure opens it on the
    // error page, whose "Ok" closes it.
    AperturaFinestra a = AperturaWarf<TTermInventarioForm>();
    a.modale = true;
    a.passoProprio = [](TFinestraModulo* w) { static_cast<TTermInventarioForm*>(w)->CheckConfigurazione(); };
    return EseguiApertura(utente, idFinestra, a);
}

int ApriIntInventariFormX(int utente, int idFinestra)
{
    AperturaFinestra a = AperturaWarf<TIntInventariForm>();
    a.parametri = {ParametriChiamata::BinDir};
    return EseguiApertura(utente, idFinestra, a);
}

int ApriExpInvSiglaFormX(int utente, int idFinestra) { return ApriWarf<TExpInvSiglaForm>(utente, idFinestra); }

} // namespace warf

ESPORTA int32_t ShowTermInventarioFormX(int32_t utente, int32_t idFinestra)
{
    return warf::ApriTermInventarioFormX(utente, idFinestra);
}
ESPORTA int32_t ShowIntInventariFormX(int32_t utente, int32_t idFinestra)
{
    return warf::ApriIntInventariFormX(utente, idFinestra);
}
ESPORTA int32_t ShowExpInvSiglaFormX(int32_t utente, int32_t idFinestra)
{
    return warf::ApriExpInvSiglaFormX(utente, idFinestra);
}
