#pragma once
// The header page of the customer-order editor: the user completes the
// header of an order the window has just inserted, or changes the header of
// an existing one, and stores it with one UPDATE of ORDC. It hooks a
// customer to the order (destination, carrier, freight terms, payment,
// bank, agent, causal, invoice holder and the customer's letter of
// intent), warns of the customer's other open orders and checks a new date
// and number against the line's orders. The header values without a
// control of their own are kept in Valori: the hook-up fills them, the
// store writes them back.
//
// The window sets the references before Inizializza and handles the
// buttons "&Memorizza", "&Annulla", "&3.Testo", "&4.Int.Fatt.  " and
// "Scadenze" itself.
#include <QDate>
#include <QPlainTextEdit>

#include "documents/core/editor/EditorDocumento.h"
#include "documents/core/editor/FrameTestataDocumento.h"
#include "documents/core/lista/PaginaLista.h"
#include "documents/customer_orders/header/RegoleTestataOrdC.h"

namespace warf {

class TCambioDataNumDocForm;
class TEditData;

class TFrameOrdCEdit2 : public TFrameTestataDocumento, public TTestataEditor {
    Q_OBJECT
public:
    explicit TFrameOrdCEdit2(QWidget* parent = nullptr);
    ~TFrameOrdCEdit2() override;

    // Set by the window before Inizializza (with SlotContesto and
    // ModuloDocumenti); not owned.
    QPointer<plat::Query> QueryOrdC;   // the window's order list; its current row is the order edited

    // The kept header values (the customer the hook-up last ran for:
    // CodiceClienteAgganciato).
    TValoriTestataOrdC Valori;
    // On when the module keeps the instalments itself (ModoContabScad).
    bool ModoScadenze = false;

    // ---- operations of the window
    void Inizializza();
    void SettaPerInserimento(const QString& id) override;
    void SettaPerEditazione() override;
    void AbilitaControlli(bool abilita) override;
    void SettaFocusIniziale() override { TFrameTestataDocumento::SettaFocusIniziale(); }
    // Checks and stores the header; false after the message, nothing
    // written. A failed write of a new order removes it (`modo` Nuovo).
    bool Memorizza(const QString& id, TModoTestata modo) override;
    void DisabilitaPrezzi();
    void CaricaTipiDocumento();
    void DecodificaTipoDocumento();

    // ---- customer
    // Hooks the customer in the code box (see RegoleTestataOrdC.h); the
    // questions about the invoice holder and the exemption notes are asked
    // here.
    void AgganciaCliente();
    // The customer's other open orders, when the company asks for the
    // warning; the list on Yes.
    void OrdiniInSospeso();
    void EditCodiceClienteChange();
    void TimerCodiceClienteTimer();
    // Leaving the code box: a code other than the one hooked last is hooked,
    // then the open orders are told.
    void EditCodiceClienteExit();
    void ButtonCodiceClienteClick();
    void ButtonEditaClienteClick();
    void EditCodiceIntestatarioFatturaChange();
    void TimerIntestFattTimer();

    // ---- other fields
    void ButtonDestinazioneClick();
    void ButtonNoteClick();
    void ButtonDataNumeroClick();
    // The dialog's check before it closes with OK: false keeps it open
    // after the message.
    bool VerificaDataNumero(TCambioDataNumDocForm& dialogo);
    void EditLineaChange();
    void TimerInfoTimer(int quale);
    void ButtonInfoClick(int quale);

    // ---- hidden lists, index for index with their visible list
    QStringList ComboTipoDocCauTrasDef;
    QStringList ComboCodLuogoDiPartenza;

    // ---- controls
    QPushButton *ButtonDataNumero, *ButtonCodiceIntestatarioFattura, *ButtonScadenze, *ButtonDestinazione, *ButtonNote,
        *ButtonInfo1, *ButtonInfo2;
    QLineEdit *EditCodiceIntestatarioFattura, *EditPersonaRif, *EditTipoRichiesta, *EditIndirizzoDest, *EditCapDest,
        *EditCittaDest, *EditProvinciaDest, *EditNazioneDest, *EditInfo1, *EditInfo2, *EditAccettazione, *EditTotale;
    TEditData* EditDataConsegna;
    QPlainTextEdit *MemoRagSocDest, *MemoNote;
    QComboBox* ComboLuogoDiPartenza;
    QLabel *LabelTotale, *StaticInfo1Descr, *StaticInfo2Descr;
    QLabel *StaticRagSocInt, *StaticIndirizzoInt, *StaticCapInt, *StaticCittaInt, *StaticProvInt;
    QWidget *PanelIntestatario, *PanelInfo;
    QCheckBox *CheckNoEcommerce, *CheckGenerareNoteEsenzione;
    QTimer TimerIntestFatt, TimerInfo1, TimerInfo2;

protected:
    plat::Query* ListaDocumenti() const override { return QueryOrdC; }

private:
    QDate dataOrdine() const;
    bool leggiCliente(const QString& codice, bool intestatario, TDatiClienteOrdC& c);
    void esenzione(const TLetteraIntento& lettera, bool sovrastante);
    bool scadenzePresenti();
    void mostraScadenze();
    bool scrivi(const QString& id, TModoTestata modo);

    bool infoVisibili_ = false;
    bool stampatoModificabile_ = false;
    TEtichetteSoggetto cliente_, intestatario_;
    // The stored values that the store compares against (edit mode).
    QString causaleMemorizzata_, tipoMemorizzato_, clienteMemorizzato_;
};

} // namespace warf
