#pragma once
// The search page of the supplier-order editor: the shared document search
// page on the order headers (ORDF), supplier side; the supplier's code is
// the header's CODICECLIENTE and its name the list's RAGSOC. The rows'
// text is not searched here. Its buttons are disabled until the editor
// enables them.
#include "documents/core/ricerche/FrameRicercheDocumento.h"

namespace warf {

class TFrameOrdFRicerche : public TFrameRicercheLista {
    Q_OBJECT
public:
    explicit TFrameOrdFRicerche(QWidget* parent = nullptr);
};

} // namespace warf
