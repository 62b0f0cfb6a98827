// The action classes by type: the one place where a run's actions are made.
#include "automation/robot/AzimoClasses.h"

namespace warf {

std::unique_ptr<TAzimoAzione> CreaAzioneAzimo(TTabXForm** contesto, const TAzimoInfo& info)
{
    switch (info.TipoAzione) {
    default:
        return nullptr;
    }
}

} // namespace warf
