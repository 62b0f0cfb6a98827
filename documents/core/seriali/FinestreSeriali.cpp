/*
 * Hands the documents module to a serial window inside the generic request and recovers it there
 * by dynamic cast.
 */
#include "documents/core/seriali/FinestreSeriali.h"

#include "documents/core/lert/DMLert.h"

namespace warf {

TRichiestaSeriali::TRichiestaSeriali(QWidget* padre, TDataModuleLert& dm) : modulo_(&dm)
{
    SlotContesto = dm.SlotContesto;
    // Points into this object, so a copy would refer to the original's member.
    SlotModulo = &modulo_;
    Padre = padre;
}

TDataModuleLert& ModuloSeriali(const TRichiestaApertura& r)
{
    auto* dm = r.SlotModulo && *r.SlotModulo ? dynamic_cast<TDataModuleLert*>(*r.SlotModulo) : nullptr;
    if (!dm) throw ErroreDocumento(QStringLiteral("Finestra dei seriali aperta senza il modulo documenti"));
    return *dm;
}

} // namespace warf
