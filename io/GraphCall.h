#pragma once

#include "base/Counts.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

// The positional grammar of a graph call and of a live graph call: what each position of the
// command line means. Parsing only; the main window applies a call, io/RemoteCall.h composes one.
namespace plotwise {

struct AxisSpec {
    double minimum = 0;
    double maximum = 0;
    double increment = 0;
    int minorTicks = 0;
    bool automatic() const { return minimum == 0 && maximum == 0; }
};

// A whole graph described positionally (parameters 1 ... 98).
struct GraphCallSpec {
    QString file1;                                            // 1
    QString file2;                                            // 2, empty for "-"
    QString xColumn;                                          // 3
    std::array<std::optional<QString>, kCurveCount> yColumn;  // 4 ... 19, 59 ... 74; nullopt: leave
    std::array<std::optional<int>, kCurveCount> ySource;      // 0 "soubor 1", 1 "soubor 2"
    QString firstRow;                                         // 20
    QString lastRow;                                          // 21
    AxisSpec bottomAxis;                                      // 22 ... 25
    AxisSpec leftAxis;                                        // 26 ... 29
    AxisSpec rightAxis;                                       // 30 ... 33
    std::array<bool, kCurveCount> secondaryAxis{};            // 34 ... 41, 75 ... 82: "V"
    QString xTitle;                                           // 42
    QString yTitle;                                           // 43
    QString y2Title;                                          // 44
    std::optional<QString> chartTitle;                        // 45, nullopt for "-"
    std::array<QString, kCurveCount> legendTitles;            // 46 ... 53, 83 ... 90
    std::array<QString, 4> limitsFiles;                       // 54 ... 57, empty for "-"
    QString batchPath;                                        // 58, "-" counts as a path
    std::array<std::optional<int>, 8> chartType;              // 91 ... 98, nullopt: keep
};

// Reads every parameter first; a number that does not convert raises ConversionError with the
// platform text, and nothing of the call is applied.
GraphCallSpec ParseGraphCall(const QStringList& args);

struct LiveAxisSpec {
    double minimum = 0;
    double maximum = 0;
    double increment = 0;
};

struct LiveGraphCallSpec {
    QString source;                                 // 1: data file or URL
    QString firstRow;                               // 2
    QString xColumn;                                // 3
    std::array<std::optional<QString>, 4> yColumn;  // 4 ... 7, nullopt for "0"
    std::optional<int> intervalSeconds;             // 8, nullopt for "0"
    std::optional<LiveAxisSpec> xAxis;              // 9 ... 11, nullopt when 9 and 10 are "0"
    std::optional<LiveAxisSpec> yAxis;              // 12 ... 14, likewise
};

LiveGraphCallSpec ParseLiveGraphCall(const QStringList& args);

}  // namespace plotwise
