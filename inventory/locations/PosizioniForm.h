#pragma once
// The register of the storage locations (UBICAZIONI) of every warehouse: a
// location is the pair warehouse and location code, typed freely and unique
// within its warehouse. "&Nuovo" asks warehouse and code (TNPosizioniForm),
// inserts the row at once and completes its two classifications on the edit
// page; "Edit &X" locks the row on the window's no-wait transaction;
// "&Stampa" prints location labels for a range of codes of all warehouses
// (TPosizioniRangeForm) through the print engine.
//
// The register pattern keys its rows by both columns here: every lock,
// update, delete and existence check names the warehouse and the code.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "framework/ui/register/Registro.h"

namespace warf {

class TDataModuleWarf;
class TStZynStampa;

// The description of a location class shown beside its edit: every change
// of the edit empties it and restarts a 200 ms timer; when the timer fires
// and the edit is not empty, the class's DESCRIZIONE (UBICAZIONICLASS1) is
// shown, nothing when there is no such class.
class TDecodificaClasseUbicazione : public QObject {
    Q_OBJECT
public:
    TDecodificaClasseUbicazione(QLineEdit* edit, QLabel* descrizione, QObject* parent);
    TTabXForm* Contesto = nullptr;
    QTimer Timer;
    // Reads and shows the description now (what the timer does).
    void Decodifica();

private:
    QLineEdit* edit_;
    QLabel* descrizione_;
};

// The browse page: the current row, read only, and the commands.
class TPosizioniEdit1Frame : public TFrameRegistroEdit1 {
    Q_OBJECT
public:
    explicit TPosizioniEdit1Frame(QWidget* parent = nullptr);
    QLineEdit* EditMagazzino;
    QLineEdit* EditCodiceUbicazione;
    QLineEdit* EditClassificazione1;
    QLabel* StaticClassificazione1;
    QLineEdit* EditClassificazione2;
    QPushButton* ButtonStampa;
    QCheckBox* CheckEditaReport;
    TDecodificaClasseUbicazione* DecodificaClasse;

    void Inizializza(TTabXForm* ctx, plat::Dataset* lista);
    // Nuovo, Edit, Elimina, Stampa and Chiudi together.
    void AbilitaControlli(bool on) override;

private:
    void mostra();
    plat::Dataset* lista_ = nullptr;
};

// The insert and edit page: warehouse and code read only, the two
// classifications, "Class. 1" (the class search), "&Memorizza", "&Annulla".
class TPosizioniEdit2Frame : public TFrameRegistroEdit2 {
    Q_OBJECT
public:
    explicit TPosizioniEdit2Frame(QWidget* parent = nullptr);
    QLineEdit* EditMagazzino;
    QLineEdit* EditCodiceUbicazione;
    QLineEdit* EditClassificazione1;
    QLabel* StaticClassificazione1;
    QPushButton* ButtonClassificazione1;
    QPushButton* ButtonClassificazione2;
    QLineEdit* EditClassificazione2;
    TDecodificaClasseUbicazione* DecodificaClasse;
    TTabXForm* Contesto = nullptr;

    void Inizializza(TTabXForm* ctx);
    // Every edit emptied, the warehouse and code shown.
    void SettaPerInserimento(int magazzino, const QString& codice);
    // The four columns of the list's current row.
    void SettaPerEditazione(plat::Dataset& lista);
    // Stores the classifications into the row of that warehouse and code
    // (empty: NULL; a quote as "´"), committed retaining on the context's
    // transaction. On a failure the work is rolled back and, for a new
    // location (stato 1), its row deleted again; the error is shown and the
    // answer is false.
    bool Memorizza(int magazzino, const QString& codice, int stato);
    // "Class. 1": the universal search on UBICAZIONICLASS1.
    void ButtonClassificazione1Click();
    // The search request of "Class. 1".
    QString RichiestaRicercaClasse() const;
    void AbilitaControlli(bool on) override;
};

// The dialog of "&Nuovo": the warehouse (every MAGAZZINI row, the current
// warehouse preselected) and the location code. Ok is refused while no
// warehouse is chosen, the code is empty, or the warehouse already has that
// code (counted afresh in a transaction of its own).
class TNPosizioniForm : public plat::Dialog {
    Q_OBJECT
public:
    TNPosizioniForm(TTabXForm* ctx, const QString& magazzinoCorrente, QWidget* parent = nullptr);
    QComboBox* ComboMagazzino;
    QStringList CodiciMagazzino;   // the bare codes, parallel to the combo
    QLineEdit* EditCodiceUbicazione;
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;

    // The results after Ok.
    int Magazzino() const;
    QString CodiceUbicazione() const { return EditCodiceUbicazione->text(); }
    void ButtonOkClick();

private:
    TTabXForm* ctx_;
};

// The dialog of "&Stampa": the range of codes and the report type ("A4" or
// "Etichetta singola"). Ok is refused while a bound is empty or no location
// of any warehouse falls in the range.
class TPosizioniRangeForm : public plat::Dialog {
    Q_OBJECT
public:
    TPosizioniRangeForm(TTabXForm* ctx, QWidget* parent = nullptr);
    QLineEdit* EditUbicazioneInizio;
    QLineEdit* EditUbicazioneFine;
    TGruppoScelte* RadioTipoReport;
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;
    void ButtonOkClick();

private:
    TTabXForm* ctx_;
};

class TPosizioniForm : public TFinestraRegistro {
    Q_OBJECT
public:
    TPosizioniForm(TDataModuleBase** slotDataModule, QWidget* parent = nullptr);
    TDataModuleWarf* DM() const;

    TPosizioniEdit1Frame* PosizioniEditFrame1;
    TPosizioniEdit2Frame* PosizioniEditFrame2;
    TZynGrid* GridPosizioni() const { return Griglia; }
    plat::Query& QueryPosizioni() { return QueryLista; }

    // The location being created, edited or deleted.
    int MagazzinoModifica = 0;
    QString CodiceModifica;

    // "&Elimina" on an empty list asks for a location first.
    void EliminaPosizioneClick();
    // "Annulla": the lock released; a new location's row deleted again.
    void AnnullaClick() override;
    // "&Stampa": the range dialog, then the labels of the range.
    void StampaClick();
    // The print request of the labels of that range, one header per
    // location in order of warehouse and code; false when none is in the
    // range ("Nessuna ubicazione da stampare").
    bool PreparaStampa(TStZynStampa& stampa, const QString& inizio, const QString& fine, int tipoReport);

protected:
    bool ChiediNuovoCodice(QString& codice) override;
    void SettaPerInserimento(const QString& codice) override;
    void SettaPerEditazione() override;
    bool Memorizza(const QString& codice, int modo) override;
};

} // namespace warf
