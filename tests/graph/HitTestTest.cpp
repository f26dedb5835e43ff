/*
 * Checks the graph's pixel mapping and point hit testing. PixelMap turns axis values into pixels
 * and back on linear, reversed and logarithmic axes. PointUnderPixel, PointUnderPixelBucketed and
 * the visible-index searches are compared, case by case and on random data, with NearestByScan, a
 * plain loop over every point. The kMaps table feeds the round trips and the randomized
 * comparisons, while kX and kY give round pixel numbers for the hand-made cases. Each randomized
 * test uses a fixed-seed mt19937, so a failing probe repeats on every run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include "graph/HitTest.h"

using plotwise::FirstVisibleIndex;
using plotwise::KeyBuckets;
using plotwise::LastVisibleIndex;
using plotwise::MakeKeyBuckets;
using plotwise::PixelMap;
using plotwise::PointUnderPixel;
using plotwise::PointUnderPixelBucketed;

namespace {

// Pairs a map with a label for SCOPED_TRACE, so a failure names the axis kind.
struct NamedMap {
    const char* name;
    PixelMap map;
};

// Horizontal, vertical (pixels grow downwards), reversed and logarithmic axes.
const NamedMap kMaps[] = {
    {"linear", {-5.0, 15.0, 40.0, 840.0, false}},
    {"vertical", {0.0, 250.0, 600.0, 20.0, false}},
    {"reversed", {-1e-3, 1e-3, 900.0, 100.0, false}},
    {"log", {1e-2, 1e4, 50.0, 1050.0, true}},
    {"log vertical", {0.5, 2000.0, 700.0, 30.0, true}},
    {"log negative", {-1e3, -1e-1, 0.0, 640.0, true}},
};

// Brute force reference: the nearest point within the tolerance, the first of equals.
int NearestByScan(const std::vector<double>& keys, const std::vector<double>& values,
                  const PixelMap& x, const PixelMap& y, double px, double py, double tolerance) {
    int best = -1;
    double bestDistance = 0.0;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const double d = std::hypot(x.toPixel(keys[i]) - px, y.toPixel(values[i]) - py);
        // The tolerance is inclusive, and the strict < keeps the earliest of equally near points.
        // A NaN key or value makes d NaN, so both comparisons fail and the point is skipped.
        // Example on kX/kY: point (1, 10) sits at pixel (100, 450), so a probe at (103, 454) is
        // exactly 5 px away and still counts for tolerance 5.
        if (d <= tolerance && (best < 0 || d < bestDistance)) {
            best = static_cast<int>(i);
            bestDistance = d;
        }
    }
    return best;
}

}  // namespace

TEST(HitTestPixelMap, EndsAndMiddleLandWhereTheMapSays) {
    for (const auto& [name, m] : kMaps) {
        SCOPED_TRACE(name);
        EXPECT_NEAR(m.toPixel(m.lower), m.pixelAtLower, 1e-9);
        EXPECT_NEAR(m.toPixel(m.upper), m.pixelAtUpper, 1e-9);
        // The middle pixel shows the arithmetic mean on a linear axis, the geometric one on a
        // logarithmic axis.
        const double middle = m.logarithmic ? std::copysign(std::sqrt(m.lower * m.upper), m.lower)
                                            : (m.lower + m.upper) / 2.0;
        // Example for "log": the geometric middle of 1e-2 and 1e4 is 10, which must land at (50 +
        // 1050) / 2 = 550 px. On "log negative", copysign makes the middle -10 instead of 10.
        const double middlePixel = (m.pixelAtLower + m.pixelAtUpper) / 2.0;
        EXPECT_NEAR(m.toPixel(middle), middlePixel, 1e-9);
        // The absolute 1e-15 term matters for "reversed", whose arithmetic middle is 0 and would
        // otherwise get a bound of zero.
        EXPECT_NEAR(m.toValue(middlePixel), middle, 1e-9 * std::abs(middle) + 1e-15);
    }
}

TEST(HitTestPixelMap, ValuesAndPixelsRoundTrip) {
    for (const auto& [name, m] : kMaps) {
        SCOPED_TRACE(name);
        // Pixels inside the axis and well beyond both ends.
        const double span = m.pixelAtUpper - m.pixelAtLower;
        // Fractions below 0 and above 1 put the pixel outside the axis, so the map must
        // extrapolate, not clamp, for the pixel to come back.
        for (double f : {-0.75, -0.01, 0.0, 0.3, 0.5, 0.999, 1.0, 1.6}) {
            const double pixel = m.pixelAtLower + f * span;
            const double value = m.toValue(pixel);
            EXPECT_NEAR(m.toPixel(value), pixel, 1e-7) << "fraction " << f;
        }
        for (double f : {0.0, 0.125, 0.5, 0.9, 1.0, 1.3}) {
            // On the negative log axis upper / lower is 1e-4, a positive number, so every
            // generated value keeps the sign of lower and stays showable.
            const double value = m.logarithmic ? m.lower * std::pow(m.upper / m.lower, f)
                                               : m.lower + f * (m.upper - m.lower);
            EXPECT_NEAR(m.toValue(m.toPixel(value)), value, 1e-9 * std::abs(value) + 1e-15);
        }
    }
}

TEST(HitTestPixelMap, UnshowableValuesHaveNoPixel) {
    // A logarithmic map has no pixel for zero, for values of the other sign or for NaN. A range
    // whose lower equals its upper has no scale, and an axis with no pixel span cannot give a
    // value. Each of these comes back as NaN rather than a number.
    const PixelMap log{1.0, 100.0, 0.0, 500.0, true};
    EXPECT_TRUE(std::isnan(log.toPixel(0.0)));
    EXPECT_TRUE(std::isnan(log.toPixel(-3.0)));
    EXPECT_TRUE(std::isnan(log.toPixel(std::nan(""))));
    const PixelMap negativeLog{-100.0, -1.0, 0.0, 500.0, true};
    EXPECT_TRUE(std::isnan(negativeLog.toPixel(2.0)));
    const PixelMap flatRange{3.0, 3.0, 0.0, 500.0, false};
    EXPECT_TRUE(std::isnan(flatRange.toPixel(3.0)));
    const PixelMap noPixels{0.0, 1.0, 40.0, 40.0, false};
    EXPECT_TRUE(std::isnan(noPixels.toValue(40.0)));
}

namespace {

// 0..10 on 0..1000 px across, 0..100 on 500..0 px up: key 1 is 100 px, value 1 is 5 px.
const PixelMap kX{0.0, 10.0, 0.0, 1000.0, false};
const PixelMap kY{0.0, 100.0, 500.0, 0.0, false};

// One hand-made probe: the points, the probe pixel and tolerance, and the expected index, which is
// -1 when nothing is within reach.
struct PointCase {
    const char* what;
    std::vector<double> keys;
    std::vector<double> values;
    double px, py, tolerance;
    int expected;
};

}  // namespace

TEST(HitTestPointUnderPixel, Cases) {
    const std::vector<double> keys{1.0, 2.0, 3.0, 4.0};
    const std::vector<double> values{10.0, 20.0, 30.0, 40.0};
    // On kX/kY these points sit at (100, 450), (200, 400), (300, 350) and (400, 300) px. For
    // example, (162, 419) is about 42.5 px from point 1 and 69.3 px from point 0, so with
    // tolerance 80 both qualify and the nearer wins. In the duplicate-X case, (201, 60) is about
    // 10 px from index 3 at (200, 50).
    const PointCase cases[] = {
        {"exactly on a point", keys, values, 300.0, 350.0, 5.0, 2},
        {"within the tolerance diagonally", keys, values, 202.0, 402.0, 5.0, 1},
        {"at the tolerance", keys, values, 103.0, 454.0, 5.0, 0},
        {"just beyond the tolerance", keys, values, 103.0, 454.01, 5.0, -1},
        {"between points, nearer to the right one", keys, values, 162.0, 419.0, 80.0, 1},
        {"between points, nearer to the left one", keys, values, 138.0, 431.0, 80.0, 0},
        {"between points, both too far", keys, values, 150.0, 425.0, 10.0, -1},
        {"left of the data", keys, values, 20.0, 450.0, 8.0, -1},
        {"right of the data", keys, values, 990.0, 300.0, 8.0, -1},
        {"right X, wrong Y", keys, values, 200.0, 100.0, 8.0, -1},
        {"empty series", {}, {}, 100.0, 450.0, 50.0, -1},
        {"single point", {5.0}, {50.0}, 501.0, 249.0, 3.0, 0},
        {"zero tolerance on the point", keys, values, 400.0, 300.0, 0.0, 3},
        {"duplicate X: the nearer value wins",
         {1.0, 2.0, 2.0, 2.0, 3.0},
         {10.0, 0.0, 50.0, 90.0, 10.0},
         201.0,
         60.0,
         20.0,
         3},
        {"duplicate points: the first wins",
         {1.0, 2.0, 2.0, 3.0},
         {10.0, 20.0, 20.0, 30.0},
         200.0,
         400.0,
         2.0,
         1},
        {"NaN value is never hit", {1.0, 2.0}, {std::nan(""), 20.0}, 100.0, 450.0, 4.0, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The binary search for rising keys and the full scan must agree with each other and
        // with the brute force reference.
        const int reference = NearestByScan(c.keys, c.values, kX, kY, c.px, c.py, c.tolerance);
        // The reference is checked against the table first, so a wrong expectation is told apart
        // from a wrong search.
        EXPECT_EQ(reference, c.expected);
        EXPECT_EQ(PointUnderPixel(c.keys, c.values, kX, kY, c.px, c.py, c.tolerance, true),
                  c.expected);
        EXPECT_EQ(PointUnderPixel(c.keys, c.values, kX, kY, c.px, c.py, c.tolerance, false),
                  c.expected);
    }
}

TEST(HitTestPointUnderPixel, LoopOfNonRisingKeys) {
    // A circle run forwards and then backwards over the same points, then its centre: keys go
    // up and down, so only the full scan is valid.
    std::vector<double> keys, values;
    // 72 steps of 5 degrees on an ellipse with 400 and 200 px radii put neighbouring points about
    // 17 to 35 px apart. A 3 px tolerance can therefore reach only a point and its second-lap
    // copy.
    const int n = 72;
    for (int i = 0; i < n; ++i) {
        const double t = 2.0 * std::numbers::pi * i / n;
        keys.push_back(5.0 + 4.0 * std::sin(t));
        values.push_back(50.0 + 40.0 * std::cos(t));
    }
    // Index 2n - 1 - i repeats point i, so each circle point exists twice, and its copy has the
    // higher index.
    for (int i = n - 1; i >= 0; --i) {
        keys.push_back(keys[i]);
        values.push_back(values[i]);
    }
    // The centre, at index 2n = 144, exists only once.
    keys.push_back(5.0);
    values.push_back(50.0);
    for (int i : {0, 9, 18, 40, 70, 2 * n}) {
        SCOPED_TRACE(i);
        // Probing 1 px right and 1 px up is about 1.41 px from the point and from its copy alike,
        // so only the tie rule picks the index.
        const double px = kX.toPixel(keys[i]) + 1.0;
        const double py = kY.toPixel(values[i]) - 1.0;
        // Both laps pass through the same places; the first lap wins.
        const int expected = i == 2 * n ? i : i % n;
        EXPECT_EQ(PointUnderPixel(keys, values, kX, kY, px, py, 3.0, false), expected);
    }
    // Pixel (700, 250) is 200 px right of the centre, inside the loop and well over 5 px from
    // every circle point, so nothing is hit.
    EXPECT_EQ(PointUnderPixel(keys, values, kX, kY, kX.toPixel(7.0), kY.toPixel(50.0), 5.0, false),
              -1);
}

TEST(HitTestPointUnderPixel, BinarySearchMatchesFullScanOnAllAxisKinds) {
    std::mt19937 random(20240331);
    for (const auto& [name, xMap] : kMaps) {
        SCOPED_TRACE(name);
        // Rising keys with runs of duplicates, spread a little beyond the axis range.
        std::vector<double> keys, values;
        // On logarithmic axes keys are drawn evenly in the log of the magnitude and turned back
        // with exp and the sign of lower, so they spread evenly over the pixels. The 10% margin
        // places some keys past the axis ends.
        const double a = xMap.logarithmic ? std::log(std::abs(xMap.lower)) : xMap.lower;
        const double b = xMap.logarithmic ? std::log(std::abs(xMap.upper)) : xMap.upper;
        const double margin = 0.1 * std::abs(b - a);
        std::uniform_real_distribution<double> position(std::min(a, b) - margin,
                                                        std::max(a, b) + margin);
        std::uniform_real_distribution<double> value(0.0, 100.0);
        for (int i = 0; i < 3000; ++i) {
            double p = position(random);
            if (xMap.logarithmic) p = std::copysign(std::exp(p), xMap.lower);
            // Every seventh draw is written three times at one key with independent values, giving
            // runs of equal keys for the binary search to step through.
            const int copies = i % 7 == 0 ? 3 : 1;
            for (int c = 0; c < copies; ++c) {
                keys.push_back(p);
                values.push_back(value(random));
            }
        }
        // Only the keys are sorted. The values stay in draw order, which still pairs each key with
        // a random value.
        std::sort(keys.begin(), keys.end());
        std::uniform_real_distribution<double> pixelX(
            std::min(xMap.pixelAtLower, xMap.pixelAtUpper) - 20.0,
            std::max(xMap.pixelAtLower, xMap.pixelAtUpper) + 20.0);
        // kY shows 0..100 on 500..0 px, so this covers all values with 10 px beyond each edge.
        std::uniform_real_distribution<double> pixelY(-10.0, 510.0);
        int hits = 0;
        for (int probe = 0; probe < 400; ++probe) {
            const double px = pixelX(random);
            const double py = pixelY(random);
            const int expected = NearestByScan(keys, values, xMap, kY, px, py, 6.0);
            // ASSERT stops at the first mismatch and prints the probe, instead of repeating the
            // failure for every later probe.
            ASSERT_EQ(PointUnderPixel(keys, values, xMap, kY, px, py, 6.0, true), expected)
                << "pixel " << px << ", " << py;
            hits += expected >= 0;
        }
        EXPECT_GT(hits, 40);  // the probes must actually find points
    }
}

TEST(HitTestPointUnderPixel, KeyBucketsOfFallingKeysFindWhatTheFullScanFinds) {
    // Keys that go up and down, with repeated points (equally near: the lowest index wins) and
    // points without a key, on every kind of axis.
    std::mt19937 random(20261213);
    for (const auto& [name, xMap] : kMaps) {
        SCOPED_TRACE(name);
        std::vector<double> keys, values;
        const double a = xMap.logarithmic ? std::log(std::abs(xMap.lower)) : xMap.lower;
        const double b = xMap.logarithmic ? std::log(std::abs(xMap.upper)) : xMap.upper;
        std::uniform_real_distribution<double> position(std::min(a, b), std::max(a, b));
        std::uniform_real_distribution<double> value(0.0, 100.0);
        for (int i = 0; i < 3000; ++i) {
            double p = position(random);
            if (xMap.logarithmic) p = std::copysign(std::exp(p), xMap.lower);
            // Every 97th key, the first included, is NaN: a point without a key, which neither
            // search may return.
            if (i % 97 == 0) p = std::numeric_limits<double>::quiet_NaN();
            keys.push_back(p);
            values.push_back(value(random));
            if (i % 11 == 0) {  // the same point again, later
                keys.push_back(keys.back());
                values.push_back(values.back());
            }
        }
        const auto keyAt = [&keys](std::size_t i) { return keys[i]; };
        const auto valueAt = [&values](std::size_t i) { return values[i]; };
        // The buckets are built once from the keys alone and then serve all 400 probes, which read
        // through the same accessors.
        const KeyBuckets order = MakeKeyBuckets(keys.size(), keyAt);
        std::uniform_real_distribution<double> pixelX(
            std::min(xMap.pixelAtLower, xMap.pixelAtUpper) - 20.0,
            std::max(xMap.pixelAtLower, xMap.pixelAtUpper) + 20.0);
        std::uniform_real_distribution<double> pixelY(-10.0, 510.0);
        int hits = 0;
        for (int probe = 0; probe < 400; ++probe) {
            const double px = pixelX(random);
            const double py = pixelY(random);
            // Here the full scan, not NearestByScan, is the reference.
            const int expected = PointUnderPixel(keys, values, xMap, kY, px, py, 6.0, false);
            ASSERT_EQ(PointUnderPixelBucketed(order, keyAt, valueAt, xMap, kY, px, py, 6.0),
                      expected)
                << "pixel " << px << ", " << py;
            hits += expected >= 0;
        }
        EXPECT_GT(hits, 40);
        // A point given twice is found at its first index.
        std::size_t j = 0;
        // Indices 0 and 1 hold a NaN pair, which the isnan test passes over. The pair written for
        // i = 11, at indices 12 and 13, ensures that the loop stops inside the vector.
        while (std::isnan(keys[j]) || keys[j] != keys[j + 1])
            ++j;
        // Probing exactly at that point puts both copies 0 px away, so only the tie rule decides,
        // and it must pick j.
        EXPECT_EQ(PointUnderPixelBucketed(order, keyAt, valueAt, xMap, kY, xMap.toPixel(keys[j]),
                                          kY.toPixel(values[j]), 6.0),
                  static_cast<int>(j));
    }
}

TEST(HitTestPointUnderPixel, RisingKeysReadOnlyTheWindow) {
    // 100000 keys over 1000 px, 100 keys a pixel: a 3 px tolerance reads the ~600 keys of its
    // window and a binary search, never the whole curve.
    const std::size_t n = 100'000;
    std::size_t reads = 0;
    // Counts every key read, so the test can bound how much of the curve the search touches.
    auto keyAt = [&](std::size_t i) {
        ++reads;
        // Key i lies at pixel 1000 i / n = i / 100 on kX, which gives 100 keys a pixel.
        return 10.0 * static_cast<double>(i) / static_cast<double>(n);
    };
    // Values cycle through 0..99. Value 0 sits at pixel 500 on kY and value 1 at 495, 5 px away,
    // so within 3 px only multiples of 100 can be hit. Index 50000 lies exactly under the probe.
    auto valueAt = [](std::size_t i) { return static_cast<double>(i % 100); };
    const int hit = PointUnderPixel(n, keyAt, valueAt, kX, kY, 500.0, kY.toPixel(0.0), 3.0, true);
    ASSERT_GE(hit, 0);
    EXPECT_EQ(valueAt(static_cast<std::size_t>(hit)), 0.0);
    EXPECT_NEAR(kX.toPixel(keyAt(static_cast<std::size_t>(hit))), 500.0, 3.0);
    // A ±3 px window holds about 600 keys, and the binary search and the one read on the line
    // above add a few more. A full scan would read all 100000.
    EXPECT_LT(reads, 1000u);
}

TEST(HitTestVisibleIndex, Cases) {
    const std::vector<double> keys{1.0, 2.0, 2.0, 2.0, 5.0, 8.0, 8.0};
    struct Case {
        double from, to;
        int first, last;
    };
    // Both ends are inclusive, and the range may come either way round. The first index has the
    // first key not below the smaller end, and the last index has the last key not above the
    // larger end. Both are -1 when no key lies between the ends, as for 3..4, where the next key
    // is 5.
    const Case cases[] = {
        {0.0, 10.0, 0, 6},    // everything
        {2.0, 5.0, 1, 4},     // ends on keys, duplicates included at the start
        {1.5, 7.9, 1, 4},     // ends between keys
        {5.0, 2.0, 1, 4},     // range given backwards
        {8.0, 9.0, 5, 6},     // duplicates at the end
        {2.0, 2.0, 1, 3},     // a single key with duplicates
        {3.0, 4.0, -1, -1},   // a gap between keys
        {-5.0, 0.5, -1, -1},  // before all
        {9.0, 12.0, -1, -1},  // after all
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.from << " .. " << c.to);
        EXPECT_EQ(FirstVisibleIndex(keys, c.from, c.to), c.first);
        EXPECT_EQ(LastVisibleIndex(keys, c.from, c.to), c.last);
    }
    // An empty series has no index to give, whatever the range.
    EXPECT_EQ(FirstVisibleIndex(std::vector<double>{}, 0.0, 1.0), -1);
    EXPECT_EQ(LastVisibleIndex(std::vector<double>{}, 0.0, 1.0), -1);
}
