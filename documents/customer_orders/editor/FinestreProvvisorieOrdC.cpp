// Stand-ins of the windows of subsystems not built yet that the order
// commands open: each names the call it received in an information box, so
// that a user walking the order commands sees what would open. A subsystem
// that registers its own window replaces its stand-in.
#include "documents/customer_orders/editor/CaricatoriScadenzeOrdC.h"
#include "documents/customer_orders/editor/FinestreOrdC.h"
#include "documents/customer_orders/editor/OrdCForm.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/register/ApriFinestre.h"

namespace warf {

namespace {

void provvisoria(const QString& nome, const QString& cosa, TApertura extra = {})
{
    if (Apertura(nome)) return;
    RegistraApertura(nome, [nome, cosa, extra](TRichiestaApertura& r) {
        if (extra) {
            extra(r);
            return;
        }
        Informazione(nome + QStringLiteral(": ") + cosa + QStringLiteral(" dell'ordine ID ") + r.Codice);
    });
}

} // namespace

void RegistraFinestreProvvisorieOrdC()
{
    // The instalment loaders and window are the instalment module's own.
    RegistraCaricatoriScadenzeOrdC();
    provvisoria(FinestreOrdC::SimulaOrdineRapido(), QStringLiteral("simulazione rapida"));
    provvisoria(FinestreOrdC::LancioTuvo(), QStringLiteral("unità di lavorazione"));
    provvisoria(FinestreOrdC::LancioQ9(), QStringLiteral("lancio dei kit"));
    provvisoria(FinestreOrdC::Produz(), QString(), [](TRichiestaApertura& r) {
        Informazione(FinestreOrdC::Produz() + QStringLiteral(": ribaltamento comanda dell'ordine ID ") + r.Codice +
                     QStringLiteral(" (tipo ") + r.Valori[QStringLiteral("Tipo")].toString() + QStringLiteral(", magazzino ") +
                     r.Valori[QStringLiteral("Magazzino")].toString() + QLatin1Char(')'));
        r.Esito = true;
    });
    provvisoria(FinestreOrdC::StOrdC(), QString(), [](TRichiestaApertura& r) {
        Informazione(FinestreOrdC::StOrdC() +
                     (r.Modo == QLatin1String("Stampa")
                          ? QStringLiteral(": stampa diretta in ") + r.Valori[QStringLiteral("NCopie")].toString() +
                                QStringLiteral(" copie")
                          : QStringLiteral(": stampa interattiva")) +
                     QStringLiteral(" dell'ordine ID ") + r.Codice);
    });
    provvisoria(FinestreOrdC::StEticDocOrdC(), QStringLiteral("etichette articoli"));
    provvisoria(FinestreOrdC::Evadibilita(), QString::fromUtf8("evadibilità"));
    provvisoria(FinestreOrdC::TracciaturaOrd(), QStringLiteral("tracciatura"));
    provvisoria(FinestreOrdC::AggregaOrdCli(), QString(), [](TRichiestaApertura& r) {
        Informazione(FinestreOrdC::AggregaOrdCli() + QStringLiteral(": aggregazione dell'ordine ID ") + r.Codice +
                     (r.Modo == QLatin1String("CreateDestinazioneFissa")
                          ? QStringLiteral(" verso la linea ") + r.Valori[QStringLiteral("Linea")].toString() +
                                QStringLiteral(", tipo ") + r.Valori[QStringLiteral("TipoDocumento")].toString()
                          : QString()));
    });
    provvisoria(FinestreOrdC::RimozioneDatiBox(), QString(), [](TRichiestaApertura& r) {
        if (r.Modo == QLatin1String("Mostra"))
            Informazione(FinestreOrdC::RimozioneDatiBox() + QStringLiteral(": dati box dell'ordine ID ") + r.Codice);
        r.Scelto = false;
    });
}

} // namespace warf
