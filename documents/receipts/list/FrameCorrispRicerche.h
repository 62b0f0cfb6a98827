#pragma once
// The search page of the receipt editor: the shared document search page
// on the receipt headers (CORRISP) and their rows (RCORRISP), customer
// side, its buttons disabled until the editor enables them.
#include "documents/core/ricerche/FrameRicercheDocumento.h"

namespace warf {

class TFrameCorrispRicerche : public TFrameRicercheLista {
    Q_OBJECT
public:
    explicit TFrameCorrispRicerche(QWidget* parent = nullptr);
};

} // namespace warf
