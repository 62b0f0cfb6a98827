/*
 * Turns a database error raised while the data module is created into a null result, and keeps Tag
 * at 1 while the grid searches by itself.
 */
#include "framework/search/SostegniRicerche.h"

#include "framework/hooks/DataModuleAzinel.h"
#include "platform/db/Database.h"

namespace warf {

TDataModuleBase* CreaDataModuleRicerche(TTabXForm** slotContesto)
{
    try {
        return new TDataModuleAzinel(slotContesto);
    } catch (const plat::DbError&) {
        return nullptr;
    }
}

TGrigliaRicerche::TGrigliaRicerche(QWidget* parent) : TZynGrid(parent)
{
    OnInizioRicerca = [this](TZynGrid&) { Tag = 1; };
    OnFineRicerca = [this](TZynGrid&) { Tag = 0; };
}

} // namespace warf
