/*
 * For each of the read's curves, moves the points, source lines and date-time flag into its chart
 * series, sets the legend title, and shows the series only when a Y column is assigned to it. The
 * bottom axis becomes a date axis when any shown curve with points has date-time X. It then titles
 * both axes and fits the automatic ranges. It leaves the read's point arrays empty, so one read
 * can be put on the chart once.
 */
#include "graph/ui/CurvesOnChart.h"

#include "graph/CurveStyleModel.h"
#include "graph/chart/ChartAdapter.h"

namespace plotwise {

// Separator '-' gives year first, '/' gives day first with slashes, and any other character gives
// day first with dots; the time always goes on a second line.
QString DateAxisFormat(const DateFormatState& f) {
    return f.separator == '-'   ? QStringLiteral("yyyy-MM-dd\nhh:mm:ss")
           : f.separator == '/' ? QStringLiteral("dd/MM/yyyy\nhh:mm:ss")
                                : QStringLiteral("dd.MM.yyyy\nhh:mm:ss");
}

CurveTitles PutCurvesOnChart(ChartAdapter& chart, ReadResult& r, const CurveAssignment& a,
                             bool bothFilesNamed,
                             std::array<LargeVector<std::uint32_t>, kCurveCount>* sourceLines) {
    CurveTitles titles = SetCurveTitles(a, r.columnNames);
    MarkCurveSources(titles, a, bothFilesNamed);
    bool dateTime = false;
    // k counts curves from 1, matching CurveSeries and the legend; i is the same curve's
    // zero-based index into the read's arrays.
    for (int k = 1; k <= kCurveCount; ++k) {
        const auto i = static_cast<std::size_t>(k - 1);
        const int slot = CurveSeries(k);
        CurveResult& curve = r.curves[i];
        const bool used = a.yColumn[i] > 0;
        // Once one shown curve with points has date-time X, the whole bottom axis is a date axis;
        // an empty or unassigned curve never switches it on.
        dateTime = dateTime || (used && curve.dateTime && !curve.points.empty());
        // The chart holds the points now.
        chart.setPoints(slot, std::move(curve.points), curve.keysRise, curve.bounds,
                        std::move(curve.blockBounds));
        // Resets the moved-from vector, so the read's curve ends in a defined empty state.
        curve.points = {};
        chart.setDateTimeX(slot, curve.dateTime);
        if (sourceLines) (*sourceLines)[i] = std::move(curve.sourceLines);
        chart.setTitle(slot, titles.legend[i]);
        chart.setActive(slot, used);
        chart.setShowInLegend(slot, used);
    }
    chart.setDateTimeAxis(AxisId::Bottom, dateTime, DateAxisFormat(r.context.dateFormat));
    // A time of 24 hours or more turned X into the data order: the first X column names it.
    const int xColumn = r.xSwitchedToDataOrder || r.pointLabelSeen ? r.firstXColumn : a.xColumn;
    // A column number of 0 or less has no name, so the title falls back to the data-order caption
    // "pořadí dat".
    titles.xTitle =
        xColumn > 0 ? r.columnNames[0].value(xColumn - 1) : QStringLiteral("pořadí dat");
    chart.setAxisTitle(AxisId::Bottom, PaddedAxisTitle(AxisId::Bottom, titles.xTitle));
    chart.setAxisTitle(AxisId::Left, PaddedAxisTitle(AxisId::Left, titles.defaultYTitle));
    // Comes after every series and the date axis are set, so the fitted ranges cover all shown
    // points.
    chart.fitAutomaticAxes();
    return titles;
}

}  // namespace plotwise
