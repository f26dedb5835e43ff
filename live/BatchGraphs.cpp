#include "live/BatchGraphs.h"

#include <QFileInfo>
#include <atomic>
#include <chrono>
#include <thread>

namespace plotwise {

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
    result = ReadResult();
    result.context = context;
    // Only the files whose curves land on Y1 ... Y16 are read.
    const int count = shift == 0 ? 0
                                 : static_cast<int>(std::min<qsizetype>(
                                       files.size(), (kCurveCount + shift - 1) / shift));
    auto requestFor = [&](int k) {
        ReadRequest file = request;
        file.file1 = files[k];
        if (k > 0) file.file2.clear();  // data file 2 goes with the first file only
        file.assignment.yColumn = ShiftCurveColumns(columns, k * shift);
        file.assignment.ySource = ShiftCurveColumns(sources, k * shift);
        return file;
    };
    // Each file is read on its own (its own numbers and dates decided by its own lines), two
    // at a time on two cores: the calling thread reads one with the progress callback, a helper
    // the next, stopped with it; their curves are distinct, so they are put together as read.
    std::atomic<bool> stop = false;
    for (int k = 0; k < count; k += 2) {
        ReadRequest first = requestFor(k);
        const auto progress = first.progress;
        int lastLines = 0;
        first.progress = [&](int lines) {
            lastLines = lines;
            const bool go = !progress || progress(lines);
            if (!go) stop = true;
            return go;
        };
        std::array<ReadResult, 2> read;
        std::atomic<bool> helperDone = false;
        std::thread helper;
        // On every way out the helper is told to stop and waited for.
        struct Joiner {
            std::thread& thread;
            std::atomic<bool>& stop;
            ~Joiner() {
                if (!thread.joinable()) return;
                stop = true;
                thread.join();
            }
        } joiner{helper, stop};
        if (k + 1 < count) {
            ReadRequest second = requestFor(k + 1);
            second.progress = [&stop](int) { return !stop.load(); };
            helper = std::thread([&read, &helperDone, second, context] {
                try {
                    ReadComparisonData(second, 0, read[1], context);
                } catch (const std::exception& e) {  // out of memory: that file is not read
                    read[1].failedFile = 1;
                    read[1].errorDetail = QString::fromLocal8Bit(e.what());
                }
                helperDone = true;
            });
        }
        try {
            ReadComparisonData(first, 0, read[0], context);
        } catch (const std::exception& e) {  // out of memory: that file is not read
            read[0].failedFile = 1;
            read[0].errorDetail = QString::fromLocal8Bit(e.what());
        }
        // While the helper finishes its file, the window stays alive and Esc stops it.
        while (helper.joinable() && !helperDone.load()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            first.progress(lastLines);
        }
        if (helper.joinable()) helper.join();
        for (int j = 0; j < 2 && k + j < count; ++j) {
            ReadResult& r = read[static_cast<std::size_t>(j)];
            const ReadRequest file = requestFor(k + j);
            const QString name = QFileInfo(files[k + j]).fileName();
            if (r.failedFile != 0) {
                // Said once for all files; its curves stay empty and the others go on.
                c.failedNames << (r.failedFile == 2 ? request.file2 : files[k + j]);
                c.failedDetails << r.errorDetail;
                if (result.failedFile == 0) {
                    result.failedFile = r.failedFile;
                    result.errorDetail = r.errorDetail;
                }
                ++c.filesRead;
                continue;
            }
            for (std::size_t i = 0; i < c.titles.size(); ++i) {
                if (file.assignment.yColumn[i] == 0) continue;
                result.curves[i] = std::move(r.curves[i]);
                c.drawn.yColumn[i] = file.assignment.yColumn[i];
                c.drawn.ySource[i] = file.assignment.ySource[i];
                c.titles[i] = name;
            }
            result.dataCounts[0] += r.dataCounts[0];
            if (k + j == 0) {
                result.dataCounts[1] = r.dataCounts[1];
                result.columnNames = r.columnNames;
                result.firstXColumn = r.firstXColumn;
                result.context = r.context;
            }
            result.xSwitchedToDataOrder = result.xSwitchedToDataOrder || r.xSwitchedToDataOrder;
            result.pointLabelSeen = result.pointLabelSeen || r.pointLabelSeen;
            result.stopped = result.stopped || r.stopped;
            if (result.changedFile == 0 && r.changedFile != 0) result.changedFile = r.changedFile;
            ++c.filesRead;
        }
        if (result.stopped) break;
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
