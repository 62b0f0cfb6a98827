#pragma once
// The entry page of the journal ("Inserimento"): the registration being
// created or changed. The header shows the fields its causal asks for; the
// movements are typed into two grids (the main section and the VAT
// section) over in-memory tables, with the running balance below them.
// "&Memorizza" and "&Annulla" are handled by the journal window, which
// calls Memorizza to check and store the page.
//
// The window gives the frame its context, its accounting module and its
// list of registrations (SourcePNota), then calls Inizializza once and, for
// each insert or edit, SettaPerInserimento or SettaPerEditazione followed
// by AbilitaControlli(true). The frame owns neither the module nor the
// context.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QTableView>
#include <QTimer>

#include "accounting/contab/DMContabF.h"
#include "platform/data/MemTable.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/Form.h"

namespace warf {

class TEditData;
class TModelloGriglia;
class TTabXForm;

class TPartitaEdit2Frame : public plat::Frame {
    Q_OBJECT
public:
    explicit TPartitaEdit2Frame(QWidget* parent = nullptr);
    ~TPartitaEdit2Frame() override;

    TTabXForm** TabX = nullptr;
    TDataModuleContabF** ModuloContabile = nullptr;
    // The journal's registrations; SettaPerEditazione loads its current
    // row. When the window leaves it unset, the frame uses the list of the
    // journal window it sits in.
    plat::DataSource* SourcePNota = nullptr;

    // ---- state
    TCausale Causale;                 // the hooked causal; Codice empty when none
    quint8 TipoPersona = 0;           // 0 customer, 1 supplier
    QString SegnoPrimoMovimento;      // side of the first main-section movement
    QString NoteRegistrazione;        // the whole supplementary description (PNOTA.NOTE)
    QString CausaleIniziale, PersonaIniziale;  // the texts when the edits took the focus
    QString ContoErarioIvaAcquisti, ContoErarioIvaVendite;
    QString CodiceInterno;            // the registration on the page

    // ---- header
    QWidget* PanelTestata;
    QLineEdit *EditDataRegistrazione, *EditNRegistrazione;
    QPushButton* ButtonDataNRegistrazione;
    QLineEdit *EditCausale, *EditDescrizioneCausale;
    QPushButton* ButtonCausale;
    QLineEdit* EditEsercizio;
    QPushButton* ButtonEsercizio;
    QLineEdit *EditTipoRegIva, *EditNRegIva;
    QPushButton* ButtonRegIva;
    QLineEdit* EditNProtocollo;
    QPushButton* ButtonNProtocollo;
    TEditData* EditDataDoc;
    QPushButton* ButtonDataDoc;
    QLineEdit* EditNDoc;
    QPushButton* ButtonNDoc;
    QLineEdit* EditImporto;
    QPushButton* ButtonImporto;
    QLineEdit* EditImponibile;
    QPushButton* ButtonImponibile;
    QLineEdit *EditPersona, *EditRagSocPersona;
    QPushButton *ButtonPersona, *ButtonEdita;
    QLineEdit *EditPagamento, *EditDescrizionePagamento;
    QPushButton* ButtonPagamento;
    QLineEdit* EditDescrSuppl;
    QPushButton* ButtonDescrSuppl;
    QComboBox* ComboDivisa;
    // Hidden, parallel to ComboDivisa: the currency codes and rates.
    QComboBox *ComboCodDivisa, *ComboCambioDivisa;
    QPushButton* ButtonDivisa;
    QLineEdit* EditCambio;
    QPushButton* ButtonCambio;
    QLabel* LabelCompLiqIva;
    QPushButton *ButtonAnnoCompLiqIva, *ButtonMeseCompLiqIva;
    QLineEdit *EditAnnoCompLiqIva, *EditMeseCompLiqIva;
    QLineEdit* EditCodiceInterno;

    // ---- movements
    QWidget *PanelMovimenti, *PanelMostraMovimenti;
    QPushButton* ButtonMostraMovimenti;
    QPushButton* ButtonCalcolaSaldo;
    plat::MemTable TabMovimenti1, TabMovimenti2;
    plat::DataSource SourceMovimenti1, SourceMovimenti2;
    TModelloGriglia *ModelloMovimenti1 = nullptr, *ModelloMovimenti2 = nullptr;
    QTableView *GridMovimenti1, *GridMovimenti2;
    plat::DBEdit* EditConto;  // hidden: the main grid's account under the cursor
    QLineEdit *EditQuadratura, *EditSegnoQuadratura;

    QPushButton *ButtonMemorizza, *ButtonAnnulla;

    QTimer TimerPersona, TimerPagamento;

    // ---- called by the journal window
    void Inizializza();
    void AbilitaControlli(bool on);
    // Prepares the page for the registration whose header row the window
    // has just inserted.
    void SettaPerInserimento(const QString& codiceInterno);
    // Loads the current row of SourcePNota.
    void SettaPerEditazione();
    // Checks and stores the page into the registration (mode 1 inserting,
    // 2 editing): true when stored; false after a message; raises when a
    // write fails.
    bool Memorizza(const QString& codiceInterno, int modalita);

    // ---- operations
    // Replaces the registration's movements with the non-empty grid rows.
    bool SalvaMovimenti(const QString& codiceInterno);
    // Hooks the causal and lays out the header for it (an unknown one, or
    // none, shows no optional field); true when found.
    bool AgganciaCausale(const QString& codice);
    void CaricaGriglie(const QString& codiceInterno);
    void AggiungiMovimentiSuGriglie(const TMovimenti& movimenti);
    // The non-empty rows of the main grid, then of the VAT grid, in order;
    // the grids' current rows stay.
    void OttieniMovimentiDaGriglie(TMovimenti& movimenti);
    void AgganciaContoMovimenti1(const QString& codice, bool proponiSegno);
    void AgganciaContoMovimenti2(const QString& codice);
    void AgganciaCodIva(const QString& codice);
    void AggiornaImposta();
    void ModificaImposta();
    void AggiornaQuadratura(const TQuadratura& quadratura);
    void AgganciaPagamento();
    void CheckRitAcc();
    // A row of a movement table with every field empty or zero.
    static bool RigaVuota(plat::Dataset& tabella);
    // Runs the pending person and payment look-ups at once.
    void EseguiTimerInSospeso();

    // ---- handlers
    void ButtonDataNRegistrazioneClick();
    void ButtonCausaleClick();
    void EditCausaleEnter();
    void EditCausaleExit();
    void EditCausaleKeyUp(int key);
    void ButtonRegIvaClick();
    void ButtonNProtocolloClick();
    void ButtonImponibileClick();
    void ButtonPersonaClick();
    void ButtonEditaClick();
    void EditPersonaChange();
    void TimerPersonaTimer();
    void EditPersonaEnter();
    void EditPersonaExit();
    void EditPersonaKeyUp(int key);
    void ButtonPagamentoClick();
    void EditPagamentoChange();
    void TimerPagamentoTimer();
    void ButtonDescrSupplClick();
    void ComboDivisaSelect();
    void ButtonAnnoCompLiqIvaClick();
    void ButtonMeseCompLiqIvaClick();
    void ButtonMostraMovimentiClick();
    void ButtonCalcolaSaldoClick();
    void EditContoChange();
    // Leaving a column of the grid's current row; an empty name stands for
    // the grid's current column.
    void GridMovimenti1ColExit(const QString& colonna = QString());
    // Run by the save on the column under the cursor too, where a row whose
    // tax was set by hand keeps it without a warning.
    void GridMovimenti2ColExit(const QString& colonna = QString());
    // Keys released on the grids (F3, F4, F7, Enter, Ctrl+Tab).
    void GridMovimenti1KeyUp(int key, Qt::KeyboardModifiers modificatori = Qt::NoModifier);
    void GridMovimenti2KeyUp(int key, Qt::KeyboardModifiers modificatori = Qt::NoModifier);
    void TabMovimenti1BeforePost();
    void TabMovimenti1AfterPost();
    void TabMovimenti2AfterPost();
    void TabMovimenti1AfterDelete();
    void TabMovimenti2AfterDelete();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void costruisci();
    void apriTabelle();
    void collega();
    void pulisciTestata();
    void mostraPannelli();
    void ricalcolaQuadratura();
    void mostraNomePersona();
    void mostraDescrizionePagamento();
    void cambioPersona();
    void impostaDataPagamentoRitenuta(const QString& id, const QDate& dataPagamento, const QDate& dataRegistrazione);
    // The grid column's field name, empty when none.
    QString colonnaCorrente(QTableView* griglia) const;
    // A first row on an empty table that is not inserting.
    static void primaRiga(plat::MemTable& tabella);
    bool inserimentoOppureRighe(plat::MemTable& tabella) const;
    TDataModuleContabF& modulo() const { return **ModuloContabile; }
    TTabXForm& contesto() const { return **TabX; }
    QString colonna1_, colonna2_;  // the grids' current columns, for ColExit
    bool riempimento_ = false;     // the frame itself is filling the tables
    bool salvataggio_ = false;     // the save is completing the current columns
};

} // namespace warf
