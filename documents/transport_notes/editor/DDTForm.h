#pragma once
// The transport-note editor: the document editor skeleton with the
// descriptor of outgoing notes (DDT, RIGHEDDT, lines of kind "DDT") or of
// incoming notes (DDTCAR, RIGHEDDTCAR, lines of kind "DCAR"), fixed at
// creation, and the note's own frames: the list frame, the rows frame with
// its button bar, the access record of the note's holder.
#include <QString>
#include <QDate>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "documents/core/editor/EditorDocumento.h"

class QMenu;
class QAction;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace warf {

class TAllegatiForm;
class TInfoElabForm;
class TDataModuleAzinel;
class TFrameDDTEdit1;
class TFrameDDTEdit2;
class TFrameDDTRicerche;
class TFrameDDTTestoButton;
class TFrameDDTTestoEdit;
class TFrameDDTTestoRapido;

// The descriptor of each kind.
const TDescrittoreDocumento& DescrittoreDDT(bool carico);

class TDDTForm : public TEditorDocumento {
    Q_OBJECT
public:
    TDDTForm(QWidget* owner, bool modoCarico, TTabXForm** slotContesto);
    ~TDDTForm() override;

    const bool ModoCarico;
    QString TabellaTestataDDT, TabellaRigheDDT;
    QString& IdDDTCorrente;

    // Frames.
    TFrameDDTEdit1* FrameDDTEdit1_1 = nullptr;
    TFrameDifferito<TFrameDDTEdit2> FrameDDTEdit2_1;
    TFrameDifferito<TFrameDDTRicerche> FrameDDTRicerche1;
    TFrameDifferito<TFrameDDTTestoEdit> FrameDDTTestoEdit1;
    TFrameDifferito<TFrameDDTTestoButton> FrameDDTTestoButton1;
    // The vehicle panel of the rows page and its "Ordini", made with the
    // page (shown with "AbilitaVeicoli").
    TFrameDifferito<QWidget> PanelVeicoli;
    TFrameDifferito<QPushButton> ButtonOrdiniVeicoli;
    QMenu* PopupTesto = nullptr;
    QAction* SegnalaIntegrazioniPronte = nullptr;

    // State read at initialisation.
    bool GestioneVeicoli = false;
    bool AcquisizioneOrdiniInCorso = false, SaltaSplitUbicazioni = false;
    bool MovSuStampa = false, MovSuVisualizza = false, MovSuUscitaTesto = false;
    // The document types of the kind's lines, and each one's customer or
    // supplier side ("C", "F"), in the catalogue's order: read the first
    // time either is asked for (the closing's numbering, a paste into a
    // new note), not by the opening.
    const QStringList& ListaTipiDoc();
    const QStringList& ListaTipiCliFor();
    QString DLLChiamataEsterna, FunzioneChiamataEsterna, EtichettaChiamataEsterna;

    void Inizializzazione();
    bool LockDDT() { return Blocca(); }
    // Read-only modes offered to callers: the whole window, or by the
    // user's security profile (a profile ending in 9 hides the prices only).
    void DisabilitaEditazione() override;
    void DisabilitaEditazione2() override;

    // The list page's refresh and configured external call.
    void FrameDDTEdit1_1ButtonAggiornaClick();
    // The header edit: refused for moved and invoiced notes and while
    // another user holds the note.
    void FrameDDTEdit1_1ButtonEditClick() { ModificaClick(); }
    void FrameDDTEdit1_1ButtonChiamateEsterneDDT1Click();
    // "Segnala integrazioni pronte" of a note held by another user.
    void SegnalaIntegrazioniProntaClick();

    // The note commands of the list and header pages.
    void FrameDDTEdit1_1ButtonNuovoClick();
    void FrameDDTEdit1_1ButtonEliminaClick() { EliminaClick(); }
    void FrameDDTEdit2_1ButtonMemorizzaClick() { MemorizzaTestataClick(); }
    void FrameDDTEdit2_1ButtonAnnullaClick() { AnnullaTestataClick(); }
    void FrameDDTEdit1_1ButtonTestoClick();
    void FrameDDTEdit2_1ButtonTestoClick();
    void FrameDDTEdit1_1ButtonDatiTrasportoClick();
    void FrameDDTEdit2_1ButtonDatiTrasportoClick();
    void FrameDDTEdit1_1ButtonCodiceIntestatarioFatturaClick();
    void FrameDDTEdit2_1ButtonCodiceIntestatarioFatturaClick();

    // ---- Closing the rows and stock movement
    // The line's automatic movements (MovSuStampa, MovSuVisualizza,
    // MovSuUscitaTesto) for the list's current note; all false for a moved
    // note or while orders are being taken over.
    void ValutaMovimentazioneAuto();
    // Moves the current note's stock, or cancels its movement when it is
    // moved, through the processing library; `interattivo` when the user
    // asked for it with the list page's button.
    void ScaricaMag(bool interattivo);
    // "Scar. Ma&g." of the list page.
    void FrameDDTEdit1_1ButtonScaricaMagazzinoClick();
    // The pre-movement of the note, when it has date, number and a type
    // with a pre-movement causal.
    void Precarichi(const QString& id);
    // Gives the current note its number (and today's date when it has
    // none); false when the user cancelled, the number was not written or
    // the line could not be numbered (the message shown).
    bool Numera();
    // "&Elimina" with the padlock closed: the cause asked (the user's last
    // one proposed), the row logged, then deleted; nothing deleted when the
    // log cannot be written.
    void EliminaRigaConStorico();
    // "Azzera &Tutto": the rows taken from orders through the processing
    // library (which also undoes their effect on the orders), the others
    // deleted or emptied in memory, after the questions; with the padlock
    // closed after the cause and the choice of rows, every row that goes
    // logged first (nothing cleared when the log cannot be written).
    void AzzeraRigheClick();
    // The row editor's first (0), previous, next, last (3): the rows closed,
    // the list moved and the rows of the note reached opened.
    void NavigaNota(int verso);
    // "&Duplica": without locations a new row at the end with the current
    // row's values but its number, order reference and quantity; with
    // locations the choice of a copy right after the current row, or a
    // split of the row's quantity into a new row right after it (same order
    // reference). A copied row's amount is its own quantity's.
    void DuplicaRigaClick();
    // "Ordina righe": the kind of order asked, pending changes saved, the
    // rows reloaded in that order, numbered from 1 and saved so.
    void OrdinaRigheClick();
    // "Frasi": a standard phrase chosen in the phrases window, brought in
    // as rows.
    void FrasiClick();
    // The phrase `codice` as description rows of at most 50 characters,
    // the customer's placeholders filled in, appended at the end or after
    // the current row in order.
    void RiportaFrase(const QString& codice, bool inCoda);
    // "Ordini": the rows saved and closed, the library's preview of the
    // partner's pending orders called again while it asks for it, the rows
    // opened again on the last row.
    void OrdiniClick();
    // One call of the pending-orders preview for the list's current note;
    // `ripeti` goes in as the request of one more call and comes back as
    // the library's wish to be called again. The library's answer, false
    // when the call failed.
    bool OrdiniInSospeso(bool& ripeti);
    // "Trasporto" of the rows page: the rows closed, then the transport
    // data of the note.
    void TrasportoRigheClick();
    // A pending row of the rows table in which nothing was typed.
    static bool RigaVuota(plat::MemTable& t);

    // ---- Whole-note checks (ControlliDDT.cpp)
    // Negative stock of the note's articles on the current warehouse and
    // opening, for customer-kind notes not moved on a line that asks for it.
    // Autorizzazione shows the authorisation dialog for each article not
    // covered and answers true; Domanda asks instead and answers false when
    // the user refuses one article.
    enum class TModoNegativita { Autorizzazione = 0, Domanda = 1 };
    bool VerificaNegativita(TModoNegativita modo);
    // False (after naming the first row) when the line requires the second
    // unit and a row of an article with a second unit lacks its quantity
    // tag. A setting that names no plain column of ANAMAG passes, said once.
    bool VerificaUDM2();
    // The supplier price exceptions of the note's articles, shown when any.
    void RiepilogoEccezioni();
    // The administrative charge of an outgoing note under the threshold:
    // one row of the charge article and the new total, written and
    // committed together or not at all. True when the charge was added.
    bool CheckSpeseAmministrative();
    // The validity checks of the stored rows enabled by ControlloTestoDoc1
    // to 8; with `conferma` the user may proceed all the same.
    bool ControlliTestoDoc(const QString& id, bool conferma);
    // "Chiudi lavoraz.": shown for outgoing notes of the configured line
    // with pending notices; the click closes them.
    void CheckTastoChiudiLavorazioni(const QString& id);
    void ButtonChiudiLavorazioniClick();
    // "ESC FT": the current row marked as excluded from invoicing.
    void ButtonEscFTClick();
    TFrameDifferito<QPushButton> ButtonEscFT;
    // The delete padlock for the rows just opened: closed for a printed
    // note and for an outgoing note with rows from orders, shipped serials
    // or packing-list cartons.
    void PreimpostaLucchettoEliminaRighe();
    // The block or the notice of the customer (its invoice holder's when
    // the customer has none of its own).
    void SegnalazioneCliente(const QString& codice);
    bool EsistonoRigheDaOrdini(const QString& id);
    // An incoming note opened read-only because its rows come from orders.
    bool RibaltatoDaOrdini() const;
    // The photo tags of the note's rows for a type with photos, committed;
    // rolled back, after the message, when they cannot all be written.
    void CheckFotoNoteRighe(const QString& id);

    // ---- Linked note and document robot (DDTCollegato.cpp)
    // The linked type of a document type, as the movement reads it.
    struct TTipoCollegato {
        QString Tipo, CodicePersona, CliFor, Linea, TipoLinea;
        bool StessoNumero = false, OpzioneDestEmitt = false;
        bool Carico() const { return TipoLinea == QLatin1String("DCAR"); }
    };
    // False when the type names no linked type (or cannot be read).
    bool LeggiTipoCollegato(const QString& tipoDocumento, TTipoCollegato& collegato);
    // "S"/"C" not moved, "A" moved, "F" invoiced, for a note of the kind.
    QString StatoMovimentazione(const QString& id, bool carico);
    // The linked note of a source: its back-reference, or a note of the
    // linked kind that names the source as its creator.
    QString IdDocumentoCollegato(const QString& idSorgente, bool collegatoCarico);
    bool MovimentaDocumentoCollegato(const QString& idCollegato, bool collegatoCarico);
    bool AnnullaDocumentoCollegato(const QString& idSorgente, const QString& idCollegato, bool sorgenteCarico,
                                   bool collegatoCarico);
    // Header, rows and back-references in one transaction, then the
    // movement; a failed movement removes the linked note again.
    bool CreaDocumentoCollegato(const QString& idSorgente, bool sorgenteCarico, const TTipoCollegato& collegato,
                                bool opzioneDestEmitt);
    // The explicit movement of a note whose type has a linked type.
    void MovimentazioneConCollegato(const TTipoCollegato& collegato);
    bool AzimoAttivo(const QString& tipoDocumento);
    void GestisciAzimo(const QString& tipoDocumento);

    // ---- Print, preview, labels (StampaDDT.cpp)
    // The ways the print window of a note is asked for (StampaDDT.h).
    enum class TModoStampa { Visualizza, Stampa, Stampa2 };
    // What comes before a preview or a print of the list's current note:
    // the split of located rows required before a movement, the
    // administrative charge of an outgoing note, the line's automatic
    // movement (`modo` says which of MovSuVisualizza and MovSuStampa). False
    // after the message when the note may not be printed: an empty list,
    // rows still to split, a movement the line asks for that did not run.
    bool PreparazioneStampa(TModoStampa modo);
    // The print window for the note `id` in the way asked (`copie` for a
    // direct print); false when it is not available or its opener failed,
    // after the message.
    bool ApriStampaDDT(TModoStampa modo, const QString& id, int copie = 0);
    // "&Visualizza": the preparation, the row groups repaired, the photo
    // tags brought up to date, the print window shown.
    void FrameDDTEdit1_1ButtonVisualizzaClick();
    // "&Stampa": the preparation, the cartons required by the company, the
    // row groups, the copies confirmed, the note printed at once; the
    // copies chosen hold for this print only.
    void FrameDDTEdit1_1ButtonStampaClick();
    // "Stampa 2": the note in the second layout, when the company names one.
    void FrameDDTEdit1_1ButtonStampa2Click();
    // "Stampa Etic. &Art.": the article labels of the note's rows (the
    // leather labels for incoming notes of the lines that ask for them).
    void FrameDDTEdit1_1ButtonStampaEticArtClick();
    // ---- end of print

    // ---- Verification pages and small note commands (PagineVerificaDDT.cpp)
    // The frames the picking subsystem built on the verification pages
    // (VerificheDDT.h); null while it is not there.
    class TFrameVerificaDDT* FrameDDTBarcodeVer1 = nullptr;
    class TFrameVerificaDDT* FrameDDTImballoVer1 = nullptr;
    class TFrameVerificaDDT* FrameDDTCarBarcodeVer1 = nullptr;
    // "BARCODE VER.": with locations managed every article row of an
    // outgoing note must have its location first; the rows closed and the
    // note locked, then the check page of the kind (the packing check
    // straight away under "VORNA").
    void FrameDDTTestoButton1ButtonBarcodeVerClick();
    // The barcode check's preview: the automatic movement, the print
    // dialog's preview, the carton pickers reloaded, the list refreshed.
    void FrameDDTBarcodeVer1ButtonVisualizzaClick();
    // The end of a check: the frame's own checks and saves, then the rows
    // opened again and the note locked again. A refusal keeps the page.
    void FrameDDTBarcodeVer1ButtonFineClick();
    void FrameDDTImballoVer1ButtonFineClick();
    void FrameDDTCarBarcodeVer1ButtonFineClick();
    // From the barcode check to the packing check, with the lock dropped.
    void FrameDDTBarcodeVer1ButtonVerificaImballoClick();
    // Whether the window may close on the verification page shown (the
    // frame's exit check and its saves); true on any other page.
    bool UscitaVerificaConsentita();
    // The rows popup's small commands.
    QAction* Liberacodicearticolo1 = nullptr;
    QAction* Mostraeccezioni1 = nullptr;
    QAction* Disabilitatemporaneamenteeccezioni1 = nullptr;
    // The current row's article freed for a new code; refused on no rows
    // and on read-only rows.
    void Liberacodicearticolo1Click();
    void Mostraeccezioni1Click() { RiepilogoEccezioni(); }
    // The check mark toggled and copied into the rows' exceptions switch.
    void Disabilitatemporaneamenteeccezioni1Click();
    // "Pre-bolle da lavorare": the note chosen among the pre-bill notices
    // found in the list (on the notices' line when a line is selected).
    void FrameDDTEdit1_1ButtonPrebolleClick();
    // The packing list of the list's note, when a carton holds articles.
    void FrameDDTEdit1_1Stampapackinglist1Click();
    void FrameDDTEdit1_1Stampamultiopzpackinglist1Click();
    // ---- end of verification

    // ---- Locations: proposal, split by picks, location dialog (UbicazioniDDT.cpp)
    // The location that rows added by barcode take: the last one confirmed
    // in "Posizionamento" (empty when none was chosen).
    QString UbicazioneCorrente;
    QAction* Mostraubicazioniarticolorigacorrente1 = nullptr;
    QAction* Duplicasplittatuttodocdopobarcodever1 = nullptr;
    // "Proponi &Ubicazioni": the rows saved, then each row with an article
    // given the location its goods come from on the note's warehouse and
    // opening (ProponiUbicazioni); the rows left without one are counted in
    // a warning. The proposal changes the rows in memory only.
    void FrameDDTTestoButton1ButtonProponiUbicazioniClick();
    // "Mostra ubicazioni articolo riga corrente": the locations of the
    // current row's article; the one returned becomes the row's.
    void Mostraubicazioniarticolorigacorrente1Click();
    // The rows rewritten by their pick tags so that each lies at one
    // picked location, numbered anew and marked NUMERATA 1, all in one
    // save; a refusal, or a failed save, leaves the stored note unsplit.
    void SplittaUbicazioni();
    void Duplicasplittatuttodocdopobarcodever1Click() { SplittaUbicazioni(); }
    // The pieces of `testo` cut at `separatore` into `lista` (see
    // tagnote::Split), for the picking frames.
    static void Split(const QString& separatore, const QString& testo, QStringList& lista);
    // The rows bar's "Ubicazione": "Posizionamento" for the note's
    // warehouse; on OK its location becomes UbicazioneCorrente.
    void FrameDDTTestoButton1ButtonUbicazioneClick();
    // The row editor's own location button.
    void FrameDDTTestoEdit1ButtonUbicazioniClick();
    // The closing's offer of the split: on an outgoing note with location
    // management whose rows with an article all carry a location, a
    // location tag and pick tags, none split yet, the user is asked and Yes
    // splits (unless SaltaSplitUbicazioni).
    void ProponiSplitInChiusura();
    // ---- end of locations

    // ---- Barcode entry of the rows and its file import (BarcodeDDT.cpp)
    // "BARCODE" of the rows bar: the barcode panel shown with the rows
    // editable through it only, or hidden with the rows editable again.
    void FrameDDTTestoButton1ButtonBarcodeClick();
    bool ModoBarcode() const;
    void ImpostaModoBarcode(bool attivo);
    // Enter in the barcode field: under "KELV2012" the scan is a serial
    // (length, this note, the line's other incoming notes, the order check,
    // then the decoding); otherwise an article code, added as a new row at
    // UbicazioneCorrente or, when the note holds it, raised by 1 on asking.
    // A refused scan keeps its text in the field and writes nothing.
    void FrameDDTTestoButton1EditBarcodeCodiceFornArtInvio();
    // False when a row of the note holds the serial.
    bool VerificaBarCodePresenteDocCorr(const QString& barcode);
    // False when another incoming note of the note's line holds the serial
    // (read in a transaction of its own). Raises plat::DbError.
    bool VerificaBarCodePresenteDocLinea(const QString& barcode);
    // -1 when the purchase-order check ("ControlloPoDdtCar") refuses the
    // serial, after its own messages; 0 when it may be used.
    int VerificaBarCodePresenteDocPO(const QString& barcode);
    // The barcode field's serial decoded into a new row at
    // UbicazioneCorrente (the classification dialog offered once when it
    // is not decoded); the field is emptied in every case.
    bool InvioBarcode();
    // "Imposta Q. F9": the quantity of the last row asked and written.
    void FrameDDTTestoButton1ButtonBarcodeQuantitaClick();
    // "File": a barcode file fed through the barcode entry, or (incoming
    // notes, "TipoAcqFileSerDDTCar" 1) a serial and carton file checked as
    // a whole first; the first refused line stops, the rows made stay.
    void FrameDDTTestoButton1ButtonBarcodeFileClick();
    // The error sound of the barcode entry, when the company names one.
    void SuonoErroreBarcode();
    // Kept between scans for the serial decoding.
    QString UltimoBarcode;
    // Chooses the file of the file import (tests); the open dialog when unset.
    std::function<QString()> ScegliFileBarcode;
    // The serial and carton file of an incoming note read and checked as a
    // whole on the warehouse of the note's line (the current one when the
    // line names none), `avanzamento` shown while reading: its units in file
    // order. False after the message when it cannot be read, holds nothing
    // or has anomalies (listed), or the user does not go on.
    struct TUnitaFileSeriali {
        QString Seriale, CodiceCartone, SerialeCartone;
    };
    bool LeggiFileSerialiBox(const QString& percorso, TInfoElabForm& avanzamento, std::vector<TUnitaFileSeriali>& unita);
    // ---- end of barcode entry

    // ---- Quick rows page and its barcode import (TestoRapidoDDT.cpp)
    // The page "Testo rapido": the note's stored rows, "Import" and "Chiudi".
    TFrameDifferito<TFrameDDTTestoRapido> FrameDDTTestoRapido1;
    // "Import": for the personalisation model "KELV2012" only, a barcode
    // file (or, on incoming notes with "TipoAcqFileSerDDTCar" 1, a serial
    // and carton file) imported whole or not at all.
    void FrameDDTTestoRapido1ButtonImportClick();
    // "Chiudi": the list page on the note, the note's lock dropped.
    void FrameDDTTestoRapido1ButtonChiudiClick();
    // One row of quantity 1 per barcode (per serial), the rows and the
    // note's TOTALEIMPONIBILE committed together; the first failing line
    // rolls everything back. The note's lock is dropped while the import
    // runs and taken again at the end: when that fails the rows turn
    // read-only naming the holder. True when the rows were committed.
    bool ImportaBarcodeDaFile(const QString& percorso);
    bool ImportaSerialiBoxDaFile(const QString& percorso);
    // Chooses the file of "Import" (tests); the open dialog when unset.
    std::function<QString()> ScegliFileTestoRapido;
    // ---- end of quick rows

    // ---- Row files and generic copy and paste of rows (FileRigheDDT.cpp)
    // "Im&port file": a ";" file of rows appended in the layout chosen in
    // TTipoImportDDTForm; "?" its layout; "E&xport file": the saved rows
    // written in the format chosen in TTipoExportDocForm.
    void FrameDDTTestoEdit1ButtonImportDaFileClick();
    void FrameDDTTestoEdit1ButtonImportDaFileHelpClick();
    void FrameDDTTestoEdit1ButtonExportFileClick();
    // Choose the file of the import and of the export (tests); the file
    // dialogs when unset.
    std::function<QString(const QString& titolo, const QString& cartella)> ScegliFileImportRighe, ScegliFileExportRighe;
    // "Copia generico" and "Incolla generico" of the list page's popup: the
    // article rows of the current note into the file of FileCopiaGenerica,
    // and from it into a new note of a customer or supplier chosen in the
    // look-up; the file is deleted once the paste has read it all.
    QAction* Copiagenerico1 = nullptr;
    QAction* Incollagenerico1 = nullptr;
    void Copiagenerico1Click();
    void Incollagenerico1Click();
    // "Export generico.csv" in the user's temporary folder ("TempDir").
    QString FileCopiaGenerica();
    // ---- end of row files

    // ---- Price recalculation and the rows popup's tools (StrumentiRigheDDT.cpp)
    // Items of the rows popup; PopupTestoPopup enables or shows them when
    // the menu opens.
    QAction *Ricalcolaprezzi1 = nullptr, *Propostawizardarticoli1 = nullptr, *Gestioneoneri1 = nullptr,
            *Nuovocodiceconnumeratasuccessiva1 = nullptr, *Rimozionedatibox1 = nullptr;
    void PopupTestoPopup();
    // "Ricalcola prezzi": price, discounts and commission of every article
    // row of an outgoing note not yet invoiced nor moved, from the article
    // and its band price; in the rows table only, saved with the rows.
    void Ricalcolaprezzi1Click();
    // "Proposta wizard articoli": rows proposed by the component wizard;
    // work steps it took get the note's reference after the rows are saved.
    void Propostawizardarticoli1Click();
    // "Gestione oneri": the rows saved, the charges window on the incoming
    // note, then the note locked and its rows reopened.
    void Gestioneoneri1Click();
    // "Nuovo codice con numerata successiva" (Alt+Q): a new row with the
    // current row's article in its next size.
    void Nuovocodiceconnumeratasuccessiva1Click();
    // "Rimozione dati box": the carton data of the outgoing note removed.
    void Rimozionedatibox1Click();
    // ---- end of row tools

    // ---- Vehicles, lots, cost deviations, attachments, production (VeicoliDDT.cpp)
    // "&Allegati" of the list page: the attachments of the current note,
    // modal; the list is reloaded afterwards and stays on the same note.
    void FrameDDTEdit1_1ButtonAllegatiClick();
    // "Produzione": the current note becomes a production launch when its
    // line allows production and no launch serves it yet; with the kit
    // serials in mode "2" its rows must carry production tags. The launch
    // window is reached through the registry (Finestre::Produz).
    void FrameDDTEdit1_1ButtonProduzioneClick();
    // "Emitt./Dest.": a sender (outgoing notes) or a recipient (incoming
    // notes) of the line of the list, or of the current note, filters the
    // list.
    void FrameDDTEdit1_1ButtonEmittDestClick();
    // The vehicle panel of the rows page (shown with "AbilitaVeicoli"):
    // "Autoveicoli", "Lavorazioni" and the current vehicle, built beside
    // ButtonOrdiniVeicoli with the page.
    TFrameDifferito<QPushButton> ButtonAutoveicoli, ButtonLavorazioni;
    TFrameDifferito<QLineEdit> EditVeicolo;
    TFrameDifferito<QPlainTextEdit> MemoDescrVeicolo;
    // "Autoveicoli": the current vehicle from the vehicles search.
    void ButtonVeicoliClick();
    // "Lavorazioni": a row for each work item picked for the current
    // vehicle, priced from the item with the customer's habitual VAT code.
    void ButtonLavorazioniClick();
    // "Ordini" of the panel: the rows of a customer order chosen through the
    // search, copied without their articles.
    void ButtonOrdiniVeicoliClick();
    // "Acq. Lavorazioni": each production work step scanned by its barcode
    // becomes its material row (tagged with the barcode, at most the usable
    // stock) and three description rows; an unknown barcode is told and
    // asked again.
    void FrameDDTTestoButton1ButtonAcqLavorazioniClick();
    // ---- end of vehicles and production

    // ---- Notes from pending orders (OrdiniSospesiDDT.cpp)
    // "Cli con &Ord" and "Cli con Bac&kOrd" of the list page ("For. con
    // &Ord." and "For con Bac&kOrd" on incoming notes): the grid's quick
    // search cancelled, then CliCon.
    void FrameDDTEdit1_1ButtonClientiConOrdiniClick();
    void FrameDDTEdit1_1ButtonCliConBackOrdClick();
    // A new note for the customer (supplier) chosen in the processing
    // library's preview of the parties with pending orders (back orders
    // with `backOrder`): refused before any note without a line or without
    // the line's default type. The party the library wrote is linked and
    // stored, then the note's pending-orders preview runs (the rows page
    // opens when it brought rows). A note for which no party was chosen is
    // given up: removed by the header's cancel or, for a "NumDocDDT" user,
    // deleted once after the question; one the library answered for without
    // writing a party only has its header entry cancelled. No other note is
    // touched.
    void CliCon(bool backOrder);
    // "Cli con &Ord" of the header page: the header stored, the library's
    // preview of the pending orders of the note's party, the header edited
    // again. Nothing when the header is not stored.
    void FrameDDTEdit2_1ButtonClientiConOrdiniClick();
    // ---- end of pending orders

    // ---- Document barcode scan and order transfer (SerDocDDT.cpp)
    // Enter (Qt::Key_Return or Qt::Key_Enter) in the list page's document
    // barcode box: a note of the kind with that SERDOC shown alone in the
    // list; in the outgoing mode a customer order with it either opens the
    // note that already fulfils it or, when committed, aligned with its
    // commitment, untouched and on the line's warehouse, becomes a new note
    // whose rows open on the barcode verification. Other keys and an empty
    // box do nothing; otherwise the box is emptied whatever happens.
    void FrameDDTEdit1_1EditRicercaSerDocKeyDown(int key);
    // The note `id` alone in the list: searches cancelled, the line and
    // type selectors on their first entry, the list filtered on the ID.
    void MostraDDTInLista(const QString& id);
    // ---- end of document barcode scan

    // ---- Lot links, cost deviations, code 3 regularisation (LottiDDT.cpp)
    // Items of the rows popup: "Lotti" and "Excel scostamenti" shown on
    // incoming notes, "Regolarizza Codice3 standard ZUR" on incoming notes
    // under the personalisation model "KELV2012".
    QAction *Lotti1 = nullptr, *Excelscostamenti1 = nullptr, *RegolarizzaCodice3standardZUR1 = nullptr;
    // "Lotti": the lot of this note's only article row recorded as made from
    // the lot of the only article row of another incoming note chosen in the
    // universal search, when that article is a component of this one's bill
    // of materials. This note is checked before the search is shown;
    // nothing is written on any refusal.
    void Lotti1Click();
    // "Excel scostamenti": the pending rows saved first, then the
    // cost-deviation sheet of the note's rows (FoglioScostamenti) written
    // to the file chosen, its extension made ".xls" whatever was typed.
    void Excelscostamenti1Click();
    // "Regolarizza Codice3 standard ZUR": the regularisation window of the
    // note (Finestre::RegoCod3ZUR), its success told.
    void RegolarizzaCodice3standardZUR1Click();
    // Chooses the file of the cost-deviation sheet (tests); the save dialog
    // when unset. Empty: cancelled.
    std::function<QString()> ScegliFileScostamenti;
    // ---- end of lots

    // ---- Picking-list conversion and line change (CambioLineaDDT.cpp)
    // The two items of the list page's popup.
    QAction* ConvertilistadiprelievoinDDT1 = nullptr;
    QAction* CambiolineaDDT1 = nullptr;
    // "Converti lista di prelievo in DDT": the picking list selected in the
    // list gets today's date (or the latest date of its line's notes when
    // later) and the next number of its own line. A moved list has its
    // movement cancelled first and is moved again afterwards, also when the
    // new date and number could not be written.
    void ConvertilistadiprelievoinDDT1Click();
    // "Cambio linea DDT": the note selected in the list goes to the line,
    // type, date and number chosen in the line-change dialog; its packing
    // cartons, stock movements and negative-stock authorisations follow in
    // the same transaction, all of them or none.
    void CambiolineaDDT1Click();
    // ---- end of line change

protected:
    void ComponiSqlLista(QStringList& sql, ParametriSql& parametri) override;
    void DopoAperturaLista() override;
    TRigheEditor* Righe() override;
    void ScriviAccesso(const QString& id) override;
    QString NomeDetentore(const QString& id) override;
    void AvvisiDocumento(const QString& id) override;
    // Besides moved and invoiced: an incoming note taken over from supplier
    // orders, where the company locks those.
    void ControlliSolaLettura(const QString& id, bool& solaLettura, QString& motivo) override;
    void TestoOccupato(bool occupato) override;
    void PaginaCambiata(int pagina) override;
    void DopoMemorizzazione(const QString& id) override;
    QString LineaCorrente() const override;
    QString CriteriRicerca(QStringList& sql, ParametriSql& parametri) override;
    void AnnullaCriteriRicerca() override;
    TTestataEditor* Testata() override;
    bool ControlliModifica() override;
    void DopoMemorizzazioneTestata(const QString& id) override;
    void RendiVisibile(const QString& id) override;
    bool PrimaDiEliminare(const QString& id) override;
    bool PreparaEliminazione(const QString& id) override;
    void DopoEliminazione(const QString& id) override;
    void onClose(plat::CloseAction& action) override;
    // A verification page is left only when its frame allows it.
    bool canClose() override;

private:
    void creaFrame();
    // The header and search pages, made when first needed.
    void creaTestata();
    void creaRicerche();
    // The rows page: its frames on the note's rows, the bar, and the
    // commands of both (collegaTesto), made when first needed.
    void creaTesto();
    void collegaTesto();
    void collegaPulsanti();
    void caricaTipiLinee();
    bool tipiLineeLetti_ = false;
    QStringList tipiDoc_, tipiCliFor_;
    void collegaComandi();
    // The header page's commands, wired when the header frame is made.
    void collegaComandiTestata(TFrameDDTEdit2& testata);
    // The buttons and popup commands of each group of commands.
    void collegaStampa();
    void collegaVerifiche();
    void collegaUbicazioni();
    void collegaCambioLinea();
    void collegaBarcode();
    void collegaTestoRapido();
    // The quick rows page, made when first needed.
    void creaTestoRapido();
    // Called last: they take over buttons still saying "Finestra non disponibile".
    void collegaFileRighe();
    void collegaStrumentiRighe();
    void collegaVeicoli();
    // The vehicle panel, made with the rows page before its rows frame (its
    // place on the Tab key), once.
    void creaPannelloVeicoli();
    // "AbilitaVeicoli" and "TitoloOrdVeicoli" as the opening read them.
    bool veicoliAbilitati_ = false;
    QString titoloOrdiniVeicoli_;
    void collegaOrdiniSospesi();
    void collegaSerDoc();
    void collegaLotti();
    // The rows of a customer note without a customer may be refused.
    bool clienteMancante();
    bool notaPerDialogo(bool daTestata);
    void apriTrasporto(bool daTestata);
    void apriIntestatario(bool daTestata);
    bool testataConTipo();
    void passiChiusuraDDT();
    QString campoNota(const QString& campo);
    bool scriviNumero(const QString& numero, const QDate& data, bool conData);
    // The serials of an incoming note already loaded by another moved note
    // of its line, shown; true when they stop the load.
    bool serialiGiaCaricati();
    // The row being edited posted, or dropped when it is a new one left empty.
    void chiudiRigaInCorso(plat::MemTable& t);
    // The rows written with the lock dropped first; false after the row
    // editor's message.
    bool salvaRighe();
    // The row being edited posted and pending rows written (the lock taken
    // again); false after the row editor's message.
    bool righeSalvate(plat::MemTable& t);
    // A copy of the current row (without the `escluse` columns; locked
    // columns written too, the partner's code only on incoming and
    // supplier-kind notes) appended, or right after the current row;
    // `completa` finishes it before it is posted.
    void copiaRigaCorrente(bool subitoDopo, const QStringList& escluse,
                           const std::function<void(plat::MemTable&)>& completa);
    // The cause dialog of a clearing with the padlock closed, the cause
    // stored for the user and the rows that go logged; false when nothing
    // is to be cleared (No, or the log could not be written).
    bool confermaAzzeramentoConStorico(plat::MemTable& t, bool conRiferimento, bool senzaRiferimento, bool& eliminaCon,
                                       bool& eliminaSenza);
    bool chiusuraVuota_ = false, chiusuraCorretta_ = true;
    // The last Numera failed on the numbering itself (shown), not by Cancel.
    bool numerazioneFallita_ = false;
    // The invalid second-unit setting is told once per window.
    bool avvisoUDM2Dato_ = false;
    // The last call of ScaricaMag reached the processing library and ran.
    bool movimentoRiuscito_ = false;
    // A deletion was logged in this window: the count of logged rows is
    // shown for every note opened since.
    bool conteggioRigheEliminate_ = false;
    class Righe_;
    std::unique_ptr<Righe_> righe_;
    class Testata_;
    std::unique_ptr<Testata_> testata_;
    // The cell the dialogs on the documents data module take.
    TDataModuleLert* cellaModulo_ = nullptr;
    // The pre-bill key of a note being deleted, for its notices.
    struct Prebolla {
        QString Linea, Numero;
        QDate Data;
    } prebolla_;
    // The serial commands, whose bar buttons come with the rows page.
    class TComandiSerialiDDT* comandiSeriali_ = nullptr;
    // The rows popup's item before which the row editor's own items go.
    QAction* inizioStrumentiRighe_ = nullptr;
    // The profile hides the prices: frames made later hide theirs too.
    bool prezziNascosti_ = false;
};

// Puts the editor of both kinds in the registry of document editors, for
// the article history.
void RegistraEditorDDT();

} // namespace warf
