/*
 * Holds the one factory through which the label subsystem supplies its printer object, so that the
 * warehouse windows need no knowledge of the concrete class.
 */
#include "warehouse/windows/etichette/StampanteEtichette.h"

namespace warf {

namespace {
TCreaStampanteEtichette& registrata()
{
    // Built at the first call, so a registration made during static initialisation finds it ready
    // whatever the order of the source files.
    static TCreaStampanteEtichette crea;
    return crea;
}
} // namespace

void RegistraStampanteEtichette(TCreaStampanteEtichette crea) { registrata() = std::move(crea); }

TStampanteEtichetteArticolo* CreaStampanteEtichette(QObject* owner, TDataModuleWarf* dm)
{
    return registrata() ? registrata()(owner, dm) : nullptr;
}

} // namespace warf
