#pragma once
// The search page of the receipt editor: the shared document search page
// on the receipt headers (CORRISP) and their rows (RCORRISP), customer
// side. The window sets the context and the receipts list before
// Inizializza.
#include "documents/core/ricerche/FrameRicercheDocumento.h"

namespace warf {

class TFrameCorrispRicerche : public TFrameRicercheDocumento {
    Q_OBJECT
public:
    explicit TFrameCorrispRicerche(QWidget* parent = nullptr);

    // Set by the editor before Inizializza.
    QPointer<plat::Query> QueryCorrisp;   // the receipts list (read-only display of the current receipt)

    TTabelleRicerca Tabelle() const override;
    void Inizializza();
};

} // namespace warf
