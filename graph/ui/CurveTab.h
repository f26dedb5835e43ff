// CurveTab: the "Křivky" tab (TabSheet11) of the graph page's side panel.
#pragma once

#include "base/Counts.h"
#include "base/ui/ColourBox.h"
#include "graph/CurveEditPause.h"
#include "graph/CurveStyleModel.h"

#include <QWidget>
#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QToolButton;

namespace plotwise {

class ColourBox;
class PaletteGrid;

// The side panel's tab "Křivky": edits the one selected curve (colour, width, line style, chart
// type, points) and every curve's axis side. A second view of the CurveStyleModel beside the
// display settings window. With the pause button down, the width, line style, chart type,
// points on/off, point size and palette colour editors change only themselves; releasing the
// button applies what changed.
class CurveTab : public QWidget {
    Q_OBJECT
public:
    explicit CurveTab(CurveStyleModel& model, QWidget* parent = nullptr);

    // Selects curve k (1 ... 16; 0 or anything else selects none) and runs the selection change
    // even when k was selected already: the tab becomes the active page of its tab widget and
    // the editors show curve k.
    void selectCurve(int k);
    int selectedCurve() const;  // 0: none

    // The name of curve k: its axis box text, its entry in cbxKrivka, and Label5 while selected.
    // An empty text restores "křivka Yk". A long name (a column named by a whole sentence) is
    // shortened with "…" where it is shown, and its tooltip gives it whole.
    void setCurveCaption(int k, const QString& text);
    QString curveCaption(int k) const;

    void setColourPicker(ColourPicker picker) { picker_ = std::move(picker); }
    bool paused() const { return pause_.active(); }

    // Controls by their designed names; index k - 1 for curve k.
    QComboBox* cbxKrivka = nullptr;  // hidden: item index = selected curve - 1
    QLabel* Label2 = nullptr;
    QLabel* Label5 = nullptr;
    QToolButton* bVK = nullptr;         // "...": the curve picker
    QToolButton* sberrorbar = nullptr;  // "Chybové úsečky (ON/OFF)"
    // "Zvýraznit hodnotu": the selected curve's points at or below a value in another colour.
    QCheckBox* CheckBox1 = nullptr;
    QWidget* gbxZvyrazneni = nullptr;
    QLineEdit* leKrHodn = nullptr;
    PaletteGrid* cgkrvk = nullptr;
    QToolButton* bbKrOk = nullptr;
    QGroupBox* gbxBarvaKrivky = nullptr;
    ColourBox* cbKrivkaColor = nullptr;
    PaletteGrid* ColorGrid1 = nullptr;
    QToolButton* Image2 = nullptr;
    QGroupBox* gbxStylKrivky = nullptr;
    QSpinBox* seYkrivka = nullptr;
    QComboBox* cbxStylKrivky = nullptr;
    QComboBox* ALLcbxtypGrafu = nullptr;
    QGroupBox* gbxBody = nullptr;
    std::array<QToolButton*, 10> VrHyperButton{};  // VrHyperButton7 … 16: point styles 0 … 9
    QSpinBox* SpinEdit1 = nullptr;
    QCheckBox* chbxBody = nullptr;
    QToolButton* sbtnPauze = nullptr;
    QGroupBox* gbxOsa = nullptr;
    std::array<QCheckBox*, kCurveCount> chbxCSY{};

Q_SIGNALS:
    void curveSelected(int k);
    // Middle and right mouse button on curve k's axis box.
    void curveMiddleClicked(int k);
    void curveRightClicked(int k);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void ConnectControls();
    void cbxKrivkaChange();
    void ShowSelectedCaption(int k);  // Label5: the name, shortened to its room
    void LoadSelectedCurve();
    void ShowCurve(int k, CurveField field);
    void ShowAxisBoxColour(int k);
    void Image2Click();
    void sbtnPauzeClick(bool down);
    PausedValues HeldBackValues() const;
    // The selected curve, or 0 while nothing is selected or while the pause holds changes back.
    int EditableCurve() const;

    CurveStyleModel& model_;
    std::array<QString, kCurveCount> captions_;
    CurveEditPause pause_;
    ColourPicker picker_ = PickColourWithDialog;
};

}  // namespace plotwise
