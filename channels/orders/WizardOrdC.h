#pragma once
// The customer's own articles (ANAMAG.CLIENTE) listed for an order with a
// quantity to type beside each; the articles given a quantity become rows
// of the order in the calling editor.
#include <QDialog>
#include <QString>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace warf {

class TDataModuleLert;

class TWOrdCForm : public QDialog {
    Q_OBJECT
public:
    // Raises plat::DbError when the order or the articles cannot be read.
    TWOrdCForm(QWidget* owner, TDataModuleLert* dm, qint64 idOrdine);

    QLineEdit* EditDataDoc;
    QLineEdit* EditNDoc;
    QLabel* StaticRagSoc;
    QTableWidget* TabAnteprima;  // Articolo, Est, Descrizione, Quantita (only the last editable)
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;

    struct TRigaWizard {
        QString Articolo, Est;
        qint64 Quantita = 0;
    };
    // The rows given a quantity above 0, in list order.
    std::vector<TRigaWizard> RigheScelte() const;
    void ButtonOkClick();
};

void RegistraWizardOrdC();

} // namespace warf
