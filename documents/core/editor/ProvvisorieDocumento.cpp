/*
 * Fills gaps in the registry of openers with placeholders that report the request they receive.
 */
#include "documents/core/editor/ProvvisorieDocumento.h"

#include "framework/ui/dialogs/Avvisi.h"

namespace warf {

void RegistraProvvisoria(const QString& nome, const QString& cosa, TApertura opera)
{
    if (Apertura(nome)) return;
    // The texts are captured by value because the opener outlives this call.
    RegistraApertura(nome, [nome, cosa, opera](TRichiestaApertura& r) {
        if (opera) {
            opera(r);
            return;
        }
        Informazione(nome + QStringLiteral(": ") + cosa + QStringLiteral(" dell'ordine ID ") + r.Codice);
    });
}

} // namespace warf
