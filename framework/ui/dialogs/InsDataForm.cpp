/*
 * Asks the user for one date in a modal window. The constructor builds the window and fills the
 * edit from the start date; from then on the text in the edit is the only state. Ok ends the
 * window only when plat::strToDate can read that text, and Data() reads it again with the same
 * function, so after mrOk the caller gets the date that was checked. Enter and Escape lead to the
 * same two click methods as the mouse.
 */
#include "framework/ui/dialogs/InsDataForm.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QStyle>
#include <QVBoxLayout>

#include "framework/util/Testo.h"
#include "platform/format/Format.h"
#include "platform/ui/Messages.h"

namespace warf {

TInsDataForm::TInsDataForm(QWidget* owner, const QString& titolo, const QString& messaggio, const QDate& data)
    : TFinestraDialogo(owner)
{
    setObjectName(QStringLiteral("InsDataForm"));
    resize(290, 185);

    auto* esterno = new QVBoxLayout(this);
    esterno->setContentsMargins(8, 8, 8, 8);
    auto* pannello = new QFrame(this);
    esterno->addWidget(pannello);
    auto* v = new QVBoxLayout(pannello);
    v->setContentsMargins(0, 0, 0, 0);

    LabelInfo = new QLabel(QStringLiteral("Inserire una data"), pannello);
    LabelInfo->setObjectName(QStringLiteral("LabelInfo"));
    LabelInfo->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    LabelInfo->setWordWrap(true);
    v->addWidget(LabelInfo);
    v->addStretch(1);

    EditValoreData = new TEditData(pannello);
    EditValoreData->setObjectName(QStringLiteral("EditValoreData"));
    EditValoreData->setFixedWidth(80);
    v->addWidget(EditValoreData, 0, Qt::AlignHCenter);
    v->addStretch(1);

    PanelPulsanti = new QFrame(pannello);
    PanelPulsanti->setObjectName(QStringLiteral("PanelPulsanti"));
    auto* h = new QHBoxLayout(PanelPulsanti);
    h->setContentsMargins(0, 0, 0, 0);
    ButtonOk = new QPushButton(QStringLiteral("Ok"), PanelPulsanti);
    ButtonOk->setObjectName(QStringLiteral("ButtonOk"));
    ButtonOk->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    ButtonOk->setDefault(true);
    ButtonCancel = new QPushButton(QStringLiteral("Cancel"), PanelPulsanti);
    ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    ButtonCancel->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    h->addStretch(1);
    h->addWidget(ButtonOk);
    h->addWidget(ButtonCancel);
    h->addStretch(1);
    v->addWidget(PanelPulsanti);

    connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
    connect(ButtonCancel, &QPushButton::clicked, this, [this] { ButtonCancelClick(); });

    setCaption(titolo);
    LabelInfo->setText(messaggio);
    // Day first with a four-digit year, the form strToDate reads back: QDate(2024, 3, 5) shows as
    // 05/03/2024. setText replaces whatever the edit holds, so it is skipped for a date with
    // nothing to show.
    if (data.isValid() && data > DataZero()) EditValoreData->setText(data.toString(QStringLiteral("dd/MM/yyyy")));
    EditValoreData->setFocus();
}

QDate TInsDataForm::Data() const
{
    // Parsed anew at each call and independent of how the window ended: after a cancel it still
    // gives the date typed, so callers must look at the modal result first.
    QDate d;
    return plat::strToDate(EditValoreData->text(), d) ? d : DataZero();
}

void TInsDataForm::ButtonOkClick()
{
    const QString testo = EditValoreData->text();
    // Tested before the parse only to give an empty edit its own message. Both refusals return
    // without a modal result, which keeps the window open for another try.
    if (testo.isEmpty()) {
        plat::messageDlg(QStringLiteral("Inserire una data"), plat::MsgType::Warning, plat::mbOK, 0, this);
        EditValoreData->setFocus();
        return;
    }
    QDate d;
    if (!plat::strToDate(testo, d)) {
        plat::messageDlg(QStringLiteral("Inserire una data valida"), plat::MsgType::Warning, plat::mbOK, 0, this);
        EditValoreData->setFocus();
        return;
    }
    setModalResult(plat::mrOk);
}

void TInsDataForm::ButtonCancelClick() { setModalResult(plat::mrCancel); }

void TInsDataForm::keyPressEvent(QKeyEvent* e)
{
    // The Enter of the numeric keypad carries KeypadModifier, so testing for NoModifier alone
    // would miss it. With Ctrl, Alt or Shift the key goes to the base class.
    if (e->modifiers() == Qt::NoModifier || e->modifiers() == Qt::KeypadModifier) {
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            // Enter presses the button that has the focus, else the default one.
            if (auto* b = qobject_cast<QPushButton*>(QApplication::focusWidget()); b && b->window() == this) b->click();
            else ButtonOkClick();
            // Returning here keeps the base class from acting on the same Enter a second time.
            return;
        }
        if (e->key() == Qt::Key_Escape) {
            ButtonCancelClick();
            return;
        }
    }
    TFinestraDialogo::keyPressEvent(e);
}

} // namespace warf
