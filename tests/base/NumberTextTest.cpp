/*
 * Tests the conversions between numbers and text that use the decimal comma. FloatToStr writes a
 * double in a general form with 15 significant digits, switching to exponent notation outside a
 * fixed range. FormatFixed pads to a width with a fixed number of decimals and must match printf.
 * StrToFloat and StrToInt throw ConversionError with a fixed message, and TryStrToFloat and
 * TryStrToInt return nullopt for the same texts. What FloatToStr writes must read back through
 * TryStrToFloat.
 */
#include "base/ConversionError.h"

#include "base/NumberText.h"

#include <gtest/gtest.h>

#include <QString>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>

namespace plotwise {
namespace {

// The exponent form uses an upper-case E and has no plus sign or leading zeros in the exponent, as
// in "1E15" and "1E-6". The mantissa keeps the decimal comma and drops trailing zeros, as in
// "2,5E20".
TEST(NumberTextGeneralForm, PlainOrExponentNotation) {
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {
        // plain from 1e-5 on ...
        {0.00001, "0,00001"},
        {0.000012345, "0,000012345"},
        {-0.00001, "-0,00001"},
        // ... exponent below it
        {0.000001, "1E-6"},
        {0.0000099999, "9,9999E-6"},
        {1.5e-7, "1,5E-7"},
        {-1.5e-7, "-1,5E-7"},
        // plain up to 15 digits before the comma ...
        {999999999999999.0, "999999999999999"},
        {-999999999999999.0, "-999999999999999"},
        {100.0, "100"},
        // ... exponent from 1e15 on, also when rounding to 15 digits reaches it
        {1e15, "1E15"},
        {999999999999999.9, "1E15"},
        {1e20, "1E20"},
        {-2.5e20, "-2,5E20"},
        {1e100, "1E100"},
        {123456789012345678.0, "1,23456789012346E17"},
        // 15 significant digits, trailing zeros dropped
        {0.1 + 0.2, "0,3"},
        {1.0 / 3.0, "0,333333333333333"},
        {2.0 / 3.0, "0,666666666666667"},
        {123.456, "123,456"},
        {-2.5, "-2,5"},
        {0.0, "0"},
        {1.0, "1"},
    };
    for (const Case& c : cases) {
        // The expected text names the failing case in the output.
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FloatToStr(c.value), QString::fromUtf8(c.text));
    }
}

TEST(NumberTextGeneralForm, ReadsBackToTheSameFifteenDigits) {
    // What the general form writes, the typed-number conversion reads; with 15 significant
    // digits the round trip keeps every value that has at most 15.
    const double values[] = {0.1,    -0.00001,      1.5e-7,           1e20, 999999999999999.0,
                             123.25, 6.02214076e23, -1.602176634e-19, 0.3};
    for (double v : values) {
        SCOPED_TRACE(v);
        auto back = TryStrToFloat(FloatToStr(v));
        // ASSERT_TRUE ends the whole test on the first text that does not read back, so an empty
        // optional is never dereferenced.
        ASSERT_TRUE(back.has_value());
        // Exact equality holds because each value has at most 15 significant digits, for example
        // 6.02214076e23 with 9.
        EXPECT_EQ(*back, v);
    }
}

TEST(NumberTextGeneralForm, EveryFiniteValueReadsBack) {
    // 15 digits of the largest doubles round up beyond the range; those texts take 17 digits.
    const double largest = std::numeric_limits<double>::max();
    // These are the extremes of the finite range: the largest double, its neighbour below, the
    // smallest subnormal and the smallest normal value.
    const double values[] = {largest,
                             -largest,
                             std::nextafter(largest, 0.0),
                             1.7976931348623e308,
                             std::numeric_limits<double>::denorm_min(),
                             std::numeric_limits<double>::min()};
    for (double v : values) {
        SCOPED_TRACE(v);
        const QString text = FloatToStr(v);
        auto back = TryStrToFloat(text);
        ASSERT_TRUE(back.has_value()) << text.toStdString();
        EXPECT_TRUE(std::isfinite(*back));
        // The tolerance scales with the value. For denorm_min, 4.9e-324 times 1e-15 underflows to
        // 0, so that case must read back exactly.
        EXPECT_NEAR(*back, v, std::abs(v) * 1e-15);
    }
    // The largest double needs all 17 digits to stay in range and read back as itself.
    EXPECT_EQ(FloatToStr(largest), QStringLiteral("1,7976931348623157E308"));
    EXPECT_EQ(*TryStrToFloat(FloatToStr(largest)), largest);
    // A value with fewer digits, still below the limit, keeps its short form and does not get the
    // 17-digit text.
    EXPECT_EQ(FloatToStr(1.7976931348623e308), QStringLiteral("1,7976931348623E308"));
}

TEST(NumberTextFixed, MatchesPrintfWithTheDecimalComma) {
    struct Format {
        int width;
        int decimals;
    };
    // Each width is a minimum: a value too wide for it is written in full, and a narrower one is
    // padded on the left with spaces.
    const Format formats[] = {{8, 3}, {10, 3}, {14, 8}};
    const double values[] = {0.0,     3.14159,  -2.5,        1.0 / 3.0,   2.0005, 0.0625,
                             -0.0004, 123456.7, 123456789.0, -98765.4321, 1e-9,   1e12};
    for (const Format& f : formats) {
        for (double v : values) {
            char expected[128];
            // The buffer has room for the longest result here: 1e12 with 8 decimals is 22
            // characters.
            std::snprintf(expected, sizeof expected, "%*.*f", f.width, f.decimals, v);
            QString expectedText = QString::fromLatin1(expected);
            expectedText.replace(u'.', u',');  // whatever the C locale used
            EXPECT_EQ(FormatFixed(v, f.width, f.decimals), expectedText)
                << "%" << f.width << "." << f.decimals << "f of " << v;
        }
    }
    // Concrete forms as they appear in readouts, statistics and fit coefficients.
    EXPECT_EQ(FormatFixed(3.14159, 8, 3), QStringLiteral("   3,142"));
    // The sign counts toward the width: "-2,500" is 6 characters, so 4 spaces pad it to 10.
    EXPECT_EQ(FormatFixed(-2.5, 10, 3), QStringLiteral("    -2,500"));
    EXPECT_EQ(FormatFixed(1.0 / 3.0, 14, 8), QStringLiteral("    0,33333333"));
    EXPECT_EQ(FormatFixed(123456789.0, 8, 3), QStringLiteral("123456789,000"));  // never cut
}

// The accepted texts allow surrounding spaces, a leading plus, either case of E, and a missing
// integer or fraction part. An exponent that underflows reads as 0.
TEST(NumberTextConversion, StrToFloatAccepts) {
    struct Case {
        const char* text;
        double value;
    };
    const Case cases[] = {
        {"1,5", 1.5},
        {" 2,5 ", 2.5},
        {"-0,25", -0.25},
        {"+3", 3.0},
        {"1E3", 1000.0},
        {"-1,5e-2", -0.015},
        {",5", 0.5},
        {"5,", 5.0},
        {"0,1", 0.1},
        {"1E-400", 0.0},
        {"1,7976931348623157E308", 1.7976931348623157e308},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(StrToFloat(QString::fromUtf8(c.text)), c.value);
        // The optional is compared with the plain double, which holds only when it has a value
        // equal to it.
        EXPECT_EQ(TryStrToFloat(QString::fromUtf8(c.text)), c.value);
    }
}

TEST(NumberTextConversion, StrToFloatRejectsWithThePlatformText) {
    // The rejected texts include a decimal point, a digit group separator, a trailing unit, an
    // incomplete exponent, inf and nan, hexadecimal, two commas or two signs, overflow to
    // infinity, and a non-ASCII digit.
    const char* const texts[] = {"",    "abc", "1.5",  "1 000", "12%", "1E",    "-",        "e5",
                                 "inf", "nan", "0x10", "1,2,3", "+-1", "1E400", "-1,0E400", "٣"};
    for (const char* t : texts) {
        const QString text = QString::fromUtf8(t);
        SCOPED_TRACE(t);
        EXPECT_EQ(TryStrToFloat(text), std::nullopt);
        try {
            StrToFloat(text);
            // This line is reached only if StrToFloat returned normally. An exception of any other
            // type escapes the catch and fails the test through gtest.
            ADD_FAILURE() << "no ConversionError";
        } catch (const ConversionError& e) {
            EXPECT_EQ(e.message(),
                      QStringLiteral("'%1' is not a valid floating point value").arg(text));
            // what() carries the same text as message().
            EXPECT_EQ(QString::fromStdString(e.what()), e.message());
        }
    }
}

TEST(NumberTextConversion, StrToIntAcceptsAndRejects) {
    struct Case {
        const char* text;
        std::optional<int> value;
    };
    // The accepted range is exactly 32-bit int, from -2147483648 to 2147483647, and leading zeros
    // are allowed. A comma, an exponent, an inner space and a non-ASCII digit are all rejected.
    const Case cases[] = {
        {"42", 42},
        {" 12 ", 12},
        {"+7", 7},
        {"-7", -7},
        {"007", 7},
        {"2147483647", std::numeric_limits<int>::max()},
        {"-2147483648", std::numeric_limits<int>::min()},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"1,5", std::nullopt},
        {"1e3", std::nullopt},
        {"1 000", std::nullopt},
        {"x", std::nullopt},
        {"٣", std::nullopt},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TryStrToInt(text), c.value);
        // For an accepted text the throwing form must give the same value, and continue skips the
        // exception check, which applies only to rejected texts.
        if (c.value) {
            EXPECT_EQ(StrToInt(text), *c.value);
            continue;
        }
        try {
            StrToInt(text);
            ADD_FAILURE() << "no ConversionError";
        } catch (const ConversionError& e) {
            EXPECT_EQ(e.message(), QStringLiteral("'%1' is not a valid integer value").arg(text));
        }
    }
}

}  // namespace
}  // namespace plotwise
