#pragma once
// The search page of the supplier-order editor: the shared document search
// page on the order headers (ORDF), supplier side; the supplier's code is
// the header's CODICECLIENTE and its name the list's RAGSOC. The rows'
// text is not searched here. The window sets the context and the orders
// list before Inizializza.
#include "documents/core/ricerche/FrameRicercheDocumento.h"

namespace warf {

class TFrameOrdFRicerche : public TFrameRicercheDocumento {
    Q_OBJECT
public:
    explicit TFrameOrdFRicerche(QWidget* parent = nullptr);

    // Set by the editor before Inizializza.
    QPointer<plat::Query> QueryOrdF;   // the orders list (read-only display of the current order)

    TTabelleRicerca Tabelle() const override;
    void Inizializza();
};

} // namespace warf
