#pragma once

#include "graph/AxisMath.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// What the user writes on the main chart: labels and arrows (their geometry and how drags move
// them, all in axis values), the marked points with their table and their tails in the chart
// title, and the highlight line. Pure rules, no chart.
namespace plotwise {

inline constexpr int kAnnotationCount = 4;  // labels 1 … 4, arrows 1 … 4

// A label's corners; normalised: x0 ≤ x1 and y0 ≥ y1 (y0 is the top).
struct LabelBox {
    double x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    bool operator==(const LabelBox&) const = default;
};

struct ArrowLine {
    double x0 = 0, y0 = 0;  // start
    double x1 = 0, y1 = 0;  // end (the head)
    bool operator==(const ArrowLine&) const = default;
};

// A new label or arrow in the middle of the shown area: a label from the centre a third of the
// way to the right and down; an arrow from the centre to that point.
LabelBox NewLabelBox(AxisRange bottom, AxisRange left);
ArrowLine NewArrowLine(AxisRange bottom, AxisRange left);
LabelBox Normalised(LabelBox b);

// Moving a label or an arrow by the mouse: `atPress` is where it was when the button went down
// at (pressX, pressY); it keeps its size (and the arrow its direction) and follows the mouse.
LabelBox MoveLabel(const LabelBox& atPress, double pressX, double pressY, double x, double y);
ArrowLine MoveArrow(const ArrowLine& atPress, double pressX, double pressY, double x, double y);
// Resizing a label: the X edge nearer to the mouse (x1 on a tie) and the Y edge nearer to it (y1
// on a tie) go to the mouse. Not normalised: the drag's end does that.
LabelBox ResizeLabel(const LabelBox& b, double x, double y);
// An arrow end drag moves the end whose X is nearer to the mouse (the head on a tie).
enum class ArrowEnd { Start, Head };
ArrowEnd NearerArrowEnd(const ArrowLine& a, double x);
ArrowLine MoveArrowEnd(const ArrowLine& a, ArrowEnd end, double x, double y);

// Arrow i anchored to label i: the offsets of both ends from the label's top left corner, taken
// when anchoring. While the label moves, the end that was nearer to it follows.
struct ArrowAnchor {
    bool on = false;
    double startX = 0, startY = 0, headX = 0, headY = 0;  // label corner − arrow end
};
ArrowAnchor AnchorArrow(const LabelBox& label, const ArrowLine& arrow);
ArrowLine FollowLabel(const ArrowLine& arrow, const ArrowAnchor& anchor, const LabelBox& label);

// The distance in pixels from (px, py) to the segment from (ax, ay) to (bx, by): how near a
// press is to an arrow.
double DistanceToSegment(double px, double py, double ax, double ay, double bx, double by);

// ---- Marks --------------------------------------------------------------------------------

struct Mark {
    bool rightAxis = false;  // marked on a curve of the secondary axis
    double x = 0, y = 0;
    QString tail;  // what the mark added to the chart title
};

// The marked points in the order they were set (row r of the marks table is mark r), and the
// chart title they extend: the user's own text, then each mark's tail with five blanks before
// it. The user's words are kept apart, so deleting marks never cuts into them.
class MarkList {
public:
    // The title field as the user left it: the tails of the marks are taken off its end, what
    // comes before them becomes the user's text.
    void setTitle(const QString& title);
    QString title() const;
    const QString& userTitle() const { return userTitle_; }

    void add(const Mark& m);
    // Deletes row r (1 …); false when there is no such row.
    bool removeRow(int row);
    // "X  smazat poslední": the last mark of each axis.
    void removeLastOfEachAxis();
    void clear() { marks_.clear(); }

    int count() const { return static_cast<int>(marks_.size()); }
    const std::vector<Mark>& marks() const { return marks_; }
    // The marks of one axis, in order (a series each on the chart).
    std::vector<const Mark*> onAxis(bool rightAxis) const;
    // The table row of a mark: "x" and "y" as "%8.3f".
    static QStringList RowTexts(const Mark& m);

private:
    QString tails() const;

    QString userTitle_;
    std::vector<Mark> marks_;
};

// The tail of a mark: the coordinate line from where the bottom axis title's text (its part
// after the first line break) first occurs in it; the whole line when it does not occur.
QString MarkTail(const QString& coordinateLine, const QString& bottomTitle);

// A mark's value label: 0 none, 1 the Y value, 2 X and Y on two lines; 1 … 3 decimals with
// thousands grouped ("#,##0.###").
QString MarkLabel(double x, double y, int mode, int decimals);

// ---- Highlight line -----------------------------------------------------------------------

// The highlight value as typed: a number, or nothing (the line is not drawn).
std::optional<double> HighlightValue(const QString& text);

}  // namespace plotwise
