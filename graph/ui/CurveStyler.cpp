/*
 * Keeps the chart in step with the curve style model: curve k is drawn by the series at slot
 * CurveSeries(k), and fixed auxiliary slots carry the aim cross, cursor lines, highlight line and
 * right-axis marks. The constructor subscribes to the model's change signals, so each single
 * change is pushed to the chart field by field and followed by a queued replot; ApplyAll pushes
 * every field at once. Axis side changes also settle the right axis's visibility and the
 * right-marks series, which depend on whether any curve uses the secondary axis.
 */
#include "graph/ui/CurveStyler.h"

#include "base/NamedColours.h"
#include "graph/chart/ChartAdapter.h"

namespace plotwise {

CurveStyler::CurveStyler(CurveStyleModel& model, ChartAdapter& chart, QObject* parent)
    : QObject(parent), model_(model), chart_(chart) {
    // model_ and chart_ are references, so both must outlive this object; the lambdas forward to
    // private members that apply one field and queue a replot.
    connect(&model_, &CurveStyleModel::curveChanged, this,
            [this](int k, CurveField f) { curveChanged(k, f); });
    connect(&model_, &CurveStyleModel::displayChanged, this,
            [this](DisplayField f) { displayChanged(f); });
}

void CurveStyler::ApplyAll() {
    for (int k = 1; k <= kCurveCount; ++k)
        applyCurve(k);
    // CursorLabels is left out because applyDisplay does nothing for it. Slot 15 is both the last
    // aim cross slot and the highlight slot; Highlight comes last here, so it sets that series'
    // look.
    for (DisplayField f : {DisplayField::Background, DisplayField::View3D, DisplayField::AimCross,
                           DisplayField::CursorColour, DisplayField::CursorWidth,
                           DisplayField::CursorLinesShown, DisplayField::Highlight}) {
        applyDisplay(f);
    }
    // Visibility is settled once after every curve's side is set, instead of through
    // SetCurveAxisSide for each curve, which would also reset the right axis's automatic range and
    // the marks series.
    UpdateSecondaryAxisVisibility();
    chart_.queueReplot();
}

// AreaLines is not in the list because the ChartType step already calls ApplyChartType, which
// applies the area lines setting.
void CurveStyler::applyCurve(int k) {
    for (CurveField f :
         {CurveField::Colour, CurveField::Width, CurveField::LineStyle, CurveField::ChartType,
          CurveField::PointsShown, CurveField::PointSize, CurveField::PointStyle}) {
        applyCurveField(k, f);
    }
    // The axis side alone; the right axis is settled once for all curves.
    chart_.setValueAxis(CurveSeries(k),
                        model_.curve(k).secondaryAxis ? AxisId::Right : AxisId::Left);
}

void CurveStyler::ApplyChartType(int k) {
    const int slot = CurveSeries(k);
    const CurveStyle& c = model_.curve(k);
    // The outline is turned on first, so leaving the bar kind brings back the outline that bar
    // hid; an out-of-range chart type then returns with the series kind unchanged.
    chart_.setOutlineVisible(slot, true);
    if (c.chartType < kChartNormal || c.chartType > kChartBar) return;
    // Indexed by chart type, so it must keep the order of ChartTypeTexts: for example, index 4
    // gives an area series without stairs, and index 5 gives a bar series whose outline is then
    // hidden.
    static constexpr SeriesKind kKinds[] = {SeriesKind::Line, SeriesKind::Point, SeriesKind::Line,
                                            SeriesKind::Area, SeriesKind::Area,  SeriesKind::Bar};
    const SeriesKind kind = kKinds[c.chartType];
    chart_.setKind(slot, kind);
    if (kind == SeriesKind::Line || kind == SeriesKind::Area) {
        chart_.setStairs(slot, c.chartType == kChartStairs || c.chartType == kChartStairArea);
    }
    if (kind == SeriesKind::Area) chart_.setAreaLinesVisible(slot, c.areaLines);
    if (kind == SeriesKind::Point) chart_.setPointerOutline(slot, c.colour);
    if (kind == SeriesKind::Bar) chart_.setOutlineVisible(slot, false);
}

void CurveStyler::ApplyPointStyle(int k) {
    chart_.setPointerStyle(CurveSeries(k), model_.curve(k).pointStyle);  // others: no change
}

void CurveStyler::SetCurveAxisSide(int k) {
    chart_.setValueAxis(CurveSeries(k),
                        model_.curve(k).secondaryAxis ? AxisId::Right : AxisId::Left);
    UpdateSecondaryAxisVisibility();
    // A normal start returns the right axis to automatic scaling so that it fits the new set of
    // right-axis curves; a start by a graph call keeps its range.
    if (!remoteCallStart_) chart_.setAutomatic(AxisId::Right, true);
    // The marks series is switched off and then back on only while at least one curve uses the
    // right axis.
    chart_.setActive(kRightMarksSlot, false);
    if (model_.anySecondaryAxis()) chart_.setActive(kRightMarksSlot, true);
}

void CurveStyler::UpdateSecondaryAxisVisibility() {
    chart_.setAxisVisible(AxisId::Right, model_.anySecondaryAxis());
}

void CurveStyler::applyCurveField(int k, CurveField field) {
    const int slot = CurveSeries(k);
    const CurveStyle& c = model_.curve(k);
    switch (field) {
        case CurveField::Colour:
            chart_.setColour(slot, c.colour);
            // Point outlines follow the curve colour, so both change together.
            chart_.setPointerOutline(slot, c.colour);
            break;
        case CurveField::Width:
            chart_.setLineWidth(slot, c.width);
            break;
        case CurveField::LineStyle:
            chart_.setLineStyle(slot, c.lineStyle);
            break;
        case CurveField::ChartType:
        case CurveField::AreaLines:
            ApplyChartType(k);
            break;
        case CurveField::PointsShown:
            // The outline is recoloured before the points are shown, so they appear in the current
            // curve colour.
            chart_.setPointerOutline(slot, c.colour);
            chart_.setPointerVisible(slot, c.pointsShown);
            break;
        case CurveField::PointSize:
            chart_.setPointerSize(slot, c.pointSize);
            break;
        case CurveField::PointStyle:
            ApplyPointStyle(k);
            break;
        case CurveField::SecondaryAxis:
            SetCurveAxisSide(k);
            break;
    }
}

void CurveStyler::curveChanged(int k, CurveField field) {
    applyCurveField(k, field);
    chart_.queueReplot();
}

void CurveStyler::displayChanged(DisplayField field) {
    applyDisplay(field);
    chart_.queueReplot();
}

void CurveStyler::applyDisplay(DisplayField field) {
    const DisplaySettings& d = model_.display();
    switch (field) {
        case DisplayField::Background:
            chart_.setBackgroundGradient(d.background1, d.background2);
            chart_.setLegendColour(d.background2);
            break;
        case DisplayField::View3D:
            chart_.set3D(d.view3D);
            break;
        case DisplayField::AimCross:
            for (int slot : kAimCrossSlots) {
                chart_.setColour(slot, d.aimColour);
                chart_.setLineWidth(slot, d.aimWidth);
                chart_.setLineStyle(slot, d.aimStyle);
            }
            break;
        case DisplayField::CursorColour:
            for (int slot : kCursorSlots)
                chart_.setColour(slot, d.cursorColour);
            break;
        case DisplayField::CursorWidth:
            for (int slot : kCursorSlots)
                chart_.setLineWidth(slot, d.cursorWidth);
            break;
        case DisplayField::CursorLinesShown:
            chart_.setActive(kCursorSlots[0], d.cursorLinesShown);
            chart_.setActive(kCursorSlots[1], d.cursorLinesShown);
            // The third cursor line belongs to the right axis and is shown only while that axis
            // has a title.
            chart_.setActive(kCursorSlots[2], d.cursorLinesShown && rightAxisHasTitle_);
            break;
        case DisplayField::CursorLabels:
            break;  // the cursor value labels come with the readout
        case DisplayField::Highlight:
            // The highlight colour is stored as a palette index and is turned into a colour here.
            chart_.setColour(kHighlightSlot, PaletteColour(d.highlightColourIndex));
            chart_.setLineWidth(kHighlightSlot, d.highlightWidth);
            chart_.setLineStyle(kHighlightSlot, d.highlightStyle);
            break;
    }
}

}  // namespace plotwise

// The meta-object code of this file's classes, here rather than in one file for the whole
// library: a program then links only the windows it uses.
#include "moc_CurveStyler.cpp"
