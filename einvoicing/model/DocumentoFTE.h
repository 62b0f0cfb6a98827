#pragma once
// The flat model of one electronic invoice: plain fields, the four parties,
// the lines with the references they file, the VAT summary and the payment
// instalments. The composer of a sales invoice and the reader of a received
// file fill it, the checks read it (and take the country prefix off the VAT
// numbers), the writers turn it into a file and the import of received
// invoices reads it.
//
// Enumerations hold the codes of CodiciFTE.h (0 = none); dates count by the
// day, a null date meaning "no date"; texts have no length limit here (the
// checks and the writer apply the standard's).
#include "accounting/instalments/Scadenza.h"
#include "einvoicing/model/CodiciFTE.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

// A document an invoice refers to (an order, a linked invoice, a transport
// note), with the lines that refer to it.
struct TFTE_RifDocColl {
    QString IdDocumento;            // the note number for transport notes
    QDate Data;
    QList<qint32> NumeriLinea;      // NumeroLinea of the referring lines, in order
    QString CodiceCIG;              // orders only
};

struct TFTE_Riga {
    qint32 NumeroLinea = 0;         // 0 or less when added: numbered by position
    QString CodiceTipo;
    QString CodiceValore;
    QString Descrizione;
    double Quantita = 0;
    QString UnitaMisura;
    double PrezzoUnitario = 0;
    double Sconto1 = 0, Sconto2 = 0, Sconto3 = 0;   // cascade discounts, negative = surcharge
    double PrezzoTotale = 0;
    double AliquotaIVA = 0;
    TFTE_Natura Natura = TFTE_Natura::Nessuna;
    QString NumeroDDT;
    QDate DataDDT;
    qint32 CodiceIVA = -1;          // the company's VAT code chosen on import; -1 = none
    bool Descrittiva = false;       // descriptive line: no price required
    bool RigaEnasarco = false;      // the line carries the agents' fund contribution
    QString IdOrdineAcquisto;
    QDate DataOrdineAcquisto;
    QString IdFatturaCollegata;
    QDate DataFatturaCollegata;
    QString RiferimentoAmministrazione;
    QString ProtocolloIntento;      // the buyer's letter of intent
    QDate DataIntento;
    QString CodiceCIG;              // tender code of the line's order
};

struct TFTE_RiepilogoIVA {
    double AliquotaIVA = 0;
    TFTE_Natura Natura = TFTE_Natura::Nessuna;
    double SpeseAccessorie = 0;
    double ImponibileImporto = 0;
    double Imposta = 0;
    TFTE_EsigibilitaIVA EsigibilitaIVA = TFTE_EsigibilitaIVA::Nessuna;
    QString RiferimentoNormativo;
};

// A document-level discount or surcharge of a read file.
struct TFTE_ScontoDocumento {
    bool Maggiorazione = false;     // MG; SC otherwise
    double Percentuale = 0;         // 0 when the file gives none
    double Importo = 0;             // 0 when the file gives none
};

struct TFTE_RiepilogoPagamenti {
    TFTE_CondizioniPagamento CondizioniPagamento = TFTE_CondizioniPagamento::Nessuna;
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
};

struct TFTE_Trasmittente {
    QString IdPaese;
    QString IdCodice;
    QString Telefono;               // carried, written by neither writer
    QString Email;
};

struct TFTE_Cedente {
    QString IdCodice;               // VAT number
    QString CodiceFiscale;
    QString Denominazione;
    QString Nome;
    QString Cognome;
    TFTE_RegimeFiscale RegimeFiscale = TFTE_RegimeFiscale::Nessuno;
    QString Indirizzo;
    QString CAP;
    QString Comune;
    QString Provincia;
    QString Nazione;                // also the country of the VAT number
    QString NumeroCivico;
};

struct TFTE_Rappresentante {
    QString IdCodice;
    QString CodiceFiscale;
    QString Denominazione;
    QString Nome;
    QString Cognome;
    QString IdPaese;
};

struct TFTE_Cessionario {
    QString IdCodice;
    QString CodiceFiscale;
    QString Denominazione;
    QString Nome;
    QString Cognome;
    QString Indirizzo;
    QString CAP;
    QString Comune;
    QString Provincia;
    QString Nazione;                // also the country of the VAT number
    QString CodiceDestinatario;
    QString PECDestinatario;
    QString NumeroCivico;
};

// One finding of the checks: its section (0 to 12, see NomeSezioneFTE) and
// its message.
struct TFTE_Errore {
    int Sezione = 0;
    QString Messaggio;
};
using TFTE_Errori = QList<TFTE_Errore>;

class TFTE_Documento {
public:
    TFTE_Documento() { Azzera(); }

    // Every list empty, every text empty, every number, date, switch and
    // enumeration 0, CodiceIVACassa -1.
    void Azzera();

    // ---- Lines and the references they file ------------------------------
    // Empties the lines and the three reference lists.
    void SvuotaRighe();
    // Appends a copy of the line, numbered by position when its NumeroLinea
    // is 0 or less, and files it under its order, linked invoice and
    // transport note: one reference per (number, date), with the numbers of
    // all its lines in order; a line without the date of a reference is not
    // filed there. The only place where the reference lists are filled.
    void AggiungiRiga(const TFTE_Riga& riga);
    // SvuotaRighe, then AggiungiRiga for each line in order.
    void ImpostaRighe(const QList<TFTE_Riga>& righe);
    int NumeroRighe() const { return int(righe_.size()); }
    // The stored line, to change in place; std::out_of_range for a bad index.
    TFTE_Riga& Riga(int indice);
    const QList<TFTE_Riga>& Righe() const { return righe_; }
    const QList<TFTE_RifDocColl>& RifOrdiniAcquisto() const { return rifOrdiniAcquisto_; }
    const QList<TFTE_RifDocColl>& RifFattureCollegate() const { return rifFattureCollegate_; }
    const QList<TFTE_RifDocColl>& RifDDT() const { return rifDDT_; }

    // ---- VAT summary and instalments (copies in and out) -----------------
    void SvuotaRiepiloghiIVA() { riepiloghiIVA_.clear(); }
    void AggiungiRiepilogoIVA(const TFTE_RiepilogoIVA& r) { riepiloghiIVA_.append(r); }
    void ImpostaRiepiloghiIVA(const QList<TFTE_RiepilogoIVA>& r) { riepiloghiIVA_ = r; }
    int NumeroRiepiloghiIVA() const { return int(riepiloghiIVA_.size()); }
    TFTE_RiepilogoIVA RiepilogoIVA(int indice) const;
    const QList<TFTE_RiepilogoIVA>& RiepiloghiIVA() const { return riepiloghiIVA_; }

    void SvuotaPagamenti() { pagamenti_.clear(); }
    void AggiungiPagamento(const TFTE_RiepilogoPagamenti& p) { pagamenti_.append(p); }
    void ImpostaPagamenti(const QList<TFTE_RiepilogoPagamenti>& p) { pagamenti_ = p; }
    int NumeroPagamenti() const { return int(pagamenti_.size()); }
    TFTE_RiepilogoPagamenti Pagamento(int indice) const;
    const QList<TFTE_RiepilogoPagamenti>& Pagamenti() const { return pagamenti_; }

    // ---- Checks ----------------------------------------------------------
    // The blocking checks: the list gets one line "Sezione " + section name +
    // ": " + message per finding, in the order found; true when there is
    // none. They take a two-letter country prefix equal to the country off
    // the seller's and the buyer's VAT numbers.
    bool VerificaErrori(QStringList& errori);
    // VerificaErrori on a list that is then discarded.
    bool SenzaErrori();
    // The warnings that do not block the file, in the same form.
    bool VerificaSegnalazioni(QStringList& segnalazioni);
    // The findings of the blocking checks and of the warnings with their
    // sections.
    TFTE_Errori Errori();
    TFTE_Errori Segnalazioni() const;
    // The checks the simplified file needs before it is written: the
    // seller's and the buyer's CAP, and texts made, once written
    // (TestoSemplificatoFTE: "€" as "EUR", typographic quotes as ASCII
    // ones), only of the printable characters of Basic Latin and the
    // Latin-1 Supplement.
    TFTE_Errori ErroriSemplificata() const;
    // The same as lines "Sezione <name>: <message>", for a simplified type
    // (TD07, TD08, TD09) only: true when there is none.
    bool VerificaErroriSemplificata(QStringList& errori) const;

    // ---- Files -----------------------------------------------------------
    // SalvaXMLSemplificata for TD07, TD08 and TD09, else SalvaXMLOrdinaria.
    bool SalvaXML(const QString& nomeFile);
    // The ordinary invoice (FPR12) as text lines: false, with no file, when
    // the blocking checks find an error (they also take the country prefix
    // off the VAT numbers); true once written. A file that cannot be created
    // or written raises ErroreIO.
    bool SalvaXMLOrdinaria(const QString& nomeFile);
    // The simplified invoice (FSM10): false, with no file, when
    // ErroriSemplificata finds an error or saving fails; true once saved.
    bool SalvaXMLSemplificata(const QString& nomeFile);
    // Fills the document from a received ordinary invoice: assigns the fields
    // the file carries and replaces the lines, their references, the VAT
    // summary and the instalments; every other field keeps its value. Raises
    // ErroreIO "Impossibile caricare il file:" + CR + the system's reason when
    // the file cannot be read, and ErroreFTE with the parser's message and
    // position when it is not well-formed XML; the document is untouched then.
    // A file may hold several invoice bodies under one header: this reads the
    // first, and CorpiFile and CorpoLetto say how many there are and which
    // was read (AvvisoCorpiXML gives the message for the user).
    //
    // A file larger than `dimensioneMassima` bytes is refused (ErroreFTE)
    // before it is read. A signed envelope (".p7m", binary or in base64) is
    // opened and the invoice inside it read; one whose content cannot be
    // taken out is refused saying it is signed. The attachments are not
    // kept in memory: the tree holds the invoice's data only.
    void CaricaXML(const QString& nomeFile);
    // The same for the body at that position (from 1); ErroreFTE "Il file
    // contiene n fatture: la fattura m non esiste" for a position the file
    // does not have (the document is untouched then).
    void CaricaXML(const QString& nomeFile, int corpo, qint64 dimensioneMassima = DimensioneMassimaFTE);
    // One document per body of the file, in file order, each with the
    // header (one document for a file without a body); the errors of
    // CaricaXML.
    static QList<TFTE_Documento> CaricaXMLTutte(const QString& nomeFile, qint64 dimensioneMassima = DimensioneMassimaFTE);
    // The largest received file read when the company sets none (20 MB).
    static constexpr qint64 DimensioneMassimaFTE = qint64(20) * 1024 * 1024;
    // Of a read file: empty when the reader reads its format and document
    // type (FPR12 or FPA12, a type of the ordinary invoice); else the message
    // that names what is not read (a simplified invoice, another format, an
    // unknown type).
    QString FormatoNonLetto() const;
    // Empty for a file of one body; else "Il file contiene n fatture: è
    // stata letta la fattura m".
    QString AvvisoCorpiXML() const;
    // Of a read file: the texts it holds longer than the schema admits,
    // each as "<field>: n caratteri (massimo m)", document number first,
    // then the seller, the document's Causale and the lines. A file that
    // keeps the schema's lengths gives none.
    QStringList CampiOltreTracciato() const;
    // The longest document number the schema admits, and the purchase
    // invoice stores: a longer one cannot be stored without two invoices
    // taking one number.
    static constexpr int LunghezzaNumeroFTE = 20;

    // ---- Fields, in the order of the model -------------------------------
    TFTE_Trasmittente Trasmittente;
    TFTE_Cedente Cedente;
    TFTE_Rappresentante Rappresentante;
    TFTE_Cessionario Cessionario;
    qint32 ProgressivoInvio;                // at least 1 for a valid document
    QString ProgressivoInvioTesto;          // of a read file, as written there (may not be a number)
    TFTE_TipoDocumento TipoDocumento;
    QString Divisa;                         // empty is written as "EUR"
    QDate Data;
    QString Numero;
    bool BolloVirtuale;
    double ImportoBollo;
    double ImportoTotaleDocumento;
    bool ConRappresentante;
    TFTE_TipoRitenuta TipoRitenuta;
    double ImportoRitenuta;
    double AliquotaRitenuta;
    TFTE_CausalePagamento CausalePagamento;
    double Arrotondamento;
    double ImportoEnasarco;
    double AliquotaEnasarco;
    double AliquotaIVAEnasarco;             // set by the reader
    TFTE_Natura NaturaEnasarco;             // set by the reader
    bool SenzaQualificaRigheDescr;          // descriptive lines without their AltriDatiGestionali
    QString Causale;
    TFTE_TipoCassa TipoCassa;
    double AlCassa;
    double ImportoContributoCassa;
    double AliquotaIVACassa;
    TFTE_Natura NaturaCassa;
    qint16 CodiceIVACassa;                  // the company's VAT code of the contribution; -1 = none
    double ImponibileCassa;
    bool RitenutaCassa;
    QString RiferimentoAmministrazioneCassa;
    ArrayOfScadenze Scadenze;               // filled and read by the import only
    QString FormatoTrasmissione;            // of a read file
    QString CausaleAggiuntiva;
    bool BloccoNatureObsolete;              // N2, N3 and N6 are reported as obsolete
    double ScontoMaggiorazione;             // positive surcharge, negative discount
    QList<TFTE_ScontoDocumento> ScontiDocumento;   // of a read file: every document adjustment, in order
    QString TipoDocumentoFile;              // of a read file: the TipoDocumento code as written
    QString FormatoFile;                    // of a read file: the root's versione attribute
    QString NumeroFatturaCollegata;
    QDate DataFatturaCollegata;
    qint16 RegimeTD22;                      // 0 none, 1 "NellAnno", 2 "AnniPreced"
    QString NumeroFR;                       // simplified invoice: the corrected invoice
    QDate DataFR;
    QString ElementiRettificati;
    bool AnomaliaPagamento;                 // set by the import wizard
    qint32 CorpiFile;                       // of a read file: its invoice bodies
    qint32 CorpoLetto;                      // of a read file: the body read, from 1; 0 for none

private:
    QList<TFTE_Riga> righe_;
    QList<TFTE_RifDocColl> rifOrdiniAcquisto_;
    QList<TFTE_RifDocColl> rifFattureCollegate_;
    QList<TFTE_RifDocColl> rifDDT_;
    QList<TFTE_RiepilogoIVA> riepiloghiIVA_;
    QList<TFTE_RiepilogoPagamenti> pagamenti_;
};

// The names of the sections of the checks: 0 "Dati trasmissione" to 12
// "Dati Cassa Previdenziale"; empty outside.
QString NomeSezioneFTE(int sezione);

// The nature of a line or summary row against its rate: 0 in order, 1 nature
// missing (rate zero), 2 nature obsolete (N2, N3, N6 with bloccoObsolete,
// whatever the rate), 3 a nature with a rate that is not zero.
int ControlloNatura(TFTE_Natura natura, bool bloccoObsolete, double aliquota);

// True for the natures a simplified invoice admits: N1, N4, N5, N2.1, N2.2
// and N3.1 to N3.6.
bool NaturaAmmessaSemplificata(TFTE_Natura natura);
