#pragma once
// The library's own window: the user chooses what to do with the print.
#include "platform/ui/Form.h"
#include "siblings/kwel/StampaKwel.h"

class QPushButton;

namespace kwel {

class FinestraKwel : public plat::Dialog {
    Q_OBJECT
public:
    explicit FinestraKwel(const QString& titolo, QWidget* parent = nullptr);
    AzioneKwel Scelta = AzioneKwel::Finestra;
    QString FileScelto;

    QPushButton* ButtonAnteprima;
    QPushButton* ButtonStampa;
    QPushButton* ButtonStampaOpzioni;
    QPushButton* ButtonPDF;
    QPushButton* ButtonExcel;
    QPushButton* ButtonEditaReport;
    QPushButton* ButtonChiudi;

    void Scegli(AzioneKwel a);
};

} // namespace kwel
