#pragma once
// The invoice editor: the document editor skeleton with the descriptor of
// sales invoices (FATTURE, RIGHE, lines of kind "FT") or of purchase
// invoices (FATTURECAR, RIGHEFATTURECAR, lines of kind "FCAR"), chosen by
// the purchase flag for the life of the window, and the invoice's own
// frames and steps: the list and header frames, the rows page with its
// button bar, the read-only reasons of an invoice, the switches of the
// current line, and the commands of the list and header pages (new, edit,
// store, cancel, delete, stock movement, view and print, page 2,
// instalments, accompanying data, the parties with pending notes).
//
// Opened modally by the article history (on the history's context, with a
// data module of its own) and by the customer-order editor (on the order
// window's data module, which it borrows). The print dialog, page 2 and the
// accompanying data are other subsystems' windows, reached through the
// registry of openers (Finestre::StFatture, Pagina2FT, AccFT).
#include <QString>
#include <functional>
#include <vector>

#include "documents/core/editor/EditorDocumento.h"
#include "framework/ui/register/ApriFinestre.h"

class QAction;
class QMenu;
class QPushButton;
class QWidget;

namespace warf {

class TAllegatiForm;
struct TNegativitaPreparata;
struct TSecondaUnita;
class TDataModuleAzinel;
class TFrameFattureEdit1;
class TFrameFattureEdit2;
class TFrameFattureRicerche;
class TFrameFattureTestoButton;
class TFrameFattureTestoEdit;

// The two commands that prepare an invoice in the same way first.
enum class TModoStampaFattura { Visualizza, Stampa };

// One step of the preparation of a view or print, and of what follows a
// view that produced the electronic invoice: where it runs (the commands
// and the modes, as the flags below) and what it does; false stops the
// command there, after the step's own message.
struct TPassoStampaFattura {
    enum Quando : unsigned {
        VisualizzaVendite = 1,
        VisualizzaAcquisti = 2,
        StampaVendite = 4,
        StampaAcquisti = 8,
        Vendite = VisualizzaVendite | StampaVendite,
        Sempre = 15,
    };
    QString Nome;
    unsigned Dove = Sempre;
    std::function<bool(TModoStampaFattura)> Esegui;
};

class TFattureForm : public TEditorDocumento {
    Q_OBJECT
public:
    // Creates the window on the owner and the caller's context with its own
    // documents data module (freed when the window goes), and runs
    // Inizializzazione: the list is open on the user's last line of the
    // mode. Not shown. Raises plat::DbError when the company archive is not
    // connected.
    TFattureForm(QWidget* owner, TTabXForm** slotContesto, bool acquisto);
    // The same on the caller's documents data module and its context; the
    // module outlives the window.
    TFattureForm(QWidget* owner, TDataModuleLert* modulo, bool acquisto);
    ~TFattureForm() override;

    // The mode, for the life of the window, and its tables.
    const bool Acquisto;
    const QString TabellaTestata{Descrittore.TabellaTestata}, TabellaRighe{Descrittore.TabellaRighe};

    // The window state under the names the invoice commands use.
    QString& IDDocumento{Stato.IdCorrente};
    bool& TestoModificato{Stato.RigheModificate};
    bool& InserimentoRigheAbilitato{Stato.CaricamentoRighe};
    bool& EliminazioneRigheAbilitata{Stato.EliminazioneRigaInCorso};
    bool& IngressoTestoInCorso{Stato.AperturaTestoInCorso};
    bool& SolaLettura{Stato.SolaLettura};
    // 0 consultation, 1 a new header, 2 a header being edited.
    int ModoInterfaccia() const { return int(Stato.ModoTestata); }
    // The current line moves stock on print, on view, on leaving the rows
    // (read once after every opening of the list, when first asked).
    bool MovSuStampa() { return MovimentiLineaCorrente().SuStampa; }
    bool MovSuVisualizza() { return MovimentiLineaCorrente().SuVisualizza; }
    bool MovSuUscitaTesto() { return MovimentiLineaCorrente().SuUscitaTesto; }
    bool GenerazioneDaDDTInCorso = false;
    bool GestioneVeicoli = false;
    bool SaltaVerificaUbicazioni = false;
    // The configured external call of the invoices.
    QString DllEsterna1, FunzioneEsterna1, EtichettaEsterna1;

    // Frames and pages. The window opens on its list: the header page, the
    // rows page and the search page are made the first time they are shown
    // or code reaches one of their frames.
    TFrameFattureEdit1* FrameFattureEdit1_1 = nullptr;
    // The header page.
    TFrameDifferito<TFrameFattureEdit2> FrameFattureEdit2_1;
    // The rows editor above the rows grid, and the bar below it (their
    // panels null until the rows page is made).
    QWidget* PanelFrameTestoEdit = nullptr;
    TFrameDifferito<TFrameFattureTestoEdit> FrameFattureTestoEdit1;
    QWidget* PanelFrameTestoButton = nullptr;
    TFrameDifferito<TFrameFattureTestoButton> FrameFattureTestoButton1;
    // The picking commands of the rows page and page 3 (documents/invoices/picking).
    class TPickingFatture* Picking = nullptr;
    // The purchase-row tools, the row serials and the last list commands
    // (documents/invoices/tools).
    class TStrumentiFatture* Strumenti = nullptr;
    // The rows grid's pop-up; its items come with their commands.
    QMenu* PopupTesto = nullptr;
    QAction *Testolibero1 = nullptr, *Aggiungiomaggio1 = nullptr, *Liberacodicearticolo1 = nullptr,
            *Modificaprezzoconaggiornamentomag1 = nullptr, *Excelscostamenti1 = nullptr, *Gestioneoneri1 = nullptr,
            *Mostraubicazioniarticolorigacorrente1 = nullptr, *Creaseriale1 = nullptr, *Consultaseriale1 = nullptr,
            *IntegrazioniDHL1 = nullptr, *Reimpostaaspettobase1 = nullptr;

    // The steps of both constructors.
    void Inizializzazione();
    // The edit lock of the invoice IDDocumento, its header and rows, in the
    // window's lock transaction; true when held. The ID is bound.
    bool LockFatture();
    // Consultation only: no free text or gift rows, the list frame's
    // editing buttons off.
    void DisabilitaEditazione() override;

    // ---- The list page's commands
    // "Nuovo": a header inserted and numbered on the current line (dated
    // by "DataFattura"), the header page in mode Nuovo on it.
    void FrameFattureEdit1_1ButtonNuovoClick();
    void FrameFattureEdit1_1ButtonEditClick() { ModificaClick(); }
    void FrameFattureEdit1_1ButtonEliminaClick() { EliminaClick(); }
    void FrameFattureEdit1_1ButtonScaricaMagazzinoClick();
    void FrameFattureEdit1_1ButtonVisualizzaClick();
    void FrameFattureEdit1_1ButtonStampaClick();
    void FrameFattureEdit1_1ButtonPagina2Click();
    void FrameFattureEdit1_1ButtonScadenzeClick();
    void FrameFattureEdit1_1ButtonDatiAccClick();
    void FrameFattureEdit1_1ButtonTestoClick();
    void FrameFattureEdit1_1ButtonAggiornaClick() { AggiornaLista(); }
    void FrameFattureEdit1_1ButtonRicercheClick() { MostraPagina(PaginaRicerche); }
    void FrameFattureEdit1_1ButtonChiudiClick() { close(); }
    // The rows page's closing (the bar's and the rows editor's Chiudi).
    bool FrameFattureTestoButton1ButtonChiudiClick() { return ChiudiRighe(); }

    // ---- The header page's commands: store and cancel through the
    // skeleton; the others store first (a type is required), then act as
    // from the list and come back to the header's edit.
    void FrameFattureEdit2_1ButtonMemorizzaClick() { MemorizzaTestataClick(); }
    void FrameFattureEdit2_1ButtonAnnullaClick() { AnnullaTestataClick(); }
    void FrameFattureEdit2_1ButtonTestoClick();
    void FrameFattureEdit2_1ButtonNoteClick();
    void FrameFattureEdit2_1ButtonScadenzeClick();
    void FrameFattureEdit2_1ButtonDatiAccClick();
    // The preview of the parties with pending notes (processing library)
    // on the stored header; always back to the header's edit at the end.
    void FrameFattureEdit2_1ButtonClientiConBolleClick();

    // ---- Stock and pre-movements of the list's current invoice
    // `flag` 1 when the user asked for it, 0 when a view, a print or the
    // closing of the rows moves it by itself. True when the library ran.
    bool ScaricaMag(int flag);
    // The pre-load or pre-unload of IDDocumento once it has date, number
    // and a type with its causal.
    void Precarichi();
    // The instalment window of the current invoice; true when it may have
    // changed instalments (MostraScadPagFattura unless a test replaces it).
    std::function<bool()> MostraScadPag;

    // The steps of the view and print preparation, in their order, and
    // those after a view that produced the electronic invoice. Each
    // runs where its Dove says; a step without Esegui is skipped.
    std::vector<TPassoStampaFattura> PassiPreparazioneStampa;
    std::vector<TPassoStampaFattura> PassiDopoFTElettronica;

    // ---- Instalments, posting, search, copy and paste and the list
    // page's tools (ScadenzeFatture.cpp, ContabilizzazioneFatture.cpp,
    // StrumentiListaFatture.cpp)
    // The search page (the list's criteria while the selection is shown).
    TFrameDifferito<TFrameFattureRicerche> FrameFattureRicerche1;
    // The instalment window of the list's current invoice (the module's
    // own or the legacy library's, by "ModoContabScad"); true when it may
    // have changed them.
    bool MostraScadPagFattura();
    // The automatic instalments of the current sales invoice before a view
    // or a print: written once, when its payment makes them implicitly and
    // none exist; false when the generation was tried and failed (after
    // the message, nothing written).
    bool CheckScadenzeAutomatiche();
    // "&Contab.": the checks of the current invoice, then the posting.
    void FrameFattureEdit1_1ButtonContabilizzaClick();
    // Posts the current invoice; `codice` gets the internal code of the
    // document registration written (empty when none was, or when the
    // legacy accounting posted). True when the posting ran to its end.
    bool ContabilizzaDocumento(QString& codice);
    // Shows the registration `codice` in the journal; false when it was not
    // found or not shown.
    bool MostraRegistrazione(const QString& codice);
    void FrameFattureEdit1_1ButtonPrimaNotaClick();
    void FrameFattureEdit1_1ButtonChiamateEsterneFatture1Click();
    void FrameFattureEdit1_1ButtonImportFtXMLClick();
    void FrameFattureEdit1_1ButtonImportXMLListaClick();
    void FrameFattureEdit1_1ButtonAllegatiClick();
    // The configured vehicle data of the current sales invoice appended to
    // its notes, each once.
    void RibaltaDatiVeicoliAutoM();
    void Copiafatturainritaglio1Click();
    void Incollafatturainritaglio1Click();
    // The received file "Import XML file" asks for (the open dialog unless
    // a test answers).
    std::function<QString()> ScegliFileXML;
    void FrameFattureRicerche1ButtonAttivaSelClick() { AttivaSelezioneClick(); }
    void FrameFattureRicerche1ButtonAnnullaSelClick() { AnnullaSelezioneClick(); }
    void FrameFattureRicerche1ButtonRitornaClick() { RitornaDaRicercheClick(); }
    void FrameFattureRicerche1ButtonChiudiClick() { ChiudiRicercheClick(); }
    // ---- end of instalments, posting, search and tools

    // ---- The rows page (TestoFatture.cpp) and the checks of the invoice
    // (ControlliFatture.cpp)
    // The reason of an invoice made from a supplier order (purchase only).
    static inline const QString MotivoRibaltataDaOrdF = QStringLiteral("FT RIBALTATA DA ORD.FOR.");
    // The purchase invoice `id` has rows carried from supplier-order
    // movements (RIFMOVORD set). Raises plat::DbError.
    bool IsFTRibaltataDaOrdF(const QString& id);
    // "Azzera &Tutto": the stored rows by kind of reference, one question
    // per kind, the referenced ones through the processing library, the
    // plain ones deleted; the rows reloaded as stored and the lock taken
    // again in any case once the work began.
    void FrameFattureTestoButton1ButtonAzzeraClick();
    // "&Frasi": the phrase picked appended at the end of the rows or after
    // the current one.
    void FrameFattureTestoButton1ButtonFrasiClick();
    // The rows editor's "Bolle da Fatt.": the rows stored, the deferred
    // invoicing window (FinestreFatture::GenFatt) adds rows from notes,
    // then the rows open again.
    void FrameFattureTestoEdit1ButtonBolleClick();
    // The rows editor's record buttons: 0 first, 1 previous, 2 next, 3 last.
    void NavigaFattura(int verso);
    // The checks of the closing of the rows and of view and print. The
    // negative-stock check (ImpostazioneNegativita) and the second unit's
    // (ImpostazioneUDM2) given to the validity checks first, whose reads
    // serve them too (ControlliRigheDocumento.h).
    TNegativitaPreparata ImpostazioneNegativita();
    bool VerificaNegativita(TNegativitaPreparata* preparata = nullptr);
    TSecondaUnita ImpostazioneUDM2();
    bool VerificaUDM2(TSecondaUnita* preparata = nullptr);
    // The administration fee of the list's current sales invoice (true
    // when its row was added) and the stamp mark of an invoice with
    // article 15 expenses and no stamp text.
    bool CheckSpeseAmministrative();
    void CheckBollo();
    // The rows pop-up's row text tools: free text, the gift of the current
    // article, the article code freed (F4); the gift phrases after the
    // gift rows (on closing the rows).
    void Testolibero1Click();
    void Aggiungiomaggio1Click();
    void Liberacodicearticolo1Click();
    void RiportaFrasiOmaggi();
    // The rows table's handler before the current row changes.
    void TableTestoBeforeScroll();
    // The list pop-up's "Assegna nomenclature alternative ai componenti"
    // on the list's current invoice (the invoice only checked to be free).
    QAction* Assegnanomenclaturealternativeaicomponenti1 = nullptr;
    void Assegnanomenclaturealternativeaicomponenti1Click();
    // A new invoice for the party the library's preview chooses among those
    // with pending notes (or orders; `backOrder` the back-order preview):
    // stored with it and its rows brought in, else discarded
    // (PendentiFatture.cpp). The rows editor's "&Ordini da Fatt." brings
    // the party's pending orders into the open invoice, as long as the
    // preview asks to be called again.
    void NuovaDaPendenti(bool ordini, bool backOrder);
    void FrameFattureTestoEdit1ButtonOrdiniClick();
    // ---- end of the rows page

protected:
    void ComponiSqlLista(QStringList& sql, ParametriSql& parametri) override;
    QString CriteriRicerca(QStringList& sql, ParametriSql& parametri) override;
    void AnnullaCriteriRicerca() override;
    void RendiVisibile(const QString& id) override;
    TTestataEditor* Testata() override;
    bool ControlliModifica() override;
    bool ControlliEliminazione(const QString& id) override;
    bool PrimaDiEliminare(const QString& id) override;
    bool PreparaEliminazione(const QString& id) override;
    void DopoMemorizzazioneTestata(const QString& id) override;
    void DopoAperturaLista() override;
    TRigheEditor* Righe() override;
    void PaginaCambiata(int pagina) override;
    QString LineaCorrente() const override;
    void onClose(plat::CloseAction& action) override;
    bool TastoEditor(QKeyEvent* e) override;
    void ControlliSolaLettura(const QString& id, bool& solaLettura, QString& motivo) override;
    void DopoMemorizzazione(const QString&) override { Precarichi(); }
    void AvvisiDocumento(const QString& id) override;
    // A lock refused where editing went on (a store, the emptying, a
    // closing stopped by a check): the bar follows the read-only rows.
    void TestoOccupato(bool occupato) override;

private:
    void creaFrame();
    // The header page and the rows page, made and wired when first needed.
    void creaTestata();
    void creaTesto();
    // The rows page's frames as the page `pagina` shown leaves them.
    void statoPaginaTesto(int pagina);
    void creaPopupTesto();
    void collegaPulsanti();
    void collegaComandi();
    void collegaTesto();
    void passiStampaStandard();
    // The list's current invoice's column as text (trimmed; empty without
    // one).
    QString campoLista(const char* nome);
    // The opener of the registry `nome` on this window and the invoice
    // `id`, with the purchase flag; false when it did not run (after the
    // message). `scelto` gets the window's OK.
    bool apriFinestra(const QString& nome, const QString& modo, const QString& id,
                      std::map<QString, QVariant> valori = {}, bool* scelto = nullptr, TRichiestaApertura* risposta = nullptr);
    bool preparaStampa(TModoStampaFattura modo, const QString& id);
    bool eseguiPassi(std::vector<TPassoStampaFattura>& passi, TModoStampaFattura modo);
    // The rows of the invoice still to be split by picked locations stop
    // a movement (when locations are managed, sales only).
    bool righeDaSplittare(const QString& id);
    // The rows of the invoice, the customer being `cliente`.
    void apriRighe(const QString& cliente);
    // The header stored from the header page (a type required); false when
    // the store refused.
    bool memorizzaDaTestata();
    // The invoice a dialog is opened for: from the header page the one just
    // stored; from the list its current one (an empty list: `avviso` with
    // `senzaFattura`, and false).
    bool fatturaPerDialogo(bool daTestata, const QString& senzaFattura, void (*avviso)(const QString&));
    void pagina2(bool daTestata);
    void scadenze(bool daTestata);
    void datiAccompagnatori(bool daTestata);
    void riproponiSpeseTrasporto(const QString& id);
    // The search page made and set up; the commands of the tools wired
    // (StrumentiListaFatture.cpp).
    void creaRicerche();
    void collegaStrumenti();
    // After the electronic invoice: posting on the lines that ask for it.
    bool contabilizzazioneAutomatica();
    // "ModoContabScad" is "1": the module's own ledger and instalments.
    bool contabilitaInterna() const;
    // The closing of the rows as the skeleton's named steps (TestoFatture.cpp).
    void passiChiusuraFatture();
    // Leaving a row the user edited (TableTestoBeforeScroll): its amount
    // and VAT code completed, the row posted; a kit component keeps what
    // it was given.
    void installaScorrimentoRighe();
    bool scorrendoRighe_ = false;
    // Before rows come from notes or orders: the rows stored with the lock
    // released, SaltaVerificaUbicazioni and GenerazioneDaDDTInCorso set;
    // false when the store refused (the lock taken again).
    bool memorizzaPerGenerazione();
    // The read-only state of the rows as the reasons left it (for the
    // buttons an invoice made from an order keeps).
    void applicaMotiviTesto();
    bool ribaltataDaOrdF_ = false;
    // The phrase register's data module cell.
    TDataModuleLert* cellaModulo_ = nullptr;
    // The second-unit setting that names no column was told.
    bool avvisoUDM2Dato_ = false;
};

// Puts the editor in the registry of document editors for the kinds "FT"
// and "FCAR", for the article history, and in the registry of openers as
// the customer-order editor's pro-forma invoice (on the order window's
// data module).
void RegistraEditorFatture();
// The customer-order editor's pro-forma invoice (FinestreOrdC::Fatture()):
// "AgganciaCliente" puts the invoice Codice of the line Valori["Linea"] in
// edit, hooks the customer Persona and stores the header (Esito false when
// any of it was refused); "Mostra" shows the invoice Codice in the editor.
// Both on the order window's data module (SlotModulo).
void RegistraProformaFatture();

} // namespace warf
