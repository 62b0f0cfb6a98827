#pragma once
// The document-processing data module: created by a document editor for one
// piece of work on its call context, given the editor's documents data
// module and that module's warehouse data module, run as a chain of
// operations that each answer a Boolean (the caller stops at the first
// False and rolls back retaining its own work), then freed.
//
// It owns three queries and a long-lived transaction of its own; the call
// context and the two data modules are the caller's, held through the
// caller's own cells and read at every use, so an operation always sees the
// caller's current objects.
#include <QDate>
#include <QString>
#include <QStringList>
#include <memory>

#include "framework/db/IstruzioneAlPrimoUso.h"
#include "framework/entry/Apertura.h"
#include "platform/db/Query.h"

namespace warf {

class TDataModuleLert;
class TDataModuleWarf;
class TPreseMagazzino;
class TRicalcoloProgMag;

// What is known of one agent: its code (0: none), its AGENTI.DESCRIZIONE
// and its state: 0 no agent (NULL or 0), 1 a code AGENTI does not hold,
// 2 an agent of AGENTI (only then is the name filled).
struct TAgenteInfo {
    qint32 Codice = 0;
    QString Nome;
    quint8 Stato = 0;
};

class TDataModuleVelmoElab : public TDataModuleBase {
    Q_OBJECT
public:
    // Binds the queries: QueryAux1 and QueryAux2 to the company archive and
    // the context's main transaction, QueryAux3 to Transazione2, which is
    // started here ("isc_tpb_concurrency", "isc_tpb_nowait") and stays open
    // for the module's life. Raises plat::DbError when the company archive
    // is not connected.
    explicit TDataModuleVelmoElab(TTabXForm** slotContesto, QObject* owner = nullptr);
    ~TDataModuleVelmoElab() override;

    plat::Query QueryAux1;  // reading loops on the main transaction
    plat::Query QueryAux2;  // statements and re-read selections on the main transaction
    plat::Query QueryAux3;  // statements on Transazione2

    // The caller's cells of its documents data module and of that module's
    // warehouse data module, set right after creation; not owned.
    TDataModuleLert** ModuloDocumenti = nullptr;
    TDataModuleWarf** ModuloMagazzino = nullptr;

    // The modules behind the cells. An operation that needs one and finds
    // it unset (no cell, or an empty one) gets nullptr after an internal
    // error message, and gives up: False, or an empty text for a look-up.
    TDataModuleLert* Documenti();
    TDataModuleWarf* Magazzino();

    // The progressive recalculation engine the module's batch jobs share:
    // kept from one job to the next, so that its statements are prepared
    // once per module; made again when the company's recalculation
    // settings changed since the last job (a job holding the one before
    // keeps it to its end). The settings are read on the job's `tr`.
    std::shared_ptr<TRicalcoloProgMag> MotoreRicalcolo(plat::Transaction& tr);
    // The engine the module holds, and one handed to it (by a caller that
    // keeps the module's attachment beyond the module: the library's runs),
    // taken as its own until the settings change.
    std::shared_ptr<TRicalcoloProgMag> MotoreRicalcoloTenuto() const { return motoreRicalcolo_; }
    void AdottaMotoreRicalcolo(std::shared_ptr<TRicalcoloProgMag> motore) { motoreRicalcolo_ = std::move(motore); }
    // The statements the module's jobs and settings reads run for every
    // document, held by their text for a caller that hands them to the
    // module (the library: for one call, or for the calls of its run, so
    // that a run prepares each once); nullptr when none was handed, and
    // each job then prepares its own (no write keeps a statement, and so a
    // trigger, beyond the caller's work).
    TIstruzioniPerTesto* Istruzioni() const { return istruzioni_.get(); }
    std::shared_ptr<TIstruzioniPerTesto> IstruzioniTenute() const { return istruzioni_; }
    void AdottaIstruzioni(std::shared_ptr<TIstruzioniPerTesto> istruzioni) { istruzioni_ = std::move(istruzioni); }
    // The warehouse holds a run of the library keeps for its commitments
    // (handed as the statements are); nullptr outside a run: each
    // commitment then holds its warehouse for itself.
    TPreseMagazzino* PreseTenute() const { return prese_.get(); }
    std::shared_ptr<TPreseMagazzino> PreseTenuteCondivise() const { return prese_; }
    void AdottaPrese(std::shared_ptr<TPreseMagazzino> prese) { prese_ = std::move(prese); }

    // ---- Warehouse look-ups and supplier codes
    // The warehouse of a document: the one its line links (the line given,
    // else the LINEA of header `tabella`.ID = id), else the current
    // warehouse of ModuloMagazzino, also when the line or the header does
    // not exist. Empty, after the message, when ModuloMagazzino is unset.
    void MagazzinoLinea(const QString& linea, const QString& tabella, const QString& idDocumento,
                        QString& magazzino);
    // MAGAZZINI.SUBMAGTIPO of the warehouse, read in a short transaction of
    // its own; empty for a warehouse that does not exist.
    void SubMagTipoMagazzino(const QString& magazzino, QString& subMagTipo);
    // The same on the caller's transaction of the company archive (a batch
    // job's own), its statement among the module's held ones when it holds
    // them.
    QString SubMagTipoMagazzino(const QString& magazzino, plat::Transaction& tr);
    // The newest opening of the warehouse, "0" when it has none; empty,
    // after the message, when ModuloMagazzino is unset.
    void AperturaMagazzino(const QString& magazzino, QString& idApertura);
    // The same on the caller's transaction of the company archive.
    void AperturaMagazzino(const QString& magazzino, QString& idApertura, plat::Transaction& tr);
    // Gives every row of the incoming note that fulfils a supplier-order row
    // (through its order movement) that row's CODICEARTICOLOCLIFOR, an empty
    // one too; a row whose order row no longer exists keeps its code. All or
    // nothing on the main transaction: committed retaining (True), or, when
    // an update fails, the statement saved to "DMVelmoElab.sql" in the
    // "Directory bin" folder, an error message naming the file, rolled back
    // retaining (False).
    bool AssegnaCodiceFornitore(const QString& idDDTCar);

    // ---- Company settings (TABX) on the main transaction
    // The TESTO (or MEMO) of the first row of that name, of the current user
    // with `perUtente`; empty when there is none. A failed read raises
    // plat::DbError.
    void ValoreTabX(const QString& nome, bool perUtente, QString& testo);
    QString ValoreTabX(const QString& nome, bool perUtente);
    void ValoreMTabX(const QString& nome, bool perUtente, QString& testo);
    // Updates every matching row, or inserts one (NULL for an empty text);
    // quotes are stored as "´"; commits retaining. False on any failure,
    // without a message.
    bool SettaValoreTabX(const QString& nome, const QString& testo, bool perUtente);
    bool SettaValoreMTabX(const QString& nome, const QString& testo, bool perUtente);

    // ---- Order references, agent and exemption code of documents made from orders
    // The order-reference row of a document made from the customer order:
    // the line's RIFINDOCDEST template, or the standard one, with the
    // order's number and date in place of NUMERODOC and DATADOC; empty when
    // "EscludiRifOrdInDDTFT" is "1". Database failures reach the caller.
    void ComponiRigaRifOrd(const QString& idOrdine, QString& riga);
    // The customer's own reference in the order's notes (from "Rif" of the
    // first "***Rif" to the end of its line) when the order's line has
    // ABILITARIFVSORDINE "1"; empty otherwise and on any failure.
    void RiportaRifVsOrdine(const QString& idOrdine, QString& rif);
    // Gives the outgoing note the agent of the order header, else of the
    // order's customer, with a warning naming it and its source, committed
    // retaining. No valid agent: a warning, True, nothing written; the
    // note already holding that agent: True, silently. False after an
    // error message when the update fails.
    bool SettaAgeDdtDaOrdC(const QString& idOrdine, const QString& idDDT);
    // Gives the order rows with a quantity above 0 and no VAT code the
    // code of "CodiceIVAEsenzione", committed retaining. Raises
    // ErroreDocumento when the setting is empty, plat::DbError when a
    // statement fails.
    void EsDocPiuRecente_CheckCodIVA(const QString& idOrdine);
    // The text cut into lines of at most `larghezza` characters (framework
    // DividiTesto); an empty text gives no lines.
    void DividiTesto(const QString& testo, int larghezza, QStringList& righe);

    // ---- Stock movements of documents: unloads, cancellations, pre-movements, pre-test, goods dates
    // A document kind that moves stock (its descriptor lives with the operations).
    struct TTipoMovimentoDoc;
    // Stock movements of a saved document, on a batch of the operation's own
    // (TElaborazioneBatch): one MOVMAG row per row to move under the type's
    // causal, the row linked to it (RIFMOVMAG), the progressives of the
    // articles recalculated, SCARICATO set to the warehouse. True when all of
    // it is committed; False after an error message (missing causal, a failed
    // read or statement, an unknown id, another user's work on the same
    // document outlasting the wait of TElaborazioneBatch::PrendiTestata), or
    // silently when no row is to be moved, the document is already moved (by
    // anyone: its header's SCARICATO, read with a lock, holds a warehouse; an
    // incoming note under "KELV2012", whose header stays unmarked, by its
    // movements) or the location stock refused; then nothing of it remains.
    bool ScaricaArticoliDDTCV2(const QString& idDDT);
    bool ScaricaArticoliCorrispV2(const QString& idCorrisp);
    bool ScaricaArticoliDDTFV2(const QString& idDDTCar);
    bool ScaricaArticoliFATTCV2(const QString& idFattura);
    bool ScaricaArticoliFATTFV2(const QString& idFatturaCar);
    bool ScaricaArticoliDDTC(const QString& idDDT) { return ScaricaArticoliDDTCV2(idDDT); }
    bool ScaricaArticoliCorrisp(const QString& idCorrisp) { return ScaricaArticoliCorrispV2(idCorrisp); }
    bool ScaricaArticoliDDTF(const QString& idDDTCar) { return ScaricaArticoliDDTFV2(idDDTCar); }
    bool ScaricaArticoliFATTC(const QString& idFattura) { return ScaricaArticoliFATTCV2(idFattura); }
    bool ScaricaArticoliFATTF(const QString& idFatturaCar) { return ScaricaArticoliFATTFV2(idFatturaCar); }
    // Takes back every movement of the document (its id and line, whatever
    // causal and warehouse), recalculates each warehouse that lost one,
    // SCARICATO 0 and the rows' links cleared (invoices: only rows not
    // copied from notes). False silently when the document has no movement
    // (read after its header, taken with a lock, so that two cancellations
    // never both delete); False after the message when another user's work
    // on the document outlasts the wait.
    bool AnnullaScaricaArticoliDDTCV2(const QString& idDDT);
    bool AnnullaScaricaArticoliCorrispV2(const QString& idCorrisp);
    bool AnnullaScaricaArticoliDDTFV2(const QString& idDDTCar);
    bool AnnullaScaricaArticoliFATTCV2(const QString& idFattura);
    bool AnnullaScaricaArticoliFATTFV2(const QString& idFatturaCar);
    bool AnnullaScaricaArticoliDDTC(const QString& idDDT) { return AnnullaScaricaArticoliDDTCV2(idDDT); }
    bool AnnullaScaricaArticoliCorrisp(const QString& idCorrisp) { return AnnullaScaricaArticoliCorrispV2(idCorrisp); }
    bool AnnullaScaricaArticoliDDTF(const QString& idDDTCar) { return AnnullaScaricaArticoliDDTFV2(idDDTCar); }
    bool AnnullaScaricaArticoliFATTC(const QString& idFattura) { return AnnullaScaricaArticoliFATTCV2(idFattura); }
    bool AnnullaScaricaArticoliFATTF(const QString& idFatturaCar) { return AnnullaScaricaArticoliFATTFV2(idFatturaCar); }
    // The charges percentage of a note text ("<PercOneri=12,50>", name in any
    // case, value up to ">" or the end); 0 when absent or not a number.
    static double LeggiPercOneri(const QString& testo);

    // Pre-movements of a document ("DDT", "DDTCAR", "CORRISP", "FATTURE",
    // "FATTURECAR"): one movement under the type's CAUPREMAG per article row
    // to move, linked to its row. False silently for another table name, a
    // type without that causal or (creating) no eligible row.
    bool CreaPreMovElabV2(const QString& tabellaDoc, const QString& idDoc);
    bool AzzeraPreMovElabV2(const QString& tabellaDoc, const QString& idDoc);
    bool CreaPreMovElab(const QString& tabellaDoc, const QString& idDoc) { return CreaPreMovElabV2(tabellaDoc, idDoc); }
    bool AzzeraPreMovElab(const QString& tabellaDoc, const QString& idDoc) { return AzzeraPreMovElabV2(tabellaDoc, idDoc); }
    // 1 when the document's movements under CAUMAG (definitivi) or CAUPREMAG
    // match its article rows one for one, 0 when they differ or there are
    // none, -1 when the type has no such causal. Reads only, in a
    // transaction of its own; 0 after an error message for another table
    // name.
    int PreTestMovElabV2(const QString& tabellaDoc, const QString& idDoc, bool definitivi);
    int PreTestMovElab(const QString& tabellaDoc, const QString& idDoc, bool definitivi)
    {
        return PreTestMovElabV2(tabellaDoc, idDoc, definitivi);
    }

    // With the setting "CriteriDataPartenza" (or "CriteriDataArrivo") at
    // "1", an empty goods date of the header becomes the server's date,
    // committed retaining on the main transaction. False only when the
    // update failed (after its message).
    bool CheckDataPartenzaCorr(const QString& id);
    bool CheckDataPartenzaDDT(const QString& id);
    bool CheckDataPartenzaFT(const QString& id);
    bool CheckDataArrivoDDTCar(const QString& id);
    bool CheckDataArrivoFTCar(const QString& id);
    // Shows the serials of the incoming note's rows and those the serial
    // register holds as loaded by it; True (information) when equal, False
    // (error, "Annullare e ripetere il carico") otherwise.
    bool CheckCaricoAnaSerMagDDTCar(const QString& idDDTCar);

    // ---- Order rows carried into notes, invoices and incoming documents
    // One order row of the source dataset (positioned; fields read by
    // name) carried into the document: mode "T" the whole row, any other
    // mode the quantities "Q.EVADERE" and "Q.ANNULLARE" of the row. The
    // customer rows may explode a kit into several rows. The order movement
    // is updated, the work committed retaining on the main transaction,
    // then the row's article recalculated on a transaction of its own: in
    // the document's warehouse and, when the order was committed in another
    // one, in the movement's too (where the quantities fulfilled count).
    // True when all of it succeeded; False after an error message, with
    // nothing of the call committed when a statement failed (a failed
    // recalculation comes after the commit). The dataset is not moved.
    bool RiportaRigaDDTC(const QString& idDDT, plat::Dataset& riga, const QString& modo);
    bool RiportaRigaFTC(const QString& idFattura, plat::Dataset& riga, const QString& modo);
    // Supplier rows: one row, no kit, no VAT code of their own; only the
    // modes "T" and "S".
    bool RiportaRigaDDTF(const QString& idDDTCar, plat::Dataset& riga, const QString& modo);
    bool RiportaRigaFTF(const QString& idFatturaCar, plat::Dataset& riga, const QString& modo);
    // The net price of the article for the band from the band procedure on
    // the main transaction, rounded to the warehouse decimals; 0 when bands
    // are off ("DocAbilitaFasce"), the band is empty or the look-up fails.
    double PrezzoArticoloFascie(const QString& fascia, const QString& articolo, const QString& estensione,
                                const QString& quantita, const QString& agente);

    // ---- Whole orders into documents: copy, party, destination and transport data, row deletion
    // A whole committed order copied at the end of an existing document:
    // refused (False, nothing written) when some of its movements were
    // already delivered or cancelled; otherwise the reference rows after
    // the document's last row, then every order row (the committed
    // movements with their rows, or with `daRigheOrdine` every row of the
    // order) in NRIGA order through the row operation in mode "T", each
    // row committed at once, so that a failure keeps the rows before it.
    // `riportaNote` adds the article's notes as descriptive rows after each
    // row (notes only, not with `daRigheOrdine`).
    bool RiportaTuttoDDTC(const QString& idDDT, const QString& idOrdine, bool daRigheOrdine, bool riportaNote);
    bool RiportaTuttoFTC(const QString& idFattura, const QString& idOrdine, bool daRigheOrdine);
    bool RiportaTuttoDDTF(const QString& idDDTCar, const QString& idOrdine, bool daRigheOrdine);
    bool RiportaTuttoFTF(const QString& idFatturaCar, const QString& idOrdine, bool daRigheOrdine);

    // The party of a document header and its own address as the document's
    // destination (empty texts where the party has none), committed
    // retaining. False, with nothing written, for an empty code or one that
    // no party has (after a message), or when the update fails.
    bool ImpostaCliConDDTC(const QString& idDocumento, const QString& codiceParte);
    bool ImpostaFornConDDTF(const QString& idDocumento, const QString& codiceParte);
    bool ImpostaCliConFTC(const QString& idDocumento, const QString& codiceParte);
    bool ImpostaFornConFTF(const QString& idDocumento, const QString& codiceParte);
    bool ImpostaCliConFATTC(const QString& idDocumento, const QString& codiceParte);
    bool ImpostaCliConFATTF(const QString& idDocumento, const QString& codiceParte);

    // A note made from an order ("ORDC": outgoing note, "ORDF": incoming)
    // takes the order's effective destination, payment and bank, costs
    // (with `integraSpese`), upper-cased notes and INFO1/INFO3, committed
    // retaining. Refused when the note holds goods for another destination
    // or other exemption data (these after a question when
    // "EsDocPiuRecente" is "1").
    bool SettaDestinazione(const QString& idDoc, const QString& idOrdine, const QString& tabellaOrdine,
                           bool integraSpese);
    // The invoice ("FT": sales invoice from a customer order, "ORDF":
    // purchase invoice from a supplier order) takes the order's costs;
    // refused when a sales invoice has other protocol data. Any other kind
    // is refused (an internal error) with no statement run.
    bool SettaDestinazioneFT(const QString& idFattura, const QString& idOrdine, const QString& tipoDoc,
                             bool integraSpese);
    // Table arguments are only "ORDC" and "ORDF": any other is refused (an
    // internal error, False) with no statement run.
    // Whether the order may be carried into the note: destinations (the
    // province left out) and exemption data agree. Writes nothing, except
    // the exemption VAT codes the user agrees to.
    bool VerificaDestinazione(const QString& idDoc, const QString& idOrdine, const QString& tabellaOrdine);
    bool VerificaDestinazioneFt(const QString& idFattura, const QString& idOrdine);
    // The order's transport data into a note (invoice) that has none of
    // them; left in the main transaction for the caller.
    bool PopolaTraspDDT(const QString& idDDT, const QString& idOrdine, const QString& tabellaOrdine);
    bool PopolaTraspFT(const QString& idFattura, const QString& idOrdine, const QString& tabellaOrdine);
    // The BACKORD of the dataset's order movement (fields ID and BACKORD),
    // committed retaining; a failure names the dataset's article.
    void MettiBackOrd(plat::Dataset& movimento);
    // FATTURATO 1 on the order ("ORDC" or "ORDF") when none of its
    // movements is open; False with nothing written otherwise. Left in the
    // main transaction for the caller.
    bool EvadiCompleto(const QString& idOrdine, const QString& tabellaOrdine);

    // The rows of a note ("DDT", else "DDTCAR") or invoice ("FATTURE", else
    // "FATTURECAR") that fulfil order movements, and the order-reference
    // rows, deleted; their quantities given back to the movements, the
    // orders reopened, the articles recalculated, the rows left numbered
    // 1, 2, 3... All of it in one transaction committed at the end: a
    // failure anywhere leaves everything as it was. With
    // `soloAnnullaImpegni` only the commitments of the orders are taken
    // back.
    bool EliminaRigheDDT(const QString& idDocumento, const QString& tipoDocumento, bool soloAnnullaImpegni);
    bool EliminaRigheOrdFT(const QString& idFattura, const QString& tipoDocumento, bool soloAnnullaImpegni);
    // The invoice rows carrying stock movements deleted (with the movements
    // when `eliminaMovimenti`), the notes they came from (or the invoice)
    // reopened, the rows renumbered.
    bool EliminaRigheFattura(const QString& idFattura, const QString& tipoDocumento, bool eliminaMovimenti);
    // The document's rows of `tabellaRighe` (one of the seven row tables)
    // numbered 1, 2, 3... in the order of their numbers, each committed on
    // Transazione2.
    bool SistemaNumerazioneRighe(const QString& idDocumento, const QString& tabellaRighe);

    // ---- Order commitments, movement checks, invoice movement references, serial register movements
    // A kind of order commitment (its descriptor lives with the operations).
    struct TTipoImpegno;
    // Commits a saved order on a batch of the operation's own
    // (TElaborazioneBatch): one MOVORD row per row to commit, the articles'
    // progressives recalculated, SCARICATO set to the order's warehouse.
    // True when all of it is committed. False, with nothing written, after
    // an error message (customer type without causal, a failed read or
    // statement, an unknown id, another user's work on the same order
    // outlasting the wait of TElaborazioneBatch::PrendiTestata), or silently
    // when no row is to be committed, the order is already committed (by
    // anyone: SCARICATO, read with a lock, holds a warehouse) or the
    // location stock refused. A supplier type without causal is committed
    // with "OF" after a warning.
    bool ImpegnoArticoliOrdCV2(const QString& idOrdC);
    bool ImpegnoArticoliOrdFV2(const QString& idOrdF);
    // The commitment of an order feeding a production launch: every row with
    // an article, and the kit heads its rows carry as text.
    bool ImpegnoArticoliOrdCLancioV2(const QString& idOrdC);
    bool ImpegnoArticoliOrdC(const QString& idOrdC) { return ImpegnoArticoliOrdCV2(idOrdC); }
    bool ImpegnoArticoliOrdF(const QString& idOrdF) { return ImpegnoArticoliOrdFV2(idOrdF); }
    bool ImpegnoArticoliOrdCLancio(const QString& idOrdC) { return ImpegnoArticoliOrdCLancioV2(idOrdC); }
    // Cancels the launch of one article of a customer order: its LANCI rows
    // and its work steps (BARCODEUNICILAV), an empty extension standing for
    // none, deleted together on the main transaction and committed
    // retaining. A failed delete is saved to "Errore.sql", both are rolled
    // back retaining and "Errore interno durante l'annullamento del
    // lancio\r" + the engine's text is shown: False.
    bool AnnullaLancio(const QString& idOrdC, const QString& codiceArticolo, const QString& estensione);

    // ---- Production of the kits launched in a customer order
    // All in the current warehouse and opening of ModuloMagazzino. The
    // launch block of a product is its head row in the order (the kit-row
    // head of TagDistintaDescrizione, its quantity with "," or "."), the
    // component rows after it and the closing row "***"; the product's bill
    // of materials is DISTINT by its extension, or "0" when it has none.
    //
    // The sum of the quantities moved for the article under the causal and
    // operation name, on a new snapshot; 0 when there is none.
    double CalcolaQuantitaProdotta(const QString& codice, const QString& estensione, const QString& causale,
                                   const QString& nomeOperazione);
    // Records `quantita` of the product as made: every component row
    // checked first (its bill row, its quantity within 0.01 of the launch's
    // times the bill's, its commitment), then, after the negative-stock
    // warning when components go below zero, the open commitments
    // fulfilled, the components unloaded under "CauMagScaricoProd" at the
    // bill's prices, the product loaded under "CauMagCaricoProd" at its sale
    // price, the terminal work steps' AGGMAGPROD raised and the progressives
    // of every article recalculated: all in one run, committed together.
    // Movements carry the document reference given (date "dd/MM/yyyy") and
    // the operation name. False after a message, with nothing written.
    bool ProduciArticolo(const QString& idOrdC, int rigaTestata, const QString& codice, const QString& estensione,
                         const QString& causaleOrdine, const QString& numeroDoc, const QString& dataDoc,
                         const QString& lineaDoc, const QString& nomeOperazione, const QString& codiceCliente,
                         double quantita, const QDate& dataMovimento);
    // Undoes every production of the operation name: its movements deleted,
    // the order's commitments ("ORD.C. " / "*ORD.C. " + number, of the
    // order's causal and date) fulfilled 0, the terminal steps' AGGMAGPROD
    // 0, the articles recalculated; one run. True also when the operation
    // has no movement.
    bool AnnullaProduzioneOrdine(const QString& idOrdC, const QString& causaleOrdine, const QString& numeroOrdine,
                                 const QString& dataOrdine, const QString& nomeOperazione);
    // Takes `daTogliere` off the product's launch: the head rewritten with
    // the new quantity, the component rows, their commitments and the
    // head's, LANCI.QUANTITA and the work steps' QUANTITA set to it, the
    // articles recalculated; one run. Removing more than was launched is
    // refused before anything is written.
    bool RidimensionaLancio(const QString& idOrdC, int rigaTestata, const QString& codice, const QString& estensione,
                            const QString& causaleOrdine, double daTogliere);
    // Deletes every order movement of the order (whatever was fulfilled on
    // it), recalculates, SCARICATO 0 (customer orders: FATTURATO 0 too).
    // False silently when the order has no movement (read after its header,
    // taken with a lock); False after the message when another user's work
    // on the order outlasts the wait.
    bool AnnullaImpegnoArticoliOrdCV2(const QString& idOrdC);
    bool AnnullaImpegnoArticoliOrdFV2(const QString& idOrdF);
    bool AnnullaImpegnoArticoliOrdC(const QString& idOrdC) { return AnnullaImpegnoArticoliOrdCV2(idOrdC); }
    bool AnnullaImpegnoArticoliOrdF(const QString& idOrdF) { return AnnullaImpegnoArticoliOrdFV2(idOrdF); }
    // Re-inserts the order-reference rows missing from the documents of a
    // row table: a gap in the row numbers before a row made from an order
    // gets "Rif.to a Ordine Numero <n> del <dd/MM/yyyy>" (and, for RIGHE and
    // RIGHEDDT, the customer's own reference when the order has one).
    // Inserts on Transazione2, committed retaining at the end (True) after
    // a warning with the count. Only RIGHEDDT, RIGHEDDTCAR (CODICEDOCUMENTO),
    // RIGHE and RIGHEFATTURECAR (CODICEFATTURA) are accepted: anything else
    // is False after an internal error, with no statement run. No gap:
    // False after "Nessun documento con rif.to ordine mancante!".
    bool RigeneraRifOrd(const QString& tabella, const QString& campoChiave);
    // Whether an order ("C" customer, "F" supplier) is committed: -1 date,
    // number or causal missing (after a warning), 0 not committed, 1
    // committed and free to be cancelled, 2 already fulfilled by a note or
    // a stock movement (after a warning). Reads only.
    int VerificaImpegnato(const QString& idOrdine, const QString& tipo);
    // Whether a document ("DDT", "DDTCAR", "FATTURE", "FATTURECAR",
    // "CORRISP") has stock movements and whether it was invoiced: 0 not
    // moved, 1 moved and not invoiced, 2 operations refused (no causal,
    // date or number, or a note whose invoice is moved or missing), 3 not
    // moved and invoiced, 4 moved and invoiced by an invoice that may be
    // touched. A refusal for a missing causal, date or number stands.
    // Reads only; its warnings have one OK button.
    quint8 VerificaScaricato(const QString& idDocumento, const QString& tabella);
    // Gives the rows of the invoice of a note ("DDT" or "DDTCAR") the stock
    // movement (RIFMOVMAG) of the note row they came from: same-article
    // movements by ID go to the invoice rows of that article by NRIGA. On
    // the main transaction: committed retaining (True), or rolled back
    // retaining after a warning or an error (False).
    bool PopolaRifMovMagFattura(const QString& tabella, const QString& idDocumento);
    // Clears those references again; a note without movements gives True.
    bool AzzeraRifMovMagFattura(const QString& tabella, const QString& idDocumento);

    // The serial register (ANASERMAG) through a unit's life: loaded by an
    // incoming note or purchase invoice, committed to a customer order,
    // unloaded by an outgoing note or sales invoice, and each step taken
    // back. All on the main transaction, committed retaining.
    //
    // Before a load (`daDDTCar`: incoming note, else purchase invoice): 0
    // stop, 1 go ahead, 2 go ahead updating the serials already coded (the
    // user's answer when the document's serials are only coded, never used).
    int VerificaCaricaAnaSerMag(const QString& idDocumento, bool daDDTCar);
    // The load with the check's answer: Modo 2 updates a coded serial in
    // place, Modo 1 moves the old register row to ANASERMAGSTORESET and
    // inserts a new one (the three together or not at all, per row);
    // serials not in the register are inserted. A failed row is reported
    // (its statement saved to "erroreAnaSerMag.sql") and the others go on;
    // the end commits. True when no row failed; any other Modo is False
    // with nothing written.
    bool CaricaSerialeAnaSerMag(const QString& idDocumento, bool daDDTCar, int modo);
    // Deletes the register rows loaded by the document (`tabella` "DDTCAR"
    // or "FATTURECAR"); refused, after a warning, when one of them has
    // moved on since.
    bool AnnullaCaricaSerialeAnaSerMag(const QString& idDocumento, const QString& tabella);
    // The checks before a commitment, its cancellation and an unload
    // (`tabella` "DDT" or "FATTURE"): False after one warning at the first
    // serial whose register row is missing or out of step.
    bool VerificaImpegnoAnaSerMag(const QString& idOrdC);
    bool VerificaAnnullaImpegnoAnaSerMag(const QString& idOrdC);
    bool VerificaScaricaAnaSerMag(const QString& idDocumento, const QString& tabella);
    bool ImpegnoArticoliAnaSerMag(const QString& idOrdC);
    bool AnnullaImpegnoArticoliAnaSerMag(const QString& idOrdC);
    bool ScaricaSerialeAnaSerMag(const QString& idDocumento, const QString& tabella);
    // `tabella` "DDT" or "FATTURE".
    bool AnnullaScaricaSerialeAnaSerMag(const QString& idDocumento, const QString& tabella);
    // Replaces, in a customer order from the web portal, an unusable serial
    // by the first free one of the same article and inbound line (in stock,
    // never committed nor unloaded, in no order row and no portal row), on
    // the order row and the portal row that carried it; every attempt is
    // logged in LOGRIPARAQOL. True when a replacement was found.
    bool RiparaZur(const QString& idOrdC, const QString& seriale);

    // ---- Invoices, purchase invoices and credit notes from transport notes
    // The header of a document made from the first transport note of a
    // group (dates are dd/MM/yyyy texts): a header inserted and numbered by
    // the documents data module, given the note's invoice holder, agent,
    // bank, payment, currency and (sales invoices, credit notes) revenue
    // office protocol, and on a sales invoice the exemption wording of the
    // customer's letter of intent; committed retaining. The new ID, or 0
    // after a message; a call that fails after the insert deletes its
    // header again, so that 0 leaves no document behind.
    int GeneraTestataFTDaDDTI(const QString& idDDT, const QString& dataFattura, const QString& tipoDocumento);
    int GeneraTestataFTCarDaDDTCarI(const QString& idDDTCar, const QString& dataFattura, const QString& tipoDocumento);
    // The purchase invoice numbered `numeroFattura` (none when empty).
    int GeneraTestataFTCarNumDaDDTCarI(const QString& idDDTCar, const QString& dataFattura,
                                       const QString& numeroFattura, const QString& tipoDocumento);
    int GeneraTestataNotaCredDaDDTCarI(const QString& idDDTCar, const QString& dataFattura, const QString& tipoDocumento);
    // Appends one note to the document: a spacing row ("SpazDDTInFatt"), the
    // reference rows, the note's rows chosen by `opzione` (see
    // RigaNotaRiportata), the note's charges, stamp duty, the totals, and
    // the note marked invoiced into it. All of it committed retaining on
    // the main transaction and the document's ID answered, or, after a
    // message, all of it rolled back and 0.
    int GiraDDTSuFTI(const QString& idDDT, const QString& idFattura, int opzione);
    int GiraDDTCarSuFTCarI(const QString& idDDTCar, const QString& idFattura, int opzione);
    int GiraDDTCarSuNotaCredI(const QString& idDDTCar, const QString& idFattura, int opzione);
    // The line's RIFINFATT with every DATADOC and NUMERODOC replaced by the
    // note's date and number; empty for a line without one or whose text
    // holds "NESSUNRIFERIMENTO".
    void ComponiDicituraRifInFatt(const QString& linea, const QString& dataDocumento, const QString& numeroDocumento,
                                  QString& dicitura);

    // The rules of the steps above, without an archive.
    // The reference wording as rows of at most `larghezza` characters: line
    // feeds dropped, a carriage return ends a row (two in a row give an
    // empty one), a longer line cut at exactly the width; no final empty row.
    static QStringList PezziDicituraRif(const QString& dicitura, int larghezza);
    // Whether option `opzione` carries a note row: 1 rows with an article,
    // 2 those and rows noted "<DESC. AGG.>", 3 rows with a quantity other
    // than 0 and rows noted "<DESC. AGG.>", anything else every row, except
    // (option 0 on sales invoices) rows noted "<ESCL. FATT.>".
    static bool RigaNotaRiportata(int opzione, bool vendita, bool conArticolo, const QString& note, double quantita);
    // PERCSCONTO of a sales invoice: the combined discount when above 0.01,
    // else NULL.
    static QVariant PercScontoTestata(long double sconto);

private:
    // ---- (private) stock movements
    bool scaricaDocumento(const TTipoMovimentoDoc& tipo, const QString& id);
    bool annullaScaricoDocumento(const TTipoMovimentoDoc& tipo, const QString& id);
    bool controllaDataMerce(const char* impostazione, const char* tabella, const char* colonna, const QString& testo,
                            const QString& id);

    // ---- (private) order rows carried
    struct TRiporto;
    bool riportaRigaCliente(TRiporto& r);
    bool riportaRigaFornitore(TRiporto& r);
    // 0 the row is not a kit to explode, 1 it was exploded into the
    // staging rows, -1 it may not be carried (after the message).
    int esplodiKitRiporto(TRiporto& r);
    // ---- (private) whole orders into documents
    struct TTipoRiportoTutto;
    bool riportaTutto(const TTipoRiportoTutto& tipo, const QString& idDoc, const QString& idOrdine,
                      bool daRigheOrdine, bool riportaNote);
    bool righeNoteArticolo(const QString& idDDT, plat::Dataset& riga);
    bool impostaParte(const char* tabellaParte, const char* tabellaDoc, const char* colonnaParte,
                      const char* messaggio, bool salvaFile, const QString& idDocumento, const QString& codiceParte);
    // 1 agree or the user went on, 0 refused (after the message).
    bool confrontaEsenzione(const QString& idOrdine, bool esOrdine, bool esNota, const QString& protOrdine,
                            const QString& protNota, const QString& dataOrdine, const QString& dataNota);
    bool popolaTrasporto(const QString& tabellaDoc, const QString& idDoc, const QString& tabellaOrdine,
                         const QString& idOrdine);
    bool eliminaRigheOrdini(bool fattura, const QString& idDocumento, const QString& tipoDocumento,
                            bool soloAnnullaImpegni);

    // ---- (private) order commitments
    bool impegnaOrdine(const TTipoImpegno& tipo, const QString& id);
    bool annullaImpegno(const TTipoImpegno& tipo, const QString& id);
    bool riferimentiMovFattura(const QString& tabella, const QString& idDocumento, bool popola);
    bool verificaSeriali(const QString& righe, const QString& chiave, const QString& idDocumento, int passo);

    // ---- (private) invoices from notes
    struct TTipoTestataDaNota;
    struct TTipoGiroNota;
    int generaTestata(const TTipoTestataDaNota& tipo, const QString& idNota, const QString& dataFattura,
                      const QString& numeroFattura, const QString& tipoDocumento);
    int giraNota(const TTipoGiroNota& tipo, const QString& idNota, const QString& idFattura, int opzione);

    TAgenteInfo leggiAgente(const QVariant& codice, const QVariant& trovato, const QVariant& nome) const;

    std::shared_ptr<TRicalcoloProgMag> motoreRicalcolo_;
    std::shared_ptr<TIstruzioniPerTesto> istruzioni_;
    std::shared_ptr<TPreseMagazzino> prese_;
};

} // namespace warf
