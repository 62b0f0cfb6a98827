#include "documents/supplier_orders/list/FrameOrdFRicerche.h"

namespace warf {

TFrameOrdFRicerche::TFrameOrdFRicerche(QWidget* parent) : TFrameRicercheDocumento(parent)
{
    setObjectName(QStringLiteral("FrameOrdFRicerche"));
    EditCodiceCliente->setObjectName(QStringLiteral("EditCodiceFornitore"));
}

TTabelleRicerca TFrameOrdFRicerche::Tabelle() const
{
    TTabelleRicerca t{QStringLiteral("ORDF"), QStringLiteral("RIGHEORDF"), true};
    t.ColonnaCodiceTestata = QStringLiteral("CODICECLIENTE");
    t.CampoRagSocLista = QStringLiteral("RAGSOC");
    t.TestoRighe = false;
    return t;
}

void TFrameOrdFRicerche::Inizializza()
{
    InizializzaRicerche(QueryOrdF);
    AbilitaControlli(false);
}

} // namespace warf
