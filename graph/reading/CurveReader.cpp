#include "graph/reading/CurveReader.h"

#include "base/TextCodec.h"
#include "data/Utf16Copy.h"
#include "graph/reading/CurveReaderParts.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <mutex>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>

namespace plotwise {
namespace reading {
namespace {

void TrimReserve(CurveResult& curve) {
    TrimUnused(curve.points);
    TrimUnused(curve.sourceLines);
}

// The header line cut at every occurrence of the file's separator, decoded.
QStringList HeaderNames(std::string_view header, SeparatorKind kind, const SplitSettings& split,
                        const TextDecoder& decoder) {
    Fields8 fields;
    SplitManualLine(header, SeparatorText<char>(kind, split), fields);
    QStringList names;
    for (std::string_view f : fields.items) {
        // A quoted name loses its quotes, as in the table.
        if (f.size() >= 2 && f.front() == '"' && f.back() == '"') f = f.substr(1, f.size() - 2);
        names << decoder.decode(f.data(), f.size());
    }
    return names;
}

}  // namespace

qint64 EstimateLines(std::string_view head, qint64 fileSize) {
    if (head.empty() || fileSize <= 0) return 0;
    qint64 ends = 0;
    for (char c : head)
        ends += c == '\n' || c == '\r' ? 1 : 0;
    if (ends == 0) return 1;
    const double averageLine = static_cast<double>(head.size()) / static_cast<double>(ends);
    return static_cast<qint64>(static_cast<double>(fileSize) / averageLine) + 1;
}

// Sizes both arrays of a curve to n entries, of which those before the sink's next one hold
// points; the others are left for the reading to fill, and a move to a larger block copies only
// the points.
void SizeFor(CurveResult& curve, Sink& sink, std::size_t n) {
    const std::size_t used = sink.next();
    curve.points.resize(std::min(used, curve.points.size()));
    curve.points.reserve(n);
    curve.points.resize(n);
    sink.points = curve.points.data();
    sink.size = n;
    curve.blockBounds.resize(BlockCount(n));
    sink.blocks = curve.blockBounds.data();
    if (!sink.keepLines) return;
    curve.sourceLines.resize(std::min(used, curve.sourceLines.size()));
    curve.sourceLines.reserve(n);
    curve.sourceLines.resize(n);
    sink.lines = curve.sourceLines.data();
}

bool FileReading::open(QFile& file) {
    const QString error = OpenDataFile(name_, file, originalSize_);
    if (!error.isEmpty()) {
        result_.failedFile = t_;
        result_.errorDetail = error;
        return false;
    }
    path_ = file.fileName();
    fileSize_ = file.size();
    return true;
}

// Skips to the header line and reads it, then skips the lines between it and the data. False
// when the file ends first.
bool FileReading::readHeader(LineReader& reader, std::uint32_t& lineNumber) {
    const int fixedRows = t_ == 1 ? request_.fixedRows1 : request_.fixedRows2;
    const int f = a_.firstRow;
    int headerLine;
    int skipAfter = 0;
    if (fixedRows == 1) {
        headerLine = f <= 2 ? 1 : f - 1;
    } else {
        headerLine = std::max(1, fixedRows - 1);
        skipAfter = static_cast<int>(
            std::min<qint64>(std::llabs(qint64{f} - fixedRows), std::numeric_limits<int>::max()));
    }
    std::string_view line;
    for (int i = 1; i < headerLine; ++i) {
        if (!reader.next(line)) return false;
        ++lineNumber;
    }
    if (!reader.next(line)) return false;
    ++lineNumber;
    if (line.substr(0, 3) == "\xEF\xBB\xBF") line.remove_prefix(3);
    // The header view dies with the next read: decode the names first.
    SeparatorKind kind = DetectSeparator(line, split_);
    result_.columnNames[static_cast<std::size_t>(t_ - 1)] =
        HeaderNames(line, kind, split_, decoder_);
    chooseRule(kind);
    for (int i = 0; i < skipAfter; ++i) {
        if (!reader.next(line)) return false;
        ++lineNumber;
    }
    return true;
}

void FileReading::chooseRule(SeparatorKind kind) {
    separator_ = kind;
    rule_ = LineRule::Split;
    if (split_.manualActive) return;
    // A CSV file keeps its rule, unless it is aligned with spaces (see SplitLine).
    if (split_.csvRule && kind != SeparatorKind::TwoSpaces) return;
    if (kind == SeparatorKind::None || kind == SeparatorKind::TwoSpaces) rule_ = LineRule::Space;
}

void FileReading::planJobs(qint64 estimatedPoints, Lane& lane) {
    // A comparison decides the rule line by line, so every curve and strip gets its job and the
    // line decides which of them apply.
    const bool space = rule_ == LineRule::Space && !comparison_;
    const bool strips = comparison_ || (!space && separator_ == SeparatorKind::Tab &&
                                        !split_.csvRule && !split_.manualActive);
    const int curves = space ? kSpaceRuleCurves : kCurveCount;
    const std::size_t reserve = static_cast<std::size_t>(std::max<qint64>(estimatedPoints, 0));
    auto add = [&](CurveResult& curve, Job job) {
        curve.file = t_;
        job.filterHalf = (1 - job.filterK) / 2;
        Sink sink;
        sink.keepLines = request_.keepSourceLines;
        sink.begin = curve.points.size();  // a comparison adds to the points of earlier files
        // The blocks of the earlier files' points are noted, up to the last, which grows.
        if (sink.begin > 0) sink.blockRuns.emplace_back(0, sink.begin / kBlockPoints);
        sink.blocksUnusable = curve.blockBounds.size() < BlockCount(sink.begin);
        sink.startBlockRun();
        SizeFor(curve, sink, sink.begin + reserve);
        jobs_.push_back(job);
        lane.sinks.push_back(std::move(sink));
    };
    for (int k = 0; k < curves; ++k) {
        const int column = a_.yColumn[static_cast<std::size_t>(k)];
        const int source = a_.ySource[static_cast<std::size_t>(k)] == 2 ? 2 : 1;
        if (column > 0 && source == t_) {
            CurveResult& curve = result_.curves[static_cast<std::size_t>(k)];
            curve.factorsApplied = !space;
            add(curve,
                {&curve, k + 1, column, space ? 0.0 : a_.xOffset[static_cast<std::size_t>(k)],
                 space ? 1.0 : a_.multiplier[static_cast<std::size_t>(k)], false,
                 comparison_ ? 0.0 : a_.filterConstant[static_cast<std::size_t>(k)]});
        }
        if (k == 0 && strips) {
            for (int j = 0; j < kLogicStripCount; ++j) {
                const int column = a_.stripColumn[static_cast<std::size_t>(j)];
                if (column <= 0) continue;
                CurveResult& strip = result_.strips[static_cast<std::size_t>(j)];
                add(strip, {&strip, 0, column, a_.xOffset[0], 1.0, true});
            }
        }
    }
    lane.room = reserve;
}

// Lines of plain numbers cut at one byte (tab, ";" or ",") can be read without cutting them
// into fields. A comparison, the space rule, a manual separator and a row filter go the full way.
void FileReading::planQuickWay() {
    quickSeparator_ = 0;
    quickColumns_.clear();
    quickSlots_.clear();
    if (comparison_ || rule_ != LineRule::Split || split_.manualActive || a_.rowFilter.on) return;
    const std::string_view separatorText = SeparatorText<char>(separator_, split_);
    if (separatorText.size() != 1) return;
    const char separator = separatorText.front();
    std::vector<int> columns;
    if (firstXColumn_ > 0) columns.push_back(firstXColumn_);
    for (const Job& job : jobs_)
        columns.push_back(job.column);
    std::sort(columns.begin(), columns.end());
    columns.erase(std::unique(columns.begin(), columns.end()), columns.end());
    if (columns.empty() || columns.size() > kQuickColumns || columns.front() < 1 ||
        columns.back() > kMaxFields) {
        return;
    }
    const auto slotOf = [&](int column) {
        return static_cast<std::size_t>(std::lower_bound(columns.begin(), columns.end(), column) -
                                        columns.begin());
    };
    for (const Job& job : jobs_)
        quickSlots_.push_back(slotOf(job.column));
    quickXSlot_ = firstXColumn_ > 0 ? slotOf(firstXColumn_) : 0;
    quickColumns_ = std::move(columns);
    quickSeparator_ = separator;
}

void FileReading::completeBlocks(CurveResult& curve, Sink& sink) const {
    const std::size_t count = curve.points.size();
    const std::size_t blocks = BlockCount(count);
    curve.blockBounds.resize(blocks);
    std::vector<std::uint8_t> noted(blocks, 0);
    for (const auto& [from, to] : sink.blockRuns) {
        for (std::size_t b = from; b < std::min(to, blocks); ++b)
            noted[b] = 1;
    }
    bool numbers = !sink.blocksUnusable;
    for (std::size_t b = 0; b < blocks && numbers; ++b) {
        if (!noted[b])
            numbers =
                NoteBlockBounds(curve.points.data(), count, curve.blockBounds.data(), b, b + 1);
    }
    if (!numbers) curve.blockBounds = {};
    curve.blockBounds.shrink_to_fit();
    // The curve's bounds from those of its blocks; with a NaN among the values, from its points
    // (NaN left out).
    ValueBounds bounds;
    if (numbers) {
        for (const ValueBounds& b : curve.blockBounds)
            bounds.add(b);
    } else {
        for (const CurvePoint& p : curve.points)
            bounds.add(p.value);
    }
    curve.bounds = bounds;
}

// The arrays cut to what was read; the lane's findings go to the curves and the result.
void FileReading::finish(Lane& lane) {
    for (std::size_t i = 0; i < jobs_.size(); ++i) {
        Sink& sink = lane.sinks[i];
        CurveResult& curve = *jobs_[i].target;
        curve.points.resize(sink.next());
        if (sink.keepLines) curve.sourceLines.resize(sink.next());
        completeBlocks(curve, sink);
        curve.keysRise = curve.keysRise && sink.keysRise;
        curve.dateTime = curve.dateTime || sink.dateTime;
        curve.labels.merge(sink.labels);
        TrimReserve(curve);
        if (curve.firstMiss.line == 0 && sink.miss.line != 0) {
            const Sink::Miss& m = sink.miss;
            curve.firstMiss = {decoder_.decode(m.text.data(), m.text.size()), m.line, m.column,
                               m.inX};
        }
    }
    result_.context = lane.context;
    xColumn_ = lane.xColumn;
    result_.xSwitchedToDataOrder = result_.xSwitchedToDataOrder || lane.xSwitched;
    result_.pointLabelSeen = result_.pointLabelSeen || lane.labelSeen;
}

bool FileReading::run() {
    QFile file;
    if (!open(file)) return false;
    LineReader reader(file);
    std::string_view head = reader.peek();
    decoder_.setEncoding(DetectEncoding(head.data(), head.size(), true));
    const qint64 estimatedLines = EstimateLines(head, fileSize_);
    split_ = MakeSplitSettings(name_, request_.manualSeparatorActive, request_.manualSeparatorText,
                               decoder_.encoding() == TextEncoding::Utf8);

    Lane lane;
    lane.context = result_.context;
    lane.xColumn = xColumn_;
    // A line of many megabytes (a file without line breaks) keeps the window answering and can
    // be stopped like any long read.
    reader.setLongLineCheck(
        [this, &lane] { return !request_.progress || request_.progress(lane.counter); });
    LaneEnd end = LaneEnd::FileEnd;
    if (readHeader(reader, lane.lineNumber)) {
        firstXColumn_ = xColumn_;
        if (t_ == 1 || result_.firstXColumn == 0) result_.firstXColumn = firstXColumn_;
        step_ = std::max(1, a_.sampleStep);
        lane.untilSample = step_;
        qint64 points = estimatedLines - lane.lineNumber;
        if (lineL_ > 0) points = std::min<qint64>(points, lineL_);
        dataStart_ = reader.bytesConsumed();
        result_.layouts[static_cast<std::size_t>(t_ - 1)] = {
            lane.lineNumber + 1, separator_, rule_ == LineRule::Space && !comparison_};
        // The curve filter runs from line to line: a second half could not start where the
        // first one ends.
        sideBySide_ = !comparison_ && !a_.filtered() &&
                      fileSize_ - dataStart_ >= request_.parallelFromBytes &&
                      (TwoCores() || request_.parallelFromBytes == 0);
        // Read side by side, the arrays are sized when the first lines have shown how long the
        // lines are; until then they need room for those lines only.
        if (sideBySide_) {
            points = points * warmUpBytes() / std::max<qint64>(1, fileSize_) * 3 / 2 + 1024;
        }
        planJobs(points / step_ + 16, lane);
        planQuickWay();
        end = readData(file, reader, lane);
    } else if (reader.stopped()) {
        end = LaneEnd::Stopped;
    } else if (reader.failed()) {
        end = LaneEnd::Failed;
        result_.errorDetail = file.errorString();
    }
    finish(lane);
    // Another program wrote to the file (or cut it) while it was read: the curves are what was
    // read, and the caller says so.
    if (end != LaneEnd::Failed && QFileInfo(name_).size() != originalSize_)
        result_.changedFile = t_;
    if (end == LaneEnd::Failed) result_.failedFile = t_;
    if (end == LaneEnd::Stopped) result_.stopped = true;
    // A comparison counts empty lines as data lines.
    result_.dataCounts[static_cast<std::size_t>(t_ - 1)] =
        comparison_ ? lane.counter : lane.counter - lane.empty;
    return end != LaneEnd::Failed && end != LaneEnd::Stopped;
}

}  // namespace reading

namespace {

using reading::FileReading;

// The number of data lines from the first row to the last, without overflow for any two rows.
int RowLimit(int lastRow, int firstRow) {
    const qint64 n = qint64{lastRow} - firstRow;
    return static_cast<int>(
        std::clamp<qint64>(n, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Data file 1, then data file 2 with its own X column; a file that fails or a stop ends it.
void ReadBothFiles(const ReadRequest& request, ReadResult& result, int lineL) {
    const CurveAssignment& a = request.assignment;
    int xColumn = a.xColumn;
    if (!request.file1.isEmpty()) {
        FileReading reading(request, result, 1, xColumn, lineL);
        if (!reading.run()) return;
    }
    if (request.file2.isEmpty()) return;
    if (a.xColumnFile2 != 0) xColumn = a.xColumnFile2;
    FileReading reading(request, result, 2, xColumn, lineL);
    reading.run();
}

}  // namespace

ReadResult ReadCurveData(const ReadRequest& request, const ParseContext& context) {
    ReadResult result;
    result.context = context;
    result.context.BeginRead();
    const CurveAssignment& a = request.assignment;
    ReadBothFiles(request, result, a.lastRow != 0 ? RowLimit(a.lastRow, a.firstRow) : 0);
    return result;
}

void ReadComparisonData(const ReadRequest& request, int k, ReadResult& result,
                        const ParseContext& context) {
    if (k == 0) {
        result = ReadResult();
        result.context = context;
        result.context.BeginRead();
    }
    if (request.file1.isEmpty()) return;  // no comparison file: not even file 2 is read
    ReadRequest comparison = request;
    comparison.comparison = true;
    ReadBothFiles(comparison, result, comparison.assignment.lastRow);  // F not subtracted
}

QString ColumnBeyondLimitText(const CurveAssignment& a) {
    int beyond = std::max(a.xColumn, a.xColumnFile2);
    for (int column : a.yColumn)
        beyond = std::max(beyond, column);
    if (beyond <= kMaxColumn) return {};
    return QStringLiteral("column %1: at most %2 columns").arg(beyond).arg(kMaxColumn);
}

int FastModeStep(qint64 fileSizeBytes, int usedColumnCount) {
    if (usedColumnCount <= 0) return 0;
    // Threshold 0,693 × c MiB, kept exact as 693 × c × 2^20 / 1000 so halves round as halves.
    const __int128 numerator = static_cast<__int128>(std::max<qint64>(fileSizeBytes, 0)) * 1000;
    const __int128 denominator = static_cast<__int128>(693) * usedColumnCount * 1048576;
    if (numerator < denominator) return 1;
    __int128 q = numerator / denominator;
    const __int128 twiceRest = 2 * (numerator % denominator);
    if (twiceRest > denominator || (twiceRest == denominator && (q % 2) != 0)) ++q;
    return static_cast<int>(std::min<__int128>(q, std::numeric_limits<int>::max()));
}

}  // namespace plotwise
