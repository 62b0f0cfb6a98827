/*
 * Asks for the SDI code in a modal dialog and gives it back only when confirmed with seven
 * characters. The calling function fills the field, runs the dialog and reads the field after OK;
 * the OK handler checks the length first and keeps the dialog open when the check fails.
 */
#include "parties/pages/InsSDIForm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <stdexcept>

#include "platform/ui/Messages.h"

namespace warf {

TInsSDIForm::TInsSDIForm(QWidget* owner, const QString& cartellaProgramma) : plat::Dialog(owner)
{
    setCaption(QStringLiteral("Inserimento SDI"));
    setCentredOnScreen(true);
    if (!cartellaProgramma.isEmpty()) setIconFile(cartellaProgramma + QStringLiteral("Grafica/CONTACFX.ICO"));
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(27);
    setFont(f);
    auto* l = new QVBoxLayout(this);
    Label1 = new QLabel(QStringLiteral("Inserire SDI di 7 caratteri"), this);
    EditSDI = new QLineEdit(this);
    l->addWidget(Label1);
    l->addWidget(EditSDI);
    auto* b = new QHBoxLayout;
    ButtonOk = new QPushButton(QStringLiteral("&Ok"), this);
    ButtonOk->setDefault(true);
    ButtonCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    b->addStretch();
    b->addWidget(ButtonOk);
    b->addWidget(ButtonCancel);
    l->addLayout(b);
    connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
    connect(ButtonCancel, &QPushButton::clicked, this, [this] { ButtonCancelClick(); });
}

void TInsSDIForm::ImpostaSDI(const QString& testo) { EditSDI->setText(testo); }

void TInsSDIForm::LeggiSDI(QString& testo) const { testo = EditSDI->text(); }

void TInsSDIForm::VerificaSDI() const
{
    // Counts the text as typed, blanks included: "ABC 123" has 7 and passes, while an empty field
    // raises the exception.
    if (EditSDI->text().size() != 7) throw std::runtime_error("I caratteri non sono 7");
}

void TInsSDIForm::ButtonOkClick()
{
    try {
        VerificaSDI();
    } catch (const std::exception& e) {
        plat::messageDlg(QString::fromUtf8(e.what()), plat::MsgType::Warning, plat::mbOK, 0, this);
        // Returning without a modal result leaves the dialog open, with the typed text still there
        // to correct.
        return;
    }
    setModalResult(plat::mrOk);
}

void TInsSDIForm::ButtonCancelClick() { setModalResult(plat::mrCancel); }

bool ChiediSDI(QWidget* owner, const QString& cartellaProgramma, QString& sdi)
{
    TInsSDIForm f(nullptr, cartellaProgramma);
    (void)owner;
    f.ImpostaSDI(sdi);
    // On any result other than mrOk the caller's string keeps its old value, even if the field was
    // edited.
    if (f.showModal() != plat::mrOk) return false;
    f.LeggiSDI(sdi);
    return true;
}

} // namespace warf
