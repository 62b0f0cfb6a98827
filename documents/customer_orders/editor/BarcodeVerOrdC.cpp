/*
 * Lets the user check a stored order by scanning its pieces. CaricaAnteprimaVerifica sums the
 * order's rows by article into an in-memory table, and each accepted scan raises the scanned
 * quantity of one line there, never in the archive. The grid's delegate colours the lines from the
 * same table, and the two totals decide when the check is complete. Inizializza must come before
 * the first load, because it gives the query its database and transaction.
 */
#include "documents/customer_orders/editor/BarcodeVerOrdC.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>
#include <cmath>

#include "framework/db/ErroreSql.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "platform/db/Database.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/HandlerGuard.h"

namespace warf {

namespace {

// The table, the grid and the delegate find columns through these names. The rows appended on
// loading are the exception: they go by position.
const QString kCodice = QStringLiteral("Codice");
const QString kEstensione = QStringLiteral("Estensione");
const QString kCodice3 = QStringLiteral("Codice3");
const QString kQuantita = QStringLiteral("Quantita");
const QString kQuantitaEvasa = QStringLiteral("QuantitaEvasa");

// The articles of the stored order: code, extension and third code with the
// ordered quantity. An extension stored empty and one stored null are the
// same extension, in the rows and in the register alike.
const QString kSqlArticoli = QStringLiteral(
    "SELECT R.CODICEARTICOLO AS CODICE, COALESCE(R.ESTENSIONECODICE, '') AS ESTENSIONE, A.CODICE3 AS CODICE3,\n"
    "SUM(COALESCE(R.QUANTITAINCIFRE, 0)) AS QUANTITA\n"
    "FROM RIGHEORDC R LEFT JOIN ANAMAG A ON A.CODICE = R.CODICEARTICOLO\n"
    "AND COALESCE(A.ESTENSIONE, '') = COALESCE(R.ESTENSIONECODICE, '')\n"
    "WHERE R.CODICEDOCUMENTO = :ID AND R.CODICEARTICOLO IS NOT NULL AND TRIM(R.CODICEARTICOLO) <> ''\n"
    "GROUP BY R.CODICEARTICOLO, COALESCE(R.ESTENSIONECODICE, ''), A.CODICE3\n"
    "ORDER BY 1, 2, 3");

// Each line in the colour of its state, the text 2 pixels from the left and
// 1 from the top of the cell.
class ColoreRighe : public QStyledItemDelegate {
public:
    ColoreRighe(TFrameOrdCBarcodeVer& f, QObject* parent) : QStyledItemDelegate(parent), f_(f) {}

    // Paints the whole cell itself, without the base class, so that the state colour also shows on
    // the selected line. The view's row number is used directly as the record number of the table.
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QPalette& pal = option.palette;
        QColor sfondo = pal.color(QPalette::Base);
        plat::MemTable& t = f_.TabBarcodeVer;
        // A row beyond the records, or a closed table, gets the plain background instead of a read
        // outside the data.
        if (t.active() && index.row() < t.recordCount()) {
            const int q = t.rowValue(index.row(), t.fieldIndex(kQuantita)).toInt();
            const int e = t.rowValue(index.row(), t.fieldIndex(kQuantitaEvasa)).toInt();
            sfondo = TFrameOrdCBarcodeVer::ColoreStato(q, e, sfondo);
        }
        p->save();
        p->fillRect(option.rect, sfondo);
        p->setPen(pal.color(QPalette::WindowText));
        p->setFont(option.font);
        const QRect testo = option.rect.adjusted(2, 1, -2, 0);
        p->drawText(testo, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, index.data(Qt::DisplayRole).toString());
        // The current line keeps a thin frame, so that the colour stays readable.
        if (option.state & QStyle::State_Selected) {
            p->setPen(QPen(pal.color(QPalette::Highlight), 1, Qt::DotLine));
            // With a 1-pixel pen drawRect reaches one pixel past the rectangle's width and height,
            // so both are reduced to keep the frame inside the cell.
            p->drawRect(option.rect.adjusted(0, 0, -1, -1));
        }
        p->restore();
    }

private:
    TFrameOrdCBarcodeVer& f_;
};

} // namespace

TFrameOrdCBarcodeVer::TFrameOrdCBarcodeVer(QWidget* parent) : plat::Frame(parent)
{
    setObjectName(QStringLiteral("FrameOrdCBarcodeVer1"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(4, 4, 4, 4);
    LabelElenco = new QLabel(QStringLiteral("Elenco articoli presenti nel testo:"), this);
    LabelElenco->setObjectName(QStringLiteral("LabelElenco"));
    l->addWidget(LabelElenco);

    // The fields must exist before the model is made and the column widths are set, since both
    // work from them.
    preparaTabella();
    GridBarcodeVer = new QTableView(this);
    GridBarcodeVer->setObjectName(QStringLiteral("GridBarcodeVer"));
    GridBarcodeVer->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridBarcodeVer->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridBarcodeVer->setSelectionMode(QAbstractItemView::SingleSelection);
    // Neither the grid nor the buttons take the focus on a click, so the next scan still lands in
    // the scan box.
    GridBarcodeVer->setFocusPolicy(Qt::NoFocus);
    GridBarcodeVer->verticalHeader()->setDefaultSectionSize(GridBarcodeVer->fontMetrics().height() + 6);
    GridBarcodeVer->setItemDelegate(new ColoreRighe(*this, GridBarcodeVer));
    modello_ = new plat::DatasetModel(&TabBarcodeVer, this);
    plat::bindTableView(GridBarcodeVer, modello_);
    GridBarcodeVer->horizontalHeader()->setStretchLastSection(false);
    for (const auto& [campo, larghezza] : {std::pair{kCodice, 220}, std::pair{kEstensione, 80}, std::pair{kCodice3, 220},
                                          std::pair{kQuantita, 90}, std::pair{kQuantitaEvasa, 110}}) {
        const int c = modello_->columnOfField(campo);
        if (c >= 0) GridBarcodeVer->setColumnWidth(c, larghezza);
    }
    l->addWidget(GridBarcodeVer, 1);

    auto* totali = new QHBoxLayout;
    StaticTotArticoli = new QLabel(QStringLiteral("Totale articoli:"), this);
    LabelTotArticoli = new QLabel(QStringLiteral("0"), this);
    LabelTotArticoli->setObjectName(QStringLiteral("LabelTotArticoli"));
    StaticTotArticoliSparati = new QLabel(QStringLiteral("Totale articoli sparati:"), this);
    LabelTotArticoliSparati = new QLabel(QStringLiteral("0"), this);
    LabelTotArticoliSparati->setObjectName(QStringLiteral("LabelTotArticoliSparati"));
    QFont grassetto = LabelTotArticoli->font();
    grassetto.setBold(true);
    grassetto.setPointSizeF(grassetto.pointSizeF() * 1.5);
    for (QLabel* v : {LabelTotArticoli, LabelTotArticoliSparati}) {
        v->setFont(grassetto);
        v->setMinimumWidth(80);
    }
    totali->addWidget(StaticTotArticoli);
    totali->addWidget(LabelTotArticoli);
    totali->addSpacing(30);
    totali->addWidget(StaticTotArticoliSparati);
    totali->addWidget(LabelTotArticoliSparati);
    totali->addStretch(1);
    l->addLayout(totali);

    auto* lettura = new QHBoxLayout;
    ButtonBarcode = new QPushButton(QStringLiteral("Barcode"), this);
    ButtonBarcode->setObjectName(QStringLiteral("ButtonBarcode"));
    ButtonBarcode->setFlat(true);
    ButtonBarcode->setFocusPolicy(Qt::NoFocus);
    EditBarcode = new QLineEdit(this);
    EditBarcode->setObjectName(QStringLiteral("EditBarcode"));
    EditBarcode->setMinimumWidth(300);
    // Enter in the scan box is caught by eventFilter, not through the returnPressed signal.
    EditBarcode->installEventFilter(this);
    ButtonFine = new QPushButton(QStringLiteral("&Fine"), this);
    ButtonFine->setObjectName(QStringLiteral("ButtonFine"));
    ButtonFine->setFocusPolicy(Qt::NoFocus);
    lettura->addWidget(ButtonBarcode);
    lettura->addWidget(EditBarcode);
    lettura->addStretch(1);
    lettura->addWidget(ButtonFine);
    l->addLayout(lettura);
    connect(ButtonBarcode, &QPushButton::clicked, this, [this] { EditBarcode->setFocus(); });
}

// The table is a member and is destroyed before the child widgets, which go with the base class.
// Detaching the model first keeps the grid from reading a table that no longer exists.
TFrameOrdCBarcodeVer::~TFrameOrdCBarcodeVer()
{
    GridBarcodeVer->setModel(nullptr);
    query_.close();
}

// Defines the fields in the order that CaricaAnteprimaVerifica fills them; a change here needs the
// same change in the rows built there.
void TFrameOrdCBarcodeVer::preparaTabella()
{
    TabBarcodeVer.close();
    TabBarcodeVer.clearFields();
    TabBarcodeVer.addField(kCodice, plat::FieldType::Text, 30);
    TabBarcodeVer.addField(kEstensione, plat::FieldType::Text, 3);
    TabBarcodeVer.addField(kCodice3, plat::FieldType::Text, 30);
    TabBarcodeVer.addField(kQuantita, plat::FieldType::Integer);
    TabBarcodeVer.addField(kQuantitaEvasa, plat::FieldType::Integer);
    TabBarcodeVer.open();
    for (const auto& [campo, titolo] :
         {std::pair{kCodice, QStringLiteral("Codice")}, std::pair{kEstensione, QStringLiteral("Est.")},
          std::pair{kCodice3, QStringLiteral("Codice 3")}, std::pair{kQuantita, QString::fromUtf8("Quantità")},
          std::pair{kQuantitaEvasa, QString::fromUtf8("Q.tà sparata")}})
        TabBarcodeVer.fieldByName(campo).displayLabel = titolo;
}

void TFrameOrdCBarcodeVer::Inizializza(plat::Database& db, plat::Transaction& tr)
{
    query_.setDatabase(&db);
    query_.setTransaction(&tr);
}

// Loads the articles of the order and restarts the count at zero. The list and the totals are
// cleared first, so an id that is not a number leaves an empty list and not the previous order's
// lines.
void TFrameOrdCBarcodeVer::CaricaAnteprimaVerifica(const QString& idOrdine)
{
    idOrdine_ = idOrdine;
    totale_ = sparati_ = 0;
    TabBarcodeVer.emptyTable();
    mostraConteggi();
    bool numero = false;
    const qint64 id = idOrdine.trimmed().toLongLong(&numero);
    if (!numero) return;
    // Rows are collected here and reach the table only after the whole query has been read, so an
    // error halfway leaves the table empty.
    std::vector<plat::Dataset::Row> righe;
    try {
        if (plat::Transaction* tr = query_.transaction()) tr->startIfNeeded();
        ImpostaIstruzione(query_, kSqlArticoli, {{QStringLiteral("ID"), id}});
        query_.open();
        for (; !query_.eof(); query_.next()) {
            const plat::Field& c3 = query_.fieldByName(QStringLiteral("CODICE3"));
            // A fractional ordered quantity counts as the nearest whole piece.
            const int q = int(std::llround(query_.fieldByName(QStringLiteral("QUANTITA")).asFloat()));
            // Values follow the field order of preparaTabella, with the scanned quantity starting
            // at 0. A missing third code stays null.
            righe.push_back({query_.fieldByName(QStringLiteral("CODICE")).asString(),
                             query_.fieldByName(QStringLiteral("ESTENSIONE")).asString(),
                             c3.isNull() ? QVariant() : QVariant(c3.asString()), q, 0});
            // The total adds the rounded quantities, so it matches what can be scanned: lines of
            // 2.4 and 3.5 count as 2 and 4, a total of 6.
            totale_ += q;
        }
        query_.close();
    } catch (...) {
        query_.close();
        // The total may already hold part of the rows, so it returns to 0 before the error goes on
        // to the caller, which shows the message.
        totale_ = 0;
        mostraConteggi();
        throw;
    }
    TabBarcodeVer.appendRows(std::move(righe));
    TabBarcodeVer.first();
    mostraConteggi();
}

// For an ordered quantity of 3, a count of 0 keeps the given background, 1 or 2 gives yellow, 3
// gives green and 4 gives red. The test for zero comes first, so an untouched line is never
// coloured, even with an ordered quantity of 0.
QColor TFrameOrdCBarcodeVer::ColoreStato(int quantita, int quantitaEvasa, const QColor& finestra)
{
    if (quantitaEvasa <= 0) return finestra;
    if (quantitaEvasa < quantita) return QColor(Qt::yellow);
    if (quantitaEvasa == quantita) return QColor(0, 255, 0);   // lime
    return QColor(Qt::red);
}

// Gives the colour of the table's current line, or the plain background when there is none.
QColor TFrameOrdCBarcodeVer::DecidiColore()
{
    const QColor finestra = palette().color(QPalette::Base);
    if (!TabBarcodeVer.active() || TabBarcodeVer.isEmpty()) return finestra;
    return ColoreStato(TabBarcodeVer.fieldByName(kQuantita).asInteger(),
                       TabBarcodeVer.fieldByName(kQuantitaEvasa).asInteger(), finestra);
}

// Assigns one scanned piece to a line. Several lines can share a code with different extensions,
// and they are filled in list order: with quantities 2 and 1, the first two scans go to the first
// line, the third to the second, and a fourth is refused.
void TFrameOrdCBarcodeVer::LetturaBarcode(const QString& barcode)
{
    plat::MemTable& t = TabBarcodeVer;
    const int cc = t.fieldIndex(kCodice), c3 = t.fieldIndex(kCodice3);
    const int cq = t.fieldIndex(kQuantita), ce = t.fieldIndex(kQuantitaEvasa);
    // The lines of the code, else those whose third code it is; the first of
    // them not complete yet takes the piece.
    std::vector<int> linee;
    // Third codes are searched only if no line has the barcode as its code, so a match on the code
    // wins. The comparison is exact, including upper and lower case.
    for (int colonna : {cc, c3}) {
        for (int r = 0; r < t.recordCount(); ++r)
            if (t.rowValue(r, colonna).toString() == barcode) linee.push_back(r);
        if (!linee.empty()) break;
    }
    if (linee.empty()) {
        Avviso(QStringLiteral("Articolo non trovato nel testo di questo documento"));
        return;
    }
    int libera = -1;
    for (int r : linee)
        if (t.rowValue(r, ce).toInt() < t.rowValue(r, cq).toInt()) {
            libera = r;
            break;
        }
    if (libera < 0) {
        Informazione(QString::fromUtf8("L'articolo prelevato è già stato completamente evaso"));
        return;
    }
    t.moveTo(libera);
    t.edit();
    plat::Field& evasa = t.fieldByName(kQuantitaEvasa);
    evasa.setValue(evasa.asInteger() + 1);
    t.post();
    // Only accepted pieces are counted, which keeps this total equal to the sum of the scanned
    // quantities in the table.
    ++sparati_;
    mostraConteggi();
    // The whole grid is redrawn because the new quantity changes the colour of every cell in the
    // line, not just the edited one.
    GridBarcodeVer->viewport()->update();
}

void TFrameOrdCBarcodeVer::AbilitaControlli(bool abilita) { ButtonFine->setEnabled(abilita); }

// Tells whether the page may be left. With all pieces scanned, or with nothing to scan, it agrees
// at once; otherwise the user decides.
bool TFrameOrdCBarcodeVer::ControlloUscita()
{
    if (sparati_ >= totale_) return true;
    return Conferma(QString::fromUtf8("Non è stata completata la verifica di tutti i barcode. Uscire lo stesso?"));
}

void TFrameOrdCBarcodeVer::EditBarcodeInvio()
{
    const QString barcode = EditBarcode->text();
    if (barcode.isEmpty()) return;
    // An order without pieces has both totals at 0, so a scan there gets this message and no
    // search is made.
    if (sparati_ == totale_) {
        Informazione(QString::fromUtf8("Sono già stati evasi tutti gli articoli del documento"));
    } else {
        LetturaBarcode(barcode);
    }
    EditBarcode->clear();
    EditBarcode->setFocus();
}

bool TFrameOrdCBarcodeVer::eventFilter(QObject* o, QEvent* e)
{
    if (o == EditBarcode && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            // The handler runs guarded because an exception must not pass through Qt's event
            // delivery.
            plat::guarded([this] { EditBarcodeInvio(); }, this)();
            // Returning true consumes the key, so Enter does not go on to the box itself or to a
            // default button.
            return true;
        }
    }
    return plat::Frame::eventFilter(o, e);
}

// Must be called after each change of the two totals, since the labels do not follow them by
// themselves.
void TFrameOrdCBarcodeVer::mostraConteggi()
{
    LabelTotArticoli->setText(QString::number(totale_));
    LabelTotArticoliSparati->setText(QString::number(sparati_));
}

} // namespace warf
