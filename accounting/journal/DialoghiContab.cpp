/*
 * Builds the journal's date prompt and its text window, and works out the company's blocking date.
 * The prompt closes with OK only after its handler has parsed the typed date and compared it with
 * the blocking date, read again from the settings at each click. The text window has one layout
 * for both uses: a flag given at construction decides which buttons show and whether the text can
 * be changed. Neither dialog stores anything; callers act on the modal result and read the fields.
 */
#include "accounting/journal/DialoghiContab.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "accounting/contab/DMContabF.h"
#include "framework/context/TabXForm.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/dialogs/EditData.h"
#include "platform/format/Format.h"
#include "platform/siblings/SiblingLibrary.h"
#include "platform/ui/HandlerGuard.h"

namespace warf {

// Callers must test the result with isValid(), since a null date means that nothing is blocked.
QDate DataLimiteBloccoDitta(TTabXForm& contesto)
{
    if (contesto.ValoreTabX(QStringLiteral("AbilitaBloccoData"), false) != QLatin1String("1")) return {};
    QDate d;
    if (!plat::strToDate(contesto.ValoreTabX(QStringLiteral("DataLimiteBlocco"), false).trimmed(), d)) return {};
    return d;
}

QString TestoDataBlocco(const QDate& blocco)
{
    return QStringLiteral("Attenzione: la registrazione presenta una data precedente alla data blocco ") +
           plat::dateToStr(blocco);
}

// The module pointer is followed already here to obtain TabX, so the module must exist before the
// dialog is built.
TDataRegForm::TDataRegForm(QWidget* owner, TDataModuleContabF** moduloContabile)
    : plat::Dialog(owner), ModuloContabile(moduloContabile), TabX((*moduloContabile)->TabX)
{
    setCaption(QStringLiteral("Imposta data registrazione"));
    // With these flags Qt shows a title bar without a close button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setCentredOnScreen(true);
    setIconFile(plat::programFolder() + QStringLiteral("Grafica/RENDIXO.ICO"));
    auto* l = new QVBoxLayout(this);
    auto* riga = new QHBoxLayout;
    riga->addWidget(new QLabel(QStringLiteral("Data registrazione"), this));
    EditDataRegistrazione = new TEditData(this);
    EditDataRegistrazione->setObjectName(QStringLiteral("EditDataRegistrazione"));
    riga->addWidget(EditDataRegistrazione);
    l->addLayout(riga);
    l->addWidget(new QLabel(QStringLiteral("(N° registrazione calcolato in automatico)"), this));
    auto* b = new QHBoxLayout;
    b->addStretch(1);
    ButtonOk = new QPushButton(QStringLiteral("Ok"), this);
    ButtonOk->setDefault(true);
    ButtonCancel = new QPushButton(QStringLiteral("Cancel"), this);
    b->addWidget(ButtonOk);
    b->addWidget(ButtonCancel);
    l->addLayout(b);
    // OK has a handler instead of a fixed modal result, so the dialog cannot close through it
    // before the date is checked.
    connect(ButtonOk, &QPushButton::clicked, this, [this] { plat::runGuarded([this] { ButtonOkClick(); }, this); });
    setButtonModalResult(ButtonCancel, plat::mrCancel);
}

void TDataRegForm::ButtonOkClick()
{
    const QString testo = EditDataRegistrazione->text().trimmed();
    if (testo.isEmpty()) {
        Avviso(QStringLiteral("Inserire una data registrazione"));
        return;
    }
    QDate d;
    if (!plat::strToDate(testo, d)) {
        Avviso(QStringLiteral("Inserire una data registrazione valida"));
        return;
    }
    const QDate blocco = DataLimiteBloccoDitta(**TabX);
    // The blocking date itself is refused too: with a block on 31/12/2023, that day brings the
    // warning and 01/01/2024 is accepted. After a refusal the dialog stays open with the text as
    // typed.
    if (blocco.isValid() && d <= blocco) {
        Avviso(TestoDataBlocco(blocco));
        return;
    }
    setModalResult(plat::mrOk);
}

TNoteContabFForm::TNoteContabFForm(QWidget* owner, const QString& caption, const QString& titolo, const QString& testo,
                                   bool solaLettura)
    : plat::Dialog(owner)
{
    setCaption(caption);
    setCentredOnScreen(true);
    setIconFile(plat::programFolder() + QStringLiteral("Grafica/RENDIXO.ICO"));
    auto* l = new QVBoxLayout(this);
    LabelTitolo = new QLabel(titolo, this);
    MemoNote = new QPlainTextEdit(this);
    MemoNote->setObjectName(QStringLiteral("MemoNote"));
    MemoNote->setPlainText(testo);
    l->addWidget(LabelTitolo);
    l->addWidget(MemoNote, 1);
    auto* b = new QHBoxLayout;
    b->addStretch(1);
    ButtonOk = new QPushButton(QStringLiteral("Ok"), this);
    ButtonCancel = new QPushButton(QStringLiteral("Cancel"), this);
    ButtonOk2 = new QPushButton(QStringLiteral("Ok"), this);
    for (auto* p : {ButtonOk, ButtonCancel, ButtonOk2}) b->addWidget(p);
    l->addLayout(b);
    setButtonModalResult(ButtonOk, plat::mrOk);
    setButtonModalResult(ButtonCancel, plat::mrCancel);
    // The read-only window's "Ok" reports mrCancel, so a caller that saves on mrOk does not save
    // after a mere viewing.
    setButtonModalResult(ButtonOk2, plat::mrCancel);
    ButtonOk->setVisible(!solaLettura);
    ButtonCancel->setVisible(!solaLettura);
    ButtonOk2->setVisible(solaLettura);
    MemoNote->setReadOnly(solaLettura);
    if (solaLettura) {
        QPalette p = MemoNote->palette();
        // The text box takes the window's background colour to show that it cannot be edited.
        p.setColor(QPalette::Base, palette().color(QPalette::Window));
        MemoNote->setPalette(p);
        ButtonOk2->setDefault(true);
        ButtonOk2->setFocus();
    } else {
        ButtonOk->setDefault(true);
    }
}

} // namespace warf
