// The instalment loader of supplier orders, from the instalment module, and
// the stand-ins of the windows of subsystems not built yet that the order
// commands open: each names the call it received in an information box, so
// that a user walking the order commands sees what would open. A subsystem
// that registers its own window replaces its stand-in.
#include <QDate>
#include <QVariantList>

#include "accounting/instalments/DMScadPag.h"
#include "documents/core/editor/ProvvisorieDocumento.h"
#include "documents/supplier_orders/editor/FinestreOrdF.h"
#include "documents/supplier_orders/editor/OrdFForm.h"
#include "framework/ui/dialogs/Avvisi.h"

namespace warf {

void RegistraCaricatoreScadenzeOrdF()
{
    RegistraApertura(FinestreOrdF::CaricaScadForODocumento(), [](TRichiestaApertura& r) {
        // A module of its own on the order window's context, freed here.
        TDataModuleScadPagF modulo(r.SlotContesto);
        const QDate data = r.Valori[QStringLiteral("DataDocumento")].toDate();
        ArrayOfScadenze scadenze;
        if (data.isValid())
            modulo.CaricaScadForODocumento(data.toString(QStringLiteral("dd/MM/yyyy")),
                                           r.Valori[QStringLiteral("NDocumento")].toString(),
                                           r.Valori[QStringLiteral("Linea")].toString(),
                                           r.Valori[QStringLiteral("CodiceFornitore")].toString(), scadenze);
        QVariantList importi;
        for (const TScadenza& s : scadenze) importi << s.IMPORTORATA;
        r.Valori[QStringLiteral("Importi")] = importi;
    });
}

void RegistraFinestreProvvisorieOrdF()
{
    // Every window the order commands open is registered by its own
    // subsystem now; a new command without one gets its stand-in here.
}

} // namespace warf
