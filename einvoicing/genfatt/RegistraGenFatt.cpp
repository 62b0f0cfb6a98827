/*
 * Stores an opener that checks the data module and the user's rights, then runs the window modally
 * and answers through the request.
 */
#include "einvoicing/genfatt/RegistraGenFatt.h"

#include "documents/core/lert/DMLert.h"
#include "documents/invoices/editor/FinestreFatture.h"
#include "einvoicing/genfatt/GenFattForm.h"
#include "framework/context/DirittiUtente.h"
#include "framework/ui/register/ApriFinestre.h"

namespace warf {

void RegistraGenFatt()
{
    RegistraApertura(FinestreFatture::GenFatt(), [](TRichiestaApertura& r) {
        auto* dm = r.SlotModulo ? dynamic_cast<TDataModuleLert*>(*r.SlotModulo) : nullptr;
        // A null slot or a module of another type ends here, leaving Scelto as the caller set it.
        if (!dm) return;
        // The opening already writes the notes' invoice types.
        if (!VerificaModifica(DirittiUtente(dm->Contesto()))) return;
        auto it = r.Valori.find(QStringLiteral("Acquisto"));
        // Without an Acquisto value the window opens for sales.
        const bool acquisto = it != r.Valori.end() && it->second.toBool();
        TGenFattForm f(r.Padre, dm, acquisto, r.Codice);
        r.Scelto = f.showModal() == 1;
    });
}

} // namespace warf
