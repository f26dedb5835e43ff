#include "graph/build/CurveReader.h"

#include "app/TextCodec.h"
#include "data/LineReader.h"
#include "data/SplitRules.h"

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
namespace {

constexpr int kProgressInterval = 2000;
constexpr int kComparisonProgressInterval = 1000;
constexpr int kSpaceRuleCurves = 8;  // the space rule feeds only Y1 ... Y8

// How the data lines of one file are cut, fixed by the header line.
enum class LineRule { Split, Space };

// One value read from a line: a curve or a logic strip, in the order the line is handled.
struct Job {
    CurveResult* target;
    int curve;  // 1 ... 16; 0 for a logic strip
    int column;
    double xOffset;
    double multiplier;
    bool strip;
};

// Where a lane writes the points of one job: the job's arrays are sized ahead, and the lane
// fills them from index begin on.
struct Sink {
    CurvePoint* points = nullptr;  // the job's arrays as last sized
    std::uint32_t* lines = nullptr;
    std::size_t begin = 0;
    std::size_t count = 0;
    std::size_t checkFrom = 1;  // a point from this index on is compared with the one before
    bool keysRise = true;
    bool dateTime = false;
    std::map<std::uint32_t, QString> labels;  // by index in the curve

    std::size_t next() const { return begin + count; }  // the index of the next point
};

// How a lane's reading ended.
enum class LaneEnd {
    FileEnd,
    Limit,   // the line limit L
    Paused,  // the pause position was reached (before its line)
    Split,   // the line at the split position was reached; the second lane reads it
    Full,    // no room for the next line, which starts at resumeAt (only while another lane writes)
    Stopped,  // StopRequested
    Failed,   // a read error
};

// What changes while the lines of a file are read. A file is read by one lane; a large one by
// two side by side, the first half by the calling thread and the second by a helper thread.
// Each lane's data on cache lines of their own: the two threads write them all the time.
struct alignas(64) Lane {
    ParseContext context;
    int xColumn = 0;
    bool xSwitched = false;
    bool labelSeen = false;
    std::vector<Sink> sinks;  // one a job
    std::size_t room = 0;  // lines that can still be stored: a line gives one point a job at most
    bool canGrow = true;   // false while another lane writes into the same arrays
    int counter = 0;       // data lines read
    int empty = 0;
    int untilSample = 1;           // counts down to the next line that is read
    std::uint32_t lineNumber = 0;  // the line of the file just read
    qint64 resumeAt = 0;           // after LaneEnd::Full
    Fields8 fields;
    std::string joined;  // date and time text of a TimeColumn
};

// Line ends in the first block, for the estimate of the number of lines of the whole file.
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
    curve.sourceLines.resize(std::min(used, curve.sourceLines.size()));
    curve.sourceLines.reserve(n);
    curve.sourceLines.resize(n);
    sink.points = curve.points.data();
    sink.lines = curve.sourceLines.data();
}

// Gives back what an estimate left unused when it is a sizeable part of the vector.
void TrimReserve(CurveResult& curve) {
    const std::size_t n = curve.points.size();
    if (curve.points.capacity() > n + n / 8 + 1024) {
        curve.points.shrink_to_fit();
        curve.sourceLines.shrink_to_fit();
    }
}

// The header line cut at every occurrence of the file's separator, decoded.
QStringList HeaderNames(std::string_view header, SeparatorKind kind, const SplitSettings& split,
                        const TextDecoder& decoder) {
    Fields8 fields;
    SplitManualLine(header, SeparatorText<char>(kind, split), fields);
    QStringList names;
    for (std::string_view f : fields.items)
        names << decoder.decode(f.data(), f.size());
    return names;
}

// The position just after the first LF at or after from, if it comes soon and before the end.
qint64 SplitPosition(const QString& name, qint64 from, qint64 fileSize) {
    constexpr qint64 kLook = 1 << 20;
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly) || !file.seek(from)) return -1;
    const QByteArray block = file.read(kLook);
    const qsizetype lf = block.indexOf('\n');
    if (lf < 0) return -1;
    const qint64 split = from + lf + 1;
    return split < fileSize ? split : -1;
}

// Two lanes need a second core.
bool TwoCores() {
    return std::thread::hardware_concurrency() != 1;
}

// The progress and stop test of a lane, every 2000 (or 1000) lines: false stops it.
using Tick = std::function<bool(int counter)>;

class FileReading {
public:
    FileReading(const ReadRequest& request, ReadResult& result, int file, int& xColumn, int lineL)
        : request_(request),
          result_(result),
          a_(request.assignment),
          t_(file),
          name_(file == 1 ? request.file1 : request.file2),
          xColumn_(xColumn),
          lineL_(lineL),
          comparison_(request.comparison) {}

    // False: the build ends here (the file failed or reading was stopped).
    bool run();

private:
    bool open(QFile& file);
    bool readHeader(LineReader& reader, std::uint32_t& lineNumber);
    void chooseRule(SeparatorKind kind);
    void planJobs(qint64 estimatedPoints, Lane& lane);
    LaneEnd readData(QFile& file, LineReader& reader, Lane& lane);
    LaneEnd readSideBySide(LineReader& reader, Lane& lane, const Tick& tick);
    LaneEnd readFrom(qint64 offset, Lane& lane, const Tick& tick);
    LaneEnd readLines(LineReader& reader, qint64 base, Lane& lane, qint64 pauseAt, qint64 splitAt,
                      const Tick& tick) const;
    bool makeRoom(Lane& lane, qint64 position) const;
    // The data read by this thread alone before the helper starts: they settle the decimal mark
    // and the date format, and show how long the lines are.
    qint64 warmUpBytes() const {
        return std::min<qint64>(qint64{1} << 20, (fileSize_ - dataStart_) / 16);
    }
    void handleLine(Lane& lane, std::string_view line) const;
    void addPoint(Lane& lane, std::size_t job, double key, double value, bool dateTimeX,
                  const QString* label) const;
    void join(Lane& lane, Lane& second) const;
    void finish(Lane& lane);

    static std::string_view field(const Lane& lane, int column) {
        if (column < 1 || static_cast<std::size_t>(column) > lane.fields.size()) return {};
        return lane.fields[static_cast<std::size_t>(column - 1)];
    }

    const ReadRequest& request_;
    ReadResult& result_;
    const CurveAssignment& a_;
    const int t_;
    const QString name_;
    int& xColumn_;
    const int lineL_;
    const bool comparison_;  // "Porovnání": the separator is found for every line

    LineRule rule_ = LineRule::Split;
    SeparatorKind separator_ = SeparatorKind::None;
    SplitSettings split_;
    TextDecoder decoder_;
    std::vector<Job> jobs_;
    int firstXColumn_ = 0;
    int step_ = 1;
    bool sideBySide_ = false;  // read in two halves at once
    qint64 fileSize_ = 0;
    qint64 dataStart_ = 0;  // where the first data line starts
};

bool FileReading::open(QFile& file) {
    file.setFileName(name_);
    QFileInfo info(name_);
    if (info.isDir() || !file.open(QIODevice::ReadOnly)) {
        result_.failedFile = t_;
        result_.errorDetail = info.isDir() ? QStringLiteral("is a folder") : file.errorString();
        return false;
    }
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
        skipAfter = std::abs(f - fixedRows);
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
    if (split_.csvRule || split_.manualActive) return;
    if (kind == SeparatorKind::None || kind == SeparatorKind::TwoSpaces) rule_ = LineRule::Space;
}

void FileReading::planJobs(qint64 estimatedPoints, Lane& lane) {
    // A comparison decides the rule line by line, so every curve and strip gets its job and the
    // line decides which of them apply.
    const bool space = rule_ == LineRule::Space && !comparison_;
    const bool strips = comparison_ || (!space && separator_ == SeparatorKind::Tab &&
                                        !split_.csvRule && !split_.manualActive);
    const int curves = space ? kSpaceRuleCurves : kBuildCurves;
    const std::size_t reserve = static_cast<std::size_t>(std::max<qint64>(estimatedPoints, 0));
    auto add = [&](CurveResult& curve, Job job) {
        curve.file = t_;
        Sink sink;
        sink.begin = curve.points.size();  // a comparison adds to the points of earlier files
        SizeFor(curve, sink, sink.begin + reserve);
        jobs_.push_back(job);
        lane.sinks.push_back(std::move(sink));
    };
    for (int k = 0; k < curves; ++k) {
        const int column = a_.yColumn[static_cast<std::size_t>(k)];
        const int source = a_.ySource[static_cast<std::size_t>(k)] == 2 ? 2 : 1;
        if (column > 0 && source == t_) {
            CurveResult& curve = result_.curves[static_cast<std::size_t>(k)];
            add(curve,
                {&curve, k + 1, column, space ? 0.0 : a_.xOffset[static_cast<std::size_t>(k)],
                 space ? 1.0 : a_.multiplier[static_cast<std::size_t>(k)], false});
        }
        if (k == 0 && strips) {
            for (int j = 0; j < kLogicStrips; ++j) {
                const int column = a_.stripColumn[static_cast<std::size_t>(j)];
                if (column <= 0) continue;
                CurveResult& strip = result_.strips[static_cast<std::size_t>(j)];
                add(strip, {&strip, 0, column, a_.xOffset[0], 1.0, true});
            }
        }
    }
    lane.room = reserve;
}

// Arrays that outgrow the estimate grow to what the rest of the file will likely need, not to
// twice their size: at millions of points the doubling would cost more than the points.
bool FileReading::makeRoom(Lane& lane, qint64 position) const {
    if (!lane.canGrow) return false;
    const qint64 consumed = position - dataStart_;
    const qint64 left = std::max<qint64>(fileSize_ - position, 0);
    std::size_t room = std::numeric_limits<std::size_t>::max();
    for (std::size_t i = 0; i < jobs_.size(); ++i) {
        CurveResult& curve = *jobs_[i].target;
        Sink& sink = lane.sinks[i];
        const std::size_t used = sink.next();
        std::size_t free = curve.points.size() - used;
        const std::size_t n = sink.count;
        if (free < std::max<std::size_t>(1024, n / 16)) {
            std::size_t extra = n / 8 + 1024;
            if (consumed > 0) {
                const double more = static_cast<double>(n) * static_cast<double>(left) /
                                    static_cast<double>(consumed) * 1.02;
                extra = std::max(extra, static_cast<std::size_t>(more));
            }
            if (lineL_ > 0) {  // no further than the last row
                extra = std::min(
                    extra,
                    static_cast<std::size_t>(std::max(1, lineL_ - lane.counter) / step_) + 16);
            }
            SizeFor(curve, sink, used + extra);
            free = extra;
        }
        room = std::min(room, free);
    }
    lane.room = room;
    return room > 0;
}

void FileReading::addPoint(Lane& lane, std::size_t job, double key, double value, bool dateTimeX,
                           const QString* label) const {
    Sink& sink = lane.sinks[job];
    const std::size_t i = sink.begin + sink.count++;
    if (i >= sink.checkFrom && key < sink.points[i - 1].key) sink.keysRise = false;
    if (dateTimeX) {
        sink.dateTime = true;
    } else if (label) {
        sink.labels.emplace(static_cast<std::uint32_t>(i), *label);
        lane.labelSeen = true;
    }
    sink.points[i] = {key, value};
    sink.lines[i] = lane.lineNumber;
}

void FileReading::handleLine(Lane& lane, std::string_view line) const {
    ParseContext& context = lane.context;
    Fields8& fields = lane.fields;
    bool space = rule_ == LineRule::Space;
    bool tabLine = separator_ == SeparatorKind::Tab;
    if (comparison_) {
        // The first of tab, ";" and two spaces in the line decides; no CSV rule; a line with
        // none of them (or with two spaces) goes by the space rule.
        space = false;
        tabLine = false;
        if (split_.manualActive) {
            SplitManualLine(line, std::string_view(split_.manualBytes), fields);
        } else if (line.find('\t') != std::string_view::npos) {
            SplitTabLine(line, fields);
            tabLine = true;
        } else if (line.find(';') != std::string_view::npos) {
            SplitSemicolonLine(line, std::string_view(";"), fields);
        } else {
            SplitSpaceLine(line, fields);
            space = true;
        }
    } else if (space) {
        SplitSpaceLine(line, fields);
    } else {
        SplitLine(line, separator_, split_, fields);
    }

    const RowFilter& filter = a_.rowFilter;
    if (filter.on) {
        double v;
        if (!ParseValue(context, field(lane, filter.column), v)) return;
        if (!(std::abs(v - filter.value) <= filter.tolerance)) return;
    }

    // A time of 24 hours or more in the first X column: data order from here on, the text
    // becomes the point's label.
    std::string_view label;
    bool dateTimeX = false;
    double x;
    bool xRead = false;
    if (firstXColumn_ > 0) {
        std::string_view firstX = field(lane, firstXColumn_);
        // A number is neither a date-time nor a time: the usual X needs no further check.
        if (lane.xColumn == firstXColumn_ && ParseValueIfNumber(context, firstX, x)) {
            xRead = true;
        } else {
            DateTimeCheck check = IsDateTimeValue(context, firstX);
            if (check.hourOutOfRange) {
                lane.xColumn = 0;
                lane.xSwitched = true;
                label = firstX;
            }
            dateTimeX = check.isDateTime && !space;
        }
    }

    if (xRead) {
        // x is the number of the first X column
    } else if (lane.xColumn == 0) {
        x = lane.counter;
        dateTimeX = false;
    } else if (dateTimeX) {
        std::string_view text = field(lane, lane.xColumn);
        if (a_.timeColumn > 0) {
            lane.joined.assign(text);
            lane.joined += ' ';
            lane.joined += field(lane, a_.timeColumn);
            text = lane.joined;
        }
        if (!ParseDateTimeValue(context.dateFormat, text, x)) return;
    } else if (!ParseValue(context, field(lane, lane.xColumn), x)) {
        return;
    }

    // The label is decoded once for all the curves of the line.
    QString labelText;
    if (!label.empty()) labelText = decoder_.decode(label.data(), label.size());
    const QString* labelOfLine = label.empty() ? nullptr : &labelText;
    for (std::size_t i = 0; i < jobs_.size(); ++i) {
        const Job& job = jobs_[i];
        if (comparison_ &&
            ((job.strip && !tabLine) || (space && (job.strip || job.curve > kSpaceRuleCurves)))) {
            continue;  // the rule of this line does not feed it
        }
        std::string_view text = field(lane, job.column);
        double y;
        // A text that converts is never a missing value, so the missing test waits for a failed
        // conversion. The decimal mark is noted by the conversion either way.
        if (!ParseValue(context, text, y)) {
            if (!space && IsMissingValue(text)) continue;
            return;  // the rest of the line gives no points
        }
        const bool plain = comparison_ && space;  // the space rule: no offsets, no multipliers
        addPoint(lane, i, x + (plain ? 0.0 : job.xOffset),
                 job.strip || plain ? y : y * job.multiplier, dateTimeX, labelOfLine);
    }
}

LaneEnd FileReading::readLines(LineReader& reader, qint64 base, Lane& lane, qint64 pauseAt,
                               qint64 splitAt, const Tick& tick) const {
    const int interval = comparison_ ? kComparisonProgressInterval : kProgressInterval;
    std::string_view line;
    while (true) {
        if (pauseAt >= 0 && base + reader.bytesConsumed() >= pauseAt) return LaneEnd::Paused;
        if (lane.untilSample > 1) {
            // Lines between samples are only counted, up to the line of the limit and the line
            // of the next progress call, which go the usual way.
            int k = std::min(lane.untilSample - 1, interval - 1 - lane.counter % interval);
            if (lineL_ > 0) k = std::min(k, lineL_ - 1 - lane.counter);
            if (k > 0) {
                std::size_t empty = 0;
                const qint64 bound = splitAt >= 0 ? splitAt : pauseAt;
                const auto passed = static_cast<int>(reader.skip(
                    static_cast<std::size_t>(k), bound >= 0 ? bound - base : -1, empty));
                lane.counter += passed;
                lane.lineNumber += static_cast<std::uint32_t>(passed);
                lane.empty += static_cast<int>(empty);
                lane.untilSample -= passed;
            }
        }
        if (!reader.next(line)) break;
        if (splitAt >= 0 && base + reader.lineStart() >= splitAt) return LaneEnd::Split;
        ++lane.counter;
        ++lane.lineNumber;
        if (line.empty()) ++lane.empty;
        if (lineL_ > 0 && lane.counter >= lineL_) return LaneEnd::Limit;  // below 1: no limit
        if (--lane.untilSample == 0) {
            lane.untilSample = step_;
            if (lane.room == 0 && !makeRoom(lane, base + reader.bytesConsumed())) {
                // This line is read again by whoever goes on.
                --lane.counter;
                --lane.lineNumber;
                if (line.empty()) --lane.empty;
                lane.untilSample = 1;
                lane.resumeAt = base + reader.lineStart();
                return LaneEnd::Full;
            }
            --lane.room;
            handleLine(lane, line);
        }
        if (lane.counter % interval == 0 && !tick(lane.counter)) return LaneEnd::Stopped;
    }
    return reader.failed() ? LaneEnd::Failed : LaneEnd::FileEnd;
}

// Goes on reading from a line start of the file.
LaneEnd FileReading::readFrom(qint64 offset, Lane& lane, const Tick& tick) {
    lane.canGrow = true;
    lane.room = 0;
    QFile file(name_);
    if (!file.open(QIODevice::ReadOnly) || !file.seek(offset)) {
        result_.errorDetail = file.errorString();
        return LaneEnd::Failed;
    }
    LineReader reader(file);
    const LaneEnd end = readLines(reader, offset, lane, -1, -1, tick);
    if (end == LaneEnd::Failed) result_.errorDetail = file.errorString();
    return end;
}

LaneEnd FileReading::readData(QFile& file, LineReader& reader, Lane& lane) {
    const Tick tick = [this](int counter) {
        return !request_.progress || request_.progress(counter);
    };
    const LaneEnd end =
        sideBySide_ ? readSideBySide(reader, lane, tick) : readLines(reader, 0, lane, -1, -1, tick);
    if (end == LaneEnd::Failed && result_.errorDetail.isEmpty()) {
        result_.errorDetail = file.errorString();
    }
    return end;
}

// The file in two halves: this thread reads the first, a helper thread the second into the
// same arrays, behind the room the first half can need. The helper starts with the parse state
// the first lines gave; when the first half ends in another state (a decimal mark or date
// format decided late, X switched to the data order) the helper's points are dropped and the
// second half is read here again, so the result is always that of reading line by line.
LaneEnd FileReading::readSideBySide(LineReader& reader, Lane& lane, const Tick& tick) {
    const qint64 warmUpEnd = dataStart_ + warmUpBytes();
    LaneEnd end = readLines(reader, 0, lane, warmUpEnd, -1, tick);
    if (end != LaneEnd::Paused) return end;
    const qint64 launchAt = reader.bytesConsumed();
    const qint64 split = SplitPosition(name_, launchAt + (fileSize_ - launchAt) / 2, fileSize_);
    const double perLine = std::max(1.0, static_cast<double>(launchAt - dataStart_) /
                                             static_cast<double>(std::max(1, lane.counter)));
    // No second half when there is no line start to split at, or when the last row is likely
    // to come before it.
    if (split < 0 || (lineL_ > 0 && lineL_ - lane.counter <=
                                        static_cast<double>(split - launchAt) / perLine * 1.1)) {
        return readLines(reader, 0, lane, -1, -1, tick);
    }

    // The arrays are sized from what the first lines took: neither lane may grow them while
    // both write.
    const int counterAtLaunch = lane.counter;
    const std::uint32_t lineAtLaunch = lane.lineNumber;
    double lines = static_cast<double>(fileSize_ - launchAt) / perLine;
    if (lineL_ > 0) lines = std::min(lines, static_cast<double>(lineL_ - lane.counter));
    const std::size_t more = static_cast<std::size_t>(lines / step_ * 1.02) + 1024;
    std::vector<std::size_t> usedAtLaunch;
    lane.canGrow = false;
    lane.room = std::numeric_limits<std::size_t>::max();
    for (std::size_t i = 0; i < jobs_.size(); ++i) {
        CurveResult& curve = *jobs_[i].target;
        const std::size_t used = lane.sinks[i].next();
        if (curve.points.size() < used + more) SizeFor(curve, lane.sinks[i], used + more);
        usedAtLaunch.push_back(used);
        lane.room = std::min(lane.room, curve.points.size() - used);
    }

    const ParseContext contextAtLaunch = lane.context;
    const int xColumnAtLaunch = lane.xColumn;
    Lane second;           // the helper's lane when it is done
    int secondStart = -1;  // the helper's line counter before its first line
    LaneEnd secondEnd = LaneEnd::Failed;
    alignas(64) std::atomic<bool> stop{false};
    alignas(64) std::atomic<int> secondLines{0};
    // The helper's count gives how many lines the first half has: it hands that over and
    // writes nothing until this thread has kept its own writing below where the helper begins.
    constexpr std::size_t kUnknown = std::numeric_limits<std::size_t>::max();
    alignas(64) std::atomic<std::size_t> aheadOfFirst{kUnknown};
    alignas(64) std::atomic<bool> firstCapped{false};
    std::mutex doneMutex;
    std::condition_variable doneChanged;
    bool done = false;

    // The helper's lane lives on its own stack, away from this thread's data.
    auto readSecondHalf = [&] {
        Lane mine;
        mine.context = contextAtLaunch;
        mine.xColumn = xColumnAtLaunch;
        mine.canGrow = false;
        mine.sinks.resize(lane.sinks.size());
        QFile file(name_);
        if (!file.open(QIODevice::ReadOnly)) return;
        const qint64 before = CountLineEnds(file, launchAt, split, stop);
        if (before < 0 || !file.seek(split)) return;
        mine.counter = counterAtLaunch + static_cast<int>(before);
        mine.lineNumber = lineAtLaunch + static_cast<std::uint32_t>(before);
        mine.untilSample = step_ - mine.counter % step_;
        // The first half reads at most this many more lines, each giving a job one point.
        const auto ahead = static_cast<std::size_t>(mine.counter / step_ - counterAtLaunch / step_);
        mine.room = std::numeric_limits<std::size_t>::max();
        for (std::size_t i = 0; i < jobs_.size(); ++i) {
            Sink& sink = mine.sinks[i];
            CurveResult& curve = *jobs_[i].target;
            sink.points = curve.points.data();
            sink.lines = curve.sourceLines.data();
            sink.begin = usedAtLaunch[i] + ahead;
            sink.checkFrom = sink.begin + 1;
            const std::size_t size = curve.points.size();
            mine.room = std::min(mine.room, size > sink.begin ? size - sink.begin : 0);
        }
        aheadOfFirst = ahead;
        while (!firstCapped && !stop)
            std::this_thread::yield();
        if (stop) return;
        secondStart = mine.counter;
        LineReader secondReader(file);
        // The settings of the reading copied to this thread's stack, away from the data the
        // other thread writes with every line.
        const FileReading reading(*this);
        secondEnd = reading.readLines(secondReader, split, mine, -1, -1, [&](int counter) {
            secondLines = counter - secondStart;
            return !stop;
        });
        second = std::move(mine);
    };
    std::thread helper;
    try {
        helper = std::thread([&] {
            try {
                readSecondHalf();
            } catch (...) {
                secondEnd = LaneEnd::Failed;
            }
            std::lock_guard lock(doneMutex);
            done = true;
            doneChanged.notify_one();
        });
    } catch (const std::system_error&) {
        // No thread to be had: the rest of the file by this one.
        lane.canGrow = true;
        lane.room = 0;
        return readLines(reader, 0, lane, -1, -1, tick);
    }
    // However this thread leaves, the helper is stopped and joined first.
    struct JoinOnExit {
        std::atomic<bool>& stop;
        std::thread& thread;
        ~JoinOnExit() {
            stop = true;
            if (thread.joinable()) thread.join();
        }
    } joinOnExit{stop, helper};

    // At a progress call after the helper's count: this half may read no more lines than
    // the count says, or, when it has read more already, the helper stops.
    auto capFirstHalf = [&] {
        const std::size_t ahead = aheadOfFirst;
        if (firstCapped || ahead == kUnknown) return;
        const auto read = static_cast<std::size_t>(lane.counter / step_ - counterAtLaunch / step_);
        if (read > ahead) {
            stop = true;
            lane.room = 0;
        } else {
            lane.room = std::min(lane.room, ahead - read);
        }
        firstCapped = true;
    };
    end = readLines(reader, 0, lane, -1, split, [&](int counter) {
        capFirstHalf();
        return tick(counter + secondLines);
    });
    firstCapped = true;                      // this half writes no more
    if (end != LaneEnd::Split) stop = true;  // the second half is not needed
    bool stopped = false;
    {
        // Waiting for the helper keeps the busy window alive and Esc working.
        std::unique_lock lock(doneMutex);
        while (!doneChanged.wait_for(lock, std::chrono::milliseconds(50), [&] { return done; })) {
            lock.unlock();
            const bool go = tick(lane.counter + secondLines);
            lock.lock();
            if (!go && !stop) stopped = true;
            if (!go) stop = true;
        }
    }
    helper.join();
    if (end == LaneEnd::Full) return readFrom(lane.resumeAt, lane, tick);
    if (end != LaneEnd::Split) return end;
    if (stopped) return LaneEnd::Stopped;
    const bool sameStart = secondStart == lane.counter && lane.xColumn == xColumnAtLaunch &&
                           lane.context.decimalMark == contextAtLaunch.decimalMark &&
                           lane.context.dateFormat == contextAtLaunch.dateFormat;
    const bool usable =
        secondEnd == LaneEnd::FileEnd || secondEnd == LaneEnd::Limit || secondEnd == LaneEnd::Full;
    if (!sameStart || !usable) return readFrom(split, lane, tick);
    join(lane, second);
    return secondEnd == LaneEnd::Full ? readFrom(lane.resumeAt, lane, tick) : secondEnd;
}

// Puts the helper's points right after the first half's and takes over its state.
void FileReading::join(Lane& lane, Lane& second) const {
    for (std::size_t i = 0; i < jobs_.size(); ++i) {
        Sink& a = lane.sinks[i];
        Sink& b = second.sinks[i];
        CurveResult& curve = *jobs_[i].target;
        const std::size_t to = a.next();
        if (b.count > 0) {
            if (b.begin != to) {
                // Lines of the first half that gave this job no point leave a gap.
                std::copy_n(curve.points.begin() + static_cast<std::ptrdiff_t>(b.begin), b.count,
                            curve.points.begin() + static_cast<std::ptrdiff_t>(to));
                std::copy_n(curve.sourceLines.begin() + static_cast<std::ptrdiff_t>(b.begin),
                            b.count, curve.sourceLines.begin() + static_cast<std::ptrdiff_t>(to));
            }
            if (to > 0 && curve.points[to].key < curve.points[to - 1].key) a.keysRise = false;
            a.keysRise = a.keysRise && b.keysRise;
            for (auto& [index, text] : b.labels)
                a.labels.emplace(static_cast<std::uint32_t>(index - (b.begin - to)),
                                 std::move(text));
        }
        a.dateTime = a.dateTime || b.dateTime;
        a.count += b.count;
    }
    lane.context = second.context;
    lane.xColumn = second.xColumn;
    lane.xSwitched = lane.xSwitched || second.xSwitched;
    lane.labelSeen = lane.labelSeen || second.labelSeen;
    lane.counter = second.counter;
    lane.empty += second.empty;
    lane.untilSample = second.untilSample;
    lane.lineNumber = second.lineNumber;
    lane.resumeAt = second.resumeAt;
}

// The arrays cut to what was read; the lane's findings go to the curves and the result.
void FileReading::finish(Lane& lane) {
    for (std::size_t i = 0; i < jobs_.size(); ++i) {
        Sink& sink = lane.sinks[i];
        CurveResult& curve = *jobs_[i].target;
        curve.points.resize(sink.next());
        curve.sourceLines.resize(sink.next());
        curve.keysRise = curve.keysRise && sink.keysRise;
        curve.dateTime = curve.dateTime || sink.dateTime;
        curve.labels.merge(sink.labels);
        TrimReserve(curve);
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
    LaneEnd end = LaneEnd::FileEnd;
    if (readHeader(reader, lane.lineNumber)) {
        firstXColumn_ = xColumn_;
        if (t_ == 1 || result_.firstXColumn == 0) result_.firstXColumn = firstXColumn_;
        step_ = std::max(1, a_.sampleStep);
        lane.untilSample = step_;
        qint64 points = estimatedLines - lane.lineNumber;
        if (lineL_ > 0) points = std::min<qint64>(points, lineL_);
        dataStart_ = reader.bytesConsumed();
        sideBySide_ = !comparison_ && fileSize_ - dataStart_ >= request_.parallelFromBytes &&
                      (TwoCores() || request_.parallelFromBytes == 0);
        // Read side by side, the arrays are sized when the first lines have shown how long the
        // lines are; until then they need room for those lines only.
        if (sideBySide_) {
            points = points * warmUpBytes() / std::max<qint64>(1, fileSize_) * 3 / 2 + 1024;
        }
        planJobs(points / step_ + 16, lane);
        end = readData(file, reader, lane);
    } else if (reader.failed()) {
        end = LaneEnd::Failed;
        result_.errorDetail = file.errorString();
    }
    finish(lane);
    if (end == LaneEnd::Failed) result_.failedFile = t_;
    if (end == LaneEnd::Stopped) result_.stopped = true;
    // A comparison counts empty lines as data lines.
    result_.dataCounts[static_cast<std::size_t>(t_ - 1)] =
        comparison_ ? lane.counter : lane.counter - lane.empty;
    return end != LaneEnd::Failed && end != LaneEnd::Stopped;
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
    ReadBothFiles(request, result, a.lastRow != 0 ? a.lastRow - a.firstRow : 0);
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
