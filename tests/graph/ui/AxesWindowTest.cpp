#include "app/ui/TfrmSGraf.h"
#include "base/IniFile.h"
#include "graph/chart/ChartAdapter.h"
#include "graph/chart/ChartWidget.h"
#include "graph/chart/DayTicker.h"
#include "graph/ui/TfrmOsaNastav.h"
#include "support/TestFiles.h"
#include "support/WindowTest.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QToolButton>
#include <QWheelEvent>
#include <QtTest/QTest>

namespace plotwise {
namespace {

class AxesWindowTest : public MainWindowTest {
protected:
    std::unique_ptr<TfrmSGraf> StartWithGraph(const char* file, const QString& x,
                                              const QString& y) {
        return MainWindowTest::StartWithGraph(file, x, {y});
    }
    // Types into a field as the user does (a program's setText is not an edit).
    static void Type(QLineEdit* e, const QString& text) {
        e->selectAll();
        QTest::keyClicks(e, text);
    }
    static AxisRange RangeOf(TfrmSGraf& w, AxisId id) {
        return {w.chart().minimum(id), w.chart().maximum(id)};
    }
};

TEST_F(AxesWindowTest, AxisSettingsWindowAppliesAndRemembersWhatWasTyped) {
    auto w = StartWithGraph("../examples/teplota.txt", "1", "2");
    Control<QLineEdit>(*w, "labedtCSY2")->setText(QStringLiteral("4"));
    Control<QPushButton>(*w, "bbtnGraf")->click();
    EXPECT_EQ(Control<QLineEdit>(*w, "labedtOsaY")->text(),
              QStringLiteral("°C,hPa"));  // the axis titles
    TfrmOsaNastav& f = *w->frmOsaNastav;

    w->Chart1ClickAxis(AxisId::Left, Qt::LeftButton, Qt::NoModifier, {});
    ASSERT_TRUE(f.isVisible());
    EXPECT_FALSE(Control<ChartWidget>(*w, "Chart1")
                     ->zoomEnabled());  // no drag zoom while the window is open
    EXPECT_EQ(f.labmin->text(), QStringLiteral("min Y1"));
    EXPECT_EQ(f.GroupJednotka->title(), QStringLiteral("Jednotka osy Y1"));
    EXPECT_TRUE(f.chbxAuto->isChecked());
    EXPECT_TRUE(f.chbxIM->isVisibleTo(&f));
    Type(f.labedtmin, QStringLiteral("10"));
    Type(f.labedtmax, QStringLiteral("1050,5"));
    f.chbxAuto->setChecked(false);
    f.labedtJednotka->setText(QStringLiteral("100"));
    f.sejednotka->setValue(-2);  // raised to 0
    f.chbxInvert->setChecked(true);
    f.bbtnOK->click();

    EXPECT_FALSE(f.isVisible());
    EXPECT_TRUE(Control<ChartWidget>(*w, "Chart1")->zoomEnabled());
    EXPECT_EQ(RangeOf(*w, AxisId::Left), (AxisRange{10, 1050.5}));
    EXPECT_FALSE(w->chart().automatic(AxisId::Left));
    EXPECT_TRUE(w->chart().inverted(AxisId::Left));
    EXPECT_DOUBLE_EQ(w->chart().increment(AxisId::Left), 100);
    EXPECT_EQ(w->chart().minorTicks(AxisId::Left), 0);
    Control<ChartWidget>(*w, "Chart1")->replot();
    EXPECT_EQ(Control<ChartWidget>(*w, "Chart1")->yAxis->tickVector().size(), 10);  // 100 … 1000
    EXPECT_EQ(Control<ChartWidget>(*w, "Chart1")->yAxis->tickVectorLabels().value(1),
              QStringLiteral("200"));
    EXPECT_EQ(Ini().readString("AxisUnit", "Y1", {}), QStringLiteral("100"));
    EXPECT_EQ(Ini().readString("Last setting_userTESTPC", "minY", {}), QStringLiteral("10"));

    // Opened again, the window shows the axis as it is now.
    w->Chart1ClickAxis(AxisId::Left, Qt::LeftButton, Qt::NoModifier, {});
    EXPECT_FALSE(f.chbxAuto->isChecked());
    EXPECT_EQ(f.labedtmin->text(), QStringLiteral("   10,00"));
    EXPECT_EQ(f.labedtJednotka->text(), QStringLiteral("100"));
    EXPECT_TRUE(f.chbxInvert->isChecked());

    // A logarithmic right axis; a bad limit shows the conversion message and keeps the range.
    w->Chart1ClickAxis(AxisId::Right, Qt::LeftButton, Qt::NoModifier, {});
    f.chbxLogaritmic->setChecked(true);
    f.bbtnOK->click();
    EXPECT_TRUE(w->chart().logarithmic(AxisId::Right));
    w->Chart1ClickAxis(AxisId::Left, Qt::LeftButton, Qt::NoModifier, {});
    f.chbxAuto->setChecked(false);
    Type(f.labedtmax, QStringLiteral("abc"));
    MessageBoxCatcher catcher;
    catcher.arm();
    f.bbtnOK->click();
    EXPECT_EQ(catcher.text, QStringLiteral("'abc' is not a valid floating point value"));
    EXPECT_EQ(RangeOf(*w, AxisId::Left), (AxisRange{10, 1050.5}));

    // OK with untouched limits keeps a range that "%8.2f" would round away.
    w->chart().setRange(AxisId::Left, 0.0012, 0.0058);
    w->Chart1ClickAxis(AxisId::Left, Qt::LeftButton, Qt::NoModifier, {});
    EXPECT_EQ(f.labedtmin->text(), QStringLiteral("    0,00"));
    f.chbxInvert->setChecked(false);
    f.bbtnOK->click();
    EXPECT_EQ(RangeOf(*w, AxisId::Left), (AxisRange{0.0012, 0.0058}));
    EXPECT_FALSE(w->chart().inverted(AxisId::Left));
    Control<ChartWidget>(*w, "Chart1")->replot();
    const QVector<QString> labels = Control<ChartWidget>(*w, "Chart1")->yAxis->tickVectorLabels();
    EXPECT_EQ(QSet<QString>(labels.begin(), labels.end()).size(), labels.size());  // all differ

    // Grid and decimals are applied at once; the grid switch is stored.
    w->Chart1ClickAxis(AxisId::Left, Qt::LeftButton, Qt::NoModifier, {});
    f.chbxGrid->click();
    EXPECT_FALSE(w->chart().gridVisible(AxisId::Left));
    EXPECT_FALSE(Ini().readBool("Graph_userTESTPC", "Y1grid_enable", true));
    EXPECT_TRUE(Control<QToolButton>(*w, "sbgrid")->isChecked());  // the bottom grid is still shown
    w->Chart1ClickAxis(AxisId::Bottom, Qt::LeftButton, Qt::NoModifier, {});
    f.chbxGrid->click();
    w->Chart1ClickAxis(AxisId::Right, Qt::LeftButton, Qt::NoModifier, {});
    f.chbxGrid->click();
    EXPECT_FALSE(Control<QToolButton>(*w, "sbgrid")->isChecked());
    f.SpinEdit1->setValue(1);
    EXPECT_EQ(w->chart().decimals(AxisId::Right), 1);  // the window shows the right axis now
}

TEST_F(AxesWindowTest, DateTimeLimitsAreTypedAsDates) {
    auto w = StartWithGraph("../examples/zdroj_datum.txt", "1", "2");
    ASSERT_TRUE(w->chart().dateTimeAxis(AxisId::Bottom));
    TfrmOsaNastav& f = *w->frmOsaNastav;
    w->Chart1ClickAxis(AxisId::Bottom, Qt::LeftButton, Qt::NoModifier, {});
    EXPECT_FALSE(f.chbxIM->isVisibleTo(&f));
    EXPECT_TRUE(f.labedtmin->text().startsWith(QStringLiteral("12.03.2024 ")))
        << f.labedtmin->text().toStdString();
    f.chbxAuto->setChecked(false);
    Type(f.labedtmin, QStringLiteral("12.03.2024 10:20:00"));
    Type(f.labedtmax, QStringLiteral("12.03.2024 11:00:00"));
    f.bbtnOK->click();
    const double day =
        DayTicker::DateTimeToDay(QDateTime(QDate(2024, 3, 12), QTime(10, 20), Qt::UTC));
    EXPECT_NEAR(w->chart().minimum(AxisId::Bottom), day, 1e-9);
    EXPECT_NEAR(w->chart().maximum(AxisId::Bottom) - day, 40.0 / 1440, 1e-9);
}

TEST_F(AxesWindowTest, VerticalScrollBarArrowsMoveTheRangeTheirWay) {
    auto w = StartWithGraph("../examples/teplota.txt", "1", "2");
    QScrollBar* bar = Control<QScrollBar>(*w, "sBarV");
    bar->show();
    w->chart().setRange(AxisId::Left, 0, 100);
    // Where the style draws the arrows of this bar.
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.subControls = QStyle::SC_All;
    option.orientation = bar->orientation();
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.singleStep = bar->singleStep();
    option.pageStep = bar->pageStep();
    option.upsideDown = bar->invertedAppearance();
    auto arrow = [&](QStyle::SubControl part) {
        return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, part, bar).center();
    };
    const QPoint top = arrow(QStyle::SC_ScrollBarSubLine);
    const QPoint bottom = arrow(QStyle::SC_ScrollBarAddLine);
    ASSERT_LT(top.y(), bottom.y());

    QTest::mouseClick(bar, Qt::LeftButton, {}, top);
    EXPECT_NEAR(w->chart().minimum(AxisId::Left), 10, 1e-9);  // up: 10 ... 110
    EXPECT_NEAR(w->chart().maximum(AxisId::Left), 110, 1e-9);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bottom);
    EXPECT_NEAR(w->chart().minimum(AxisId::Left), 0, 1e-9);  // down again
    bar->setFocus();
    QTest::keyClick(bar, Qt::Key_Up);
    EXPECT_NEAR(w->chart().minimum(AxisId::Left), 10, 1e-9);
}

TEST_F(AxesWindowTest, TheBuildFillsTheXTitleEditAndItIsRemembered) {
    // The first graph of a file saves its remembered settings, the X title among them.
    auto w = StartWithGraph("../examples/teplota.txt", "1", "2");
    EXPECT_EQ(Control<QLineEdit>(*w, "labedtOsax")->text(), QStringLiteral("s"));
    EXPECT_EQ(Ini().readString(QStringLiteral("Last setting_user1TESTPC"),
                               QStringLiteral("AxisXtext"), QString()),
              QStringLiteral("s"));
    // In data order the axis is "pořadí dat".
    Control<QLineEdit>(*w, "labedtCSX")->setText(QStringLiteral("0"));
    Control<QPushButton>(*w, "bbtnGraf")->click();
    EXPECT_EQ(Control<QLineEdit>(*w, "labedtOsax")->text(), QStringLiteral("pořadí dat"));
    EXPECT_EQ(w->chart().axisTitle(AxisId::Bottom), QStringLiteral("\npořadí dat"));
    // Typed titles keep the padding on the chart, and the edit keeps the text as typed.
    Control<QLineEdit>(*w, "labedtOsax")->setText(QStringLiteral("Čas;[s]"));
    Control<QLineEdit>(*w, "labedtOsaY")->setText(QStringLiteral("Teplota"));
    Control<QLineEdit>(*w, "labedtosaY2")->setText(QStringLiteral("Tlak"));
    EXPECT_EQ(w->chart().axisTitle(AxisId::Bottom), QStringLiteral("\nČas\n[s]"));
    EXPECT_EQ(w->chart().axisTitle(AxisId::Left), QStringLiteral("Teplota\n\n"));
    EXPECT_EQ(w->chart().axisTitle(AxisId::Right), QStringLiteral("Tlak"));
    EXPECT_EQ(Control<QLineEdit>(*w, "labedtOsax")->text(), QStringLiteral("Čas;[s]"));
}

TEST_F(AxesWindowTest, ZoomScrollPickAndAutomaticRanges) {
    auto w = StartWithGraph("../examples/teplota.txt", "1", "2");
    const AxisRange bottom = RangeOf(*w, AxisId::Bottom);
    const AxisRange left = RangeOf(*w, AxisId::Left);

    // Ctrl + wheel over the chart zooms in around the pointer.
    const QPointF at = Control<ChartWidget>(*w, "Chart1")->axisRect()->center();
    const double xUnder = w->chart().pixelToValue(AxisId::Bottom, at.x());
    QWheelEvent wheel(at, Control<ChartWidget>(*w, "Chart1")->mapToGlobal(at), {}, {0, 120},
                      Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(Control<ChartWidget>(*w, "Chart1"), &wheel);
    const AxisRange zoomed = RangeOf(*w, AxisId::Bottom);
    EXPECT_NEAR(zoomed.size(), bottom.size() * 0.95, 1e-9);
    EXPECT_NEAR(w->chart().pixelToValue(AxisId::Bottom, at.x()), xUnder, bottom.size() * 1e-3);
    EXPECT_FALSE(w->chart().automatic(AxisId::Bottom));

    // One step of the left scroll bar moves the left range by a tenth.
    const AxisRange before = RangeOf(*w, AxisId::Left);
    Control<QScrollBar>(*w, "sBarV")->setValue(Control<QScrollBar>(*w, "sBarV")->value() + 1);
    EXPECT_NEAR(w->chart().minimum(AxisId::Left), before.minimum + before.size() / 10, 1e-9);

    // Ctrl+0: all axes automatic again, as after the build.
    Control<QAction>(*w, "OsyAutomaticky")->trigger();
    EXPECT_EQ(RangeOf(*w, AxisId::Bottom), bottom);
    EXPECT_EQ(RangeOf(*w, AxisId::Left), left);

    // Two right clicks on the bottom axis choose its range; the LED is lit between them.
    const double p5 = w->chart().valueToPixel(AxisId::Bottom, 500);
    const double p2 = w->chart().valueToPixel(AxisId::Bottom, 200);
    w->Chart1ClickAxis(AxisId::Bottom, Qt::RightButton, Qt::NoModifier, {p5, 0});
    EXPECT_TRUE(Control<QLabel>(*w, "vrLedB")->property("lit").toBool());
    EXPECT_FALSE(Control<ChartWidget>(*w, "Chart1")->panEnabled());
    w->Chart1ClickAxis(AxisId::Bottom, Qt::RightButton, Qt::NoModifier, {p2, 0});
    EXPECT_FALSE(Control<QLabel>(*w, "vrLedB")->property("lit").toBool());
    EXPECT_NEAR(w->chart().minimum(AxisId::Bottom), 200, 1);
    EXPECT_NEAR(w->chart().maximum(AxisId::Bottom), 500, 1);
    EXPECT_TRUE(w->chart().active(31));  // the two red lines of the pick
    EXPECT_TRUE(w->chart().active(32));
    // A middle click gives one axis back its automatic range.
    w->Chart1ClickAxis(AxisId::Bottom, Qt::MiddleButton, Qt::NoModifier, {});
    EXPECT_EQ(RangeOf(*w, AxisId::Bottom), bottom);
    // The next graph takes the lines away; they never widen an automatic range.
    Control<QPushButton>(*w, "bbtnGraf")->click();
    EXPECT_FALSE(w->chart().active(31));
    EXPECT_EQ(RangeOf(*w, AxisId::Bottom), bottom);
    // With a key held an axis click does nothing.
    w->Chart1ClickAxis(AxisId::Left, Qt::LeftButton, Qt::ShiftModifier, {});
    EXPECT_FALSE(w->frmOsaNastav->isVisible());
}

TEST_F(AxesWindowTest, RangeLockKeepsRangesAcrossARebuild) {
    auto w = StartWithGraph("../examples/teplota.txt", "1", "2");
    w->chart().setRange(AxisId::Left, 0, 50);
    w->chart().setRange(AxisId::Bottom, 100, 200);
    Control<QToolButton>(*w, "sbtnLock")->click();
    EXPECT_TRUE(w->frmOsaNastav->chbxZameklimit->isChecked());
    Control<QPushButton>(*w, "bbtnGraf")->click();
    EXPECT_EQ(RangeOf(*w, AxisId::Left), (AxisRange{0, 50}));
    EXPECT_EQ(RangeOf(*w, AxisId::Bottom), (AxisRange{100, 200}));
    w->frmOsaNastav->chbxZameklimit->click();  // the window's box is the same switch
    EXPECT_FALSE(Control<QToolButton>(*w, "sbtnLock")->isChecked());
    Control<QPushButton>(*w, "bbtnGraf")->click();
    EXPECT_TRUE(w->chart().automatic(AxisId::Left));
}

TEST_F(AxesWindowTest, TinyIncrementsAndHugeMinorCountsStayDrawable) {
    auto w = StartWithGraph("../examples/teplota.txt", "1", "2");
    w->chart().setRange(AxisId::Left, 0, 1e6);
    w->chart().setIncrement(AxisId::Left, 0.0001);
    w->chart().setMinorTicks(AxisId::Left, 1000000);
    Control<ChartWidget>(*w, "Chart1")->replot();
    EXPECT_LE(Control<ChartWidget>(*w, "Chart1")->yAxis->tickVector().size(), kMaxAxisLabels + 1);
    EXPECT_EQ(w->chart().minorTicks(AxisId::Left), kMaxMinorTicks);
    // The increments stored under "AxisUnit" are applied after a build.
    Ini().writeString("AxisUnit", "X", "250");
    Control<QPushButton>(*w, "bbtnGraf")->click();
    EXPECT_DOUBLE_EQ(w->chart().increment(AxisId::Bottom), 250);
}

}  // namespace
}  // namespace plotwise
