#pragma once
// The collection of a customer's instalment or the payment of a supplier's:
// the open instalments of one party, and the posting of the current one
// into a journal registration by a payment causal. The window closes with
// OK after a posting, naming the new registration in CodiceRegistrazione.
//
// A caller may put a code into EditSoggetto and run
// ButtonAnalizzaScadenzeClick() before showing it, so that it opens on the
// party's open instalments:
//
//     TIncCliPagForForm f(this, ModuloContabile, TSoggettoPagamento::Cliente);
//     f.EditSoggetto->setText(codice);
//     f.ButtonAnalizzaScadenzeClick();
//     if (f.showModal() == plat::mrOk) ... f.CodiceRegistrazione ...
#include <QString>
#include <QTimer>

#include "accounting/payments/CausalePagamento.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/Form.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;

namespace warf {

class TDataModuleContabF;
class TDBEditData;
class TEditData;
class TTabXForm;

class TIncCliPagForForm : public plat::Dialog {
    Q_OBJECT
public:
    // `moduloContabile`: the caller's cell of its accounting data module,
    // whose context the window works on; it owns neither.
    TIncCliPagForForm(QWidget* owner, TDataModuleContabF** moduloContabile, TSoggettoPagamento modo);
    ~TIncCliPagForForm() override;

    TDataModuleContabF** ModuloContabile;
    TTabXForm** TabX;
    TSoggettoPagamento Modo;
    // CODICEINTERNO of the registration written; empty until a posting.
    QString CodiceRegistrazione;

    // The list, on a transaction of its own restarted by each analysis.
    plat::Transaction TransactionAntep;
    plat::Query QueryAntep;
    plat::DataSource SourceAntep;
    plat::DatasetModel* ModelloAntep;

    QLineEdit* EditSoggetto;
    QPlainTextEdit* StaticRagSoc;
    QPushButton* ButtonSoggetto;
    QCheckBox* CheckNoteCreditoDetr;
    QPushButton* ButtonAnalizzaScadenze;
    QLabel* LabelImportoTot;
    QLabel* Label2;
    QTableView* GridAntep;
    TCampoCausalePag* CampoCausale;
    // The causal field's controls.
    QLineEdit* EditCausalePag;
    QLineEdit* StaticCausalePagTitolo;
    QLineEdit* StaticCausalePagDescrizione;
    TEditData* EditDataContabilizzazione;
    QPushButton* ButtonDataScadenza;
    TDBEditData* EditDataScadenza;  // hidden, bound to the current row's DATASCADENZA
    QPushButton* ButtonContabilizza;
    QPushButton* ButtonChiudi;
    QTimer TimerSoggetto;

    void ButtonSoggettoClick();
    void EditSoggettoChange();
    void TimerSoggettoTimer();
    void CheckNoteCreditoDetrClick();
    void ButtonAnalizzaScadenzeClick();
    void QueryAntepAfterOpen();
    void EditDataScadenzaChange();
    void ButtonCausalePagClick();
    void EditCausalePagChange();
    void TimerCausalePagTimer();
    void ButtonDataScadenzaClick();
    void ButtonContabilizzaClick();
    void ButtonChiudiClick();

    // The sum of the listed amounts, as shown beside "Importo tot.:".
    double ImportoTotale() const { return importoTotale_; }

protected:
    void onClose(plat::CloseAction& action) override;

private:
    TTabXForm& ctx() const { return **TabX; }
    TDataModuleContabF& modulo() const { return **ModuloContabile; }
    QString sqlElenco() const;
    void contabilizza();

    double importoTotale_ = 0;
};

} // namespace warf
