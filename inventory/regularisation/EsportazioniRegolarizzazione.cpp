// The exported openers of the regularisation window (both modes) and of the
// search window of the articles without image.
#include <cstdint>

#include "framework/entry/Apertura.h"
#include "inventory/regularisation/ImmaginiForm.h"
#include "inventory/regularisation/RegoMagForm.h"
#include "warehouse/data/DMWarf.h"

// C linkage keeps the plain function name in the symbol table, and default visibility keeps it
// exported even in a library built with hidden symbols; a caller that looks the function up by
// name needs both.
#define ESPORTA extern "C" __attribute__((visibility("default")))

namespace warf {

namespace {

// Holds what both windows share; each opener takes its own copy and adds creaFinestra before
// handing it to EseguiApertura.
AperturaFinestra apertura()
{
    AperturaFinestra a;
    a.iconaModulo = true;
    a.parametri = {ParametriChiamata::PercorsoImmagini, ParametriChiamata::PercorsoImmagini2, ParametriChiamata::BinDir,
                   ParametriChiamata::DirectoryLavoro};
    a.creaDataModule = [](TTabXForm** slot) -> TDataModuleBase* { return new TDataModuleWarf(slot); };
    return a;
}

} // namespace

int ApriRegoMagFormX(int utente, int idFinestra, ModoRegoMag modo)
{
    AperturaFinestra a = apertura();
    a.creaFinestra = [](TDataModuleBase** slot) -> TFinestraModulo* { return new TRegoMagForm(slot); };
    // The cast relies on creaFinestra above making a TRegoMagForm, so the two lambdas must change
    // together. The mode is captured by value and does not depend on this call's stack.
    a.passoProprio = [modo](TFinestraModulo* f) { static_cast<TRegoMagForm*>(f)->ApplicaModo(modo); };
    return EseguiApertura(utente, idFinestra, a);
}

int ApriTrovaArtNoImgFormX(int utente, int idFinestra)
{
    AperturaFinestra a = apertura();
    a.creaFinestra = [](TDataModuleBase** slot) -> TFinestraModulo* { return new TTrovaArticoliSenzaImmagineForm(slot); };
    return EseguiApertura(utente, idFinestra, a);
}

} // namespace warf

ESPORTA int32_t ShowRegoMagFormX(int32_t utente, int32_t idFinestra)
{
    return warf::ApriRegoMagFormX(utente, idFinestra, warf::ModoRegoMag::Completo);
}
ESPORTA int32_t ShowArticoliSenzaImgFormX(int32_t utente, int32_t idFinestra)
{
    // Opens the same window class as ShowRegoMagFormX, differing only in the mode applied.
    return warf::ApriRegoMagFormX(utente, idFinestra, warf::ModoRegoMag::SoloImmagini);
}
ESPORTA int32_t ShowTrovaArtNoImgFormX(int32_t utente, int32_t idFinestra)
{
    return warf::ApriTrovaArtNoImgFormX(utente, idFinestra);
}
