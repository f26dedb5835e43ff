#include "graph/reading/CurveReaderParts.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

// Reading the lines of a data file in one lane: the hot loop of graph building.
namespace plotwise::reading {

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

[[gnu::always_inline]] inline void FileReading::addPoint(Lane& lane, std::size_t job, double key,
                                                         double value, bool dateTimeX,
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
    if (sink.lines) sink.lines[i] = lane.lineNumber;
}

void FileReading::noteBlocks(Lane& lane) const {
    for (Sink& sink : lane.sinks) {
        std::size_t& to = sink.blockRuns.back().second;  // the end of this lane's run
        const std::size_t filled = sink.next() / kBlockPoints;
        if (filled <= to) continue;
        if (!NoteBlockBounds(sink.points, sink.next(), sink.blocks, to, filled))
            sink.blocksUnusable = true;
        to = filled;
    }
}

void FileReading::prefaultAhead(Lane& lane) const {
    constexpr std::size_t kAhead = 65536;  // points: a megabyte
    for (Sink& sink : lane.sinks) {
        if (sink.prefaultedTo >= sink.next() + kAhead / 2) continue;
        const std::size_t from = std::max(sink.prefaultedTo, sink.next());
        const std::size_t to = std::min(sink.size, sink.next() + std::min(lane.room, kAhead));
        if (to > from) {
            large_block::Prefault(sink.points + from, (to - from) * sizeof(CurvePoint));
            if (sink.lines)
                large_block::Prefault(sink.lines + from, (to - from) * sizeof(std::uint32_t));
        }
        sink.prefaultedTo = to;
    }
}

void FileReading::noteMiss(Lane& lane, std::size_t fromJob, int column, bool inX,
                           std::string_view text) const {
    constexpr std::size_t kKeptBytes = 200;
    for (std::size_t j = fromJob; j < lane.sinks.size(); ++j) {
        Sink& sink = lane.sinks[j];
        if (sink.miss.line != 0) continue;
        sink.miss = {lane.lineNumber, column, inX, std::string(text.substr(0, kKeptBytes))};
    }
}

bool FileReading::handleQuickLine(Lane& lane, std::string_view line) const {
    // Until a value has decided the decimal mark, and while X is not the number of the first X
    // column (a date-time, a time past 24 hours, data order after one), the full rules read.
    if (quickSeparator_ == 0 || lane.context.decimalMark == DecimalMark::Empty ||
        lane.xColumn != firstXColumn_) {
        return false;
    }
    double values[kQuickColumns];
    if (!ReadNumberFields(line, quickSeparator_, quickColumns_, values)) return false;
    const double x = firstXColumn_ > 0 ? values[quickXSlot_] : lane.counter;
    for (std::size_t i = 0; i < jobs_.size(); ++i) {
        const Job& job = jobs_[i];
        double y = values[quickSlots_[i]];
        if (job.filterK != 0) y = FilterStep(lane.sinks[i].channel, y, job.filterK, job.filterHalf);
        addPoint(lane, i, x + job.xOffset, job.strip ? y : y * job.multiplier, false, nullptr);
    }
    return true;
}

void FileReading::handleLine(Lane& lane, std::string_view line) const {
    if (handleQuickLine(lane, line)) return;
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
        if (!ParseDateTimeValue(context.dateFormat, text, x)) {
            noteMiss(lane, 0, lane.xColumn, true, text);
            return;
        }
    } else if (!ParseValue(context, field(lane, lane.xColumn), x)) {
        noteMiss(lane, 0, lane.xColumn, true, field(lane, lane.xColumn));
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
            noteMiss(lane, i, job.column, false, text);
            return;  // the rest of the line gives no points
        }
        if (job.filterK != 0) y = FilterStep(lane.sinks[i].channel, y, job.filterK, job.filterHalf);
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
        if (lane.counter % interval == 0) {
            noteBlocks(lane);
            prefaultAhead(lane);
            if (!tick(lane.counter)) return LaneEnd::Stopped;
        }
    }
    if (reader.stopped()) return LaneEnd::Stopped;
    return reader.failed() ? LaneEnd::Failed : LaneEnd::FileEnd;
}

// Goes on reading from a line start of the file.
LaneEnd FileReading::readFrom(qint64 offset, Lane& lane, const Tick& tick) {
    lane.canGrow = true;
    lane.room = 0;
    QFile file(path_);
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

}  // namespace plotwise::reading
