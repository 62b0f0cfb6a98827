#pragma once
// The engine's small dialogs: printer options and the choice of a layout file.
#include <QString>

#include "platform/ui/Form.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace plat::report {

// Printer, copies and page range; OK / Annulla.
class PrintOptionsForm : public plat::Dialog {
    Q_OBJECT
public:
    explicit PrintOptionsForm(QWidget* parent = nullptr);
    void setShowCopies(bool on);
    void setShowPages(bool on);
    void setPrinter(const QString& name);
    void setCopies(int n);
    QString printer() const;
    int copies() const;
    int fromPage() const;
    int toPage() const;

    QComboBox* ComboStampante;
    QLabel* LabelCopie;
    QSpinBox* SpinCopie;
    QLabel* LabelPagine;
    QSpinBox* SpinDaPagina;
    QSpinBox* SpinAPagina;
    QPushButton* ButtonOk;
    QPushButton* ButtonAnnulla;
};

// A layout file path typed or browsed; with `allowNew` the file may not
// exist yet.
class ProjectFileForm : public plat::Dialog {
    Q_OBJECT
public:
    ProjectFileForm(QWidget* parent, bool allowNew);
    void setPath(const QString& p);
    QString path() const;

    QLineEdit* EditFile;
    QPushButton* ButtonSfoglia;
    QPushButton* ButtonOk;
    QPushButton* ButtonAnnulla;

private:
    bool allowNew_;
};

} // namespace plat::report
