#pragma once

#include "base/Counts.h"
#include "data/Assignment.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace plotwise {

class Settings;

// What "Last setting_user1" / "Last setting_user2" keep of a data file: the assignment, the
// rows of its last graph, the axes, titles, legend titles, limits files and logic strips.
struct RememberedSetting {
    struct Axis {
        double minimum = 0;
        double maximum = 0;
        QString increment;  // as number text
        int minorTicks = 0;
    };
    QString openFile;       // full path of data file 1
    Assignment assignment;  // columns, sources, logic strips; the rows come from the fields below
    int firstRow = 0;       // F of the last graph building
    int rowSpan = 0;        // T − F of the last graph building, 0 when T was 0
    std::array<Axis, 3> axes;  // bottom, left, right
    std::array<bool, kCurveCount> secondaryAxis{};
    QString xAxisTitle, yAxisTitle, y2AxisTitle, chartTitle;
    std::array<QString, kCurveCount> legendTitles;
    std::array<QString, 4> limitsFiles;
};

// Reads slot 1 or 2; missing keys read as empty text or 0.
RememberedSetting ReadRememberedSetting(const Settings& s, int slot);

// SaveLastSetting: unless skip is set, the setting has no file, or slot 1 already belongs to
// that file, slot 1 moves to slot 2 unchanged and the setting is written to slot 1 (one save).
// Returns true when it wrote.
bool SaveLastSetting(Settings& s, const RememberedSetting& current, bool skip);

// "Poslední nastavení": the first data row, X column and source, the curve columns and sources.
void ApplyLastSetting(const RememberedSetting& r, Assignment& a);

// The default assignment ("Ulož Default"; applied after opening data file 1 when "Use" is on).
void SaveDefaultAssignment(Settings& s, const Assignment& a);
void ApplyDefaultAssignment(const Settings& s, Assignment& a);
// The lines of the options window's memo: "no1row = 2", "noXcol = 1" …
QStringList DefaultAssignmentLines(const Settings& s);

// Profiles: 35 items separated by single spaces, "-" for an empty field.
QString EncodeProfile(const Assignment& a);
// False (and nothing changed) for an empty line.
bool DecodeProfile(const QString& line, Assignment& a);
// Why a typed profile name cannot be stored (a message in the interface language), or nothing.
std::optional<QString> ProfileNameProblem(const QString& name, int languageCode);
// The name as it is stored: surrounding spaces dropped.
QString ProfileKey(const QString& typed);
bool IsProfilePlaceholder(const QString& text);  // "Vyber profil - Select Profile"

}  // namespace plotwise
