/*
 * Links the order editor's two launch requests to code that builds the form on the stack and
 * returns once it is closed.
 */
#include "production/lavorazioni/FinestreLavorazioni.h"

#include <memory>
#include <stdexcept>

#include "documents/core/lert/DMLert.h"
#include "documents/customer_orders/editor/FinestreOrdC.h"
#include "framework/ui/register/ApriFinestre.h"
#include "production/lavorazioni/LancioQ9Form.h"
#include "production/lavorazioni/LancioTuvoForm.h"

namespace warf {

void RegistraLavorazioniOrdine()
{
    RegistraApertura(FinestreOrdC::LancioQ9(), [](TRichiestaApertura& r) {
        if (!r.SlotContesto || !*r.SlotContesto) throw std::runtime_error("Lancio ordine: contesto mancante");
        TLancioQ9Form f(r.Padre, *r.SlotContesto, r.Codice);
        f.showModal();
    });
    RegistraApertura(FinestreOrdC::LancioTuvo(), [](TRichiestaApertura& r) {
        auto* dm = r.SlotModulo ? dynamic_cast<TDataModuleLert*>(*r.SlotModulo) : nullptr;
        std::unique_ptr<TDataModuleLert> proprio;
        // Without an order module, or with one of another type, a module is created here from the
        // context slot. It is declared before the form, which refers to it, so that it is
        // destroyed after the form.
        if (!dm) {
            if (!r.SlotContesto) throw std::runtime_error(QString::fromUtf8("Unità lavorazione: contesto mancante").toStdString());
            proprio = std::make_unique<TDataModuleLert>(r.SlotContesto);
            dm = proprio.get();
        }
        TLancioTuvoForm f(r.Padre, *dm, r.Codice);
        f.showModal();
    });
}

} // namespace warf
