#pragma once
// The present-quantity zeroing: every non-zero stored present quantity of
// the current warehouse and opening brought to zero by adjustment
// movements (decrements for stock above zero, increments below), with the
// inventory settings shown and edited in the window before the run. The
// movements and the recalculated progressives are committed together.
#include <QGroupBox>
#include <QPushButton>

#include "framework/entry/Apertura.h"
#include "platform/db/Database.h"

namespace warf {

class TDataModuleWarf;
class TFrameImpoInventarioPar;
class TInfoElabForm;

class TAzzeramentoQtaPresForm : public TFinestraModulo {
    Q_OBJECT
public:
    explicit TAzzeramentoQtaPresForm(TDataModuleBase** slotDataModule, QWidget* parent = nullptr);
    ~TAzzeramentoQtaPresForm() override;

    TDataModuleWarf* DM() const;

    QGroupBox* GroupParametri;
    TFrameImpoInventarioPar* FrameImpoInventarioPar1;
    QPushButton *ButtonElabora, *ButtonChiudi;
    plat::Transaction TransactionLocale;

    void Inizializzazione();
    void ButtonElaboraClick();
    void ButtonChiudiClick();
    // The settings are shown, not edited.
    void DisabilitaEditazione() override;

    // Called with the progress window after each movement and each chunk of
    // the recalculation (tests read it there).
    std::function<void(TInfoElabForm&)> OnAvanza;

protected:
    bool canClose() override;
    void onClose(plat::CloseAction& action) override;
    bool keyPressed(QKeyEvent* e) override;

private:
    bool elabora();
    // Rolls the run back; never throws.
    void annulla();
    bool inCorso_ = false;
};

} // namespace warf
