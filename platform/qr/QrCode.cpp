#include "platform/qr/QrCode.h"

#include <QPainter>
#include <qrencode.h>

namespace plat {

QrMatrix qrEncode(const QString& text)
{
    QrMatrix m;
    const QByteArray utf8 = text.toUtf8();
    // Version 0: the smallest that holds the text; QR_MODE_8 as the hint
    // lets the encoder split the text into its best modes.
    QRcode* code = QRcode_encodeString(utf8.constData(), 0, QR_ECLEVEL_L, QR_MODE_8, 1);
    if (!code) return m;
    m.size = code->width;
    m.dark.resize(size_t(m.size) * size_t(m.size));
    for (size_t i = 0; i < m.dark.size(); ++i) m.dark[i] = (code->data[i] & 1) != 0;
    QRcode_free(code);
    return m;
}

QImage qrImage(const QString& text, int pixelsPerModule, int quietZone)
{
    const QrMatrix m = qrEncode(text);
    if (m.size == 0 || pixelsPerModule <= 0 || quietZone < 0) return QImage();
    const int lato = (m.size + 2 * quietZone) * pixelsPerModule;
    QImage img(lato, lato, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    for (int y = 0; y < m.size; ++y)
        for (int x = 0; x < m.size; ++x)
            if (m.at(x, y))
                p.fillRect((x + quietZone) * pixelsPerModule, (y + quietZone) * pixelsPerModule, pixelsPerModule,
                           pixelsPerModule, Qt::black);
    return img;
}

} // namespace plat
