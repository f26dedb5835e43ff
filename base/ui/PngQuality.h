#pragma once

namespace plotwise {

// The "quality" handed to Qt's PNG writer, which it turns into zlib's compression level
// ((100 - quality) · 9 / 91, so 50 gives level 4). Level 4 is the first with lazy matching:
// a chart of a few curves comes out as small as at the default level 6, and a 1600 × 1000 chart
// of dense curves encodes in under half the time for a file a tenth larger.
inline constexpr int kPngQuality = 50;

}  // namespace plotwise
