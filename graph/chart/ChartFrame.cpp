/*
 * Puts the chart's surroundings into the plot layout, reads them back and writes the whole chart
 * out as a picture. The title is found as a text element in row 0 of the plot layout and the foot
 * as the element named "foot" in its last row; each is added or removed when its text changes, and
 * the layout is simplified after a removal so no empty row is left. The legend's visibility
 * depends both on the wish set here and on how many entries it holds. Pictures go to PNG, JPEG,
 * BMP, PDF or SVG by file suffix. Vector output passes through a ClippingDevice so curves are cut
 * at the plot area. The 3D look adds one ribbon graph per shown curve and refreshes them all from
 * the slots.
 */
#include "base/ui/ColourToQt.h"
#include "base/ui/PngWriter.h"
#include "graph/chart/ChartAdapter.h"
#include "graph/chart/ChartShapes.h"
#include "graph/chart/ChartSlot.h"
#include "graph/chart/ChartWidget.h"
#include "graph/chart/ClippingPainter.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPagedPaintDevice>
#include <QSvgGenerator>
#include <algorithm>
#include <cmath>

// The chart around the series: title, foot, legend, background, pictures and the 3D look.
namespace plotwise {

void ChartAdapter::setTitleText(const QString& text) {
    QCPTextElement* title = nullptr;
    // A single-row layout holds only the axis rect, so a title can exist only when there are at
    // least two rows.
    if (chart_->plotLayout()->rowCount() > 1) {
        title = qobject_cast<QCPTextElement*>(chart_->plotLayout()->element(0, 0));
    }
    if (text.isEmpty()) {
        if (title) {
            chart_->plotLayout()->remove(title);
            // Without simplify the emptied row would keep its space above the plot.
            chart_->plotLayout()->simplify();
        }
        return;
    }
    if (!title) {
        // The new title takes a fresh row 0, which pushes the axis rect and any foot one row down.
        chart_->plotLayout()->insertRow(0);
        title = new QCPTextElement(chart_, text, QFont(chart_->font().family(), 10, QFont::Bold));
        title->setObjectName(QStringLiteral("title"));
        chart_->plotLayout()->addElement(0, 0, title);
    }
    title->setText(text);
}

QString ChartAdapter::titleText() const {
    if (chart_->plotLayout()->rowCount() > 1) {
        if (auto* t = qobject_cast<QCPTextElement*>(chart_->plotLayout()->element(0, 0))) {
            return t->text();
        }
    }
    return {};
}

void ChartAdapter::setFootText(const QString& text) {
    QCPLayoutGrid* layout = chart_->plotLayout();
    QCPTextElement* foot = nullptr;
    const int last = layout->rowCount() - 1;
    // The name check keeps a title or the axis rect that sits in the last row from being taken for
    // the foot.
    if (auto* t = qobject_cast<QCPTextElement*>(layout->element(last, 0));
        t && t->objectName() == QStringLiteral("foot")) {
        foot = t;
    }
    if (text.isEmpty()) {
        if (foot) {
            layout->remove(foot);
            layout->simplify();
        }
        return;
    }
    if (!foot) {
        // The foot always becomes the new last row, below the axis rect and any title.
        layout->insertRow(layout->rowCount());
        foot = new FootElement(chart_, text);
        foot->setObjectName(QStringLiteral("foot"));
        layout->addElement(layout->rowCount() - 1, 0, foot);
    }
    foot->setText(text);
}

QString ChartAdapter::footText() const {
    QCPLayoutGrid* layout = chart_->plotLayout();
    auto* t = qobject_cast<QCPTextElement*>(layout->element(layout->rowCount() - 1, 0));
    return t && t->objectName() == QStringLiteral("foot") ? t->text() : QString();
}

void ChartAdapter::setLegendVisible(bool on) {
    legendWanted_ = on;
    updateLegend();
}

// An empty legend is not drawn at all (no empty frame on the chart).
void ChartAdapter::updateLegend() {
    // The legend title is one of the legend's elements, so it is taken off the count; a legend
    // holding only its title counts as empty.
    const int entries = chart_->legend->itemCount() - (legendTitle_ ? 1 : 0);
    chart_->legend->setVisible(legendWanted_ && entries > 0);
}

void ChartAdapter::setLegendTitle(const QString& text) {
    QCPLegend* legend = chart_->legend;
    if (text.isEmpty()) {
        if (legendTitle_) {
            legend->remove(legendTitle_);
            legendTitle_ = nullptr;
            legend->simplify();
        }
        updateLegend();
        return;
    }
    if (!legendTitle_) {
        // The title gets its own top row above the entries and shares the legend's layer, so it is
        // drawn with the legend.
        legend->insertRow(0);
        legendTitle_ = new QCPTextElement(chart_, text, legend->font());
        legendTitle_->setTextFlags(Qt::AlignLeft | Qt::AlignVCenter);
        legendTitle_->setLayer(legend->layer());
        legend->addElement(0, 0, legendTitle_);
    }
    legendTitle_->setText(text);
    updateLegend();
}

QString ChartAdapter::legendTitle() const {
    return legendTitle_ ? legendTitle_->text() : QString();
}

void ChartAdapter::setBackgroundGradient(std::uint32_t start, std::uint32_t end) {
    // In ObjectBoundingMode, (0,0) to (0,1) runs from the top to the bottom of whatever is filled,
    // so the gradient spans the full chart height at any size.
    QLinearGradient g(0, 0, 0, 1);
    g.setCoordinateMode(QGradient::ObjectBoundingMode);
    g.setColorAt(0, ToQColor(start));
    g.setColorAt(1, ToQColor(end));
    chart_->setBackground(QBrush(g));
}

void ChartAdapter::setLegendColour(std::uint32_t colour) {
    chart_->legend->setBrush(QBrush(ToQColor(colour)));
}

QCPLayer* ChartAdapter::overlayLayer() const {
    return chart_->overlayLayer();
}

namespace {

// A picture's bytes written as they are (plotwise-render's output: no copy to a side file and no
// wait for the disk, which an atomic save would add); false for no bytes.
bool WriteWhole(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    // Fails on empty bytes (failed rendering or encoding), on a file that cannot be opened, and on
    // a short write.
    return !bytes.isEmpty() && f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

}  // namespace

bool ChartAdapter::savePicture(const QString& path, int width, int height) {
    // Matched case-insensitively, so "Chart.PNG" is written as PNG; an unknown or missing suffix
    // writes nothing and returns false.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == u"png") {
        const QByteArray png = EncodePng(renderImage(width, height), kPngLevel);
        return WriteWhole(path, png);
    }
    // JPEG at scale 1.0 and quality 80.
    if (suffix == u"jpg" || suffix == u"jpeg") return chart_->saveJpg(path, width, height, 1.0, 80);
    if (suffix == u"bmp") return chart_->saveBmp(path, width, height);
    if (suffix == u"pdf") return chart_->savePdf(path, width, height);
    if (suffix == u"svg") {
        const QByteArray svg = renderSvg(width, height);
        return WriteWhole(path, svg);
    }
    return false;
}

QByteArray ChartAdapter::renderSvg(int width, int height) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(QSize(width, height));
    // View box and size are equal, so one SVG unit is one pixel of the chart.
    svg.setViewBox(QRect(0, 0, width, height));
    // The SVG writer ignores clipping: the clipping device cuts the curves at the plot area
    // before they reach it.
    QPainter out;
    // The outer painter must be active on the generator before the clipping device can draw
    // through it; the inner painter ends first so its drawing is finished before the SVG is
    // closed.
    if (!out.begin(&svg)) return {};
    ClippingDevice clipped(out, QSize(width, height));
    QCPPainter painter;
    if (!painter.begin(&clipped)) return {};
    chart_->toPainter(&painter, width, height);
    painter.end();
    if (!out.end()) return {};
    return bytes;
}

bool ChartAdapter::renderVectors(QPaintDevice& device, int width, int height) {
    QPainter out;
    if (!out.begin(&device)) return false;
    // Unlike the SVG path, the clip rectangle is also handed on to the target device.
    ClippingDevice clipped(out, QSize(width, height), true);
    QCPPainter painter;
    if (!painter.begin(&clipped)) return false;
    chart_->toPainter(&painter, width, height);
    painter.end();
    return out.end();
}

QImage ChartAdapter::renderImage(int width, int height) {
    return chart_->toPixmap(width, height, 1.0).toImage();
}

bool ChartAdapter::paintOnPage(QPagedPaintDevice& device, double marginPercent) {
    QCPPainter painter;
    if (!painter.begin(&device)) return false;
    const double w = device.width(), h = device.height();
    // marginPercent is taken off each side: a 1000-unit wide page with 5 gives an area starting at
    // 50 and 900 wide.
    const QRectF area(w * marginPercent / 100, h * marginPercent / 100,
                      w * (1 - 2 * marginPercent / 100), h * (1 - 2 * marginPercent / 100));
    // The chart is laid out at its on-screen size (at least 16 pixels each way) and then scaled to
    // fill the area; the two axes scale separately, so a 600-wide chart on a 900-wide area is
    // stretched by 1.5 across.
    const int cw = std::max(chart_->width(), 16), ch = std::max(chart_->height(), 16);
    painter.translate(area.topLeft());
    painter.scale(area.width() / cw, area.height() / ch);
    chart_->toPainter(&painter, cw, ch);
    return painter.end();
}

// The 3D look: every shown curve gets a lighter ribbon drawn behind it, shifted up and to the
// right by a fixed depth, so the curves stand in front of a back plane.
void ChartAdapter::set3D(bool on) {
    view3D_ = on;
    updateDepth();
}

void ChartAdapter::updateDepth() {
    constexpr double kDepthPixels = 8;
    for (auto& s : slots_) {
        auto* graph = qobject_cast<QCPGraph*>(s->plottable);
        // Only active QCPGraph slots get a ribbon; any other slot loses the one it had.
        const bool want = view3D_ && graph && s->active;
        if (!want) {
            if (s->depth) {
                chart_->removePlottable(s->depth);
                s->depth = nullptr;
            }
            continue;
        }
        if (!s->depth) {
            s->depth = new DepthGraph(graph->keyAxis(), graph->valueAxis(), kDepthPixels);
            s->depth->setLayer(depthLayer_);
            // The ribbon shares the curve's axes, is drawn on the depth layer and stays out of the
            // legend.
            s->depth->removeFromLegend();
        }
        // Data, line style and colours are taken again on every call, so the ribbon follows later
        // changes of its curve.
        s->depth->setData(graph->data());
        s->depth->setLineStyle(graph->lineStyle());
        QColor c = ToQColor(s->colour);
        QColor light =
            QColor::fromHsvF(c.hsvHueF() < 0 ? 0 : c.hsvHueF(), c.hsvSaturationF() * 0.35,
                             std::min(1.0, c.valueF() * 0.5 + 0.5));
        // Four pixels wider than the curve and never under 3: width 1 gives 5.
        s->depth->setPen(QPen(light, std::max(3, s->width + 4)));
        s->depth->setBrush(graph->brush() == Qt::NoBrush ? Qt::NoBrush : QBrush(light));
        s->depth->setVisible(true);
    }
    // A faint translucent black fill of the plot area serves as the back plane.
    chart_->axisRect()->setBackground(view3D_ ? QBrush(QColor(0, 0, 0, 14)) : QBrush(Qt::NoBrush));
}

}  // namespace plotwise
