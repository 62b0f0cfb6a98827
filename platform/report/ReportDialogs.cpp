/*
 * Builds two modal dialogs in code, one for printer settings and one for choosing a report file.
 * ReportJob creates each on the stack, fills it through the setters, runs exec() and reads the
 * getters only after OK. The printer dialog closes straight through the modal results of its
 * buttons, while the file dialog checks the path before it accepts.
 */
#include "platform/report/ReportDialogs.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace plat::report {

PrintOptionsForm::PrintOptionsForm(QWidget* parent) : plat::Dialog(parent)
{
    setCaption(QStringLiteral("Opzioni di stampa"));
    auto* v = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    ComboStampante = new QComboBox(this);
    const QStringList names = QPrinterInfo::availablePrinterNames();
    ComboStampante->addItems(names);
    const QString def = QPrinterInfo::defaultPrinterName();
    // An empty name means the system has no default printer; the combo then stays on its first
    // entry, if it has one.
    if (!def.isEmpty()) ComboStampante->setCurrentText(def);
    form->addRow(QStringLiteral("Stampante:"), ComboStampante);
    LabelCopie = new QLabel(QStringLiteral("Copie:"), this);
    SpinCopie = new QSpinBox(this);
    SpinCopie->setRange(1, 999);
    form->addRow(LabelCopie, SpinCopie);
    LabelPagine = new QLabel(QStringLiteral("Pagine (da - a, 0 = tutte):"), this);
    auto* h = new QHBoxLayout;
    SpinDaPagina = new QSpinBox(this);
    // The start is at least 1 but the end may be 0, which means up to the last page. Untouched,
    // the two boxes hold 1 and 0, the whole document.
    SpinDaPagina->setRange(1, 99999);
    SpinAPagina = new QSpinBox(this);
    SpinAPagina->setRange(0, 99999);
    h->addWidget(SpinDaPagina);
    h->addWidget(SpinAPagina);
    form->addRow(LabelPagine, h);
    v->addLayout(form);
    auto* b = new QHBoxLayout;
    b->addStretch();
    ButtonOk = new QPushButton(QStringLiteral("OK"), this);
    ButtonOk->setDefault(true);
    ButtonAnnulla = new QPushButton(QStringLiteral("Annulla"), this);
    b->addWidget(ButtonOk);
    b->addWidget(ButtonAnnulla);
    v->addLayout(b);
    setButtonModalResult(ButtonOk, plat::mrOk);
    setButtonModalResult(ButtonAnnulla, plat::mrCancel);
}

void PrintOptionsForm::setShowCopies(bool on) { LabelCopie->setVisible(on); SpinCopie->setVisible(on); }
// Hiding the boxes keeps their values, so fromPage() and toPage() still answer 1 and 0 if nobody
// set them.
void PrintOptionsForm::setShowPages(bool on)
{
    LabelPagine->setVisible(on);
    SpinDaPagina->setVisible(on);
    SpinAPagina->setVisible(on);
}
// The combo is not editable, so a name missing from its list leaves the current choice as it is.
void PrintOptionsForm::setPrinter(const QString& name) { if (!name.isEmpty()) ComboStampante->setCurrentText(name); }
void PrintOptionsForm::setCopies(int n) { SpinCopie->setValue(n); }
QString PrintOptionsForm::printer() const { return ComboStampante->currentText(); }
// Read after exec(), when the closed dialog makes isVisible() false for every child. isVisibleTo()
// asks only whether the box itself was hidden, and a hidden box counts as one copy.
int PrintOptionsForm::copies() const { return SpinCopie->isVisibleTo(const_cast<PrintOptionsForm*>(this)) ? SpinCopie->value() : 1; }
int PrintOptionsForm::fromPage() const { return SpinDaPagina->value(); }
int PrintOptionsForm::toPage() const { return SpinAPagina->value(); }

ProjectFileForm::ProjectFileForm(QWidget* parent, bool allowNew) : plat::Dialog(parent), allowNew_(allowNew)
{
    setCaption(QStringLiteral("Scelta report"));
    auto* v = new QVBoxLayout(this);
    v->addWidget(new QLabel(QStringLiteral("File del report:"), this));
    auto* h = new QHBoxLayout;
    EditFile = new QLineEdit(this);
    EditFile->setMinimumWidth(360);
    ButtonSfoglia = new QPushButton(QStringLiteral("Sfoglia..."), this);
    h->addWidget(EditFile);
    h->addWidget(ButtonSfoglia);
    v->addLayout(h);
    auto* b = new QHBoxLayout;
    b->addStretch();
    ButtonOk = new QPushButton(QStringLiteral("OK"), this);
    ButtonOk->setDefault(true);
    ButtonAnnulla = new QPushButton(QStringLiteral("Annulla"), this);
    b->addWidget(ButtonOk);
    b->addWidget(ButtonAnnulla);
    v->addLayout(b);
    setButtonModalResult(ButtonAnnulla, plat::mrCancel);
    // OK has no modal result, unlike Annulla, because the dialog must stay open when a check here
    // refuses the path.
    connect(ButtonOk, &QPushButton::clicked, this, [this] {
        const QString p = path().trimmed();
        if (p.isEmpty()) return;
        if (!allowNew_ && !QFileInfo(p).isFile()) {
            plat::messageDlg(QStringLiteral("Report \"%1\" non trovato").arg(p), plat::MsgType::Warning, plat::mbOK);
            return;
        }
        accept();
    });
    connect(ButtonSfoglia, &QPushButton::clicked, this, [this] {
        const QString start = EditFile->text();
        // The save dialog lets a name that does not exist yet be typed. Its overwrite question is
        // turned off because choosing an existing report here writes nothing.
        const QString p = allowNew_
                              ? QFileDialog::getSaveFileName(this, caption(), start, QStringLiteral("Report (*.lst *.LST *.lbl *.LBL);;Tutti i file (*)"),
                                                             nullptr, QFileDialog::DontConfirmOverwrite)
                              : QFileDialog::getOpenFileName(this, caption(), start, QStringLiteral("Report (*.lst *.LST *.lbl *.LBL);;Tutti i file (*)"));
        if (!p.isEmpty()) EditFile->setText(p);
    });
}

void ProjectFileForm::setPath(const QString& p) { EditFile->setText(p); }
// Returned as typed; selectProjectFile() trims it.
QString ProjectFileForm::path() const { return EditFile->text(); }

} // namespace plat::report
