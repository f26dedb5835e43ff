#pragma once

#include "base/TextCodec.h"
#include "calc/FilterChannel.h"
#include "data/LineReader.h"
#include "data/NumberFields.h"
#include "data/SplitRules.h"
#include "graph/reading/CurveReader.h"

#include <QFile>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The parts of graph building's reading that its three files share: what a lane is, and the
// reading of one data file (CurveReader.cpp: the file sequence, the header, the plan and the
// end; CurveReaderLane.cpp: reading lines in one lane; CurveReaderHalves.cpp: a large file
// read in two halves side by side). Not for use outside graph/reading/.
namespace plotwise::reading {

constexpr int kProgressInterval = 2000;
constexpr int kComparisonProgressInterval = 1000;
constexpr int kSpaceRuleCurves = 8;        // the space rule feeds only Y1 ... Y8
constexpr std::size_t kQuickColumns = 32;  // X, the curves and the logic strips fit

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
    double filterK = 0;       // the curve filter's constant; 0: not filtered
    double filterHalf = 0.5;  // (1 - filterK) / 2
};

// Where a lane writes the points of one job: the job's arrays are sized ahead, and the lane
// fills them from index begin on.
struct Sink {
    CurvePoint* points = nullptr;    // the job's arrays as last sized
    std::size_t size = 0;            // their size
    ValueBounds* blocks = nullptr;   // the bounds of its blocks
    std::uint32_t* lines = nullptr;  // null when the data lines are not kept
    bool keepLines = true;
    std::size_t begin = 0;
    std::size_t count = 0;
    std::size_t checkFrom = 1;  // a point from this index on is compared with the one before
    bool keysRise = true;
    bool dateTime = false;
    // The runs [from, to) of blocks whose bounds are noted: by an earlier file, by the other
    // lane, and last the run this lane extends. blocksUnusable after a NaN.
    std::vector<std::pair<std::size_t, std::size_t>> blockRuns;
    bool blocksUnusable = false;
    std::size_t prefaultedTo = 0;             // points: the pages up to here are present
    std::map<std::uint32_t, QString> labels;  // by index in the curve
    FilterChannel channel;  // the curve filter's, when the job's constant is not 0
    // The first line that gave this job no point because a field did not convert (0: none yet),
    // for telling why a curve stayed empty.
    struct Miss {
        std::uint32_t line = 0;
        int column = 0;
        bool inX = false;
        std::string text;  // as read: decoded once the reading is done
    } miss;

    std::size_t next() const { return begin + count; }  // the index of the next point
    // This lane notes the blocks from the first that starts at or after the next point.
    void startBlockRun() { blockRuns.emplace_back(BlockCount(next()), BlockCount(next())); }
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
qint64 EstimateLines(std::string_view head, qint64 fileSize);
// Sizes the arrays of a curve to n points, of which those before the sink's next one hold
// points; the others are left for the reading to fill.
void SizeFor(CurveResult& curve, Sink& sink, std::size_t n);
// The position just after the first LF at or after from, if it comes soon and before the end.
qint64 SplitPosition(const QString& name, qint64 from, qint64 fileSize);
// Two lanes need a second core.
bool TwoCores();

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
    void planQuickWay();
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
    // A line of plain numbers read without cutting it (ReadNumberFields); false: the line needs
    // the full rules of handleLine, and nothing was done with it yet.
    bool handleQuickLine(Lane& lane, std::string_view line) const;
    // A field that did not convert ends the line for the jobs from fromJob on: each of them that
    // has no miss yet keeps this one.
    void noteMiss(Lane& lane, std::size_t fromJob, int column, bool inX,
                  std::string_view text) const;
    void addPoint(Lane& lane, std::size_t job, double key, double value, bool dateTimeX,
                  const QString* label) const;
    // Notes the bounds of the blocks the lane has filled since the last time, while their
    // points are still in the processor's cache.
    void noteBlocks(Lane& lane) const;
    // Makes the pages of the next megabyte of each array present in one call each, where
    // writing them would fault on every page.
    void prefaultAhead(Lane& lane) const;
    // The bounds of every block no lane noted (those across the halves' seam, the last one),
    // then the curve's bounds from those of its blocks.
    void completeBlocks(CurveResult& curve, Sink& sink) const;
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
    const QString name_;  // the data file, as named
    QString path_;        // what is read: the file, or its UTF-8 copy
    int& xColumn_;
    const int lineL_;
    const bool comparison_;  // "Porovnání": the separator is found for every line

    LineRule rule_ = LineRule::Split;
    SeparatorKind separator_ = SeparatorKind::None;
    SplitSettings split_;
    TextDecoder decoder_;
    std::vector<Job> jobs_;
    int firstXColumn_ = 0;
    // The quick way: the separator byte (0: none), the wanted columns in rising order, and where
    // each job's value and X are among them.
    char quickSeparator_ = 0;
    std::vector<int> quickColumns_;
    std::vector<std::size_t> quickSlots_;  // by job
    std::size_t quickXSlot_ = 0;
    int step_ = 1;
    bool sideBySide_ = false;  // read in two halves at once
    qint64 fileSize_ = 0;      // of what is read
    qint64 originalSize_ = 0;  // of the data file
    qint64 dataStart_ = 0;     // where the first data line starts
};

}  // namespace plotwise::reading
