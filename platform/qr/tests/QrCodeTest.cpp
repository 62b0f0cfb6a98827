/*
 * Checks the QR pictures in two ways: by decoding them with the external zbarimg and by comparing
 * pixels with the matrix from qrEncode. The first test uses the default size and margin and also
 * probes the capacity limit; the second varies both and tries invalid values. Both encode the same
 * text separately for matrix and picture, so they rely on the encoding being repeatable.
 */
#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>
#include <utility>

#include "platform/qr/QrCode.h"
#include "testing/core/TempDir.h"

namespace {

// What zbarimg (Debian's zbar-tools) reads from a picture file.
QString decodifica(const QString& file)
{
    QProcess p;
    p.start(QStringLiteral("zbarimg"), {QStringLiteral("--quiet"), QStringLiteral("--raw"), file});
    // A program that fails to start ends here too; the marker equals none of the texts tested.
    if (!p.waitForFinished(20000)) return QStringLiteral("<timeout>");
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

} // namespace

TEST(QrCode, PictureDecodesToTheTextAtTenPixelsAModuleWithAFourModuleMargin)
{
    // The skip leaves the whole test, including the capacity checks at its end, which do not use
    // zbarimg.
    if (QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty()) GTEST_SKIP() << "zbarimg missing";
    testing_support::TempFolder dir;
    const QString testi[] = {QStringLiteral("OC00012345"), QStringLiteral("DDT-2024/00017 linea a"),
                             QString(300, QLatin1Char('7'))};
    for (const QString& t : testi) {
        const plat::QrMatrix m = plat::qrEncode(t);
        ASSERT_GT(m.size, 0);
        const QImage img = plat::qrImage(t);
        // Four modules of margin on each side add 8: a symbol of 21 modules gives (21 + 8) * 10 =
        // 290 pixels.
        ASSERT_EQ(img.width(), (m.size + 8) * 10);
        ASSERT_EQ(img.height(), img.width());
        // The quiet zone is white, the top-left finder starts dark at (40, 40).
        for (int i = 0; i < 40; ++i) {
            // Pixel 45 lies in the symbol's first module, 40 to 49, so these lines cross the left
            // and top margins beside the symbol, not a corner.
            EXPECT_EQ(img.pixelColor(i, 45), QColor(Qt::white));
            EXPECT_EQ(img.pixelColor(45, i), QColor(Qt::white));
        }
        EXPECT_EQ(img.pixelColor(40, 40), QColor(Qt::black));
        EXPECT_EQ(img.pixelColor(49, 49), QColor(Qt::black));
        // Every module is a 10 x 10 square of its colour.
        for (int y = 0; y < m.size; ++y)
            for (int x = 0; x < m.size; ++x) {
                const QColor atteso = m.at(x, y) ? QColor(Qt::black) : QColor(Qt::white);
                ASSERT_EQ(img.pixelColor(40 + x * 10, 40 + y * 10), atteso);
                // Together with the line above, this samples two opposite corners of the module;
                // the next test compares every pixel.
                ASSERT_EQ(img.pixelColor(49 + x * 10, 49 + y * 10), atteso);
            }
        const QString file = dir.file(QStringLiteral("qr.bmp"));
        ASSERT_TRUE(img.save(file, "BMP"));
        EXPECT_EQ(decodifica(file), t);
    }
    // Level L holds the most: 2953 bytes fit, one more does not.
    EXPECT_GT(plat::qrEncode(QString(2953, QLatin1Char('a'))).size, 0);
    EXPECT_EQ(plat::qrEncode(QString(2954, QLatin1Char('a'))).size, 0);
    EXPECT_TRUE(plat::qrImage(QString(2954, QLatin1Char('a'))).isNull());
}

TEST(QrCode, EveryPixelIsItsModulesColourForAnySizeAndMargin)
{
    // {pixels a module, quiet zone in modules}: the usual picture, one pixel
    // a module, and pictures without a margin.
    const std::pair<int, int> casi[] = {{10, 4}, {1, 0}, {3, 2}, {7, 0}, {1, 4}};
    const plat::QrMatrix m = plat::qrEncode(QStringLiteral("ART000123 01"));
    ASSERT_GT(m.size, 0);
    for (const auto& [lato, margine] : casi) {
        const QImage img = plat::qrImage(QStringLiteral("ART000123 01"), lato, margine);
        ASSERT_EQ(img.width(), (m.size + 2 * margine) * lato) << lato << " " << margine;
        ASSERT_EQ(img.height(), img.width());
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                // With 3 pixels a module and a margin of 2, x = 5 gives 5 / 3 - 2 = -1, still
                // margin, and x = 6 gives 0, the first module.
                const int mx = x / lato - margine, my = y / lato - margine;
                // The range tests must come before at(), which does not check its indexes.
                const bool scuro = mx >= 0 && my >= 0 && mx < m.size && my < m.size && m.at(mx, my);
                ASSERT_EQ(img.pixel(x, y), scuro ? qRgb(0, 0, 0) : qRgb(255, 255, 255))
                    << "pixel " << x << "," << y << " at " << lato << " pixels a module, margin " << margine;
            }
    }
    EXPECT_TRUE(plat::qrImage(QStringLiteral("A"), 0, 4).isNull());
    EXPECT_TRUE(plat::qrImage(QStringLiteral("A"), 10, -1).isNull());
}
