// TfrmDelta: the " Rozdíl křivek" window, the distance between two points placed on curves.
#pragma once

#include "base/ui/ColourBox.h"
#include "graph/DifferenceMeasure.h"

#include <QWidget>
#include <array>
#include <cstdint>

class QMenu;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace plotwise {

// Shows the coordinates of point 1 and point 2 and their differences dx and dy. The panels
// "Bod 1" and "Bod 2" choose the point the next left click on a curve sets; each point's menu
// moves it along its curve or turns its text into a chart label; the colour buttons colour the
// markers. Stays on top of the main window; Esc hides it.
class TfrmDelta : public QWidget {
    Q_OBJECT
public:
    explicit TfrmDelta(QWidget* parent = nullptr);

    // Fills the memos from the two points and enables each point's menu once it is set.
    void ShowDifferences(const DiffPoint& p1, const DiffPoint& p2);
    // The pressed panel: 1, 2 or 0 for none.
    int pressedPanel() const;
    void releasePanels();
    std::uint32_t colour(int point) const { return colours_[point == 2 ? 1 : 0]; }
    void setColour(int point, std::uint32_t colour);
    void setColourPicker(ColourPicker picker) { picker_ = std::move(picker); }

    QToolButton* panB1 = nullptr;
    QToolButton* panB2 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QPlainTextEdit* Memo2 = nullptr;
    QPlainTextEdit* Memo3 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* ButtonColor1 = nullptr;
    QPushButton* ButtonColor2 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QMenu* PopupMenu2 = nullptr;

Q_SIGNALS:
    void searchRequested(int point, SearchMode mode);
    void labelRequested(int point);
    void colourChanged(int point, std::uint32_t colour);
    void shown();
    void hidden();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QMenu* BuildMenu(int point);
    void PaintPanel(int point);

    std::array<std::uint32_t, 2> colours_{0x0000FF, 0xFF0000};  // red, blue (0x00BBGGRR)
    ColourPicker picker_ = PickColourWithDialog;
};

}  // namespace plotwise
