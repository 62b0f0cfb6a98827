/*
 * Registers two openers under FinestreOrdC names, so a caller reaches the instalment module by
 * name and exchanges data through the request alone. The first answers with the instalment amounts
 * of an order; the second runs the modal window and answers through Scelto. Neither lambda
 * captures anything.
 */
#include "documents/customer_orders/editor/CaricatoriScadenzeOrdC.h"

#include <QDate>
#include <QVariantList>

#include "accounting/instalments/DMScadPag.h"
#include "accounting/instalments/ScadPagForm.h"
#include "documents/customer_orders/editor/FinestreOrdC.h"
#include "framework/ui/register/ApriFinestre.h"
#include "framework/util/Avviso.h"

namespace warf {

void RegistraCaricatoriScadenzeOrdC()
{
    RegistraApertura(FinestreOrdC::CaricaScadCliODocumento(), [](TRichiestaApertura& r) {
        // A module of its own on the order window's context, freed here.
        TDataModuleScadPagF modulo(r.SlotContesto);
        // An absent or unreadable date gives an invalid QDate: the loader is skipped and the list
        // stays empty.
        const QDate data = r.Valori[QStringLiteral("DataDocumento")].toDate();
        ArrayOfScadenze scadenze;
        if (data.isValid())
            modulo.CaricaScadCliODocumento(data.toString(QStringLiteral("dd/MM/yyyy")),
                                           r.Valori[QStringLiteral("NDocumento")].toString(),
                                           r.Valori[QStringLiteral("Linea")].toString(), scadenze);
        // Importi is written even when nothing was loaded, so the caller finds an empty list
        // instead of a missing key.
        QVariantList importi;
        for (const TScadenza& s : scadenze) importi << s.IMPORTORATA;
        r.Valori[QStringLiteral("Importi")] = importi;
    });
    // The instalment window of an order, on the record the editor sends;
    // Scelto only after a save.
    RegistraApertura(FinestreOrdC::ScadPag(), [](TRichiestaApertura& r) {
        // Set before the kind is checked, so a refusal by exception leaves Scelto false.
        r.Scelto = false;
        const TScadPagInfo info = TScadPagInfo::DaValori(r.Valori);
        if (info.Tipo != tspOrdineCliente && info.Tipo != tspOrdineFornitore)
            throw EAvviso(QStringLiteral("Tipo di documento non previsto per le scadenze di un ordine"));
        TScadPagForm f(r.Padre, r.SlotContesto, info);
        r.Scelto = f.showModal() == plat::mrOk;
    });
}

} // namespace warf
