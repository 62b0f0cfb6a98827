#include "documents/core/editor/ProvvisorieDocumento.h"

#include "documents/core/editor/FinestreDocumenti.h"
#include "framework/ui/dialogs/Avvisi.h"

namespace warf {

void RegistraProvvisoria(const QString& nome, const QString& cosa, TApertura opera)
{
    if (Apertura(nome)) return;
    RegistraApertura(nome, [nome, cosa, opera](TRichiestaApertura& r) {
        if (opera) {
            opera(r);
            return;
        }
        Informazione(nome + QStringLiteral(": ") + cosa + QStringLiteral(" dell'ordine ID ") + r.Codice);
    });
}

void RegistraProvvisorieDocumenti()
{
    RegistraProvvisoria(FinestreDocumenti::Produz(), QString(), [](TRichiestaApertura& r) {
        Informazione(FinestreDocumenti::Produz() + QStringLiteral(": ribaltamento comanda dell'ordine ID ") + r.Codice +
                     QStringLiteral(" (tipo ") + r.Valori[QStringLiteral("Tipo")].toString() + QStringLiteral(", magazzino ") +
                     r.Valori[QStringLiteral("Magazzino")].toString() + QLatin1Char(')'));
        r.Esito = true;
    });
}

} // namespace warf
