// The reader of a received electronic invoice in the ordinary format: the
// file is parsed, read into the element tree and copied into the flat
// document. Elements are matched by their local name, so a file that puts
// a prefix of its own on the root (or on any element) reads the same.
#include "einvoicing/model/AlberoFTE.h"
#include "einvoicing/model/DocumentoFTE.h"
#include "einvoicing/model/ErroreFTE.h"
#include "einvoicing/model/TestiFTE.h"
#include "framework/util/ErroreIO.h"
#include "framework/util/Testo.h"

#include <QDomDocument>
#include <QHash>
#include <QXmlStreamReader>
#include <QFile>

#include <algorithm>
#include <cmath>

namespace {

// An element created without a namespace has no local name in QDom, so the name is then cut after
// the colon of the node name: "p:Data" gives "Data", and "Data" stays as it is. The searches for
// the bodies and the test of the root's name use it too, so a change here changes which files are
// recognised.
QString nomeLocale(const QDomNode& n)
{
    QString nome = n.localName();
    if (nome.isEmpty()) {
        nome = n.nodeName();
        const qsizetype duepunti = nome.indexOf(QLatin1Char(':'));
        if (duepunti >= 0) nome = nome.mid(duepunti + 1);
    }
    return nome;
}

// The first child element of that name; a null element when there is none,
// which reads as an empty text, 0 or no date.
QDomElement figlio(const QDomElement& e, const char* nome)
{
    // Searches direct children only, and the first match wins; a repeated element needs
    // perOgniFiglio. The comparison is exact, case included.
    for (QDomNode n = e.firstChild(); !n.isNull(); n = n.nextSibling())
        if (n.isElement() && nomeLocale(n) == QLatin1String(nome)) return n.toElement();
    return QDomElement();
}

// These helpers pass the null element on when the child is missing, which lets the LeggiXML
// methods read optional fields without testing for them first.
QString testo(const QDomElement& e, const char* nome) { return TestoNodo(figlio(e, nome)); }
double numero(const QDomElement& e, const char* nome) { return NumeroNodo(figlio(e, nome)); }
qint32 intero(const QDomElement& e, const char* nome) { return InteroNodo(figlio(e, nome)); }
QDate data(const QDomElement& e, const char* nome) { return DataNodo(figlio(e, nome)); }
// Anything but the text SI is false, a missing element included.
bool si(const QDomElement& e, const char* nome) { return testo(e, nome) == QLatin1String("SI"); }

// A structured part: cleared, and read only when its element has content.
template <class T>
void parte(const QDomElement& e, const char* nome, T& p)
{
    // Clearing comes first, so a part whose element is missing or empty ends up blank and not with
    // what an earlier read left. The tree is built without whitespace-only text, so an element
    // holding just line breaks counts as empty here.
    p.Azzera();
    const QDomElement el = figlio(e, nome);
    if (el.hasChildNodes()) p.LeggiXML(el);
}

// The element children of a walked element, with their local names.
template <class F>
void perOgniFiglio(const QDomNodeList& figli, F&& f)
{
    // Text nodes are passed over. The callback gets the elements in file order, repeated ones
    // included, which is what lets callers collect lists or keep the first occurrence.
    for (int i = 0; i < figli.count(); ++i) {
        const QDomNode n = figli.at(i);
        if (n.isElement()) f(nomeLocale(n), n.toElement());
    }
}

} // namespace

// ---- Header ------------------------------------------------------------------

void TFTE_IDFiscale::LeggiXML(const QDomElement& e)
{
    // As in the LeggiXML methods below, the object is blanked before it is read, so the same
    // object can be read into again.
    Azzera();
    IdPaese = testo(e, "IdPaese");
    IdCodice = testo(e, "IdCodice");
}

void TFTE_ContattiTrasmittente::LeggiXML(const QDomElement& e)
{
    Azzera();
    Telefono = testo(e, "Telefono");
    EMail = testo(e, "EMail");
}

void TFTE_DatiTrasmissione::LeggiXML(const QDomElement& e)
{
    Azzera();
    // Read without parte: a missing IdTrasmittente hands over a null element, and both its fields
    // come out as empty texts.
    IdTrasmittente.LeggiXML(figlio(e, "IdTrasmittente"));
    ProgressivoInvio = intero(e, "ProgressivoInvio");
    // The same element is read as a number and as text, because the progressive of a received file
    // may not be a number: the text keeps such a code.
    ProgressivoInvioTesto = testo(e, "ProgressivoInvio");
    FormatoTrasmissione = testo(e, "FormatoTrasmissione");
    CodiceDestinatario = testo(e, "CodiceDestinatario");
    PECDestinatario = testo(e, "PECDestinatario");
    parte(e, "ContattiTrasmittente", ContattiTrasmittente);
}

void TFTE_Anagrafica::LeggiXML(const QDomElement& e)
{
    Azzera();
    Denominazione = testo(e, "Denominazione");
    Nome = testo(e, "Nome");
    Cognome = testo(e, "Cognome");
    // The form is deduced from the content: a party with both a Denominazione and a Nome counts as
    // Denominazione, and one with no name at all as NomeCognome.
    TipoAnagrafica = Denominazione.isEmpty() ? TFTE_TipoAnagrafica::NomeCognome : TFTE_TipoAnagrafica::Denominazione;
}

void TFTE_DatiAnagrafici::LeggiXML(const QDomElement& e)
{
    Azzera();
    parte(e, "IdFiscaleIVA", IdFiscaleIVA);
    CodiceFiscale = testo(e, "CodiceFiscale");
    parte(e, "Anagrafica", Anagrafica);
    // A code outside the table, such as RF03, gives Nessuno and raises no error.
    RegimeFiscale = RegimeFiscaleDaTesto(testo(e, "RegimeFiscale"));
}

void TFTE_Sede::LeggiXML(const QDomElement& e)
{
    Azzera();
    Indirizzo = testo(e, "Indirizzo");
    NumeroCivico = testo(e, "NumeroCivico");
    CAP = testo(e, "CAP");
    Comune = testo(e, "Comune");
    Provincia = testo(e, "Provincia");
    Nazione = testo(e, "Nazione");
}

void TFTE_Soggetto::LeggiXML(const QDomElement& e)
{
    Azzera();
    parte(e, "DatiAnagrafici", DatiAnagrafici);
    parte(e, "Sede", Sede);
}

void TFTE_FatturaElettronicaHeader::LeggiXML(const QDomElement& e)
{
    Azzera();
    parte(e, "DatiTrasmissione", DatiTrasmissione);
    parte(e, "CedentePrestatore", CedentePrestatore);
    parte(e, "RappresentanteFiscale", RappresentanteFiscale);
    // Same test as in parte, so an empty RappresentanteFiscale element counts as no
    // representative. copiaNelDocumento copies that party only when this is true.
    ConRappresentante = figlio(e, "RappresentanteFiscale").hasChildNodes();
    parte(e, "CessionarioCommittente", CessionarioCommittente);
}

// ---- General data ------------------------------------------------------------

void TFTE_DatiRitenuta::LeggiXML(const QDomElement& e)
{
    Azzera();
    TipoRitenuta = TipoRitenutaDaTesto(testo(e, "TipoRitenuta"));
    ImportoRitenuta = numero(e, "ImportoRitenuta");
    AliquotaRitenuta = numero(e, "AliquotaRitenuta");
    CausalePagamento = CausalePagamentoDaTesto(testo(e, "CausalePagamento"));
}

void TFTE_DatiBollo::LeggiXML(const QDomElement& e)
{
    Azzera();
    BolloVirtuale = si(e, "BolloVirtuale");
    ImportoBollo = numero(e, "ImportoBollo");
}

void TFTE_DatiCassaPrevidenziale::LeggiXML(const QDomElement& e)
{
    Azzera();
    TipoCassa = TipoCassaDaTesto(testo(e, "TipoCassa"));
    AlCassa = numero(e, "AlCassa");
    ImportoContributoCassa = numero(e, "ImportoContributoCassa");
    AliquotaIVA = numero(e, "AliquotaIVA");
    Natura = NaturaDaTesto(testo(e, "Natura"));
    ImponibileCassa = numero(e, "ImponibileCassa");
    Ritenuta = si(e, "Ritenuta");
    RiferimentoAmministrazione = testo(e, "RiferimentoAmministrazione");
}

void TFTE_ScontoMaggiorazione::LeggiXML(const QDomElement& e)
{
    Azzera();
    // Percentage and amount are both kept as given; which of them counts is decided later, in
    // percentuale for a line and in copiaNelDocumento for the whole document.
    Tipo = TipoScontoDaTesto(testo(e, "Tipo"));
    Percentuale = numero(e, "Percentuale");
    Importo = numero(e, "Importo");
}

void TFTE_DatiGeneraliDocumento::LeggiXML(const QDomElement& e)
{
    Azzera();
    // The code is kept as text beside the enumeration because TipoDocumentoDaTesto gives Nessuno
    // for TD07, TD08, TD09 and unknown codes: FormatoNonLetto needs the text to name what the file
    // holds.
    TipoDocumentoTesto = testo(e, "TipoDocumento");
    TipoDocumento = TipoDocumentoDaTesto(TipoDocumentoTesto);
    Divisa = testo(e, "Divisa");
    Data = data(e, "Data");
    Numero = testo(e, "Numero");
    // parte reads the first block of a kind, for the document fields that hold a single value; the
    // walk at the end of this method collects the repeated blocks for the sums.
    parte(e, "DatiRitenuta", DatiRitenuta);
    parte(e, "ScontoMaggiorazione", ScontoMaggiorazione);
    ImportoTotaleDocumento = numero(e, "ImportoTotaleDocumento");
    parte(e, "DatiBollo", DatiBollo);
    parte(e, "DatiCassaPrevidenziale", DatiCassaPrevidenziale);
    Arrotondamento = numero(e, "Arrotondamento");
    Causale = testo(e, "Causale");      // the first one only
    perOgniFiglio(e.childNodes(), [this](const QString& nome, const QDomElement& el) {
        // Blocks without content add no blank entry to the lists, in line with parte, which does
        // not read them either.
        if (!el.hasChildNodes()) return;
        if (nome == QLatin1String("DatiRitenuta")) TutteRitenute.emplace_back().LeggiXML(el);
        else if (nome == QLatin1String("DatiCassaPrevidenziale")) TutteCasse.emplace_back().LeggiXML(el);
        else if (nome == QLatin1String("ScontoMaggiorazione")) TuttiScontiMaggiorazioni.emplace_back().LeggiXML(el);
    });
}

void TFTE_DatiOrdineAcquisto::LeggiXML(const QDomNodeList& figli)
{
    Azzera();
    perOgniFiglio(figli, [this](const QString& nome, const QDomElement& el) {
        if (nome == QLatin1String("IdDocumento")) IdDocumento = TestoNodo(el);
        else if (nome == QLatin1String("Data")) Data = DataNodo(el);
        else if (nome == QLatin1String("RiferimentoNumeroLinea")) RiferimentoNumeroLinea.append(InteroNodo(el));
        else if (nome == QLatin1String("CodiceCIG")) CodiceCIG = TestoNodo(el);
    });
}

void TFTE_DatiFattureCollegate::LeggiXML(const QDomNodeList& figli)
{
    Azzera();
    // An entry that names no line keeps an empty list of numbers, and riferisci then assigns it to
    // no line.
    perOgniFiglio(figli, [this](const QString& nome, const QDomElement& el) {
        if (nome == QLatin1String("IdDocumento")) IdDocumento = TestoNodo(el);
        else if (nome == QLatin1String("Data")) Data = DataNodo(el);
        else if (nome == QLatin1String("RiferimentoNumeroLinea")) RiferimentoNumeroLinea.append(InteroNodo(el));
    });
}

void TFTE_DatiDDT::LeggiXML(const QDomNodeList& figli)
{
    Azzera();
    perOgniFiglio(figli, [this](const QString& nome, const QDomElement& el) {
        // A transport note has element names of its own for number and date, so it cannot share
        // the walk of the orders and linked invoices.
        if (nome == QLatin1String("NumeroDDT")) NumeroDDT = TestoNodo(el);
        else if (nome == QLatin1String("DataDDT")) DataDDT = DataNodo(el);
        else if (nome == QLatin1String("RiferimentoNumeroLinea")) RiferimentoNumeroLinea.append(InteroNodo(el));
    });
}

void TFTE_DatiGenerali::LeggiXML(const QDomNodeList& figli)
{
    Azzera();
    bool documentoLetto = false;
    // Contracts, conventions, receptions and transport are skipped.
    perOgniFiglio(figli, [&](const QString& nome, const QDomElement& el) {
        if (nome == QLatin1String("DatiGeneraliDocumento")) {
            // A second DatiGeneraliDocumento is ignored: LeggiXML blanks its object first, so
            // reading it would discard the data of the first.
            if (!documentoLetto) DatiGeneraliDocumento.LeggiXML(el);
            documentoLetto = true;
        } else if (nome == QLatin1String("DatiOrdineAcquisto")) {
            // Each block adds an entry of its own, so two orders of one invoice stay apart. Their
            // sequence matters to riferisci, where a later entry overwrites an earlier one on the
            // same line.
            DatiOrdineAcquisto.Aggiungi()->LeggiXML(el.childNodes());
        } else if (nome == QLatin1String("DatiFattureCollegate")) {
            DatiFattureCollegate.Aggiungi()->LeggiXML(el.childNodes());
        } else if (nome == QLatin1String("DatiDDT")) {
            DatiDDT.Aggiungi()->LeggiXML(el.childNodes());
        }
    });
}

// ---- Goods and services ------------------------------------------------------

void TFTE_CodiceArticolo::LeggiXML(const QDomElement& e)
{
    Azzera();
    CodiceTipo = testo(e, "CodiceTipo");
    CodiceValore = testo(e, "CodiceValore");
}

void TFTE_AltriDatiGestionali::LeggiXML(const QDomElement& e)
{
    Azzera();
    TipoDato = testo(e, "TipoDato");
    RiferimentoTesto = testo(e, "RiferimentoTesto");
    RiferimentoNumero = numero(e, "RiferimentoNumero");
    RiferimentoData = data(e, "RiferimentoData");
}

void TFTE_DettaglioLinee::LeggiXML(const QDomNodeList& figli)
{
    Azzera();
    // The flags keep the first CodiceArticolo and the first AltriDatiGestionali, as the line has
    // room for one of each. ScontoMaggiorazione has no flag: its occurrences are all added, in
    // order, because sconti applies them as a cascade.
    bool codiceLetto = false, altriLetti = false;
    perOgniFiglio(figli, [&](const QString& nome, const QDomElement& el) {
        if (nome == QLatin1String("NumeroLinea")) NumeroLinea = InteroNodo(el);
        else if (nome == QLatin1String("CodiceArticolo")) {
            if (!codiceLetto) CodiceArticolo.LeggiXML(el);
            codiceLetto = true;
        } else if (nome == QLatin1String("Descrizione")) Descrizione = TestoNodo(el);
        else if (nome == QLatin1String("Quantita")) Quantita = NumeroNodo(el);
        else if (nome == QLatin1String("UnitaMisura")) UnitaMisura = TestoNodo(el);
        else if (nome == QLatin1String("PrezzoUnitario")) PrezzoUnitario = NumeroNodo(el);
        else if (nome == QLatin1String("ScontoMaggiorazione")) ScontoMaggiorazione.Aggiungi()->LeggiXML(el);
        else if (nome == QLatin1String("PrezzoTotale")) PrezzoTotale = NumeroNodo(el);
        else if (nome == QLatin1String("AliquotaIVA")) AliquotaIVA = NumeroNodo(el);
        else if (nome == QLatin1String("Natura")) Natura = NaturaDaTesto(TestoNodo(el));
        else if (nome == QLatin1String("RiferimentoAmministrazione")) RiferimentoAmministrazione = TestoNodo(el);
        else if (nome == QLatin1String("AltriDatiGestionali")) {
            if (!altriLetti) AltriDatiGestionali.LeggiXML(el);
            altriLetti = true;
        }
    });
}

void TFTE_DatiRiepilogo::LeggiXML(const QDomElement& e)
{
    Azzera();
    // A missing number reads as 0, so a row without SpeseAccessorie and a row that states 0 look
    // the same afterwards.
    AliquotaIVA = numero(e, "AliquotaIVA");
    Natura = NaturaDaTesto(testo(e, "Natura"));
    SpeseAccessorie = numero(e, "SpeseAccessorie");
    ImponibileImporto = numero(e, "ImponibileImporto");
    Imposta = numero(e, "Imposta");
    EsigibilitaIVA = EsigibilitaIVADaTesto(testo(e, "EsigibilitaIVA"));
    RiferimentoNormativo = testo(e, "RiferimentoNormativo");
}

void TFTE_BeniServizi::LeggiXML(const QDomNodeList& figli)
{
    Azzera();
    perOgniFiglio(figli, [this](const QString& nome, const QDomElement& el) {
        // A line is handed over as a list of children and a summary row as an element, matching
        // the two forms of LeggiXML: the first walks the children once, the second looks each
        // field up by name.
        if (nome == QLatin1String("DettaglioLinee")) DettaglioLinee.Aggiungi()->LeggiXML(el.childNodes());
        else if (nome == QLatin1String("DatiRiepilogo")) DatiRiepilogo.Aggiungi()->LeggiXML(el);
    });
}

// ---- Payment -------------------------------------------------------------------

void TFTE_DettaglioPagamento::LeggiXML(const QDomElement& e)
{
    Azzera();
    Beneficiario = testo(e, "Beneficiario");
    ModalitaPagamento = ModalitaPagamentoDaTesto(testo(e, "ModalitaPagamento"));
    ImportoPagamento = numero(e, "ImportoPagamento");
    DataScadenzaPagamento = data(e, "DataScadenzaPagamento");
    IBAN = testo(e, "IBAN");
    ABI = testo(e, "ABI");
    CAB = testo(e, "CAB");
    BIC = testo(e, "BIC");
}

void TFTE_DatiPagamento::LeggiXML(const QDomNodeList& figli)
{
    Azzera();
    perOgniFiglio(figli, [this](const QString& nome, const QDomElement& el) {
        // The conditions belong to the block and the instalments are its children;
        // copiaNelDocumento later repeats the conditions on each instalment.
        if (nome == QLatin1String("CondizioniPagamento")) CondizioniPagamento = CondizioniPagamentoDaTesto(TestoNodo(el));
        else if (nome == QLatin1String("DettaglioPagamento")) DettaglioPagamento.Aggiungi()->LeggiXML(el);
    });
}

// ---- Body and invoice ------------------------------------------------------------

void TFTE_FatturaElettronicaBody::LeggiXML(const QDomElement& e)
{
    Azzera();
    const QDomElement generali = figlio(e, "DatiGenerali");
    // A body without DatiGenerali or DatiBeniServizi is accepted: that part keeps the state Azzera
    // gave it.
    if (generali.hasChildNodes()) DatiGenerali.LeggiXML(generali.childNodes());
    const QDomElement beni = figlio(e, "DatiBeniServizi");
    if (beni.hasChildNodes()) DatiBeniServizi.LeggiXML(beni.childNodes());
    perOgniFiglio(e.childNodes(), [this](const QString& nome, const QDomElement& el) {
        // Payment blocks stand directly under the body and may repeat, so they are walked and not
        // taken with figlio.
        if (nome == QLatin1String("DatiPagamento")) DatiPagamento.Aggiungi()->LeggiXML(el.childNodes());
    });
}

// The root is taken whatever its name, prefix and attributes.
void TFTE_FatturaElettronica::LeggiXML(const QDomElement& radice)
{
    Azzera();
    const QDomElement header = figlio(radice, "FatturaElettronicaHeader");
    if (!header.isNull()) FatturaElettronicaHeader.LeggiXML(header);
    // This is the first body, however many the file has; caricaCorpo reads a later one over it.
    const QDomElement body = figlio(radice, "FatturaElettronicaBody");
    if (!body.isNull()) FatturaElettronicaBody.LeggiXML(body);
}

// ---- The copy of the tree into the flat document -----------------------------------

namespace {

// Sizes up to 0.009 count as zero, whatever the sign: 0.01, one cent, still counts, while a
// residue of floating-point arithmetic does not.
bool conta(double v) { return std::fabs(v) > 0.009; }

// The percentage of one ScontoMaggiorazione of a line on the running price,
// negative for a surcharge; false when it cannot be computed.
bool percentuale(const TFTE_ScontoMaggiorazione& s, double prezzoCorrente, double& v)
{
    v = 0;
    // An adjustment without a known type has no direction, so it counts as 0 percent and leaves
    // the running price alone.
    if (s.Tipo == TFTE_TipoSconto::Nessuno) return true;
    // The percentage wins when both are given. An amount is turned into a percentage of the
    // running price: 5 on a price of 50 gives 10. With a running price of 0 there is nothing to
    // divide by, and sconti falls back on the line total.
    if (conta(s.Percentuale)) {
        v = s.Percentuale;
    } else if (conta(s.Importo)) {
        if (prezzoCorrente == 0) return false;
        v = s.Importo * 100 / prezzoCorrente;
    }
    if (!std::isfinite(v)) return false;
    // A surcharge is a negative discount: 10 becomes -10, and sconti then gets (100 + 10) * 50 /
    // 100 = 55 from a price of 50.
    if (s.Tipo == TFTE_TipoSconto::MG) v = -v;
    return true;
}

// The line's ScontoMaggiorazione as its three cascade discounts: one each
// for up to three, all folded into the first as one cascade for four or
// more. When a percentage cannot be computed the discounts are dropped and
// the unit price is taken from the total.
void sconti(TFTE_DettaglioLinee& l, TFTE_Riga& riga)
{
    // The count is needed before the walk, since it decides whether each step gets a field of its
    // own or all are folded together.
    const int quanti = l.ScontoMaggiorazione.Conta();
    double prezzoCorrente = riga.PrezzoUnitario;
    double risultato[3] = {0, 0, 0};
    double cascata = 0;
    bool calcolabile = true;
    int i = 0;
    for (l.ScontoMaggiorazione.Primo(); !l.ScontoMaggiorazione.Fine() && calcolabile;
         l.ScontoMaggiorazione.Successivo(), ++i) {
        double v = 0;
        calcolabile = percentuale(*l.ScontoMaggiorazione.Corrente(), prezzoCorrente, v);
        if (!calcolabile) break;
        // Each step works on the price the previous ones left: 100 less 10 percent is 90, and 5
        // percent off that leaves 85.5. The amounts that percentuale converts depend on this
        // running value.
        prezzoCorrente = (100 - v) * prezzoCorrente / 100;
        if (quanti <= 3) risultato[i] = v;
        else cascata = cascata == 0 ? v : cascata + v * (100 - cascata) / 100;
    }
    if (quanti > 3) risultato[0] = cascata;
    if (calcolabile && std::isfinite(risultato[0])) {
        riga.Sconto1 = risultato[0];
        riga.Sconto2 = risultato[1];
        riga.Sconto3 = risultato[2];
        return;
    }
    // From here the total rules: 45 for 3 pieces gives a price of 15 without discounts. A positive
    // total with no quantity counts as one piece; with quantity 0 and no positive total the unit
    // price stays as read, which avoids a division by zero.
    riga.Sconto1 = riga.Sconto2 = riga.Sconto3 = 0;
    if (riga.Quantita == 0 && riga.PrezzoTotale > 0) riga.Quantita = 1;
    if (riga.Quantita != 0) riga.PrezzoUnitario = riga.PrezzoTotale / riga.Quantita;
}

// Hands each reference of the list to the first line with each of its line
// numbers (the first line of each number found once, by an index).
template <class T, class F>
void riferisci(TFTE_Lista<T>& lista, QList<TFTE_Riga>& righe, F assegna)
{
    QHash<qint32, qsizetype> prima;
    // Going backwards makes the lowest index win, because insert replaces the value of a key
    // already present: with lines numbered 1, 2, 2, the number 2 leads to the second line and not
    // the third.
    for (qsizetype i = righe.size() - 1; i >= 0; --i) prima.insert(righe[i].NumeroLinea, i);
    for (lista.Primo(); !lista.Fine(); lista.Successivo())
        for (qint32 n : lista.Corrente()->RiferimentoNumeroLinea) {
            // A number that no line has is passed over. When two references name the same line the
            // later one overwrites the earlier, since a line holds one reference of each kind.
            const auto it = prima.constFind(n);
            if (it != prima.constEnd()) assegna(*lista.Corrente(), righe[*it]);
        }
}

// The country of a party: the address's, when the file gives one, over the
// VAT number's.
QString nazione(const TFTE_Soggetto& s)
{
    // An address in DE with a VAT number of IT gives DE. Seller and buyer both go through here,
    // and their Nazione then also serves as the country of the VAT number.
    return s.Sede.Nazione.isEmpty() ? s.DatiAnagrafici.IdFiscaleIVA.IdPaese : s.Sede.Nazione;
}

// Copies the tree field by field, in an order that matters twice: the goods are summed before the
// document adjustments use them, and references are put on the lines before the document receives
// these. Some fields are assigned only when the file has their block, such as the funds and the
// representative, and otherwise keep their value. The tree is not const because its lists are
// walked by moving their own cursor.
void copiaNelDocumento(TFTE_FatturaElettronica& f, TFTE_Documento& d)
{
    const TFTE_FatturaElettronicaHeader& h = f.FatturaElettronicaHeader;
    const TFTE_DatiTrasmissione& t = h.DatiTrasmissione;
    d.Trasmittente.IdPaese = t.IdTrasmittente.IdPaese;
    d.Trasmittente.IdCodice = t.IdTrasmittente.IdCodice;
    d.ProgressivoInvio = t.ProgressivoInvio;
    d.ProgressivoInvioTesto = t.ProgressivoInvioTesto;
    // The recipient code and the PEC address stand in the transmission data of the file but belong
    // to the buyer in the document.
    d.Cessionario.CodiceDestinatario = t.CodiceDestinatario;
    d.Cessionario.PECDestinatario = t.PECDestinatario;
    d.FormatoTrasmissione = t.FormatoTrasmissione;

    const TFTE_Soggetto& cp = h.CedentePrestatore;
    TFTE_Cedente& c = d.Cedente;
    c.Nazione = nazione(cp);
    c.IdCodice = cp.DatiAnagrafici.IdFiscaleIVA.IdCodice;
    c.CodiceFiscale = cp.DatiAnagrafici.CodiceFiscale;
    c.Denominazione = cp.DatiAnagrafici.Anagrafica.Denominazione;
    c.Cognome = cp.DatiAnagrafici.Anagrafica.Cognome;
    c.Nome = cp.DatiAnagrafici.Anagrafica.Nome;
    c.RegimeFiscale = cp.DatiAnagrafici.RegimeFiscale;
    c.Indirizzo = cp.Sede.Indirizzo;
    c.NumeroCivico = cp.Sede.NumeroCivico;
    c.CAP = cp.Sede.CAP;
    c.Comune = cp.Sede.Comune;
    c.Provincia = cp.Sede.Provincia;

    d.ConRappresentante = h.ConRappresentante;
    // Without a representative the fields of that party are not touched, so a reader of the
    // document has to look at ConRappresentante before them.
    if (h.ConRappresentante) {
        const TFTE_DatiAnagrafici& a = h.RappresentanteFiscale.DatiAnagrafici;
        d.Rappresentante.IdPaese = a.IdFiscaleIVA.IdPaese;
        d.Rappresentante.IdCodice = a.IdFiscaleIVA.IdCodice;
        d.Rappresentante.CodiceFiscale = a.CodiceFiscale;
        d.Rappresentante.Denominazione = a.Anagrafica.Denominazione;
        d.Rappresentante.Cognome = a.Anagrafica.Cognome;
        d.Rappresentante.Nome = a.Anagrafica.Nome;
    }

    const TFTE_Soggetto& cc = h.CessionarioCommittente;
    TFTE_Cessionario& b = d.Cessionario;
    b.Nazione = nazione(cc);
    b.IdCodice = cc.DatiAnagrafici.IdFiscaleIVA.IdCodice;
    b.CodiceFiscale = cc.DatiAnagrafici.CodiceFiscale;
    b.Denominazione = cc.DatiAnagrafici.Anagrafica.Denominazione;
    b.Cognome = cc.DatiAnagrafici.Anagrafica.Cognome;
    b.Nome = cc.DatiAnagrafici.Anagrafica.Nome;
    b.Indirizzo = cc.Sede.Indirizzo;
    b.NumeroCivico = cc.Sede.NumeroCivico;
    b.CAP = cc.Sede.CAP;
    b.Comune = cc.Sede.Comune;
    b.Provincia = cc.Sede.Provincia;

    TFTE_DatiGenerali& g = f.FatturaElettronicaBody.DatiGenerali;
    const TFTE_DatiGeneraliDocumento& gd = g.DatiGeneraliDocumento;
    d.TipoDocumento = gd.TipoDocumento;
    d.TipoDocumentoFile = gd.TipoDocumentoTesto;
    d.Divisa = gd.Divisa;
    d.Data = gd.Data;
    d.Numero = gd.Numero;
    // Withholdings: the first block's kind, rate and causal, the amounts of
    // every block summed.
    d.TipoRitenuta = gd.DatiRitenuta.TipoRitenuta;
    // Set to 0 first because the loop adds to it: blocks of 200 and 50 give 250, and a file
    // without withholdings gives 0.
    d.ImportoRitenuta = 0;
    for (const TFTE_DatiRitenuta& r : gd.TutteRitenute) d.ImportoRitenuta += r.ImportoRitenuta;
    d.AliquotaRitenuta = gd.DatiRitenuta.AliquotaRitenuta;
    d.CausalePagamento = gd.DatiRitenuta.CausalePagamento;
    d.BolloVirtuale = gd.DatiBollo.BolloVirtuale;
    d.ImportoBollo = gd.DatiBollo.ImportoBollo;

    // Funds summed by kind: the agents' fund into the Enasarco fields, every
    // block into the fund fields (its kind, rates and nature the first's).
    const TFTE_DatiCassaPrevidenziale& k = gd.DatiCassaPrevidenziale;
    // A TC07 contribution enters two sums: blocks of 40 for TC01 and 10 for TC07 give contributo
    // 50 and enasarco 10.
    double contributo = 0, imponibile = 0, enasarco = 0;
    for (const TFTE_DatiCassaPrevidenziale& c : gd.TutteCasse) {
        contributo += c.ImportoContributoCassa;
        imponibile += c.ImponibileCassa;
        if (c.TipoCassa == TFTE_TipoCassa::TC07) enasarco += c.ImportoContributoCassa;
    }
    // The rates and the nature come from the first TC07 block, wherever it stands among the funds,
    // while the amount is the sum over the TC07 blocks.
    const auto agenti = std::find_if(gd.TutteCasse.cbegin(), gd.TutteCasse.cend(), [](const auto& c) {
        return c.TipoCassa == TFTE_TipoCassa::TC07;
    });
    if (agenti != gd.TutteCasse.cend()) {
        d.ImportoEnasarco = enasarco;
        d.AliquotaEnasarco = agenti->AlCassa;
        d.AliquotaIVAEnasarco = agenti->AliquotaIVA;
        d.NaturaEnasarco = agenti->Natura;
    }
    d.Arrotondamento = gd.Arrotondamento;
    d.ImportoTotaleDocumento = gd.ImportoTotaleDocumento;
    d.Causale = gd.Causale;
    d.CausaleAggiuntiva.clear();
    // For a file without funds k is a blank block whose kind is Nessuno, and the fund fields are
    // then left alone.
    if (k.TipoCassa != TFTE_TipoCassa::Nessuno) {
        d.TipoCassa = k.TipoCassa;
        d.AlCassa = k.AlCassa;
        d.ImportoContributoCassa = contributo;
        d.AliquotaIVACassa = k.AliquotaIVA;
        d.NaturaCassa = k.Natura;
        d.ImponibileCassa = imponibile;
        d.RitenutaCassa = k.Ritenuta;
        d.RiferimentoAmministrazioneCassa = k.RiferimentoAmministrazione;
    }
    // Every document adjustment, and their amounts summed: positive for a
    // surcharge. One given only as a percentage counts on the goods of the
    // lines as left by the adjustments before it.
    d.ScontiDocumento.clear();
    d.ScontoMaggiorazione = 0;
    {
        double merce = 0;
        TFTE_DettaglioLinee_Array& linee = f.FatturaElettronicaBody.DatiBeniServizi.DettaglioLinee;
        for (linee.Primo(); !linee.Fine(); linee.Successivo()) merce += linee.Corrente()->PrezzoTotale;
        // With goods of 1000, a discount of 10 percent takes 100 and leaves 900; a surcharge of 5
        // percent then adds 45, so ScontoMaggiorazione ends at -55. In the opposite sequence the
        // same two give +50 and -105, again -55, but with different single amounts.
        for (const TFTE_ScontoMaggiorazione& sm : gd.TuttiScontiMaggiorazioni) {
            // Without a type the sign is unknown, so the adjustment is neither listed nor summed.
            if (sm.Tipo == TFTE_TipoSconto::Nessuno) continue;
            const bool mg = sm.Tipo == TFTE_TipoSconto::MG;
            // Filled by position, so the values must follow the field order of
            // TFTE_ScontoDocumento. They go in as the file gives them, before an amount is worked
            // out from the percentage.
            d.ScontiDocumento.append({mg, sm.Percentuale, sm.Importo});
            // The type alone sets the direction: a discount written as -20 and one written as 20
            // both lower the total by 20. Here a stated amount wins over the percentage, the
            // reverse of what percentuale does for a line.
            double importo = std::fabs(sm.Importo);
            if (importo <= 0.009) importo = std::fabs(Arrotonda(2, merce * sm.Percentuale / 100));
            d.ScontoMaggiorazione += mg ? importo : -importo;
            merce += mg ? importo : -importo;
        }
    }

    // The lines are gathered in a local list because their references still have to be put on
    // them: AggiungiRiga files the references of a line at the moment it is added, not later.
    QList<TFTE_Riga> righe;
    TFTE_DettaglioLinee_Array& linee = f.FatturaElettronicaBody.DatiBeniServizi.DettaglioLinee;
    for (linee.Primo(); !linee.Fine(); linee.Successivo()) {
        TFTE_DettaglioLinee& l = *linee.Corrente();
        TFTE_Riga r;
        // Kept as the file gives it, since riferisci finds lines by this number; a number of 0 or
        // less is replaced only when the line is added to the document.
        r.NumeroLinea = l.NumeroLinea;
        r.CodiceTipo = l.CodiceArticolo.CodiceTipo;
        r.CodiceValore = l.CodiceArticolo.CodiceValore;
        r.Descrizione = l.Descrizione;
        r.Quantita = l.Quantita;
        r.UnitaMisura = l.UnitaMisura;
        r.PrezzoUnitario = l.PrezzoUnitario;
        r.PrezzoTotale = l.PrezzoTotale;
        r.AliquotaIVA = l.AliquotaIVA;
        r.Natura = l.Natura;
        r.RiferimentoAmministrazione = l.RiferimentoAmministrazione;
        r.CodiceIVA = -1;
        // Needs the quantity, unit price and total copied above, and may replace the first two
        // when a discount cannot be computed.
        sconti(l, r);
        righe.append(r);
    }

    // References reach the first line with each listed number; one without
    // line numbers is not kept.
    riferisci(g.DatiOrdineAcquisto, righe, [](const TFTE_DatiOrdineAcquisto& o, TFTE_Riga& r) {
        r.DataOrdineAcquisto = o.Data;
        r.IdOrdineAcquisto = o.IdDocumento;
        r.CodiceCIG = o.CodiceCIG;
    });
    riferisci(g.DatiFattureCollegate, righe, [](const TFTE_DatiFattureCollegate& fc, TFTE_Riga& r) {
        r.DataFatturaCollegata = fc.Data;
        r.IdFatturaCollegata = fc.IdDocumento;
    });
    riferisci(g.DatiDDT, righe, [](const TFTE_DatiDDT& ddt, TFTE_Riga& r) {
        r.DataDDT = ddt.DataDDT;
        r.NumeroDDT = ddt.NumeroDDT;
    });
    // Replaces the earlier lines and rebuilds the three reference lists from the new ones, so it
    // has to follow the last riferisci.
    d.ImpostaRighe(righe);

    QList<TFTE_RiepilogoIVA> riepiloghi;
    TFTE_DatiRiepilogo_Array& dr = f.FatturaElettronicaBody.DatiBeniServizi.DatiRiepilogo;
    for (dr.Primo(); !dr.Fine(); dr.Successivo()) {
        const TFTE_DatiRiepilogo& x = *dr.Corrente();
        // Filled by position: the values must follow the field order of TFTE_RiepilogoIVA, where
        // several neighbours are plain doubles that the compiler would let change places.
        riepiloghi.append({x.AliquotaIVA, x.Natura, x.SpeseAccessorie, x.ImponibileImporto, x.Imposta,
                           x.EsigibilitaIVA, x.RiferimentoNormativo});
    }
    d.ImpostaRiepiloghiIVA(riepiloghi);

    QList<TFTE_RiepilogoPagamenti> pagamenti;
    TFTE_DatiPagamento_Array& blocchi = f.FatturaElettronicaBody.DatiPagamento;
    for (blocchi.Primo(); !blocchi.Fine(); blocchi.Successivo()) {
        TFTE_DatiPagamento& blocco = *blocchi.Corrente();
        // Blocks are flattened into one list: a TP01 block with three instalments gives three
        // entries, each marked TP01. A block without instalments leaves no entry.
        for (blocco.DettaglioPagamento.Primo(); !blocco.DettaglioPagamento.Fine(); blocco.DettaglioPagamento.Successivo()) {
            const TFTE_DettaglioPagamento& x = *blocco.DettaglioPagamento.Corrente();
            TFTE_RiepilogoPagamenti p;
            p.CondizioniPagamento = blocco.CondizioniPagamento;
            p.Beneficiario = x.Beneficiario;
            p.ModalitaPagamento = x.ModalitaPagamento;
            p.ImportoPagamento = x.ImportoPagamento;
            p.DataScadenzaPagamento = x.DataScadenzaPagamento;
            p.IBAN = x.IBAN;
            p.ABI = x.ABI;
            p.CAB = x.CAB;
            p.BIC = x.BIC;
            pagamenti.append(p);
        }
    }
    d.ImpostaPagamenti(pagamenti);
}

} // namespace

namespace {

// ---- signed envelopes (PKCS#7 / CMS SignedData in BER or DER)

// One BER element: its tag byte, whether it is constructed, and its
// content [inizio, fine) in the buffer; for an indefinite length the
// content ends before the two zero bytes, which `dopo` skips too.
struct ElementoBer {
    // The positions are offsets in the whole buffer, not relative to the parent, and no bytes are
    // copied: an element has a meaning only together with the buffer it was read from.
    unsigned char tag = 0;
    bool costruito = false;
    qsizetype inizio = 0, fine = 0, dopo = 0;
};

// Declared ahead because it and fineIndefinita call each other: the end of an indefinite length is
// found only by reading the elements inside it.
bool leggiElemento(const QByteArray& b, qsizetype pos, qsizetype limite, ElementoBer& e, int profondita = 0);

// The end of the content of an indefinite-length element starting at `pos`:
// the position of its end-of-contents marker; -1 when malformed.
qsizetype fineIndefinita(const QByteArray& b, qsizetype pos, qsizetype limite, int profondita)
{
    // Children are stepped over whole, so two zero bytes within the content of one of them are not
    // taken for the marker. Reaching the limit without a marker means a truncated element.
    while (pos + 1 < limite) {
        if (b[pos] == 0 && b[pos + 1] == 0) return pos;
        ElementoBer figlio;
        if (!leggiElemento(b, pos, limite, figlio, profondita + 1)) return -1;
        pos = figlio.dopo;
    }
    return -1;
}

bool leggiElemento(const QByteArray& b, qsizetype pos, qsizetype limite, ElementoBer& e, int profondita)
{
    // An element takes at least a tag and a length byte. The depth limit bounds the recursion
    // through fineIndefinita, which the nesting in the file alone would otherwise decide.
    if (profondita > 32 || pos + 2 > limite) return false;
    e.tag = static_cast<unsigned char>(b[pos]);
    e.costruito = (e.tag & 0x20) != 0;
    if ((e.tag & 0x1F) == 0x1F) return false;  // long tags: not in a signed envelope's path
    const unsigned char l = static_cast<unsigned char>(b[pos + 1]);
    pos += 2;
    // The length byte 0x80 announces an indefinite length, which BER admits for constructed
    // elements only.
    if (l == 0x80) {
        if (!e.costruito) return false;
        e.inizio = pos;
        e.fine = fineIndefinita(b, pos, limite, profondita);
        if (e.fine < 0) return false;
        e.dopo = e.fine + 2;
        return true;
    }
    qint64 lunghezza = l;
    // Below 0x80 the byte is the length itself. Otherwise its low seven bits say how many bytes
    // hold it, highest first: 0x82 0x01 0x2C means two bytes, 1 * 256 + 44 = 300. At most six
    // bytes are taken, which keeps the value within a qint64.
    if (l & 0x80) {
        const int n = l & 0x7F;
        if (n > 6 || pos + n > limite) return false;
        lunghezza = 0;
        for (int i = 0; i < n; ++i) lunghezza = (lunghezza << 8) | static_cast<unsigned char>(b[pos + i]);
        pos += n;
    }
    // Compared with the room left and not by adding to pos, so a huge length cannot overflow the
    // sum. As figli passes the end of the parent as limit, a child cannot reach beyond it.
    if (lunghezza > limite - pos) return false;
    e.inizio = pos;
    e.fine = pos + lunghezza;
    e.dopo = e.fine;
    return true;
}

// The children of a constructed element, in order.
QList<ElementoBer> figli(const QByteArray& b, const ElementoBer& e)
{
    QList<ElementoBer> r;
    for (qsizetype pos = e.inizio; pos < e.fine;) {
        ElementoBer f;
        // One malformed child empties the whole result, which then looks like an element without
        // content; contenutoFirmato therefore tests the size before it indexes.
        if (!leggiElemento(b, pos, e.fine, f)) return {};
        r.append(f);
        pos = f.dopo;
    }
    return r;
}

// The bytes of an OCTET STRING, primitive or made of pieces.
bool ottetti(const QByteArray& b, const ElementoBer& e, QByteArray& r, int profondita = 0)
{
    // The mask drops the class and constructed bits, so 0x24, a string made of pieces, passes like
    // 0x04. The pieces are appended to r in order, so r has to start empty, and after a false it
    // may hold part of them.
    if ((e.tag & 0x1F) != 0x04 || profondita > 32) return false;
    if (!e.costruito) {
        r.append(b.constData() + e.inizio, e.fine - e.inizio);
        return true;
    }
    for (const ElementoBer& f : figli(b, e))
        if (!ottetti(b, f, r, profondita + 1)) return false;
    return true;
}

// The identifier is returned as its raw encoded bytes, to be compared as such; an element with
// another tag gives an empty array, which matches no identifier.
QByteArray oid(const QByteArray& b, const ElementoBer& e) { return e.tag == 0x06 ? b.mid(e.inizio, e.fine - e.inizio) : QByteArray(); }

// The content signed in the envelope: ContentInfo { signedData, [0] {
// SignedData { version, digests, { data, [0] { OCTET STRING } }, ... } } }.
// Empty when it is not such an envelope or holds no content.
QByteArray contenutoFirmato(const QByteArray& b)
{
    static const QByteArray signedData = QByteArray::fromHex("2a864886f70d010702");
    ElementoBer info;
    // Count and tag are checked before each step down, so another structure ends in an empty
    // result and not in an index out of range. 0x30 is a SEQUENCE and 0xA0 the explicit [0]
    // wrapper.
    if (!leggiElemento(b, 0, b.size(), info) || info.tag != 0x30) return {};
    const QList<ElementoBer> i = figli(b, info);
    if (i.size() < 2 || oid(b, i[0]) != signedData || i[1].tag != 0xA0) return {};
    const QList<ElementoBer> esplicito = figli(b, i[1]);
    if (esplicito.isEmpty() || esplicito[0].tag != 0x30) return {};
    const QList<ElementoBer> sd = figli(b, esplicito[0]);
    // Version and digest algorithms are passed over by position; the members after the third are
    // not examined here.
    if (sd.size() < 3 || sd[2].tag != 0x30) return {};
    const QList<ElementoBer> incapsulato = figli(b, sd[2]);
    // A signature detached from its content has no second member here, so nothing is returned for
    // it.
    if (incapsulato.size() < 2 || incapsulato[1].tag != 0xA0) return {};
    const QList<ElementoBer> contenuto = figli(b, incapsulato[1]);
    QByteArray r;
    if (contenuto.isEmpty() || !ottetti(b, contenuto[0], r)) return {};
    return r;
}

// The base64 text of an envelope without its line breaks and blanks: one
// line, or lines of 64 or 76 as encoders and mail write it.
QByteArray senzaSpazi(const QByteArray& b)
{
    // The decoder is called with the option to stop at characters outside base64, so a line break
    // left in the text would make the whole decoding fail.
    QByteArray r;
    r.reserve(b.size());
    for (const char c : b)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') r += c;
    return r;
}

// The file as a signed envelope: binary (a BER sequence) or the same in
// base64 text.
bool bustaFirmata(const QByteArray& b)
{
    // 0x30 is the tag of a SEQUENCE and also the character "0", with which no XML text begins, so
    // a plain invoice is not mistaken for an envelope.
    if (!b.isEmpty() && static_cast<unsigned char>(b[0]) == 0x30) return true;
    // In base64 a SEQUENCE with a two-byte length can begin with MII, and one of indefinite length
    // with MIA. A match is only a first sign: documentoXML goes on with the original bytes when no
    // content comes out and the name does not end in .p7m.
    return b.trimmed().startsWith("MII") || b.trimmed().startsWith("MIA");
}

// ---- the tree

// The deepest nesting a file of the schemas can have is about ten levels
// (body, goods and services, line, other management data, ...); a wide
// margin is left for signed envelopes.
constexpr int kProfonditaMassima = 64;

// The tree of the document read in one pass of the stream reader: elements
// with their namespaces and attributes, and their texts; the attachments'
// subtrees ("Allegati", mostly base64 files) are skipped, so that the tree
// takes about what the invoice's data take. A deeper nesting than any
// invoice is refused on the way, before anything is built from it.
QDomDocument albero(const QByteArray& contenuto)
{
    QDomDocument xml;
    QXmlStreamReader lettore(contenuto);
    lettore.setNamespaceProcessing(true);
    QDomNode corrente;  // null: the document itself
    int livello = 0;
    while (!lettore.atEnd()) {
        const QXmlStreamReader::TokenType t = lettore.readNext();
        if (t == QXmlStreamReader::StartElement) {
            // The root is level 1, so an element at level 64 passes and one at level 65 raises the
            // error.
            if (++livello > kProfonditaMassima)
                throw ErroreFTE(QStringLiteral("Errore XML alla riga %1: elementi annidati oltre %2 livelli, il file "
                                               "non è una fattura elettronica valida")
                                    .arg(lettore.lineNumber())
                                    .arg(kProfonditaMassima));
            if (lettore.name() == QLatin1String("Allegati")) {
                // skipCurrentElement also consumes the closing tag, so the EndElement branch does
                // not run for this element and the level has to be lowered here.
                lettore.skipCurrentElement();
                --livello;
                continue;
            }
            // createElement leaves the local name empty, the case for which nomeLocale falls back
            // on the node name.
            QDomElement e = lettore.namespaceUri().isEmpty()
                                ? xml.createElement(lettore.qualifiedName().toString())
                                : xml.createElementNS(lettore.namespaceUri().toString(), lettore.qualifiedName().toString());
            for (const QXmlStreamAttribute& a : lettore.attributes()) {
                if (a.namespaceUri().isEmpty()) e.setAttribute(a.qualifiedName().toString(), a.value().toString());
                else e.setAttributeNS(a.namespaceUri().toString(), a.qualifiedName().toString(), a.value().toString());
            }
            // corrente is null until the root is met, and that element goes into the document
            // itself; later ones go under the open element. appendChild returns the added node,
            // which becomes the open one until its closing tag.
            corrente = corrente.isNull() || corrente.isDocument() ? xml.appendChild(e) : corrente.appendChild(e);
        } else if (t == QXmlStreamReader::EndElement) {
            --livello;
            corrente = corrente.parentNode();
        } else if (t == QXmlStreamReader::Characters && !lettore.isWhitespace() && corrente.isElement()) {
            // Leaving out blank text is what lets hasChildNodes mean "holds data" in parte and the
            // LeggiXML methods.
            corrente.appendChild(xml.createTextNode(lettore.text().toString()));
        }
    }
    // Reached also after an error in the middle of the file, so a half-built tree is never
    // returned. The second test covers a file whose root is Allegati: it parses without an error
    // but leaves no element.
    if (lettore.hasError() || xml.documentElement().isNull())
        throw ErroreFTE(QStringLiteral("Errore XML alla riga %1, colonna %2: %3")
                            .arg(lettore.lineNumber())
                            .arg(lettore.columnNumber())
                            .arg(lettore.hasError() ? lettore.errorString() : QStringLiteral("nessun elemento")));
    return xml;
}

// The parsed file, or the errors of CaricaXML.
QDomDocument documentoXML(const QString& nomeFile, qint64 dimensioneMassima)
{
    QFile file(nomeFile);
    const QString nonCaricato = QStringLiteral("Impossibile caricare il file:\r");
    if (!file.open(QIODevice::ReadOnly)) throw ErroreIO(nonCaricato + file.errorString());
    // A limit of 0 or less switches the check off. The size is asked of the open file before
    // readAll, so a refused file is not loaded into memory.
    if (dimensioneMassima > 0 && file.size() > dimensioneMassima) {
        const auto mb = [](qint64 n) { return QString::number(double(n) / (1024 * 1024), 'f', 1).replace(QLatin1Char('.'), QLatin1Char(',')); };
        // The three values go into one arg call, which replaces them in a single pass: a %2 within
        // the file name is not taken for a marker. A limit of 20 * 1024 * 1024 bytes is shown as
        // 20,0.
        throw ErroreFTE(QStringLiteral("Il file \"%1\" misura %2 MB e supera la dimensione massima di %3 MB impostata per la "
                                       "lettura delle fatture elettroniche ricevute: il file non è stato letto")
                            .arg(nomeFile, mb(file.size()), mb(dimensioneMassima)));
    }
    QByteArray contenuto = file.readAll();
    // readAll has no failure result of its own and may return just a part of the file, so the
    // error state is tested afterwards.
    if (file.error() != QFileDevice::NoError) throw ErroreIO(nonCaricato + file.errorString());
    file.close();

    const bool p7m = nomeFile.endsWith(QLatin1String(".p7m"), Qt::CaseInsensitive);
    // Either sign is enough: an envelope saved under another extension is opened too, and a .p7m
    // file goes this way whatever its first bytes are.
    if (p7m || bustaFirmata(contenuto)) {
        QByteArray busta = contenuto;
        // Content that does not start with the SEQUENCE tag is tried as base64. A decoding error
        // gives an empty array, for which contenutoFirmato returns nothing.
        if (busta.isEmpty() || static_cast<unsigned char>(busta[0]) != 0x30)
            busta = QByteArray::fromBase64(senzaSpazi(contenuto), QByteArray::AbortOnBase64DecodingErrors);
        QByteArray interno = contenutoFirmato(busta);
        busta.clear();
        // When nothing comes out and the name is not .p7m, contenuto is still the file as read,
        // and the XML parser decides whether it is valid.
        if (!interno.isEmpty()) {
            contenuto = std::move(interno);
        } else if (p7m) {
            throw ErroreFTE(QStringLiteral("Il file è una busta firmata (.p7m) di cui non è stato possibile leggere il "
                                           "contenuto: estrarre la fattura con il programma di firma digitale e importare "
                                           "il file XML"));
        }
    }
    return albero(contenuto);
}

// The invoice bodies of the root, in file order.
QList<QDomElement> corpi(const QDomElement& radice)
{
    QList<QDomElement> r;
    for (QDomNode n = radice.firstChild(); !n.isNull(); n = n.nextSibling())
        if (n.isElement() && nomeLocale(n) == QLatin1String("FatturaElettronicaBody")) r.append(n.toElement());
    return r;
}

// The header and the body of that position (from 1) into the document.
void caricaCorpo(const QDomElement& radice, const QList<QDomElement>& elenco, int corpo, TFTE_Documento& d)
{
    TFTE_FatturaElettronica fattura;
    // Reads the header and the first body. A later body is read over the first, which works
    // because its LeggiXML starts from Azzera. The callers check corpo against the list, so at()
    // stays in range.
    fattura.LeggiXML(radice);
    if (corpo > 1) fattura.FatturaElettronicaBody.LeggiXML(elenco.at(corpo - 1));
    copiaNelDocumento(fattura, d);
    // The versione attribute wins. Without it the root name decides:
    // FatturaElettronicaSemplificata gives FSM10, an unknown root gives its own name, which
    // FormatoNonLetto then reports, and FatturaElettronica leaves the format empty.
    d.FormatoFile = radice.attribute(QStringLiteral("versione"));
    if (nomeLocale(radice) == QLatin1String("FatturaElettronicaSemplificata") && d.FormatoFile.isEmpty())
        d.FormatoFile = QStringLiteral("FSM10");
    else if (nomeLocale(radice) != QLatin1String("FatturaElettronica") && d.FormatoFile.isEmpty())
        d.FormatoFile = nomeLocale(radice);
    d.CorpiFile = qint32(elenco.size());
    // A file without a body is still loaded for its header, and 0 records that no body was read.
    d.CorpoLetto = elenco.isEmpty() ? 0 : corpo;
}

} // namespace

void TFTE_Documento::CaricaXML(const QString& nomeFile) { CaricaXML(nomeFile, 1); }

void TFTE_Documento::CaricaXML(const QString& nomeFile, int corpo, qint64 dimensioneMassima)
{
    // Reading, parsing and the check of the position come before caricaCorpo, the first step that
    // writes to the document: a new check belongs on this side of it if a refused file is to leave
    // the document as it was.
    const QDomDocument xml = documentoXML(nomeFile, dimensioneMassima);
    const QDomElement radice = xml.documentElement();
    const QList<QDomElement> elenco = corpi(radice);
    // Position 1 passes even without a body, while a higher one must exist: asking for 3 in a file
    // of 2 gives "Il file contiene 2 fatture: la fattura 3 non esiste".
    if (corpo < 1 || (corpo > 1 && corpo > elenco.size()))
        throw ErroreFTE(QStringLiteral("Il file contiene %1 fatture: la fattura %2 non esiste")
                            .arg(elenco.size())
                            .arg(corpo));
    caricaCorpo(radice, elenco, corpo, *this);
}

QList<TFTE_Documento> TFTE_Documento::CaricaXMLTutte(const QString& nomeFile, qint64 dimensioneMassima)
{
    const QDomDocument xml = documentoXML(nomeFile, dimensioneMassima);
    const QDomElement radice = xml.documentElement();
    const QList<QDomElement> elenco = corpi(radice);
    QList<TFTE_Documento> r;
    // The lower bound of 1 gives one document, with the header data, for a file without bodies.
    // The file is parsed once, but the header is read again for each body, so each document is
    // complete by itself.
    for (int i = 1; i <= std::max<int>(1, int(elenco.size())); ++i) {
        // A new document for each body matters because copiaNelDocumento leaves some fields as
        // they were: a shared one would carry the fund data of one invoice into the next.
        r.append(TFTE_Documento());
        caricaCorpo(radice, elenco, i, r.last());
    }
    return r;
}

QString TFTE_Documento::AvvisoCorpiXML() const
{
    // Empty also before a file is read, when CorpiFile is still 0.
    if (CorpiFile <= 1) return QString();
    return QStringLiteral("Il file contiene %1 fatture: è stata letta la fattura %2").arg(CorpiFile).arg(CorpoLetto);
}

QStringList TFTE_Documento::CampiOltreTracciato() const
{
    QStringList r;
    const auto campo = [&r](const QString& nome, const QString& valore, int massimo) {
        // The maximum itself is admitted: a document number of 20 characters passes and one of 21
        // is listed. The length is that of the QString, in 16-bit units.
        if (valore.size() > massimo)
            r << nome + QStringLiteral(": %1 caratteri (massimo %2)").arg(valore.size()).arg(massimo);
    };
    campo(QStringLiteral("Numero"), Numero, LunghezzaNumeroFTE);
    const TFTE_Cedente& c = Cedente;
    campo(QStringLiteral("Partita IVA del cedente"), c.IdCodice, 28);
    campo(QStringLiteral("Codice fiscale del cedente"), c.CodiceFiscale, 16);
    campo(QStringLiteral("Ragione sociale del cedente"), c.Denominazione, 80);
    campo(QStringLiteral("Nome del cedente"), c.Nome, 60);
    campo(QStringLiteral("Cognome del cedente"), c.Cognome, 60);
    campo(QStringLiteral("Indirizzo del cedente"), c.Indirizzo, 60);
    campo(QStringLiteral("Numero civico del cedente"), c.NumeroCivico, 8);
    campo(QStringLiteral("Cap del cedente"), c.CAP, 5);
    campo(QStringLiteral("Comune del cedente"), c.Comune, 60);
    campo(QStringLiteral("Provincia del cedente"), c.Provincia, 2);
    campo(QStringLiteral("Causale"), Causale, 200);
    for (const TFTE_Riga& l : righe_) {
        const QString riga = QStringLiteral(" della riga ") + QString::number(l.NumeroLinea);
        campo(QStringLiteral("Codice articolo") + riga, l.CodiceValore, 35);
        campo(QStringLiteral("Descrizione") + riga, l.Descrizione, 1000);
        campo(QString::fromUtf8("Unità di misura") + riga, l.UnitaMisura, 10);
    }
    return r;
}

QString TFTE_Documento::FormatoNonLetto() const
{
    const QString acquisizione = QStringLiteral(": la fattura non può essere acquisita.");
    static const QStringList semplificati{QStringLiteral("TD07"), QStringLiteral("TD08"), QStringLiteral("TD09")};
    // The tests run from the particular to the general: a simplified file is named as such here
    // and would otherwise be reported below as an unread format or type.
    if (FormatoFile == QLatin1String("FSM10"))
        return QStringLiteral("Il file è una fattura semplificata (formato FSM10), formato che il programma non legge") +
               acquisizione;
    // The text is tested because the reader stores Nessuno for these three codes; the enumeration
    // covers a document whose type was set directly.
    if (semplificati.contains(TipoDocumentoFile) || TipoDocumento == TFTE_TipoDocumento::TD07 ||
        TipoDocumento == TFTE_TipoDocumento::TD08 || TipoDocumento == TFTE_TipoDocumento::TD09)
        return QStringLiteral("Il file è una fattura semplificata (tipo documento %1, formato TD07-TD09), formato che il "
                              "programma non legge")
                   .arg(TipoDocumentoFile) +
               acquisizione;
    // An empty format passes: a FatturaElettronica root without the attribute is judged by its
    // document type alone.
    if (!FormatoFile.isEmpty() && FormatoFile != QLatin1String("FPR12") && FormatoFile != QLatin1String("FPA12"))
        return QStringLiteral("Il file è nel formato \"%1\", che il programma non legge (legge FPR12 e FPA12)")
                   .arg(FormatoFile) +
               acquisizione;
    // With both texts empty there is nothing to judge, so a document not read from a file gives no
    // message. An FPR12 file without a document type is reported, with nothing between the quotes.
    if (TipoDocumento == TFTE_TipoDocumento::Nessuno && (!TipoDocumentoFile.isEmpty() || !FormatoFile.isEmpty()))
        return QStringLiteral("Il tipo documento \"%1\" del file non è tra quelli che il programma legge")
                   .arg(TipoDocumentoFile) +
               acquisizione;
    return QString();
}
