// The exported openers of the article tools in bulk: each opens its window
// modeless for the host on a context of its own (company archive), with the
// warehouse data module and the module's icon.
#include <cstdint>

#include "articles/bulk/BloccoArticoliForm.h"
#include "articles/bulk/DuplicaArtForm.h"
#include "articles/bulk/ElabCateneForm.h"
#include "articles/bulk/ManutMagForm.h"
#include "articles/bulk/OperazioniMassiveForm.h"
#include "warehouse/data/AperturaWarf.h"

#define ESPORTA extern "C" __attribute__((visibility("default")))

namespace warf {

int ApriOperazioniMassiveFormX(int utente, int idFinestra)
{
    AperturaFinestra a = AperturaWarf<TOperazioniMassiveForm>();
    a.parametri = {ParametriChiamata::BinDir};
    return EseguiApertura(utente, idFinestra, a);
}

int ApriDuplicaArtFormX(int utente, int idFinestra) { return ApriWarf<TDuplicaArtForm>(utente, idFinestra); }

int ApriBloccoArticoliFormX(int utente, int idFinestra)
{
    AperturaFinestra a = AperturaWarf<TBloccoArticoliForm>();
    a.parametri = {ParametriChiamata::BinDir};
    return EseguiApertura(utente, idFinestra, a);
}

// No window when the openings' diagnosis refuses.
int ApriManutMagFormX(int utente, int idFinestra)
{
    AperturaFinestra a = AperturaWarf<TManutMagForm>();
    a.diagnostica = [](TDataModuleBase* dm) { return static_cast<TDataModuleWarf*>(dm)->DiagnosticaApertureMag(); };
    return EseguiApertura(utente, idFinestra, a);
}

int ApriElabCateneFormX(int utente, int idFinestra) { return ApriWarf<TElabCateneForm>(utente, idFinestra); }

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
