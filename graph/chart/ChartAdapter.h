#pragma once

#include "base/LargeBlock.h"
#include "data/CurvePoint.h"
#include "graph/AxisMath.h"

#include <QFont>
#include <QList>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

class QCPAbstractPlottable;
class QCPGraphData;
class QImage;
class QPagedPaintDevice;
class QPaintDevice;
class QCPAxis;
class QCPLayer;
class QCPTextElement;

namespace plotwise {

class ChartWidget;
class CurveDecorations;
struct TakenPoints;

// Kinds of chart series. A kind change keeps data, colour, pens, title, axis side and position.
enum class SeriesKind { Line, FastLine, Point, Area, Bar, Arrow, Shape };

// How a Shape series draws its label.
struct LabelLook {
    QStringList lines{QStringLiteral("Text")};
    QFont font;
    std::uint32_t textColour = 0;  // 0x00BBGGRR
    std::uint32_t fill = 0xFFFFFF;
    bool frame = true;
    bool rounded = true;
    bool transparent = false;
};

// Points handed to a series in one piece. Filled by graph building, then moved into the chart
// without a copy.
class PointBuffer {
public:
    PointBuffer();
    ~PointBuffer();
    PointBuffer(PointBuffer&&) noexcept;
    PointBuffer& operator=(PointBuffer&&) noexcept;

    void reserve(std::size_t n);
    void append(double key, double value);
    std::size_t size() const;
    double keyAt(std::size_t i) const;
    double valueAt(std::size_t i) const;
    void clear();

private:
    friend class ChartAdapter;
    struct Impl;
    std::unique_ptr<Impl> d_;
};

// The chart component's operations for the rest of the program. Series live in a fixed slot
// table: slot = series number − 1 (Series1 at 0 ... Series54 at 53), so curve Yk is at
// CurveSeries(k); the slot of a series never changes, whatever its kind. Nobody outside
// graph/chart/ sees the chart library.
class ChartAdapter : public QObject {
    Q_OBJECT
public:
    static constexpr int kSlotCount = 55;  // Series1 ... Series54 and one more aim cross
    static constexpr int kAimCrossF8Slot = 54;

    explicit ChartAdapter(ChartWidget* chart, QObject* parent = nullptr);
    ~ChartAdapter() override;

    ChartWidget* widget() const { return chart_; }
    void replot();
    void queueReplot();

    // Series.
    SeriesKind kind(int slot) const;
    void setKind(int slot, SeriesKind kind);
    // Hands the points over; keysRise tells whether X rises (else they are drawn in data order).
    void setData(int slot, PointBuffer&& points, bool keysRise);
    // The same from graph building's point array (key, value pairs).
    void setPoints(int slot, const CurvePoint* points, std::size_t count, bool keysRise);
    // Takes graph building's array over: the series draws from that memory, nothing is copied.
    // A later change of the points (an append, a sort) copies them first. bounds are those of
    // the points' values, as the reading noted them; blockBounds those of each block of
    // kBlockPoints points (empty: not known), which make the drawing of a large curve read a
    // small part of its points.
    void setPoints(int slot, LargeVector<CurvePoint>&& points, bool keysRise,
                   const ValueBounds& bounds, std::vector<ValueBounds>&& blockBounds = {});
    // Adds points at the end of a series (the live graph): only the new points are copied.
    // While X keeps rising the series stays key-sorted; the first falling X turns it, once,
    // into a series drawn in data order.
    void appendPoints(int slot, const CurvePoint* points, std::size_t count);
    void clear(int slot);
    std::size_t count(int slot) const;
    // All points of a series in their order, without a copy (valid until its data changes).
    std::span<const CurvePoint> points(int slot) const;
    double xAt(int slot, std::size_t i) const;
    double yAt(int slot, std::size_t i) const;
    bool keysRise(int slot) const;

    bool active(int slot) const;
    void setActive(int slot, bool on);
    QString title(int slot) const;
    void setTitle(int slot, const QString& title);
    // A marker that the automatic ranges leave out (picked range lines).
    void setInAutomaticRange(int slot, bool on);
    bool showInLegend(int slot) const;
    void setShowInLegend(int slot, bool on);
    AxisId valueAxis(int slot) const;
    void setValueAxis(int slot, AxisId axis);
    bool dateTimeX(int slot) const;
    void setDateTimeX(int slot, bool on);

    std::uint32_t colour(int slot) const;
    void setColour(int slot, std::uint32_t colour);
    int lineWidth(int slot) const;
    void setLineWidth(int slot, int width);
    int lineStyle(int slot) const;  // 0 ... 4 of the line style list
    void setLineStyle(int slot, int index);
    bool linePenVisible(int slot) const;
    void setLinePenVisible(int slot, bool on);
    bool outlineVisible(int slot) const;
    void setOutlineVisible(int slot, bool on);
    bool stairs(int slot) const;
    void setStairs(int slot, bool on);
    bool areaLinesVisible(int slot) const;
    void setAreaLinesVisible(int slot, bool on);
    bool pointerVisible(int slot) const;
    void setPointerVisible(int slot, bool on);
    int pointerStyle(int slot) const;  // 0 ... 10 of the point style list
    void setPointerStyle(int slot, int index);
    int pointerSize(int slot) const;
    void setPointerSize(int slot, int size);
    std::uint32_t pointerOutline(int slot) const;
    void setPointerOutline(int slot, std::uint32_t colour);
    void setPointerPenWidth(int slot, int width);  // the outline of the point markers

    // Point under a pixel, within tolerance pixels; -1 when none (binary search on X for
    // rising series).
    int pointUnderPixel(int slot, double px, double py, double tolerance = 4) const;

    // Axes.
    double pixelToValue(AxisId axis, double pixel) const;
    double valueToPixel(AxisId axis, double value) const;
    void setAutomatic(AxisId axis, bool on);
    bool automatic(AxisId axis) const;
    // All three axes automatic, fitted once.
    void setAllAutomatic();
    void setRange(AxisId axis, double minimum, double maximum);
    double minimum(AxisId axis) const;
    double maximum(AxisId axis) const;
    void setLogarithmic(AxisId axis, bool on);
    void setInverted(AxisId axis, bool on);
    void setAxisVisible(AxisId axis, bool on);
    bool axisVisible(AxisId axis) const;
    void setAxisTitle(AxisId axis, const QString& title);
    QString axisTitle(AxisId axis) const;
    void setDateTimeAxis(AxisId axis, bool on, const QString& format = {});
    // The automatic axes fitted to the shown series (undo zoom).
    void fitAutomaticAxes();
    bool logarithmic(AxisId axis) const;
    bool inverted(AxisId axis) const;
    bool dateTimeAxis(AxisId axis) const;
    // Ticks and labels: the desired increment (0 automatic; never more than a few hundred
    // labels), minor ticks between labels, decimals of the values format, labels separation
    // in percent (0 … 500), the axis moved into the chart by a percentage of its size.
    void setIncrement(AxisId axis, double step);
    double increment(AxisId axis) const;
    void setMinorTicks(AxisId axis, int count);
    int minorTicks(AxisId axis) const;
    void setDecimals(AxisId axis, int decimals);
    int decimals(AxisId axis) const;
    void setLabelSeparation(AxisId axis, int percent);
    int labelSeparation(AxisId axis) const;
    void setPositionPercent(AxisId axis, int percent);
    int positionPercent(AxisId axis) const;
    void setGridVisible(AxisId axis, bool on);
    bool gridVisible(AxisId axis) const;
    void setGridColour(AxisId axis, std::uint32_t colour);
    std::uint32_t gridColour(AxisId axis) const;
    void setLabelFont(AxisId axis, const QFont& font, std::uint32_t colour);
    QFont labelFont(AxisId axis) const;
    std::uint32_t labelColour(AxisId axis) const;
    void setAxisTitleFont(AxisId axis, const QFont& font, std::uint32_t colour);
    QFont axisTitleFont(AxisId axis) const;
    std::uint32_t axisTitleColour(AxisId axis) const;
    void setAxisLineColour(AxisId axis, std::uint32_t colour);

    // Chart.
    void setTitleText(const QString& text);  // lines separated by "\n"
    QString titleText() const;
    void setFootText(const QString& text);
    QString footText() const;
    void setLegendVisible(bool on);
    bool legendVisible() const { return legendWanted_; }  // as asked (an empty legend is not drawn)
    // A left-aligned line above the legend entries (the data source); empty removes it.
    void setLegendTitle(const QString& text);
    QString legendTitle() const;
    void setBackgroundGradient(std::uint32_t start, std::uint32_t end);
    void setLegendColour(std::uint32_t colour);
    void set3D(bool on);
    bool is3D() const { return view3D_; }
    QCPLayer* overlayLayer() const;
    // Series that follow the mouse (aim markers, cursor lines) live on the buffered overlay
    // layer: moving them redraws that layer only, never the curves.
    void setOnOverlay(int slot, bool on);
    // A two-point line, changed in place on the chart (no rebuild of the series).
    void setLine(int slot, double x1, double y1, double x2, double y2);
    // A one-point marker, moved the same way.
    void setPoint(int slot, double x, double y);
    // Labels (Shape) and arrows (Arrow): the two corners or the start and the head, changed in
    // place when the series shows them already; the label's look.
    void setAnnotation(int slot, double x0, double y0, double x1, double y1);
    void setLabelLook(int slot, const LabelLook& look);
    LabelLook labelLook(int slot) const;
    // Drawn over a curve (once per pixel column): error bars of ±e(i) × factor at its points
    // (NaN: none), and its points at or below a value in another colour.
    void setErrorBars(int slot, std::vector<double> errors, double factor);
    void clearErrorBars();
    int errorBarsDrawn() const;  // bars of the last drawing
    void setValueHighlight(int slot, double value, std::uint32_t colour);
    void clearValueHighlight(int slot);
    bool valueHighlighted(int slot) const;
    // A text above each point of the series (empty: none), kept when its points change.
    void setPointLabels(int slot, const QStringList& texts);
    void replotOverlay();
    // The legend is shown and the pixel lies on it.
    bool overLegend(QPointF pixel) const;
    // A shown axis (its line, ticks or labels) lies under the pixel, as a click would find it.
    bool overAxis(QPointF pixel) const;

    // Writes the chart as a picture; the kind comes from the extension (.png, .jpg/.jpeg, .bmp,
    // .pdf, .svg). JPEG quality 80. Returns false when the file cannot be written.
    bool savePicture(const QString& path, int width, int height);
    // The chart rendered (not grabbed from the screen) as a picture of width x height.
    QImage renderImage(int width, int height);
    // The same as an SVG document: vectors, the curves cut at the plot area.
    QByteArray renderSvg(int width, int height);
    // The chart as vectors on a device of width x height (a metafile), the curves cut at the
    // plot area and the clip handed on as well.
    bool renderVectors(QPaintDevice& device, int width, int height);
    // The chart drawn as vectors into the area of a page inside the margins (percent of the
    // page on every side), stretched to fill it: printing.
    bool paintOnPage(QPagedPaintDevice& device, double marginPercent);

Q_SIGNALS:
    void legendToggled(int slot, bool visible);
    // A press on the bottom, left or right axis (not the start of a drag).
    void axisClicked(AxisId axis, Qt::MouseButton button, Qt::KeyboardModifiers keys,
                     QPointF position);

private:
    struct Slot;
    Slot& at(int slot) const;
    QCPAxis* axis(AxisId id) const;
    void setInPlace(int slot, const CurvePoint* points, std::size_t count);
    void assignPoints(int slot, QVector<QCPGraphData>&& points, bool keysRise,
                      std::shared_ptr<const TakenPoints> taken);
    void rebuild(int slot);
    void applyLook(int slot);
    void updateDepth();
    void updateLegend();
    void addLegendItem(int slot);
    void applyTicker(AxisId id);
    void applyPositions();

    ChartWidget* chart_;
    std::vector<std::unique_ptr<Slot>> slots_;
    bool automatic_[3] = {true, true, true};
    struct AxisLook {
        double step = 0;
        int minor = 3;
        int decimals = 3;
        int separation = 0;
        int position = 0;
        bool log = false;
        bool dateTime = false;
        QString dateFormat;
        std::uint32_t grid = 0xC0C0C0;
        std::uint32_t labelColour = 0;
        std::uint32_t titleColour = 0;
        int basePadding = -1;  // the padding of the axis before it was moved
    };
    AxisLook looks_[3];
    bool view3D_ = false;
    bool legendWanted_ = true;
    QCPTextElement* legendTitle_ = nullptr;
    QCPLayer* depthLayer_ = nullptr;
    QPointer<CurveDecorations> decorations_;  // owned by the chart; goes with the adapter
    QPointer<ChartWidget> chartAlive_;        // null once the chart (and its plottables) went
};

// The line style list: 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot.
int PenStyleOfLineStyle(int index);  // Qt::PenStyle; -1 for an index outside the list

}  // namespace plotwise
