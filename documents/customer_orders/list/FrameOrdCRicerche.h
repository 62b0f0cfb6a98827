#pragma once
// The search page of the customer-order editor: the shared document search
// page on the order headers (ORDC) and rows (RIGHEORDC), customer side.
#include "documents/core/ricerche/FrameRicercheDocumento.h"

namespace warf {

class TFrameOrdCRicerche : public TFrameRicercheLista {
    Q_OBJECT
public:
    explicit TFrameOrdCRicerche(QWidget* parent = nullptr);
};

} // namespace warf
