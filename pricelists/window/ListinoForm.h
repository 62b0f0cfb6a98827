#pragma once
// The supplier price-list window: the rows of LISTINO (price-list archive)
// in a configurable grid, the current row in the detail frame, the edit
// frame for a new or locked row, and an embedded universal search page.
//
// Used three ways: opened by the host (ShowListinoFormX, modeless, owning
// its data module and context); as a picker (SettaPerRicerca, shown
// modally: OK after "Ri&torna" or a return from the search page, 8 after
// "Ritorna &mul"; the caller reads the current row of QueryListino); and
// embedded in a page of the article window with a fixed article code
// (CodiceArticoloFisso), as the list of the article's suppliers.
//
// It stands on the register pattern (TFinestraRegistro) on archive 2: a new
// row takes its ID from the generator CONTATOREIDLISTINO and is inserted at
// once with the default VAT code and unit; "Edit &X" locks the row without
// waiting; the window refuses to close while a row is being inserted or
// edited.
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <functional>

#include "framework/ui/register/ApriFinestre.h"
#include "framework/ui/register/Registro.h"

namespace warf {

class TDataModuleAzinel;
class TDataModuleWarf;
class TFrameListinoEdit1;
class TFrameListinoEdit2;
class TZynRicercheForm;

// The modal result of "Ritorna &mul".
constexpr int mrRitornaMultiplo = 8;

class TListinoForm : public TFinestraRegistro {
    Q_OBJECT
public:
    // On the caller's warehouse data module (CreateConModulo).
    explicit TListinoForm(TDataModuleBase** slotDataModule, QWidget* owner = nullptr);
    // On the caller's context, with a warehouse data module of its own
    // (Create), freed with the window.
    TListinoForm(QWidget* owner, TTabXForm** slotContesto);
    ~TListinoForm() override;

    TDataModuleWarf* DM() const;

    // ---- components
    QStackedWidget* NotebookListino;          // "Pagina 1", "Ricerche"
    QStackedWidget* NotebookListinoEdit() const { return NoteBook; }   // "Consultazione", "Inserimento"
    QTabBar* TabSetListino;
    QWidget* PanelListinoGridPagina1;
    QWidget* PanelListinoRicerche;
    TFrameListinoEdit1* FrameListinoEdit1_1;
    TFrameListinoEdit2* FrameListinoEdit2_1;
    TZynGrid* GridListino() const { return Griglia; }
    plat::Query& QueryListino = QueryLista;
    QWidget*& PanelSelezioneListino = PanelSelezione;
    QLineEdit*& EditSelezioneListino = EditSelezione;
    // The embedded universal search (nullptr when its request could not be
    // read).
    TZynRicercheForm* RicercheListino = nullptr;
    TDataModuleAzinel* ModuloAzinel = nullptr;

    // ---- state
    QString CodIvaDefault, UDMDefault;
    // Only the rows of this article code are listed; a new row starts with it.
    QString CodiceArticoloFisso;
    // On while a selection made on the search page narrows the list.
    bool SelezioneRicerche = false;
    QString CondizioneRicerche;
    bool ModoRicerca = false;                 // picker
    bool SolaLetturaListino() const { return SolaLettura; }

    // ---- picker and embedding
    void SettaPerRicerca();
    // Embedded in a page of another window: no border, the alternative
    // suppliers' heading and "&Agg. Anagrafica" shown, "Ch&iudi" (and, in a
    // modal host, "Ri&torna") run `torna`.
    void Incorpora(QWidget* pagina, bool conRitorno, std::function<void()> torna);
    bool Incorporata = false;
    std::function<void()> TornaIncorporata;
    // Reopens the list on the article (empty: every row).
    void SettaCodiceArticoloFisso(const QString& codice);
    // "&Agg. Anagrafica": what the hosting window does with the current row.
    std::function<void()> OnAggAnagrafica;

    void DisabilitaEditazione() override;
    void SettaggioInterfaccia(int modo) override;

    // ---- handlers
    void TabSetListinoChange(int scheda);
    void RicercheClick();
    void RicercheRitornaClick();
    void AnnullaSelezClick();
    void RitornaListinoClick();
    void RitornaMulClick();
    // Duplicates the current row through the duplicate dialog and opens
    // the copy in the edit page (state 2, not locked); on an empty list it
    // warns and opens nothing.
    void DuplicaClick();
    void ImportaClick();
    void AggAnagraficaClick();
    void MemorizzaClick() override;

    // The universal search request of the search page.
    static QString RichiestaRicercaListino();

protected:
    void PreparaIstruzioneLista() override;
    bool ChiediNuovoCodice(QString& codice) override;
    std::vector<std::pair<QString, QVariant>> ValoriSegnaposto() const override;
    void SettaPerInserimento(const QString& codice) override;
    void SettaPerEditazione() override;
    bool Memorizza(const QString& codice, int modo) override;
    bool keyPressed(QKeyEvent* e) override;
    void onClose(plat::CloseAction& action) override;

private:
    // Read-only by the host's choice (DisabilitaEditazione): the extra
    // commands that write say so, as Nuovo, Edit and Elimina do.
    bool RifiutaSolaLettura();
    // After a duplicate: the list reopened on the copy and the copy in the
    // edit page.
    void ModificaDuplicato(qint64 id);
    // Before the store of the unlocked copy: true when nobody holds it
    // (checked without waiting); otherwise the warning, and the edit stays.
    bool CopiaLibera();
    bool copiaSenzaBlocco_ = false;
    void Inizializzazione();
    void AggiungiColonneMancanti();
    bool ForzaOrdinamentoPerID();
    void liberaRicerche();
    bool possiedeModulo_ = false;
    TDataModuleBase** slotProprio_ = nullptr;
};

// Runs a look-up request of a lower window on a new price-list window,
// freed after: Modo "SettaPerRicerca" on the rows of the article Codice
// (every row when empty). Scelto on OK with a current row (Valori "ID",
// "CODICE", "ESTENSIONE", "CODICEFORN" and the other columns) or on
// "Ritorna &mul" (Valori["Ritorno"] "mul").
void EseguiRichiestaListino(TListinoForm* f, TRichiestaApertura& r);

// Fills the openers' registry: the picker (Finestre::Listino), the page of
// the article window (Finestre::ListinoIncorporato) and the duplicate dialog
// of the window (Finestre::DuplicaListino) and its supplier file import
// (Finestre::ImportaListino).
void RegistraAperturaListino();

// The body of ShowListinoFormX.
int ApriListinoFormX(int utente, int idFinestra);

} // namespace warf
