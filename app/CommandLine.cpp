/*
 * Parses the command line only. Classify looks at the argument count alone, while InfoRequestOf
 * looks at the text of a lone argument. The remaining functions are small pure calculations on
 * plain values, with no access to windows or files.
 */
#include "app/CommandLine.h"

#include "base/NumberText.h"

#include <cmath>

namespace plotwise {

CommandLineForm ClassifyCommandLine(const QStringList& args) {
    const auto n = args.size();
    if (n == 0) return CommandLineForm::Plain;
    if (n == 1) {
        // The extension compares case-sensitively: "data.PWP" is a data file.
        return args[0].endsWith(QStringLiteral(".pwp"), Qt::CaseSensitive)
                   ? CommandLineForm::ProjectFile
                   : CommandLineForm::DataFile;
    }
    // Exactly 14 arguments make a live-graph call; any other count of two or more, such as 3 or
    // 15, falls through to a graph call.
    if (n == 14) return CommandLineForm::LiveGraphCall;
    return CommandLineForm::GraphCall;
}

InfoRequest InfoRequestOf(const QStringList& args) {
    if (args.size() != 1) return InfoRequest::None;
    if (args[0] == u"--version") return InfoRequest::Version;
    if (args[0] == u"--help" || args[0] == u"-h") return InfoRequest::Help;
    return InfoRequest::None;
}

QString UsageText() {
    return QStringLiteral(
        "Usage: plotwise                      the main window, as last left\n"
        "       plotwise DATA-FILE            a data file in the preview table\n"
        "       plotwise PROJECT.pwp          a saved project\n"
        "       plotwise PARAMETER ...        a graph call (14 parameters: a live-graph call)\n"
        "       plotwise --version | --help\n"
        "\n"
        "Graph calls are composed by the program itself for copying into scripts; an empty\n"
        "position is an empty argument (''). See plotwise(1).\n");
}

QString VersionText(int major, int minor) {
    QString t = QString::asprintf("%d.%02d", major, minor);
    // When the text has no space, indexOf gives -1 and the count is 0, so nothing is removed.
    t.remove(t.indexOf(u' '), t.contains(u' ') ? 1 : 0);
    // Only the first "." is replaced; VersionText(1, 123) gives "1.123" and then "1,123", since
    // %02d only pads and never cuts.
    t.replace(t.indexOf(u'.'), 1, u',');
    return t;
}

QString ComputerSuffixFromName(const QString& hostName) {
    // A name of 253 characters or more gives empty text, so suffixed sections then carry no
    // computer suffix at all.
    return hostName.size() >= 253 ? QString() : hostName;
}

WindowPosition ClampWindowPosition(WindowPosition p, int desktopLeft, int desktopTop,
                                   int desktopWidth, int desktopHeight) {
    // The far edge is exclusive: with desktopLeft 0 and width 1920, a left of 1920 becomes 0 while
    // 1919 stays; a left of -5 also becomes 0.
    if (p.left >= desktopLeft + desktopWidth || p.left < desktopLeft) p.left = desktopLeft;
    if (p.top >= desktopTop + desktopHeight || p.top < desktopTop) p.top = desktopTop;
    return p;
}

int DropTargetTable(bool file1HasName, bool alwaysOpenFile1) {
    return !file1HasName || alwaysOpenFile1 ? 1 : 2;
}

ResizeLayout ComputeResizeLayout(int width, int height) {
    auto round = [](double v) { return static_cast<int>(std::nearbyint(v)); };
    // For width 1000 and height 770 this gives 415, 100, 250 (770/3.08) and 252 (770/3.05 =
    // 252.46).
    return {round(0.415 * width), round(0.1 * width), round(height / 3.08), round(height / 3.05)};
}

}  // namespace plotwise
