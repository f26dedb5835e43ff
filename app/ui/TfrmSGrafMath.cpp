// The main window's side of the math module: the window, the stretch of a curve it computes,
// its result series on the chart, the range picked by double clicks, the cut loaded back.

#include "app/ui/TfrmSGraf.h"
#include "calc/CalcMessages.h"
#include "calc/ui/TfrmMatematika.h"
#include "data/DataTable.h"
#include "graph/HitTest.h"
#include "graph/chart/ChartAdapter.h"
#include "graph/ui/CurveStyler.h"
#include "graph/ui/CurveTab.h"
#include "graph/ui/GraphPage.h"

#include <QAction>
#include <QDir>
#include <QToolButton>

namespace plotwise {

namespace {

// The numbers of the first and the last point of a curve within [low, high] on the bottom
// axis, counted from 1; nothing when no point lies there. Rising keys are searched.
std::optional<std::pair<int, int>> VisiblePoints(const ChartAdapter& chart, int slot, double low,
                                                 double high) {
    // Example with keys 0, 1, 2, 3 and the range [0.5, 2.5]: indices 1 and 2 lie inside, so the
    // result is the pair (2, 3).
    const std::size_t n = chart.count(slot);
    const auto keyAt = [&](std::size_t i) { return chart.xAt(slot, i); };
    int first = -1, last = -1;
    if (chart.keysRise(slot)) {
        first = FirstVisibleIndex(n, keyAt, low, high);
        last = LastVisibleIndex(n, keyAt, low, high);
    } else {
        for (std::size_t i = 0; i < n; ++i) {
            const double x = keyAt(i);
            if (x < low || x > high) continue;
            if (first < 0) first = static_cast<int>(i);
            last = static_cast<int>(i);
        }
    }
    if (first < 0) return std::nullopt;
    return std::pair{first + 1, last + 1};
}

}  // namespace

// Creates the math window and gives it its hooks: the source lines of a curve, the bottom axis
// range and the display of its result.
void TfrmSGraf::ConnectMathModule() {
    frmMatematika = new TfrmMatematika(state_, this);
    frmMatematika->sourceFor = [this](int k, int from, int to, QString& why) {
        return MathSourceFor(k, from, to, why);
    };
    frmMatematika->bottomRange = [this] {
        return std::pair{chart_->minimum(AxisId::Bottom), chart_->maximum(AxisId::Bottom)};
    };
    frmMatematika->showResult = [this](const std::vector<CurvePoint>& points, int k,
                                       const QString& name) { ShowMathResult(points, k, name); };
    connect(frmMatematika, &TfrmMatematika::shown, this, [this] { MathModuleShown(); });
    // When the window hides, the picked range is cleared and the toolbar button is released, so
    // its checked state matches the window.
    connect(frmMatematika, &TfrmMatematika::hidden, this, [this] {
        ClearRangePick();
        graphPage_->SpeedButton1->setChecked(false);
        chart_->replot();
    });
    connect(frmMatematika, &TfrmMatematika::cutWritten, this,
            [this](const QString& path, int t) { OpenCutFile(path, t); });
    connect(Matematickmodul1, &QAction::triggered, this, [this] {
        frmMatematika->showNormal();
        frmMatematika->raise();
    });
    connect(graphPage_->SpeedButton1, &QToolButton::clicked, this, [this](bool down) {
        if (down) {
            frmMatematika->showNormal();
            frmMatematika->raise();
        } else {
            frmMatematika->hide();
        }
    });
    connect(graphPage_->vhbStrih, &QToolButton::clicked, this, [this] { vhbStrihClick(); });

    // The result series is kept out of the automatic axis range and the legend, so a result never
    // rescales the axes.
    chart_->setInAutomaticRange(kMathResultSlot, false);
    chart_->setShowInLegend(kMathResultSlot, false);
}

// Works from the last built graph (`builtAssignment_`, `builtLayouts_`, `builtFiles_`), not from
// the current assignment. On failure it returns nothing and puts the reason in `why`.
std::optional<MathSource> TfrmSGraf::MathSourceFor(int k, int from, int to, QString& why) const {
    const int language = state_.languageCode;
    if (!builtAssignment_) {
        why = Msg(CalcMsg::MathNoGraph, language);
        return std::nullopt;
    }
    const CurveAssignment& a = *builtAssignment_;
    const std::size_t i = CurveIndex(k);
    if (a.yColumn[i] <= 0) {
        why = Msg(CalcMsg::MathCurveUnused, language).arg(k);
        return std::nullopt;
    }
    MathSource s;
    // A Y source of 2 reads from file 2; every other value reads from file 1.
    s.file = a.ySource[i] == 2 ? 2 : 1;
    const auto f = static_cast<std::size_t>(s.file - 1);
    const FileLayout& layout = builtLayouts_[f];
    if (layout.firstDataLine == 0 || builtFiles_[f].isEmpty()) {
        why = Msg(CalcMsg::MathNoGraph, language);
        return std::nullopt;
    }
    MathRequest& r = s.request;
    r.file = builtFiles_[f];
    r.manualSeparatorActive = state_.manualSeparatorActive;
    r.manualSeparatorText = state_.manualSeparatorText;
    r.separator = layout.separator;
    r.spaceRule = layout.spaceRule;
    r.firstDataLine = layout.firstDataLine;
    const LargeVector<std::uint32_t>& lines = sourceLines_[i];
    // `from` and `to` are point numbers; they are mapped through the curve's recorded source lines
    // to line numbers in the file.
    const LineStretch stretch =
        PickedLines(std::span(lines.data(), lines.size()), from, to, layout.firstDataLine);
    r.fromLine = stretch.from;
    r.toLine = stretch.to;
    r.curve = k;
    // X column 0 is used when X is switched. File 2 uses its own X column when one is set;
    // otherwise the shared X column is used.
    r.xColumn = builtXSwitched_                     ? 0
                : s.file == 2 && a.xColumnFile2 > 0 ? a.xColumnFile2
                                                    : a.xColumn;
    r.timeColumn = a.timeColumn;
    r.yColumn = a.yColumn[i];
    r.rowFilter = a.rowFilter;
    // The parse context is copied before BeginRead, so the window's own `parseContext_` stays
    // untouched.
    r.context = parseContext_;
    r.context.BeginRead();
    s.dateTimeX = curveDateTime_[i];
    return s;
}

void TfrmSGraf::ShowMathResult(const std::vector<CurvePoint>& points, int k, const QString& name) {
    // An empty result clears the series and replots only when something is actually shown.
    if (points.empty()) {
        // Nothing shown already (every graph empties the results): no redraw.
        if (!chart_->active(kMathResultSlot) && chart_->count(kMathResultSlot) == 0) return;
        chart_->clear(kMathResultSlot);
        chart_->setActive(kMathResultSlot, false);
        chart_->replot();
        return;
    }
    chart_->clear(kMathResultSlot);
    // Y1 … Y8 put it on their own axis; Y9 … Y16 leave it where it is.
    if (k >= 1 && k <= 8) {
        const AxisId side = curveStyles_.curve(k).secondaryAxis ? AxisId::Right : AxisId::Left;
        // The axis is reassigned only when it differs from the curve's side.
        if (chart_->valueAxis(kMathResultSlot) != side) chart_->setValueAxis(kMathResultSlot, side);
    }
    chart_->setTitle(kMathResultSlot, name);
    chart_->setPoints(kMathResultSlot, points.data(), points.size(), false);
    chart_->setActive(kMathResultSlot, true);
    chart_->replot();
}

void TfrmSGraf::MathModuleShown() {
    graphPage_->SpeedButton1->setChecked(true);
    CurveTab* tab = graphPage_->TabSheet11;
    std::array<QString, 16> captions;
    for (int k = 1; k <= kCurveCount; ++k) {
        // Only curves that have a Y column in the built assignment get a caption; the others stay
        // empty strings.
        if (builtAssignment_ && builtAssignment_->yColumn[CurveIndex(k)] > 0)
            captions[CurveIndex(k)] = tab->curveCaption(k);
    }
    frmMatematika->SetCurveCaptions(captions);
    // The shown part of the first shown curve among Y1 … Y8.
    const double low = std::min(chart_->minimum(AxisId::Bottom), chart_->maximum(AxisId::Bottom));
    const double high = std::max(chart_->minimum(AxisId::Bottom), chart_->maximum(AxisId::Bottom));
    for (int k = 1; k <= 8; ++k) {
        const int slot = CurveSeries(k);
        if (!chart_->active(slot) || chart_->count(slot) == 0) continue;
        if (const auto shown = VisiblePoints(*chart_, slot, low, high))
            frmMatematika->SetRange(shown->first, shown->second);
        // The search stops at the first active curve with points, even when none of its points is
        // visible; the range is then left as it was.
        break;
    }
    // A curve selected on the curve tab becomes the window's chosen curve.
    if (const int k = tab->selectedCurve(); k > 0) frmMatematika->ChooseCurve(k);
}

void TfrmSGraf::vhbStrihClick() {
    // The shown part of the graph into a file of its own.
    frmMatematika->hide();
    // Captions and range are refreshed before the split, as if the window had just opened.
    MathModuleShown();
    frmMatematika->bbtnSeparateClick();
    // MathModuleShown always checks the button, so it is set again here from the window's real
    // visibility.
    graphPage_->SpeedButton1->setChecked(frmMatematika->isVisible());
}

void TfrmSGraf::OpenCutFile(const QString& path, int t) {
    // The assignment taken before the reset is applied again after the cut file opens, so the
    // graph is rebuilt on the same columns.
    const Assignment kept = assignment_;
    ResetTable(t);
    (t == 1 ? state_.fileName1 : state_.fileName2) = path;
    OpenDataFile(t);
    AutoSizeColumns(t);
    SetAssignment(kept);
    BuildGraph();
    StatusPanel[3]->setText(QStringLiteral("uloženo do...") + QDir::toNativeSeparators(path));
    // The tooltip repeats the status text, so the full path can be read even when the panel cuts
    // it off.
    StatusPanel[3]->setToolTip(StatusPanel[3]->text());
}

}  // namespace plotwise
