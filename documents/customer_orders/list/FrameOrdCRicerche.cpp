#include "documents/customer_orders/list/FrameOrdCRicerche.h"

namespace warf {

TFrameOrdCRicerche::TFrameOrdCRicerche(QWidget* parent) : TFrameRicercheDocumento(parent)
{
    setObjectName(QStringLiteral("FrameOrdCRicerche"));
}

TTabelleRicerca TFrameOrdCRicerche::Tabelle() const
{
    return TTabelleRicerca{QStringLiteral("ORDC"), QStringLiteral("RIGHEORDC"), false};
}

void TFrameOrdCRicerche::Inizializza() { InizializzaRicerche(QueryOrdC); }

} // namespace warf
