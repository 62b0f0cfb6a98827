#include "framework/ui/dialogs/FinestraDialogo.h"

#include <QFont>
#include <QPainter>
#include <QPalette>

namespace warf {

TFinestraDialogo::TFinestraDialogo(QWidget* owner) : plat::Form(owner)
{
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(13);
    setFont(f);
    QPalette p = palette();
    p.setColor(QPalette::Window, p.color(QPalette::Button));
    setPalette(p);
    setAutoFillBackground(true);
    setCentredOnScreen(true);
}

void TImmagine::paintEvent(QPaintEvent*)
{
    if (pixmap_.isNull()) return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QSize s = pixmap_.size().scaled(size(), Qt::KeepAspectRatio);
    const QRect r(QPoint((width() - s.width()) / 2, (height() - s.height()) / 2), s);
    p.drawPixmap(r, pixmap_);
}

QPushButton* PulsanteDialogo(const QString& testo, QWidget* padre)
{
    auto* b = new QPushButton(testo, padre);
    b->setAutoDefault(false);
    return b;
}

} // namespace warf
