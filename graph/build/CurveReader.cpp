#include "graph/build/CurveReader.h"

#include "app/TextCodec.h"
#include "data/LineReader.h"
#include "data/SplitRules.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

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

void ReserveFor(CurveResult& curve, std::size_t points) {
    curve.points.reserve(curve.points.size() + points);
    curve.sourceLines.reserve(curve.sourceLines.size() + points);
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

class FileReading {
public:
    FileReading(const ReadRequest& request, ReadResult& result, int file, int& xColumn, int lineL)
        : request_(request),
          result_(result),
          a_(request.assignment),
          t_(file),
          xColumn_(xColumn),
          lineL_(lineL),
          comparison_(request.comparison) {}

    // False: the build ends here (the file failed or reading was stopped).
    bool run();

private:
    bool open(QFile& file);
    bool readHeader(LineReader& reader, std::string_view& header);
    void chooseRule(SeparatorKind kind);
    void planJobs(qint64 estimatedPoints);
    void handleLine(std::string_view line, int counter);
    void addPoint(CurveResult& curve, double key, double value, bool dateTimeX,
                  const QString* label);
    void grow(CurveResult& curve);

    std::string_view field(int column) const {
        if (column < 1 || static_cast<std::size_t>(column) > fields_.size()) return {};
        return fields_[static_cast<std::size_t>(column - 1)];
    }

    const ReadRequest& request_;
    ReadResult& result_;
    const CurveAssignment& a_;
    const int t_;
    int& xColumn_;
    const int lineL_;
    const bool comparison_;  // "Porovnání": the separator is found for every line

    LineRule rule_ = LineRule::Split;
    SeparatorKind separator_ = SeparatorKind::None;
    SplitSettings split_;
    TextDecoder decoder_;
    Fields8 fields_;
    std::vector<Job> jobs_;
    int firstXColumn_ = 0;
    std::uint32_t lineNumber_ = 0;  // the line of the file just read
    std::string joined_;            // date and time text of a TimeColumn
    qint64 fileSize_ = 0;
    const LineReader* reader_ = nullptr;
    qint64 dataStart_ = 0;  // bytes consumed when the first data line came
};

bool FileReading::open(QFile& file) {
    const QString& name = t_ == 1 ? request_.file1 : request_.file2;
    file.setFileName(name);
    QFileInfo info(name);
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
bool FileReading::readHeader(LineReader& reader, std::string_view& header) {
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
        ++lineNumber_;
    }
    if (!reader.next(line)) return false;
    ++lineNumber_;
    if (line.substr(0, 3) == "\xEF\xBB\xBF") line.remove_prefix(3);
    header = line;
    // The header view dies with the next read: decode the names first.
    SeparatorKind kind = DetectSeparator(header, split_);
    result_.columnNames[static_cast<std::size_t>(t_ - 1)] =
        HeaderNames(header, kind, split_, decoder_);
    chooseRule(kind);
    for (int i = 0; i < skipAfter; ++i) {
        if (!reader.next(line)) return false;
        ++lineNumber_;
    }
    return true;
}

void FileReading::chooseRule(SeparatorKind kind) {
    separator_ = kind;
    rule_ = LineRule::Split;
    if (split_.csvRule || split_.manualActive) return;
    if (kind == SeparatorKind::None || kind == SeparatorKind::TwoSpaces) rule_ = LineRule::Space;
}

void FileReading::planJobs(qint64 estimatedPoints) {
    // A comparison decides the rule line by line, so every curve and strip gets its job and the
    // line decides which of them apply.
    const bool space = rule_ == LineRule::Space && !comparison_;
    const bool strips = comparison_ || (!space && separator_ == SeparatorKind::Tab &&
                                        !split_.csvRule && !split_.manualActive);
    const int curves = space ? kSpaceRuleCurves : kBuildCurves;
    const std::size_t reserve = static_cast<std::size_t>(std::max<qint64>(estimatedPoints, 0));
    for (int k = 0; k < curves; ++k) {
        const int column = a_.yColumn[static_cast<std::size_t>(k)];
        const int source = a_.ySource[static_cast<std::size_t>(k)] == 2 ? 2 : 1;
        if (column > 0 && source == t_) {
            CurveResult& curve = result_.curves[static_cast<std::size_t>(k)];
            curve.file = t_;
            ReserveFor(curve, reserve);
            jobs_.push_back({&curve, k + 1, column,
                             space ? 0.0 : a_.xOffset[static_cast<std::size_t>(k)],
                             space ? 1.0 : a_.multiplier[static_cast<std::size_t>(k)], false});
        }
        if (k == 0 && strips) {
            for (int j = 0; j < kLogicStrips; ++j) {
                const int column = a_.stripColumn[static_cast<std::size_t>(j)];
                if (column <= 0) continue;
                CurveResult& strip = result_.strips[static_cast<std::size_t>(j)];
                strip.file = t_;
                ReserveFor(strip, reserve);
                jobs_.push_back({&strip, 0, column, a_.xOffset[0], 1.0, true});
            }
        }
    }
}

// A vector that outgrows the estimate grows to what the rest of the file will likely need, not
// to twice its size: at millions of points the doubling would cost more than the points.
void FileReading::grow(CurveResult& curve) {
    const std::size_t n = curve.points.size();
    const qint64 consumed = reader_->bytesConsumed() - dataStart_;
    const qint64 left = std::max<qint64>(fileSize_ - reader_->bytesConsumed(), 0);
    std::size_t extra = n / 8 + 1024;
    if (consumed > 0) {
        const double more = static_cast<double>(n) * static_cast<double>(left) /
                            static_cast<double>(consumed) * 1.02;
        extra = std::max(extra, static_cast<std::size_t>(more));
    }
    ReserveFor(curve, extra);
}

void FileReading::addPoint(CurveResult& curve, double key, double value, bool dateTimeX,
                           const QString* label) {
    if (curve.points.size() == curve.points.capacity()) grow(curve);
    if (!curve.points.empty() && key < curve.points.back().key) curve.keysRise = false;
    if (dateTimeX) {
        curve.dateTime = true;
    } else if (label) {
        curve.labels.emplace(static_cast<std::uint32_t>(curve.points.size()), *label);
        result_.pointLabelSeen = true;
    }
    curve.points.push_back({key, value});
    curve.sourceLines.push_back(lineNumber_);
}

void FileReading::handleLine(std::string_view line, int counter) {
    ParseContext& context = result_.context;
    bool space = rule_ == LineRule::Space;
    bool tabLine = separator_ == SeparatorKind::Tab;
    if (comparison_) {
        // The first of tab, ";" and two spaces in the line decides; no CSV rule; a line with
        // none of them (or with two spaces) goes by the space rule.
        space = false;
        tabLine = false;
        if (split_.manualActive) {
            SplitManualLine(line, std::string_view(split_.manualBytes), fields_);
        } else if (line.find('\t') != std::string_view::npos) {
            SplitTabLine(line, fields_);
            tabLine = true;
        } else if (line.find(';') != std::string_view::npos) {
            SplitSemicolonLine(line, std::string_view(";"), fields_);
        } else {
            SplitSpaceLine(line, fields_);
            space = true;
        }
    } else if (space) {
        SplitSpaceLine(line, fields_);
    } else {
        SplitLine(line, separator_, split_, fields_);
    }

    const RowFilter& filter = a_.rowFilter;
    if (filter.on) {
        double v;
        if (!ParseValue(context, field(filter.column), v)) return;
        if (!(std::abs(v - filter.value) <= filter.tolerance)) return;
    }

    // A time of 24 hours or more in the first X column: data order from here on, the text
    // becomes the point's label.
    std::string_view label;
    bool dateTimeX = false;
    double x;
    bool xRead = false;
    if (firstXColumn_ > 0) {
        std::string_view firstX = field(firstXColumn_);
        // A number is neither a date-time nor a time: the usual X needs no further check.
        if (xColumn_ == firstXColumn_ && ParseValueIfNumber(context, firstX, x)) {
            xRead = true;
        } else {
            DateTimeCheck check = IsDateTimeValue(context, firstX);
            if (check.hourOutOfRange) {
                xColumn_ = 0;
                result_.xSwitchedToDataOrder = true;
                label = firstX;
            }
            dateTimeX = check.isDateTime && !space;
        }
    }

    if (xRead) {
        // x is the number of the first X column
    } else if (xColumn_ == 0) {
        x = counter;
        dateTimeX = false;
    } else if (dateTimeX) {
        std::string_view text = field(xColumn_);
        if (a_.timeColumn > 0) {
            joined_.assign(text);
            joined_ += ' ';
            joined_ += field(a_.timeColumn);
            text = joined_;
        }
        if (!ParseDateTimeValue(context.dateFormat, text, x)) return;
    } else if (!ParseValue(context, field(xColumn_), x)) {
        return;
    }

    // The label is decoded once for all the curves of the line.
    QString labelText;
    if (!label.empty()) labelText = decoder_.decode(label.data(), label.size());
    const QString* labelOfLine = label.empty() ? nullptr : &labelText;
    for (const Job& job : jobs_) {
        if (comparison_ &&
            ((job.strip && !tabLine) || (space && (job.strip || job.curve > kSpaceRuleCurves)))) {
            continue;  // the rule of this line does not feed it
        }
        std::string_view text = field(job.column);
        double y;
        // A text that converts is never a missing value, so the missing test waits for a failed
        // conversion. The decimal mark is noted by the conversion either way.
        if (!ParseValue(context, text, y)) {
            if (!space && IsMissingValue(text)) continue;
            return;  // the rest of the line gives no points
        }
        const bool plain = comparison_ && space;  // the space rule: no offsets, no multipliers
        addPoint(*job.target, x + (plain ? 0.0 : job.xOffset),
                 job.strip || plain ? y : y * job.multiplier, dateTimeX, labelOfLine);
    }
}

bool FileReading::run() {
    QFile file;
    if (!open(file)) return false;
    LineReader reader(file);
    reader_ = &reader;
    std::string_view head = reader.peek();
    decoder_.setEncoding(DetectEncoding(head.data(), head.size(), true));
    const qint64 estimatedLines = EstimateLines(head, fileSize_);
    split_ =
        MakeSplitSettings(t_ == 1 ? request_.file1 : request_.file2, request_.manualSeparatorActive,
                          request_.manualSeparatorText, decoder_.encoding() == TextEncoding::Utf8);

    std::string_view line;
    int counter = 0;
    int empty = 0;
    bool keepGoing = true;
    if (readHeader(reader, line)) {
        firstXColumn_ = xColumn_;
        if (t_ == 1 || result_.firstXColumn == 0) result_.firstXColumn = firstXColumn_;
        const int step = std::max(1, a_.sampleStep);
        qint64 points = estimatedLines - lineNumber_;
        if (lineL_ > 0) points = std::min<qint64>(points, lineL_);
        planJobs(points / step + 16);
        dataStart_ = reader.bytesConsumed();

        int untilSample = step;  // counts down to the next line that is read
        while (reader.next(line)) {
            ++counter;
            ++lineNumber_;
            if (line.empty()) ++empty;
            if (lineL_ != 0 && counter == lineL_) break;
            if (--untilSample == 0) {
                untilSample = step;
                handleLine(line, counter);
            }
            if (counter % (comparison_ ? kComparisonProgressInterval : kProgressInterval) == 0 &&
                request_.progress && !request_.progress(counter)) {
                result_.stopped = true;
                keepGoing = false;
                break;
            }
        }
    }
    if (reader.failed()) {
        result_.failedFile = t_;
        result_.errorDetail = file.errorString();
        keepGoing = false;
    }
    // A comparison counts empty lines as data lines.
    result_.dataCounts[static_cast<std::size_t>(t_ - 1)] = comparison_ ? counter : counter - empty;
    for (const Job& job : jobs_)
        TrimReserve(*job.target);
    return keepGoing;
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
