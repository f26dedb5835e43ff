#pragma once

#include "base/Counts.h"
#include "io/GraphCall.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>

// The command lines that rebuild a graph: the graph call of the current setup composed position
// by position (the inverse of ParseGraphCall), its shell form for copying, the batch script that
// starts the program with it, and the companion settings file beside the script.
//
// A call is a list of arguments, never one string: in a script and in the window every position
// is single-quoted, so a title or path holding quotes, "$(...)", backticks or spaces stays one
// argument and runs nothing, and an empty position stays a position.
namespace plotwise {

inline constexpr int kGraphCallPositions = 90;

// An axis number as the call writes it: "%9.3f" with a decimal comma, with more decimals where
// three would lose the value (small ranges, date-time limits).
QString CallNumber(double value);

// Positions 1 ... 90. Empty texts become "-" where the call has "-" for none (files, titles,
// limits, position 58); an automatic bottom axis gives 0 and 0; a Y column left unset gives "0".
QStringList ComposeGraphCall(const GraphCallSpec& call);

// What the live-graph call carries: the source, the first row, X, four Y columns (empty for
// none) and the interval as typed.
struct LiveCallInputs {
    QString source;
    QString firstRow;
    QString xColumn;
    std::array<QString, 4> yColumn;
    QString intervalSeconds;
};
// Positions 1 ... 14: an empty Y column gives "0"; positions 9 ... 14 (the live chart's axes)
// are "0", which a start leaves as they are.
QStringList ComposeLiveGraphCall(const LiveCallInputs& call);

// 'text' for a POSIX shell: every ' is written as '\''.
QString ShellQuote(const QString& text);
// The program and its arguments as one shell line (each quoted), for the remote-call window.
QString ShellCommandLine(const QString& program, const QStringList& args);
// "#!/bin/sh", then exec of the program with the arguments; LF line ends, UTF-8.
QByteArray BatchScript(const QString& program, const QStringList& args);

// The companion settings file of a batch file: the same path with ".ini" in place of ".sh" (or
// of ".bat", for scripts brought from Windows); nothing for any other name (such as "-").
std::optional<QString> CompanionPath(const QString& batchPath);

// What the companion file carries that the command line cannot (section "Graph_user").
struct BatchSettings {
    std::array<std::uint32_t, kCurveCount> colour{};
    std::array<int, kCurveCount> width{};
    std::array<bool, kCurveCount> points{};
    std::array<int, kCurveCount> pointSize{};
    QString highlightValue = QStringLiteral("0");
    bool highlightOn = false;
    bool legendOn = true;
    std::array<bool, kCurveCount> curveShown{};
    std::array<int, kLogicStripCount> logicColumns{};
    std::array<bool, 4> limitSecondary{};
    bool clipboard = false;  // copy the chart to the clipboard after start
    bool picture = false;    // save the chart as a picture after start (a user may add it)

    BatchSettings();
};

// Replaces the keys of the file (others stay) in one save; false, with the reason, when the file
// cannot be written.
bool WriteBatchSettings(const QString& path, const BatchSettings& s, QString* error = nullptr);
// Every key missing (or the whole file) takes its default; defaults.colour gives the colours.
BatchSettings ReadBatchSettings(const QString& path, const BatchSettings& defaults);

}  // namespace plotwise
