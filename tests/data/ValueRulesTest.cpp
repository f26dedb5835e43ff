/*
 * Checks the value rules applied while reading data: number parsing with a decimal comma, the
 * decimal mark fixed by a read's first value, missing-value words, date-time recognition and the
 * date format it sets, conversion of dates and times to day numbers, and text rewrites such as
 * quote stripping, time normalization and date reordering. Each rule has a byte (std::string_view)
 * and a UTF-16 (QString) entry point, and most tests run both on one text through Q. ParseContext
 * carries state between calls: decimalMark until BeginRead, and dateFormat, which IsDateTimeValue
 * changes when it reports setsDateFormat. Composite calls are pinned to their parts, with
 * std::from_chars and QDate as outside references.
 */
#include "data/ValueRules.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QString>
#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace plotwise {
namespace {

// Each format pairs the order of day, month and year with the separator between them; these are
// the states IsDateTimeValue sets and DateTimeToDays reads.
constexpr DateFormatState kDotted{DateOrder::DayMonthYear, '.'};
constexpr DateFormatState kDashed{DateOrder::YearMonthDay, '-'};
constexpr DateFormatState kSlashedDay{DateOrder::DayMonthYear, '/'};
constexpr DateFormatState kSlashedYear{DateOrder::YearMonthDay, '/'};

// Both entry points (bytes of the reading path, UTF-16 of the windows) must agree.
QString Q(const std::string& text) {
    // Conversion goes through UTF-8, so non-ASCII test texts such as "°C" reach the UTF-16 entry
    // points as the same characters.
    return QString::fromUtf8(text);
}

// A time of day as a fraction of a day; for example Seconds(10, 15, 30.25) is 36930.25 / 86400,
// about 0.42743.
double Seconds(int h, int m, double s) {
    return (h * 3600 + m * 60 + s) / 86400.0;
}

// Counts days from the date built here, which is day 0 and whose next day is 1, matching the
// expected numbers in KnownDayNumbers.
int QDateDayNumber(const QDate& date) {
    return static_cast<int>(date.toJulianDay() - QDate(1899, 12, 30).toJulianDay());
}

// ---- The rules' own table of edge cases -----------------------------------------------------

TEST(ValueRulesEdgeCases, Table) {
    // Rule picks which function a row checks; fields a rule does not read keep their defaults.
    enum class Rule { Value, Missing, DateTimeX, TimeText };
    struct Case {
        const char* text;
        Rule rule;
        std::optional<double> value = std::nullopt;      // Value: the number, nothing = failure
        DecimalMark markFromEmpty = DecimalMark::Empty;  // Value: the mark it decides
        bool flag = false;                               // Missing: missing; DateTimeX: a date-time
        // DateTimeX only: the hour was 24 or more.
        bool hourOutOfRange = false;
        std::optional<DateFormatState> format = std::nullopt;  // DateTimeX: the format it sets
        const char* rewritten = "";                            // TimeText
    };
    // Rows to note: "1.234,5" fails to convert yet still sets the Point mark; "0" is a value, not
    // missing; a slashed date alone is not a date-time but becomes one with a time; "25:30" is
    // refused and flagged as an hour out of range; in time texts a '.' fraction becomes ',' and a
    // fourth colon part is dropped.
    const Case cases[] = {
        {"3.14", Rule::Value, 3.14, DecimalMark::Point},
        {"3,14", Rule::Value, 3.14, DecimalMark::Comma},
        {"-1,5e2", Rule::Value, -150.0, DecimalMark::Comma},
        {"1.234,5", Rule::Value, std::nullopt, DecimalMark::Point},
        {"null", Rule::Missing, {}, {}, true},
        {"NaN", Rule::Missing, {}, {}, true},
        {"n/a NAN", Rule::Missing, {}, {}, true},
        {"", Rule::Missing, {}, {}, true},
        {"0", Rule::Missing, {}, {}, false},
        {"12.03.2024 10:15:30", Rule::DateTimeX, {}, {}, true, false, kDotted},
        {"2024-03-12", Rule::DateTimeX, {}, {}, true, false, kDashed},
        {"1e-5", Rule::DateTimeX, {}, {}, false},
        {"12/03/2024", Rule::DateTimeX, {}, {}, false},
        {"12/03/2024 08:00", Rule::DateTimeX, {}, {}, true, false, kSlashedDay},
        {"2024/03/12 08:00", Rule::DateTimeX, {}, {}, true, false, kSlashedYear},
        {"31.12.2024", Rule::DateTimeX, {}, {}, true, false, kDotted},
        {"25:30", Rule::DateTimeX, {}, {}, false, true},
        {"10:15:30.25", Rule::TimeText, {}, {}, {}, {}, {}, "10:15:30,25"},
        {"10:15:30:07", Rule::TimeText, {}, {}, {}, {}, {}, "10:15:30"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        for (bool utf16 : {false, true}) {
            SCOPED_TRACE(utf16 ? "QStringView" : "string_view");
            const std::string bytes = c.text;
            const QString text = Q(bytes);
            switch (c.rule) {
                case Rule::Value: {
                    // A fresh context starts at DecimalMark::Empty, so this value alone decides
                    // the mark checked below.
                    ParseContext context;
                    auto v = utf16 ? ParseValue(context, text) : ParseValue(context, bytes);
                    EXPECT_EQ(v, c.value);
                    EXPECT_EQ(context.decimalMark, c.markFromEmpty);
                    break;
                }
                case Rule::Missing:
                    EXPECT_EQ(utf16 ? IsMissingValue(text) : IsMissingValue(bytes), c.flag);
                    break;
                case Rule::DateTimeX: {
                    // Start from a format no case sets, so every change shows.
                    ParseContext context;
                    context.dateFormat = {DateOrder::YearMonthDay, '.'};
                    const DateFormatState before = context.dateFormat;
                    DateTimeCheck check =
                        utf16 ? IsDateTimeValue(context, text) : IsDateTimeValue(context, bytes);
                    EXPECT_EQ(check.isDateTime, c.flag);
                    EXPECT_EQ(check.hourOutOfRange, c.hourOutOfRange);
                    EXPECT_EQ(check.setsDateFormat, c.format.has_value());
                    // When the row sets no format, the context must still hold the starting one.
                    EXPECT_EQ(context.dateFormat, c.format.value_or(before));
                    // The check reports the format the context ends with, whether or not it
                    // changed.
                    EXPECT_EQ(check.dateFormat, context.dateFormat);
                    break;
                }
                case Rule::TimeText:
                    if (utf16) {
                        EXPECT_EQ(NormalizeTimeText(text), Q(c.rewritten));
                    } else {
                        EXPECT_EQ(NormalizeTimeText(bytes), c.rewritten);
                    }
                    break;
            }
        }
    }
}

// ---- Numbers --------------------------------------------------------------------------------

TEST(ValueRulesNumbers, AcceptsTheGrammar) {
    struct Case {
        const char* text;
        double value;
    };
    // The grammar seen here: blanks and tabs around the text are trimmed, then an optional sign,
    // digits with at most one comma that needs digits on one side only, and an optional E or e
    // exponent with its own optional sign; underflow gives 0, not failure.
    const Case cases[] = {
        {"21,5", 21.5},
        {"  2,5  ", 2.5},
        {"\t7\t", 7.0},
        {"+3", 3.0},
        {"-0,00123", -0.00123},
        {"+1,5E+3", 1500.0},
        {"2,5E-3", 2.5e-3},
        {"1e2", 100.0},
        {"007", 7.0},
        {"0,1", 0.1},  // correctly rounded, so equal to the literal
        {"1,7976931348623157E308", 1.7976931348623157e308},
        {",5", 0.5},      // digits on one side of the comma are enough
        {"5,", 5.0},      //
        {"-,5", -0.5},    //
        {"1E-400", 0.0},  // too small for a double: zero, not a failure
        {"123456789012345678901234567890", 123456789012345678901234567890.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // EXPECT_EQ on doubles is exact, so each result must be the correctly rounded value of its
        // literal, as with "0,1" and 0.1.
        EXPECT_EQ(ParseNumber(std::string_view(c.text)), c.value);
        EXPECT_EQ(ParseNumber(Q(c.text)), c.value);
    }
}

TEST(ValueRulesNumbers, RejectsEverythingElse) {
    // Among the refused texts: the point as decimal mark, inner blanks, trailing text,
    // hexadecimal, infinities and NaN, doubled signs, non-ASCII digits and overflow past the
    // double range. The last two adjacent literals join into one text.
    const char* const texts[] = {
        "",
        " ",
        "-",
        "+",
        ",",
        "e5",
        "E",
        "1E",
        "1e+",
        "inf",
        "nan",
        "-inf",
        "0x10",
        "1 000",
        "12%",
        "1.5",
        "1,2,3",
        "+-5",
        "--5",
        "1e5,5",
        "1,5 E3",
        "5-",
        "1E400",
        "-1E400",
        "1,5e2x",
        "x1",
        "٣",
        "５",
        "1\xC2\xA0"
        "000",
    };
    for (const char* t : texts) {
        SCOPED_TRACE(t);
        EXPECT_EQ(ParseNumber(std::string_view(t)), std::nullopt);
        EXPECT_EQ(ParseNumber(Q(t)), std::nullopt);
    }
}

TEST(ValueRulesNumbers, LongTextsConvertLikeShortOnes) {
    // Longer than any stack buffer of the UTF-16 path; the value must still be correctly rounded.
    std::string digits = "0," + std::string(150, '0') + "123456789012345678901234567890E+150";
    const double expected = 0.123456789012345678901234567890;
    EXPECT_EQ(ParseNumber(std::string_view(digits)), expected);
    EXPECT_EQ(ParseNumber(Q(digits)), expected);
    // One trailing character still makes the whole long text fail.
    EXPECT_EQ(ParseNumber(Q(digits + "x")), std::nullopt);
}

TEST(ValueRulesNumbers, AgreesWithTheLibraryParserBitForBit) {
    // Short mantissas take our own exact path, long ones and large powers fast_float: both must
    // give the correctly rounded double, as std::from_chars does for the same text with a point.
    std::mt19937_64 random(20240312);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    for (int n = 0; n < 200000; ++n) {
        std::string digits;
        const int count = pick(1, 25);
        for (int k = 0; k < count; ++k)
            digits.push_back(static_cast<char>('0' + pick(0, 9)));
        std::string ours = pick(0, 1) ? "-" : "";
        ours += digits;
        // The comma goes 0 to count places from the end, so it can trail the digits or sit right
        // after the sign, as in ",5" or "-,5".
        if (pick(0, 1)) ours.insert(ours.size() - static_cast<std::size_t>(pick(0, count)), ",");
        // Two picks in three add an exponent between -280 and 280, with either letter case.
        if (pick(0, 2) != 0) ours += (pick(0, 1) ? "E" : "e") + std::to_string(pick(-280, 280));
        std::string reference = ours;
        // from_chars takes only a point, so the reference text swaps the comma for one.
        std::replace(reference.begin(), reference.end(), ',', '.');
        double expected = 0;
        auto [ptr, ec] =
            std::from_chars(reference.data(), reference.data() + reference.size(), expected);
        // The reference must be accepted whole by from_chars; otherwise the generated text itself
        // is malformed and the comparison means nothing.
        ASSERT_TRUE(ec == std::errc() && ptr == reference.data() + reference.size()) << reference;
        auto got = ParseNumber(std::string_view(ours));
        ASSERT_TRUE(got.has_value()) << ours;
        // Comparing bit patterns also tells -0 from +0, which an all-zero negative text produces,
        // and catches a last-bit rounding difference that EXPECT_DOUBLE_EQ would let pass.
        ASSERT_EQ(std::bit_cast<std::uint64_t>(*got), std::bit_cast<std::uint64_t>(expected))
            << ours;
    }
}

TEST(ValueRulesNumbers, ResultParameterIsLeftAloneOnFailure) {
    // The overloads with an out parameter return false and leave it untouched; "1E-400x" fails on
    // its trailing x even though "1E-400" alone gives 0.
    for (const char* t : {"x", "1E400", "1,2,3", "", "1E-400x"}) {
        SCOPED_TRACE(t);
        double value = 42;
        ParseContext context;
        EXPECT_FALSE(ParseNumber(std::string_view(t), value));
        EXPECT_FALSE(ParseValue(context, Q(t), value));
        EXPECT_EQ(value, 42);
    }
    // Date-times that fail for different reasons: hour 24, a day the month lacks, and too many
    // colon parts.
    for (const char* t : {"12.03.2024 24:00", "31.02.2024", "10:15:30:07:01"}) {
        SCOPED_TRACE(t);
        double days = 42;
        EXPECT_FALSE(DateTimeToDays(kDotted, std::string_view(t), days));
        EXPECT_FALSE(ParseDateTimeValue(kDotted, Q(t), days));
        EXPECT_EQ(days, 42);
    }
}

// ParseValue must equal NormalizeDecimal followed by ParseNumber for every starting mark, both in
// the value and in the mark it leaves, on both entry points.
TEST(ValueRulesNumbers, ParseValueIsNormalizeThenParse) {
    const char* const texts[] = {"2.5",   "2,5",   "2.5E-3", ".5",   "5.",     "1.234,5", "1.2.3",
                                 "1,5.3", "1e5.5", "-.5",    "+3.0", " 4.25 ", "NULL",    ""};
    for (const char* t : texts) {
        SCOPED_TRACE(t);
        for (DecimalMark start : {DecimalMark::Empty, DecimalMark::Point, DecimalMark::Comma}) {
            ParseContext fused, composed, utf16;
            fused.decimalMark = composed.decimalMark = utf16.decimalMark = start;
            auto expected = ParseNumber(NormalizeDecimal(composed, std::string_view(t)));
            EXPECT_EQ(ParseValue(fused, std::string_view(t)), expected);
            EXPECT_EQ(ParseValue(utf16, Q(t)), expected);
            EXPECT_EQ(fused.decimalMark, composed.decimalMark);
            EXPECT_EQ(utf16.decimalMark, composed.decimalMark);
        }
    }
}

TEST(ValueRulesNumbers, NormalizeDecimalReplacesOnlyTheFirstDot) {
    struct Case {
        const char* text;
        const char* normalized;
    };
    // Only the first '.' becomes ','; "1.234.5" turns into "1,234.5", which ParseNumber then
    // refuses, and a text without a dot comes back unchanged.
    const Case cases[] = {
        {"2.5", "2,5"}, {"1.234.5", "1,234.5"}, {"2,5", "2,5"}, {"", ""}, {"°C 1.5", "°C 1,5"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ParseContext bytes, utf16;
        EXPECT_EQ(NormalizeDecimal(bytes, std::string_view(c.text)), c.normalized);
        EXPECT_EQ(NormalizeDecimal(utf16, Q(c.text)), Q(c.normalized));
    }
}

TEST(ValueRulesNumbers, FirstValueDecidesTheDecimalMark) {
    struct Case {
        std::vector<const char*> values;
        DecimalMark mark;
    };
    // The first value seen fixes the mark for the read: Point when it holds a dot, Comma
    // otherwise, whether or not it converts; later values leave it alone.
    const Case cases[] = {
        {{"3,14", "2.5", "1.5"}, DecimalMark::Comma},
        {{"2.5", "3,14"}, DecimalMark::Point},
        {{"17", "2.5"}, DecimalMark::Comma},     // a value without a dot decides too
        {{"1.2.3", "4,5"}, DecimalMark::Point},  // also when it does not convert
    };
    for (const Case& c : cases) {
        ParseContext context;
        for (const char* v : c.values)
            ParseValue(context, std::string_view(v));
        EXPECT_EQ(context.decimalMark, c.mark) << c.values.front();
        // The cast shows each mark's enum value is its own character; DecimalMarkText returns that
        // character as text.
        EXPECT_EQ(DecimalMarkText(context.decimalMark),
                  QString(QLatin1Char(static_cast<char>(c.mark))));
    }
    // A missing value is noted before it is skipped; a new read starts over.
    ParseContext context;
    NoteDecimalMark(context, QStringView(u"NULL"));
    EXPECT_EQ(context.decimalMark, DecimalMark::Comma);
    // The mark only records the first value's style: with Comma noted, "2.5" still converts to
    // 2.5.
    EXPECT_EQ(ParseValue(context, std::string_view("2.5")), 2.5);
    EXPECT_EQ(context.decimalMark, DecimalMark::Comma);
    // BeginRead clears the mark, so the next read's first value decides again.
    context.BeginRead();
    EXPECT_EQ(context.decimalMark, DecimalMark::Empty);
    EXPECT_EQ(DecimalMarkText(context.decimalMark), QString());
    ParseValue(context, std::string_view("2.5"));
    EXPECT_EQ(context.decimalMark, DecimalMark::Point);
}

TEST(ValueRulesMissing, NullAndNanInAnyCase) {
    struct Case {
        const char* text;
        bool missing;
    };
    // A text is missing when empty or when it holds "null" or "nan" anywhere, in any letter case;
    // a lone blank, "N/A" and broken spellings are values.
    const Case cases[] = {
        {"", true},       {"NULL", true},   {"null", true}, {"NuLl", true},
        {"xnullx", true}, {"nan", true},    {"-NaN", true}, {"n/a NAN", true},
        {"0", false},     {" ", false},     {"N/A", false}, {"nul", false},
        {"na n", false},  {"Nul l", false}, {"n", false},   {"12,5", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(IsMissingValue(std::string_view(c.text)), c.missing);
        EXPECT_EQ(IsMissingValue(Q(c.text)), c.missing);
    }
}

// ---- Date-times -----------------------------------------------------------------------------

TEST(ValueRulesDateTime, RecognitionAndTheFormatItSets) {
    struct Case {
        const char* field;
        bool dateTime;
        bool hourOutOfRange;
        std::optional<DateFormatState> sets;
    };
    // The hour check reads the two digits right before the colon, so "125:00" counts as hour 25; a
    // date sets the format while a time alone keeps it, and an E or e in the text rules out a
    // date-time.
    const Case cases[] = {
        {"10:15", true, false, std::nullopt},  // a time alone keeps the format
        {"23:59:59", true, false, std::nullopt},
        {"12.03.2024 9:00", true, false, kDotted},
        {"3.14", false, false, std::nullopt},
        {"-5", false, false, std::nullopt},
        {"1-2", false, false, std::nullopt},
        {"2024/03/12", false, false, std::nullopt},
        {"1.2.3E4", false, false, std::nullopt},
        {"Ende 10:00", false, false, std::nullopt},     // a lower-case "e" counts as well
        {"12.03.2024-1", true, false, kDashed},         // a dash overrides the dots
        {"2024-03/12 1:00", true, false, kSlashedDay},  // a slash overrides the dash
        {"2024/3/12 1:00", true, false, kSlashedYear},
        {"24/3/2024 1:00", true, false, kSlashedDay},
        {"24:00", false, true, std::nullopt},
        {"12.03.2024 24:00", false, true, std::nullopt},
        {"125:00", false, true, std::nullopt},  // the two digits before the colon
        {"x9:00", true, false, std::nullopt},
        {":30", true, false, std::nullopt},  // no hour to check; conversion fails later
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        for (bool utf16 : {false, true}) {
            ParseContext context;
            context.dateFormat = {DateOrder::YearMonthDay, '.'};
            const DateFormatState before = context.dateFormat;
            DateTimeCheck check = utf16 ? IsDateTimeValue(context, Q(c.field))
                                        : IsDateTimeValue(context, std::string_view(c.field));
            EXPECT_EQ(check.isDateTime, c.dateTime);
            EXPECT_EQ(check.hourOutOfRange, c.hourOutOfRange);
            EXPECT_EQ(check.setsDateFormat, c.sets.has_value());
            EXPECT_EQ(context.dateFormat, c.sets.value_or(before));
        }
    }
}

TEST(ValueRulesDateTime, NormalizeTimeText) {
    struct Case {
        const char* text;
        const char* rewritten;
    };
    // With two colons the first '.' after the seconds becomes ','; with three colons the fourth
    // part is cut and nothing else changes; with more colons or without seconds the text stays,
    // and date dots stay as they are.
    const Case cases[] = {
        {"12.03.2024 10:15:30:07", "12.03.2024 10:15:30"},
        {"10:15:30.25:07", "10:15:30.25"},  // three colons: only the cut
        {"2024-03-12 10:15:30.25", "2024-03-12 10:15:30,25"},
        {"12.03.2024 10:15:30.25", "12.03.2024 10:15:30,25"},  // the date keeps its dots
        {"10:15:30.2.5", "10:15:30,2.5"},
        {"10:15.5", "10:15.5"},
        {"12.03.2024 10:15:30", "12.03.2024 10:15:30"},
        {"1:2:3:4:5", "1:2:3:4:5"},
        {"ü 10:15:30.25", "ü 10:15:30,25"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(NormalizeTimeText(std::string_view(c.text)), c.rewritten);
        EXPECT_EQ(NormalizeTimeText(Q(c.text)), Q(c.rewritten));
    }
}

TEST(ValueRulesDateTime, KnownDayNumbers) {
    struct Case {
        const char* text;
        DateFormatState format;
        double days;
    };
    // Worked: "30.12.1899" is day 0 and "31.12.1899" day 1, so the first of January 1900 is day 2,
    // of February day 33, and "1.3.1900" is 33 + 28 = 61, as 1900 has no 29th of February.
    const Case cases[] = {
        {"1.1.2000", kDotted, 36526},
        {"12.03.2024", kDotted, 45363},
        {"2024-03-12", kDashed, 45363},
        {"12/3/2024", kSlashedDay, 45363},
        {"2024/03/12", kSlashedYear, 45363},
        {"30.12.1899", kDotted, 0},
        {"31.12.1899", kDotted, 1},
        {"1.3.1900", kDotted, 61},
        {"29.12.1899", kDotted, -1},
        {"12.03.2024 10:15:30,25", kDotted, 45363 + Seconds(10, 15, 30.25)},
        {"2024-03-12 10:15:30", kDashed, 45363 + Seconds(10, 15, 30)},
        {"  12.03.2024   7:05  ", kDotted, 45363 + Seconds(7, 5, 0)},
        {"10:15", kDotted, Seconds(10, 15, 0)},  // a time alone is on day 0
        {"0:00", kDashed, 0},
        {"23:59:59,999", kDotted, Seconds(23, 59, 59.999)},
        {"1:02:03,000000000001", kDotted, Seconds(1, 2, 3)},
        {"29.2.2024", kDotted, 45351},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // value_or(-1e9) turns a failed parse into a number no row expects; EXPECT_DOUBLE_EQ
        // allows a few units in the last place, which the tiny fraction of "1:02:03,000000000001"
        // stays within.
        EXPECT_DOUBLE_EQ(DateTimeToDays(c.format, std::string_view(c.text)).value_or(-1e9), c.days);
        EXPECT_DOUBLE_EQ(DateTimeToDays(c.format, Q(c.text)).value_or(-1e9), c.days);
    }
}

TEST(ValueRulesDateTime, EveryDayOfFourCenturiesInEachFormat) {
    // QDate is the independent reference here (far too slow for reading files).
    struct Layout {
        DateFormatState format;
        const char* pattern;  // printf with year, month, day in the order given by yearFirst
        bool yearFirst;
    };
    const Layout layouts[] = {
        {kDotted, "%d.%d.%04d", false},
        {kDashed, "%04d-%02d-%02d", true},
        {kSlashedDay, "%02d/%02d/%04d", false},
        {kSlashedYear, "%04d/%d/%d", true},
    };
    // About 146,000 days, each checked through DayNumber and all four layouts; the padded and
    // unpadded patterns cover one- and two-digit days and months.
    for (QDate d(1800, 1, 1); d <= QDate(2200, 12, 31); d = d.addDays(1)) {
        const int expected = QDateDayNumber(d);
        ASSERT_EQ(DayNumber(d.year(), d.month(), d.day()), expected) << d.toString().toStdString();
        for (const Layout& l : layouts) {
            char text[32];
            if (l.yearFirst) {
                std::snprintf(text, sizeof text, l.pattern, d.year(), d.month(), d.day());
            } else {
                std::snprintf(text, sizeof text, l.pattern, d.day(), d.month(), d.year());
            }
            // Date-only texts give whole days, so the comparison with the int is exact.
            ASSERT_EQ(DateTimeToDays(l.format, std::string_view(text)), expected) << text;
        }
    }
}

TEST(ValueRulesDateTime, DayNumberValidatesLikeTheCalendar) {
    // Validity must match QDate for days and months just outside their ranges, in years covering
    // the century rules (1900 and 2100 not leap, 1600 and 2000 leap); years 0 and 10000 are
    // refused.
    for (int year : {1, 1600, 1899, 1900, 2000, 2023, 2024, 2100, 9999}) {
        for (int month = 0; month <= 13; ++month) {
            for (int day = 0; day <= 32; ++day) {
                const bool valid = QDate::isValid(year, month, day);
                EXPECT_EQ(DayNumber(year, month, day).has_value(), valid)
                    << year << "-" << month << "-" << day;
            }
        }
    }
    EXPECT_EQ(DayNumber(0, 1, 1), std::nullopt);
    EXPECT_EQ(DayNumber(10000, 1, 1), std::nullopt);
}

TEST(ValueRulesDateTime, RejectsWhatDoesNotFit) {
    struct Case {
        const char* text;
        DateFormatState format;
    };
    // The text must fit the format exactly: four-digit years, the format's order and separator,
    // hours below 24, minutes and seconds below 60, a fraction only after seconds and only with
    // ',', the time after the date, no sign and nothing trailing.
    const Case cases[] = {
        {"", kDotted},
        {"   ", kDotted},
        {"32.01.2024", kDotted},
        {"29.02.2023", kDotted},
        {"12.13.2024", kDotted},
        {"0.03.2024", kDotted},
        {"12.03.24", kDotted},  // two-digit years are refused
        {"12.03.20245", kDotted},
        {"123.03.2024", kDotted},
        {"12.03.0000", kDotted},
        {"2024-03-12", kDotted},  // the text must follow the format
        {"12.03.2024", kDashed},
        {"2024/03/12", kSlashedDay},
        {"12.03.2024 24:00", kDotted},
        {"12.03.2024 10:60", kDotted},
        {"12.03.2024 10:15:60", kDotted},
        {"12.03.2024 10", kDotted},
        {"12.03.2024 10:", kDotted},
        {"12.03.2024 10:15:", kDotted},
        {"12.03.2024 100:15", kDotted},
        {"12.03.2024 10:15:30,", kDotted},
        {"12.03.2024 10:15,5", kDotted},      // a fraction needs seconds
        {"12.03.2024 10:15:30.25", kDotted},  // "." only after NormalizeTimeText
        {"12.03.2024 10:15:30:07", kDotted},  // likewise
        {"12.03.2024T10:15", kDotted},
        {"12.03.2024 10:15 x", kDotted},
        {"12.03.2024 10:15:30 PM", kDotted},
        {"10:15 12.03.2024", kDotted},
        {":30", kDotted},
        {"-1:30", kDotted},
        {"25:30", kDotted},
        {"1e-5", kDotted},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(DateTimeToDays(c.format, std::string_view(c.text)), std::nullopt);
        EXPECT_EQ(DateTimeToDays(c.format, Q(c.text)), std::nullopt);
    }
}

TEST(ValueRulesDateTime, ParseDateTimeValueIsNormalizeThenConvert) {
    // ParseDateTimeValue must equal NormalizeTimeText followed by DateTimeToDays, for successes
    // and failures alike, in both formats and on both entry points.
    const char* const texts[] = {"12.03.2024 10:15:30.25",
                                 "12.03.2024 10:15:30:07",
                                 "10:15:30.25",
                                 "10:15:30:07",
                                 "10:15:30,5:99",
                                 "12.03.2024 10:15:30.2.5",
                                 "12.03.2024 10:15",
                                 "1:2:3:4:5",
                                 "2024-03-12 10:15:30.25",
                                 "garbage"};
    for (const DateFormatState& format : {kDotted, kDashed}) {
        for (const char* t : texts) {
            SCOPED_TRACE(t);
            auto expected = DateTimeToDays(format, NormalizeTimeText(std::string_view(t)));
            EXPECT_EQ(ParseDateTimeValue(format, std::string_view(t)), expected);
            EXPECT_EQ(ParseDateTimeValue(format, Q(t)), expected);
        }
    }
    EXPECT_DOUBLE_EQ(
        ParseDateTimeValue(kDotted, std::string_view("12.03.2024 10:15:30.25")).value_or(-1),
        45363 + Seconds(10, 15, 30.25));
}

TEST(ValueRulesDateTime, DisplayStyleSetsTheFormat) {
    const DateFormatState start{DateOrder::YearMonthDay, '/'};
    // Styles 0 to 4 give the dotted format, 5 the dashed one and 7 to 9 the slashed day-first one;
    // -1, 6 and 10 leave the starting state.
    for (int style = -1; style <= 10; ++style) {
        DateFormatState state = start;
        ApplyDateDisplayStyle(state, style);
        DateFormatState expected = start;
        if (style >= 0 && style <= 4) expected = kDotted;
        if (style == 5) expected = kDashed;
        if (style >= 7 && style <= 9) expected = kSlashedDay;
        EXPECT_EQ(state, expected) << style;
    }
}

// ---- Texts ----------------------------------------------------------------------------------

TEST(ValueRulesTexts, StripQuotes) {
    struct Case {
        const char* text;
        const char* stripped;
    };
    // Every quote is removed, not only an outer pair: a""b" gives ab.
    const Case cases[] = {{"\"12,5\"", "12,5"},
                          {"a\"\"b\"", "ab"},
                          {"\"", ""},
                          {"", ""},
                          {"\"Teplota °C\"", "Teplota °C"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(StripQuotes(std::string_view(c.text)), c.stripped);
        EXPECT_EQ(StripQuotes(Q(c.text)), Q(c.stripped));
    }
}

TEST(ValueRulesTexts, ReorderDateText) {
    struct Case {
        const char* text;
        DateFormatState format;
        const char* reordered;
    };
    // A leading day.month.year is rewritten for the target format with its parts as written, a
    // leading blank dropped and what follows kept; texts not starting with a full date, or with
    // other text right after the year, come back unchanged.
    const Case cases[] = {
        {" 12.03.2024 10:15:30", kDashed, "2024-03-12 10:15:30"},
        {" 12.03.2024 10:15:30", kSlashedDay, "12/03/2024 10:15:30"},
        {" 12.03.2024 10:15:30", kSlashedYear, "12/03/2024 10:15:30"},
        {" 12.03.2024 10:15:30", kDotted, "12.03.2024 10:15:30"},
        {"1.3.2024 8:00,5", kDashed, "2024-3-1 8:00,5"},  // parts as written
        {"12.03.2024", kDashed, "2024-03-12"},
        {"12.03.2024 ", kDashed, "2024-03-12 "},
        {"2024-03-12 10:00", kSlashedDay, "2024-03-12 10:00"},  // not day.month.year
        {"12.03", kDashed, "12.03"},
        {"12.03.2024x", kDashed, "12.03.2024x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ReorderDateText(std::string_view(c.text), c.format), c.reordered);
        EXPECT_EQ(ReorderDateText(Q(c.text), c.format), Q(c.reordered));
    }
    // What it writes reads back to the same moment in the format it was written for.
    const std::string shown = " 12.03.2024 10:15:30";
    // DateTimeToDays accepts the leading blank, so the shown text itself gives the moment every
    // rewrite is compared with.
    const auto moment = DateTimeToDays(kDotted, shown);
    ASSERT_TRUE(moment.has_value());
    for (const DateFormatState& format : {kDotted, kDashed, kSlashedDay}) {
        EXPECT_EQ(DateTimeToDays(format, ReorderDateText(shown, format)), moment);
    }
}

}  // namespace
}  // namespace plotwise
