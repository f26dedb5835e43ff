// TfrmZobrazeni: the "Zobrazení" window (F3), the look of the 16 curves and of the chart.
#pragma once

#include "base/Counts.h"
#include "base/ui/ColourBox.h"
#include "graph/CurveStyleModel.h"
#include "graph/LimitSlots.h"
#include "graph/ui/CurveStyleLists.h"

#include <QDialog>
#include <QIcon>
#include <QStringList>
#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QToolButton;

namespace plotwise {

class ColourBox;

// "Zobrazení": the display settings window. Holds a control for every curve setting (16 rows of
// colour, width, line style, chart type, area lines, points, point size and point style) and the
// graph-wide settings of the tab "NASTAVENÍ". It is a view of the CurveStyleModel: a control
// change goes to the model, a model change (from here, the curve tab or a file) comes back to
// the controls. Created once at start-up and only shown and hidden afterwards.
class TfrmZobrazeni : public QDialog {
    Q_OBJECT
public:
    // limits: the limits slots shown in the group "Meze" of "NASTAVENÍ" (none: no group).
    explicit TfrmZobrazeni(CurveStyleModel& model, QWidget* parent = nullptr,
                           LimitSlots* limits = nullptr);

    CurveStyleModel& model() const { return model_; }

    // Caption of curve k's group box; an empty text restores the initial one ("Barva Y křivky",
    // "Barva Y2 křivky" …).
    void setCurveCaption(int k, const QString& text);
    QString curveCaption(int k) const;
    // Consulted each time the window is shown: the name of curve k when it has a data column,
    // empty otherwise. Curves with a name get it as their group box caption.
    void setCurveNameSource(std::function<QString(int k)> source) {
        curveNames_ = std::move(source);
    }
    void setColourPicker(ColourPicker picker) { picker_ = std::move(picker); }

    // Handlers, also run by other windows.
    void ImageClick(int k);                // colour dialog for curve k (Image1 … Image16)
    void BackgroundImageClick(int which);  // 1: Image17 → cbxPozadi, 2: Image18 → cbxpozadi2
    void bbtndefcolorClick();

    // Controls by their designed names; index k - 1 for curve k.
    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr;  // the curves
    QWidget* TabSheet2 = nullptr;  // "NASTAVENÍ"
    std::array<QGroupBox*, kCurveCount> gbxY{};
    std::array<ColourBox*, kCurveCount> cbxY{};
    std::array<QToolButton*, kCurveCount> Image{};
    std::array<QSpinBox*, kCurveCount> seY{};
    std::array<QComboBox*, kCurveCount> cbxSTY{};
    std::array<QComboBox*, kCurveCount> cbxtypGrafu{};  // cbxtypGrafu, cbxtypGrafu2 …
    std::array<QCheckBox*, kCurveCount> cbY{};          // cbY, cbY2 …
    std::array<QCheckBox*, kCurveCount> chbxBody{};     // chbxBody1-5, chbxbody6-8, chbxBody9-16
    std::array<QSpinBox*, kCurveCount> sebody{};
    std::array<QComboBox*, kCurveCount> ComboBoxEx{};

    QLabel* Label1 = nullptr;  // "Pozadí Grafu"
    ColourBox* cbxPozadi = nullptr;
    ColourBox* cbxpozadi2 = nullptr;
    QToolButton* Image17 = nullptr;
    QToolButton* Image18 = nullptr;
    QCheckBox* chbx3D = nullptr;
    QGroupBox* gbxZamerKriz = nullptr;
    ColourBox* cbxZamerKriz = nullptr;
    QSpinBox* seZamerKriz = nullptr;
    QComboBox* cbxSTZamerKriz = nullptr;
    QGroupBox* gbxKurzor = nullptr;
    ColourBox* ColorBox1 = nullptr;
    QSpinBox* SpinEdit1 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QCheckBox* CheckBox2 = nullptr;
    QPushButton* bbtndefcolor = nullptr;

    // Group "Meze": hidden until a limits file is loaded; index k - 1 for slot k.
    QGroupBox* gbxMeze = nullptr;
    std::array<QLabel*, kLimitSlotCount> chbxMez{};      // chbxMez1 … chbxMez4: the file names
    std::array<ColourBox*, kLimitSlotCount> cbxMeze{};   // cbxMeze, cbxMeze2 …
    std::array<QCheckBox*, kLimitSlotCount> chbxMezV{};  // chbxMezV1, chbxMezV2, chbxmezV3, …
    std::array<QToolButton*, kLimitSlotCount> BitBtn{};  // "X": BitBtn1 … BitBtn4
    QSpinBox* seMeze = nullptr;
    QComboBox* cbxSTmeze = nullptr;
    QCheckBox* chbxMezeBody = nullptr;
    QSpinBox* seMezeBody = nullptr;
    QPushButton* bbtnMezeVymaz = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* BuildCurvesPage();
    QWidget* BuildSettingsPage();
    void ConnectControls();
    void ShowCurve(int k, CurveField field);
    void ShowDisplay(DisplayField field);
    void BackgroundChange();
    void AimCrossChange();
    QGroupBox* BuildLimitsGroup(QWidget* parent);
    void ShowLimitSlot(int k);
    void ShowLimitLook();

    CurveStyleModel& model_;
    LimitSlots* limits_ = nullptr;
    std::function<QString(int)> curveNames_;
    ColourPicker picker_ = PickColourWithDialog;
};

}  // namespace plotwise
