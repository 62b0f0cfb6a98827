// The kit typed on an invoice row exploded into its component rows through
// the row core's explosion, with the invoice's own row writer.
#include "documents/core/rows/ArticoloRiga.h"
#include "documents/core/rows/RigheKit.h"
#include "documents/invoices/rows/FrameFattureTestoEdit.h"
#include "platform/ui/DBControls.h"

namespace warf {

bool TFrameFattureTestoEdit::CercaDistinta()
{
    if (!testo_ || !articolo_ || TestoSolaLettura || testo_->RigheTrattenute) return false;
    TKitDaEditore e = KitDaCampi(ModuloDoc, *this, QString(), *EditCodiceArticolo, *EditEstCod, *EditQuantita, *EditDataDoc,
                                 testo_->Testata.CodiceCliFor, testo_->AgenteCliente, testo_->CodIvaDocumento);
    e.PrezzoFascia = [this](const QString& fascia, const QString& codice, const QString& estensione,
                            const QString& quantita, const QString& agente) {
        return PrezzoArticoloFascie(fascia, codice, estensione, quantita, agente);
    };
    // The components carry the kit's discount on their bill prices; the
    // last one takes the rounding, so that they add up to the kit price.
    e.Ripartizione = distinta::TRipartizioneKit::Proporzionale;
    e.AgganciaPerCodice = [this](const QString& codice, const QString& estensione) {
        return AgganciaArticoloScritto(codice, estensione);
    };
    e.Scrittura = ScritturaRighe();
    return EsplodiKitRigaCorrente(e);
}

long double TFrameFattureTestoEdit::PrezzoArticoloFascie(const QString& fascia, const QString& codice,
                                                         const QString& estensione, const QString& quantita,
                                                         const QString& agente)
{
    return articolo_ ? articolo_->PrezzoArticoloFascie(fascia, codice, estensione, quantita, agente) : 0;
}

} // namespace warf
