/*
 * Tests chart gestures on a window that the ChartClickTest fixture preloads with temperature or
 * line-number data. Clicks go through Click at pixels given by PointPixel, so they hit drawn
 * points. Each prompt takes the next string queued in answers_ (none queued means cancel) and is
 * recorded in asked_. MessageBoxCatcher captures message boxes. The tests cover curve scaling, X
 * shifts, the view-undo history, picking a range for the math module, suppressed zooms, difference
 * points and jumps to data lines.
 */
#include "base/NumberText.h"
#include "calc/ui/TfrmMatematika.h"
#include "graph/chart/ChartAdapter.h"
#include "graph/ui/CurveTab.h"
#include "graph/ui/TfrmDelta.h"
#include "support/ChartClickTest.h"

#include <QPlainTextEdit>
#include <QTableView>
#include <QtTest/QTest>

namespace plotwise {
namespace {

class ClicksWindowTest : public ChartClickTest {};

TEST_F(ClicksWindowTest, ShiftClickScalesTheCurveAndKeepsTheUsersTexts) {
    auto w = StartWithTemperatures();
    ChartAdapter& c = w->chart();
    c.setTitleText(QStringLiteral("Měření 3"));
    c.setAxisTitle(AxisId::Bottom, QStringLiteral("\nmůj čas"));
    // The scaled curve is redrawn, but a series hidden beforehand must stay hidden.
    c.setActive(CurveSeries(2), false);  // hidden by the user: stays hidden
    const std::vector<double> before = Ys(*w, 1);
    // Queued before the click, so the prompt opened by the shift-click answers with a multiplier
    // of 2.
    answers_ << QStringLiteral("2");
    Click(*w, PointPixel(*w, 1, 40), Qt::LeftButton, Qt::ShiftModifier);

    ASSERT_EQ(asked_.size(), 1);
    const QString caption = Control<CurveTab>(*w, "TabSheet11")->curveCaption(1);
    // The prompt embeds the curve caption from tab TabSheet11 and offers 1 as its default.
    EXPECT_EQ(asked_[0], QStringLiteral("Změna měřítka > ") + caption +
                             QStringLiteral(" <|Násobící konstanta (1-default):|1"));
    EXPECT_EQ(w->curveMultiplier(1), 2);
    const std::vector<double> after = Ys(*w, 1);
    ASSERT_EQ(after.size(), before.size());
    // Each Y is doubled exactly, so no rounding is allowed.
    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_DOUBLE_EQ(after[i], 2 * before[i]);
    EXPECT_EQ(c.titleText(), QStringLiteral("Měření 3"));
    EXPECT_EQ(c.axisTitle(AxisId::Bottom), QStringLiteral("\nmůj čas"));
    EXPECT_FALSE(c.active(CurveSeries(2)));
    // The click also selected the curve.
    EXPECT_EQ(Control<QLabel>(*w, "Label5")->text(), QStringLiteral("y1-") + caption);

    // Not a number: the multiplier stays, the platform's message is shown.
    answers_ << QStringLiteral("dvě");
    MessageBoxCatcher error;
    error.arm();
    Click(*w, PointPixel(*w, 1, 40), Qt::LeftButton, Qt::ShiftModifier);
    // A conversion failure shows the conversion's own message, and the multiplier stays 2.
    EXPECT_EQ(error.text, QStringLiteral("'dvě' is not a valid floating point value"));
    EXPECT_EQ(w->curveMultiplier(1), 2);

    // The next build asks whether the factor stays; "No" reads the file as it is.
    MessageBoxCatcher question;
    // Answering No to the keep-scale question rereads the file. The multiplier returns to 1, and
    // the Ys equal the originals exactly.
    question.press = QMessageBox::No;
    question.arm();
    Control<QPushButton>(*w, "bbtnGraf")->click();
    QApplication::processEvents();
    EXPECT_TRUE(question.text.startsWith(
        QStringLiteral("Pozor nastaveny uživatel. měřítka. Chcete jej ponechat ?")));
    EXPECT_TRUE(question.text.contains(QStringLiteral("Y1 × 2")));
    EXPECT_EQ(w->curveMultiplier(1), 1);
    EXPECT_EQ(Ys(*w, 1), before);
}

TEST_F(ClicksWindowTest, CtrlMiddleShiftsAlongXAndZeroPutsTheCurveBack) {
    auto w = StartWithTemperatures();
    ChartAdapter& c = w->chart();
    const int slot = CurveSeries(1);
    const double x4 = c.xAt(slot, 40);                            // 200 s
    // Rounded to a whole pixel because the press lands on one. The shift is the typed X minus the
    // value at that pixel, so typing x0 + 30 moves the point by exactly 30.
    const QPointF at = QPointF(PointPixel(*w, 1, 40).toPoint());  // the pixel the press has
    const double x0 = c.pixelToValue(AxisId::Bottom, at.x());
    answers_ << FloatToStr(x0 + 30);
    Click(*w, at, Qt::MiddleButton, Qt::ControlModifier);
    ASSERT_EQ(asked_.size(), 1);
    EXPECT_TRUE(asked_[0].startsWith(QStringLiteral("Posunutí křivky |pozice X:")));
    EXPECT_TRUE(asked_[0].endsWith(QStringLiteral("\nposunout na (0...original):|0")));
    EXPECT_NEAR(c.xAt(slot, 40), x4 + 30, 1e-9);

    // Shifted again from where it is now: the point lands at the typed X.
    const QPointF moved = QPointF(PointPixel(*w, 1, 40).toPoint());
    const double x1 = c.pixelToValue(AxisId::Bottom, moved.x());
    answers_ << FloatToStr(x1 + 5);
    Click(*w, moved, Qt::MiddleButton, Qt::ControlModifier);
    EXPECT_NEAR(c.xAt(slot, 40), x4 + 35, 1e-9);
    EXPECT_NEAR(w->curveXOffset(1), 35, 1e-9);

    // An answer of 0 removes the whole offset, and X returns exactly to its original value.
    answers_ << QStringLiteral("0");
    Click(*w, PointPixel(*w, 1, 40), Qt::MiddleButton, Qt::ControlModifier);
    EXPECT_EQ(c.xAt(slot, 40), x4);
    EXPECT_EQ(w->curveXOffset(1), 0);

    // Cancel changes nothing.
    Click(*w, PointPixel(*w, 1, 40), Qt::MiddleButton, Qt::ControlModifier);
    EXPECT_EQ(c.xAt(slot, 40), x4);
}

TEST_F(ClicksWindowTest, TwentyClicksAndTwentyUndosBringTheFirstViewBack) {
    auto w = StartWithTemperatures();
    ChartAdapter& c = w->chart();
    auto* back = Control<QToolButton>(*w, "vhbZpet");
    EXPECT_FALSE(back->isEnabled());
    c.setRange(AxisId::Bottom, 0, 100);
    // The centre lies between the curves, so the clicks pick no curve, but each one still stores
    // the current view.
    const QPointF empty = Chart(*w)->axisRect()->center();  // between the two curves
    for (int i = 0; i < 20; ++i) {
        Click(*w, empty, Qt::LeftButton);
        c.setRange(AxisId::Bottom, i + 1, 100 + i);  // as a zoom would
    }
    // Trace: click 1 stores 0..100, and click k stores k-1..98+k. The 19 Ctrl+Z presses step back
    // to the view stored by click 2, whose minimum is 1. The back button then restores click 1's
    // 0..100 and empties the history.
    EXPECT_EQ(w->viewHistoryDepth(), 20);
    EXPECT_TRUE(back->isEnabled());
    for (int i = 0; i < 19; ++i)
        QTest::keyClick(w.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(c.minimum(AxisId::Bottom), 1);
    back->click();
    EXPECT_EQ(c.minimum(AxisId::Bottom), 0);
    EXPECT_EQ(c.maximum(AxisId::Bottom), 100);
    EXPECT_FALSE(back->isEnabled());
    EXPECT_FALSE(Control<QLabel>(*w, "lback")->isEnabled());
}

TEST_F(ClicksWindowTest, TwoDoubleClicksPickTheMathModulesFromAndTo) {
    auto w = StartWithTemperatures();
    // Point indexes are 0-based. The first double-click, at point 139, shows marker series 31; the
    // second, at point 41, shows series 32 at that point's X.
    QTest::mouseDClick(Chart(*w), Qt::LeftButton, {}, PointPixel(*w, 2, 139).toPoint());
    EXPECT_TRUE(w->chart().active(31));  // the first line
    QTest::mouseDClick(Chart(*w), Qt::LeftButton, {}, PointPixel(*w, 2, 41).toPoint());
    EXPECT_TRUE(w->chart().active(32));
    EXPECT_EQ(w->chart().xAt(32, 0), w->chart().xAt(CurveSeries(2), 41));
    // The math module shows the range and the curve.
    EXPECT_TRUE(w->frmMatematika->isVisible());
    // The module shows 1-based positions, smaller first: point 41 becomes "42" and point 139
    // becomes "140", even though they were clicked in the reverse order.
    EXPECT_EQ(w->frmMatematika->labedtpozOD->text(), QStringLiteral("42"));
    EXPECT_EQ(w->frmMatematika->labedtpozDO->text(), QStringLiteral("140"));
    EXPECT_EQ(w->frmMatematika->chosenCurve(), 2);
}

TEST_F(ClicksWindowTest, APressOnACurveStartsNoZoomAndCtrlAltLeftHidesIt) {
    auto w = StartWithTemperatures();
    ChartWidget* chart = Chart(*w);
    ChartAdapter& c = w->chart();
    // A zero interval lets Timer2 fire as soon as the event loop runs; it re-enables zooming.
    w->Timer2->setInterval(0);
    bool zoomed = false;
    QObject::connect(chart, &ChartWidget::zoomed, [&zoomed] { zoomed = true; });
    const QPointF on = PointPixel(*w, 1, 60);
    QTest::mousePress(chart, Qt::LeftButton, {}, on.toPoint());
    QTest::mouseMove(chart, (on + QPointF(60, 40)).toPoint());
    QTest::mouseRelease(chart, Qt::LeftButton, {}, (on + QPointF(60, 40)).toPoint());
    // A press on a curve blocks the drag's zoom and turns zooming off until Timer2 fires.
    EXPECT_FALSE(zoomed);
    EXPECT_FALSE(chart->zoomEnabled());
    QTest::qWait(20);  // Timer2
    EXPECT_TRUE(chart->zoomEnabled());

    // A drag from the empty chart still zooms.
    const QPoint empty = chart->axisRect()->center();
    QTest::mousePress(chart, Qt::LeftButton, {}, empty);
    QTest::mouseMove(chart, empty + QPoint(80, 60));
    QTest::mouseRelease(chart, Qt::LeftButton, {}, empty + QPoint(80, 60));
    EXPECT_TRUE(zoomed);

    // Autoscaling after the zoom keeps point 80 of curve 2 on screen for the Ctrl+Alt click.
    c.setAllAutomatic();
    c.replot();
    Click(*w, PointPixel(*w, 2, 80), Qt::LeftButton, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_FALSE(c.active(CurveSeries(2)));
    EXPECT_TRUE(c.active(CurveSeries(1)));
}

TEST_F(ClicksWindowTest, TwoDifferencePointsAndTheirSearches) {
    auto w = StartWithTemperatures();
    Control<QToolButton>(*w, "sbtnX_")->setChecked(true);  // the point's own X
    ChartWidget* chart = Chart(*w);
    // Key 1 makes the next chart click set difference point 1.
    QTest::keyClick(chart, Qt::Key_1);
    Click(*w, PointPixel(*w, 1, 50), Qt::LeftButton);  // 250 s, 24,56 °C
    auto* delta = w->frmDelta;
    ASSERT_TRUE(delta->isVisible());
    EXPECT_TRUE(Control<QToolButton>(*w, "sbucurve")->isChecked());
    EXPECT_EQ(w->differencePoint(1).curve, 1);
    // The lines show the axis units, with comma decimals.
    EXPECT_EQ(delta->Memo1->toPlainText(), QStringLiteral("s = 250\n°C = 24,560"));
    EXPECT_TRUE(w->chart().active(46));
    EXPECT_EQ(w->chart().xAt(46, 0), 250);

    // The panel for point 2 instead of the key; pressing it releases panel 1.
    delta->panB1->click();
    delta->panB2->click();
    EXPECT_FALSE(delta->panB1->isChecked());
    Click(*w, PointPixel(*w, 1, 53), Qt::LeftButton);  // 265 s, 24,44 °C
    EXPECT_EQ(w->differencePoint(2).x, 265);
    // dx = 265 - 250 = 15, and dy = 24.56 - 24.44 = 0.12, point 1 minus point 2.
    EXPECT_EQ(delta->Memo3->toPlainText(), QStringLiteral("dx =   15,000   dy =    0,120"));

    // Point 1 to the curve's maximum; a typed Y of nothing found leaves it; Cancel too.
    const std::vector<double> y = Ys(*w, 1);
    const auto top = std::max_element(y.begin(), y.end());
    // Action 0 moves point 1 to the curve's maximum Y and moves marker series 46 with it.
    delta->PopupMenu1->actions().at(0)->trigger();
    EXPECT_EQ(w->differencePoint(1).y, *top);
    EXPECT_EQ(w->chart().yAt(46, 0), *top);
    const double x = w->differencePoint(1).x;
    // No value of 1000 or more is found, so the point keeps its X.
    answers_ << QStringLiteral("1000");
    delta->PopupMenu1->actions().at(5)->trigger();  // "Nastav hodnotu Y  >="
    EXPECT_EQ(w->differencePoint(1).x, x);
    delta->PopupMenu1->actions().at(7)->trigger();  // "Nastav hodnotu X", cancelled
    EXPECT_EQ(w->differencePoint(1).x, x);
    EXPECT_EQ(delta->Memo1->toPlainText(), QStringLiteral("s = ") + FloatToStr(x) +
                                               QStringLiteral("\n°C = ") + FloatToStr(*top));

    // Hiding the window hides the markers; a new graph clears the points.
    delta->hide();
    EXPECT_FALSE(Control<QToolButton>(*w, "sbucurve")->isChecked());
    EXPECT_FALSE(w->chart().active(46));
    Control<QPushButton>(*w, "bbtnGraf")->click();
    EXPECT_FALSE(w->differencePoint(1).set);
    EXPECT_EQ(w->chart().count(53), 0u);
    EXPECT_FALSE(delta->PopupMenu2->actions().at(0)->isEnabled());
}

TEST_F(ClicksWindowTest, CtrlRightJumpsToThePointsOwnDataLine) {
    // Every third line, a missing value at line 7 of file 1, a curve of file 2.
    auto w = StartWithLineNumbers();
    // X is the line number in both files, so each point names its own line.
    auto lineOf = [&w](int k, std::size_t i) {
        // The fixture puts the line number in X, so each point's X names its own data line.
        return static_cast<int>(w->chart().xAt(CurveSeries(k), i));
    };
    ASSERT_GE(w->chart().count(CurveSeries(1)), 4u);
    ASSERT_EQ(lineOf(1, 1) - lineOf(1, 0), 6);  // line 7 misses its value

    struct Case {
        int curve;
        std::size_t point;
        const char* grid;
    };
    const Case cases[] = {{1, 1, "sgridNahled"}, {2, 2, "sgridNahled2"}, {1, 3, "sgridNahled"}};
    for (const Case& c : cases) {
        // Tab 1 is selected before each click so that the switch back to tab 0 can be checked
        // every time.
        Control<QTabWidget>(*w, "PageControl1")->setCurrentIndex(1);
        QApplication::processEvents();
        Click(*w, PointPixel(*w, c.curve, c.point), Qt::RightButton, Qt::ControlModifier);
        EXPECT_EQ(Control<QTabWidget>(*w, "PageControl1")->currentIndex(), 0);
        const QModelIndex at = Control<DataGrid>(*w, c.grid)->mainView()->currentIndex();
        // The grid's current row equals the point's line number, and column 2 is the one selected.
        EXPECT_EQ(at.row(), lineOf(c.curve, c.point)) << "Y" << c.curve << " point " << c.point;
        EXPECT_EQ(at.column(), 2);
    }

    // Alt + left click on a filtered curve: the value its own data line holds.
    for (const Case& c : {cases[0], cases[1]}) {
        // Filtering changes the drawn Y, so the value reported must come from the data line, not
        // from the curve.
        w->setCurveFilterConstant(c.curve, 0.5);
        Control<QTabWidget>(*w, "PageControl1")->setCurrentIndex(1);
        QApplication::processEvents();
        MessageBoxCatcher info;
        info.arm();
        Click(*w, PointPixel(*w, c.curve, c.point), Qt::LeftButton, Qt::AltModifier);
        const int line = lineOf(c.curve, c.point);
        EXPECT_EQ(info.caption, QStringLiteral("Informace"));
        // The position is 1-based (point + 1). The expected values are line * 10 for file 1 and
        // line * 100 + 7 for file 2.
        EXPECT_EQ(info.text, QStringLiteral("Pozice: %1\nPůvodní hodnota:%2")
                                 .arg(c.point + 1)
                                 .arg(c.curve == 1 ? line * 10 : line * 100 + 7));
    }
}

}  // namespace
}  // namespace plotwise
