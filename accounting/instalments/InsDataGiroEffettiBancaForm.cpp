/*
 * Asks for the registration date before bills are handed over to the bank. The caller fills in the
 * count and the value, may propose a date, then calls ShowModal, which builds the question from
 * those fields. OK closes the dialog only when the edit holds a real date, so after mrOk the
 * caller can read it back.
 */
#include "accounting/instalments/InsDataGiroEffettiBancaForm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/dialogs/EditData.h"
#include "framework/util/Testo.h"

namespace warf {

TInsDataGiroEffettiBancaForm::TInsDataGiroEffettiBancaForm(QWidget* owner) : TFinestraDialogo(owner)
{
    setObjectName(QStringLiteral("InsDataGiroEffettiBancaForm"));
    setCaption(QStringLiteral("Inserimento data"));
    setCentredOnScreen(true);
    auto* v = new QVBoxLayout(this);
    LabelMessaggio = new QLabel(this);
    LabelMessaggio->setWordWrap(true);
    v->addWidget(LabelMessaggio);
    auto* riga = new QHBoxLayout;
    Label2 = new QLabel(QStringLiteral("Data giro effetti a banca"), this);
    EditDataRegistrazione = new TEditData(this);
    riga->addWidget(Label2);
    riga->addWidget(EditDataRegistrazione);
    v->addLayout(riga);
    auto* pulsanti = new QHBoxLayout;
    ButtonOk = new QPushButton(QStringLiteral("Ok"), this);
    ButtonOk->setDefault(true);
    ButtonCancel = new QPushButton(QStringLiteral("Cancel"), this);
    pulsanti->addStretch();
    pulsanti->addWidget(ButtonOk);
    pulsanti->addWidget(ButtonCancel);
    v->addLayout(pulsanti);
    // The message is written after the layout is built, in ShowModal; with this constraint the
    // window follows the layout's size hint when the text changes, and the user cannot resize it.
    v->setSizeConstraint(QLayout::SetFixedSize);
    connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
    connect(ButtonCancel, &QPushButton::clicked, this, [this] { ButtonCancelClick(); });
}

QDate TInsDataGiroEffettiBancaForm::DataRegistrazione() const
{
    // An empty edit or an impossible day such as 31/02 gives a null QDate, so the result needs an
    // isValid() test.
    return QDate::fromString(EditDataRegistrazione->text().trimmed(), QStringLiteral("dd/MM/yyyy"));
}

void TInsDataGiroEffettiBancaForm::SetDataRegistrazione(const QDate& d)
{
    EditDataRegistrazione->setText(d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString());
}

int TInsDataGiroEffettiBancaForm::ShowModal()
{
    LabelMessaggio->setText(QStringLiteral("Procedo a girare %1 effetti  per un valore di %2 a banca?")
                                .arg(NumeroEffetti)
                                .arg(FormattaNumeroFormato(QStringLiteral("###,###,##0.00"), ValoreEffetti)));
    return showModal();
}

void TInsDataGiroEffettiBancaForm::ButtonOkClick()
{
    if (EditDataRegistrazione->text().trimmed().isEmpty()) {
        Avviso(QStringLiteral("Specificare una data"));
        return;
    }
    // An empty edit has had its own message above. Neither refusal sets a modal result, so the
    // dialog stays open for a correction.
    if (!DataRegistrazione().isValid()) {
        Avviso(QStringLiteral("Specificare una data valida"));
        return;
    }
    setModalResult(plat::mrOk);
}

void TInsDataGiroEffettiBancaForm::ButtonCancelClick() { setModalResult(plat::mrCancel); }

} // namespace warf
