/*
 * Tests CurveStyleModel, which holds the style of curves 1 to 16 and the graph's display settings.
 * It writes part of them to a per-computer INI file through an attached Settings, and announces
 * changes with curveChanged and displayChanged. Fixture tests work in a fresh temporary directory
 * and check the file with a separate IniFile reader, so a value counts as written only once it is
 * on disk. The file also tests CurveEditPause, which records values on press and reports changed
 * fields on release, and the named colour list with its single user entry.
 */
#include "graph/CurveStyleModel.h"

#include "base/Counts.h"
#include "base/IniFile.h"
#include "base/NamedColours.h"
#include "base/Settings.h"
#include "graph/CurveEditPause.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <QSet>
#include <QTemporaryDir>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace plotwise {
namespace {

using namespace Qt::StringLiterals;

// Section names end in the computer name given to Settings, here PC1. The hand-written file test
// shows a section for another computer is not read.
const QString kGraph = u"Graph_userPC1"_s;
const QString kPoints = u"PointStyle_userPC1"_s;
const QString kCursor = u"kurzor-osaPC1"_s;
const QString kCursorLabels = u"kurzor-popisPC1"_s;

// Everything a model announces, in order.
struct Recorder {
    // Pairs of curve number and field in emission order, so tests check both the count and the
    // sequence of signals.
    std::vector<std::pair<int, CurveField>> curves;
    std::vector<DisplayField> display;
    explicit Recorder(CurveStyleModel& m) {
        QObject::connect(&m, &CurveStyleModel::curveChanged,
                         [this](int k, CurveField f) { curves.emplace_back(k, f); });
        QObject::connect(&m, &CurveStyleModel::displayChanged,
                         [this](DisplayField f) { display.push_back(f); });
    }
    void clear() {
        curves.clear();
        display.clear();
    }
};

class CurveStyleModelTest : public ::testing::Test {
protected:
    // The same path serves the fixture's IniFile and every Stored reader.
    QString path() const { return dir_.filePath(u"plotwise.ini"_s); }
    // What the file on disk holds, read by a separate reader.
    std::optional<QString> Stored(const QString& section, const QString& key) const {
        // An absent key gives an empty optional, which the tests check with EXPECT_FALSE.
        return IniFile(path()).value(section, key);
    }
    std::unique_ptr<CurveStyleModel> LoadedModel() {
        // Settings must be attached before LoadGraphUserSettings. A model without settings reads
        // nothing and keeps its values.
        auto m = std::make_unique<CurveStyleModel>();
        m->attachSettings(&settings_);
        m->LoadGraphUserSettings();
        return m;
    }

    // Declared first because members are built in declaration order: ini_ takes its path from
    // dir_, and settings_ needs ini_.
    QTemporaryDir dir_;
    IniFile ini_{path()};
    Settings settings_{ini_, u"PC1"_s};
};

TEST(CurveStyleModelSeries, CurvesSkipTheAuxiliarySeriesPositions) {
    // Curves 1 to 8 sit at k - 1 and curves 9 to 16 at k + 12, leaving positions 8 to 20 to the
    // auxiliary series. For example, 9 gives 21 and 16 gives 28.
    const std::pair<int, int> cases[] = {{1, 0}, {8, 7}, {9, 21}, {12, 24}, {16, 28}};
    for (auto [k, position] : cases) {
        SCOPED_TRACE(k);
        EXPECT_EQ(CurveSeries(k), position);
    }
    // Checks that CurveSeries can be evaluated at compile time.
    static_assert(CurveSeries(9) == 21);
}

TEST_F(CurveStyleModelTest, EmptyFileGivesTheDefaultsAndWritesOnlyBackgroundAndLineStyles) {
    // The default colours of curves 1 to 16 in order, as DefaultColour returns them.
    const std::uint32_t expected[kCurveCount] = {
        0x0000FF, 0x008000, 0xFF00001D, 0x000000, 0x800000, 0x000080, 0xFF00FF, 0x808000,
        0x800080, 0x00FF00, 0xC0DCC0,   0xFFFF00, 0x00FFFF, 0xFF0000, 0x008080, 0x808080};
    auto m = LoadedModel();
    for (int k = 1; k <= kCurveCount; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(CurveStyleModel::DefaultColour(k), expected[k - 1]);
        CurveStyle want;
        want.colour = expected[k - 1];
        EXPECT_EQ(m->curve(k), want);
        // Loading an empty file writes S<k>Style=0 for each curve and the background key, but no
        // colour, width or point style key.
        EXPECT_EQ(Stored(kGraph, u"S%1Style"_s.arg(k)), u"0"_s);
        EXPECT_FALSE(Stored(kGraph, u"S%1Color"_s.arg(k)));
        EXPECT_FALSE(Stored(kGraph, u"S%1WidthColor"_s.arg(k)));
        EXPECT_FALSE(Stored(kPoints, QString::number(k)));
    }
    const DisplaySettings& d = m->display();
    EXPECT_EQ(d.background1, 0xFFFFFFu);
    EXPECT_EQ(d.cursorColour, 255u);
    EXPECT_EQ(d.cursorWidth, 2);
    EXPECT_TRUE(d.cursorLabels);
    EXPECT_EQ(d.highlightColourIndex, 0);
    EXPECT_EQ(d.highlightWidth, 1);
    // 16777215 is 0xFFFFFF written in decimal.
    EXPECT_EQ(Stored(kGraph, u"background"_s), u"16777215"_s);
}

TEST_F(CurveStyleModelTest, PersistedFieldsRoundTripThroughTheFile) {
    CurveStyleModel a;
    a.attachSettings(&settings_);
    a.setColour(9, SystemColour(29));
    a.setColour(1, 0x123456);
    a.setWidth(5, 7);
    a.setLineStyle(12, 3);
    a.setPointStyle(16, 9);
    a.setBackground(SystemColour(24), 0x00FF00);
    a.setCursorColour(0xABCDEF);
    a.setCursorWidth(6);
    a.setCursorLabels(false);
    a.setHighlight(11, 4, 2);
    // Kept only in projects and batch files.
    a.setChartType(2, kChartBar);
    a.setPointsShown(3, true);
    a.setPointSize(3, 9);
    a.setAreaLines(4, true);
    a.setSecondaryAxis(4, true);
    // SavePointStyles is what sends point styles to the file. Colour, width, line style,
    // background and cursor setters write at once.
    a.SavePointStyles();

    // System colours stand in the file as negative numbers, curve Y9 under its own number.
    EXPECT_EQ(Stored(kGraph, u"S9Color"_s), u"-16777187"_s);
    EXPECT_EQ(Stored(kGraph, u"background"_s), u"-16777192"_s);
    EXPECT_EQ(Stored(kGraph, u"S1Color"_s), QString::number(0x123456));

    // A second model reading the same file shows which fields persist. Colour, width, line style
    // and point style come back as set. Chart type, points shown, point size, area lines and
    // secondary axis come back at their defaults.
    auto b = LoadedModel();
    for (int k = 1; k <= kCurveCount; ++k) {
        SCOPED_TRACE(k);
        const CurveStyle& want = a.curve(k);
        const CurveStyle& got = b->curve(k);
        EXPECT_EQ(got.colour, want.colour);
        EXPECT_EQ(got.width, want.width);
        EXPECT_EQ(got.lineStyle, want.lineStyle);
        EXPECT_EQ(got.pointStyle, want.pointStyle);
        EXPECT_EQ(got.chartType, kChartNormal);
        EXPECT_FALSE(got.pointsShown);
        EXPECT_EQ(got.pointSize, 4);
        EXPECT_FALSE(got.areaLines);
        EXPECT_FALSE(got.secondaryAxis);
    }
    EXPECT_EQ(b->curve(9).colour, 0xFF00001Du);
    EXPECT_EQ(b->curve(1).colour, 0x123456u);
    const DisplaySettings& d = b->display();
    EXPECT_EQ(d.background1, SystemColour(24));
    EXPECT_EQ(d.background2, 0xFFFFFFu);  // the second background colour is not kept
    EXPECT_EQ(d.cursorColour, 0xABCDEFu);
    EXPECT_EQ(d.cursorWidth, 6);
    EXPECT_FALSE(d.cursorLabels);
    EXPECT_EQ(d.highlightColourIndex, 11);
    EXPECT_EQ(d.highlightWidth, 4);
}

TEST_F(CurveStyleModelTest, ReadsAFileWrittenByHandAndKeepsOutOfRangeIndices) {
    // Lines end in CR LF, S5Style holds text that is not a number, and Graph_userOTHER belongs to
    // another computer.
    test::WriteFile(dir_, u"plotwise.ini"_s,
                    "[Graph_userPC1]\r\n"
                    "S9Color=-16777187\r\n"
                    "S2WidthColor=25\r\n"
                    "S3WidthColor=0\r\n"
                    "S4Style=7\r\n"
                    "S5Style=x\r\n"
                    "ZvyrazColorIndx=40\r\n"
                    "[PointStyle_userPC1]\r\n"
                    "5=12\r\n"
                    "6=10\r\n"
                    "[Graph_userOTHER]\r\n"
                    "S1Color=65535\r\n");
    auto m = LoadedModel();
    // A curve the file does not mention keeps its default colour.
    EXPECT_EQ(m->curve(9).colour, 0xFF00001Du);
    EXPECT_EQ(m->curve(8).colour, CurveStyleModel::DefaultColour(8));
    EXPECT_EQ(m->curve(1).colour, 0x0000FFu);  // another computer's section
    // Widths are held to 1 to 10 on reading too: 25 becomes 10 and 0 becomes 1.
    EXPECT_EQ(m->curve(2).width, 10);
    EXPECT_EQ(m->curve(3).width, 1);
    EXPECT_EQ(m->curve(4).lineStyle, 7);
    EXPECT_EQ(Stored(kGraph, u"S4Style"_s), u"7"_s);  // written back unchanged
    // A value that does not parse as a number reads as 0.
    EXPECT_EQ(m->curve(5).lineStyle, 0);
    EXPECT_EQ(m->curve(5).pointStyle, 12);
    EXPECT_EQ(m->curve(6).pointStyle, 10);
    // Unlike the line and point style indices kept above, a highlight colour index of 40 comes
    // back as 15.
    EXPECT_EQ(m->display().highlightColourIndex, 15);
}

TEST_F(CurveStyleModelTest, SettersHoldSizesToTheirRangeAndKeepListIndices) {
    struct Case {
        const char* what;
        std::function<void(CurveStyleModel&)> set;
        std::function<int(const CurveStyle&)> get;
        int expected;
        const char* key;  // written key of curve 7, or null
    };
    // Widths and point sizes are held to 1 to 10, while line, chart and point style indices are
    // stored as given, even -1, 6 or 11.
    const Case cases[] = {
        {"width 0", [](auto& m) { m.setWidth(7, 0); }, [](auto& c) { return c.width; }, 1,
         "S7WidthColor"},
        {"width 11", [](auto& m) { m.setWidth(7, 11); }, [](auto& c) { return c.width; }, 10,
         "S7WidthColor"},
        {"width 10", [](auto& m) { m.setWidth(7, 10); }, [](auto& c) { return c.width; }, 10,
         "S7WidthColor"},
        {"point size -3", [](auto& m) { m.setPointSize(7, -3); },
         [](auto& c) { return c.pointSize; }, 1, nullptr},
        {"point size 12", [](auto& m) { m.setPointSize(7, 12); },
         [](auto& c) { return c.pointSize; }, 10, nullptr},
        {"line style 5", [](auto& m) { m.setLineStyle(7, 5); }, [](auto& c) { return c.lineStyle; },
         5, "S7Style"},
        {"line style -1", [](auto& m) { m.setLineStyle(7, -1); },
         [](auto& c) { return c.lineStyle; }, -1, "S7Style"},
        {"chart type 6", [](auto& m) { m.setChartType(7, 6); }, [](auto& c) { return c.chartType; },
         6, nullptr},
        {"point style 11", [](auto& m) { m.setPointStyle(7, 11); },
         [](auto& c) { return c.pointStyle; }, 11, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh directory per case, so a missing file shows that this one setter wrote nothing.
        QTemporaryDir dir;
        IniFile ini(dir.filePath(u"plotwise.ini"_s));
        Settings settings(ini, u"PC1"_s);
        CurveStyleModel m;
        m.attachSettings(&settings);
        c.set(m);
        EXPECT_EQ(c.get(m.curve(7)), c.expected);
        // Width and line style are written at once under their S7 keys, while point size, chart
        // type and point style leave the file uncreated.
        if (c.key) {
            EXPECT_EQ(IniFile(ini.path()).value(kGraph, QString::fromLatin1(c.key)),
                      QString::number(c.expected));
        } else {
            EXPECT_FALSE(QFile::exists(ini.path()));
        }
    }
}

TEST_F(CurveStyleModelTest, EachCurveChangeNamesItsCurveAndField) {
    struct Case {
        std::function<void(CurveStyleModel&)> set;
        int k;
        CurveField field;
    };
    // Each value must differ from the curve's current one, because the loop requires the curve to
    // change.
    const Case cases[] = {
        {[](auto& m) { m.setColour(12, 0xFF); }, 12, CurveField::Colour},
        {[](auto& m) { m.setWidth(9, 3); }, 9, CurveField::Width},
        {[](auto& m) { m.setLineStyle(16, 2); }, 16, CurveField::LineStyle},
        {[](auto& m) { m.setChartType(1, 4); }, 1, CurveField::ChartType},
        {[](auto& m) { m.setAreaLines(2, true); }, 2, CurveField::AreaLines},
        {[](auto& m) { m.setPointsShown(3, true); }, 3, CurveField::PointsShown},
        {[](auto& m) { m.setPointSize(4, 6); }, 4, CurveField::PointSize},
        {[](auto& m) { m.setPointStyle(5, 8); }, 5, CurveField::PointStyle},
        {[](auto& m) { m.setSecondaryAxis(8, true); }, 8, CurveField::SecondaryAxis},
    };
    // One model serves all cases. Each case touches a different curve, so an earlier case cannot
    // mask a change.
    CurveStyleModel m;
    Recorder r(m);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.k);
        r.clear();
        // Snapshot of every curve before the setter, to show that only the named curve changes.
        CurveStyle before[kCurveCount];
        for (int k = 1; k <= kCurveCount; ++k)
            before[k - 1] = m.curve(k);
        c.set(m);
        ASSERT_EQ(r.curves.size(), 1u);
        EXPECT_EQ(r.curves[0], std::make_pair(c.k, c.field));
        EXPECT_TRUE(r.display.empty());
        for (int k = 1; k <= kCurveCount; ++k) {
            if (k != c.k) {
                EXPECT_EQ(m.curve(k), before[k - 1]) << "curve " << k;
            }
        }
        EXPECT_NE(m.curve(c.k), before[c.k - 1]);
    }
}

TEST_F(CurveStyleModelTest, CurveNumbersOutsideOneToSixteenAreIgnored) {
    CurveStyleModel m;
    m.attachSettings(&settings_);
    Recorder r(m);
    // 0 and 17 lie just outside 1 to 16 and -1 is negative. Every setter must ignore them with no
    // signal, no stored style and no write, and curve(k) returns a default CurveStyle.
    for (int k : {0, -1, 17}) {
        m.setColour(k, 0x1234);
        m.setWidth(k, 5);
        m.setLineStyle(k, 2);
        m.setSecondaryAxis(k, true);
        EXPECT_EQ(m.curve(k), CurveStyle{});
    }
    EXPECT_TRUE(r.curves.empty());
    EXPECT_FALSE(m.anySecondaryAxis());
    EXPECT_FALSE(QFile::exists(path()));
}

TEST_F(CurveStyleModelTest, DisplaySettingsWriteOnlyTheirOwnKeys) {
    CurveStyleModel m;
    m.attachSettings(&settings_);
    Recorder r(m);

    // Not kept in the settings file.
    m.setView3D(true);
    m.setAimCross(0xFF, 12, 3);
    m.setCursorLinesShown(true);
    EXPECT_FALSE(QFile::exists(path()));
    // The aim width of 12 comes back as 10, while style 3 is kept.
    EXPECT_EQ(m.display().aimWidth, 10);
    EXPECT_EQ(m.display().aimStyle, 3);

    // Each of these writes at once: cursor colour and width in kurzor-osaPC1, labels as zap/vyp in
    // kurzor-popisPC1, and the highlight in Graph_userPC1.
    m.setCursorColour(SystemColour(15));
    m.setCursorWidth(0);
    m.setCursorLabels(false);
    m.setHighlight(-2, 5, 1);
    // Width 0 is stored as 1 and highlight index -2 as 0, so the setters clamp before writing.
    EXPECT_EQ(Stored(kCursor, u"Color"_s), u"-16777201"_s);
    EXPECT_EQ(Stored(kCursor, u"WidthColor"_s), u"1"_s);
    EXPECT_EQ(Stored(kCursorLabels, u"zap/vyp"_s), u"0"_s);
    EXPECT_EQ(Stored(kGraph, u"ZvyrazColorIndx"_s), u"0"_s);
    EXPECT_EQ(Stored(kGraph, u"ZvyrazWidthColor"_s), u"5"_s);
    EXPECT_EQ(m.display().highlightStyle, 1);

    // One displayChanged per setter in call order, including the setters that write nothing, and
    // no curveChanged.
    const std::vector<DisplayField> expected{
        DisplayField::View3D,       DisplayField::AimCross,    DisplayField::CursorLinesShown,
        DisplayField::CursorColour, DisplayField::CursorWidth, DisplayField::CursorLabels,
        DisplayField::Highlight};
    EXPECT_EQ(r.display, expected);
    EXPECT_TRUE(r.curves.empty());
}

TEST_F(CurveStyleModelTest, DefaultColourResetsFirstEightCurvesAndFirstBackgroundOnly) {
    CurveStyleModel m;
    m.attachSettings(&settings_);
    for (int k = 1; k <= kCurveCount; ++k)
        m.setColour(k, 0x0A0B0C);
    m.setBackground(0x111111, 0x222222);
    // With S9Color removed from disk, the checks below show ApplyDefaultColours writes only what
    // it resets: S9Color stays absent and S10Color keeps its earlier value.
    IniFile(path()).deleteKey(kGraph, u"S9Color"_s);
    Recorder r(m);

    m.ApplyDefaultColours();

    for (int k = 1; k <= kCurveCount; ++k) {
        SCOPED_TRACE(k);
        const std::uint32_t want = k <= 8 ? CurveStyleModel::DefaultColour(k) : 0x0A0B0C;
        EXPECT_EQ(m.curve(k).colour, want);
        if (k <= 8) {
            EXPECT_EQ(Stored(kGraph, u"S%1Color"_s.arg(k)), QString::number(ColourToStored(want)));
        }
    }
    EXPECT_FALSE(Stored(kGraph, u"S9Color"_s));
    EXPECT_EQ(Stored(kGraph, u"S10Color"_s), QString::number(0x0A0B0C));
    // Only the first background returns to its default; the second keeps 0x222222.
    EXPECT_EQ(m.display().background1, 0xFF000018u);
    EXPECT_EQ(m.display().background2, 0x222222u);
    EXPECT_EQ(Stored(kGraph, u"background"_s), u"-16777192"_s);
    std::vector<std::pair<int, CurveField>> colours;
    for (int k = 1; k <= 8; ++k)
        colours.emplace_back(k, CurveField::Colour);
    // Eight Colour signals for curves 1 to 8 in order, then a single Background signal.
    EXPECT_EQ(r.curves, colours);
    EXPECT_EQ(r.display, std::vector<DisplayField>{DisplayField::Background});

    // Sets both backgrounds to 0xFFFFFF and writes 16777215 under background.
    m.ResetBackgroundColors();
    EXPECT_EQ(m.display().background1, 0xFFFFFFu);
    EXPECT_EQ(m.display().background2, 0xFFFFFFu);
    EXPECT_EQ(Stored(kGraph, u"background"_s), u"16777215"_s);
}

TEST_F(CurveStyleModelTest, PointStylesAreWrittenOnlyWhenSaved) {
    CurveStyleModel m;
    m.attachSettings(&settings_);
    m.setPointStyle(3, 6);
    m.setPointStyle(14, 10);
    // Setting point styles alone does not create the file.
    EXPECT_FALSE(QFile::exists(path()));
    m.SavePointStyles();
    for (int k = 1; k <= kCurveCount; ++k) {
        SCOPED_TRACE(k);
        // Saving writes all sixteen curves, changed or not, each under its own number.
        EXPECT_EQ(Stored(kPoints, QString::number(k)), QString::number(m.curve(k).pointStyle));
    }
    // Shown again after the file changed elsewhere: the file's values win.
    IniFile(path()).writeInteger(kPoints, u"3"_s, 2);
    Recorder r(m);
    m.LoadPointStyles();
    EXPECT_EQ(m.curve(3).pointStyle, 2);
    EXPECT_EQ(m.curve(14).pointStyle, 10);
    // LoadPointStyles emits one signal for every curve, even where the style did not change.
    EXPECT_EQ(r.curves.size(), static_cast<size_t>(kCurveCount));
}

TEST_F(CurveStyleModelTest, WithoutSettingsNothingIsWrittenOrRead) {
    CurveStyleModel m;
    m.setColour(1, 0x10);
    m.setWidth(1, 3);
    m.setBackground(0, 0);
    m.SavePointStyles();
    // With no settings, ApplyDefaultColours still updates the model: background1 set to 0 is back
    // at its default below.
    m.ApplyDefaultColours();
    m.LoadGraphUserSettings();  // nothing to read: values stay
    EXPECT_EQ(m.curve(1).width, 3);
    EXPECT_EQ(m.display().background1, 0xFF000018u);
    EXPECT_FALSE(QFile::exists(path()));
}

TEST_F(CurveStyleModelTest, AnySecondaryAxisFollowsTheLastBox) {
    CurveStyleModel m;
    // True while at least one curve has the secondary axis. Clearing curve 16 keeps it true
    // because curve 2 still has it.
    EXPECT_FALSE(m.anySecondaryAxis());
    m.setSecondaryAxis(16, true);
    m.setSecondaryAxis(2, true);
    m.setSecondaryAxis(16, false);
    EXPECT_TRUE(m.anySecondaryAxis());
    m.setSecondaryAxis(2, false);
    EXPECT_FALSE(m.anySecondaryAxis());
}

// ---------------------------------------------------------------------------------------------

TEST(CurveEditPause, ReleaseListsEachChangedFieldOnceInApplyOrder) {
    const PausedValues base{3, 1, 2, false, 4, 0x00FF00};
    struct Case {
        const char* what;
        std::function<void(PausedValues&)> edit;
        std::vector<PausedField> expected;
    };
    const Case cases[] = {
        {"nothing", [](PausedValues&) {}, {}},
        {"palette colour",
         [](PausedValues& v) { v.paletteColour = 0xFF; },
         {PausedField::PaletteColour}},
        {"point size and width",
         [](PausedValues& v) {
             v.pointSize = 1;
             v.width = 10;
         },
         {PausedField::Width, PausedField::PointSize}},
        {"all, last first",
         [](PausedValues& v) {
             v.paletteColour = 0;
             v.pointSize = 5;
             v.pointsShown = true;
             v.chartType = 0;
             v.lineStyle = 4;
             v.width = 1;
         },
         {PausedField::Width, PausedField::LineStyle, PausedField::ChartType,
          PausedField::PointsShown, PausedField::PointSize, PausedField::PaletteColour}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CurveEditPause pause;
        // press records the values at the start of an edit, and release compares the current
        // values against that record.
        pause.press(base);
        EXPECT_TRUE(pause.active());
        PausedValues now = base;
        c.edit(now);
        // Each changed field comes back once, in a fixed order from Width to PaletteColour,
        // whatever order the edit changed them in.
        EXPECT_EQ(pause.release(now), c.expected);
        EXPECT_FALSE(pause.active());
        EXPECT_TRUE(pause.release(now).empty());  // a second release has nothing to apply
    }
}

TEST(CurveEditPause, ReleaseWithoutPressAndPressingAgainRecordAnew) {
    CurveEditPause pause;
    PausedValues v;
    v.width = 5;
    // A release with nothing recorded reports nothing.
    EXPECT_TRUE(pause.release(v).empty());
    pause.press(v);
    v.lineStyle = 2;
    pause.press(v);  // the record is now the changed values
    EXPECT_EQ(pause.recorded(), v);
    // Releasing with the same values as the latest record finds no change.
    EXPECT_TRUE(pause.release(v).empty());
}

// ---------------------------------------------------------------------------------------------

TEST(NamedColours, ListHasDistinctNamesAndValuesAndNamesEveryPaletteColour) {
    // Sets expose duplicates: their sizes equal the list length only when all names and all values
    // are distinct.
    QSet<QString> names;
    QSet<std::uint32_t> values;
    for (const NamedColour& c : NamedColours()) {
        names.insert(QString::fromLatin1(c.name));
        values.insert(c.value);
    }
    EXPECT_EQ(names.size(), static_cast<qsizetype>(NamedColours().size()));
    EXPECT_EQ(values.size(), static_cast<qsizetype>(NamedColours().size()));
    // The user entry's name is reserved, so no named colour can be mistaken for it.
    EXPECT_FALSE(names.contains(ColourEntryList::userName()));
    for (int i = 0; i < kPaletteSize; ++i) {
        SCOPED_TRACE(i);
        // Each palette colour must map to an entry carrying that same value.
        auto at = NamedColourIndex(PaletteColour(i));
        ASSERT_TRUE(at);
        EXPECT_EQ(NamedColours()[static_cast<size_t>(*at)].value, PaletteColour(i));
    }
    // The default colours of the display settings have names, so they never show as "user".
    EXPECT_TRUE(NamedColourIndex(0xFF00001D));
    EXPECT_TRUE(NamedColourIndex(0xFF000018));
    EXPECT_FALSE(NamedColourIndex(0x123456));
}

TEST(NamedColours, AtMostOneUserEntryAndTheNewOneIsSelected) {
    ColourEntryList list;
    const int named = list.size();
    // A new list has no selection and no colour.
    EXPECT_EQ(list.selected(), -1);
    EXPECT_FALSE(list.colour());

    // select returns the index of the entry for the colour. 0x0000FF is listed under the name Red,
    // so no user entry is made.
    const int red = list.select(0x0000FF);
    EXPECT_EQ(list.entries()[static_cast<size_t>(red)].name, u"Red"_s);
    EXPECT_FALSE(list.userIndex());

    // Two unnamed colours in a row: one entry, carrying the last.
    for (std::uint32_t c : {0x123456u, 0x654321u}) {
        SCOPED_TRACE(c);
        const int at = list.select(c);
        EXPECT_EQ(list.size(), named + 1);
        EXPECT_EQ(list.userIndex(), at);
        EXPECT_EQ(list.selected(), at);
        EXPECT_EQ(list.colour(), c);
        EXPECT_EQ(list.entries()[static_cast<size_t>(at)],
                  (ColourEntry{c, ColourEntryList::userName(), true}));
    }
    // A named colour is selected by name; the user entry stays until replaced.
    list.select(0xFFFFFF);
    EXPECT_EQ(list.colour(), 0xFFFFFFu);
    EXPECT_EQ(list.size(), named + 1);

    // A named colour put in explicitly as the user entry still replaces the old one.
    const int at = list.addUserEntry(0x0000FF);
    EXPECT_EQ(list.size(), named + 1);
    EXPECT_TRUE(list.entries()[static_cast<size_t>(at)].user);
    EXPECT_EQ(list.colour(), 0x0000FFu);

    // An index past the end leaves the list with no selection, -1.
    list.setSelected(named + 5);
    EXPECT_EQ(list.selected(), -1);
}

}  // namespace
}  // namespace plotwise
