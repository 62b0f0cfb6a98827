#pragma once
// The choice of a vehicle's print: the card, the key tag, or both.
#include <QCheckBox>
#include <QPushButton>

#include "platform/ui/Form.h"

namespace warf {

class TStCliVeicEticForm : public plat::Dialog {
    Q_OBJECT
public:
    explicit TStCliVeicEticForm(QWidget* parent = nullptr);
    QPushButton *ButtonScheda, *ButtonEtichetta, *ButtonSchedaEtichetta, *ButtonChiudi;
    QCheckBox* CheckEditaReport;
    // 1 card, 2 key tag, 3 card then key tag, 0 nothing (also when the
    // dialog is closed otherwise).
    int Scelta = 0;
};

} // namespace warf
