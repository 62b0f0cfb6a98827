#pragma once
// The document types (TIPIDOC): the register window that browses, creates,
// edits and deletes them, and the picker the change-line dialogs and the
// order list open to choose a type of one line ("Selezione" page).
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTimer>
#include <map>

#include "framework/ui/register/Registro.h"

namespace warf {

class TDataModuleLert;
class TTabXForm;

// The 21 electronic-invoice kinds: caption and stored FATTURANOTACREDITO.
const QStringList& VociFatturaElettronica();
const QStringList& CodiciFatturaElettronica();

// The description look-ups of the two frames: accounts and accounting
// causals through the company hooks (8, 29) when "ModoContabScad" is not "1"
// and the hook is on, else the archive; stock causals, the linked type, the
// linked person and the kind of a line from the archive. Empty when not
// found.
class TDecodificheTipiDoc {
public:
    TDecodificheTipiDoc(TTabXForm* ctx, TDataModuleLert* dm) : ctx_(ctx), dm_(dm) {}
    QString Conto(const QString& codice) const;
    QString Causale(const QString& codice) const;
    QString CausaleMagazzino(const QString& codice) const;
    QString TipoDocumento(const QString& codice) const;
    QString Persona(const QString& tipoCollegato, const QString& codice) const;
    QString TipoLinea(const QString& linea) const;

private:
    TTabXForm* ctx_;
    TDataModuleLert* dm_;
};

// One account line of the posting settings: side, account, description.
struct TRigaContoTipoDoc {
    QPushButton* Pulsante = nullptr;
    QLineEdit* EditDA = nullptr;
    QLineEdit* EditConto = nullptr;
    QLabel* LabelDescrizione = nullptr;
    QTimer* Timer = nullptr;
};

// The browse frame: every column of the current type, read only.
class TFrameTipiDocEdit1 : public TFrameRegistroEdit1 {
    Q_OBJECT
public:
    explicit TFrameTipiDocEdit1(QWidget* parent = nullptr);
    void Inizializza(TTabXForm* ctx, TDataModuleLert* dm, plat::Query* lista);
    // Shows the current row of the list.
    void Mostra();
    std::map<QString, QLineEdit*> Campi;    // column -> read-only box
    std::map<QString, QLabel*> Descrizioni; // column -> decoded description
    TGruppoScelte* RadioFatturaElettronica = nullptr;
    QPlainTextEdit* MemoTestoMail = nullptr;

private:
    TTabXForm* ctx_ = nullptr;
    TDataModuleLert* dm_ = nullptr;
    plat::Query* lista_ = nullptr;
    QStringList trasportiCodici_, trasportiTesti_;
};

// The insert/edit frame: plain controls, look-ups, checks and one update.
class TFrameTipiDocEdit2 : public TFrameRegistroEdit2 {
    Q_OBJECT
public:
    explicit TFrameTipiDocEdit2(QWidget* parent = nullptr);
    void Inizializza(TTabXForm* ctx, TDataModuleLert* dm, plat::Query* lista);
    void SettaPerInserimento(const QString& codice);
    void SettaPerEditazione();
    bool Memorizza(const QString& codice, int modo);
    void AbilitaControlli(bool on) override;

    QLineEdit* EditTipoDoc;
    QComboBox* ComboLinea;
    QLineEdit* EditDescrizione;
    TGruppoScelte* RadioFatturaElettronica;
    QPushButton* ButtonCausaleContab;
    QLineEdit* EditCausaleContab;
    QLabel* LabelCausaleContab;
    std::vector<TRigaContoTipoDoc> Conti;   // bank, transport, packing, art. 15 (+), (-), withholding, discount
    QComboBox* ComboCauTrasp;
    TGruppoScelte* RadioTipoContabIncasso;
    QPushButton* ButtonCausaleGiro;
    QLineEdit* EditCausaleGiro;
    QLabel* LabelCausaleGiro;
    QLineEdit* EditDescrizioneGiro;
    QCheckBox* CheckAutoNDoc;
    QLineEdit* EditSeparatoreNumData;
    QCheckBox* CheckAutoDataDoc;
    QLineEdit* EditSeparatoreDataScad;
    QCheckBox* CheckAutoDataScad;
    QPushButton* ButtonCauMag;
    QLineEdit* EditCauMag;
    QLabel* LabelCauMag;
    QPushButton* ButtonCauPreMag;
    QLineEdit* EditCauPreMag;
    QLabel* LabelCauPreMag;
    QWidget* PanelCollegato;
    QLineEdit* EditTipoDocColl;
    QLabel* LabelTipoDocColl;
    QLineEdit* EditCodicePersColl;
    QLabel* LabelPersColl;
    TGruppoScelte* RadioFattAccDiff;
    TGruppoScelte* RadioCliFor;
    QCheckBox* CheckDaFatturare;
    QCheckBox* CheckAttivo;
    QWidget* PanelConsentiModificaQ;
    QCheckBox* CheckConsentiModificaQ;
    QCheckBox* CheckRettifica;
    QComboBox* ComboNrReport;
    QLineEdit* EditInfo1;
    QCheckBox* CheckAbilitaFoto;
    QLineEdit* EditOggettoMail;
    QPlainTextEdit* MemoTestoMail;
    TGruppoScelte* RadioOpzDestEmitt;

    QTimer TimerLinea, TimerConsentiModificaQ, TimerCausaleContab, TimerCausaleGiro, TimerCauMag, TimerCauPreMag,
        TimerTipoDocColl, TimerPersColl;

    // The stock-causal search (CAUMAG1, situations 125/126) on the field.
    void RicercaCausaleMagazzino(QLineEdit* campo);

private:
    void lineaCambiata();
    void ricercaCausaleContabile(QLineEdit* campo);
    void ricercaConto(QLineEdit* campo);
    void normalizzaConto(QLineEdit* campo);
    TTabXForm* ctx_ = nullptr;
    TDataModuleLert* dm_ = nullptr;
    plat::Query* lista_ = nullptr;
    QStringList trasportiCodici_;
};

class TTipiDocForm : public TFinestraRegistro {
    Q_OBJECT
public:
    // The window on the documents data module's cell; creates the
    // company-hook data module when the documents data module has none.
    TTipiDocForm(QWidget* owner, TDataModuleLert** slotModulo);
    ~TTipiDocForm() override;

    // Picker mode for the line (all types when empty): page "Selezione".
    void SettaPerSelezione(const QString& linea);
    bool Selezione = false;
    QString LineaSelezione;

    QStackedWidget* NotebookTipiDoc;        // "Pagina 1", "Selezione"
    QWidget* PaginaSelezione;
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;
    TFrameTipiDocEdit1* FrameTipiDocEdit1;
    TFrameTipiDocEdit2* FrameTipiDocEdit2;

    void ButtonOkClick();
    // The name of the visible outer page.
    QString PaginaEsterna() const;

protected:
    void PreparaIstruzioneLista() override;
    bool ChiediNuovoCodice(QString& codice) override;
    void SettaPerInserimento(const QString& codice) override;
    void SettaPerEditazione() override;
    bool Memorizza(const QString& codice, int modo) override;
    void onClose(plat::CloseAction& action) override;

private:
    void mostraPagina(int pagina);
    TDataModuleLert** slotModulo_;
    bool creatoAzinel_ = false;
    QWidget* pagina1_;
};

} // namespace warf
