/*
 * Builds the dialog that asks when a customer accepted an order, and turns such a date into the
 * stored text.
 */
#include "documents/customer_orders/editor/PlannerOrdC.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "framework/ui/dialogs/Avvisi.h"
#include "platform/format/Format.h"
#include "platform/ui/HandlerGuard.h"

namespace warf {

QVariant TestoAccettazione(const QDate& data)
{
    // An invalid date gives a null variant, not an empty string; 5 March 2024 gives "05.03.2024".
    return data.isValid() ? QVariant(data.toString(QStringLiteral("dd.MM.yyyy"))) : QVariant();
}

// ---------------------------------------------------------------- acceptance

TOrdCAccettazForm::TOrdCAccettazForm(QWidget* owner) : plat::Dialog(owner)
{
    setObjectName(QStringLiteral("OrdCAccettazForm"));
    setCaption(QStringLiteral("Accettazione avvenuta"));
    auto* radice = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    radice->addLayout(form);
    EditDataAccettazione = new QLineEdit(plat::dateToStr(QDate::currentDate()), this);
    EditDataAccettazione->setObjectName(QStringLiteral("EditDataAccettazione"));
    form->addRow(QStringLiteral("Data accettazione gg/mm/aaaa (vuota: non accettato)"), EditDataAccettazione);
    radice->addLayout(plat::RigaConfermaAnnulla(this, ButtonOk, ButtonCancel, QStringLiteral("Ok"),
                                                QStringLiteral("Annulla")));
    ButtonOk->setObjectName(QStringLiteral("ButtonOk"));
    ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    // Any link the button row made from Ok to this dialog is dropped first, so that a click goes
    // through ButtonOkClick alone and cannot close the dialog with unchecked text.
    disconnect(ButtonOk, nullptr, this, nullptr);
    connect(ButtonOk, &QPushButton::clicked, this, plat::guarded([this] { ButtonOkClick(); }, this));
}

void TOrdCAccettazForm::ButtonOkClick()
{
    const QString t = EditDataAccettazione->text().trimmed();
    QDate d;
    if (!t.isEmpty() && !plat::strToDate(t, d)) {
        Avviso(QStringLiteral("Inserire una data valida"));
        EditDataAccettazione->setFocus();
        return;
    }
    // The only place where data_ is set: after Cancel, or while the text is refused,
    // DataAccettazione still answers the null date.
    data_ = t.isEmpty() ? QDate() : d;
    accept();
}

} // namespace warf
