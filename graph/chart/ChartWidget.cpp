/*
 * Handles the mouse on the chart itself instead of the library's interactions. A press goes first
 * to the legend (passed to the library), then to any visible axis (axisPressed), else to
 * pressed(), whose handler may claim it; the button and the enable flags then choose a zoom or pan
 * drag. Moves draw the rubber band or pan step by step, and the release applies the zoom, undoes
 * it on a reverse drag, or reports a pan. drag_, dragStart_ and lastPos_ carry the drag from press
 * to release.
 */
#include "graph/chart/ChartWidget.h"

#include "graph/chart/SampledGraph.h"

#include <QRubberBand>

namespace plotwise {
namespace {
constexpr int kMinDragPixels = 5;  // shorter drags are clicks
}

ChartWidget::ChartWidget(QWidget* parent) : QCustomPlot(parent) {
    // Empty interactions keep the library from selecting, dragging or zooming on its own.
    setInteractions(QCP::Interactions());         // our own mouse handling below
    overlay_ = layer(QStringLiteral("overlay"));  // the chart library keeps one, buffered
    // A buffered layer can be replotted alone without redrawing the series below it.
    overlay_->setMode(QCPLayer::lmBuffered);
    band_ = new QRubberBand(QRubberBand::Rectangle, this);
    band_->hide();
}

void ChartWidget::updateLayout() {
    QCustomPlot::updateLayout();
    // Sampling runs once the axis rect has its final size in pixels.
    SampledGraph::SampleAhead(*this);
}

bool ChartWidget::overLegend(QPointF position) const {
    return legend && legend->visible() && legend->outerRect().contains(position.toPoint());
}

void ChartWidget::mousePressEvent(QMouseEvent* event) {
    // Remembered so the matching release goes to the library too, even if the mouse has left the
    // legend.
    libraryPress_ = overLegend(event->position());
    if (libraryPress_) QCustomPlot::mousePressEvent(event);  // the legend's check boxes
    dragStart_ = lastPos_ = event->pos();
    for (QCPAxis* axis : {xAxis, yAxis, yAxis2}) {
        // Axes are checked before pressed() is emitted, so a press on an axis never reaches
        // pressed() and starts no drag.
        if (!axis->visible() || axis->selectTest(event->position(), false) < 0) continue;
        drag_ = Drag::None;
        Q_EMIT axisPressed(axis, event->button(), event->modifiers(), event->position());
        return;
    }
    // Reset before the signal so that claimPress(), called from a directly connected handler, is
    // seen right after the emit.
    claimed_ = false;
    Q_EMIT pressed(event->position(), event->button(), event->modifiers());
    if (claimed_) {
        drag_ = Drag::None;
    } else if (event->button() == Qt::LeftButton && zoomEnabled_) {
        drag_ = Drag::Zoom;
    } else if (event->button() == Qt::RightButton && panEnabled_) {
        drag_ = Drag::Pan;
    } else {
        drag_ = Drag::None;
    }
}

void ChartWidget::mouseMoveEvent(QMouseEvent* event) {
    QCustomPlot::mouseMoveEvent(event);
    // A release that went to a dialog opened by the press: the drag ended there.
    const Qt::MouseButton held = drag_ == Drag::Zoom ? Qt::LeftButton : Qt::RightButton;
    // If the button that started the drag is no longer held, the drag is dropped and the band
    // hidden.
    if (drag_ != Drag::None && !(event->buttons() & held)) {
        drag_ = Drag::None;
        band_->hide();
    }
    if (drag_ == Drag::Zoom) {
        QRect r = QRect(dragStart_, event->pos()).normalized();
        // The band appears once either side reaches 5 pixels, the same threshold the release uses
        // for a zoom.
        if (r.width() >= kMinDragPixels || r.height() >= kMinDragPixels) {
            band_->setGeometry(r);
            band_->show();
        }
    } else if (drag_ == Drag::Pan) {
        // Panning goes by the step since the last move, not since the press.
        panBy(event->pos() - lastPos_);
    }
    lastPos_ = event->pos();
}

void ChartWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (libraryPress_) QCustomPlot::mouseReleaseEvent(event);
    libraryPress_ = false;
    const Drag drag = drag_;
    drag_ = Drag::None;
    band_->hide();
    const QPoint end = event->pos();
    const QPoint d = end - dragStart_;
    if (drag == Drag::Zoom &&
        (std::abs(d.x()) >= kMinDragPixels || std::abs(d.y()) >= kMinDragPixels)) {
        // Any leftward or upward component counts as reverse: a drag 20 right and 10 up undoes the
        // zoom.
        if (d.x() < 0 || d.y() < 0) {
            Q_EMIT undoZoomed();  // a reverse drag
            return;
        }
        QRect r = QRect(dragStart_, end).normalized();
        for (QCPAxis* axis : axisRect()->axes()) {
            // Hidden axes are zoomed too when they are the main X, left Y or right Y axis, so
            // their ranges stay in step.
            if (!axis->visible() && axis != xAxis && axis != yAxis && axis != yAxis2) continue;
            if (axis->orientation() == Qt::Horizontal) {
                axis->setRange(axis->pixelToCoord(r.left()), axis->pixelToCoord(r.right()));
            } else {
                // Pixel rows grow downwards, so the bottom edge gives the lower value.
                axis->setRange(axis->pixelToCoord(r.bottom()), axis->pixelToCoord(r.top()));
            }
        }
        replot();
        Q_EMIT zoomed();
    } else if (drag == Drag::Pan && d != QPoint()) {
        Q_EMIT panned();
    }
}

void ChartWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    if (overLegend(event->position())) {
        QCustomPlot::mouseDoubleClickEvent(event);
        return;
    }
    Q_EMIT doubleClicked(event->position(), event->button(), event->modifiers());
}

void ChartWidget::panBy(const QPoint& delta) {
    if (delta.isNull()) return;
    for (QCPAxis* axis : axisRect()->axes()) {
        double from, to;
        if (axis->orientation() == Qt::Horizontal) {
            // The difference of the coordinates at 0 and at delta is the range shift for that many
            // pixels on this axis.
            from = axis->pixelToCoord(0), to = axis->pixelToCoord(delta.x());
        } else {
            from = axis->pixelToCoord(0), to = axis->pixelToCoord(delta.y());
        }
        if (axis->scaleType() == QCPAxis::stLogarithmic) {
            if (from > 0 && to > 0) {
                // On a log axis the shift is a factor: both ends are multiplied by from/to;
                // non-positive values are skipped.
                axis->setRange(axis->range().lower * from / to, axis->range().upper * from / to);
            }
        } else {
            // from - to moves the range opposite to the mouse, so the content follows it.
            axis->moveRange(from - to);
        }
    }
    // A queued replot merges many mouse moves into one redraw.
    replot(rpQueuedReplot);
}

}  // namespace plotwise

// The meta-object code of this file's classes, here rather than in one file for the whole
// library: a program then links only the windows it uses.
#include "moc_ChartWidget.cpp"
