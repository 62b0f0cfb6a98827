#pragma once
// The header page of the receipt editor: the user completes the header of
// a receipt the window has just inserted, or changes the header of an
// existing one, and stores it with one UPDATE of CORRISP. A customer typed,
// picked or captured from a company QR code brings its defaults and its
// invoice holder's; a vehicle brings its customer; the payment term is
// looked up through the universal search; a new date and number are
// checked against the line's receipts.
//
// The window sets the references before Inizializza and handles the
// buttons "&Memorizza", "&Annulla", "&3.Testo" and "&5.Int.Doc." itself.
#include <QPlainTextEdit>

#include "documents/core/editor/EditorDocumento.h"
#include "documents/core/editor/FrameTestataDocumento.h"
#include "documents/core/lista/PaginaLista.h"
#include "documents/core/soggetti/DefaultCliente.h"

namespace warf {

class TCambioDataNumDocForm;

class TFrameCorrispEdit2 : public TFrameTestataDocumento, public TTestataEditor {
    Q_OBJECT
public:
    explicit TFrameCorrispEdit2(QWidget* parent = nullptr);
    ~TFrameCorrispEdit2() override;

    // Set by the window before Inizializza (with SlotContesto and
    // ModuloDocumenti); not owned.
    QPointer<plat::Query> QueryCorrisp;   // the window's receipt list; its current row is the receipt edited
    bool GestioneVeicoli = false;

    // The customer and the vehicle tied last: leaving their box with the
    // same code takes nothing again.
    QString& ClienteAgganciato = CodiceClienteAgganciato;
    QString VeicoloAgganciato;
    // The header values without a control of their own (carrier, who
    // carries, port, third-party state, bank and its codes, agent), loaded
    // with the receipt and replaced by the customer's defaults.
    TValoriDefaultCliente Valori;

    // ---- operations of the window
    void Inizializza();
    void SettaPerInserimento(const QString& id) override;
    void SettaPerEditazione() override;
    void AbilitaControlli(bool abilita) override;
    void SettaFocusIniziale() override { TFrameTestataDocumento::SettaFocusIniziale(); }
    // Checks and stores the header; false after the message, nothing
    // written. A failed write of a new receipt removes it (`modo` Nuovo).
    bool Memorizza(const QString& id, TModoTestata modo) override;
    void CaricaTipiDocumento();
    void DecodificaTipoDocumento() { decodificaTipo(); }
    // The customer in the code box: its defaults by "TipoAssCliForDoc", its
    // invoice holder, the holder's defaults.
    void AgganciaCliente();
    // The vehicle in its box: its customer into the customer box, hooked.
    void AgganciaVeicolo();

    // ---- events
    void EditCodiceClienteChange();
    void TimerCodiceClienteTimer();
    // Leaving the code box: a QR text becomes the code the capture gives,
    // and a code other than the one hooked last is hooked.
    void EditCodiceClienteExit();
    void ButtonCodiceClienteClick();
    void ButtonEditaClienteClick();
    void EditCodiceVeicoloChange();
    void TimerVeicoloTimer();
    void EditCodiceVeicoloExit();
    void ButtonCodiceVeicoloClick();
    void ButtonEditaVeicoloClick();
    void TimerPagamentoTimer();
    void ButtonPagamentoClick();
    void ButtonDataDocumentoClick();
    // The dialog's check before it closes with OK: false keeps it open
    // after the message.
    bool VerificaDataNumero(TCambioDataNumDocForm& dialogo);

    // ---- hidden lists, index for index with their visible list
    QStringList ComboTipoDocCauTrasDef;
    QStringList ComboCodLuogoDiPartenza;

    // ---- controls
    QPushButton *ButtonDataDocumento, *ButtonCodiceIntestatarioFattura, *ButtonClientiConOrdini, *ButtonCodiceVeicolo,
        *ButtonEditaVeicolo, *ButtonPagamento, *ButtonLuogoDiPartenza, *ButtonRagSocDest, *ButtonIndirizzoDest,
        *ButtonCapDest, *ButtonCittaDest, *ButtonProvinciaDest, *ButtonNazioneDest, *ButtonNote, *ButtonCodiceLotteria;
    QLineEdit *EditCodiceIntestatarioFattura, *EditIndirizzoDest, *EditCapDest, *EditCittaDest, *EditProvinciaDest,
        *EditNazioneDest, *EditPagamento, *EditCodiceLotteria, *EditCodiceVeicolo, *EditKm, *EditTotale, *EditTotaleIvato;
    QPlainTextEdit *MemoRagSocDest, *MemoNote;
    QComboBox* ComboLuogoDiPartenza;
    QLabel *StaticPagamento, *StaticMarca, *StaticModello, *StaticVersione, *StaticTarga, *StaticTelaio,
        *StaticTipoMotore, *StaticInizioGaranzia;
    QWidget *PanelVeicoli, *PanelStampato;
    QTimer TimerVeicolo, TimerPagamento;

protected:
    plat::Query* ListaDocumenti() const override { return QueryCorrisp; }

private:
    void costruisci();
    void collega();
    // The destination boxes and the payment into Valori, and back.
    void leggiValori();
    void scriviValori();
    void svuotaVeicolo();
    // Whether the store writes the type's default transport causal.
    bool causaleDaScrivere(TModoTestata modo);
    bool scrivi(const QString& id, TModoTestata modo, bool conCausale);

    TEtichetteSoggetto cliente_;
    bool inUscitaVeicolo_ = false;
};

} // namespace warf
