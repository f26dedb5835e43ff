/*
 * Shows colour entries from entries_ as a combo box of swatches and emits colourChanged when the
 * selected colour changes, whether set by code or chosen by the user. rebuilding_ mutes
 * indexChanged while the code itself clears, refills or reselects items, so only user choices go
 * through it.
 */
#include "base/ui/ColourBox.h"

#include "base/ui/ColourToQt.h"

#include <QColorDialog>
#include <QPainter>
#include <QPixmap>

namespace plotwise {
namespace {

QIcon Swatch(std::uint32_t colour) {
    QPixmap pm(16, 12);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setPen(Qt::black);
    p.setBrush(ToQColor(colour));
    // Drawing to width-1 and height-1 keeps the one-pixel black outline inside the 16×12 pixmap.
    p.drawRect(0, 0, pm.width() - 1, pm.height() - 1);
    return QIcon(pm);
}

}  // namespace

std::optional<std::uint32_t> PickColourWithDialog(std::uint32_t current, QWidget* parent) {
    const QColor c = QColorDialog::getColor(ToQColor(current), parent);
    // A cancelled dialog gives an invalid QColor, hence no colour.
    if (!c.isValid()) return std::nullopt;
    return FromQColor(c);
}

ColourBox::ColourBox(QWidget* parent) : QComboBox(parent) {
    setIconSize(QSize(16, 12));
    setSizeAdjustPolicy(QComboBox::AdjustToContents);
    rebuildItems();
    connect(this, &QComboBox::currentIndexChanged, this, &ColourBox::indexChanged);
}

void ColourBox::rebuildItems() {
    rebuilding_ = true;
    clear();
    for (const ColourEntry& e : entries_.entries())
        addItem(Swatch(e.value), e.name);
    setCurrentIndex(entries_.selected());
    rebuilding_ = false;
}

void ColourBox::setColour(std::uint32_t colour) {
    const std::optional<std::uint32_t> before = entries_.colour();
    const std::optional<int> userBefore = entries_.userIndex();
    const std::optional<std::uint32_t> userColourBefore =
        userBefore ? std::optional(entries_.entries()[static_cast<size_t>(*userBefore)].value)
                   : std::nullopt;
    entries_.select(colour);
    const std::optional<int> user = entries_.userIndex();
    // Items are rebuilt only when the user entry appears, disappears, moves or changes colour;
    // otherwise only the selection moves. The signal carries the requested colour.
    if (user != userBefore ||
        (user && entries_.entries()[static_cast<size_t>(*user)].value != userColourBefore)) {
        rebuildItems();
    } else {
        rebuilding_ = true;
        setCurrentIndex(entries_.selected());
        rebuilding_ = false;
    }
    if (before != entries_.colour()) Q_EMIT colourChanged(colour);
}

std::uint32_t ColourBox::colour() const {
    // With no colour selected this is 0.
    return entries_.colour().value_or(0);
}

void ColourBox::indexChanged(int index) {
    if (rebuilding_) return;
    const std::optional<std::uint32_t> before = entries_.colour();
    entries_.setSelected(index);
    // Choosing an entry with no colour emits nothing.
    if (entries_.colour() && entries_.colour() != before) Q_EMIT colourChanged(colour());
}

}  // namespace plotwise

// The meta-object code of this file's classes, here rather than in one file for the whole
// library: a program then links only the windows it uses.
#include "moc_ColourBox.cpp"
