/*
 * Checks ReadNumberFields, a quick reader that pulls the wanted 1-based fields of a line as
 * doubles, against the full path of SplitLine followed by ParseValue. The quick reader may decline
 * a line by returning false. The tests require it to decline whatever it cannot settle exactly:
 * signs, spaces, exponents, missing values, a quote before a wanted field, or too many digits.
 * When it does give values, they must equal the full rules' values bit for bit. This is checked on
 * hand-picked lines and on twenty thousand random lines for each of four separator rules.
 */
#include "data/NumberFields.h"

#include "data/SplitRules.h"
#include "data/ValueRules.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace plotwise {
namespace {

// What the full rules give for the wanted fields: nothing when one of them does not convert.
std::optional<std::vector<double>> FullRules(const std::string& line, const char* fileName,
                                             SeparatorKind separator,
                                             const std::vector<int>& columns) {
    // The file name goes into the split settings; the random test uses it to switch between the
    // .txt and .csv rules.
    const SplitSettings settings = MakeSplitSettings(QString::fromLatin1(fileName), false, {});
    Fields8 fields;
    SplitLine(std::string_view(line), separator, settings, fields);
    ParseContext context;
    context.decimalMark = DecimalMark::Point;
    std::vector<double> values;
    for (int column : columns) {
        double v;
        // Columns are 1-based, so column 1 is field 0; a column past the last field makes the
        // whole result empty, just as a field that does not convert does.
        const auto at = static_cast<std::size_t>(column - 1);
        if (at >= fields.size() || !ParseValue(context, fields[at], v)) return std::nullopt;
        values.push_back(v);
    }
    return values;
}

std::optional<std::vector<double>> Quick(const std::string& line, char separator,
                                         const std::vector<int>& columns) {
    // One slot per wanted column, filled in order through data(); a false return drops the partial
    // values.
    std::vector<double> values(columns.size());
    if (!ReadNumberFields(line, separator, columns, values.data())) return std::nullopt;
    return values;
}

TEST(NumberFields, PlainNumbersAndWhatIsLeftToTheFullRules) {
    // An empty values member means the quick reader must decline the line.
    struct Case {
        const char* line;
        std::vector<int> columns;
        std::optional<std::vector<double>> values;
    } cases[] = {
        {"0.000\t0.46642\t-0.80095", {1, 2, 3}, std::vector<double>{0, 0.46642, -0.80095}},
        {"1;2,5;-3,25", {1, 2, 3}, std::vector<double>{1, 2.5, -3.25}},
        {",5;5,;-0", {1, 2, 3}, std::vector<double>{0.5, 5, -0.0}},
        {"a\tb\t7\tc", {3}, std::vector<double>{7}},
        {"1\t2\t3", {1, 3}, std::vector<double>{1, 3}},
        {"0.000000000000012345\t1", {1}, std::vector<double>{12345 / 1e18}},  // 19 digits
        {"9007199254740993\t1", {1}, std::nullopt},   // above 2^53: the full conversion rounds
        {"12345678901234567890", {1}, std::nullopt},  // 20 digits
        {"0.12345678901234567890123", {1}, std::nullopt},
        {"+1\t2", {1}, std::nullopt},
        {" 1\t2", {1}, std::nullopt},
        {"1 \t2", {1}, std::nullopt},
        {"1e3\t2", {1}, std::nullopt},
        {"1.2.3\t2", {1}, std::nullopt},
        {"-\t2", {1}, std::nullopt},
        {".\t2", {1}, std::nullopt},
        {"\t2", {1}, std::nullopt},          // empty: a missing value
        {"1\tNAN", {2}, std::nullopt},       // a missing value
        {"1\t2", {3}, std::nullopt},         // no such field
        {"1\t2\t", {3}, std::nullopt},       // an empty last field
        {"\"a;b\";2;3", {2}, std::nullopt},  // a quote before: the fields may be cut otherwise
        {"1;2;\"x\"", {2}, std::vector<double>{2}},  // a quote after the last wanted field
        {"1\t2,5", {1, 2}, std::vector<double>{1, 2.5}},
        {"1,5,2", {2}, std::vector<double>{5}},  // "," cuts before it is a decimal mark
    };
    for (const Case& c : cases) {
        // The separator is tab if the line has one, else ";" if it has one, else ",". So
        // "1;2,5;-3,25" splits on ";" and reads "2,5" as 2.5, while "1,5,2" splits on "," and
        // field 2 is "5".
        const char separator = std::string_view(c.line).find('\t') != std::string_view::npos  ? '\t'
                               : std::string_view(c.line).find(';') != std::string_view::npos ? ';'
                                                                                              : ',';
        const auto got = Quick(c.line, separator, c.columns);
        ASSERT_EQ(got.has_value(), c.values.has_value()) << c.line;
        if (!got) continue;
        for (std::size_t k = 0; k < got->size(); ++k) {
            // Comparing bit patterns tells -0.0 from 0.0, which plain == would not, so the "-0"
            // case really checks the sign.
            EXPECT_EQ(std::bit_cast<std::uint64_t>((*got)[k]),
                      std::bit_cast<std::uint64_t>((*c.values)[k]))
                << c.line << " column " << c.columns[k];
        }
    }
}

// Random lines under the tab, ";" and CSV rules: whenever the quick way gives values, they are
// bit for bit what cutting the line and converting its fields gives.
TEST(NumberFields, GiveWhatTheFullRulesGive) {
    // The first eight characters are digits, "." and ","; plain lines draw only from these, and
    // odd lines draw from all sixteen, including separators, quote, space, sign, exponent and "N".
    const char alphabet[] = {'0', '1',  '2', '5', '7', '9', '.', ',',
                             '-', '\t', ';', '"', ' ', '+', 'e', 'N'};
    struct Rule {
        const char* fileName;
        SeparatorKind separator;
        char byte;
    } rules[] = {{"a.txt", SeparatorKind::Tab, '\t'},
                 {"a.txt", SeparatorKind::Semicolon, ';'},
                 {"a.csv", SeparatorKind::Semicolon, ';'},
                 {"a.csv", SeparatorKind::Comma, ','}};
    const std::vector<std::vector<int>> columnSets = {{1}, {1, 2, 3}, {2, 4}, {1, 3, 5, 6}};
    // A fixed seed and a linear congruential step make every run build the same lines; taking bits
    // from 16 upward skips the weakly mixed low bits.
    std::uint32_t state = 7;
    const auto next = [&](std::uint32_t n) {
        state = state * 1103515245u + 12345u;
        return (state >> 16) % n;
    };
    for (const Rule& rule : rules) {
        int quick = 0;
        for (int n = 0; n < 20000; ++n) {
            std::string line;
            // Between 1 and 7 fields; a field may have length 0, which gives an empty field.
            const int fields = 1 + static_cast<int>(next(7));
            const bool odd = n % 3 == 0;  // now and then anything; otherwise plain numbers
            for (int f = 0; f < fields; ++f) {
                if (f > 0) line += rule.byte;
                const int length = static_cast<int>(next(odd ? 6 : 12));
                for (int i = 0; i < length; ++i) {
                    char c = alphabet[next(odd ? sizeof alphabet : 8)];
                    // A drawn separator byte becomes "3", so the line keeps the field count it was
                    // built with.
                    if (c == rule.byte) c = '3';
                    line += c;
                }
            }
            const std::vector<int>& columns = columnSets[next(4)];
            const auto got = Quick(line, rule.byte, columns);
            // Declining is always allowed; only lines the quick reader accepts are compared.
            if (!got) continue;
            ++quick;
            const auto full = FullRules(line, rule.fileName, rule.separator, columns);
            // Whatever the quick reader accepts, the full rules must accept too.
            ASSERT_TRUE(full.has_value()) << rule.fileName << " [" << line << "]";
            for (std::size_t k = 0; k < columns.size(); ++k) {
                ASSERT_EQ(std::bit_cast<std::uint64_t>((*got)[k]),
                          std::bit_cast<std::uint64_t>((*full)[k]))
                    << rule.fileName << " [" << line << "] column " << columns[k];
            }
        }
        // Guards against a quick reader that declines nearly everything and so passes without
        // comparing.
        EXPECT_GT(quick, 2000) << rule.fileName;  // the comparison did happen
    }
}

}  // namespace
}  // namespace plotwise
