#pragma once
// The configurable list control of the module's windows: a read-only grid
// over a query, a table or a memory table, with a per-user column layout
// (STOASP1), sorting by double click on the titles, the column search, the
// column settings dialog and the hand-over to the ad-hoc query tool.
#include <QColor>
#include <QPointer>
#include <QStringList>
#include <QTableView>
#include <QTimer>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "framework/ui/grid/DelegatoCelle.h"
#include "platform/data/Dataset.h"

class QMenu;
class QAction;
class QHeaderView;

namespace plat {
class Database;
class DatasetModel;
class MemTable;
class Query;
class Table;
class TableViewLink;
}

namespace warf {

// One stored row of a grid layout (a column: name, width, position, title,
// ordering, visibility, colour, origin).
struct TRigaAspettoGriglia;

class TRZynGridForm;
class TPZynGridForm;

// Platform colour values: 0x00BBGGRR, or 0x80000000 plus a system colour
// index.
QColor ColoreDaValore(qint32 valore);
constexpr qint32 clFinestra = qint32(0x80000005);
constexpr qint32 clSfondoSistema = qint32(0x80000001);
constexpr qint32 clGiallo = 0x0000FFFF;
constexpr qint32 clRosso = 0x000000FF;
constexpr qint32 ColoreSecondoOrdinamento = 11842803;  // RGB(243,180,180)
constexpr qint32 ColoreAltriOrdinamenti = 7841023;     // RGB(255,164,119)

// The refusal of a search or sort on a column that is not indexed.
QString TestoCampoNonIndicizzato();

class TZynGrid : public QTableView {
    Q_OBJECT
public:
    explicit TZynGrid(QWidget* parent = nullptr);
    ~TZynGrid() override;

    // ------------------------------------------------------ published
    QStringList SQLIniziale;
    bool TabellaPiccola = false;
    QString TabellaAspettoGriglia;        // "STOASP1" when empty
    plat::Database* DatabaseImpostazioni = nullptr;
    int Situazione() const { return situazione_ < 0 ? -situazione_ : situazione_; }
    void SetSituazione(int s) { situazione_ = s; }
    int Utente = 0;
    int TipoTabella = 0;
    int CodiceProgetto = 0;
    QString TabellaPosizioneFinestre;     // "STOPOS1" when empty
    QString TabellaAspettoGriglie;        // "SETGRID" when empty
    qint32 ColoreRecordSelezionato() const { return coloreRecordSelez_; }
    QString CampiIndicizzati;
    plat::Dataset* SorgenteDati() const { return ds_.data(); }
    void SetSorgenteDati(plat::Dataset* ds);
    bool OrderBy = true;
    std::function<void(TZynGrid&)> OnInizioRicerca, OnFineRicerca;
    plat::Table* TabellaAppoggio = nullptr;
    QStringList CampiPersonalizzati;
    QStringList CampiPersonalizzatiDecodifica;
    qint32 Colore = clFinestra;           // the grid's own colour
    // The window's own cell colour (its OnDrawDataCell): a background for
    // the cell of the model index, or an invalid colour for the column's.
    std::function<QColor(const QModelIndex&)> OnColoreCella;

    // ------------------------------------------------------ public
    QString NomeTabella;
    QString DirectoryBin;
    QString FileImpostazioniQuery;
    QString Ditta;
    QString DirectoryLavoro;
    bool AbilitaRicerca = true;
    bool AbilitaOrdinamento = true;
    bool OrdinaPerChiavePrimaria = true;
    // The primary key of `tabella` as the archive's schema declares it: the
    // order on the key needs no look-up in the catalogue for that table.
    void ChiavePrimariaNota(const QString& tabella, const QStringList& colonne)
    {
        tabellaChiaveLetta_ = tabella.trimmed().toUpper();
        chiaveLetta_ = colonne;
    }
    bool RicercaInCorso() const { return ricercaInCorso_; }
    bool AspettoInModifica() const { return aspettoInModifica_; }

    // The situation code the grid works under (negative while the user's
    // layout memory is off).
    int SituazioneInterna() const { return situazione_; }
    bool MemoriaDisabilitata() const { return memoriaDisabilitata_; }
    bool TimerRicercaAbilitato() const { return timerRicerca_; }
    bool RicercaF5Sempre() const { return ricF5Sempre_; }
    qint32 ColoreCampiIndicizzati() const { return coloreIndic_; }
    qint32 ColoreCampoOrdinamento() const { return coloreOrd_; }

    // ------------------------------------------------------ operations
    void SalvaAspettoGriglia();
    void CaricaAspettoGriglia();
    void RicercaSuCampoCorrente();
    void AnnullaOrdinamento();
    void AnnullaRicerca();
    // Whether a search narrows the rows shown: a query reopened with a
    // condition of its own, a filtered table, a memory filter.
    bool RicercaApplicata() const;
    // Runs the search of the dialog's content; false when the text was
    // refused (not a number for a number column) or the database refused
    // the query (shown in the window; the query stays closed).
    bool EseguiRicerca();
    void RicercaGenerica();
    bool FiltraRecord(const plat::Dataset::Row& riga);
    void SalvaPosizioneRicerca();
    void CaricaPosizioneRicerca();
    void ApriQuery();
    void DimezzaLarghezzaColonna();
    void PersonalizzaGriglia();
    void StampaGriglia();
    void RipristinaAspettoBase();
    void AcquisisciAspettoDa();
    // The sort by a double click on the title of a column (logical index).
    void OrdinaSuTitolo(int colonna, bool ctrl);
    // Enables the popup entries for the current state.
    void PreparaPopup();

    QString TabellaDaSQL() const;
    plat::Database* DatabaseAspetto() const;

    // The recorded sort.
    struct TCampoOrd {
        QString Campo;        // field name, upper case
        QString Espressione;  // SQL expression
        int Indice = -1;      // column position
        int Direzione = 1;    // 1 ascending, 2 descending
    };
    int ModoOrdinamento() const { return modo_; }
    const TCampoOrd& Ordinamento() const { return ord_; }
    const std::vector<TCampoOrd>& OrdinamentiMultipli() const { return multi_; }

    // Search state.
    QString CampoRicerca() const { return campoRicerca_; }
    QString UltimaCondizione() const { return ultimaCondizione_; }
    QString UltimaStringa() const { return ultimaStringa_; }
    int TipoRicerca() const { return tipoRicerca_; }
    bool UpperRicerca() const { return upper_; }
    TRZynGridForm* DialogoRicerca() const { return dialogo_; }
    QTimer* TimerRicerca() const { return timer_; }

    // Columns in display order.
    int NumeroColonne() const;
    int ColonnaInPosizione(int posizione) const;   // logical column
    int PosizioneColonna(int colonna) const;
    plat::Field* CampoColonna(int colonna) const;
    int LarghezzaColonna(int colonna) const;
    void ImpostaLarghezzaColonna(int colonna, int larghezza);
    bool ColonnaVisibile(int colonna) const { return !isColumnHidden(colonna); }
    void ImpostaColonnaVisibile(int colonna, bool visibile);
    QString TitoloColonna(int colonna) const;
    qint32 ColoreColonna(int colonna) const;
    void ImpostaColoreColonna(int colonna, qint32 colore);
    // The logical column of a field, -1 when missing.
    int ColonnaDiCampo(const QString& nome) const;
    // The title colour of a column's field (invalid: default).
    QColor ColoreTitolo(int colonna) const;
    int ColonnaSelezionata() const;
    void SelezionaColonna(int colonna);

    plat::DatasetModel* Modello() const { return model_; }
    QMenu* MenuPopup() const { return menu_; }
    QAction* Voce(const QString& caption) const;
    // Appends a separator and the grid's entries to a menu of the window,
    // which becomes the grid's popup menu.
    void ImpostaPopupMenu(QMenu* menu);
    std::function<void(QMenu&)> OnPopup;   // the window's own on-popup handler

    // The width of a column without a stored layout: what shows its title
    // and its content, at most LarghezzaMassimaDefault pixels.
    int LarghezzaDefault(int colonna) const;
    static constexpr int LarghezzaMassimaDefault = 320;

    // For the life of this object the list is read again (closed, opened)
    // for a page about to hide the grid, the rows of a document opened from
    // the list: the grid follows the rows and keeps its columns as they
    // show, and the columns' fitting, the stored layout put over them, the
    // titles' colours and the searched column of what was read wait until
    // the grid shows again (CompletaVista), or are done as the object goes
    // when the grid's page still shows. An opening of other columns, or one
    // with hidden fields or the layout memory just switched off, is shown
    // at once.
    class TVistaRinviata {
    public:
        explicit TVistaRinviata(TZynGrid* grid);
        ~TVistaRinviata();
        TVistaRinviata(const TVistaRinviata&) = delete;
        TVistaRinviata& operator=(const TVistaRinviata&) = delete;

    private:
        QPointer<TZynGrid> grid_;
    };
    // Whether the columns still wait for what a TVistaRinviata scope read.
    bool VistaInAttesa() const { return vistaInAttesa_; }
    // Brings the columns up to the list's last opening or closing (the
    // grid's show does it; a window that shows its page again without
    // being on screen calls it).
    void CompletaVista();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    friend class TRZynGridForm;
    void creaVoci(QMenu* m);
    void PrimaDiAprire(plat::Dataset& ds);
    void DopoAperto(plat::Dataset& ds);
    void leggiImpostazioni();
    void decidiOrdinamento();
    void aggiungiOrderBy(plat::Query& q);
    QStringList originiSQLIniziale();
    QStringList chiavePrimaria();
    QString espressioneCampo(plat::Field* f) const;
    QString espressioneDaRiga(const QString& campo, const QString& origine) const;
    bool campoIndicizzato(const QString& campo) const;
    void coloraTitoli();
    void applicaLarghezzeDefault();
    // The model's reset: the columns' widths (their fitting, unless the
    // layout read by the opening gives them all).
    void dopoResetModello();
    // The after-open steps on the columns (the base layout, hidden fields,
    // the stored layout, the searched column, the titles' colours).
    void applicaVistaAperta(plat::Dataset& ds);
    // Whether the model's columns are those the header shows (the same
    // fields, as many): then it keeps their widths, order and visibility.
    bool colonneComeMostrate() const;
    // The end of an opening's steps on the columns: what the opening read
    // for them is forgotten.
    void fineApertura();
    // The dataset's own columns: every one shown in field order, at its
    // default width, with the grid's colour.
    void applicaAspettoBase(bool larghezzeCalcolate = false);
    // The rows of the grid's first page: what the view shows (the window's
    // height while the grid is not shown yet) and a little more.
    int righePrimaPagina() const;
    // Whether the stored layout read by this opening gives every column of
    // the grid its width.
    bool aspettoCopreColonne() const;
    void riapriQuerySuSQLIniziale();
    bool apriRicerca(plat::Query& q);
    void rileggiCampiIndicizzatiTabella();
    void ordinaMemoria(const QStringList& campi, bool discendente);
    void applicaFiltroMemoria();
    // Whether the memory filter leaves any row of the list in view.
    bool rigaMemoriaVisibile() const;
    void fineRicerca();
    QString nomeTabAsp() const;
    QString nomeTabPos() const;
    QString nomeTabSet() const;
    QString chiaveSQL() const;
    plat::Query* query() const;
    plat::Table* tabella() const;
    plat::MemTable* memoria() const;
    void impostaDialogo(TRZynGridForm* d);
    void aggiornaTipiRicerca();
    // Search dialog handlers.
    void testoCambiato();
    bool tastoRicerca(QObject* edit, QKeyEvent* e);
    void cambiaGenerica(bool on);

    QPointer<plat::Dataset> ds_;
    std::function<void(plat::Dataset&)> primaOrig_, dopoOrig_;
    plat::DatasetModel* model_ = nullptr;
    plat::TableViewLink* link_ = nullptr;
    QMenu* menu_ = nullptr;
    QMenu* menuProprio_ = nullptr;
    QList<QAction*> voci_;
    QTimer* timer_ = nullptr;
    int situazione_ = 0;
    qint32 coloreRecordSelez_ = clSfondoSistema, coloreIndic_ = clGiallo, coloreOrd_ = clRosso;
    bool timerRicerca_ = true, ricF5Sempre_ = false, memoriaDisabilitata_ = false;
    bool ricercaInCorso_ = false, aspettoInModifica_ = false;
    int modo_ = 0;
    TCampoOrd ord_;
    std::vector<TCampoOrd> multi_;
    QString campoRicerca_, espressioneRicerca_, connettore_, ultimaCondizione_, ultimaStringa_;
    bool upper_ = true;
    int tipoRicerca_ = 0;
    int ordineRicerca_ = 1;
    TRZynGridForm* dialogo_ = nullptr;
    TPZynGridForm* dialogoImpostazioni_ = nullptr;
    bool genericaAttiva_ = false;
    void mostraDatiDiNuovo();
    QString captionDialogo_;
    bool filtroMemoria_ = false;
    std::map<int, int> larghezzeNascoste_;
    std::map<QString, qint32> coloriColonne_;
    // One opening of the dataset reads the stored layout once: the rows read
    // to choose the ordering before the open are applied after it.
    std::shared_ptr<const std::vector<TRigaAspettoGriglia>> righeApertura_;
    bool inApertura_ = false;
    // The default widths were just computed by the model's reset of this
    // opening: the base layout need not compute them again.
    bool larghezzeFresche_ = false;
    // The stored layout read before this opening covers every column: the
    // model's reset and the base layout leave the widths to it instead of
    // measuring every column's texts.
    bool larghezzeDaAspetto_ = false;
    // The dataset's field of each row of righeApertura_ (-1: none), found
    // for the rows at `campiDi_` by this opening.
    mutable const void* campiDi_ = nullptr;
    mutable std::vector<int> campiRighe_;
    QString tabellaChiaveLetta_;
    QStringList chiaveLetta_;
    // TVistaRinviata: the scopes open, whether the columns wait, whether
    // they wait for an opening (its stored layout rows) or a closing, and
    // the fields they show (the model's columns last laid out).
    int rinvioVista_ = 0;
    bool vistaInAttesa_ = false;
    bool apertaInAttesa_ = false;
    std::shared_ptr<const std::vector<TRigaAspettoGriglia>> righeInAttesa_;
    std::vector<const plat::Field*> campiMostrati_;
    // The stored layout as this grid last read it (its opening) or wrote it
    // (a store), under the table and key of `chiaveAspettoNoto_`: a store
    // compares the grid with it instead of reading the rows again, so a
    // list closed as it was opened reads and writes nothing. Forgotten by
    // every other path that changes the stored rows.
    std::shared_ptr<const std::vector<TRigaAspettoGriglia>> aspettoNoto_;
    QString chiaveAspettoNoto_;
    QString chiaveAspetto() const;
    void annotaAspetto(std::vector<TRigaAspettoGriglia> righe);
};

// Cell background of each column from the grid's column colours.
class TZynGridDelegate : public TDelegatoCelle {
public:
    explicit TZynGridDelegate(TZynGrid* grid) : TDelegatoCelle(grid), grid_(grid) {}
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    TZynGrid* grid_;
};

// ------------------------------------------------------ plain data grids
// A QTableView over a plat::DatasetModel; the layout goes to STOASP1 of
// the database given (the dataset's).
void SalvaAspettoDBGrid(QTableView* grid, plat::Database& db, int situazione, int utente, int progetto);
void CaricaAspettoDBGrid(QTableView* grid, plat::Database& db, int situazione, int utente, int progetto);
void SalvaColonneGriglia(plat::Database& db, int utente, int progetto, int situazione, QTableView* grid);
void CaricaColonneGriglia(plat::Database& db, int utente, int progetto, int situazione, QTableView* grid);
void AzzeraColonneGriglia(plat::Database& db, int utente, int progetto, int situazione, QTableView* grid);

// The field of `ds` a stored layout row names (its NOMECAMPO: the name in
// upper case, cut to 25 characters), and the column of `modello` showing
// it; -1 when the list has no such field or does not show it.
int CampoDiRigaAspetto(const plat::Dataset& ds, const QString& nomeCampo);
int ColonnaDiRigaAspetto(const plat::DatasetModel& modello, const QString& nomeCampo);
// The columns of the stored rows' fields (each: the row's POSIZIONE, the
// column) put in the order of their positions from the first place, the
// columns without a row after them: a list composed with other columns
// keeps the user's order of those it still shows.
void OrdinaColonneAspetto(QHeaderView& testata, std::vector<std::pair<int, int>> posizioni);

} // namespace warf
