#pragma once

#include "base/Counts.h"
#include "data/CurvePoint.h"

#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

// Project files (".pwp"): how a graph was made, so that it can be made again. The data is not
// stored; opening a project reads its data file again, builds the graph and lays the look on
// top. The file is of the settings file's INI kind, with numbers written with a decimal comma.
namespace plotwise {

inline constexpr int kProjectLimitSlots = 4;

// One axis as stored: a minimum and maximum of 0 and 0 stand for an automatic axis.
struct ProjectAxis {
    double minimum = 0;
    double maximum = 0;
    double increment = 0;
    int minorTicks = 0;
    bool operator==(const ProjectAxis&) const = default;
};

// A chart font as stored. Qt has no character set: it is kept only to be written back.
struct ProjectFont {
    int size = 8;
    std::uint32_t colour = 0;  // 0x00BBGGRR, or 0xFF0000nn for a system colour
    int style = 0;             // set of FontStyleBit
    int charset = 238;
    bool operator==(const ProjectFont&) const = default;
};

// How one curve looks in a project (curve n at index n - 1).
struct ProjectCurveLook {
    std::uint32_t colour = 0;
    int pointStyle = 0;
    bool pointsShown = false;
    int pointSize = 4;
    int chartType = 0;
    int width = 1;
    bool shown = true;  // the series is active
    bool operator==(const ProjectCurveLook&) const = default;
};

// A text label on the chart, its corners in axis units.
struct ProjectLabel {
    double x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    QString text;  // one line
    bool transparent = false;
    ProjectFont font;  // size, colour and style are stored (no character set)
    std::uint32_t fill = 0xFFFFFF;
    bool operator==(const ProjectLabel&) const = default;
};

// An arrow from (x0, y0) to (x1, y1) in axis units.
struct ProjectArrow {
    double x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    int width = 2;
    std::uint32_t colour = 0xFF0000;  // blue
    bool operator==(const ProjectArrow&) const = default;
};

// The magnifier: its source rectangle in axis units, its chart's place in pixels.
struct ProjectMagnifier {
    double x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    int width = 0, height = 0, left = 0, top = 0;
    bool operator==(const ProjectMagnifier&) const = default;
};

// Everything a project file carries. Axes are indexed X, main Y, secondary Y.
struct ProjectState {
    // "binar": the table 1 column of each logic-state strip, 0 for none.
    std::array<int, kLogicStripCount> logicColumns{};
    // "soubor"
    QString file1;
    int xColumn = 0;  // 0 = data order
    std::array<int, kCurveCount> yColumn{};
    std::array<int, kCurveCount> ySource{};  // 0 "soubor 1", 1 "soubor 2"
    int firstRow = 0;
    int lastRow = 0;  // 0 = all
    std::array<ProjectAxis, 3> axes{};
    std::array<bool, kCurveCount> secondary{};
    std::array<QString, 3> axisTitles;              // written, not read (graph building sets them)
    QString title;                                  // ";" between lines
    QString subtitle;                               // ";" between lines
    std::array<QString, kCurveCount> legendTitles;  // written, not read
    std::array<QString, kProjectLimitSlots> limitFiles;
    // "Graph_user"
    std::array<ProjectCurveLook, kCurveCount> curves;
    QString highlightValue = QStringLiteral("0");
    bool highlightOn = false;
    std::array<bool, kProjectLimitSlots> limitSecondary{};
    // "Graph_osa"
    std::array<ProjectFont, 3> labelFonts;
    std::array<ProjectFont, 3> titleFonts;
    std::array<bool, 3> inverted{};
    std::array<bool, 3> logarithmic{};
    // "Graf_prv": each group only when it is shown.
    std::array<std::optional<ProjectLabel>, 2> labels;
    std::array<std::optional<ProjectArrow>, 2> arrows;
    std::vector<CurvePoint> marksMain;       // marked points on the main Y axis
    std::vector<CurvePoint> marksSecondary;  // ... and on the secondary Y axis
    std::optional<ProjectMagnifier> magnifier;

    // The read defaults: curve colours are the curves' default colours.
    ProjectState();
};

// The text of a project value: a text of several lines keeps its first line (what a reader gets
// back), so a label can never become lines of the file.
QString ProjectText(const QString& text);

// Writes the project in one atomic save, its sections emptied first (a mark or label deleted
// since an older save does not come back; other sections of the file stay). False, with the
// reason, when the file cannot be written: the old file is then left as it was.
bool WriteProject(const QString& path, const ProjectState& s, QString* error = nullptr);

// Reads a project; every key that is missing or does not convert takes its default.
ProjectState ReadProject(const QString& path);

// The project beside a file: its last suffix replaced by ".pwp" ("teplota.csv" ->
// "teplota.pwp"), or ".pwp" added to a name without one; dots in folder names stay.
QString ProjectFileName(const QString& fileName);

}  // namespace plotwise
