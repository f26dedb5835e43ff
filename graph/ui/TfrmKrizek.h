// TfrmKrizek: the "Označení" window, the table of the marked points.
#pragma once

#include "graph/Annotations.h"

#include <QWidget>

class QCheckBox;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableWidget;

namespace plotwise {

// Lists the marks, a row each ("x", "y"); deletes all of them, the last of each axis, or the
// row under the cursor (Delete); chooses the value labels of the marks on the chart and their
// decimals; mirrors the snapping of the readout. The window only shows and asks: the main window
// keeps the marks and answers the signals.
class TfrmKrizek : public QWidget {
    Q_OBJECT
public:
    explicit TfrmKrizek(QWidget* parent = nullptr);

    void ShowMarks(const MarkList& marks);
    int labelMode() const;  // 0 none, 1 y, 2 x and y
    void setLabelMode(int mode);
    int decimals() const;
    void setDecimals(int decimals);

    QTableWidget* sgKrizek = nullptr;
    QPushButton* bbtnSmazatVSE = nullptr;
    QPushButton* bbtnclearX_ = nullptr;
    QCheckBox* sbtnX_ = nullptr;  // "přichycení k hodnotám"
    QRadioButton* RadioGroup1Vypnuto = nullptr;
    QRadioButton* RadioGroup1Y = nullptr;
    QRadioButton* RadioGroup1XY = nullptr;
    QSpinBox* sepocdestmist = nullptr;

Q_SIGNALS:
    void clearAllRequested();
    void clearLastRequested();
    void rowDeleteRequested(int row);  // 1 …
    void labelsChanged();              // mode or decimals
    void snapToggled(bool on);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace plotwise
