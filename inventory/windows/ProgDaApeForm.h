#pragma once
// The forced first opening of the current warehouse: from the opening
// movements of a date it creates the warehouse's opening 1, its first
// progressives recalculated, and, when later openings exist, the closing
// movements that lead from opening 1 into the first of them, checked
// against that opening's movements; all of it in one transaction of its
// own. A second command shifts the warehouse's opening ids up by one to
// free id 1.
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <functional>

#include "framework/entry/Apertura.h"
#include "framework/ui/dialogs/EditData.h"

namespace warf {

class TDataModuleWarf;
class TElaborazioneFasi;

class TProgDaApeForm : public TFinestraModulo {
    Q_OBJECT
public:
    explicit TProgDaApeForm(TDataModuleBase** slotDataModule, QWidget* parent = nullptr);
    ~TProgDaApeForm() override;

    TDataModuleWarf* DM() const;

    QPushButton* ButtonDataApertura;
    TEditData* EditDataApertura;
    QLabel* Label1;
    QLabel* LabelPrimaDataApertura;
    QPushButton* ButtonCausaleChiusura;
    QLineEdit* StaticCausaleChiusura;
    QPushButton* ButtonCausaleApertura;
    QLineEdit* StaticCausaleApertura;
    QPushButton* ButtonScalaAperture;
    QPushButton* ButtonForzaApertura;
    QPushButton* ButtonChiudi;
    QLabel* Label2;
    QPlainTextEdit* MemoRiepilogo;

    // The causal codes read at start.
    QString CausaleChiusura, CausaleApertura;

    void Inizializzazione();
    void ButtonScalaApertureClick();
    void ButtonForzaAperturaClick();
    void ButtonDataMovApeClick();
    void ButtonChiudiClick();

    // Handed to the batch-run frame of the forced opening: called between
    // its steps (a seam for tests).
    std::function<void(TElaborazioneFasi&)> OnAvanza;

protected:
    // Refused while a command runs.
    bool canClose() override;

private:
    bool inCorso_ = false;
    QList<QWidget*> comandi() const;
    void aggiornaPrimaApertura();
    void scalaAperture();
    bool forzaApertura();
};

} // namespace warf
