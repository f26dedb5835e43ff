#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

namespace plotwise {

// The three axes of a chart: X at the bottom, Y1 on the left, Y2 on the right.
enum class AxisId { Bottom, Left, Right };

// Axis arithmetic of the main chart: zoom, scroll, range picking, the "iM" fit, axis titles
// and the limits on increments and ticks. No chart here: the window feeds values in.
struct AxisRange {
    double minimum = 0;
    double maximum = 0;
    double size() const { return maximum - minimum; }
    bool operator==(const AxisRange&) const = default;
};

// Ctrl + wheel: a twentieth of the range in or out (the keys Ctrl + numeric-pad plus and minus:
// two fifteenths); the value v under the pointer keeps its place. A range of zero size is
// returned unchanged.
inline constexpr double kWheelZoomStep = 1.0 / 20;
inline constexpr double kKeyZoomStep = 2.0 / 15;
AxisRange ZoomAtPointer(AxisRange r, double v, bool zoomIn, double step = kWheelZoomStep);

// A click on an axis scroll bar: d is the change of its position. One step (|d| <= 1) moves the
// range by a tenth of its size, a page by half of it.
AxisRange ScrollAxisRange(AxisRange r, int d);

// The limit scroll bars of the axis settings window: the full data range is spread over a fixed
// integer scale, whatever the size of the values (no overflow at 1e9, no single step at 1e-6).
inline constexpr int kLimitScrollSteps = 100000;
int LimitScrollPosition(double value, AxisRange full);
double LimitScrollValue(int position, AxisRange full);

// Two right clicks on an axis choose its range. The count is shared by the three axes: the
// second click completes the pick on whichever axis it hits.
class AxisRangePick {
public:
    // Returns the range after the second click; nothing after the first.
    std::optional<AxisRange> click(double value);
    int count() const { return count_; }
    double firstValue() const { return first_; }
    void reset() { count_ = 0; }

private:
    int count_ = 0;
    double first_ = 0;
};

// What the "iM" fit needs of a curve: its shown state, axis and points (X rising).
struct FitCurve {
    bool shown = false;
    bool rightAxis = false;
    std::size_t count = 0;
    std::function<double(std::size_t)> x;
    std::function<double(std::size_t)> y;
};

// IntelligentScale: the Y range of the shown curves on one side within the bottom range. Each
// curve's window is found by its own X; empty curves and curves with no point in the window are
// skipped; nothing when no curve qualifies (the axis then stays as it is).
std::optional<AxisRange> IntelligentRange(const std::vector<FitCurve>& curves, AxisRange bottom,
                                          bool rightAxis);

// BuildAxisTitles: each curve has its column (0 = none), its side and shown state.
struct TitleCurve {
    int column = 0;
    bool rightAxis = false;
    bool shown = false;
};
struct AxisTitleTexts {
    QString left;   // "Teplota,Tlak" (the edit text); the axis gets it + two line breaks
    QString right;  // the right axis and its edit
};
AxisTitleTexts BuildAxisTitles(const std::array<TitleCurve, 16>& curves,
                               const QStringList& columnNames);  // names: index = column

// An axis title as the chart shows it: the bottom title starts with a line break and the left one
// ends with two, which keeps them clear of the tick labels; the right one has none. The edits
// show the text without them.
QString PaddedAxisTitle(AxisId axis, const QString& text);
// An axis title typed into its edit: ";" starts a new line; then padded as above.
QString AxisTitleFromEdit(AxisId axis, const QString& text);

// The values format of the left and right axes: "#,##0." + N "#" for N decimals (1 … 6), and
// the number of decimals a format text gives.
QString ValuesFormat(int decimals);
int DecimalsOfFormat(const QString& format);
// A tick label by the values format: groups of thousands, at most N decimals, decimal comma.
QString FormatAxisValue(double value, int decimals);
// The decimals labels get: the format's, or more when the ticks are closer than its last
// decimal (0,0005 apart with 3 decimals), so that neighbouring labels never read the same.
int LabelDecimals(int formatDecimals, double tickStep);

// Limits that keep a typed increment or minor tick count from asking for millions of ticks.
inline constexpr int kMaxAxisLabels = 500;
inline constexpr int kMaxMinorTicks = 100;
// The step the axis uses for a desired increment: 0 (automatic) for an increment <= 0 or not
// finite, and never so small that the range would get more than kMaxAxisLabels labels.
double EffectiveIncrement(double increment, AxisRange r);
// Minor ticks between two labels: negative counts become 0, large ones kMaxMinorTicks.
int ClampMinorTicks(int count);

// The shown point count of the zoom status: the distance between the first indices whose X
// exceeds the bottom minimum and maximum on a curve (1 at least; the last index if none).
std::size_t ShownPointCount(std::size_t count, const std::function<double(std::size_t)>& x,
                            AxisRange bottom);

}  // namespace plotwise
