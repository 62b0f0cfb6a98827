#pragma once
// The two frames of the session page of the instalment query window: the
// read-only view of the current session row with the page's command
// buttons (their clicks are the window's) and, for a session of a
// historicised query, the live states of the instalment; and the form that
// edits one session row and writes it back into EDITASCA.
//
// The window sets ModuloScadenze, TabX, TipoPersona (and Storico on the
// view), binds SourceEditaScad to its session query, then calls
// Inizializza once.
#include <QString>
#include <QStringList>
#include <QTimer>

#include "platform/ui/Form.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace plat {
class DataSource;
class Dataset;
}

namespace warf {

class TDataModuleScadPagF;
class TEditData;
class TGruppoScelte;
class TTabXForm;
struct TBanca;
struct TPagamento;

// The controls of an instalment row both frames show, and what they share:
// the fields the window sets, the payment types and the decoders.
class TEditaScadFrameBase : public plat::Frame {
    Q_OBJECT
public:
    explicit TEditaScadFrameBase(QWidget* parent = nullptr);

    TDataModuleScadPagF** ModuloScadenze = nullptr;
    TTabXForm** TabX = nullptr;
    // 0 customers, 1 suppliers (the edit frame takes 2 as 0 and 3 as 1).
    quint8 TipoPersona = 0;
    plat::DataSource* SourceEditaScad = nullptr;
    // The company parameter AbilitaCodPersAlternativo is "1".
    bool CodPersAlternativoAbilitato = false;

    // TIPIPAG by description: codes and descriptions in the same order.
    QStringList CodiciTipoPagamento, DescrizioniTipoPagamento;

    QLineEdit *EditCodice, *EditDataDocumento, *EditNDocumento, *EditLineaDocumento, *EditIDDocumento;
    QPushButton* ButtonCodicePersona;
    QLineEdit* EditCodicePersona;
    QLabel *StaticRagSocPersona, *StaticIndirizzoPersona, *StaticCittaPersona;
    QLabel* LabelClienteScadenzaAlternativo;
    QLineEdit* EditCodicePersonaAlternativo;
    TEditData* EditDataScadenza;
    QLineEdit *EditNRata, *EditTotRate, *EditImportoRata, *EditImportoDoc;
    QLineEdit* EditCodiceBanca;
    QPlainTextEdit* MemoDescrizioneBanca;
    QLineEdit *EditABI, *EditCAB, *EditContoCorrente, *EditCIN, *EditIBAN;
    QLineEdit* EditPagamento;
    QLabel* StaticPagamento;
    QLineEdit* EditNsBanca;
    QLabel* StaticNsBanca;
    QPlainTextEdit* MemoNote;
    TGruppoScelte* RadioTipoDocumento;  // "Fattura", "Nota di credito"
    QCheckBox* CheckEmessaRichiestaPagamento;
    TGruppoScelte* RadioPagato;  // "Da pagare", "Pagato", "Insoluto", "Insoluto pagato"
    QCheckBox* CheckRaggruppato;
    QLineEdit* EditCodiceIntRaggrupp;
    QCheckBox *CheckContabilizzato, *CheckContabInsoluto, *CheckContabPagIns;
    QLineEdit *EditIDContabilizzato, *EditIDContabInsoluto, *EditIDContabPagIns;
    QLabel* LabelIDGiroEffettoBanca;
    QLineEdit* EditIDGiroEffettoBanca;
    QTimer TimerPersona, TimerPagamento, TimerNsBanca;

    bool Clienti() const { return TipoPersona == 0 || TipoPersona == 2; }
    // The decoding the timers run (each stops its timer first).
    void DecodificaPersona();
    void DecodificaPagamento();
    void DecodificaNsBanca();
    // The alternative payer shown only when enabled, filled and a customer's.
    void EditCodicePersonaAlternativoChange();

protected:
    // TIPIPAG by description in a read transaction of its own (a failure
    // leaves the lists empty), and AbilitaCodPersAlternativo.
    void caricaComune();
    // The row's values (none without a row) in the controls both frames
    // show: the amounts formatted or as stored, the document kind and the
    // payment state `sceltaSenzaRiga` without a row.
    void mostraValori(plat::Dataset* riga, bool importiFormattati, int sceltaSenzaRiga);
    TDataModuleScadPagF* modulo() const { return ModuloScadenze ? *ModuloScadenze : nullptr; }
    QWidget* dettaglio_;  // the grid of the row's controls
};

// The read-only view of the current session row and the session commands.
class TEditaScadEdit1Frame : public TEditaScadFrameBase {
    Q_OBJECT
public:
    explicit TEditaScadEdit1Frame(QWidget* parent = nullptr);
    bool Storico = false;

    QLineEdit* EditTipoPagamento;
    QLabel* StaticTipoPagamento;
    QPushButton *ButtonEdit, *ButtonEditaBanche, *ButtonRaggruppa, *ButtonRagruppaTutto, *ButtonTuttoRichiesta,
        *ButtonTuttoPagato, *ButtonContabilizzaPagato, *ButtonSegnaInsoluto, *ButtonContabilizzaInsoluto,
        *ButtonSegnaPagInsoluto, *ButtonContabPagInsoluto, *ButtonSegnaScadPagata, *ButtonProponiNsBanca,
        *ButtonGiroEffettiBanca, *ButtonContabilizzaDistinta, *ButtonChiudi;
    QLabel* LabelTotScad;
    QWidget* PanelStatusCorrente;
    QLabel *LabelEmessaRichiestaPagamento, *LabelPagato, *LabelContabilizzato, *LabelGiroEffettoBanca;
    QTimer TimerCodice;

    void Inizializza();
    void AbilitaControlli(bool abilita);
    // "Tot. Scad.: " and the rows of the session query (its text wrapped in
    // a count, on its own database and transaction).
    void SettaTotScadenze();
    void SettaModoGiroEffetti(bool giro);
    // The current row of the session query into the controls.
    void MostraRiga();
    // History sessions: the live states of the shown instalment ("SI"/"NO";
    // empty when there is none), read in a transaction of its own.
    void TimerCodiceTimer();
};

// The form of one session row.
class TEditaScadEdit2Frame : public TEditaScadFrameBase {
    Q_OBJECT
public:
    explicit TEditaScadEdit2Frame(QWidget* parent = nullptr);

    QComboBox* ComboTipoPagamento;
    QWidget *PanelPagato, *PanelContabilizzato;
    // The posting ids (the same controls as EditIDContabilizzato...).
    QLineEdit *EditContabilizzato, *EditContabInsoluto, *EditContabPagIns;
    QPushButton *ButtonBanca, *ButtonPagamento, *ButtonNsBanca, *ButtonIBAN, *ButtonMemorizza, *ButtonAnnulla;
    QPushButton *ButtonDataScadenza, *ButtonTotRate, *ButtonImportoRata, *ButtonImportoDoc, *ButtonABI, *ButtonCAB,
        *ButtonCIN, *ButtonContoCorrente, *ButtonTipoPagamento, *ButtonNote;

    void Inizializza();
    void AbilitaControlli(bool abilita);
    // The current session row into the controls.
    void SettaPerEditazione();
    // Checks the controls in order (the first refusal told, its control
    // focused: false, nothing written) and updates the session row on the
    // context's main transaction, committed retaining. A failed update is
    // rolled back and raised as ErroreContabilita.
    bool Memorizza(const QString& sessione, const QString& codiceInterno);

    // Fills only what is still empty: description (with " Ag. " and the
    // branch), ABI, CAB, CIN.
    void AgganciaBanca(const TBanca& banca);
    // The term's description, and its payment type when none is chosen.
    void AgganciaPagamento(const TPagamento& pagamento);

    void ButtonBancaClick();
    void ButtonPagamentoClick();
    void ButtonNsBancaClick();
    void ButtonIBANClick();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // The exit checks of the codes typed (a changed bank or term decoded and
    // hooked, an unknown one told).
    void uscitaCodice(bool banca);
    void uscitaNsBanca();
    void uscitaIban();
    // The code a search of banks (or of payment terms) chose from the
    // field's text, written in the field and focused; empty when none.
    QString scegli(QLineEdit* campo, bool banca);
    QString ingressoBanca_, ingressoPagamento_;
};

// Amounts as typed in the session row: digits with a decimal comma, no
// thousands point; false for anything else.
bool LeggiImportoSessione(const QString& testo, double& valore);

} // namespace warf
