#pragma once
// The confirmation of the posting of paid unpaid bills: customer, the
// summary of the instalments, the customer payment causal and the
// registration date. "Si" checks the date and the causal (each refusal
// told, the dialog kept open) and closes with Yes; "No" closes with No.
// The dialog has an accounting data module of its own on the call context
// of the instalment module, freed with it.
//
//     TContPagInsForm d(owner, modulo);
//     d.SetDataRegistrazione(primaScadenza);
//     if (d.showModal() == plat::mrYes) use(d.DataRegistrazione, *d.Causale);
#include <QDate>
#include <memory>
#include <optional>

#include "accounting/payments/CausalePagamento.h"
#include "platform/ui/Form.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace warf {

class TDataModuleContabF;
class TDataModuleScadPagF;
class TEditData;

class TContPagInsForm : public plat::Dialog {
    Q_OBJECT
public:
    TContPagInsForm(QWidget* owner, TDataModuleScadPagF& moduloScadenze);
    ~TContPagInsForm() override;

    QLineEdit* StaticClienteCodice;
    QPlainTextEdit *StaticClienteRagSoc, *MemoRiepilogo;
    TCampoCausalePag* CampoCausale;  // customer payment causals
    QToolButton* ButtonDataRegistraz;
    TEditData* EditDataRegistraz;
    QLabel *ImageNotaCred, *LabelNotaCred;
    QPushButton *ButtonSi, *ButtonNo;

    // Today at creation; after "Si" the date typed.
    QDate DataRegistrazione;
    // The causal that passed its check on "Si"; empty before.
    std::optional<TCausalePagamento> Causale;

    // The date into the edit and the dialog's date.
    void SetDataRegistrazione(const QDate& data);
    void MostraNotaCredito();
    void ButtonSiClick();
    void ButtonNoClick();

private:
    std::unique_ptr<TDataModuleContabF> moduloContabile_;
    TDataModuleContabF* cella_ = nullptr;
};

} // namespace warf
