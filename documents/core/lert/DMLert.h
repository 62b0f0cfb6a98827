#pragma once
// The documents data module: the non-visual companion of every document
// editor and of every tool that creates, numbers or prices documents. It
// owns its queries, a private snapshot transaction (no wait), a warehouse
// data module of its own and the values read once at creation (the user's
// last line of each document kind with its default type, the layout codes
// of the document windows, company settings); it inserts document headers
// and gives them their number on their line.
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "documents/core/modello/ModelloPersonalizzazioni.h"
#include "documents/core/rows/RigheContateArchivio.h"
#include "framework/db/IstruzioneAlPrimoUso.h"
#include "framework/entry/Apertura.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/db/Query.h"
#include "warehouse/data/MemoLetture.h"
#include "warehouse/data/Prezzi.h"

class TSemaforiSituazioni;
class TSireloVykPrintConf;

class QWidget;

namespace plat {
class DBEdit;
}

namespace warf {

class TDataModuleAzinel;
class TDataModuleWarf;
struct TestataDocumento;

// The cascade of two discount percentages: x + y * (100 - x) / 100, the
// same as taking y off what remains after x.
long double ScontoComposto(long double x, long double y);

// A step of a larger document procedure that failed, with its Italian text
// for the calling window.
class ErroreDocumento : public std::runtime_error {
public:
    explicit ErroreDocumento(const QString& testo) : std::runtime_error(testo.toStdString()), testo_(testo) {}
    const QString& text() const { return testo_; }

private:
    QString testo_;
};

// Placeholder and value pairs of a mail text or file name template.
using TArrayTagMail = std::vector<std::pair<QString, QString>>;

// The text with every character that is not an ASCII letter or digit
// replaced by "_" (same length).
QString NormalizzaPerNomeFile(const QString& testo);

// The decimal text of the number left-padded with "0" to at least `cifre`
// digits; a longer number keeps all its digits.
QString FormattaConZeri(qint64 numero, int cifre);

// Serial values (documents/core/seriali/ValoriSeriali.cpp): an ancestor
// serial and the serial it was used for.
struct TCollSeriale {
    QString Ascendente;
    QString Seriale;
};
using TCollSeriali = std::vector<TCollSeriale>;

// A purchased ancestor and what differs from its purchase-invoice row.
struct TValoreSeriale {
    QString Seriale;
    QString CodiceArticolo;
    double Valore = 0;
    quint8 PrezzoDiverso = 0;
    qint32 IDMovMag = 0;
    QString Magazzino;
    QString IDApertura;
    quint8 ValoreInizialeDiverso = 0;
};

// A product or material of a production launch.
struct TInfoArt {
    QString CodiceArticolo;
    QString Seriale;
    double Valore = 0;
    double Quantita = 0;
    quint8 Cambiato = 0;
    QString IDMovMag;
    QString Magazzino;
    QString IDApertura;
};

// A processing of a production launch.
struct TInfoLav {
    QString CodiceLav;
    double Valore = 0;
    quint8 Cambiato = 0;
    double Quantita = 0;
};

class TDataModuleLert : public TDataModuleBase {
    Q_OBJECT
public:
    // Raises plat::DbError when the company archive is not connected or a
    // statement of the construction fails.
    explicit TDataModuleLert(TTabXForm** slotContesto, QObject* owner = nullptr);
    ~TDataModuleLert() override;

    // Components. Transazione2 (inherited): "isc_tpb_concurrency" and
    // "isc_tpb_nowait", active from creation.
    plat::Query QueryAux1;  // company archive, the context's main transaction
    plat::Query QueryAux2;  // company archive, the context's main transaction
    plat::Query QueryAux3;  // company archive, Transazione2
    plat::AudioPlayer StockAudioPlayer;

    // The module's own warehouse data module, owned.
    TDataModuleWarf* ModuloMagazzino = nullptr;
    // The print fillers' reads and session writes, each text prepared once
    // while the module lives: the notes a window prints one after another
    // prepare them once.
    TIstruzioniPerTesto IstruzioniStampa;
    // The company-hook data module, not owned: empty unless the window that
    // uses the hooks creates one (and frees it and clears this cell).
    TDataModuleAzinel* ModuloAzinel = nullptr;

    // Layout project of every document window, and the situation codes of
    // the document windows, frames and grids (each editor names its own).
    const int CodiceProgetto = 202;
    static const std::vector<int>& CodiciSituazione();
    // The situations of the transport-note rows grids: incoming notes,
    // outgoing notes, outgoing notes of a supplier-kind type.
    static constexpr int SituazioneGrigliaRigheDDTCar = 5;
    static constexpr int SituazioneGrigliaRigheDDT = 6;
    static constexpr int SituazioneGrigliaRigheDDTFornitore = 7;
    // The situations of the transport-note editor's window and notes list,
    // by kind.
    static constexpr int SituazioneFinestraDDT = 1;
    static constexpr int SituazioneFinestraDDTCar = 2;
    static constexpr int SituazioneListaDDT = 3;
    static constexpr int SituazioneListaDDTCar = 4;

    // The user's last used line of each kind and that line's default type.
    QString UltimaLineaDDT, TipoDocDefaultDDT;
    QString UltimaLineaDDTCar, TipoDocDefaultDDTCar;
    QString UltimaLineaFT, TipoDocDefaultFT;
    QString UltimaLineaFTCar, TipoDocDefaultFTCar;
    QString UltimaLineaORDF, TipoDocDefaultORDF;
    QString UltimaLineaORDC, TipoDocDefaultORDC;
    QString UltimaLineaCorrisp, TipoDocDefaultCorrisp;
    // The document type chosen in the transport-note list (in both kinds)
    // and the current type of incoming notes; at creation the default types
    // of the user's last outgoing and incoming lines.
    QString TipoDocCorrente, TipoDocCorrenteCar;
    // The document type chosen in the invoice list, sales and purchases; at
    // creation the default types of the user's last invoice lines.
    QString TipoDocFT, TipoDocFTCar;

    // Company settings read at creation (general rows).
    QString ModelloPersonalizzazioni;
    QString DescrStdArticoliComposti, CodCompNulloInDistinta, EstCompNulloInDistinta;
    bool AbilitaSegnEcc = false;
    bool AbilitaTagSpecialiDistinte = false;
    // The company's model as the lookup object every model-dependent
    // behaviour asks.
    TModelloPers ModelloPers() const { return TModelloPers(ModelloPersonalizzazioni); }

    // Company settings (TABX) in the main transaction. With `perUtente`
    // only the current user's row counts (a general row does not stand in
    // for it); without, the general row when there is one, else any row of
    // that name. The writers replace "'" with "´", store NULL for a new row
    // with an empty text and the empty text for an existing one, update
    // every row the condition matches, commit retaining, and report failure
    // only by their result. Readers raise plat::DbError when the statement
    // fails.
    QString ValoreTabX(const QString& nome, bool perUtente);
    bool SettaValoreTabX(const QString& nome, const QString& testo, bool perUtente);
    QString ValoreMTabX(const QString& nome, bool perUtente);
    bool SettaValoreMTabX(const QString& nome, const QString& testo, bool perUtente);

    // The default document type of a line; empty for an empty or unknown
    // line.
    QString TipoDocDefaultLinea(const QString& linea);
    // The same for several lines by one read: each line asked, with its
    // type (empty for an unknown one).
    std::map<QString, QString> TipiDocDefaultLinee(const QStringList& linee);

    // ---- Document headers (bodies in Testate.cpp)
    // Each insert hands back the new identifier and answers true. A failed
    // insert shows "Errore interno: impossibile inserire un nuovo record"
    // and answers false with nothing stored. A numbering failure (a highest
    // number that is not a number, a missing line generator, another user
    // numbering the same line) raises plat::DbError with its text to the
    // caller, and nothing is stored. A line or type over 10 characters, a
    // number over 12 or an invalid date are refused with a message before
    // any statement.
    bool InserisciDDT(QString& id, const QString& linea, const QDate& data, const QString& tipoDoc);
    bool InserisciDDTNum(QString& id, const QString& numero, const QDate& data, const QString& linea,
                         const QString& tipoDoc);
    bool InserisciDDTDatiTrasporto(QString& id, const QString& linea, const QDate& data, const QString& tipoDoc);
    bool InserisciDDTListaPrel(QString& id, const QString& linea, const QDate& data, const QString& tipoDoc);
    bool InserisciDDTCar(QString& id, const QString& linea, const QDate& data, const QString& tipoDoc);
    bool InserisciDDTCarNum(QString& id, const QString& numero, const QDate& data, const QString& linea,
                            const QString& tipoDoc);
    bool InserisciDDTCarDatiTrasporto(QString& id, const QString& linea, const QDate& data, const QString& tipoDoc);
    bool InserisciFattura(QString& id, const QString& linea, const QDate& data, const QString& tipoDoc);
    bool InserisciFatturaCar(QString& id, const QString& linea, const QDate& data, const QString& tipoDoc);
    bool InserisciFatturaCarNum(QString& id, const QString& numero, const QDate& data, const QString& linea,
                                const QString& tipoDoc);
    bool InserisciOrdF(QString& id, const QString& linea, const QDate& data, const QString& tipoDoc);
    bool InserisciOrdC(QString& id, const QString& linea, const QDate& data, const QString& tipoDoc);
    bool InserisciCorrisp(QString& id, const QString& linea, const QDate& data, const QString& tipoDoc);
    // The customer-order insert in the caller's transaction, not committed;
    // raises plat::DbError on any failure. The line stays held for
    // numbering until LiberaNumerazione, after the caller's commit. When
    // `transazione` is read committed the number is read in it, so that a
    // run writing several orders before its commit counts its own headers;
    // otherwise on a fresh snapshot.
    void InsertOrdC(plat::Transaction& transazione, const QString& linea, const QDate& data, const QString& tipoDoc,
                    int& id);
    // The supplier-order insert in the caller's transaction, not committed,
    // for a run writing several orders and committing once; raises
    // plat::DbError on any failure. The number is read in `transazione`,
    // which must be read committed, so that the run's own headers count
    // besides everything others committed. The line stays held until
    // LiberaNumerazione, after the caller's commit or rollback.
    void InsertOrdF(plat::Transaction& transazione, const QString& linea, const QDate& data, const QString& tipoDoc,
                    qint64& id);
    // Commitments go through the document-processing library: nothing here.
    void ImpegnoArticoliOrdC(const QString& id) {}

    // ---- Numbering (bodies in Numerazione.cpp)
    // The number of a new document of the line dated `data`, at most 12
    // characters. While one user numbers a line, the line is held (named
    // semaphore) until the header is committed: the inserts release it
    // after their commit; a caller that numbers alone (a note created
    // without a number) ends the hold with a TTenutaNumerazione.
    // Another user's hold is waited for up to AttesaNumerazioneMs, then the
    // numbering is refused. Failures raise plat::DbError.
    QString NumeroDocumentoDDT(const QString& linea, const QDate& data);
    QString NumeroDocumentoDDTCar(const QString& linea, const QDate& data);
    QString NumeroDocumentoFatture(const QString& linea, const QDate& data);
    QString NumeroDocumentoFattureCar(const QString& linea, const QDate& data);
    QString NumeroDocumentoOrdF(const QString& linea, const QDate& data);
    QString NumeroDocumentoOrdC(const QString& linea, const QDate& data);
    QString NumeroDocumentoCorrisp(const QString& linea, const QDate& data);
    QString NumeroDocumentoLisPrel(const QString& linea, const QDate& data);
    void LiberaNumerazione();
    // Whether this module holds a line for numbering now.
    bool NumerazioneTenuta() const { return !lineaTenuta_.isEmpty(); }
    int AttesaNumerazioneMs = 3000;

    // ---- Row amounts and document totals (bodies in Importi.cpp)
    // Every amount is a long double, rounded by Arrotonda: rows to the
    // warehouse module's Decimali, receipt rows with VAT to
    // DecimaliImportiTot, totals to 2 decimals. A NULL number read counts 0.
    // The seven row entries share one rule: price times quantity less the
    // cascade of the three discounts; an overflowing product counts 0, an
    // overflowing discount step keeps the discount reached before it.
    long double ImportoRigaDDT(long double prezzo, long double quantita, long double sconto1, long double sconto2,
                               long double sconto3);
    long double ImportoRigaDDTCar(long double prezzo, long double quantita, long double sconto1, long double sconto2,
                                  long double sconto3);
    long double ImportoRigaFatture(long double prezzo, long double quantita, long double sconto1, long double sconto2,
                                   long double sconto3);
    long double ImportoRigaFattureCar(long double prezzo, long double quantita, long double sconto1,
                                      long double sconto2, long double sconto3);
    long double ImportoRigaOrdF(long double prezzo, long double quantita, long double sconto1, long double sconto2,
                                long double sconto3);
    long double ImportoRigaOrdC(long double prezzo, long double quantita, long double sconto1, long double sconto2,
                                long double sconto3);
    long double ImportoRigaCorrisp(long double prezzo, long double quantita, long double sconto1, long double sconto2,
                                   long double sconto3);
    // The amount of the current row of `righe` (PREZZOUNITARIO,
    // QUANTITAINCIFRE, SCONTO, SCONTO2, SCONTO3) into its IMPORTO, putting
    // the row in edit state when it is in neither edit nor insert.
    void CalcolaImportoRiga(bool carico, plat::Dataset& righe);

    // VAT slots and totals of a sales or purchase invoice, and the totals of
    // a receipt. In `transazione` (nullptr: the context's main transaction);
    // with `conferma` committed retaining on success, rolled back retaining
    // when the update fails. More than five VAT codes on an invoice: a
    // message, nothing written, false. A failed update: the statement in
    // "Errore.sql", an error message, false.
    bool CalcolaImportiTotaliFattura(const QString& id, bool conferma);
    bool CalcolaImportiTotaliFatturaCar(const QString& id, bool conferma);
    bool CalcolaTotIvatoCorrisp(const QString& id, bool conferma);
    // What a writer that has just stored an invoice's header and rows in
    // `transazione` gives the totals, so that they are not read again: the
    // header's columns of ColonneTestataTotali, by name, as stored, and
    // the amounts of the rows counted (RigheContateDaValori) summed by VAT
    // code.
    // `Colonne`: header columns (names and bound values) the writer has
    // not stored yet, written in the totals' own update (a column the
    // totals write keeps the totals' value); `Testata` then gives those
    // columns as the header will keep them (a value with more decimals
    // than its column keeps, rounded as the column rounds it): the totals
    // are counted from them and written once, nothing read back.
    struct TDatiTotaliFattura {
        std::function<QVariant(const QString& colonna)> Testata;
        TSommeIva Somme;
        std::vector<std::pair<QString, QVariant>> Colonne;
    };
    // The header columns the totals of a sales (false) or purchase invoice read.
    static QString ColonneTestataTotali(bool acquisto);
    bool CalcolaImportiTotaliFatturaInTransazione(const QString& id, bool conferma, plat::Transaction* transazione,
                                                  const TDatiTotaliFattura* dati = nullptr);
    bool CalcolaImportiTotaliFatturaCarInTransazione(const QString& id, bool conferma, plat::Transaction* transazione,
                                                     const TDatiTotaliFattura* dati = nullptr);
    bool CalcolaTotIvatoCorrispInTransazione(const QString& id, bool conferma, plat::Transaction* transazione);
    // The VAT-inclusive total to pay of an order: rows taxed at their rate,
    // charges at the highest rate of the order.
    long double CalcolaTotaleDaPagareOrdC(const QString& id);
    long double CalcolaTotaleDaPagareOrdF(const QString& id);
    // The same total of an outgoing and of an incoming transport note.
    long double CalcolaTotaleDaPagareDDT(const QString& id);
    long double CalcolaTotaleDaPagareDDTCar(const QString& id);
    // Instalments times the charge per instalment of a payment term.
    long double CalcolaSpeseBancarie(const QString& pagamento);
    long double DecodificaScontoPagamento(const QString& pagamento);
    long double DecodificaScontoCliente(const QString& cliente, bool notaCredito);
    // The payment discount composed with the customer's (the customer's
    // alone when the payment gives at most 0.01).
    long double CalcolaScontoPagamentoCliente(const QString& pagamento, const QString& cliente, bool notaCredito);
    long double PercProvvigioneBaseAgente(const QString& agente);

    // ---- VAT exemption, letter of intent, plafond, stamp duty (Esenzione.cpp)
    // Every check is off (no remark) while "CodiceIVAEsenzione" is empty.
    // The wording of a customer's letter of intent from "TestoEsenzione".
    bool ComponiDicituraLettEs(const QString& cliente, const QString& protocollo, const QString& dataProtocollo,
                               QString& dicitura);
    // Exempt amount of the customer's invoices of the date's year up to the
    // date, on lines that count towards the plafond; credit notes negative.
    long double TotalePlafondCumulato(const QString& cliente, const QDate& data);
    // 0 no remark, 1 warning, 2 notice, with its text.
    int CheckEsenzioneIVA(const QString& id, QString& messaggio);
    // False when the exempt amount is above "MinimoPerBollo" and the invoice
    // does not carry "Bollo".
    bool CheckBolloEsenzioneIVA(const QString& id);
    void ComponiRiepilogoDatiEs(const QString& cliente, const QDate& data, QString& riepilogo);
    bool TotalePlafondLettEsFT(const QString& cliente, const QString& protocollo, const QDate& dataProtocollo,
                               long double& totale);
    bool TotalePlafondLettEsDDT(const QString& cliente, const QString& protocollo, const QDate& dataProtocollo,
                                long double& totale);
    // -1 plafond exceeded (with the warning window when `mostra`), 1 within,
    // 0 not checked.
    int CheckSuperoPlafondFT(const QString& id, bool mostra);
    int CheckSuperoPlafondDDT(const QString& id, bool mostra);
    // The number and date of the foreign invoice an invoice row names
    // ("FT.NR. <number> DEL <dd/MM/yyyy>").
    bool RiconosciDatiFTEsteraColl(int id, QDate& data, QString& numero, QString& messaggio);

    // ---- Small utilities (Utilita.cpp)
    // Whether instalments of the document exist (line "NO LINEA" counts for
    // any line); the date as "dd/MM/yyyy".
    bool VerificaEsistenzaScadCli(const QString& data, const QString& numero, const QString& linea);
    bool VerificaEsistenzaScadFor(const QString& data, const QString& numero, const QString& linea,
                                  const QString& fornitore);
    bool VerificaEsistenzaScadOrdCli(const QString& data, const QString& numero, const QString& linea);
    bool VerificaEsistenzaScadOrdFor(const QString& data, const QString& numero, const QString& linea,
                                     const QString& fornitore);
    // Every occurrence of each placeholder (case-sensitive, in array order)
    // replaced by its value.
    void InterpretaTag(const QString& testo, const TArrayTagMail& tag, QString& risultato);
    // "<DATADOC>" and "<NUMERODOC>" replaced; raises ErroreDocumento when
    // "<" or ">" remain.
    void InterpretaTagInvioDoc(const QString& testo, const QString& data, const QString& numero, QString& risultato);
    // The automatic transport costs of a note or invoice: true when
    // `spese` was changed (by a notice or the user's Yes).
    bool CheckSpeseTrasporto(const QString& cliente, const QString& vettore, const QString& porto,
                             const QString& trasportoACura, long double& spese);
    // The text split into lines of the width (framework DividiTesto): the
    // list is cleared and filled with the lines.
    void DividiTesto(const QString& testo, int larghezza, QStringList& righe);
    // The customer that owns the vehicle (VEICOLI); empty for an empty or
    // unknown code (a code longer than the column among them). Raises plat::DbError when the statement fails.
    QString DecodificaClienteVeicolo(const QString& codiceVeicolo);
    bool ModificaOperatoreDDT(const QString& id, int operatore);
    void NormalizzaPerNomeFile(const QString& testo, QString& risultato) { risultato = warf::NormalizzaPerNomeFile(testo); }
    // The settings of a configurable external call of an editor's button.
    bool ProceduraEsternaPersonalizzata(const QString& punto, const QString& numero, QString& libreria,
                                        QString& funzione, QString& etichetta);

    // ---- Article decoding of document rows (Decodifica.cpp)
    // The article of Codice and Estensione (an empty extension matches only
    // articles without one, NULL) with its stock in the current warehouse
    // and opening (0 without a stock row). A blocked article is decoded and
    // carries Bloccato. Not found: false, with "Articolo inesistente" when
    // "ControlloTestoDoc1" is "1" (and the error sound), else no message.
    bool DecodificaArticolo(TArticolo& articolo, QString& messaggio);
    // The article of Codice2 (the first when several); a blocked one is
    // refused with "Articolo bloccato".
    bool DecodificaArticoloCod2(TArticolo& articolo, QString& messaggio);
    // Decodes the article into the current row of `righe`: description,
    // unit, price, discounts, VAT, commission and agent, then the amount.
    // "F" supplier side (net purchase price, discounts untouched), "C"
    // customer order (commission and default agent), else sales. The default
    // agent is written only while the row table's "tag" property is 1. A
    // locked row (editBloccoRiga read-only) or an empty code: true, nothing
    // changed.
    bool AgganciaArticolo(const QString& codice, const QString& estensione, const QString& tipoDoc,
                          const QString& cliente, const QString& data, bool carico, plat::Dataset& righe,
                          plat::DBEdit* editBloccoRiga, const QString& codIva, const QString& agente);
    // Inserts a new article (empty texts stored as NULL) in the main
    // transaction, committed when `conferma`. `origine` is not stored.
    bool CodificaInAnaMAg(const QString& codice, const QString& codice2, const QString& codice3,
                          const QString& estensione, const QString& descrizione1, const QString& classificazione1,
                          const QString& classificazione2, const QString& classificazione3,
                          const QString& classificazione4, const QString& classificazione5, const QString& origine,
                          bool conferma);
    // Dispatchers to the decoders of the company's personalisation model;
    // under any other model a warning and the code itself as the result.
    void DecodificaCodiceArticolo(const QString& codice, QString& risultato);
    void DecodificaCodiceArticolo2(const QString& codice, QString& risultato);
    void DecodificaDescrizione(const QString& codice, QString& risultato);
    void DecodificaClassificazione1(const QString& codice, QString& risultato);
    void DecodificaClassificazione2(const QString& codice, const QString& classificazione1, QString& risultato);
    void DecodificaClassificazione3(const QString& codice, const QString& classificazione2, QString& risultato);
    void DecodificaClassificazione4(const QString& codice, const QString& classificazione3,
                                    const QString& classificazione2, QString& risultato);
    void DecodificaClassificazione5(const QString& codice, const QString& classificazione4, QString& risultato);
    bool BarcodeCodiceArtSeriale(const QString& barcode, const QString& tipoDoc, const QString& cliente,
                                 const QString& data, QString& ultimoBarcode, bool carico, plat::Dataset& righe,
                                 bool& inAggiunta, bool& rigaAggiunta, plat::DBEdit* editBloccoRiga);

    // ---- Decoders of codes composed of classification segments (DecodificaKelv.cpp)
    // The layout comes from "CompSeriali" at each call (0 the old layout,
    // 1-4 the standard ones, 5 none: every result empty). Failure is an
    // empty result.
    void DecodificaCodiceArticoloKELV(const QString& codice, QString& risultato);
    void DecodificaCodiceArticoloKELV_Old(const QString& codice, QString& risultato);
    void DecodificaCodiceArticolo2KELV(const QString& codice, QString& risultato);
    // The third code of the article (a new one drawn when none of that code
    // has one): committed at once, or within `nella` (the run's own
    // transaction, see TDataModuleWarf::GeneraCodiceRandom).
    void DecodificaCodiceArticolo3KELV(const QString& codiceArticolo, QString& risultato,
                                       plat::Transaction* nella = nullptr);
    void DecodificaEstensioneCodiceArticoloKELV(const QString& codice, QString& risultato);
    void DecodificaDescrizioneKELV(const QString& codice, QString& risultato);
    void DecodificaDescrizioneKELV_Old(const QString& codice, QString& risultato);
    void DecodificaClassificazione1KELV(const QString& codice, QString& risultato);
    void DecodificaClassificazione2KELV(const QString& codice, QString& risultato);
    void DecodificaClassificazione3KELV(const QString& codice, const QString& classificazione2, QString& risultato);
    void DecodificaClassificazione4KELV(const QString& codice, const QString& classificazione3,
                                        const QString& classificazione2, QString& risultato);
    void DecodificaClassificazione5KELV(const QString& codice, QString& risultato);
    void DecodificaClassificazione1KELV_Old(const QString& codice, QString& risultato);
    void DecodificaClassificazione2KELV_Old(const QString& codice, QString& risultato);
    void DecodificaClassificazione3KELV_Old(const QString& codice, const QString& classificazione2,
                                            QString& risultato);
    void DecodificaClassificazione4KELV_Old(const QString& codice, const QString& classificazione3,
                                            const QString& classificazione2, QString& risultato);
    void DecodificaClassificazione5KELV_Old(const QString& codice, QString& risultato);
    void RiconoscimentoStagioniVecchieKelv(const QString& codice, QString& stagione);
    // Attaches a scanned serial barcode to a new row of `righe` (creating
    // the article when its classifications exist); the same barcode twice
    // raises the last row's quantity instead. True when a row was stored.
    bool BarcodeCodiceArtSerialeKELV(const QString& barcode, const QString& tipoDoc, const QString& cliente,
                                     const QString& data, QString& ultimoBarcode, bool carico, plat::Dataset& righe,
                                     bool& inAggiunta, bool& rigaAggiunta, plat::DBEdit* editBloccoRiga);

    // ---- Deletion log and document maintenance (Manutenzione.cpp)
    // The LOGCANCDOC row of the header `tabella`.ID = id (one of the seven
    // document header tables), with the newest row-deletion cause of notes
    // and orders; in the main transaction, not committed. False when the
    // table is not a header table, the header does not exist or the insert
    // fails.
    bool AggiornaLogCancDoc(const QString& id, const QString& tabella);
    // Checks and repairs the row groups of an outgoing note: CAPOGRUPPO only
    // 1 or NULL, heads only inside groups, one head with a description per
    // group (chosen in NRIGA order when missing). False when a rule cannot
    // be met; committed otherwise. `primaDiScrivere`, when given, runs
    // before the first repair is written (an editor lets its lock of the
    // note go there).
    bool VerificaGruppiDDT(const QString& idDDT, const std::function<void()>& primaDiScrivere = {});
    // A transport note of type `tipoDoc` for `intestatario` (customer, or
    // supplier when the type belongs to suppliers) copying the rows of the
    // note `idDDT` (incoming when `carico`); committed, its id in `idNuovo`.
    // False after the message when a step fails (rolled back).
    bool CreaDocFittizioDaDDT(const QString& tipoDoc, const QString& intestatario, const QString& idDDT,
                              QString& idNuovo, bool carico);
    // Protocol, registration date ("dd/mm/yyyy") and registration number
    // proposed for a purchase invoice: the number from the in-house
    // accounting with "ModoContabScad" "1", else from the legacy library.
    bool ProponiDatiRegistrazioneFtCarico(const QString& idFatturaCar, QString& protocollo, QString& dataRegistrazione,
                                          QString& nRegistrazione);

    // ---- Customer models and label-service settings (ModelliEtichette.cpp)
    // The personalisation model the customer's notes ask for on the line
    // and document type (tags "<MODELLO PERSONALIZZAZIONI: ...; LINEA: ...;
    // TIPODOC: ...>").
    bool EstraiModelloPersDaNoteCli(const QString& note, const QString& linea, const QString& tipoDoc,
                                    QString& modello);
    // The current user's label-service settings; the printer number is 0,
    // set by the caller. An operator that is not a whole number loads as 0.
    std::unique_ptr<TSireloVykPrintConf> LoadSireloVykPrintConf();
    // Stores URL, operator and company as the current user's settings.
    void SaveSireloVykPrintConf(const TSireloVykPrintConf& conf);

    // ---- Enter-key field sequence of the row editors (Focus.cpp)
    // Appends the SEQINVIO rows of the kind ("DDT", "DCAR", "FT", "FCAR",
    // "ORDF", "ORDC", "CORR"), in CAMPOORIGINE order: origin and destination
    // of every row, and the origin to the decoding, new-row and check lists
    // when the row's flag is exactly "1" (the check list only when given).
    // The lists are not cleared. Raises plat::DbError when the read fails,
    // appending nothing.
    void CaricaListeFocus(const QString& tipoLinea, QStringList& origini, QStringList& destinazioni,
                          QStringList& decodifica, QStringList& nuovoRecord, QStringList* eccezioni = nullptr);
    // With `primoCampo` the frame's first field takes the focus (true in
    // any case). Otherwise the focus moves from the edit named `controllo`
    // to the destination of the first origin equal to its data field: true
    // when an enabled, visible tab-stop edit of that destination field took
    // it; false, focus untouched, when the sequence has no move from there.
    bool ImpostaFocus(QWidget& frame, const QString& controllo, bool primoCampo, const QStringList& origini,
                      const QStringList& destinazioni);

    // ---- Line, warehouse, agent and excluded-line look-ups (Linee.cpp)
    // Missing lines, headers, openings and links give the empty text ("0"
    // for an opening); a failed read raises plat::DbError.
    // The warehouse a document moves: the one linked to the line, else the
    // user's current warehouse; empty when there is no line. An empty
    // `linea` is read from the header `tabella`.ID = id (one of the seven
    // header tables; another name or an unknown header: no line).
    void MagazzinoLinea(const QString& linea, const QString& tabella, const QString& id, QString& magazzino);
    // The same as the editors' caption: "MAGAZZINO: <code> (COLLEGATO ALLA
    // LINEA)" or "MAGAZZINO: <code> (MAGAZZINO CORRENTE)"; empty without line.
    void MagazzinoLineaLabel(const QString& linea, const QString& tabella, const QString& id, QString& etichetta);
    // The newest opening of the warehouse; "0" when it has none.
    QString AperturaMagazzino(const QString& magazzino);
    // The agent of the article's classification (list n of
    // "ClassificazionePerZonaAgente", 1 when empty) in the customer's zone;
    // empty when the article, its classification, the customer's zone or
    // the assignment is missing. An empty extension matches only NULL.
    // `lista`: the setting as the caller already read it (none: read here);
    // with `memo` the customer's zone is read through it (a customer
    // without a zone then costs no statement).
    void RicavaAgenteZona(const QString& codice, const QString& estensione, const QString& cliente, QString& agente,
                          const QString* lista = nullptr, const TMemoLetture& memo = {});
    // Whether the current user is barred from some line of the kind.
    bool EsclusioneLinee(const QString& tipoLinea);

    // ---- Printers and the access record of transport notes (Accessi.cpp)
    // True when an installed printer has exactly this "name,driver,device"
    // descriptor; false when the printers cannot be listed.
    bool VerificaEsistenzaStampante(const QString& stampante);
    // Columns of the ACCESSIDDT row of a note, set by name: only
    // "ULTIMOUSERTESTO" and "NUOVEINTEGRAZIONIPRONTE". Each call works and
    // commits in a transaction of its own. The reader gives -1 for a missing
    // row, a NULL, another column or a failed read; the writer inserts the
    // note's row when missing, else updates every row of the note, and
    // answers false after the message on failure.
    int GetCampoAccessiDDT(const QString& idDDT, const QString& colonna);
    bool SetCampoAccessiDDT(const QString& idDDT, const QString& colonna, int valore);
    // Shows "Integrazioni pronte" once when the note's notice is pending,
    // then clears it.
    void VerificaSegnalazioniDDT(const QString& idDDT);

    // ---- Packing-list cartons (documents/core/colli/Colli.cpp)
    // The cartons of a document (IDDOC, LINEADOC) in PKLISTCOLLI; a carton
    // is live while ANNULLATO is NULL or 0, and only live cartons are
    // numbered against, counted, found or listed. Every operation works in
    // a transaction of its own, writes without waiting for another user's
    // lock. A document ID or carton ID that is not a whole number, a line
    // over 10 characters, a number over 12 or a date that is not dd/MM/yyyy
    // is refused with a message naming the field, before any statement.
    //
    // A new carton numbered after the highest live number of the document
    // (1 for the first), its ID from IDPKLISTCOLLICOUNTER in `idCollo` (also
    // when the insert fails); copies 0, an empty second serial or carton
    // type stored as NULL. A failed insert: "Errore interno durante
    // l'aggiunta di un nuovo collo", CR, the database text; false.
    bool AggiungiEtichettaPkList(const QString& idDoc, const QString& lineaDoc, const QString& dataDoc,
                                 const QString& numeroDoc, int totColliDoc, int copieEtichetta, QString& idCollo);
    bool AggiungiEtichettaPkList2(const QString& idDoc, const QString& lineaDoc, const QString& dataDoc,
                                  const QString& numeroDoc, const QString& seriale2Cartone,
                                  const QString& tipoCartone, int totColliDoc, int copieEtichetta, QString& idCollo);
    // "PrefissoCollo" and the ID filled on the left with "0" to
    // "NCarRiempCollo" characters (6 when not a whole number); a longer ID
    // keeps all its digits, so that two cartons never share a code.
    QString FormattaCodiceCollo(const QString& idCollo);
    // Deletes the carton's content rows and then the carton, both or
    // neither; on failure the statement goes to "Errore.sql" and "Errore
    // interno durante l'eliminazione del collo <ID>" is shown. Only the
    // carton ID is used.
    bool EliminaEtichettaPkList(const QString& idDoc, const QString& lineaDoc, const QString& idCollo);
    // TOTCOLLIDOC = -1 on every live carton of the document; a failure goes
    // to "Errore.sql" and answers false, with no message.
    bool AnnullaTotColliDocPkListColli(const QString& idDoc, const QString& lineaDoc);
    // Live cartons of the document, and those of them holding a content
    // row. Database failures reach the caller.
    int TotPkListColli(const QString& idDoc, const QString& lineaDoc);
    int TotColliPkListArticoli(const QString& idDoc, const QString& lineaDoc);
    // Deletes up to n empty live cartons, highest ID first, stopping at the
    // first failed deletion (false).
    bool EliminaEtichetteLiberePkList(const QString& idDoc, const QString& lineaDoc, int n);
    // The code of the live carton numbered `numero`; false and empty when
    // there is none.
    bool OttieniCodicePkListColli(const QString& idDoc, const QString& lineaDoc, int numero, QString& codice);
    // The pieces in the carton (sum of its content quantities, rounded);
    // 0 for an empty carton.
    int VerificaColloPkListArticoli(const QString& idCollo);
    // For each live carton of the document holding the article (an empty
    // extension matches only NULL): "<number>=<quantity>;" then "D=<dims>;"
    // and "P=<weight>;" when present, numbers with the decimal comma.
    void CaricaInfoPackingList(const QString& idDoc, const QString& lineaDoc, const QString& articolo,
                               const QString& estensione, QString& info);

    // ---- Serial numbers and serial labels (documents/core/seriali/Seriali.cpp)
    // The next company serial from SERIALE_COUNTER, filled with "0" to
    // "CifreSeriali" digits, with the prefix "TipoPrefissoSeriale" asks for
    // (1 "Prefisso_Seriale" trimmed, 2 `prefisso`). A missing generator or a
    // failed read raises plat::DbError and gives no serial.
    QString GeneraSeriale(const QString& prefisso, QString& seriale);
    // `quanti` consecutive serials of that form, the generator moved once
    // (a run of serials reads the settings and the counter one time).
    QStringList GeneraSeriali(const QString& prefisso, int quanti);
    // A virtual serial of the article on the line's document row (creating
    // the generator SERIALIVIRTUALI once when missing): the bag form under
    // "TipoBarcode" "BAG", else the article's four classifications, "0",
    // the extension and the 7-digit number; empty when the article is not
    // in ANAMAG (non-bag form).
    QString GeneraSerialeVirtuale(const QString& articolo, const QString& estensione, const QString& linea,
                                  QString& seriale);
    // Prints the serial's label from "Report/Seriale-lotto.txt" under
    // "BinDir" (found without regard to case) as one raw job to the printer
    // named first in `stampante` ("name,driver,port"); the user's default
    // printer is never changed. Failures raise ErroreDocumento with their
    // texts; with `copiaSuClipboard` the filled text (empty when the
    // failure came first) goes to the clipboard in every case.
    void StampaSeriale(const QString& seriale, const QString& stampante, bool copiaSuClipboard, bool conLotto);

    // ---- Serial values along production and purchase
    // (documents/core/seriali/ValoriSeriali.cpp). Each operation works in
    // transactions of its own on the company archive; failures raise
    // ErroreDocumento with their Italian text (plat::DbError for a failed
    // read), except SincroValoriSerMatPrima, which shows its error. Two
    // values differ when they are not equal within 1e-12 of the smaller
    // (at least 1e-12); purchase values are rounded with halves to even.
    //
    // The ancestors of a serial, depth first, newest launch first: (material
    // serial, serial it was consumed for); (empty, serial) when no launch
    // produced it. A serial met again on its own path is not followed again.
    void CalcolaAscendenze(const QString& seriale, TCollSeriali& ascendenze);
    // Realigns every purchased ancestor with its purchase-invoice row (value
    // IMPORTO / QUANTITA): serial values and movement price; true when one
    // was realigned. The steps already run stay committed after a failure.
    bool RicalcolaValoriStep(const TCollSeriali& ascendenze);
    bool StepCambioValoriSuFatturaAcquisto(qint32 idMovMag, const QString& seriale, double valore,
                                           const QString& codiceArticolo, const QString& magazzino,
                                           const QString& idApertura);
    // Realigns the launch that produced the serial with the tags of its
    // document row and recomputes its product's unit value; true when
    // something changed.
    bool StepCambioValoriSuComandaProduzione(const QString& seriale);
    // 1 when a launch took the serial's current value, 0 when none needed
    // it, -1 for an unknown serial, -2 for a value of 0.
    int SincroValoreSerMatPrima(const QString& seriale);
    // SincroValoreSerMatPrima for every serial of the row's "<SER:...>" tags.
    int SincroValoriSerMatPrima(const QString& linea, const QString& idDoc, const QString& nRiga);

    // ---- Retroactive change of an incoming-note row
    // (documents/core/seriali/CaricoRetroattivo.cpp). Rewrites the row's
    // price, quantity and amount (discounts to 0) and its stock movement,
    // leaves the trace tag of the old values in the row's notes, commits,
    // and recalculates the article's progressive in the movement's own
    // warehouse at that warehouse's newest opening. `tipoModifica` 0 light,
    // 1 critical. Failures raise ErroreDocumento; a failed recalculation
    // leaves the row and movement changes committed.
    bool ModificaCaricoRetroattiva(const QString& idDDTCar, int nRiga, const QString& codiceArticolo,
                                   const QString& estensione, double quantita, double prezzo, quint8 tipoModifica);

    // ---- Serial swap between outgoing notes (documents/core/seriali/Swap.cpp)
    // False with "Seriale <s> associato ad un DDT già scaricato" when the
    // first outgoing-note row holding the serial on a note of the warehouse
    // belongs to a note already moved.
    bool SwappingConsentito(const QString& seriale, const QString& magazzino, QString& messaggio);
    // False, naming both warehouses, when the receiving series of the two
    // serials link different warehouses.
    bool SwappingMagCorretto(const QString& serialeEvaso, const QString& serialePrenotato, QString& messaggio);
    // Exchanges the reserved serial (on the note's row) and the shipped one
    // wherever each is referenced, logging the swap in LOGSWAP. The swap's
    // own transaction holds every write except the note's row, which goes
    // through the context's main transaction and is written last; the
    // swap's transaction is committed first and the main one after it. True
    // when both commits succeeded. A failed step rolls both back; a failed
    // second commit is shown naming what was stored, and answers false.
    bool SwapSerialiDDT(const QString& idDDT, const QString& serialePrenotato, const QString& serialeEvaso);

private:
    void suonoErrore();
    // The line of MagazzinoLinea and its linked warehouse (empty when it
    // links none or does not exist); false when there is no line.
    bool magazzinoCollegato(const QString& linea, const QString& tabella, const QString& id, QString& collegato);
    // Classification look-ups on the context's main transaction, each text
    // kept prepared; answered from memory while a TMemoriaDecodificheKelv
    // lives, as are the layout and the level links.
    struct RigaClassif;
    bool cercaClassif(int livello, const QString& colonna, const QString& valore, const QString* collegamento,
                      RigaClassif& riga);
    bool cercaClassifInMemoria(int livello, const QString& colonna, const QString& valore, const QString* collegamento,
                               RigaClassif& riga);
    QString classifTipo(int tipo, int livello, const QString& codice);
    int tipoCompSeriali();
    bool collegaLivello(int livello);
    friend class TMemoriaDecodificheKelv;
    struct MemoriaKelv;
    std::shared_ptr<MemoriaKelv> memoriaKelv_;

private:
    struct RegolaTotaliFattura;
    bool totaliFattura(const RegolaTotaliFattura& regola, const QString& id, bool conferma,
                       plat::Transaction* transazione, const TDatiTotaliFattura* dati);
    long double totaleDaPagareOrdine(const char* testata, const char* righe, const QString& id);
    long double importoRiga(long double prezzo, long double quantita, long double sconto1, long double sconto2,
                            long double sconto3);
    bool verificaScadenze(const char* tabella, const QString& data, const QString& numero, const QString& linea,
                          const QString* fornitore);
    bool totalePlafondLettera(bool fatture, const QString& cliente, const QString& protocollo,
                              const QDate& dataProtocollo, long double& totale);
    int checkSuperoPlafond(bool fattura, const QString& id, bool mostra);

    struct Variante;
    QString numera(const Variante& v, const QString& linea, const QDate& data);
    void prenotaLinea(const QString& tabella, const QString& linea);

    // The insert of one header kind with the number given (empty: NULL).
    // `numera` computes the number when set. Messages as the callers say.
    struct Inserimento;
    bool inserisci(const Inserimento& ins, QString& id, const QString& linea, const QDate& data,
                   const QString& tipoDoc, const QString& numero);
    void scriviTestata(plat::Transaction& tr, const TestataDocumento& t, qint64 id, const QString& linea,
                       const QDate& data, const QString& tipoDoc, const QString& numero, bool salvaErrore);
    // The reason why the values cannot be stored; empty when they can.
    static QString erroreDati(const QString& linea, const QDate& data, const QString& tipoDoc, const QString& numero);
    bool datiValidi(const QString& linea, const QDate& data, const QString& tipoDoc, const QString& numero);
    bool azzeraTrasporto(const QString& tabella, const QString& id, bool numeroListaPrel, const QString& linea,
                         const QDate& data);

    // The decodings' query, on the company archive's read-only transaction.
    plat::Query& QueryDecodifica();
    plat::Query queryDecodifica_;
    std::unique_ptr<TSemaforiSituazioni> semaforo_;
    // The look-ups a typed row repeats (settings, the agent of a zone),
    // each text prepared once.
    TIstruzioniPerTesto istruzioni_;
    QString lineaTenuta_;
    // While set, the numbering reads in this transaction (InsertOrdF, and
    // InsertOrdC on a read committed one).
    plat::Transaction* letturaNumerazione_ = nullptr;
    // The number `numera` gives, read in `transazione`.
    QString numeroNella(plat::Transaction& transazione, QString (TDataModuleLert::*numera)(const QString&, const QDate&),
                        const QString& linea, const QDate& data);
    bool tabelleSemafori_ = false;
};

// For as long as it lives, the KELV decoders of the module remember each
// classification row, layout and level link they read, and answer the same
// look-up again from memory: for a run over a file whose thousands of
// serials repeat the same groups, seasons and models. The run reads one
// snapshot of the lists and must write none of them meanwhile. Scopes may
// nest: the outermost one ends the memory.
class TMemoriaDecodificheKelv {
public:
    explicit TMemoriaDecodificheKelv(TDataModuleLert& dm);
    ~TMemoriaDecodificheKelv();
    TMemoriaDecodificheKelv(const TMemoriaDecodificheKelv&) = delete;
    TMemoriaDecodificheKelv& operator=(const TMemoriaDecodificheKelv&) = delete;

private:
    TDataModuleLert& dm_;
    bool propria_ = false;
};

// The line's numbering hold of one store, a closing or a paste: whatever
// the module takes from here on is released when the scope ends (number
// stored, given up, or a failure), or earlier by Libera. A hold the module
// had already is left to whoever took it, unless the scope is to end every
// hold (the inserts, which release after their commit).
class TTenutaNumerazione {
public:
    enum class Fine { SoloPropria, Sempre };
    explicit TTenutaNumerazione(TDataModuleLert& dm, Fine fine = Fine::SoloPropria)
        : dm_(dm), giaTenuta_(fine == Fine::SoloPropria && dm.NumerazioneTenuta())
    {
    }
    TTenutaNumerazione(const TTenutaNumerazione&) = delete;
    TTenutaNumerazione& operator=(const TTenutaNumerazione&) = delete;
    ~TTenutaNumerazione() { Libera(); }
    void Libera() noexcept
    {
        if (giaTenuta_) return;
        try {
            dm_.LiberaNumerazione();
        } catch (...) {
            // A hold that cannot be written free ends with the connection.
        }
    }

private:
    TDataModuleLert& dm_;
    bool giaTenuta_;
};

} // namespace warf
