/*
 * Resets and fills the invoice document, keeping the lines and, in step with them, three lists of
 * the orders, linked invoices and transport notes they name. Lines enter through AggiungiRiga,
 * which stores the line, settles its number and then files that number under its references;
 * ImpostaRighe empties the lines and repeats this for a whole list. References must therefore be
 * on a line before it is added. The accessors by index throw when the index is outside the list.
 */
#include "einvoicing/model/DocumentoFTE.h"

#include "framework/util/Testo.h"

#include <stdexcept>

// The constructor relies on this to give the plain numbers, switches and enumerations their first
// value, since they are declared without one: a field added to the class needs its line here too.
void TFTE_Documento::Azzera()
{
    righe_.clear();
    rifOrdiniAcquisto_.clear();
    rifFattureCollegate_.clear();
    rifDDT_.clear();
    riepiloghiIVA_.clear();
    pagamenti_.clear();
    Trasmittente = {};
    Cedente = {};
    Rappresentante = {};
    Cessionario = {};
    ProgressivoInvio = 0;
    TipoDocumento = TFTE_TipoDocumento::Nessuno;
    Divisa.clear();
    Data = QDate();
    Numero.clear();
    BolloVirtuale = false;
    ImportoBollo = 0;
    ImportoTotaleDocumento = 0;
    ScontiDocumento.clear();
    TipoDocumentoFile.clear();
    FormatoFile.clear();
    ConRappresentante = false;
    TipoRitenuta = TFTE_TipoRitenuta::Nessuno;
    ImportoRitenuta = 0;
    AliquotaRitenuta = 0;
    CausalePagamento = TFTE_CausalePagamento::Nessuna;
    Arrotondamento = 0;
    ImportoEnasarco = 0;
    AliquotaEnasarco = 0;
    AliquotaIVAEnasarco = 0;
    NaturaEnasarco = TFTE_Natura::Nessuna;
    SenzaQualificaRigheDescr = false;
    Causale.clear();
    TipoCassa = TFTE_TipoCassa::Nessuno;
    AlCassa = 0;
    ImportoContributoCassa = 0;
    AliquotaIVACassa = 0;
    NaturaCassa = TFTE_Natura::Nessuna;
    CodiceIVACassa = -1;
    ImponibileCassa = 0;
    RitenutaCassa = false;
    RiferimentoAmministrazioneCassa.clear();
    Scadenze.clear();
    FormatoTrasmissione.clear();
    CausaleAggiuntiva.clear();
    BloccoNatureObsolete = false;
    ScontoMaggiorazione = 0;
    NumeroFatturaCollegata.clear();
    DataFatturaCollegata = QDate();
    RegimeTD22 = 0;
    NumeroFR.clear();
    DataFR = QDate();
    ElementiRettificati.clear();
    AnomaliaPagamento = false;
    ProgressivoInvioTesto.clear();
    CorpiFile = 0;
    CorpoLetto = 0;
}

void TFTE_Documento::SvuotaRighe()
{
    righe_.clear();
    rifOrdiniAcquisto_.clear();
    rifFattureCollegate_.clear();
    rifDDT_.clear();
}

namespace {

// Files line `numero` under the reference (id, date): the first entry with
// that id (exact) and that date, or a new one at the end.
void archivia(QList<TFTE_RifDocColl>& riferimenti, const QString& id, const QDate& data, qint32 numero,
              const QString& cig)
{
    if (!DataImpostata(data) || id.isEmpty()) return;
    for (TFTE_RifDocColl& r : riferimenti) {
        if (r.IdDocumento == id && r.Data == data) {
            r.NumeriLinea.append(numero);
            return;
        }
    }
    TFTE_RifDocColl nuovo;
    nuovo.IdDocumento = id;
    nuovo.Data = data;
    nuovo.CodiceCIG = cig;
    nuovo.NumeriLinea.append(numero);
    riferimenti.append(nuovo);
}

} // namespace

void TFTE_Documento::AggiungiRiga(const TFTE_Riga& riga)
{
    righe_.append(riga);
    TFTE_Riga& r = righe_.last();
    // The size already counts the line just appended, so a third line given with number 0 becomes
    // 3. This comes before the filing, which records the number.
    if (r.NumeroLinea <= 0) r.NumeroLinea = qint32(righe_.size());
    archivia(rifOrdiniAcquisto_, r.IdOrdineAcquisto, r.DataOrdineAcquisto, r.NumeroLinea, r.CodiceCIG);
    archivia(rifFattureCollegate_, r.IdFatturaCollegata, r.DataFatturaCollegata, r.NumeroLinea, QString());
    archivia(rifDDT_, r.NumeroDDT, r.DataDDT, r.NumeroLinea, QString());
}

void TFTE_Documento::ImpostaRighe(const QList<TFTE_Riga>& righe)
{
    SvuotaRighe();
    for (const TFTE_Riga& r : righe) AggiungiRiga(r);
}

TFTE_Riga& TFTE_Documento::Riga(int indice)
{
    // The reference lists are not rebuilt when the caller changes the returned line.
    if (indice < 0 || indice >= righe_.size()) throw std::out_of_range("TFTE_Documento::Riga");
    return righe_[indice];
}

TFTE_RiepilogoIVA TFTE_Documento::RiepilogoIVA(int indice) const
{
    if (indice < 0 || indice >= riepiloghiIVA_.size()) throw std::out_of_range("TFTE_Documento::RiepilogoIVA");
    return riepiloghiIVA_.at(indice);
}

TFTE_RiepilogoPagamenti TFTE_Documento::Pagamento(int indice) const
{
    if (indice < 0 || indice >= pagamenti_.size()) throw std::out_of_range("TFTE_Documento::Pagamento");
    return pagamenti_.at(indice);
}
