// TfrmFiltrovani: the "FILTROVÁNÍ" window, the row filter and the sample step of graph building.
#pragma once

#include "data/RowFilter.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace plotwise {

// "Filtrování zobrazení podle kritéria": only lines whose column lies within "+ -" of "hodnota"
// reach the chart and the math module; "Zobraz každý N vzorek": graph building reads every N-th
// line. Both take effect at the next graph (Ctrl+Q). Stays on top of the main window; Esc hides
// it.
class TfrmFiltrovani : public QWidget {
    Q_OBJECT
public:
    explicit TfrmFiltrovani(int languageCode, QWidget* parent = nullptr);

    // The fields show a filter and a sample step (when the window is shown).
    void ShowState(const RowFilter& filter, const QString& sampleStep);

    // OK of the row filter: all three fields convert, or a message names the one at fault and
    // nothing changes.
    void BitBtn1Click();
    void BitBtn2Click();  // the sample step: a whole number, 1 or more

    QLineEdit* lecissloupce = nullptr;
    QLineEdit* lehodnota = nullptr;
    QLineEdit* leplusmin = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* bbtnFiltrVyp = nullptr;  // switches the row filter off
    QLabel* labFiltrStav = nullptr;       // what the row filter does now
    QLineEdit* leNvzorek = nullptr;
    QPushButton* BitBtn2 = nullptr;
    QLabel* labFiltrPokyny = nullptr;

Q_SIGNALS:
    void rowFilterChanged(const RowFilter& filter);
    void sampleStepChanged(const QString& step);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ShowFilterState(const RowFilter& filter);
    void ShowError(const QString& text);

    int languageCode_;
};

}  // namespace plotwise
