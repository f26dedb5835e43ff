// Graph building's reading on any file: never crashes, and reading it in two halves side by
// side gives exactly what reading it line by line gives. The first bytes (up to a NUL) pick the
// columns, the first row and the sample step.
#include "graph/reading/CurveReader.h"
#include "tests/fuzz/FuzzInput.h"

#include <cmath>

using namespace plotwise;

namespace {

// NaN never equals itself, so two NaNs count as the same value here; any other pair needs plain
// equality, which also lets 0.0 and -0.0 match.
bool Same(double a, double b) {
    return (std::isnan(a) && std::isnan(b)) || a == b;
}

// Checks one curve from each read point by point, then its labels and flags; the first difference
// aborts through fuzz::Fail, so libFuzzer keeps the input.
void Compare(const CurveResult& a, const CurveResult& b) {
    if (a.points.size() != b.points.size() || a.sourceLines.size() != b.sourceLines.size()) {
        fuzz::Fail("two halves give another number of points");
    }
    for (std::size_t i = 0; i < a.points.size(); ++i) {
        if (!Same(a.points[i].key, b.points[i].key) ||
            !Same(a.points[i].value, b.points[i].value) || a.sourceLines[i] != b.sourceLines[i]) {
            fuzz::Fail("two halves give another point");
        }
    }
    if (a.labels != b.labels || a.dateTime != b.dateTime || a.keysRise != b.keysRise) {
        fuzz::Fail("two halves give other labels or flags");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::Split in = fuzz::SplitAtNul(fuzz::View(data, size));
    // Byte i of the head modulo the given count, or 0 once the head is too short: a head of the
    // single byte 7 gives option(0, 2) = 1 and a ".csv" name, and every later option 0.
    auto option = [&](std::size_t i, int modulo) {
        return i < in.head.size() ? static_cast<unsigned char>(in.head[i]) % modulo : 0;
    };
    ReadRequest r;
    r.file1 = fuzz::ScratchFile(option(0, 2) ? "curves.csv" : "curves.txt", in.body);
    CurveAssignment& a = r.assignment;
    a.xColumn = option(1, 4);
    a.yColumn[0] = 1 + option(2, 4);
    a.yColumn[1] = option(3, 5);
    a.yColumn[9] = option(4, 5);
    a.firstRow = option(5, 4);
    // The last row is set only when byte 6 is odd; otherwise it stays 0.
    a.lastRow = option(6, 2) ? option(7, 40) : 0;
    a.sampleStep = 1 + option(8, 3);
    a.timeColumn = option(9, 2) ? 2 : 0;
    a.stripColumn[0] = option(10, 4);
    r.fixedRows1 = 1 + option(11, 3);

    const ReadResult lineByLine = ReadCurveData(r);
    // Only this field changes between the two reads, so any difference in the results comes from
    // the way the file is read.
    r.parallelFromBytes = 0;
    const ReadResult halves = ReadCurveData(r);
    if (lineByLine.failedFile != halves.failedFile || lineByLine.dataCounts != halves.dataCounts ||
        lineByLine.columnNames != halves.columnNames ||
        lineByLine.xSwitchedToDataOrder != halves.xSwitchedToDataOrder) {
        fuzz::Fail("two halves give other counts or names");
    }
    // Curves and strips are compared by index, only after the counts and column names have
    // matched.
    for (std::size_t k = 0; k < lineByLine.curves.size(); ++k)
        Compare(lineByLine.curves[k], halves.curves[k]);
    for (std::size_t k = 0; k < lineByLine.strips.size(); ++k)
        Compare(lineByLine.strips[k], halves.strips[k]);
    return 0;
}
