// The main window's cursor readout: what lies under the mouse on the main chart, in the
// coordinate line and the value bubble; snapping, the all-curves mode, the aim markers and the
// F8 aim cross. The texts come from BuildReadout (graph/Readout.h); this file gathers what the
// chart knows and shows the result. Nothing here replots the curves on a mouse move: the lines
// that follow the mouse live on the chart's overlay layer.

#include "app/ui/TfrmSGraf.h"
#include "base/ui/ColourToQt.h"
#include "calc/ui/TfrmMatematika.h"
#include "data/Assignment.h"
#include "graph/AxisKeys.h"
#include "graph/GraphKeys.h"
#include "graph/HitTest.h"
#include "graph/chart/ChartAdapter.h"
#include "graph/chart/ChartWidget.h"
#include "graph/ui/CurveStyler.h"
#include "graph/ui/GraphPage.h"
#include "graph/ui/TfrmOsaNastav.h"
#include "graph/ui/TfrmZobrazeni.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QToolButton>

namespace plotwise {

namespace {

// These slot numbers are chart series slots used only for lines that follow the mouse or the F8
// key. ConnectReadout puts each one on the overlay layer and keeps it out of the automatic range
// and the legend, so drawing a line from one axis end to the other never rescales that axis.
constexpr int kVerticalLineSlot = 30;    // Series31: the all-curves mode's line
constexpr int kAimCrossVertical = 54;    // the F8 aim cross (Series14 is the math result's)
constexpr int kAimCrossHorizontal = 14;  // Series15
// The length of each aim marker in screen pixels. MoveAimMarkers turns it back into axis values,
// so a marker keeps the same on-screen length at any zoom.
constexpr int kMarkerPixels = 20;

// Status tips (type 1 … 6) in the two interface languages.
QString StatusTip(int type, int languageCode) {
    // Language code 2 gives the English text; any other code gives the Czech text.
    const bool en = languageCode == 2;
    switch (type) {
        case 1:
            return en ? QStringLiteral(
                            " TIP : [Ctrl+LeftClick]...Curve points   |   [mouse "
                            "wheel]...Curve width   |   [Ctrl+RightClick]...data "
                            "Synchronization")
                      : QStringLiteral(
                            " TIP : [Ctrl+Lklik]...zobrazení bodů | [kolečko "
                            "myši]...šířka křivky | [Ctrl+Pklik]...synchronizace dat | "
                            "[2xLevýKlik]...mat.modul pozice OD/DO | "
                            "[Ctrl+Alt+Lklik]...vypne křivku | "
                            "[Ctrl+Shift+Lklik...Hlavní/Vedlejší osa  ");
        case 2:
            return en ? QStringLiteral(" TIP : [LeftClick]...axis settings")
                      : QStringLiteral(" TIP : [Levýklik]...nastavení osy");
        case 4:
            return en ? QStringLiteral(
                            " TIP : [LeftClick]...hide/display the curve  |  "
                            "[SHIFT+LeftClick]...change of scale  |  "
                            "[RightClick]...description legend  |  "
                            "[CTRL+Midd.click]...adjustment  |  [Midd.click]...move "
                            "legend")
                      : QStringLiteral(
                            " TIP : [LevýKlik]...skryje/zobrazí křivku  |  "
                            "[SHIFT+LevýKlik]...změna měřítka  |  [PravýKlik]...popis "
                            "legendy  |  [CTRL+Stř.klik]...nastavení  |  "
                            "[Stř.klik]...posun legendy");
        case 6:
            return en ? QStringLiteral(
                            " TIP : [LeftClick]...display/hide of highlight  |   "
                            "[RightClick]...new value")
                      : QStringLiteral(
                            " TIP : [LevýKlik]...zobrazí/skryje zvýraznění  |   "
                            "[PravýKlik]...nová hodnota");
        // Types with no case here, such as the 0 that UpdateReadout sets first on each move, give
        // an empty tip. ShowStatusTip shows an empty tip as a cleared strip in the window's plain
        // colour.
        default:
            return {};
    }
}

}  // namespace

// Creates a named action owned by owner and gives it the shortcut and context. Its trigger is
// connected with this window as the context object, and the action is added to owner so the
// shortcut works while owner is shown. The action is returned for any further setup.
QAction* TfrmSGraf::AddKey(const char* name, QKeySequence sequence, std::function<void()> action,
                           QWidget* owner, Qt::ShortcutContext context) {
    if (!owner) owner = this;
    // The action's parent is owner, so it is deleted together with that widget.
    auto* a = new QAction(owner);
    a->setObjectName(QString::fromLatin1(name));
    a->setShortcut(sequence);
    a->setShortcutContext(context);
    connect(a, &QAction::triggered, this, std::move(action));
    owner->addAction(a);
    return a;
}

// Builds the coordinate line, the value bubble, the "Aktuální hodnoty" menu and the readout keys.
// It dereferences the menu found as Zobrazeni1, graphPage_, chart_, frmZobrazeni and frmOsaNastav,
// so these must exist before it runs.
void TfrmSGraf::ConnectReadout() {
    // The coordinate line above the pages, in the upper panel.
    auto* row = new QHBoxLayout(Panel3);
    row->setContentsMargins(4, 0, 4, 0);
    labSouradnice = new QLabel(Panel3);
    labSouradnice->setObjectName(QStringLiteral("labSouradnice"));
    // The Ignored horizontal policy lets a long coordinate line be cut off instead of widening the
    // upper panel.
    labSouradnice->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    row->addWidget(labSouradnice);

    // The value bubble floats on the chart; the mouse goes through it.
    labelHodnota = new QLabel(graphPage_->Chart1);
    labelHodnota->setObjectName(QStringLiteral("labelHodnota"));
    // Mouse events pass through the bubble to the chart. Without this, moving onto the bubble
    // would stop the hover readout under it.
    labelHodnota->setAttribute(Qt::WA_TransparentForMouseEvents);
    labelHodnota->setAutoFillBackground(true);
    labelHodnota->setMargin(3);
    QPalette yellow = labelHodnota->palette();
    yellow.setColor(QPalette::Window, QColor(255, 255, 0));
    labelHodnota->setPalette(yellow);
    QFont bold(QStringLiteral("DejaVu Sans"));
    bold.setPixelSize(12);
    bold.setBold(true);
    labelHodnota->setFont(bold);
    // The bubble stays hidden until UpdateReadout has bubble text to show.
    labelHodnota->hide();

    // "Zobrazit" → "Aktuální hodnoty": the bubble always, or only after a click.
    QMenu* view = menuBar()->findChild<QMenu*>(QStringLiteral("Zobrazeni1"));
    Aktulnhodnoty1 = view->addMenu(QStringLiteral("Aktuální hodnoty"));
    Aktulnhodnoty1->setObjectName(QStringLiteral("Aktulnhodnoty1"));
    rvale1 = Aktulnhodnoty1->addAction(QStringLiteral("Trvale"));
    rvale1->setObjectName(QStringLiteral("rvale1"));
    rvale1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));
    Pokliknut1 = Aktulnhodnoty1->addAction(QStringLiteral("Po kliknutí"));
    Pokliknut1->setObjectName(QStringLiteral("Pokliknut1"));
    Pokliknut1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
    // The exclusive group makes the two entries behave like radio buttons. The readout code reads
    // bubbleAlways_ and bubbleOnClick_, not the check marks. If both flags are false, neither
    // entry starts checked.
    auto* bubbleGroup = new QActionGroup(this);
    for (QAction* a : {rvale1, Pokliknut1}) {
        a->setCheckable(true);
        bubbleGroup->addAction(a);
    }
    rvale1->setChecked(bubbleAlways_);
    Pokliknut1->setChecked(!bubbleAlways_ && bubbleOnClick_);
    connect(rvale1, &QAction::triggered, this, [this] {
        // Only while the graph page shows.
        if (PageControl1->currentWidget() != graphPage_) {
            rvale1->setChecked(bubbleAlways_);
            Pokliknut1->setChecked(!bubbleAlways_ && bubbleOnClick_);
            return;
        }
        bubbleAlways_ = true;
        bubbleOnClick_ = false;
    });
    connect(Pokliknut1, &QAction::triggered, this, [this] {
        bubbleOnClick_ = true;
        bubbleAlways_ = false;
        // Hiding the bubble at once removes one left over from the permanent mode. In this mode a
        // new bubble appears only when UpdateReadout is called with bubbleNow.
        labelHodnota->hide();
    });

    // Snapping is remembered; the all-curves mode is not.
    graphPage_->sbtnX_->setChecked(settings_.boolean(keys::SnapToValues));
    // F11 toggles sbShiftValue. UpdateReadout treats this button like a held Shift and turns on
    // the all-curves mode.
    AddKey("ShowValuesF11", Qt::Key_F11, [this] { graphPage_->sbShiftValue->toggle(); });
    AddKey("AimMarkersF9", Qt::Key_F9, [this] { frmZobrazeni->CheckBox1->toggle(); });
    AddKey("AimCrossF8", Qt::Key_F8, [this] { ToggleAimCross(); });
    // click() is used here rather than toggle() because click() also emits clicked. Handlers bound
    // to that signal therefore run, just as for a mouse click on the box.
    AddKey("LabelsF10", Qt::Key_F10, [this] { frmZobrazeni->CheckBox2->click(); });
    AddKey("BuildGraphCtrlQ", QKeySequence(Qt::CTRL | Qt::Key_Q), [this] { BuildGraph(); });
    // The last typed X and Y ranges (a text field keeps Ctrl+X and Ctrl+Y for itself).
    AddKey("LastRangeCtrlY", QKeySequence(Qt::CTRL | Qt::Key_Y), [this] {
        // Applies the remembered last typed Y limits to the left axis, with the axis's fullRange
        // passed along.
        frmOsaNastav->ApplyLimitTexts(AxisId::Left, fullRange(AxisId::Left),
                                      settings_.text(keys::LastMinY),
                                      settings_.text(keys::LastMaxY));
    });
    AddKey("LastRangeCtrlX", QKeySequence(Qt::CTRL | Qt::Key_X), [this] {
        frmOsaNastav->ApplyLimitTexts(AxisId::Bottom, fullRange(AxisId::Bottom),
                                      settings_.text(keys::LastMinX),
                                      settings_.text(keys::LastMaxX));
    });
    // Esc on the chart (which takes the focus on a click): see GraphEscape. Elsewhere Esc stays
    // with the busy window, the dialogs and the fields.
    graphPage_->Chart1->setFocusPolicy(Qt::ClickFocus);

    // The lines that follow the mouse are redrawn alone.
    const int* markers = CurveStyler::kCursorSlots;
    // The code reads three cursor slots from CurveStyler. Because all six slots are on the
    // overlay, replotOverlay redraws them without replotting the curves.
    for (int slot : {markers[0], markers[1], markers[2], kVerticalLineSlot, kAimCrossVertical,
                     kAimCrossHorizontal}) {
        chart_->setOnOverlay(slot, true);
        chart_->setInAutomaticRange(slot, false);
        chart_->setShowInLegend(slot, false);
    }
}

void TfrmSGraf::Chart1MouseMove(QPointF pixel, Qt::KeyboardModifiers keys,
                                Qt::MouseButtons buttons) {
    // A label or arrow being dragged takes the move.
    if (DragAnnotation(pixel, buttons)) return;
    UpdateReadout(pixel, keys, buttons, false);
}

// For each curve k, the result at CurveIndex(k) is the index of the point under the pixel. An
// inactive curve gets -1 without being tested.
std::array<int, kCurveCount> TfrmSGraf::HoveredPoints(QPointF pixel) const {
    std::array<int, kCurveCount> hovered;
    for (int k = 1; k <= kCurveCount; ++k) {
        const int slot = CurveSeries(k);
        hovered[CurveIndex(k)] =
            chart_->active(slot) ? chart_->pointUnderPixel(slot, pixel.x(), pixel.y()) : -1;
    }
    return hovered;
}

// bubbleNow: the bubble shows also when it shows only after a click (this is the click).
void TfrmSGraf::UpdateReadout(QPointF pixel, Qt::KeyboardModifiers keys, Qt::MouseButtons buttons,
                              bool bubbleNow) {
    // Moves that arrive before ConnectReadout has created the labels are ignored.
    if (!labSouradnice) return;
    lastMouse_ = pixel;
    // In the after-click mode, a bubble that is showing hides once the mouse moves away from it.
    // In the permanent mode, the code further down rewrites or hides the bubble instead.
    if (bubbleOnClick_ && labelHodnota->isVisible()) AutoHideBubble(pixel);
    // The aim markers follow the mouse even while the readout is frozen.
    const bool markers = curveStyles_.display().cursorLinesShown;
    if (markers) MoveAimMarkers(pixel);

    // What lies under the mouse besides the curves: the legend and the axes take clicks.
    graphPage_->Chart1->unsetCursor();
    ShowStatusTip(0);
    const bool overLegend = chart_->overLegend(pixel);
    if (overLegend) {
        graphPage_->Chart1->setCursor(Qt::PointingHandCursor);
        ShowStatusTip(4);
    } else if (chart_->overAxis(pixel)) {
        graphPage_->Chart1->setCursor(Qt::PointingHandCursor);
        ShowStatusTip(2);
    }
    // While frozen, the text, the bubble and the vertical line keep their last state.
    // readoutMousePos_ is not updated either, so the F8 cross uses the position where the freeze
    // began.
    if (readoutFrozen_) {
        if (markers) chart_->replotOverlay();
        return;
    }
    readoutMousePos_ = pixel;

    ReadoutInput in;
    hovered_ = HoveredPoints(pixel);
    for (int k = 1; k <= kCurveCount; ++k) {
        ReadoutCurve& c = in.curves[static_cast<std::size_t>(k - 1)];
        const int slot = CurveSeries(k);
        c.active = chart_->active(slot);
        c.title = chart_->title(slot);
        c.rightAxis = curveStyles_.curve(k).secondaryAxis;
        c.column = ColumnNumber(assignment_.y[static_cast<std::size_t>(k - 1)].column);
        c.hovered = hovered_[CurveIndex(k)];
        c.filterK = curveFilterK_[CurveIndex(k)];
        // A curve's multiplier counts only once factors have been applied to that curve; otherwise
        // 1.0 is passed.
        c.multiplier = factorsApplied_[CurveIndex(k)] ? curveMultiplier_[CurveIndex(k)] : 1.0;
        // x and y are read only for a hovered point. For other curves they keep ReadoutCurve's
        // defaults.
        if (c.hovered >= 0) {
            c.x = chart_->xAt(slot, static_cast<std::size_t>(c.hovered));
            c.y = chart_->yAt(slot, static_cast<std::size_t>(c.hovered));
        }
    }
    // The math module's result series, hovered like a curve.
    if (frmMatematika && chart_->active(kMathResultSlot)) {
        ReadoutResultSeries& r = in.result;
        r.hovered = chart_->pointUnderPixel(kMathResultSlot, pixel.x(), pixel.y());
        if (r.hovered >= 0) {
            r.x = chart_->xAt(kMathResultSlot, static_cast<std::size_t>(r.hovered));
            r.y = chart_->yAt(kMathResultSlot, static_cast<std::size_t>(r.hovered));
            r.name = frmMatematika->resultName();
        }
    }
    in.dateTimeX = chart_->dateTimeAxis(AxisId::Bottom);
    in.snap = graphPage_->sbtnX_->isChecked();
    // Exactly Shift, and no button held.
    const Qt::KeyboardModifiers plain = keys & ~(Qt::KeypadModifier | Qt::GroupSwitchModifier);
    in.allCurves = graphPage_->sbShiftValue->isChecked() ||
                   (plain == Qt::ShiftModifier && buttons == Qt::NoButton);
    in.bubblePermanent = bubbleAlways_ || bubbleNow;
    in.overLegend = overLegend;
    in.mouseX = chart_->pixelToValue(AxisId::Bottom, pixel.x());
    in.mouseYLeft = chart_->pixelToValue(AxisId::Left, pixel.y());
    in.mouseYRight = chart_->pixelToValue(AxisId::Right, pixel.y());
    // The bottom axis minimum may be greater than its maximum, so the two are sorted before the
    // range test.
    const double low = std::min(chart_->minimum(AxisId::Bottom), chart_->maximum(AxisId::Bottom));
    const double high = std::max(chart_->minimum(AxisId::Bottom), chart_->maximum(AxisId::Bottom));
    in.mouseXInRange = in.mouseX >= low && in.mouseX <= high;
    in.bottomTitle = chart_->axisTitle(AxisId::Bottom);
    // The point number from the previous readout goes back into BuildReadout.
    in.lastPointNumber = readout_.pointNumber;
    // Gives the y value of curve k at any index. An index below 0 or at or past the curve's point
    // count gives nullopt.
    in.valueAt = [this](int k, int index) -> std::optional<double> {
        const int slot = CurveSeries(k);
        if (index < 0 || static_cast<std::size_t>(index) >= chart_->count(slot))
            return std::nullopt;
        return chart_->yAt(slot, static_cast<std::size_t>(index));
    };
    // Captures in by reference, so it is valid only during the BuildReadout call below. On keys
    // that rise, UpperBound does the search. Otherwise the loop walks from 0 to the first x above
    // mouseX: for keys 3, 1, 4 and mouseX 2 it stops at 0. An empty curve gives -1. An index past
    // the end is clamped to the last point.
    in.nearestRight = [this, &in](int k) {
        // The first point right of the mouse, or the last point when there is none.
        const int slot = CurveSeries(k);
        const std::size_t n = chart_->count(slot);
        if (n == 0) return -1;
        std::size_t i = 0;
        if (chart_->keysRise(slot)) {
            i = UpperBound(
                n, [this, slot](std::size_t j) { return chart_->xAt(slot, j); }, in.mouseX);
        } else {
            while (i < n && !(chart_->xAt(slot, i) > in.mouseX))
                ++i;
        }
        return static_cast<int>(std::min(i, n - 1));
    };
    readout_ = BuildReadout(in);

    labSouradnice->setText(readout_.coordinateLine);
    // The coordinate line takes the colour of curve colourCurve, or black when colourCurve is 0 or
    // less.
    QPalette p = labSouradnice->palette();
    p.setColor(QPalette::WindowText,
               readout_.colourCurve > 0
                   ? ToQColor(chart_->colour(CurveSeries(readout_.colourCurve)))
                   : QColor(Qt::black));
    labSouradnice->setPalette(p);
    // The cross cursor overrides the pointing hand set for the legend or an axis above.
    if (readout_.crossCursor) {
        graphPage_->Chart1->setCursor(Qt::CrossCursor);
        ShowStatusTip(1);
    }

    // The earlier state is kept so that switching the line off still triggers the overlay redraw
    // that erases it.
    const bool lineWasOn = chart_->active(kVerticalLineSlot);
    chart_->setActive(kVerticalLineSlot, readout_.verticalLine);
    if (readout_.verticalLine) {
        chart_->setLine(kVerticalLineSlot, in.mouseX, chart_->minimum(AxisId::Left), in.mouseX,
                        chart_->maximum(AxisId::Left));
    }
    // When the text is empty, only the permanent mode hides the bubble. In the after-click mode
    // the bubble is left to AutoHideBubble.
    if (!readout_.bubbleText.isEmpty()) {
        ShowBubble(pixel);
    } else if (bubbleAlways_) {
        labelHodnota->hide();
    }
    // The overlay is redrawn only when something on it moved or disappeared.
    if (markers || readout_.verticalLine || lineWasOn) chart_->replotOverlay();
}

void TfrmSGraf::ShowBubble(QPointF pixel) {
    labelHodnota->setText(readout_.bubbleText);
    QPalette p = labelHodnota->palette();
    // Unless the readout asks for black, the text takes the coordinate line's colour, which
    // UpdateReadout has just set.
    p.setColor(QPalette::WindowText, readout_.bubbleBlack
                                         ? QColor(Qt::black)
                                         : labSouradnice->palette().color(QPalette::WindowText));
    labelHodnota->setPalette(p);
    // The size is fitted first because the placement below uses the label's width and height.
    labelHodnota->adjustSize();
    // Beside the mouse, on the side with more room.
    const QPoint at = graphPage_->Chart1->mapTo(this, pixel.toPoint());
    // The window position picks the side, and the chart pixel sets the place, since the bubble's
    // parent is the chart. For example, in a window 1000 wide, a mouse at window x 300 puts the
    // bubble 10 pixels right of the mouse. At 700 it puts the bubble's right edge 10 pixels left
    // of the mouse. In the top third of the window the bubble's top sits at the mouse; lower down
    // its bottom does.
    const int x = at.x() <= width() / 2 ? static_cast<int>(pixel.x()) + 10
                                        : static_cast<int>(pixel.x()) - labelHodnota->width() - 10;
    const int y = at.y() < height() / 3 ? static_cast<int>(pixel.y())
                                        : static_cast<int>(pixel.y()) - labelHodnota->height();
    labelHodnota->move(x, y);
    labelHodnota->show();
    labelHodnota->raise();
}

// Measures from the bubble's edge nearest the mouse, which matches the side ShowBubble chose. The
// bubble hides when that edge is more than 50 pixels away horizontally, or when its vertical
// middle is more than 50 pixels away. For example, a bubble with top 100 and height 20 has its
// middle at 110, so a mouse at y 165 hides it.
void TfrmSGraf::AutoHideBubble(QPointF pixel) {
    const QRect b = labelHodnota->geometry();
    const QPoint at = graphPage_->Chart1->mapTo(this, pixel.toPoint());
    const double x = pixel.x(), y = pixel.y();
    const double middle = b.top() + b.height() / 2.0;
    const bool far = at.x() > width() / 2 ? std::abs(b.left() + b.width() - x) > 50
                                          : std::abs(b.left() - x) > 50;
    if (far || std::abs(middle - y) > 50) labelHodnota->hide();
}

void TfrmSGraf::MoveAimMarkers(QPointF pixel) {
    const auto value = [this](AxisId axis, double px) { return chart_->pixelToValue(axis, px); };
    const double bottomMin = chart_->minimum(AxisId::Bottom);
    const double bottomMax = chart_->maximum(AxisId::Bottom);
    const double leftMin = chart_->minimum(AxisId::Left);
    const double y =
        ClampToAxis(value(AxisId::Left, pixel.y()), leftMin, chart_->maximum(AxisId::Left));
    // The X bounds are sorted before clamping, because the bottom axis minimum may be greater than
    // its maximum.
    const double x = ClampToAxis(value(AxisId::Bottom, pixel.x()), std::min(bottomMin, bottomMax),
                                 std::max(bottomMin, bottomMax));
    // Twenty pixels in from each edge.
    const double bottomMinPx = chart_->valueToPixel(AxisId::Bottom, bottomMin);
    const double bottomMaxPx = chart_->valueToPixel(AxisId::Bottom, bottomMax);
    const double leftMinPx = chart_->valueToPixel(AxisId::Left, leftMin);
    const int* marker = CurveStyler::kCursorSlots;
    // A short horizontal marker at the mouse's left-axis value, running from the bottom axis
    // minimum to 20 pixels in from it.
    chart_->setLine(marker[0], bottomMin, y, value(AxisId::Bottom, bottomMinPx + kMarkerPixels), y);
    // Subtracting pixels moves up the screen, so this vertical marker rises 20 pixels from the
    // left axis minimum at the mouse's x.
    chart_->setLine(marker[1], x, leftMin, x, value(AxisId::Left, leftMinPx - kMarkerPixels));
    // The right-edge marker is drawn only while its slot is active, using the right axis's value
    // for the mouse's y.
    if (chart_->active(marker[2])) {
        const double right =
            ClampToAxis(value(AxisId::Right, pixel.y()), chart_->minimum(AxisId::Right),
                        chart_->maximum(AxisId::Right));
        chart_->setLine(marker[2], value(AxisId::Bottom, bottomMaxPx - kMarkerPixels), right,
                        bottomMax, right);
    }
}

// Flips the aim cross and activates or deactivates both slots. Switching it off clears their
// points. Switching it on draws full-width and full-height lines at readoutMousePos_.
// UpdateReadout never touches these slots, so the cross stays where it was placed.
void TfrmSGraf::ToggleAimCross() {
    aimCrossOn_ = !aimCrossOn_;
    for (int slot : {kAimCrossVertical, kAimCrossHorizontal}) {
        chart_->setActive(slot, aimCrossOn_);
        if (!aimCrossOn_) chart_->clear(slot);
    }
    if (aimCrossOn_) {
        const double x = chart_->pixelToValue(AxisId::Bottom, readoutMousePos_.x());
        const double y = chart_->pixelToValue(AxisId::Left, readoutMousePos_.y());
        chart_->setLine(kAimCrossVertical, x, chart_->minimum(AxisId::Left), x,
                        chart_->maximum(AxisId::Left));
        chart_->setLine(kAimCrossHorizontal, chart_->minimum(AxisId::Bottom), y,
                        chart_->maximum(AxisId::Bottom), y);
    }
    chart_->replotOverlay();
}

void TfrmSGraf::GraphEscape() {
    // A range pick and the aim cross end, and the curves get back their plain look (width 1,
    // points of size 4).
    ClearRangePick();
    // The toggle is called only when the cross is on, since a toggle would otherwise switch it on.
    if (aimCrossOn_) ToggleAimCross();
    for (int k = 1; k <= kCurveCount; ++k) {
        curveStyles_.setWidth(k, 1);
        curveStyles_.setPointSize(k, 4);
    }
    // A full replot is needed because widths and point sizes change the curves themselves, not
    // only the overlay.
    chart_->replot();
}

void TfrmSGraf::ShowStatusTip(int type) {
    QLabel* strip = graphPage_->sbarInfo;
    // Only once a data file is known.
    const QString tip = state_.fileName1.isEmpty() && state_.fileName2.isEmpty()
                            ? QString()
                            : StatusTip(type, state_.languageCode);
    // Returning early on unchanged text avoids resetting the palette and font on every mouse move.
    if (strip->text() == tip) return;
    QPalette p = strip->palette();
    // An empty tip takes the window's plain background; a tip takes the tooltip background colour.
    p.setColor(QPalette::Window, tip.isEmpty() ? palette().color(QPalette::Window)
                                               : palette().color(QPalette::ToolTipBase));
    p.setColor(QPalette::WindowText, Qt::black);
    strip->setPalette(p);
    QFont f = strip->font();
    f.setBold(true);
    strip->setFont(f);
    strip->setText(tip);
}

}  // namespace plotwise
