#pragma once

#include <QWidget>
#include <cstdint>

namespace plotwise {

// The 4 x 4 grid of the standard 16 colours (kStandardPalette). A click on a cell makes it the
// foreground and reports it; the foreground cell is framed.
class PaletteGrid : public QWidget {
    Q_OBJECT
public:
    explicit PaletteGrid(QWidget* parent = nullptr);

    int foregroundIndex() const { return foreground_; }
    // Makes a cell (0 ... 15) the foreground without reporting it; other values are ignored.
    void setForegroundIndex(int index);
    std::uint32_t foregroundColour() const;

    // Where cell index (0 ... 15, row by row) is drawn, in widget coordinates.
    QRect cellRect(int index) const;
    // The cell under a point, -1 for none.
    int cellAt(const QPoint& pos) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void clicked(int index, std::uint32_t colour);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void choose(int index);

    int foreground_ = 0;
};

}  // namespace plotwise
