#pragma once

#include <qcustomplot.h>

class QRubberBand;

namespace plotwise {

// The chart on screen. Left drag: zoom rectangle (a drag to the left or upwards undoes the zoom);
// right drag: pan. Both can be switched off for a while (after clicks) or for good (windows that
// have no zoom). Everything that follows the mouse goes on the buffered "overlay" layer, which is
// redrawn alone.
//
// Presses are handled here, not by the chart library, which would test every series under the
// mouse and draw the whole chart again on release: only a press on the legend goes to it (its
// check boxes). The program finds what lies under the mouse itself (pressed) and may claim the
// press, so that no zoom or pan starts from it.
class ChartWidget : public QCustomPlot {
    Q_OBJECT
public:
    explicit ChartWidget(QWidget* parent = nullptr);

    void setZoomEnabled(bool on) { zoomEnabled_ = on; }
    bool zoomEnabled() const { return zoomEnabled_; }
    void setPanEnabled(bool on) { panEnabled_ = on; }
    bool panEnabled() const { return panEnabled_; }

    QCPLayer* overlayLayer() const { return overlay_; }
    // The position lies on the shown legend.
    bool overLegend(QPointF position) const;
    // Called from a pressed() handler: this press starts no zoom rectangle and no pan.
    void claimPress() { claimed_ = true; }

Q_SIGNALS:
    void zoomed();
    void undoZoomed();
    void panned();
    // A mouse button pressed on an axis; no drag starts from there.
    void axisPressed(QCPAxis* axis, Qt::MouseButton button, Qt::KeyboardModifiers keys,
                     QPointF position);
    // A mouse button pressed anywhere else, before a drag may start from it.
    void pressed(QPointF position, Qt::MouseButton button, Qt::KeyboardModifiers keys);
    void doubleClicked(QPointF position, Qt::MouseButton button, Qt::KeyboardModifiers keys);

protected:
    // After the layout, before the drawing: the large curves are sampled side by side.
    void updateLayout() override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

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
    bool claimed_ = false;
    bool libraryPress_ = false;  // the press went to the chart library (the legend)
};

}  // namespace plotwise
