#pragma once

#include <QByteArray>

class QImage;

namespace plotwise {

// A picture as PNG bytes: 8-bit RGB (a translucent pixel as it shows over black), each row
// filtered against the one above it, compressed at the given zlib level (0 ... 9). A large
// picture is filtered and compressed in two halves side by side that make one stream. Charts
// are large areas of one colour and thin lines: the fixed filter compresses them as well as
// trying every filter on every row, in a fraction of the time. A half where many pixels differ
// from the one above (dense curves) is compressed as runs of bytes, which is faster and smaller
// there.
QByteArray EncodePng(const QImage& image, int level);

// The level of the program's pictures. Level 4 is the first with lazy matching: a chart of a
// few curves comes out as small as at zlib's default 6, and a 1600 x 1000 chart of dense curves
// compresses in under half the time.
inline constexpr int kPngLevel = 4;

}  // namespace plotwise
