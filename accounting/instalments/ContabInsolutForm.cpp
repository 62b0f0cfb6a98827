/*
 * Asks for confirmation of a posting and lets its registration date be changed. The caller fills
 * the public read-only widgets and sets the date before showing the dialog. The date lives only in
 * the edit's text: SetDataRegistrazione formats it, and DataRegistrazione parses it again at each
 * call. "Si" closes the dialog after LeggiDataRegistrazione accepts the text; that function is
 * also used by TContPagInsForm, so a change to its rules affects both dialogs.
 */
#include "accounting/instalments/ContabInsolutForm.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "framework/ui/dialogs/EditData.h"
#include "platform/format/Format.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/Messages.h"

namespace warf {

namespace {

QLineEdit* soloLettura(QWidget* padre)
{
    auto* e = new QLineEdit(padre);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

} // namespace

// Blank text and text that isn't a date get different warnings, with padre as the parent of the
// message. Surrounding spaces are ignored, so " 05/03/2024 " reads like "05/03/2024", while spaces
// alone count as empty.
bool LeggiDataRegistrazione(const QString& testo, QDate& data, QWidget* padre)
{
    const QString t = testo.trimmed();
    if (t.isEmpty()) {
        plat::messageDlg(QStringLiteral("È necessario indicare una data"), plat::MsgType::Warning, plat::mbOK, 0, padre);
        return false;
    }
    // Parsed into a local, so the caller's date is untouched when the function returns false.
    QDate d;
    if (!plat::strToDate(t, d) || !d.isValid()) {
        plat::messageDlg(QStringLiteral("È necessario indicare una data valida"), plat::MsgType::Warning, plat::mbOK, 0,
                         padre);
        return false;
    }
    data = d;
    return true;
}

TContabInsolutForm::TContabInsolutForm(QWidget* owner, const QString& cartellaProgramma) : plat::Dialog(owner)
{
    setObjectName(QStringLiteral("ContabInsolutForm"));
    setCaption(QStringLiteral("Contabilizzazione insoluto"));
    // The folder is joined without a separator, so it must end with one: "C:/App/" gives
    // "C:/App/Grafica/SCADPAG.ICO". An empty folder leaves the icon unset.
    if (!cartellaProgramma.isEmpty()) setIconFile(cartellaProgramma + QStringLiteral("Grafica/SCADPAG.ICO"));
    // Replaces the whole set of window flags. CustomizeWindowHint turns off the default title bar
    // buttons, and the close button isn't among those asked for again, which steers the user to
    // "Si" or "No". Done before the window is shown, because Qt hides a visible window when its
    // flags change.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint);
    setCentredOnScreen(true);

    auto* l = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    l->addLayout(g);
    g->addWidget(new QLabel(QStringLiteral("Causale:"), this), 0, 0);
    StaticCausaleCodice = soloLettura(this);
    StaticCausaleCodice->setMaximumWidth(80);
    StaticCausaleDescrizione = soloLettura(this);
    g->addWidget(StaticCausaleCodice, 0, 1);
    g->addWidget(StaticCausaleDescrizione, 0, 2);
    g->addWidget(new QLabel(QStringLiteral("Cliente:"), this), 1, 0);
    StaticClienteCodice = soloLettura(this);
    StaticClienteCodice->setMaximumWidth(80);
    StaticClienteRagSoc = new QPlainTextEdit(this);
    StaticClienteRagSoc->setReadOnly(true);
    StaticClienteRagSoc->setMaximumHeight(44);
    g->addWidget(StaticClienteCodice, 1, 1, Qt::AlignTop);
    g->addWidget(StaticClienteRagSoc, 1, 2);

    l->addWidget(new QLabel(QStringLiteral("Riepilogo scadenze e dati di contabilizzazione:"), this));
    MemoRiepilogo = new QPlainTextEdit(this);
    MemoRiepilogo->setObjectName(QStringLiteral("MemoRiepilogo"));
    MemoRiepilogo->setReadOnly(true);
    MemoRiepilogo->setLineWrapMode(QPlainTextEdit::NoWrap);
    MemoRiepilogo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont courier(QStringLiteral("Courier New"));
    courier.setStyleHint(QFont::Monospace);
    MemoRiepilogo->setFont(courier);
    MemoRiepilogo->setMinimumSize(640, 260);
    // The stretch of 1 gives the summary the spare height when the window grows; the other rows
    // have none.
    l->addWidget(MemoRiepilogo, 1);

    auto* data = new QHBoxLayout;
    l->addLayout(data);
    data->addWidget(new QLabel(QStringLiteral("Avviare la contabilizzazione?"), this));
    data->addStretch(1);
    ButtonDataRegistraz = new QToolButton(this);
    ButtonDataRegistraz->setText(QStringLiteral("Data registraz."));
    EditDataRegistraz = new TEditData(this);
    EditDataRegistraz->setMaximumWidth(100);
    data->addWidget(ButtonDataRegistraz);
    data->addWidget(EditDataRegistraz);

    auto* nota = new QHBoxLayout;
    l->addLayout(nota);
    ImageNotaCred = new QLabel(this);
    ImageNotaCred->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(24, 24));
    LabelNotaCred = new QLabel(QStringLiteral("Rilevata nota di credito nel riepilogo"), this);
    QFont grassetto = LabelNotaCred->font();
    grassetto.setBold(true);
    LabelNotaCred->setFont(grassetto);
    LabelNotaCred->setStyleSheet(QStringLiteral("color: red"));
    // Both labels start hidden and stay so until MostraNotaCredito is called; nothing here looks
    // for credit notes in the summary text.
    ImageNotaCred->hide();
    LabelNotaCred->hide();
    nota->addWidget(ImageNotaCred);
    nota->addWidget(LabelNotaCred);
    nota->addStretch(1);

    auto* pulsanti = new QHBoxLayout;
    l->addLayout(pulsanti);
    pulsanti->addStretch(1);
    ButtonSi = new QPushButton(QStringLiteral("Si"), this);
    ButtonNo = new QPushButton(QStringLiteral("No"), this);
    ButtonSi->setDefault(true);
    pulsanti->addWidget(ButtonSi);
    pulsanti->addWidget(ButtonNo);

    connect(ButtonSi, &QPushButton::clicked, this, [this] { plat::runGuarded([this] { ButtonSiClick(); }, this); });
    connect(ButtonNo, &QPushButton::clicked, this, [this] { ButtonNoClick(); });
    // The button opens no calendar: it just moves the focus to the date edit.
    connect(ButtonDataRegistraz, &QToolButton::clicked, this, [this] { ButtonDataRegistrazClick(); });
}

// Trims like LeggiDataRegistrazione but shows no message, so it can be called at any time. A
// failed conversion returns a fresh null date, whatever was left in d. After Yes the text has
// already passed the same conversion.
QDate TContabInsolutForm::DataRegistrazione() const
{
    QDate d;
    return plat::strToDate(EditDataRegistraz->text().trimmed(), d) ? d : QDate();
}

// The constructor sets no date, so without this call the edit starts empty and "Si" is refused
// until the user types one. An invalid date clears the edit.
void TContabInsolutForm::SetDataRegistrazione(const QDate& data)
{
    EditDataRegistraz->setText(data.isValid() ? data.toString(QStringLiteral("dd/MM/yyyy")) : QString());
}

void TContabInsolutForm::MostraNotaCredito()
{
    ImageNotaCred->show();
    LabelNotaCred->show();
}

void TContabInsolutForm::ButtonSiClick()
{
    // Needed only as the output of the check and then dropped; the caller gets the date from
    // DataRegistrazione(). On refusal the modal result isn't set, so the dialog stays open with
    // the focus on the edit.
    QDate d;
    if (!LeggiDataRegistrazione(EditDataRegistraz->text(), d, this)) {
        EditDataRegistraz->setFocus();
        return;
    }
    setModalResult(plat::mrYes);
}

void TContabInsolutForm::ButtonNoClick() { setModalResult(plat::mrNo); }

void TContabInsolutForm::ButtonDataRegistrazClick() { EditDataRegistraz->setFocus(); }

} // namespace warf
