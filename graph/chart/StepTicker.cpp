#include "graph/chart/StepTicker.h"

#include "graph/AxisMath.h"

namespace plotwise {

void StepTicker::setMinorTicks(int count) {
    minor_ = ClampMinorTicks(count);
}

double StepTicker::getTickStep(const QCPRange& range) {
    const double step = EffectiveIncrement(step_, {range.lower, range.upper});
    return step > 0 ? step : QCPAxisTicker::getTickStep(range);
}

int StepTicker::getSubTickCount(double /*tickStep*/) {
    return minor_;
}

QString StepTicker::getTickLabel(double tick, const QLocale& /*locale*/, QChar /*formatChar*/,
                                 int /*precision*/) {
    return FormatAxisValue(tick, decimals_);
}

}  // namespace plotwise
