#include "graph/reading/CurveReaderParts.h"

#include <QFile>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

// A large data file read in two halves side by side: the calling thread reads the first half,
// a helper thread the second, into the same arrays.
namespace plotwise::reading {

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

bool TwoCores() {
    return std::thread::hardware_concurrency() != 1;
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
    // The helper counts the lines of the first half before it reads its own, which takes about
    // a tenth of the time reading them takes: the first half is made that much longer, so both
    // end together.
    const qint64 split =
        SplitPosition(path_, launchAt + (fileSize_ - launchAt) * 21 / 40, fileSize_);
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
        QFile file(path_);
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
            sink.keepLines = lane.sinks[i].keepLines;
            sink.points = curve.points.data();
            sink.size = curve.points.size();
            sink.blocks = curve.blockBounds.data();
            if (sink.keepLines) sink.lines = curve.sourceLines.data();
            sink.begin = usedAtLaunch[i] + ahead;
            sink.startBlockRun();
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
        // Moved points are noted again at the end.
        if (b.count == 0 || b.begin == to) {
            a.blockRuns.insert(a.blockRuns.end(), b.blockRuns.begin(), b.blockRuns.end());
            a.blocksUnusable = a.blocksUnusable || b.blocksUnusable;
        }
        if (b.count > 0) {
            if (b.begin != to) {
                // Lines of the first half that gave this job no point leave a gap.
                std::copy_n(curve.points.begin() + static_cast<std::ptrdiff_t>(b.begin), b.count,
                            curve.points.begin() + static_cast<std::ptrdiff_t>(to));
                if (a.keepLines) {
                    std::copy_n(curve.sourceLines.begin() + static_cast<std::ptrdiff_t>(b.begin),
                                b.count,
                                curve.sourceLines.begin() + static_cast<std::ptrdiff_t>(to));
                }
            }
            if (to > 0 && curve.points[to].key < curve.points[to - 1].key) a.keysRise = false;
            a.keysRise = a.keysRise && b.keysRise;
            for (auto& [index, text] : b.labels)
                a.labels.emplace(static_cast<std::uint32_t>(index - (b.begin - to)),
                                 std::move(text));
        }
        a.dateTime = a.dateTime || b.dateTime;
        a.count += b.count;
        a.startBlockRun();  // this lane may go on reading
        if (a.miss.line == 0) a.miss = std::move(b.miss);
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

}  // namespace plotwise::reading
