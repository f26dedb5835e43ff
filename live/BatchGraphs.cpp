#include "live/BatchGraphs.h"

#include "base/NumberText.h"

#include <QFileInfo>

namespace plotwise {

std::array<int, kCurveCount> CurveColumns(const BatchAssignment& b) {
    std::array<int, kCurveCount> columns{};
    for (std::size_t i = 0; i < columns.size(); ++i)
        columns[i] = std::max(0, TryStrToInt(b.y[i].trimmed()).value_or(0));
    return columns;
}

int ComparisonShift(const std::array<int, kCurveCount>& columns) {
    for (int k = kCurveCount; k >= 1; --k) {
        if (columns[static_cast<std::size_t>(k - 1)] > 0) return k;
    }
    return 0;
}

std::array<int, kCurveCount> ShiftCurveColumns(const std::array<int, kCurveCount>& columns,
                                               int places) {
    std::array<int, kCurveCount> shifted{};
    for (int i = 0; i + places < kCurveCount; ++i) {
        if (i + places >= 0)
            shifted[static_cast<std::size_t>(i + places)] = columns[static_cast<std::size_t>(i)];
    }
    return shifted;
}

Comparison ReadComparison(const ReadRequest& request, const QStringList& files, ReadResult& result,
                          const ParseContext& context) {
    Comparison c;
    const std::array<int, kCurveCount> columns = request.assignment.yColumn;
    const std::array<int, kCurveCount> sources = request.assignment.ySource;
    const int shift = ComparisonShift(columns);
    c.drawn = request.assignment;
    c.drawn.yColumn = {};
    for (int k = 0; k < files.size(); ++k) {
        if (shift == 0 || k * shift >= kCurveCount) break;  // nothing of it would be drawn
        ReadRequest file = request;
        file.file1 = files[k];
        if (k > 0) file.file2.clear();  // data file 2 goes with the first file only
        file.assignment.yColumn = ShiftCurveColumns(columns, k * shift);
        file.assignment.ySource = ShiftCurveColumns(sources, k * shift);
        ReadComparisonData(file, k, result, context);
        ++c.filesRead;
        const QString name = QFileInfo(files[k]).fileName();
        for (std::size_t i = 0; i < c.titles.size(); ++i) {
            if (file.assignment.yColumn[i] == 0) continue;
            c.drawn.yColumn[i] = file.assignment.yColumn[i];
            c.drawn.ySource[i] = file.assignment.ySource[i];
            c.titles[i] = name;
        }
        if (result.stopped || result.failedFile != 0) break;
    }
    return c;
}

GraphCallSpec BatchGraphCall(const BatchAssignment& b, const GraphCallSpec& main,
                             const QString& file) {
    GraphCallSpec g = main;
    g.file1 = file;
    g.file2.clear();
    g.xColumn = b.xColumn;
    for (std::size_t i = 0; i < static_cast<std::size_t>(kCurveCount); ++i) {
        const QString y = b.y[i].trimmed();
        g.yColumn[i] = y.isEmpty() ? QStringLiteral("0") : y;
        g.ySource[i] = b.ySource[i];
    }
    g.firstRow = b.firstRow;
    g.lastRow = b.lastRow;
    // Every axis automatic, with 3 minor ticks.
    for (AxisSpec* axis : {&g.bottomAxis, &g.leftAxis, &g.rightAxis})
        *axis = AxisSpec{0, 0, 0, 3};
    return g;
}

QPoint ChildWindowPosition(QPoint mainWindow, int i) {
    return mainWindow + QPoint(30 * (i + 1), 30 * (i + 1));
}

}  // namespace plotwise
