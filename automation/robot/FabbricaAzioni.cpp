// The action classes by type: the one place where a run's actions are made.
#include "automation/robot/AzimoAzioni12.h"
#include "automation/robot/AzimoClasses.h"

namespace warf {

std::unique_ptr<TAzimoAzione> CreaAzioneAzimo(TTabXForm** contesto, const TAzimoInfo& info)
{
    switch (info.TipoAzione) {
    case Azimo::OrdFDaOrdCVirt:
        return std::make_unique<TAzimoAzione_01>(nullptr, contesto, info);
    case Azimo::DDTCarDaOrdF:
        return std::make_unique<TAzimoAzione_02>(nullptr, contesto, info);
    default:
        return nullptr;
    }
}

} // namespace warf
