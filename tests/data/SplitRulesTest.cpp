/*
 * Checks how a data line is cut into fields: separator detection from the file name, the manual
 * setting and the line, SplitLine's handling of quotes, empty fields and the field cap, and file
 * classing by extension. Split16 and Split8 run the same two steps, DetectSeparator then
 * SplitLine, on the UTF-16 text and on its UTF-8 bytes, so most checks demand that both paths
 * agree. The random test instead calls SplitLine with a fixed separator, so each rule runs
 * whatever the line holds.
 */
#include "data/SplitRules.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <cstdint>
#include <string>

namespace plotwise {
namespace {

// One table row: fileName, manual and manualText feed MakeSplitSettings, separator and fields are
// the expected results, and name only labels failures.
struct SplitCase {
    const char* name;
    const char16_t* fileName;
    bool manual;
    const char16_t* manualText;
    const char16_t* line;
    SeparatorKind separator;
    QStringList fields;
};

// sep is written even when the list comes back empty, so a None detection stays visible to the
// caller. Each view is turned into a QString before f, which holds the views, goes out of scope.
QStringList Split16(const QString& line, const SplitSettings& s, SeparatorKind& sep) {
    Fields16 f;
    sep = DetectSeparator(View16(line), s);
    QStringList out;
    if (sep == SeparatorKind::None) return out;
    SplitLine(View16(line), sep, s, f);
    for (auto v : f.items)
        out << ToQString(v);
    return out;
}

QStringList Split8(const QString& line, const SplitSettings& s, SeparatorKind& sep) {
    // bytes owns the UTF-8 copy that view and every field point into, so it must outlive them.
    QByteArray bytes = line.toUtf8();
    std::string_view view(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    Fields8 f;
    sep = DetectSeparator(view, s);
    QStringList out;
    if (sep == SeparatorKind::None) return out;
    SplitLine(view, sep, s, f);
    for (auto v : f.items)
        out << QString::fromUtf8(v.data(), static_cast<qsizetype>(v.size()));
    return out;
}

TEST(SplitRules, SeparatorDetectionAndSplitTable) {
    using K = SeparatorKind;
    // Rows to note: single spaces alone detect nothing, while runs of two or more give TwoSpaces
    // with no fields from the outer blanks; tabs keep empty fields, even a trailing one; a manual
    // separator stops tabs counting and keeps quotes; and '.csv' marks a CSV name when it opens
    // the last part's extension, as in teplota.csv_cut, but not on a folder.
    const SplitCase cases[] = {
        {"semicolon", u"a.txt", false, u"", u"1;2,5;3", K::Semicolon, {"1", "2,5", "3"}},
        {"comma never found in txt", u"a.txt", false, u"", u"1,2,3", K::None, {}},
        {"tab beats semicolon", u"a.txt", false, u"", u"a\tb;c", K::Tab, {"a", "b;c"}},
        {"empty tab fields stay", u"a.txt", false, u"", u"1\t\t3\t", K::Tab, {"1", "", "3", ""}},
        {"space rule", u"a.txt", false, u"", u"  1   2  3 ", K::TwoSpaces, {"1", "2", "3"}},
        {"single spaces only", u"a.txt", false, u"", u"1 2", K::None, {}},
        {"semicolon keeps quotes of last field",
         u"a.txt",
         false,
         u"",
         u"\"a\";\"b\"",
         K::Semicolon,
         {"a", "\"b\""}},
        {"semicolon trailing empty field",
         u"a.txt",
         false,
         u"",
         u"1;2;",
         K::Semicolon,
         {"1", "2", ""}},
        {"manual bar", u"a.txt", true, u"|", u"1|2", K::Manual, {"1", "2"}},
        {"manual ignores tabs", u"a.txt", true, u"|", u"1\t2", K::None, {}},
        {"manual keeps quotes", u"a.txt", true, u"|", u"\"1\"|2", K::Manual, {"\"1\"", "2"}},
        {"manual with tab", u"a.txt", true, u";\t", u"1;\t2;\t3", K::Manual, {"1", "2", "3"}},
        // A separator right after a closing quote ends the quoted field: three fields.
        {"csv quoted middle field",
         u"a.csv",
         false,
         u"",
         u"1;\"x y\";3",
         K::Semicolon,
         {"1", "x y", "3"}},
        {"csv quoted header",
         u"b.CSV",
         false,
         u"",
         u"\"Čas\";\"Teplota\"",
         K::Semicolon,
         {"Čas", "\"Teplota\""}},
        // Plain comma-separated CSV splits at commas.
        {"csv commas", u"data.csv", false, u"", u"time,value", K::Comma, {"time", "value"}},
        {"csv aligned with spaces",
         u"data_x.csv",
         false,
         u"",
         u"  1.5    10   100",
         K::TwoSpaces,
         {"1.5", "10", "100"}},
        {"csv comma decimal point", u"data.csv", false, u"", u"0,1.5", K::Comma, {"0", "1.5"}},
        {"csv semicolon wins over comma",
         u"data.csv",
         false,
         u"",
         u"1,5;2,5",
         K::Semicolon,
         {"1,5", "2,5"}},
        {"csv quoted comma", u"d.csv", false, u"", u"1,\"a,b\",3", K::Comma, {"1", "a,b", "3"}},
        {"derived csv name", u"teplota.csv_cut", false, u"", u"1,2", K::Comma, {"1", "2"}},
        {"csv folder is not csv", u"/x.csv/a.txt", false, u"", u"1,2", K::None, {}},
    };
    for (const SplitCase& c : cases) {
        SCOPED_TRACE(c.name);
        SplitSettings s = MakeSplitSettings(QString::fromUtf16(c.fileName), c.manual,
                                            QString::fromUtf16(c.manualText));
        SeparatorKind sep16, sep8;
        QStringList f16 = Split16(QString::fromUtf16(c.line), s, sep16);
        QStringList f8 = Split8(QString::fromUtf16(c.line), s, sep8);
        EXPECT_EQ(sep16, c.separator);
        EXPECT_EQ(f16, c.fields);
        // The byte path splits exactly as the text path.
        EXPECT_EQ(sep8, sep16);
        EXPECT_EQ(f8, f16);
    }
}

TEST(SplitRules, CsvRuleFollowsTheLiteralSteps) {
    // CSV rules without a manual separator; Split16 still detects the separator itself, a
    // semicolon for each line below.
    SplitSettings s = MakeSplitSettings(QStringLiteral("a.csv"), false, {});
    SeparatorKind sep;
    // Text before the opening quote belongs to the field; a quoted last field keeps its quotes.
    EXPECT_EQ(Split16(QStringLiteral("ab\"cd\";x"), s, sep), (QStringList{"abcd", "x"}));
    EXPECT_EQ(Split16(QStringLiteral("1;\"x\""), s, sep), (QStringList{"1", "\"x\""}));
    // A closing quote that never comes: the rest of the line is the field.
    EXPECT_EQ(Split16(QStringLiteral("1;\"open;2"), s, sep), (QStringList{"1", "open;2", ""}));
    // Empty fields between separators stay.
    EXPECT_EQ(Split16(QStringLiteral("1;;3"), s, sep), (QStringList{"1", "", "3"}));
}

// Lines of bytes are cut 16 bytes at a time; lines of UTF-16 text one character at a time. Both
// must give the same fields: random lines of separators, quotes, blanks and digits, long enough
// to cross several 16-byte steps, under the tab, semicolon and CSV rules.
TEST(SplitRules, ByteLinesAreCutAsTextLinesAre) {
    // The first six characters hold no quote, blank or letter, so with picks modulo 6 only lines
    // with n % 4 == 0 can contain '"', ' ' or 'a'.
    const char alphabet[] = {'1', '2', '.', ',', ';', '\t', '"', ' ', 'a'};
    // A fixed start state builds the same lines on every run, so a printed failing line can be
    // replayed.
    std::uint32_t state = 99;
    // Each rule hands SplitLine its separator directly, skipping DetectSeparator, so the CSV rule
    // runs with both semicolons and commas.
    struct Rule {
        const char* fileName;
        SeparatorKind separator;
    } rules[] = {{"a.txt", SeparatorKind::Tab},
                 {"a.txt", SeparatorKind::Semicolon},
                 {"a.csv", SeparatorKind::Semicolon},
                 {"a.csv", SeparatorKind::Comma}};
    for (const Rule& rule : rules) {
        const SplitSettings s = MakeSplitSettings(QString::fromLatin1(rule.fileName), false, {});
        for (int n = 0; n < 3000; ++n) {
            std::string line;
            // Lengths run 0 to 89: the empty line is covered and the longest lines reach the sixth
            // 16-byte step.
            const int length = n % 90;
            for (int i = 0; i < length; ++i) {
                state = state * 1103515245u + 12345u;
                // Quotes now and then only, so most lines take the quick way.
                const std::uint32_t pick = (state >> 16) % (n % 4 == 0 ? 9 : 6);
                line += alphabet[pick];
            }
            Fields8 bytes;
            SplitLine(std::string_view(line), rule.separator, s, bytes);
            // Each alphabet character is ASCII, so Latin-1 maps byte i to character i and the
            // fields of both results line up.
            const QString text =
                QString::fromLatin1(line.data(), static_cast<qsizetype>(line.size()));
            Fields16 wide;
            SplitLine(View16(text), rule.separator, s, wide);
            ASSERT_EQ(bytes.size(), wide.size()) << rule.fileName << " [" << line << "]";
            for (std::size_t i = 0; i < bytes.size(); ++i) {
                ASSERT_EQ(
                    QString::fromLatin1(bytes[i].data(), static_cast<qsizetype>(bytes[i].size())),
                    ToQString(wide[i]))
                    << rule.fileName << " [" << line << "] field " << i;
            }
        }
    }
}

// 300 numbers, each closed by ';', would give 301 fields counting the trailing empty one; the list
// stops at kMaxFields and ends with "255", so kMaxFields is 255 and the extra fields are dropped,
// not joined into the last.
TEST(SplitRules, AtMost255Fields) {
    QString line;
    for (int i = 1; i <= 300; ++i)
        line += QString::number(i) + u';';
    SplitSettings s;
    SeparatorKind sep;
    QStringList f = Split16(line, s, sep);
    ASSERT_EQ(f.size(), kMaxFields);
    EXPECT_EQ(f.first(), "1");
    EXPECT_EQ(f.last(), "255");
    EXPECT_EQ(Split8(line, s, sep), f);
    QString tabs = line;
    tabs.replace(u';', u'\t');
    EXPECT_EQ(Split16(tabs, s, sep).size(), kMaxFields);
    EXPECT_EQ(Split8(tabs, s, sep), Split16(tabs, s, sep));
    QString spaces = line;
    // Each ';' becomes two spaces, so the line is split by runs of spaces and the cap must hold
    // there too.
    spaces.replace(QStringLiteral(";"), QStringLiteral("  "));
    EXPECT_EQ(Split16(spaces, s, sep).size(), kMaxFields);
}

// 200 quoted fields, each closed by ';' so every one is stripped, plus the unquoted "end" make
// 201; f[0] is read only after all the stripping, so a buffer that had moved would show.
TEST(SplitRules, FieldsStayValidAfterQuoteRemoval) {
    // Many quoted fields: the stripped texts live in the scratch buffer, which must not move.
    QString line;
    for (int i = 0; i < 200; ++i)
        line += QStringLiteral("\"f%1\";").arg(i);
    line += QStringLiteral("end");
    SplitSettings s;
    SeparatorKind sep;
    QStringList f = Split16(line, s, sep);
    ASSERT_EQ(f.size(), 201);
    EXPECT_EQ(f[0], "f0");
    EXPECT_EQ(f[199], "f199");
    EXPECT_EQ(f[200], "end");
}

// Extensions are compared in any letter case on the last path part only, so a folder named like a
// data file does not count, and text after '.csv' still leaves a CSV name.
TEST(SplitRules, FileKindsByExtension) {
    EXPECT_TRUE(IsCsvFileName(QStringLiteral("/data/Mereni.CSV")));
    EXPECT_TRUE(IsCsvFileName(QStringLiteral("teplota.csv_sep1")));
    EXPECT_FALSE(IsCsvFileName(QStringLiteral("/csvdata/a.txt")));
    EXPECT_FALSE(IsCsvFileName(QStringLiteral("/data.csv/a.txt")));
    EXPECT_TRUE(IsSpreadsheetFileName(QStringLiteral("REPORT.XLSX")));
    EXPECT_TRUE(IsSpreadsheetFileName(QStringLiteral("a.xls")));
    EXPECT_TRUE(IsSpreadsheetFileName(QStringLiteral("a.xlsm")));
    EXPECT_TRUE(IsSpreadsheetFileName(QStringLiteral("a.ods")));
    EXPECT_FALSE(IsSpreadsheetFileName(QStringLiteral("C:/xlsdata/a.txt")));
    EXPECT_FALSE(IsSpreadsheetFileName(QStringLiteral("/home/u/xls/data.txt")));
}

// A field is data once any character falls outside an allowed set of letters, some accented
// letters, blanks and punctuation such as brackets, '<' and '?'; digits, ':' and '°' lie outside
// it, and an empty or all-blank field is not data.
TEST(SplitRules, LooksLikeData) {
    struct Case {
        const char16_t* field;
        bool data;
    } cases[] = {
        {u"Teplota", false},    {u"s", false},    {u"Čas", true},  // Č is outside the set
        {u"°C", true},          {u"21,5", true},  {u"", false},      {u"   ", false},
        {u"napětí (V)", false}, {u"[ms]", false}, {u"<x>?", false},  {u"hPa", false},
        {u"ch1", true},         {u"12:30", true}, {u"a b c", false}, {u"Ú", true},
        {u"žluťoučký", true},  // ť is not in the letter set
        {u"žlutá", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.field).toStdString());
        EXPECT_EQ(LooksLikeData(QString::fromUtf16(c.field)), c.data);
    }
}

}  // namespace
}  // namespace plotwise
