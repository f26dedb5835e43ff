/*
 * Tests the settings window and the curve tab as two editors of one shared CurveStyleModel, each
 * writing through to an INI file in a temporary directory. A control edit goes into the model,
 * which saves the value and emits curveChanged; every other control on both editors then follows
 * the model without sending the value back. The fixture records every curveChanged so tests can
 * check that each model change is announced exactly once. It also reads the INI file afresh to see
 * what actually reached disk. Curve numbers in the tests start at 1, while the editors' per-curve
 * control arrays are indexed from 0.
 */
#include "graph/ui/TfrmZobrazeni.h"

#include "base/Counts.h"
#include "base/IniFile.h"
#include "base/Settings.h"
#include "base/ui/ColourBox.h"
#include "base/ui/ColourToQt.h"
#include "base/ui/PaletteGrid.h"
#include "graph/CurveStyleModel.h"
#include "graph/ui/CurveTab.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest/QTest>
#include <memory>
#include <optional>
#include <vector>

namespace plotwise {
namespace {

using namespace Qt::StringLiterals;

const QString kGraph = u"Graph_userPC1"_s;
const QString kPoints = u"PointStyle_userPC1"_s;

// Turns a 1-based curve number into an index into the editors' per-curve arrays: curve 1 gives 0,
// curve 12 gives 11.
size_t At(int k) {
    return static_cast<size_t>(k - 1);
}

// The settings window and the curve tab over one model, as the main window puts them together.
class StyleEditorsTest : public ::testing::Test {
protected:
    // Settings are attached before the user settings are loaded, so the model reads from and
    // writes to this test's INI file. The recorder is connected last, so changes_ holds only what
    // the test body causes.
    void SetUp() override {
        model_.attachSettings(&settings_);
        model_.LoadGraphUserSettings();
        window_ = std::make_unique<TfrmZobrazeni>(model_);
        tab_ = std::make_unique<CurveTab>(model_);
        // The tab is sized and shown and pending events are processed so the palette grid has
        // laid-out cells before ClickPalette aims a mouse click at one.
        tab_->resize(300, 700);
        tab_->show();
        QApplication::processEvents();
        QObject::connect(&model_, &CurveStyleModel::curveChanged,
                         [this](int k, CurveField f) { changes_.emplace_back(k, f); });
    }

    // Opens the file by path on each call, so the answer reflects what the model has written. An
    // absent key gives an empty optional, which the tests check with EXPECT_FALSE.
    std::optional<QString> Stored(const QString& section, const QString& key) const {
        return IniFile(ini_.path()).value(section, key);
    }
    // Keeps the recorded changes for one curve, in the order they were emitted.
    std::vector<std::pair<int, CurveField>> ChangesOf(int k) const {
        std::vector<std::pair<int, CurveField>> out;
        for (const auto& c : changes_) {
            if (c.first == k) out.push_back(c);
        }
        return out;
    }
    // Clicks the centre of the palette cell with the given index, as a user would.
    void ClickPalette(int index) {
        QTest::mouseClick(tab_->ColorGrid1, Qt::LeftButton, {},
                          tab_->ColorGrid1->cellRect(index).center());
    }
    // Counts the entries marked as user colours, as opposed to named ones; the tests expect a
    // picked colour to leave exactly one.
    static int UserEntries(const ColourBox* box) {
        int n = 0;
        for (const ColourEntry& e : box->entries().entries())
            n += e.user ? 1 : 0;
        return n;
    }

    // Declaration order is initialisation order: the directory must exist before the INI path is
    // built, and the file before the settings. The editors are declared after the model, so they
    // are destroyed before it.
    QTemporaryDir dir_;
    IniFile ini_{dir_.filePath(u"plotwise.ini"_s)};
    Settings settings_{ini_, u"PC1"_s};
    CurveStyleModel model_;
    std::unique_ptr<TfrmZobrazeni> window_;
    std::unique_ptr<CurveTab> tab_;
    std::vector<std::pair<int, CurveField>> changes_;
};

using ZobrazeniTest = StyleEditorsTest;
using CurveTabTest = StyleEditorsTest;

// The lookups pin down irregular object names: curve 1 has no number on cbxtypGrafu and cbY, and
// curves 6 to 8 spell chbxbody in lower case. The per-curve axis boxes live only on the curve tab.
TEST_F(ZobrazeniTest, ControlsAreFoundByTheirDesignedNames) {
    auto find = [&](const QString& name) { return window_->findChild<QWidget*>(name); };
    for (int k = 1; k <= kCurveCount; ++k) {
        SCOPED_TRACE(k);
        const QString n = QString::number(k);
        const size_t i = At(k);
        EXPECT_EQ(find(u"gbxY"_s + n), window_->gbxY[i]);
        EXPECT_EQ(find(u"cbxY"_s + n), window_->cbxY[i]);
        EXPECT_EQ(find(u"Image"_s + n), window_->Image[i]);
        EXPECT_EQ(find(u"seY"_s + n), window_->seY[i]);
        EXPECT_EQ(find(u"cbxSTY"_s + n), window_->cbxSTY[i]);
        // For k = 1 the name is the bare prefix; for k = 3 it is "cbxtypGrafu3".
        EXPECT_EQ(find(k == 1 ? u"cbxtypGrafu"_s : u"cbxtypGrafu"_s + n), window_->cbxtypGrafu[i]);
        EXPECT_EQ(find(k == 1 ? u"cbY"_s : u"cbY"_s + n), window_->cbY[i]);
        EXPECT_EQ(find((k >= 6 && k <= 8 ? u"chbxbody"_s : u"chbxBody"_s) + n),
                  window_->chbxBody[i]);
        EXPECT_EQ(find(u"sebody"_s + n), window_->sebody[i]);
        EXPECT_EQ(find(u"ComboBoxEx"_s + n), window_->ComboBoxEx[i]);
        EXPECT_EQ(window_->gbxY[i]->title(),
                  k == 1 ? u"Barva Y křivky"_s : u"Barva Y%1 křivky"_s.arg(k));
        EXPECT_EQ(window_->ComboBoxEx[i]->count(), kPointStyleCount);
        for (QSpinBox* spin : {window_->seY[i], window_->sebody[i]}) {
            EXPECT_EQ(spin->minimum(), 1);
            EXPECT_EQ(spin->maximum(), 10);
        }
        EXPECT_EQ(find(u"chbxCSY"_s + n), nullptr);  // on the main window
        EXPECT_EQ(tab_->findChild<QWidget*>(u"chbxCSY"_s + n), tab_->chbxCSY[i]);
    }
    for (const char* name :
         {"cbxPozadi", "cbxpozadi2", "Image17", "Image18", "chbx3D", "cbxZamerKriz", "seZamerKriz",
          "cbxSTZamerKriz", "ColorBox1", "SpinEdit1", "CheckBox1", "CheckBox2", "bbtndefcolor"}) {
        EXPECT_NE(find(QString::fromLatin1(name)), nullptr) << name;
    }
    // The point style buttons are numbered 7 to 16, so ten exist.
    for (int s = 7; s <= 16; ++s)
        EXPECT_NE(tab_->findChild<QToolButton*>(u"VrHyperButton%1"_s.arg(s)), nullptr) << s;
}

// Each model setter must emit one change and update both editors' controls, while the controls,
// set from code, must not write the same value back as a second change.
TEST_F(ZobrazeniTest, ModelChangesReachTheControlsWithoutComingBack) {
    tab_->selectCurve(6);
    changes_.clear();
    model_.setWidth(6, 8);
    // Line style 7 has no entry in the list, so the combo boxes show index -1 while the model
    // still holds 7.
    model_.setLineStyle(6, 7);  // outside the list: no entry shown, value kept
    model_.setChartType(6, kChartBar);
    model_.setPointsShown(6, true);
    model_.setPointSize(6, 3);
    model_.setPointStyle(6, 9);
    model_.setAreaLines(6, true);
    model_.setColour(6, 0x0080FF);
    const std::vector<std::pair<int, CurveField>> once{
        {6, CurveField::Width},       {6, CurveField::LineStyle}, {6, CurveField::ChartType},
        {6, CurveField::PointsShown}, {6, CurveField::PointSize}, {6, CurveField::PointStyle},
        {6, CurveField::AreaLines},   {6, CurveField::Colour}};
    EXPECT_EQ(changes_, once);  // no control wrote its new value back
    EXPECT_EQ(model_.curve(6).lineStyle, 7);

    const size_t i = At(6);
    EXPECT_EQ(window_->seY[i]->value(), 8);
    EXPECT_EQ(window_->cbxSTY[i]->currentIndex(), -1);
    EXPECT_EQ(window_->cbxtypGrafu[i]->currentIndex(), kChartBar);
    EXPECT_TRUE(window_->chbxBody[i]->isChecked());
    EXPECT_EQ(window_->sebody[i]->value(), 3);
    EXPECT_EQ(window_->ComboBoxEx[i]->currentIndex(), 9);
    EXPECT_TRUE(window_->cbY[i]->isChecked());
    EXPECT_EQ(window_->cbxY[i]->colour(), 0x0080FFu);
    EXPECT_EQ(tab_->seYkrivka->value(), 8);
    EXPECT_EQ(tab_->cbxStylKrivky->currentIndex(), -1);
    EXPECT_EQ(tab_->ALLcbxtypGrafu->currentIndex(), kChartBar);
    EXPECT_TRUE(tab_->chbxBody->isChecked());
    EXPECT_EQ(tab_->SpinEdit1->value(), 3);
    EXPECT_EQ(tab_->cbKrivkaColor->colour(), 0x0080FFu);
    // The axis box shows the curve colour as its text colour.
    EXPECT_EQ(tab_->chbxCSY[i]->palette().color(QPalette::WindowText), ToQColor(0x0080FF));

    // Display settings too.
    model_.setBackground(0x00FFFF, 0x123456);
    model_.setCursorWidth(5);
    model_.setAimCross(0xFF0000, 3, 4);
    EXPECT_EQ(window_->cbxPozadi->colour(), 0x00FFFFu);
    EXPECT_EQ(window_->cbxpozadi2->colour(), 0x123456u);
    EXPECT_EQ(window_->SpinEdit1->value(), 5);
    EXPECT_EQ(window_->cbxSTZamerKriz->currentIndex(), 4);
    EXPECT_EQ(model_.display().background2, 0x123456u);
}

// Each display control writes its own field only. Setting the second background leaves the first
// at white, and the cursor values go to sections named with the PC1 suffix.
TEST_F(ZobrazeniTest, ControlsOfTheSettingsTabDriveTheModel) {
    window_->cbxpozadi2->setColour(0x00FF00);
    EXPECT_EQ(model_.display().background2, 0x00FF00u);
    EXPECT_EQ(model_.display().background1, 0xFFFFFFu);
    window_->cbxPozadi->setColour(0xC0C0C0);
    EXPECT_EQ(model_.display().background1, 0xC0C0C0u);
    EXPECT_EQ(model_.display().background2, 0x00FF00u);
    EXPECT_EQ(Stored(kGraph, u"background"_s), QString::number(0xC0C0C0));

    window_->cbxSTZamerKriz->setCurrentIndex(3);
    window_->seZamerKriz->setValue(4);
    EXPECT_EQ(model_.display().aimStyle, 3);
    EXPECT_EQ(model_.display().aimWidth, 4);

    window_->ColorBox1->setColour(0x008000);
    window_->SpinEdit1->setValue(7);
    window_->CheckBox2->click();
    window_->CheckBox1->click();
    window_->chbx3D->click();
    EXPECT_EQ(Stored(u"kurzor-osaPC1"_s, u"Color"_s), QString::number(0x008000));
    EXPECT_EQ(Stored(u"kurzor-osaPC1"_s, u"WidthColor"_s), u"7"_s);
    EXPECT_EQ(Stored(u"kurzor-popisPC1"_s, u"zap/vyp"_s), u"0"_s);
    EXPECT_TRUE(model_.display().cursorLinesShown);
    EXPECT_TRUE(model_.display().view3D);
}

// Editing curve 5 in the window must not disturb curve 2, which the tab has selected. Only changed
// values are saved, so curve 2 gets no width key.
TEST_F(ZobrazeniTest, EditorsStayInStepAndEditOnlyTheirCurve) {
    tab_->selectCurve(2);
    window_->seY[At(5)]->setValue(7);
    EXPECT_EQ(model_.curve(5).width, 7);
    EXPECT_EQ(model_.curve(2).width, 1);
    EXPECT_EQ(tab_->seYkrivka->value(), 1);
    EXPECT_EQ(Stored(kGraph, u"S5WidthColor"_s), u"7"_s);
    EXPECT_FALSE(Stored(kGraph, u"S2WidthColor"_s));

    tab_->seYkrivka->setValue(3);
    EXPECT_EQ(model_.curve(2).width, 3);
    EXPECT_EQ(window_->seY[At(2)]->value(), 3);
    EXPECT_EQ(window_->seY[At(5)]->value(), 7);

    tab_->cbxStylKrivky->setCurrentIndex(4);
    tab_->ALLcbxtypGrafu->setCurrentIndex(kChartArea);
    EXPECT_EQ(window_->cbxSTY[At(2)]->currentIndex(), 4);
    EXPECT_EQ(window_->cbxtypGrafu[At(2)]->currentIndex(), kChartArea);
    EXPECT_EQ(Stored(kGraph, u"S2Style"_s), u"4"_s);

    // Choosing another curve loads its values into the tab.
    tab_->selectCurve(5);
    EXPECT_EQ(tab_->seYkrivka->value(), 7);
    // Curve 5 only had its width changed, so its style and chart type are still at their first
    // entries.
    EXPECT_EQ(tab_->cbxStylKrivky->currentIndex(), 0);
    EXPECT_EQ(tab_->ALLcbxtypGrafu->currentIndex(), kChartNormal);
}

// A colour that is not in the named list is shown as a single "user" entry. Each new pick replaces
// that entry rather than adding one, so the count stays at the named colours plus one.
TEST_F(ZobrazeniTest, UserColourEntryIsReplacedByTheNextPick) {
    tab_->selectCurve(3);
    ColourBox* box = window_->cbxY[At(3)];
    const int named = static_cast<int>(NamedColours().size());
    for (std::uint32_t c : {0x123456u, 0x654321u}) {
        SCOPED_TRACE(c);
        box->setColour(c);
        EXPECT_EQ(model_.curve(3).colour, c);
        EXPECT_EQ(box->count(), named + 1);
        EXPECT_EQ(UserEntries(box), 1);
        EXPECT_EQ(box->currentText(), u"user"_s);
        EXPECT_EQ(box->colour(), c);
        EXPECT_EQ(Stored(kGraph, u"S3Color"_s), QString::number(c));
        // The tab's box shows the same colour the same way.
        EXPECT_EQ(tab_->cbKrivkaColor->colour(), c);
        EXPECT_EQ(tab_->cbKrivkaColor->currentText(), u"user"_s);
    }
    // A named colour is shown by its name.
    box->setColour(0x808000);
    EXPECT_EQ(box->currentText(), u"Teal"_s);
    EXPECT_EQ(model_.curve(3).colour, 0x808000u);

    // Through the colour dialog: OK replaces the user entry, cancel changes nothing.
    std::optional<std::uint32_t> answer = 0x0A0B0C;
    std::uint32_t offered = 0;
    window_->setColourPicker([&](std::uint32_t current, QWidget*) {
        offered = current;
        return answer;
    });
    window_->Image[At(3)]->click();
    EXPECT_EQ(offered, 0x808000u);
    EXPECT_EQ(model_.curve(3).colour, 0x0A0B0Cu);
    EXPECT_EQ(UserEntries(box), 1);
    answer.reset();
    window_->Image[At(3)]->click();
    EXPECT_EQ(model_.curve(3).colour, 0x0A0B0Cu);
    // With the picker still cancelling, the background button leaves the first background at
    // white.
    window_->Image17->click();
    EXPECT_EQ(model_.display().background1, 0xFFFFFFu);
}

// The default button resets only curves 1 to 8 and the first background; curves 9 onward and the
// second background keep what the test gave them.
TEST_F(ZobrazeniTest, DefaultColourButtonResetsFirstEightCurvesAndFirstBackground) {
    for (int k = 1; k <= kCurveCount; ++k)
        window_->cbxY[At(k)]->setColour(0x0A0B0C);
    window_->cbxpozadi2->setColour(0x00FF00);
    QTest::mouseClick(window_->bbtndefcolor, Qt::LeftButton);
    for (int k = 1; k <= kCurveCount; ++k) {
        SCOPED_TRACE(k);
        const std::uint32_t want = k <= 8 ? CurveStyleModel::DefaultColour(k) : 0x0A0B0C;
        EXPECT_EQ(window_->cbxY[At(k)]->colour(), want);
        EXPECT_EQ(model_.curve(k).colour, want);
    }
    EXPECT_EQ(window_->cbxPozadi->colour(), 0xFF000018u);
    EXPECT_EQ(window_->cbxpozadi2->colour(), 0x00FF00u);
    // The colour is saved as a signed 32-bit decimal: 0xFF000018 is 4278190104, minus 2^32 gives
    // -16777192.
    EXPECT_EQ(Stored(kGraph, u"background"_s), u"-16777192"_s);
}

// Captions come from a name source or are set directly; a curve with neither keeps its default
// title. Point styles are saved only when the window closes and are read back from the file each
// time it is shown.
TEST_F(ZobrazeniTest, ShowingReadsPointStylesAndCaptionsClosingWritesPointStyles) {
    window_->setCurveNameSource([](int k) { return k == 2 ? u"Teplota"_s : QString(); });
    window_->setCurveCaption(4, u"Tlak"_s);
    window_->show();
    QApplication::processEvents();
    EXPECT_EQ(window_->gbxY[At(2)]->title(), u"Teplota"_s);
    EXPECT_EQ(window_->gbxY[At(4)]->title(), u"Tlak"_s);
    EXPECT_EQ(window_->gbxY[At(3)]->title(), u"Barva Y3 křivky"_s);

    window_->ComboBoxEx[At(4)]->setCurrentIndex(8);
    tab_->selectCurve(1);
    // Button index i is VrHyperButton(i + 7), and it sets point style i at once.
    tab_->VrHyperButton[2]->click();  // VrHyperButton9: point style 2
    EXPECT_EQ(model_.curve(1).pointStyle, 2);
    EXPECT_EQ(window_->ComboBoxEx[At(1)]->currentIndex(), 2);
    // Until the window closes, the point style is in the model and the boxes but not in the file.
    EXPECT_FALSE(Stored(kPoints, u"1"_s));

    window_->close();
    for (int k = 1; k <= kCurveCount; ++k) {
        SCOPED_TRACE(k);
        const int want = k == 1 ? 2 : k == 4 ? 8 : 0;
        EXPECT_EQ(Stored(kPoints, QString::number(k)), QString::number(want));
    }

    // Shown again: the file's values are read back into the boxes.
    IniFile(ini_.path()).writeInteger(kPoints, u"4"_s, 5);
    window_->show();
    QApplication::processEvents();
    EXPECT_EQ(window_->ComboBoxEx[At(4)]->currentIndex(), 5);
    EXPECT_EQ(model_.curve(4).pointStyle, 5);

    // Esc hides the window and counts as closing.
    window_->ComboBoxEx[At(7)]->setCurrentIndex(6);
    // Escape must hide the window and save the point styles, as closing does.
    QTest::keyClick(window_.get(), Qt::Key_Escape);
    EXPECT_FALSE(window_->isVisible());
    EXPECT_EQ(Stored(kPoints, u"7"_s), u"6"_s);
}

// The curve list is indexed from 0, so curve 12 is item 11. The caption goes to both the label and
// the list item.
TEST_F(CurveTabTest, PaletteColourColoursTheSelectedCurve) {
    tab_->setCurveCaption(12, u"Vlhkost"_s);
    tab_->selectCurve(12);
    EXPECT_EQ(tab_->selectedCurve(), 12);
    EXPECT_EQ(tab_->cbxKrivka->currentIndex(), 11);
    EXPECT_EQ(tab_->Label5->text(), u"Vlhkost"_s);
    EXPECT_EQ(tab_->cbxKrivka->itemText(11), u"Vlhkost"_s);

    // Palette cell 9 gives 0x0000FF, which is drawn as Qt red, so colour values keep red in the
    // low byte. Only the selected curve changes.
    ClickPalette(9);  // red
    EXPECT_EQ(tab_->ColorGrid1->foregroundIndex(), 9);
    EXPECT_EQ(model_.curve(12).colour, 0x0000FFu);
    EXPECT_EQ(Stored(kGraph, u"S12Color"_s), u"255"_s);
    EXPECT_EQ(window_->cbxY[At(12)]->colour(), 0x0000FFu);
    EXPECT_EQ(window_->cbxY[At(12)]->currentText(), u"Red"_s);
    EXPECT_EQ(tab_->cbKrivkaColor->colour(), 0x0000FFu);
    EXPECT_EQ(tab_->chbxCSY[At(12)]->palette().color(QPalette::WindowText), QColor(Qt::red));
    for (int k = 1; k <= kCurveCount; ++k) {
        if (k != 12) {
            EXPECT_EQ(model_.curve(k).colour, CurveStyleModel::DefaultColour(k)) << k;
        }
    }
}

// While paused, width, line style and palette colour are held in the tab. Nothing reaches the
// model, the window or the file until release.
TEST_F(CurveTabTest, PauseHoldsBackEditsUntilReleased) {
    tab_->selectCurve(3);
    const std::uint32_t y3 = model_.curve(3).colour;
    tab_->sbtnPauze->click();
    ASSERT_TRUE(tab_->paused());
    changes_.clear();

    ClickPalette(12);  // blue
    tab_->cbxStylKrivky->setCurrentIndex(2);
    tab_->seYkrivka->setValue(6);
    tab_->SpinEdit1->setValue(9);
    // The point size returns to its starting value of 4, so release has no point size change to
    // apply.
    tab_->SpinEdit1->setValue(4);  // back to what it was: nothing to apply
    EXPECT_TRUE(changes_.empty());
    EXPECT_EQ(model_.curve(3).width, 1);
    EXPECT_EQ(model_.curve(3).lineStyle, 0);
    EXPECT_EQ(model_.curve(3).colour, y3);
    EXPECT_EQ(window_->seY[At(3)]->value(), 1);
    EXPECT_FALSE(Stored(kGraph, u"S3WidthColor"_s));

    // The point style buttons are not held back.
    tab_->VrHyperButton[5]->click();
    EXPECT_EQ(model_.curve(3).pointStyle, 5);
    changes_.clear();

    // Release applies the held edits in the order width, line style, colour, each announced once
    // and saved.
    tab_->sbtnPauze->click();
    EXPECT_FALSE(tab_->paused());
    const std::vector<std::pair<int, CurveField>> applied{
        {3, CurveField::Width}, {3, CurveField::LineStyle}, {3, CurveField::Colour}};
    EXPECT_EQ(changes_, applied);
    EXPECT_EQ(model_.curve(3).width, 6);
    EXPECT_EQ(model_.curve(3).lineStyle, 2);
    EXPECT_EQ(model_.curve(3).colour, 0xFF0000u);
    EXPECT_EQ(window_->seY[At(3)]->value(), 6);
    EXPECT_EQ(Stored(kGraph, u"S3WidthColor"_s), u"6"_s);
    EXPECT_EQ(Stored(kGraph, u"S3Style"_s), u"2"_s);

    // Released: edits go through at once again.
    tab_->seYkrivka->setValue(2);
    EXPECT_EQ(model_.curve(3).width, 2);
}

// The tab's colour box applies at once even while paused, so release finds nothing held and emits
// nothing.
TEST_F(CurveTabTest, ColourBoxIsNotHeldBackByThePause) {
    tab_->selectCurve(9);
    tab_->sbtnPauze->click();
    tab_->cbKrivkaColor->setColour(0x00FF00);
    EXPECT_EQ(model_.curve(9).colour, 0x00FF00u);
    EXPECT_EQ(Stored(kGraph, u"S9Color"_s), QString::number(0x00FF00));
    changes_.clear();
    tab_->sbtnPauze->click();
    EXPECT_TRUE(changes_.empty());
}

// Curve 0 clears the selection and shows "žádná". An out-of-range number such as 17 also leaves no
// curve selected. With no curve selected, every editor, palette click and pause cycle must change
// nothing.
TEST_F(CurveTabTest, WithoutSelectionEditorsChangeNothing) {
    tab_->selectCurve(4);
    tab_->selectCurve(0);
    EXPECT_EQ(tab_->selectedCurve(), 0);
    EXPECT_EQ(tab_->Label5->text(), u"žádná"_s);
    tab_->selectCurve(17);
    EXPECT_EQ(tab_->selectedCurve(), 0);
    changes_.clear();
    tab_->seYkrivka->setValue(9);
    tab_->cbxStylKrivky->setCurrentIndex(3);
    tab_->chbxBody->click();
    tab_->VrHyperButton[1]->click();
    tab_->cbKrivkaColor->setColour(0x123456);
    ClickPalette(5);
    tab_->sbtnPauze->click();
    tab_->SpinEdit1->setValue(8);
    tab_->sbtnPauze->click();
    EXPECT_TRUE(changes_.empty());
}

// Reselecting the same curve still reloads the values, emits curveSelected and brings the tab's
// page to the front.
TEST_F(CurveTabTest, SelectingBringsTheTabToTheFront) {
    QTabWidget pages;
    pages.addTab(new QWidget, u"Graf"_s);
    tab_->setParent(nullptr);
    pages.addTab(tab_.get(), u"Křivky"_s);
    pages.setCurrentIndex(0);
    model_.setWidth(4, 5);
    std::vector<int> selected;
    QObject::connect(tab_.get(), &CurveTab::curveSelected, [&](int k) { selected.push_back(k); });

    tab_->selectCurve(4);
    tab_->selectCurve(4);  // the change runs again
    EXPECT_EQ(pages.currentWidget(), tab_.get());
    EXPECT_EQ(tab_->seYkrivka->value(), 5);
    EXPECT_EQ(selected, (std::vector<int>{4, 4}));
    // The tab is taken out of the tab widget before the widget goes out of scope, so the widget
    // does not delete it and tab_ keeps sole ownership.
    pages.removeTab(1);
    tab_->setParent(nullptr);
}

// Only a left click toggles the secondary axis; middle and right clicks just emit the curve
// number. Curve 1's tooltip lists all three buttons, while the other curves mention only the axis.
TEST_F(CurveTabTest, AxisBoxesSetTheSecondaryAxisAndFollowTheModel) {
    QCheckBox* y10 = tab_->chbxCSY[At(10)];
    y10->click();
    EXPECT_TRUE(model_.curve(10).secondaryAxis);
    EXPECT_TRUE(model_.anySecondaryAxis());
    // The model drives the box back: clearing the flag unchecks it, and no secondary axis remains.
    model_.setSecondaryAxis(10, false);
    EXPECT_FALSE(y10->isChecked());
    EXPECT_FALSE(model_.anySecondaryAxis());
    EXPECT_EQ(tab_->chbxCSY[At(1)]->toolTip(),
              u"LM-vedlejší osa ZAP/VYP, MM-graf, RM-synchron.graf"_s);
    EXPECT_EQ(y10->toolTip(), u"vedlejší osa ZAP/VYP"_s);

    std::vector<int> middle, right;
    QObject::connect(tab_.get(), &CurveTab::curveMiddleClicked,
                     [&](int k) { middle.push_back(k); });
    QObject::connect(tab_.get(), &CurveTab::curveRightClicked, [&](int k) { right.push_back(k); });
    QTest::mouseClick(tab_->chbxCSY[At(2)], Qt::MiddleButton);
    QTest::mouseClick(tab_->chbxCSY[At(7)], Qt::RightButton);
    EXPECT_EQ(middle, std::vector<int>{2});
    EXPECT_EQ(right, std::vector<int>{7});
    EXPECT_FALSE(model_.anySecondaryAxis());  // only the left button switches the side
}

}  // namespace
}  // namespace plotwise
