#include "documents/receipts/list/FrameCorrispRicerche.h"

namespace warf {

TFrameCorrispRicerche::TFrameCorrispRicerche(QWidget* parent) : TFrameRicercheDocumento(parent)
{
    setObjectName(QStringLiteral("FrameCorrispRicerche"));
}

TTabelleRicerca TFrameCorrispRicerche::Tabelle() const
{
    TTabelleRicerca t;
    t.Testata = QStringLiteral("CORRISP");
    t.Righe = QStringLiteral("RCORRISP");
    return t;
}

void TFrameCorrispRicerche::Inizializza()
{
    InizializzaRicerche(QueryCorrisp);
    AbilitaControlli(false);
}

} // namespace warf
