/*
 * Builds a small modal confirmation that asks for a payment date and lets Ok through only when the
 * text is a real date. The caller runs the dialog and, once it has been accepted, reads the date
 * with DataVersamento, which parses the edit afresh at each call. The icon helper is a free
 * function, so other dialogs can use it too.
 */
#include "accounting/ritenute/ConfGiroRitAccForm.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QIcon>
#include <QVBoxLayout>

#include "accounting/ritenute/FattRaComune.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/dialogs/EditData.h"
#include "platform/ui/HandlerGuard.h"

namespace warf {

void ImpostaIconaRitenute(QWidget& w)
{
    const QString icona = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Grafica/RENDIXO.ICO"));
    // A missing icon file is no error: the window keeps its default icon.
    if (QFile::exists(icona)) w.setWindowIcon(QIcon(icona));
}

TConfGiroRitAccForm::TConfGiroRitAccForm(QWidget* owner, const QDate& data) : plat::Dialog(owner)
{
    setObjectName(QStringLiteral("ConfGiroRitAccForm"));
    // With only the title hint given, the title bar has no close button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setCaption(QStringLiteral("Conferma"));
    setCentredOnScreen(true);
    ImpostaIconaRitenute(*this);
    auto* v = new QVBoxLayout(this);
    // Ties the dialog to the size its contents need, so the user cannot resize it.
    v->setSizeConstraint(QLayout::SetFixedSize);
    LabelConferma = new QLabel(QStringLiteral("Effettuo la registrazione di giro all'erario conto ritenute?"), this);
    LabelConferma->setObjectName(QStringLiteral("LabelConferma"));
    v->addWidget(LabelConferma);
    auto* r = new QHBoxLayout;
    auto* etichetta = new QLabel(QStringLiteral("Data versamento ritenuta:"), this);
    EditDataVersamento = new TEditData(this);
    EditDataVersamento->setObjectName(QStringLiteral("EditDataVersamento"));
    // Ten characters are exactly the length of a date such as 12/05/2025.
    EditDataVersamento->setMaxLength(10);
    etichetta->setBuddy(EditDataVersamento);
    if (data.isValid()) EditDataVersamento->setText(data.toString(QStringLiteral("dd/MM/yyyy")));
    r->addWidget(etichetta);
    r->addWidget(EditDataVersamento);
    r->addStretch(1);
    v->addLayout(r);
    auto* b = new QHBoxLayout;
    ButtonOk = new QPushButton(QStringLiteral("Ok"), this);
    ButtonOk->setObjectName(QStringLiteral("ButtonOk"));
    ButtonOk->setDefault(true);
    ButtonCancel = new QPushButton(QStringLiteral("Cancel"), this);
    ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    // Keeps Cancel from becoming the default button when it gets the focus, so Enter stays with
    // Ok.
    ButtonCancel->setAutoDefault(false);
    b->addStretch(1);
    b->addWidget(ButtonOk);
    b->addWidget(ButtonCancel);
    b->addStretch(1);
    v->addLayout(b);
    connect(ButtonOk, &QPushButton::clicked, this, plat::guarded([this] { OkClick(); }, this));
    // Cancel closes at once, without the checks on the date that Ok goes through.
    setButtonModalResult(ButtonCancel, plat::mrCancel);
    EditDataVersamento->setFocus();
}

QDate TConfGiroRitAccForm::DataVersamento() const { return DataDaTesto(EditDataVersamento->text()); }

void TConfGiroRitAccForm::OkClick()
{
    if (EditDataVersamento->text().trimmed().isEmpty()) {
        Avviso(QStringLiteral("È necessario indicare la data"));
        EditDataVersamento->setFocus();
        return;
    }
    // Text is present here but cannot be read as a date, so the user gets a different warning from
    // the one for an empty edit.
    if (!DataVersamento().isValid()) {
        Avviso(QStringLiteral("È necessario indicare una data valida"));
        EditDataVersamento->setFocus();
        return;
    }
    accept();
}

} // namespace warf
