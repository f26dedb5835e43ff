#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include "base/Counts.h"
#include "io/GraphCall.h"

// The four command-line forms, told apart by the number of arguments, and the positional
// grammar of a graph call and of a live graph call. Parsing only: applying a call to the
// windows is the job of the main window.
namespace plotwise {

enum class CommandLineForm { Plain, DataFile, ProjectFile, LiveGraphCall, GraphCall };

// args: the arguments without the program name.
CommandLineForm ClassifyCommandLine(const QStringList& args);

// "--version", "--help" or "-h" as the only argument answer on stdout without a window; a data
// file really named so is given with a path ("./--help").
enum class InfoRequest { None, Version, Help };
InfoRequest InfoRequestOf(const QStringList& args);
// What "--help" prints: the command-line forms in a few lines.
QString UsageText();

// "%d.%02d" with the first "." made a ",": VersionText(2, 5) == "2,05".
QString VersionText(int major, int minor);

// The computer's name as a section suffix: empty when it cannot be read (or is too long).
QString ComputerSuffixFromName(const QString& hostName);

// A stored window position pulled back onto the desktop: an edge at or beyond the desktop's
// far side, or before its near side, becomes the near side (left and top separately).
struct WindowPosition {
    int left;
    int top;
};
WindowPosition ClampWindowPosition(WindowPosition p, int desktopLeft, int desktopTop,
                                   int desktopWidth, int desktopHeight);

// Which table a dropped file goes to: 1 while data file 1 has no name or when every
// dropped file is to replace table 1, else 2.
int DropTargetTable(bool file1HasName, bool alwaysOpenFile1);

// The proportions kept when the main window is resized (halves round to even).
struct ResizeLayout {
    int statusPanel12Width;
    int statusPanel4Width;
    int table1Height;
    int table2Height;
};
ResizeLayout ComputeResizeLayout(int width, int height);

}  // namespace plotwise
