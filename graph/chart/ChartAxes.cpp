/*
 * Implements ChartAdapter's axis operations by forwarding to the chart library's axis objects,
 * reached through axis(id), while looks_ keeps the settings the adapter reads back itself: log
 * scale, date-time format, increment, minor ticks, decimals, separation, position and colours.
 * Each setter that affects ticks ends in applyTicker, which builds a new ticker from the whole
 * AxisLook, so earlier settings are carried into it. Ranges follow automatic_: setRange makes an
 * axis manual, while setAutomatic and setAllAutomatic refit through fitAutomaticAxes, which merges
 * the ranges of the active series drawn against each automatic axis.
 */
#include "base/ui/ColourToQt.h"
#include "graph/chart/ChartAdapter.h"
#include "graph/chart/ChartShapes.h"
#include "graph/chart/ChartSlot.h"
#include "graph/chart/ChartWidget.h"
#include "graph/chart/DayTicker.h"
#include "graph/chart/StepTicker.h"

#include <algorithm>
#include <cmath>

// The axes of the chart: ranges, scales, tickers, positions, grids and label fonts.
namespace plotwise {

double ChartAdapter::pixelToValue(AxisId id, double pixel) const {
    return axis(id)->pixelToCoord(pixel);
}
double ChartAdapter::valueToPixel(AxisId id, double value) const {
    return axis(id)->coordToPixel(value);
}
void ChartAdapter::setAutomatic(AxisId id, bool on) {
    automatic_[static_cast<int>(id)] = on;
    // Turning automatic on refits every automatic axis at once, not just this one; turning it off
    // keeps the current range.
    if (on) fitAutomaticAxes();
}
void ChartAdapter::setAllAutomatic() {
    for (bool& a : automatic_)
        a = true;
    fitAutomaticAxes();
}
bool ChartAdapter::automatic(AxisId id) const {
    return automatic_[static_cast<int>(id)];
}
void ChartAdapter::setRange(AxisId id, double minimum, double maximum) {
    // A range set by hand makes the axis manual, so a later fitAutomaticAxes leaves it as set.
    automatic_[static_cast<int>(id)] = false;
    axis(id)->setRange(minimum, maximum);
}
double ChartAdapter::minimum(AxisId id) const {
    return axis(id)->range().lower;
}
double ChartAdapter::maximum(AxisId id) const {
    return axis(id)->range().upper;
}
void ChartAdapter::setLogarithmic(AxisId id, bool on) {
    looks_[static_cast<int>(id)].log = on;
    axis(id)->setScaleType(on ? QCPAxis::stLogarithmic : QCPAxis::stLinear);
    // The ticker is rebuilt because a log axis takes a LogTicker instead of a StepTicker.
    applyTicker(id);
}
bool ChartAdapter::logarithmic(AxisId id) const {
    return looks_[static_cast<int>(id)].log;
}
void ChartAdapter::setInverted(AxisId id, bool on) {
    // The reversal is kept only on the library axis, and inverted reads it back from there.
    axis(id)->setRangeReversed(on);
}
bool ChartAdapter::inverted(AxisId id) const {
    return axis(id)->rangeReversed();
}
void ChartAdapter::setAxisVisible(AxisId id, bool on) {
    axis(id)->setVisible(on);
}
bool ChartAdapter::axisVisible(AxisId id) const {
    return axis(id)->visible();
}
void ChartAdapter::setAxisTitle(AxisId id, const QString& title) {
    axis(id)->setLabel(title);
}
QString ChartAdapter::axisTitle(AxisId id) const {
    return axis(id)->label();
}

void ChartAdapter::setDateTimeAxis(AxisId id, bool on, const QString& format) {
    AxisLook& look = looks_[static_cast<int>(id)];
    look.dateTime = on;
    look.dateFormat = format;
    // With an empty format the DayTicker keeps its own date-time format.
    applyTicker(id);
}
bool ChartAdapter::dateTimeAxis(AxisId id) const {
    return looks_[static_cast<int>(id)].dateTime;
}

void ChartAdapter::applyTicker(AxisId id) {
    const AxisLook& look = looks_[static_cast<int>(id)];
    QCPAxis* a = axis(id);
    QSharedPointer<QCPAxisTicker> ticker;
    // Date-time wins over log: when both are set a DayTicker is used, and the step, minor and
    // decimals settings are not applied.
    if (look.dateTime) {
        auto t = QSharedPointer<DayTicker>::create();
        if (!look.dateFormat.isEmpty()) t->setDateTimeFormat(look.dateFormat);
        ticker = t;
    } else if (look.log) {
        auto t = QSharedPointer<LogTicker>::create();
        // The log ticker takes at most 9 sub-ticks between decades, whatever minor count is
        // stored.
        t->setSubTickCount(std::clamp(look.minor, 0, 9));
        t->setDecimals(look.decimals);
        ticker = t;
    } else {
        auto t = QSharedPointer<StepTicker>::create();
        // A step of 0 leaves the increment automatic.
        t->setStep(look.step);
        t->setMinorTicks(look.minor);
        t->setDecimals(look.decimals);
        ticker = t;
    }
    // Labels separation: more space between labels gives fewer of them.
    const int base = id == AxisId::Bottom ? 5 : 6;
    // Worked numbers: separation 0 gives 5 ticks on Bottom and 6 elsewhere; 100 gives lround(2.5)
    // = 3 on Bottom and 3 elsewhere; 500 gives lround(0.83) = 1, raised to the floor of 2.
    ticker->setTickCount(
        std::max(2, static_cast<int>(std::lround(base * 100.0 / (100.0 + look.separation)))));
    a->setTicker(ticker);
}

void ChartAdapter::setIncrement(AxisId id, double step) {
    looks_[static_cast<int>(id)].step = step;
    applyTicker(id);
}
double ChartAdapter::increment(AxisId id) const {
    return looks_[static_cast<int>(id)].step;
}
void ChartAdapter::setMinorTicks(AxisId id, int count) {
    looks_[static_cast<int>(id)].minor = ClampMinorTicks(count);
    applyTicker(id);
}
int ChartAdapter::minorTicks(AxisId id) const {
    return looks_[static_cast<int>(id)].minor;
}
void ChartAdapter::setDecimals(AxisId id, int decimals) {
    // The decimals are kept within 1 to 6 before the ticker is rebuilt.
    looks_[static_cast<int>(id)].decimals = std::clamp(decimals, 1, 6);
    applyTicker(id);
}
int ChartAdapter::decimals(AxisId id) const {
    return looks_[static_cast<int>(id)].decimals;
}
void ChartAdapter::setLabelSeparation(AxisId id, int percent) {
    looks_[static_cast<int>(id)].separation = std::clamp(percent, 0, 500);
    applyTicker(id);
}
int ChartAdapter::labelSeparation(AxisId id) const {
    return looks_[static_cast<int>(id)].separation;
}
void ChartAdapter::setPositionPercent(AxisId id, int percent) {
    looks_[static_cast<int>(id)].position = std::clamp(percent, 0, 100);
    // applyPositions reapplies Bottom and Left only, whichever axis was changed.
    applyPositions();
}
int ChartAdapter::positionPercent(AxisId id) const {
    return looks_[static_cast<int>(id)].position;
}

// An axis moved into the chart keeps the margin it had: its padding grows by what its offset
// takes away, so the plot does not jump.
void ChartAdapter::applyPositions() {
    const QRect rect = chart_->axisRect()->rect();
    for (AxisId id : {AxisId::Bottom, AxisId::Left}) {
        AxisLook& look = looks_[static_cast<int>(id)];
        QCPAxis* a = axis(id);
        // The padding is captured once (−1 means not yet), so repeated calls do not add earlier
        // shifts into the base.
        if (look.basePadding < 0) look.basePadding = a->padding();
        // Bottom moves up by a share of the plot height, Left right by a share of its width.
        const int size = id == AxisId::Bottom ? rect.height() : rect.width();
        // For example a height of 400 at 25 percent gives a shift of 100: offset −100, padding
        // base + 100.
        const int shift = static_cast<int>(std::lround(size * look.position / 100.0));
        a->setOffset(-shift);
        a->setPadding(look.basePadding + shift);
    }
}

void ChartAdapter::setGridVisible(AxisId id, bool on) {
    axis(id)->grid()->setVisible(on);
}
bool ChartAdapter::gridVisible(AxisId id) const {
    return axis(id)->grid()->visible();
}
void ChartAdapter::setGridColour(AxisId id, std::uint32_t colour) {
    looks_[static_cast<int>(id)].grid = colour;
    // The existing pen is copied so its width and style survive the colour change.
    QPen pen = axis(id)->grid()->pen();
    pen.setColor(ToQColor(colour));
    axis(id)->grid()->setPen(pen);
}
std::uint32_t ChartAdapter::gridColour(AxisId id) const {
    return looks_[static_cast<int>(id)].grid;
}
void ChartAdapter::setLabelFont(AxisId id, const QFont& font, std::uint32_t colour) {
    // The colour is stored so labelColour can return the same value that was set.
    looks_[static_cast<int>(id)].labelColour = colour;
    axis(id)->setTickLabelFont(font);
    axis(id)->setTickLabelColor(ToQColor(colour));
}
QFont ChartAdapter::labelFont(AxisId id) const {
    return axis(id)->tickLabelFont();
}
std::uint32_t ChartAdapter::labelColour(AxisId id) const {
    return looks_[static_cast<int>(id)].labelColour;
}
void ChartAdapter::setAxisTitleFont(AxisId id, const QFont& font, std::uint32_t colour) {
    looks_[static_cast<int>(id)].titleColour = colour;
    axis(id)->setLabelFont(font);
    axis(id)->setLabelColor(ToQColor(colour));
}
QFont ChartAdapter::axisTitleFont(AxisId id) const {
    return axis(id)->labelFont();
}
std::uint32_t ChartAdapter::axisTitleColour(AxisId id) const {
    return looks_[static_cast<int>(id)].titleColour;
}
void ChartAdapter::setAxisLineColour(AxisId id, std::uint32_t colour) {
    QPen pen = axis(id)->basePen();
    pen.setColor(ToQColor(colour));
    axis(id)->setBasePen(pen);
}

void ChartAdapter::fitAutomaticAxes() {
    for (AxisId id : {AxisId::Bottom, AxisId::Left, AxisId::Right}) {
        if (!automatic_[static_cast<int>(id)]) continue;
        QCPAxis* a = axis(id);
        bool found = false;
        QCPRange range;
        for (const auto& s : slots_) {
            // Series without a plottable, inactive, left out of automatic ranges, or empty add
            // nothing.
            if (!s->plottable || !s->active || !s->inAutomaticRange || s->count() == 0) continue;
            QCPAxis* own =
                id == AxisId::Bottom ? s->plottable->keyAxis() : s->plottable->valueAxis();
            if (own != a) continue;
            bool ok = false;
            QCPRange r = id == AxisId::Bottom ? s->plottable->getKeyRange(ok) : s->valueRangeOf(ok);
            if (!ok) continue;
            if (s->kind == SeriesKind::Area || s->kind == SeriesKind::Bar) {
                // Including zero turns values 3 to 8 into a range of 0 to 8.
                if (id != AxisId::Bottom) r.expand(0.0);  // areas and bars stand on zero
            }
            if (!found) {
                range = r;
                found = true;
            } else {
                range.expand(r);
            }
        }
        // An axis with no matching series keeps its current range.
        if (!found) continue;
        // A flat range is widened by one each way: all values 5 give 4 to 6.
        if (range.size() == 0) range = QCPRange(range.lower - 1, range.upper + 1);
        if (id != AxisId::Bottom) {
            // Value axes get a 2 percent margin each side (0 to 100 becomes −2 to 102); Bottom
            // gets none, so curves reach the plot edges.
            const double margin = range.size() * 0.02;
            range = QCPRange(range.lower - margin, range.upper + margin);
        }
        a->setRange(range);
    }
}

}  // namespace plotwise
