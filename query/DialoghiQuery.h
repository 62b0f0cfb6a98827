#pragma once
// The small dialogs of the query window: the condition editor, the value
// and date inputs, the sum of an answer column and the field to sum by the
// current grouping.
#include <QString>

#include "platform/ui/Form.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace plat {
class Database;
class Dataset;
}

namespace warf {

// A name an answer column can take (the name after AS of a count, sum,
// formula or extraction); else a message naming the field `campo`, the
// focus back on the edit, and false: the dialog stays open with what was typed.
bool NomeColonnaAccettato(QWidget* dialogo, QLineEdit* nome, const QString& campo);

class TEditCondForm : public plat::Dialog {
    Q_OBJECT
public:
    explicit TEditCondForm(QWidget* owner);
    QPlainTextEdit* Memo = nullptr;
    QPushButton *ButtonOk = nullptr, *ButtonCancel = nullptr;
protected:
    void showEvent(QShowEvent* e) override;
};

class TJovIn1Form : public plat::Dialog {
    Q_OBJECT
public:
    explicit TJovIn1Form(QWidget* owner);
    QLineEdit* Edit1 = nullptr;
protected:
    void showEvent(QShowEvent* e) override;
};

class TJovDataForm : public plat::Dialog {
    Q_OBJECT
public:
    explicit TJovDataForm(QWidget* owner);
    QDateEdit* EditData = nullptr;
protected:
    void showEvent(QShowEvent* e) override;
};

class TSommaForm : public plat::Dialog {
    Q_OBJECT
public:
    TSommaForm(QWidget* owner, plat::Dataset& risposta, const QString& workDir, const QString& binDir,
               const QString& ditta);
    QComboBox* ComboCampi = nullptr;
    QPushButton *ButtonCalcola = nullptr, *ButtonOk = nullptr;
    // The total of the chosen column, shown written with two decimals.
    void CalcolaClick();
private:
    plat::Dataset& risposta_;
};

class TCalcSommaForm : public plat::Dialog {
    Q_OBJECT
public:
    TCalcSommaForm(QWidget* owner, plat::Database& database, const QString& tabella);
    QComboBox* ComboCampo = nullptr;
    QLineEdit* EditTitolo = nullptr;
    QPushButton *ButtonOk = nullptr, *ButtonCancel = nullptr;
    void OkClick();
};

} // namespace warf
