// The exported openers of the price-list tools: the regularisation of the
// price list and the article prices from the list. Both connect the company
// and the price-list archives and own their data module and context.
#include <cstdint>

#include "pricelists/window/AggAnaMagDaLisForm.h"
#include "pricelists/window/RegoLisForm.h"
#include "warehouse/data/AperturaWarf.h"

#define ESPORTA extern "C" __attribute__((visibility("default")))

namespace warf {

int ApriRegoLisFormX(int utente, int idFinestra)
{
    return EseguiApertura(utente, idFinestra, AperturaWarfListino<TRegoLisForm>());
}
int ApriAggAnaMagDaLisFormX(int utente, int idFinestra)
{
    return EseguiApertura(utente, idFinestra, AperturaWarfListino<TFormAggAnaMagDaLis>());
}

} // namespace warf

ESPORTA int32_t ShowRegoLisFormX(int32_t utente, int32_t idFinestra) { return warf::ApriRegoLisFormX(utente, idFinestra); }
ESPORTA int32_t ShowAggAnaMagDaLisFormX(int32_t utente, int32_t idFinestra)
{
    return warf::ApriAggAnaMagDaLisFormX(utente, idFinestra);
}
