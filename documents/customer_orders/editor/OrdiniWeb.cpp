/*
 * Keeps a single factory for the whole program and asks it for a receiver each time a window needs
 * one. When the factory is unset or returns null, a local receiver that refuses to start takes its
 * place, so the caller can use the result without testing it.
 */
#include "documents/customer_orders/editor/OrdiniWeb.h"

#include "framework/ui/dialogs/Avvisi.h"

namespace warf {

namespace {

TFabbricaOrdiniWeb& fabbrica()
{
    // Built at the first call, so a registration made while other files' globals are still being
    // initialised finds it already constructed.
    static TFabbricaOrdiniWeb f;
    return f;
}

// The receiver while the web channels have registered none.
class TOrdiniWebAssente : public TOrdiniWebForm {
public:
    bool InizioRicezioneWeb() override
    {
        RicezioneAttiva = false;
        Avviso(QStringLiteral("La ricezione temporizzata degli ordini web non è disponibile in questa installazione.\r"
                              "Rivolgersi all'assistenza per attivare il canale web."));
        return false;
    }
    void FineRicezioneWeb() override { RicezioneAttiva = false; }
    bool RicezioneWebSingolo(const QString&, const QString&, const QDate&) override { return false; }
};

} // namespace

void RegistraOrdiniWeb(TFabbricaOrdiniWeb f) { fabbrica() = std::move(f); }

std::unique_ptr<TOrdiniWebForm> CreaOrdiniWeb(QWidget* owner, TDataModuleLert* modulo)
{
    std::unique_ptr<TOrdiniWebForm> r;
    if (fabbrica()) r = fabbrica()(owner, modulo);
    if (!r) r = std::make_unique<TOrdiniWebAssente>();
    return r;
}

} // namespace warf
