// The exported openers of the reorder inquiry windows, on both archives.
#include <cstdint>

#include "reorder/window/IntRio2Form.h"
#include "reorder/window/IntRioForm.h"
#include "warehouse/data/AperturaWarf.h"

#define ESPORTA extern "C" __attribute__((visibility("default")))

namespace warf {

// The three openers differ in the window type they put in the AperturaFinestra; EseguiApertura
// does the opening and its int result goes back to the caller untouched.
int ApriIntRioFormX(int utente, int idFinestra)
{
    return EseguiApertura(utente, idFinestra, AperturaWarfListino<TIntRioForm>());
}

int ApriIntRioEFormX(int utente, int idFinestra)
{
    return EseguiApertura(utente, idFinestra, AperturaWarfListino<TIntRioEForm>());
}

// Modal: it returns once the window has closed.
int ApriIntRio2FormX(int utente, int idFinestra)
{
    // The opening data is taken as a local copy, so modale can be set for this window alone before
    // EseguiApertura reads it.
    AperturaFinestra a = AperturaWarfListino<TIntRio2Form>();
    a.modale = true;
    return EseguiApertura(utente, idFinestra, a);
}

} // namespace warf

// Exported with C linkage, so the symbol keeps this plain name; it only forwards to the C++
// opener.
ESPORTA int32_t ShowIntRioFormX(int32_t utente, int32_t idFinestra)
{
    return warf::ApriIntRioFormX(utente, idFinestra);
}

ESPORTA int32_t ShowIntRioEFormX(int32_t utente, int32_t idFinestra)
{
    return warf::ApriIntRioEFormX(utente, idFinestra);
}

ESPORTA int32_t ShowIntRio2FormX(int32_t utente, int32_t idFinestra)
{
    return warf::ApriIntRio2FormX(utente, idFinestra);
}
