/*
 * Checks the plotwise chart parts against the QCustomPlot behaviour they extend or stand beside.
 * DayTicker turns instants into fractional day numbers counted from 30 December 1899 and back, and
 * lays ticks and labels on calendar steps that stay in UTC whatever the process time zone.
 * OrderedLine draws points in the order given and thins them before drawing. LegendCheckItem
 * replaces a legend entry with a check box that hides or shows its curve. SampledGraph is compared
 * with plain QCPGraph pictures and with the library's own sampling, point for point. The pixel
 * helpers, Loop and the LinePlot and LegendPlot fixtures feed the drawing tests, and TimeZoneScope
 * restores TZ when it goes out of scope.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <bit>
#include <cmath>
#include <ctime>
#include <functional>
#include <numbers>
#include <random>

#include "graph/chart/ChartWidget.h"
#include "graph/chart/DayTicker.h"
#include "graph/chart/LegendCheckItem.h"
#include "graph/chart/OrderedLine.h"
#include "graph/chart/SampledGraph.h"

using plotwise::DayTicker;
using plotwise::LegendCheckItem;
using plotwise::OrderedLine;

namespace {

// Builds the instant in UTC, so the day numbers below never depend on the local zone the test runs
// in.
QDateTime Utc(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
              int ms = 0) {
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second, ms), Qt::UTC);
}

// Shorthand so cases can be written as date-times while the ticker works in day numbers.
double Day(const QDateTime& utc) {
    return DayTicker::DateTimeToDay(utc);
}

// Sets the process' time zone for a while.
class TimeZoneScope {
public:
    // Saves TZ and whether it was set at all, so the destructor can tell an empty value from no
    // variable.
    explicit TimeZoneScope(const char* zone)
        : mOld(qgetenv("TZ")), mHadOld(qEnvironmentVariableIsSet("TZ")) {
        qputenv("TZ", zone);
        // The C library caches the zone; tzset makes it read the new TZ before any local-time
        // conversion in the scope.
        tzset();
    }
    // Restores the old TZ, or removes it when there was none, then lets the C library reread it.
    ~TimeZoneScope() {
        if (mHadOld)
            qputenv("TZ", mOld);
        else
            qunsetenv("TZ");
        tzset();
    }

private:
    QByteArray mOld;
    bool mHadOld;
};

// Receives the three outputs of one generate call.
struct Ticks {
    QVector<double> ticks, subTicks;
    QVector<QString> labels;
};

Ticks Generate(DayTicker& ticker, const QDateTime& from, const QDateTime& to) {
    Ticks t;
    // Asks for ticks over the range in day numbers with the C locale, format char 'g' and
    // precision 6, filling the ticks, the sub ticks and the labels.
    ticker.generate(QCPRange(Day(from), Day(to)), QLocale::c(), QLatin1Char('g'), 6, t.ticks,
                    &t.subTicks, &t.labels);
    return t;
}

}  // namespace

// Each instant is checked against a day number computed by hand, against Unix seconds, and on the
// way back to a UTC date-time.
TEST(DayTickerConversion, DayNumbersSecondsAndDateTimes) {
    const QDate dayZero(1899, 12, 30);
    const QDateTime instants[] = {Utc(1899, 12, 30),         Utc(1900, 3, 1, 6),
                                  Utc(1970, 1, 1),           Utc(2000, 1, 1),
                                  Utc(2024, 3, 31, 1, 0, 0), Utc(2024, 3, 31, 2, 59, 59, 500),
                                  Utc(2038, 1, 19, 3, 14),   Utc(1969, 12, 31, 23, 59, 59)};
    for (const QDateTime& utc : instants) {
        SCOPED_TRACE(utc.toString(Qt::ISODateWithMs).toStdString());
        // Whole days since day zero plus the fraction of the day; 1 March 1900 06:00 gives the
        // fraction 21600000 / 86400000 = 0.25.
        const double day = dayZero.daysTo(utc.date()) + utc.time().msecsSinceStartOfDay() / 864e5;
        const double seconds = utc.toMSecsSinceEpoch() / 1000.0;
        EXPECT_NEAR(Day(utc), day, 1e-9);
        // A day number holds about 1e-9 of a day, near 86 microseconds, so seconds are compared to
        // 1e-4 only.
        EXPECT_NEAR(DayTicker::DayToSeconds(day), seconds, 1e-4);
        EXPECT_NEAR(DayTicker::SecondsToDay(seconds), day, 1e-9);
        // The round trip must give back the exact instant with its milliseconds, including the
        // half second in one case.
        EXPECT_EQ(DayTicker::DayToDateTime(day), utc);
        EXPECT_EQ(DayTicker::DayToDateTime(day).timeSpec(), Qt::UTC);
    }
    // 1 January 2000 must come out as a whole number, exactly.
    EXPECT_EQ(Day(Utc(2000, 1, 1)), 36526.0);
    // By the formula above, 1 January 1970 lies 25569 whole days after day zero.
    EXPECT_EQ(Day(Utc(1970, 1, 1)), DayTicker::kUnixEpochDay);
    // A date-time with an offset from UTC stands for the same instant.
    const QDateTime prague(QDate(2024, 7, 1), QTime(14, 0), Qt::OffsetFromUTC, 7200);
    // 14:00 at an offset of 7200 seconds is 12:00 UTC, so both give one day number.
    EXPECT_NEAR(Day(prague), Day(Utc(2024, 7, 1, 12)), 1e-9);
}

// Ticks and labels over the night of 31 March 2024 must be the same in UTC and in Prague time.
TEST(DayTickerTicks, EndOfMarchTicksAndLabelsStayInUtc) {
    struct Case {
        const char* what;
        QDateTime from, to;
        int tickCount;
        QStringList labels;
    };
    // Each case sets a tick count and lists every label expected in order, so a missing, extra or
    // shifted tick fails.
    const Case cases[] = {
        {"two days, half days",
         Utc(2024, 3, 30),
         Utc(2024, 4, 1),
         5,
         {"30.03.2024 00:00:00", "30.03.2024 12:00:00", "31.03.2024 00:00:00",
          "31.03.2024 12:00:00", "01.04.2024 00:00:00"}},
        {"the hours of the switch to summer time",
         Utc(2024, 3, 31, 0, 30),
         Utc(2024, 3, 31, 4, 10),
         4,
         {"31.03.2024 01:00:00", "31.03.2024 02:00:00", "31.03.2024 03:00:00",
          "31.03.2024 04:00:00"}},
        {"quarter hours",
         Utc(2024, 3, 31, 0, 50),
         Utc(2024, 3, 31, 1, 50),
         4,
         {"31.03.2024 01:00:00", "31.03.2024 01:15:00", "31.03.2024 01:30:00",
          "31.03.2024 01:45:00"}},
    };
    // The same ticks in UTC and in a zone that moves its clocks that night.
    {
        // Noon of 2 April in Prague is two hours ahead of UTC when a zone database is present;
        // without one the zone acts as UTC and the test still passes but records a note, since it
        // then proves less.
        TimeZoneScope scope("Europe/Prague");
        const QDateTime noon(QDate(2024, 4, 2), QTime(12, 0), Qt::LocalTime);
        if (noon.offsetFromUtc() != 2 * 3600)
            RecordProperty("note", "no zone database: Europe/Prague acts as UTC");
    }
    // Each zone gets its own scope, so TZ is restored before the next one is set.
    for (const char* zone : {"UTC", "Europe/Prague"}) {
        TimeZoneScope scope(zone);
        SCOPED_TRACE(zone);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            DayTicker ticker;
            ticker.setTickCount(c.tickCount);
            // A fresh ticker per case keeps the tick count of one case out of the next.
            const Ticks t = Generate(ticker, c.from, c.to);
            EXPECT_EQ(QStringList(t.labels.begin(), t.labels.end()), c.labels);
            ASSERT_EQ(t.ticks.size(), c.labels.size());
            for (int i = 0; i < t.ticks.size(); ++i) {
                // Each tick sits at the UTC time its label shows, to the millisecond.
                const double seconds = DayTicker::DayToSeconds(t.ticks[i]);
                // A tick must lie on a whole second within a millisecond, so rounding in the day
                // numbers cannot move a label.
                EXPECT_NEAR(seconds, std::round(seconds), 1e-3);
                EXPECT_EQ(DayTicker::DayToDateTime(t.ticks[i]).toString("dd.MM.yyyy hh:mm:ss"),
                          c.labels[i]);
            }
            // Sub ticks come back as day numbers too.
            ASSERT_FALSE(t.subTicks.isEmpty());
            for (double sub : t.subTicks) {
                // Sub ticks stay within the requested range, allowing 1e-9 of a day for rounding.
                EXPECT_GE(sub, Day(c.from) - 1e-9);
                EXPECT_LE(sub, Day(c.to) + 1e-9);
            }
        }
    }
}

// The first and last label over the two days, in the default format and in set ones.
TEST(DayTickerTicks, LabelFormats) {
    struct Case {
        QString format;
        QString first, last;
    };
    const Case cases[] = {
        {QString(), "30.03.2024 00:00:00", "01.04.2024 00:00:00"},  // the default
        {"yyyy-MM-dd hh:mm:ss", "2024-03-30 00:00:00", "2024-04-01 00:00:00"},
        {"dd/MM/yyyy hh:mm:ss", "30/03/2024 00:00:00", "01/04/2024 00:00:00"},
        {"dd.MM. hh:mm", "30.03. 00:00", "01.04. 00:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format.toStdString());
        DayTicker ticker;
        // A null format means leaving the ticker's default, which the first case shows as day,
        // month, year and time.
        if (!c.format.isNull()) ticker.setDateTimeFormat(c.format);
        const Ticks t = Generate(ticker, Utc(2024, 3, 30), Utc(2024, 4, 1));
        ASSERT_GE(t.labels.size(), 2);
        EXPECT_EQ(t.labels.first(), c.first);
        EXPECT_EQ(t.labels.last(), c.last);
    }
}

// Without a set tick count, the ticker must choose a calendar step for each span and put every
// tick on its grid.
TEST(DayTickerTicks, CalendarSteps) {
    struct Case {
        const char* what;
        QDateTime from, to;
        std::function<bool(const QDateTime&)> onGrid;
    };
    // Spans from decades down to thirty seconds; the leap February checks month steps over a
    // 29-day month, and dayOfWeek 1 is Monday in Qt.
    const Case cases[] = {
        {"months fall on the 1st", Utc(2023, 11, 17), Utc(2024, 11, 17),
         [](const QDateTime& t) { return t.date().day() == 1 && t.time() == QTime(0, 0); }},
        {"a leap February", Utc(2023, 12, 1), Utc(2024, 6, 1),
         [](const QDateTime& t) { return t.date().day() == 1 && t.time() == QTime(0, 0); }},
        {"years fall on 1 January", Utc(1987, 6, 1), Utc(2031, 2, 1),
         [](const QDateTime& t) { return t.date().dayOfYear() == 1 && t.time() == QTime(0, 0); }},
        {"weeks fall on Mondays", Utc(2024, 3, 3), Utc(2024, 5, 1),
         [](const QDateTime& t) { return t.date().dayOfWeek() == 1 && t.time() == QTime(0, 0); }},
        {"days fall on midnight", Utc(2024, 3, 25, 7), Utc(2024, 4, 2, 5),
         [](const QDateTime& t) { return t.time() == QTime(0, 0); }},
        {"seconds", Utc(2024, 3, 31, 1, 59, 50), Utc(2024, 3, 31, 2, 0, 20),
         [](const QDateTime& t) { return t.time().msec() == 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DayTicker ticker;
        const Ticks t = Generate(ticker, c.from, c.to);
        // Any step chosen must give between 3 and 12 ticks for these spans.
        EXPECT_GE(t.ticks.size(), 3);
        EXPECT_LE(t.ticks.size(), 12);
        for (int i = 0; i < t.ticks.size(); ++i) {
            const QDateTime time = DayTicker::DayToDateTime(t.ticks[i]);
            EXPECT_TRUE(c.onGrid(time)) << time.toString(Qt::ISODate).toStdString();
            EXPECT_EQ(t.labels[i], time.toString("dd.MM.yyyy hh:mm:ss"));
            if (i > 0) {
                // Ticks rise strictly, so no step repeats or goes back.
                EXPECT_GT(t.ticks[i], t.ticks[i - 1]);
            }
        }
    }
}

// Installed on a real axis, the ticker must give its labels through a replot.
TEST(DayTickerTicks, DrivesAnAxis) {
    QCustomPlot plot;
    plot.resize(900, 300);
    // The axis shares ownership of the ticker through the shared pointer.
    plot.xAxis->setTicker(QSharedPointer<DayTicker>(new DayTicker));
    plot.xAxis->setRange(Day(Utc(2024, 3, 30)), Day(Utc(2024, 4, 1)));
    // Ticks and labels are only computed when the plot is laid out and drawn.
    plot.replot();
    const QVector<QString> labels = plot.xAxis->tickVectorLabels();
    EXPECT_TRUE(labels.contains("31.03.2024 00:00:00"))
        << QStringList(labels.begin(), labels.end());
    for (double tick : plot.xAxis->tickVector())
        EXPECT_TRUE(plot.xAxis->range().contains(tick));
}

namespace {

// Pixels clearly of the pen colour red.
bool IsRed(QRgb c) {
    // Pale reds, where a line blends into the white background, fall outside these bounds and are
    // not counted.
    return qRed(c) > 150 && qGreen(c) < 110 && qBlue(c) < 110;
}

int CountRed(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += IsRed(image.pixel(x, y));
    }
    return count;
}

// Looks for red in the square of side 2 * reach + 1 centred on the rounded point, skipping places
// outside the image; a reach of 0 checks that one pixel.
bool RedNear(const QImage& image, QPointF p, int reach) {
    for (int dy = -reach; dy <= reach; ++dy) {
        for (int dx = -reach; dx <= reach; ++dx) {
            const QPoint q(qRound(p.x()) + dx, qRound(p.y()) + dy);
            if (image.rect().contains(q) && IsRed(image.pixel(q))) return true;
        }
    }
    return false;
}

// A ring run `laps` times, slowly widening; wobble bends it, noise shakes the keys or values.
QVector<QCPGraphData> Loop(int n, int laps, double wobble, double keyNoise = 0.0,
                           double valueNoise = 0.0) {
    // A fixed seed gives the same noise in every run, so failures repeat.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> noise(-1.0, 1.0);
    QVector<QCPGraphData> data(n);
    for (int i = 0; i < n; ++i) {
        // The angle runs through `laps` full turns over the n points.
        const double t = 2.0 * std::numbers::pi * laps * i / n;
        // The 37 term adds bumps around each turn, and the radius grows by 0.02 over all points,
        // so laps lie next to each other instead of on top.
        const double r = 1.0 + wobble * std::sin(37.0 * t) + 0.02 * i / n;
        // Key is r sin t and value r cos t, so the ring starts at the top and turns toward
        // positive keys.
        data[i] = QCPGraphData(r * std::sin(t) + keyNoise * noise(random),
                               r * std::cos(t) + valueNoise * noise(random));
    }
    return data;
}

// A 400 by 400 chart with one red OrderedLine, ranged to ±1.3 so the ring of radius near 1 lies
// wholly inside with a margin.
struct LinePlot {
    QCustomPlot plot;
    OrderedLine* line;
    LinePlot() {
        plot.resize(400, 400);
        line = new OrderedLine(plot.xAxis, plot.yAxis);
        line->setPen(QPen(Qt::red, 2));
        plot.xAxis->setRange(-1.3, 1.3);
        plot.yAxis->setRange(-1.3, 1.3);
    }
    // Renders at the widget size into an image that the pixel helpers can read.
    QImage image() { return plot.toPixmap().toImage(); }
};

}  // namespace

// Unlike a plain graph, the line must keep points in the order given, not sorted by key.
TEST(OrderedLineData, LoopKeepsItsOrder) {
    const QVector<QCPGraphData> data = Loop(1000, 1, 0.0);
    LinePlot p;
    p.line->setData(data);
    ASSERT_EQ(p.line->dataCount(), data.size());
    EXPECT_EQ(p.line->data().constData(), data.constData());  // shared, not copied
    for (int i = 0; i < data.size(); ++i) {
        // A ring's keys go up and down, so matching every index shows that nothing was reordered.
        ASSERT_EQ(p.line->keyAt(i), data[i].key) << i;
        ASSERT_EQ(p.line->valueAt(i), data[i].value) << i;
    }
    // The same from two arrays.
    QVector<double> keys, values;
    for (const QCPGraphData& d : data) {
        keys.append(d.key);
        values.append(d.value);
    }
    // Separate key and value arrays must give the same points in the same order.
    p.line->setData(keys, values);
    ASSERT_EQ(p.line->dataCount(), data.size());
    EXPECT_EQ(p.line->keyAt(250), data[250].key);
    EXPECT_EQ(p.line->valueAt(750), data[750].value);
}

// Points with a NaN key or value are left out of both ranges; if they counted, the point at value
// 100 would widen the value range.
TEST(OrderedLineData, Ranges) {
    LinePlot p;
    const double nan = std::nan("");
    p.line->setData(QVector<QCPGraphData>{
        {-2.0, 5.0}, {3.0, -1.0}, {nan, 100.0}, {1.0, nan}, {0.5, 0.25}, {-0.5, 7.0}, {2.0, 0.0}});
    struct Case {
        QCP::SignDomain domain;
        QCPRange keys, values;
    };
    // Positive ranges drop 0 and the negatives; the only negative value is -1, so that range
    // shrinks to one value.
    const Case cases[] = {
        {QCP::sdBoth, {-2.0, 3.0}, {-1.0, 7.0}},
        {QCP::sdPositive, {0.5, 3.0}, {0.25, 7.0}},
        {QCP::sdNegative, {-2.0, -0.5}, {-1.0, -1.0}},
    };
    for (const Case& c : cases) {
        bool found = false;
        EXPECT_EQ(p.line->getKeyRange(found, c.domain), c.keys) << c.domain;
        EXPECT_TRUE(found);
        EXPECT_EQ(p.line->getValueRange(found, c.domain), c.values) << c.domain;
        EXPECT_TRUE(found);
    }
    bool found = false;
    // Only points with keys between 0 and 2.5 count: (0.5, 0.25) and (2, 0), as (1, NaN) is left
    // out.
    EXPECT_EQ(p.line->getValueRange(found, QCP::sdBoth, QCPRange(0.0, 2.5)), QCPRange(0.0, 0.25));
    EXPECT_TRUE(found);
    // Neither of those values is negative, so nothing is found.
    p.line->getValueRange(found, QCP::sdNegative, QCPRange(0.0, 2.5));
    EXPECT_FALSE(found);
    // Rescaling the axes reads the ranges.
    p.line->rescaleAxes();
    // Rescaling uses the sdBoth ranges found above.
    EXPECT_EQ(p.plot.xAxis->range(), QCPRange(-2.0, 3.0));
    EXPECT_EQ(p.plot.yAxis->range(), QCPRange(-1.0, 7.0));

    // An empty line has no range and must report it through found.
    p.line->setData(QVector<QCPGraphData>{});
    p.line->getKeyRange(found);
    EXPECT_FALSE(found);
    p.line->getValueRange(found);
    EXPECT_FALSE(found);
}

// The drawn ring must pass through the places the data puts it, with nothing in its middle.
TEST(OrderedLineDraw, PixelsAlongThePath) {
    LinePlot p;
    p.line->setData(Loop(2000, 1, 0.0));
    const QImage image = p.image();
    // Every 15 degrees round the first lap, with the radius grown as in Loop at the same share of
    // the points.
    for (int k = 0; k < 24; ++k) {
        const double t = 2.0 * std::numbers::pi * k / 24.0;
        const double r = 1.0 + 0.02 * k / 24.0;
        const QPointF pixel = p.line->coordsToPixels(r * std::sin(t), r * std::cos(t));
        EXPECT_TRUE(RedNear(image, pixel, 1)) << "angle " << k * 15;
    }
    // No red within 20 pixels of the centre, so no stray segment crosses the ring.
    EXPECT_FALSE(RedNear(image, p.line->coordsToPixels(0.0, 0.0), 20));  // inside the loop

    // Nothing at all while hidden.
    p.line->setVisible(false);
    EXPECT_EQ(CountRed(p.image()), 0);
}

TEST(OrderedLineDraw, NoPointsAndOnePoint) {
    LinePlot p;
    // A line without data draws nothing, even before setData is called.
    EXPECT_EQ(CountRed(p.image()), 0);  // no data yet
    p.line->setData(QVector<QCPGraphData>{});
    EXPECT_TRUE(p.line->screenPolylines().isEmpty());
    EXPECT_EQ(CountRed(p.image()), 0);

    // One point makes no polyline, as there is nothing to join it to.
    p.line->setData(QVector<QCPGraphData>{{0.5, -0.5}});
    EXPECT_TRUE(p.line->screenPolylines().isEmpty());
    EXPECT_EQ(CountRed(p.image()), 0);  // a line needs two points
    // A disc of size 7 must be drawn exactly at the point; under 100 red pixels shows it is the
    // marker alone and no line.
    p.line->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssDisc, 7));
    const QImage image = p.image();
    EXPECT_TRUE(RedNear(image, p.line->coordsToPixels(0.5, -0.5), 0));
    EXPECT_LT(CountRed(image), 100);  // just the marker
}

// Thinning must not change the picture: each red pixel of the thinned line needs a red one within
// a pixel in a line through every point, and the other way round.
TEST(OrderedLineDraw, ThinningDrawsTheSamePixelsAsEveryPoint) {
    struct View {
        const char* what;
        QCPRange x, y;
        bool logarithmicX;
    };
    // A reversed X range and a logarithmic X axis, where keys at or below zero cannot be shown,
    // are checked as well as whole and zoomed views.
    const View views[] = {
        {"whole loop", {-1.3, 1.3}, {-1.3, 1.3}, false},
        {"zoomed in, most points outside", {0.8, 1.1}, {-0.3, 0.2}, false},
        {"reversed", {1.3, -1.3}, {-1.3, 1.3}, false},
        {"logarithmic X, the left half cannot be shown", {0.05, 1.5}, {-1.3, 1.3}, true},
    };
    // Three laps of a ring, many points to a pixel. Shaking the values makes runs within a
    // pixel column go up and down, shaking the keys does so within a row.
    const int n = 200000;
    const struct {
        const char* what;
        QVector<QCPGraphData> data;
    } curves[] = {
        {"wobbly", Loop(n, 3, 0.05)},
        {"noisy values", Loop(n, 3, 0.0, 0.0, 0.04)},
        {"noisy keys", Loop(n, 3, 0.0, 0.04, 0.0)},
    };
    for (const auto& [curve, data] : curves) {
        for (const View& v : views) {
            SCOPED_TRACE(::testing::Message() << curve << ", " << v.what);
            LinePlot p;
            // Without antialiasing pixels are either red or not, so the comparison needs no
            // tolerance of shade.
            p.plot.setNotAntialiasedElements(QCP::aeAll);
            // One pixel wide, as the reference drawn below.
            p.line->setPen(QPen(Qt::red, 1));
            p.line->setData(data);
            p.plot.xAxis->setScaleType(v.logarithmicX ? QCPAxis::stLogarithmic : QCPAxis::stLinear);
            p.plot.xAxis->setRange(v.x);
            // A range given high to low is set by its ends and then flagged reversed.
            p.plot.xAxis->setRangeReversed(v.x.lower > v.x.upper);
            p.plot.yAxis->setRange(v.y);
            const QImage thinned = p.image();

            // Every point, joined in order, straight onto the same picture without the line.
            p.line->setVisible(false);
            // The same axes, grid and ticks without the line, used as the base of the reference
            // and as the mask of blank pixels.
            const QImage background = p.image();
            QImage full = background;
            {
                // Draws straight onto the image, so the reference shares all of the background.
                QPainter painter(&full);
                // The chart clips plottables one pixel higher than the axis rect.
                painter.setClipRect(p.plot.axisRect()->rect().translated(0, -1));
                // A zero-width cosmetic pen draws one pixel wide at any scale.
                painter.setPen(QPen(Qt::red, 0));
                QPolygonF polyline;
                auto flush = [&] {
                    painter.drawPolyline(polyline);
                    polyline.clear();
                };
                for (const QCPGraphData& d : data) {
                    // A key the logarithmic axis cannot show ends the current polyline, so no
                    // segment joins the points on its two sides.
                    if (v.logarithmicX && d.key <= 0.0)
                        flush();
                    else
                        polyline.append(p.line->coordsToPixels(d.key, d.value));
                }
                // Draws the last run of points.
                flush();
            }
            const int redFull = CountRed(full);
            // A reference with almost no red would prove nothing.
            ASSERT_GT(redFull, 200);
            // Aliased lines of many tiny segments and of a few longer ones round a little
            // differently, so a red pixel of either picture needs a red pixel within one pixel in
            // the other. Axes and grid lie above the chart's curve but below the reference: only
            // the blank background counts.
            int missing = 0;
            int extra = 0;
            for (int y = 0; y < full.height(); ++y) {
                for (int x = 0; x < full.width(); ++x) {
                    // Pixels the axes or grid cover are skipped.
                    if (background.pixel(x, y) != qRgb(255, 255, 255)) continue;
                    missing += IsRed(full.pixel(x, y)) && !RedNear(thinned, QPointF(x, y), 1);
                    extra += IsRed(thinned.pixel(x, y)) && !RedNear(full, QPointF(x, y), 1);
                }
            }
            EXPECT_EQ(missing, 0) << "of " << redFull << " red pixels";
            EXPECT_EQ(extra, 0);

            // And far fewer points are drawn than there are.
            int drawn = 0;
            // Counts the points handed to the painter after thinning.
            for (const QPolygonF& line : p.line->screenPolylines())
                drawn += line.size();
            // Under a tenth of the 200000 points must be drawn.
            EXPECT_LT(drawn, n / 10);
        }
    }
}

namespace {

// Two red and blue graphs in a visible legend; only the first holds data, the second's entry is
// there without any.
struct LegendPlot {
    QCustomPlot plot;
    QCPGraph* a;
    QCPGraph* b;
    LegendPlot() {
        plot.resize(500, 350);
        plot.legend->setVisible(true);
        a = plot.addGraph();
        a->setName("Teplota");
        a->setPen(QPen(Qt::red, 3));
        a->setData(QVector<double>{0.0, 1.0, 2.0}, QVector<double>{1.0, 3.0, 2.0});
        b = plot.addGraph();
        b->setName("Tlak vzduchu [hPa]");
        b->setPen(QPen(Qt::blue, 3));
        plot.rescaleAxes();
    }
};

// The smallest outer size the layout gives an element.
QSize SizeHint(QCPLayoutElement* element) {
    return element->minimumOuterSizeHint();
}

}  // namespace

TEST(LegendCheckItem, SizeIsThePlainEntryPlusTheBox) {
    LegendPlot p;
    for (QCPGraph* graph : {p.a, p.b}) {
        SCOPED_TRACE(graph->name().toStdString());
        // The plain entry is measured before AddTo, as afterwards the legend gives back the check
        // item for this graph.
        const QSize plain = SizeHint(p.plot.legend->itemWithPlottable(graph));
        LegendCheckItem* item = LegendCheckItem::AddTo(p.plot.legend, graph);
        // The box must be visible, at least 8 pixels, and no taller than the legend icon.
        const int box = item->checkBoxSize();
        EXPECT_GE(box, 8);
        EXPECT_LE(box, p.plot.legend->iconSize().height());
        const QSize size = SizeHint(item);
        // Width grows by the box plus one iconTextPadding between box and icon; height stays as it
        // was.
        EXPECT_EQ(size.width(), plain.width() + box + p.plot.legend->iconTextPadding());
        EXPECT_EQ(size.height(), plain.height());
    }
    // The legend lays the items out at least that large.
    p.plot.replot();
    for (int i = 0; i < p.plot.legend->itemCount(); ++i) {
        QCPAbstractLegendItem* item = p.plot.legend->item(i);
        EXPECT_GE(item->outerRect().width(), SizeHint(item).width());
        EXPECT_GE(item->outerRect().height(), SizeHint(item).height());
    }
}

// AddTo takes the place of the plain entry, whatever order the calls come in.
TEST(LegendCheckItem, ReplacesThePlainEntryInPlace) {
    LegendPlot p;
    // The second graph's entry is replaced first; it must still stay second.
    LegendCheckItem* second = LegendCheckItem::AddTo(p.plot.legend, p.b);
    LegendCheckItem* first = LegendCheckItem::AddTo(p.plot.legend, p.a);
    ASSERT_EQ(p.plot.legend->itemCount(), 2);
    EXPECT_EQ(p.plot.legend->item(0), first);
    EXPECT_EQ(p.plot.legend->item(1), second);
    EXPECT_EQ(p.plot.legend->itemWithPlottable(p.a), first);
    // Removing the curve removes its entry.
    p.plot.removeGraph(p.a);
    // The legend drops the entry with its graph.
    EXPECT_EQ(p.plot.legend->itemCount(), 1);
    // A replot after the removal draws the legend that is left.
    p.plot.replot();
}

// Toggling changes only the graph of the item, which keeps its legend entry while hidden.
TEST(LegendCheckItem, ToggleHidesAndShowsAndKeepsTheEntry) {
    LegendPlot p;
    LegendCheckItem* item = LegendCheckItem::AddTo(p.plot.legend, p.a);
    // Watches the toggled signal, which carries the plottable and the new checked state.
    QSignalSpy toggled(item, &LegendCheckItem::toggled);
    // A new item starts checked, as its graph is visible.
    ASSERT_TRUE(item->isChecked());
    item->toggle();
    EXPECT_FALSE(p.a->visible());
    EXPECT_FALSE(item->isChecked());
    EXPECT_TRUE(p.b->visible());
    EXPECT_EQ(p.plot.legend->itemCount(), 2);
    EXPECT_EQ(p.plot.legend->itemWithPlottable(p.a), item);
    item->toggle();
    EXPECT_TRUE(p.a->visible());
    ASSERT_EQ(toggled.count(), 2);
    // The first toggle hid the graph, so it reports false, the second true.
    EXPECT_EQ(toggled[0][0].value<QCPAbstractPlottable*>(), p.a);
    EXPECT_EQ(toggled[0][1].toBool(), false);
    EXPECT_EQ(toggled[1][1].toBool(), true);
}

// Only a left click inside an entry toggles that entry's graph.
TEST(LegendCheckItem, LeftClickOnTheEntryToggles) {
    LegendPlot p;
    LegendCheckItem* itemA = LegendCheckItem::AddTo(p.plot.legend, p.a);
    LegendCheckItem* itemB = LegendCheckItem::AddTo(p.plot.legend, p.b);
    // Shown and replotted so the legend is laid out and item rects are real before clicks.
    p.plot.show();
    p.plot.replot();
    const QPoint onA = itemA->rect().center();
    QTest::mouseClick(&p.plot, Qt::LeftButton, Qt::NoModifier, onA);
    EXPECT_FALSE(p.a->visible());
    EXPECT_TRUE(p.b->visible());
    // A right click leaves the hidden graph hidden.
    QTest::mouseClick(&p.plot, Qt::RightButton, Qt::NoModifier, onA);
    EXPECT_FALSE(p.a->visible());
    QTest::mouseClick(&p.plot, Qt::LeftButton, Qt::NoModifier, itemB->rect().center());
    EXPECT_FALSE(p.b->visible());
    QTest::mouseClick(&p.plot, Qt::LeftButton, Qt::NoModifier, onA);
    EXPECT_TRUE(p.a->visible());
    // Outside the legend nothing changes.
    QTest::mouseClick(&p.plot, Qt::LeftButton, Qt::NoModifier,
                      p.plot.axisRect()->center() - QPoint(100, 0));
    EXPECT_TRUE(p.a->visible());
    EXPECT_FALSE(p.b->visible());
}

// The check box and the icon are found in a rendered picture by their pixels.
TEST(LegendCheckItem, DrawsTheBoxTickAndIcon) {
    LegendPlot p;
    // A white legend background makes the frame and tick the only dark pixels in the box.
    p.plot.legend->setBrush(Qt::white);
    LegendCheckItem* item = LegendCheckItem::AddTo(p.plot.legend, p.a);
    const QImage checked = p.plot.toPixmap().toImage();
    item->toggle();
    const QImage unchecked = p.plot.toPixmap().toImage();
    // The item's place as laid out for the pictures.
    const int box = item->checkBoxSize();
    // The box fills the left of the item across its full height, then the padding, then the icon.
    const QRect boxRect(item->rect().left(), item->rect().top(), box, item->rect().height());
    const QRect iconRect(item->rect().left() + box + p.plot.legend->iconTextPadding(),
                         item->rect().top(), p.plot.legend->iconSize().width(),
                         p.plot.legend->iconSize().height());

    // Counts pixels with grey below 100 in the rect, both edges included.
    auto dark = [](const QImage& image, const QRect& r) {
        int count = 0;
        for (int y = r.top(); y <= r.bottom(); ++y) {
            for (int x = r.left(); x <= r.right(); ++x)
                count += qGray(image.pixel(x, y)) < 100;
        }
        return count;
    };
    // The box shows its frame either way, the tick only while checked.
    EXPECT_GT(dark(unchecked, boxRect), 2 * (box - 2));
    // The tick adds more than half a box width of dark pixels to the frame; the frame alone needs
    // more than 2 * (box - 2), about two sides of it.
    EXPECT_GT(dark(checked, boxRect), dark(unchecked, boxRect) + box / 2);
    // The icon (the curve's red line) sits right of the box, hidden curve or not.
    EXPECT_GT(CountRed(checked.copy(iconRect)), 10);
    EXPECT_GT(CountRed(unchecked.copy(iconRect)), 10);
    EXPECT_EQ(CountRed(checked.copy(boxRect)), 0);
}

namespace plotwise {
namespace {

// Large curves are sampled side by side before the drawing; the picture must be the one plain
// graphs draw, zoomed in or out, on a wide or a narrow chart.
TEST(SampledGraphDrawing, DrawsWhatAPlainGraphDraws) {
    // ahead is a ChartWidget, drawn as a QCustomPlot beside the plain one.
    ChartWidget ahead;
    QCustomPlot plain;
    QVector<SampledGraph*> sampled;
    for (int k = 0; k < 3; ++k) {
        QVector<double> keys, values;
        // 300000 points per curve at keys 0 to 2999.99, a slow sine plus a sawtooth in 0 to 1/3.
        for (int i = 0; i < 300000; ++i) {
            keys << i * 0.01;
            values << std::sin(i * 0.0007 * (k + 1)) + ((i * 37 + k) % 101) / 300.0;
        }
        auto* graph = new SampledGraph(ahead.xAxis, ahead.yAxis);
        // The last argument says the keys are already sorted, as they are.
        graph->setData(keys, values, true);
        graph->setAdaptiveSampling(true);
        sampled << graph;
        // The plain chart gets the same arrays, so both draw the same data.
        plain.addGraph()->setData(keys, values, true);
    }
    struct View {
        int width, height;
        double from, to;
    } views[] = {{800, 500, 0, 3000}, {300, 200, 100, 700}, {1200, 400, 1000, 1003}};
    for (const View& v : views) {
        SCOPED_TRACE(testing::Message() << v.width << "x" << v.height << " " << v.from);
        for (QCustomPlot* chart : {static_cast<QCustomPlot*>(&ahead), &plain}) {
            chart->xAxis->setRange(v.from, v.to);
            chart->yAxis->setRange(-1.5, 1.5);
        }
        const int before = sampled[0]->takenAhead();
        // Both pictures must match pixel for pixel at this size and range.
        EXPECT_EQ(ahead.toPixmap(v.width, v.height).toImage(),
                  plain.toPixmap(v.width, v.height).toImage());
        // Each render must take the first curve's sampling exactly once.
        EXPECT_EQ(sampled[0]->takenAhead(), before + 1);
    }
}

// The library's sampling, for comparison.
class LibrarySampling : public QCPGraph {
public:
    using QCPGraph::QCPGraph;
    // Gives the library's own sampling of the points from index from up to to.
    QVector<QCPGraphData> lineData(int from, int to) const {
        QVector<QCPGraphData> out;
        getOptimizedLineData(&out, data()->constBegin() + from, data()->constBegin() + to);
        return out;
    }
};

// Compares bit patterns, so 0 and -0 differ; ASSERT stops at the first point that does not match.
void ExpectSameLineData(const QVector<QCPGraphData>& a, const QVector<QCPGraphData>& b) {
    ASSERT_EQ(a.size(), b.size());
    for (qsizetype i = 0; i < a.size(); ++i) {
        ASSERT_EQ(std::bit_cast<std::uint64_t>(a[i].key), std::bit_cast<std::uint64_t>(b[i].key))
            << "point " << i;
        ASSERT_EQ(std::bit_cast<std::uint64_t>(a[i].value),
                  std::bit_cast<std::uint64_t>(b[i].value))
            << "point " << i;
    }
}

// With block bounds the sampling reads a fraction of the points; what it gives must be what the
// library gives, point for point: zoomed in or out, parts of the curve, a reversed or
// logarithmic X axis, keys that repeat and jump, values that tie (0 and -0 too).
TEST(SampledGraphDrawing, BlockBoundsSampleAsTheLibraryDoes) {
    // Each set is made by a function of the index, so the points repeat exactly.
    struct Data {
        const char* name;
        std::function<CurvePoint(int)> point;
        int count;
    } sets[] = {
        {"noisy",
         [](int i) {
             return CurvePoint{1 + i * 0.01, std::sin(i * 0.001) + (i * 7919 % 1009) / 500.0};
         },
         200003},
        {"ties and jumps",
         [](int i) {
             // Keys that repeat three times and jump every 997 points, never falling.
             const double key = 1 + (i / 3) * 0.05 + (i / 997) * 40.0;
             // The lowest value is most often 0 or -0: which of them is shown is the first.
             const int v = i * 31 % 7;
             // For example i = 0 gives v = 0 and 0.0, while i = 7 gives 217 % 7 = 0 and, being
             // odd, -0.0.
             return CurvePoint{key, v == 0 ? (i % 2 ? -0.0 : 0.0) : v * 0.5};
         },
         60000},
    };
    struct View {
        int width;
        bool reversed, logarithmic;
        double fromPart, toPart;  // of the points given to the sampling
    } views[] = {{800, false, false, 0, 1},        {300, false, false, 0.1, 0.73},
                 {1600, true, false, 0, 1},        {1200, false, true, 0.02, 1},
                 {900, false, false, 0.5, 0.5004}, {50, false, false, 0, 1}};
    for (const Data& set : sets) {
        std::vector<CurvePoint> points;
        for (int i = 0; i < set.count; ++i)
            points.push_back(set.point(i));
        // The taken points carry the points and block bounds, one per block, which NoteBlockBounds
        // fills over all blocks.
        auto taken = std::make_shared<TakenPoints>();
        taken->points.assign(points.begin(), points.end());
        taken->blockBounds.resize(BlockCount(points.size()));
        ASSERT_TRUE(NoteBlockBounds(taken->points.data(), points.size(), taken->blockBounds.data(),
                                    0, taken->blockBounds.size()));
        // The points are read in place as graph data; fromRawData wraps that memory without
        // copying, so the container and the taken points share it.
        const auto* raw = reinterpret_cast<const QCPGraphData*>(taken->points.data());
        QCustomPlot chart;
        auto* fast = new SampledGraph(chart.xAxis, chart.yAxis);
        auto container = QSharedPointer<QCPGraphDataContainer>::create();
        container->set(QVector<QCPGraphData>(QArrayDataPointer<QCPGraphData>::fromRawData(
                           raw, static_cast<qsizetype>(points.size()))),
                       true);
        fast->setData(container);
        // The block bounds can be used only while the container's memory is still that of the
        // taken points.
        fast->setTakenPoints(taken);
        auto* library = new LibrarySampling(chart.xAxis, chart.yAxis);
        library->setData(container);
        ASSERT_TRUE(fast->blockBoundsFit());
        for (const View& v : views) {
            SCOPED_TRACE(testing::Message()
                         << set.name << ", " << v.width << " px, part " << v.fromPart << "-"
                         << v.toPart << (v.reversed ? ", reversed" : "")
                         << (v.logarithmic ? ", logarithmic" : ""));
            // The width sets the pixels per key, which decides how many points each column merges.
            chart.resize(v.width, 300);
            chart.xAxis->setScaleType(v.logarithmic ? QCPAxis::stLogarithmic : QCPAxis::stLinear);
            chart.xAxis->setRangeReversed(v.reversed);
            // Both graphs sample against the same axes, set to the full key span.
            chart.xAxis->setRange(points.front().key, points.back().key);
            // A replot lays the axes out, so coordinates map to pixels of this width.
            chart.replot();
            const int from = static_cast<int>(v.fromPart * set.count);
            // At least one point: at 0.5 to 0.5004 of 200003 this gives indices 100001 to 100081.
            const int to = std::max(from + 1, static_cast<int>(v.toPart * set.count));
            QVector<QCPGraphData> sampled;
            // Samples only the chosen part, as the library does below.
            fast->sample(&sampled, container->constBegin() + from, container->constBegin() + to);
            ExpectSameLineData(sampled, library->lineData(from, to));
        }
        // Once the points change they have other memory: the block bounds are no longer used.
        container->add(QCPGraphData(points.back().key + 1, 5));
        // The container changed, so the block bounds no longer match its memory.
        EXPECT_FALSE(fast->blockBoundsFit());
        QVector<QCPGraphData> sampled;
        fast->sample(&sampled, container->constBegin(), container->constEnd());
        // Without block bounds the sampling must still agree with the library over all points, the
        // added one too.
        ExpectSameLineData(sampled, library->lineData(0, container->size()));
    }
}

}  // namespace
}  // namespace plotwise
