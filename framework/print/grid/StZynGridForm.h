#pragma once
// The options dialog of the grid print: headings, orientation, page numbers,
// text truncation, the forced last column and the data font size. Each
// "Anteprima" (and the designer entry of its popup menu) copies the choices
// into the print job and runs it; the dialog stays open until "Chiudi".
#include "platform/ui/Form.h"

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace warf {

class TRadioGroup;
class TZynGridStampa;

class TStZynGridForm : public plat::Dialog {
    Q_OBJECT
public:
    TStZynGridForm(TZynGridStampa& stampa, QWidget* owner = nullptr);

    QGroupBox* GroupIntestazione;
    QLabel* LabelRiga1;
    QLineEdit* EditIntestazione1;
    QLabel* LabelRiga2;
    QLineEdit* EditIntestazione2;
    TRadioGroup* RadioAllineaIntestazione;
    QGroupBox* GroupOpzioni;
    TRadioGroup* RadioOrientamentoPagina;
    QCheckBox* CheckNumeraPagine;
    QCheckBox* CheckTroncaTesti;
    QCheckBox* CheckForzaUltimaColonna;
    QLabel* LabelForzaUltimaColonna;
    TRadioGroup* RadioDimensioneFont;
    QPushButton* ButtonAnteprima;
    QPushButton* ButtonChiudi;
    // The popup entry that opens the report designer.
    QAction* VoceEditazioneReport;

    TZynGridStampa& Stampa() const { return stampa_; }

    // Copies the choices of the dialog into the print job.
    void CopiaScelte();
    void ButtonAnteprimaClick();
    void ButtonChiudiClick();
    void EditazioneReportClick();

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void esegui(bool design);
    TZynGridStampa& stampa_;
    bool centrata_ = false;
};

} // namespace warf
