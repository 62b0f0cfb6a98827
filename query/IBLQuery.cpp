/*
 * Builds the query window and runs it modally, normally over a connection of its own. The launch
 * functions pass defaults down to LanciaQueryNomeExport, which opens the connection, the table and
 * the form. costruisci turns the table's fields into definition rows in TabIntTmp and creates the
 * engine, which runs them into TabRispTmp. The window then swaps between a definition page and an
 * answer page, and GridRisposta's visibility tells which is current. Edits are posted before a
 * run, and dialogoAperto_ keeps the end of a dialog from starting a new one. Printing takes the
 * same answer, or its one-record view.
 */
#include "query/IBLQuery.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

#include "framework/context/TabXForm.h"
#include "framework/db/Semafori.h"
#include "query/Storico.h"
#include "framework/ui/grid/ApriQueryTool.h"
#include "framework/ui/grid/PZynGrid.h"
#include "framework/util/Cartelle.h"
#include "platform/db/Database.h"
#include "platform/db/IdleEnd.h"
#include "platform/db/Table.h"
#include "platform/ini/IniFile.h"
#include "platform/siblings/SiblingLibrary.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/Messages.h"
#include "query/IBAgg.h"
#include "query/DialoghiQuery.h"
#include "query/print/StampaTesto.h"
#include "query/print/TitSt.h"

namespace warf {

namespace {

const QString kBloccata = QStringLiteral("Attenzione: operazione non possibile, la Query è bloccata!");
// Stands for a folder that is not configured: the launch functions fall back on it, and
// CartellaProgrammaStampa replaces it with the current folder.
const QString kWindows = QStringLiteral("C:\\WINDOWS");
constexpr int rpAnteprima = 512;   // the print mode: preview

QStringList parametriLettura()
{
    // An answer only reads: nothing a typed condition or a calculated
    // column calls can write. Read committed, it holds back no collection
    // of what others change while the user scrolls it; the rows fetched
    // stay as they were read.
    return plat::readOnlyCommittedParams();
}

// The window's widgets shown and hidden by `cambi` (a page for another),
// laid out once with all of them in place: each widget shown would lay the
// window out at once, and its grids take the sizes of the pages between.
void cambiaPagina(QWidget* finestra, const std::function<void()>& cambi)
{
    // Without a layout, or inside a change that has already switched it off, the changes simply
    // run; whoever switched it off switches it on again.
    QLayout* l = finestra->layout();
    if (!l || !l->isEnabled()) {
        cambi();
        return;
    }
    l->setEnabled(false);
    cambi();
    l->setEnabled(true);
    // Lays the page out at once instead of at the next event, so a caller can read the final sizes
    // straight after the change.
    l->activate();
}

QPushButton* bottone(QWidget* parent, QLayout* l, const QString& testo, const char* nome)
{
    auto* b = new QPushButton(testo, parent);
    b->setObjectName(QString::fromLatin1(nome));
    l->addWidget(b);
    return b;
}

} // namespace

// Besides being a path this is a mark for "no particular file": FileImpostazioni turns it into the
// file in the program folder.
QString PercorsoIniPredefinito() { return QStringLiteral("c:\\windows\\qorvine.ini"); }

// Chooses the file in the ini_log_err subfolder when that folder exists, whether or not the file
// does, and the default mark otherwise.
void PercorsoIniQuery(const QString& cartellaProgramma, QString& percorso)
{
    const QString cartella = QDir(cartellaProgramma).filePath(QStringLiteral("ini_log_err"));
    percorso = QDir(cartella).exists() ? QDir(cartella).filePath(QStringLiteral("qorvine.ini")) : PercorsoIniPredefinito();
}

// Gives the file really opened. With no ini_log_err folder, PercorsoIniQuery yields the default
// mark and this function qorvine.ini beside the program; other paths come back unchanged.
QString FileImpostazioni(const QString& percorso)
{
    if (percorso.compare(PercorsoIniPredefinito(), Qt::CaseInsensitive) == 0)
        return QDir(plat::programFolder()).filePath(QStringLiteral("qorvine.ini"));
    return percorso;
}

// User 0 means no user: costruisci then creates no tabX_, and parameters go to the ini file.
TIBLQueryForm::TIBLQueryForm(QWidget* owner, plat::Table& tabella, const QString& binDir, const QString& workDir,
                             const QString& ditta, plat::Database& database)
    : TIBLQueryForm(owner, tabella, binDir, workDir, ditta, database, 0)
{
}

// One database serves both as the work database (history tables) and as the data database
// (answer).
TIBLQueryForm::TIBLQueryForm(QWidget* owner, plat::Table& tabella, const QString& binDir, const QString& workDir,
                             const QString& ditta, plat::Database& database, int utente)
    : TIBLQueryForm(owner, tabella, binDir, workDir, ditta, database, database, utente)
{
}

// The other constructors end here. The table and both databases are kept by address and must
// outlive the window.
TIBLQueryForm::TIBLQueryForm(QWidget* owner, plat::Table& tabella, const QString& binDir, const QString& workDir,
                             const QString& ditta, plat::Database& dbLavoro, plat::Database& dbDati, int utente)
    : plat::Form(owner), BinDir(binDir), WorkDir(workDir), Company(ditta)
{
    costruisci(tabella, dbLavoro, dbDati, utente);
}

TIBLQueryForm::~TIBLQueryForm()
{
    // An exception leaving a destructor would end the program, so a failed release is dropped.
    try {
        LiberaSemaforoQuerySuccessive();
    } catch (const std::exception&) {
    }
    semaforo_.reset();
    // A transaction still open here is ended by force, since the connection may be closed soon
    // after the window goes.
    for (plat::Transaction* t : {storico_.get(), catena_.get()})
        if (t && t->inTransaction()) t->forceEnd();
    TabRispTmp.close();
    // The engine is a child of this window, but it holds pointers to TabIntTmp and to the
    // transactions, which are members. Left to Qt it would be deleted after them, so it goes
    // first.
    delete motore_;
    motore_ = nullptr;
}

namespace {

// The definition grid: the rows in the colour of their kind, and the
// condition of a field row typed in place; every other cell, and the
// condition of a join, link, lock or chain row, can only change through a
// command.
class TModelloDefinizione : public TModelloModificabile {
public:
    TModelloDefinizione(plat::Dataset* ds, QObject* parent) : TModelloModificabile(ds, parent)
    {
        // The column rule; flags() adds the row rule, and a cell must pass both to be editable.
        CampiModificabili = {QStringLiteral("CONDIZIONE")};
    }
    // Gives -1 without a dataset, which is no kind of row: such a row is neither editable nor
    // coloured.
    int mostra(int riga) const
    {
        plat::Dataset* ds = dataset();
        return ds ? ds->rowValue(riga, ds->fieldIndex(QStringLiteral("Mostra"))).toInt() : -1;
    }
    Qt::ItemFlags flags(const QModelIndex& i) const override
    {
        Qt::ItemFlags f = TModelloModificabile::flags(i);
        // Takes the edit flag away from joins, links, blocks and chain rows, whose Condizione
        // holds data of the row kind and not a typed condition.
        if (i.isValid() && !ERigaCampo(mostra(i.row()))) f &= ~Qt::ItemIsEditable;
        return f;
    }
    QVariant data(const QModelIndex& i, int role) const override
    {
        // Only the two colour roles are decided here; texts and alignment stay with the base
        // model.
        if (!i.isValid() || (role != Qt::BackgroundRole && role != Qt::ForegroundRole))
            return TModelloModificabile::data(i, role);
        QColor sfondo;
        switch (mostra(i.row())) {
        case mqMostrato: sfondo = QApplication::palette().color(QPalette::Highlight).lighter(160); break;
        case mqLeftJoin: case mqRightJoin: sfondo = QColor(Qt::red); break;
        case mqLink: sfondo = QColor(Qt::yellow); break;
        case mqBlocco: case mqCatena: sfondo = QColor(Qt::magenta); break;
        case mqPrimoBlocco: sfondo = QColor(Qt::cyan); break;
        case mqGrigio: sfondo = QColor(Qt::gray); break;
        // Kinds without a colour, such as the hidden rows (0), keep the colours of the base model.
        default: return TModelloModificabile::data(i, role);
        }
        // The text is black on the coloured rows whatever the desktop palette, as these
        // backgrounds do not follow a dark one.
        return role == Qt::BackgroundRole ? QVariant(sfondo) : QVariant(QColor(Qt::black));
    }
};

// A condition typed in its cell holds at most what the row keeps.
class TEditorCondizione : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& o, const QModelIndex& i) const override
    {
        QWidget* w = QStyledItemDelegate::createEditor(parent, o, i);
        auto* m = qobject_cast<const plat::DatasetModel*>(i.model());
        // The limit is the size of the field behind the column. A field of size 0 sets none, and
        // an editor that is not a line edit is left as it is.
        if (auto* e = qobject_cast<QLineEdit*>(w); e && m && m->fieldAt(i.column()) && m->fieldAt(i.column())->size() > 0)
            e->setMaxLength(m->fieldAt(i.column())->size());
        return w;
    }
};

} // namespace

// Sets the window up in an order the later steps rely on: transactions, then the columns of the
// memory tables, then the engine that is given both, then the definition rows, and last the
// controls, whose model reads the finished columns.
void TIBLQueryForm::costruisci(plat::Table& tabella, plat::Database& dbLavoro, plat::Database& dbDati, int utente)
{
    setWindowFlag(Qt::Window);
    setObjectName(QStringLiteral("TIBLQueryForm"));
    resize(640, 650);
    setCentredOnScreen(true);
    setFont(QFont(QStringLiteral("Tahoma")));
    // The window gets the chance to take F3 to F12 in keyPressed before the focused grid does.
    setKeyPreview(true);
    tabella_ = &tabella;
    dbLavoro_ = &dbLavoro;
    dbDati_ = &dbDati;
    NumeroUtente = utente;
    NomeTabella = tabella.tableName();
    setCaption(QStringLiteral("Query - Ditta: ") + Company);

    // The answer reads in a transaction of its own, started with "read".
    lettura_ = std::make_unique<plat::Transaction>(dbDati_);
    // The parameters are set before anything starts the transaction, as they take effect only at
    // its start.
    lettura_->params = parametriLettura();
    TabStoInt = QString::fromLatin1(kTabStoInt);
    TabStoAsp = QString::fromLatin1(kTabStoAsp);
    // With nowait a write that meets a row held by another user fails at once instead of freezing
    // the window.
    const QStringList scrittura{QStringLiteral("write"), QStringLiteral("read_committed"), QStringLiteral("rec_version"),
                                QStringLiteral("nowait")};
    storico_ = std::make_unique<plat::Transaction>(dbLavoro_);
    storico_->params = scrittura;
    // Same parameters as storico_, but on the data database; the two are separate connections when
    // the caller gives two.
    catena_ = std::make_unique<plat::Transaction>(dbDati_);
    catena_->params = scrittura;
    // Open between two uses they would hold back the engine's collection
    // for as long as the tool stays open: each ends once its use is done.
    plat::setEndWhenIdle(*storico_);
    plat::setEndWhenIdle(*catena_);

    // Marks the changes that follow as the window's own and not the user's; it is taken back once
    // the rows are filled.
    AggiornamentoInterno = true;
    TabIntTmp.close();
    TabRecTmp.close();
    TabRecTmp.clearFields();
    TabRecTmp.addField(QStringLiteral("NomeCampo"), plat::FieldType::Text, 40);
    TabRecTmp.addField(QStringLiteral("Dato"), plat::FieldType::Text, 100);
    TabAspRTmp.clearFields();
    TabAspRTmp.addField(QStringLiteral("NCampo"), plat::FieldType::SmallInt);
    TabAspRTmp.addField(QStringLiteral("NomeCampo"), plat::FieldType::Text, 40);
    TabAspRTmp.addField(QStringLiteral("Dim"), plat::FieldType::SmallInt);
    TabAspRTmp.addField(QStringLiteral("Vis"), plat::FieldType::SmallInt);
    TabAspRTmp.addField(QStringLiteral("Pos"), plat::FieldType::SmallInt);
    TabAspRTmp.addField(QStringLiteral("Raggruppa"), plat::FieldType::SmallInt);
    TabAspRTmp.open();
    // The columns must exist before the engine receives the table and before it is opened.
    TIBFQuerForm::DefinisciTabIntTmp(TabIntTmp);
    motore_ = new TIBFQuerForm(this, QString(), BinDir, Company, 0, WorkDir, DirectoryLavoro, &tabella, NomeTabella,
                               &TabIntTmp, dbLavoro_, dbDati_, NumeroUtente);
    motore_->setWindowFlag(Qt::Dialog);
    // The engine only borrows these two: they stay owned by the window, whose destructor deletes
    // the engine while they still exist.
    motore_->TransazioneLettura = lettura_.get();
    motore_->TransazioneStorico = storico_.get();
    TabIntTmp.open();
    // The definition rows come from the table's fields, so it has to be open; a table the caller
    // had already opened is used as it is.
    if (!tabella.active()) tabella.open();
    TIBFQuerForm::RiempiTabIntTmp(TabIntTmp, tabella);
    AggiornamentoInterno = false;

    costruisciControlli();

    // With a user number the parameters come from that user's context instead of the ini file. The
    // user is set before the two folders are read and entered under QRV.
    if (NumeroUtente != 0) {
        tabX_ = std::make_unique<TTabXForm>(nullptr, 0);
        tabX_->SetUserPerNum(NumeroUtente);
        const QString u = QString::number(NumeroUtente);
        tabX_->Inserisci(QStringLiteral("QRV"), QStringLiteral("Archivio"), QString(),
                         tabX_->CaricaParametro(QStringLiteral("Archivio")), QString(), QString(), QString(), QString(), u);
        tabX_->Inserisci(QStringLiteral("QRV"), QStringLiteral("TempDir"), QString(),
                         tabX_->CaricaParametro(QStringLiteral("Directory tabelle temporanee")), QString(), QString(),
                         QString(), QString(), u);
    }
}

void TIBLQueryForm::costruisciControlli()
{
    auto* l = new QVBoxLayout(this);

    PanelComandi = new QWidget(this);
    PanelComandi->setObjectName(QStringLiteral("PanelComandi"));
    auto* lc = new QHBoxLayout(PanelComandi);
    lc->setContentsMargins(2, 2, 2, 2);
    ButtonEsegui = bottone(PanelComandi, lc, QStringLiteral("&Esegui Query"), "ButtonEsegui");
    ButtonSelTutto = bottone(PanelComandi, lc, QStringLiteral("&Seleziona Tutto"), "ButtonSelTutto");
    ButtonDeselTutto = bottone(PanelComandi, lc, QStringLiteral("&Deselez. Tutto"), "ButtonDeselTutto");
    ButtonAggiungiTabella = bottone(PanelComandi, lc, QStringLiteral("&Aggiungi tabella"), "ButtonAggiungiTabella");
    ButtonEliminaTabella = bottone(PanelComandi, lc, QStringLiteral("E&limina tabella "), "ButtonEliminaTabella");
    ButtonElabAvanzate = bottone(PanelComandi, lc, QStringLiteral("Elab. a&vanzate"), "ButtonElabAvanzate");
    ButtonCount = bottone(PanelComandi, lc, QStringLiteral("COUNT"), "ButtonCount");
    ButtonSum = bottone(PanelComandi, lc, QStringLiteral("SUM"), "ButtonSum");
    ButtonChiudi = bottone(PanelComandi, lc, QStringLiteral("&Chiudi"), "ButtonChiudi");
    LabelF11 = new QLabel(QStringLiteral("F11 Prec."), PanelComandi);
    LabelF11->setObjectName(QStringLiteral("LabelF11"));
    LabelF12 = new QLabel(QStringLiteral("F12 Succ."), PanelComandi);
    LabelF12->setObjectName(QStringLiteral("LabelF12"));
    lc->addWidget(LabelF11);
    lc->addWidget(LabelF12);
    // The chain hints start hidden.
    LabelF11->setVisible(false);
    LabelF12->setVisible(false);
    l->addWidget(PanelComandi);

    ToolbarRisposta = new QWidget(this);
    ToolbarRisposta->setObjectName(QStringLiteral("ToolbarRisposta"));
    auto* lt = new QHBoxLayout(ToolbarRisposta);
    lt->setContentsMargins(2, 2, 2, 2);
    ButtonNRec = bottone(ToolbarRisposta, lt, QStringLiteral("N.Rec."), "ButtonNRec");
    ButtonFont = bottone(ToolbarRisposta, lt, QStringLiteral("Aa"), "ButtonFont");
    ButtonFlip = bottone(ToolbarRisposta, lt, QStringLiteral("\u21c4"), "ButtonFlip");
    ButtonSomma = bottone(ToolbarRisposta, lt, QStringLiteral("So&mma"), "ButtonSomma");
    ButtonOrdTot = bottone(ToolbarRisposta, lt, QStringLiteral("&Ord./Tot."), "ButtonOrdTot");
    ButtonGrafico = bottone(ToolbarRisposta, lt, QStringLiteral("&Grafico"), "ButtonGrafico");
    ButtonStampa = bottone(ToolbarRisposta, lt, QStringLiteral("&Stampa"), "ButtonStampa");
    ButtonEsporta = bottone(ToolbarRisposta, lt, QStringLiteral("&Esporta"), "ButtonEsporta");
    ButtonRitorna = bottone(ToolbarRisposta, lt, QStringLiteral("&Ritorna a Query"), "ButtonRitorna");
    ButtonChiudiRisposta = bottone(ToolbarRisposta, lt, QStringLiteral("&Chiudi"), "ButtonChiudiRisposta");
    ButtonChiudiRisposta->setVisible(false);
    lt->addStretch();
    l->addWidget(ToolbarRisposta);

    GridDefinizione = new QTableView(this);
    GridDefinizione->setObjectName(QStringLiteral("GridDefinizione"));
    modelloDef_ = new TModelloDefinizione(&TabIntTmp, GridDefinizione);
    // Hidden in the grid only: the number stays in the rows and gives them their order in the
    // definition.
    TabIntTmp.fieldByName(QStringLiteral("Numero")).visible = false;
    TabIntTmp.fieldByName(QStringLiteral("Nome")).displayWidth = 21;
    TabIntTmp.fieldByName(QStringLiteral("Nome")).readOnly = true;
    TabIntTmp.fieldByName(QStringLiteral("Mostra")).displayLabel = QStringLiteral("M");
    TabIntTmp.fieldByName(QStringLiteral("Mostra")).displayWidth = 1;
    TabIntTmp.fieldByName(QStringLiteral("Mostra")).readOnly = true;
    TabIntTmp.fieldByName(QStringLiteral("Condizione")).displayWidth = 32;
    // The widths, titles and read-only marks were set on the fields after the model was created,
    // so it has to read them again before the grid is bound to it.
    modelloDef_->refreshColumns();
    {
        plat::TableViewLink* link = plat::bindTableView(GridDefinizione, modelloDef_);
        for (int c = 0; c < modelloDef_->columnCount(); ++c)
            GridDefinizione->setColumnWidth(c, link->fittingWidth(c, 320));
    }
    // Puts the length limit of the field on the condition editor.
    GridDefinizione->setItemDelegate(new TEditorCondizione(GridDefinizione));
    // A condition is typed into its cell (a double click toggles the row).
    GridDefinizione->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed |
                                     QAbstractItemView::SelectedClicked);
    GridDefinizione->horizontalHeader()->setStretchLastSection(true);
    GridDefinizione->setContextMenuPolicy(Qt::CustomContextMenu);
    l->addWidget(GridDefinizione, 1);

    GridRisposta = new QTableView(this);
    GridRisposta->setObjectName(QStringLiteral("GridRisposta"));
    // Headers that measure their titles and row numbers again only when
    // they change, not at every layout of the page (clickable and
    // highlighting their sections, as a table's own).
    auto* numeri = new plat::RowNumberHeader(GridRisposta);
    numeri->setSectionsClickable(true);
    numeri->setHighlightSections(true);
    GridRisposta->setVerticalHeader(numeri);
    GridRisposta->setHorizontalHeader(new plat::ColumnTitleHeader(GridRisposta));
    // The model is bound to the answer while that is still closed; its columns appear with the
    // model reset when a query is opened.
    modelloRisp_ = new plat::DatasetModel(&TabRispTmp, GridRisposta);
    plat::TableViewLink* linkRisposta = plat::bindTableView(GridRisposta, modelloRisp_);
    // Each column as wide as its display width (characters), or as its
    // title and texts when it has none; a value shows on one line.
    connect(modelloRisp_, &QAbstractItemModel::modelReset, GridRisposta,
            [this, linkRisposta, mostrato = aspettoRispostaMostrato_] {
        // The answer's own columns (not the one-record view's, nor a
        // dataset going away with the window).
        if (modelloRisp_->dataset() == &TabRispTmp) *mostrato = aspettoRisposta();
        const QFontMetrics fm(GridRisposta->font());
        for (int c = 0; c < modelloRisp_->columnCount(); ++c) {
            // A column with a display width gets that many average characters, at most 100, plus
            // 12 pixels: width 10 with characters of 6 pixels gives 72. Width 0 means none was
            // set, and the column is measured by its title and texts.
            const plat::Field* f = modelloRisp_->fieldAt(c);
            const int w = f && f->displayWidth > 0 ? std::min(f->displayWidth, 100) * fm.averageCharWidth() + 12
                                                   : linkRisposta->fittingWidth(c, 320);
            GridRisposta->setColumnWidth(c, w);
        }
    });
    GridRisposta->setWordWrap(false);
    // A title longer than its column shows its beginning.
    GridRisposta->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    GridRisposta->setContextMenuPolicy(Qt::CustomContextMenu);
    // The window starts on the definition page; PaginaRisposta reads the page from this very
    // setting.
    GridRisposta->setVisible(false);
    l->addWidget(GridRisposta, 1);

    LegendaRisposta = new QWidget(this);
    LegendaRisposta->setObjectName(QStringLiteral("LegendaRisposta"));
    auto* ll = new QHBoxLayout(LegendaRisposta);
    ll->setContentsMargins(2, 0, 2, 0);
    for (const char* t : {"F3: elimina campo", "F4: aspetto base", "F5: raggruppa cifre"})
        ll->addWidget(new QLabel(QString::fromUtf8(t), LegendaRisposta));
    ll->addStretch();
    l->addWidget(LegendaRisposta);
    LegendaRisposta->setVisible(false);
    ToolbarRisposta->setVisible(false);

    PopupDefinizione = new QMenu(this);
    PopupDefinizione->addAction(QStringLiteral("Precedente"))->setShortcut(QKeySequence(Qt::Key_F11));
    PopupDefinizione->addAction(QStringLiteral("Successiva"))->setShortcut(QKeySequence(Qt::Key_F12));
    QAction* copia = PopupDefinizione->addAction(QStringLiteral("Copia Sql nel clipboard"));
    QAction* somma = PopupDefinizione->addAction(QStringLiteral("Inserisci somma con raggruppamento corrente"));
    PopupRisposta = new QMenu(this);

    // The commands run through protetto, so that a failure inside one is handled there and does
    // not travel out into Qt's event loop, which does not support exceptions from a slot.
    connect(ButtonEsegui, &QPushButton::clicked, this, [this] { protetto([this] { EseguiQueryClick(); }); });
    connect(ButtonSelTutto, &QPushButton::clicked, this, [this] { protetto([this] { SelezionaTuttoClick(); }); });
    connect(ButtonDeselTutto, &QPushButton::clicked, this, [this] { protetto([this] { DeselezionaTuttoClick(); }); });
    connect(ButtonAggiungiTabella, &QPushButton::clicked, this, [this] { protetto([this] { AggiungiTabellaClick(); }); });
    connect(ButtonChiudi, &QPushButton::clicked, this, [this] { protetto([this] { ChiudiClick(); }); });
    connect(ButtonChiudiRisposta, &QPushButton::clicked, this, [this] { protetto([this] { ChiudiClick(); }); });
    connect(ButtonRitorna, &QPushButton::clicked, this, [this] { protetto([this] { RitornaAQueryClick(); }); });
    connect(ButtonSomma, &QPushButton::clicked, this, [this] { protetto([this] { SommaClick(); }); });
    connect(ButtonGrafico, &QPushButton::clicked, this, [this] { protetto([this] { ButtonGraficoClick(); }); });
    connect(ButtonEsporta, &QPushButton::clicked, this, [this] { protetto([this] { ButtonEsportaClick(); }); });
    connect(ButtonStampa, &QPushButton::clicked, this, [this] { protetto([this] { ButtonStampaClick(); }); });
    connect(ButtonNRec, &QPushButton::clicked, this, [this] { protetto([this] { NumeroRecordClick(); }); });
    connect(copia, &QAction::triggered, this, [this] { protetto([this] { CopiaSqlClick(); }); });
    connect(somma, &QAction::triggered, this, [this] { protetto([this] { InserisciSommaClick(); }); });
    collegaComandi();
    connect(GridDefinizione, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupDefinizione->popup(GridDefinizione->viewport()->mapToGlobal(p)); });
    connect(GridRisposta, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        // The menu has entries only when the answer has memo or blob columns; an empty one is not
        // opened.
        if (!PopupRisposta->isEmpty()) PopupRisposta->popup(GridRisposta->viewport()->mapToGlobal(p));
    });
}

// Puts all that decides the column layout into one text, so that two states can be compared with a
// single test. Two records and a visible column IMP titled Importo, 10 wide, give 2, then IMP,
// 1Importo and 10, parted by control characters that do not occur in normal titles. A closed
// answer gives an empty text.
QString TIBLQueryForm::aspettoRisposta() const
{
    if (!TabRispTmp.active()) return QString();
    QString a = QString::number(TabRispTmp.recordCount());
    for (int c = 0; c < TabRispTmp.fieldCount(); ++c) {
        // field() is not const; the fields are only read here.
        const plat::Field* f = const_cast<TRispostaQuery&>(TabRispTmp).field(c);
        a += QLatin1Char('\x1f') + f->fieldName() + QLatin1Char('\x1e') + QLatin1Char(f->visible ? '1' : '0') +
             f->displayLabel + QLatin1Char('\x1e') + QString::number(f->displayWidth);
    }
    return a;
}

// Asks whether the grid would be visible if the window were, so the page is right even before the
// window is first shown, when isVisible() would still be false.
bool TIBLQueryForm::PaginaRisposta() const { return GridRisposta->isVisibleTo(const_cast<TIBLQueryForm*>(this)); }

// Leaves only the buttons of the current page enabled. The two bars share access keys, such as
// Alt+E for Esegui and Esporta. Buttons are searched for at each call, so one added by
// AggiungiRitorna is included.
void TIBLQueryForm::abilitaComandi()
{
    const bool risposta = PaginaRisposta();
    for (QPushButton* b : PanelComandi->findChildren<QPushButton*>()) b->setEnabled(!risposta);
    for (QPushButton* b : ToolbarRisposta->findChildren<QPushButton*>()) b->setEnabled(risposta);
}

void TIBLQueryForm::showEvent(QShowEvent* e)
{
    plat::Form::showEvent(e);
    attivazione();
}

void TIBLQueryForm::changeEvent(QEvent* e)
{
    plat::Form::changeEvent(e);
    // The event comes both when the window gains the focus and when it loses it; only the gain
    // matters.
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) attivazione();
}

void TIBLQueryForm::attivazione()
{
    // With EseguiSubito the query runs when the window is shown; the
    // window's own dialogs (dialogoAperto_) give the focus back without a
    // new run.
    if (inAttivazione_ || dialogoAperto_) return;
    inAttivazione_ = true;
    protetto([this] {
        abilitaComandi();
        // History mode: the saved definition is loaded when the window is
        // first shown; later activations keep what the user is editing.
        if (ModalitaArchivioStorico && !storicoCaricato_) {
            // Set before the load, so a load that fails is not tried again at each activation.
            storicoCaricato_ = true;
            CheckArchiviStorico();
        }
        // An answer already on screen is kept; a new automatic run happens only from the
        // definition page.
        if (EseguiSubito && !PaginaRisposta() && esegui()) SettaFormRisposta();
    });
    inAttivazione_ = false;
}

// Prepares and runs the current definition; true means that the engine did its part and the caller
// may go on. Callers post a cell being edited first, since only posted rows are read.
bool TIBLQueryForm::esegui()
{
    // Linked queries come first: the statement may join the tables they fill.
    if (!motore_->TestQueryCollegate(TabIntTmp, DirectoryLavoro)) return false;
    // The answer reads inside lettura_, so it is closed before that transaction is restarted; the
    // restart gives the run a transaction of its own.
    TabRispTmp.close();
    lettura_->restart();
    // The engine finds the saved definition and layout by these codes, so they are set before the
    // run.
    motore_->Codice1Storico = Codice1Corrente();
    motore_->Codice2Storico = Codice2Corrente();
    return motore_->EseguiInterrogazione(LivelloQuerySuccessiva, TabIntTmp, QueryAffiancata, DirectoryLavoro,
                                         TabRispTmp, ModalitaArchivioStorico, NomeTabella);
}

void TIBLQueryForm::EseguiQueryClick()
{
    // Posts the condition still being typed, which would otherwise be missing from the query.
    if (TabIntTmp.isEditing()) TabIntTmp.post();
    motore_->ModalitaCopiaSql = false;
    if (esegui()) SettaFormRisposta();
}

void TIBLQueryForm::InserisciSommaClick()
{
    if (TabIntTmp.isEditing()) TabIntTmp.post();
    dialogoAperto_ = true;
    TCalcSommaForm dlg(this, *dbLavoro_, NomeTabella);
    const int esito = dlg.showModal();
    dialogoAperto_ = false;
    if (esito != plat::mrOk) return;
    const QString campo = dlg.ComboCampo->currentText();
    // Stops with the cursor on the first row of that name, the row scriviCondizione then writes
    // to. Field IMPORTO with title TOT gives (Calc (Sum(IMPORTO)) as TOT).
    for (TabIntTmp.first(); !TabIntTmp.eof(); TabIntTmp.next())
        if (TabIntTmp.fieldByName(QStringLiteral("Nome")).asString() == campo) {
            scriviCondizione(QStringLiteral("(Calc (Sum(") + campo + QStringLiteral(")) as ") + dlg.EditTitolo->text() +
                             QLatin1Char(')'));
            return;
        }
}

void TIBLQueryForm::CopiaSqlClick()
{
    // In this mode the engine hands the statement over for copying instead of showing an answer.
    motore_->ModalitaCopiaSql = true;
    if (TabIntTmp.isEditing()) TabIntTmp.post();
    const bool ok = esegui();
    // Taken back before the result is looked at, so a failed run does not leave the next one in
    // copy mode.
    motore_->ModalitaCopiaSql = false;
    if (!ok) return;
    dialogoAperto_ = true;
    // The engine is itself a form: shown as a dialog, it presents the text, and OK confirms the
    // copy.
    const int r = motore_->showModal();
    dialogoAperto_ = false;
    if (r == plat::mrOk) plat::showMessage(QStringLiteral("Script SQL copiato!"), this);
}

// Changes the rows of kind da into kind a and leaves the others alone, so joins, links and blocks
// keep their kind when fields are switched on or off.
void TIBLQueryForm::scriviMostra(int da, int a, bool soloPrima)
{
    Q_UNUSED(soloPrima);
    AggiornamentoInterno = true;
    // The loop moves the cursor through the whole table; the bookmark brings it back to the user's
    // row.
    const plat::Dataset::Bookmark b = TabIntTmp.bookmark();
    for (TabIntTmp.first(); !TabIntTmp.eof(); TabIntTmp.next()) {
        if (TabIntTmp.fieldByName(QStringLiteral("Mostra")).asInteger() != da) continue;
        TabIntTmp.edit();
        TabIntTmp.fieldByName(QStringLiteral("Mostra")).setValue(a);
        TabIntTmp.post();
    }
    if (TabIntTmp.bookmarkValid(b)) TabIntTmp.gotoBookmark(b);
    AggiornamentoInterno = false;
}

void TIBLQueryForm::SelezionaTuttoClick()
{
    if (QueryBloccata) {
        plat::messageDlg(kBloccata, plat::MsgType::Warning, plat::mbOK, 0, this);
        return;
    }
    // Only hidden rows (0) become shown; grey rows (5) and first-block rows (6) count as shown
    // already and keep their kind.
    scriviMostra(mqNascosto, mqMostrato, false);
}

void TIBLQueryForm::DeselezionaTuttoClick()
{
    if (QueryBloccata) {
        plat::messageDlg(kBloccata, plat::MsgType::Warning, plat::mbOK, 0, this);
        return;
    }
    // Only plain shown rows (1) are hidden, so kinds 5 and 6 stay in the answer. The cursor ends
    // on the first row.
    scriviMostra(mqMostrato, mqNascosto, true);
    TabIntTmp.first();
}

void TIBLQueryForm::AggiungiTabellaClick()
{
    if (QueryBloccata) {
        plat::messageDlg(kBloccata, plat::MsgType::Warning, plat::mbOK, 0, this);
        return;
    }
    // The dialog works on TabIntTmp itself, so an open edit is closed before it moves the cursor
    // or adds rows.
    if (TabIntTmp.isEditing()) TabIntTmp.post();
    AggiornamentoInterno = true;
    dialogoAperto_ = true;
    TIBAggForm dlg(this, TabIntTmp, *tabella_, DirectoryLavoro, WorkDir, BinDir, Company);
    dlg.showModal();
    dialogoAperto_ = false;
    AggiornamentoInterno = false;
}

// Shows the answer page. Called only after esegui() returned true, as it reads the columns of the
// answer.
void TIBLQueryForm::SettaFormRisposta()
{
    Stampa.ProgettoPronto = false;   // a new answer: the print project is written again
    cambiaPagina(this, [this] {
        PanelComandi->setVisible(false);
        LegendaRisposta->setVisible(true);
        ToolbarRisposta->setVisible(true);
        GridDefinizione->setVisible(false);
        GridDefinizione->setContextMenuPolicy(Qt::NoContextMenu);
        GridRisposta->setVisible(true);
    });
    // Opening the answer laid its columns out already; a history layout
    // applied after it (titles, widths, hidden columns) lays them out again.
    if (aspettoRisposta() != *aspettoRispostaMostrato_) modelloRisp_->refreshColumns();
    abilitaComandi();
    // Rebuilt for each answer, so no entry is left for a column of the previous one.
    PopupRisposta->clear();
    for (int c = 0; c < TabRispTmp.fieldCount(); ++c) {
        const plat::FieldType t = TabRispTmp.fieldDef(c).type;
        // Only long texts and binary columns get an entry, as a grid cell shows them on one line.
        if (t != plat::FieldType::Memo && t != plat::FieldType::Blob) continue;
        const QString nome = TabRispTmp.fieldDef(c).name;
        // The name is captured by value: the action fires long after this loop has ended.
        connect(PopupRisposta->addAction(QStringLiteral("Mostra campo ") + nome), &QAction::triggered, this,
                [this, nome] { protetto([this, nome] { MostraCampo(nome); }); });
    }
}

// Shows the field of the answer's current record in full, read only; the box is empty when the
// answer is closed or has no records.
void TIBLQueryForm::MostraCampo(const QString& campo)
{
    plat::Dialog v(this);
    v.setObjectName(QStringLiteral("TMemoForm"));
    v.setCaption(QStringLiteral("Campo ") + campo);
    v.setWindowIcon(windowIcon());
    auto* l = new QVBoxLayout(&v);
    auto* m = new QPlainTextEdit(&v);
    m->setObjectName(QStringLiteral("Memo"));
    m->setReadOnly(true);
    m->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m->setPlainText(TabRispTmp.active() && !TabRispTmp.isEmpty() ? TabRispTmp.fieldByName(campo).asString() : QString());
    auto* b = new QPushButton(QStringLiteral("Chiudi"), &v);
    b->setObjectName(QStringLiteral("ButtonChiudi"));
    v.setButtonModalResult(b, plat::mrOk);
    l->addWidget(m);
    l->addWidget(b, 0, Qt::AlignRight);
    v.resize(480, 320);
    // Closing the box activates the window again, which with EseguiSubito would otherwise count as
    // a reason to run.
    dialogoAperto_ = true;
    v.showModal();
    dialogoAperto_ = false;
}

void TIBLQueryForm::RitornaAQueryClick()
{
    // In history mode the layout is offered for saving before the page changes, while the answer's
    // columns are still as the user left them. First code 1000 is left out, as in
    // RecuperaAspettodaStorico.
    if (ModalitaArchivioStorico && Codice1Storico != 1000) {
        // Has to come before the test, which looks at the rows in TabAspRTmp and compares the
        // layout with the saved one.
        SalvaAspetto();
        if (TabAspRTmp.recordCount() > 0 && ControllaAspettoSalvato(Codice1Corrente(), Codice2Corrente()) &&
            plat::messageDlg(QStringLiteral("Aggiornare lo storico aspetto?"), plat::MsgType::Confirmation,
                             plat::mbOK | plat::mbCancel, 0, this) == plat::mrOk)
            SalvaAspettoSuStorico(Codice1Corrente(), Codice2Corrente());
    }
    // The page is laid out when this returns, so the grid width read next is the final one: 640
    // pixels give (640 - 230) / 8 + 1 = 52 characters for Condizione, and a very narrow grid gives
    // at least 1.
    cambiaPagina(this, [this] {
        LegendaRisposta->setVisible(false);
        ToolbarRisposta->setVisible(false);
        PanelComandi->setVisible(true);
        GridDefinizione->setVisible(true);
        GridDefinizione->setContextMenuPolicy(Qt::CustomContextMenu);
        GridRisposta->setVisible(false);
    });
    // The grid's width as the page laid it out.
    TabIntTmp.fieldByName(QStringLiteral("Condizione")).displayWidth =
        std::max(1, (GridDefinizione->width() - 230) / 8 + 1);
    abilitaComandi();
}

// Offers to save a changed definition in history mode, then goes back one query in a chain or
// closes the window. Refusing all questions leaves without saving; a failed run or a refused check
// keeps the window open.
void TIBLQueryForm::ChiudiClick()
{
    if (TabIntTmp.isEditing()) TabIntTmp.post();
    if (ModalitaArchivioStorico && ControllaInterrogazioneSalvata(Codice1Corrente(), Codice2Corrente())) {
        const std::vector<TRigaQuery> righe = LeggiRighe(TabIntTmp);
        // Only a definition with a successor marker needs the check; without one a plain question
        // about saving is enough.
        bool successiva = false;
        for (const TRigaQuery& r : righe)
            successiva = successiva || (r.Mostra == mqCatena && r.Nome == QStringLiteral("QUERY SUCCESSIVA"));
        auto chiedi = [this](const QString& t) {
            return plat::messageDlg(t, plat::MsgType::Confirmation, plat::mbOK | plat::mbCancel, 0, this) == plat::mrOk;
        };
        const QString aggiornare = QStringLiteral("Aggiornare lo storico interrogazioni?");
        if (!successiva) {
            if (chiedi(aggiornare)) SalvaInterrogazioneSuStorico(Codice1Corrente(), Codice2Corrente());
        } else if (chiedi(QStringLiteral("La query è stata modificata; Effettuo il controllo di validazione delle query "
                                         "successive ?"))) {
            // The check compares the columns of the new answer, so the changed query has to be run
            // first.
            if (!esegui()) return;
            // The check comes before any save: it offers the save itself
            // when the successor takes the new answer, saves with the
            // successor adapted, or refuses; a definition saved first would
            // pass it unchecked.
            double numero = 0;
            if (!motore_->ValidazioneNuovaRisposta(Codice1Corrente(), DirectoryLavoro, TabRispTmp, LivelloQuerySuccessiva,
                                                   numero, TabIntTmp, Codice2Corrente()))
                return;
        } else if (chiedi(QStringLiteral("La query è stata modificata; Effettuo il salvataggio senza il controllo "
                                         "validazione delle query successive ?"))) {
            SalvaInterrogazioneSuStorico(Codice1Corrente(), Codice2Corrente());
        }
    }
    // Above the first query of a chain, closing goes back one query.
    if (LivelloQuerySuccessiva > 0) {
        // The window stays open and shows the previous query; its modal result is not touched.
        PassaAQueryPrecedente(false);
        return;
    }
    // Set before close(), so that showModal returns cancel and not a result left from earlier.
    setModalResult(plat::mrCancel);
    close();
}

void TIBLQueryForm::SommaClick()
{
    dialogoAperto_ = true;
    TSommaForm dlg(this, TabRispTmp, WorkDir, BinDir, Company);
    dlg.setFont(font());
    dlg.showModal();
    dialogoAperto_ = false;
}

void TIBLQueryForm::NumeroRecordClick()
{
    // Rows are fetched as the user scrolls, so all are read before they are counted; on a large
    // answer this takes time. The number is written the Italian way, 12345 as 12.345.
    TabRispTmp.fetchAll();
    plat::showMessage(QStringLiteral("Numero record presenti: ") + QLocale(QLocale::Italian).toString(TabRispTmp.recordCount()),
                      this);
}

bool TIBLQueryForm::keyPressed(QKeyEvent* e)
{
    // Combinations with Ctrl or Alt go on to the control; Shift alone does not stop a function
    // key.
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
    // Only the function keys are the window's; every other key goes on to
    // the control (a cell being typed in keeps its editor).
    if (e->key() < Qt::Key_F3 || e->key() > Qt::Key_F12) return false;
    // Stays false if the command fails, and the key then goes on to the control as one not
    // handled.
    bool fatto = false;
    protetto([&] { fatto = PaginaRisposta() ? TastoRisposta(e->key()) : TastoDefinizione(e->key()); });
    return fatto;
}

// ---- Print --------------------------------------------------------------

QString TIBLQueryForm::CartellaProgrammaStampa()
{
    // An empty folder or the C:\WINDOWS fallback is replaced by the current folder. BinDir itself
    // is changed, so the later uses of this window see the same folder.
    if (BinDir.trimmed().isEmpty() || BinDir.compare(kWindows, Qt::CaseInsensitive) == 0)
        BinDir = QDir::currentPath() + QLatin1Char('/');
    QString c = QDir::fromNativeSeparators(BinDir);
    // Callers append names such as Report directly, so the result has to end with a slash: on
    // Windows D:\Prog becomes D:/Prog/.
    if (!c.endsWith(QLatin1Char('/'))) c += QLatin1Char('/');
    return c;
}

namespace {

// The program folder's report folder, looked up without regard to case
// ("Report" for the list projects, "report" for the text report).
QString cartellaReport(const QString& programma, const QString& nome)
{
    // If no such folder is found, the path is formed with the name as given, and the caller meets
    // the missing file later.
    const QString trovata = CercaSenzaMaiuscole(programma, nome, QDir::Dirs);
    return (trovata.isEmpty() ? programma + nome : trovata) + QLatin1Char('/');
}

// Width in characters for printing: the display width if set, else the field's size, else a width
// that fits the type. An integer gets 11, the length of -2147483648, a small one 6 for -32768, and
// a date 10 for dd/mm/yyyy.
int larghezzaColonna(const plat::Field& f, const plat::FieldDef& d)
{
    if (f.displayWidth > 0) return f.displayWidth;
    if (d.size > 0) return d.size;
    switch (d.type) {
    case plat::FieldType::SmallInt: return 6;
    case plat::FieldType::Integer: case plat::FieldType::AutoInc: return 11;
    case plat::FieldType::Date: return 10;
    case plat::FieldType::Timestamp: return 19;
    case plat::FieldType::Boolean: return 5;
    default: return 15;
    }
}

} // namespace

// Describes the columns for printing, one entry per field in dataset order. Hidden columns are
// included with Visibile false, so an entry's position is also its field number.
std::vector<TColonnaStampa> TIBLQueryForm::ColonneStampa()
{
    plat::Dataset& dati = VistaRecordSingolo ? static_cast<plat::Dataset&>(TabRecTmp) : TabRispTmp;
    std::vector<TColonnaStampa> colonne;
    for (int i = 0; i < dati.fieldCount(); ++i) {
        const plat::FieldDef& d = dati.fieldDef(i);
        plat::Field* f = dati.field(i);
        TColonnaStampa c;
        c.Nome = d.name;
        c.Etichetta = f->displayLabel.isEmpty() ? d.name : f->displayLabel;
        c.Tipo = d.type;
        c.Decimali = d.scale;
        c.Larghezza = larghezzaColonna(*f, d);
        c.Visibile = f->visible;
        // The grouping and total codes are kept by column of the answer. The one-record view has
        // other columns, so its entries keep the default values.
        if (!VistaRecordSingolo) {
            c.Raggruppamento = motore_->TipoRaggruppamento(i);
            c.Totali = motore_->ControlloSuTotali(i);
        }
        colonne.push_back(c);
    }
    return colonne;
}

// Asks for the print options, then prints by the type chosen: 1 and 2 go through text lines
// prepared beforehand, the others through a list project with real columns. Stampa.ProgettoPronto
// tells whether Report/ZynTemp.lst still matches the answer and the options; what alters either of
// them sets it to false.
void TIBLQueryForm::ButtonStampaClick()
{
    const QString programma = CartellaProgrammaStampa();
    // Brings the width into the range 45 to 100: 30 becomes 45 and 120 becomes 100.
    LarghezzaDatoRecord = std::clamp(LarghezzaDatoRecord, 45, 100);
    plat::Dataset& dati = VistaRecordSingolo ? static_cast<plat::Dataset&>(TabRecTmp) : TabRispTmp;
    if (!dati.active()) return;

    Stampa.TitoloStampa = QStringLiteral("Ditta: ") + Company + QStringLiteral(" Tabella: ") + NomeTabella +
                          QStringLiteral("  Data: ") + QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    // Notes and page numbering start afresh at each print; the dialog receives them as its
    // starting values.
    Stampa.NoteStampa.clear();
    Stampa.NumeraPagine = true;
    // The two functions let the dialog read and store its settings without knowing whether they
    // live in the user's context or in the ini file.
    TTitStForm dlg(this, Stampa.TitoloStampa, Stampa.NumeraPagine, Company, Stampa.NoteStampa,
                   [this](const QString& k) { QString v; CaricaParametro(k, v); return v; },
                   [this](const QString& k, const QString& v) { SalvaParametro(k, v); });
    dlg.setFont(font());
    // The designer is opened while the dialog is still on screen, so its current choices are
    // copied here; the code after showModal has not run yet.
    dlg.OnEditReport = [this, &dlg] {
        protetto([this, &dlg] {
            Stampa.FontStampa = dlg.FontDialog1;
            Stampa.NumeraPagine = dlg.CheckNumeraPagine->isChecked();
            Stampa.MemoEstesi = dlg.CheckMemoEstesi->isChecked();
            nomeReportDesigner_ = dlg.NomeReport();
            orizzontaleDesigner_ = dlg.Orizzontale();
            ButtonEditReportClick();
        });
    };
    // The font is written into the project, so a new one makes the existing project out of date;
    // the same holds for the options and the extended memos below.
    dlg.OnFontConfermato = [this] { Stampa.ProgettoPronto = false; };
    dlg.OnCambiamentoOpzioni = [this] { Stampa.ProgettoPronto = false; };
    dlg.OnMemoEstesi = [this] { Stampa.ProgettoPronto = false; };
    dlg.CartellaIniziale = programma + QStringLiteral("Report");
    Stampa.FontStampa = dlg.FontDialog1;
    dialogoAperto_ = true;
    dlg.showModal();
    dialogoAperto_ = false;
    // Read again, because the user may have changed the font in the dialog after the copy above.
    Stampa.FontStampa = dlg.FontDialog1;
    const int tipo = dlg.TipoStampa();
    // The text types write ZynTemp.lst in another form, so after a change of type the project has
    // to be written again.
    if (tipo != Stampa.TipoReportCorrente) {
        Stampa.TipoReportCorrente = tipo;
        Stampa.ProgettoPronto = false;
    }
    Stampa.NumeraPagine = dlg.CheckNumeraPagine->isChecked();
    Stampa.MemoEstesi = dlg.MemoEstesi();
    // The choices above are kept for the next time even when the dialog is left without printing.
    if (dlg.Esito != 1) return;

    const std::vector<TColonnaStampa> colonne = ColonneStampa();
    TOpzioniProgetto opzioni;
    opzioni.Font = Stampa.FontStampa;
    opzioni.Orizzontale = dlg.Orizzontale();
    opzioni.NumeraPagine = Stampa.NumeraPagine;
    opzioni.MemoEstesi = Stampa.MemoEstesi;
    opzioni.VistaRecordSingolo = VistaRecordSingolo;
    const QString nome = dlg.NomeReport();
    const QString temporaneo = programma + QStringLiteral("Report/ZynTemp.lst");

    if (tipo == 1 || tipo == 2) {
        // The widths are worked out once and used for both the heading and the rows, which keeps
        // the text columns aligned.
        const std::vector<int> larghezze = LarghezzeTesto(colonne, VistaRecordSingolo, LarghezzaDatoRecord);
        const QString nomi = LineaNomiColonne(colonne, larghezze);
        // The heading lines are title, notes, a blank line, the column names and a rule of dashes
        // as long as the names.
        TGenTabStForm gen({Stampa.TitoloStampa, Stampa.NoteStampa, QString(), nomi, QString(nomi.length(), QLatin1Char('-'))},
                          Stampa.NumeraPagine, Company, WorkDir, dlg.RighePerPagina());
        AggiungiRigheRisposta(gen, dati, colonne, larghezze, Stampa, VistaRecordSingolo);
        if (tipo == 1) {
            QString progetto = temporaneo;
            // A named project is used as found in the Report folder; without a name the standard
            // one is written anew at each print.
            if (!nome.isEmpty()) progetto = cartellaReport(programma, QStringLiteral("Report")) + nome + QStringLiteral(".lst");
            else CreaFileLSTStandard(progetto, opzioni);
            TStampaLSTStandard(this, gen).StampaReportLSTStandard(rpAnteprima, progetto);
        } else {
            StampaTestoVeloce(this, cartellaReport(programma, QStringLiteral("report")) + nome + QStringLiteral(".rpt"),
                              gen.PercorsoTestatT(), gen.PercorsoRigheT());
        }
        return;
    }

    QString progetto = temporaneo;
    if (!nome.isEmpty()) {
        progetto = cartellaReport(programma, QStringLiteral("Report")) + nome + QStringLiteral(".lst");
        // A name without a file offers the standard layout instead; any answer but yes ends
        // without printing.
        if (!QFileInfo(progetto).isFile()) {
            if (plat::messageDlg(QStringLiteral("Report di tipo LST non trovato. Stampo con tracciati standard?"),
                                 plat::MsgType::Information, plat::mbYesNo, 0, this) != plat::mrYes)
                return;
            progetto = temporaneo;
            CreaFileLSTAvanzato(progetto, colonne, opzioni);
            // ZynTemp.lst has just been written for this answer, so the next print without a name
            // can use it.
            Stampa.ProgettoPronto = true;
        }
    } else if (!Stampa.ProgettoPronto) {
        // Written only when it is out of date: a layout drawn in the designer sits in this same
        // file and would be lost if it were written at each print.
        CreaFileLSTAvanzato(progetto, colonne, opzioni);
        Stampa.ProgettoPronto = true;
    }
    TStampaLSTAvanzata(this, dati, colonne, Stampa, VistaRecordSingolo, WorkDir).StampaReportLstAvanzato(rpAnteprima, progetto);
}

// Opens the designer on the named project, or on ZynTemp.lst when there is no name. The name and
// the orientation are those the print dialog's callback stored just before.
void TIBLQueryForm::ButtonEditReportClick()
{
    const QString programma = CartellaProgrammaStampa();
    plat::Dataset& dati = VistaRecordSingolo ? static_cast<plat::Dataset&>(TabRecTmp) : TabRispTmp;
    if (!dati.active()) return;
    const std::vector<TColonnaStampa> colonne = ColonneStampa();
    QString progetto;
    if (!nomeReportDesigner_.isEmpty()) {
        progetto = cartellaReport(programma, QStringLiteral("Report")) + nomeReportDesigner_ + QStringLiteral(".lst");
    } else {
        // With a text type last printed, ZynTemp.lst may hold the text layout, which does not suit
        // the columns used here.
        if (Stampa.TipoReportCorrente != 0) Stampa.ProgettoPronto = false;
        progetto = programma + QStringLiteral("Report/ZynTemp.lst");
        if (!Stampa.ProgettoPronto) {
            TOpzioniProgetto opzioni;
            opzioni.Font = Stampa.FontStampa;
            opzioni.Orizzontale = orizzontaleDesigner_;
            opzioni.NumeraPagine = Stampa.NumeraPagine;
            opzioni.MemoEstesi = Stampa.MemoEstesi;
            opzioni.VistaRecordSingolo = VistaRecordSingolo;
            CreaFileLSTAvanzato(progetto, colonne, opzioni);
            // From here on the print command leaves the file alone, so what the user draws is what
            // gets printed.
            Stampa.ProgettoPronto = true;
        }
    }
    TStampaLSTAvanzata s(this, dati, colonne, Stampa, VistaRecordSingolo, WorkDir);
    s.ProgettaReport(progetto);
}

// Stores a setting in the user's context when there is one, else in the ini file under a section
// named after the company. CaricaParametro makes the same choice, so a value is read where it was
// written.
void TIBLQueryForm::SalvaParametro(const QString& chiave, const QString& valore)
{
    if (tabX_) {
        tabX_->ScriviParametroQorvine(tabX_->Ditta, chiave, valore);
        return;
    }
    QString percorso;
    PercorsoIniQuery(plat::programFolder(), percorso);
    plat::IniFile(FileImpostazioni(percorso)).writeString(Company, chiave, valore);
}

// A key missing from the ini file gives an empty text.
void TIBLQueryForm::CaricaParametro(const QString& chiave, QString& valore)
{
    if (tabX_) {
        valore = tabX_->CaricaParametro(chiave);
        return;
    }
    QString percorso;
    PercorsoIniQuery(plat::programFolder(), percorso);
    valore = plat::IniFile(FileImpostazioni(percorso)).readString(Company, chiave, QString());
}

// ---------------------------------------------------------------- entry functions

void LanciaQuery(plat::Table& tabella, plat::Database& database, const QString& binDir, const QString& workDir,
                 const QString& ditta, bool eseguiSubito)
{
    // The default path does not name a file yet; LanciaQueryNomeExport looks the real one up.
    LanciaQueryIni(tabella, database, binDir, workDir, ditta, eseguiSubito, PercorsoIniPredefinito());
}

void LanciaQueryIni(plat::Table& tabella, plat::Database& database, const QString& binDir, const QString& workDir,
                    const QString& ditta, bool eseguiSubito, const QString& percorsoIni)
{
    LanciaQueryUtente(tabella, database, binDir, workDir, ditta, eseguiSubito, percorsoIni, 0);
}

void LanciaQueryUtente(plat::Table& tabella, plat::Database& database, const QString& binDir,
                       const QString& workDir, const QString& ditta, bool eseguiSubito, const QString& percorsoIni,
                       int utente)
{
    // An empty export name means that the caller gave none.
    LanciaQueryNomeExport(tabella, database, binDir, workDir, ditta, eseguiSubito, percorsoIni, utente, QString());
}

void LanciaQueryNomeExport(plat::Table& tabella, plat::Database& database, const QString& binDir,
                           const QString& workDir, const QString& ditta, bool eseguiSubito,
                           const QString& percorsoIni, int utente, const QString& nomeFileExport)
{
    // A private connection, so that nothing the tool does runs in the
    // caller's transaction.
    plat::Database db;
    // Name, parameters and dialect are taken from the caller's connection, so the private one
    // opens the same archive with the same login.
    db.databaseName = database.databaseName;
    db.params = database.params;
    db.sqlDialect = database.sqlDialect;
    // The tool's own writes (its history tables) in the caller's kind of
    // transaction, started at their first use inside the tool and ended
    // once a use is done; the table's fields read in a read-only,
    // read-committed one, which holds nothing back while the tool is open.
    plat::Transaction tr(&db);
    if (tabella.transaction()) tr.params = tabella.transaction()->params;
    // A caller that only reads would pass on a transaction in which the history tables cannot be
    // written, so a snapshot one that can write takes its place.
    if (tr.params == plat::readOnlyCommittedParams())
        tr.params = QStringList{QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")};
    plat::setEndWhenIdle(tr);
    // Statements on this connection that name no transaction use this one.
    db.defaultTransaction = &tr;
    plat::Transaction lettura(&db);
    lettura.params = plat::readOnlyCommittedParams();
    db.connect();
    // From here the connection is open: whatever is thrown, both transactions are ended and the
    // connection is closed before the exception goes on.
    try {
        plat::Table t(&db, &lettura);
        t.setTableName(tabella.tableName());
        t.open();

        QString percorso = percorsoIni;
        // Compared exactly, so only the mark itself starts the search; another path is kept as
        // given, and an empty one means no file.
        if (percorso == PercorsoIniPredefinito()) PercorsoIniQuery(plat::programFolder(), percorso);
        QString lavoro = workDir, bin = binDir;
        const QString file = percorso.isEmpty() ? QString() : FileImpostazioni(percorso);
        // A folder given by the caller wins, then the company's entry in the ini file, then
        // C:\WINDOWS. The program folder below follows the same order.
        if (lavoro.isEmpty())
            lavoro = file.isEmpty() ? kWindows : plat::IniFile(file).readString(ditta, QStringLiteral("Directory di lavoro"), kWindows);
        if (bin.isEmpty())
            bin = file.isEmpty() ? kWindows : plat::IniFile(file).readString(ditta, QStringLiteral("Directory bin"), kWindows);

        {
            // The block destroys the form, and with it the answer and the engine, before the table
            // is closed and the transactions are ended.
            TIBLQueryForm f(nullptr, t, bin, lavoro, ditta, db, utente);
            f.EseguiSubito = eseguiSubito;
            f.PercorsoIni = percorso;
            f.NomeFileExport = nomeFileExport;
            f.showModal();
        }
        t.close();
        // A transaction still open at this point is undone; work that has to last must be
        // committed inside the tool.
        if (tr.inTransaction()) tr.rollback();
        lettura.forceEnd();
    } catch (...) {
        if (tr.inTransaction()) tr.forceEnd();
        lettura.forceEnd();
        db.disconnect();
        throw;
    }
    db.disconnect();
}

void RegistraQueryTool()
{
    RegistraApriQueryTool([](TRichiestaQueryUtente& r) {
        // The request carries a general dataset, but the tool needs a table with a name. Another
        // kind of dataset, or a missing database, is passed over without a message.
        auto* t = dynamic_cast<plat::Table*>(r.Tabella);
        if (!t || !r.Database) return;
        // The caller is a grid that only asked for the tool, so errors end here in a message.
        try {
            if (r.ConUtente)
                LanciaQueryUtente(*t, *r.Database, r.DirectoryBin, r.DirectoryLavoro, r.Ditta, r.EseguiSubito,
                                  r.FileImpostazioni, r.Utente);
            else
                LanciaQueryIni(*t, *r.Database, r.DirectoryBin, r.DirectoryLavoro, r.Ditta, r.EseguiSubito,
                               r.FileImpostazioni);
        } catch (const plat::DbError& e) {
            plat::messageDlg(QStringLiteral("Errore interno\r\n\r\n") + e.text(), plat::MsgType::Error, plat::mbOK);
        } catch (const std::exception& e) {
            plat::messageDlg(QStringLiteral("Errore interno\r\n\r\n") + QString::fromStdString(e.what()),
                             plat::MsgType::Error, plat::mbOK);
        }
    });
}

// Adds a return button that leads to the caller's own window. The existing button keeps its task
// of going back to the definition but is retitled, so that the two do not both read Ritorna.
QPushButton* TIBLQueryForm::AggiungiRitorna(const QString& nomeOggetto, const std::function<void()>& azione)
{
    ButtonRitorna->setText(QStringLiteral("S&trutt."));
    ButtonRitorna->setFixedWidth(67);
    auto* ritorna = new QPushButton(QStringLiteral("&Ritorna"), ToolbarRisposta);
    ritorna->setObjectName(nomeOggetto);
    ritorna->setFixedSize(67, 25);
    if (auto* lt = qobject_cast<QBoxLayout*>(ToolbarRisposta->layout()))
        lt->insertWidget(lt->indexOf(ButtonRitorna) + 1, ritorna);
    // The action is captured by value, since the button outlives this call.
    connect(ritorna, &QPushButton::clicked, this, [azione] { azione(); });
    return ritorna;
}

// Opens the tool on a table of the given context and waits until it is closed. The added button
// calls riporta with the open window: true closes it, false leaves it open for another choice.
void TIBLQueryForm::ApriConRitorno(QWidget* finestra, TTabXForm& ctx, const QString& tabella, const QString& nomeRitorna,
                                   const std::function<bool(TIBLQueryForm&)>& riporta, TIBLQueryForm** inCorso)
{
    // The table's fields only: read where nothing is held back while the
    // tool stays open.
    plat::Transaction lettura(&ctx.IBDatabase1);
    lettura.params = plat::readOnlyCommittedParams();
    plat::Table t(&ctx.IBDatabase1, &lettura);
    t.setTableName(tabella);
    t.open();
    const QString archivio = ctx.GetV(QStringLiteral("Archivio"));
    // This constructor takes no user number, so the window reads its parameters from the ini file
    // and not from a user's context.
    TIBLQueryForm f(finestra, t, ctx.GetV(QStringLiteral("BinDir")), archivio, ctx.Ditta, ctx.IBDatabase1);
    f.ModalitaArchivioStorico = false;
    f.DirectoryLavoro = archivio;
    f.setFont(QFont(QStringLiteral("Tahoma"), 10));
    if (finestra) f.setWindowIcon(finestra->windowIcon());
    f.AggiungiRitorna(nomeRitorna, [&f, riporta] {
        if (riporta(f)) f.close();
    });
    // Lets the caller reach the window while it is open; the pointer is valid only until showModal
    // ends.
    if (inCorso) *inCorso = &f;
    // Sets the caller's pointer back to null, also when showModal throws. Declared after f, it is
    // destroyed before it, so the pointer is null before the window goes.
    struct Fine {
        TIBLQueryForm** p;
        ~Fine()
        {
            if (p) *p = nullptr;
        }
    } fine{inCorso};
    f.showModal();
}

} // namespace warf
