#pragma once

// Finding the data point under the mouse without asking the chart component: pure geometry on
// pixel coordinates, so it runs in the core and is tested without a display.
//
// A curve is read through two accessors, keyAt(i) and valueAt(i) (anything callable with an index
// that returns a double), so the same code serves the chart's own containers and plain arrays.
// The key is drawn along the X map, the value along the Y map.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

namespace plotwise {

// How the coordinates of one axis land on pixels. The axis range [lower, upper] lies between the
// pixels pixelAtLower and pixelAtUpper. A reversed axis or a vertical axis (pixels grow
// downwards) simply has pixelAtLower > pixelAtUpper; nothing else changes. A logarithmic axis
// spaces values by their ratio; its range must not contain 0 (both ends of the same sign).
// Values that cannot be shown (0 or the wrong sign on a logarithmic axis) map to NaN, as does
// everything on a range or pixel span of zero length. Pixels far beyond a logarithmic axis may
// map to 0 or infinity.
struct PixelMap {
    double lower = 0.0;
    double upper = 1.0;
    double pixelAtLower = 0.0;
    double pixelAtUpper = 1.0;
    bool logarithmic = false;

    double toPixel(double value) const {
        const double span = pixelAtUpper - pixelAtLower;
        if (logarithmic) {
            const double fraction = std::log(value / lower) / std::log(upper / lower);
            return std::isfinite(fraction) ? pixelAtLower + fraction * span : kNaN;
        }
        if (upper == lower) return kNaN;
        return pixelAtLower + (value - lower) / (upper - lower) * span;
    }

    double toValue(double pixel) const {
        const double span = pixelAtUpper - pixelAtLower;
        if (span == 0.0) return kNaN;
        const double fraction = (pixel - pixelAtLower) / span;
        if (logarithmic) return lower * std::pow(upper / lower, fraction);
        return lower + fraction * (upper - lower);
    }

private:
    static constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
};

// First index in [0, count) whose key is not below `key` (keys must not fall).
template <class KeyAt>
std::size_t LowerBound(std::size_t count, const KeyAt& keyAt, double key) {
    std::size_t first = 0;
    while (count > 0) {
        const std::size_t half = count / 2;
        if (keyAt(first + half) < key) {
            first += half + 1;
            count -= half + 1;
        } else {
            count = half;
        }
    }
    return first;
}

// First index in [0, count) whose key is above `key` (keys must not fall).
template <class KeyAt>
std::size_t UpperBound(std::size_t count, const KeyAt& keyAt, double key) {
    std::size_t first = 0;
    while (count > 0) {
        const std::size_t half = count / 2;
        if (!(key < keyAt(first + half))) {
            first += half + 1;
            count -= half + 1;
        } else {
            count = half;
        }
    }
    return first;
}

// Index of the point nearest to the pixel (px, py) whose distance is at most `tolerance` pixels,
// or -1 when there is none. Of equally near points the first one wins. Points with a key or value
// that cannot be mapped (NaN, 0 on a logarithmic axis) are never hit.
//
// keysRise: the keys never fall (duplicates allowed). Then only the points whose X pixel lies in
// [px - tolerance, px + tolerance] are looked at, found by binary search: O(log n + points in
// that window). Otherwise every point is looked at.
template <class KeyAt, class ValueAt>
int PointUnderPixel(std::size_t count, const KeyAt& keyAt, const ValueAt& valueAt,
                    const PixelMap& xMap, const PixelMap& yMap, double px, double py,
                    double tolerance, bool keysRise) {
    if (count == 0 || !(tolerance >= 0.0)) return -1;
    std::size_t first = 0;
    std::size_t last = count;  // one past the end
    if (keysRise) {
        // Widen the window by a hair so rounding in toValue() never drops a point that is exactly
        // `tolerance` away; the distance test below decides.
        const double reach = tolerance * (1.0 + 1e-9) + 1e-9;
        const double a = xMap.toValue(px - reach);
        const double b = xMap.toValue(px + reach);
        // A window end without a value (a degenerate map) leaves the whole curve to the scan.
        if (!std::isnan(a) && !std::isnan(b)) {
            first = LowerBound(count, keyAt, std::fmin(a, b));
            last = UpperBound(count, keyAt, std::fmax(a, b));
        }
    }
    int best = -1;
    double bestSquared = tolerance * tolerance;
    for (std::size_t i = first; i < last; ++i) {
        const double dx = xMap.toPixel(keyAt(i)) - px;
        const double dy = yMap.toPixel(valueAt(i)) - py;
        const double squared = dx * dx + dy * dy;
        if (squared <= bestSquared && (best < 0 || squared < bestSquared)) {
            best = static_cast<int>(i);
            bestSquared = squared;
        }
    }
    return best;
}

// For a curve whose keys fall somewhere: its point indices grouped by key into buckets of equal
// key width, about 16 points a bucket, each bucket in index order. Made once per data set in two
// passes (a counting sort: no comparison sort of millions of points), 4 bytes a point and a
// quarter byte for the buckets. Points without a finite key are left out: they are never hit.
struct KeyBuckets {
    double low = 0;
    double high = 0;
    std::vector<std::uint32_t> start;  // bucket b holds order[start[b] ... start[b + 1])
    std::vector<std::uint32_t> order;

    bool empty() const { return order.empty(); }
    std::size_t bucketCount() const { return start.empty() ? 0 : start.size() - 1; }
    // The bucket of a key, held within the buckets.
    std::size_t bucketOf(double key) const {
        const std::size_t n = bucketCount();
        if (!(high > low) || !(key > low)) return 0;
        const double f = (key - low) / (high - low) * static_cast<double>(n);
        return f >= static_cast<double>(n) ? n - 1 : static_cast<std::size_t>(f);
    }
};

template <class KeyAt>
KeyBuckets MakeKeyBuckets(std::size_t count, const KeyAt& keyAt) {
    KeyBuckets b;
    bool any = false;
    for (std::size_t i = 0; i < count; ++i) {
        const double k = keyAt(i);
        if (!std::isfinite(k)) continue;
        if (!any || k < b.low) b.low = k;
        if (!any || k > b.high) b.high = k;
        any = true;
    }
    if (!any) return b;
    const std::size_t buckets = std::max<std::size_t>(1, count / 16);
    b.start.assign(buckets + 1, 0);
    for (std::size_t i = 0; i < count; ++i) {
        const double k = keyAt(i);
        if (std::isfinite(k)) ++b.start[b.bucketOf(k) + 1];
    }
    for (std::size_t j = 1; j <= buckets; ++j)
        b.start[j] += b.start[j - 1];
    b.order.resize(b.start[buckets]);
    std::vector<std::uint32_t> next(b.start.begin(), b.start.end() - 1);
    for (std::size_t i = 0; i < count; ++i) {
        const double k = keyAt(i);
        if (std::isfinite(k)) b.order[next[b.bucketOf(k)]++] = static_cast<std::uint32_t>(i);
    }
    return b;
}

// PointUnderPixel of a curve with falling keys through its KeyBuckets: only the buckets of the X
// window are looked at; of equally near points the one with the lowest index wins, as in the
// plain scan.
template <class KeyAt, class ValueAt>
int PointUnderPixelBucketed(const KeyBuckets& buckets, const KeyAt& keyAt, const ValueAt& valueAt,
                            const PixelMap& xMap, const PixelMap& yMap, double px, double py,
                            double tolerance) {
    if (buckets.empty() || !(tolerance >= 0.0)) return -1;
    const double reach = tolerance * (1.0 + 1e-9) + 1e-9;
    const double a = xMap.toValue(px - reach);
    const double b = xMap.toValue(px + reach);
    std::size_t first = 0;
    std::size_t last = buckets.order.size();
    if (!std::isnan(a) && !std::isnan(b)) {
        if (std::fmax(a, b) < buckets.low || std::fmin(a, b) > buckets.high) return -1;
        first = buckets.start[buckets.bucketOf(std::fmin(a, b))];
        last = buckets.start[buckets.bucketOf(std::fmax(a, b)) + 1];
    }
    int best = -1;
    double bestSquared = tolerance * tolerance;
    for (std::size_t j = first; j < last; ++j) {
        const std::uint32_t i = buckets.order[j];
        const double dx = xMap.toPixel(keyAt(i)) - px;
        const double dy = yMap.toPixel(valueAt(i)) - py;
        const double squared = dx * dx + dy * dy;
        if (!(squared <= bestSquared)) continue;
        if (best < 0 || squared < bestSquared || static_cast<int>(i) < best) {
            best = static_cast<int>(i);
            bestSquared = squared;
        }
    }
    return best;
}

// The same for a curve held as two arrays (the shorter one sets the count).
int PointUnderPixel(std::span<const double> keys, std::span<const double> values,
                    const PixelMap& xMap, const PixelMap& yMap, double px, double py,
                    double tolerance, bool keysRise);

// For keys that never fall: the first / last index whose key lies in the closed range between
// `from` and `to` (in either order), or -1 when no key does. Binary search, O(log n).
template <class KeyAt>
int FirstVisibleIndex(std::size_t count, const KeyAt& keyAt, double from, double to) {
    const double low = std::fmin(from, to);
    const double high = std::fmax(from, to);
    const std::size_t i = LowerBound(count, keyAt, low);
    return i < count && keyAt(i) <= high ? static_cast<int>(i) : -1;
}

template <class KeyAt>
int LastVisibleIndex(std::size_t count, const KeyAt& keyAt, double from, double to) {
    const double low = std::fmin(from, to);
    const double high = std::fmax(from, to);
    const std::size_t end = UpperBound(count, keyAt, high);
    return end > 0 && keyAt(end - 1) >= low ? static_cast<int>(end - 1) : -1;
}

int FirstVisibleIndex(std::span<const double> keys, double from, double to);
int LastVisibleIndex(std::span<const double> keys, double from, double to);

}  // namespace plotwise
