#pragma once

#include "base/TextCodec.h"
#include "data/CurvePoint.h"
#include "data/SplitRules.h"
#include "data/ValueRules.h"
#include "live/LiveTail.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

// The live graph without its window: up to four growing sources read a pass at a time into new
// points of up to four curves.
namespace plotwise {

inline constexpr int kLiveCurves = 4;

inline constexpr int kLiveSources = 4;  // more chosen files are not read

// The edits of the live settings window.
struct LiveSettings {
    int firstRow = 1;  // the first data row, 1-based; the line above it is the header
    int xColumn = 0;   // 0: the points in data order
    std::array<int, kLiveCurves> yColumns{};  // 0: the curve is not used
    int timeColumn = 0;   // a column whose text joins the date in the X column after a space
    SplitSettings split;  // the manual separator, when it is on

    bool operator==(const LiveSettings&) const = default;
};

// What one source did in a pass.
struct LiveSourceState {
    QString path;
    TailEvent event = TailEvent::None;
    QString error;
    std::uint64_t skippedLines = 0;  // lines that did not convert, since the start
    QString lastSkipped;             // the last of them, as text
};

struct LivePassResult {
    std::array<std::vector<CurvePoint>, kLiveCurves> added;  // new points per curve
    bool titlesChanged = false;
    bool more = false;  // a source has more complete lines than one pass reads
    std::vector<LiveSourceState> sources;
    std::uint64_t lines = 0;  // lines read in this pass
};

class LiveSession {
public:
    LiveSession(const QStringList& sources, const LiveSettings& settings);
    ~LiveSession();

    // Reads what arrived in each source, at most about budgetBytes of each (-1: all).
    LivePassResult runPass(qint64 budgetBytes = 8 * 1024 * 1024);
    // "SMAŽ graf": every source from its first line again, the titles anew.
    void clear();

    const LiveSettings& settings() const { return settings_; }
    int sourceCount() const { return static_cast<int>(sources_.size()); }
    bool multiFile() const { return sources_.size() > 1; }
    // Curve k is drawn: single file, its column is set; several files, file k was chosen.
    bool curveActive(int k) const;
    bool dateTimeX() const { return dateTimeX_; }
    const DateFormatState& dateFormat() const { return context_.dateFormat; }

    // From the header line: "\n" + the X column's field; the curves' fields; the used Y
    // columns' names joined with ", " and two line breaks. Empty where a header or a field is
    // missing.
    const QString& xTitle() const { return xTitle_; }
    const QString& curveTitle(int k) const { return curveTitles_[static_cast<std::size_t>(k)]; }
    QString yAxisTitle() const;

private:
    struct Source;
    void takeLine(Source& source, int sourceIndex, std::uint64_t index, std::string_view line,
                  LivePassResult& result);
    void takeHeader(int sourceIndex, std::string_view line);
    bool readX(const Source& source, double& x);

    LiveSettings settings_;
    std::vector<std::unique_ptr<Source>> sources_;
    ParseContext context_;
    bool dateTimeX_ = false;
    QString xTitle_;
    std::array<QString, kLiveCurves> curveTitles_;
    Fields8 fields_;
};

}  // namespace plotwise
