// TfrmZGNahlEdit: "Náhled / Editace - Živý graf", the preview and the columns of the live graph.
#pragma once

#include "live/LiveSession.h"

#include <QWidget>
#include <array>

class QLineEdit;
class QPushButton;
class QTableWidget;

namespace plotwise {

// The first lines of the live graph's first file, and the edits of its first data row and
// columns. Shift + click on a row makes it the first data row; Ctrl + click on a column puts it
// into the first empty one of X, Y1 ... Y4 (or takes it out of the edit holding it); Ctrl +
// Shift + click makes it the time column (or clears that).
class TfrmZGNahlEdit : public QWidget {
    Q_OBJECT
public:
    static constexpr int kRows = 31;
    static constexpr int kColumns = 66;

    explicit TfrmZGNahlEdit(QWidget* parent = nullptr);

    // Fills the grid from the file's first lines (none for a file of five lines or fewer).
    void showPreview(const QString& path, const SplitSettings& split);
    void clearPreview();
    // The edits as live settings; false when the first data row or the X column is empty or not
    // a number.
    bool readSettings(LiveSettings& settings) const;
    int timeColumn() const { return timeColumn_; }

    // A click on the grid as the mouse does it, with the keys held.
    void gridClicked(int row, int column, Qt::KeyboardModifiers keys);

    QTableWidget* sgZiveTab = nullptr;
    QLineEdit* le1rdk = nullptr;  // "Číslo 1 řádku s daty"
    QLineEdit* leZGx = nullptr;   // "čis. sl. pro Xgrafu"
    std::array<QLineEdit*, kLiveCurves> leZGy{};
    QPushButton* bbStartZG = nullptr;         // "START"
    QPushButton* bbNulujHodnotyZG = nullptr;  // "nuluj hodnoty"

Q_SIGNALS:
    void startRequested();

private:
    void repaintMarks();

    int timeColumn_ = 0;
};

}  // namespace plotwise
