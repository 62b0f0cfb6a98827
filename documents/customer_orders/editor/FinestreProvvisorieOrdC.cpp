// Stand-ins of the windows of subsystems not built yet that the order
// commands open: each names the call it received in an information box, so
// that a user walking the order commands sees what would open. A subsystem
// that registers its own window replaces its stand-in.
#include "documents/core/editor/ProvvisorieDocumento.h"
#include "documents/customer_orders/editor/CaricatoriScadenzeOrdC.h"
#include "documents/customer_orders/editor/FinestreOrdC.h"
#include "documents/customer_orders/editor/OrdCForm.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/register/ApriFinestre.h"

namespace warf {

void RegistraFinestreProvvisorieOrdC()
{
    // The instalment loaders and window are the instalment module's own.
    RegistraCaricatoriScadenzeOrdC();
    RegistraProvvisoria(FinestreOrdC::SimulaOrdineRapido(), QStringLiteral("simulazione rapida"));
    RegistraProvvisoria(FinestreOrdC::Evadibilita(), QString::fromUtf8("evadibilità"));
    RegistraProvvisoria(FinestreOrdC::TracciaturaOrd(), QStringLiteral("tracciatura"));
    RegistraProvvisoria(FinestreOrdC::AggregaOrdCli(), QString(), [](TRichiestaApertura& r) {
        Informazione(FinestreOrdC::AggregaOrdCli() + QStringLiteral(": aggregazione dell'ordine ID ") + r.Codice +
                     (r.Modo == QLatin1String("CreateDestinazioneFissa")
                          ? QStringLiteral(" verso la linea ") + r.Valori[QStringLiteral("Linea")].toString() +
                                QStringLiteral(", tipo ") + r.Valori[QStringLiteral("TipoDocumento")].toString()
                          : QString()));
    });
}

} // namespace warf
