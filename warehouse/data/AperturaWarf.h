#pragma once
// How the tool windows of the warehouse open from their exports: the window
// on a context of its own with the warehouse data module over it. Each export
// adds its own call parameters and steps to what this returns.
#include "framework/entry/Apertura.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

// The window F (constructed on the data module's slot), with the module's
// icon unless told otherwise.
template <class F>
AperturaFinestra AperturaWarf(bool iconaModulo = true)
{
    AperturaFinestra a;
    a.iconaModulo = iconaModulo;
    a.creaDataModule = [](TTabXForm** slot) -> TDataModuleBase* { return new TDataModuleWarf(slot); };
    a.creaFinestra = [](TDataModuleBase** slot) -> TFinestraModulo* { return new F(slot); };
    return a;
}

// The same, with the price-list archive ("ArchivioListino") connected too.
template <class F>
AperturaFinestra AperturaWarfListino(bool iconaModulo = true)
{
    AperturaFinestra a = AperturaWarf<F>(iconaModulo);
    a.parametri = {ParametriChiamata::ArchivioListino};
    a.connettiListino = true;
    return a;
}

// Opens F as AperturaWarf describes it, for an export with no step of its own.
template <class F>
int ApriWarf(int utente, int idFinestra)
{
    return EseguiApertura(utente, idFinestra, AperturaWarf<F>());
}

} // namespace warf
