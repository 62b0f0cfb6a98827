#pragma once
// Two seams of the search window, kept in one place so that each can be
// switched when its final part is there:
// - the company data module the window creates on its context (the hooks
//   data module);
// - the list control (the framework's configurable grid).
#include <QString>

#include "framework/entry/Apertura.h"
#include "framework/ui/grid/ZynGrid.h"

namespace warf {

// The data module of the search window on the context; nullptr when the
// company archive is not connected (the window then works without one).
TDataModuleBase* CreaDataModuleRicerche(TTabXForm** slotContesto);

// The list of the search window: the configurable grid, with the flag the
// window reads while the grid runs a search of its own (Tag 1 from the
// grid's OnInizioRicerca to its OnFineRicerca).
class TGrigliaRicerche : public TZynGrid {
    Q_OBJECT
public:
    explicit TGrigliaRicerche(QWidget* parent = nullptr);
    int Tag = 0;
};

} // namespace warf
