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
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>
#include <QTimer>

#include "documents/core/editor/EditorDocumento.h"
#include "documents/core/lista/PaginaLista.h"
#include "documents/customer_orders/header/RegoleTestataOrdC.h"
#include "platform/db/Query.h"
#include "platform/ui/Form.h"

namespace warf {

class TCambioDataNumDocForm;
class TDataModuleLert;
class TEditData;
class TTabXForm;

class TFrameOrdCEdit2 : public plat::Frame, public TTestataEditor {
    Q_OBJECT
public:
    explicit TFrameOrdCEdit2(QWidget* parent = nullptr);
    ~TFrameOrdCEdit2() override;

    // Set by the window before Inizializza; not owned.
    TTabXForm** SlotContesto = nullptr;
    TDataModuleLert* ModuloDocumenti = nullptr;
    plat::Query* QueryOrdC = nullptr;   // the window's order list; its current row is the order edited

    // The kept header values, and the customer the hook-up last ran for.
    TValoriTestataOrdC Valori;
    QString CodiceClienteAgganciato;
    // On when the module keeps the instalments itself (ModoContabScad).
    bool ModoScadenze = false;

    // ---- operations of the window
    void Inizializza();
    void SettaPerInserimento(const QString& id) override;
    void SettaPerEditazione() override;
    void AbilitaControlli(bool abilita) override;
    void SettaFocusIniziale() override;
    // Checks and stores the header; false after the message, nothing
    // written. A failed write of a new order removes it (`modo` Nuovo).
    bool Memorizza(const QString& id, TModoTestata modo) override;
    void DisabilitaPrezzi();
    void CaricaTipiDocumento();
    void DecodificaTipoDocumento();
    QString TipoSelezionato() const { return ComboTipoDoc->currentText(); }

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

    // ---- own database objects
    plat::Transaction Transazione2;   // concurrency, no wait: the checks see what others committed
    plat::Query QueryAux1;            // main transaction
    plat::Query QueryAux2;            // Transazione2

    // ---- hidden lists, index for index with their visible list
    QStringList ComboTipoDocCauTrasDef;
    QStringList ComboCodLuogoDiPartenza;

    // ---- controls
    QPushButton *ButtonMemorizza, *ButtonAnnulla, *ButtonDataNumero, *ButtonCodiceCliente, *ButtonEditaCliente,
        *ButtonTesto, *ButtonCodiceIntestatarioFattura, *ButtonScadenze, *ButtonTipoDoc, *ButtonDestinazione,
        *ButtonNote, *ButtonInfo1, *ButtonInfo2;
    QLineEdit *EditDataDocumento, *EditNDocumento, *EditID, *EditLinea, *EditCodiceCliente,
        *EditCodiceIntestatarioFattura, *EditPersonaRif, *EditTipoRichiesta, *EditIndirizzoDest, *EditCapDest,
        *EditCittaDest, *EditProvinciaDest, *EditNazioneDest, *EditInfo1, *EditInfo2, *EditAccettazione, *EditTotale;
    TEditData* EditDataConsegna;
    QPlainTextEdit *MemoRagSocDest, *MemoNote;
    QComboBox *ComboTipoDoc, *ComboLuogoDiPartenza;
    QLabel *LabelTipoDoc, *LabelSegnalazione, *LabelTotale, *StaticInfo1Descr, *StaticInfo2Descr, *ImmagineLinea;
    QLabel *StaticRagSoc, *StaticIndirizzo, *StaticCap, *StaticCitta, *StaticProv;
    QLabel *StaticRagSocInt, *StaticIndirizzoInt, *StaticCapInt, *StaticCittaInt, *StaticProvInt;
    QWidget *PanelIntestatario, *PanelInfo;
    QCheckBox *CheckNoEcommerce, *CheckStampato, *CheckGenerareNoteEsenzione;
    QTimer TimerCodiceCliente, TimerIntestFatt, TimerInfo1, TimerInfo2;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    TTabXForm* ctx() const { return SlotContesto ? *SlotContesto : nullptr; }
    QString campo(const char* nome) const;   // the current list row's column as text
    QString impostazione(const QString& nome, bool perUtente = false) const;
    QDate dataOrdine() const;
    bool leggiCliente(const QString& codice, bool intestatario, TDatiClienteOrdC& c);
    void esenzione(const TLetteraIntento& lettera, bool sovrastante);
    bool scadenzePresenti();
    void mostraScadenze();
    bool scrivi(const QString& id, TModoTestata modo);

    bool infoVisibili_ = false;
    bool stampatoModificabile_ = false;
    bool inUscita_ = false;
    TEtichetteSoggetto cliente_, intestatario_;
    // The stored values that the store compares against (edit mode).
    QString causaleMemorizzata_, tipoMemorizzato_, clienteMemorizzato_;
};

} // namespace warf
