/*
 * Configures the shared search page for supplier orders, naming the header and row tables and the
 * supplier columns, and leaving out the search in the rows' text.
 */
#include "documents/supplier_orders/list/FrameOrdFRicerche.h"

namespace warf {

namespace {

TTabelleRicerca tabelle()
{
    TTabelleRicerca t{QStringLiteral("ORDF"), QStringLiteral("RIGHEORDF"), true};
    t.ColonnaCodiceTestata = QStringLiteral("CODICECLIENTE");
    t.CampoRagSocLista = QStringLiteral("RAGSOC");
    t.TestoRighe = false;
    return t;
}

} // namespace

TFrameOrdFRicerche::TFrameOrdFRicerche(QWidget* parent) : TFrameRicercheLista(parent, "FrameOrdFRicerche", tabelle(), true) {}

} // namespace warf
