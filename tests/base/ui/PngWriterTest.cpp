#include "base/ui/PngWriter.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cstdint>

namespace plotwise {
namespace {

// A picture with flat areas, lines and (unless sparse) noise, so every kind of row is there. The
// noisy one is compressed as runs, the sparse one by string matching.
QImage Picture(int width, int height, bool sparse = false) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    std::uint32_t state = 7;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; x += 3) {
            state = state * 1103515245u + 12345u;
            if (!sparse && (y % 5 == 0 || (state >> 28) == 0)) image.setPixel(x, y, state >> 8);
        }
    }
    QPainter p(&image);
    p.setPen(QPen(Qt::red, 3));
    p.drawLine(0, 0, width - 1, height - 1);
    return image;
}

// What a PNG reader makes of the bytes equals the picture, whether it was compressed in one
// piece or in two halves side by side (large pictures), at every level.
TEST(PngWriter, ReadsBackAsThePicture) {
    struct Case {
        int width, height, level;
        bool sparse = false;
    } cases[] = {{1, 1, 4},         {3, 2, 4},       {257, 99, 4},  {1600, 1000, 4},
                 {1600, 1000, 0},   {1600, 1000, 9}, {700, 300, 1}, {1600, 1000, 4, true},
                 {257, 99, 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " level " << c.level
                                        << (c.sparse ? " sparse" : ""));
        const QImage picture = Picture(c.width, c.height, c.sparse);
        const QByteArray png = EncodePng(picture, c.level);
        ASSERT_TRUE(png.startsWith("\x89PNG\r\n\x1a\n"));
        QImage read;
        ASSERT_TRUE(read.loadFromData(png, "PNG"));
        EXPECT_FALSE(read.hasAlphaChannel());
        EXPECT_EQ(read.convertToFormat(QImage::Format_RGB32), picture);
    }
}

TEST(PngWriter, DropsAlphaAndRefusesANullPicture) {
    QImage translucent(40, 30, QImage::Format_ARGB32);
    translucent.fill(qRgba(10, 200, 30, 255));
    translucent.setPixel(5, 5, qRgba(1, 2, 3, 255));
    QImage read;
    ASSERT_TRUE(read.loadFromData(EncodePng(translucent, 4), "PNG"));
    EXPECT_FALSE(read.hasAlphaChannel());
    EXPECT_EQ(read.pixel(5, 5), qRgb(1, 2, 3));
    EXPECT_EQ(read.pixel(39, 29), qRgb(10, 200, 30));
    EXPECT_TRUE(EncodePng(QImage(), 4).isEmpty());
}

}  // namespace
}  // namespace plotwise
