/*
 * Two master and detail halves share one pattern here: a query and its data source feed a grid, a
 * read-only viewer frame (Edit1) and an editor frame (Edit2), with a bar of buttons to drive them.
 * The materials half depends on the steps half. The current step's ID sits in a hidden edit, and a
 * timer stands between a change of that ID and the loading of the step's materials. The page
 * object owns the queries, sources, timer and editing states, and the frames receive what they
 * need from it.
 */
#pragma once
// Page 2 "Lavorazioni" of the article register: the processing steps of
// the current article and the materials of each step, with their viewers,
// editors and button bars, and the steps taken from the predecessor chain.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTimer>

#include "platform/db/Query.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/Form.h"

namespace warf {

class TMagForm;
class TDataModuleWarf;

// Shows the current step through data-bound controls, so its content follows the data source given
// to Inizializza. It has no button of its own, which is why AbilitaControlli does nothing.
class TFrameMagDistLavEdit1 : public plat::Frame {
    Q_OBJECT
public:
    explicit TFrameMagDistLavEdit1(QWidget* parent = nullptr);
    void Inizializza(plat::DataSource* sorgente);
    void AbilitaControlli(bool) {}
    plat::DBEdit* EditLavorazione;
    plat::DBMemo *MemoDescrizione, *MemoNote, *MemoUtensili;
    plat::DBCheckBox* CheckFine;
};

// Edits a step in plain widgets that are not bound to the data source: what the user types stays
// in them until Memorizza is called, and moving the dataset does not change it by itself.
class TFrameMagDistLavEdit2 : public plat::Frame {
    Q_OBJECT
public:
    explicit TFrameMagDistLavEdit2(QWidget* parent = nullptr);
    // Starts null and the inline Inizializza does not fill it, so it has to be assigned
    // separately, like the source below.
    TDataModuleWarf* DM = nullptr;
    plat::DataSource* SourceDistLav = nullptr;
    void Inizializza() {}
    // Switches only the lookup button; the text fields and the other two buttons keep their own
    // state.
    void AbilitaControlli(bool on) { ButtonLavorazione->setEnabled(on); }
    void SettaPerInserimento(const QString& id);
    void SettaPerEditazione();
    bool Memorizza(const QString& id, int stato);
    void ButtonLavorazioneClick();
    QLineEdit* EditLavorazione;
    QPlainTextEdit *MemoDescrizione, *MemoNote, *MemoUtensili;
    QCheckBox* CheckFine;
    QPushButton *ButtonLavorazione, *ButtonNote, *ButtonUtensili;
    QTimer TimerLavorazione;
};

class TFrameMagDistArtEdit1 : public plat::Frame {
    Q_OBJECT
public:
    explicit TFrameMagDistArtEdit1(QWidget* parent = nullptr);
    void Inizializza(plat::DataSource* sorgente);
    void AbilitaControlli(bool) {}
    plat::DBEdit *EditCodiceComponente, *EditEstensioneCodiceComp, *EditQuantita, *StaticDescrizione1, *EditPercScarto;
};

// Counterpart of TFrameMagDistLavEdit2 for a material. A material is addressed by the step's ID
// together with its sequence, so both are passed where the step editor takes the ID alone.
class TFrameMagDistArtEdit2 : public plat::Frame {
    Q_OBJECT
public:
    explicit TFrameMagDistArtEdit2(QWidget* parent = nullptr);
    TDataModuleWarf* DM = nullptr;
    plat::DataSource* SourceDistArt = nullptr;
    void Inizializza() {}
    void AbilitaControlli(bool on) { ButtonComponente->setEnabled(on); }
    void SettaPerInserimento(const QString& id, const QString& sequenza);
    void SettaPerEditazione();
    bool Memorizza(const QString& id, const QString& sequenza, int stato);
    // The material chosen by the universal search (the article's own bill
    // rows, or any article with "TipoArtDistLav" "A"): code, extension,
    // quantity; false when nothing was chosen.
    bool AgganciaComponente(const QString& codice, const QString& estensione);
    QLineEdit *EditCodiceComponente, *EditEstensioneCodiceComp, *EditQuantita, *EditPercScarto;
    QLabel* StaticDescrizione1;
    QPushButton *ButtonComponente, *ButtonQuantita, *ButtonPercScarto;
    QTimer TimerComponente;
};

// Common base of the two button bars. The derived constructors supply the button lists and the
// title, since there is no default constructor here.
class TFrameMagLavorazPulsanti : public plat::Frame {
    Q_OBJECT
public:
    TFrameMagLavorazPulsanti(const QStringList& lista, const QStringList& salva, const QString& titolo, QWidget* parent);
    void AbilitaControlli(bool on);
    void AbilitaControlli2(bool editazione);
    void DisabilitaEditazione();
    // QList::at does no growing and returns no null for a bad index, so i must be from 0 to the
    // number of buttons minus 1.
    QPushButton* Pulsante(int i) const { return pulsanti_.at(i); }
    QLabel* Label2;
    bool SolaLettura = false;

protected:
    QList<QPushButton*> pulsanti_, lista_, salva_;
};

// "&1. Nuovo" .. "&7. Azzera tutto".
class TFrameMagLavorazPulsanti1 : public TFrameMagLavorazPulsanti {
    Q_OBJECT
public:
    explicit TFrameMagLavorazPulsanti1(QWidget* parent = nullptr);
    // Named access to the buttons, beside the access by index offered by Pulsante.
    QPushButton *ButtonNuovoDistLav, *ButtonEditDistLav, *ButtonEliminaDistLav, *ButtonComponentiDistLav,
        *ButtonMemorizzaDistLav, *ButtonAnnullaDistLav, *ButtonAzzeraTutto;
};

class TFrameMagLavorazPulsanti2 : public TFrameMagLavorazPulsanti {
    Q_OBJECT
public:
    explicit TFrameMagLavorazPulsanti2(QWidget* parent = nullptr);
    void Inizializza(bool articoliCollegati);
    QPushButton *ButtonNuovoDistArt, *ButtonEditDistArt, *ButtonEliminaDistArt, *ButtonComponentiDistArt,
        *ButtonRiportaTuttoDistArt, *ButtonMemorizzaDistArt, *ButtonAnnullaDistArt, *ButtonAzzeraTutto,
        *ButtonVaiAllArticolo;
};

class TPaginaLavorazioni : public QWidget {
    Q_OBJECT
public:
    // creaDaCatena is built by the caller and so exists before the page does.
    TPaginaLavorazioni(TMagForm* mag, QWidget* parent, QPushButton* creaDaCatena);
    ~TPaginaLavorazioni() override;
    void Inizializza();
    // Closes the page's datasets while the article window is still whole
    // (its first step of destruction): the component grid's layout is saved
    // now, and the hooks are disarmed, so that no later close (the data
    // module's end, the members' destruction) reaches a window being freed.
    void ChiudiDati();
    TMagForm* Mag;

    QLabel *StaticCodice1, *StaticEstensione1, *StaticDescrizione1;
    QPushButton *ButtonCreaLavCatene, *ButtonProponiPrec, *ButtonChiudiLavoraz;
    TFrameMagLavorazPulsanti1* FrameMagLavorazPulsanti1_1;
    TFrameMagLavorazPulsanti2* FrameMagLavorazPulsanti2_1;
    QTableView *GridDistLav, *GridDistArt;
    QStackedWidget *NotebookDistLavEdit, *NotebookDistArtEdit;
    TFrameMagDistLavEdit1* FrameMagDistLavEdit1_1;
    TFrameMagDistLavEdit2* FrameMagDistLavEdit2_1;
    TFrameMagDistArtEdit1* FrameMagDistArtEdit1_1;
    TFrameMagDistArtEdit2* FrameMagDistArtEdit2_1;
    // Held by value, so they are destroyed in reverse order of declaration: the timer, then the
    // sources, then the queries. All of this happens before the QWidget base destructor deletes
    // the child widgets.
    plat::Query QueryDistLav, QueryDistArt;
    plat::DataSource SourceDistLav, SourceDistArt;
    QLineEdit* EditIDDistLav;   // hidden: the current step's ID
    QTimer TimerIDDistLav;
    // How many times the materials were loaded (the timer fired).
    int CaricamentiMateriali = 0;

    // Steps and materials each have their own editing state, and both start at 0.
    int StatoDistLav = 0, StatoDistArt = 0;
    // Kept as text, the form in which the editor frames take the ID and the sequence.
    QString IDDistLavCorrente, SequenzaDistArt;

    void PaginaMostrata();
    void DisabilitaEditazione();
    void EditIDDistLavChange();
    void TimerIDDistLavTimer();
    void SettaggioInterfacciaDistLav(int stato);
    void SettaggioInterfacciaDistArt(int stato);
    void ButtonNuovoDistLavClick();
    void ButtonEditDistLavClick();
    void ButtonMemorizzaDistLavClick();
    void ButtonAnnullaDistLavClick();
    void ButtonEliminaDistLavClick();
    void ButtonRinumeraDistLavClick();
    void ButtonAzzeraTuttoDistLavClick();
    void ButtonNuovoDistArtClick();
    void ButtonEditDistArtClick();
    void ButtonMemorizzaDistArtClick();
    void ButtonAnnullaDistArtClick();
    void ButtonEliminaDistArtClick();
    void ButtonRinumeraDistArtClick();
    void ButtonRiportaTuttoDistArtClick();
    void ButtonAzzeraTuttoDistArtClick();
    void ButtonVaiAllArticoloClick();
    void ButtonCreaLavCateneClick();
    void ButtonProponiPrecClick();
    void ButtonChiudiLavorazClick();

    QString Codice() const;
    QString Estensione() const;
    QString IDStep() const;

private:
    // Both arguments may be left out: a null QVariant and -1 are values that no real ID or row
    // position has. apriMateriali follows the same convention with a sequence.
    void apriPassi(const QVariant& id = QVariant(), int riga = -1);
    void apriMateriali(const QVariant& sequenza = QVariant(), int riga = -1);
    QString prossimaSequenza(const QString& id);
    // The query, statement and field name all come from the caller, so the routine is tied to
    // neither the steps nor the materials.
    bool rinumera(plat::Query& q, const QString& sql, const QString& campo);
};

} // namespace warf
