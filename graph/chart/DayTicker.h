#pragma once

// Axis ticks for date-time axes whose coordinates are day numbers: days since 30 December 1899,
// the fraction being the time of day (1.1.2000 00:00 = 36526.0).
//
// Ticks are chosen in seconds since 1.1.1970 on the UTC calendar: whole seconds, minutes and
// hours up to a day, then days, weeks (on Mondays), calendar months (on the 1st) and years (on
// 1 January). Labels are formatted in UTC as well, so daylight saving never shifts a tick or a
// label, whatever the computer's time zone. The tick origin (setTickOrigin) is a day number; it
// shifts the ticks of steps from a second to two days.

#include <qcustomplot.h>
#include <QDateTime>
#include <QString>

namespace plotwise {

class DayTicker : public QCPAxisTicker {
public:
    // The day number of 1.1.1970 00:00 UTC.
    static constexpr double kUnixEpochDay = 25569.0;
    static constexpr double kSecondsPerDay = 86400.0;

    // Day number <-> seconds since 1.1.1970 00:00 UTC.
    static double DayToSeconds(double day) { return (day - kUnixEpochDay) * kSecondsPerDay; }
    static double SecondsToDay(double seconds) { return seconds / kSecondsPerDay + kUnixEpochDay; }
    // Day number <-> date-time in UTC, to the millisecond. A date-time in local time or with
    // an offset is converted to UTC first.
    static QDateTime DayToDateTime(double day);
    static double DateTimeToDay(const QDateTime& dateTime);

    DayTicker();

    // QDateTime format of the tick labels, "dd.MM.yyyy hh:mm:ss" unless set.
    QString dateTimeFormat() const { return mDateTimeFormat; }
    void setDateTimeFormat(const QString& format) { mDateTimeFormat = format; }

    // Ticks and sub ticks in day numbers for a range in day numbers.
    void generate(const QCPRange& range, const QLocale& locale, QChar formatChar, int precision,
                  QVector<double>& ticks, QVector<double>* subTicks,
                  QVector<QString>* tickLabels) override;

protected:
    // Called by generate() with the range, steps and ticks in seconds since 1970.
    double getTickStep(const QCPRange& range) override;
    int getSubTickCount(double tickStep) override;
    QString getTickLabel(double tick, const QLocale& locale, QChar formatChar,
                         int precision) override;
    QVector<double> createTickVector(double tickStep, const QCPRange& range) override;

private:
    QString mDateTimeFormat;
    // While generating: ticks every mMonthStep calendar months (0: a fixed step in seconds).
    int mMonthStep = 0;
};

}  // namespace plotwise
