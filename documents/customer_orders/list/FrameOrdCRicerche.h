#pragma once
// The search page of the customer-order editor: the shared document search
// page on the order headers (ORDC) and rows (RIGHEORDC), customer side.
// The window sets the context and the orders list before Inizializza.
#include "documents/core/ricerche/FrameRicercheDocumento.h"

namespace warf {

class TFrameOrdCRicerche : public TFrameRicercheDocumento {
    Q_OBJECT
public:
    explicit TFrameOrdCRicerche(QWidget* parent = nullptr);

    // Set by the editor before Inizializza.
    QPointer<plat::Query> QueryOrdC;   // the orders list (read-only display of the current order)

    TTabelleRicerca Tabelle() const override;
    // The current-order display on QueryOrdC and QueryAux1 on the
    // context's archive and main transaction.
    void Inizializza();
};

} // namespace warf
