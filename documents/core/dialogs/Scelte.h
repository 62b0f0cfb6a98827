#pragma once
// The choice dialogs of the document commands: the kind of a new transport
// note, the order of the rows, duplicate or split of a row. Each only
// collects the choice (ItemIndex); the calling editor does the work.
#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "platform/ui/Form.h"

namespace warf {

// A dialog with a group of choices, the first one chosen, and Ok (default)
// and Cancel.
class TSceltaBase : public plat::Dialog {
    Q_OBJECT
public:
    int ItemIndex() const { return gruppo_->checkedId(); }
    void SetItemIndex(int i);
    QRadioButton* Scelta(int i) const { return qobject_cast<QRadioButton*>(gruppo_->button(i)); }
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;

protected:
    TSceltaBase(QWidget* owner, const QString& caption, const QString& titoloGruppo, const QStringList& scelte);
    QLayout* corpo() const { return corpo_; }
    QButtonGroup* gruppo_;

private:
    QLayout* corpo_;
};

// "DDT Standard" (0) or "Lista di prelievo" (1).
class TTipoNDDTForm : public TSceltaBase {
    Q_OBJECT
public:
    explicit TTipoNDDTForm(QWidget* owner = nullptr);
};

// Rows by "Codice - Estensione" (0) or by "Codice articolo 2" (1).
class TOrdinaRigheForm : public TSceltaBase {
    Q_OBJECT
public:
    explicit TOrdinaRigheForm(QWidget* owner = nullptr);
};

// "Duplica" (0), "Splitta" (1) by a quantity, or the whole document after
// the barcode verification (2).
class TDDTDuplicaForm : public TSceltaBase {
    Q_OBJECT
public:
    explicit TDDTDuplicaForm(QWidget* owner = nullptr);
    QLabel* LabelQuantita;
    QLineEdit* EditQuantita;
    void ButtonOkClick();

private:
    void sceltaCambiata();
};

} // namespace warf
