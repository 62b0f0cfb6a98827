// The exported openers of the price-list tools: the regularisation of the
// price list and the article prices from the list. Both connect the company
// and the price-list archives and own their data module and context.
#include <cstdint>

#include "framework/entry/Apertura.h"
#include "pricelists/window/AggAnaMagDaLisForm.h"
#include "pricelists/window/RegoLisForm.h"
#include "warehouse/data/DMWarf.h"

#define ESPORTA extern "C" __attribute__((visibility("default")))

namespace warf {

namespace {

template <class F>
int apri(int utente, int idFinestra)
{
    AperturaFinestra a;
    a.parametri = {ParametriChiamata::ArchivioListino};
    a.connettiListino = true;
    a.iconaModulo = true;
    a.creaDataModule = [](TTabXForm** slot) -> TDataModuleBase* { return new TDataModuleWarf(slot); };
    a.creaFinestra = [](TDataModuleBase** slot) -> TFinestraModulo* { return new F(slot); };
    return EseguiApertura(utente, idFinestra, a);
}

} // namespace

int ApriRegoLisFormX(int utente, int idFinestra) { return apri<TRegoLisForm>(utente, idFinestra); }
int ApriAggAnaMagDaLisFormX(int utente, int idFinestra) { return apri<TFormAggAnaMagDaLis>(utente, idFinestra); }

} // namespace warf

ESPORTA int32_t ShowRegoLisFormX(int32_t utente, int32_t idFinestra) { return warf::ApriRegoLisFormX(utente, idFinestra); }
ESPORTA int32_t ShowAggAnaMagDaLisFormX(int32_t utente, int32_t idFinestra)
{
    return warf::ApriAggAnaMagDaLisFormX(utente, idFinestra);
}
