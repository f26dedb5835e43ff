#include "graph/chart/DayTicker.h"

#include <QDate>
#include <QTime>
#include <cmath>

namespace plotwise {

namespace {

constexpr double kMinute = 60.0;
constexpr double kHour = 3600.0;
constexpr double kDay = DayTicker::kSecondsPerDay;
constexpr double kWeek = 7.0 * kDay;
// An average month and year (leap years included), only for choosing the step.
constexpr double kMonth = 30.4375 * kDay;
constexpr double kYear = 12.0 * kMonth;
// 1.1.1900 was a Monday: week ticks fall on Mondays.
constexpr double kMondayDay = 2.0;
// Beyond about 300000 years from 1970 the calendar is of no use: plain numeric steps.
constexpr double kCalendarLimit = 1e13;

// Steps from a second to a week, with the sub tick count that splits each into nice parts.
struct FixedStep {
    double seconds;
    int subTicks;
};
constexpr FixedStep kFixedSteps[] = {
    {1.0, 4},          {2.0, 3},          {5.0, 4},         {10.0, 1},        {15.0, 2},
    {30.0, 5},         {kMinute, 3},      {2 * kMinute, 1}, {5 * kMinute, 4}, {10 * kMinute, 1},
    {15 * kMinute, 2}, {30 * kMinute, 5}, {kHour, 3},       {2 * kHour, 1},   {3 * kHour, 2},
    {6 * kHour, 5},    {12 * kHour, 3},   {kDay, 3},        {2 * kDay, 1},    {kWeek, 6},
    {2 * kWeek, 1},
};

// Steps of calendar months up to a year, with their sub tick counts.
struct MonthStep {
    int months;
    int subTicks;
};
constexpr MonthStep kMonthSteps[] = {{1, 3}, {2, 1}, {3, 2}, {6, 5}, {12, 3}};

qint64 FloorDiv(qint64 a, qint64 b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

// Seconds since 1970 of the first of the month with the running number `index` (year * 12 +
// month - 1), or NaN outside the calendar.
double MonthStartSeconds(qint64 index) {
    const QDate date(static_cast<int>(FloorDiv(index, 12)),
                     static_cast<int>(index - FloorDiv(index, 12) * 12) + 1, 1);
    if (!date.isValid()) return std::nan("");
    return static_cast<double>(QDateTime(date, QTime(0, 0), Qt::UTC).toSecsSinceEpoch());
}

}  // namespace

QDateTime DayTicker::DayToDateTime(double day) {
    return QDateTime::fromMSecsSinceEpoch(std::llround(DayToSeconds(day) * 1000.0), Qt::UTC);
}

double DayTicker::DateTimeToDay(const QDateTime& dateTime) {
    return SecondsToDay(static_cast<double>(dateTime.toMSecsSinceEpoch()) / 1000.0);
}

DayTicker::DayTicker() : mDateTimeFormat(QStringLiteral("dd.MM.yyyy hh:mm:ss")) {}

void DayTicker::generate(const QCPRange& range, const QLocale& locale, QChar formatChar,
                         int precision, QVector<double>& ticks, QVector<double>* subTicks,
                         QVector<QString>* tickLabels) {
    const QCPRange seconds(DayToSeconds(range.lower), DayToSeconds(range.upper));
    QCPAxisTicker::generate(seconds, locale, formatChar, precision, ticks, subTicks, tickLabels);
    for (double& tick : ticks)
        tick = SecondsToDay(tick);
    if (subTicks) {
        for (double& tick : *subTicks)
            tick = SecondsToDay(tick);
    }
}

double DayTicker::getTickStep(const QCPRange& range) {
    mMonthStep = 0;
    const double ideal = range.size() / (mTickCount + 1e-10);
    const bool calendar =
        std::abs(range.lower) < kCalendarLimit && std::abs(range.upper) < kCalendarLimit;
    if (!calendar || ideal < 1.0) return QCPAxisTicker::getTickStep(range);
    if (ideal >= kYear) {
        // Whole years in the 1-2-2.5-5 pattern, as whole months.
        const double years =
            mTickStepStrategy == tssReadability ? cleanMantissa(ideal / kYear) : ideal / kYear;
        mMonthStep = static_cast<int>(std::max(12.0, std::round(years * 12.0)));
        return mMonthStep * kMonth;
    }
    static const QVector<double> candidates = [] {
        QVector<double> all;
        for (const FixedStep& step : kFixedSteps)
            all.append(step.seconds);
        for (const MonthStep& step : kMonthSteps)
            all.append(step.months * kMonth);
        return all;
    }();
    const double chosen = pickClosest(ideal, candidates);
    if (chosen > 2 * kWeek) mMonthStep = static_cast<int>(std::lround(chosen / kMonth));
    return chosen;
}

int DayTicker::getSubTickCount(double tickStep) {
    if (mMonthStep > 0) {
        for (const MonthStep& step : kMonthSteps) {
            if (step.months == mMonthStep) return step.subTicks;
        }
        return QCPAxisTicker::getSubTickCount(mMonthStep / 12.0);
    }
    for (const FixedStep& step : kFixedSteps) {
        if (step.seconds == tickStep) return step.subTicks;
    }
    return QCPAxisTicker::getSubTickCount(tickStep);
}

QString DayTicker::getTickLabel(double tick, const QLocale& locale, QChar, int) {
    const QDateTime time = QDateTime::fromMSecsSinceEpoch(std::llround(tick * 1000.0), Qt::UTC);
    return locale.toString(time, mDateTimeFormat);
}

QVector<double> DayTicker::createTickVector(double tickStep, const QCPRange& range) {
    QVector<double> ticks;
    if (mMonthStep > 0) {
        // From the last aligned month start at or before the range to the first one at or after
        // it (one outlier on each side is what the base class expects).
        const QDate first =
            QDateTime::fromSecsSinceEpoch(static_cast<qint64>(std::floor(range.lower)), Qt::UTC)
                .date();
        qint64 index = first.year() * 12LL + first.month() - 1;
        index = FloorDiv(index, mMonthStep) * mMonthStep;
        for (;; index += mMonthStep) {
            const double seconds = MonthStartSeconds(index);
            if (std::isnan(seconds)) break;
            ticks.append(seconds);
            if (seconds >= range.upper) break;
        }
        return ticks;
    }
    if (!(tickStep > 0.0) || !std::isfinite(range.lower) || !std::isfinite(range.upper))
        return ticks;
    // Steps that divide a day repeat every day, so the origin may be reduced to one step, which
    // keeps the tick values exact.
    const double originDay = tickStep == kWeek || tickStep == 2 * kWeek ? kMondayDay : mTickOrigin;
    const double origin = std::fmod(DayToSeconds(originDay), tickStep);
    const double firstStep = std::floor((range.lower - origin) / tickStep);
    const double lastStep = std::ceil((range.upper - origin) / tickStep);
    const double count = lastStep - firstStep + 1.0;
    if (!(count >= 1.0) || count > 100000.0) return ticks;
    ticks.reserve(static_cast<int>(count));
    for (double i = firstStep; i <= lastStep; i += 1.0)
        ticks.append(origin + i * tickStep);
    return ticks;
}

}  // namespace plotwise
