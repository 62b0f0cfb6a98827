#pragma once
// The QR viewer of the document list pages: the QR symbol of the document's
// serial code, copied to the clipboard or exported as a bitmap to a path
// each user keeps in the company settings.
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <functional>

#include "framework/ui/dialogs/FinestraDialogo.h"
#include "platform/ui/Form.h"

namespace warf {

class TTabXForm;

class TViewQRCodeForm : public plat::Dialog {
    Q_OBJECT
public:
    explicit TViewQRCodeForm(QWidget* owner = nullptr);

    // Set by the caller before showing.
    TTabXForm* Contesto = nullptr;
    QString NomeFileExp;    // default file name of the export, "QRCode" when empty
    QString ChiaveIniExp;   // per-user setting with the export path, "ViewQRCodeIniExp" when empty

    TImmagine* Image1;
    QPushButton *ButtonCopia, *ButtonExp, *ButtonIniExp, *ButtonChiudi;

    // The QR picture of the text (10 pixels a module, 4 modules of quiet zone).
    void SettaTesto(const QString& testo);
    void SettaImmagine(const QImage& img);
    const QImage& Immagine() const { return immagine_; }

    // The user's export path: the setting's value, else the program folder
    // and the default file name as ".bmp".
    QString PercorsoExp();

    // The save dialog of "Ini. Exp." (start path in, chosen file out, empty
    // when given up); tests put their own in place.
    std::function<QString(const QString& inizio)> ScegliFile;

    void ButtonCopiaClick();
    void ButtonExpClick();
    void ButtonIniExpClick();

private:
    QString chiave() const;
    QImage immagine_;
};

} // namespace warf
