#pragma once

#include "base/Counts.h"
#include "base/Settings.h"

#include <QObject>
#include <array>
#include <cstdint>

namespace plotwise {

class Settings;

// Chart list position of curve k (1 ... 16): Y1 ... Y8 at 0 ... 7, Y9 ... Y16 at 21 ... 28.
constexpr int CurveSeries(int k) {
    return k <= 8 ? k - 1 : k + 12;
}

// Chart types of a curve (index stored in settings, projects and batch files).
enum ChartTypeIndex {
    kChartNormal = 0,     // "Normální graf": line
    kChartPoints = 1,     // "Bodový graf": points
    kChartStairs = 2,     // "Schodový graf": line, stairs
    kChartStairArea = 3,  // "Plošný schodový graf": area, stairs
    kChartArea = 4,       // "Plošný graf": area
    kChartBar = 5,        // "Sloupcový graf": bars
};

// How one curve looks. Colours are raw 32-bit values: 0x00BBGGRR, or 0xFF0000nn for system
// colour nn; they become QColor only for drawing.
struct CurveStyle {
    std::uint32_t colour = 0;
    int width = 1;           // 1 ... 10
    int lineStyle = 0;       // 0 ... 4 of the line style list (others leave the pen alone)
    int chartType = 0;       // 0 ... 5 (others change nothing)
    bool areaLines = false;  // vertical lines inside area charts
    bool pointsShown = false;
    int pointSize = 4;   // 1 ... 10
    int pointStyle = 0;  // 0 ... 10 (others change nothing)
    bool secondaryAxis = false;
    bool operator==(const CurveStyle&) const = default;
};

// Graph-wide settings of the display settings window.
struct DisplaySettings {
    std::uint32_t background1 = 0xFFFFFF;  // gradient start
    std::uint32_t background2 = 0xFFFFFF;  // gradient end, legend box, coordinate panel
    bool view3D = false;
    std::uint32_t aimColour = 0;  // aim cross / highlight lines (Series14 ... 16)
    int aimWidth = 1;
    int aimStyle = 0;
    std::uint32_t cursorColour = 255;  // cursor lines (Series34 ... 36)
    int cursorWidth = 2;
    bool cursorLinesShown = false;
    bool cursorLabels = true;
    int highlightColourIndex = 0;  // palette index 0 ... 15
    int highlightWidth = 1;
    int highlightStyle = 0;
    bool operator==(const DisplaySettings&) const = default;
};

// What changed, for the views and the chart.
enum class CurveField {
    Colour,
    Width,
    LineStyle,
    ChartType,
    AreaLines,
    PointsShown,
    PointSize,
    PointStyle,
    SecondaryAxis
};
enum class DisplayField {
    Background,
    View3D,
    AimCross,
    CursorColour,
    CursorWidth,
    CursorLinesShown,
    CursorLabels,
    Highlight
};

// The 16 curve styles plus the display settings: the one place every curve's look lives.
// The display settings window and the curve tab are views of it; the chart follows its signals;
// the settings file (and later project and batch files) read and write it by curve number.
// With settings attached, each change writes its key at once where the settings file keeps it.
class CurveStyleModel : public QObject {
    Q_OBJECT
public:
    explicit CurveStyleModel(QObject* parent = nullptr);

    static std::uint32_t DefaultColour(int k);  // k = 1 ... 16

    void attachSettings(Settings* settings) { settings_ = settings; }

    const CurveStyle& curve(int k) const;  // k = 1 ... 16
    const DisplaySettings& display() const { return display_; }

    void setColour(int k, std::uint32_t colour);
    void setWidth(int k, int width);
    void setLineStyle(int k, int index);
    void setChartType(int k, int index);
    void setAreaLines(int k, bool on);
    void setPointsShown(int k, bool on);
    void setPointSize(int k, int size);
    void setPointStyle(int k, int index);
    void setSecondaryAxis(int k, bool on);
    bool anySecondaryAxis() const;

    void setBackground(std::uint32_t first, std::uint32_t second);
    void setView3D(bool on);
    void setAimCross(std::uint32_t colour, int width, int style);
    void setCursorColour(std::uint32_t colour);
    void setCursorWidth(int width);
    void setCursorLinesShown(bool on);
    void setCursorLabels(bool on);
    void setHighlight(int paletteIndex, int width, int style);

    // "DEFAULT COLOR": first background colour := system info background, curves Y1 ... Y8 :=
    // their default colours; Y9 ... Y16 and the second background colour stay.
    void ApplyDefaultColours();
    // Both background colours white.
    void ResetBackgroundColors();

    // Start-up: background, colours, widths, line styles, point styles, cursor and highlight keys.
    void LoadGraphUserSettings();
    // The point styles of all 16 curves ("PointStyle_user" keys "1" ... "16").
    void LoadPointStyles();
    void SavePointStyles();

Q_SIGNALS:
    void curveChanged(int k, plotwise::CurveField field);
    void displayChanged(plotwise::DisplayField field);

private:
    CurveStyle& at(int k);

    std::array<CurveStyle, kCurveCount> curves_;
    DisplaySettings display_;
    Settings* settings_ = nullptr;
};

}  // namespace plotwise
