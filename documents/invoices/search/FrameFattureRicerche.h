#pragma once
// The search page of the invoice editor: the shared document search page
// on the sales invoices (FATTURE, rows RIGHE, customer side) or on the
// purchase invoices (FATTURECAR, rows RIGHEFATTURECAR, supplier side), the
// rows linked by CODICEFATTURA. Cancelling the criteria empties the name
// too. The window sets the context, the mode and the invoice list before
// Inizializza and handles the four command buttons itself.
#include "documents/core/ricerche/FrameRicercheDocumento.h"

namespace warf {

class TDataModuleLert;

class TFrameFattureRicerche : public TFrameRicercheDocumento {
    Q_OBJECT
public:
    explicit TFrameFattureRicerche(QWidget* parent = nullptr);

    // Set by the window before Inizializza.
    TDataModuleLert* ModuloDoc = nullptr;
    bool Acquisto = false;
    QPointer<plat::Query> QueryFatture;   // the invoice list (read-only display of the current invoice)

    // Set by Inizializza.
    QString TabellaTestata, TabellaRighe;

    TTabelleRicerca Tabelle() const override;
    // Table names by the mode; the current-invoice display on QueryFatture
    // and QueryAux1 on the context's archive and main transaction.
    void Inizializza();
};

} // namespace warf
