#pragma once

#include "base/Counts.h"
#include "graph/reading/CurveReader.h"
#include "graph/reading/GraphTexts.h"

#include <array>

namespace plotwise {

class ChartAdapter;

// Hands the curves of one read to the chart: each curve's points in one piece (the read's
// arrays are emptied), its title, shown state and legend entry, the date axis when X is a
// date-time, the axis titles, and fitted automatic axes. The data line of every point moves to
// sourceLines when given. Returns the titles, for the curve captions.
// The bottom axis's labels for date-time X in the order and with the separator of the data.
QString DateAxisFormat(const DateFormatState& format);

CurveTitles PutCurvesOnChart(ChartAdapter& chart, ReadResult& read, const CurveAssignment& a,
                             bool bothFilesNamed,
                             std::array<LargeVector<std::uint32_t>, kCurveCount>* sourceLines);

}  // namespace plotwise
