/*
 * The constructor only hands the shared page its name and tables; no search logic here.
 */
#include "documents/receipts/list/FrameCorrispRicerche.h"

namespace warf {

TFrameCorrispRicerche::TFrameCorrispRicerche(QWidget* parent)
    : TFrameRicercheLista(parent, "FrameCorrispRicerche", TTabelleRicerca::Di(QStringLiteral("CORRISP"), QStringLiteral("RCORRISP")), true)
{
}

} // namespace warf
