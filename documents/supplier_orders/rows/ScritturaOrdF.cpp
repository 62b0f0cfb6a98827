/*
 * Writes a supplier order's rows and completes its header without any window. The constructor
 * builds a rows object whose save calls back into this one to update the header; Scrivi prepares
 * that update, fills the in-memory rows and starts the save. The callback reads the update's text
 * and values from members, so they must be ready before Memorizza. One object can write several
 * orders in turn, and confirming the work is left to the caller.
 */
#include "documents/supplier_orders/rows/ScritturaOrdF.h"

#include "documents/core/editor/StatoEditor.h"
#include "documents/core/lert/DMLert.h"
#include "documents/supplier_orders/rows/RigheOrdF.h"
#include "framework/context/TabXForm.h"
#include "framework/db/AmbitoScrittura.h"

namespace warf {

// The destination is taken whole from one address, never mixed: with a blank DRagSoc1, a filled
// DCitta1 is ignored and the supplier's own Citta is used.
std::vector<std::pair<QString, QString>> DestinazioneOrdF(const TFornitoreOrdF& f)
{
    const bool prima = !f.DRagSoc1.trimmed().isEmpty();
    return {
        {QStringLiteral("RAGSOCDEST"), prima ? f.DRagSoc1 : f.RagSoc},
        {QStringLiteral("INDIRIZZODEST"), prima ? f.DIndirizzo1 : f.Indirizzo},
        {QStringLiteral("CAPDEST"), prima ? f.DCap1 : f.Cap},
        {QStringLiteral("CITTADEST"), prima ? f.DCitta1 : f.Citta},
        {QStringLiteral("PROVINCIADEST"), prima ? f.DProvincia1 : f.Provincia},
        {QStringLiteral("NAZIONEDEST"), prima ? f.DNazione1 : f.Nazione},
    };
}

TScritturaOrdiniFornitore::TScritturaOrdiniFornitore(TDataModuleLert& dm, plat::Transaction& tr)
    : dm_(dm), stato_(std::make_unique<TStatoEditor>())
{
    TTabXForm* ctx = dm.Contesto();
    // The header's completion runs after the rows, in the rows' scope, on a
    // statement prepared once for the run.
    testo_ = std::make_unique<TTestoOrdF>(
        ctx->IBDatabase1, tr, *stato_, false,
        [this](TAmbitoScrittura& ambito, const QString&) {
            // Raised before the update and lowered after it, so an exception thrown in between
            // leaves it true and marks the header as the failing part.
            testataFallita_ = true;
            ambito.Esegui(*testo_->Righe().IstruzionePreparata(QStringLiteral("Scrittura.Testata")), aggiornamento_,
                          valori_);
            testataFallita_ = false;
            return QString();
        },
        false);
    testo_->Prepara();
}

TScritturaOrdiniFornitore::~TScritturaOrdiniFornitore() = default;

TEsitoScritturaOrdF TScritturaOrdiniFornitore::Scrivi(const QString& id, const TOrdineScritturaOrdF& ordine)
{
    const TFornitoreOrdF& f = ordine.Fornitore;
    QStringList colonne{QStringLiteral("CODICECLIENTE")};
    valori_ = {{QStringLiteral("CODICECLIENTE"), f.Codice}};
    // An empty value adds neither column nor value, so the header keeps what it already holds
    // there. CODICECLIENTE is added outside this helper and is written even when empty.
    auto metti = [&](const QString& colonna, const QString& valore) {
        if (valore.isEmpty()) return;
        colonne << colonna;
        valori_.emplace_back(colonna, valore);
    };
    for (const auto& [colonna, valore] : DestinazioneOrdF(f)) metti(colonna, valore);
    metti(QStringLiteral("CODICEPAGAMENTO"), f.Pagamento);
    metti(QStringLiteral("TRASPORTOACURA"), ordine.TrasportoACura);
    metti(QStringLiteral("PORTO"), ordine.Porto);
    // The id goes only among the values, as the key of the update and not as a column to set.
    valori_.emplace_back(QStringLiteral("ID"), id.toLongLong());
    // Rebuilt for each order because the columns vary: with only Porto filled, it sets
    // CODICECLIENTE and PORTO.
    aggiornamento_ = TestoAggiornamento(QStringLiteral("ORDF"), colonne, {QStringLiteral("ID")});
    testataFallita_ = false;

    TRigheDocumento& righe = testo_->Righe();
    // Drops the rows of the order written before, which would otherwise be saved under this id
    // too.
    righe.Svuota();
    plat::MemTable& t = righe.TableTesto;
    auto campo = [&t](const char* nome, const QVariant& v) {
        // A null leaves the field as NuovaRiga set it; testoONull turns empty texts into nulls, so
        // they are skipped as well.
        if (!v.isNull()) t.fieldByName(QString::fromLatin1(nome)).setValue(v);
    };
    auto testoONull = [](const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); };
    for (const TRigaScritturaOrdF& r : ordine.Righe) {
        righe.NuovaRiga();
        campo("CODICEARTICOLO", testoONull(r.Codice));
        campo("ESTENSIONECODICE", testoONull(r.Estensione));
        campo("CODICEARTICOLOCLIFOR", testoONull(r.CodiceCliFor));
        campo("DESCRIZIONE", testoONull(r.Descrizione));
        campo("UDM", testoONull(r.Udm));
        campo("CODIVA", r.CodIva);
        campo("QUANTITAINCIFRE", r.Quantita);
        campo("PREZZOUNITARIO", r.Prezzo);
        campo("SCONTO", r.Sconto1);
        campo("SCONTO2", r.Sconto2);
        campo("SCONTO3", r.Sconto3);
        campo("IMPORTO", double(dm_.ImportoRigaOrdF(r.Prezzo, r.Quantita, r.Sconto1, r.Sconto2, r.Sconto3)));
        t.post();
    }
    TEsitoScritturaOrdF esito;
    esito.Esito = righe.Memorizza(id);
    // True only when the save failed inside the header update. A failure in the rows before it
    // leaves this false, because the flag was cleared at the start.
    esito.TestataFallita = !esito.Esito && testataFallita_;
    return esito;
}

} // namespace warf
