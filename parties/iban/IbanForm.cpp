/*
 * Builds the IBAN dialog and decides when it may close. Both Ok and leaving the IBAN box lead to
 * ConfermaIban, which normalises the text, has VerificaIbanNazione check and split it, and asks
 * before replacing different bank data. Only Ok turns a successful check into a modal result;
 * leaving the box just fills the read-only boxes.
 */
#include "parties/iban/IbanForm.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "framework/ui/register/Registro.h"
#include "framework/util/CodiciFiscali.h"
#include "parties/dm/NuovoCliFor.h"
#include "platform/ui/Messages.h"

namespace warf {

TIbanForm::TIbanForm(QWidget* parent, const QString& cartellaProgramma) : plat::Dialog(parent)
{
    setCaption(QStringLiteral("IBAN"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    ImpostaIconaCliFor(*this, cartellaProgramma);

    auto casella = [this](int massimo, bool solaLettura) {
        auto* e = new QLineEdit(this);
        e->setMaxLength(massimo);
        e->setReadOnly(solaLettura);
        return e;
    };
    EditCodiceBancaABI = casella(5, true);
    EditCodiceSportelloCAB = casella(5, true);
    EditCIN = casella(1, true);
    // The limit leaves room for an IBAN typed in groups of four: an Italian one has 27 characters
    // and 6 blanks, 33 in all.
    EditCodIBAN = casella(40, false);
    EditCodIBAN->setMinimumWidth(300);
    // Letters are shown and kept in upper case as they are typed.
    connect(EditCodIBAN, &QLineEdit::textEdited, this, [this](const QString& t) {
        const QString su = t.toUpper();
        if (su != t) {
            // setText moves the cursor to the end, so a letter typed in the middle would throw the
            // user out of place without this. It does not emit textEdited, so the handler is not
            // entered again.
            const int pos = EditCodIBAN->cursorPosition();
            EditCodIBAN->setText(su);
            EditCodIBAN->setCursorPosition(pos);
        }
    });
    EditCodIBAN->installEventFilter(this);

    ButtonIBAN = EtichettaPulsante(QStringLiteral("IBAN"), EditCodIBAN, this);
    auto* g = new QGridLayout;
    g->addWidget(EtichettaPulsante(QStringLiteral("ABI"), nullptr, this), 0, 0);
    g->addWidget(EditCodiceBancaABI, 0, 1);
    g->addWidget(EtichettaPulsante(QStringLiteral("CAB"), nullptr, this), 0, 2);
    g->addWidget(EditCodiceSportelloCAB, 0, 3);
    g->addWidget(EtichettaPulsante(QStringLiteral("CIN"), nullptr, this), 0, 4);
    g->addWidget(EditCIN, 0, 5);
    g->addWidget(ButtonIBAN, 1, 0);
    g->addWidget(EditCodIBAN, 1, 1, 1, 5);

    ButtonOk = new QPushButton(QStringLiteral("Ok"), this);
    ButtonOk->setDefault(true);
    ButtonCancel = new QPushButton(QStringLiteral("Cancel"), this);
    // Cancel closes the dialog through its modal result. Ok has none, because it must pass
    // ConfermaIban first.
    setButtonModalResult(ButtonCancel, plat::mrCancel);
    auto* b = new QHBoxLayout;
    b->addStretch();
    b->addWidget(ButtonOk);
    b->addWidget(ButtonCancel);
    auto* l = new QVBoxLayout(this);
    l->addLayout(g);
    l->addLayout(b);
    l->setSizeConstraint(QLayout::SetFixedSize);
    connect(ButtonOk, &QPushButton::clicked, this, &TIbanForm::ButtonOkClick);
}

bool TIbanForm::ConfermaIban()
{
    if (EditCodIBAN->text().isEmpty()) return false;
    // The question below moves the focus away from the box: no second check.
    if (confermando_) return false;
    confermando_ = true;
    // Resets the flag on every return below, whichever check ends the method.
    struct Fine {
        bool& b;
        ~Fine() { b = false; }
    } fine{confermando_};

    QString iban = EditCodIBAN->text().toUpper();
    // The compact text is written back before the check, so the box holds it without blanks even
    // when the IBAN is refused.
    iban.remove(QLatin1Char(' '));
    EditCodIBAN->setText(iban);
    QString messaggio;
    PartiIban parti;
    if (!VerificaIbanNazione(iban, messaggio, parti)) {
        plat::messageDlg(messaggio, plat::MsgType::Warning, plat::mbOK, 0, this);
        return false;
    }
    // An empty box never counts as different, so a first entry asks nothing. With "03069" in the
    // ABI box and "05428" from the IBAN the question appears.
    const bool diversi = (!EditCodiceBancaABI->text().isEmpty() && EditCodiceBancaABI->text() != parti.Banca) ||
                         (!EditCodiceSportelloCAB->text().isEmpty() && EditCodiceSportelloCAB->text() != parti.Sportello) ||
                         (!EditCIN->text().isEmpty() && EditCIN->text() != parti.Controllo);
    if (diversi && plat::messageDlg(QStringLiteral("Vuoi sostituire i dati di ABI, CAB e CIN ricavati dal codice IBAN "
                                                   "inserito?"),
                                    plat::MsgType::Confirmation, plat::mbYesNo, 0, this) != plat::mrYes) {
        // Refusing drops the new IBAN and leaves the three old values as they were.
        EditCodIBAN->clear();
        return false;
    }
    // The read-only boxes take the parts whole (a German bank code has 8
    // digits).
    EditCodiceBancaABI->setMaxLength(qMax(5, parti.Banca.length()));
    EditCodiceSportelloCAB->setMaxLength(qMax(5, parti.Sportello.length()));
    // The limits must be raised before the texts are set, since QLineEdit cuts what is too long:
    // 37040044 would become 37040.
    EditCodiceBancaABI->setText(parti.Banca);
    EditCodiceSportelloCAB->setText(parti.Sportello);
    EditCIN->setText(parti.Controllo);
    return true;
}

void TIbanForm::ButtonOkClick()
{
    if (ConfermaIban()) setModalResult(plat::mrOk);
}

bool TIbanForm::eventFilter(QObject* watched, QEvent* e)
{
    // Leaving the IBAN box confirms it, unless the focus goes to the
    // buttons, which confirm (Ok) or give up (Cancel) themselves.
    if (watched == EditCodIBAN && e->type() == QEvent::FocusOut) {
        // When FocusOut arrives, focusWidget() already names the widget that takes the focus.
        QWidget* dove = QApplication::focusWidget();
        if (dove != ButtonOk && dove != ButtonCancel) ConfermaIban();
    }
    return plat::Dialog::eventFilter(watched, e);
}

} // namespace warf
