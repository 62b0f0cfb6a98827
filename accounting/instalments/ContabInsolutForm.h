#pragma once
// The confirmation of an unpaid-bill posting: causal, customer, the summary
// of the registrations about to be written and their date. "Si" closes it
// with Yes once the date is a date, "No" with No.
//
//     TContabInsolutForm d(owner, cartellaProgramma);
//     d.MemoRiepilogo->setPlainText(riepilogo);
//     d.SetDataRegistrazione(data);
//     if (d.showModal() == plat::mrYes) data = d.DataRegistrazione();
#include <QDate>
#include <QString>

#include "platform/ui/Form.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace warf {

class TEditData;

class TContabInsolutForm : public plat::Dialog {
    Q_OBJECT
public:
    // `cartellaProgramma`: where Grafica/SCADPAG.ICO is looked for.
    explicit TContabInsolutForm(QWidget* owner, const QString& cartellaProgramma = QString());

    QLineEdit *StaticCausaleCodice, *StaticCausaleDescrizione, *StaticClienteCodice;
    QPlainTextEdit *StaticClienteRagSoc, *MemoRiepilogo;
    QToolButton* ButtonDataRegistraz;
    TEditData* EditDataRegistraz;
    QLabel *ImageNotaCred, *LabelNotaCred;
    QPushButton *ButtonSi, *ButtonNo;

    // The date edit's text as a date (null when it is none), and the date put there.
    QDate DataRegistrazione() const;
    void SetDataRegistrazione(const QDate& data);
    // Shows the credit-note warning.
    void MostraNotaCredito();

    void ButtonSiClick();
    void ButtonNoClick();
    void ButtonDataRegistrazClick();
};

// The date edit checks of the posting dialogs: false after the warning for
// an empty text or one that is no date, else true with the date.
bool LeggiDataRegistrazione(const QString& testo, QDate& data, QWidget* padre);

} // namespace warf
