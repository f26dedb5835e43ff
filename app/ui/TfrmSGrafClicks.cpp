// The main window's clicks on the chart: what a press on the curves does by its buttons and keys
// (graph/ClickActions.h decides, this file runs it), the view history behind "zpět", the X shift
// and scale dialogs with the re-read of the curves, the jump to a point's data line, and the
// difference measurement's two points. A press is handled with our own hit test; dialogs open
// after the press has been handled, and the chart is drawn again only when something changed.

#include "app/ui/TfrmSGraf.h"
#include "base/ConversionError.h"
#include "base/Messages.h"
#include "base/NumberText.h"
#include "base/ui/BusyRun.h"
#include "calc/ui/TfrmMatematika.h"
#include "data/DataMessages.h"
#include "data/DataTable.h"
#include "data/ui/DataGrid.h"
#include "graph/chart/ChartAdapter.h"
#include "graph/chart/ChartWidget.h"
#include "graph/reading/GraphTexts.h"
#include "graph/ui/CurveTab.h"
#include "graph/ui/CurvesOnChart.h"
#include "graph/ui/GraphPage.h"
#include "graph/ui/TfrmDelta.h"
#include "graph/ui/TfrmOsaNastav.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <cmath>

namespace plotwise {

namespace {

// p == 2 maps to index 1, and every other p to index 0, in each lookup below.
constexpr int kDifferenceSlots[2] = {46, 53};  // Series47 (point 1), Series54 (point 2)
// The wait after a curve click before Timer2 turns chart zooming back on.
constexpr int kZoomBackMs = 1200;

// The series of a curve of the click rules: Y1 … Y16, or the math module's result.
int SeriesOfCurve(int k) {
    // The result curve maps to the math module's series slot. Every other k maps through
    // CurveSeries.
    return k == kResultCurve ? TfrmSGraf::kMathResultSlot : CurveSeries(k);
}

// Folds the pressed button and the modifier keys into one bit set for the click rules. Ctrl with
// the right button gives kHeldRight | kHeldCtrl. Any other button adds no button bit.
unsigned HeldOf(Qt::MouseButton button, Qt::KeyboardModifiers keys) {
    unsigned held = 0;
    if (button == Qt::LeftButton) held |= kHeldLeft;
    if (button == Qt::RightButton) held |= kHeldRight;
    if (button == Qt::MiddleButton) held |= kHeldMiddle;
    if (keys & Qt::ShiftModifier) held |= kHeldShift;
    if (keys & Qt::ControlModifier) held |= kHeldCtrl;
    if (keys & Qt::AltModifier) held |= kHeldAlt;
    return held;
}

}  // namespace

// Sets up press, double click, undo, the zoom timer, the text prompt and the difference window.
// The marker series take their colours from frmDelta, so frmDelta is created before them.
void TfrmSGraf::ConnectClicks() {
    ChartWidget* chart = graphPage_->Chart1;
    connect(chart, &ChartWidget::pressed, this,
            [this](QPointF at, Qt::MouseButton button, Qt::KeyboardModifiers keys) {
                Chart1Press(at, button, keys);
            });
    connect(chart, &ChartWidget::doubleClicked, this,
            [this](QPointF at, Qt::MouseButton button, Qt::KeyboardModifiers) {
                // Only a left double click acts. Other buttons are ignored.
                if (button == Qt::LeftButton) Chart1DblClick(at);
            });
    connect(graphPage_->vhbZpet, &QToolButton::clicked, this, [this] { vhbZpetClick(); });
    // Ctrl+Z runs the same undo step as the back button.
    AddKey("UndoViewCtrlZ", QKeySequence(Qt::CTRL | Qt::Key_Z), [this] { vhbZpetClick(); });
    graphPage_->vhbZpet->setStyleSheet(
        QStringLiteral("QToolButton:hover:enabled { background: rgb(128, 255, 128); }"));

    // Single shot: each start restarts the wait, so zooming returns kZoomBackMs after the last
    // click's plan has run.
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setSingleShot(true);
    Timer2->setInterval(kZoomBackMs);
    connect(Timer2, &QTimer::timeout, this, [this] {
        // The axis window keeps zooming off while it is open.
        graphPage_->Chart1->setZoomEnabled(!frmOsaNastav || !frmOsaNastav->isVisible());
    });

    // The prompt is a replaceable hook and is set only when none is installed. Cancel gives
    // nullopt, and OK gives the edited text.
    if (!askText) {
        askText = [this](const QString& caption, const QString& prompt,
                         const QString& text) -> std::optional<QString> {
            QInputDialog dialog(this);
            dialog.setWindowTitle(caption);
            dialog.setLabelText(prompt);
            dialog.setTextValue(text);
            // Wide enough for the caption, which names the curve (the dialog is as wide as
            // its field).
            if (auto* field = dialog.findChild<QLineEdit*>()) {
                field->setMinimumWidth(
                    std::max(240, dialog.fontMetrics().horizontalAdvance(caption) + 120));
            }
            if (dialog.exec() != QDialog::Accepted) return std::nullopt;
            return dialog.textValue();
        };
    }

    // The difference window and its two cross markers.
    frmDelta = new TfrmDelta(this);
    // Each marker is a point series that stays out of the automatic range, so a marker never
    // stretches the axes. It stays out of the legend and is drawn on the overlay. It is inactive
    // until its point is set.
    for (int p : {1, 2}) {
        const int slot = kDifferenceSlots[p - 1];
        chart_->setKind(slot, SeriesKind::Point);
        chart_->setPointerStyle(slot, 7);  // ×
        chart_->setPointerSize(slot, 5);   // 11 pixels
        chart_->setPointerPenWidth(slot, 2);
        chart_->setColour(slot, frmDelta->colour(p));
        chart_->setPointerOutline(slot, frmDelta->colour(p));
        chart_->setInAutomaticRange(slot, false);
        chart_->setShowInLegend(slot, false);
        chart_->setOnOverlay(slot, true);
        chart_->setActive(slot, false);
    }
    // The visibility check keeps the toggle from showing or hiding the window again when the
    // window's own shown or hidden signal set the button.
    connect(graphPage_->sbucurve, &QToolButton::toggled, this, [this](bool on) {
        if (on != frmDelta->isVisible()) frmDelta->setVisible(on);
    });
    // When the window shows, each marker becomes active only if its point is set. Only the overlay
    // is drawn again.
    connect(frmDelta, &TfrmDelta::shown, this, [this] {
        graphPage_->sbucurve->setChecked(true);
        for (int p : {1, 2})
            chart_->setActive(kDifferenceSlots[p - 1], differencePoint(p).set);
        chart_->replotOverlay();
    });
    connect(frmDelta, &TfrmDelta::hidden, this, [this] {
        graphPage_->sbucurve->setChecked(false);
        for (int slot : kDifferenceSlots)
            chart_->setActive(slot, false);
        chart_->replotOverlay();
    });
    // Any p other than 2 recolours point 1's marker.
    connect(frmDelta, &TfrmDelta::colourChanged, this, [this](int p, std::uint32_t colour) {
        const int slot = kDifferenceSlots[p == 2 ? 1 : 0];
        chart_->setColour(slot, colour);
        chart_->setPointerOutline(slot, colour);
        chart_->replotOverlay();
    });
    connect(frmDelta, &TfrmDelta::searchRequested, this,
            [this](int p, SearchMode mode) { MoveDifferencePoint(p, mode); });
}

// ---------------------------------------------------------------------------------------------
// Presses

// What the keys type on the window, for the difference points ("1" or "+", "2" or "ě"): the
// chart's own key presses are seen by the event filter, fields keep theirs.
void TfrmSGraf::keyPressEvent(QKeyEvent* event) {
    // Keeps the last printable text typed. Chart1Press passes it to the click rules, and
    // SetDifferencePoint clears it once a point is set. The event still goes on to QMainWindow.
    if (!event->text().isEmpty() && event->text().at(0).isPrint()) lastTypedChar_ = event->text();
    QMainWindow::keyPressEvent(event);
}

// Updates the readout and saves the view on a left press, then asks the click rules what to do.
// The plan runs later on the event loop.
void TfrmSGraf::Chart1Press(QPointF pixel, Qt::MouseButton button, Qt::KeyboardModifiers keys) {
    // The readout of the press itself: the difference points and the bubble take its point, and
    // the click acts on the curves it found under the mouse.
    if (!readoutFrozen_) UpdateReadout(pixel, keys, button, false);
    // While the readout is frozen, hovered_ is not refreshed, so the hit test runs here. Otherwise
    // UpdateReadout has just filled hovered_.
    const std::array<int, kCurveCount> hovered = readoutFrozen_ ? HoveredPoints(pixel) : hovered_;
    // Every left press saves all three axes' ranges before a zoom or a click step can change them,
    // even when no curve is hit, so vhbZpetClick can return to them.
    if (button == Qt::LeftButton) {
        viewHistory_.push({chart_->minimum(AxisId::Bottom), chart_->maximum(AxisId::Bottom),
                           chart_->minimum(AxisId::Left), chart_->maximum(AxisId::Left),
                           chart_->minimum(AxisId::Right), chart_->maximum(AxisId::Right)});
        graphPage_->vhbZpet->setEnabled(true);
        graphPage_->lback->setEnabled(true);
    }

    pressButton_ = button;
    ClickContext c;
    c.held = HeldOf(button, keys);
    c.annotation = AnnotationAt(pixel, false);
    for (std::size_t i = 0; i < hovered.size(); ++i)
        c.hovered[i] = hovered[i] >= 0;
    c.resultHovered = chart_->active(kMathResultSlot) &&
                      chart_->pointUnderPixel(kMathResultSlot, pixel.x(), pixel.y()) >= 0;
    c.lastTypedChar = lastTypedChar_;
    // The window's pressed panels count only while the window is visible. Otherwise both stay
    // false.
    if (frmDelta && frmDelta->isVisible()) {
        c.panB1 = frmDelta->pressedPanel() == 1;
        c.panB2 = frmDelta->pressedPanel() == 2;
    }
    c.bubbleOnClick = bubbleOnClick_;
    c.filterK = curveFilterK_;
    // When this is not a click on a curve, nothing is claimed and the chart handles the press
    // itself, for example as a zoom.
    if (!IsSeriesClick(c)) return;

    // A press on a curve starts no zoom rectangle; zooming comes back with Timer2.
    graphPage_->Chart1->claimPress();
    graphPage_->Chart1->setZoomEnabled(false);
    // The plan, the hovered points and the pixel are copied into the lambda, so the deferred run
    // acts on this press even if the readout changes meanwhile.
    const std::vector<ClickAction> plan = PlanSeriesClick(c);
    // Dialogs open once the press has been handled.
    QTimer::singleShot(0, this,
                       [this, plan, hovered, pixel] { RunClickPlan(plan, hovered, pixel); });
}

// Runs the steps in the plan's order and only notes whether to draw or to re-read. A re-read
// replaces the plain redraw, since RebuildCurves draws itself. Timer2 then brings zooming back.
void TfrmSGraf::RunClickPlan(const std::vector<ClickAction>& plan,
                             const std::array<int, kCurveCount>& hovered, QPointF pixel) {
    bool redraw = false;
    bool rebuild = false;
    // A k outside 1 … kCurveCount, such as the result curve, gives -1, so the steps that need a
    // point skip it.
    const auto pointOf = [&hovered](int k) {
        return k >= 1 && k <= kCurveCount ? hovered[CurveIndex(k)] : -1;
    };
    for (const ClickAction& a : plan) {
        const int k = a.curve;
        switch (a.step) {
            case ClickStep::AxisSide:
                // Clicks the tab's check box for the curve, so the box's own handler runs as it
                // would for a user's click.
                graphPage_->TabSheet11->chbxCSY[CurveIndex(k)]->click();
                redraw = true;
                break;
            case ClickStep::DifferencePoint1:
            case ClickStep::DifferencePoint2:
                if (pointOf(k) >= 0) {
                    // Point 1 or 2 is set only when the curve has a point under the mouse.
                    SetDifferencePoint(a.step == ClickStep::DifferencePoint1 ? 1 : 2, k, pointOf(k),
                                       pixel);
                }
                break;
            case ClickStep::Hide:
                chart_->setActive(CurveSeries(k), false);
                redraw = true;
                break;
            case ClickStep::Bubble:
                UpdateReadout(pixel, Qt::NoModifier, Qt::LeftButton, true);
                break;
            case ClickStep::XShift:
                // The dialog is offered the pressed pixel's value on the bottom axis as the X to
                // move from.
                ShiftCurve(k, chart_->pixelToValue(AxisId::Bottom, pixel.x()));
                break;
            case ClickStep::JumpToDataRow:
                if (pointOf(k) >= 0) JumpToDataRow(k, pointOf(k));
                break;
            case ClickStep::TogglePoints:
                if (k == kResultCurve) {
                    chart_->setPointerVisible(kMathResultSlot,
                                              !chart_->pointerVisible(kMathResultSlot));
                } else {
                    curveStyles_.setPointsShown(k, !curveStyles_.curve(k).pointsShown);
                }
                redraw = true;
                break;
            case ClickStep::Scale:
                // OR-ing keeps one re-read at the end even when several Scale steps, or only an
                // earlier one, changed a factor.
                rebuild = AskCurveScale(k) || rebuild;
                break;
            case ClickStep::Select:
                SelectClickedCurve(k);
                break;
            case ClickStep::Mark:
                if (pointOf(k) >= 0) MarkPoint(k, pointOf(k), pixel);
                break;
            case ClickStep::AnnotationDrag:
                BeginAnnotationDrag(k, pixel);
                break;
            case ClickStep::ValueBeforeFilter:
                // Only a filtered curve has a value before filtering.
                if (curveFilterK_[CurveIndex(k)] != 0 && pointOf(k) >= 0) {
                    ShowValueBeforeFilter(k, pointOf(k));
                }
                break;
        }
    }
    if (rebuild) {
        RebuildCurves();
    } else if (redraw) {
        chart_->replot();
    }
    Timer2->start();
}

// Selects curve k in the curve tab and labels it with its current caption.
void TfrmSGraf::SelectClickedCurve(int k) {
    CurveTab* tab = graphPage_->TabSheet11;
    tab->selectCurve(k);
    tab->Label5->setText(SelectedCurveLabel(k, tab->curveCaption(k)));
}

// pop gives nothing when the history is empty; the ranges then stay, and both back controls are
// disabled.
void TfrmSGraf::vhbZpetClick() {
    if (const std::optional<ViewLimits> v = viewHistory_.pop()) {
        chart_->setRange(AxisId::Bottom, v->bottomMin, v->bottomMax);
        chart_->setRange(AxisId::Left, v->leftMin, v->leftMax);
        chart_->setRange(AxisId::Right, v->rightMin, v->rightMax);
        chart_->replot();
    }
    // The back controls stay enabled only while saved views remain.
    const bool more = viewHistory_.depth() > 0;
    graphPage_->vhbZpet->setEnabled(more);
    graphPage_->lback->setEnabled(more);
}

// A double click opens an annotation's settings, or else picks a from/to point for the math
// module.
void TfrmSGraf::Chart1DblClick(QPointF pixel) {
    // A label's or an arrow's settings.
    if (const int a = AnnotationAt(pixel, true); a > 0) {
        OpenAnnotationSettings(a);
        return;
    }
    // The math module's from/to points on the first curve under the mouse.
    const std::array<int, kCurveCount> hovered = HoveredPoints(pixel);
    // k becomes the lowest-numbered curve with a point under the mouse. If there is none, nothing
    // happens.
    int k = 1;
    while (k <= kCurveCount && hovered[CurveIndex(k)] < 0)
        ++k;
    if (k > kCurveCount) return;
    const int index = hovered[CurveIndex(k)];
    const int slot = CurveSeries(k);
    const double x = chart_->xAt(slot, static_cast<std::size_t>(index));
    // The line slot is chosen by the number of points picked before this click, so the first pick
    // uses kPickLineSlots[0] and the second uses the next slot.
    const int line = kPickLineSlots[mathRangePick_.count()];
    // The position is passed 1-based: index 0 is passed as 1. A range comes back only once the
    // pair is complete.
    const std::optional<RangePickPoints::Range> range = mathRangePick_.click(index + 1);
    // A vertical line at the point's X, spanning the left axis's current range. It stays out of
    // the automatic range.
    chart_->setLine(line, x, chart_->minimum(AxisId::Left), x, chart_->maximum(AxisId::Left));
    chart_->setInAutomaticRange(line, false);
    chart_->setActive(line, true);
    chart_->replot();
    // The completed pair goes to the math module together with the curve it was picked on.
    if (range) frmMatematika->SetPickedRange(range->from, range->to, k);
}

// ---------------------------------------------------------------------------------------------
// Scale and X shift

bool TfrmSGraf::FactorsApply(int k) {
    // BuildGraph copies this flag per curve from the last read. A false flag shows the notice and
    // declines the factor.
    if (factorsApplied_[CurveIndex(k)]) return true;
    // The space rule reads the file as it stands: a factor would be stored and never used.
    ShowMessage(QMessageBox::Information,
                QStringLiteral("Křivka Y%1 se čte z údajů oddělených mezerami; násobící konstanta "
                               "ani posunutí se na ni nepoužijí.")
                    .arg(k),
                QStringLiteral("Informace"));
    return false;
}

// Returns true only when a new, different number was accepted, which makes RunClickPlan re-read.
// readoutFrozen_ stays set while the prompt is open, so BuildGraph and the readout leave the
// curves alone.
bool TfrmSGraf::AskCurveScale(int k) {
    if (!FactorsApply(k)) return false;
    readoutFrozen_ = true;
    double& m = curveMultiplier_[CurveIndex(k)];
    const std::optional<QString> answer =
        askText(ScaleDialogCaption(graphPage_->TabSheet11->curveCaption(k)),
                QStringLiteral("Násobící konstanta (1-default):"), FloatToStr(m));
    readoutFrozen_ = false;
    if (!answer) return false;
    try {
        const double v = StrToFloat(answer->trimmed());
        // Typing the same value again gives no re-read.
        if (v == m) return false;
        m = v;
        return true;
    } catch (const ConversionError& e) {
        ShowError(e.message(), Msg(MsgId::ErrorCaption, state_.languageCode));
        return false;
    }
}

// A date axis asks for a date text; otherwise the prompt shows the X position and offers "0". "0"
// is always read as a number, even on a date axis.
void TfrmSGraf::ShiftCurve(int k, double x0) {
    if (!FactorsApply(k)) return;
    const bool dateTime = chart_->dateTimeAxis(AxisId::Bottom);
    const QString back = QStringLiteral("posunout na (0...original):");
    const std::optional<QString> answer =
        dateTime ? askText(QStringLiteral("Posunutí křivky "), back,
                           DateTimeText(x0, parseContext_.dateFormat))
                 : askText(QStringLiteral("Posunutí křivky "),
                           QStringLiteral("pozice X:") + FormatFixed(x0, 7, 3) + u'\n' + back,
                           QStringLiteral("0"));
    if (!answer) return;
    const QString text = answer->trimmed();
    double to = 0;
    try {
        if (!dateTime || text == u"0") {
            to = StrToFloat(text);
        } else if (const std::optional<double> days =
                       DateTimeToDays(parseContext_.dateFormat, QStringView(text))) {
            to = *days;
        } else {
            throw ConversionError(QStringLiteral("'%1' is not a valid date and time").arg(text));
        }
    } catch (const ConversionError& e) {
        ShowError(e.message(), Msg(MsgId::ErrorCaption, state_.languageCode));
        return;
    }
    double& offset = curveXOffset_[CurveIndex(k)];
    const double old = offset;
    // NewXOffset derives the offset from the old offset, x0 and the target. If the re-read fails,
    // the old offset is restored so the stored offset matches the curves shown.
    offset = NewXOffset(old, x0, to);
    if (offset != old && !RebuildCurves()) offset = old;
}

// The data files read again for the given assignment, busy; nothing when the read failed (the
// reason is shown), Esc stopped it or another long run is going on.
std::optional<ReadResult> TfrmSGraf::ReadAgain(const CurveAssignment& a) {
    // The busy window closes before any error box shows.
    ReadResult result;
    {
        BusyRun busy(state_, frmPracuji, StatusPanel[2], isVisible());
        if (!busy.started()) return std::nullopt;
        ReadRequest request = CurrentReadRequest(a);
        request.progress = [&busy](int lines) { return busy.keepGoing(lines); };
        result = ReadCurveData(request, parseContext_);
    }
    if (result.failedFile != 0) {
        ShowError(FileErrorText(state_.languageCode,
                                result.failedFile == 1 ? state_.fileName1 : state_.fileName2,
                                result.errorDetail),
                  Msg(MsgId::ErrorCaption, state_.languageCode));
        return std::nullopt;
    }
    // A read stopped with Esc returns nothing, even if part of the files was read.
    if (result.stopped) return std::nullopt;
    return result;
}

// Re-reads with the last built assignment and the current factors and offsets. It returns false
// with no build yet, during another long run, or when the read fails or stops.
bool TfrmSGraf::RebuildCurves() {
    if (!builtAssignment_ || state_.longRunActive) return false;
    CurveAssignment a = *builtAssignment_;
    a.multiplier = curveMultiplier_;
    a.xOffset = curveXOffset_;
    std::optional<ReadResult> read = ReadAgain(a);
    if (!read) return false;  // the curves stay as they were
    ReadResult& result = *read;
    parseContext_ = result.context;
    // Only the points change: what is shown, the titles and the user's texts stay.
    std::array<bool, kCurveCount> shown{};
    for (int k = 1; k <= kCurveCount; ++k)
        shown[CurveIndex(k)] = chart_->active(CurveSeries(k));
    const QString bottomTitle = chart_->axisTitle(AxisId::Bottom);
    const bool both = !state_.fileName1.isEmpty() && !state_.fileName2.isEmpty();
    PutCurvesOnChart(*chart_, result, a, both, &sourceLines_);
    for (int k = 1; k <= kCurveCount; ++k)
        chart_->setActive(CurveSeries(k), shown[CurveIndex(k)]);
    chart_->setAxisTitle(AxisId::Bottom, bottomTitle);
    BuildAxisTitles();
    chart_->replot();
    return true;
}

void TfrmSGraf::ConfirmMultipliers() {
    // A first multiplier of 0 counts as unset, and all multipliers become 1. Answering No to the
    // question, which defaults to Yes, resets the multipliers to ones and the offsets to zero.
    if (curveMultiplier_[0] == 0) curveMultiplier_ = MakeOnes();
    const QStringList changed = ChangedFactors(curveMultiplier_, curveXOffset_);
    if (changed.isEmpty()) return;
    const auto answer = QMessageBox::question(
        this, QStringLiteral("Násobící konstanta křivek"),
        QStringLiteral("Pozor nastaveny uživatel. měřítka. Chcete jej ponechat ?\n\n") +
            changed.join(u'\n'),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    if (answer != QMessageBox::Yes) {
        curveMultiplier_ = MakeOnes();
        curveXOffset_ = {};
    }
}

// ---------------------------------------------------------------------------------------------
// The point's data line

void TfrmSGraf::JumpToDataRow(int k, int index) {
    // Maps the point's index to its data line through the source lines of the last build. Nothing
    // happens when the index is out of range or there is no build.
    const LargeVector<std::uint32_t>& lines = curveSourceLines(k);
    if (index < 0 || static_cast<std::size_t>(index) >= lines.size() || !builtAssignment_) return;
    const int line = static_cast<int>(lines[static_cast<std::size_t>(index)]);
    // Source 2 of the built assignment means table 2; any other value means table 1.
    const int t = builtAssignment_->ySource[CurveIndex(k)] == 2 ? 2 : 1;
    const int column = builtAssignment_->yColumn[CurveIndex(k)];
    // When the line lies beyond the table's rows, the file is loaded again with fullPreview forced
    // on. The user's setting is restored afterwards.
    if (line >= table(t).rowCount()) {
        // The preview holds the first lines only: the whole file comes into the table.
        const bool full = state_.fullPreview;
        state_.fullPreview = true;
        ResetTable(t);
        OpenDataFile(t);
        state_.fullPreview = full;
    }
    PageControl1->setCurrentIndex(0);
    PageControl4->setCurrentIndex(t - 1);
    HighlightActiveTab();
    // Selects the cell at the data line in the curve's Y column, centres it, and moves the focus
    // to that table.
    QTableView* view = (t == 1 ? sgridNahled : sgridNahled2)->mainView();
    const QModelIndex cell = view->model()->index(line, column);
    view->setCurrentIndex(cell);
    view->scrollTo(cell, QAbstractItemView::PositionAtCenter);
    view->setFocus();
}

// The value the curve's own column holds on the point's own data line, read again from the
// curve's file (the filter works on the points, not on the file).
void TfrmSGraf::ShowValueBeforeFilter(int k, int index) {
    // ReadColumnAtPoints gives one value per point of the curve. A NaN value shows with the value
    // left empty, and the position is shown 1-based.
    if (!builtAssignment_) return;
    const std::optional<std::vector<double>> values =
        ReadColumnAtPoints(k, builtAssignment_->yColumn[CurveIndex(k)]);
    if (!values || index < 0 || static_cast<std::size_t>(index) >= values->size()) return;
    const double v = (*values)[static_cast<std::size_t>(index)];
    ShowMessage(QMessageBox::Information,
                QStringLiteral("Pozice: %1\nPůvodní hodnota:").arg(index + 1) +
                    (std::isnan(v) ? QString() : FloatToStr(v)),
                QStringLiteral("Informace"));
    // The message box has taken the click, so zooming comes back on the timer again.
    Timer2->start();
}

// ---------------------------------------------------------------------------------------------
// The difference measurement

void TfrmSGraf::SetDifferencePoint(int p, int k, int index, QPointF pixel) {
    // Clears the typed character so the next press does not reuse it.
    lastTypedChar_.clear();
    const int slot = SeriesOfCurve(k);
    // The index must lie within the slot's point count. Otherwise the point stays unset.
    if (index < 0 || static_cast<std::size_t>(index) >= chart_->count(slot)) return;
    DiffPoint d;
    d.set = true;
    d.curve = k;
    d.dateTimeX = chart_->dateTimeAxis(AxisId::Bottom);
    d.rightAxis = chart_->valueAxis(slot) == AxisId::Right;
    const CurvePoint shown = ReadoutValues(slot, index, pixel);
    d.x = shown.key;
    d.y = shown.value;
    const bool snap = graphPage_->sbtnX_->isChecked();
    // On a date axis the X text is a date. With snapping it is the point's full value; without
    // snapping it is the mouse position with three decimals.
    d.xText = d.dateTimeX ? DateTimeText(d.x, parseContext_.dateFormat)
                          : (snap ? FloatToStr(d.x) : FormatFixed(d.x, 8, 3).trimmed());
    d.yText = FormatFixed(d.y, 8, 3).trimmed();
    d.axisName = AxisTitleTail(chart_->axisTitle(AxisId::Bottom)).trimmed();
    // All spaces are removed from the curve's title.
    d.curveTitle = chart_->title(slot).remove(u' ');
    diffPoints_[p == 2 ? 1 : 0] = d;
    PlaceDifferenceMarker(p);
    ShowDifferenceWindow();
}

// The values the readout shows for a point under the mouse: the point's own when snapping,
// else the mouse's on the bottom axis and on the series' own axis.
CurvePoint TfrmSGraf::ReadoutValues(int slot, int index, QPointF pixel) const {
    if (graphPage_->sbtnX_->isChecked()) {
        return {chart_->xAt(slot, static_cast<std::size_t>(index)),
                chart_->yAt(slot, static_cast<std::size_t>(index))};
    }
    return {chart_->pixelToValue(AxisId::Bottom, pixel.x()),
            chart_->pixelToValue(chart_->valueAxis(slot), pixel.y())};
}

// Moves marker p to its point's position, axis side and X kind, then draws only the overlay.
void TfrmSGraf::PlaceDifferenceMarker(int p) {
    const DiffPoint& d = differencePoint(p);
    const int slot = kDifferenceSlots[p == 2 ? 1 : 0];
    // Only what changed: a new series would make the chart draw all its layers again.
    const AxisId side = d.rightAxis ? AxisId::Right : AxisId::Left;
    if (chart_->valueAxis(slot) != side) chart_->setValueAxis(slot, side);
    if (chart_->dateTimeX(slot) != d.dateTimeX) chart_->setDateTimeX(slot, d.dateTimeX);
    chart_->setPoint(slot, d.x, d.y);
    chart_->setActive(slot, d.set);
    chart_->replotOverlay();
}

void TfrmSGraf::ShowDifferenceWindow() {
    frmDelta->ShowDifferences(diffPoints_[0], diffPoints_[1]);
    frmDelta->show();
}

// Resets both points and their markers and refreshes the window when it exists. frmDelta is
// created only in ConnectClicks.
void TfrmSGraf::ClearDifferencePoints() {
    diffPoints_ = {};
    for (int slot : kDifferenceSlots) {
        chart_->clear(slot);
        chart_->setActive(slot, false);
    }
    if (frmDelta) frmDelta->ShowDifferences(diffPoints_[0], diffPoints_[1]);
}

// Moves a set point to another point of its own curve. Only the three value searches ask for a
// value; every mode also uses the point's current X.
void TfrmSGraf::MoveDifferencePoint(int p, SearchMode mode) {
    DiffPoint& d = diffPoints_[p == 2 ? 1 : 0];
    if (!d.set) return;
    double v = 0;
    if (mode == SearchMode::FirstYAtLeast || mode == SearchMode::FirstYAtMost ||
        mode == SearchMode::FirstXAtLeast) {
        const std::optional<QString> answer =
            askText(QStringLiteral("Přejdi na hodnotu"), QStringLiteral("Nastav:"), QString());
        if (!answer) return;  // Cancel: the point stays
        const QString text = answer->trimmed();
        // Only the X search on a date axis parses a date. A failed date parse falls back to a
        // number.
        const std::optional<double> days =
            mode == SearchMode::FirstXAtLeast && d.dateTimeX
                ? DateTimeToDays(parseContext_.dateFormat, QStringView(text))
                : std::nullopt;
        v = days ? *days : TryStrToFloat(text).value_or(0);  // not a number: counts as 0
    }
    const int slot = SeriesOfCurve(d.curve);
    const std::span<const CurvePoint> points = chart_->points(slot);
    // FindPoint reads the keys and values through these accessors. A negative result means no
    // match, and the point stays.
    const long long i = FindPoint(
        points.size(), [&points](std::size_t j) { return points[j].key; },
        [&points](std::size_t j) { return points[j].value; }, mode, d.x, v);
    if (i < 0) return;
    d.x = points[static_cast<std::size_t>(i)].key;
    d.y = points[static_cast<std::size_t>(i)].value;
    // After a search, both texts use FloatToStr, not the fixed three-decimal form.
    d.xText = d.dateTimeX ? DateTimeText(d.x, parseContext_.dateFormat) : FloatToStr(d.x);
    d.yText = FloatToStr(d.y);
    PlaceDifferenceMarker(p);
    ShowDifferenceWindow();
}

}  // namespace plotwise
