/*
 * Geometry of chart labels and arrows in axis values, and the bookkeeping of marked points and
 * their title tails. Each drag function takes the shape as it was at the press, plus the press
 * point and the mouse point, and returns a new shape. The caller keeps the at-press copy for the
 * whole drag. An anchor is taken once with AnchorArrow, and FollowLabel reapplies it as the label
 * moves. MarkList keeps the user's title text apart from the marks' tails and rebuilds the full
 * title from both.
 */
#include "graph/Annotations.h"

#include "base/NumberText.h"
#include "graph/Readout.h"

#include <algorithm>
#include <cmath>

namespace plotwise {

namespace {

// fmin and fmax give the lower and upper bound even when an axis range runs from high to low.
double Low(AxisRange r) {
    return std::fmin(r.minimum, r.maximum);
}
double High(AxisRange r) {
    return std::fmax(r.minimum, r.maximum);
}

}  // namespace

// Example: bottom 0 ... 90 and left 0 ... 30 give x0 = 45, x1 = 45 + 45/3 = 60, y0 = 15 and y1 =
// 15 − 15/3 = 10.
LabelBox NewLabelBox(AxisRange bottom, AxisRange left) {
    LabelBox b;
    b.x0 = Low(bottom) + (High(bottom) - Low(bottom)) / 2;
    b.x1 = b.x0 + std::abs(b.x0 - High(bottom)) / 3;
    b.y0 = Low(left) + (High(left) - Low(left)) / 2;
    b.y1 = b.y0 - std::abs(b.y0 - Low(left)) / 3;
    return b;
}

ArrowLine NewArrowLine(AxisRange bottom, AxisRange left) {
    const LabelBox b = NewLabelBox(bottom, left);
    return {b.x0, b.y0, b.x1, b.y1};
}

// Swapping restores the rule x0 ≤ x1 and y0 ≥ y1 after a resize that crossed an edge.
LabelBox Normalised(LabelBox b) {
    if (b.x1 < b.x0) std::swap(b.x0, b.x1);
    if (b.y0 < b.y1) std::swap(b.y0, b.y1);
    return b;
}

// The press's distance to each edge is laid off again around the mouse. For example, edges 10 and
// 20 with the press at 12 and the mouse at 30 give edges 28 and 38. Only Y can come out inverted
// here, so only Y is swapped.
LabelBox MoveLabel(const LabelBox& p, double pressX, double pressY, double x, double y) {
    LabelBox b;
    b.x0 = x - std::abs(pressX - p.x0);
    b.x1 = x + std::abs(p.x1 - pressX);
    b.y0 = y + std::abs(p.y0 - pressY);
    b.y1 = y - std::abs(pressY - p.y1);
    if (b.y0 < b.y1) std::swap(b.y0, b.y1);
    return b;
}

ArrowLine MoveArrow(const ArrowLine& p, double pressX, double pressY, double x, double y) {
    // Both ends shift by the same mouse delta, so length and direction stay as they were.
    return {p.x0 + (x - pressX), p.y0 + (y - pressY), p.x1 + (x - pressX), p.y1 + (y - pressY)};
}

LabelBox ResizeLabel(const LabelBox& b, double x, double y) {
    // The strict < sends a tie to x1 (and to y1 below).
    LabelBox r = b;
    (std::abs(x - b.x0) < std::abs(x - b.x1) ? r.x0 : r.x1) = x;
    (std::abs(y - b.y0) < std::abs(y - b.y1) ? r.y0 : r.y1) = y;
    return r;
}

ArrowEnd NearerArrowEnd(const ArrowLine& a, double x) {
    return std::abs(x - a.x0) < std::abs(x - a.x1) ? ArrowEnd::Start : ArrowEnd::Head;
}

ArrowLine MoveArrowEnd(const ArrowLine& a, ArrowEnd end, double x, double y) {
    ArrowLine r = a;
    if (end == ArrowEnd::Start) {
        r.x0 = x;
        r.y0 = y;
    } else {
        r.x1 = x;
        r.y1 = y;
    }
    return r;
}

ArrowAnchor AnchorArrow(const LabelBox& label, const ArrowLine& arrow) {
    // Each offset is the label's top left corner minus one arrow end. FollowLabel subtracts it
    // from the moved corner to restore the end's place.
    return {true, label.x0 - arrow.x0, label.y0 - arrow.y0, label.x0 - arrow.x1,
            label.y0 - arrow.y1};
}

ArrowLine FollowLabel(const ArrowLine& arrow, const ArrowAnchor& a, const LabelBox& label) {
    if (!a.on) return arrow;
    // The start follows only when it is nearer in both X and Y; otherwise the head follows.
    // Example: with offsets start (2, 1) and head (10, 8), moving the label to x0 = 50 puts the
    // start at x = 48.
    const bool startNearer =
        std::abs(a.startX) < std::abs(a.headX) && std::abs(a.startY) < std::abs(a.headY);
    return startNearer
               ? MoveArrowEnd(arrow, ArrowEnd::Start, label.x0 - a.startX, label.y0 - a.startY)
               : MoveArrowEnd(arrow, ArrowEnd::Head, label.x0 - a.headX, label.y0 - a.headY);
}

double DistanceToSegment(double px, double py, double ax, double ay, double bx, double by) {
    const double dx = bx - ax, dy = by - ay;
    const double length = dx * dx + dy * dy;
    // t is the projection of the point onto the line, as a fraction of the segment. A zero-length
    // segment gives t = 0, the distance to a.
    double t = length > 0 ? ((px - ax) * dx + (py - ay) * dy) / length : 0;
    // Clamping to 0 ... 1 measures a point beyond either end to that end.
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

// ---- Marks --------------------------------------------------------------------------------

QString MarkList::tails() const {
    // Empty tails add nothing, not even the five blanks.
    QString t;
    for (const Mark& m : marks_) {
        if (!m.tail.isEmpty()) t += QStringLiteral("     ") + m.tail;
    }
    return t;
}

void MarkList::setTitle(const QString& title) {
    const QString t = tails();
    // Example: the user's "Run A" and one tail "x=1" give the title "Run A     x=1", which comes
    // back as the user text "Run A". With no tails at all, the whole title becomes the user's
    // text.
    if (!t.isEmpty() && title.endsWith(t)) {
        userTitle_ = title.left(title.size() - t.size());
        return;
    }
    // The user wrote into the marks' part: all of it is the user's text now.
    userTitle_ = title;
    for (Mark& m : marks_)
        m.tail.clear();
}

QString MarkList::title() const {
    return userTitle_ + tails();
}

void MarkList::add(const Mark& m) {
    marks_.push_back(m);
}

bool MarkList::removeRow(int row) {
    // Rows are counted from 1, so row 1 is marks_[0].
    if (row < 1 || row > count()) return false;
    marks_.erase(marks_.begin() + (row - 1));
    return true;
}

void MarkList::removeLastOfEachAxis() {
    for (bool right : {false, true}) {
        for (auto it = marks_.rbegin(); it != marks_.rend(); ++it) {
            if (it->rightAxis == right) {
                // std::next(it).base() is the forward iterator to the element that it points at.
                // At most one mark per axis goes, and none on an axis without marks.
                marks_.erase(std::next(it).base());
                break;
            }
        }
    }
}

std::vector<const Mark*> MarkList::onAxis(bool rightAxis) const {
    // The pointers point into marks_; add, removeRow, removeLastOfEachAxis and clear can
    // invalidate them.
    std::vector<const Mark*> out;
    for (const Mark& m : marks_) {
        if (m.rightAxis == rightAxis) out.push_back(&m);
    }
    return out;
}

QStringList MarkList::RowTexts(const Mark& m) {
    return {FormatFixed(m.x, 8, 3), FormatFixed(m.y, 8, 3)};
}

QString MarkTail(const QString& coordinateLine, const QString& bottomTitle) {
    const QString name = AxisTitleTail(bottomTitle);
    // An empty axis name is not searched for, so the whole coordinate line becomes the tail.
    const qsizetype at = name.isEmpty() ? -1 : coordinateLine.indexOf(name);
    return at >= 0 ? coordinateLine.mid(at) : coordinateLine;
}

QString MarkLabel(double x, double y, int mode, int decimals) {
    // Out-of-range decimals are pulled in: 0 gives 1, and 5 gives 3.
    const int d = std::clamp(decimals, 1, 3);
    switch (mode) {
        case 1:
            return FormatAxisValue(y, d);
        case 2:
            return FormatAxisValue(x, d) + u'\n' + FormatAxisValue(y, d);
        default:
            return {};
    }
}

std::optional<double> HighlightValue(const QString& text) {
    // Blanks around the number are ignored.
    return TryStrToFloat(text.trimmed());
}

}  // namespace plotwise
