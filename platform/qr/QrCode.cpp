#include "platform/qr/QrCode.h"

#include <algorithm>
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
    const int margine = quietZone * pixelsPerModule, lato = m.size * pixelsPerModule + 2 * margine;
    QImage img(lato, lato, QImage::Format_RGB32);
    // Every pixel written once: a row of modules draws its first line and
    // copies it to the module's other lines; the quiet zone's lines are white.
    const QRgb bianco = qRgb(255, 255, 255), nero = qRgb(0, 0, 0);
    auto linea = [&img](int y) { return reinterpret_cast<QRgb*>(img.scanLine(y)); };
    auto bianca = [&](int y) {
        QRgb* l = linea(y);
        std::fill(l, l + lato, bianco);
    };
    for (int y = 0; y < margine; ++y) bianca(y);
    for (int my = 0; my < m.size; ++my) {
        const int y0 = margine + my * pixelsPerModule;
        QRgb* l = linea(y0);
        std::fill(l, l + margine, bianco);
        for (int mx = 0; mx < m.size; ++mx) {
            QRgb* modulo = l + margine + mx * pixelsPerModule;
            std::fill(modulo, modulo + pixelsPerModule, m.at(mx, my) ? nero : bianco);
        }
        std::fill(l + lato - margine, l + lato, bianco);
        for (int k = 1; k < pixelsPerModule; ++k) std::copy(l, l + lato, linea(y0 + k));
    }
    for (int y = lato - margine; y < lato; ++y) bianca(y);
    return img;
}

} // namespace plat
