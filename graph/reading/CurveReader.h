#pragma once

#include "base/Counts.h"
#include "base/LargeBlock.h"
#include "data/CurvePoint.h"
#include "data/RowFilter.h"
#include "data/SplitRules.h"
#include "data/ValueRules.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

// The reading step of graph building: data file 1, then data file 2, read again from disk and
// turned into up to sixteen curves (and the eight logic strips). Core code: no windows, no chart.
namespace plotwise {

// The last column a data line can give: fields beyond it are dropped.
inline constexpr int kMaxColumn = kMaxFields;

// The column assignment as the controls hold it, already converted to numbers.
struct CurveAssignment {
    int xColumn = 0;                         // 0: data order (the running line count)
    int xColumnFile2 = 0;                    // 0: file 2 uses the X column of file 1
    std::array<int, kCurveCount> yColumn{};  // 0: curve not used
    std::array<int, kCurveCount> ySource{};  // 1: data file 1, 2: data file 2 (0 reads as 1)
    int firstRow = 0;                        // F, a line number of the file
    int lastRow = 0;     // T; 0: to the end. Reading stops at line T − F (exclusive)
    int sampleStep = 1;  // N >= 1: every N-th line
    int timeColumn = 0;  // column of file 1 holding the time to a date ("X2"); 0: none
    std::array<int, kLogicStripCount> stripColumn{};  // 0: strip not used
    std::array<double, kCurveCount> multiplier;       // CurveMultiplier, 1 by default
    std::array<double, kCurveCount> xOffset{};        // CurveXOffset
    // The curve filter: each curve with a constant other than 0 is low-pass filtered while it
    // is read, in a channel of its own that starts from 0 (its multiplier applies afterwards).
    std::array<double, kCurveCount> filterConstant{};
    RowFilter rowFilter;

    CurveAssignment() { multiplier.fill(1.0); }
    bool filtered() const {
        for (double k : filterConstant)
            if (k != 0) return true;
        return false;
    }
};

// Why an assignment is refused when it names a column beyond kMaxColumn (X, X of file 2 or a
// curve): "column 9999: at most 255 columns". Empty when every column can be read.
QString ColumnBeyondLimitText(const CurveAssignment& a);

struct ReadRequest {
    QString file1;       // empty: no data file 1
    QString file2;       // empty: no data file 2
    int fixedRows1 = 1;  // fixed rows of table 1 / table 2 (the header line's place)
    int fixedRows2 = 1;
    bool manualSeparatorActive = false;
    QString manualSeparatorText;
    CurveAssignment assignment;
    // Called every 2000 lines (1000 in a comparison) with the lines read so far; false stops
    // reading (StopRequested). While a large file is read in two halves the count covers both,
    // and the call comes every 50 ms as well while the calling thread waits for the second
    // half. Only the calling thread calls it.
    std::function<bool(int lines)> progress;
    // Set by ReadComparisonData: the separator is found for every line, no CSV rule, the last
    // row is the line limit itself and empty lines count as data lines.
    bool comparison = false;
    // A file with at least this many bytes of data lines is read in two halves side by side
    // (on a machine with a second core). Tests set 0 to read every file that way.
    qint64 parallelFromBytes = qint64{16} << 20;
    // False: the curves' sourceLines stay empty (a picture needs no way back to the lines).
    bool keepSourceLines = true;
};

// The first data line that gave a curve no point because a field did not convert.
struct FieldMiss {
    QString text;            // the field as read (at most its first 200 bytes)
    std::uint32_t line = 0;  // line number of its file; 0: no such line
    int column = 0;
    bool inX = false;  // the X field failed (then no curve of the line got a point)
};

// What one curve (or strip) got.
struct CurveResult {
    LargeVector<CurvePoint> points;
    // The data line (line number of its file) of each point; empty unless keepSourceLines.
    LargeVector<std::uint32_t> sourceLines;
    std::map<std::uint32_t, QString> labels;  // point index → text label (times of 24 h and more)
    bool dateTime = false;                    // X values are day numbers
    bool keysRise = true;                     // X never falls
    ValueBounds bounds;                       // of the points' values
    // The bounds of each block of kBlockPoints points (see NoteBlockBounds), noted while the
    // points were fresh; empty when they are not known (a value was NaN).
    std::vector<ValueBounds> blockBounds;
    int file = 0;                // 1 or 2: the file the points came from
    bool factorsApplied = true;  // false: read by the space rule, no multiplier or X offset
    FieldMiss firstMiss;
};

// How graph building cut the data lines of a file, for readers that go back to its lines.
struct FileLayout {
    std::uint32_t firstDataLine = 0;  // line number of the first data line; 0: not read
    SeparatorKind separator = SeparatorKind::None;
    bool spaceRule = false;  // the space rule (Y1 ... Y8 only)
};

struct ReadResult {
    std::array<CurveResult, kCurveCount> curves;
    std::array<CurveResult, kLogicStripCount> strips;
    std::array<int, 2> dataCounts{};         // lines read minus empty lines, per file
    std::array<QStringList, 2> columnNames;  // header line fields per file (index 0 = column 1)
    std::array<FileLayout, 2> layouts;
    int firstXColumn = 0;               // the X column as first read
    bool xSwitchedToDataOrder = false;  // a time of 24 h or more turned X into the data order
    bool pointLabelSeen = false;
    bool stopped = false;  // StopRequested ended the reading
    int failedFile = 0;    // 1 or 2: that file could not be opened or read
    int changedFile = 0;   // 1 or 2: that file changed size while it was read
    QString errorDetail;
    ParseContext context;  // DecimalMark and DateFormatState after reading
};

// Reads the files of the request. The parse context comes in (date order from earlier reads, the
// options) and goes out in the result.
ReadResult ReadCurveData(const ReadRequest& request, const ParseContext& context = {});

// The reading step of "Porovnání" for its k-th comparison file (file1 of the request; file2 is
// data file 2). k = 0 starts a new result; later files add their points to the same curves.
// Differences from ReadCurveData: the separator is found for every data line (manual separator,
// else the first of tab, ";" and two spaces; a line with none goes by the space rule; no CSV
// rule), the line limit is lastRow itself, DataCounts include empty lines.
void ReadComparisonData(const ReadRequest& request, int k, ReadResult& result,
                        const ParseContext& context = {});

// Automatic sample step for large files ("Rychlý režim"): with c used columns the threshold is
// 0,693 × c MiB; a file of at least that size is read every N-th line with N = size / threshold
// rounded half to even. Returns 0 when there is no threshold (c = 0) and 1 below it.
int FastModeStep(qint64 fileSizeBytes, int usedColumnCount);

}  // namespace plotwise
