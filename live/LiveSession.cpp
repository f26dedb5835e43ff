/*
 * Reads up to four growing text sources one pass at a time. Each source's tail hands over complete
 * lines with their indices. The line just above the first data row supplies the titles, and each
 * later line is split, its X and Y fields parsed, and turned into new points of up to four curves.
 * With one source, each curve takes its own Y column; with several, curve k is source k and all of
 * them use the first Y column. One ParseContext and one field buffer serve every source, so
 * whatever the context notes about decimal marks and dates is shared. clear resets all of it.
 */
#include "live/LiveSession.h"

#include "live/LiveLines.h"

#include <string>

namespace plotwise {

namespace {

constexpr int kShownLineChars = 80;  // of a skipped line, in the hint

}  // namespace

struct LiveSession::Source {
    // The path is stored in the state so that each pass's LiveSourceState names its source.
    explicit Source(const QString& path) : tail(path) { state.path = path; }
    LiveTail tail;
    TextDecoder decoder;          // UTF-8, a line that is not falls back to Windows-1250
    std::uint64_t dataLines = 0;  // lines drawn, for the data order when X is column 0
    LiveSourceState state;
};

LiveSession::LiveSession(const QStringList& sources, const LiveSettings& settings)
    : settings_(settings) {
    for (const QString& path : sources) {
        // Paths beyond kLiveSources are never opened.
        if (static_cast<int>(sources_.size()) == kLiveSources) break;
        sources_.push_back(std::make_unique<Source>(path));
    }
}

LiveSession::~LiveSession() = default;

bool LiveSession::curveActive(int k) const {
    if (k < 0 || k >= kLiveCurves) return false;
    // With two files and Y column 3, only curves 0 and 1 are active. When the first Y column is 0,
    // no curve is active.
    if (multiFile()) return k < sourceCount() && settings_.yColumns[0] > 0;
    return settings_.yColumns[static_cast<std::size_t>(k)] > 0;
}

QString LiveSession::yAxisTitle() const {
    QStringList names;
    for (int k = 0; k < kLiveCurves; ++k)
        if (curveActive(k) && !curveTitle(k).isEmpty()) names << curveTitle(k);
    // The two line breaks are added only when some title exists.
    return names.isEmpty() ? QString() : names.join(QStringLiteral(", ")) + QStringLiteral("\n\n");
}

void LiveSession::clear() {
    for (auto& source : sources_) {
        source->tail.restart();
        source->dataLines = 0;
        source->state = LiveSourceState();
        // Resetting the state also clears the path, so it is put back from the tail.
        source->state.path = source->tail.path();
    }
    context_.BeginRead();
    dateTimeX_ = false;
    xTitle_.clear();
    for (QString& t : curveTitles_)
        t.clear();
}

void LiveSession::takeHeader(int sourceIndex, std::string_view line) {
    SplitLiveLine(line, LiveSeparator(line, settings_.split), fields_);
    const TextDecoder& decoder = sources_[static_cast<std::size_t>(sourceIndex)]->decoder;
    auto field = [&](int column) {
        // Column 0, or a column beyond the line's fields, gives an empty title.
        if (column < 1 || static_cast<std::size_t>(column) > fields_.size()) return QString();
        const std::string_view f = fields_[static_cast<std::size_t>(column - 1)];
        return decoder.decode(f.data(), f.size()).trimmed();
    };
    // Only the first source sets the X title. With several files, each source titles only its own
    // curve.
    if (sourceIndex == 0) xTitle_ = QStringLiteral("\n") + field(settings_.xColumn);
    if (multiFile()) {
        curveTitles_[static_cast<std::size_t>(sourceIndex)] = field(settings_.yColumns[0]);
    } else {
        for (int k = 0; k < kLiveCurves; ++k)
            curveTitles_[static_cast<std::size_t>(k)] =
                field(settings_.yColumns[static_cast<std::size_t>(k)]);
    }
}

bool LiveSession::readX(const Source& source, double& x) {
    const int column = settings_.xColumn;
    // With X column 0, x is the 1-based count of this source's good lines, so the third good line
    // gives 3.
    if (column <= 0) {
        x = static_cast<double>(source.dataLines + 1);
        return true;
    }
    // Too few fields make the line fail, and it is counted as skipped.
    if (static_cast<std::size_t>(column) > fields_.size()) return false;
    const std::string_view field = fields_[static_cast<std::size_t>(column - 1)];
    // A field that is not a date is parsed as a number. Once a date is seen, dateTimeX_ stays true
    // until clear.
    if (!IsDateTimeValue(context_, field).isDateTime) return ParseValue(context_, field, x);
    dateTimeX_ = true;
    const int time = settings_.timeColumn;
    // Without a usable time column, the date field is parsed on its own.
    if (time <= 0 || static_cast<std::size_t>(time) > fields_.size())
        return ParseDateTimeValue(context_.dateFormat, field, x);
    std::string joined(field);
    joined += ' ';
    joined += fields_[static_cast<std::size_t>(time - 1)];
    return ParseDateTimeValue(context_.dateFormat, joined, x);
}

void LiveSession::takeLine(Source& source, int sourceIndex, std::uint64_t index,
                           std::string_view line, LivePassResult& result) {
    // firstRow 3 gives firstData 2: line index 1 is the header, index 0 is ignored, and data
    // starts at index 2. A firstRow of 1 or less means there is no header.
    const auto firstData = static_cast<std::uint64_t>(std::max(settings_.firstRow, 1) - 1);
    if (index < firstData) {
        if (index + 1 == firstData) {
            takeHeader(sourceIndex, line);
            result.titlesChanged = true;
        }
        return;
    }
    // Empty lines are neither drawn nor counted as skipped.
    if (line.empty()) return;  // an empty line is no data
    SplitLiveLine(line, LiveSeparator(line, settings_.split), fields_);

    std::array<double, kLiveCurves> y{};
    std::array<bool, kLiveCurves> has{};
    double x = 0;
    bool ok = readX(source, x);
    for (int k = 0; ok && k < kLiveCurves; ++k) {
        // With several files, a line of source r can only add to curve r.
        const bool mine = multiFile() ? k == sourceIndex : true;
        if (!mine || !curveActive(k)) continue;
        const int column = settings_.yColumns[multiFile() ? 0 : static_cast<std::size_t>(k)];
        // Such a curve simply gets no point, and the line still counts as good.
        if (static_cast<std::size_t>(column) > fields_.size()) continue;  // no value: no point
        const std::string_view field = fields_[static_cast<std::size_t>(column - 1)];
        // A missing value gives no point and does not fail the line. Its text is still passed to
        // NoteDecimalMark.
        if (IsMissingValue(field)) {
            NoteDecimalMark(context_, field);
            continue;
        }
        // The first Y value that fails to parse ends the loop and fails the whole line.
        ok = ParseValue(context_, field, y[static_cast<std::size_t>(k)]);
        has[static_cast<std::size_t>(k)] = ok;
    }
    if (!ok) {
        // One bad line (a header written again, a line cut by a crash, "ERR") is passed over
        // and counted; the next ones are read as usual.
        ++source.state.skippedLines;
        const std::string_view shown = line.substr(0, kShownLineChars);
        source.state.lastSkipped = source.decoder.decode(shown.data(), shown.size());
        return;
    }
    // Only good lines are counted, so X in data order has no gaps where lines were skipped.
    ++source.dataLines;
    // Every point from one line shares that line's x; curves without a parsed value get nothing.
    for (int k = 0; k < kLiveCurves; ++k)
        if (has[static_cast<std::size_t>(k)])
            result.added[static_cast<std::size_t>(k)].push_back(
                {x, y[static_cast<std::size_t>(k)]});
}

LivePassResult LiveSession::runPass(qint64 budgetBytes) {
    LivePassResult result;
    // The byte budget applies to each source separately, not to the pass as a whole.
    for (int r = 0; r < sourceCount(); ++r) {
        Source& source = *sources_[static_cast<std::size_t>(r)];
        const TailPoll poll = source.tail.poll(
            [&](std::uint64_t first, std::span<const std::string_view> lines) {
                // first is the index of the batch's first line. Incrementing it lets takeLine
                // compare each line's own index with firstRow.
                for (std::string_view line : lines)
                    takeLine(source, r, first++, line, result);
            },
            budgetBytes);
        source.state.event = poll.event;
        source.state.error = poll.error;
        // more is set if any source hit its budget, signalling that another pass has lines
        // waiting.
        result.more = result.more || poll.budgetReached;
        result.lines += poll.lines;
        // A copy of the state goes into the result, including the running count of skipped lines.
        result.sources.push_back(source.state);
    }
    return result;
}

}  // namespace plotwise
