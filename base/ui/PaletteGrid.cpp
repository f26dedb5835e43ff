#include "base/ui/PaletteGrid.h"

#include "base/NamedColours.h"
#include "base/ui/ColourToQt.h"

#include <QMouseEvent>
#include <QPainter>

namespace plotwise {
namespace {

constexpr int kSide = 4;
constexpr int kCell = 16;  // preferred cell size in pixels

}  // namespace

PaletteGrid::PaletteGrid(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void PaletteGrid::setForegroundIndex(int index) {
    if (index < 0 || index >= kPaletteSize || index == foreground_) return;
    foreground_ = index;
    update();
}

std::uint32_t PaletteGrid::foregroundColour() const {
    return PaletteColour(foreground_);
}

QRect PaletteGrid::cellRect(int index) const {
    if (index < 0 || index >= kPaletteSize) return {};
    const int w = width() / kSide;
    const int h = height() / kSide;
    return {(index % kSide) * w, (index / kSide) * h, w, h};
}

int PaletteGrid::cellAt(const QPoint& pos) const {
    for (int i = 0; i < kPaletteSize; ++i) {
        if (cellRect(i).contains(pos)) return i;
    }
    return -1;
}

QSize PaletteGrid::sizeHint() const {
    return {kSide * kCell, kSide * kCell};
}

QSize PaletteGrid::minimumSizeHint() const {
    return sizeHint();
}

void PaletteGrid::paintEvent(QPaintEvent*) {
    QPainter p(this);
    for (int i = 0; i < kPaletteSize; ++i) {
        const QRect r = cellRect(i).adjusted(1, 1, -1, -1);
        p.fillRect(r, ToQColor(PaletteColour(i)));
        p.setPen(palette().color(QPalette::Mid));
        p.drawRect(r.adjusted(0, 0, -1, -1));
    }
    // The foreground cell: a black and a white frame, visible on any colour.
    const QRect fg = cellRect(foreground_);
    p.setPen(QPen(Qt::black, 1));
    p.drawRect(fg.adjusted(0, 0, -1, -1));
    p.setPen(QPen(Qt::white, 1));
    p.drawRect(fg.adjusted(1, 1, -2, -2));
}

void PaletteGrid::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    const int index = cellAt(event->position().toPoint());
    if (index >= 0) choose(index);
}

void PaletteGrid::choose(int index) {
    foreground_ = index;
    update();
    Q_EMIT clicked(index, PaletteColour(index));
}

}  // namespace plotwise

// The meta-object code of this file's classes, here rather than in one file for the whole
// library: a program then links only the windows it uses.
#include "moc_PaletteGrid.cpp"
