/*
 * Edits a ReportLayout in a dialog with three tabs: page, columns and label. setReportLayout
 * spreads a layout over the widgets and keeps a copy in base_; reportLayout goes the other way,
 * starting from that copy so that settings without a widget survive the round trip. Opening a
 * file, moving a column, saving and previewing all pass through this pair. A new setting with a
 * widget therefore has to be added to both methods, or it is not shown or its edits are lost.
 */
#include "platform/report/ReportDesigner.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "platform/report/ReportEngine.h"
#include "platform/report/ReportPreview.h"

namespace plat::report {

namespace {
// Blank lines at the end are dropped and inner ones kept: "a", "", "b", "" gives three lines. An
// empty editor gives an empty list, since split() alone would return one empty string.
QStringList linesOf(const QPlainTextEdit* e)
{
    QStringList l = e->toPlainText().split(QLatin1Char('\n'));
    while (!l.isEmpty() && l.last().isEmpty()) l.removeLast();
    return l;
}
} // namespace

// Widgets are created first, then connected, and the form is filled last, because setReportLayout
// writes to the widgets of all three tabs.
ReportDesignerForm::ReportDesignerForm(QWidget* parent) : plat::Dialog(parent)
{
    setCaption(QStringLiteral("Editazione report"));
    resize(820, 600);
    auto* v = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("File:"), this));
    EditFile = new QLineEdit(this);
    top->addWidget(EditFile, 1);
    ButtonApri = new QPushButton(QStringLiteral("Apri..."), this);
    top->addWidget(ButtonApri);
    v->addLayout(top);

    Pagine = new QTabWidget(this);
    v->addWidget(Pagine, 1);

    // Page settings.
    auto* pagina = new QWidget;
    // The tab's widget is created without a parent; addTab below takes it over, and with it the
    // fields that are its children.
    auto* fp = new QFormLayout(pagina);
    ComboTipo = new QComboBox(pagina);
    // The position is the value: index 1 stands for LayoutKind::Label in both setReportLayout and
    // reportLayout, so the order must not change.
    ComboTipo->addItems({QStringLiteral("Lista"), QStringLiteral("Etichetta")});
    fp->addRow(QStringLiteral("Tipo:"), ComboTipo);
    ComboPagina = new QComboBox(pagina);
    // Unlike the other lists here, this one is stored by its text: the entry itself becomes
    // pageName, so rewording one changes what is saved.
    ComboPagina->addItems({QStringLiteral("A4"), QStringLiteral("A3"), QStringLiteral("A5"), QStringLiteral("Letter"), QStringLiteral("Legal")});
    fp->addRow(QStringLiteral("Formato pagina:"), ComboPagina);
    ComboOrientamento = new QComboBox(pagina);
    ComboOrientamento->addItems({QStringLiteral("Verticale"), QStringLiteral("Orizzontale")});
    fp->addRow(QStringLiteral("Orientamento pagina:"), ComboOrientamento);
    SpinMargine = new QDoubleSpinBox(pagina);
    SpinMargine->setRange(0, 50);
    SpinMargine->setSuffix(QStringLiteral(" mm"));
    fp->addRow(QStringLiteral("Margini:"), SpinMargine);
    SpinCarattere = new QSpinBox(pagina);
    SpinCarattere->setRange(4, 36);
    fp->addRow(QStringLiteral("Dimensione font dati:"), SpinCarattere);
    EditTitolo = new QLineEdit(pagina);
    fp->addRow(QStringLiteral("Titolo:"), EditTitolo);
    MemoIntestazioni = new QPlainTextEdit(pagina);
    MemoIntestazioni->setMaximumHeight(70);
    fp->addRow(QStringLiteral("Intestazione:"), MemoIntestazioni);
    ComboAllineamento = new QComboBox(pagina);
    // headingAlign is stored as the index in this list, so entries may be translated but not
    // reordered.
    ComboAllineamento->addItems({QStringLiteral("A sinistra"), QStringLiteral("Centrale"), QStringLiteral("A destra")});
    fp->addRow(QStringLiteral("Allineamento:"), ComboAllineamento);
    MemoPiePagina = new QPlainTextEdit(pagina);
    MemoPiePagina->setMaximumHeight(50);
    fp->addRow(QStringLiteral("Piè di pagina:"), MemoPiePagina);
    CheckNumeraPagine = new QCheckBox(QStringLiteral("Esponi numerazione pagine"), pagina);
    fp->addRow(CheckNumeraPagine);
    CheckGriglia = new QCheckBox(QStringLiteral("Bordi delle celle"), pagina);
    fp->addRow(CheckGriglia);
    CheckTronca = new QCheckBox(QStringLiteral("Tronca testi che eccedono i bordi"), pagina);
    fp->addRow(CheckTronca);
    SpinRighePerPagina = new QSpinBox(pagina);
    SpinRighePerPagina->setRange(0, 500);
    // Qt shows the special text in place of the minimum, so it stands for a rowsPerPage of 0;
    // raising the minimum would make that choice impossible.
    SpinRighePerPagina->setSpecialValueText(QStringLiteral("quante ne stanno"));
    fp->addRow(QStringLiteral("Righe per pagina:"), SpinRighePerPagina);
    SpinAltezzaRiga = new QDoubleSpinBox(pagina);
    SpinAltezzaRiga->setRange(0, 100);
    SpinAltezzaRiga->setSuffix(QStringLiteral(" mm"));
    // Here too the text replaces the minimum: a rowHeight of 0 is shown as "dal font".
    SpinAltezzaRiga->setSpecialValueText(QStringLiteral("dal font"));
    fp->addRow(QStringLiteral("Altezza riga:"), SpinAltezzaRiga);
    EditPiedeTabella = new QLineEdit(pagina);
    fp->addRow(QStringLiteral("Riga finale:"), EditPiedeTabella);
    Pagine->addTab(pagina, QStringLiteral("Pagina"));

    // Columns.
    auto* colonne = new QWidget;
    auto* hc = new QHBoxLayout(colonne);
    auto* sx = new QVBoxLayout;
    sx->addWidget(new QLabel(QStringLiteral("Campi:"), colonne));
    ListaCampi = new QListWidget(colonne);
    sx->addWidget(ListaCampi);
    hc->addLayout(sx, 1);
    auto* mid = new QVBoxLayout;
    ButtonAggiungi = new QPushButton(QStringLiteral("Aggiungi >"), colonne);
    ButtonRimuovi = new QPushButton(QStringLiteral("< Rimuovi"), colonne);
    ButtonSu = new QPushButton(QStringLiteral("Su"), colonne);
    ButtonGiu = new QPushButton(QStringLiteral("Giù"), colonne);
    mid->addStretch();
    for (auto* b : {ButtonAggiungi, ButtonRimuovi, ButtonSu, ButtonGiu}) mid->addWidget(b);
    mid->addStretch();
    hc->addLayout(mid);
    // The first three columns hold text items, the fourth a combo box set as a cell widget, so
    // item() finds nothing there. The column numbers are repeated in addColumn and reportLayout.
    TabellaColonne = new QTableWidget(0, 4, colonne);
    TabellaColonne->setHorizontalHeaderLabels({QStringLiteral("Campo"), QStringLiteral("Titolo"), QStringLiteral("Larghezza (mm)"),
                                               QStringLiteral("Allineamento")});
    TabellaColonne->horizontalHeader()->setStretchLastSection(true);
    TabellaColonne->setSelectionBehavior(QAbstractItemView::SelectRows);
    hc->addWidget(TabellaColonne, 3);
    Pagine->addTab(colonne, QStringLiteral("Colonne"));

    // Label.
    auto* etichetta = new QWidget;
    auto* fe = new QFormLayout(etichetta);
    SpinLarghezzaEtichetta = new QDoubleSpinBox(etichetta);
    SpinLarghezzaEtichetta->setRange(5, 400);
    SpinAltezzaEtichetta = new QDoubleSpinBox(etichetta);
    SpinAltezzaEtichetta->setRange(5, 400);
    SpinColonneEtichette = new QSpinBox(etichetta);
    SpinColonneEtichette->setRange(1, 20);
    SpinRigheEtichette = new QSpinBox(etichetta);
    SpinRigheEtichette->setRange(1, 50);
    MemoRigheEtichetta = new QPlainTextEdit(etichetta);
    fe->addRow(QStringLiteral("Larghezza (mm):"), SpinLarghezzaEtichetta);
    fe->addRow(QStringLiteral("Altezza (mm):"), SpinAltezzaEtichetta);
    fe->addRow(QStringLiteral("Etichette per riga:"), SpinColonneEtichette);
    fe->addRow(QStringLiteral("Righe di etichette:"), SpinRigheEtichette);
    fe->addRow(QStringLiteral("Testo ({Campo}):"), MemoRigheEtichetta);
    Pagine->addTab(etichetta, QStringLiteral("Etichetta"));

    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    ButtonAnteprima = new QPushButton(QStringLiteral("Anteprima"), this);
    ButtonSalva = new QPushButton(QStringLiteral("Salva"), this);
    ButtonSalvaConNome = new QPushButton(QStringLiteral("Salva con nome..."), this);
    ButtonChiudi = new QPushButton(QStringLiteral("Chiudi"), this);
    for (auto* b : {ButtonAnteprima, ButtonSalva, ButtonSalvaConNome, ButtonChiudi}) bottom->addWidget(b);
    v->addLayout(bottom);

    connect(ButtonAggiungi, &QPushButton::clicked, this, [this] {
        for (auto* it : ListaCampi->selectedItems()) addColumn(it->text());
    });
    connect(ListaCampi, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* it) { addColumn(it->text()); });
    connect(ButtonRimuovi, &QPushButton::clicked, this, [this] {
        const int r = TabellaColonne->currentRow();
        // currentRow() is -1 when no cell is current, for instance in an empty table.
        if (r >= 0) TabellaColonne->removeRow(r);
    });
    connect(ButtonSu, &QPushButton::clicked, this, [this] { moveRow(-1); });
    connect(ButtonGiu, &QPushButton::clicked, this, [this] { moveRow(1); });
    connect(ButtonSalva, &QPushButton::clicked, this, [this] { saveFile(); });
    connect(ButtonSalvaConNome, &QPushButton::clicked, this, [this] {
        const QString p = QFileDialog::getSaveFileName(this, QStringLiteral("Salva report"), fileName(),
                                                       QStringLiteral("Report (*.lst *.LST);;Tutti i file (*)"));
        // A cancelled dialog returns an empty path, and the name in the form stays as it was.
        if (p.isEmpty()) return;
        // The name goes into the form first because saveFile takes its path from there. If writing
        // then fails, the new name remains in the field for another try.
        setFileName(p);
        saveFile();
    });
    connect(ButtonApri, &QPushButton::clicked, this, [this] {
        const QString p = QFileDialog::getOpenFileName(this, QStringLiteral("Apri report"), fileName(),
                                                       QStringLiteral("Report (*.lst *.LST);;Tutti i file (*)"));
        if (!p.isEmpty()) openFile(p);
    });
    connect(ButtonAnteprima, &QPushButton::clicked, this, &ReportDesignerForm::anteprima);
    setButtonModalResult(ButtonChiudi, plat::mrOk);
    // Starts the form from a default layout, so that base_ and the widgets agree even if no file
    // is opened.
    setReportLayout(ReportLayout());
}

// Replaces the names on offer without touching columns already in the table. The same names serve
// the preview as variables.
void ReportDesignerForm::setAvailableFields(const QStringList& names)
{
    ListaCampi->clear();
    ListaCampi->addItems(names);
}

void ReportDesignerForm::addColumn(const QString& field, const QString& title, double width, int align)
{
    const int r = TabellaColonne->rowCount();
    TabellaColonne->insertRow(r);
    TabellaColonne->setItem(r, 0, new QTableWidgetItem(field));
    // A null title means none was given and the field name takes its place; an empty but non-null
    // title stays empty, so a column can go without a heading.
    TabellaColonne->setItem(r, 1, new QTableWidgetItem(title.isNull() ? field : title));
    // Up to six significant digits, with a point whatever the locale: 12.5 is shown as "12.5" and
    // 30 as "30". reportLayout reads the text back.
    TabellaColonne->setItem(r, 2, new QTableWidgetItem(QString::number(width, 'g', 6)));
    auto* combo = new QComboBox;
    combo->addItems({QStringLiteral("Sinistra"), QStringLiteral("Centro"), QStringLiteral("Destra")});
    // The index is the stored alignment, 0 left, 1 centre, 2 right. Values outside are brought to
    // the nearest end, so 7 becomes 2 and the combo is never left without a choice.
    combo->setCurrentIndex(std::clamp(align, 0, 2));
    // The table takes ownership of the combo, which goes away with its row.
    TabellaColonne->setCellWidget(r, 3, combo);
}

void ReportDesignerForm::moveRow(int delta)
{
    const int r = TabellaColonne->currentRow();
    const int to = r + delta;
    // Covers a table with no current row, the first row moved up and the last moved down; in each
    // case nothing changes.
    if (r < 0 || to < 0 || to >= TabellaColonne->rowCount()) return;
    // The swap is made in a layout and the form refilled from it, so that the alignment travels
    // with the texts although its combo is not a table item.
    ReportLayout l = reportLayout();
    std::swap(l.columns[size_t(r)], l.columns[size_t(to)]);
    setReportLayout(l);
    // Refilling empties the table and loses the current cell. Setting it on the new position lets
    // repeated clicks carry the same column further.
    TabellaColonne->setCurrentCell(to, 0);
}

void ReportDesignerForm::setReportLayout(const ReportLayout& l)
{
    // Keeps the settings the form does not show, such as a column's picture and total field, for
    // reportLayout to put back.
    base_ = l;
    ComboTipo->setCurrentIndex(l.kind == LayoutKind::Label ? 1 : 0);
    // MatchFixedString compares the whole name without regard to case, so "a4" finds "A4". A name
    // not in the list selects the first entry.
    const int pi = ComboPagina->findText(l.pageName, Qt::MatchFixedString);
    ComboPagina->setCurrentIndex(pi < 0 ? 0 : pi);
    ComboOrientamento->setCurrentIndex(l.landscape ? 1 : 0);
    SpinMargine->setValue(l.margins.left());
    SpinCarattere->setValue(int(l.fontSize));
    EditTitolo->setText(l.title);
    MemoIntestazioni->setPlainText(l.headings.join(QLatin1Char('\n')));
    ComboAllineamento->setCurrentIndex(l.headingAlign);
    MemoPiePagina->setPlainText(l.footers.join(QLatin1Char('\n')));
    CheckNumeraPagine->setChecked(l.pageNumbers);
    CheckGriglia->setChecked(l.gridLines);
    CheckTronca->setChecked(l.truncate);
    SpinRighePerPagina->setValue(l.rowsPerPage);
    SpinAltezzaRiga->setValue(l.rowHeight);
    EditPiedeTabella->setText(l.tableFooter);
    // addColumn appends, so the rows of the previous layout have to go first.
    TabellaColonne->setRowCount(0);
    for (const auto& c : l.columns) addColumn(c.field, c.title, c.width, c.align);
    SpinLarghezzaEtichetta->setValue(l.label.width);
    SpinAltezzaEtichetta->setValue(l.label.height);
    SpinColonneEtichette->setValue(l.label.across);
    SpinRigheEtichette->setValue(l.label.down);
    MemoRigheEtichetta->setPlainText(l.label.lines.join(QLatin1Char('\n')));
}

// Reads the widgets into a copy of base_ and leaves the form as it is, so it can be called at any
// time. Columns are cleared and rebuilt because the table decides which exist and in what order.
ReportLayout ReportDesignerForm::reportLayout() const
{
    ReportLayout l = base_;
    l.columns.clear();
    l.kind = ComboTipo->currentIndex() == 1 ? LayoutKind::Label : LayoutKind::List;
    l.pageName = ComboPagina->currentText();
    l.landscape = ComboOrientamento->currentIndex() == 1;
    const double m = SpinMargine->value();
    // The form has one margin field, whose value goes to all four sides.
    l.margins = QMarginsF(m, m, m, m);
    l.fontSize = SpinCarattere->value();
    l.title = EditTitolo->text();
    l.headings = linesOf(MemoIntestazioni);
    l.headingAlign = ComboAllineamento->currentIndex();
    l.footers = linesOf(MemoPiePagina);
    l.pageNumbers = CheckNumeraPagine->isChecked();
    l.gridLines = CheckGriglia->isChecked();
    l.truncate = CheckTronca->isChecked();
    l.rowsPerPage = SpinRighePerPagina->value();
    l.rowHeight = SpinAltezzaRiga->value();
    l.tableFooter = EditPiedeTabella->text();
    for (int r = 0; r < TabellaColonne->rowCount(); ++r) {
        LayoutColumn c;
        // item() returns null for a cell that was never filled; such a cell counts as empty text.
        auto txt = [&](int col) { auto* it = TabellaColonne->item(r, col); return it ? it->text() : QString(); };
        c.field = txt(0).trimmed();
        c.title = txt(1);
        bool ok = false;
        // Accepts the Italian comma as well as the point: "12,5" becomes 12.5. Text that is no
        // number, zero and negative widths give 30 mm.
        const double w = txt(2).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
        c.width = ok && w > 0 ? w : 30;
        if (auto* combo = qobject_cast<QComboBox*>(TabellaColonne->cellWidget(r, 3))) c.align = combo->currentIndex();
        // The settings of a column that have no cell in the table are found again by field name in
        // base_. A name that is not there, as for a column just added, keeps the defaults of
        // LayoutColumn.
        for (const auto& b : base_.columns)
            if (b.field == c.field) {
                c.picture = b.picture;
                c.totalField = b.totalField;
                c.totalPicture = b.totalPicture;
                c.decimals = b.decimals;
                c.wrap = b.wrap;
                break;
            }
        // A row without a field name is left out of the layout, even if it has a title or width.
        if (!c.field.isEmpty()) l.columns.push_back(c);
    }
    l.label.width = SpinLarghezzaEtichetta->value();
    l.label.height = SpinAltezzaEtichetta->value();
    l.label.across = SpinColonneEtichette->value();
    l.label.down = SpinRigheEtichette->value();
    l.label.lines = linesOf(MemoRigheEtichetta);
    return l;
}

void ReportDesignerForm::setFileName(const QString& path) { EditFile->setText(path); }
// Trimming makes a name of blanks count as empty, which saveFile then refuses.
QString ReportDesignerForm::fileName() const { return EditFile->text().trimmed(); }

bool ReportDesignerForm::saveFile()
{
    QString err;
    if (fileName().isEmpty()) {
        plat::messageDlg(QStringLiteral("Indicare il file del report"), plat::MsgType::Warning, plat::mbOK);
        return false;
    }
    // Writes what the widgets hold at this moment, not the layout last loaded.
    if (!reportLayout().save(fileName(), &err)) {
        plat::messageDlg(QStringLiteral("Impossibile salvare il report \"%1\":\n\n%2").arg(fileName(), err),
                         plat::MsgType::Error, plat::mbOK);
        return false;
    }
    // Reached only after a successful write, as both failures return earlier.
    saved_ = true;
    return true;
}

bool ReportDesignerForm::openFile(const QString& path)
{
    // Loading into a local layout first means that a file that cannot be read leaves the form and
    // its file name as they were.
    ReportLayout l;
    QString err;
    if (!l.load(path, &err)) {
        plat::messageDlg(err, plat::MsgType::Error, plat::mbOK);
        return false;
    }
    setReportLayout(l);
    setFileName(path);
    return true;
}

// A preview of the layout with the field names in place of the data.
void ReportDesignerForm::anteprima()
{
    // Taken from the widgets, so the preview shows edits not yet saved.
    const ReportLayout l = reportLayout();
    ReportJob job(this);
    // The job follows a fixed course: begin, the variables, print, the rows, printFieldsEnd, and
    // then the document for the preview window. The project type has to match the kind of the
    // layout.
    job.begin(l, l.kind == LayoutKind::Label ? ProjectLabel : ProjectList, 0, caption());
    for (int i = 0; i < ListaCampi->count(); ++i) job.defineVariable(ListaCampi->item(i)->text(), ListaCampi->item(i)->text());
    job.print();
    // Three sample rows, each with the field names as values; AnswerRepeat from printFields ends
    // them early.
    for (int r = 0; r < 3; ++r) {
        for (const auto& c : l.columns) job.defineField(c.field, c.field);
        if (job.printFields() == AnswerRepeat) break;
    }
    job.printFieldsEnd();
    ReportDocument doc = job.document();
    ReportPreviewForm f(doc, this);
    f.setCaption(QStringLiteral("Anteprima"));
    f.exec();
}

} // namespace plat::report
