#pragma once
// The header page of the invoice editor, for sales invoices and credit
// notes (FATTURE, a customer) and purchase invoices (FATTURECAR, a
// supplier): the user completes the header of an invoice the window has
// just inserted and numbered, or changes the header of an existing one,
// and stores it with one UPDATE. The page hooks the customer or supplier
// typed, chosen or scanned as a company QR code (bank, payment, agent,
// discount, charges, carrier, destination, letter of intent, currency,
// transport contacts). The header values without a control of their own
// are kept in Valori: the hook fills them, the store writes them back.
//
// The window sets the references and flags before Inizializza and handles
// the buttons "&Memorizza", "&Annulla", "&3.Testo", "&4.Pagina 2",
// "&5.Scadenze", "&6.Dati Acc." and "Cli con B&ol." itself.
#include <QDate>
#include <QFrame>
#include <QPlainTextEdit>

#include "documents/core/editor/EditorDocumento.h"
#include "documents/core/editor/FrameTestataDocumento.h"
#include "documents/invoices/header/RegoleTestataFattura.h"

namespace warf {

class TCambioDataNumDocForm;
class TEditData;

class TFrameFattureEdit2 : public TFrameTestataDocumento, public TTestataEditor {
    Q_OBJECT
public:
    explicit TFrameFattureEdit2(QWidget* parent = nullptr);
    ~TFrameFattureEdit2() override;

    // Set by the window before Inizializza (with SlotContesto and
    // ModuloDocumenti); not owned.
    QPointer<plat::Query> QueryFatture;   // the window's invoice list; its current row is the invoice edited
    bool Acquisto = false;
    bool GestioneVeicoli = false;

    // Set by Inizializza: the tables of the mode, and whether instalments
    // and postings live in the module's own ledger (ModoContabScad).
    QString TabellaTestata, TabellaRighe;
    bool ContabilitaInterna = false;

    // The kept header values, the texts of the amounts as loaded (change
    // detection), the last payment code seen, the vehicle hooked last (the
    // customer: CodiceClienteAgganciato), and whether the electronic
    // invoice was generated.
    TValoriTestataFattura Valori;
    TImportiCaricati ImportiCaricati;
    QString UltimoPagamento;
    QString CodiceVeicoloAgganciato;
    bool FTElettronicaGenerata = false;

    // ---- operations of the window
    void Inizializza();
    void SettaPerInserimento(const QString& id) override;
    void SettaPerEditazione() override;
    void AbilitaControlli(bool abilita) override;
    void SettaFocusIniziale() override { TFrameTestataDocumento::SettaFocusIniziale(); }
    // Checks and stores the header; false after the message. A check that
    // fails writes nothing; a failed write rolls an edited header back and
    // deletes a new one (`modo` Nuovo).
    bool Memorizza(const QString& id, TModoTestata modo) override;
    // Date and number against the line: the digits the line expects (the
    // user may go on) and no other document of the line with that number on
    // that date (sales: in that year). True when they may be used.
    bool VerificaRegolaritaDataNumeroDoc(const QString& data, const QString& numero, const QString& id,
                                         const QString& linea);

    void CaricaTipiDocumento();
    void ComboTipoDocSelect();
    void DecodificaTipoDocumento();
    // "CLI" or "FOR" when the goods subject is shown for the line and type,
    // else empty.
    QString ValutaEsposizioneSoggettoMerce();
    void EditLineaChange();

    // ---- date and number
    void ButtonDataDocumentoClick();
    // The dialog's check before it closes with OK: false keeps it open.
    bool CambioDataNumDocFormClose(TCambioDataNumDocForm& dialogo);

    // ---- customer or supplier
    // Hooks the code in EditCodiceCliente. AgganciaCliente is also called
    // by the customer-order editor after it put a code there.
    void AgganciaCliente();
    void AgganciaFornitore();
    // The code of the party a scanned company QR code names: the one free
    // party registered with its VAT number or tax code, else the party the
    // registration inserted; empty after the message otherwise.
    QString AcquisisciQRCode(const QString& testo);
    void EditCodiceClienteChange();
    void TimerCodiceClienteTimer();
    void EditCodiceClienteExit();
    void EditCodiceClienteKeyDown(int key);
    void ButtonCodiceClienteClick();
    void ButtonEditaClienteClick();

    // ---- bank and payment
    // The search positions on the current code; a chosen bank replaces
    // name, ABI, CAB and account with its own. A typed code is not decoded.
    void ButtonBancaClick();
    void DecodificaBanca();
    void ButtonPagamentoClick();
    void EditPagamentoChange();
    void TimerPagamentoTimer() { DecodificaPagamento(); }
    void DecodificaPagamento();
    // A payment term with a discount of its own proposes the discount of
    // payment and customer: into an empty discount, else asked.
    void EditPagamentoExit();

    // ---- discount, charges and rounding
    // The net goods after the header discount; the totals are not marked.
    void EditPercScontoExit();
    // A charge whose text differs from the loaded one marks the four totals
    // "(Memorizza)": the store recomputes them.
    void EditSpeseBancarieExit() { importoUscito(EditSpeseBancarie, ImportiCaricati.SpeseBancarie); }
    void EditSpeseTrasportoExit() { importoUscito(EditSpeseTrasporto, ImportiCaricati.SpeseTrasporto); }
    void EditSpeseImballoExit() { importoUscito(EditSpeseImballo, ImportiCaricati.SpeseImballo); }
    void EditArticolo15AExit() { importoUscito(EditArticolo15A, ImportiCaricati.Articolo15A); }
    void EditArticolo15BExit() { importoUscito(EditArticolo15B, ImportiCaricati.Articolo15B); }
    void EditArrotondamentoExit() { importoUscito(EditArrotondamento, ImportiCaricati.Arrotondamento); }
    void ButtonArrotondamentoPiuClick() { passoArrotondamento(0.01); }
    void ButtonArrotondamentoMenoClick() { passoArrotondamento(-0.01); }

    // ---- vehicle (sales with the vehicles on)
    void EditCodiceVeicoloChange();
    void TimerVeicoloTimer();
    void EditCodiceVeicoloKeyDown(int key);
    void EditCodiceVeicoloExit();
    // The vehicle's customer into the code box (empty when it has none),
    // hooked when there is one.
    void AgganciaVeicolo();
    void ButtonCodiceVeicoloClick();
    void ButtonEditaVeicoloClick();

    // ---- goods subject, different seller or provider
    void EditSoggMerceChange();
    void TimerSoggMerceTimer();
    void ButtonSoggMerceClick();
    void ButtonCedentePrestDiversoClick();
    void EditCedentePrestDiversoChange();
    void TimerCedentePrestDiversoTimer();

    // ---- registration data (purchases)
    // "Proponi Dati Registrazione": protocol, registration number and date
    // proposed for the invoice, each only into an empty field.
    void ButtonProponiNProtocolloClick();
    // "Opzioni": the proposal's options of the user.
    void ButtonOpzioniPropDatiRegistrazioneClick();
    QPushButton *ButtonProponiNProtocollo, *ButtonOpzioniPropDatiRegistrazione;

    // ---- hidden lists: agent codes index for index with ComboAgente; the
    // sales types of a different seller, and those of kind TD22
    QStringList ComboCodAgente;
    QStringList ComboTipoDocCedPrestDiff, ComboTD22;

    // ---- controls
    // The window's commands ("&3.Testo", "&4.Pagina 2", "&5.Scadenze",
    // "&6.Dati Acc." and "Cli con B&ol." store the header first).
    QPushButton *ButtonNote, *ButtonScadenze, *ButtonDatiAcc, *ButtonClientiConBolle;
    // The page's own buttons.
    QPushButton *ButtonDataDocumento, *ButtonCodiceBanca,
        *ButtonPagamento, *ButtonArrotondamentoPiu, *ButtonArrotondamentoMeno, *ButtonNProtocollo, *ButtonCodiceVeicolo,
        *ButtonEditaVeicolo, *ButtonSoggMerce, *ButtonCedentePrestDiverso, *ButtonTipoRegImpostaADebito;
    QLineEdit *EditCodiceBanca, *EditBanca,
        *EditCodiceBancaABI, *EditCodiceSportelloCAB, *EditNContoCorrente, *EditPagamento, *EditTotaleMerce,
        *EditPercSconto, *EditNettoMerce, *EditSpeseBancarie, *EditSpeseTrasporto, *EditSpeseImballo,
        *EditTotaleImponibile, *EditTotaleIVA, *EditArticolo15A, *EditArticolo15B, *EditTotaleDocumento,
        *EditArrotondamento, *EditTotNettoDaPagare, *EditNProtocollo, *EditNRegistrazione, *EditCodiceVeicolo, *EditKm,
        *EditSoggMerce, *EditCedentePrestDiverso;
    TEditData *EditDecorrenzaPagamento, *EditDataRegistrazione;
    QComboBox *ComboAgente, *ComboBollo, *ComboTipoRegImpostaADebito;
    QCheckBox *CheckAcc, *CheckPagato, *CheckRegistrato;
    QLabel *LabelTotNettoDaPagare, *StaticPagamento, *StaticRicezione, *StaticCedentePrestDiverso;
    QLabel *StaticPI, *StaticCF;   // with the party's display

    QLabel *StaticMarca, *StaticModello, *StaticVersione, *StaticTarga, *StaticTelaio, *StaticTipoMotore,
        *StaticInizioGaranzia;
    QPlainTextEdit* MemoSoggMerce;
    QFrame* ShapeSoggMerce;
    QWidget *PanelOpzionale, *PanelDatiRegistrazione, *PanelVeicoli, *PanelCedentePrestDiverso,
        *PanelTipoRegImpostaADebito, *PanelSoggMerce;
    QTimer TimerPagamento, TimerVeicolo, TimerSoggMerce, TimerCedentePrestDiverso;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    plat::Query* ListaDocumenti() const override { return QueryFatture; }

private:
    void costruisci();
    void collega();
    void collegaCampi();
    bool campoEvento(QObject* o, QEvent* e);
    void importoUscito(QLineEdit* e, const QString& caricato);
    void passoArrotondamento(double passo);
    // The caption button that only moves the focus to `destinazione`.
    QPushButton* pulsanteFocus(const QString& testo, const char* nome, QWidget* destinazione);
    void svuotaSoggetto();
    void mostraScadenze();
    void mostraSoggettoMerce();
    bool scadenzePresenti(const QString& data, const QString& numero, const QString& linea, const QString& fornitore);
    // The steps of Memorizza.
    bool controlli(const QString& id, TModoTestata modo);
    bool guardiaScadenze();
    void propostaSpeseTrasporto();
    TColonneTestata valoriScritti() const;
    bool scrivi(const QString& id, TModoTestata modo);
    // The hook's reads and steps.
    bool leggiCliente(const QString& codice, TDatiClienteFattura& c, bool pagamentoAlternativo);
    bool notaDiCredito();
    void esenzione(const TDatiClienteFattura& p, const QString& codiceCliente, bool sovrastante);

    bool registratoModificabile_ = false;
    QString tipoSoggettoMerce_;
};

} // namespace warf
