#include "documents/customer_orders/editor/CaricatoriScadenzeOrdC.h"

#include <QDate>
#include <QVariantList>

#include "accounting/instalments/DMScadPag.h"
#include "documents/customer_orders/editor/FinestreOrdC.h"
#include "framework/ui/register/ApriFinestre.h"

namespace warf {

void RegistraCaricatoriScadenzeOrdC()
{
    RegistraApertura(FinestreOrdC::CaricaScadCliODocumento(), [](TRichiestaApertura& r) {
        // A module of its own on the order window's context, freed here.
        TDataModuleScadPagF modulo(r.SlotContesto);
        const QDate data = r.Valori[QStringLiteral("DataDocumento")].toDate();
        ArrayOfScadenze scadenze;
        if (data.isValid())
            modulo.CaricaScadCliODocumento(data.toString(QStringLiteral("dd/MM/yyyy")),
                                           r.Valori[QStringLiteral("NDocumento")].toString(),
                                           r.Valori[QStringLiteral("Linea")].toString(), scadenze);
        QVariantList importi;
        for (const TScadenza& s : scadenze) importi << s.IMPORTORATA;
        r.Valori[QStringLiteral("Importi")] = importi;
    });
}

} // namespace warf
