/*
 * Points the shared document search at the sales or the purchase invoices. Tabelle() builds the
 * description from Acquisto at each call, and Inizializza() keeps the two table names before
 * preparing the search on the invoice list.
 */
#include "documents/invoices/search/FrameFattureRicerche.h"

namespace warf {

TFrameFattureRicerche::TFrameFattureRicerche(QWidget* parent) : TFrameRicercheDocumento(parent)
{
    setObjectName(QStringLiteral("FrameFattureRicerche"));
}

TTabelleRicerca TFrameFattureRicerche::Tabelle() const
{
    TTabelleRicerca t;
    t.Testata = Acquisto ? QStringLiteral("FATTURECAR") : QStringLiteral("FATTURE");
    t.Righe = Acquisto ? QStringLiteral("RIGHEFATTURECAR") : QStringLiteral("RIGHE");
    t.Fornitore = Acquisto;
    // The invoice list names the party's name RAGSOC on either side.
    t.CampoRagSocLista = QStringLiteral("RAGSOC");
    t.ColonnaRighe = QStringLiteral("CODICEFATTURA");
    t.AnnullaRagSoc = true;
    return t;
}

void TFrameFattureRicerche::Inizializza()
{
    const TTabelleRicerca t = Tabelle();
    // Copied once: changing Acquisto later alters Tabelle() but not these names.
    TabellaTestata = t.Testata;
    TabellaRighe = t.Righe;
    InizializzaRicerche(QueryFatture);
    AbilitaControlli(false);
}

} // namespace warf
