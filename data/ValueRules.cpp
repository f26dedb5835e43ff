/*
 * Turns field texts into numbers and day numbers, decides the decimal mark and date format in a
 * caller-owned ParseContext, and writes day numbers back as text. Each rule is one template over
 * the character type, and the std::string_view and QStringView overloads at the end call the same
 * template. NoteMark records the decimal mark only while it is still empty. CheckDateTime
 * classifies an X field and can set the context's date format. PlanTimeEdit describes the time
 * rewrite as a kept length plus one comma position, which NormalizeTimeString applies to a copy
 * and ParseDateTimeField hands straight to DateTimeReader without copying.
 */
#include "data/ValueRules.h"

#include "base/NumberGrammar.h"
#include "base/NumberText.h"
#include "data/SplitRules.h"

#include <cmath>
#include <cstdint>
#include <type_traits>

namespace plotwise {
namespace {

using number_grammar::IsBlank;
using number_grammar::IsDigit;
using number_grammar::ParseNumberText;

template <class CharT>
using View = std::basic_string_view<CharT>;

// The npos of every basic_string_view is std::size_t(-1), so this one sentinel means "no position"
// for both character types.
constexpr std::size_t kNone = std::string_view::npos;

template <class CharT>
constexpr CharT Upper(CharT c) {
    // Only ASCII a to z change, so the missing-value test matches "null" or "NaN" but leaves every
    // other character as it is.
    return (c >= CharT('a') && c <= CharT('z')) ? CharT(c - ('a' - 'A')) : c;
}

// ---- Numbers --------------------------------------------------------------------------------

template <class CharT>
[[gnu::always_inline]] inline void NoteMark(ParseContext& context, View<CharT> text) {
    // After ParseContext::BeginRead the first text noted decides the mark for the rest of the
    // read. Any text without a dot decides Comma, so a first value "12" sets Comma even if later
    // values are "1.5".
    if (context.decimalMark != DecimalMark::Empty) return;
    context.decimalMark =
        text.find(CharT('.')) != View<CharT>::npos ? DecimalMark::Point : DecimalMark::Comma;
}

template <class CharT>
std::basic_string<CharT> NormalizeDecimalText(ParseContext& context, View<CharT> text) {
    // The mark is noted from the text before the rewrite, so "1.5" still records Point although
    // the result reads "1,5".
    NoteMark(context, text);
    std::basic_string<CharT> out(text);
    auto dot = out.find(CharT('.'));
    if (dot != std::basic_string<CharT>::npos) out[dot] = CharT(',');
    return out;
}

template <class CharT>
bool MatchesUpper(View<CharT> text, std::size_t at, std::string_view word) {
    // Callers pass at < text.size(), so this subtraction cannot wrap, and the loop below never
    // reads past the end.
    if (text.size() - at < word.size()) return false;
    for (std::size_t k = 0; k < word.size(); ++k) {
        if (Upper(text[at + k]) != CharT(word[k])) return false;
    }
    return true;
}

template <class CharT>
bool IsMissing(View<CharT> text) {
    if (text.empty()) return true;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Every "N" anywhere is tried as a start, so "xNaN1" counts as missing while "N/A" does
        // not.
        if (Upper(text[i]) != CharT('N')) continue;
        if (MatchesUpper(text, i, "NULL") || MatchesUpper(text, i, "NAN")) return true;
    }
    return false;
}

// ---- Date-times -----------------------------------------------------------------------------

template <class CharT>
DateTimeCheck CheckDateTime(ParseContext& context, View<CharT> field) {
    int dots = 0, dashes = 0, slashes = 0;
    bool hasE = false;
    std::size_t firstColon = kNone, firstSlash = kNone;
    for (std::size_t i = 0; i < field.size(); ++i) {
        switch (field[i]) {
            case CharT('.'):
                ++dots;
                break;
            case CharT('-'):
                ++dashes;
                break;
            case CharT('/'):
                if (firstSlash == kNone) firstSlash = i;
                ++slashes;
                break;
            case CharT(':'):
                if (firstColon == kNone) firstColon = i;
                break;
            case CharT('e'):
            case CharT('E'):
                hasE = true;
                break;
            default:
                break;
        }
    }
    DateTimeCheck check;
    check.dateFormat = context.dateFormat;
    // Examples: "1.5e3" has an E and "3.14" has only one dot, so both return with isDateTime false
    // and the context untouched. "12.03.2024" (two dots) and "10:15" (a colon) go on.
    if (hasE || !(firstColon != kNone || dots > 1 || dashes > 1)) return check;
    // Only the one or two digits right before the first colon count as the hour. "125:00" reads 25
    // and is out of range, while "x:30" has no digit there and passes.
    if (firstColon != kNone && firstColon > 0 && IsDigit(field[firstColon - 1])) {
        int hour = field[firstColon - 1] - CharT('0');
        if (firstColon > 1 && IsDigit(field[firstColon - 2])) {
            hour += 10 * (field[firstColon - 2] - CharT('0'));
        }
        if (hour >= 24) {
            check.hourOutOfRange = true;
            return check;
        }
    }
    check.isDateTime = true;
    // The later rules override the earlier ones.
    std::optional<DateFormatState> format;
    if (dots > 1) format = DateFormatState{DateOrder::DayMonthYear, '.'};
    // Example: "2024/03/12" has its first slash at index 4 and gets year-month-day, while
    // "12/03/2024" (slash at 2) gets day-month-year. "10:15" sets no format, so setsDateFormat
    // stays false.
    if (dashes > 0) format = DateFormatState{DateOrder::YearMonthDay, '-'};
    if (slashes > 0) {
        format = DateFormatState{
            firstSlash == 4 ? DateOrder::YearMonthDay : DateOrder::DayMonthYear, '/'};
    }
    if (format) {
        // The format is stored in the shared context, so later fields of the same read are parsed
        // and shown with it.
        context.dateFormat = *format;
        check.setsDateFormat = true;
        check.dateFormat = *format;
    }
    return check;
}

// NormalizeTimeText as an edit of the text: keep the first `length` characters and read the
// character at `commaAt` (a ".") as ",".
struct TimeEdit {
    // Number of leading characters kept; the whole text unless there are three colons.
    std::size_t length = 0;
    // Index inside the kept text; it is only set when nothing is cut, so it always lies within the
    // kept length.
    std::size_t commaAt = kNone;
};

template <class CharT>
TimeEdit PlanTimeEdit(View<CharT> text) {
    int colons = 0;
    std::size_t lastColon = kNone;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == CharT(':')) {
            ++colons;
            lastColon = i;
        }
    }
    TimeEdit edit{text.size(), kNone};
    // Example: "10:15:30:07" has colons at 2, 5 and 8, so the length becomes 8 and "10:15:30"
    // remains.
    if (colons == 3) {
        edit.length = lastColon;
    } else if (colons == 2) {
        // The search starts after the last colon, so the dots of "12.03.2024 10:15:30.25" are
        // skipped and only the seconds dot is found. Other colon counts (0, 1, 4 or more) leave
        // the text whole.
        edit.commaAt = text.find(CharT('.'), lastColon + 1);
    }
    return edit;
}

template <class CharT>
std::basic_string<CharT> NormalizeTimeString(View<CharT> text) {
    TimeEdit edit = PlanTimeEdit(text);
    std::basic_string<CharT> out(text.substr(0, edit.length));
    if (edit.commaAt != kNone) out[edit.commaAt] = CharT(',');
    return out;
}

constexpr bool IsLeapYear(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

constexpr int DaysInMonth(int y, int m) {
    constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // m must be 1 to 12 or kDays is read out of range; DayNumber checks the month before calling
    // this.
    return m == 2 && IsLeapYear(y) ? 29 : kDays[m - 1];
}

// Days since 1 January 1970 of a proleptic Gregorian date.
constexpr int DaysFromCivil(int y, int m, int d) {
    // The year is taken to start in March, so a leap day falls at the end of it. era counts
    // 400-year cycles of 146097 days, doy counts days from 1 March, and 719468 shifts the result
    // so that 1970-01-01 gives 0.
    y -= m <= 2;
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - era * 400;
    const int doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// Evaluates to -25569, so DayNumber(1970, 1, 1) is 25569 and 30 December 1899 is day 0.
constexpr int kDayZero = DaysFromCivil(1899, 12, 30);

// Performs no range check; DayNumber is the checked entry.
constexpr int DayNumberUnchecked(int y, int m, int d) {
    return DaysFromCivil(y, m, d) - kDayZero;
}

// Reads a date-time text from left to right. The character at commaAt reads as ",".
template <class CharT>
class DateTimeReader {
public:
    // Trailing blanks are cut from end_ and leading ones skipped, so the read covers only the
    // trimmed text. end_ is declared after text_, so its initialiser sees the stored view.
    DateTimeReader(View<CharT> text, std::size_t commaAt) : text_(text), commaAt_(commaAt) {
        while (end_ > 0 && IsBlank(text_[end_ - 1]))
            --end_;
        SkipBlanks();
    }

    std::optional<double> Read(const DateFormatState& format) {
        if (AtEnd()) return std::nullopt;
        // Only the first word is tested, so "12.03.2024 10:15" takes the date path and "10:15"
        // alone becomes a fraction of day 0.
        if (FirstWordHasColon()) return ReadTime();
        int y = 0, m = 0, d = 0;
        const char sep = format.separator;
        // Number reads at most its maximum digits, so a day "123" stops after "12" and Take(sep)
        // fails on the "3". A two-digit year fails the four-digit minimum.
        bool ok =
            format.order == DateOrder::DayMonthYear
                ? Number(1, 2, d) && Take(sep) && Number(1, 2, m) && Take(sep) && Number(4, 4, y)
                : Number(4, 4, y) && Take(sep) && Number(1, 2, m) && Take(sep) && Number(1, 2, d);
        if (!ok) return std::nullopt;
        // DayNumber rejects impossible dates such as 31.02.2021 and years outside 1 to 9999.
        auto day = DayNumber(y, m, d);
        if (!day) return std::nullopt;
        if (AtEnd()) return static_cast<double>(*day);
        // The date must be followed by a blank, so "12.03.2024T10:00" fails.
        if (!IsBlank(Peek())) return std::nullopt;
        SkipBlanks();
        auto time = ReadTime();
        if (!time) return std::nullopt;
        // Example: "05.03.2021 12:00" gives 44260 + 0.5 = 44260.5.
        return *day + *time;
    }

private:
    bool AtEnd() const { return pos_ >= end_; }
    // Substituting "," here lets "30.25" read as seconds with a fraction without changing the
    // text.
    CharT Peek() const { return pos_ == commaAt_ ? CharT(',') : text_[pos_]; }
    void SkipBlanks() {
        while (!AtEnd() && IsBlank(text_[pos_]))
            ++pos_;
    }
    bool Take(char c) {
        if (AtEnd() || Peek() != CharT(c)) return false;
        ++pos_;
        return true;
    }
    // On failure pos_ may already have moved; every caller gives up the whole read then, so this
    // does no harm.
    bool Number(int minDigits, int maxDigits, int& value) {
        int count = 0;
        value = 0;
        while (count < maxDigits && !AtEnd() && IsDigit(Peek())) {
            value = value * 10 + (Peek() - CharT('0'));
            ++pos_, ++count;
        }
        return count >= minDigits;
    }
    bool FirstWordHasColon() const {
        for (std::size_t i = pos_; i < end_ && !IsBlank(text_[i]); ++i) {
            if (text_[i] == CharT(':')) return true;
        }
        return false;
    }
    // The time of day as a fraction of a day; the text must end with it.
    std::optional<double> ReadTime() {
        int h = 0, m = 0, s = 0;
        if (!Number(1, 2, h) || !Take(':') || !Number(1, 2, m)) return std::nullopt;
        double fraction = 0;
        if (Take(':')) {
            if (!Number(1, 2, s)) return std::nullopt;
            // Only a comma starts the fraction. A "." reads as one only at commaAt, so
            // DateTimeToDays (which passes kNone) refuses "10:15:30.25".
            if (Take(',')) {
                // Nine digits reach below the resolution of a day number; the rest are read
                // and dropped.
                std::int64_t digits = 0, scale = 1;
                int count = 0;
                while (!AtEnd() && IsDigit(Peek())) {
                    if (count < 9) {
                        digits = digits * 10 + (Peek() - CharT('0'));
                        scale *= 10;
                    }
                    ++pos_, ++count;
                }
                if (count == 0) return std::nullopt;
                // Example: "30,25" gives digits 25 and scale 100, a fraction of 0.25.
                fraction = static_cast<double>(digits) / static_cast<double>(scale);
            }
        }
        // Example: "10:15:30,25" gives (36000 + 900 + 30 + 0.25) / 86400, about 0.42744.
        if (!AtEnd() || h > 23 || m > 59 || s > 59) return std::nullopt;
        return (h * 3600 + m * 60 + s + fraction) / 86400.0;
    }

    View<CharT> text_;
    std::size_t commaAt_;
    std::size_t pos_ = 0;
    std::size_t end_ = text_.size();
};

template <class CharT>
bool ReadDateTime(const DateFormatState& format, View<CharT> text, std::size_t commaAt,
                  double& days) {
    auto value = DateTimeReader<CharT>(text, commaAt).Read(format);
    if (!value) return false;
    days = *value;
    return true;
}

template <class CharT>
bool ParseDateTimeField(const DateFormatState& format, View<CharT> field, double& days) {
    TimeEdit edit = PlanTimeEdit(field);
    // The edit's comma position lies inside the kept prefix, so the reader needs no copy of the
    // text.
    return ReadDateTime(format, field.substr(0, edit.length), edit.commaAt, days);
}

// ---- Texts ----------------------------------------------------------------------------------

template <class CharT>
std::basic_string<CharT> WithoutQuotes(View<CharT> text) {
    std::basic_string<CharT> out;
    out.reserve(text.size());
    for (CharT c : text) {
        if (c != CharT('"')) out.push_back(c);
    }
    return out;
}

template <class CharT>
std::basic_string<CharT> Reorder(View<CharT> text, const DateFormatState& format) {
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    auto digitRun = [&](View<CharT>& part) {
        std::size_t start = i;
        while (i < text.size() && IsDigit(text[i]))
            ++i;
        part = text.substr(start, i - start);
        return !part.empty();
    };
    auto take = [&](CharT c) {
        if (i >= text.size() || text[i] != c) return false;
        ++i;
        return true;
    };
    View<CharT> day, month, year, time;
    bool hasTime = false;
    bool ok =
        digitRun(day) && take(CharT('.')) && digitRun(month) && take(CharT('.')) && digitRun(year);
    if (ok && i < text.size()) {
        // After the year only one space may follow; the time after it is copied as written and is
        // not checked.
        ok = take(CharT(' '));
        hasTime = true;
        time = text.substr(i);
    }
    // The unchanged result keeps its leading blanks too.
    if (!ok) return std::basic_string<CharT>(text);

    const CharT sep = CharT(format.separator);
    std::basic_string<CharT> out;
    out.reserve(text.size());
    // The order follows the separator alone. Example: "12.03.2024 10:15" with "-" gives
    // "2024-03-12 10:15", and with "/" gives "12/03/2024 10:15".
    const bool yearFirst = format.separator == '-';
    out.append(yearFirst ? year : day);
    out.push_back(sep);
    out.append(month);
    out.push_back(sep);
    out.append(yearFirst ? day : year);
    if (hasTime) {
        out.push_back(CharT(' '));
        out.append(time);
    }
    return out;
}

}  // namespace

QString DecimalMarkText(DecimalMark mark) {
    switch (mark) {
        case DecimalMark::Point:
            return QStringLiteral(".");
        case DecimalMark::Comma:
            return QStringLiteral(",");
        case DecimalMark::Empty:
            break;
    }
    // An Empty mark gives an empty QString.
    return QString();
}

void ApplyDateDisplayStyle(DateFormatState& state, int style) {
    if (style >= 0 && style <= 4) {
        state = {DateOrder::DayMonthYear, '.'};
    } else if (style == 5) {
        state = {DateOrder::YearMonthDay, '-'};
    } else if (style >= 7 && style <= 9) {
        state = {DateOrder::DayMonthYear, '/'};
    }
}

void NoteDecimalMark(ParseContext& context, std::string_view text) {
    NoteMark(context, text);
}
void NoteDecimalMark(ParseContext& context, QStringView text) {
    NoteMark(context, View16(text));
}

std::string NormalizeDecimal(ParseContext& context, std::string_view text) {
    return NormalizeDecimalText(context, text);
}
QString NormalizeDecimal(ParseContext& context, QStringView text) {
    return ToQString(NormalizeDecimalText(context, View16(text)));
}

bool ParseValue(ParseContext& context, std::string_view text, double& value) {
    // The mark is noted even when the text then fails to convert.
    NoteMark(context, text);
    return ParseNumberText(text, true, value);
}
bool ParseValueIfNumber(ParseContext& context, std::string_view text, double& value) {
    if (!ParseNumberText(text, true, value)) return false;
    // Noting after success means a time such as "10:15", which has no dot, cannot decide Comma.
    NoteMark(context, text);
    return true;
}
bool ParseValue(ParseContext& context, QStringView text, double& value) {
    auto view = View16(text);
    NoteMark(context, view);
    return ParseNumberText(view, true, value);
}

bool IsMissingValue(std::string_view text) {
    return IsMissing(text);
}
bool IsMissingValue(QStringView text) {
    return IsMissing(View16(text));
}

DateTimeCheck IsDateTimeValue(ParseContext& context, std::string_view field) {
    return CheckDateTime(context, field);
}
DateTimeCheck IsDateTimeValue(ParseContext& context, QStringView field) {
    return CheckDateTime(context, View16(field));
}

std::string NormalizeTimeText(std::string_view text) {
    return NormalizeTimeString(text);
}
QString NormalizeTimeText(QStringView text) {
    return ToQString(NormalizeTimeString(View16(text)));
}

std::optional<int> DayNumber(int year, int month, int day) {
    // The month is checked first, so DaysInMonth never indexes outside its table.
    if (year < 1 || year > 9999 || month < 1 || month > 12) return std::nullopt;
    if (day < 1 || day > DaysInMonth(year, month)) return std::nullopt;
    return DayNumberUnchecked(year, month, day);
}

bool DateTimeToDays(const DateFormatState& format, std::string_view text, double& days) {
    // kNone means no dot rewrite: the text must already use a comma in the seconds.
    return ReadDateTime(format, text, kNone, days);
}
bool DateTimeToDays(const DateFormatState& format, QStringView text, double& days) {
    return ReadDateTime(format, View16(text), kNone, days);
}

bool ParseDateTimeValue(const DateFormatState& format, std::string_view field, double& days) {
    return ParseDateTimeField(format, field, days);
}
bool ParseDateTimeValue(const DateFormatState& format, QStringView field, double& days) {
    return ParseDateTimeField(format, View16(field), days);
}

std::string StripQuotes(std::string_view text) {
    return WithoutQuotes(text);
}
QString StripQuotes(QStringView text) {
    return ToQString(WithoutQuotes(View16(text)));
}

std::string ReorderDateText(std::string_view text, const DateFormatState& format) {
    return Reorder(text, format);
}
QString ReorderDateText(QStringView text, const DateFormatState& format) {
    return ToQString(Reorder(View16(text), format));
}

DateAndSeconds SplitDayNumber(double days) {
    // Rounding to whole milliseconds first keeps a value just below a second, such as x.9999999,
    // from showing one second too few.
    const auto ms = static_cast<long long>(std::llround(days * 86400000.0));
    long long day = ms / 86400000;
    long long rest = ms % 86400000;
    // Integer division truncates toward zero. Example: -0.25 gives -21600000 ms, so day 0 and rest
    // -21600000; the fix-up gives day -1 and rest 64800000, which is 29 December 1899 18:00:00.
    if (rest < 0) {
        rest += 86400000;
        --day;
    }
    return {QDate(1899, 12, 30).addDays(day), rest / 1000};
}

QString DateTimeText(double days, const DateFormatState& format) {
    // Infinite, NaN and very distant values are written as plain numbers, so the millisecond
    // product below stays well inside long long.
    if (!std::isfinite(days) || std::abs(days) > 3.0e6) return FloatToStr(days);
    const auto [date, seconds] = SplitDayNumber(days);
    const QChar sep = QLatin1Char(format.separator);
    auto two = [](long long v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
    const QString d =
        format.order == DateOrder::YearMonthDay
            ? QString::number(date.year()) + sep + two(date.month()) + sep + two(date.day())
            : two(date.day()) + sep + two(date.month()) + sep + QString::number(date.year());
    // The time is always written, including "00:00:00" at midnight. The year is not padded, so
    // year 5 appears as "5".
    return d + u' ' + two(seconds / 3600) + u':' + two(seconds / 60 % 60) + u':' +
           two(seconds % 60);
}

}  // namespace plotwise
