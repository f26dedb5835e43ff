// TfrmOsaNastav: the "nastavení Osy" window, the settings of one axis of the main chart.
#pragma once

#include "base/Settings.h"
#include "graph/AxisKeys.h"
#include "graph/AxisMath.h"
#include "graph/chart/ChartAdapter.h"

#include <QWidget>
#include <array>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QSpinBox;

namespace plotwise {

class ColourBox;

// "nastavení Osy": range, grid, increment, minor ticks, labels, font, inversion, logarithmic
// scale and position of one axis of the main chart. Stays on top; Escape hides it.
class TfrmOsaNastav : public QWidget {
    Q_OBJECT
public:
    TfrmOsaNastav(ChartAdapter& chart, Settings& settings, QWidget* parent = nullptr);

    // A left click on an axis: the window shows that axis. full is the data range recorded by
    // the last graph building (bounds of the limit scroll bars).
    void OpenFor(AxisId axis, AxisRange full);
    AxisId target() const { return target_; }
    void bbtnOKClick();
    // The limit texts put into the window for an axis and applied as OK applies them (the keys
    // Ctrl+X and Ctrl+Y bring back the last typed ranges this way).
    void ApplyLimitTexts(AxisId axis, AxisRange full, const QString& minimum,
                         const QString& maximum);

    // "iM": the left or right axis follows the shown curves (not stored).
    bool intelligentScale(AxisId axis) const { return fit_[static_cast<int>(axis)]; }
    void setIntelligentScale(AxisId axis, bool on);
    // "Zamknout rozsahy os", kept in step with the chart page's lock button.
    bool rangeLock() const;
    void setRangeLock(bool on);
    // Shows picked limits in the limit edits ("%8.2f").
    void ShowLimits(double minimum, double maximum);
    void setLanguage(int languageCode) { languageCode_ = languageCode; }

    QLabel* labmin = nullptr;
    QLabel* labmax = nullptr;
    QLineEdit* labedtmin = nullptr;
    QLineEdit* labedtmax = nullptr;
    QScrollBar* scrMin = nullptr;
    QScrollBar* scrMax = nullptr;
    QCheckBox* chbxAuto = nullptr;
    QCheckBox* chbxZameklimit = nullptr;
    QCheckBox* chbxIM = nullptr;
    QCheckBox* chbxGrid = nullptr;
    ColourBox* mrizkacolor = nullptr;
    QGroupBox* GroupJednotka = nullptr;
    QLineEdit* labedtJednotka = nullptr;
    QSpinBox* sejednotka = nullptr;
    QSpinBox* SpinEdit2 = nullptr;   // labels separation
    QSpinBox* SpinEdit1 = nullptr;   // decimals
    QPushButton* BitBtn1 = nullptr;  // "FONT"
    QCheckBox* chbxAllOsF = nullptr;
    QGroupBox* GroupPosun = nullptr;
    QSpinBox* sePosunOsy = nullptr;
    QCheckBox* chbxInvert = nullptr;
    QCheckBox* chbxLogaritmic = nullptr;
    QPushButton* bbtnOK = nullptr;

Q_SIGNALS:
    void rangeLockChanged(bool on);
    void gridChanged();
    void applied();  // OK changed the chart

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QString axisName() const;  // "X", "Y1", "Y2"
    QString LimitText(double value) const;
    double LimitValue(const QString& text) const;  // raises ConversionError
    void ScrollToLimit(QScrollBar* bar, QLineEdit* edit);
    void ChooseFont(bool allAxes);
    void showError(const QString& text);

    ChartAdapter& chart_;
    Settings& settings_;
    AxisId target_ = AxisId::Bottom;
    AxisRange full_;
    std::array<bool, 3> fit_{};
    bool filling_ = false;       // the controls are being filled from the axis
    bool limitsEdited_ = false;  // typed or moved since the window showed the axis
    int languageCode_ = 1;
};

}  // namespace plotwise
