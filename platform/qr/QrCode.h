#pragma once
// QR symbols through libqrencode: the module matrix of a text (version
// chosen by the encoder, modes chosen automatically, error correction
// level L) and its picture, black modules on white with a quiet zone.
#include <QImage>
#include <QString>
#include <vector>

namespace plat {

struct QrMatrix {
    int size = 0;               // modules a side; 0 when the text could not be encoded
    std::vector<bool> dark;     // row by row
    bool at(int x, int y) const { return dark[size_t(y) * size_t(size) + size_t(x)]; }
};

// The symbol of the text (UTF-8), empty (size 0) when it cannot be encoded.
QrMatrix qrEncode(const QString& text);

// The picture of the symbol: `pixelsPerModule` pixels a module and a quiet
// zone of `quietZone` modules on every side; a null image when the text
// cannot be encoded.
QImage qrImage(const QString& text, int pixelsPerModule = 10, int quietZone = 4);

} // namespace plat
