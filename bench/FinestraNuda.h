#pragma once
// What Qt alone takes to put a page of rows on screen: a bare window holding
// one table of `righe` rows by `colonne` columns of short texts, from its
// creation to the table's first painted rows, then closed. A window
// benchmark says it beside its figure, as the part of the work no floor of
// the engine's can show: a window cannot open faster than this. Below, the
// same for every widget the real window shows (CalcoFinestra, CopiaAlternata):
// the floor plus that copy is the least such a window can take.
#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAbstractTableModel>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenuBar>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSize>
#include <QSlider>
#include <QSpinBox>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "bench/Banco.h"

namespace banco {

// Stops the clock when a widget (a grid's viewport) has painted for the
// first time: the paint event is delivered from inside the filter, so the
// time is taken when the rows are on screen.
class PrimoDisegno : public QObject {
public:
    PrimoDisegno(QWidget* viewport, const QElapsedTimer& t) : viewport_(viewport), t_(t) { viewport->installEventFilter(this); }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o != viewport_ || e->type() != QEvent::Paint || ms_ >= 0) return false;
        viewport_->removeEventFilter(this);
        QCoreApplication::sendEvent(viewport_, e);
        ms_ = Millisecondi(t_);
        if (AlDisegno) AlDisegno();
        return true;
    }
    double ms_ = -1;
    std::function<void()> AlDisegno;   // what else a bench reads at that moment

private:
    QWidget* viewport_;
    const QElapsedTimer& t_;
};

namespace dettaglio {

// One cell as a window's view paints it: its text as the view's cell
// painter shows it (null for none), and what else the cell paints that the
// model gives (alignment, check box, icon, colours, font; null where it
// gives none). The background is the painter's own when it has one of its
// own (a grid's column or row colour).
struct Cella {
    QVariant Testo, Allineamento, Spunta, Decorazione, PrimoPiano, Sfondo, Carattere;
};
using Celle = std::shared_ptr<const std::vector<Cella>>;

// Rows already in memory: with no cells given, each cell's text made when
// it is asked for; else the cells `celle` of the rows from `prima` on, row
// by row (`colonne` of them a row), and nothing in the rows outside them.
class Pagina : public QAbstractTableModel {
public:
    Pagina(int righe, int colonne, QObject* padre, Celle celle = {}, int prima = 0)
        : QAbstractTableModel(padre), righe_(righe), colonne_(colonne), prima_(prima), celle_(std::move(celle))
    {
    }
    int rowCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : righe_; }
    int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : colonne_; }
    QVariant data(const QModelIndex& i, int ruolo) const override
    {
        if (!celle_) {
            if (ruolo != Qt::DisplayRole) return {};
            return QStringLiteral("R%1C%2").arg(i.row()).arg(i.column());
        }
        const qsizetype n = qsizetype(i.row() - prima_) * colonne_ + i.column();
        if (i.row() < prima_ || n >= qsizetype(celle_->size())) return {};
        const Cella& c = (*celle_)[size_t(n)];
        switch (ruolo) {
        case Qt::DisplayRole: return c.Testo;
        case Qt::TextAlignmentRole: return c.Allineamento;
        case Qt::CheckStateRole: return c.Spunta;
        case Qt::DecorationRole: return c.Decorazione;
        case Qt::ForegroundRole: return c.PrimoPiano;
        case Qt::BackgroundRole: return c.Sfondo;
        case Qt::FontRole: return c.Carattere;
        default: return {};
        }
    }

private:
    int righe_, colonne_, prima_;
    Celle celle_;
};

} // namespace dettaglio

// The milliseconds of one bare window of the size `dimensione`, from its
// creation to its table's first painted rows, then closed.
inline double UnaFinestraNuda(int righe, int colonne, QSize dimensione)
{
    QElapsedTimer t;
    t.start();
    auto* w = new QWidget;
    auto* l = new QVBoxLayout(w);
    auto* tabella = new QTableView(w);
    tabella->setModel(new dettaglio::Pagina(righe, colonne, tabella));
    l->addWidget(tabella);
    PrimoDisegno p(tabella->viewport(), t);
    w->resize(dimensione);
    w->show();
    QElapsedTimer attesa;
    attesa.start();
    while (p.ms_ < 0 && attesa.elapsed() < 20000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    w->close();
    delete w;
    return p.ms_;
}

// The median milliseconds of `volte` bare windows (at least five) of the
// size `dimensione`, one after the other: for a line beside a figure, not
// for its bound (FinestraNudaAlternata).
inline double FinestraNuda(int righe, int colonne, QSize dimensione, int volte = 5)
{
    std::vector<double> v;
    for (int i = 0; i < Banco::Volte(volte); ++i) {
        Banco::Pausa();
        v.push_back(UnaFinestraNuda(righe, colonne, dimensione));
    }
    return Mediana(v);
}

// `finestra` made the active window again (two seconds at most), its
// repaint for that done: a window of the work that lost the keyboard to a
// bare copy shown between its runs would otherwise repaint at its next run,
// inside its time.
inline void RendiAttiva(QWidget* finestra)
{
    if (!finestra || QApplication::activeWindow() == finestra) return;
    finestra->activateWindow();
    QElapsedTimer attesa;
    attesa.start();
    while (QApplication::activeWindow() != finestra && attesa.elapsed() < 2000) QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

// The bare window measured in the same iterations as the work, as the
// bound of its figure: after each run of the work, the floor once more
// outside every time, then one bare window (Banco::Misure's Seguito; the
// order and its reasons are CopiaAlternata's, below).
class FinestraNudaAlternata {
public:
    FinestraNudaAlternata(int righe, int colonne, QSize dimensione) : righe_(righe), colonne_(colonne), dimensione_(dimensione) {}
    Banco::Seguito Seguito()
    {
        return [this](const std::function<void()>& prima, bool contata) {
            QWidget* attiva = QApplication::activeWindow();
            if (prima) prima();
            else Banco::Pausa();
            const double ms = UnaFinestraNuda(righe_, colonne_, dimensione_);
            if (contata) v_.push_back(ms);
            RendiAttiva(attiva);
        };
    }
    // The median of the runs counted, negative when none.
    double Ms() const { return v_.empty() ? -1 : Mediana(v_); }
    // The runs counted, by iteration.
    const std::vector<double>& Corse() const { return v_; }

private:
    int righe_, colonne_;
    QSize dimensione_;
    std::vector<double> v_;
};

// The bare window's line on the error stream, beside the figure `nome`:
// `ms`, its time when the bench measured it (FinestraNudaAlternata), else
// measured here.
inline void DettaglioFinestraNuda(const char* nome, int righe, int colonne, QSize dimensione, double pavimento,
                                  double ms = -1)
{
    const bool alternata = ms >= 0;
    if (!alternata) ms = FinestraNuda(righe, colonne, dimensione);
    Banco::Dettaglio("%s: a bare Qt window of %dx%d with one table of %d rows by %d columns, %screated to its first "
                     "painted rows: %.2f ms (%.2f times the floor)",
                     nome, dimensione.width(), dimensione.height(), righe, colonne,
                     alternata ? "alternated with the work, " : "", ms, pavimento > 0 ? ms / pavimento : 0.0);
}

// The bound of a window's figure: the widgets the window shows, made again
// as plain Qt widgets. A bench that has the real window on screen takes its
// outline (CalcoFinestra): for every visible widget the nearest standard
// class, its geometry and the texts that cost nothing to copy; a table's
// rows by columns, its column widths and its row height, and the cells its
// view shows as it shows them, at its scroll position; a tab widget's
// titles with the current page's widgets. CopiaAlternata then makes that
// outline from nothing, with no layout, no database and no model of ours (a
// table gets a model of the copied cells), in the same iterations as the
// work, and times it from its creation to every table painted (to every
// widget painted when it has none). The least a window showing these
// widgets can take is the floor plus that time.
struct Sagoma {
    enum class Tipo {
        Widget, Frame, Label, LineEdit, PushButton, ToolButton, CheckBox, RadioButton, ComboBox, GroupBox, TabWidget,
        StackedWidget, ScrollArea, TableView, TreeView, ListView, TextEdit, PlainTextEdit, SpinBox, DoubleSpinBox,
        DateTimeEdit, ProgressBar, Slider, ScrollBar, MenuBar, ToolBar, StatusBar, TabBar
    };
    Tipo Classe = Tipo::Widget;
    QRect Geometria;
    QString Testo;
    QStringList Voci;          // a combo's items, the titles of tabs, menus and tool actions
    std::vector<QIcon> Icone;  // a tool bar's actions
    int Corrente = -1;         // a combo's item, a tab widget's page
    QIcon Icona;
    QSize DimensioneIcona;
    QPixmap Immagine;
    std::optional<QFont> Carattere;      // set on the widget itself, not inherited
    std::optional<QPalette> Tavolozza;
    bool Disabilitato = false, Riempito = false, Spuntato = false, Selezionabile = false, SolaLettura = false;
    bool Modificabile = false, Piatto = false, ACapo = false, Cornice = true;
    Qt::Alignment Allineamento;
    Qt::Orientation Orientamento = Qt::Horizontal;
    int Forma = -1, Ombra = 0, Spessore = 1, SpessoreMedio = 0;   // a QFrame's frame
    double Minimo = 0, Massimo = 0, Valore = 0;
    int Decimali = 2, Passo = 1;   // a spin box's decimals, a slider's page step
    int Stile = 0;                 // a tool button's Qt::ToolButtonStyle
    QDateTime Data;
    QString Formato;
    // A table: its rows and columns, the widths of its columns (-1 when
    // hidden), its row height, its headers and grid.
    int Righe = 0, Colonne = 0, AltezzaRiga = -1;
    std::vector<int> Larghezze;
    bool IntestazioneOrizzontale = true, IntestazioneVerticale = true, Griglia = true;
    // A table's cell painter, when the window paints its cells by one of
    // its own that does less than the style's for the same pixels (the
    // module's grids lay each line of text out once, the style three
    // times: framework/ui/grid/DelegatoCelle.h). Set by the bench
    // (PittoreCelle below); empty, the style's.
    std::function<QAbstractItemDelegate*(QAbstractItemView*)> Pittore;
    // A table's cells as the window shows them (CalcaCelle): the rows its
    // view shows, from the first on screen (PrimaRiga), each with every
    // column's cell; null, a short text of its own in every cell. The
    // view's scroll position (its bars' values and modes) and what lays its
    // texts out: word wrap (ACapo), elision, alternate row colours, the
    // icons' size (DimensioneIcona).
    dettaglio::Celle Celle;
    int PrimaRiga = 0, ScorrimentoVerticale = 0, ScorrimentoOrizzontale = 0;
    int ModoVerticale = 0, ModoOrizzontale = 0;   // QAbstractItemView::ScrollMode
    int Troncamento = Qt::ElideRight;
    bool Alternato = false;
    std::vector<Sagoma> Figli;

    static const char* NomeClasse(Tipo t)
    {
        static const char* const nomi[] = {
            "QWidget", "QFrame", "QLabel", "QLineEdit", "QPushButton", "QToolButton", "QCheckBox", "QRadioButton",
            "QComboBox", "QGroupBox", "QTabWidget", "QStackedWidget", "QScrollArea", "QTableView", "QTreeView", "QListView",
            "QTextEdit", "QPlainTextEdit", "QSpinBox", "QDoubleSpinBox", "QDateTimeEdit", "QProgressBar", "QSlider",
            "QScrollBar", "QMenuBar", "QToolBar", "QStatusBar", "QTabBar"};
        return nomi[int(t)];
    }
    bool Vuota() const { return Geometria.isEmpty() && Figli.empty(); }
    // The widgets of the outline by class, this one included.
    void Conta(std::map<QString, int>& perClasse) const
    {
        ++perClasse[QLatin1String(NomeClasse(Classe))];
        for (const Sagoma& f : Figli) f.Conta(perClasse);
        // A tab widget's other pages are empty widgets of the copy.
        if (Classe == Tipo::TabWidget && Voci.size() > 1) perClasse[QStringLiteral("QWidget")] += int(Voci.size()) - 1;
    }
    // Where `altra` (the outline of a copy) differs from this one in what
    // the copy's time rests on: the classes, places and sizes of the
    // widgets, the tables' rows and columns, the items and pages; empty
    // when nowhere. `dove` names this widget.
    QString Differenza(const Sagoma& altra, const QString& dove = QStringLiteral("window")) const
    {
        auto rettangolo = [](const QRect& r) {
            return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
        };
        const QString qui = dove + QLatin1Char('/') + QLatin1String(NomeClasse(Classe));
        if (altra.Classe != Classe) return qui + QStringLiteral(" copied as ") + QLatin1String(NomeClasse(altra.Classe));
        if (altra.Geometria != Geometria)
            return qui + QStringLiteral(" at ") + rettangolo(Geometria) + QStringLiteral(", the copy at ") +
                   rettangolo(altra.Geometria);
        if (altra.Righe != Righe || altra.Colonne != Colonne)
            return qui + QStringLiteral(" of %1x%2, the copy %3x%4").arg(Righe).arg(Colonne).arg(altra.Righe).arg(altra.Colonne);
        // A table shows the same rows with the same texts.
        if (altra.PrimaRiga != PrimaRiga)
            return qui + QStringLiteral(" shows its rows from %1, the copy from %2").arg(PrimaRiga).arg(altra.PrimaRiga);
        if (Celle && altra.Celle) {
            if (altra.Celle->size() != Celle->size())
                return qui + QStringLiteral(" shows %1 cells, the copy %2").arg(Celle->size()).arg(altra.Celle->size());
            for (size_t k = 0; k < Celle->size(); ++k)
                if ((*altra.Celle)[k].Testo != (*Celle)[k].Testo)
                    return qui + QStringLiteral(" shows \"%1\" in row %2 column %3, the copy \"%4\"")
                                     .arg((*Celle)[k].Testo.toString())
                                     .arg(PrimaRiga + int(k) / std::max(1, Colonne))
                                     .arg(int(k) % std::max(1, Colonne))
                                     .arg((*altra.Celle)[k].Testo.toString());
        }
        if (altra.Voci.size() != Voci.size())
            return qui + QStringLiteral(" with %1 items, the copy %2").arg(Voci.size()).arg(altra.Voci.size());
        if (altra.Figli.size() != Figli.size())
            return qui + QStringLiteral(" with %1 children, the copy %2").arg(Figli.size()).arg(altra.Figli.size());
        for (size_t i = 0; i < Figli.size(); ++i) {
            const QString d = Figli[i].Differenza(altra.Figli[i], qui + QLatin1Char('.') + QString::number(i));
            if (!d.isEmpty()) return d;
        }
        return {};
    }
};

namespace dettaglio {

inline bool Mostrato(const QWidget* w) { return w && !w->isWindow() && w->isVisible(); }

inline void CalcaFigli(const QWidget* w, Sagoma& s);

// A cell's style option as the view's own cell painter fills it (its
// initStyleOption is protected: reached through a class of its own).
struct OpzioneCella : QStyledItemDelegate {
    static void Prepara(const QStyledItemDelegate& d, QStyleOptionViewItem& o, const QModelIndex& i)
    {
        (d.*&OpzioneCella::initStyleOption)(&o, i);
    }
};

// The cells the view `v` shows into the table `s` (its rows and columns
// taken): the rows from the first on screen to the last, each with its
// every column (a list's model column alone); with the view's scroll
// position and the settings that lay its texts out.
inline void CalcaCelle(const QAbstractItemView* v, Sagoma& s)
{
    s.ScorrimentoVerticale = v->verticalScrollBar()->value();
    s.ScorrimentoOrizzontale = v->horizontalScrollBar()->value();
    s.ModoVerticale = int(v->verticalScrollMode());
    s.ModoOrizzontale = int(v->horizontalScrollMode());
    s.Troncamento = int(v->textElideMode());
    s.Alternato = v->alternatingRowColors();
    s.DimensioneIcona = v->iconSize();
    const auto* tabella = qobject_cast<const QTableView*>(v);
    const auto* lista = qobject_cast<const QListView*>(v);
    if (tabella) s.ACapo = tabella->wordWrap();
    else if (auto* albero = qobject_cast<const QTreeView*>(v)) s.ACapo = albero->wordWrap();
    else if (lista) s.ACapo = lista->wordWrap();
    // The row on screen at the height `y` of the viewport (a tree's row
    // among the top ones), -1 for none.
    auto rigaA = [&](int y) {
        if (tabella) return tabella->rowAt(y);
        QModelIndex i = v->indexAt(QPoint(1, y));
        while (i.parent().isValid()) i = i.parent();
        return i.isValid() ? i.row() : -1;
    };
    auto celle = std::make_shared<std::vector<Cella>>();
    s.PrimaRiga = 0;
    const QAbstractItemModel* m = v->model();
    const int prima = m && s.Righe > 0 ? rigaA(0) : -1;
    if (prima >= 0) {
        s.PrimaRiga = prima;
        int ultima = rigaA(v->viewport()->height() - 1);
        if (ultima < 0) ultima = s.Righe - 1;   // the viewport goes below the last row
        const int colonnaLista = lista ? lista->modelColumn() : 0;
        QStyleOptionViewItem base;
        base.initFrom(v);
        base.widget = v;
        base.locale = v->locale();
        const int icona = v->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, v);
        base.decorationSize = v->iconSize().isValid() ? v->iconSize() : QSize(icona, icona);
        celle->reserve(size_t(ultima - prima + 1) * size_t(std::max(1, s.Colonne)));
        for (int r = prima; r <= ultima; ++r)
            for (int c = 0; c < s.Colonne; ++c) {
                const QModelIndex i = m->index(r, lista ? colonnaLista : c);
                Cella x;
                if (auto* d = qobject_cast<const QStyledItemDelegate*>(v->itemDelegateForIndex(i))) {
                    // The text and background the painter paints, its own
                    // colour of a column or a row included.
                    QStyleOptionViewItem o = base;
                    OpzioneCella::Prepara(*d, o, i);
                    if (o.features & QStyleOptionViewItem::HasDisplay) x.Testo = o.text;
                    if (o.backgroundBrush.style() != Qt::NoBrush) x.Sfondo = o.backgroundBrush;
                } else {
                    x.Testo = i.data(Qt::DisplayRole);
                    x.Sfondo = i.data(Qt::BackgroundRole);
                }
                x.Allineamento = i.data(Qt::TextAlignmentRole);
                x.Spunta = i.data(Qt::CheckStateRole);
                x.Decorazione = i.data(Qt::DecorationRole);
                x.PrimoPiano = i.data(Qt::ForegroundRole);
                x.Carattere = i.data(Qt::FontRole);
                celle->push_back(std::move(x));
            }
    }
    s.Celle = std::move(celle);
}

inline void CalcaTabella(const QAbstractItemView* v, Sagoma& s)
{
    const QAbstractItemModel* m = v->model();
    s.Righe = m ? m->rowCount() : 0;
    s.Colonne = m ? m->columnCount() : 0;
    const QHeaderView* h = nullptr;
    if (auto* t = qobject_cast<const QTableView*>(v)) {
        s.Classe = Sagoma::Tipo::TableView;
        h = t->horizontalHeader();
        s.IntestazioneOrizzontale = t->horizontalHeader()->isVisible();
        s.IntestazioneVerticale = t->verticalHeader()->isVisible();
        s.AltezzaRiga = t->verticalHeader()->defaultSectionSize();
        s.Griglia = t->showGrid();
    } else if (auto* t = qobject_cast<const QTreeView*>(v)) {
        s.Classe = Sagoma::Tipo::TreeView;
        h = t->header();
        s.IntestazioneOrizzontale = !t->isHeaderHidden();
    } else {
        s.Classe = Sagoma::Tipo::ListView;
        s.Colonne = 1;
    }
    if (h)
        for (int c = 0; c < s.Colonne && c < h->count(); ++c)
            s.Larghezze.push_back(h->isSectionHidden(c) ? -1 : h->sectionSize(c));
    CalcaCelle(v, s);
}

// The outline of `w` (shown) into `s`.
inline void Calca(const QWidget* w, Sagoma& s)
{
    using T = Sagoma::Tipo;
    s.Geometria = w->geometry();
    if (w->testAttribute(Qt::WA_SetFont)) s.Carattere = w->font();
    if (w->testAttribute(Qt::WA_SetPalette)) s.Tavolozza = w->palette();
    s.Disabilitato = w->testAttribute(Qt::WA_ForceDisabled);
    s.Riempito = w->autoFillBackground();
    if (auto* f = qobject_cast<const QFrame*>(w)) {
        s.Forma = int(f->frameShape());
        s.Ombra = int(f->frameShadow());
        s.Spessore = f->lineWidth();
        s.SpessoreMedio = f->midLineWidth();
    }
    if (auto* v = qobject_cast<const QAbstractItemView*>(w)) {
        CalcaTabella(v, s);
    } else if (auto* t = qobject_cast<const QTabWidget*>(w)) {
        s.Classe = T::TabWidget;
        for (int i = 0; i < t->count(); ++i) {
            if (!t->isTabVisible(i)) continue;
            if (i == t->currentIndex()) s.Corrente = int(s.Voci.size());
            s.Voci << t->tabText(i);
        }
        if (QWidget* pagina = t->currentWidget(); pagina && s.Corrente >= 0) {
            Sagoma p;
            Calca(pagina, p);
            s.Figli.push_back(std::move(p));
        }
    } else if (auto* t = qobject_cast<const QStackedWidget*>(w)) {
        s.Classe = T::StackedWidget;
        if (QWidget* pagina = t->currentWidget()) {
            Sagoma p;
            Calca(pagina, p);
            s.Figli.push_back(std::move(p));
        }
    } else if (auto* t = qobject_cast<const QScrollArea*>(w)) {
        s.Classe = T::ScrollArea;
        s.Modificabile = t->widgetResizable();
        if (QWidget* dentro = t->widget()) {
            Sagoma p;
            Calca(dentro, p);
            s.Figli.push_back(std::move(p));
        }
    } else if (auto* t = qobject_cast<const QTextEdit*>(w)) {
        s.Classe = T::TextEdit;
        s.Testo = t->toPlainText();
        s.SolaLettura = t->isReadOnly();
    } else if (auto* t = qobject_cast<const QPlainTextEdit*>(w)) {
        s.Classe = T::PlainTextEdit;
        s.Testo = t->toPlainText();
        s.SolaLettura = t->isReadOnly();
    } else if (auto* t = qobject_cast<const QDateTimeEdit*>(w)) {
        s.Classe = T::DateTimeEdit;
        s.Data = t->dateTime();
        s.Formato = t->displayFormat();
        s.Selezionabile = t->calendarPopup();
    } else if (auto* t = qobject_cast<const QDoubleSpinBox*>(w)) {
        s.Classe = T::DoubleSpinBox;
        s.Minimo = t->minimum();
        s.Massimo = t->maximum();
        s.Valore = t->value();
        s.Decimali = t->decimals();
    } else if (auto* t = qobject_cast<const QSpinBox*>(w)) {
        s.Classe = T::SpinBox;
        s.Minimo = t->minimum();
        s.Massimo = t->maximum();
        s.Valore = t->value();
    } else if (qobject_cast<const QAbstractSpinBox*>(w)) {
        s.Classe = T::SpinBox;
    } else if (auto* t = qobject_cast<const QComboBox*>(w)) {
        s.Classe = T::ComboBox;
        for (int i = 0; i < t->count(); ++i) s.Voci << t->itemText(i);
        s.Corrente = t->currentIndex();
        s.Modificabile = t->isEditable();
        if (s.Modificabile) s.Testo = t->currentText();
    } else if (auto* t = qobject_cast<const QLineEdit*>(w)) {
        s.Classe = T::LineEdit;
        s.Testo = t->text();
        s.SolaLettura = t->isReadOnly();
        s.Allineamento = t->alignment();
        s.Cornice = t->hasFrame();
    } else if (auto* t = qobject_cast<const QAbstractButton*>(w)) {
        s.Testo = t->text();
        s.Icona = t->icon();
        s.DimensioneIcona = t->iconSize();
        s.Selezionabile = t->isCheckable();
        s.Spuntato = t->isChecked();
        if (qobject_cast<const QCheckBox*>(w)) s.Classe = T::CheckBox;
        else if (qobject_cast<const QRadioButton*>(w)) s.Classe = T::RadioButton;
        else if (auto* b = qobject_cast<const QToolButton*>(w)) {
            s.Classe = T::ToolButton;
            s.Piatto = b->autoRaise();
            s.Stile = int(b->toolButtonStyle());
        } else {
            s.Classe = T::PushButton;
            if (auto* b = qobject_cast<const QPushButton*>(w)) s.Piatto = b->isFlat();
        }
    } else if (auto* t = qobject_cast<const QLabel*>(w)) {
        s.Classe = T::Label;
        s.Testo = t->text();
        s.Immagine = t->pixmap();
        s.Allineamento = t->alignment();
        s.ACapo = t->wordWrap();
    } else if (auto* t = qobject_cast<const QGroupBox*>(w)) {
        s.Classe = T::GroupBox;
        s.Testo = t->title();
        s.Selezionabile = t->isCheckable();
        s.Spuntato = t->isChecked();
        s.Piatto = t->isFlat();
        CalcaFigli(w, s);
    } else if (auto* t = qobject_cast<const QProgressBar*>(w)) {
        s.Classe = T::ProgressBar;
        s.Minimo = t->minimum();
        s.Massimo = t->maximum();
        s.Valore = t->value();
    } else if (auto* t = qobject_cast<const QAbstractSlider*>(w)) {
        s.Classe = qobject_cast<const QScrollBar*>(w) ? T::ScrollBar : T::Slider;
        s.Orientamento = t->orientation();
        s.Minimo = t->minimum();
        s.Massimo = t->maximum();
        s.Valore = t->value();
        s.Passo = t->pageStep();
    } else if (qobject_cast<const QMenuBar*>(w) || qobject_cast<const QToolBar*>(w)) {
        s.Classe = qobject_cast<const QMenuBar*>(w) ? T::MenuBar : T::ToolBar;
        for (QAction* a : w->actions())
            if (a->isVisible()) {
                s.Voci << a->text();
                s.Icone.push_back(a->icon());
            }
    } else if (auto* t = qobject_cast<const QTabBar*>(w)) {
        s.Classe = T::TabBar;
        for (int i = 0; i < t->count(); ++i) s.Voci << t->tabText(i);
        s.Corrente = t->currentIndex();
    } else if (qobject_cast<const QStatusBar*>(w)) {
        s.Classe = T::StatusBar;
        CalcaFigli(w, s);
    } else if (qobject_cast<const QSplitter*>(w)) {
        // Its panes at their places; the handles are the splitter's own.
        s.Classe = T::Widget;
        CalcaFigli(w, s);
    } else {
        s.Classe = s.Forma >= 0 ? T::Frame : T::Widget;
        CalcaFigli(w, s);
    }
}

// The visible children of `w` (a plain container) into `s`.
inline void CalcaFigli(const QWidget* w, Sagoma& s)
{
    for (QObject* o : w->children()) {
        auto* figlio = qobject_cast<QWidget*>(o);
        if (!Mostrato(figlio) || qobject_cast<QSplitterHandle*>(figlio)) continue;
        Sagoma f;
        Calca(figlio, f);
        s.Figli.push_back(std::move(f));
    }
}

// The copy's view `v` of the table `s` laid out as the window's: its texts
// as they lay out there, at the same scroll position.
inline void MostraCelle(QAbstractItemView* v, const Sagoma& s)
{
    v->setTextElideMode(Qt::TextElideMode(s.Troncamento));
    v->setAlternatingRowColors(s.Alternato);
    if (s.DimensioneIcona.isValid()) v->setIconSize(s.DimensioneIcona);
    v->setVerticalScrollMode(QAbstractItemView::ScrollMode(s.ModoVerticale));
    v->setHorizontalScrollMode(QAbstractItemView::ScrollMode(s.ModoOrizzontale));
    // A bar's range is set at the view's first layout, at its show, and
    // keeps a value set now that it holds (the same rows in a viewport of
    // the same size).
    auto scorri = [](QScrollBar* b, int valore) {
        if (valore <= 0) return;
        b->setRange(0, valore);
        b->setValue(valore);
    };
    scorri(v->verticalScrollBar(), s.ScorrimentoVerticale);
    scorri(v->horizontalScrollBar(), s.ScorrimentoOrizzontale);
}

// The copy of `s` as a child of `padre` (a tab widget, stack or scroll area
// then takes it as its page); the views of its tables go to `viste`, every
// widget to `tutti`.
inline QWidget* Costruisci(const Sagoma& s, QWidget* padre, std::vector<QWidget*>& viste, std::vector<QWidget*>& tutti)
{
    using T = Sagoma::Tipo;
    QWidget* w = nullptr;
    switch (s.Classe) {
    case T::Widget: w = new QWidget(padre); break;
    case T::Frame: w = new QFrame(padre); break;
    case T::Label: {
        auto* l = new QLabel(padre);
        if (!s.Immagine.isNull()) l->setPixmap(s.Immagine);
        else l->setText(s.Testo);
        l->setAlignment(s.Allineamento);
        l->setWordWrap(s.ACapo);
        w = l;
        break;
    }
    case T::LineEdit: {
        auto* e = new QLineEdit(s.Testo, padre);
        e->setReadOnly(s.SolaLettura);
        e->setAlignment(s.Allineamento);
        e->setFrame(s.Cornice);
        w = e;
        break;
    }
    case T::PushButton:
    case T::ToolButton:
    case T::CheckBox:
    case T::RadioButton: {
        QAbstractButton* b = nullptr;
        if (s.Classe == T::CheckBox) b = new QCheckBox(padre);
        else if (s.Classe == T::RadioButton) b = new QRadioButton(padre);
        else if (s.Classe == T::ToolButton) {
            auto* t = new QToolButton(padre);
            t->setAutoRaise(s.Piatto);
            t->setToolButtonStyle(Qt::ToolButtonStyle(s.Stile));
            b = t;
        } else {
            auto* p = new QPushButton(padre);
            p->setFlat(s.Piatto);
            b = p;
        }
        b->setText(s.Testo);
        if (!s.Icona.isNull()) {
            b->setIcon(s.Icona);
            b->setIconSize(s.DimensioneIcona);
        }
        b->setCheckable(s.Selezionabile);
        b->setChecked(s.Spuntato);
        w = b;
        break;
    }
    case T::ComboBox: {
        auto* c = new QComboBox(padre);
        c->setEditable(s.Modificabile);
        c->addItems(s.Voci);
        c->setCurrentIndex(s.Corrente);
        if (s.Modificabile) c->setEditText(s.Testo);
        w = c;
        break;
    }
    case T::GroupBox: {
        auto* g = new QGroupBox(s.Testo, padre);
        g->setFlat(s.Piatto);
        g->setCheckable(s.Selezionabile);
        if (s.Selezionabile) g->setChecked(s.Spuntato);
        w = g;
        break;
    }
    case T::TabWidget: {
        auto* t = new QTabWidget(padre);
        for (int i = 0; i < s.Voci.size(); ++i) {
            QWidget* pagina = i == s.Corrente && !s.Figli.empty() ? Costruisci(s.Figli.front(), t, viste, tutti)
                                                                  : new QWidget(t);
            t->addTab(pagina, s.Voci[i]);
        }
        if (s.Corrente >= 0) t->setCurrentIndex(s.Corrente);
        w = t;
        break;
    }
    case T::StackedWidget: {
        auto* t = new QStackedWidget(padre);
        for (const Sagoma& f : s.Figli) t->addWidget(Costruisci(f, t, viste, tutti));
        w = t;
        break;
    }
    case T::ScrollArea: {
        auto* a = new QScrollArea(padre);
        a->setWidgetResizable(s.Modificabile);
        if (!s.Figli.empty()) {
            QWidget* dentro = Costruisci(s.Figli.front(), a, viste, tutti);
            a->setWidget(dentro);
            if (!s.Modificabile) dentro->resize(s.Figli.front().Geometria.size());
        }
        w = a;
        break;
    }
    case T::TableView:
    case T::TreeView:
    case T::ListView: {
        QAbstractItemView* v = nullptr;
        QHeaderView* h = nullptr;
        if (s.Classe == T::TableView) {
            auto* t = new QTableView(padre);
            t->setModel(new Pagina(s.Righe, s.Colonne, t, s.Celle, s.PrimaRiga));
            t->setWordWrap(s.ACapo);
            t->horizontalHeader()->setVisible(s.IntestazioneOrizzontale);
            t->verticalHeader()->setVisible(s.IntestazioneVerticale);
            if (s.AltezzaRiga > 0) t->verticalHeader()->setDefaultSectionSize(s.AltezzaRiga);
            t->setShowGrid(s.Griglia);
            h = t->horizontalHeader();
            v = t;
        } else if (s.Classe == T::TreeView) {
            auto* t = new QTreeView(padre);
            t->setModel(new Pagina(s.Righe, s.Colonne, t, s.Celle, s.PrimaRiga));
            t->setHeaderHidden(!s.IntestazioneOrizzontale);
            t->setWordWrap(s.ACapo);
            h = t->header();
            v = t;
        } else {
            auto* l = new QListView(padre);
            l->setModel(new Pagina(s.Righe, 1, l, s.Celle, s.PrimaRiga));
            l->setWordWrap(s.ACapo);
            v = l;
        }
        if (h)
            for (int c = 0; c < int(s.Larghezze.size()); ++c) {
                if (s.Larghezze[size_t(c)] < 0) h->setSectionHidden(c, true);
                else h->resizeSection(c, s.Larghezze[size_t(c)]);
            }
        if (s.Pittore) v->setItemDelegate(s.Pittore(v));
        MostraCelle(v, s);
        viste.push_back(v->viewport());
        w = v;
        break;
    }
    case T::TextEdit: {
        auto* e = new QTextEdit(padre);
        e->setPlainText(s.Testo);
        e->setReadOnly(s.SolaLettura);
        w = e;
        break;
    }
    case T::PlainTextEdit: {
        auto* e = new QPlainTextEdit(s.Testo, padre);
        e->setReadOnly(s.SolaLettura);
        w = e;
        break;
    }
    case T::SpinBox: {
        auto* b = new QSpinBox(padre);
        if (s.Massimo > s.Minimo) b->setRange(int(s.Minimo), int(s.Massimo));
        b->setValue(int(s.Valore));
        w = b;
        break;
    }
    case T::DoubleSpinBox: {
        auto* b = new QDoubleSpinBox(padre);
        b->setDecimals(s.Decimali);
        b->setRange(s.Minimo, s.Massimo);
        b->setValue(s.Valore);
        w = b;
        break;
    }
    case T::DateTimeEdit: {
        auto* e = new QDateTimeEdit(s.Data, padre);
        e->setDisplayFormat(s.Formato);
        e->setCalendarPopup(s.Selezionabile);
        w = e;
        break;
    }
    case T::ProgressBar: {
        auto* b = new QProgressBar(padre);
        b->setRange(int(s.Minimo), int(s.Massimo));
        b->setValue(int(s.Valore));
        w = b;
        break;
    }
    case T::Slider:
    case T::ScrollBar: {
        QAbstractSlider* b = s.Classe == T::Slider ? static_cast<QAbstractSlider*>(new QSlider(s.Orientamento, padre))
                                                   : new QScrollBar(s.Orientamento, padre);
        b->setRange(int(s.Minimo), int(s.Massimo));
        b->setPageStep(s.Passo);
        b->setValue(int(s.Valore));
        w = b;
        break;
    }
    case T::MenuBar: {
        auto* m = new QMenuBar(padre);
        for (const QString& t : s.Voci) m->addMenu(t);
        w = m;
        break;
    }
    case T::ToolBar: {
        auto* b = new QToolBar(padre);
        for (int i = 0; i < s.Voci.size(); ++i) b->addAction(s.Icone[size_t(i)], s.Voci[i]);
        w = b;
        break;
    }
    case T::StatusBar: w = new QStatusBar(padre); break;
    case T::TabBar: {
        auto* b = new QTabBar(padre);
        for (const QString& t : s.Voci) b->addTab(t);
        if (s.Corrente >= 0) b->setCurrentIndex(s.Corrente);
        w = b;
        break;
    }
    }
    if (auto* f = qobject_cast<QFrame*>(w); f && s.Forma >= 0) {
        f->setFrameShape(QFrame::Shape(s.Forma));
        f->setFrameShadow(QFrame::Shadow(s.Ombra));
        f->setLineWidth(s.Spessore);
        f->setMidLineWidth(s.SpessoreMedio);
    }
    if (s.Carattere) w->setFont(*s.Carattere);
    if (s.Tavolozza) w->setPalette(*s.Tavolozza);
    if (s.Riempito) w->setAutoFillBackground(true);
    if (s.Disabilitato) w->setEnabled(false);
    w->setGeometry(s.Geometria);
    tutti.push_back(w);
    // The children of a plain container, at their places; a tab widget's,
    // stack's and scroll area's page was made above.
    if (s.Classe != T::TabWidget && s.Classe != T::StackedWidget && s.Classe != T::ScrollArea)
        for (const Sagoma& f : s.Figli) Costruisci(f, w, viste, tutti);
    return w;
}

} // namespace dettaglio

// The outline of the shown window `finestra`: itself a plain widget of its
// size, then each visible widget inside it (child windows left out).
inline Sagoma CalcoFinestra(const QWidget* finestra)
{
    Sagoma s;
    if (!finestra || !finestra->isVisible()) return s;
    s.Geometria = QRect(QPoint(0, 0), finestra->size());
    if (finestra->testAttribute(Qt::WA_SetFont)) s.Carattere = finestra->font();
    if (finestra->testAttribute(Qt::WA_SetPalette)) s.Tavolozza = finestra->palette();
    dettaglio::CalcaFigli(finestra, s);
    return s;
}

// The cells of every table of the outline `s` painted by `pittore` (a
// delegate made for the copy's view, owned by it), as the window paints
// its own: the least of a copy is the window's cheapest way to paint the
// same cells, not the style's.
inline void PittoreCelle(Sagoma& s, const std::function<QAbstractItemDelegate*(QAbstractItemView*)>& pittore)
{
    using T = Sagoma::Tipo;
    if (s.Classe == T::TableView || s.Classe == T::TreeView || s.Classe == T::ListView) s.Pittore = pittore;
    for (Sagoma& f : s.Figli) PittoreCelle(f, pittore);
}

// The one table of the outline `s` given the cells the window's `vista`
// shows, taken again from it (CalcaCelle), so that the copy paints the
// same texts (a window whose cells are mostly empty paints less than short
// texts in every cell). False, and nothing given, when the outline holds
// another number of tables or a table of another size than the view's model.
inline bool TestiCelle(Sagoma& s, const QAbstractItemView& vista)
{
    using T = Sagoma::Tipo;
    std::vector<Sagoma*> tabelle;
    std::function<void(Sagoma&)> cerca = [&](Sagoma& x) {
        if (x.Classe == T::TableView || x.Classe == T::TreeView || x.Classe == T::ListView) tabelle.push_back(&x);
        for (Sagoma& f : x.Figli) cerca(f);
    };
    cerca(s);
    const QAbstractItemModel* m = vista.model();
    if (tabelle.size() != 1 || !m || tabelle.front()->Righe != m->rowCount() ||
        (tabelle.front()->Classe != T::ListView && tabelle.front()->Colonne != m->columnCount()))
        return false;
    dettaglio::CalcaCelle(&vista, *tabelle.front());
    return true;
}

// What the copy's tables paint, on the error stream beside the figure
// `nome`: for each table the rows it shows and the cells of the columns on
// screen, those with a text and their mean length (beside a short text of
// its own in each, "R<r>C<c>"), those aligned right, with a check box, an
// icon, a background or a font of their own.
inline void DettaglioCelle(const char* nome, const Sagoma& s)
{
    using T = Sagoma::Tipo;
    int n = 0;
    std::function<void(const Sagoma&)> dici = [&](const Sagoma& x) {
        if ((x.Classe == T::TableView || x.Classe == T::TreeView || x.Classe == T::ListView) && x.Celle) {
            int celle = 0, testi = 0, destra = 0, spunte = 0, icone = 0, sfondi = 0, caratteri = 0;
            qsizetype lettere = 0, proprie = 0;
            const int colonne = std::max(1, x.Colonne);
            // The columns on screen: shown, and beginning inside the view
            // (from its left, at the scroll position of a view per pixel).
            std::vector<bool> aVista(size_t(colonne), x.Larghezze.empty());
            int sinistra = x.ModoOrizzontale == int(QAbstractItemView::ScrollPerPixel) ? -x.ScorrimentoOrizzontale : 0;
            for (size_t c = 0; c < x.Larghezze.size() && c < aVista.size(); ++c) {
                if (x.Larghezze[c] <= 0) continue;
                aVista[c] = sinistra + x.Larghezze[c] > 0 && sinistra < x.Geometria.width();
                sinistra += x.Larghezze[c];
            }
            for (size_t k = 0; k < x.Celle->size(); ++k) {
                const int c = int(k) % colonne;
                if (!aVista[size_t(c)]) continue;
                const dettaglio::Cella& cella = (*x.Celle)[k];
                const QString t = cella.Testo.toString();
                ++celle;
                if (!t.isEmpty()) ++testi;
                lettere += t.size();
                proprie += QStringLiteral("R%1C%2").arg(x.PrimaRiga + int(k) / colonne).arg(c).size();
                if (cella.Allineamento.isValid() && (cella.Allineamento.toInt() & Qt::AlignRight)) ++destra;
                spunte += cella.Spunta.isValid() ? 1 : 0;
                icone += cella.Decorazione.isValid() ? 1 : 0;
                sfondi += cella.Sfondo.isValid() ? 1 : 0;
                caratteri += cella.Carattere.isValid() ? 1 : 0;
            }
            const int righe = int(x.Celle->size()) / colonne;
            const QString quali = righe > 0 ? QStringLiteral("rows %1-%2").arg(x.PrimaRiga).arg(x.PrimaRiga + righe - 1)
                                            : QStringLiteral("no row");
            Banco::Dettaglio("%s: the copy's table %d (%dx%d) shows the window's %s: %d cells on screen, %d "
                             "with a text, %.1f characters a cell (%.1f with \"R<r>C<c>\"); %d aligned right, %d check "
                             "boxes, %d icons, %d backgrounds, %d fonts of their own",
                             nome, n, x.Righe, x.Colonne, qPrintable(quali), celle, testi,
                             celle ? double(lettere) / celle : 0.0, celle ? double(proprie) / celle : 0.0, destra, spunte,
                             icone, sfondi, caratteri);
            ++n;
        }
        for (const Sagoma& f : x.Figli) dici(f);
    };
    dici(s);
}

// What of the copy a figure's bound takes: the whole copy for a window
// made by the work, its paint alone for a page the work shows on a window
// already made, and its paint shown again for a page the work shows again
// (made and shown before the time: its widgets are polished and laid out
// already, so the copy's first show would count what the work never does).
enum class Limite { DallaCreazione, DallaMostra, DallaRimostra };

// The bare copy's time: the medians of its runs, each from its creation to
// the first paint of every table it holds (of every widget when it holds
// none), then closed; and of its two phases, the widgets made and, from
// its show, their paint. Dipinte false when some table of a copy was never
// painted; the time is then to the last paint that came.
struct TempoCopia {
    double Ms = -1, Creazione = -1, Pittura = -1;
    // The copy, once painted, hidden and shown again: from that show to
    // every table painted again (its widgets made, polished and laid out
    // already, as a page a window shows again).
    double Ripittura = -1;
    bool Dipinte = true;
    QString Differenza;   // where a copy's outline differed from the window's, empty when nowhere
    int Tabelle = 0;
    int Corse = 0;        // the runs the medians come from
    // The same times run by run, in the iterations' order (one a counted
    // iteration): a bound taken iteration by iteration (LimitiPerCorsa).
    std::vector<double> MsCorse, PitturaCorse, RipitturaCorse;
    bool SenzaSagoma = false;   // no run: the window's outline was empty
    Limite Da = Limite::DallaCreazione;   // the part of it that was timed after the floor (CopiaAlternata)
    std::map<QString, int> PerClasse;
    Sagoma Figura;   // the window's outline of the last run, as the copy made it
};

// The bare copy of a window, measured in the same iterations as the work
// (Banco::Misure's Seguito): the copy is the bound of the work, so it is
// timed as the work is, not hot from a copy just before. Each iteration is
//   the floor (timed), the work (timed; it takes the window's outline,
//   `sagoma`, as shown in its run), then the copy: its untimed part, the
//   floor once more outside every time, then its timed part;
// with Limite::DallaCreazione the copy has no untimed part (it is made and
// shown after the floor run, as the work's window is); with DallaMostra it
// is made before that floor run and shown after it; with DallaRimostra made,
// shown and hidden before it and shown again after it. What is timed is
// then in every case the same kind of thing after the same kind of thing:
// the work's timed part comes after a floor run (the engine's code and
// data in the core's caches), and so does the copy's, never right after
// its own first show or its own copy before, whose code and data a private
// cache would still hold (under a load that contends for memory the work
// would then pay cold what the copy pays warm). The untimed floor run also
// stands between the work's window deleted and the copy's timed part, so
// that the copy does not make its widgets in the memory the window just
// freed while that is still hot in the caches (with DallaMostra and
// DallaRimostra what is made right after the work is the untimed part).
// What the copy costs the work in turn (a run of the copy between two runs
// of the work evicts what the work left in the caches) is the same cost
// the floor run costs it, and the copy pays it after the work and the
// floor: the two sides stay alike. The copy's top-level window takes the
// keyboard as it shows; the window the work left active gets it back
// outside every time (RendiAttiva), so that a window the work keeps across
// its runs (an editor's F12) does not repaint for it inside its next run.
// The outline is read at every run (the warm-up's serves the warm-up's
// copy); `Pittore`, when set, paints the cells of its tables (PittoreCelle).
// Every copy's own outline is compared with the window's.
class CopiaAlternata {
public:
    explicit CopiaAlternata(const Sagoma& sagoma, Limite da = Limite::DallaCreazione) : sagoma_(sagoma) { r_.Da = da; }
    CopiaAlternata(const CopiaAlternata&) = delete;
    CopiaAlternata& operator=(const CopiaAlternata&) = delete;

    std::function<QAbstractItemDelegate*(QAbstractItemView*)> Pittore;

    // The side Banco::Misure runs after every run of the work.
    Banco::Seguito Seguito()
    {
        return [this](const std::function<void()>& prima, bool contata) { Corsa(prima, contata); };
    }
    // One copy of the outline as it is now, `prima` run before its timed
    // part (after its untimed one); kept in the medians when `contata`.
    void Corsa(const std::function<void()>& prima, bool contata)
    {
        Sagoma s = sagoma_;
        if (Pittore) PittoreCelle(s, Pittore);
        if (s.Vuota()) {
            if (contata) vuota_ = true;
            return;
        }
        r_.PerClasse.clear();
        s.Conta(r_.PerClasse);
        // The window the work left active keeps the keyboard across the
        // copy: given back, outside every time, once the copy is closed.
        QWidget* attiva = QApplication::activeWindow();
        auto primaDelTempo = [&] {
            if (prima) prima();
            else Banco::Pausa();
        };
        std::vector<QWidget*> viste, tutti;
        QWidget* w = nullptr;
        bool tutte = true, dipinte = true;
        double creazione = -1, ultimo = -1;
        const Limite da = r_.Da;
        if (da == Limite::DallaCreazione) {
            primaDelTempo();
            QElapsedTimer t;
            t.start();
            BANCO_CONTA_INIZIO();
            w = dettaglio::Costruisci(s, nullptr, viste, tutti);
            creazione = Millisecondi(t);
            ultimo = Mostra(w, Dipingere(viste, tutti), t, tutte);
            BANCO_CONTA_FINE("-copia");
        } else {
            Banco::Pausa();
            QElapsedTimer t;
            t.start();
            w = dettaglio::Costruisci(s, nullptr, viste, tutti);
            creazione = Millisecondi(t);
            if (da == Limite::DallaMostra) {
                // Made, then the floor, then shown: the whole copy is its
                // two timed parts.
                primaDelTempo();
                QElapsedTimer t1;
                t1.start();
                BANCO_CONTA_INIZIO();
                ultimo = creazione + Mostra(w, Dipingere(viste, tutti), t1, tutte);
                BANCO_CONTA_FINE("-copia");
            } else {
                ultimo = Mostra(w, Dipingere(viste, tutti), t, tutte);
            }
        }
        r_.Tabelle = int(viste.size());
        dipinte = viste.empty() || tutte;
        // The copy is what it claims: its own outline is the window's (as
        // the work's run took it, not as given to the copy).
        if (r_.Differenza.isEmpty()) r_.Differenza = sagoma_.Differenza(CalcoFinestra(w));
        // Shown again: the same widgets painted on a window already made.
        w->hide();
        QCoreApplication::processEvents();
        if (da == Limite::DallaRimostra) primaDelTempo();
        QElapsedTimer t2;
        t2.start();
        BANCO_CONTA_INIZIO();
        const double ripittura = Mostra(w, Dipingere(viste, tutti), t2, tutte);
        BANCO_CONTA_FINE("-ripittura");
        dipinte = dipinte && (viste.empty() || tutte);
        w->close();
        delete w;
        RendiAttiva(attiva);
        if (!dipinte) r_.Dipinte = false;
        if (!contata) return;
        if (Banco::OgniCorsa())
            Banco::Dettaglio("bare copy run %d: made %.2f ms, to painted %.2f ms, shown again to painted %.2f ms",
                             int(v_.size()) + 1, creazione, ultimo, ripittura);
        v_.push_back(ultimo);
        creazioni_.push_back(creazione);
        pitture_.push_back(ultimo - creazione);
        ripitture_.push_back(ripittura);
    }
    // The medians of the runs counted; Ms negative when the outline was
    // empty at some run or no run counted (SenzaSagoma says which).
    TempoCopia Tempo() const
    {
        TempoCopia r = r_;
        if (vuota_ || v_.empty()) {
            TempoCopia nessuna;
            nessuna.Da = r_.Da;
            nessuna.SenzaSagoma = vuota_;
            nessuna.Corse = 0;
            return nessuna;
        }
        r.Ms = Mediana(v_);
        r.Creazione = Mediana(creazioni_);
        r.Pittura = Mediana(pitture_);
        r.Ripittura = Mediana(ripitture_);
        r.Corse = int(v_.size());
        r.MsCorse = v_;
        r.PitturaCorse = pitture_;
        r.RipitturaCorse = ripitture_;
        r.Figura = sagoma_;
        return r;
    }

private:
    static const std::vector<QWidget*>& Dipingere(const std::vector<QWidget*>& viste, const std::vector<QWidget*>& tutti)
    {
        return viste.empty() ? tutti : viste;
    }
    // `w` shown, timed by `t` to the last first paint of its tables (of
    // every widget when it has none); false in `tutte` when one never came.
    // Every paint of a show comes in one pass: once some came, a few idle
    // rounds with no new one end the wait (a widget covered by its siblings
    // is never painted).
    static double Mostra(QWidget* w, const std::vector<QWidget*>& dipingere, const QElapsedTimer& t, bool& tutte)
    {
        std::vector<std::unique_ptr<PrimoDisegno>> disegni;
        for (QWidget* d : dipingere) disegni.push_back(std::make_unique<PrimoDisegno>(d, t));
        w->show();
        QElapsedTimer attesa;
        attesa.start();
        int dipinti = 0, fermi = 0;
        while (attesa.elapsed() < 20000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            const int ora = int(std::count_if(disegni.begin(), disegni.end(), [](const auto& d) { return d->ms_ >= 0; }));
            if (ora == int(disegni.size())) break;
            fermi = ora > 0 && ora == dipinti ? fermi + 1 : 0;
            dipinti = ora;
            if (fermi >= 20) break;
        }
        double ultimo = -1;
        tutte = true;
        for (const auto& d : disegni) {
            ultimo = std::max(ultimo, d->ms_);
            tutte = tutte && d->ms_ >= 0;
        }
        return ultimo;
    }

    const Sagoma& sagoma_;
    TempoCopia r_;
    bool vuota_ = false;
    std::vector<double> v_, creazioni_, pitture_, ripitture_;
};

// The bare copy's lines on the error stream, beside the figure `nome`: its
// widgets by class and its time (`c`, CopiaAlternata::Tempo, measured with
// the figure's runs) against `pavimento`; then the bound, the floor plus the
// copy (its paint alone with Limite::DallaMostra, its paint shown again with
// DallaRimostra), against the floor, and, given the window's own time
// `lavoro`, what is left of it above the bound. With `conAvvio`, the same
// fetch timed in the same runs from just before its transaction's start
// (Banco::LetturaConAvvio), the bound takes that one, for a window whose
// own time starts a transaction (the least work of its result must start
// one too: the plain fetch, timed on a transaction already started, is
// below it), and says both. Returns the bound in milliseconds, or a
// negative value with the reason in `perche` when no bound is said.
inline double DettaglioCopiaNuda(const char* nome, const TempoCopia& c, double pavimento, double lavoro = 0,
                                 QString* perche = nullptr, double conAvvio = -1)
{
    auto nessuno = [perche](const QString& motivo) {
        if (perche) *perche = motivo;
        return -1.0;
    };
    const Limite limiteDa = c.Da;
    if (c.Ms < 0 && !c.SenzaSagoma) {
        Banco::Dettaglio("%s: the bare copy ran in none of the figure's runs", nome);
        return nessuno(QStringLiteral("the bare copy ran in none of the figure's runs"));
    }
    DettaglioCelle(nome, c.Figura);
    if (c.Ms < 0) {
        Banco::Dettaglio("%s: no outline of the window was taken, no bare copy", nome);
        return nessuno(QStringLiteral("no outline of the window was taken"));
    }
    QStringList classi;
    int widget = 0;
    for (const auto& [classe, n] : c.PerClasse) {
        classi << QStringLiteral("%1 %2").arg(classe).arg(n);
        widget += n;
    }
    Banco::Dettaglio("%s: a bare copy of the window's %d visible widgets (%s), alternated with the work, created to %s "
                     "painted: %.2f ms (%.2f times the floor; made %.2f ms, shown to painted %.2f ms, shown again to "
                     "painted %.2f ms)%s",
                     nome, widget, qPrintable(classi.join(QStringLiteral(", "))),
                     c.Tabelle > 0 ? "all its tables" : "all its widgets", c.Ms, pavimento > 0 ? c.Ms / pavimento : 0.0,
                     c.Creazione, c.Pittura, c.Ripittura, c.Dipinte ? "" : "; some table was never painted");
    if (!c.Differenza.isEmpty())
        Banco::Dettaglio("%s: the bare copy is not the window, no bound is said: %s", nome, qPrintable(c.Differenza));
    if (!c.Differenza.isEmpty()) return nessuno(QStringLiteral("the bare copy is not the window: ") + c.Differenza);
    if (!c.Dipinte) return nessuno(QStringLiteral("some table of the bare copy was never painted"));
    // Alternated with the work: as many runs as the figure's, never fewer
    // than five.
    if (c.Corse < Banco::Volte(1))
        return nessuno(QStringLiteral("the bare copy ran in %1 of the figure's runs, fewer than %2")
                           .arg(c.Corse)
                           .arg(Banco::Volte(1)));
    if (!(pavimento > 0)) return nessuno(QStringLiteral("the floor took no measurable time"));
    const bool mostra = limiteDa == Limite::DallaMostra, rimostra = limiteDa == Limite::DallaRimostra;
    const double copia = rimostra ? c.Ripittura : mostra ? c.Pittura : c.Ms;
    const char* cosa = rimostra ? "pittura della copia nuda mostrata di nuovo"
                       : mostra ? "pittura della copia nuda"
                                : "copia nuda";
    if (conAvvio >= 0)
        Banco::Dettaglio("%s: la lettura del pavimento %.2f ms con l'avvio della sua transazione, %.2f ms senza "
                         "(INFO); il limite prende la prima: la finestra avvia la sua transazione nel suo tempo",
                         nome, conAvvio, pavimento);
    const double lettura = conAvvio >= 0 ? conAvvio : pavimento;
    const double limite = lettura + copia;
    if (lavoro > limite)
        Banco::Dettaglio("%s limite: pavimento %.2f ms + %s %.2f ms = %.2f ms, %.2f volte il pavimento; la figura "
                         "%.2f volte, %.2f ms sopra il limite (%.0f %% della figura)",
                         nome, lettura, cosa, copia, limite, limite / pavimento, lavoro / pavimento, lavoro - limite,
                         100.0 * (lavoro - limite) / lavoro);
    else if (lavoro > 0)
        Banco::Dettaglio("%s limite: pavimento %.2f ms + %s %.2f ms = %.2f ms, %.2f volte il pavimento; la figura "
                         "%.2f volte, entro il limite (%.2f ms sotto)",
                         nome, lettura, cosa, copia, limite, limite / pavimento, lavoro / pavimento, limite - lavoro);
    else
        Banco::Dettaglio("%s limite: pavimento %.2f ms + %s %.2f ms = %.2f ms, %.2f volte il pavimento", nome,
                         lettura, cosa, copia, limite, limite / pavimento);
    return limite;
}

// The bound of each counted iteration of a window's figure: its fetch
// (`pavimenti[i]`, or `conAvvio[i]` when given: the same fetch timed from
// just before its transaction's start) plus the part of the bare copy `c`
// the bound takes (its Limite) in the same iteration. Empty when the two do
// not pair (a copy that did not run in every iteration).
inline std::vector<double> LimitiPerCorsa(const TempoCopia& c, const std::vector<double>& pavimenti,
                                          const std::vector<double>& conAvvio = {})
{
    const std::vector<double>& copia = c.Da == Limite::DallaRimostra ? c.RipitturaCorse
                                       : c.Da == Limite::DallaMostra  ? c.PitturaCorse
                                                                      : c.MsCorse;
    return Somma(conAvvio.empty() ? pavimenti : conAvvio, copia);
}
// The same for the runs `e` of the figure (Banco::Misure), the fetch from
// its transaction's start with `conAvvio` when the floor told it at every
// run.
inline std::vector<double> LimitiPerCorsa(const TempoCopia& c, const Banco::Esito& e, bool conAvvio)
{
    return LimitiPerCorsa(c, e.Pavimenti, conAvvio && e.PavimentoConAvvio >= 0 ? e.ConAvvio : std::vector<double>{});
}

namespace dettaglio {

// RapportoNuda's line: with `lavori` and `limiti` (the work's times and
// its bounds by iteration) the median of their own ratios, else the ratio
// of `lavoro` to the bound of the medians.
inline void RapportoNuda(Banco& b, const char* nome, const TempoCopia& c, double pavimento, double lavoro, double goal,
                         double conAvvio, const std::vector<double>* lavori, const std::vector<double>* limiti)
{
    QString perche;
    const double limite = DettaglioCopiaNuda(nome, c, pavimento, lavoro, &perche, conAvvio);
    const Limite limiteDa = c.Da;
    const QByteArray nuda = QByteArray(nome) + "_nuda";
    if (!(limite > 0)) b.Fallito(nuda.constData(), perche);
    const QByteArray lettura = conAvvio >= 0 ? "the fetch of its INFO line timed from just before its transaction's start"
                                             : "the floor of its INFO line";
    const QByteArray copia = limiteDa == Limite::DallaRimostra
                                 ? "the paint of the same widgets built bare, shown again (bench/FinestraNuda.h)"
                             : limiteDa == Limite::DallaMostra
                                 ? "the paint of the same widgets built bare (bench/FinestraNuda.h)"
                                 : "the same widgets built bare, from their creation to their first paint "
                                   "(bench/FinestraNuda.h)";
    b.Pavimento(nuda.constData(), (lettura + " and " + copia + (lavori ? ", each from the same iteration" : "")).constData());
    if (lavori && limiti) b.Rapporto(nuda.constData(), *lavori, *limiti, goal, limite);
    else b.Rapporto(nuda.constData(), lavoro, limite, goal);
}

} // namespace dettaglio

// A window's figure: `lavoro`, its time to the painted rows, beside
// `pavimento`, the plain fetch of what it shows, kept for information
// (INFO `nome`), and beside the same fetch plus the same widgets built bare
// (the bound above), the goal (RATIO `nome`_nuda). A window whose bare copy
// says no bound fails the bench.
// The goal line alone (RATIO `nome`_nuda), for a window whose own line
// against its fetch is a goal of its own (a window that must read every
// row it lists). `conAvvio`, when given, is the fetch timed from just
// before its transaction's start (DettaglioCopiaNuda), the bound's fetch.
// These take medians measured apart (the ratio of the work's median to the
// bound of the medians); a figure whose sides ran in the same iterations
// gives its runs (below).
inline void RapportoNuda(Banco& b, const char* nome, const TempoCopia& c, double pavimento, double lavoro,
                         double goal = 1.5, double conAvvio = -1)
{
    dettaglio::RapportoNuda(b, nome, c, pavimento, lavoro, goal, conAvvio, nullptr, nullptr);
}

// The same from the runs `e` of the figure (Banco::Misure, the copy `c`
// alternated with them): the figure is the median of each iteration's own
// ratio, the work over its fetch plus its copy, both from that iteration
// (the fetch timed from just before its transaction's start with
// `conAvvio`, when the floor told it at every run); the bound of the
// medians and the ratio of the medians go to the error stream.
inline void RapportoNuda(Banco& b, const char* nome, const TempoCopia& c, const Banco::Esito& e, double goal = 1.5,
                         bool conAvvio = false)
{
    const double avvio = conAvvio ? e.PavimentoConAvvio : -1;
    const std::vector<double> limiti = LimitiPerCorsa(c, e, conAvvio);
    dettaglio::RapportoNuda(b, nome, c, e.Pavimento, e.Lavoro, goal, avvio, &e.Lavori, &limiti);
}

inline void FiguraFinestra(Banco& b, const char* nome, const char* floor, const TempoCopia& c, double pavimento,
                           double lavoro, double goal = 1.5, double conAvvio = -1)
{
    b.Pavimento(nome, floor);
    b.Informazione(nome, lavoro, pavimento);
    RapportoNuda(b, nome, c, pavimento, lavoro, goal, conAvvio);
}
inline void FiguraFinestra(Banco& b, const char* nome, const char* floor, const TempoCopia& c, const Banco::Esito& e,
                           double goal = 1.5, bool conAvvio = false)
{
    b.Pavimento(nome, floor);
    b.Informazione(nome, e);
    RapportoNuda(b, nome, c, e, goal, conAvvio);
}

} // namespace banco
