// The main window's annotations of the chart: the marked points (a middle click on Y1 … Y8),
// their table "Označení" and their tails in the chart title; the highlight line at a value; the
// curve picker. The rules live in graph/Annotations.h; this file shows them.

#include "app/ui/TfrmSGraf.h"
#include "base/ConversionError.h"
#include "base/Messages.h"
#include "base/NamedColours.h"
#include "base/NumberText.h"
#include "base/ui/BusyRun.h"
#include "base/ui/ColourToQt.h"
#include "base/ui/PaletteGrid.h"
#include "data/Assignment.h"
#include "data/DataMessages.h"
#include "data/ui/DataGrid.h"
#include "graph/GraphKeys.h"
#include "graph/chart/ChartAdapter.h"
#include "graph/chart/ChartWidget.h"
#include "graph/ui/CurveStyler.h"
#include "graph/ui/CurveTab.h"
#include "graph/ui/GraphPage.h"
#include "graph/ui/TfrmDelta.h"
#include "graph/ui/TfrmKrizek.h"
#include "graph/ui/TfrmPopis.h"
#include "graph/ui/TfrmSipka.h"
#include "graph/ui/TfrmVyberKrivku.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableView>
#include <QToolButton>
#include <limits>

namespace plotwise {

namespace {

// Wires the chart window's annotations onto fixed chart series slots: marked points on two point
// series (one per value axis), a horizontal highlight line, up to four labels and arrows drawn on
// the overlay, and, for the selected curve, a value highlight and error bars. Every change to the
// marks goes through EditMarks, which first stores the current chart title in marks_, applies the
// edit and then lets ShowMarks push points, labels and title back into the chart and into the
// marks window. Labels and arrows exist only as two-point series, so their geometry is always read
// back from the chart, and a drag runs BeginAnnotationDrag, then DragAnnotation on each move, then
// EndAnnotationDrag. CaptureAnnotations and ApplyAnnotations copy the highlight, the marks and
// labels and arrows 1 and 2 to and from a ProjectState.
constexpr int kMarkSlots[2] = {20, 36};  // Series21 (main axis), Series37 (secondary axis)

// The mark list keeps the title on one line with ';' for each line break, and ShowMarks turns
// every ';' back into a break, so a semicolon typed into the title comes back as a line break.
QString TitleField(const ChartAdapter& chart) {
    return chart.titleText().replace(u'\n', u';');
}

}  // namespace

// Runs once: it creates frmKrizek, frmPopis, frmSipka and frmVyberKrivku, which the rest of this
// code uses without checking.
void TfrmSGraf::ConnectAnnotations() {
    // Side 0 is the main (left) axis, side 1 the secondary (right) one, the same split ShowMarks
    // makes with onAxis(side == 1).
    for (int side = 0; side < 2; ++side) {
        const int slot = kMarkSlots[side];
        chart_->setKind(slot, SeriesKind::Point);
        chart_->setValueAxis(slot, side == 0 ? AxisId::Left : AxisId::Right);
        chart_->setPointerStyle(slot, 6);  // +
        chart_->setPointerSize(slot, 5);
        chart_->setPointerPenWidth(slot, 2);
        chart_->setColour(slot, 0);
        chart_->setPointerOutline(slot, 0);
        // Kept out of the automatic range so that marks never widen the axes; they stay hidden
        // until ShowMarks has points for them.
        chart_->setInAutomaticRange(slot, false);
        chart_->setShowInLegend(slot, false);
        chart_->setActive(slot, false);
    }

    frmKrizek = new TfrmKrizek(this);
    // Label mode and decimals come back from the settings before the marks window is first shown.
    frmKrizek->setLabelMode(settings_.integer(keys::ValueMarkMode));
    frmKrizek->setDecimals(settings_.integer(keys::MarkWindowDecimals));
    connect(graphPage_->bbtnkrizek, &QPushButton::clicked, this, [this] {
        // The table is refilled from marks_ each time the window is opened.
        frmKrizek->ShowMarks(marks_);
        frmKrizek->show();
        frmKrizek->raise();
    });
    connect(frmKrizek, &TfrmKrizek::clearAllRequested, this, [this] { ClearAllMarks(); });
    connect(frmKrizek, &TfrmKrizek::clearLastRequested, this, [this] { ClearLastMarks(); });
    connect(frmKrizek, &TfrmKrizek::rowDeleteRequested, this,
            [this](int row) { DeleteMarkRow(row); });
    connect(frmKrizek, &TfrmKrizek::labelsChanged, this, [this] {
        settings_.setInteger(keys::ValueMarkMode, frmKrizek->labelMode());
        settings_.setInteger(keys::MarkWindowDecimals, frmKrizek->decimals());
        // The number format follows the decimals, e.g. 3 decimals give "#,##0.###".
        settings_.setText(keys::ValueMarkFormat,
                          QStringLiteral("#,##0.") + QString(frmKrizek->decimals(), u'#'));
        ShowMarks();
    });
    // The marks' window and the chart's page share one snapping switch.
    frmKrizek->sbtnX_->setChecked(graphPage_->sbtnX_->isChecked());
    connect(frmKrizek, &TfrmKrizek::snapToggled, graphPage_->sbtnX_, &QToolButton::setChecked);
    // Each switch follows the other; at start the marks window takes the page's state.
    connect(graphPage_->sbtnX_, &QToolButton::toggled, frmKrizek->sbtnX_, &QCheckBox::setChecked);

    // The highlight line.
    SetHighlightValue(settings_.text(keys::HighlightValue));
    connect(graphPage_->BitBtn4, &QToolButton::clicked, this, [this] { BitBtn4Click(); });
    connect(graphPage_->lezvryzni0, &QLineEdit::returnPressed, this, [this] { BitBtn4Click(); });
    for (QCheckBox* box : {graphPage_->chbxZvyrazni0, graphPage_->cbxHVosa}) {
        // Both boxes change only what RedrawHighlightLine reads, so a click redraws the line and
        // replots.
        connect(box, &QCheckBox::clicked, this, [this] {
            RedrawHighlightLine();
            chart_->replot();
        });
    }
    // Its tip while the mouse is over it; a right click asks for a new value, a click into the
    // value selects it.
    graphPage_->chbxZvyrazni0->installEventFilter(this);
    graphPage_->lezvryzni0->installEventFilter(this);
    // The highlight slot stays hidden and out of the legend until a value is applied with its box
    // checked.
    chart_->setActive(CurveStyler::kHighlightSlot, false);
    chart_->setShowInLegend(CurveStyler::kHighlightSlot, false);

    frmVyberKrivku = new TfrmVyberKrivku(this);
    connect(graphPage_->TabSheet11->bVK, &QToolButton::clicked, this, [this] { bVKClick(); });
    connect(frmVyberKrivku, &TfrmVyberKrivku::curveChosen, this,
            [this](int k) { SelectClickedCurve(k); });
    ConnectLabelsAndArrows();
    ConnectCurveDecorations();

    // "Zvýrazni řádek": table 1 selects whole rows.
    QMenu* view = menuBar()->findChild<QMenu*>(QStringLiteral("Zobrazeni1"));
    QAction* rows = view->addAction(QStringLiteral("Zvýrazni řádek"));
    rows->setObjectName(QStringLiteral("Zvraznidek1"));
    rows->setCheckable(true);
    rows->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F1));
    connect(rows, &QAction::toggled, this, [this](bool on) {
        // Table 1 switches between selecting whole rows and single cells; the assignment marks are
        // painted again afterwards.
        sgridNahled->mainView()->setSelectionBehavior(on ? QAbstractItemView::SelectRows
                                                         : QAbstractItemView::SelectItems);
        PaintAssignmentMarks();
    });
}

// ---------------------------------------------------------------------------------------------
// Marks

void TfrmSGraf::MarkPoint(int k, int index, QPointF pixel) {
    // A point index outside the curve's points leaves the marks unchanged.
    const int slot = CurveSeries(k);
    if (index < 0 || static_cast<std::size_t>(index) >= chart_->count(slot)) return;
    // The point itself when snapping, else exactly where the mouse is.
    const CurvePoint at = ReadoutValues(slot, index, pixel);
    // A mark records whether its curve is on the right axis, the point's coordinates and a title
    // tail built from the coordinate readout and the X axis title.
    const Mark m{chart_->valueAxis(slot) == AxisId::Right, at.key, at.value,
                 MarkTail(labSouradnice->text(), chart_->axisTitle(AxisId::Bottom))};
    EditMarks([&m](MarkList& marks) { marks.add(m); });
}

// Changes the marks and shows them; the title the user has now keeps its words.
void TfrmSGraf::EditMarks(const std::function<void(MarkList&)>& edit) {
    // Taking the title from the chart first keeps any words the user typed into it; the edit may
    // then add or drop tails.
    marks_.setTitle(TitleField(*chart_));
    edit(marks_);
    ShowMarks();
}

// Rebuilds both mark series from marks_ in list order, each with its text label, and shows a
// series only while it has points; then sets the title with the tails, refreshes the marks window
// and replots.
void TfrmSGraf::ShowMarks() {
    const int mode = frmKrizek->labelMode();
    const int decimals = frmKrizek->decimals();
    for (int side = 0; side < 2; ++side) {
        std::vector<CurvePoint> points;
        QStringList labels;
        for (const Mark* m : marks_.onAxis(side == 1)) {
            points.push_back({m->x, m->y});
            labels << MarkLabel(m->x, m->y, mode, decimals);
        }
        const int slot = kMarkSlots[side];
        chart_->setPoints(slot, points.data(), points.size(), false);
        chart_->setPointLabels(slot, labels);
        chart_->setActive(slot, !points.empty());
    }
    chart_->setTitleText(marks_.title().replace(u';', u'\n'));
    frmKrizek->ShowMarks(marks_);
    // The marks button is only enabled here; ClearAllMarks is what disables it.
    if (marks_.count() > 0) graphPage_->bbtnkrizek->setEnabled(true);
    chart_->replot();
}

void TfrmSGraf::ClearAllMarks() {
    // Disabled before the edit, and ShowMarks then finds no marks and leaves it so.
    graphPage_->bbtnkrizek->setEnabled(false);
    EditMarks([](MarkList& marks) { marks.clear(); });
}

void TfrmSGraf::ClearLastMarks() {
    // Drops the last mark on each axis.
    EditMarks([](MarkList& marks) { marks.removeLastOfEachAxis(); });
}

void TfrmSGraf::DeleteMarkRow(int row) {
    // The row is the one shown in the marks window's table.
    EditMarks([row](MarkList& marks) { marks.removeRow(row); });
}

// Marks without their title tails (a project's): on their axes, in the table.
void TfrmSGraf::SetMarks(const std::vector<CurvePoint>& left,
                         const std::vector<CurvePoint>& right) {
    // Replaces every mark: left points go on the main axis and right points on the secondary one,
    // in that order, with empty tails.
    EditMarks([&](MarkList& marks) {
        marks.clear();
        for (const CurvePoint& p : left)
            marks.add({false, p.key, p.value, {}});
        for (const CurvePoint& p : right)
            marks.add({true, p.key, p.value, {}});
    });
}

// ---------------------------------------------------------------------------------------------
// The highlight line

void TfrmSGraf::BitBtn4Click() {
    // The trimmed text is stored even when it is not a number; HighlightValue then gives nothing
    // and the line stays hidden.
    SetHighlightValue(graphPage_->lezvryzni0->text().trimmed());
    settings_.setText(keys::HighlightValue, highlightValue_);
    RedrawHighlightLine();
    chart_->replot();
}

// Sets the value, its field and the box's caption, e.g. "zvýrazni 2.5", without drawing anything.
void TfrmSGraf::SetHighlightValue(const QString& value) {
    highlightValue_ = value;
    graphPage_->lezvryzni0->setText(value);
    graphPage_->chbxZvyrazni0->setText(QStringLiteral("zvýrazni ") + value);
}

void TfrmSGraf::RedrawHighlightLine() {
    const int slot = CurveStyler::kHighlightSlot;
    const std::optional<double> v = HighlightValue(highlightValue_);
    // An unchecked box or a value that HighlightValue cannot read hides the line.
    if (!graphPage_->chbxZvyrazni0->isChecked() || !v) {
        chart_->setActive(slot, false);
        return;
    }
    // Across the whole X range of the data, whatever part is shown.
    const AxisRange x = fullRange(AxisId::Bottom);
    const AxisId side = graphPage_->cbxHVosa->isChecked() ? AxisId::Right : AxisId::Left;
    if (chart_->valueAxis(slot) != side) chart_->setValueAxis(slot, side);
    // A horizontal line: both ends lie at the highlight value.
    chart_->setLine(slot, x.minimum, *v, x.maximum, *v);
    chart_->setActive(slot, true);
}

// The highlight box's tip and right click, the value field's click (from the event filter).
bool TfrmSGraf::HighlightControlEvent(QObject* watched, QEvent* event) {
    if (watched == graphPage_->chbxZvyrazni0) {
        // Status tip 6 is shown while the mouse is over the box and tip 0 when it leaves.
        if (event->type() == QEvent::Enter) ShowStatusTip(6);
        if (event->type() == QEvent::Leave) ShowStatusTip(0);
        if (event->type() == QEvent::MouseButtonPress &&
            static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
            graphPage_->lezvryzni0->setFocus();
            graphPage_->lezvryzni0->selectAll();
            // Returning true stops the right press at the filter, after focus has moved to the
            // selected value field.
            return true;
        }
    } else if (watched == graphPage_->lezvryzni0 && event->type() == QEvent::MouseButtonRelease) {
        // The whole value is selected on release; returning false still lets the field handle the
        // event.
        graphPage_->lezvryzni0->selectAll();
    }
    return false;
}

// ---------------------------------------------------------------------------------------------
// The curve picker

void TfrmSGraf::bVKClick() {
    // The picker lists, in curve order, only curves whose Y column number is above zero, each with
    // its caption.
    std::vector<std::pair<int, QString>> curves;
    CurveTab* tab = graphPage_->TabSheet11;
    for (int k = 1; k <= kCurveCount; ++k) {
        if (ColumnNumber(assignment_.y[CurveIndex(k)].column) > 0)
            curves.emplace_back(k, tab->curveCaption(k));
    }
    frmVyberKrivku->Fill(curves);
    frmVyberKrivku->show();
    frmVyberKrivku->raise();
}

// ---------------------------------------------------------------------------------------------
// Labels and arrows

namespace {

// Label i and arrow i use the slots at index i - 1 of these tables.
constexpr int kLabelSlots[kAnnotationCount] = {41, 42, 47, 48};  // Series42, 43, 48, 49
constexpr int kArrowSlots[kAnnotationCount] = {43, 44, 49, 50};  // Series44, 45, 50, 51
constexpr double kArrowReachPixels = 5;                          // a press this near hits it
constexpr double kArrowBoxPixels = 4;  // a double click in the arrow's rectangle, widened

int LabelSlot(int i) {
    // The index is clamped into 1 … kAnnotationCount, so i = 0 gives label 1's slot instead of
    // reading outside the table.
    return kLabelSlots[std::clamp(i, 1, kAnnotationCount) - 1];
}
int ArrowSlot(int i) {
    return kArrowSlots[std::clamp(i, 1, kAnnotationCount) - 1];
}

}  // namespace

void TfrmSGraf::ConnectLabelsAndArrows() {
    for (int i = 1; i <= kAnnotationCount; ++i) {
        for (int slot : {LabelSlot(i), ArrowSlot(i)}) {
            // Label slots become shapes and arrow slots arrows; both start hidden and out of the
            // legend and the automatic range.
            chart_->setKind(slot, slot == LabelSlot(i) ? SeriesKind::Shape : SeriesKind::Arrow);
            // Drags redraw only the overlay.
            chart_->setOnOverlay(slot, true);
            chart_->setInAutomaticRange(slot, false);
            chart_->setShowInLegend(slot, false);
            chart_->setActive(slot, false);
        }
        // Each slot gets its own title, "popis1" … and "sipka1" ….
        chart_->setTitle(LabelSlot(i), QStringLiteral("popis%1").arg(i));
        chart_->setTitle(ArrowSlot(i), QStringLiteral("sipka%1").arg(i));
        chart_->setColour(ArrowSlot(i), 0xFF0000);  // blue
        chart_->setLineWidth(ArrowSlot(i), 2);
    }
    connect(graphPage_->bbtnnNovyPopis, &QPushButton::clicked, this, [this] { NewLabel(); });
    connect(graphPage_->bbtnSipka, &QPushButton::clicked, this, [this] { NewArrow(); });

    frmPopis = new TfrmPopis(this);
    // Every signal of the label and arrow windows carries the annotation's number i, from 1.
    connect(frmPopis, &TfrmPopis::applied, this, [this](int i, const LabelLook& look) {
        chart_->setLabelLook(LabelSlot(i), look);
        chart_->replotOverlay();
    });
    connect(frmPopis, &TfrmPopis::deleteRequested, this, [this](int i) {
        chart_->setActive(LabelSlot(i), false);
        chart_->replotOverlay();
    });
    connect(frmPopis, &TfrmPopis::deleteAllRequested, this, [this] {
        for (int i = 1; i <= kAnnotationCount; ++i)
            chart_->setActive(LabelSlot(i), false);
        chart_->replotOverlay();
    });
    frmSipka = new TfrmSipka(this);
    connect(frmSipka, &TfrmSipka::applied, this, [this](int i, std::uint32_t colour, int width) {
        chart_->setColour(ArrowSlot(i), colour);
        chart_->setLineWidth(ArrowSlot(i), width);
        chart_->replotOverlay();
    });
    connect(frmSipka, &TfrmSipka::anchorToggled, this, [this](int i, bool on) {
        arrowAnchors_[static_cast<std::size_t>(i - 1)] =
            on ? AnchorArrow(labelBox(i), arrowLine(i)) : ArrowAnchor{};
    });
    connect(frmSipka, &TfrmSipka::deleteRequested, this, [this](int i) {
        chart_->setActive(ArrowSlot(i), false);
        chart_->replotOverlay();
    });
    connect(frmSipka, &TfrmSipka::deleteAllRequested, this, [this] {
        for (int i = 1; i <= kAnnotationCount; ++i)
            chart_->setActive(ArrowSlot(i), false);
        chart_->replotOverlay();
    });
    connect(frmDelta, &TfrmDelta::labelRequested, this,
            [this](int p) { LabelFromDifferencePoint(p); });
}

bool TfrmSGraf::labelShown(int i) const {
    // Only an active slot with exactly two points, its corners, counts as shown; hit tests and
    // projects use only shown ones.
    return chart_->active(LabelSlot(i)) && chart_->count(LabelSlot(i)) == 2;
}

bool TfrmSGraf::arrowShown(int i) const {
    return chart_->active(ArrowSlot(i)) && chart_->count(ArrowSlot(i)) == 2;
}

LabelBox TfrmSGraf::labelBox(int i) const {
    const int s = LabelSlot(i);
    // LabelBox is filled as x0, x1, y0, y1, unlike ArrowLine's x0, y0, x1, y1, so any brace list
    // must keep that order.
    return {chart_->xAt(s, 0), chart_->xAt(s, 1), chart_->yAt(s, 0), chart_->yAt(s, 1)};
}

ArrowLine TfrmSGraf::arrowLine(int i) const {
    const int s = ArrowSlot(i);
    // Start point first, then the end point.
    return {chart_->xAt(s, 0), chart_->yAt(s, 0), chart_->xAt(s, 1), chart_->yAt(s, 1)};
}

void TfrmSGraf::SetLabel(int i, const LabelBox& box, const LabelLook& look) {
    const int slot = LabelSlot(i);
    chart_->setLabelLook(slot, look);
    // The chart takes the two corners as x0, y0, x1, y1.
    chart_->setAnnotation(slot, box.x0, box.y0, box.x1, box.y1);
    chart_->setActive(slot, true);
}

void TfrmSGraf::SetArrow(int i, const ArrowLine& line, std::uint32_t colour, int width) {
    const int slot = ArrowSlot(i);
    chart_->setColour(slot, colour);
    chart_->setLineWidth(slot, width);
    chart_->setAnnotation(slot, line.x0, line.y0, line.x1, line.y1);
    chart_->setActive(slot, true);
}

// Takes the first label slot that is not active, sets a 10 pt font of the X axis labels' family
// and a box from NewLabelBox over the axis ranges now shown; returns the label's number, or 0 when
// none is free.
int TfrmSGraf::NewLabel(const QStringList& lines) {
    for (int i = 1; i <= kAnnotationCount; ++i) {
        if (chart_->active(LabelSlot(i))) continue;
        LabelLook look;
        look.lines = lines;
        look.font = QFont(chart_->labelFont(AxisId::Bottom).family(), 10);
        SetLabel(i,
                 NewLabelBox({chart_->minimum(AxisId::Bottom), chart_->maximum(AxisId::Bottom)},
                             {chart_->minimum(AxisId::Left), chart_->maximum(AxisId::Left)}),
                 look);
        chart_->replotOverlay();
        return i;
    }
    return 0;  // all four are in use
}

int TfrmSGraf::NewArrow() {
    for (int i = 1; i <= kAnnotationCount; ++i) {
        if (chart_->active(ArrowSlot(i))) continue;
        // A reused slot starts without an anchor, so the new arrow never follows a label by an old
        // setting.
        arrowAnchors_[static_cast<std::size_t>(i - 1)] = {};
        SetArrow(i,
                 NewArrowLine({chart_->minimum(AxisId::Bottom), chart_->maximum(AxisId::Bottom)},
                              {chart_->minimum(AxisId::Left), chart_->maximum(AxisId::Left)}),
                 0xFF0000, 2);
        chart_->replotOverlay();
        return i;
    }
    return 0;
}

// Returns 1 … kAnnotationCount for a label, kAnnotationCount + i for arrow i and 0 for nothing;
// labels are tested first, so a label over an arrow wins, and lower numbers win among each kind.
int TfrmSGraf::AnnotationAt(QPointF pixel, bool inflated) const {
    const auto at = [this](double x, double y) {
        return QPointF(chart_->valueToPixel(AxisId::Bottom, x),
                       chart_->valueToPixel(AxisId::Left, y));
    };
    for (int i = 1; i <= kAnnotationCount; ++i) {
        if (!labelShown(i)) continue;
        const LabelBox b = labelBox(i);
        // The corners may come in any order, since pixel y grows downwards, hence normalized.
        if (QRectF(at(b.x0, b.y0), at(b.x1, b.y1)).normalized().contains(pixel)) return i;
    }
    for (int i = 1; i <= kAnnotationCount; ++i) {
        if (!arrowShown(i)) continue;
        const ArrowLine a = arrowLine(i);
        const QPointF p0 = at(a.x0, a.y0), p1 = at(a.x1, a.y1);
        // Inflated tests the arrow's bounding rectangle widened by 4 pixels; otherwise the
        // distance to the segment counts, e.g. for an arrow from (100,100) to (200,100) a press at
        // (150,104) is 4 pixels off and hits.
        const bool hit = inflated ? QRectF(p0, p1)
                                        .normalized()
                                        .adjusted(-kArrowBoxPixels, -kArrowBoxPixels,
                                                  kArrowBoxPixels, kArrowBoxPixels)
                                        .contains(pixel)
                                  : DistanceToSegment(pixel.x(), pixel.y(), p0.x(), p0.y(), p1.x(),
                                                      p1.y()) <= kArrowReachPixels;
        if (hit) return kAnnotationCount + i;
    }
    return 0;
}

// Labels and arrows 1 and 2 belong to the graph before; 3 and 4 stay, as designed.
void TfrmSGraf::HideFirstLabelsAndArrows() {
    for (int i : {1, 2}) {
        chart_->setActive(LabelSlot(i), false);
        chart_->setActive(ArrowSlot(i), false);
    }
}

// Takes the number as AnnotationAt gives it; an arrow's window also learns its anchor state and
// whether any label is shown.
void TfrmSGraf::OpenAnnotationSettings(int annotation) {
    graphPage_->Chart1->unsetCursor();
    if (annotation <= kAnnotationCount) {
        frmPopis->Open(annotation, chart_->labelLook(LabelSlot(annotation)));
        return;
    }
    const int i = annotation - kAnnotationCount;
    bool labels = false;
    for (int j = 1; j <= kAnnotationCount; ++j)
        labels = labels || labelShown(j);
    frmSipka->Open(i, chart_->colour(ArrowSlot(i)), chart_->lineWidth(ArrowSlot(i)),
                   arrowAnchors_[static_cast<std::size_t>(i - 1)].on, labels);
}

void TfrmSGraf::BeginAnnotationDrag(int annotation, QPointF pixel) {
    drag_ = {};
    drag_.annotation = annotation;
    // A right press resizes a label or moves one end of an arrow; any other button moves the whole
    // thing.
    drag_.resize = pressButton_ == Qt::RightButton;
    // The press point and the starting geometry are kept in data values, so each move is measured
    // from the press and errors do not add up.
    drag_.pressX = chart_->pixelToValue(AxisId::Bottom, pixel.x());
    drag_.pressY = chart_->pixelToValue(AxisId::Left, pixel.y());
    if (annotation <= kAnnotationCount) {
        drag_.label = labelBox(annotation);
    } else {
        drag_.arrow = arrowLine(annotation - kAnnotationCount);
        // NearerArrowEnd picks the end to move from the press's X value.
        drag_.end = NearerArrowEnd(drag_.arrow, drag_.pressX);
    }
}

// A mouse move during a drag: the label or arrow follows on the overlay, nothing else is drawn
// again. True while the drag goes on.
bool TfrmSGraf::DragAnnotation(QPointF pixel, Qt::MouseButtons buttons) {
    if (drag_.annotation == 0) return false;
    // No button is held any more, so the drag ends at this move.
    if (buttons == Qt::NoButton) {
        EndAnnotationDrag();
        return false;
    }
    const double x = chart_->pixelToValue(AxisId::Bottom, pixel.x());
    const double y = chart_->pixelToValue(AxisId::Left, pixel.y());
    if (drag_.annotation <= kAnnotationCount) {
        const int i = drag_.annotation;
        // A resize works on the current box and the mouse point; a move shifts the box held at the
        // press by the offset from the press point.
        const LabelBox b = drag_.resize ? ResizeLabel(labelBox(i), x, y)
                                        : MoveLabel(drag_.label, drag_.pressX, drag_.pressY, x, y);
        chart_->setAnnotation(LabelSlot(i), b.x0, b.y0, b.x1, b.y1);
        const ArrowAnchor& anchor = arrowAnchors_[static_cast<std::size_t>(i - 1)];
        // An anchored arrow follows its label only while that arrow is shown.
        if (anchor.on && arrowShown(i)) {
            const ArrowLine a = FollowLabel(arrowLine(i), anchor, b);
            chart_->setAnnotation(ArrowSlot(i), a.x0, a.y0, a.x1, a.y1);
        }
    } else {
        const int i = drag_.annotation - kAnnotationCount;
        // Moving one end works on the current line; moving the whole arrow shifts the line held at
        // the press.
        const ArrowLine a = drag_.resize ? MoveArrowEnd(arrowLine(i), drag_.end, x, y)
                                         : MoveArrow(drag_.arrow, drag_.pressX, drag_.pressY, x, y);
        chart_->setAnnotation(ArrowSlot(i), a.x0, a.y0, a.x1, a.y1);
    }
    chart_->replotOverlay();
    return true;
}

void TfrmSGraf::EndAnnotationDrag() {
    const int i = drag_.annotation;
    // Only a resized label is passed through Normalised at the end; moves and arrows keep their
    // points as they are.
    if (i >= 1 && i <= kAnnotationCount && drag_.resize) {
        const LabelBox b = Normalised(labelBox(i));
        chart_->setAnnotation(LabelSlot(i), b.x0, b.y0, b.x1, b.y1);
        chart_->replotOverlay();
    }
    // Cleared, so DragAnnotation ignores further moves until a new drag begins.
    drag_ = {};
}

// "Přidat do popisku": the point's text as a framed label in the point's colour.
void TfrmSGraf::LabelFromDifferencePoint(int p) {
    const QString text = MemoText(differencePoint(p));
    frmDelta->releasePanels();
    QGuiApplication::clipboard()->setText(text);
    // The text reaches the clipboard before the label is made, so it is copied even when no label
    // is free and the method returns.
    const int i = NewLabel(text.split(u'\n'));
    if (i == 0) return;
    LabelLook look = chart_->labelLook(LabelSlot(i));
    look.frame = true;
    // The label is framed and its text takes the difference point's colour from frmDelta.
    look.textColour = frmDelta->colour(p);
    chart_->setLabelLook(LabelSlot(i), look);
    chart_->replotOverlay();
}

// ---------------------------------------------------------------------------------------------
// Projects

void TfrmSGraf::CaptureAnnotations(ProjectState& p) const {
    p.highlightValue = highlightValue_;
    p.highlightOn = graphPage_->chbxZvyrazni0->isChecked();
    // Marks are saved split by axis, without their tails.
    p.marksMain.clear();
    p.marksSecondary.clear();
    for (const Mark& m : marks_.marks())
        (m.rightAxis ? p.marksSecondary : p.marksMain).push_back({m.x, m.y});
    // A project keeps labels and arrows 1 and 2.
    for (int i : {1, 2}) {
        const auto u = static_cast<std::size_t>(i - 1);
        // Each entry is reset first, so a hidden label or arrow is saved as absent.
        p.labels[u].reset();
        if (labelShown(i)) {
            const LabelBox b = labelBox(i);
            const LabelLook look = chart_->labelLook(LabelSlot(i));
            ProjectLabel l;
            l.x0 = b.x0;
            l.x1 = b.x1;
            l.y0 = b.y0;
            l.y1 = b.y1;
            // The lines are joined with spaces, e.g. "a" and "b" become "a b".
            l.text = look.lines.join(u' ');  // a project keeps one line
            l.transparent = look.transparent;
            l.font.size = look.font.pointSize();
            l.font.colour = look.textColour;
            l.font.style = FontStyleOf(look.font);
            l.fill = look.fill;
            p.labels[u] = l;
        }
        p.arrows[u].reset();
        if (arrowShown(i)) {
            const ArrowLine a = arrowLine(i);
            // ProjectArrow's fields are listed as x0, x1, y0, y1 here, apart from ArrowLine's
            // order.
            p.arrows[u] = ProjectArrow{a.x0,
                                       a.x1,
                                       a.y0,
                                       a.y1,
                                       chart_->lineWidth(ArrowSlot(i)),
                                       chart_->colour(ArrowSlot(i))};
        }
    }
}

void TfrmSGraf::ApplyAnnotations(const ProjectState& p) {
    // The marks' tails are part of the stored title.
    SetMarks(p.marksMain, p.marksSecondary);
    SetHighlightValue(p.highlightValue);
    graphPage_->chbxZvyrazni0->setChecked(p.highlightOn);
    RedrawHighlightLine();
    // Only labels and arrows stored in the project are set; slots without an entry keep what they
    // show.
    for (int i : {1, 2}) {
        const auto u = static_cast<std::size_t>(i - 1);
        if (const std::optional<ProjectLabel>& l = p.labels[u]) {
            LabelLook look;
            look.lines = QStringList{l->text};
            look.font = FontWithStyle(QFont(chart_->labelFont(AxisId::Bottom).family()),
                                      l->font.size > 0 ? l->font.size : 10, l->font.style);
            look.textColour = l->font.colour;
            look.fill = l->fill;
            look.transparent = l->transparent;
            // In LabelBox order, x0, x1, y0, y1.
            SetLabel(i, {l->x0, l->x1, l->y0, l->y1}, look);
        }
        if (const std::optional<ProjectArrow>& a = p.arrows[u]) {
            // A loaded arrow starts without an anchor.
            arrowAnchors_[u] = {};
            SetArrow(i, {a->x0, a->y0, a->x1, a->y1}, a->colour, a->width);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Error bars and the value highlight of the selected curve

void TfrmSGraf::ConnectCurveDecorations() {
    CurveTab* tab = graphPage_->TabSheet11;
    connect(tab->sberrorbar, &QToolButton::clicked, this, [this](bool on) { sberrorbarClick(on); });
    connect(tab->bbKrOk, &QToolButton::clicked, this, [this] { bbKrOkClick(); });
    connect(tab->leKrHodn, &QLineEdit::returnPressed, this, [this] { bbKrOkClick(); });
    // Checking the box only records that the highlight is on for the selected curve; bbKrOkClick
    // draws it, while unchecking clears it at once.
    connect(tab->CheckBox1, &QCheckBox::clicked, this, [this](bool on) {
        const int k = graphPage_->TabSheet11->selectedCurve();
        if (k < 1) return;
        valueHighlights_[CurveIndex(k)].on = on;
        if (!on) {
            // Back to a single colour.
            chart_->clearValueHighlight(CurveSeries(k));
            chart_->replot();
        }
    });
    connect(tab, &CurveTab::curveSelected, this, [this](int k) { ShowValueHighlightOf(k); });
}

void TfrmSGraf::ShowValueHighlightOf(int k) {
    CurveTab* tab = graphPage_->TabSheet11;
    // The error-bar button is enabled only while a curve is selected.
    tab->sberrorbar->setEnabled(k >= 1);
    if (k < 1) return;
    const ValueHighlightEntry& e = valueHighlights_[CurveIndex(k)];
    {
        // No signal leaves the box while its state is set from the stored entry.
        const QSignalBlocker quiet(tab->CheckBox1);
        tab->CheckBox1->setChecked(e.on);
    }
    // The highlight group is visible only while the highlight is on.
    tab->gbxZvyrazneni->setVisible(e.on);
    tab->leKrHodn->setText(e.value);
    tab->cgkrvk->setForegroundIndex(e.colourIndex);
}

// A value that StrToFloat rejects shows the error and changes nothing; otherwise the trimmed text,
// not the number, is stored so the field shows what was typed.
void TfrmSGraf::bbKrOkClick() {
    CurveTab* tab = graphPage_->TabSheet11;
    const int k = tab->selectedCurve();
    if (k < 1) return;
    double value = 0;
    try {
        value = StrToFloat(tab->leKrHodn->text().trimmed());
    } catch (const ConversionError& e) {
        ShowError(e.message(), Msg(MsgId::ErrorCaption, state_.languageCode));
        return;
    }
    ValueHighlightEntry& e = valueHighlights_[CurveIndex(k)];
    e.on = true;
    e.value = tab->leKrHodn->text().trimmed();
    e.colourIndex = tab->cgkrvk->foregroundIndex();
    // The colour is the palette colour at the picked index.
    chart_->setValueHighlight(CurveSeries(k), value, PaletteColour(e.colourIndex));
    chart_->replot();
}

// Unchecks the button and removes the bars; only the paths that turn the button off replot
// afterwards.
void TfrmSGraf::ReleaseErrorBars() {
    graphPage_->TabSheet11->sberrorbar->setChecked(false);
    chart_->clearErrorBars();
}

// Goes through a question, a column number and a re-read of the file; each refusal, bad answer or
// failed read releases the bars. Language code 2 selects the English texts, any other the Czech
// ones.
void TfrmSGraf::sberrorbarClick(bool on) {
    if (!on) {
        ReleaseErrorBars();
        chart_->replot();
        return;
    }
    CurveTab* tab = graphPage_->TabSheet11;
    const int k = tab->selectedCurve();
    const bool en = state_.languageCode == 2;
    const auto asked = QMessageBox::question(
        this, en ? QStringLiteral("Error bars") : QStringLiteral("Chybové úsečky"),
        (en ? QStringLiteral("Use error bars for selected curve \"")
            : QStringLiteral("Použít chybové úsečky na křivku \"")) +
            tab->Label5->text() + QStringLiteral("\" ?"),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    // A No, or no curve selected.
    if (asked != QMessageBox::Yes || k < 1) {
        ReleaseErrorBars();
        return;
    }
    const std::optional<QString> answer =
        askText(en ? QStringLiteral("Error bar") : QStringLiteral("Chybová úsečka"),
                en ? QStringLiteral("No.col. for error bar ?")
                   : QStringLiteral("Čís.sl. pro chybovou úsečku ?"),
                QString());
    if (!answer) {
        ReleaseErrorBars();
        return;
    }
    const std::optional<int> column = TryStrToInt(answer->trimmed());
    // Only a whole number from 1 to kMaxColumn is taken as a column.
    if (!column || *column < 1 || *column > kMaxColumn) {
        ShowMessage(QMessageBox::Warning,
                    en ? QStringLiteral("Enter integer value") : QStringLiteral("Zadej celé číslo"),
                    en ? QStringLiteral("Input error") : QStringLiteral("Chyba zadání"));
        ReleaseErrorBars();
        return;
    }
    if (k > 8) {
        // As designed, bars are drawn for Y1 … Y8.
        ShowMessage(QMessageBox::Information,
                    QStringLiteral("Chybové úsečky lze zobrazit jen u křivek Y1 … Y8."),
                    QStringLiteral("Informace"));
        ReleaseErrorBars();
        return;
    }
    const std::optional<std::vector<double>> errors = ReadColumnAtPoints(k, *column);
    if (!errors) {
        ReleaseErrorBars();
        return;
    }
    // The curve's multiplier goes with the errors only when factors were applied to that curve,
    // else 1.
    const double factor = factorsApplied_[CurveIndex(k)] ? curveMultiplier_[CurveIndex(k)] : 1.0;
    chart_->setErrorBars(CurveSeries(k), *errors, factor);
    chart_->replot();
}

// The error column read at each point's own data line in the curve's own file, by the rules of
// the last graph (rows, sample step, row filter, separators): NaN where a line has no number
// there. Nothing when the file cannot be read (the reason is shown) or Esc stopped it.
std::optional<std::vector<double>> TfrmSGraf::ReadColumnAtPoints(int k, int column) {
    // Without a built assignment there is nothing to read again.
    if (!builtAssignment_) return std::nullopt;
    CurveAssignment a = *builtAssignment_;
    const std::size_t i = CurveIndex(k);
    const int source = a.ySource[i];
    // Only curve i keeps a Y column, now the error column, and every multiplier becomes 1 so the
    // raw values come back.
    a.yColumn = {};
    a.stripColumn = {};
    a.yColumn[i] = column;
    a.ySource[i] = source;
    a.multiplier.fill(1.0);
    a.filterConstant = {};  // the column as it stands in the file
    const std::optional<ReadResult> result = ReadAgain(a);
    if (!result) return std::nullopt;
    const CurveResult& e = result->curves[i];
    const LargeVector<std::uint32_t>& lines = curveSourceLines(k);
    std::vector<double> errors(lines.size(), std::numeric_limits<double>::quiet_NaN());
    // Both line lists are walked in one pass, which takes both as ascending; e.g. curve lines {3,
    // 5, 9} against re-read lines {3, 4, 9} with values {a, b, c} give {a, NaN, c}.
    std::size_t j = 0;
    for (std::size_t p = 0; p < lines.size(); ++p) {
        // j never moves back, so every re-read line is looked at once.
        while (j < e.sourceLines.size() && e.sourceLines[j] < lines[p])
            ++j;
        if (j < e.sourceLines.size() && e.sourceLines[j] == lines[p]) errors[p] = e.points[j].value;
    }
    return errors;
}

}  // namespace plotwise
