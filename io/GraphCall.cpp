/*
 * Turns the positional parameters of a graph call and of a live graph call into GraphCallSpec and
 * LiveGraphCallSpec, one field per position. Positions past the end of the list read as empty
 * text. The literal texts "0" and "-" mark a value left unset.
 */
#include "io/GraphCall.h"

#include "base/NumberText.h"

namespace plotwise {
namespace {

// Parameter n (1-based); an absent parameter reads as empty text.
QString Param(const QStringList& args, int n) {
    return n <= args.size() ? args[n - 1] : QString();
}

// Reads four consecutive parameters from position first: minimum, maximum, increment and the count
// of minor ticks.
AxisSpec ParseAxis(const QStringList& args, int first) {
    AxisSpec a;
    a.minimum = StrToFloat(Param(args, first));
    a.maximum = StrToFloat(Param(args, first + 1));
    a.increment = StrToFloat(Param(args, first + 2));
    a.minorTicks = StrToInt(Param(args, first + 3));
    return a;
}

std::optional<LiveAxisSpec> ParseLiveAxis(const QStringList& args, int first) {
    // The texts are compared, not the numbers, so only the exact text "0" in both positions leaves
    // the axis unset.
    if (Param(args, first) == u"0" && Param(args, first + 1) == u"0") return std::nullopt;
    LiveAxisSpec a;
    a.minimum = StrToFloat(Param(args, first));
    a.maximum = StrToFloat(Param(args, first + 1));
    a.increment = StrToFloat(Param(args, first + 2));
    return a;
}

}  // namespace

GraphCallSpec ParseGraphCall(const QStringList& args) {
    GraphCallSpec g;
    const auto n = args.size();
    g.file1 = Param(args, 1);
    // "-" means that there is no second file.
    g.file2 = Param(args, 2) == u"-" ? QString() : Param(args, 2);
    g.xColumn = Param(args, 3);
    g.yColumn[0] = Param(args, 4);  // Y1 is always set, also "0"
    g.ySource[0] = StrToInt(Param(args, 5));
    // Y2 … Y8 take parameter pairs 6/7 … 18/19. For k = 8, the column is parameter 18 and the
    // source is parameter 19.
    for (int k = 2; k <= 8; ++k) {
        QString col = Param(args, 2 * k + 2);
        if (col != u"0") g.yColumn[k - 1] = col;
        g.ySource[k - 1] = StrToInt(Param(args, 2 * k + 3));
    }
    // Y9 … Y16 are read only from a call longer than 59 parameters. For k = 9, this gives column
    // 59 and source 60; for k = 16, column 73 and source 74.
    if (n > 59) {
        for (int k = 9; k <= 16; ++k) {
            QString col = Param(args, 2 * k + 41);
            if (col != u"0") g.yColumn[k - 1] = col;
            g.ySource[k - 1] = StrToInt(Param(args, 2 * k + 42));
        }
    }
    g.firstRow = Param(args, 20);
    g.lastRow = Param(args, 21);
    g.bottomAxis = ParseAxis(args, 22);
    g.leftAxis = ParseAxis(args, 26);
    g.rightAxis = ParseAxis(args, 30);
    for (int k = 1; k <= 8; ++k) {
        // Curves 1 … 8 take 34 … 41 and 46 … 53; curves 9 … 16 take 75 … 82 and 83 … 90.
        g.secondaryAxis[k - 1] = Param(args, 33 + k) == u"V";
        g.secondaryAxis[k + 7] = Param(args, 74 + k) == u"V";
        g.legendTitles[k - 1] = Param(args, 45 + k);
        g.legendTitles[k + 7] = Param(args, 82 + k);
        QString type = Param(args, 90 + k);
        // An absent or empty type keeps the curve's chart type.
        if (!type.isEmpty()) g.chartType[k - 1] = StrToInt(type);
    }
    g.xTitle = Param(args, 42);
    g.yTitle = Param(args, 43);
    g.y2Title = Param(args, 44);
    // An absent parameter 45 reads as empty text, which is not "-", so the chart title is set to
    // empty.
    if (Param(args, 45) != u"-") g.chartTitle = Param(args, 45);
    for (int i = 0; i < 4; ++i) {
        QString f = Param(args, 54 + i);
        g.limitsFiles[i] = f == u"-" ? QString() : f;
    }
    g.batchPath = Param(args, 58);
    return g;
}

LiveGraphCallSpec ParseLiveGraphCall(const QStringList& args) {
    LiveGraphCallSpec l;
    l.source = Param(args, 1);
    l.firstRow = Param(args, 2);
    l.xColumn = Param(args, 3);
    for (int k = 0; k < 4; ++k) {
        QString col = Param(args, 4 + k);
        if (col != u"0") l.yColumn[k] = col;
    }
    QString interval = Param(args, 8);
    if (interval != u"0") l.intervalSeconds = StrToInt(interval);
    l.xAxis = ParseLiveAxis(args, 9);
    l.yAxis = ParseLiveAxis(args, 12);
    return l;
}

}  // namespace plotwise
