#include "framework/ui/grid/ZynGrid.h"

#include "framework/print/grid/StampaGriglia.h"

#include <algorithm>
#include <optional>
#include <set>

#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QComboBox>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <algorithm>

#include "framework/db/ErroreSql.h"
#include "framework/db/Schema.h"
#include "framework/ui/dialogs/EditData.h"
#include "framework/ui/grid/ApriQueryTool.h"
#include "framework/ui/grid/AspettoLetto.h"
#include "framework/ui/grid/PZynGrid.h"
#include "framework/ui/grid/RZynGrid.h"
#include "platform/data/MemTable.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/db/Table.h"
#include "platform/format/Format.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/Messages.h"

namespace warf {


namespace {

const QString kRicerca = QStringLiteral("Ricerca su campo Corrente");
const QString kAnnulla = QStringLiteral("Annulla ricerca");
const QString kChiave = QStringLiteral("Ricerca su chiave ");
const QString kQuery = QStringLiteral("Query");
const QString kDimezza = QStringLiteral("Dimezza larghezza colonna");
const QString kPersonalizza = QStringLiteral("Personalizza Griglia");
const QString kStampa = QStringLiteral("Stampa");

// The grid's title bar. Its height is measured on the texts of the titles;
// the view asks for it at every layout, and the model's reset at each
// opening of the list throws Qt's own measure away, so that every reopening
// measured all the titles again. The measure is kept while the titles, the
// shown columns and the font are the same, and for the program: a window
// opened again shows the titles it showed, measured then.
class TestataGriglia : public QHeaderView {
public:
    using QHeaderView::QHeaderView;

    QSize sizeHint() const override
    {
        // Polished first, as Qt's own measure is: the font and style
        // compared are those the measure uses.
        ensurePolished();
        // What the measure is made of: the font, the style, the screen's
        // resolution, the sort mark and the title of every shown column (a
        // hidden one counts as an empty title).
        const QFont carattere = font();
        const bool altroCarattere = chiaveCarattere_.isEmpty() || carattere != carattere_ ||
                                    carattere.resolveMask() != carattere_.resolveMask();
        const quintptr stile = quintptr(style());
        const int punti = logicalDpiY();
        const bool segno = isSortIndicatorShown();
        // The titles are compared with those measured as they are read: a
        // list of them is made only from the first that differs.
        QStringList titoli;
        bool stessi = true;
        const int n = model() ? count() : 0;
        if (titoli_.size() != n) {
            stessi = false;
            titoli.reserve(n);
        }
        if (QAbstractItemModel* m = model())
            for (int i = 0; i < n; ++i) {
                QString t = isSectionHidden(i) ? QString() : m->headerData(i, orientation(), Qt::DisplayRole).toString();
                if (stessi) {
                    if (t == titoli_.at(i)) continue;
                    stessi = false;
                    titoli.reserve(n);
                    titoli.append(titoli_.mid(0, i));
                }
                titoli << std::move(t);
            }
        if (stessi) titoli = titoli_;
        if (misura_.isValid() && !altroCarattere && stile == stile_ && punti == punti_ && segno == segno_ && stessi)
            return misura_;
        if (altroCarattere) {
            carattere_ = carattere;
            chiaveCarattere_ = carattere.key();
        }
        stile_ = stile;
        punti_ = punti;
        segno_ = segno;
        titoli_ = titoli;
        QString chiave = chiaveCarattere_ + QLatin1Char('\x1f') + QString::number(stile) + QLatin1Char('\x1f') +
                         QString::number(punti) + QLatin1Char(segno ? '1' : '0');
        for (const QString& t : titoli) chiave += QLatin1Char('\x1f') + t;
        static QHash<QString, QSize> misure;
        if (auto it = misure.constFind(chiave); it != misure.constEnd()) {
            misura_ = *it;
        } else {
            misura_ = QHeaderView::sizeHint();
            // Title bars are few; a program that keeps making new ones
            // starts again.
            if (misure.size() > 2000) misure.clear();
            misure.insert(chiave, misura_);
        }
        return misura_;
    }

protected:
    // Each title measured once for the program (plat::SectionSizeMemo).
    QSize sectionSizeFromContents(int logicalIndex) const override
    {
        return sezioni_.size(*this, logicalIndex, [this](int i) { return QHeaderView::sectionSizeFromContents(i); });
    }

private:
    plat::SectionSizeMemo sezioni_;
    mutable QFont carattere_;
    mutable QString chiaveCarattere_;
    mutable quintptr stile_ = 0;
    mutable int punti_ = 0;
    mutable bool segno_ = false;
    mutable QStringList titoli_;
    mutable QSize misura_;
};

// The row header: as Qt's own, each row's number measured once for the
// program (plat::SectionSizeMemo). Its size hint stays Qt's, which measures
// the first and last hundred rows and keeps the result until they change.
class NumeriRighe : public QHeaderView {
public:
    using QHeaderView::QHeaderView;

protected:
    QSize sectionSizeFromContents(int logicalIndex) const override
    {
        return sezioni_.size(*this, logicalIndex, [this](int i) { return QHeaderView::sectionSizeFromContents(i); });
    }

private:
    plat::SectionSizeMemo sezioni_;
};

QString quotato(const QString& nome)
{
    if (!isPlainIdentifier(nome)) throw plat::DbError(QStringLiteral("Nome di tabella non valido: \"%1\"").arg(nome));
    return QLatin1Char('"') + nome + QLatin1Char('"');
}

QString senzaSpazi(QString s) { return s.remove(QLatin1Char(' ')).toUpper(); }

// Runs fn in a transaction of its own on db; the transaction is committed
// when fn returns and rolled back when it throws (the error goes on).
template <typename F>
void inTransazione(plat::Database& db, F fn)
{
    plat::Transaction tr(&db);
    tr.start();
    try {
        fn(tr);
        if (tr.inTransaction()) tr.commit();
    } catch (...) {
        tr.forceEnd();
        throw;
    }
}

// Runs the reads of fn (SELECTs only) in the attachment's shared read
// transaction: the settings and layout reads of an opening start no
// transaction of their own.
template <typename F>
void inLettura(plat::Database& db, F fn)
{
    fn(db.readTransaction());
}

using RigaAspetto = TRigaAspettoGriglia;

// What a stored layout's rows are as the engine keeps them: how many, and
// the sum and the highest of their record versions (the transaction that
// wrote each). A row written, added or taken away since, by any window of
// any program, changes it.
struct ImprontaAspetto {
    qint64 righe = 0, somma = 0, massima = 0;
    bool operator==(const ImprontaAspetto&) const = default;
};

// The stored layouts the program has read at an opening, by archive, table
// and key, each with the fingerprint its rows had when read.
struct AspettoLetto {
    ImprontaAspetto impronta;
    std::shared_ptr<const std::vector<RigaAspetto>> righe;
};

std::map<QString, AspettoLetto>& aspettiLetti()
{
    static std::map<QString, AspettoLetto> letti;
    return letti;
}

QString chiaveLetto(const plat::Database& db, const QString& tabella, const QString& chiave)
{
    return db.databaseName + QLatin1Char('\x1f') + tabella + QLatin1Char('\x1f') + chiave;
}

// The rows of a stored layout; with `impronta`, their fingerprint too, read
// by the same statement.
std::vector<RigaAspetto> leggiRighe(plat::Database& db, plat::Transaction& tr, const QString& tabella,
                                    const QString& chiave, bool perPosizione, ImprontaAspetto* impronta = nullptr)
{
    std::vector<RigaAspetto> righe;
    const QString sql = QStringLiteral("SELECT NOMECAMPO, LARGHEZZA, POSIZIONE, NOMECOLONNA, ORDINAMENTO, VISIBILE, "
                                       "COLORECOLONNA, ORIGINE") +
                        (impronta ? QStringLiteral(", RDB$RECORD_VERSION") : QString()) + QStringLiteral(" FROM ") +
                        tabella + QStringLiteral(" WHERE ") + chiave +
                        (perPosizione ? QStringLiteral(" ORDER BY POSIZIONE") : QString());
    if (impronta) *impronta = ImprontaAspetto{};
    // The read transaction's: kept prepared for the next opening.
    std::optional<plat::Statement> propria;
    plat::Statement& st = &tr == &db.readTransaction() ? db.readStatement(sql) : propria.emplace(&db, &tr);
    if (propria) st.setSql(sql);
    st.execQuery();
    while (!st.eof()) {
        RigaAspetto r;
        r.nome = st.field(0).asString().trimmed();
        r.larghezza = qRound(st.field(1).asFloat());
        r.posizione = st.field(2).asInteger();
        r.titolo = st.field(3).asString();
        r.ordinamento = st.field(4).isNull() ? QVariant() : QVariant(st.field(4).asInteger());
        r.visibile = st.field(5).isNull() ? 1 : st.field(5).asInteger();
        r.colore = st.field(6).isNull() ? QVariant() : QVariant(st.field(6).asInt64());
        r.origine = st.field(7).asString().trimmed();
        if (impronta) {
            const qint64 versione = st.field(8).asInt64();
            ++impronta->righe;
            impronta->somma += versione;
            impronta->massima = std::max(impronta->massima, versione);
        }
        righe.push_back(r);
        st.next();
    }
    st.close();
    return righe;
}

// The stored layout an opening applies, in the order of its positions. The
// program keeps what it read: while the rows' fingerprint is the one they
// had, one aggregate over them (no row fetched) stands for reading them
// again; a layout stored since, here or by another program, is read anew.
// With `senzaVerifica`, what the program read is taken as it is, and
// *senzaVerifica says whether it was (the caller asks the engine later).
std::shared_ptr<const std::vector<RigaAspetto>> righeDiApertura(plat::Database& db, const QString& tabella,
                                                                const QString& chiave, bool* senzaVerifica = nullptr)
{
    std::map<QString, AspettoLetto>& letti = aspettiLetti();
    const QString k = chiaveLetto(db, tabella, chiave);
    auto it = letti.find(k);
    if (senzaVerifica) {
        *senzaVerifica = it != letti.end();
        if (*senzaVerifica) return it->second.righe;
    }
    if (it != letti.end()) {
        plat::Statement* st = nullptr;
        try {
            st = &db.readStatement(QStringLiteral("SELECT COUNT(*), SUM(RDB$RECORD_VERSION), MAX(RDB$RECORD_VERSION) FROM ") +
                                   tabella + QStringLiteral(" WHERE ") + chiave);
            st->execQuery();
            ImprontaAspetto ora;
            if (!st->eof()) {
                ora.righe = st->field(0).asInt64();
                ora.somma = st->field(1).isNull() ? 0 : st->field(1).asInt64();
                ora.massima = st->field(2).isNull() ? 0 : st->field(2).asInt64();
            }
            st->close();
            if (ora == it->second.impronta) return it->second.righe;
        } catch (const std::exception&) {
            // Read again below.
            if (st) st->close();
        }
        letti.erase(it);
    }
    ImprontaAspetto impronta;
    std::vector<RigaAspetto> righe;
    try {
        righe = leggiRighe(db, db.readTransaction(), tabella, chiave, true, &impronta);
    } catch (const std::exception&) {
        // An engine without record versions: the rows alone, kept by no one.
        return std::make_shared<const std::vector<RigaAspetto>>(leggiRighe(db, db.readTransaction(), tabella, chiave, true));
    }
    auto lette = std::make_shared<const std::vector<RigaAspetto>>(std::move(righe));
    letti[k] = AspettoLetto{impronta, lette};
    return lette;
}

// The grids whose last opening, behind a page about to hide them, took the
// stored layout as the program had read it, without asking the engine: it
// is asked as the grid shows that opening, and a layout stored since (by
// another window or program) reads the list again with the layout and the
// sort stored now. Nothing the user sees was read otherwise than at every
// opening; the list the page hides serves its current row alone.
std::set<const TZynGrid*>& aperturaDaVerificare()
{
    static std::set<const TZynGrid*> grids;
    return grids;
}

// The stores in progress: a store lays the waiting columns out as the
// opening read them, to compare them, and reads nothing of its own.
int salvataggiInCorso = 0;

// Whether a stored row's field name is the field's name as a store writes
// it (in capitals, cut to 25 characters): the plain letters compared one by
// one, anything else as the store's own text.
bool nomeStessoCampo(const QString& riga, const QString& campo)
{
    for (const QChar c : campo)
        if (c.unicode() >= 0x80) return riga == campo.toUpper().left(25);
    const qsizetype n = std::min<qsizetype>(campo.size(), 25);
    if (riga.size() != n) return false;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = campo.at(i).unicode();
        const char16_t maiuscola = c >= u'a' && c <= u'z' ? char16_t(c - u'a' + u'A') : c;
        if (riga.at(i).unicode() != maiuscola) return false;
    }
    return true;
}

// Forgets what the program read of a stored layout about to be written.
void dimenticaLetto(const plat::Database& db, const QString& tabella, const QString& chiave)
{
    aspettiLetti().erase(chiaveLetto(db, tabella, chiave));
}

} // namespace

std::shared_ptr<const std::vector<TRigaAspettoGriglia>> RigheAspettoVerificate(plat::Database& db, const QString& tabella,
                                                                              const QString& chiave)
{
    return righeDiApertura(db, tabella, chiave);
}

void DimenticaAspettoLetto(const plat::Database& db, const QString& tabella, const QString& chiave)
{
    dimenticaLetto(db, tabella, chiave);
}

int CampoDiRigaAspetto(const plat::Dataset& ds, const QString& nomeCampo)
{
    const int i = ds.fieldIndex(nomeCampo);
    if (i >= 0 || nomeCampo.size() != 25) return i;
    // A name the table cut to its 25 characters.
    for (int k = 0; k < ds.fieldCount(); ++k) {
        const QString& nome = ds.fieldDef(k).name;
        if (nome.size() > 25 && nome.startsWith(nomeCampo, Qt::CaseInsensitive)) return k;
    }
    return -1;
}

int ColonnaDiRigaAspetto(const plat::DatasetModel& modello, const QString& nomeCampo)
{
    const plat::Dataset* ds = modello.dataset();
    const int campo = ds ? CampoDiRigaAspetto(*ds, nomeCampo) : -1;
    if (campo < 0) return -1;
    for (int c = 0; c < modello.columnCount(); ++c)
        if (modello.fieldIndexAt(c) == campo) return c;
    return -1;
}

void OrdinaColonneAspetto(QHeaderView& testata, std::vector<std::pair<int, int>> posizioni)
{
    std::erase_if(posizioni, [](const std::pair<int, int>& p) { return p.first < 0; });
    std::stable_sort(posizioni.begin(), posizioni.end(),
                     [](const std::pair<int, int>& a, const std::pair<int, int>& b) { return a.first < b.first; });
    int posto = 0;
    for (const auto& [posizione, colonna] : posizioni) {
        if (posto >= testata.count()) break;
        const int ora = testata.visualIndex(colonna);
        // A column already placed (two rows of one field) stays where it is.
        if (ora < posto) continue;
        if (ora != posto) testata.moveSection(ora, posto);
        ++posto;
    }
}

QString TestoCampoNonIndicizzato()
{
    return QStringLiteral("Attenzione: Non è possibile eseguire la ricerca su un campo non indicizzato di una tabella di "
                          "grandi dimensioni");
}

QColor ColoreDaValore(qint32 valore)
{
    const quint32 v = quint32(valore);
    if (v & 0x80000000u) {
        const QPalette p = QApplication::palette();
        switch (v & 0xFF) {
        case 5: return p.color(QPalette::Base);
        case 8: return p.color(QPalette::Text);
        case 13: return p.color(QPalette::Highlight);
        case 14: return p.color(QPalette::HighlightedText);
        case 15: return p.color(QPalette::Button);
        default: return p.color(QPalette::Window);
        }
    }
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

void TZynGridDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    if (grid_->OnColoreCella) {
        const QColor propria = grid_->OnColoreCella(index);
        if (propria.isValid()) {
            option->backgroundBrush = propria;
            return;
        }
    }
    const qint32 c = grid_->ColoreColonna(index.column());
    if (c != grid_->Colore) option->backgroundBrush = ColoreDaValore(c);
}

// ---------------------------------------------------------------- construction

TZynGrid::TZynGrid(QWidget* parent) : QTableView(parent)
{
    // The rows' numbers measured once for the program too: the view asks
    // the width of its row header at every change of its geometry.
    auto* righe = new NumeriRighe(Qt::Vertical, this);
    righe->setSectionsClickable(true);
    righe->setHighlightSections(true);
    setVerticalHeader(righe);
    auto* testata = new TestataGriglia(Qt::Horizontal, this);
    testata->setSectionsClickable(true);
    testata->setHighlightSections(true);
    setHorizontalHeader(testata);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    model_ = new plat::DatasetModel(nullptr, this);
    // Rows asked of the dataset each time the view scrolls past the fetched
    // ones: large enough that scrolling to the end of a long list does not
    // relayout the view once per hundred rows.
    model_->setFetchBatch(1000);
    link_ = plat::bindTableView(this, model_);
    setItemDelegate(new TZynGridDelegate(this));
    horizontalHeader()->setSectionsMovable(true);
    horizontalHeader()->setMinimumSectionSize(0);
    horizontalHeader()->viewport()->installEventFilter(this);
    connect(model_, &QAbstractItemModel::modelReset, this, [this] {
        // Behind a page about to hide the grid, columns the header keeps as
        // they show wait for the grid's show.
        if (rinvioVista_ > 0 && !inApertura_ && colonneComeMostrate()) {
            vistaInAttesa_ = true;
            apertaInAttesa_ = false;
            if (filtroMemoria_) applicaFiltroMemoria();
            return;
        }
        vistaInAttesa_ = false;
        dopoResetModello();
        if (filtroMemoria_) applicaFiltroMemoria();
    });
    connect(model_, &QAbstractItemModel::rowsInserted, this, [this] {
        if (filtroMemoria_) applicaFiltroMemoria();
    });
    menuProprio_ = new QMenu(this);
    menu_ = menuProprio_;
    creaVoci(menu_);
    timer_ = new QTimer(this);
    timer_->setInterval(1000);
    connect(timer_, &QTimer::timeout, this, [this] { EseguiRicerca(); });
    ord_ = TCampoOrd{};
}

TZynGrid::~TZynGrid()
{
    aperturaDaVerificare().erase(this);
    if (ds_) {
        ds_->beforeOpen = primaOrig_;
        ds_->afterOpen = dopoOrig_;
    }
}

void TZynGrid::creaVoci(QMenu* m)
{
    voci_.clear();
    auto voce = [&](const QString& c, int key, std::function<void()> fn) {
        QAction* a = m->addAction(c);
        if (key) a->setShortcut(QKeySequence(key));
        if (fn) connect(a, &QAction::triggered, this, [fn] { fn(); });
        voci_ << a;
        return a;
    };
    voce(kRicerca, Qt::Key_F5, [this] { RicercaSuCampoCorrente(); });
    voce(kAnnulla, Qt::Key_F6, [this] { AnnullaRicerca(); });
    QAction* chiave = voce(kChiave, Qt::Key_F7, nullptr);
    chiave->setVisible(false);
    chiave->setEnabled(false);
    voce(kQuery, Qt::Key_F8, [this] { ApriQuery(); });
    voce(kDimezza, Qt::Key_F9, [this] { DimezzaLarghezzaColonna(); });
    voce(kPersonalizza, 0, [this] { PersonalizzaGriglia(); });
    voce(kStampa, 0, [this] { StampaGriglia(); });
    connect(m, &QMenu::aboutToShow, this, [this] { PreparaPopup(); });
}

void TZynGrid::ImpostaPopupMenu(QMenu* menu)
{
    if (!menu) return;
    menu->addSeparator();
    creaVoci(menu);
    menu_ = menu;
}

QAction* TZynGrid::Voce(const QString& caption) const
{
    for (QAction* a : voci_)
        if (a->text() == caption) return a;
    return nullptr;
}

plat::Query* TZynGrid::query() const { return qobject_cast<plat::Query*>(ds_.data()); }
plat::Table* TZynGrid::tabella() const { return qobject_cast<plat::Table*>(ds_.data()); }
plat::MemTable* TZynGrid::memoria() const { return qobject_cast<plat::MemTable*>(ds_.data()); }

QString TZynGrid::nomeTabAsp() const { return quotato(TabellaAspettoGriglia.isEmpty() ? QStringLiteral("STOASP1") : TabellaAspettoGriglia); }
QString TZynGrid::nomeTabPos() const { return quotato(TabellaPosizioneFinestre.isEmpty() ? QStringLiteral("STOPOS1") : TabellaPosizioneFinestre); }
QString TZynGrid::nomeTabSet() const { return quotato(TabellaAspettoGriglie.isEmpty() ? QStringLiteral("SETGRID") : TabellaAspettoGriglie); }

QString TZynGrid::chiaveSQL() const
{
    return QStringLiteral("CODICEPROGETTO=") + QString::number(CodiceProgetto) + QStringLiteral(" AND CODICESITUAZIONE=") +
           QString::number(situazione_) + QStringLiteral(" AND CODICEUTENTE=") + QString::number(Utente);
}

plat::Database* TZynGrid::DatabaseAspetto() const
{
    if (DatabaseImpostazioni) return DatabaseImpostazioni;
    if (plat::Query* q = query()) return q->database();
    return nullptr;
}

QString TZynGrid::TabellaDaSQL() const
{
    const QString testo = SQLIniziale.join(QLatin1Char('\n'));
    const int from = testo.indexOf(QLatin1String("FROM"));
    if (from < 0) return QString();
    const int a = testo.indexOf(QLatin1Char('"'), from);
    if (a < 0) return QString();
    const int b = testo.indexOf(QLatin1Char('"'), a + 1);
    if (b < 0) return QString();
    return testo.mid(a + 1, b - a - 1);
}

// ---------------------------------------------------------------- binding

void TZynGrid::SetSorgenteDati(plat::Dataset* ds)
{
    if (ds_) {
        ds_->beforeOpen = primaOrig_;
        ds_->afterOpen = dopoOrig_;
        primaOrig_ = nullptr;
        dopoOrig_ = nullptr;
    }
    if (!ds) ds = ds_.data();
    if (!ds) return;
    int tipo = -1;
    if (qobject_cast<plat::Table*>(ds)) tipo = 1;
    else if (qobject_cast<plat::Query*>(ds)) tipo = 0;
    else if (qobject_cast<plat::MemTable*>(ds)) tipo = 2;
    if (tipo < 0) {
        ds_ = nullptr;
        model_->setDataset(nullptr);
        return;
    }
    ds_ = ds;
    TipoTabella = tipo;
    primaOrig_ = ds->beforeOpen;
    dopoOrig_ = ds->afterOpen;
    ds->beforeOpen = [this](plat::Dataset& d) { PrimaDiAprire(d); };
    ds->afterOpen = [this](plat::Dataset& d) { DopoAperto(d); };
    if (TabellaAspettoGriglia.isEmpty()) TabellaAspettoGriglia = QStringLiteral("STOASP1");
    if (TabellaPosizioneFinestre.isEmpty()) TabellaPosizioneFinestre = QStringLiteral("STOPOS1");
    if (TabellaAspettoGriglie.isEmpty()) TabellaAspettoGriglie = QStringLiteral("SETGRID");
    // The same dataset bound again (its hooks given back before a window
    // goes): the model already follows it, and resetting it would measure
    // every column's texts again for a grid about to close.
    if (model_->dataset() != ds) model_->setDataset(ds);
    leggiImpostazioni();
}

void TZynGrid::leggiImpostazioni()
{
    plat::Database* db = DatabaseAspetto();
    if (!db || !db->connected()) return;
    inLettura(*db, [&](plat::Transaction&) {
        coloreRecordSelez_ = clSfondoSistema;
        coloreIndic_ = clGiallo;
        coloreOrd_ = clRosso;
        timerRicerca_ = true;
        ricF5Sempre_ = false;
        memoriaDisabilitata_ = false;
        // The settings' row from its first five columns.
        auto impostazioni = [&](plat::Statement& st) {
            auto colore = [&](int i, qint32 def) { return st.field(i).isNull() || st.field(i).asInt64() == 0 ? def : qint32(st.field(i).asInt64()); };
            coloreRecordSelez_ = colore(0, clSfondoSistema);
            coloreIndic_ = colore(1, clGiallo);
            coloreOrd_ = colore(4, clRosso);
            timerRicerca_ = !st.field(2).isNull() && st.field(2).asInteger() == 1;
            ricF5Sempre_ = !st.field(3).isNull() && st.field(3).asInteger() == 1;
        };
        auto interruttore = [&](const QString& testo) {
            bool ok = false;
            memoriaDisabilitata_ = testo.trimmed().toInt(&ok) == 1 && ok;
        };
        const QString utente = QString::number(Utente), progetto = QString::number(CodiceProgetto);
        // The settings and the user's layout memory switch in one statement
        // (each statement costs a window's fresh attachment a preparation).
        try {
            plat::Statement& st = db->readStatement(
                QStringLiteral("SELECT S.COLORERECORDSELEZ, S.COLORECAMPIINDIC, S.ABILITATIMERRIC, S.ABILITARICF5SEMPRE, "
                               "S.COLORECAMPOORD, (SELECT FIRST 1 T.TESTO FROM TABX T WHERE T.NOME = "
                               "'DisabilitaMemPosGriglie' AND T.UTENTE = ") +
                utente + QStringLiteral("), S.CODICEUTENTE FROM RDB$DATABASE LEFT JOIN ") + nomeTabSet() +
                QStringLiteral(" S ON S.CODICEUTENTE=") + utente + QStringLiteral(" AND S.CODICEPROGETTO=") + progetto);
            st.execQuery();
            if (!st.eof()) {
                if (!st.field(6).isNull()) impostazioni(st);
                if (!st.field(5).isNull()) interruttore(st.field(5).asString());
            }
            st.close();
            return;
        } catch (const std::exception&) {
            // An archive without one of the two tables: each read alone, as
            // below.
        }
        plat::Statement& st = db->readStatement(
            QStringLiteral("SELECT COLORERECORDSELEZ, COLORECAMPIINDIC, ABILITATIMERRIC, ABILITARICF5SEMPRE, "
                           "COLORECAMPOORD FROM ") +
            nomeTabSet() + QStringLiteral(" WHERE CODICEUTENTE=") + utente + QStringLiteral(" AND CODICEPROGETTO=") + progetto);
        st.execQuery();
        if (!st.eof()) impostazioni(st);
        st.close();
        // The user's layout memory switch, in the same transaction; a
        // missing table or row leaves it off.
        try {
            plat::Statement& sw = db->readStatement(QStringLiteral("SELECT TESTO FROM TABX WHERE NOME = :N AND UTENTE = :U"));
            sw.setParam(QStringLiteral("N"), QStringLiteral("DisabilitaMemPosGriglie"));
            sw.setParam(QStringLiteral("U"), Utente);
            sw.execQuery();
            if (!sw.eof()) interruttore(sw.field(0).asString());
            sw.close();
        } catch (const std::exception&) {
            memoriaDisabilitata_ = false;
        }
    });
}

// ---------------------------------------------------------------- columns

int TZynGrid::NumeroColonne() const { return model_->columnCount(); }
int TZynGrid::ColonnaInPosizione(int posizione) const { return horizontalHeader()->logicalIndex(posizione); }
int TZynGrid::PosizioneColonna(int colonna) const { return horizontalHeader()->visualIndex(colonna); }
plat::Field* TZynGrid::CampoColonna(int colonna) const { return model_->fieldAt(colonna); }

int TZynGrid::LarghezzaColonna(int colonna) const
{
    if (isColumnHidden(colonna)) {
        auto it = larghezzeNascoste_.find(colonna);
        return it == larghezzeNascoste_.end() ? horizontalHeader()->defaultSectionSize() : it->second;
    }
    return columnWidth(colonna);
}

void TZynGrid::ImpostaLarghezzaColonna(int colonna, int larghezza)
{
    if (colonna < 0 || colonna >= NumeroColonne()) return;
    larghezza = std::max(larghezza, 0);
    if (isColumnHidden(colonna)) larghezzeNascoste_[colonna] = larghezza;
    else setColumnWidth(colonna, larghezza);
}

void TZynGrid::ImpostaColonnaVisibile(int colonna, bool visibile)
{
    if (colonna < 0 || colonna >= NumeroColonne() || visibile == !isColumnHidden(colonna)) return;
    if (!visibile) {
        larghezzeNascoste_[colonna] = columnWidth(colonna);
        setColumnHidden(colonna, true);
    } else {
        const int w = LarghezzaColonna(colonna);
        setColumnHidden(colonna, false);
        setColumnWidth(colonna, w);
        larghezzeNascoste_.erase(colonna);
    }
}

QString TZynGrid::TitoloColonna(int colonna) const { return model_->headerData(colonna, Qt::Horizontal).toString(); }

qint32 TZynGrid::ColoreColonna(int colonna) const
{
    plat::Field* f = CampoColonna(colonna);
    if (!f) return Colore;
    auto it = coloriColonne_.find(f->fieldName().toUpper());
    return it == coloriColonne_.end() ? Colore : it->second;
}

void TZynGrid::ImpostaColoreColonna(int colonna, qint32 colore)
{
    plat::Field* f = CampoColonna(colonna);
    if (!f) return;
    coloriColonne_[f->fieldName().toUpper()] = colore;
    viewport()->update();
}

int TZynGrid::ColonnaDiCampo(const QString& nome) const { return model_->columnOfField(nome); }

QColor TZynGrid::ColoreTitolo(int colonna) const
{
    plat::Field* f = CampoColonna(colonna);
    return f ? model_->titleColor(f->fieldName()) : QColor();
}

int TZynGrid::ColonnaSelezionata() const
{
    if (currentIndex().isValid()) return currentIndex().column();
    for (int p = 0; p < NumeroColonne(); ++p)
        if (!isColumnHidden(ColonnaInPosizione(p))) return ColonnaInPosizione(p);
    return -1;
}

void TZynGrid::SelezionaColonna(int colonna)
{
    if (colonna < 0 || colonna >= NumeroColonne()) return;
    const int riga = ds_ && ds_->recNo() >= 0 ? ds_->recNo() : 0;
    if (riga >= model_->rowCount()) {
        selectionModel()->setCurrentIndex(model_->index(0, colonna), QItemSelectionModel::NoUpdate);
        return;
    }
    setCurrentIndex(model_->index(riga, colonna));
}

int TZynGrid::LarghezzaDefault(int colonna) const { return link_->fittingWidth(colonna, LarghezzaMassimaDefault); }

void TZynGrid::dopoResetModello()
{
    larghezzeNascoste_.clear();
    // An opening whose stored layout sets every column's width measures
    // no texts: the widths measured here would all be replaced.
    larghezzeDaAspetto_ = larghezzeDaAspetto_ && ds_ && ds_->active() && aspettoCopreColonne();
    if (!larghezzeDaAspetto_) applicaLarghezzeDefault();
    larghezzeFresche_ = true;
}

bool TZynGrid::colonneComeMostrate() const
{
    const int n = model_->columnCount();
    if (n == 0 || horizontalHeader()->count() != n || campiMostrati_.size() != size_t(n)) return false;
    for (int c = 0; c < n; ++c)
        if (model_->fieldAt(c) != campiMostrati_[size_t(c)]) return false;
    return true;
}

void TZynGrid::applicaLarghezzeDefault()
{
    for (int c = 0; c < NumeroColonne(); ++c) setColumnWidth(c, LarghezzaDefault(c));
}

void TZynGrid::applicaAspettoBase(bool larghezzeCalcolate)
{
    QHeaderView* h = horizontalHeader();
    larghezzeNascoste_.clear();
    coloriColonne_.clear();
    std::vector<int> mostrate;
    for (int c = 0; c < NumeroColonne(); ++c) {
        if (h->visualIndex(c) != c) h->moveSection(h->visualIndex(c), c);
        if (isColumnHidden(c)) {
            setColumnHidden(c, false);
            mostrate.push_back(c);
        }
    }
    if (!larghezzeCalcolate) applicaLarghezzeDefault();
    else if (!larghezzeDaAspetto_)
        for (int c : mostrate) setColumnWidth(c, LarghezzaDefault(c));
    viewport()->update();
}

// ---------------------------------------------------------------- open events

QString TZynGrid::espressioneDaRiga(const QString& campo, const QString& origine) const
{
    const int i = CampiPersonalizzati.indexOf(campo.toUpper());
    if (i >= 0 && i < CampiPersonalizzatiDecodifica.size()) return CampiPersonalizzatiDecodifica[i];
    if (!origine.isEmpty()) return origine.toUpper();
    return campo.toUpper();
}

QString TZynGrid::espressioneCampo(plat::Field* f) const { return espressioneDaRiga(f->fieldName(), f->origin()); }

void TZynGrid::decidiOrdinamento()
{
    plat::Database* db = DatabaseAspetto();
    if (!db || !db->connected()) return;
    inLettura(*db, [&](plat::Transaction&) {
        // Behind a page about to hide the grid, the layout as the program
        // read it: the engine is asked as the grid shows this opening.
        bool senzaVerifica = false;
        righeApertura_ = righeDiApertura(*db, nomeTabAsp(), chiaveSQL(), rinvioVista_ > 0 ? &senzaVerifica : nullptr);
        if (senzaVerifica) aperturaDaVerificare().insert(this);
        const std::vector<RigaAspetto>& righe = *righeApertura_;
        aspettoNoto_ = righeApertura_;
        chiaveAspettoNoto_ = chiaveAspetto();
        std::vector<RigaAspetto> conCodice;
        for (const RigaAspetto& r : righe)
            if (!r.ordinamento.isNull()) conCodice.push_back(r);
        if (modo_ == 0) {
            modo_ = 1;
            for (const RigaAspetto& r : conCodice)
                if (std::abs(r.ordinamento.toInt()) > 2) modo_ = 2;
        }
        if (modo_ == 1) {
            if (conCodice.empty()) {
                ord_.Campo.clear();
            } else {
                const RigaAspetto& r = conCodice.front();
                if (r.ordinamento.toInt() != 0) {
                    ord_.Direzione = r.ordinamento.toInt();
                    ord_.Campo = r.nome.toUpper();
                    ord_.Espressione = espressioneDaRiga(r.nome, r.origine);
                    ord_.Indice = r.posizione;
                }
            }
        } else if (modo_ == 2) {
            std::stable_sort(conCodice.begin(), conCodice.end(), [](const RigaAspetto& a, const RigaAspetto& b) {
                return std::abs(a.ordinamento.toInt()) < std::abs(b.ordinamento.toInt());
            });
            multi_.clear();
            for (const RigaAspetto& r : conCodice) {
                const int c = r.ordinamento.toInt();
                if (c == 0) continue;
                multi_.push_back(TCampoOrd{r.nome.toUpper(), espressioneDaRiga(r.nome, r.origine), r.posizione, c < 0 ? 2 : 1});
            }
        }
    });
}

QStringList TZynGrid::originiSQLIniziale()
{
    QStringList origini;
    plat::Query* q = query();
    plat::Database* db = q ? q->database() : nullptr;
    if (!db || !db->connected()) return origini;
    try {
        plat::Transaction tr(db);
        tr.start();
        plat::Statement st(db, &tr);
        st.setSql(SQLIniziale.join(QLatin1Char('\n')));
        st.prepare();
        for (const plat::FieldDef& d : st.fieldDefs())
            if (!d.relation.isEmpty() && !d.originField.isEmpty()) origini << d.relation.toUpper() + QLatin1Char('.') + d.originField.toUpper();
        st.unprepare();
        tr.rollback();
    } catch (const std::exception&) {
    }
    return origini;
}

QStringList TZynGrid::chiavePrimaria()
{
    // Read once per table for the grid's life: every reopening of the list
    // orders on the same key.
    const QString tabella = NomeTabella.trimmed().toUpper();
    if (!chiaveLetta_.isEmpty() && tabella == tabellaChiaveLetta_) return chiaveLetta_;
    QStringList colonne;
    plat::Query* q = query();
    plat::Database* db = q ? q->database() : nullptr;
    if (!db || !db->connected()) return colonne;
    inLettura(*db, [&](plat::Transaction&) {
        plat::Statement& st = db->readStatement(
            QStringLiteral("SELECT S.RDB$FIELD_NAME FROM RDB$RELATION_CONSTRAINTS C JOIN RDB$INDEX_SEGMENTS S "
                           "ON S.RDB$INDEX_NAME = C.RDB$INDEX_NAME WHERE C.RDB$RELATION_NAME = :T AND "
                           "C.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' ORDER BY S.RDB$FIELD_POSITION"));
        st.setParam(QStringLiteral("T"), NomeTabella.trimmed().toUpper());
        st.execQuery();
        while (!st.eof()) {
            colonne << st.field(0).asString().remove(QLatin1Char(' '));
            st.next();
        }
        st.close();
    });
    tabellaChiaveLetta_ = tabella;
    chiaveLetta_ = colonne;
    return colonne;
}

void TZynGrid::aggiungiOrderBy(plat::Query& q)
{
    // The stored sort: one column (mode 1) or several in their order (mode
    // 2). A column of the user's own (CampiPersonalizzati) is always taken;
    // any other only when it is a column the list's statement reads.
    std::vector<const TCampoOrd*> candidati;
    if (modo_ == 1 && !ord_.Campo.isEmpty()) candidati.push_back(&ord_);
    else if (modo_ == 2)
        for (const TCampoOrd& o : multi_) candidati.push_back(&o);
    if (candidati.empty()) {
        if (OrdinaPerChiavePrimaria && !NomeTabella.trimmed().isEmpty() && isPlainIdentifier(NomeTabella.trimmed())) {
            QStringList parti;
            for (const QString& c : chiavePrimaria()) parti << NomeTabella.trimmed() + QLatin1Char('.') + c;
            if (!parti.isEmpty()) q.addSql(QStringLiteral("ORDER BY ") + parti.join(QLatin1Char(',')));
        }
        return;
    }
    const QString base = q.sql();
    const QString desc = QStringLiteral(" DESC");
    auto scrivi = [&](const std::vector<const TCampoOrd*>& scelti) {
        q.setSql(base);
        bool primo = true;
        for (const TCampoOrd* o : scelti) {
            q.addSql((primo ? QStringLiteral("ORDER BY ") : QStringLiteral(",")) + o->Espressione + (o->Direzione == 2 ? desc : QString()));
            primo = false;
        }
    };
    auto personale = [&](const TCampoOrd* o) { return CampiPersonalizzati.contains(o->Campo); };
    if (std::all_of(candidati.begin(), candidati.end(), personale)) {
        scrivi(candidati);
        return;
    }
    // The statement is prepared with the whole sort (its columns, and so
    // their origins, are those of the list without it): in the usual case
    // the list opens on this very preparation, and only a sort on a column
    // the statement does not read costs a second one without that column.
    QStringList origini;
    bool preparata = false;
    scrivi(candidati);
    try {
        q.prepare();
        for (const plat::FieldDef& d : q.preparedFields())
            if (!d.relation.isEmpty() && !d.originField.isEmpty()) origini << d.relation.toUpper() + QLatin1Char('.') + d.originField.toUpper();
        preparata = true;
    } catch (const std::exception&) {
        // A sort the engine refuses: the columns are read from the list
        // alone and the sort is checked against them.
    }
    if (!preparata) {
        q.setSql(base);
        origini = originiSQLIniziale();
    }
    std::vector<const TCampoOrd*> ammessi;
    for (const TCampoOrd* o : candidati)
        if (personale(o) || origini.contains(o->Espressione)) ammessi.push_back(o);
    if (!preparata || ammessi.size() != candidati.size()) scrivi(ammessi);
}

void TZynGrid::PrimaDiAprire(plat::Dataset& ds)
{
    aperturaDaVerificare().erase(this);
    righeApertura_.reset();
    campiDi_ = nullptr;
    larghezzeFresche_ = false;
    larghezzeDaAspetto_ = false;
    if (primaOrig_) primaOrig_(ds);
    decidiOrdinamento();
    if (TipoTabella == 0 && OrderBy && !dialogo_)
        if (plat::Query* q = query()) aggiungiOrderBy(*q);
    // The open reads the rows of the first page only; the view asks for
    // more as it scrolls past them.
    if (TipoTabella == 0 || TipoTabella == 1) ds.openFetch = righePrimaPagina();
    // Checked again at the model's reset, when the columns are known.
    larghezzeDaAspetto_ = righeApertura_ != nullptr;
}

int TZynGrid::righePrimaPagina() const
{
    const int altezza = isVisible() ? viewport()->height() : std::max(viewport()->height(), window()->height());
    const int riga = std::max(verticalHeader()->defaultSectionSize(), 1);
    return std::clamp(altezza / riga + 2, 16, 256);
}

bool TZynGrid::aspettoCopreColonne() const
{
    const int n = NumeroColonne();
    if (!righeApertura_ || n == 0) return false;
    // Every column's own field has a row (rows of fields the list no
    // longer has give no column its width). The rows' fields are found once
    // an opening, for each reset of the model.
    if (campiDi_ != righeApertura_.get()) {
        campiDi_ = righeApertura_.get();
        campiRighe_.clear();
        for (const RigaAspetto& r : *righeApertura_) campiRighe_.push_back(CampoDiRigaAspetto(*ds_, r.nome));
    }
    const plat::Dataset* dsModello = model_->dataset();
    std::vector<int> colonnaDelCampo(dsModello ? size_t(std::max(dsModello->fieldCount(), 0)) : 0, -1);
    for (int c = 0; c < n; ++c)
        if (const int i = model_->fieldIndexAt(c); i >= 0 && size_t(i) < colonnaDelCampo.size()) colonnaDelCampo[size_t(i)] = c;
    std::vector<bool> coperte(size_t(n), false);
    int contate = 0;
    for (const int campo : campiRighe_) {
        const int c = campo < 0 || size_t(campo) >= colonnaDelCampo.size() ? -1 : colonnaDelCampo[size_t(campo)];
        if (c < 0 || c >= n || coperte[size_t(c)]) continue;
        coperte[size_t(c)] = true;
        ++contate;
    }
    return contate == n;
}

namespace {

// Runs `f` as the scope ends.
template <class F>
struct AllaFine {
    F f;
    ~AllaFine() { f(); }
};

} // namespace

void TZynGrid::fineApertura()
{
    inApertura_ = false;
    righeApertura_.reset();
    larghezzeFresche_ = false;
    larghezzeDaAspetto_ = false;
}

void TZynGrid::DopoAperto(plat::Dataset& ds)
{
    if (dopoOrig_) dopoOrig_(ds);
    inApertura_ = true;
    AllaFine fine{[this] { fineApertura(); }};
    if (vistaInAttesa_) {
        // The model's reset left the columns as they show: so do the other
        // steps, unless the opening changes what the columns are (hidden
        // fields made columns, the layout memory switched off now).
        bool nascosti = false;
        for (int i = 0; i < ds.fieldCount() && !nascosti; ++i) nascosti = !ds.field(i)->visible;
        if (rinvioVista_ > 0 && !nascosti && !(memoriaDisabilitata_ && situazione_ > 0)) {
            apertaInAttesa_ = true;
            righeInAttesa_ = righeApertura_;
            return;
        }
        vistaInAttesa_ = false;
        dopoResetModello();
    }
    applicaVistaAperta(ds);
}

void TZynGrid::applicaVistaAperta(plat::Dataset& ds)
{
    // Each open starts from the dataset's own columns; the stored layout is
    // applied over them, so that what is not stored (a reset, a copied
    // layout without a column) shows as the base layout.
    // Widths measured when the rows arrived saw the values before the
    // dataset's own after-open step gave them their display formats (an
    // amount "220" that shows "220,00"): they are measured again.
    const bool formatiNuovi = dopoOrig_ && !larghezzeDaAspetto_;
    if (TipoTabella == 0 || TipoTabella == 1) applicaAspettoBase(larghezzeFresche_ && !formatiNuovi);
    else coloriColonne_.clear();
    // Every field is a column of the grid; hidden fields are hidden columns.
    QList<int> nascosti;
    for (int i = 0; i < ds.fieldCount(); ++i) {
        if (!ds.field(i)->visible) {
            ds.field(i)->visible = true;
            nascosti << i;
        }
    }
    if (!nascosti.isEmpty()) model_->refreshColumns();
    for (int i : nascosti) ImpostaColonnaVisibile(i, false);
    if (TipoTabella == 0 || TipoTabella == 1) {
        CaricaAspettoGriglia();
        if (!campoRicerca_.isEmpty()) SelezionaColonna(ColonnaDiCampo(campoRicerca_));
    } else if (!campoRicerca_.isEmpty()) {
        SelezionaColonna(ColonnaDiCampo(campoRicerca_));
    }
    if (TipoTabella == 1) rileggiCampiIndicizzatiTabella();
    if (TipoTabella == 0 || TipoTabella == 1) coloraTitoli();
    campiMostrati_.clear();
    for (int c = 0; c < model_->columnCount(); ++c) campiMostrati_.push_back(model_->fieldAt(c));
    if (memoriaDisabilitata_ && situazione_ > 0) {
        situazione_ = -situazione_;
        SalvaAspettoGriglia();
    }
}

void TZynGrid::CompletaVista()
{
    if (!vistaInAttesa_ || rinvioVista_ > 0) return;
    vistaInAttesa_ = false;
    const bool aperta = std::exchange(apertaInAttesa_, false);
    std::shared_ptr<const std::vector<TRigaAspettoGriglia>> righe = std::move(righeInAttesa_);
    if (!ds_) return;
    // An opening that took the program's read of the layout: the engine
    // says now whether it is still the stored one; else the list is read
    // again, with the layout and the sort stored since.
    if (aperta && ds_->active() && salvataggiInCorso == 0 && aperturaDaVerificare().erase(this) > 0) {
        // Said as the list's opening says it: the grid then shows the
        // layout the program had read.
        auto errore = [this](const QString& testo) {
            plat::messageDlg(QStringLiteral("Errore interno durante l'apertura della tabella: ") + testo,
                             plat::MsgType::Error, plat::mbOK, 0, this);
        };
        try {
            plat::Database* db = DatabaseAspetto();
            std::shared_ptr<const std::vector<TRigaAspettoGriglia>> ora;
            if (db && db->connected())
                inLettura(*db, [&](plat::Transaction&) { ora = righeDiApertura(*db, nomeTabAsp(), chiaveSQL()); });
            if (ora && righe && ora != righe && *ora != *righe)
                if (plat::Query* q = query()) {
                    q->refresh();
                    return;
                }
        } catch (const plat::DbError& e) {
            errore(TestoErroreDb(e));
        } catch (const std::exception& e) {
            errore(QString::fromUtf8(e.what()));
        }
        if (!ds_ || !ds_->active()) return;
    }
    // As the last opening or closing would have done them: the model's
    // reset, then an opening's after-open steps with the layout it read.
    inApertura_ = aperta && ds_->active();
    AllaFine fine{[this] { fineApertura(); }};
    righeApertura_ = inApertura_ ? righe : nullptr;
    campiDi_ = nullptr;
    larghezzeFresche_ = false;
    larghezzeDaAspetto_ = righeApertura_ != nullptr;
    dopoResetModello();
    if (ds_->active()) applicaVistaAperta(*ds_);
}

void TZynGrid::showEvent(QShowEvent* e)
{
    CompletaVista();
    QTableView::showEvent(e);
}

TZynGrid::TVistaRinviata::TVistaRinviata(TZynGrid* grid) : grid_(grid)
{
    if (grid_) ++grid_->rinvioVista_;
}

TZynGrid::TVistaRinviata::~TVistaRinviata()
{
    if (!grid_ || --grid_->rinvioVista_ > 0) return;
    // The page did not hide the grid after all: its columns now. Nothing
    // leaves a destructor (it would end the program): a layout that cannot
    // be read is said as the list's opening says it.
    if (!grid_->isVisibleTo(grid_->window())) return;
    try {
        grid_->CompletaVista();
    } catch (const plat::DbError& e) {
        plat::messageDlg(QStringLiteral("Errore interno durante l'apertura della tabella: ") + TestoErroreDb(e),
                         plat::MsgType::Error, plat::mbOK, 0, grid_);
    } catch (const std::exception& e) {
        plat::messageDlg(QStringLiteral("Errore interno durante l'apertura della tabella: ") + QString::fromUtf8(e.what()),
                         plat::MsgType::Error, plat::mbOK, 0, grid_);
    }
}

void TZynGrid::rileggiCampiIndicizzatiTabella()
{
    plat::Table* t = tabella();
    if (!t) return;
    try {
        t->updateIndexDefs();
    } catch (const std::exception&) {
    }
    CampiIndicizzati = t->indexDefs().join(QLatin1Char(';'));
}

bool TZynGrid::campoIndicizzato(const QString& campo) const
{
    const QString c = senzaSpazi(campo);
    for (const QString& voce : CampiIndicizzati.split(QLatin1Char(';'))) {
        if (voce.isEmpty()) break;
        if (senzaSpazi(voce) == c) return true;
    }
    return false;
}

void TZynGrid::coloraTitoli()
{
    model_->clearTitleColors();
    for (const QString& voce : CampiIndicizzati.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        if (ColonnaDiCampo(voce.trimmed()) >= 0) model_->setTitleColor(voce.trimmed(), ColoreDaValore(coloreIndic_));
    const int n = NumeroColonne();
    auto colora = [&](int posizione, qint32 colore) {
        if (posizione < 0 || posizione >= n) return;
        if (plat::Field* f = CampoColonna(ColonnaInPosizione(posizione))) model_->setTitleColor(f->fieldName(), ColoreDaValore(colore));
    };
    if (modo_ == 2 && !multi_.empty()) {
        for (size_t k = 0; k < multi_.size(); ++k)
            colora(multi_[k].Indice, k == 0 ? coloreOrd_ : k == 1 ? ColoreSecondoOrdinamento : ColoreAltriOrdinamenti);
    } else if (modo_ == 1 && !ord_.Campo.isEmpty()) {
        colora(ord_.Indice, coloreOrd_);
    }
}

// ---------------------------------------------------------------- layouts

void TZynGrid::SalvaAspettoGriglia()
{
    if (!ds_ || !ds_->active()) return;
    // Compared with the stored layout as the list's opening showed it.
    ++salvataggiInCorso;
    struct Fine {
        ~Fine() { --salvataggiInCorso; }
    } fine;
    CompletaVista();
    plat::Database* db = DatabaseAspetto();
    if (!db || !db->connected()) return;
    const QString tab = nomeTabAsp();
    const QString chiave = chiaveSQL();
    const int n = NumeroColonne();
    auto codice = [&](const QString& nome) -> QVariant {
        if (modo_ == 1 && !ord_.Campo.isEmpty() && nome == ord_.Campo) return ord_.Direzione;
        if (modo_ == 2)
            for (size_t k = 0; k < multi_.size(); ++k)
                if (multi_[k].Campo == nome) {
                    const int v = int(10 * k + 10);
                    return multi_[k].Direzione == 2 ? -v : v;
                }
        return QVariant();
    };
    // The stored layout as this grid read it at its opening or wrote it
    // since, else read in the shared read transaction; a transaction of its
    // own is started only when there is something to write (a list closed
    // as it was opened reads nothing, writes nothing, commits nothing).
    // The rows compared are held, not copied.
    std::shared_ptr<const std::vector<RigaAspetto>> note;
    if (aspettoNoto_ && chiaveAspettoNoto_ == chiaveAspetto()) {
        note = aspettoNoto_;
    } else {
        std::vector<RigaAspetto> lette;
        inLettura(*db, [&](plat::Transaction& tr) { lette = leggiRighe(*db, tr, tab, chiave, true); });
        annotaAspetto(std::move(lette));
        note = aspettoNoto_;
    }
    const std::vector<RigaAspetto>& righe = *note;
    bool cambiato = int(righe.size()) != n;
    for (int i = 0; !cambiato && i < n; ++i) {
        const int c = ColonnaInPosizione(i);
        plat::Field* f = CampoColonna(c);
        const RigaAspetto& r = righe[size_t(i)];
        if (!f || !nomeStessoCampo(r.nome, f->fieldName()) || r.posizione != i || r.larghezza != LarghezzaColonna(c))
            cambiato = true;
    }
    if (!cambiato) {
        if (modo_ == 1 && !ord_.Campo.isEmpty()) {
            bool trovata = false;
            for (const RigaAspetto& r : righe)
                if (r.nome == ord_.Campo.left(25)) {
                    trovata = true;
                    if (r.ordinamento.isNull() || r.ordinamento.toInt() != ord_.Direzione) cambiato = true;
                }
            if (!trovata) cambiato = true;
        } else {
            for (const RigaAspetto& r : righe) {
                const QVariant atteso = codice(r.nome);
                if (atteso.isNull()) continue;
                if (r.ordinamento.isNull() || r.ordinamento.toInt() != atteso.toInt()) cambiato = true;
            }
        }
    }
    if (!cambiato) return;
    // Until the rows below are committed the grid knows nothing of them,
    // nor does the program.
    aspettoNoto_.reset();
    dimenticaLetto(*db, tab, chiave);
    std::vector<RigaAspetto> scritte;
    inTransazione(*db, [&](plat::Transaction& tr) {
        plat::Statement del(db, &tr);
        del.setSql(QStringLiteral("DELETE FROM ") + tab + QStringLiteral(" WHERE ") + chiave);
        del.execQuery();
        plat::Statement ins(db, &tr);
        ins.setSql(QStringLiteral("INSERT INTO ") + tab +
                   QStringLiteral(" (CODICEPROGETTO, CODICESITUAZIONE, CODICEUTENTE, NOMECAMPO, LARGHEZZA, POSIZIONE, "
                                  "NOMECOLONNA, ORDINAMENTO, VISIBILE, COLORECOLONNA, ORIGINE) VALUES (") +
                   QString::number(CodiceProgetto) + QLatin1Char(',') + QString::number(situazione_) + QLatin1Char(',') +
                   QString::number(Utente) +
                   QStringLiteral(", :NOMECAMPO, :LARGHEZZA, :POSIZIONE, :NOMECOLONNA, :ORDINAMENTO, :VISIBILE, "
                                  ":COLORECOLONNA, :ORIGINE)"));
        ins.prepare();
        for (int i = 0; i < n; ++i) {
            const int c = ColonnaInPosizione(i);
            plat::Field* f = CampoColonna(c);
            if (!f) continue;
            const QString nome = f->fieldName().toUpper();
            ins.setParam(QStringLiteral("NOMECAMPO"), nome.left(25));
            ins.setParam(QStringLiteral("LARGHEZZA"), double(LarghezzaColonna(c)));
            ins.setParam(QStringLiteral("POSIZIONE"), i);
            ins.setParam(QStringLiteral("NOMECOLONNA"), TitoloColonna(c).left(25));
            ins.setParam(QStringLiteral("ORDINAMENTO"), codice(nome));
            ins.setParam(QStringLiteral("VISIBILE"), ColonnaVisibile(c) ? 1 : 0);
            ins.setParam(QStringLiteral("COLORECOLONNA"), qint64(ColoreColonna(c)));
            ins.setParam(QStringLiteral("ORIGINE"), f->origin().toUpper().left(50));
            ins.execQuery();
            RigaAspetto r;
            r.nome = nome.left(25).trimmed();
            r.larghezza = LarghezzaColonna(c);
            r.posizione = i;
            r.titolo = TitoloColonna(c).left(25);
            r.ordinamento = codice(nome);
            r.visibile = ColonnaVisibile(c) ? 1 : 0;
            r.colore = qint64(ColoreColonna(c));
            r.origine = f->origin().toUpper().left(50).trimmed();
            scritte.push_back(std::move(r));
        }
    });
    annotaAspetto(std::move(scritte));
}

QString TZynGrid::chiaveAspetto() const { return nomeTabAsp() + QLatin1Char('|') + chiaveSQL(); }

void TZynGrid::annotaAspetto(std::vector<TRigaAspettoGriglia> righe)
{
    aspettoNoto_ = std::make_shared<const std::vector<TRigaAspettoGriglia>>(std::move(righe));
    chiaveAspettoNoto_ = chiaveAspetto();
}

void TZynGrid::CaricaAspettoGriglia()
{
    if (!ds_) return;
    if (!ds_->active()) {
        if (TipoTabella == 0 && !ultimaCondizione_.isEmpty())
            if (plat::Query* q = query()) q->addSql(ultimaCondizione_);
        return;
    }
    if (TipoTabella == 1 && !ord_.Campo.isEmpty() && !dialogo_)
        if (plat::Table* t = tabella()) t->setIndexFieldNames(ord_.Campo);
    plat::Database* db = DatabaseAspetto();
    std::vector<RigaAspetto> righe;
    if (inApertura_ && righeApertura_) {
        righe = *righeApertura_;   // read by this opening, before it
    } else if (db && db->connected()) {
        // Read again outside an opening: the rows may have been changed by
        // a path of their own (the settings dialog).
        aspettoNoto_.reset();
        inLettura(*db, [&](plat::Transaction& tr) { righe = leggiRighe(*db, tr, nomeTabAsp(), chiaveSQL(), false); });
    }
    QHeaderView* h = horizontalHeader();
    const int n = NumeroColonne();
    // Each row is its own field's: the fields take the order of their
    // rows' positions, then each its row's width, title, colour and
    // visibility. A row of a field the list no longer has (the list composed
    // again with other columns) gives nothing to the column now in its place.
    // Each field's first column, found once for all the rows (as
    // ColonnaDiRigaAspetto finds it for one).
    const plat::Dataset* dsModello = model_->dataset();
    std::vector<int> colonnaDelCampo(dsModello ? size_t(std::max(dsModello->fieldCount(), 0)) : 0, -1);
    for (int c = 0; c < n; ++c)
        if (const int i = model_->fieldIndexAt(c); i >= 0 && size_t(i) < colonnaDelCampo.size() && colonnaDelCampo[size_t(i)] < 0)
            colonnaDelCampo[size_t(i)] = c;
    std::vector<int> colonne(righe.size(), -1);
    std::vector<std::pair<int, int>> posizioni;
    for (size_t i = 0; i < righe.size(); ++i) {
        const int campo = dsModello ? CampoDiRigaAspetto(*dsModello, righe[i].nome) : -1;
        colonne[i] = campo < 0 || size_t(campo) >= colonnaDelCampo.size() ? -1 : colonnaDelCampo[size_t(campo)];
        if (colonne[i] >= 0) posizioni.emplace_back(righe[i].posizione, colonne[i]);
    }
    OrdinaColonneAspetto(*h, std::move(posizioni));
    for (size_t i = 0; i < righe.size(); ++i) {
        const RigaAspetto& r = righe[i];
        const int c = colonne[i];
        plat::Field* f = c < 0 ? nullptr : CampoColonna(c);
        if (!f) continue;
        f->displayLabel = r.titolo;
        const qint64 colore = r.colore.isNull() ? 0 : r.colore.toLongLong();
        coloriColonne_[f->fieldName().toUpper()] = colore == 0 ? Colore : qint32(colore);
        ImpostaColonnaVisibile(c, r.visibile != 0);
        ImpostaLarghezzaColonna(c, r.larghezza);
    }
    if (n > 0) emit model_->headerDataChanged(Qt::Horizontal, 0, n - 1);
    viewport()->update();
    if (!ord_.Campo.isEmpty()) {
        if (TipoTabella == 2) ordinaMemoria({ord_.Campo}, ord_.Direzione == 2);
        if (ord_.Indice >= 0 && ord_.Indice < n)
            if (plat::Field* f = CampoColonna(ColonnaInPosizione(ord_.Indice)))
                model_->setTitleColor(f->fieldName(), ColoreDaValore(coloreOrd_));
    }
    if (TipoTabella == 1) {
        rileggiCampiIndicizzatiTabella();
        coloraTitoli();
    }
}

void TZynGrid::AnnullaOrdinamento()
{
    modo_ = 0;
    ord_.Campo.clear();
}

// ---------------------------------------------------------------- sorting

bool TZynGrid::eventFilter(QObject* o, QEvent* e)
{
    if (o == horizontalHeader()->viewport() && e->type() == QEvent::MouseButtonDblClick) {
        auto* me = static_cast<QMouseEvent*>(e);
        const int col = horizontalHeader()->logicalIndexAt(me->position().toPoint());
        if (AbilitaOrdinamento && col >= 0) {
            OrdinaSuTitolo(col, me->modifiers() & Qt::ControlModifier);
            return true;
        }
        return false;
    }
    if (dialogo_ && e->type() == QEvent::KeyPress &&
        (o == dialogo_->EditStringa || o == dialogo_->EditData1 || o == dialogo_->EditData2)) {
        if (o == dialogo_->EditStringa && genericaAttiva_) return false;
        return tastoRicerca(o, static_cast<QKeyEvent*>(e));
    }
    return QTableView::eventFilter(o, e);
}

void TZynGrid::OrdinaSuTitolo(int colonna, bool ctrl)
{
    if (!AbilitaOrdinamento || !ds_ || !ds_->active()) return;
    plat::Field* f = CampoColonna(colonna);
    if (!f) return;
    const int modoPrima = modo_;
    const TCampoOrd ordPrima = ord_;
    const std::vector<TCampoOrd> multiPrima = multi_;
    if (ctrl && modo_ == 1) {
        modo_ = 2;
        multi_.clear();
        if (!ord_.Campo.isEmpty()) multi_.push_back(ord_);
    } else if (!ctrl && modo_ == 2) {
        modo_ = 1;
        ord_ = multi_.empty() ? TCampoOrd{} : multi_.front();
    } else if (modo_ == 0) {
        modo_ = ctrl ? 2 : 1;
    }
    const QString nome = f->fieldName().toUpper();
    const QString espr = espressioneCampo(f);
    const int pos = PosizioneColonna(colonna);
    if (modo_ == 1) {
        const int dir = (ord_.Campo == nome && ord_.Direzione == 1) ? 2 : 1;
        ord_ = TCampoOrd{nome, espr, pos, dir};
    } else {
        auto it = std::find_if(multi_.begin(), multi_.end(), [&](const TCampoOrd& o) { return o.Campo == nome; });
        if (it != multi_.end()) {
            it->Direzione = it->Direzione == 1 ? 2 : 1;
            it->Campo = nome;
            it->Espressione = espr;
            it->Indice = pos;
        } else {
            multi_.push_back(TCampoOrd{nome, espr, pos, 1});
        }
    }
    if (TipoTabella != 2 && !TabellaPiccola && !ricF5Sempre_ && !campoIndicizzato(nome)) {
        // A refused column leaves the previous sort as it was.
        modo_ = modoPrima;
        ord_ = ordPrima;
        multi_ = multiPrima;
        plat::messageDlg(TestoCampoNonIndicizzato(), plat::MsgType::Warning, plat::mbOK, 0, this);
        return;
    }
    SalvaAspettoGriglia();
    if (TipoTabella == 0) {
        plat::Query* q = query();
        q->close();
        q->setSql(SQLIniziale.join(QLatin1Char('\n')));
        if (!ultimaCondizione_.isEmpty()) q->addSql(ultimaCondizione_);
        q->open();
        SelezionaColonna(ColonnaDiCampo(nome));
    } else if (TipoTabella == 2) {
        QStringList campi;
        if (modo_ == 1) campi << ord_.Campo;
        else for (const TCampoOrd& o : multi_) campi << o.Campo;
        ordinaMemoria(campi, (modo_ == 1 ? ord_.Direzione : multi_.front().Direzione) == 2);
    } else if (plat::Table* t = tabella()) {
        QString chiave;
        if (modo_ == 1) chiave = ord_.Campo;
        else for (const TCampoOrd& o : multi_) chiave += o.Campo + QLatin1Char(';');
        if (chiave.endsWith(QLatin1Char(';'))) chiave.chop(1);
        t->setIndexFieldNames(chiave);
        CaricaAspettoGriglia();
    }
    if (TipoTabella == 0 || TipoTabella == 1) coloraTitoli();
}

void TZynGrid::ordinaMemoria(const QStringList& campi, bool discendente)
{
    plat::MemTable* m = memoria();
    if (!m || !m->active() || campi.isEmpty()) return;
    m->fetchAll();
    std::vector<int> indici;
    for (const QString& c : campi) {
        const int i = m->fieldIndex(c);
        if (i >= 0) indici.push_back(i);
    }
    if (indici.empty()) return;
    std::vector<plat::Dataset::Row> righe;
    for (int r = 0; r < m->recordCount(); ++r) {
        plat::Dataset::Row riga;
        for (int c = 0; c < m->fieldCount(); ++c) riga.push_back(m->rowValue(r, c));
        righe.push_back(std::move(riga));
    }
    auto confronta = [&](const QVariant& a, const QVariant& b) {
        if (a.isNull() != b.isNull()) return a.isNull() ? -1 : 1;
        if (a.isNull()) return 0;
        const QPartialOrdering o = QVariant::compare(a, b);
        if (a.typeId() == QMetaType::QString || o == QPartialOrdering::Unordered)
            return QString::compare(a.toString(), b.toString(), Qt::CaseInsensitive);
        return o == QPartialOrdering::Less ? -1 : o == QPartialOrdering::Greater ? 1 : 0;
    };
    std::stable_sort(righe.begin(), righe.end(), [&](const plat::Dataset::Row& a, const plat::Dataset::Row& b) {
        for (int i : indici) {
            const int c = confronta(a[size_t(i)], b[size_t(i)]);
            if (c != 0) return discendente ? c > 0 : c < 0;
        }
        return false;
    });
    m->disableControls();
    try {
        m->emptyTable();
        for (const plat::Dataset::Row& riga : righe) {
            m->append();
            for (int c = 0; c < m->fieldCount(); ++c) m->field(c)->setValue(riga[size_t(c)]);
            m->post();
        }
    } catch (...) {
        m->enableControls();
        throw;
    }
    m->enableControls();
    m->first();
}

// ---------------------------------------------------------------- popup

void TZynGrid::PreparaPopup()
{
    if (OnPopup && menu_) OnPopup(*menu_);
    const bool aperto = ds_ && ds_->active();
    for (const QString& c : {kChiave, kQuery, kDimezza, kPersonalizza, kStampa})
        if (QAction* a = Voce(c)) a->setEnabled(aperto);
    if (QAction* a = Voce(kChiave)) a->setEnabled(false);
    if (QAction* a = Voce(kRicerca)) a->setEnabled(AbilitaRicerca);
    if (QAction* a = Voce(kQuery)) {
        if (TipoTabella == 0 && NomeTabella.isEmpty() && TabellaDaSQL().isEmpty()) a->setEnabled(false);
        if (TipoTabella == 2 && NomeTabella.isEmpty()) a->setEnabled(false);
    }
    if (QAction* a = Voce(kStampa)) {
        a->setVisible(TipoTabella == 0);
        if (TipoTabella == 0 && NomeTabella.isEmpty()) a->setEnabled(false);
    }
}

void TZynGrid::contextMenuEvent(QContextMenuEvent* e)
{
    if (!menu_) return;
    menu_->exec(e->globalPos());
}

void TZynGrid::keyPressEvent(QKeyEvent* e)
{
    QString voce;
    switch (e->key()) {
    case Qt::Key_F5: voce = kRicerca; break;
    case Qt::Key_F6: voce = kAnnulla; break;
    case Qt::Key_F7: voce = kChiave; break;
    case Qt::Key_F8: voce = kQuery; break;
    case Qt::Key_F9: voce = kDimezza; break;
    default: break;
    }
    if (voce.isEmpty() || e->modifiers() != Qt::NoModifier) {
        QTableView::keyPressEvent(e);
        return;
    }
    e->accept();
    PreparaPopup();
    QAction* a = Voce(voce);
    if (a && a->isEnabled()) a->trigger();
}

// ---------------------------------------------------------------- commands

void TZynGrid::DimezzaLarghezzaColonna()
{
    const int c = ColonnaSelezionata();
    if (c < 0) return;
    ImpostaLarghezzaColonna(c, LarghezzaColonna(c) / 2);
}

void TZynGrid::ApriQuery()
{
    if (!ds_ || !ds_->active()) return;
    const TApriQueryTool& apri = ApriQueryTool();
    if (!apri) {
        plat::messageDlg(TestoQueryToolNonDisponibile(), plat::MsgType::Information, plat::mbOK, 0, this);
        return;
    }
    TRichiestaQueryUtente r;
    r.DirectoryBin = DirectoryBin;
    r.DirectoryLavoro = DirectoryLavoro;
    r.Ditta = Ditta;
    r.EseguiSubito = false;
    r.FileImpostazioni = FileImpostazioniQuery;
    r.Utente = Utente;
    try {
        if (TipoTabella == 0) {
            plat::Query* q = query();
            plat::Table t(q->database(), q->transaction());
            t.setTableName(NomeTabella.isEmpty() ? TabellaDaSQL() : NomeTabella);
            t.open();
            r.Tabella = &t;
            r.Database = q->database();
            r.ConUtente = true;
            apri(r);
            t.close();
        } else if (TipoTabella == 1) {
            r.Tabella = tabella();
            r.Database = tabella()->database();
            apri(r);
        } else {
            plat::Table* t = TabellaAppoggio;
            plat::MemTable* m = memoria();
            if (!t || !m || !t->transaction()) return;
            t->close();
            t->transaction()->startIfNeeded();
            {
                // A copy that fails half-way is undone whole: the support
                // table keeps what it held, nothing of the copy stays pending.
                plat::Savepoint copia(*t->transaction(), QStringLiteral("COPIA_APPOGGIO"));
                try {
                    plat::Statement del(t->database(), t->transaction());
                    del.setSql(QStringLiteral("DELETE FROM ") + quotato(t->tableName().toUpper()));
                    del.execQuery();
                    t->open();
                    m->fetchAll();
                    for (int riga = 0; riga < m->recordCount(); ++riga) {
                        t->append();
                        for (int c = 0; c < m->fieldCount() && c < t->fieldCount(); ++c)
                            t->field(c)->setAsString(plat::displayText(m->fieldDef(c), m->rowValue(riga, c)));
                        t->post();
                    }
                } catch (...) {
                    if (t->isEditing()) t->cancel();
                    t->close();
                    copia.rollback();
                    throw;
                }
                copia.release();
            }
            t->transaction()->commitRetaining();
            r.Tabella = t;
            r.Database = t->database();
            apri(r);
        }
    } catch (const plat::DbError& e) {
        plat::messageDlg(e.text(), plat::MsgType::Error, plat::mbOK, 0, this);
    } catch (const plat::DatasetError& e) {
        plat::messageDlg(e.text(), plat::MsgType::Error, plat::mbOK, 0, this);
    }
}

void TZynGrid::PersonalizzaGriglia()
{
    SalvaAspettoGriglia();
    plat::Database* db = DatabaseAspetto();
    if (!db || !db->connected()) return;
    TPZynGridForm dlg(this, db, situazione_, Utente, CodiceProgetto,
                      TabellaAspettoGriglia.isEmpty() ? QStringLiteral("STOASP1") : TabellaAspettoGriglia);
    dlg.setWindowFlag(Qt::Dialog);
    QFont fnt = font();
    if (fnt.pointSize() > 10) fnt.setPointSize(10);
    dlg.setFont(fnt);
    dlg.setCaption(QStringLiteral("Personalizzazione Griglia"));
    connect(dlg.ButtonAspettoBase, &QPushButton::clicked, this, [this] { RipristinaAspettoBase(); });
    connect(dlg.ButtonAcqAspettoDa, &QPushButton::clicked, this, [this] { AcquisisciAspettoDa(); });
    dialogoImpostazioni_ = &dlg;
    try {
        dlg.showModal();
    } catch (...) {
        dialogoImpostazioni_ = nullptr;
        throw;
    }
    dialogoImpostazioni_ = nullptr;
    CaricaAspettoGriglia();
}

void TZynGrid::StampaGriglia()
{
    if (TipoTabella == 1 || TipoTabella == 2) {
        plat::messageDlg(QStringLiteral("Funzionalità non disponibile per questo tipo di vista"), plat::MsgType::Warning,
                         plat::mbOK, 0, this);
        return;
    }
    SalvaAspettoGriglia();
    warf::StampaGriglia(*this);
}

void TZynGrid::mostraDatiDiNuovo()
{
    if (!ds_) return;
    for (int i = 0; i < ds_->fieldCount(); ++i) ds_->field(i)->displayLabel.clear();
    if (TipoTabella == 0) {
        plat::Query* q = query();
        q->close();
        q->setSql(SQLIniziale.join(QLatin1Char('\n')));
        ultimaCondizione_.clear();
        q->open();
    } else if (TipoTabella == 1) {
        ds_->close();
        ds_->open();
    } else {
        // A memory table keeps its rows; only the search filter goes.
        filtroMemoria_ = false;
        applicaFiltroMemoria();
    }
}

void TZynGrid::RipristinaAspettoBase()
{
    TAvZynGrForm av(this);
    if (av.showModal() != plat::mrOk) return;
    plat::Database* db = DatabaseAspetto();
    if (!db || !db->connected()) return;
    aspettoInModifica_ = true;
    aspettoNoto_.reset();
    try {
        if (dialogoImpostazioni_) dialogoImpostazioni_->ChiudiLista();
        inTransazione(*db, [&](plat::Transaction& tr) {
            plat::Statement st(db, &tr);
            st.setSql(QStringLiteral("DELETE FROM ") + nomeTabAsp() + QStringLiteral(" WHERE ") + chiaveSQL());
            st.execQuery();
            st.setSql(QStringLiteral("DELETE FROM ") + nomeTabPos() + QStringLiteral(" WHERE ") + chiaveSQL());
            st.execQuery();
        });
        mostraDatiDiNuovo();
        SalvaAspettoGriglia();
        if (dialogoImpostazioni_) {
            dialogoImpostazioni_->RiavviaTransazione();
            dialogoImpostazioni_->CaricaGriglia();
        }
    } catch (...) {
        aspettoInModifica_ = false;
        throw;
    }
    aspettoInModifica_ = false;
}

void TZynGrid::AcquisisciAspettoDa()
{
    plat::Database* db = DatabaseAspetto();
    if (!db || !db->connected()) return;
    const QString tab = nomeTabAsp();
    TAcqAspettoDaZynGridForm dlg(this);
    inTransazione(*db, [&](plat::Transaction& tr) {
        plat::Statement st(db, &tr);
        st.setSql(QStringLiteral("SELECT DISTINCT CODICEUTENTE FROM ") + tab + QStringLiteral(" WHERE CODICEPROGETTO=") +
                  QString::number(CodiceProgetto) + QStringLiteral(" AND CODICESITUAZIONE=") + QString::number(situazione_) +
                  QStringLiteral(" AND CODICEUTENTE<>") + QString::number(Utente) + QStringLiteral(" ORDER BY 1"));
        st.execQuery();
        while (!st.eof()) {
            dlg.ComboUtenti->addItem(QString::number(st.field(0).asInteger()));
            st.next();
        }
        st.close();
    });
    dlg.ComboUtenti->setCurrentIndex(-1);
    if (dlg.showModal() != plat::mrOk) return;
    bool ok = false;
    const int da = dlg.ComboUtenti->currentText().trimmed().toInt(&ok);
    if (!ok) return;
    aspettoInModifica_ = true;
    struct Fine {
        bool& f;
        ~Fine() { f = false; }
    } fine{aspettoInModifica_};
    // The settings list lets its rows go before they are replaced.
    if (dialogoImpostazioni_) dialogoImpostazioni_->ChiudiLista();
    aspettoNoto_.reset();
    plat::Transaction tr(db);
    tr.start();
    try {
        plat::Statement st(db, &tr);
        st.setSql(QStringLiteral("DELETE FROM ") + tab + QStringLiteral(" WHERE ") + chiaveSQL());
        st.execQuery();
    } catch (const plat::DbError& e) {
        tr.forceEnd();
        plat::messageDlg(QStringLiteral("Fallito azzeramento aspetto griglia:\n") + e.text(), plat::MsgType::Error,
                         plat::mbOK, 0, this);
        return;
    }
    try {
        plat::Statement st(db, &tr);
        st.setSql(QStringLiteral("INSERT INTO ") + tab +
                  QStringLiteral(" (CODICEPROGETTO, CODICESITUAZIONE, CODICEUTENTE, NOMECAMPO, LARGHEZZA, POSIZIONE, "
                                 "NOMECOLONNA, ORDINAMENTO, VISIBILE, COLORECOLONNA, ORIGINE) SELECT CODICEPROGETTO, "
                                 "CODICESITUAZIONE, ") +
                  QString::number(Utente) +
                  QStringLiteral(", NOMECAMPO, LARGHEZZA, POSIZIONE, NOMECOLONNA, ORDINAMENTO, VISIBILE, COLORECOLONNA, "
                                 "ORIGINE FROM ") +
                  tab + QStringLiteral(" WHERE CODICEPROGETTO=") + QString::number(CodiceProgetto) +
                  QStringLiteral(" AND CODICESITUAZIONE=") + QString::number(situazione_) +
                  QStringLiteral(" AND CODICEUTENTE=") + QString::number(da));
        st.execQuery();
        tr.commit();
    } catch (const plat::DbError& e) {
        // The deletion goes back with the failed copy: the user keeps the
        // layout he had.
        tr.forceEnd();
        plat::messageDlg(QStringLiteral("Fallito copia aspetto griglia:\n") + e.text(), plat::MsgType::Error, plat::mbOK,
                         0, this);
        return;
    }
    mostraDatiDiNuovo();
    if (dialogoImpostazioni_) {
        dialogoImpostazioni_->RiavviaTransazione();
        dialogoImpostazioni_->CaricaGriglia();
    }
}

} // namespace warf
