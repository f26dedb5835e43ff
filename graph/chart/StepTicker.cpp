#include "graph/chart/StepTicker.h"

#include "graph/AxisMath.h"

namespace plotwise {

void StepTicker::setMinorTicks(int count) {
    minor_ = ClampMinorTicks(count);
}

double StepTicker::getTickStep(const QCPRange& range) {
    const double step = EffectiveIncrement(step_, {range.lower, range.upper});
    lastStep_ = step > 0 ? step : QCPAxisTicker::getTickStep(range);
    return lastStep_;
}

int StepTicker::getSubTickCount(double /*tickStep*/) {
    return minor_;
}

QString StepTicker::getTickLabel(double tick, const QLocale& /*locale*/, QChar /*formatChar*/,
                                 int /*precision*/) {
    return FormatAxisValue(tick, LabelDecimals(decimals_, lastStep_));
}

QString LogTicker::getTickLabel(double tick, const QLocale& /*locale*/, QChar /*formatChar*/,
                                int /*precision*/) {
    // A decade apart: the tick's own size decides the decimals it needs.
    return FormatAxisValue(tick, LabelDecimals(decimals_, std::abs(tick)));
}

}  // namespace plotwise
