// TfrmZGnastavOsu: "Nastavení osy", an axis of the live chart.
#pragma once

#include "data/ValueRules.h"
#include "graph/AxisMath.h"

#include <QWidget>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace plotwise {

class ChartAdapter;

// The limits, the increment and the minor ticks of the clicked axis of the live chart, and for
// X the moving window ("posun X osy": the last X and the stretch before it).
class TfrmZGnastavOsu : public QWidget {
    Q_OBJECT
public:
    TfrmZGnastavOsu(ChartAdapter& chart, QWidget* parent = nullptr);

    // Shows the window for an axis of the chart; dateFormat reads and writes date-time X.
    void openFor(AxisId axis, const DateFormatState& dateFormat);
    AxisId axis() const { return axis_; }
    // The moving X window: on, and its stretch as typed.
    bool shiftOn() const;
    QString shiftText() const;
    // The X axis changed between numbers and date-times: the default stretch follows.
    void setDateTimeX(bool on);

    void BitBtn1Click();  // OK

    QLabel* labMinZG = nullptr;
    QLabel* labMaxZG = nullptr;
    QLineEdit* labedtMinZG = nullptr;
    QLineEdit* labedtMaxZG = nullptr;
    QGroupBox* gbJednotkaZG = nullptr;  // "Jednotka osy X" (Y1, Y2)
    QLineEdit* labedtJednotkaZG = nullptr;
    QSpinBox* sejednotkaZG = nullptr;
    QCheckBox* chbxAutoZG = nullptr;   // "Automatic"
    QGroupBox* gbPosunZG = nullptr;    // "posun X  osy"
    QCheckBox* chbxPosunZG = nullptr;  // "ZAP/VYP"
    QLabel* labPosunZG = nullptr;      // "posun o" / "posun o h:m:s"
    QLineEdit* lePosunZG = nullptr;
    QPushButton* BitBtn1 = nullptr;  // OK

private:
    void applyIncrement(bool enterPressed);
    bool dateAxis() const;

    ChartAdapter& chart_;
    AxisId axis_ = AxisId::Bottom;
    DateFormatState format_;
    bool dateTimeX_ = false;
    bool filling_ = false;
};

}  // namespace plotwise
