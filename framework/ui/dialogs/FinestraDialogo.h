#pragma once
// The look shared by the framework's small windows: Tahoma at 13 pixels,
// the button-face colour as background, no buttons in the title bar, and the
// window centred on the desktop when it first shows.
#include <QLabel>
#include <QPushButton>
#include <QPixmap>

#include "platform/ui/Form.h"

namespace warf {

class TFinestraDialogo : public plat::Form {
    Q_OBJECT
public:
    explicit TFinestraDialogo(QWidget* owner = nullptr);
};

// A push button of a dialog that Enter does not press: the keyboard's
// Enter stays with the field or grid that has the focus.
QPushButton* PulsanteDialogo(const QString& testo, QWidget* padre);

// A picture drawn centred in its area and stretched keeping its proportions.
class TImmagine : public QWidget {
    Q_OBJECT
public:
    explicit TImmagine(QWidget* parent = nullptr) : QWidget(parent) {}
    void setPixmap(const QPixmap& p) { pixmap_ = p; update(); }
    const QPixmap& pixmap() const { return pixmap_; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QPixmap pixmap_;
};

} // namespace warf
