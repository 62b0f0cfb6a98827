#pragma once
// The hidden timed receiver of web orders that the customer-order window
// creates at its start and frees when it closes. The web channels fill it
// in: they register a factory, and every order window then gets one of
// theirs. Without a registered factory the window gets a receiver that
// never starts (InizioRicezioneWeb answers false) and receives nothing.
#include <QDate>
#include <QString>
#include <functional>
#include <memory>

#include "documents/core/web/RicezioneWeb.h"

class QWidget;

namespace warf {

class TDataModuleLert;

// The shared receiver's state and timer (documents/core/web): where
// received orders go are the user's settings "WEBLINEAORDINI" and
// "WEBTIPOORDINI"; InizioRicezioneWeb is true when the destination line and
// type exist and the timed reception has started; FineRicezioneWeb stops
// the timer and releases the reception's semaphore.
class TOrdiniWebForm : public TRicezioneWebForm {
public:
    // Receives again the single web order of that number and date into the
    // order `id`; false when it was not received.
    virtual bool RicezioneWebSingolo(const QString& id, const QString& numeroWeb, const QDate& dataWeb) = 0;
};

// Makes a receiver owned by the caller, on the window and the window's
// documents data module.
using TFabbricaOrdiniWeb = std::function<std::unique_ptr<TOrdiniWebForm>(QWidget* owner, TDataModuleLert* modulo)>;

// Sets (or, with an empty function, removes) the factory of the receivers.
void RegistraOrdiniWeb(TFabbricaOrdiniWeb fabbrica);

// A receiver from the registered factory; without one (or when it makes
// none) the receiver that never starts (it says so when asked to start).
// Never null.
std::unique_ptr<TOrdiniWebForm> CreaOrdiniWeb(QWidget* owner, TDataModuleLert* modulo);

// The exporter of orders to a customer's e-commerce database, in the
// registry of openers (framework/ui/register/ApriFinestre.h): Codice is the
// order ID; Esito true when the order was exported. The opener shows its own
// failures (or raises: the caller shows the error's text).
namespace Finestre {
inline const QString EsportaWebLunaro = QStringLiteral("TEsportaWebLunaro");
} // namespace Finestre

} // namespace warf
