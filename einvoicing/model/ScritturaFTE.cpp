// The writers of the electronic invoice: the ordinary file (FPR12, FPA12) as text
// lines from the element tree, and the simplified file (FSM10) through an
// XML writer.
//
// The ordinary file is composed line by line on purpose: its values are
// already normalised by TestoFTE ("à" is the text "&#224;"), and an XML
// writer would escape them a second time into "&amp;#224;".
#include "einvoicing/model/AlberoFTE.h"
#include "einvoicing/model/DocumentoFTE.h"
#include "einvoicing/model/TestiFTE.h"
#include "framework/util/FileIntero.h"
#include "framework/util/Testo.h"

#include <QFile>
#include <QXmlStreamWriter>

#include <cmath>

namespace {

// XML namespaces are identifiers compared character by character, so even a change of scheme or a
// trailing slash would put the root element in a different namespace. Each root declares the
// signature namespace as ds and its own format as p.
const char* const nsFirma = "http://www.w3.org/2000/09/xmldsig#";
const char* const nsOrdinaria = "http://ivaservizi.agenziaentrate.gov.it/docs/xsd/fatture/v1.2";
const char* const nsSemplificata = "http://ivaservizi.agenziaentrate.gov.it/docs/xsd/fatture/v1.0";

// Amounts and rates have room for two decimals, quantities and prices for up to six. The
// thresholds used further down match these patterns: 0.01 passes the 0.009 test for amounts, and
// 0.000001 passes the 0.0000009 test for quantities.
const QString fmtImporto = QStringLiteral("###########0.00");
const QString fmtAliquota = QStringLiteral("##0.00");
const QString fmtQuantita = QStringLiteral("###########0.00####");
const QString fmtPrezzo = QStringLiteral("#############0.00####");
const QString fmtProgressivo = QStringLiteral("#########0");
const QString fmtLinea = QStringLiteral("###0");

// An amount, rate or percentage that counts: its absolute value is above
// 0.009.
bool conta(double v) { return std::fabs(v) > 0.009; }

// These four tie a kind of value to its pattern, so that the same kind looks alike wherever it is
// written. A line's total goes through prezzo, not importo, and so keeps the longer decimals of a
// unit price.
QString importo(double v) { return FormattaNumeroFTE(fmtImporto, v); }
QString aliquota(double v) { return FormattaNumeroFTE(fmtAliquota, v); }
QString prezzo(double v) { return FormattaNumeroFTE(fmtPrezzo, v); }
QString linea(qint32 v) { return FormattaNumeroFTE(fmtLinea, v); }

// The lines of the ordinary file: start tags, end tags and whole elements,
// each after its indentation, appended to the file's text as they come.
class Righe {
public:
    // Keeps a reference to the text and owns nothing, so the TTestoXML must outlive it. Several
    // Righe at different indentations may append to the same text, and the order of the calls is
    // then the order of the elements in the file.
    Righe(TTestoXML& righe, int rientro) : righe_(righe), rientro_(rientro) {}
    // The tags are not tracked: each apri needs its chiudi with the same name on the same Righe,
    // otherwise the file is not well formed or its indentation breaks.
    void apri(const char* nome) { righe_.Riga(rientro_, "<", nome, ">"); }
    void chiudi(const char* nome) { righe_.Riga(rientro_, "</", nome, ">"); }
    // A whole element whose value is already in its file form.
    void valore(const char* nome, const QString& v) { righe_.Riga(rientro_, "<", nome, ">", v, "</", nome, ">"); }
    // A free text or a code, normalised and limited.
    void testo(const char* nome, const QString& v, int massimo) { valore(nome, TestoScrittoFTE(v, massimo)); }
    // The test looks at the raw value, before TestoScrittoFTE normalises it. Use it for elements
    // the file may lack; testo writes its element even when the value is empty.
    void testoSePresente(const char* nome, const QString& v, int massimo)
    {
        if (!v.isEmpty()) testo(nome, v, massimo);
    }
    // A free text over as many elements of the name as it needs, at most
    // `volte` (none for an empty text).
    void testi(const char* nome, const QString& v, int massimo, int volte)
    {
        // Each piece comes back already normalised and cut to `massimo`, so it goes to valore;
        // passing it through testo would normalise it a second time.
        for (const QString& pezzo : TestiScrittiFTE(v, massimo, volte)) valore(nome, pezzo);
    }
    // A group whose content the group writes one level further in.
    template <class T>
    void parte(const char* nome, const T& p, int passo)
    {
        // T needs only a const ScriviXML(rientro, passo, righe). With an indentation of 3 and a
        // step of 3 the group's tags stand at 3 and its content at 6. The tags are written even if
        // the content turns out empty, so the caller decides beforehand whether an optional group
        // belongs in the file.
        apri(nome);
        p.ScriviXML(rientro_ + passo, passo, righe_);
        chiudi(nome);
    }

private:
    TTestoXML& righe_;
    int rientro_;
};

// Tells whether a Natura goes into the ordinary file: only beside a rate of exactly zero, and only
// when one is set. The comparison is exact, so a rate of 0.001 counts as a rate here and
// suppresses the Natura.
bool naturaScritta(double aliquotaIva, TFTE_Natura natura)
{
    return aliquotaIva == 0 && natura != TFTE_Natura::Nessuna;
}

} // namespace

// ---- Header ----------------------------------------------------------------

void TFTE_IDFiscale::ScriviXML(int rientro, int, TTestoXML& righe) const
{
    // The elements follow the order in which the code writes them, here and in every ScriviXML
    // below. The schema defines its groups as sequences, so swapping two calls gives a file that
    // fails validation even though the values are right.
    Righe r(righe, rientro);
    r.testo("IdPaese", IdPaese, 2);
    r.testo("IdCodice", IdCodice, 28);
}

void TFTE_ContattiTrasmittente::ScriviXML(int rientro, int, TTestoXML& righe) const
{
    Righe r(righe, rientro);
    r.testoSePresente("Telefono", Telefono, 12);
    r.testoSePresente("EMail", EMail, 256);
}

void TFTE_DatiTrasmissione::ScriviXML(int rientro, int passo, TTestoXML& righe) const
{
    Righe r(righe, rientro);
    r.parte("IdTrasmittente", IdTrasmittente, passo);
    r.valore("ProgressivoInvio", FormattaNumeroFTE(fmtProgressivo, ProgressivoInvio));
    r.testo("FormatoTrasmissione", FormatoTrasmissione, 5);
    r.testo("CodiceDestinatario", CodiceDestinatario, 7);
    r.testoSePresente("PECDestinatario", PECDestinatario, 256);
    // The group is optional as a whole: without this test an invoice with neither contact would
    // carry an empty ContattiTrasmittente pair.
    if (!ContattiTrasmittente.Telefono.isEmpty() || !ContattiTrasmittente.EMail.isEmpty())
        r.parte("ContattiTrasmittente", ContattiTrasmittente, passo);
}

void TFTE_Anagrafica::ScriviXML(int rientro, int, TTestoXML& righe) const
{
    Righe r(righe, rientro);
    // The type alone picks the fields, whatever the others hold: a company name left in
    // Denominazione is not written for a NomeCognome. With Nessuna nothing is written, and since
    // the caller always writes the group, the Anagrafica tags then stand empty.
    switch (TipoAnagrafica) {
    case TFTE_TipoAnagrafica::Denominazione: r.testo("Denominazione", Denominazione, 80); break;
    case TFTE_TipoAnagrafica::NomeCognome:
        r.testo("Nome", Nome, 60);
        r.testo("Cognome", Cognome, 60);
        break;
    case TFTE_TipoAnagrafica::Nessuna: break;
    }
}

void TFTE_DatiAnagrafici::ScriviXML(int rientro, int passo, TTestoXML& righe) const
{
    Righe r(righe, rientro);
    // Shared by seller, representative and buyer. The code of the VAT number decides on the whole
    // group, so a country without a code leaves nothing behind. That is how a buyer known only by
    // CodiceFiscale gets a file without IdFiscaleIVA.
    if (!IdFiscaleIVA.IdCodice.isEmpty()) r.parte("IdFiscaleIVA", IdFiscaleIVA, passo);
    r.testoSePresente("CodiceFiscale", CodiceFiscale, 16);
    r.parte("Anagrafica", Anagrafica, passo);
    // The copy into the tree sets a regime for the seller only; for the other two parties the
    // field stays as it was constructed.
    if (RegimeFiscale != TFTE_RegimeFiscale::Nessuno) r.testo("RegimeFiscale", TestoRegimeFiscale(RegimeFiscale), 4);
}

void TFTE_Sede::ScriviXML(int rientro, int, TTestoXML& righe) const
{
    Righe r(righe, rientro);
    r.testo("Indirizzo", Indirizzo, 60);
    r.testoSePresente("NumeroCivico", NumeroCivico, 8);
    r.testo("CAP", CAP, 5);
    r.testo("Comune", Comune, 60);
    // Raised to capitals before the limit of two characters applies, so "mi" is written as "MI". A
    // party without a province gets no element at all.
    r.testoSePresente("Provincia", Provincia.toUpper(), 2);
    r.testo("Nazione", Nazione, 2);
}

void TFTE_Soggetto::ScriviXML(int rientro, int passo, TTestoXML& righe) const
{
    Righe r(righe, rientro);
    r.parte("DatiAnagrafici", DatiAnagrafici, passo);
    r.parte("Sede", Sede, passo);
}

// The header's parts stand at the header's own indentation, as the file
// has always been written.
void TFTE_FatturaElettronicaHeader::ScriviXML(int rientro, int passo, TTestoXML& righe) const
{
    Righe r(righe, rientro);
    r.parte("DatiTrasmissione", DatiTrasmissione, passo);
    r.parte("CedentePrestatore", CedentePrestatore, passo);
    if (ConRappresentante) {
        // The group is opened by hand because only the DatiAnagrafici of the representative are
        // written, without a Sede. The temporary Righe one step further in gives the usual
        // nesting: with 3 and 3, the outer tags stand at 3, DatiAnagrafici at 6 and its content at
        // 9.
        r.apri("RappresentanteFiscale");
        Righe(righe, rientro + passo).parte("DatiAnagrafici", RappresentanteFiscale.DatiAnagrafici, passo);
        r.chiudi("RappresentanteFiscale");
    }
    r.parte("CessionarioCommittente", CessionarioCommittente, passo);
}

// ---- General data ----------------------------------------------------------

void TFTE_DatiRitenuta::ScriviXML(int rientro, int, TTestoXML& righe) const
{
    Righe r(righe, rientro);
    if (TipoRitenuta != TFTE_TipoRitenuta::Nessuno) r.testo("TipoRitenuta", TestoTipoRitenuta(TipoRitenuta), 4);
    // Amount and rate are written unconditionally, because the group itself is reached only when
    // the amount counts. The type and the payment reason are left out when not set.
    r.valore("ImportoRitenuta", importo(ImportoRitenuta));
    r.valore("AliquotaRitenuta", aliquota(AliquotaRitenuta));
    if (CausalePagamento != TFTE_CausalePagamento::Nessuna)
        r.testo("CausalePagamento", TestoCausalePagamento(CausalePagamento), 2);
}

void TFTE_DatiBollo::ScriviXML(int rientro, int, TTestoXML& righe) const
{
    Righe r(righe, rientro);
    // Stamp duty on an electronic invoice is always paid virtually: the
    // standard admits only "SI", whatever the document's switch says.
    r.valore("BolloVirtuale", QStringLiteral("SI"));
    if (ImportoBollo != 0) r.valore("ImportoBollo", importo(ImportoBollo));
}

void TFTE_DatiCassaPrevidenziale::ScriviXML(int rientro, int, TTestoXML& righe) const
{
    Righe r(righe, rientro);
    r.testo("TipoCassa", TestoTipoCassa(TipoCassa), 4);
    r.valore("AlCassa", aliquota(AlCassa));
    r.valore("ImportoContributoCassa", importo(ImportoContributoCassa));
    r.valore("ImponibileCassa", importo(ImponibileCassa));
    r.valore("AliquotaIVA", aliquota(AliquotaIVA));
    // A switch that is off is expressed by the element's absence: no "NO" is ever written.
    if (Ritenuta) r.valore("Ritenuta", QStringLiteral("SI"));
    if (naturaScritta(AliquotaIVA, Natura)) r.testo("Natura", TestoNatura(Natura), 4);
    r.testoSePresente("RiferimentoAmministrazione", RiferimentoAmministrazione, 20);
}

void TFTE_ScontoMaggiorazione::ScriviXML(int rientro, int, TTestoXML& righe) const
{
    Righe r(righe, rientro);
    r.testo("Tipo", TestoTipoSconto(Tipo), 2);
    // The same element serves the document and the lines. The copy fills Importo for a document
    // discount and Percentuale for a line discount, so each value is written only if it counts.
    if (conta(Percentuale)) r.valore("Percentuale", aliquota(Percentuale));
    if (conta(Importo)) r.valore("Importo", importo(Importo));
}

void TFTE_DatiGeneraliDocumento::ScriviXML(int rientro, int passo, TTestoXML& righe) const
{
    Righe r(righe, rientro);
    if (TipoDocumento != TFTE_TipoDocumento::Nessuno)
        r.testo("TipoDocumento", TestoTipoDocumento(TipoDocumento), 4);
    r.testo("Divisa", Divisa, 3);
    r.valore("Data", FormattaDataFTE(Data));
    r.testo("Numero", Numero, 20);
    // The optional groups are decided by their amounts, not by separate switches. An amount of
    // 0.005 is below the threshold and its group is dropped; 0.01 is enough to write it.
    if (conta(DatiRitenuta.ImportoRitenuta)) r.parte("DatiRitenuta", DatiRitenuta, passo);
    if (conta(DatiBollo.ImportoBollo)) r.parte("DatiBollo", DatiBollo, passo);
    if (DatiCassaPrevidenziale.TipoCassa != TFTE_TipoCassa::Nessuno
        && conta(DatiCassaPrevidenziale.ImportoContributoCassa))
        r.parte("DatiCassaPrevidenziale", DatiCassaPrevidenziale, passo);
    // At document level the amount is required: a discount that had only a percentage would not be
    // written here, while the loop over a line's discounts tests the type alone.
    if (ScontoMaggiorazione.Tipo != TFTE_TipoSconto::Nessuno && conta(ScontoMaggiorazione.Importo))
        r.parte("ScontoMaggiorazione", ScontoMaggiorazione, passo);
    if (conta(ImportoTotaleDocumento)) r.valore("ImportoTotaleDocumento", importo(ImportoTotaleDocumento));
    if (conta(Arrotondamento)) r.valore("Arrotondamento", importo(Arrotondamento));
    // Both texts become Causale elements, each split on its own and each with its own maximum of
    // CausaliPerTestoFTE pieces. The second text always begins in a new element, even if the last
    // piece of the first one has room left.
    r.testi("Causale", Causale, LunghezzaCausaleFTE, CausaliPerTestoFTE);
    r.testi("Causale", Causale2, LunghezzaCausaleFTE, CausaliPerTestoFTE);
}

namespace {

// One element for each line number the reference applies to. An empty list writes nothing, which
// leaves the reference to the document as a whole.
void numeriLinea(Righe& r, const QList<qint32>& numeri)
{
    for (qint32 n : numeri) r.valore("RiferimentoNumeroLinea", linea(n));
}

} // namespace

void TFTE_DatiOrdineAcquisto::ScriviXML(int rientro, int, TTestoXML& righe) const
{
    Righe r(righe, rientro);
    numeriLinea(r, RiferimentoNumeroLinea);
    r.testo("IdDocumento", IdDocumento, 20);
    r.valore("Data", FormattaDataFTE(Data));
    r.testoSePresente("CodiceCIG", CodiceCIG, 15);
}

void TFTE_DatiFattureCollegate::ScriviXML(int rientro, int, TTestoXML& righe) const
{
    Righe r(righe, rientro);
    numeriLinea(r, RiferimentoNumeroLinea);
    r.testo("IdDocumento", IdDocumento, 20);
    r.valore("Data", FormattaDataFTE(Data));
}

void TFTE_DatiDDT::ScriviXML(int rientro, int, TTestoXML& righe) const
{
    Righe r(righe, rientro);
    r.testo("NumeroDDT", NumeroDDT, 20);
    r.valore("DataDDT", FormattaDataFTE(DataDDT));
    // In a DDT the line numbers come after the date, while orders and linked invoices put them
    // first. The difference belongs to the format, so the three writers cannot share one order.
    numeriLinea(r, RiferimentoNumeroLinea);
}

namespace {

// Every item of a list as an element of that name.
template <class T>
void ogni(Righe& r, const char* nome, TFTE_Lista<T>& lista, int passo)
{
    // Moves the list's own cursor and leaves it at the end. Nothing called from inside the walk
    // may move the cursor of the same list, or items would be skipped or repeated. An empty list
    // writes no element.
    for (lista.Primo(); !lista.Fine(); lista.Successivo()) r.parte(nome, *lista.Corrente(), passo);
}

} // namespace

void TFTE_DatiGenerali::ScriviXML(int rientro, int passo, TTestoXML& righe) const
{
    Righe r(righe, rientro);
    r.parte("DatiGeneraliDocumento", DatiGeneraliDocumento, passo);
    // The lists' cursors are the walk's own, not part of the element's value.
    auto& io = const_cast<TFTE_DatiGenerali&>(*this);
    // The casts here and in the other const writers exist only so that the cursor can move; the
    // items themselves are not changed. Because of the shared cursor, two walks over the same tree
    // must not run at the same time.
    ogni(r, "DatiOrdineAcquisto", io.DatiOrdineAcquisto, passo);
    ogni(r, "DatiFattureCollegate", io.DatiFattureCollegate, passo);
    ogni(r, "DatiDDT", io.DatiDDT, passo);
}

// ---- Goods and services ----------------------------------------------------

void TFTE_CodiceArticolo::ScriviXML(int rientro, int, TTestoXML& righe) const
{
    Righe r(righe, rientro);
    r.testo("CodiceTipo", CodiceTipo, 35);
    r.testo("CodiceValore", CodiceValore, 35);
}

void TFTE_AltriDatiGestionali::ScriviXML(int rientro, int, TTestoXML& righe) const
{
    Righe r(righe, rientro);
    r.testo("TipoDato", TipoDato, 10);
    r.testoSePresente("RiferimentoTesto", RiferimentoTesto, 60);
    if (conta(RiferimentoNumero)) r.valore("RiferimentoNumero", prezzo(RiferimentoNumero));
    // Number and date are independent of the text: each appears only if it holds something, so one
    // TipoDato may come with any combination of the three.
    if (DataImpostata(RiferimentoData)) r.valore("RiferimentoData", FormattaDataFTE(RiferimentoData));
}

void TFTE_DettaglioLinee::ScriviXML(int rientro, int passo, TTestoXML& righe) const
{
    Righe r(righe, rientro);
    r.valore("NumeroLinea", linea(NumeroLinea));
    // Both halves are needed, type and value. The copy supplies the type "CODART" when a line has
    // a code without one, otherwise such a code would be lost here.
    if (!CodiceArticolo.CodiceTipo.isEmpty() && !CodiceArticolo.CodiceValore.isEmpty())
        r.parte("CodiceArticolo", CodiceArticolo, passo);
    r.testo("Descrizione", Descrizione, 1000);
    // A much finer threshold than conta, because quantities have six decimals: 0.005 is a real
    // quantity and must be written. The unit of measure depends on the quantity, so a purely
    // descriptive line shows neither.
    if (std::fabs(Quantita) > 0.0000009) {
        r.valore("Quantita", FormattaNumeroFTE(fmtQuantita, Quantita));
        r.testoSePresente("UnitaMisura", UnitaMisura, 10);
    }
    r.valore("PrezzoUnitario", prezzo(PrezzoUnitario));
    auto& sconti = const_cast<TFTE_ScontoMaggiorazione_Array&>(ScontoMaggiorazione);
    // Walked by hand rather than through ogni, since entries without a type must be skipped. The
    // order of the list is the order of the cascade: 10 then 5 is written as two elements, not as
    // one combined percentage.
    for (sconti.Primo(); !sconti.Fine(); sconti.Successivo())
        if (sconti.Corrente()->Tipo != TFTE_TipoSconto::Nessuno) r.parte("ScontoMaggiorazione", *sconti.Corrente(), passo);
    // The total comes from the document as it is. It is not recomputed from quantity, price and
    // discounts, so a change to any of those has to be matched where the document is filled.
    r.valore("PrezzoTotale", prezzo(PrezzoTotale));
    r.valore("AliquotaIVA", aliquota(AliquotaIVA));
    if (naturaScritta(AliquotaIVA, Natura)) r.testo("Natura", TestoNatura(Natura), 4);
    r.testoSePresente("RiferimentoAmministrazione", RiferimentoAmministrazione, 20);
    if (!AltriDatiGestionali.TipoDato.isEmpty()) r.parte("AltriDatiGestionali", AltriDatiGestionali, passo);
}

void TFTE_DatiRiepilogo::ScriviXML(int rientro, int, TTestoXML& righe) const
{
    Righe r(righe, rientro);
    r.valore("AliquotaIVA", aliquota(AliquotaIVA));
    // The same answer governs two elements that stand far apart: the Natura here and the
    // RiferimentoNormativo at the end. A legal reference on a summary with a positive rate is
    // therefore not written.
    const bool esente = naturaScritta(AliquotaIVA, Natura);
    if (esente) r.testo("Natura", TestoNatura(Natura), 4);
    if (conta(SpeseAccessorie)) r.valore("SpeseAccessorie", importo(SpeseAccessorie));
    r.valore("ImponibileImporto", importo(ImponibileImporto));
    r.valore("Imposta", importo(Imposta));
    if (EsigibilitaIVA != TFTE_EsigibilitaIVA::Nessuna) r.valore("EsigibilitaIVA", TestoEsigibilitaIVA(EsigibilitaIVA));
    if (esente) r.testoSePresente("RiferimentoNormativo", RiferimentoNormativo, 100);
}

void TFTE_BeniServizi::ScriviXML(int rientro, int passo, TTestoXML& righe) const
{
    Righe r(righe, rientro);
    auto& io = const_cast<TFTE_BeniServizi&>(*this);
    ogni(r, "DettaglioLinee", io.DettaglioLinee, passo);
    ogni(r, "DatiRiepilogo", io.DatiRiepilogo, passo);
}

// ---- Payment -----------------------------------------------------------------

void TFTE_DettaglioPagamento::ScriviXML(int rientro, int, TTestoXML& righe) const
{
    Righe r(righe, rientro);
    r.testoSePresente("Beneficiario", Beneficiario, 200);
    r.testo("ModalitaPagamento", TestoModalitaPagamento(ModalitaPagamento), 4);
    if (DataImpostata(DataScadenzaPagamento)) r.valore("DataScadenzaPagamento", FormattaDataFTE(DataScadenzaPagamento));
    if (conta(ImportoPagamento)) r.valore("ImportoPagamento", importo(ImportoPagamento));
    // Bank name and IBAN go out only with MP05; for any other method they are dropped even if
    // filled in. The other bank codes below do not depend on the method.
    if (ModalitaPagamento == TFTE_ModalitaPagamento::MP05) {
        r.testoSePresente("IstitutoFinanziario", IstitutoFinanziario, 80);
        r.testoSePresente("IBAN", IBAN, 34);
    }
    r.testoSePresente("ABI", ABI, 5);
    r.testoSePresente("CAB", CAB, 5);
    r.testoSePresente("BIC", BIC, 11);
    r.testoSePresente("CodicePagamento", CodicePagamento, 60);
}

void TFTE_DatiPagamento::ScriviXML(int rientro, int passo, TTestoXML& righe) const
{
    Righe r(righe, rientro);
    r.testo("CondizioniPagamento", TestoCondizioniPagamento(CondizioniPagamento), 4);
    auto& dettagli = const_cast<TFTE_DettaglioPagamento_Array&>(DettaglioPagamento);
    // The conditions are written once and all instalments of the block follow them, in the order
    // in which the copy added them.
    ogni(r, "DettaglioPagamento", dettagli, passo);
}

// ---- Body and invoice --------------------------------------------------------

// As in the header, the body's parts stand at the body's own indentation.
void TFTE_FatturaElettronicaBody::ScriviXML(int rientro, int passo, TTestoXML& righe) const
{
    Righe r(righe, rientro);
    r.parte("DatiGenerali", DatiGenerali, passo);
    r.parte("DatiBeniServizi", DatiBeniServizi, passo);
    auto& pagamenti = const_cast<TFTE_DatiPagamento_Array&>(DatiPagamento);
    // An invoice without payments has an empty list and so no DatiPagamento at all.
    ogni(r, "DatiPagamento", pagamenti, passo);
}

void TFTE_FatturaElettronica::ScriviXML(int rientro, int passo, TTestoXML& righe) const
{
    Righe r(righe, rientro);
    r.apri("FatturaElettronicaHeader");
    // ScriviXML is called directly instead of through parte, which would add a step. This is what
    // keeps the parts at the indentation of their parent: with 3 and 3, FatturaElettronicaHeader
    // and DatiTrasmissione both stand at 3, and the content of DatiTrasmissione at 6.
    FatturaElettronicaHeader.ScriviXML(rientro, passo, righe);
    r.chiudi("FatturaElettronicaHeader");
    r.apri("FatturaElettronicaBody");
    FatturaElettronicaBody.ScriviXML(rientro, passo, righe);
    r.chiudi("FatturaElettronicaBody");
}

// ---- The copy of the flat document into the tree -----------------------------

namespace {

// The Anagrafica of the seller and of the representative: a person when the
// tax code holds a letter, a company otherwise.
void anagraficaDaCodiceFiscale(TFTE_Anagrafica& a, const QString& codiceFiscale, const QString& denominazione,
                               const QString& nome, const QString& cognome)
{
    // An empty tax code holds no letter and so counts as a company. Only the fields of the chosen
    // kind are filled; the others stay as they were.
    if (ContieneLettere(codiceFiscale)) {
        a.TipoAnagrafica = TFTE_TipoAnagrafica::NomeCognome;
        a.Nome = nome;
        a.Cognome = cognome;
    } else {
        a.TipoAnagrafica = TFTE_TipoAnagrafica::Denominazione;
        a.Denominazione = denominazione;
    }
}

// Works for any type with these six fields; seller and buyer are separate types in the flat
// document but share one Sede in the tree.
template <class P>
void sede(TFTE_Sede& s, const P& p)
{
    s.Indirizzo = p.Indirizzo;
    s.NumeroCivico = p.NumeroCivico;
    s.CAP = p.CAP;
    s.Comune = p.Comune;
    s.Provincia = p.Provincia;
    s.Nazione = p.Nazione;
}

void riferimento(TFTE_DatiOrdineAcquisto& d, const TFTE_RifDocColl& r)
{
    d.RiferimentoNumeroLinea = r.NumeriLinea;
    d.IdDocumento = r.IdDocumento;
    d.Data = r.Data;
    d.CodiceCIG = r.CodiceCIG;
}

// The line's single AltriDatiGestionali: each rule that applies overwrites
// the fields it sets.
void altriDati(TFTE_AltriDatiGestionali& a, const TFTE_Riga& riga, const TFTE_Documento& d)
{
    // The order of the rules is their priority, since a line has room for a single TipoDato: a
    // later rule takes the place of an earlier one. Moving a rule changes which information
    // survives on lines where several apply.
    if (riga.Descrittiva && !d.SenzaQualificaRigheDescr) {
        a.TipoDato = QStringLiteral("AswTRiga");
        a.RiferimentoTesto = QStringLiteral("Descrittivo #DE#");
    }
    if (riga.RigaEnasarco) {
        a.TipoDato = QStringLiteral("CASSA-PREV");
        a.RiferimentoTesto = QStringLiteral("TC07 - ENASARCO (%)");
        // Puts the rate in place of the percent sign: the text ends in the formatted
        // AliquotaEnasarco between brackets.
        a.RiferimentoTesto.replace(QStringLiteral("(%)"), QLatin1Char('(')
                                   + FormattaNumeroFormato(QStringLiteral("###,##0.00"), d.AliquotaEnasarco)
                                   + QLatin1Char(')'));
        a.RiferimentoNumero = d.ImportoEnasarco;
    }
    // Needs both the protocol and its date; with only one of them the line keeps whatever the
    // rules above have set.
    if (!riga.ProtocolloIntento.isEmpty() && DataImpostata(riga.DataIntento)) {
        a.TipoDato = QStringLiteral("INTENTO");
        a.RiferimentoTesto = riga.ProtocolloIntento;
        a.RiferimentoData = riga.DataIntento;
    }
    if (d.TipoDocumento == TFTE_TipoDocumento::TD22 && (d.RegimeTD22 == 1 || d.RegimeTD22 == 2)
        && std::fabs(riga.Quantita) > 0.0000009) {
        // This rule sets only the type, so it must also clear text, number and date. Otherwise a
        // line that matched an earlier rule would carry, say, an INTENTO protocol under the type
        // "NellAnno".
        a.TipoDato = d.RegimeTD22 == 1 ? QStringLiteral("NellAnno") : QStringLiteral("AnniPreced");
        a.RiferimentoTesto.clear();
        a.RiferimentoNumero = 0;
        a.RiferimentoData = QDate();
    }
}

// A cascade discount of the line as a ScontoMaggiorazione element: a
// discount as SC, a surcharge (a negative discount) as MG with its absolute
// value, since the format admits no negative percentage.
void scontoRiga(TFTE_DettaglioLinee& l, double sconto)
{
    // Unused steps of the cascade add nothing. With discounts 10, 0 and -5 the line gets two
    // elements: SC with 10.00 and MG with 5.00.
    if (!conta(sconto)) return;
    TFTE_ScontoMaggiorazione* s = l.ScontoMaggiorazione.Aggiungi();
    s->Tipo = sconto > 0 ? TFTE_TipoSconto::SC : TFTE_TipoSconto::MG;
    s->Percentuale = std::fabs(sconto);
}

// Expects a freshly built tree. Lists are only appended to, and fields of absent parts are not
// reset, so a second copy into the same tree would double the lines and could keep old values.
void copiaNelAlbero(const TFTE_Documento& d, TFTE_FatturaElettronica& f)
{
    TFTE_FatturaElettronicaHeader& h = f.FatturaElettronicaHeader;

    TFTE_DatiTrasmissione& t = h.DatiTrasmissione;
    t.IdTrasmittente.IdPaese = d.Trasmittente.IdPaese;
    t.IdTrasmittente.IdCodice = d.Trasmittente.IdCodice;
    t.ProgressivoInvio = d.ProgressivoInvio;
    const TFTE_Cessionario& b = d.Cessionario;
    // Three cases. A given code wins, and the PEC address accompanies it only if the code is
    // "0000000"; with a real code such as "ABC1234" the PEC is dropped. A PEC alone gets the code
    // "0000000". With neither, a buyer outside IT gets "XXXXXXX" and an Italian one "0000000".
    if (!b.CodiceDestinatario.isEmpty()) {
        t.CodiceDestinatario = b.CodiceDestinatario;
        if (b.CodiceDestinatario == QLatin1String("0000000")) t.PECDestinatario = b.PECDestinatario;
    } else if (!b.PECDestinatario.isEmpty()) {
        t.CodiceDestinatario = QStringLiteral("0000000");
        t.PECDestinatario = b.PECDestinatario;
    } else {
        t.CodiceDestinatario = b.Nazione != QLatin1String("IT") ? QStringLiteral("XXXXXXX") : QStringLiteral("0000000");
    }
    // Must come after the choice above, because the format is derived from the final code,
    // including the substituted ones. The same field later fills the version attribute of the
    // root, so the two agree.
    t.FormatoTrasmissione = FormatoTrasmissioneFTE(t.CodiceDestinatario);

    const TFTE_Cedente& c = d.Cedente;
    TFTE_DatiAnagrafici& ac = h.CedentePrestatore.DatiAnagrafici;
    ac.IdFiscaleIVA.IdPaese = c.Nazione;
    ac.IdFiscaleIVA.IdCodice = c.IdCodice;
    ac.CodiceFiscale = c.CodiceFiscale;
    anagraficaDaCodiceFiscale(ac.Anagrafica, c.CodiceFiscale, c.Denominazione, c.Nome, c.Cognome);
    ac.RegimeFiscale = c.RegimeFiscale;
    sede(h.CedentePrestatore.Sede, c);

    h.ConRappresentante = d.ConRappresentante;
    if (d.ConRappresentante) {
        const TFTE_Rappresentante& r = d.Rappresentante;
        TFTE_DatiAnagrafici& ar = h.RappresentanteFiscale.DatiAnagrafici;
        ar.IdFiscaleIVA.IdPaese = r.IdPaese;
        ar.IdFiscaleIVA.IdCodice = r.IdCodice;
        ar.CodiceFiscale = r.CodiceFiscale;
        anagraficaDaCodiceFiscale(ar.Anagrafica, r.CodiceFiscale, r.Denominazione, r.Nome, r.Cognome);
    }

    TFTE_DatiAnagrafici& ab = h.CessionarioCommittente.DatiAnagrafici;
    // Country and code are copied together or not at all, so a private buyer does not end up with
    // a country but no number.
    if (!b.IdCodice.isEmpty()) {
        ab.IdFiscaleIVA.IdPaese = b.Nazione;
        ab.IdFiscaleIVA.IdCodice = b.IdCodice;
    }
    ab.CodiceFiscale = b.CodiceFiscale;
    // For the buyer the company name decides, not the letters in the tax code as for the seller: a
    // buyer with a Denominazione is written as a company whatever the CodiceFiscale looks like.
    if (!b.Denominazione.isEmpty()) {
        ab.Anagrafica.TipoAnagrafica = TFTE_TipoAnagrafica::Denominazione;
        ab.Anagrafica.Denominazione = b.Denominazione;
    } else {
        ab.Anagrafica.TipoAnagrafica = TFTE_TipoAnagrafica::NomeCognome;
        ab.Anagrafica.Nome = b.Nome;
        ab.Anagrafica.Cognome = b.Cognome;
    }
    sede(h.CessionarioCommittente.Sede, b);

    TFTE_DatiGenerali& g = f.FatturaElettronicaBody.DatiGenerali;
    TFTE_DatiGeneraliDocumento& gd = g.DatiGeneraliDocumento;
    gd.TipoDocumento = d.TipoDocumento;
    gd.Divisa = d.Divisa.isEmpty() ? QStringLiteral("EUR") : d.Divisa;
    gd.Data = d.Data;
    gd.Numero = d.Numero;
    // Amount and rate must both count. An amount without a rate is not copied, and the writer then
    // has no withholding to show.
    if (conta(d.ImportoRitenuta) && conta(d.AliquotaRitenuta)) {
        gd.DatiRitenuta.TipoRitenuta = d.TipoRitenuta;
        gd.DatiRitenuta.ImportoRitenuta = d.ImportoRitenuta;
        gd.DatiRitenuta.AliquotaRitenuta = d.AliquotaRitenuta;
        gd.DatiRitenuta.CausalePagamento = d.CausalePagamento;
    }
    gd.Arrotondamento = d.Arrotondamento;
    gd.ImportoTotaleDocumento = d.ImportoTotaleDocumento;
    gd.Causale = d.Causale;
    gd.Causale2 = d.CausaleAggiuntiva;
    if (conta(d.ImportoContributoCassa)) {
        TFTE_DatiCassaPrevidenziale& k = gd.DatiCassaPrevidenziale;
        k.TipoCassa = d.TipoCassa;
        k.AlCassa = d.AlCassa;
        k.ImportoContributoCassa = d.ImportoContributoCassa;
        k.AliquotaIVA = d.AliquotaIVACassa;
        k.Natura = d.NaturaCassa;
        k.ImponibileCassa = d.ImponibileCassa;
        k.Ritenuta = d.RitenutaCassa;
        k.RiferimentoAmministrazione = d.RiferimentoAmministrazioneCassa;
    }
    gd.DatiBollo.BolloVirtuale = d.BolloVirtuale;
    gd.DatiBollo.ImportoBollo = d.ImportoBollo;
    if (conta(d.ScontoMaggiorazione)) {
        // The sign reads the other way round than on the lines: here a positive value is a
        // surcharge. A value of 5 becomes MG with 5.00 and -5 becomes SC with 5.00, while a line
        // discount of 5 becomes SC.
        gd.ScontoMaggiorazione.Tipo = d.ScontoMaggiorazione >= 0 ? TFTE_TipoSconto::MG : TFTE_TipoSconto::SC;
        gd.ScontoMaggiorazione.Importo = std::fabs(d.ScontoMaggiorazione);
    }

    for (const TFTE_RifDocColl& r : d.RifOrdiniAcquisto()) riferimento(*g.DatiOrdineAcquisto.Aggiungi(), r);
    for (const TFTE_RifDocColl& r : d.RifFattureCollegate()) {
        TFTE_DatiFattureCollegate* fc = g.DatiFattureCollegate.Aggiungi();
        fc->RiferimentoNumeroLinea = r.NumeriLinea;
        fc->IdDocumento = r.IdDocumento;
        fc->Data = r.Data;
    }
    // Only a complete reference is written; the checks report a half one.
    if (!d.NumeroFatturaCollegata.isEmpty() && DataImpostata(d.DataFatturaCollegata)) {
        // Added after the references from the list, as one more element of the same kind. It has
        // no line numbers, so it refers to the whole invoice.
        TFTE_DatiFattureCollegate* fc = g.DatiFattureCollegate.Aggiungi();
        fc->IdDocumento = d.NumeroFatturaCollegata;
        fc->Data = d.DataFatturaCollegata;
    }
    for (const TFTE_RifDocColl& r : d.RifDDT()) {
        TFTE_DatiDDT* ddt = g.DatiDDT.Aggiungi();
        ddt->NumeroDDT = r.IdDocumento;
        ddt->DataDDT = r.Data;
        ddt->RiferimentoNumeroLinea = r.NumeriLinea;
    }

    TFTE_BeniServizi& bs = f.FatturaElettronicaBody.DatiBeniServizi;
    for (const TFTE_Riga& riga : d.Righe()) {
        TFTE_DettaglioLinee* l = bs.DettaglioLinee.Aggiungi();
        l->NumeroLinea = riga.NumeroLinea;
        if (!riga.CodiceValore.isEmpty()) {
            l->CodiceArticolo.CodiceTipo = riga.CodiceTipo.isEmpty() ? QStringLiteral("CODART") : riga.CodiceTipo;
            l->CodiceArticolo.CodiceValore = riga.CodiceValore;
        }
        l->Descrizione = riga.Descrizione;
        l->Quantita = riga.Quantita;
        l->UnitaMisura = riga.UnitaMisura;
        l->PrezzoUnitario = riga.PrezzoUnitario;
        scontoRiga(*l, riga.Sconto1);
        scontoRiga(*l, riga.Sconto2);
        scontoRiga(*l, riga.Sconto3);
        l->PrezzoTotale = riga.PrezzoTotale;
        l->AliquotaIVA = riga.AliquotaIVA;
        l->Natura = riga.Natura;
        l->RiferimentoAmministrazione = riga.RiferimentoAmministrazione;
        // Called once for each line, after its own fields are copied; it reads the flat line and
        // the document, not the tree.
        altriDati(l->AltriDatiGestionali, riga, d);
    }
    for (const TFTE_RiepilogoIVA& r : d.RiepiloghiIVA()) {
        TFTE_DatiRiepilogo* dr = bs.DatiRiepilogo.Aggiungi();
        dr->AliquotaIVA = r.AliquotaIVA;
        dr->Natura = r.Natura;
        dr->ImponibileImporto = r.ImponibileImporto;
        dr->Imposta = r.Imposta;
        dr->EsigibilitaIVA = r.EsigibilitaIVA;
        dr->RiferimentoNormativo = r.RiferimentoNormativo;
    }

    // Instalments with the same condition share one block, in the order the
    // conditions first appear.
    TFTE_DatiPagamento_Array& blocchi = f.FatturaElettronicaBody.DatiPagamento;
    // Instalments with conditions A, B, A give two blocks: A with the first and third, B with the
    // second. The search starts from the first block for each instalment, which relies on the
    // lists being short.
    for (const TFTE_RiepilogoPagamenti& p : d.Pagamenti()) {
        TFTE_DatiPagamento* blocco = nullptr;
        // The step to the next block still runs once after a match, so the cursor already stands
        // past the block when the loop ends. That is why the pointer is taken inside the loop and
        // Corrente is not used afterwards.
        for (blocchi.Primo(); !blocchi.Fine() && !blocco; blocchi.Successivo())
            if (blocchi.Corrente()->CondizioniPagamento == p.CondizioniPagamento) blocco = blocchi.Corrente();
        if (!blocco) {
            blocco = blocchi.Aggiungi();
            blocco->CondizioniPagamento = p.CondizioniPagamento;
        }
        TFTE_DettaglioPagamento* dp = blocco->DettaglioPagamento.Aggiungi();
        dp->Beneficiario = p.Beneficiario;
        dp->ModalitaPagamento = p.ModalitaPagamento;
        dp->ImportoPagamento = p.ImportoPagamento;
        dp->DataScadenzaPagamento = p.DataScadenzaPagamento;
        dp->IBAN = p.IBAN;
        dp->ABI = p.ABI;
        dp->CAB = p.CAB;
        dp->BIC = p.BIC;
        dp->IstitutoFinanziario = p.IstitutoFinanziario;
        dp->CodicePagamento = p.CodicePagamento;
    }
}

// These three document types exist only in the simplified format; all others, including an unset
// type, go to the ordinary writer.
bool semplificata(TFTE_TipoDocumento t)
{
    return t == TFTE_TipoDocumento::TD07 || t == TFTE_TipoDocumento::TD08 || t == TFTE_TipoDocumento::TD09;
}

} // namespace

// ---- The files -----------------------------------------------------------------

bool TFTE_Documento::SalvaXML(const QString& nomeFile)
{
    return semplificata(TipoDocumento) ? SalvaXMLSemplificata(nomeFile) : SalvaXMLOrdinaria(nomeFile);
}

bool TFTE_Documento::SalvaXMLOrdinaria(const QString& nomeFile)
{
    // The checks come before anything is built, so a document with errors leaves a file already
    // under that name untouched.
    if (!SenzaErrori()) return false;
    TFTE_FatturaElettronica fattura;
    copiaNelAlbero(*this, fattura);

    // The step serves also as the starting indentation, since the root stands at 0 and its two
    // parts one step in.
    const int passo = 3;
    TTestoXML righe;
    righe.Riga(0, "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>");
    // The version attribute takes the text of FormatoTrasmissione from the tree, so the copy must
    // have run before this line. The values are joined into the tag without escaping, which the
    // fixed namespaces allow.
    righe.Riga(0, "<p:FatturaElettronica xmlns:ds=\"", nsFirma, "\" xmlns:p=\"", nsOrdinaria, "\" versione=\"",
               fattura.FatturaElettronicaHeader.DatiTrasmissione.FormatoTrasmissione, "\">");
    fattura.ScriviXML(passo, passo, righe);
    righe.Riga(0, "</p:FatturaElettronica>");
    ScriviFileIntero(nomeFile, righe.Testo(), TSostituzione::Sostituisci);
    return true;
}

bool TFTE_Documento::SalvaXMLSemplificata(const QString& nomeFile)
{
    // The simplified file has its own list of checks, separate from SenzaErrori, and like the
    // ordinary one it stops before touching the disk.
    if (!ErroriSemplificata().isEmpty()) return false;
    QByteArray testo;
    // Writes into memory, so the file on disk is replaced only once the document is complete. The
    // writer escapes the values itself, so they must reach it as plain characters, not as the
    // "&#224;" form of the ordinary file.
    QXmlStreamWriter x(&testo);
    x.setAutoFormatting(true);
    x.setAutoFormattingIndent(3);
    x.writeStartDocument(QStringLiteral("1.0"), true);
    // The prefix is part of the element's name and is bound by the xmlns:p attribute below.
    // Attributes must follow their start element at once: after the first child it is too late to
    // add them.
    x.writeStartElement(QStringLiteral("p:FatturaElettronicaSemplificata"));
    x.writeAttribute(QStringLiteral("xmlns:p"), QLatin1String(nsSemplificata));
    x.writeAttribute(QStringLiteral("xmlns:ds"), QLatin1String(nsFirma));
    x.writeAttribute(QStringLiteral("versione"), QStringLiteral("FSM10"));

    x.writeStartElement(QStringLiteral("FatturaElettronicaHeader"));
    x.writeStartElement(QStringLiteral("DatiTrasmissione"));
    x.writeStartElement(QStringLiteral("IdTrasmittente"));
    x.writeTextElement(QStringLiteral("IdPaese"), Trasmittente.IdPaese);
    x.writeTextElement(QStringLiteral("IdCodice"), Trasmittente.IdCodice);
    x.writeEndElement();
    x.writeTextElement(QStringLiteral("ProgressivoInvio"), QString::number(ProgressivoInvio));
    x.writeTextElement(QStringLiteral("FormatoTrasmissione"), QStringLiteral("FSM10"));
    // Only the code is written, without a PEC address, and the fallback is "0000000" whatever the
    // buyer's country.
    x.writeTextElement(QStringLiteral("CodiceDestinatario"),
                       Cessionario.CodiceDestinatario.isEmpty() ? QStringLiteral("0000000") : Cessionario.CodiceDestinatario);
    x.writeEndElement(); // DatiTrasmissione

    x.writeStartElement(QStringLiteral("CedentePrestatore"));
    x.writeStartElement(QStringLiteral("IdFiscaleIVA"));
    x.writeTextElement(QStringLiteral("IdPaese"), Cedente.Nazione);
    x.writeTextElement(QStringLiteral("IdCodice"), Cedente.IdCodice);
    x.writeEndElement();
    if (!Cedente.CodiceFiscale.isEmpty()) x.writeTextElement(QStringLiteral("CodiceFiscale"), Cedente.CodiceFiscale);
    // The same test as anagraficaDaCodiceFiscale, so a seller appears as a person or as a company
    // alike in both formats. Here the names stand directly under CedentePrestatore, without an
    // Anagrafica group.
    if (ContieneLettere(Cedente.CodiceFiscale)) {
        x.writeTextElement(QStringLiteral("Nome"), TestoSemplificatoFTE(Cedente.Nome));
        x.writeTextElement(QStringLiteral("Cognome"), TestoSemplificatoFTE(Cedente.Cognome));
    } else {
        x.writeTextElement(QStringLiteral("Denominazione"), TestoSemplificatoFTE(Cedente.Denominazione));
    }
    x.writeStartElement(QStringLiteral("Sede"));
    x.writeTextElement(QStringLiteral("Indirizzo"), TestoSemplificatoFTE(Cedente.Indirizzo));
    if (!Cedente.NumeroCivico.isEmpty())
        x.writeTextElement(QStringLiteral("NumeroCivico"), TestoSemplificatoFTE(Cedente.NumeroCivico));
    x.writeTextElement(QStringLiteral("CAP"), Cedente.CAP);
    x.writeTextElement(QStringLiteral("Comune"), TestoSemplificatoFTE(Cedente.Comune));
    x.writeTextElement(QStringLiteral("Provincia"), Cedente.Provincia.toUpper());
    x.writeTextElement(QStringLiteral("Nazione"), Cedente.Nazione);
    x.writeEndElement(); // Sede
    x.writeTextElement(QStringLiteral("RegimeFiscale"), TestoRegimeFiscale(Cedente.RegimeFiscale));
    x.writeEndElement(); // CedentePrestatore

    x.writeStartElement(QStringLiteral("CessionarioCommittente"));
    x.writeStartElement(QStringLiteral("IdentificativiFiscali"));
    // One identifier or the other: a buyer with a VAT number is identified by that alone and the
    // CodiceFiscale is not written. In the ordinary file both can appear.
    if (!Cessionario.IdCodice.isEmpty()) {
        x.writeStartElement(QStringLiteral("IdFiscaleIVA"));
        x.writeTextElement(QStringLiteral("IdPaese"), Cessionario.Nazione);
        x.writeTextElement(QStringLiteral("IdCodice"), Cessionario.IdCodice);
        x.writeEndElement();
    } else {
        x.writeTextElement(QStringLiteral("CodiceFiscale"), Cessionario.CodiceFiscale);
    }
    x.writeEndElement(); // IdentificativiFiscali
    x.writeStartElement(QStringLiteral("AltriDatiIdentificativi"));
    if (!Cessionario.Denominazione.isEmpty()) {
        x.writeTextElement(QStringLiteral("Denominazione"), TestoSemplificatoFTE(Cessionario.Denominazione));
    } else {
        x.writeTextElement(QStringLiteral("Nome"), TestoSemplificatoFTE(Cessionario.Nome));
        x.writeTextElement(QStringLiteral("Cognome"), TestoSemplificatoFTE(Cessionario.Cognome));
    }
    x.writeStartElement(QStringLiteral("Sede"));
    x.writeTextElement(QStringLiteral("Indirizzo"), TestoSemplificatoFTE(Cessionario.Indirizzo));
    if (!Cessionario.NumeroCivico.isEmpty())
        x.writeTextElement(QStringLiteral("NumeroCivico"), TestoSemplificatoFTE(Cessionario.NumeroCivico));
    // For the buyer, postcode and province are left out when empty, whereas the seller's are
    // always written.
    if (!Cessionario.CAP.isEmpty()) x.writeTextElement(QStringLiteral("CAP"), Cessionario.CAP);
    x.writeTextElement(QStringLiteral("Comune"), TestoSemplificatoFTE(Cessionario.Comune));
    if (!Cessionario.Provincia.isEmpty()) x.writeTextElement(QStringLiteral("Provincia"), Cessionario.Provincia.toUpper());
    x.writeTextElement(QStringLiteral("Nazione"), Cessionario.Nazione);
    x.writeEndElement(); // Sede
    x.writeEndElement(); // AltriDatiIdentificativi
    x.writeEndElement(); // CessionarioCommittente
    x.writeEndElement(); // FatturaElettronicaHeader

    x.writeStartElement(QStringLiteral("FatturaElettronicaBody"));
    x.writeStartElement(QStringLiteral("DatiGenerali"));
    x.writeStartElement(QStringLiteral("DatiGeneraliDocumento"));
    x.writeTextElement(QStringLiteral("TipoDocumento"), TestoTipoDocumento(TipoDocumento));
    x.writeTextElement(QStringLiteral("Divisa"), Divisa.isEmpty() ? QStringLiteral("EUR") : Divisa);
    x.writeTextElement(QStringLiteral("Data"), FormattaDataFTE(Data));
    x.writeTextElement(QStringLiteral("Numero"), TestoSemplificatoFTE(Numero));
    // Version 1.0 of the simplified format, the one the root declares, has
    // no BolloVirtuale: the stamp duty is not written there.
    x.writeEndElement(); // DatiGeneraliDocumento
    // All three values are needed; if one is missing the whole group is left out rather than
    // written in part.
    if (DataImpostata(DataFR) && !NumeroFR.isEmpty() && !ElementiRettificati.isEmpty()) {
        x.writeStartElement(QStringLiteral("DatiFatturaRettificata"));
        x.writeTextElement(QStringLiteral("NumeroFR"), TestoSemplificatoFTE(NumeroFR));
        x.writeTextElement(QStringLiteral("DataFR"), FormattaDataFTE(DataFR));
        x.writeTextElement(QStringLiteral("ElementiRettificati"), TestoSemplificatoFTE(ElementiRettificati));
        x.writeEndElement();
    }
    x.writeEndElement(); // DatiGenerali
    for (const TFTE_Riga& r : righe_) {
        // Lines without a total, such as descriptive ones, have no place here. The test is for
        // exactly zero, so negative lines and very small totals remain.
        if (r.PrezzoTotale == 0) continue;
        x.writeStartElement(QStringLiteral("DatiBeniServizi"));
        x.writeTextElement(QStringLiteral("Descrizione"), TestoSemplificatoFTE(r.Descrizione));
        // In a TD08 the amount is the tax on the line, not its total: 200 at a rate of 22 gives
        // 200 * 22 / 100 = 44.00. For TD07 and TD09 the total goes out as it stands, so 200 is
        // written as 200.00.
        const double valore = TipoDocumento == TFTE_TipoDocumento::TD08 ? r.PrezzoTotale * r.AliquotaIVA / 100
                                                                        : r.PrezzoTotale;
        x.writeTextElement(QStringLiteral("Importo"), importo(valore));
        x.writeStartElement(QStringLiteral("DatiIVA"));
        x.writeTextElement(QStringLiteral("Aliquota"), aliquota(r.AliquotaIVA));
        x.writeEndElement();
        // Stands after DatiIVA, not inside it, and depends only on the Natura being set; the zero
        // rate that naturaScritta asks for is not tested here.
        if (r.Natura != TFTE_Natura::Nessuna) x.writeTextElement(QStringLiteral("Natura"), TestoNatura(r.Natura));
        x.writeEndElement(); // DatiBeniServizi
    }
    x.writeEndElement(); // FatturaElettronicaBody
    x.writeEndElement(); // root
    x.writeEndDocument();
    // Tested before the disk is touched, so an incomplete text cannot replace an existing file.
    if (x.hasError()) return false;
    // Whole under its name or not there at all.
    return ProvaScriviFileIntero(nomeFile, testo, TSostituzione::Sostituisci);
}
