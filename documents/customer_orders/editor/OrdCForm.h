#pragma once
// The customer-order editor: the document editor skeleton with the
// descriptor of customer orders (ORDC, RIGHEORDC, lines of kind "ORDC")
// and the order's own frames and steps: the list frame, the search frame,
// the rows page (made when first shown or reached, with its vehicles panel
// and row bar; the barcode check's page likewise), the read-only reasons
// of an order (committed, evaded, instalments generated, rows sent to
// production) and the customer's warnings as the rows open, the hidden web
// receiver.
//
// Opened only by the article history, modally, on the history's context.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <map>
#include <memory>

#include "documents/core/controlli/ControlliRigheDocumento.h"
#include "documents/core/editor/EditorDocumento.h"

class QAction;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace warf {

class TAllegatiForm;
class TDataModuleAzinel;
class TFrameOrdCBarcodeVer;
class TFrameOrdCEdit1;
class TFrameOrdCEdit2;
class TFrameOrdCRicerche;
class TFrameOrdCTestoButton;
class TFrameOrdCTestoEdit;
class TOrdiniWebForm;
class TStrumentiRigheOrdC;
struct TEliminazioneConStorico;
struct TRichiestaApertura;
struct TStampaDocumento;

// The layout situations of the window and of its list grid.
inline constexpr int SituazioneFinestraOrdC = 8;
inline constexpr int SituazioneListaOrdC = 9;

// The descriptor of customer orders.
const TDescrittoreDocumento& DescrittoreOrdC();

class TOrdCForm : public TEditorDocumento {
    Q_OBJECT
public:
    // Creates the window on the owner and the caller's context, with its
    // own documents data module, and runs Inizializzazione: the list is
    // open on the user's last order line. Not shown. Raises plat::DbError
    // when the company archive is not connected.
    TOrdCForm(QWidget* owner, TTabXForm** slotContesto);
    ~TOrdCForm() override;

    // The window state under the names the order commands use.
    QString& IdOrdC;
    bool& CaricamentoTesto;
    bool& EliminazioneRiga;
    bool& TestoModificato;
    bool& ApriTestoInCorso;
    bool& EditazioneDisabilitata;
    // 0 consultation, 1 a new header, 2 a header being edited.
    int StatoInterfaccia() const { return int(Stato.ModoTestata); }
    // Settings read at initialisation.
    bool ScadenzeInterne = false;
    bool CorrelazioniOrdFor = false;
    bool CorrelazioniRimosse = false;
    // The line's automatic commitments on print, on view, on leaving the
    // rows (read once after every opening of the list, when first asked).
    bool ImpegnaSuStampa() { return MovimentiLineaCorrente().SuStampa; }
    bool ImpegnaSuVisualizza() { return MovimentiLineaCorrente().SuVisualizza; }
    bool ImpegnaSuUscitaTesto() { return MovimentiLineaCorrente().SuUscitaTesto; }
    // The rows of the order opened last carry serials on a serial-order
    // line (the serial-rows switch of the row buttons).
    bool RigheSeriali = false;
    QString DllEsterna1, FunzioneEsterna1, EtichettaEsterna1;
    QString DllEsterna2, FunzioneEsterna2, EtichettaEsterna2;

    // Frames and parts.
    TFrameOrdCEdit1* FrameOrdCEdit1_1 = nullptr;
    TFrameDifferito<TFrameOrdCEdit2> FrameOrdCEdit2_1;
    // The list popup's fulfilability and stock-promotion items, the rows
    // popup's box removal.
    QAction *Evadibilit1 = nullptr, *Annullaimpegnostock1 = nullptr, *Rimozionedatibox1 = nullptr;
    TFrameDifferito<TFrameOrdCRicerche> FrameOrdCRicerche1;
    // The rows page's frame and vehicles panel (its two buttons); the
    // pop-up is the window's, made with it.
    TFrameDifferito<TFrameOrdCTestoEdit> FrameOrdCTestoEdit1;
    TFrameDifferito<QWidget> PanelVeicoli;
    TFrameDifferito<QPushButton> ButtonAutoveicoli, ButtonLavorazioni;
    QMenu* PopupTesto = nullptr;
    QAction *GrigliaProdotti = nullptr, *TestoLibero = nullptr, *AggiungiOmaggio = nullptr, *Produzione = nullptr,
            *DisabilitaEccezioni = nullptr;
    std::unique_ptr<TOrdiniWebForm> OrdiniWeb;

    void Inizializzazione();
    // The edit lock of the order IdOrdC and its rows; true when held.
    bool LockOrdC() { return Blocca(); }
    // Editing restrictions an opener may apply after creation.
    void DisabilitaEditazione() override;
    void DisabilitaEditazione2() override;

    // ---- Commitment to stock (ImpegnoOrdC.cpp)
    // Commits the list's current order through the processing library;
    // `manuale` false for the automatic commitments (the library is told
    // automatic = 1). The list is reopened on the order once the call
    // returned.
    void ImpegnaOrd(bool manuale);
    // The same for a production launch; the flag goes to the library as is.
    void ImpegnaOrdLancio(bool flag);
    // "Imp. Ma&g.": the quick simulation on its lines, else the commitment.
    void FrameOrdCEdit1_1ButtonImpegnaMagazzinoClick();
    // True when no quick simulation window is open in the company archive.
    bool VerificaSessioneSimulaRapido();
    // The opening row of the quick simulation, checked and inserted in one
    // step: of two users opening together one gets the refusal. True with
    // the row's ID kept in IdLogSimulaRapido.
    bool ApriLogSimulaRapido(const QString& idOrdine);
    // Stamps the closing time of the kept row.
    void ChiudiLogSimulaRapido();
    qint64 IdLogSimulaRapido = 0;
    // The automatic commitment before a print (`visualizza` false) or a
    // view: when the line asks for it and the order is not committed.
    void ImpegnoPrimaDiStampa(bool visualizza);
    // The automatic commitment on leaving the rows; always true (the
    // closing goes on).
    bool ImpegnoUscitaTesto();

    // ---- Production (LancioOrdC.cpp)
    void FrameOrdCEdit1_1ButtonLancioClick();
    void LancioUnitaLav();
    void LancioDistinta();
    void FrameOrdCEdit1_1ButtonProduzioneClick();
    void Produzione1Click();

    // ---- Pro-forma invoice (ProformaOrdC.cpp)
    void FrameOrdCEdit1_1ButtonProFattClick();
    bool ConvertiOrdineInProFatt(const QString& lineaProFatt, const QString& tipoDocProFatt);

    // ---- Header commands (ComandiTestataOrdC.cpp)
    // A new order on the current line, completed on the header page.
    void FrameOrdCEdit1_1ButtonNuovoClick();
    // Header edit under the order lock, after the refusals of a committed
    // or evaded order.
    void FrameOrdCEdit1_1ButtonEditClick() { ModificaClick(); }
    void FrameOrdCEdit1_1ButtonEliminaClick() { EliminaClick(); }
    // The print window, interactively; the direct print with the copies
    // confirmed. Both commit an uncommitted order first when the line asks.
    void FrameOrdCEdit1_1ButtonVisualizzaClick();
    void FrameOrdCEdit1_1ButtonStampaClick();
    void FrameOrdCEdit1_1ButtonStampaEticArtClick();
    void FrameOrdCEdit1_1ButtonCodiceIntestatarioFatturaClick();
    void FrameOrdCEdit2_1ButtonMemorizzaClick() { MemorizzaTestataClick(); }
    void FrameOrdCEdit2_1ButtonAnnullaClick() { AnnullaTestataClick(); }
    void FrameOrdCEdit2_1ButtonTestoClick();
    void FrameOrdCEdit2_1ButtonCodiceIntestatarioFatturaClick();

    // ---- List commands and services (ComandiListaOrdC.cpp)
    void FrameOrdCEdit1_1ButtonRicaricaWebClick();
    void FrameOrdCEdit1_1ButtonAllegatiClick();
    void FrameOrdCEdit1_1ButtonScadenzeClick();
    void FrameOrdCEdit2_1ButtonScadenzeClick();
    void Evadibilit1Click();
    void FrameOrdCEdit1_1ButtonTracciaturaClick();
    void FrameOrdCEdit1_1ButtonAggregaClick();
    void FrameOrdCEdit1_1Annullaimpegnostock1Click();
    void Rimozionedatibox1Click();
    // The serial links of the current row, or of every row, with supplier
    // orders removed (when the company uses them); a failure is told and
    // the caller goes on.
    void RimuoviCorrelazioneRiga();
    void RimuoviCorrelazioniTesto();
    // The padlock of the row deletion: closed (deletion with a cause) for
    // an order printed, from the web, aggregated or with a row linked to a
    // supplier order; open otherwise, also after an error. The rows page
    // sets ImpostaLucchetto to follow it.
    void PreimpostaLucchettoEliminaRighe();
    bool LucchettoEliminaRigheChiuso = false;
    std::function<void(bool aperto)> ImpostaLucchetto;
    // Photo tags of the rows' notes, for a type with photos.
    void CheckFotoNoteRighe(const QString& id);

    // ---- The rows page's commands (ComandiTestoOrdC.cpp)
    // The row button bar under the rows grid.
    TFrameDifferito<TFrameOrdCTestoButton> FrameOrdCTestoButton1;
    void FrameOrdCTestoButton1ButtonNuovoClick() { NuovaRigaClick(); }
    void FrameOrdCTestoButton1ButtonInserisciClick() { InserisciRigaClick(); }
    // Stores the rows (a new row left empty is dropped first), then the
    // negative-stock authorisations; the lock is taken again after.
    void FrameOrdCTestoButton1ButtonMemorizzaClick();
    // Reloads the stored rows after the confirmation; refused once a serial
    // link was removed.
    void FrameOrdCTestoButton1ButtonAnnullaClick();
    // Deletes the current row: with the padlock closed (or serial rows)
    // after the cause is given and the row logged; serial rows are emptied
    // keeping their number; a row sent to production is never deleted.
    void FrameOrdCTestoButton1ButtonEliminaClick();
    // Empties the rows, logged with a cause when the padlock is closed.
    void FrameOrdCTestoButton1ButtonAzzeraClick();
    // A standard phrase picked and written as rows.
    void FrameOrdCTestoButton1ButtonFrasiClick();
    // Closes the rows (the closing steps); false when the rows page stays.
    bool FrameOrdCTestoButton1ButtonChiudiClick() { return ChiudiRighe(); }
    void FrameOrdCTestoEdit1ButtonChiudiClick() { ChiudiRighe(); }
    // Sorts the rows by a kind of the "Tipo ordinamento" choice and stores
    // them at once in the new order.
    void FrameOrdCTestoEdit1ButtonOrdinaRigheClick();
    // The order moves from the rows page: the rows are closed, then the
    // first, previous, next or last order opens (the same one again, with
    // a message, when the list is already at that end).
    void FrameOrdCTestoEdit1ButtonPrimoClick() { muoviOrdine(0); }
    void FrameOrdCTestoEdit1ButtonPrecedenteClick() { muoviOrdine(1); }
    void FrameOrdCTestoEdit1ButtonSuccessivoClick() { muoviOrdine(2); }
    void FrameOrdCTestoEdit1ButtonUltimoClick() { muoviOrdine(3); }
    // "Libera codice articolo" (F4 on the rows page).
    void LiberaCodiceArticoloClick();
    // The articles of the stored order over the stock of the current
    // warehouse on a line that warns: the authorisation dialog, or the
    // question whose No answers false.
    bool VerificaNegativita(TModoVerificaNegativita modo);
    // The first row lacking the second unit the line asks for is told;
    // false then.
    bool VerificaUDM2();

    // ---- Row tools (StrumentiOrdC.cpp): the rows pop-up's tools, the copy
    // of a row and the customer's wizard. The tools work on the rows frame
    // and come with it; the pop-up's items and Alt+Q are the window's.
    TFrameDifferito<TStrumentiRigheOrdC> Strumenti;
    QAction *Mostraeccezioni1 = nullptr, *Liberacodicearticolo1 = nullptr, *Suggerisciprodotti1 = nullptr,
            *Verificaprezzi1 = nullptr, *Dividiarticoliinrigheconquantit11 = nullptr,
            *Verificaproducibilitarticolicondistinta1 = nullptr, *Nuovocodiceconnumeratasuccessiva1 = nullptr;
    // The exceptions of row entry switched off for the window (the check
    // item, or the user in the exceptions summary).
    bool EccezioniDisabilitate = false;
    void Disabilitatemporaneamenteeccezioni1Click();
    // The summary only when the company signals price exceptions.
    void Mostraeccezioni1Click();
    // The customer's exceptions of the rows' articles, shown when any.
    void RiepilogoEccezioni();
    void Grigliaprodotti1Click();
    void Suggerisciprodotti1Click();
    void Verificaprezzi1Click();
    void Dividiarticoliinrigheconquantit11Click();
    void FrameOrdCTestoButton1ButtonWizCliClick();
    void Verificaproducibilitarticolicondistinta1Click();
    void FrameOrdCTestoButton1ButtonDuplicaClick();
    void Nuovocodiceconnumeratasuccessiva1Click();

    // ---- Barcode entry and verification (BarcodeOrdC.cpp)
    // The barcode check of the stored order, on the page PaginaBarcodeVer.
    TFrameDifferito<TFrameOrdCBarcodeVer> FrameOrdCBarcodeVer1;
    // The last serial barcode given to the decoder while the window is open
    // (a repeated scan of it raises the last row's quantity).
    QString UltimoBarcode;
    // The file of a barcode import; the open dialog when not set.
    std::function<QString()> ScegliFileBarcode;
    // True while the rows take scans (the barcode box shown).
    bool ModoBarcode() const;
    // "BARCODE": scans on or off; refused on read-only rows.
    void FrameOrdCTestoButton1ButtonBarcodeClick();
    // Puts the rows page in or out of the barcode mode.
    void ImpostaModoBarcode(bool attivo);
    // Enter in the barcode box: the scan read as a serial barcode under the
    // serial personalisation, else as an article code; the box is emptied
    // and keeps the focus whatever the outcome.
    void FrameOrdCTestoButton1EditBarcodeInvio();
    void LetturaBarcodeSeriale(const QString& barcode);
    void LetturaBarcodeArticolo(const QString& barcode);
    // "File": serial barcodes from a text file, up to the first one that
    // cannot be decoded; "?" tells what it is for.
    void FrameOrdCTestoButton1ButtonBarcodeFileClick();
    void FrameOrdCTestoButton1ButtonBarcodeFileHelpClick();
    // "BARCODE VER.": the rows closed, the check of the stored order shown;
    // its "Fine" back to the rows, under the order lock again.
    void FrameOrdCTestoButton1ButtonBarcodeVerClick();
    void FrameOrdCBarcodeVer1ButtonFineClick();
    // ---- end of barcode

    // ---- Free serials for the rows (SerialiOrdC.cpp)
    // "ASSOCIA BARCODE": every article row of the open order without a
    // serial gets a free unit of the line's warehouse that matches it
    // (SerialiLiberiOrdC.h); the units are reserved in the order's portal
    // session and the rows stored in one unit of work, so that the stored
    // rows and the reservations agree: on any failure neither is kept and
    // the rows are as before the run. The order is locked again at the end.
    void FrameOrdCTestoButton1ButtonAssociaBarcodeClick();
    // ---- end of serials

    // ---- Locations proposal and vehicle work rows (UbicazioniOrdC.cpp)
    // "Proponi &Ubicazioni" (shown with "GestioneUbicazioni" set): every
    // article row without location takes one of the order's warehouse (see
    // UbicazioniRigheOrdC.h); a location short of a row's quantity stops the
    // proposal with its error. Nothing on read-only rows.
    void FrameOrdCTestoButton1ButtonProponiUbicazioniClick();
    // The rows pop-up's stock by location of the current row's article.
    void Mostraubicazioniarticolorigacorrente1Click();
    QAction* Mostraubicazioniarticolorigacorrente1 = nullptr;
    // The current vehicle, under "Veicolo corr.:" in PanelVeicoli (shown
    // with "AbilitaVeicoli" "1"); it lasts while the window is open.
    TFrameDifferito<QLineEdit> EditVeicolo;
    TFrameDifferito<QPlainTextEdit> MemoDescrVeicolo;
    bool VeicoliAbilitati = false;
    // "Autoveicoli": the vehicle search positioned on the current vehicle;
    // its answer replaces code and description (a cancelled search empties
    // both, a missing search library leaves them).
    void ButtonVeicoliClick();
    // "Lavorazioni": the work items picked for the current vehicle become
    // rows with price, VAT code and the work note (LavorazioniRigheOrdC.h).
    void ButtonLavorazioniClick();
    // The warning about stored priced rows without "MACC:" in their note;
    // run when the rows close with vehicles enabled. Stops nothing.
    void VerificaMacc();
    // ---- end of locations and vehicles

    // ---- Rows in and out of files (FileRigheOrdC.cpp)
    // "Im&port file": the rows of a ";" file, of an archive table or of a
    // customer's order file (through its preview) appended to the order,
    // each hooked to its article as a typed row. A value that is no number
    // stops the import at its line, keeping the rows added before it.
    void FrameOrdCTestoEdit1ButtonImportDaFileClick();
    // "?": the layout of the row file.
    void FrameOrdCTestoEdit1ButtonImportDaFileHelpClick();
    // "E&xport file": the order's rows written in the format chosen in the
    // export dialog; the logistic file can be mailed at once.
    void FrameOrdCTestoEdit1ButtonExportFileClick();
    // The file to read or write, given the dialog's title and starting
    // folder; empty when cancelled. The open or save dialog when not set.
    std::function<QString(const QString& titolo, const QString& cartella)> ScegliFileImport, ScegliFileExport;
    // The mail program's command line; false when there is none. The
    // desktop's handler of mailto links when not set.
    std::function<bool(QString& comando)> ComandoMail;
    // Starts the mail program with its arguments and waits for it to end;
    // false when it could not be started. plat::runProgram when not set.
    std::function<bool(const QString& programma, const QStringList& argomenti)> AvviaMail;
    void collegaFileRighe();
    // ---- end of rows in and out of files

    // ---- List tools, planner, acceptance, external calls and VAT
    //      reassignment (StrumentiListaOrdC.cpp, PlannerOrdC.cpp,
    //      RiassegnaIvaOrdC.cpp)
    // The list pop-up's tools on the list's current order.
    void Mostratotaledapagarenellenote1Click();
    // The phrase and the total to pay appended to the order's notes.
    void Riporttotaledapagarenellenote1Click();
    void Impostafrasenote1Click();
    // The evasion mark against the order's open movements, mended on Yes.
    void Verificastatoevasione1Click();
    void Copiaordineclienteinritaglio1Click();
    void Incollaordineclienteinritaglio1Click();
    void Incollaordineclientedafatturainritaglio1Click();
    // "Inserisci nel planner": the refusals, the lock test, the planner
    // dialog and the "<PLANNER>" mark of the notes; the list refreshed.
    void FrameOrdCEdit1_1Inseriscinelplanner1Click();
    // The planner dialog on the order and its mark; true when the contact
    // was written and the mark stored.
    bool Inseriscinelplanner1Click(const QString& id);
    // "Accettazione avvenuta": the date (or none) written on the order.
    void FrameOrdCEdit1_1ButtonAccettazioneClick();
    // The two configured external calls; true when the function was called.
    bool FrameOrdCEdit1_1ButtonChiamateEsterneOrdC1Click();
    bool FrameOrdCEdit1_1ButtonChiamateEsterneOrdC2Click();
    // "Riassegna Codice IVA nel testo": one chosen code on every row of the
    // open order (the rows stored first when they hold changes).
    void RiassegnaCodiceIVAneltesto1Click();
    // "Riassegna note esenzione": the exemption notes added or removed with
    // the matching code on the rows that have one.
    void Riassegnanoteesenzione1Click();
    QAction *RiassegnaCodiceIVAneltesto1 = nullptr, *Riassegnanoteesenzione1 = nullptr;
    // The phrase box of "Imposta frase note"; the input box when not set.
    std::function<bool(QString& frase)> ChiediFraseNote;
    void collegaStrumentiLista();
    // ---- end of list tools

    // ---- Web reception (RiceviWebOrdC.cpp)
    // "Ricevi web": on a line that acquires from the agents' order
    // application the acquisition (or re-acquisition) window of the web
    // library; otherwise the reception by the user's "WEBMODOORDINI".
    void FrameOrdCEdit1_1ButtonRiceviWebClick();
    // The acquisition on the line with its re-acquisition rule for the
    // list's current order.
    void AcquisizioneRigheOrder(const QString& linea);
    // The library's two acquisitions; a result above 0 is the order made,
    // on which the list then stands. True when the function ran.
    bool AcquisisciDaOrder(const QString& linea);
    bool RiacquisisciDaOrder(const QString& linea, qint32 acquisizione);
    // The export of the current order, the shop program, or the timed
    // reception started or stopped.
    void RiceviWebPerModo();
    void collegaRiceviWeb();
    // ---- end of web reception

    // ---- Instalments (ScadenzeOrdC.cpp)
    // The instalments of the list's current order; true when confirmed (or
    // the legacy library was called).
    bool MostraScadPag();
    // The instalment total under the order (the list frame's timer).
    void TimerScadTimer();

    // The list page's refresh: the list reopened on a fresh snapshot and
    // stood again on the order it was on.
    void FrameOrdCEdit1_1ButtonAggiornaClick() { AggiornaLista(); }
    void FrameOrdCEdit1_1ButtonTestoClick() { VaiAlTesto(); }
    void FrameOrdCEdit1_1ButtonRicercheClick() { MostraPagina(PaginaRicerche); }
    void FrameOrdCEdit1_1ButtonChiudiClick() { close(); }
    // The search page's buttons and the selection panel's.
    void FrameOrdCRicerche1ButtonAttivaSelClick() { AttivaSelezioneClick(); }
    void FrameOrdCRicerche1ButtonAnnullaSelClick() { AnnullaSelezioneClick(); }
    void FrameOrdCRicerche1ButtonRitornaClick() { RitornaDaRicercheClick(); }
    void FrameOrdCRicerche1ButtonChiudiClick() { ChiudiRicercheClick(); }

protected:
    void ComponiSqlLista(QStringList& sql, ParametriSql& parametri) override;
    QString CriteriRicerca(QStringList& sql, ParametriSql& parametri) override;
    void AnnullaCriteriRicerca() override;
    void DopoAperturaLista() override;
    TRigheEditor* Righe() override;
    void ControlliSolaLettura(const QString& id, bool& solaLettura, QString& motivo) override;
    void AvvisiDocumento(const QString& id) override;
    void PaginaCambiata(int pagina) override;
    QString LineaCorrente() const override;
    void RendiVisibile(const QString& id) override;
    void onClose(plat::CloseAction& action) override;
    TTestataEditor* Testata() override;
    bool ControlliModifica() override;
    void DopoMemorizzazioneTestata(const QString& id) override;
    bool PrimaDiEliminare(const QString& id) override;
    bool PreparaEliminazione(const QString& id) override;
    void DopoMemorizzazione(const QString& id) override;
    void TestoOccupato(bool occupato) override;
    bool TastoEditor(QKeyEvent* e) override;

private:
    // A command of the window as a slot that no exception leaves: a failure
    // is shown as "Errore interno" with its text.
    std::function<void()> guardato(void (TOrdCForm::*comando)());
    void collegaComandiTestata();
    // The header page's commands, wired when the header frame is made.
    void collegaComandiTestata(TFrameOrdCEdit2& testata);
    // The print window of the orders and the commitment before it.
    TStampaDocumento stampaOrdine();
    bool apriFinestra(const QString& nome, const QString& modo, const QString& codice,
                      std::map<QString, QVariant> valori = {}, bool* scelto = nullptr);
    // A header button's first step: the type is required, the header being
    // edited is stored and the list stands on it again; false (with its
    // message) when the button must stop.
    bool MemorizzaTestataERiposiziona();
    bool intestatarioFattura();
    void creaFrame();
    // The header, search, rows and barcode check pages, made when first
    // needed.
    void creaTestata();
    void creaRicerche();
    void creaTesto();
    void creaVerificaBarcode();
    void collegaPulsanti();
    void collegaComandiOrdine();
    // The row tools' items of the rows pop-up and Alt+Q, the pop-up in its
    // order (the window's); the tools on the rows frame and the row
    // buttons (the rows page's).
    void creaVociStrumenti();
    void collegaStrumentiRighe();
    // An opener of the row tools with the window's context; false (after
    // its message) when none is registered or it failed.
    bool apriStrumento(const QString& nome, TRichiestaApertura& r);
    // A tool window on the order's customer (`r` made for it): refused
    // with `senzaCliente` when the order has no customer, or when the rows
    // are read-only. True when something was chosen in it.
    bool apriStrumentoCliente(const QString& nome, const QString& senzaCliente, TRichiestaApertura& r);
    void creaBarraRighe();
    void creaPannelloVeicoli();
    void collegaComandiRighe();
    // The buttons of each group of row commands; the locations' pop-up item.
    void collegaBarcode();
    void collegaSeriali();
    void collegaUbicazioniVeicoli();
    void creaVoceUbicazioni();
    void passiChiusuraOrdC();
    void paginaTestoMostrata();
    void muoviOrdine(int verso);
    // The delete-with-cause settings of the order's rows.
    TEliminazioneConStorico eliminazioneConStorico();
    // A new row nothing was typed in is dropped, any other edit posted.
    void chiudiRigaInCorso();
    bool chiusuraCorretta_ = true;
    bool avvisoUDM2Dato_ = false;
    // The row tools, once the rows page is made (Strumenti holds them).
    std::unique_ptr<TStrumentiRigheOrdC> strumenti_;
    // The prices an opener hid (DisabilitaEditazione2), for the rows and
    // header pages made after.
    bool prezziRigheNascosti_ = false, prezziTestataNascosti_ = false;
    QString campoOrdine(const QString& id, const char* colonna);
    QString campoLista(const char* nome);
    double totaleDaPagare(const QString& id);
    // The data module's hooks module (the window's own, PreparaFrameLista).
    TDataModuleAzinel* azinel_ = nullptr;
    // Cells of the documents data module for the dialogs and openers.
    TDataModuleLert* cellaModulo_ = nullptr;
    TDataModuleBase* cellaBase_ = nullptr;
};

// Puts the editor in the registry of document editors for the kind
// "ORDC", for the article history.
void RegistraEditorOrdC();
// The stand-ins of the windows the order commands open (FinestreOrdC.h)
// that no subsystem registered; called by RegistraEditorOrdC.
void RegistraFinestreProvvisorieOrdC();

} // namespace warf
