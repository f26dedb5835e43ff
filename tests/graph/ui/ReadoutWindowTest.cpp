/*
 * Tests of the readout behaviour on the graph page: coordinates, the value bubble, aim markers,
 * zoom keys and remembered readout settings. StartWithGraph opens teplota.txt, sets X to column 1
 * and Y1 to column 2, builds the graph and replots. PointPixel then turns a data point of curve 1
 * into a chart pixel, so that each test can drive Chart1MouseMove or key clicks at a known point.
 * The tests then check labels, the chart's series slots and values kept in the ini file.
 */
#include "app/ui/TfrmSGraf.h"
#include "graph/chart/ChartAdapter.h"
#include "graph/chart/ChartWidget.h"
#include "graph/ui/CurveStyler.h"
#include "support/TestFiles.h"
#include "support/WindowTest.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest/QTest>

namespace plotwise {
namespace {

class ReadoutWindowTest : public MainWindowTest {
protected:
    // teplota.txt with X = column 1 (s) and Y1 = column 2 (°C), on the graph page.
    std::unique_ptr<TfrmSGraf> StartWithGraph() {
        auto w = Start();
        w->resize(1000, 750);
        // The file name is put into the shared state before ChooseAndOpenDataFile reads it for
        // file 1.
        state_.fileName1 = test::Fixture("../examples/teplota.txt");
        w->ChooseAndOpenDataFile(1, true);
        Control<QLineEdit>(*w, "labedtCSX")->setText(QStringLiteral("1"));
        Control<QLineEdit>(*w, "labedtCSY")->setText(QStringLiteral("2"));
        Control<QPushButton>(*w, "bbtnGraf")->click();
        // Pending events run and the chart is replotted before returning, so the pixel conversions
        // in the tests use the built axes.
        QApplication::processEvents();
        w->chart().replot();
        return w;
    }
    // The pixel of point i of curve 1.
    static QPointF PointPixel(TfrmSGraf& w, std::size_t i) {
        ChartAdapter& c = w.chart();
        // The index is zero-based: PointPixel(*w, 2) is the file's third data point, shown as
        // "pozice : 3".
        return {c.valueToPixel(AxisId::Bottom, c.xAt(CurveSeries(1), i)),
                c.valueToPixel(AxisId::Left, c.yAt(CurveSeries(1), i))};
    }
};

TEST_F(ReadoutWindowTest, AMoveOverAPointFillsTheCoordinateLineAndTheBubble) {
    auto w = StartWithGraph();
    Control<QToolButton>(*w, "sbtnX_")->setChecked(true);  // the point, not the mouse
    w->Chart1MouseMove(PointPixel(*w, 2), Qt::NoModifier, Qt::NoButton);
    // Point 3 of the file: 10 s, 21,73 °C.
    EXPECT_EQ(Control<QLabel>(*w, "labSouradnice")->text(),
              QStringLiteral("pozice : 3   s: 10  °C :   21,730"));
    auto* bubble = Control<QLabel>(*w, "labelHodnota");
    EXPECT_TRUE(bubble->isVisible());
    EXPECT_EQ(bubble->text(), QStringLiteral("pozice : 3\t\"y1-s2\"  L\n°C :   21,730\ns= 10"));
    // The snapshot stores the curve one-based and the point index zero-based, so point 3 of curve
    // 1 gives curve 1 and index 2.
    EXPECT_EQ(w->readout().snapshot.curve, 1);
    EXPECT_EQ(w->readout().snapshot.index, 2);
    EXPECT_EQ(Control<ChartWidget>(*w, "Chart1")->cursor().shape(), Qt::CrossCursor);
    EXPECT_TRUE(Control<QLabel>(*w, "sbarInfo")->text().startsWith(QStringLiteral(" TIP : ")));

    // Away from every curve: the last number stays, the bubble goes.
    w->Chart1MouseMove(QPointF(5, 5), Qt::NoModifier, Qt::NoButton);
    EXPECT_TRUE(Control<QLabel>(*w, "labSouradnice")
                    ->text()
                    .startsWith(QStringLiteral("pozice : 3   s: ")));
    EXPECT_FALSE(bubble->isVisible());
    EXPECT_TRUE(Control<QLabel>(*w, "sbarInfo")->text().isEmpty());

    // Over the bottom axis: the hand and the axis tip.
    ChartAdapter& c = w->chart();
    // Pixel y grows downward, so 8 pixels below the left axis minimum lies on the bottom axis
    // under the plot area.
    const double below = c.valueToPixel(AxisId::Left, c.minimum(AxisId::Left)) + 8;
    w->Chart1MouseMove(QPointF(PointPixel(*w, 5).x(), below), Qt::NoModifier, Qt::NoButton);
    EXPECT_EQ(Control<ChartWidget>(*w, "Chart1")->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(Control<QLabel>(*w, "sbarInfo")->text(),
              QStringLiteral(" TIP : [Levýklik]...nastavení osy"));

    // Shift alone: every shown curve at one index, with the vertical line.
    w->Chart1MouseMove(PointPixel(*w, 4), Qt::ShiftModifier, Qt::NoButton);
    // With Shift held, the reference index is the index of the point under the mouse, here 4.
    EXPECT_EQ(w->readout().referenceIndex, 4);
    EXPECT_TRUE(Control<QLabel>(*w, "labSouradnice")->text().contains(QStringLiteral("y1(°C) : ")));
    EXPECT_TRUE(w->chart().active(30));
}

TEST_F(ReadoutWindowTest, F9TogglesTheAimMarkersThatFollowTheMouse) {
    auto w = StartWithGraph();
    // In the checks below, the first cursor slot is the left marker and the second is the bottom
    // marker.
    const int* markers = CurveStyler::kCursorSlots;
    EXPECT_FALSE(w->chart().active(markers[0]));
    QTest::keyClick(w.get(), Qt::Key_F9);
    ASSERT_TRUE(w->chart().active(markers[0]));
    ASSERT_TRUE(w->chart().active(markers[1]));
    const QPointF at = PointPixel(*w, 10);
    w->Chart1MouseMove(at, Qt::NoModifier, Qt::NoButton);
    // The left marker lies at the mouse's height, from the bottom axis minimum inwards.
    ChartAdapter& c = w->chart();
    // The left marker is a two-point segment. It starts at the bottom axis minimum and ends 20
    // pixels further right.
    ASSERT_EQ(c.count(markers[0]), 2u);
    EXPECT_NEAR(c.yAt(markers[0], 0), c.pixelToValue(AxisId::Left, at.y()), 1e-9);
    EXPECT_DOUBLE_EQ(c.xAt(markers[0], 0), c.minimum(AxisId::Bottom));
    EXPECT_NEAR(c.valueToPixel(AxisId::Bottom, c.xAt(markers[0], 1)) -
                    c.valueToPixel(AxisId::Bottom, c.xAt(markers[0], 0)),
                20, 1e-6);
    // The bottom marker at the mouse's X.
    EXPECT_NEAR(c.xAt(markers[1], 0), c.pixelToValue(AxisId::Bottom, at.x()), 1e-9);
    // Far outside the chart the markers stay on the axes.
    w->Chart1MouseMove(QPointF(-500, -500), Qt::NoModifier, Qt::NoButton);
    // A point far above and left of the chart holds the left marker at the left axis maximum, the
    // top edge, instead of following the mouse out.
    EXPECT_DOUBLE_EQ(c.yAt(markers[0], 0), c.maximum(AxisId::Left));
    QTest::keyClick(w.get(), Qt::Key_F9);
    EXPECT_FALSE(w->chart().active(markers[0]));
}

TEST_F(ReadoutWindowTest, F8DrawsTheAimCrossAndEscTakesItAway) {
    auto w = StartWithGraph();
    ChartAdapter& c = w->chart();
    const QPointF at = PointPixel(*w, 10);
    w->Chart1MouseMove(at, Qt::NoModifier, Qt::NoButton);
    QTest::keyClick(w.get(), Qt::Key_F8);
    ASSERT_TRUE(c.active(54));
    EXPECT_NEAR(c.xAt(54, 0), c.pixelToValue(AxisId::Bottom, at.x()), 1e-9);
    EXPECT_NEAR(c.yAt(14, 0), c.pixelToValue(AxisId::Left, at.y()), 1e-9);
    // The curve is widened first so the test can show that Escape also sets the width back to 1.
    c.setLineWidth(CurveSeries(1), 5);
    auto* chart = Control<ChartWidget>(*w, "Chart1");  // a click gives it the focus
    QTest::keyClick(chart, Qt::Key_Escape);
    EXPECT_FALSE(c.active(54));
    EXPECT_EQ(c.count(14), 0u);
    EXPECT_EQ(c.lineWidth(CurveSeries(1)), 1);
}

TEST_F(ReadoutWindowTest, CtrlNumpadPlusZoomsTwoFifteenthsAroundTheMouse) {
    auto w = StartWithGraph();
    ChartAdapter& c = w->chart();
    // Range 0..150 with the mouse at 75: the zoom removes 2/15 of 150, which is 20. That leaves a
    // size of 130 centred on 75, so the range becomes 10..140.
    c.setRange(AxisId::Bottom, 0, 150);
    const double px = c.valueToPixel(AxisId::Bottom, 75);
    w->Chart1MouseMove(QPointF(px, 100), Qt::NoModifier, Qt::NoButton);
    QTest::keyClick(w.get(), Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier);
    EXPECT_NEAR(c.minimum(AxisId::Bottom), 10, 1e-6);
    EXPECT_NEAR(c.maximum(AxisId::Bottom), 140, 1e-6);
}

TEST_F(ReadoutWindowTest, CtrlYAndCtrlXBringBackTheLastTypedRanges) {
    auto w = StartWithGraph();
    // The stored limits use a decimal comma. Ctrl+Y reads "19,5" back as 19.5.
    Ini().writeString("Last setting_userTESTPC", "minY", "19,5");
    Ini().writeString("Last setting_userTESTPC", "maxY", "23");
    Ini().writeString("Last setting_userTESTPC", "minX", "100");
    Ini().writeString("Last setting_userTESTPC", "maxX", "400");
    QTest::keyClick(w.get(), Qt::Key_Y, Qt::ControlModifier);
    QTest::keyClick(w.get(), Qt::Key_X, Qt::ControlModifier);
    ChartAdapter& c = w->chart();
    EXPECT_DOUBLE_EQ(c.minimum(AxisId::Left), 19.5);
    EXPECT_DOUBLE_EQ(c.maximum(AxisId::Left), 23);
    EXPECT_DOUBLE_EQ(c.minimum(AxisId::Bottom), 100);
    EXPECT_DOUBLE_EQ(c.maximum(AxisId::Bottom), 400);
    EXPECT_FALSE(c.automatic(AxisId::Left));
    // In a text field Ctrl+X cuts, as everywhere.
    auto* field = Control<QLineEdit>(*w, "labedtOsax");
    // An accepted ShortcutOverride means the line edit takes Ctrl+X for itself, so the window's
    // Ctrl+X range shortcut does not fire there.
    QKeyEvent claim(QEvent::ShortcutOverride, Qt::Key_X, Qt::ControlModifier);
    QApplication::sendEvent(field, &claim);
    EXPECT_TRUE(claim.isAccepted());
}

TEST_F(ReadoutWindowTest, TheBubbleSettingsAndSnappingAreRemembered) {
    auto w = StartWithGraph();
    Control<QToolButton>(*w, "sbtnX_")->setChecked(true);
    // Choosing Pokliknut1 clears rvale1, so the two act as exclusive choices.
    Control<QAction>(*w, "Pokliknut1")->trigger();
    EXPECT_TRUE(Control<QAction>(*w, "Pokliknut1")->isChecked());
    EXPECT_FALSE(Control<QAction>(*w, "rvale1")->isChecked());
    // After a click only: a move shows no bubble.
    w->Chart1MouseMove(PointPixel(*w, 2), Qt::NoModifier, Qt::NoButton);
    EXPECT_FALSE(Control<QLabel>(*w, "labelHodnota")->isVisible());
    // The first window is closed and destroyed before a new one starts. The checks that follow
    // therefore see only the state the new window restores at start.
    w->close();
    w.reset();
    auto again = Start();
    EXPECT_TRUE(Control<QToolButton>(*again, "sbtnX_")->isChecked());
    EXPECT_TRUE(Control<QAction>(*again, "Pokliknut1")->isChecked());
}

}  // namespace
}  // namespace plotwise
