#include "printing/invoices/InsPasswordForm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace warf {

TInsPasswordForm::TInsPasswordForm(QWidget* owner) : plat::Dialog(owner)
{
    setCaption(QStringLiteral("Password richiesta"));
    setCentredOnScreen(true);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowContextHelpButtonHint |
                   Qt::WindowCloseButtonHint);
    auto* l = new QVBoxLayout(this);
    l->addWidget(new QLabel(QStringLiteral("Inserire la password"), this));
    EditPassword = new QLineEdit(this);
    EditPassword->setEchoMode(QLineEdit::Password);
    l->addWidget(EditPassword);
    auto* pulsanti = new QHBoxLayout;
    ButtonOk = new QPushButton(QStringLiteral("Ok"), this);
    ButtonOk->setDefault(true);
    ButtonCancel = new QPushButton(QStringLiteral("Cancel"), this);
    pulsanti->addStretch(1);
    pulsanti->addWidget(ButtonOk);
    pulsanti->addWidget(ButtonCancel);
    l->addLayout(pulsanti);
    setButtonModalResult(ButtonOk, plat::mrOk);
    setButtonModalResult(ButtonCancel, plat::mrCancel);
    EditPassword->setFocus();
}

TInsPasswordForm::~TInsPasswordForm() { EditPassword->clear(); }

QString TInsPasswordForm::PrendiPassword()
{
    const QString testo = EditPassword->text();
    EditPassword->clear();
    return testo;
}

} // namespace warf
