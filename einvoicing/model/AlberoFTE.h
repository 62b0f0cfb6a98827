#pragma once
// The element tree of an ordinary electronic invoice: one class per element
// group of the format. The writer copies the flat document (DocumentoFTE.h)
// into a new tree and writes it; the reader reads a tree and copies it into
// the flat document. Callers outside the electronic-invoice unit use only
// the flat document.
//
// Every class clears itself with Azzera (texts empty, numbers, dates and
// enumerations 0, lists emptied, parts cleared; a new object is cleared).
// A class owns its parts and the items of its lists.
//
// ScriviXML appends the lines of the element's content (not its own start
// and end tags, which the parent writes) to the file's text, indented by `rientro`
// blanks, each nesting level by `passo` more; values are already in their
// file form (TestoFTE texts, FormattaNumeroFTE numbers, yyyy-mm-dd dates).
// LeggiXML clears the object and reads it from the element, or, for the
// elements whose children are walked by name, from the list of its child
// nodes; an absent child reads as empty, 0 or no date.
#include "einvoicing/model/CodiciFTE.h"

#include <QByteArray>
#include <QDate>
#include <QDomElement>
#include <QDomNodeList>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

// The text of an ordinary file as its writer builds it: UTF-8, each line
// ended by a line feed, the last one included.
class TTestoXML {
public:
    TTestoXML() { testo_.reserve(1 << 16); }
    // A line of `rientro` blanks followed by the texts given.
    template <class... Pezzi>
    void Riga(int rientro, const Pezzi&... pezzi)
    {
        testo_.append(qsizetype(rientro), ' ');
        (aggiungi(pezzi), ...);
        testo_.append('\n');
    }
    const QByteArray& Testo() const { return testo_; }

private:
    void aggiungi(const char* c) { testo_.append(c); }
    void aggiungi(const QString& s) { testo_.append(s.toUtf8()); }
    QByteArray testo_;
};

// A list of elements with a cursor. Aggiungi appends a new cleared item and
// puts the cursor on it; a walk is
//     for (l.Primo(); !l.Fine(); l.Successivo()) l.Corrente()->...
template <class T>
class TFTE_Lista {
public:
    T* Aggiungi()
    {
        voci_.push_back(std::make_unique<T>());
        cursore_ = qsizetype(voci_.size()) - 1;
        return voci_.back().get();
    }
    // The item under the cursor; nullptr when Fine.
    T* Corrente() const { return Fine() ? nullptr : voci_[std::size_t(cursore_)].get(); }
    // The cursor on the first item (-1 when the list is empty).
    void Primo() { cursore_ = voci_.empty() ? -1 : 0; }
    void Successivo() { ++cursore_; }
    // True when the list is empty or the cursor is past the last item.
    bool Fine() const { return voci_.empty() || cursore_ < 0 || cursore_ >= qsizetype(voci_.size()); }
    // Frees every item; the cursor goes to -1.
    void Svuota()
    {
        voci_.clear();
        cursore_ = -1;
    }
    int Conta() const { return int(voci_.size()); }

private:
    std::vector<std::unique_ptr<T>> voci_;
    qsizetype cursore_ = -1;
};

// ---- Header --------------------------------------------------------------

struct TFTE_IDFiscale {
    QString IdPaese;
    QString IdCodice;
    void Azzera() { *this = {}; }
    void ScriviXML(int rientro, int passo, TTestoXML& righe) const;
    void LeggiXML(const QDomElement& elemento);
};

struct TFTE_ContattiTrasmittente {
    QString Telefono;
    QString EMail;
    void Azzera() { *this = {}; }
    void ScriviXML(int rientro, int passo, TTestoXML& righe) const;
    void LeggiXML(const QDomElement& elemento);
};

struct TFTE_DatiTrasmissione {
    TFTE_IDFiscale IdTrasmittente;
    qint32 ProgressivoInvio = 0;
    QString ProgressivoInvioTesto;      // as a read file gives it, also when not a number
    QString FormatoTrasmissione = QStringLiteral("FPR12");
    QString CodiceDestinatario = QStringLiteral("0000000");
    QString PECDestinatario;
    TFTE_ContattiTrasmittente ContattiTrasmittente;
    void Azzera() { *this = {}; }
    void ScriviXML(int rientro, int passo, TTestoXML& righe) const;
    void LeggiXML(const QDomElement& elemento);
};

enum class TFTE_TipoAnagrafica : std::uint8_t { Nessuna, Denominazione, NomeCognome };

struct TFTE_Anagrafica {
    TFTE_TipoAnagrafica TipoAnagrafica = TFTE_TipoAnagrafica::Nessuna;
    QString Denominazione;
    QString Nome;
    QString Cognome;
    void Azzera() { *this = {}; }
    void ScriviXML(int rientro, int passo, TTestoXML& righe) const;
    void LeggiXML(const QDomElement& elemento);
};

struct TFTE_DatiAnagrafici {
    TFTE_IDFiscale IdFiscaleIVA;
    QString CodiceFiscale;
    TFTE_Anagrafica Anagrafica;
    TFTE_RegimeFiscale RegimeFiscale = TFTE_RegimeFiscale::Nessuno;
    void Azzera() { *this = {}; }
    void ScriviXML(int rientro, int passo, TTestoXML& righe) const;
    void LeggiXML(const QDomElement& elemento);
};

struct TFTE_Sede {
    QString Indirizzo;
    QString CAP;
    QString Comune;
    QString Provincia;
    QString Nazione;
    QString NumeroCivico;
    void Azzera() { *this = {}; }
    void ScriviXML(int rientro, int passo, TTestoXML& righe) const;
    void LeggiXML(const QDomElement& elemento);
};

// The seller, the fiscal representative and the buyer.
struct TFTE_Soggetto {
    TFTE_DatiAnagrafici DatiAnagrafici;
    TFTE_Sede Sede;
    void Azzera() { *this = {}; }
    void ScriviXML(int rientro, int passo, TTestoXML& righe) const;
    void LeggiXML(const QDomElement& elemento);
};

struct TFTE_FatturaElettronicaHeader {
    TFTE_DatiTrasmissione DatiTrasmissione;
    TFTE_Soggetto CedentePrestatore;
    TFTE_Soggetto RappresentanteFiscale;
    TFTE_Soggetto CessionarioCommittente;
    bool ConRappresentante = false;
    void Azzera() { *this = {}; }
    void ScriviXML(int rientro, int passo, TTestoXML& righe) const;
    void LeggiXML(const QDomElement& elemento);
};

// ---- General data --------------------------------------------------------

struct TFTE_DatiRitenuta {
    TFTE_TipoRitenuta TipoRitenuta = TFTE_TipoRitenuta::Nessuno;
    double ImportoRitenuta = 0;
    double AliquotaRitenuta = 0;
    TFTE_CausalePagamento CausalePagamento = TFTE_CausalePagamento::Nessuna;
    void Azzera() { *this = {}; }
    void ScriviXML(int rientro, int passo, TTestoXML& righe) const;
    void LeggiXML(const QDomElement& elemento);
};

struct TFTE_DatiBollo {
    bool BolloVirtuale = false;
    double ImportoBollo = 0;
    void Azzera() { *this = {}; }
    void ScriviXML(int rientro, int passo, TTestoXML& righe) const;
    void LeggiXML(const QDomElement& elemento);
};

struct TFTE_DatiCassaPrevidenziale {
    TFTE_TipoCassa TipoCassa = TFTE_TipoCassa::Nessuno;
    double AlCassa = 0;
    double ImportoContributoCassa = 0;
    double AliquotaIVA = 0;
    TFTE_Natura Natura = TFTE_Natura::Nessuna;
    double ImponibileCassa = 0;
    bool Ritenuta = false;
    QString RiferimentoAmministrazione;
    void Azzera() { *this = {}; }
    void ScriviXML(int rientro, int passo, TTestoXML& righe) const;
    void LeggiXML(const QDomElement& elemento);
};

struct TFTE_ScontoMaggiorazione {
    TFTE_TipoSconto Tipo = TFTE_TipoSconto::Nessuno;
    double Percentuale = 0;
    double Importo = 0;
    void Azzera() { *this = {}; }
    void ScriviXML(int rientro, int passo, TTestoXML& righe) const;
    void LeggiXML(const QDomElement& elemento);
};

struct TFTE_DatiGeneraliDocumento {
    TFTE_TipoDocumento TipoDocumento = TFTE_TipoDocumento::Nessuno;
    QString TipoDocumentoTesto;         // of a read file, as written
    QString Divisa;
    QDate Data;
    QString Numero;
    TFTE_DatiRitenuta DatiRitenuta;
    TFTE_DatiBollo DatiBollo;
    TFTE_DatiCassaPrevidenziale DatiCassaPrevidenziale;
    double Arrotondamento = 0;
    double ImportoTotaleDocumento = 0;
    // Written each over as many Causale elements as it needs, Causale
    // first; a read file gives its first Causale element in Causale.
    QString Causale;
    QString Causale2;
    TFTE_ScontoMaggiorazione ScontoMaggiorazione;
    // Of a read file: every block of these kinds, in file order (the single
    // fields above hold the first one, which the writers write).
    QList<TFTE_DatiRitenuta> TutteRitenute;
    QList<TFTE_DatiCassaPrevidenziale> TutteCasse;
    QList<TFTE_ScontoMaggiorazione> TuttiScontiMaggiorazioni;
    void Azzera() { *this = {}; }
    void ScriviXML(int rientro, int passo, TTestoXML& righe) const;
    void LeggiXML(const QDomElement& elemento);
};

struct TFTE_DatiOrdineAcquisto {
    QList<qint32> RiferimentoNumeroLinea;
    QString IdDocumento;
    QDate Data;
    QString CodiceCIG;
    void Azzera() { *this = {}; }
    void ScriviXML(int rientro, int passo, TTestoXML& righe) const;
    void LeggiXML(const QDomNodeList& figli);
};

struct TFTE_DatiFattureCollegate {
    QList<qint32> RiferimentoNumeroLinea;
    QString IdDocumento;
    QDate Data;
    void Azzera() { *this = {}; }
    void ScriviXML(int rientro, int passo, TTestoXML& righe) const;
    void LeggiXML(const QDomNodeList& figli);
};

struct TFTE_DatiDDT {
    QString NumeroDDT;
    QDate DataDDT;
    QList<qint32> RiferimentoNumeroLinea;
    void Azzera() { *this = {}; }
    void ScriviXML(int rientro, int passo, TTestoXML& righe) const;
    void LeggiXML(const QDomNodeList& figli);
};

using TFTE_DatiOrdineAcquisto_Array = TFTE_Lista<TFTE_DatiOrdineAcquisto>;
using TFTE_DatiFattureCollegate_Array = TFTE_Lista<TFTE_DatiFattureCollegate>;
using TFTE_DatiDDT_Array = TFTE_Lista<TFTE_DatiDDT>;
using TFTE_ScontoMaggiorazione_Array = TFTE_Lista<TFTE_ScontoMaggiorazione>;

struct TFTE_DatiGenerali {
    TFTE_DatiGeneraliDocumento DatiGeneraliDocumento;
    TFTE_DatiOrdineAcquisto_Array DatiOrdineAcquisto;
    TFTE_DatiFattureCollegate_Array DatiFattureCollegate;
    TFTE_DatiDDT_Array DatiDDT;
    void Azzera()
    {
        DatiGeneraliDocumento.Azzera();
        DatiOrdineAcquisto.Svuota();
        DatiFattureCollegate.Svuota();
        DatiDDT.Svuota();
    }
    void ScriviXML(int rientro, int passo, TTestoXML& righe) const;
    void LeggiXML(const QDomNodeList& figli);
};

// ---- Goods and services --------------------------------------------------

struct TFTE_CodiceArticolo {
    QString CodiceTipo;
    QString CodiceValore;
    void Azzera() { *this = {}; }
    void ScriviXML(int rientro, int passo, TTestoXML& righe) const;
    void LeggiXML(const QDomElement& elemento);
};

struct TFTE_AltriDatiGestionali {
    QString TipoDato;
    QString RiferimentoTesto;
    double RiferimentoNumero = 0;
    QDate RiferimentoData;
    void Azzera() { *this = {}; }
    void ScriviXML(int rientro, int passo, TTestoXML& righe) const;
    void LeggiXML(const QDomElement& elemento);
};

struct TFTE_DettaglioLinee {
    qint32 NumeroLinea = 0;
    TFTE_CodiceArticolo CodiceArticolo;
    QString Descrizione;
    double Quantita = 0;
    QString UnitaMisura;
    double PrezzoUnitario = 0;
    TFTE_ScontoMaggiorazione_Array ScontoMaggiorazione;
    double PrezzoTotale = 0;
    double AliquotaIVA = 0;
    TFTE_Natura Natura = TFTE_Natura::Nessuna;
    QString RiferimentoAmministrazione;
    TFTE_AltriDatiGestionali AltriDatiGestionali;
    void Azzera()
    {
        NumeroLinea = 0;
        CodiceArticolo.Azzera();
        Descrizione.clear();
        Quantita = 0;
        UnitaMisura.clear();
        PrezzoUnitario = 0;
        ScontoMaggiorazione.Svuota();
        PrezzoTotale = 0;
        AliquotaIVA = 0;
        Natura = TFTE_Natura::Nessuna;
        RiferimentoAmministrazione.clear();
        AltriDatiGestionali.Azzera();
    }
    void ScriviXML(int rientro, int passo, TTestoXML& righe) const;
    void LeggiXML(const QDomNodeList& figli);
};

struct TFTE_DatiRiepilogo {
    double AliquotaIVA = 0;
    TFTE_Natura Natura = TFTE_Natura::Nessuna;
    double SpeseAccessorie = 0;
    double ImponibileImporto = 0;
    double Imposta = 0;
    TFTE_EsigibilitaIVA EsigibilitaIVA = TFTE_EsigibilitaIVA::Nessuna;
    QString RiferimentoNormativo;
    void Azzera() { *this = {}; }
    void ScriviXML(int rientro, int passo, TTestoXML& righe) const;
    void LeggiXML(const QDomElement& elemento);
};

using TFTE_DettaglioLinee_Array = TFTE_Lista<TFTE_DettaglioLinee>;
using TFTE_DatiRiepilogo_Array = TFTE_Lista<TFTE_DatiRiepilogo>;

struct TFTE_BeniServizi {
    TFTE_DettaglioLinee_Array DettaglioLinee;
    TFTE_DatiRiepilogo_Array DatiRiepilogo;
    void Azzera()
    {
        DettaglioLinee.Svuota();
        DatiRiepilogo.Svuota();
    }
    void ScriviXML(int rientro, int passo, TTestoXML& righe) const;
    void LeggiXML(const QDomNodeList& figli);
};

// ---- Payment -------------------------------------------------------------

struct TFTE_DettaglioPagamento {
    QString Beneficiario;
    TFTE_ModalitaPagamento ModalitaPagamento = TFTE_ModalitaPagamento::Nessuna;
    double ImportoPagamento = 0;
    QDate DataScadenzaPagamento;
    QString IBAN;
    QString ABI;
    QString CAB;
    QString BIC;
    QString IstitutoFinanziario;
    QString CodicePagamento;
    void Azzera() { *this = {}; }
    void ScriviXML(int rientro, int passo, TTestoXML& righe) const;
    void LeggiXML(const QDomElement& elemento);
};

using TFTE_DettaglioPagamento_Array = TFTE_Lista<TFTE_DettaglioPagamento>;

struct TFTE_DatiPagamento {
    TFTE_CondizioniPagamento CondizioniPagamento = TFTE_CondizioniPagamento::Nessuna;
    TFTE_DettaglioPagamento_Array DettaglioPagamento;
    void Azzera()
    {
        CondizioniPagamento = TFTE_CondizioniPagamento::Nessuna;
        DettaglioPagamento.Svuota();
    }
    void ScriviXML(int rientro, int passo, TTestoXML& righe) const;
    void LeggiXML(const QDomNodeList& figli);
};

using TFTE_DatiPagamento_Array = TFTE_Lista<TFTE_DatiPagamento>;

// ---- Body and invoice ----------------------------------------------------

struct TFTE_FatturaElettronicaBody {
    TFTE_DatiGenerali DatiGenerali;
    TFTE_BeniServizi DatiBeniServizi;
    TFTE_DatiPagamento_Array DatiPagamento;
    void Azzera()
    {
        DatiGenerali.Azzera();
        DatiBeniServizi.Azzera();
        DatiPagamento.Svuota();
    }
    void ScriviXML(int rientro, int passo, TTestoXML& righe) const;
    void LeggiXML(const QDomElement& elemento);
};

struct TFTE_FatturaElettronica {
    TFTE_FatturaElettronicaHeader FatturaElettronicaHeader;
    TFTE_FatturaElettronicaBody FatturaElettronicaBody;
    void Azzera()
    {
        FatturaElettronicaHeader.Azzera();
        FatturaElettronicaBody.Azzera();
    }
    void ScriviXML(int rientro, int passo, TTestoXML& righe) const;
    void LeggiXML(const QDomElement& elemento);
};
