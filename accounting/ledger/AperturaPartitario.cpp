/*
 * Registers an opener that shows the journal window modally on an account's ledger, provided the
 * ledger could be loaded.
 */
#include "accounting/ledger/AperturaPartitario.h"

#include "accounting/journal/PartitaForm.h"
#include "framework/ui/register/ApriFinestre.h"

namespace warf {

void RegistraAperturaPartitario()
{
    RegistraApertura(Finestre::PartitaForm, [](TRichiestaApertura& r) {
        // Set first, so an early return reports failure.
        r.Esito = false;
        if (r.Modo != QStringLiteral("CaricaPartitario") || !r.SlotContesto) return;
        TPartitaForm finestra(r.Padre, r.SlotContesto);
        r.Esito = finestra.CaricaPartitario(r.Codice);
        if (r.Esito) finestra.showModal();
    });
}

} // namespace warf
