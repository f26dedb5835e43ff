#include "graph/CurveStyleModel.h"
#include "base/IniFile.h"
#include "base/Settings.h"
#include "graph/GraphKeys.h"

#include <algorithm>
#include <optional>

namespace plotwise {
namespace {

// Every spin edit of the display settings accepts 1 ... 10; values from files are held to that.
int ClampSize(int v) {
    return std::clamp(v, 1, 10);
}

bool ValidCurve(int k) {
    return k >= 1 && k <= kCurveCount;
}

constexpr int kPaletteLast = 15;
// The system info-background colour: the window's own background value and "DEFAULT COLOR".
constexpr std::uint32_t kInfoBackground = SystemColour(24);
constexpr std::uint32_t kWhite = 0xFFFFFF;

}  // namespace

// Out-of-range list indices. A line style outside 0 ... 4 is kept and written to the settings
// file as given (the chart leaves the pen alone). A chart type outside 0 ... 5 and a point style
// outside 0 ... 10 are kept as well, so a file that carries one reads back what it wrote; the
// chart ignores them and the combo boxes show no entry. Widths and sizes are held to 1 ... 10.
CurveStyleModel::CurveStyleModel(QObject* parent) : QObject(parent) {
    for (int k = 1; k <= kCurveCount; ++k)
        at(k).colour = DefaultColour(k);
}

std::uint32_t CurveStyleModel::DefaultColour(int k) {
    if (!ValidCurve(k)) return 0;
    return ColourFromStored(Settings::defaultText(keys::CurveColour, k).toInt());
}

const CurveStyle& CurveStyleModel::curve(int k) const {
    static const CurveStyle kNone{};
    return ValidCurve(k) ? curves_[static_cast<size_t>(k - 1)] : kNone;
}

CurveStyle& CurveStyleModel::at(int k) {
    return curves_[static_cast<size_t>(k - 1)];
}

// -------------------------------------------------------------------------------------------
// Curves

void CurveStyleModel::setColour(int k, std::uint32_t colour) {
    if (!ValidCurve(k)) return;
    at(k).colour = colour;
    if (settings_) settings_->setColour(keys::CurveColour, colour, k);
    Q_EMIT curveChanged(k, CurveField::Colour);
}

void CurveStyleModel::setWidth(int k, int width) {
    if (!ValidCurve(k)) return;
    at(k).width = ClampSize(width);
    if (settings_) settings_->setInteger(keys::CurveWidth, at(k).width, k);
    Q_EMIT curveChanged(k, CurveField::Width);
}

void CurveStyleModel::setLineStyle(int k, int index) {
    if (!ValidCurve(k)) return;
    at(k).lineStyle = index;
    if (settings_) settings_->setInteger(keys::CurveLineStyle, index, k);
    Q_EMIT curveChanged(k, CurveField::LineStyle);
}

void CurveStyleModel::setChartType(int k, int index) {
    if (!ValidCurve(k)) return;
    at(k).chartType = index;
    Q_EMIT curveChanged(k, CurveField::ChartType);
}

void CurveStyleModel::setAreaLines(int k, bool on) {
    if (!ValidCurve(k)) return;
    at(k).areaLines = on;
    Q_EMIT curveChanged(k, CurveField::AreaLines);
}

void CurveStyleModel::setPointsShown(int k, bool on) {
    if (!ValidCurve(k)) return;
    at(k).pointsShown = on;
    Q_EMIT curveChanged(k, CurveField::PointsShown);
}

void CurveStyleModel::setPointSize(int k, int size) {
    if (!ValidCurve(k)) return;
    at(k).pointSize = ClampSize(size);
    Q_EMIT curveChanged(k, CurveField::PointSize);
}

// Point styles reach the settings file only through SavePointStyles (when the display settings
// window closes).
void CurveStyleModel::setPointStyle(int k, int index) {
    if (!ValidCurve(k)) return;
    at(k).pointStyle = index;
    Q_EMIT curveChanged(k, CurveField::PointStyle);
}

void CurveStyleModel::setSecondaryAxis(int k, bool on) {
    if (!ValidCurve(k)) return;
    at(k).secondaryAxis = on;
    Q_EMIT curveChanged(k, CurveField::SecondaryAxis);
}

bool CurveStyleModel::anySecondaryAxis() const {
    return std::any_of(curves_.begin(), curves_.end(),
                       [](const CurveStyle& c) { return c.secondaryAxis; });
}

// -------------------------------------------------------------------------------------------
// Display settings

void CurveStyleModel::setBackground(std::uint32_t first, std::uint32_t second) {
    display_.background1 = first;
    display_.background2 = second;
    if (settings_) settings_->setColour(keys::Background, first);
    Q_EMIT displayChanged(DisplayField::Background);
}

void CurveStyleModel::setView3D(bool on) {
    display_.view3D = on;
    Q_EMIT displayChanged(DisplayField::View3D);
}

void CurveStyleModel::setAimCross(std::uint32_t colour, int width, int style) {
    display_.aimColour = colour;
    display_.aimWidth = ClampSize(width);
    display_.aimStyle = style;
    Q_EMIT displayChanged(DisplayField::AimCross);
}

void CurveStyleModel::setCursorColour(std::uint32_t colour) {
    display_.cursorColour = colour;
    if (settings_) settings_->setColour(keys::CursorLineColour, colour);
    Q_EMIT displayChanged(DisplayField::CursorColour);
}

void CurveStyleModel::setCursorWidth(int width) {
    display_.cursorWidth = ClampSize(width);
    if (settings_) settings_->setInteger(keys::CursorLineWidth, display_.cursorWidth);
    Q_EMIT displayChanged(DisplayField::CursorWidth);
}

void CurveStyleModel::setCursorLinesShown(bool on) {
    display_.cursorLinesShown = on;
    Q_EMIT displayChanged(DisplayField::CursorLinesShown);
}

void CurveStyleModel::setCursorLabels(bool on) {
    display_.cursorLabels = on;
    if (settings_) settings_->setBoolean(keys::CursorLabels, on);
    Q_EMIT displayChanged(DisplayField::CursorLabels);
}

void CurveStyleModel::setHighlight(int paletteIndex, int width, int style) {
    display_.highlightColourIndex = std::clamp(paletteIndex, 0, kPaletteLast);
    display_.highlightWidth = ClampSize(width);
    display_.highlightStyle = style;
    if (settings_) {
        IniFile::Batch batch(settings_->ini());
        settings_->setInteger(keys::HighlightColourIndex, display_.highlightColourIndex);
        settings_->setInteger(keys::HighlightWidth, display_.highlightWidth);
    }
    Q_EMIT displayChanged(DisplayField::Highlight);
}

void CurveStyleModel::ApplyDefaultColours() {
    std::optional<IniFile::Batch> batch;
    if (settings_) batch.emplace(settings_->ini());
    setBackground(kInfoBackground, display_.background2);
    for (int k = 1; k <= 8; ++k)
        setColour(k, DefaultColour(k));
}

void CurveStyleModel::ResetBackgroundColors() {
    setBackground(kWhite, kWhite);
}

// -------------------------------------------------------------------------------------------
// Settings file

void CurveStyleModel::LoadGraphUserSettings() {
    if (!settings_) return;
    Settings& s = *settings_;
    IniFile::Batch batch(s.ini());

    // The background change writes "background" back, as it does on every change.
    setBackground(s.colour(keys::Background), display_.background2);
    for (int k = 1; k <= kCurveCount; ++k) {
        at(k).colour = s.colour(keys::CurveColour, k);
        Q_EMIT curveChanged(k, CurveField::Colour);
    }
    for (int k = 1; k <= kCurveCount; ++k) {
        at(k).width = ClampSize(s.integer(keys::CurveWidth, k));
        Q_EMIT curveChanged(k, CurveField::Width);
    }
    // Line styles are written back as read, out-of-range ones included.
    for (int k = 1; k <= kCurveCount; ++k)
        setLineStyle(k, s.integer(keys::CurveLineStyle, k));
    LoadPointStyles();

    display_.cursorColour = s.colour(keys::CursorLineColour);
    Q_EMIT displayChanged(DisplayField::CursorColour);
    display_.cursorWidth = ClampSize(s.integer(keys::CursorLineWidth));
    Q_EMIT displayChanged(DisplayField::CursorWidth);
    display_.cursorLabels = s.boolean(keys::CursorLabels);
    Q_EMIT displayChanged(DisplayField::CursorLabels);
    display_.highlightColourIndex =
        std::clamp(s.integer(keys::HighlightColourIndex), 0, kPaletteLast);
    display_.highlightWidth = ClampSize(s.integer(keys::HighlightWidth));
    Q_EMIT displayChanged(DisplayField::Highlight);
}

void CurveStyleModel::LoadPointStyles() {
    if (!settings_) return;
    for (int k = 1; k <= kCurveCount; ++k)
        setPointStyle(k, settings_->integer(keys::PointStyle, k));
}

void CurveStyleModel::SavePointStyles() {
    if (!settings_) return;
    IniFile::Batch batch(settings_->ini());
    for (int k = 1; k <= kCurveCount; ++k)
        settings_->setInteger(keys::PointStyle, at(k).pointStyle, k);
}

}  // namespace plotwise

// The meta-object code of this file's classes, here rather than in one file for the whole
// library: a program then links only the windows it uses.
#include "moc_CurveStyleModel.cpp"
