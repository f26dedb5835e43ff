/*
 * Tests Settings, which reads and writes typed values of the catalogue keys from AllSettingKeys in
 * an IniFile. The helpers turn every key type into text, ReadTyped through Settings and
 * ParsedDefault independently of it, so values of all types compare alike. WriteTyped writes a
 * distinct value per key and returns both what the typed reader must give and what the file must
 * hold. Several tests open a second IniFile on the same path to check what was actually saved. One
 * file serves several computers, because a Settings built with a computer name appends that name
 * to the sections of suffixed keys.
 */
#include "base/Settings.h"

#include "app/AppKeys.h"
#include "app/SettingsCatalogue.h"
#include "base/IniFile.h"
#include "base/NumberText.h"
#include "calc/CalcKeys.h"
#include "data/DataKeys.h"
#include "graph/AxisKeys.h"
#include "graph/GraphKeys.h"
#include "net/NetKeys.h"

#include <gtest/gtest.h>

#include <QSet>
#include <QTemporaryDir>
#include <climits>
#include <vector>

namespace plotwise {
namespace {

using namespace Qt::StringLiterals;

// Each test gets its own temporary folder, so the settings file starts out absent and is removed
// with the fixture.
class SettingsTest : public ::testing::Test {
protected:
    QString path() const { return dir_.filePath(u"plotwise.ini"_s); }
    QTemporaryDir dir_;
};

// The numbers a catalogue key exists for: 1 … count, or 0 for a plain key.
std::vector<int> NumbersOf(const SettingKey& k) {
    // A key with count 16 gives 1 to 16. A count of 0 or less leaves the list empty, and it then
    // becomes {0}.
    std::vector<int> numbers;
    for (int n = 1; n <= k.count; ++n)
        numbers.push_back(n);
    if (numbers.empty()) numbers.push_back(0);
    return numbers;
}

std::string Describe(const SettingKey& k, int n) {
    // This is used only in failure messages, to name the place a key takes for number n.
    return std::string(k.section) + " / " + Settings::keyName(k, n).toStdString();
}

// A key's value read with its type, as text, so values of all types compare alike.
QString ReadTyped(const Settings& s, const SettingKey& k, int n) {
    // Numbers use 17 significant digits so that any difference in the double shows. Colours are
    // shown as the unsigned raw value in hex, and font styles as their set number.
    switch (k.type) {
        case SettingType::Text:
            return s.text(k, n);
        case SettingType::Integer:
            return QString::number(s.integer(k, n));
        case SettingType::Boolean:
            return s.boolean(k, n) ? u"true"_s : u"false"_s;
        case SettingType::Number:
            return QString::number(s.number(k, n), 'g', 17);
        case SettingType::Colour:
            return QString::number(s.colour(k, n), 16);
        case SettingType::FontStyle:
            return QString::number(s.fontStyle(k, n));
    }
    // This is reached only for a type value outside the listed cases.
    return {};
}

// The default of a key, parsed with its type independently of Settings' readers.
std::optional<QString> ParsedDefault(const SettingKey& k, int n) {
    // nullopt means the catalogue default does not fit the key's type, which the catalogue test
    // reports.
    const QString def = Settings::defaultText(k, n);
    switch (k.type) {
        case SettingType::Text:
            return def;
        case SettingType::Integer:
            if (auto v = TryStrToInt(def)) return QString::number(*v);
            return std::nullopt;
        case SettingType::Boolean:
            // Any nonzero integer counts as true, as the boolean reader does for "2" and "-1".
            if (auto v = TryStrToInt(def)) return *v != 0 ? u"true"_s : u"false"_s;
            return std::nullopt;
        case SettingType::Number:
            if (auto v = TryStrToFloat(def)) return QString::number(*v, 'g', 17);
            return std::nullopt;
        case SettingType::Colour:
            if (auto v = TryStrToInt(def)) {
                // Colour defaults are stored as signed 32-bit values, so a negative one gets 2^32
                // added to recover the raw colour. For example, -16777187 + 4294967296 =
                // 0xFF00001D.
                qint64 raw = *v < 0 ? qint64(*v) + 0x100000000LL : qint64(*v);
                return QString::number(raw, 16);
            }
            return std::nullopt;
        case SettingType::FontStyle:
            // The default must be the name of one of the 16 style sets, or it does not fit.
            for (int set = 0; set < 16; ++set) {
                if (FontStyleToName(set) == def) return QString::number(set);
            }
            return std::nullopt;
    }
    return std::nullopt;
}

// The two texts differ for booleans ("true" and "1"), numbers (decimal comma), colours (signed
// stored value) and font styles (set number and name).
struct Written {
    QString typed;     // what the typed reader must give back
    QString fileText;  // what the file must hold
};

// Writes a value that differs from the default and from the other keys' values (seed).
Written WriteTyped(Settings& s, const SettingKey& k, int n, int seed) {
    switch (k.type) {
        case SettingType::Text: {
            // The text contains '=', a comma and a non-ASCII letter, so the test checks that these
            // survive the file unchanged.
            const QString v = QStringLiteral("value %1 = a,b ř").arg(seed);
            EXPECT_TRUE(s.setText(k, v, n));
            return {v, v};
        }
        case SettingType::Integer: {
            const int v = -1000 - seed;
            EXPECT_TRUE(s.setInteger(k, v, n));
            return {QString::number(v), QString::number(v)};
        }
        case SettingType::Boolean: {
            // The current value is flipped, and in a fresh file that is the default, so the
            // written value always differs from it.
            const bool v = !s.boolean(k, n);
            EXPECT_TRUE(s.setBoolean(k, v, n));
            return {v ? u"true"_s : u"false"_s, v ? u"1"_s : u"0"_s};
        }
        case SettingType::Number: {
            // Adding 0.25 keeps the value exact in binary. Seed 7 gives 7.25 and the file text
            // "7,25".
            const double v = seed + 0.25;
            EXPECT_TRUE(s.setNumber(k, v, n));
            return {QString::number(v, 'g', 17), QStringLiteral("%1,25").arg(seed)};
        }
        case SettingType::Colour: {
            // System colours (stored negative) and plain colours in turn.
            const bool system = seed % 2 == 0;
            // Even seeds give system colours 0xFF000000 plus an index 0 to 30, and odd seeds give
            // plain 24-bit colours. Seed 4 gives 0xFF000004, stored as 0xFF000004 - 2^32 =
            // -16777212, and seed 3 gives 0x00030609.
            const std::uint32_t raw = system ? 0xFF000000u + std::uint32_t(seed % 31)
                                             : (0x00010203u * std::uint32_t(seed)) & 0xFFFFFFu;
            EXPECT_TRUE(s.setColour(k, raw, n));
            const qint64 stored = system ? qint64(raw) - 0x100000000LL : qint64(raw);
            return {QString::number(raw, 16), QString::number(stored)};
        }
        case SettingType::FontStyle: {
            // This yields sets 1 to 15 and never 0, the set whose name is the empty text.
            const int set = 1 + seed % 15;
            EXPECT_TRUE(s.setFontStyle(k, set, n));
            return {QString::number(set), FontStyleToName(set)};
        }
    }
    return {};
}

// A key has the "%1" placeholder exactly when it is numbered or named, and index defaults occur
// only on numbered keys. Each plain key's default fits its type, and no two keys share a section
// and name, ignoring case.
TEST_F(SettingsTest, CatalogueEntriesAreWellFormedAndDistinct) {
    QSet<QString> seen;
    for (const SettingKey& k : AllSettingKeys()) {
        const bool hasPlaceholder = QByteArrayView(k.key).contains("%1");
        EXPECT_EQ(hasPlaceholder, Settings::isNumbered(k) || Settings::isNamed(k)) << k.key;
        if (k.indexDefaults) {
            EXPECT_TRUE(Settings::isNumbered(k)) << k.key;
        }
        // Named keys are skipped here because their names come from the user.
        if (Settings::isNamed(k)) continue;
        for (int n : NumbersOf(k)) {
            EXPECT_TRUE(ParsedDefault(k, n).has_value())
                << Describe(k, n) << ": default does not fit the type";
            // Case folding is applied because lookups ignore case: a profile stored as "Teploty"
            // is found as "teploty".
            const QString id = (QString::fromUtf8(k.section) + u'\n' + Settings::keyName(k, n));
            EXPECT_FALSE(seen.contains(id.toCaseFolded())) << Describe(k, n) << " twice";
            seen.insert(id.toCaseFolded());
        }
        // The FTP password is not kept in the clear.
        EXPECT_FALSE(QByteArrayView(k.section) == "FTP_" && QByteArrayView(k.key) == "Pass");
    }
}

TEST_F(SettingsTest, EveryKeyRoundTripsWithItsTypeAndDefault) {
    const QStringList names{u"Profil A"_s, u"měření 2"_s};
    {
        IniFile ini(path());
        Settings s(ini, u"PC1"_s);
        // Nothing written yet: every key gives its default.
        for (const SettingKey& k : AllSettingKeys()) {
            if (Settings::isNamed(k)) {
                EXPECT_TRUE(s.names(k).isEmpty());
                EXPECT_EQ(s.namedText(k, names[0]), Settings::defaultText(k));
                continue;
            }
            for (int n : NumbersOf(k)) {
                EXPECT_FALSE(s.exists(k, n)) << Describe(k, n);
                // value_or("?") turns a default that does not parse into a mismatch here rather
                // than a failure to dereference.
                EXPECT_EQ(ReadTyped(s, k, n), ParsedDefault(k, n).value_or(u"?"_s))
                    << Describe(k, n);
            }
        }
    }

    // Write every key, then read all of them back through a new store: a key written under the
    // wrong section or name, or two entries sharing one place, shows up here.
    std::vector<std::tuple<const SettingKey*, int, Written>> written;
    {
        IniFile ini(path());
        Settings s(ini, u"PC1"_s);
        // The batch lives until the closing brace, and the reading phase below depends on the
        // writes being in the file by the time the new IniFile opens it.
        IniFile::Batch oneSave(ini);
        // The seed rises by one for each key and number, so two entries landing on one place leave
        // only the later value and fail the check.
        int seed = 1;
        for (const SettingKey& k : AllSettingKeys()) {
            if (Settings::isNamed(k)) {
                for (const QString& name : names) {
                    EXPECT_TRUE(s.setNamedText(k, name, name + u" value"_s));
                }
                continue;
            }
            for (int n : NumbersOf(k)) {
                written.emplace_back(&k, n, WriteTyped(s, k, n, seed++));
            }
        }
    }
    IniFile ini(path());
    Settings s(ini, u"PC1"_s);
    for (const auto& [k, n, w] : written) {
        EXPECT_TRUE(s.exists(*k, n)) << Describe(*k, n);
        EXPECT_EQ(ReadTyped(s, *k, n), w.typed) << Describe(*k, n);
        // A suffixed section gets the computer name appended, as with "Position_userPC1" for
        // PositionLeft under PC1.
        const QString section = QString::fromUtf8(k->section) + (k->suffixed ? u"PC1"_s : u""_s);
        // This checks the raw text the file holds, not just what the typed reader gives back.
        EXPECT_EQ(ini.value(section, Settings::keyName(*k, n)), w.fileText) << Describe(*k, n);
    }
    for (const SettingKey& k : AllSettingKeys()) {
        if (!Settings::isNamed(k)) continue;
        // Names come back in the order they were written.
        EXPECT_EQ(s.names(k), names);
        for (const QString& name : names)
            EXPECT_EQ(s.namedText(k, name), name + u" value"_s);
    }
}

TEST_F(SettingsTest, SuffixedSectionsBelongToOneComputerOthersAreShared) {
    IniFile ini(path());
    Settings pc1(ini, u"PC1"_s);
    // Both views share one IniFile and differ only in the computer name.
    Settings pc2(ini, u"PC2"_s);
    int seed = 1;
    for (const SettingKey& k : AllSettingKeys()) {
        const int n = NumbersOf(k).front();
        if (Settings::isNamed(k)) {
            ASSERT_TRUE(pc1.setNamedText(k, u"Profil"_s, u"1 2 0"_s));
            // PC2 sees PC1's profile names only when the key's section is shared.
            EXPECT_EQ(pc2.names(k).isEmpty(), k.suffixed);
            continue;
        }
        const QString typed = WriteTyped(pc1, k, n, seed++).typed;
        EXPECT_EQ(pc2.exists(k, n), !k.suffixed) << Describe(k, n);
        // A suffixed key written for PC1 must leave PC2 at its default, and a shared key must show
        // PC1's value.
        EXPECT_EQ(ReadTyped(pc2, k, n), k.suffixed ? ParsedDefault(k, n).value_or(u"?"_s) : typed)
            << Describe(k, n);
    }
    // The window position of PC1 lives in its own section of the shared file.
    EXPECT_TRUE(ini.sectionExists(u"Position_userPC1"_s));
    EXPECT_FALSE(ini.sectionExists(u"Position_userPC2"_s));
    EXPECT_EQ(pc1.sectionName(keys::PositionLeft), u"Position_userPC1"_s);
    // A shared key's section name gets no computer suffix.
    EXPECT_EQ(pc2.sectionName(keys::Language), u"Language"_s);
}

TEST_F(SettingsTest, DefaultsAreThoseOfAFreshInstallation) {
    IniFile ini(path());
    Settings s(ini, u"PC1"_s);
    const std::uint32_t curveColours[16] = {
        0x0000FF, 0x008000, 0xFF00001D, 0x000000, 0x800000, 0x000080, 0xFF00FF, 0x808000,
        0x800080, 0x00FF00, 0xC0DCC0,   0xFFFF00, 0x00FFFF, 0xFF0000, 0x008080, 0x808080};
    for (int n = 1; n <= 16; ++n)
        EXPECT_EQ(s.colour(keys::CurveColour, n), curveColours[n - 1]) << "curve " << n;

    struct ColourCase {
        const SettingKey& key;
        std::uint32_t raw;
    };
    for (const ColourCase& c :
         {ColourCase{keys::XGridColour, 0xC0C0C0}, ColourCase{keys::Y2GridColour, 0xC0C0C0},
          ColourCase{keys::Background, 0xFFFFFF}, ColourCase{keys::CursorLineColour, 0x0000FF},
          ColourCase{keys::LimitColour, 0}, ColourCase{keys::LegendColour, SystemColour(15)},
          ColourCase{keys::TitleFont.Colour, SystemColour(8)},
          ColourCase{keys::RightAxisLabelFont.Colour, SystemColour(8)}}) {
        EXPECT_EQ(s.colour(c.key), c.raw) << c.key.section << " / " << c.key.key;
    }

    struct IntCase {
        const SettingKey& key;
        int value;
    };
    for (const IntCase& c :
         {IntCase{keys::PositionLeft, 30}, IntCase{keys::SizeWidth, 1000},
          IntCase{keys::SizeHeight, 750}, IntCase{keys::StoredWindowHeight, 768},
          IntCase{keys::CursorLineWidth, 2}, IntCase{keys::LastFilterCurve, -1},
          IntCase{keys::AutoSaveType, 2}, IntCase{keys::MarkWindowDecimals, 3},
          IntCase{keys::LegendFont.Size, 8}, IntCase{keys::BottomAxisLabelFont.Charset, 238},
          IntCase{keys::Language, 1}, IntCase{keys::UpperPanelHeight, 5}}) {
        EXPECT_EQ(s.integer(c.key), c.value) << c.key.section << " / " << c.key.key;
    }
    // Numbered keys have a default for every number, checked here at a high number.
    EXPECT_EQ(s.integer(keys::CurveWidth, 9), 1);
    EXPECT_EQ(s.integer(keys::PointStyle, 16), 0);

    EXPECT_TRUE(s.boolean(keys::CursorLabels));
    EXPECT_TRUE(s.boolean(keys::LegendFrame));
    EXPECT_TRUE(s.boolean(keys::Y1GridVisible));
    EXPECT_TRUE(s.boolean(keys::SourceOfData));
    EXPECT_FALSE(s.boolean(keys::DarkMode));
    EXPECT_FALSE(s.boolean(keys::BubbleOnClick));
    EXPECT_FALSE(s.boolean(keys::DefaultAssignmentUse));

    EXPECT_EQ(s.text(keys::ValueMarkFormat), u"#,##0.###"_s);
    EXPECT_EQ(s.text(keys::AxisMinorY2), u"3"_s);
    EXPECT_EQ(s.text(keys::AxisUnitX), u"0"_s);
    EXPECT_EQ(s.text(keys::SeparatedMark), u"45"_s);
    EXPECT_EQ(s.fontStyle(keys::TitleFont.Style), 0);
}

TEST_F(SettingsTest, NumberedKeysAreNamedAsInTheFile) {
    struct Case {
        const SettingKey& key;
        int number;
        const char16_t* name;
    };
    for (const Case& c :
         {Case{keys::CurveColour, 3, u"S3Color"}, Case{keys::CurveWidth, 16, u"S16WidthColor"},
          Case{keys::CurveLineStyle, 1, u"S1Style"}, Case{keys::PointStyle, 12, u"12"},
          Case{keys::LimitColour, 1, u"MezeColor"}, Case{keys::LimitColour, 4, u"MezeColor4"},
          Case{keys::DefaultYColumn, 1, u"noYcol"}, Case{keys::DefaultYColumn, 2, u"noY2col"},
          Case{keys::Remembered[0].YColumn, 1, u"ysl"},
          Case{keys::Remembered[1].YColumn, 16, u"ysl16"},
          Case{keys::Remembered[0].YSource, 1, u"Ysoub1"},
          Case{keys::Remembered[1].LogicColumn, 8, u"bin8"}}) {
        EXPECT_EQ(Settings::keyName(c.key, c.number), QString::fromUtf16(c.name));
        EXPECT_LE(c.number, c.key.count) << c.key.key;
    }
    // A named key's name is the user's text, unchanged.
    EXPECT_EQ(Settings::keyName(keys::Profile, u"Můj profil"_s), u"Můj profil"_s);
    // The recent-file keys are the "Open File" keys of the two remembered slots.
    IniFile ini(path());
    Settings s(ini, u"PC1"_s);
    // Remembered slot 2 has its own section, with the computer suffix.
    EXPECT_EQ(s.sectionName(keys::RecentFile2), u"Last setting_user2PC1"_s);
    EXPECT_EQ(Settings::keyName(keys::RecentFile1), u"Open File"_s);
}

TEST_F(SettingsTest, BooleansReadAsIntegers) {
    IniFile ini(path());
    Settings s(ini, u"PC1"_s);
    // TipAtStart defaults to true, DarkMode to false: texts that are not integers give each its
    // own default.
    struct Case {
        const char16_t* text;
        bool whenDefaultTrue, whenDefaultFalse;
    };
    // A text that reads as an integer gives true when it is nonzero, after trimming spaces, so " 1
    // " reads as 1. Texts such as "true" or "1,0" are not integers and fall back to the default.
    const Case cases[] = {{u"1", true, true},      {u"0", false, false}, {u"2", true, true},
                          {u"-1", true, true},     {u" 1 ", true, true}, {u"true", true, false},
                          {u"false", true, false}, {u"", true, false},   {u"1,0", true, false}};
    for (const Case& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        ASSERT_TRUE(s.setText(keys::TipAtStart, text));
        ASSERT_TRUE(s.setText(keys::DarkMode, text));
        EXPECT_EQ(s.boolean(keys::TipAtStart), c.whenDefaultTrue) << '"' << text << '"';
        EXPECT_EQ(s.boolean(keys::DarkMode), c.whenDefaultFalse) << '"' << text << '"';
    }
    ASSERT_TRUE(s.setBoolean(keys::DarkMode, true));
    // Booleans are written as "1" or "0". DarkMode goes to the computer's suffixed section, and
    // TipAtStart goes to a shared one.
    EXPECT_EQ(ini.value(u"nastaveni_userPC1"_s, u"darkmode"_s), u"1"_s);
    ASSERT_TRUE(s.setBoolean(keys::TipAtStart, false));
    EXPECT_EQ(ini.value(u"nastaveni"_s, u"podpora"_s), u"0"_s);
}

TEST_F(SettingsTest, IntegersAndNumbersFallBackToTheDefault) {
    IniFile ini(path());
    Settings s(ini, u"PC1"_s);
    struct IntCase {
        const char16_t* text;
        int value;
    };
    // PositionLeft defaults to 30.
    for (const IntCase& c : {IntCase{u"-5", -5}, IntCase{u"abc", 30}, IntCase{u"1,5", 30},
                             IntCase{u"", 30}, IntCase{u"+7", 7}, IntCase{u"99999999999", 30},
                             IntCase{u"-2147483648", INT_MIN}, IntCase{u"12px", 30}}) {
        ASSERT_TRUE(s.setText(keys::PositionLeft, QString::fromUtf16(c.text)));
        EXPECT_EQ(s.integer(keys::PositionLeft), c.value) << QString::fromUtf16(c.text);
    }

    struct NumberCase {
        const char16_t* text;
        double value;
    };
    // Numbers carry the decimal comma; LastUpdateCheck defaults to 0.
    for (const NumberCase& c :
         {NumberCase{u"0,5", 0.5}, NumberCase{u"0.5", 0}, NumberCase{u"-1,25E2", -125},
          NumberCase{u"46000,75", 46000.75}, NumberCase{u"abc", 0}, NumberCase{u"", 0}}) {
        ASSERT_TRUE(s.setText(keys::LastUpdateCheck, QString::fromUtf16(c.text)));
        EXPECT_DOUBLE_EQ(s.number(keys::LastUpdateCheck), c.value) << QString::fromUtf16(c.text);
    }
    // The typed increment "0,5" means 0.5.
    ASSERT_TRUE(s.setText(keys::AxisUnitX, u"0,5"_s));
    // A key whose default is text can still be read as a number.
    EXPECT_DOUBLE_EQ(s.number(keys::AxisUnitX), 0.5);
    ASSERT_TRUE(s.setNumber(keys::Remembered[0].BottomMax, -0.125));
    // setNumber writes the decimal comma into the file.
    EXPECT_EQ(ini.value(u"Last setting_user1PC1"_s, u"BottomAxis.Max"_s), u"-0,125"_s);
}

TEST_F(SettingsTest, ColoursKeepTheirRaw32BitValue) {
    struct Case {
        std::uint32_t raw;
        int stored;
    };
    // The stored value is the raw 32 bits read as a signed int: 0xFF000008 is 4278190088, minus
    // 2^32 gives -16777208, and 0x80000000 gives INT_MIN.
    const Case cases[] = {{0x000000, 0},           {0xFFFFFF, 16777215},    {0xC0C0C0, 12632256},
                          {0xFF000008, -16777208}, {0xFF00001D, -16777187}, {0xFFFFFFFF, -1},
                          {0x80000000, INT_MIN}};
    IniFile ini(path());
    Settings s(ini, u"PC1"_s);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(ColourToStored(c.raw), c.stored);
        EXPECT_EQ(ColourFromStored(c.stored), c.raw);
        ASSERT_TRUE(s.setColour(keys::Background, c.raw));
        EXPECT_EQ(ini.value(u"Graph_userPC1"_s, u"background"_s), QString::number(c.stored));
        EXPECT_EQ(s.colour(keys::Background), c.raw);
        // A value typed into the file by hand reads the same.
        ASSERT_TRUE(s.setText(keys::Y1GridColour, QString::number(c.stored)));
        EXPECT_EQ(s.colour(keys::Y1GridColour), c.raw);
    }
    ASSERT_TRUE(s.setText(keys::Y1GridColour, u"silver"_s));
    // A non-numeric colour text still yields a colour rather than failing.
    EXPECT_EQ(s.colour(keys::Y1GridColour), 0xC0C0C0u);

    // A system colour has 0xFF in the top byte and its index in the low byte. 0x00000008 has a
    // zero top byte and is a plain colour.
    EXPECT_TRUE(IsSystemColour(0xFF000008));
    EXPECT_EQ(SystemColourIndex(0xFF000008), 8);
    EXPECT_EQ(SystemColour(29), 0xFF00001Du);
    EXPECT_FALSE(IsSystemColour(0x00FFFFFF));
    EXPECT_FALSE(IsSystemColour(0x00000008));
}

TEST(FontStyleTest, EverySetHasItsOwnNameAndReadsBack) {
    // The index is the style set, with bits Bold 1, Italic 2, UnderLine 4 and StrikeOut 8. The
    // names are fixed words rather than parts joined in bit order: 13 is "BoldStrikeUnderLine",
    // while 12 is "UnderLineStrike".
    const char* const names[16] = {"",
                                   "Bold",
                                   "Italic",
                                   "BoldItalic",
                                   "UnderLine",
                                   "BoldUnderLine",
                                   "ItalicUnderLine",
                                   "BoldItalicUnderLine",
                                   "StrikeOut",
                                   "BoldStrike",
                                   "ItalicStrike",
                                   "BoldItalicStrike",
                                   "UnderLineStrike",
                                   "BoldStrikeUnderLine",
                                   "ItalicUnderLineStrike",
                                   "BoldItalicUnderLineStrike"};
    for (int set = 0; set < 16; ++set) {
        const QString name = QString::fromUtf8(names[set]);
        SCOPED_TRACE(names[set]);
        EXPECT_EQ(FontStyleToName(set), name);
        EXPECT_EQ(FontStyleFromName(name), set);
        EXPECT_EQ(FontStyleFromName(name.toLower()), set);
        EXPECT_EQ(FontStyleFromName(name.toUpper()), set);
    }
    EXPECT_EQ(FontStyleFromName(u"italicunderline"_s), FontItalic | FontUnderline);
    EXPECT_EQ(FontStyleFromName(u"BoldItalicStrike"_s), FontBold | FontItalic | FontStrikeOut);
    // Unknown names, including a single part such as "Strike" that is not a whole style name, give
    // set 0.
    for (const char16_t* unknown : {u"Heavy", u"Bold Italic", u"BoldBold", u"Strike", u"1"}) {
        EXPECT_EQ(FontStyleFromName(QString::fromUtf16(unknown)), 0) << QString::fromUtf16(unknown);
    }
}

TEST_F(SettingsTest, FontStylesRoundTripThroughTheFile) {
    IniFile ini(path());
    Settings s(ini, u"PC1"_s);
    for (int set = 0; set < 16; ++set) {
        ASSERT_TRUE(s.setFontStyle(keys::LeftAxisTitleFont.Style, set));
        // A second IniFile on the path reads the saved file, so each style set must be written out
        // immediately, not only held in ini.
        EXPECT_EQ(IniFile(path()).readString(u"LeftAxisFont_userPC1"_s, u"Style"_s, u"?"_s),
                  FontStyleToName(set));
        EXPECT_EQ(s.fontStyle(keys::LeftAxisTitleFont.Style), set);
    }
    ASSERT_TRUE(s.setText(keys::LegendFont.Style, u"italicUNDERline"_s));
    // The reader ignores case in a style name typed into the file.
    EXPECT_EQ(s.fontStyle(keys::LegendFont.Style), FontItalic | FontUnderline);
}

TEST(SettingsSeparatedMarkTest, CodesBecomeCharactersAndBack) {
    struct Case {
        const char16_t* codes;
        const char16_t* text;
    };
    // Codes are decimal character codes separated by commas, with spaces around them ignored.
    // Empty items, non-numbers, zero, negatives and values above 65535 add no character, so
    // "59,x,9" still gives ';' and a tab, and 269 gives 'č'.
    const Case fromCodes[] = {
        {u"59,9", u";\t"},   {u"45", u"-"},         {u"", u""},         {u"59,,9", u";\t"},
        {u"59,x,9", u";\t"}, {u" 59 , 9 ", u";\t"}, {u"59,9,", u";\t"}, {u"0", u""},
        {u"-5", u""},        {u"70000", u""},       {u"269", u"č"},     {u"abc", u""},
    };
    for (const Case& c : fromCodes) {
        EXPECT_EQ(SeparatorFromCodes(QString::fromUtf16(c.codes)), QString::fromUtf16(c.text))
            << '"' << QString::fromUtf16(c.codes) << '"';
    }
    // Writing joins each character's code with commas and no spaces, so reading back gives the
    // same text.
    const Case toCodes[] = {{u"59,9", u";\t"}, {u"45", u"-"}, {u"", u""}, {u"32,269,44", u" č,"}};
    for (const Case& c : toCodes) {
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(SeparatorToCodes(text), QString::fromUtf16(c.codes));
        EXPECT_EQ(SeparatorFromCodes(SeparatorToCodes(text)), text);
    }
}

TEST_F(SettingsTest, SeparatedMarkDefaultIsADash) {
    IniFile ini(path());
    Settings s(ini, u"PC1"_s);
    EXPECT_EQ(SeparatorFromCodes(s.text(keys::SeparatedMark)), u"-"_s);
    ASSERT_TRUE(s.setText(keys::SeparatedMark, SeparatorToCodes(u";\t"_s)));
    // The separator key lives in a suffixed section, here "User_PC1".
    EXPECT_EQ(ini.value(u"User_PC1"_s, u"Separated Mark"_s), u"59,9"_s);
    EXPECT_EQ(SeparatorFromCodes(s.text(keys::SeparatedMark)), u";\t"_s);
}

TEST_F(SettingsTest, ProfilesAreKeysNamedByTheUser) {
    IniFile ini(path());
    Settings s(ini, u"PC1"_s);
    ASSERT_TRUE(s.setNamedText(keys::Profile, u"Teploty"_s, u"2 1 0 3 0"_s));
    ASSERT_TRUE(s.setNamedText(keys::Profile, u"Tlak č. 2"_s, u"5 - 0"_s));
    EXPECT_EQ(s.names(keys::Profile), (QStringList{u"Teploty"_s, u"Tlak č. 2"_s}));
    // Lookup by name ignores case.
    EXPECT_EQ(s.namedText(keys::Profile, u"teploty"_s), u"2 1 0 3 0"_s);

    // Names that would break the file are refused and leave it as it was.
    for (const char16_t* bad : {u"a=b", u"[x]", u";x", u"", u"  ", u"two\nlines"}) {
        EXPECT_FALSE(s.setNamedText(keys::Profile, QString::fromUtf16(bad), u"1"_s))
            << QString::fromUtf16(bad);
    }
    EXPECT_EQ(s.names(keys::Profile).size(), 2);

    ASSERT_TRUE(s.removeNamed(keys::Profile, u"Teploty"_s));
    EXPECT_EQ(s.names(keys::Profile), QStringList{u"Tlak č. 2"_s});
    // Profiles belong to one computer, so PC2 sees none of PC1's.
    EXPECT_TRUE(Settings(ini, u"PC2"_s).names(keys::Profile).isEmpty());
}

}  // namespace
}  // namespace plotwise
