/*
 * Gathers what the shared kit explosion needs and starts it on the current order row. Article,
 * quantity and date come from the frame's fields, customer, agent and VAT code from the loaded
 * order, and prices and article look-ups from callbacks into the frame's article object.
 */
#include "documents/customer_orders/rows/DistintaOrdC.h"

#include "documents/core/rows/ArticoloRiga.h"
#include "documents/core/rows/RigheKit.h"
#include "documents/customer_orders/rows/FrameOrdCTestoEdit.h"
#include "documents/customer_orders/rows/RicercheRigheOrdC.h"
#include "platform/ui/DBControls.h"

namespace warf {

bool CercaDistinta(TFrameOrdCTestoEdit& f)
{
    TTestoOrdC* t = f.Testo();
    TArticoloRiga* articolo = f.ArticoloRiga();
    if (!t || !articolo || !f.Ricerche() || f.SolaLettura || t->RigheTrattenute) return false;
    TKitDaEditore e = KitDaCampi(f.ModuloDocumenti, f, QStringLiteral("DisabilitaDistinteOrdini"), *f.EditCodiceArticolo,
                                 *f.EditEstCod, *f.EditQuantita, *f.EditDataDoc, t->CodiceCliente, t->AgenteTestata,
                                 t->CodIvaForzato);
    // The callbacks hold the raw article pointer, so they are valid just as long as the frame's
    // article object; e is a local whose last use is the call at the end.
    e.PrezzoFascia = [articolo](const QString& fascia, const QString& codice, const QString& estensione,
                                const QString& quantita, const QString& agente) {
        return articolo->PrezzoArticoloFascie(fascia, codice, estensione, quantita, agente);
    };
    // The order's components keep their bill prices, the last one takes the rest.
    e.Ripartizione = distinta::TRipartizioneKit::RestoAllUltimo;
    e.AgganciaPerCodice = [articolo](const QString& codice, const QString& estensione) {
        return articolo->AgganciaArticoloByCodice(codice, estensione);
    };
    // The order's row writer, whose article fill follows the row written.
    e.Scrittura = f.Ricerche()->Scrittura();
    return EsplodiKitRigaCorrente(e);
}

} // namespace warf
