#pragma once
// The layout designer: fields, titles, widths and alignment of a list's
// columns, the title, heading and foot texts, page size and orientation, and
// the lines of a label; opens and saves layout files.
#include <QStringList>

#include "platform/report/ReportLayout.h"
#include "platform/ui/Form.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;
class QTabWidget;

namespace plat::report {

class ReportDesignerForm : public plat::Dialog {
    Q_OBJECT
public:
    explicit ReportDesignerForm(QWidget* parent = nullptr);

    void setAvailableFields(const QStringList& names);
    void setReportLayout(const ReportLayout& l);
    ReportLayout reportLayout() const;
    void setFileName(const QString& path);
    QString fileName() const;
    // Writes the layout to the file; false (message shown) when it fails.
    bool saveFile();
    bool openFile(const QString& path);
    bool saved() const { return saved_; }
    // Adds a column for a field (title = field name, 30 mm, left).
    void addColumn(const QString& field, const QString& title = QString(), double width = 30, int align = 0);

    QLineEdit* EditFile;
    QPushButton* ButtonApri;
    QPushButton* ButtonSalva;
    QPushButton* ButtonSalvaConNome;
    QPushButton* ButtonAnteprima;
    QPushButton* ButtonChiudi;
    QTabWidget* Pagine;
    // Page.
    QComboBox* ComboTipo;
    QComboBox* ComboPagina;
    QComboBox* ComboOrientamento;
    QDoubleSpinBox* SpinMargine;
    QSpinBox* SpinCarattere;
    QLineEdit* EditTitolo;
    QPlainTextEdit* MemoIntestazioni;
    QComboBox* ComboAllineamento;
    QPlainTextEdit* MemoPiePagina;
    QCheckBox* CheckNumeraPagine;
    QCheckBox* CheckGriglia;
    QCheckBox* CheckTronca;
    QSpinBox* SpinRighePerPagina;
    QDoubleSpinBox* SpinAltezzaRiga;
    QLineEdit* EditPiedeTabella;
    // Columns.
    QListWidget* ListaCampi;
    QTableWidget* TabellaColonne;
    QPushButton* ButtonAggiungi;
    QPushButton* ButtonRimuovi;
    QPushButton* ButtonSu;
    QPushButton* ButtonGiu;
    // Label.
    QDoubleSpinBox* SpinLarghezzaEtichetta;
    QDoubleSpinBox* SpinAltezzaEtichetta;
    QSpinBox* SpinColonneEtichette;
    QSpinBox* SpinRigheEtichette;
    QPlainTextEdit* MemoRigheEtichetta;

private:
    void moveRow(int delta);
    void anteprima();
    bool saved_ = false;
    // What the form does not edit (pictures, totals cells, row conditions)
    // is kept from the layout it was given.
    ReportLayout base_;
};

} // namespace plat::report
