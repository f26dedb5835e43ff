#pragma once

#include "base/NumberGrammar.h"

#include <QDate>
#include <QString>
#include <QStringView>
#include <optional>
#include <string>
#include <string_view>

// How a field of a data file becomes a number or a date-time value: the decimal mark rule, the
// missing-value rule, date-time recognition and conversion, and the small text rewrites around
// them. Every operation works on raw bytes (std::string_view, the graph-building path: nothing is
// allocated per field) and on UTF-16 text (QStringView, for callers holding a QString); both run
// the same code. Whatever changes while data are read lives in a ParseContext owned by the
// caller, so graph building, the live graph and the math module never share state.
namespace plotwise {

// The decimal separator last seen in the data: empty until a value decides it.
enum class DecimalMark : char { Empty = 0, Point = '.', Comma = ',' };

// "", "." or ",", as the spreadsheet export and the load result keep it.
QString DecimalMarkText(DecimalMark mark);

enum class DateOrder { DayMonthYear, YearMonthDay };

// The date order and separator used to read date texts and to show dates.
struct DateFormatState {
    DateOrder order = DateOrder::DayMonthYear;
    char separator = '.';  // '.', '-' or '/'

    bool operator==(const DateFormatState&) const = default;
};

// The date display style of the options window: 0 ... 4 give "dd.mm.yyyy", 5 "yyyy-mm-dd",
// 7 ... 9 "dd/mm/yyyy"; 6 (and anything else) leaves the state as it is. The caller applies it
// only once start-up is complete.
void ApplyDateDisplayStyle(DateFormatState& state, int style);

// What changes while one load, one graph building, the live graph or the math module reads data.
struct ParseContext {
    DecimalMark decimalMark = DecimalMark::Empty;
    DateFormatState dateFormat;

    // At the start of each load and of each graph building the data decide the mark again.
    void BeginRead() { decimalMark = DecimalMark::Empty; }
};

// ---- Numbers ------------------------------------------------------------------------------

// The first step of NormalizeDecimal: when the mark is still empty, the text decides it
// ("." when it contains a dot, otherwise ","). Missing values pass through it too.
void NoteDecimalMark(ParseContext& context, std::string_view text);
void NoteDecimalMark(ParseContext& context, QStringView text);

// NoteDecimalMark, then the first "." of the text becomes ","; other dots stay, so "1.234.5"
// becomes "1,234.5", which does not convert.
std::string NormalizeDecimal(ParseContext& context, std::string_view text);
QString NormalizeDecimal(ParseContext& context, QStringView text);

// NormalizeDecimal followed by ParseNumber, without building the normalised text: the one call
// per curve value of graph building. For a value that may be missing, test IsMissingValue on
// the field first and call NoteDecimalMark for it, so the mark is decided as before.
bool ParseValue(ParseContext& context, std::string_view text, double& value);
bool ParseValue(ParseContext& context, QStringView text, double& value);
// ParseValue for a text that may be something else (a date-time): the decimal mark is noted
// only when the text is a number.
bool ParseValueIfNumber(ParseContext& context, std::string_view text, double& value);
inline std::optional<double> ParseValue(ParseContext& context, std::string_view text);
inline std::optional<double> ParseValue(ParseContext& context, QStringView text);

// True when the text is empty or contains "NULL" or "NAN" in any letter case. A missing Y value
// gives no point and is not an error. A text of blanks is not empty: it fails to convert.
bool IsMissingValue(std::string_view text);
bool IsMissingValue(QStringView text);

// ---- Date-times ---------------------------------------------------------------------------

// The outcome of the date-time test of an X field.
struct DateTimeCheck {
    bool isDateTime = false;  // true: the series take date-time X values (and the limit lines,
                              // aim-cross lines and value marks switch to date-time X)
    // The field looked like a time whose hour is 24 or more ("25:30"): it is not a date-time, the
    // X column of this graph building becomes 0 (data order) and the field becomes the text
    // label of the point.
    bool hourOutOfRange = false;
    // The field decided the date format (a time alone does not).
    bool setsDateFormat = false;
    DateFormatState dateFormat;  // the context's date format after the test
};

// The date-time test of an X field. A field is a date-time when it has no "E"/"e" and it has a
// ":" or more than one "." or more than one "-". Of those, a field whose hour (the one or two
// digits just before the first ":") is 24 or more is not. A date-time field sets the context's
// date format: more than one "." gives "dd.mm.yyyy"; then any "-" gives "yyyy-mm-dd"; then any
// "/" gives "yyyy/mm/dd" when the first "/" is the fifth character, otherwise "dd/mm/yyyy". A
// time alone leaves the format as it is.
DateTimeCheck IsDateTimeValue(ParseContext& context, std::string_view field);
DateTimeCheck IsDateTimeValue(ParseContext& context, QStringView field);

// The rewrite of a date-time X text before conversion. With three ":" the last ":" and what
// follows it go ("10:15:30:07" -> "10:15:30"). With two ":" a "." in the seconds becomes ","
// ("10:15:30.25" -> "10:15:30,25"). We change the first "." of the seconds part, not the first
// of the whole text, so that "12.03.2024 10:15:30.25" keeps its date and converts. Anything else
// is returned unchanged.
std::string NormalizeTimeText(std::string_view text);
QString NormalizeTimeText(QStringView text);

// Day number since 30 December 1899 (day 0) of a valid Gregorian date, years 1 ... 9999.
// Earlier dates give negative numbers. Nothing for an invalid date.
std::optional<int> DayNumber(int year, int month, int day);

// Converts a date-time text into a day number since 30 December 1899 with the time of day as
// the fraction. The date is read in the order and with the separator of the format: day and
// month of one or two digits, the year of exactly four (two-digit years are refused: they cannot
// be told apart from a day and would silently pick a century). It may be followed by blanks and
// a time "h:mm", "h:mm:ss" or "h:mm:ss,fff" (hour 0 ... 23, minutes and seconds 0 ... 59, one or
// two digits each, any number of fraction digits after the decimal comma). A time alone is on
// day 0. Blanks around the text are allowed; anything else fails. Days before day 0 are plain
// negative numbers plus the time fraction (the number line stays continuous for the chart).
bool DateTimeToDays(const DateFormatState& format, std::string_view text, double& days);
bool DateTimeToDays(const DateFormatState& format, QStringView text, double& days);
inline std::optional<double> DateTimeToDays(const DateFormatState& format, std::string_view text);
inline std::optional<double> DateTimeToDays(const DateFormatState& format, QStringView text);

// NormalizeTimeText followed by DateTimeToDays, without building the rewritten text.
bool ParseDateTimeValue(const DateFormatState& format, std::string_view field, double& days);
bool ParseDateTimeValue(const DateFormatState& format, QStringView field, double& days);
inline std::optional<double> ParseDateTimeValue(const DateFormatState& format,
                                                std::string_view field);
inline std::optional<double> ParseDateTimeValue(const DateFormatState& format, QStringView field);

// ---- Texts --------------------------------------------------------------------------------

// Every double quote removed.
std::string StripQuotes(std::string_view text);
QString StripQuotes(QStringView text);

// Reads "day.month.year time" (blanks before the day are dropped) and writes it with the
// separator of the format: "year-month-day time" for "-", "day/month/year time" for "/",
// "day.month.year time" for ".". The parts are kept as written; without a time part nothing
// follows the date. A text that does not have the form is returned unchanged.
std::string ReorderDateText(std::string_view text, const DateFormatState& format);
QString ReorderDateText(QStringView text, const DateFormatState& format);

// A day number as its date and the seconds of that day, rounded to the millisecond first.
struct DateAndSeconds {
    QDate date;
    long long seconds = 0;
};
DateAndSeconds SplitDayNumber(double days);

// A day number as the program writes date-times, in the order and with the separator of the
// data read last ("05.03.2021 14:07:09", "2021-03-05 14:07:09"): the text DateTimeToDays reads
// back to the same second.
QString DateTimeText(double days, const DateFormatState& format);

// ---- The std::optional forms, inline so that no optional crosses a call ------------------

inline std::optional<double> ParseValue(ParseContext& context, std::string_view text) {
    return value_rules_detail::Optional([&](double& v) { return ParseValue(context, text, v); });
}
inline std::optional<double> ParseValue(ParseContext& context, QStringView text) {
    return value_rules_detail::Optional([&](double& v) { return ParseValue(context, text, v); });
}
inline std::optional<double> DateTimeToDays(const DateFormatState& format, std::string_view text) {
    return value_rules_detail::Optional([&](double& d) { return DateTimeToDays(format, text, d); });
}
inline std::optional<double> DateTimeToDays(const DateFormatState& format, QStringView text) {
    return value_rules_detail::Optional([&](double& d) { return DateTimeToDays(format, text, d); });
}
inline std::optional<double> ParseDateTimeValue(const DateFormatState& format,
                                                std::string_view field) {
    return value_rules_detail::Optional(
        [&](double& d) { return ParseDateTimeValue(format, field, d); });
}
inline std::optional<double> ParseDateTimeValue(const DateFormatState& format, QStringView field) {
    return value_rules_detail::Optional(
        [&](double& d) { return ParseDateTimeValue(format, field, d); });
}

}  // namespace plotwise
