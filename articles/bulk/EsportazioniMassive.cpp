// The exported openers of the article tools in bulk: each opens its window
// modeless for the host on a context of its own (company archive), with the
// warehouse data module and the module's icon.
#include <cstdint>

#include "articles/bulk/BloccoArticoliForm.h"
#include "articles/bulk/DuplicaArtForm.h"
#include "articles/bulk/ElabCateneForm.h"
#include "articles/bulk/ManutMagForm.h"
#include "articles/bulk/OperazioniMassiveForm.h"
#include "framework/entry/Apertura.h"
#include "warehouse/data/DMWarf.h"

#define ESPORTA extern "C" __attribute__((visibility("default")))

namespace warf {

namespace {
template <class F>
AperturaFinestra apertura()
{
    AperturaFinestra a;
    a.iconaModulo = true;
    a.creaDataModule = [](TTabXForm** slot) -> TDataModuleBase* { return new TDataModuleWarf(slot); };
    a.creaFinestra = [](TDataModuleBase** slot) -> TFinestraModulo* { return new F(slot); };
    return a;
}
} // namespace

int ApriOperazioniMassiveFormX(int utente, int idFinestra)
{
    AperturaFinestra a = apertura<TOperazioniMassiveForm>();
    a.parametri = {ParametriChiamata::BinDir};
    return EseguiApertura(utente, idFinestra, a);
}

int ApriDuplicaArtFormX(int utente, int idFinestra) { return EseguiApertura(utente, idFinestra, apertura<TDuplicaArtForm>()); }

int ApriBloccoArticoliFormX(int utente, int idFinestra)
{
    AperturaFinestra a = apertura<TBloccoArticoliForm>();
    a.parametri = {ParametriChiamata::BinDir};
    return EseguiApertura(utente, idFinestra, a);
}

// No window when the openings' diagnosis refuses.
int ApriManutMagFormX(int utente, int idFinestra)
{
    AperturaFinestra a = apertura<TManutMagForm>();
    a.diagnostica = [](TDataModuleBase* dm) { return static_cast<TDataModuleWarf*>(dm)->DiagnosticaApertureMag(); };
    return EseguiApertura(utente, idFinestra, a);
}

int ApriElabCateneFormX(int utente, int idFinestra) { return EseguiApertura(utente, idFinestra, apertura<TElabCateneForm>()); }

} // namespace warf

ESPORTA int32_t ShowOperazioniMassiveFormX(int32_t utente, int32_t idFinestra)
{
    return warf::ApriOperazioniMassiveFormX(utente, idFinestra);
}
ESPORTA int32_t ShowDuplicaArtFormX(int32_t utente, int32_t idFinestra) { return warf::ApriDuplicaArtFormX(utente, idFinestra); }
ESPORTA int32_t ShowBloccoArticoliFormX(int32_t utente, int32_t idFinestra)
{
    return warf::ApriBloccoArticoliFormX(utente, idFinestra);
}
ESPORTA int32_t ShowManutMagFormX(int32_t utente, int32_t idFinestra) { return warf::ApriManutMagFormX(utente, idFinestra); }
ESPORTA int32_t ShowElabCateneFormX(int32_t utente, int32_t idFinestra) { return warf::ApriElabCateneFormX(utente, idFinestra); }
