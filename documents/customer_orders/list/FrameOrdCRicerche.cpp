/*
 * The constructor hands the shared page the order header and row tables it searches.
 */
#include "documents/customer_orders/list/FrameOrdCRicerche.h"

namespace warf {

TFrameOrdCRicerche::TFrameOrdCRicerche(QWidget* parent)
    : TFrameRicercheLista(parent, "FrameOrdCRicerche", TTabelleRicerca::Di(QStringLiteral("ORDC"), QStringLiteral("RIGHEORDC")), false)
{
}

} // namespace warf
