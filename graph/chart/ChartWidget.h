#pragma once

#include <qcustomplot.h>

class QRubberBand;

namespace plotwise {

// The chart on screen. Left drag: zoom rectangle (a drag to the left or upwards undoes the zoom);
// right drag: pan. Both can be switched off for a while (after clicks) or for good (windows that
// have no zoom). Everything that follows the mouse goes on the buffered "overlay" layer, which is
// redrawn alone.
class ChartWidget : public QCustomPlot {
    Q_OBJECT
public:
    explicit ChartWidget(QWidget* parent = nullptr);

    void setZoomEnabled(bool on) { zoomEnabled_ = on; }
    bool zoomEnabled() const { return zoomEnabled_; }
    void setPanEnabled(bool on) { panEnabled_ = on; }
    bool panEnabled() const { return panEnabled_; }

    QCPLayer* overlayLayer() const { return overlay_; }

Q_SIGNALS:
    void zoomed();
    void undoZoomed();
    void panned();
    // A mouse button pressed on an axis; no drag starts from there.
    void axisPressed(QCPAxis* axis, Qt::MouseButton button, Qt::KeyboardModifiers keys,
                     QPointF position);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    enum class Drag { None, Zoom, Pan };
    void panBy(const QPoint& delta);

    QCPLayer* overlay_ = nullptr;
    QRubberBand* band_ = nullptr;
    Drag drag_ = Drag::None;
    QPoint dragStart_;
    QPoint lastPos_;
    bool zoomEnabled_ = true;
    bool panEnabled_ = true;
};

}  // namespace plotwise
