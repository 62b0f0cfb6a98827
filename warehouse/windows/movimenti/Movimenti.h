#pragma once
// What the stock movements window (MOVMAG) and the order movements window
// (MOVORD) share: the list page's frame with the causal filter, the
// current row's fields and the article's stock figures; the edit page's
// frame with its checks and its one update; the new movement (the header
// dialog, the row inserted at once, the edit page completing it); the
// progressive recalculation after every store and delete, each write
// under the hold of the current warehouse (refused while it is closed).
// Each window describes its table, causals and fields in a TSchemaMovimenti
// and adds
// only what is its own.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTimer>
#include <map>
#include <memory>
#include <vector>

#include "framework/ui/dialogs/EditData.h"
#include "framework/ui/register/Registro.h"

namespace warf {

class TDataModuleAzinel;
class TDataModuleWarf;
class TPresaMagazzino;
class TFinestraMovimenti;
class TInsMovimentoForm;
struct TRichiestaApertura;

// A field of a movement after the article, as both frames show it.
struct TCampoMovimento {
    enum Tipo { Testo, Codice, Decimale, Intero, Data };
    QString Colonna;
    QString Etichetta;
    Tipo Genere = Testo;         // Testo: a quote is stored as "´"; Codice: as typed
    int Lunghezza = 0;           // the editor's limit (0: the column's)
    bool SolaLettura = false;    // shown in the edit frame, never stored
    bool Caricato = true;        // false: the edit frame neither loads nor stores it
};

// How a movement window differs from its twin.
struct TSchemaMovimenti {
    QString Tabella;             // MOVMAG, MOVORD
    QString Generatore;          // IDMOVMAGCOUNTER, IDMOVORDCOUNTER
    QString TabellaCausali;      // CAUMAG1, CAUORD
    QString Titolo;
    QString ParametroCausale;    // the user parameter of the causal filter
    int LunghezzaNomeOperazione = 30;
    // Which button copies the current row's header into the dialog: "Nuovo
    // &Movim." in the stock window, "Nuova &Operaz." in the order window.
    bool CopiaConNuovoMovimento = true;
    // The fields after the article, in the order of the frames and of the
    // number checks.
    std::vector<TCampoMovimento> Campi;
    // The check boxes stored as "1" / "0": column and caption.
    std::vector<std::pair<QString, QString>> Spunte;
};

// A causal as the windows know it: description, person kind, and the
// multiplier of the stock on hand (stock causals only).
struct TCausaleMov {
    QString Descrizione;
    QString Persona;
    QString MovimentaQPresente;
};

// The list page's frame: causal filter, the current row's fields (read
// only), the person's and agent's names and the article's description and
// stock figures in the current warehouse and opening, decoded 400 ms after
// the row changed.
class TFrameMovimentiEdit1 : public TFrameRegistroEdit1 {
    Q_OBJECT
public:
    TFrameMovimentiEdit1(const TSchemaMovimenti& schema, QWidget* parent = nullptr);
    QComboBox* ComboCausale;               // the filter: empty, then the causals
    QStringList CodiciFiltro;              // the codes at the combo's positions
    QPushButton* ButtonNuovoMovim;
    QPushButton* ButtonEditaArticolo;
    QPushButton* ButtonRicerche;
    QPushButton* ButtonPersona;
    std::map<QString, QLineEdit*> Campi;   // by column ("PERSONA" for the person code)
    QLineEdit* EditDescrizioneArticolo;
    QLineEdit* EditNomePersona;
    QLineEdit* EditNomeAgente;
    // "Q. Presente", "Q. Acquistata", "Q. Venduta", "Q. Altri Carichi",
    // "Q. Altri Scarichi", "Pr. Acq. Netto", by PROGMAG / ANAMAG column.
    std::map<QString, QLineEdit*> Giacenze;
    std::map<QString, QCheckBox*> Spunte;
    QTimer TimerDecodifica;
    // A code kept as the filter even when it is no longer a causal (the
    // list then shows nothing until another entry is chosen).
    QString Filtro;

    void Inizializza(TFinestraMovimenti* finestra);
    QString CausaleFiltro() const { return Filtro; }
    void AbilitaControlli(bool on) override;
    // Disables the buttons that change movements, for good.
    void DisabilitaEditazione();
    // The current row shown; the decoded names follow on the timer.
    void Mostra();
    void DecodificaOra();

private:
    TFinestraMovimenti* f_ = nullptr;
    bool disabilitata_ = false;
};

// The edit page's frame.
class TFrameMovimentiEdit2 : public TFrameRegistroEdit2 {
    Q_OBJECT
public:
    TFrameMovimentiEdit2(const TSchemaMovimenti& schema, QWidget* parent = nullptr);
    QLineEdit* EditCausale;                // read only
    TEditData* EditData;
    QLineEdit* EditNomeOperazione;
    QPushButton* ButtonPersona;
    QLineEdit* EditCodicePersona;
    QLineEdit* EditNomePersona;
    QLineEdit* EditCodiceArticolo;
    QLineEdit* EditEstensione;
    QLineEdit* EditDescrizioneArticolo;
    QPushButton* ButtonEditaArticolo;
    // The fields after the article, by column; the first is the quantity.
    std::map<QString, QLineEdit*> Editori;
    QLineEdit* EditQuantita;
    QLineEdit* EditPrezzo;
    QLineEdit* EditNomeAgente;
    std::map<QString, QCheckBox*> Spunte;
    QTimer TimerDecodifica;

    QLineEdit* Editore(const QString& colonna) const;
    void Inizializza(TFinestraMovimenti* finestra);
    // Empties every field, then shows the header of the new row.
    void SettaPerInserimento(const QString& id);
    void SettaPerEditazione();
    // Checks and stores the fields into the row; recalculates the article
    // now on the movement and, when it changed, the one it had before.
    bool Memorizza(const QString& id, int modo);
    void DecodificaOra();
    // "Edita Articolo &Y": the article window on the typed article.
    void EditaArticoloClick();

    // The causal of the row being edited and the article it had when the
    // edit began.
    QString Causale, TipoPersona, ArticoloIniziale, EstensioneIniziale;

private:
    void caricaDaRiga(plat::Dataset& ds);
    void personaDaCausale();
    const TSchemaMovimenti& schema_;
    TFinestraMovimenti* f_ = nullptr;
};

// The search page's criteria of both movement windows.
std::vector<TCriterioRicerca> CriteriRicercaMovimenti();

// The window both movement registers are.
class TFinestraMovimenti : public TFinestraRegistro {
    Q_OBJECT
public:
    TFinestraMovimenti(TDataModuleBase** slotDataModule, TSchemaMovimenti schema, QWidget* parent = nullptr);
    ~TFinestraMovimenti() override;
    TDataModuleWarf* DM() const;
    const TSchemaMovimenti Schema;

    TFrameMovimentiEdit1* FrameEdit1 = nullptr;
    TFrameMovimentiEdit2* FrameEdit2 = nullptr;
    // The search page ("Ricerche"): the register's search frame.
    TFrameRicercheRegistro* FrameMovRicerche = nullptr;
    // The company-hooks module of the window (outside supplier search and
    // name decoding), reachable through the data module while the window
    // lives.
    TDataModuleAzinel* ModuloAzinel = nullptr;

    // The causals by code, read at start.
    std::map<QString, TCausaleMov> Causali;
    QString PersonaCausale(const QString& codice) const;
    QString DescrizioneCausale(const QString& codice) const;

    // A new movement: the header dialog (with the current row's header when
    // `copiaIntestazione`), then the row inserted and the edit page.
    void Nuovo(bool copiaIntestazione);
    // "Nuova &Operaz." and "Nuovo &Movim.".
    void NuovaOperazioneClick() { Nuovo(!Schema.CopiaConNuovoMovimento); }
    void NuovoMovimentoClick() { Nuovo(Schema.CopiaConNuovoMovimento); }
    // "Edita Articolo &Y": the article window in edit mode on the row's
    // article, then the list again on the same movement.
    void EditaArticoloClick();
    void DisabilitaEditazione() override;
    // Recalculates an article's progressive row in the current warehouse
    // and opening, up to today; the message on failure; false then.
    bool Ricalcola(const QString& articolo, const QString& estensione);

    // Look-ups through the registry of openers; true when a row was chosen
    // (its columns in r.Valori). A supplier is searched through the outside
    // hook 1 when the company keeps its accounts inside (ModoContabScad not
    // "1") and the hook is on.
    bool Cerca(const QString& finestra, TRichiestaApertura& r, QWidget* padre);
    bool CercaFornitore(QString& codice, QWidget* padre);
    // The name of a customer ("C") or supplier (any other kind; hook 2 when
    // on), of an agent, or the description of an article: empty when not
    // found.
    QString NomePersona(const QString& tipo, const QString& codice);
    QString NomeAgente(const QString& codice);

protected:
    void PreparaIstruzioneLista() override;
    bool ChiediNuovoCodice(QString& codice) override;
    bool InserisciSegnaposto(const QString&) override { return true; }
    void SettaPerInserimento(const QString& codice) override { FrameEdit2->SettaPerInserimento(codice); }
    void SettaPerEditazione() override { FrameEdit2->SettaPerEditazione(); }
    bool Memorizza(const QString& codice, int modo) override { return FrameEdit2->Memorizza(codice, modo); }
    // The delete is refused with the message while a closing holds the
    // warehouse; the hold taken for it lasts until the delete and the
    // recalculation are over (released once control is back to the event
    // loop, whatever the delete's outcome).
    bool VerificaEliminazione(const QVariantList& chiave) override;
    void EliminaCollegati(plat::Database& db, plat::Transaction& tr, const QVariantList& chiave) override;
    void DopoEliminazione(const QVariantList& chiave) override;
    void onClose(plat::CloseAction& action) override;

    // The frames, the causals and the list: called by the window's own
    // constructor once its frames exist.
    void InizializzaMovimenti(TFrameMovimentiEdit1* f1, TFrameMovimentiEdit2* f2);
    // The window's header dialog, its causal preselected.
    virtual std::unique_ptr<TInsMovimentoForm> CreaDialogo() = 0;
    // After the article of a deleted movement was recalculated (`ok` its
    // answer).
    virtual void DopoRicalcoloEliminazione(const QString& articolo, const QString& estensione, bool ok) {}

    QString articoloEliminato_, estensioneEliminata_;

public:
    // The hold of the current warehouse for a write of this window, or
    // nullptr after the refusal's message.
    std::unique_ptr<TPresaMagazzino> PresaMagazzino();

private:
    std::unique_ptr<TPresaMagazzino> presaEliminazione_;
    void caricaCausali();
    bool copiaIntestazione_ = false;
};

// The text of a field as the frames show it: dates "dd/MM/yyyy", numbers
// with the decimal comma, empty for NULL.
QString TestoCampoMovimento(plat::Dataset& ds, const QString& colonna);

} // namespace warf
