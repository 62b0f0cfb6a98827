#pragma once
// The read-only detail of the journal's current registration (page
// "Consultazione"): its header, whose optional fields follow the
// registration's causal, its account and VAT movements, the squaring, the
// instalment indicator and the command buttons the journal window handles.
// The frame reads only; it follows the host's registration source and
// never moves through it itself.
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QString>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

#include "accounting/contab/DMContabF.h"
#include "framework/ui/differiti/PannelloDifferito.h"
#include "platform/db/Query.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DataSource.h"
#include "accounting/instalments/ScadPagForm.h"
#include "platform/ui/Form.h"

class QVBoxLayout;

namespace plat {
class DatasetModel;
}

namespace warf {

class TTabXForm;

// Which optional header rows a causal shows (a reset causal shows none).
struct TCampiTestata {
    bool RegIva = false, CompetenzaIva = false, NProtocollo = false, DataDoc = false, NumeroDoc = false,
         Imponibile = false, Persona = false, Pagamento = false, DescrizioneSuppl = false, Divisa = false,
         Scadenze = false;
};
TCampiTestata CampiTestataCausale(const TCausale& causale);

class TPartitaEdit1Frame : public plat::Frame {
    Q_OBJECT
public:
    explicit TPartitaEdit1Frame(QWidget* parent = nullptr);
    ~TPartitaEdit1Frame() override;

    TTabXForm** TabX = nullptr;
    TDataModuleContabF** ModuloContabile = nullptr;
    TCausale Causale;
    int TipoPersona = 0;      // 0 customer, 1 supplier
    QString CausaleBloccata;  // the causal pinned with the padlock

    // The host's registration source; set before Inizializza.
    void SettaSorgente(plat::DataSource* sorgente);
    plat::DataSource* Sorgente() const { return sorgente_; }

    // ---- header
    QWidget* PanelTestata;
    plat::DBEdit *EditDataRegistrazione, *EditNRegistrazione, *EditCausale, *EditSiglaEsercizio, *EditImporto,
        *EditCodiceInterno;
    QLineEdit *EditDescrizioneCausale, *EditEsercizio;
    // The rows a causal shows or hides (CampiTestataCausale), each with its
    // caption. A row's controls are made the first time the row is shown,
    // or earlier when code reaches one of them through its holder below;
    // until then the row stands empty and hidden in the header.
    QWidget *RigaRegIva, *RigaCompetenzaIva, *RigaNProtocollo, *RigaDataDoc, *RigaNumeroDoc, *RigaImponibile,
        *RigaPersona, *RigaPagamento, *RigaDescrSuppl, *RigaDivisa;
    TFrameDifferito<plat::DBEdit> EditTipoRegIva, EditNRegIva, EditAnnoCompLiqIva, EditMeseCompLiqIva, EditNProtocollo,
        EditDataDoc, EditNDoc, EditImponibile, EditPersona, EditPagamento, EditDescrSuppl, EditCodiceDivisa, EditCambio,
        EditLineaDocumento;
    TFrameDifferito<QLineEdit> EditRagSocPersona, EditDescrizionePagamento, EditDivisa;
    TFrameDifferito<QPushButton> ButtonPersona, ButtonConsulta, ButtonDescrSuppl;
    QToolButton *ButtonCausaleUnLock, *ButtonCausaleLock;
    QLabel* LabelCausaleLocked;

    // ---- commands
    QPushButton *ButtonNuovo, *ButtonElimina, *ButtonChiudi, *ButtonRicerche, *ButtonEdit, *ButtonGridOnOff,
        *ButtonVisualizzaDoc;
    QToolButton *ButtonAggiorna, *ButtonPrimo, *ButtonPrecedente, *ButtonSuccessivo, *ButtonUltimo;

    // ---- movements
    QPushButton *ButtonCalcolaSaldo, *ButtonMovimenti1_Partitario, *ButtonMovimenti1_PartitarioGen;
    plat::DBEdit* EditConto;
    plat::Query QueryMovimenti1, QueryMovimenti2;
    plat::DataSource SourceMovimenti1, SourceMovimenti2;
    // The grids take their models when the movements of a registration are
    // first read (AggiornaGriglieMovimenti): until then they have none and
    // show no column, as on the model of a closed query.
    QTableView *GridMovimenti1, *GridMovimenti2;

    // ---- bottom row
    QToolButton* ButtonCodiceInternoLock;
    QPushButton* ButtonTempCodiceInterno;
    QLineEdit *EditQuadratura, *EditSegnoQuadratura;
    QLabel* PanelScadenze;
    QPushButton *ButtonRitenuta, *ButtonScadenze;

    QTimer TimerCodiceInterno, TimerCausale, TimerPersona, TimerPagamento, TimerDivisa;

    // ---- operations
    void Inizializza();
    void AbilitaControlli(bool on);
    // Set by the window for a read-only profile: AbilitaControlli leaves the
    // write commands off.
    bool SolaLettura = false;
    bool AgganciaCausale(const QString& codice);
    void AggiornaGriglieMovimenti(const QString& codice);
    void CalcolaQuadratura(const QString& codice);
    void VerificaPresenzaScadenze(const QString& codice);
    // After a save: a purchase registration with its document, register,
    // person and payment term but no instalments yet gets them computed in
    // the instalment window; then the indicator follows.
    void CheckScadenze();
    // The instalment description of the current registration for the
    // instalment window: totals less the reverse-charge tax of
    // "CodIVAAcqReverse", credit note or invoice by the side of its first
    // VAT movement, the party's bank data (none for an unknown party).
    TScadPagInfo InfoScadenze(bool cliente);
    // The account of the current movement (of the VAT section when its grid
    // has the focus, else of the main section); empty, with `messaggio`
    // set, when there is no movement or it names no account.
    QString ContoMovimentoCorrente(QString& messaggio);
    // Runs a pending code or causal look-up at once.
    void EseguiTimerInSospeso();

    // ---- handlers
    void ButtonCalcolaSaldoClick();
    void ButtonDescrSupplClick();
    void ButtonConsultaClick();
    void ButtonCodiceInternoLockClick();
    void ButtonCausaleUnLockClick();
    void ButtonCausaleLockClick();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    plat::DBEdit* campoDati(const char* nome, const char* campo, QWidget* padre = nullptr);
    QLineEdit* campoTesto(const char* nome, QWidget* padre = nullptr);
    QPushButton* pulsante(const char* testo, const char* nome);
    QToolButton* strumento(const char* testo, const char* nome);
    // The Tab key's order of the header's controls made so far: the order
    // they had when the header made them all at once.
    void ordinaTabTestata();
    // What a field of the optional rows shows, read from the registration
    // while its row is not made yet.
    QString testoTestata(const TFrameDifferito<plat::DBEdit>& campo, const char* colonna) const;
    void decodificaPagamento();
    void decodificaDivisa();
    void costruisciTestata(QVBoxLayout* principale);
    void costruisciComandi(QVBoxLayout* principale);
    void costruisciMovimenti(QVBoxLayout* principale);
    void costruisciFondo(QVBoxLayout* principale);
    // The movement grids on their models, once.
    void legaGriglieMovimenti();
    void collega();
    void codiceInternoCambiato();
    void causaleCambiata();
    void personaCambiata();
    void timerCodiceInterno();
    void timerCausale();
    void timerPersona();
    QString decodifica(const QString& sql, const QVariant& codice, const QString& campo, QString* secondo = nullptr,
                       const QString& campo2 = QString());
    QString valore(const QString& campo) const;
    void bindPersona(const QString& campo);
    plat::DataSource* sorgente_ = nullptr;
    plat::DatasetModel *modello1_ = nullptr, *modello2_ = nullptr;
    int larghezzaCausale_ = 0;
};

} // namespace warf
