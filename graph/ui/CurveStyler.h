#pragma once

#include "graph/CurveStyleModel.h"

#include <QObject>

namespace plotwise {

class ChartAdapter;

// Keeps the main chart's series in step with the curve style model: each change of a curve's
// look or of the display settings is applied to the series at the curve's fixed position.
class CurveStyler : public QObject {
    Q_OBJECT
public:
    CurveStyler(CurveStyleModel& model, ChartAdapter& chart, QObject* parent = nullptr);

    // Everything at once (start-up, after loading settings).
    void ApplyAll();

    void ApplyChartType(int k);
    void ApplyPointStyle(int k);
    // Curve k against the right axis when its box is ticked; the right axis shows while any
    // curve uses it.
    void SetCurveAxisSide(int k);
    void UpdateSecondaryAxisVisibility();

    // A start by a graph call keeps its right axis range.
    void setRemoteCallStart(bool on) { remoteCallStart_ = on; }
    bool remoteCallStart() const { return remoteCallStart_; }
    // The right axis has a title: its cursor line may be shown.
    void setRightAxisHasTitle(bool on) { rightAxisHasTitle_ = on; }

    // Fixed positions of auxiliary series.
    static constexpr int kAimCrossSlots[3] = {13, 14, 15};  // Series14 ... Series16
    static constexpr int kHighlightSlot = 15;               // Series16
    static constexpr int kCursorSlots[3] = {33, 34, 35};    // Series34 ... Series36
    static constexpr int kRightMarksSlot = 36;              // Series37

private:
    void curveChanged(int k, CurveField field);
    void displayChanged(DisplayField field);
    void applyCurve(int k);
    void applyCurveField(int k, CurveField field);
    void applyDisplay(DisplayField field);

    CurveStyleModel& model_;
    ChartAdapter& chart_;
    bool remoteCallStart_ = false;
    bool rightAxisHasTitle_ = false;
};

}  // namespace plotwise
