#pragma once
// The stock movements register (MOVMAG) of the current warehouse: browse,
// create, correct and delete movements by hand. Every store and delete
// recalculates the progressive row of the articles concerned, so that
// PROGMAG follows the movements.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTimer>
#include <map>

#include "framework/ui/dialogs/EditData.h"
#include "framework/ui/register/Registro.h"

namespace warf {

class TDataModuleWarf;
struct TRichiestaApertura;
class TMovMagForm;

// A causal as the window knows it: its description and person kind.
struct TCausaleMov {
    QString Descrizione;
    QString Persona;
};

// The list page's frame: the current row's fields (read only), the causal
// filter and the buttons.
class TFrameMovMagEdit1 : public TFrameRegistroEdit1 {
    Q_OBJECT
public:
    explicit TFrameMovMagEdit1(QWidget* parent = nullptr);
    QComboBox* ComboCausale;               // the filter: empty, then "code - description"
    QStringList CodiciFiltro;              // the codes at the combo's positions
    QPushButton* ButtonNuovoMovim;
    QPushButton* ButtonEditaArticolo;
    QPushButton* ButtonPersona;
    std::map<QString, QLineEdit*> Campi;   // by column
    QLineEdit* EditDescrizioneArticolo;
    QLineEdit* EditNomePersona;
    QCheckBox* CheckMovInValuta;
    QCheckBox* CheckDifettoso;
    QTimer TimerDecodifica;

    void Inizializza(TMovMagForm* finestra);
    QString CausaleFiltro() const { return CodiciFiltro.value(ComboCausale->currentIndex()); }
    void AbilitaControlli(bool on) override;
    // Disables the buttons that change movements, for good.
    void DisabilitaEditazione();
    // The current row shown; the decoded names follow on the timer.
    void Mostra();
    void DecodificaOra();

private:
    TMovMagForm* f_ = nullptr;
    bool disabilitata_ = false;
};

// The edit page's frame.
class TFrameMovMagEdit2 : public TFrameRegistroEdit2 {
    Q_OBJECT
public:
    explicit TFrameMovMagEdit2(QWidget* parent = nullptr);
    QLineEdit* EditCausale;                // read only: "code - description"
    TEditData* EditData;
    QLineEdit* EditNomeOperazione;
    QPushButton* ButtonPersona;
    QLineEdit* EditCodicePersona;
    QLineEdit* EditNomePersona;
    QLineEdit* EditCodiceArticolo;
    QLineEdit* EditEstensione;
    QLineEdit* EditDescrizioneArticolo;
    QLineEdit* EditQuantita;
    QLineEdit* EditPrezzo;
    QLineEdit* EditCodiceValuta;
    QLineEdit* EditCambio;
    QLineEdit* EditPercOneri;
    QLineEdit* EditPrezzoAcquisto;
    QLineEdit* EditAgente;
    QLineEdit* EditSconto;
    QLineEdit* EditSeriale;
    QLineEdit* EditSubMag;
    QLineEdit* EditRifLineaDoc;
    QLineEdit* EditRifDataDoc;
    QLineEdit* EditRifNumDoc;
    QLineEdit* EditDataRegistrazione;
    QCheckBox* CheckMovInValuta;
    QCheckBox* CheckDifettoso;
    QTimer TimerDecodifica;

    void Inizializza(TMovMagForm* finestra);
    // Empties every field, then shows the header of the new row.
    void SettaPerInserimento(const QString& id);
    void SettaPerEditazione();
    // Checks and stores the fields into the row; recalculates the article
    // now on the movement and, when it changed, the one it had before.
    bool Memorizza(const QString& id, int modo);
    void DecodificaOra();

    // The causal of the row being edited and the article it had when the
    // edit began.
    QString Causale, TipoPersona, ArticoloIniziale, EstensioneIniziale;

private:
    void caricaDaRiga(plat::Dataset& ds);
    void personaDaCausale();
    // Picks a row in the look-up window of the name; true when one was chosen.
    bool cerca(const QString& finestra, TRichiestaApertura& r);
    TMovMagForm* f_ = nullptr;
};

// Whether a user profile may change stock movements: up to 100, or any
// profile whose number ends in 9 (the others browse only).
bool ProfiloModificaMovimenti(int profilo);

class TMovMagForm : public TFinestraRegistro {
    Q_OBJECT
public:
    explicit TMovMagForm(TDataModuleBase** slotDataModule, QWidget* parent = nullptr);
    ~TMovMagForm() override;
    TDataModuleWarf* DM() const;

    TFrameMovMagEdit1* FrameMovMagEdit1_1;
    TFrameMovMagEdit2* FrameMovMagEdit2_1;
    TZynGrid* GridMovMag() const { return Griglia; }

    // The causals by code, and the load and unload codes, read at start.
    std::map<QString, TCausaleMov> Causali;
    QStringList CausaliCarico, CausaliScarico;
    QString PersonaCausale(const QString& codice) const;
    QString DescrizioneCausale(const QString& codice) const;

    // "Nuova &Operaz." (empty header) and "Nuovo &Movim." (the current
    // row's header).
    void NuovaOperazioneClick();
    void NuovoMovimentoClick();
    // "Edita Articolo &Y": the article window in edit mode on the row's
    // article, then the list again on the same movement.
    void EditaArticoloClick();
    void DisabilitaEditazione() override;
    // Recalculates an article's progressive row in the current warehouse
    // and opening, up to today; the message on failure.
    void Ricalcola(const QString& articolo, const QString& estensione);
    // The row's background: load and unload causals.
    QColor ColoreCella(const QModelIndex& i) const;

protected:
    void PreparaIstruzioneLista() override;
    bool ChiediNuovoCodice(QString& codice) override;
    bool InserisciSegnaposto(const QString&) override { return true; }
    void SettaPerInserimento(const QString& codice) override { FrameMovMagEdit2_1->SettaPerInserimento(codice); }
    void SettaPerEditazione() override { FrameMovMagEdit2_1->SettaPerEditazione(); }
    bool Memorizza(const QString& codice, int modo) override { return FrameMovMagEdit2_1->Memorizza(codice, modo); }
    void EliminaCollegati(plat::Database& db, plat::Transaction& tr, const QVariantList& chiave) override;
    void DopoEliminazione(const QVariantList& chiave) override;
    void onClose(plat::CloseAction& action) override;

private:
    void caricaCausali();
    bool copiaIntestazione_ = false;
    QString articoloEliminato_, estensioneEliminata_;
};

} // namespace warf
