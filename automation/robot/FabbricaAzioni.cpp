// The action classes by type: the one place where a run's actions are made.
#include "automation/robot/AzimoAzioni12.h"
#include "automation/robot/AzimoClasses.h"
#include "automation/robot/TAzimoAzione_03.h"
#include "automation/robot/TAzimoAzione_04.h"
#include "automation/robot/TAzimoAzione_05.h"

namespace warf {

// The QObject owner is passed as null, so the returned unique_ptr alone decides how long the
// action lives; with a parent as well, the parent could delete it first.
std::unique_ptr<TAzimoAzione> CreaAzioneAzimo(TTabXForm** contesto, const TAzimoInfo& info)
{
    switch (info.TipoAzione) {
    case Azimo::OrdFDaOrdCVirt:
        return std::make_unique<TAzimoAzione_01>(nullptr, contesto, info);
    case Azimo::DDTCarDaOrdF:
        return std::make_unique<TAzimoAzione_02>(nullptr, contesto, info);
    case Azimo::OrdCVirtDaDDT:
        return std::make_unique<TAzimoAzione_03>(nullptr, contesto, info);
    case Azimo::OrdProdDaOrdCVirt:
        return std::make_unique<TAzimoAzione_04>(nullptr, contesto, info);
    case Azimo::DDTDaOrdProd:
        return std::make_unique<TAzimoAzione_05>(nullptr, contesto, info);
    // A type without a class here gives a null pointer instead of an error, so the result has to
    // be tested before use.
    default:
        return nullptr;
    }
}

} // namespace warf
