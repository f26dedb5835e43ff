#pragma once

#include <QString>
#include <cmath>
#include <cstddef>
#include <optional>

// The difference measurement: two points placed on curves, their texts and the distances dx and
// dy between them, and the searches that move a point along its curve.
namespace plotwise {

struct DiffPoint {
    bool set = false;
    int curve = 0;  // 1 … 16; 17 for the math result
    double x = 0, y = 0;
    bool rightAxis = false;
    bool dateTimeX = false;
    QString xText;       // as shown: the readout's X, or the found point's X
    QString yText;       // as shown: three decimals from a click, the general form after a search
    QString axisName;    // the bottom axis title's tail
    QString curveTitle;  // the curve's title without blanks
};

// "name = X" and "title = Y", the two lines of a point's memo.
QString MemoText(const DiffPoint& p);

// dx = |X2 − X1| and dy = |Y2 − Y1|; nothing while either point is unset.
struct Differences {
    double dx = 0, dy = 0;
};
std::optional<Differences> ComputeDifferences(const DiffPoint& a, const DiffPoint& b);

// A day count split into days, hours, minutes and seconds, rounded to the millisecond first so
// a gap of one hour never reads as 0h59m59s.
struct DaySplit {
    long long days = 0;
    int hours = 0, minutes = 0, seconds = 0;
};
DaySplit SplitDays(double days);

// "dx = " + dx + "   dy = " + dy. Numbers in 8 characters with three decimals, unless that
// shows 0 for a difference that is not 0: then in the general form. Date-time dx as "0d 1h30m0s".
QString DifferenceLine(double dx, double dy, bool dateTimeX);

enum class SearchMode {
    GlobalMax,      // "Přejdi na Ymax"
    GlobalMin,      // "Přejdi na Ymin"
    NextMax,        // "Přejdi na další Ymax"
    NextMin,        // "Přejdi na další Ymin"
    FirstYAtLeast,  // "Nastav hodnotu Y  >="
    FirstYAtMost,   // "Nastav hodnotu Y  <="
    FirstXAtLeast,  // "Nastav hodnotu X"
};

// The point a search moves to on a curve of `count` points read through keyAt(i) and
// valueAt(i), or −1 when none qualifies. The searches that go on from the marker start at the
// first point right of markerX; `v` is the typed value of the last three modes. No copy of the
// curve is made.
template <class KeyAt, class ValueAt>
long long FindPoint(std::size_t count, const KeyAt& keyAt, const ValueAt& valueAt, SearchMode mode,
                    double markerX, double v) {
    constexpr double kLimit = 9999999999.0;
    const auto n = static_cast<long long>(count);
    auto start = [&] {
        long long i = 0;
        while (i < n && !(keyAt(static_cast<std::size_t>(i)) > markerX))
            ++i;
        return i;
    };
    auto y = [&](long long i) { return valueAt(static_cast<std::size_t>(i)); };
    switch (mode) {
        case SearchMode::GlobalMax:
        case SearchMode::GlobalMin: {
            const bool max = mode == SearchMode::GlobalMax;
            long long best = -1;
            double bestY = max ? -kLimit : kLimit;
            for (long long i = 0; i < n; ++i) {
                const double yi = y(i);
                if (max ? yi > bestY : yi < bestY) {
                    best = i;
                    bestY = yi;
                }
            }
            return best;
        }
        case SearchMode::NextMax:
        case SearchMode::NextMin: {
            const bool max = mode == SearchMode::NextMax;
            long long i = start();
            if (i >= n) return -1;
            // Past the slope that leads away, then along the one that leads there.
            while (i + 1 < n && (max ? y(i) >= y(i + 1) : y(i) <= y(i + 1)))
                ++i;
            while (i + 1 < n && (max ? y(i) <= y(i + 1) : y(i) >= y(i + 1)))
                ++i;
            return i;
        }
        case SearchMode::FirstYAtLeast:
        case SearchMode::FirstYAtMost:
            for (long long i = start(); i < n; ++i) {
                if (mode == SearchMode::FirstYAtLeast ? y(i) >= v : y(i) <= v) return i;
            }
            return -1;
        case SearchMode::FirstXAtLeast:
            for (long long i = 0; i < n; ++i) {
                if (keyAt(static_cast<std::size_t>(i)) >= v) return i;
            }
            return -1;
    }
    return -1;
}

}  // namespace plotwise
