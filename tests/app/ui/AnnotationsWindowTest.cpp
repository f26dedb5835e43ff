#include "graph/GraphKeys.h"
#include "graph/ui/CurveStyler.h"
#include "graph/ui/TfrmDelta.h"
#include "graph/ui/TfrmKrizek.h"
#include "graph/ui/TfrmPopis.h"
#include "graph/ui/TfrmSipka.h"
#include "graph/ui/TfrmVyberKrivku.h"
#include "support/ChartClickTest.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTableView>
#include <QTableWidget>

namespace plotwise {
namespace {

class AnnotationsWindowTest : public ChartClickTest {
protected:
    static QStringList TableRows(TfrmSGraf& w) {
        QStringList rows;
        QTableWidget* t = w.frmKrizek->sgKrizek;
        for (int r = 0; r < t->rowCount(); ++r)
            rows << t->item(r, 0)->text().trimmed() + u'|' + t->item(r, 1)->text().trimmed();
        return rows;
    }
};

TEST_F(AnnotationsWindowTest, MiddleClicksMarkPointsThatTheTableDeletes) {
    auto w = StartWithTemperatures();
    Control<QToolButton>(*w, "sbtnX_")->setChecked(true);  // the points themselves
    ChartAdapter& c = w->chart();
    c.setTitleText(QStringLiteral("Sklep s"));  // the user's title names the X axis, "s"
    EXPECT_FALSE(Control<QPushButton>(*w, "bbtnkrizek")->isEnabled());
    for (std::size_t i : {40u, 50u, 60u})
        Click(*w, PointPixel(*w, 1, i), Qt::MiddleButton);
    ASSERT_EQ(w->marks().count(), 3);
    EXPECT_TRUE(Control<QPushButton>(*w, "bbtnkrizek")->isEnabled());
    EXPECT_EQ(c.count(20), 3u);  // Series21, the main axis
    EXPECT_EQ(c.xAt(20, 1), 250);
    // Each mark adds the coordinate line's tail from the axis name on.
    const QString title = c.titleText();
    EXPECT_TRUE(title.startsWith(QStringLiteral("Sklep s     s: 200")));
    EXPECT_EQ(title.count(QStringLiteral("     s: ")), 3);

    Control<QPushButton>(*w, "bbtnkrizek")->click();
    EXPECT_EQ(TableRows(*w),
              QStringList({QStringLiteral("200,000|24,480"), QStringLiteral("250,000|24,560"),
                           QStringLiteral("300,000|24,370")}));
    // Delete on row 1 removes that mark and its tail only.
    QTableWidget* table = w->frmKrizek->sgKrizek;
    table->setCurrentCell(0, 0);
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(table, &del);
    EXPECT_EQ(TableRows(*w).first(), QStringLiteral("250,000|24,560"));
    EXPECT_FALSE(c.titleText().contains(QStringLiteral("s: 200")));
    EXPECT_TRUE(c.titleText().startsWith(QStringLiteral("Sklep s     s: 250")));

    // Values above the marks, x and y with one decimal.
    w->frmKrizek->RadioGroup1XY->click();
    w->frmKrizek->sepocdestmist->setValue(1);
    EXPECT_EQ(Ini().value(QStringLiteral("Graph_userTESTPC"), QStringLiteral("X mark")),
              QStringLiteral("2"));

    Control<QPushButton>(*w, "bbtnclearX_")->click();
    EXPECT_EQ(w->marks().count(), 1);
    Control<QPushButton>(*w, "bbtnSmazatVSE")->click();
    EXPECT_EQ(w->marks().count(), 0);
    EXPECT_EQ(c.titleText(), QStringLiteral("Sklep s"));  // the user's words stay
    EXPECT_FALSE(c.active(20));
    EXPECT_FALSE(Control<QPushButton>(*w, "bbtnkrizek")->isEnabled());
}

TEST_F(AnnotationsWindowTest, MarksWithoutSnappingLieUnderTheMouseAndGoWithANewGraph) {
    auto w = StartWithTemperatures();
    Control<QToolButton>(*w, "sbtnX_")->setChecked(false);
    ChartAdapter& c = w->chart();
    // Y2 on the secondary axis: its mark goes to Series37.
    Control<QCheckBox>(*w, "chbxCSY2")->click();
    c.replot();
    const QPoint at = PointPixel(*w, 2, 70).toPoint() + QPoint(0, 2);
    // The values under the mouse at the click (the title's new tail moves the plot after it).
    const double x = c.pixelToValue(AxisId::Bottom, at.x());
    const double y = c.pixelToValue(AxisId::Right, at.y());
    Click(*w, at, Qt::MiddleButton);
    ASSERT_EQ(c.count(36), 1u);
    EXPECT_DOUBLE_EQ(c.xAt(36, 0), x);
    EXPECT_DOUBLE_EQ(c.yAt(36, 0), y);
    EXPECT_NE(c.yAt(36, 0), c.yAt(CurveSeries(2), 70));

    Control<QPushButton>(*w, "bbtnGraf")->click();
    EXPECT_EQ(w->marks().count(), 0);
    EXPECT_EQ(c.count(36), 0u);
}

TEST_F(AnnotationsWindowTest, TheHighlightLineSpansTheDataAlsoWhenZoomed) {
    auto w = StartWithTemperatures();
    ChartAdapter& c = w->chart();
    const int slot = CurveStyler::kHighlightSlot;
    c.setRange(AxisId::Bottom, 300, 400);  // zoomed in
    Control<QLineEdit>(*w, "lezvryzni0")->setText(QStringLiteral("25"));
    Control<QToolButton>(*w, "BitBtn4")->click();
    EXPECT_EQ(Control<QCheckBox>(*w, "chbxZvyrazni0")->text(), QStringLiteral("zvýrazni 25"));
    EXPECT_EQ(Ini().value(QStringLiteral("Graph_userTESTPC"), QStringLiteral("highlight value")),
              QStringLiteral("25"));
    EXPECT_FALSE(c.active(slot));  // not switched on yet
    // The box's tip; a right click on it selects the value for a new one.
    auto* box = Control<QCheckBox>(*w, "chbxZvyrazni0");
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(box, &enter);
    EXPECT_EQ(Control<QLabel>(*w, "sbarInfo")->text(),
              QStringLiteral(" TIP : [LevýKlik]...zobrazí/skryje zvýraznění  |   "
                             "[PravýKlik]...nová hodnota"));
    QTest::mouseClick(box, Qt::RightButton);
    EXPECT_EQ(Control<QLineEdit>(*w, "lezvryzni0")->selectedText(), QStringLiteral("25"));
    EXPECT_FALSE(box->isChecked());
    Control<QCheckBox>(*w, "chbxZvyrazni0")->click();
    ASSERT_TRUE(c.active(slot));
    EXPECT_EQ(c.yAt(slot, 0), 25);
    EXPECT_EQ(c.xAt(slot, 0), 0);     // the data's first X …
    EXPECT_EQ(c.xAt(slot, 1), 1195);  // … to its last, not the zoomed range
    EXPECT_EQ(c.valueAxis(slot), AxisId::Left);
    Control<QCheckBox>(*w, "cbxHVosa")->click();
    EXPECT_EQ(c.valueAxis(slot), AxisId::Right);
    // Redrawn after a new graph.
    Control<QPushButton>(*w, "bbtnGraf")->click();
    EXPECT_TRUE(c.active(slot));
    Control<QCheckBox>(*w, "chbxZvyrazni0")->click();
    EXPECT_FALSE(c.active(slot));
}

TEST_F(AnnotationsWindowTest, RowHighlightSelectsWholeRowsOfTable1) {
    auto w = Start();
    QTableView* view = Control<DataGrid>(*w, "sgridNahled")->mainView();
    Control<QAction>(*w, "Zvraznidek1")->trigger();
    EXPECT_EQ(view->selectionBehavior(), QAbstractItemView::SelectRows);
    Control<QAction>(*w, "Zvraznidek1")->trigger();
    EXPECT_EQ(view->selectionBehavior(), QAbstractItemView::SelectItems);
}

TEST_F(AnnotationsWindowTest, TheCurvePickerOffersTheCurvesInUse) {
    // Curves Y1 and Y3 in use: the second entry is Y3.
    auto w = StartWithGraph("../examples/teplota.txt", QStringLiteral("1"),
                            {QStringLiteral("2"), QString(), QStringLiteral("4")});
    Control<QToolButton>(*w, "bVK")->click();
    TfrmVyberKrivku* picker = w->frmVyberKrivku;
    ASSERT_EQ(picker->entries().size(), 2u);
    EXPECT_TRUE(picker->isVisible());
    picker->entries()[1]->click();
    EXPECT_TRUE(Control<QLabel>(*w, "Label5")->text().startsWith(QStringLiteral("y3-")));
    EXPECT_FALSE(picker->isVisible());  // "Po výběru zavři okno"
}

}  // namespace
}  // namespace plotwise

namespace plotwise {
namespace {

class LabelsWindowTest : public ChartClickTest {
protected:
    // A chart of 0 … 90 by 0 … 30, as the designed example.
    std::unique_ptr<TfrmSGraf> StartWithView() {
        auto w = StartWithTemperatures();
        w->chart().setRange(AxisId::Bottom, 0, 90);
        w->chart().setRange(AxisId::Left, 0, 30);
        w->chart().replot();
        return w;
    }
    static QPointF Pixel(TfrmSGraf& w, double x, double y) {
        return {w.chart().valueToPixel(AxisId::Bottom, x), w.chart().valueToPixel(AxisId::Left, y)};
    }
    // A press, moves with the button held, a release: as a user drags.
    static void Drag(TfrmSGraf& w, Qt::MouseButton button, QPointF from, QPointF to) {
        ChartWidget* chart = Chart(w);
        QTest::mousePress(chart, button, {}, from.toPoint());
        QApplication::processEvents();  // the press's actions
        for (int step = 1; step <= 4; ++step) {
            const QPointF at = from + (to - from) * step / 4.0;
            QMouseEvent move(QEvent::MouseMove, at, chart->mapToGlobal(at), Qt::NoButton, button,
                             Qt::NoModifier);
            QApplication::sendEvent(chart, &move);
        }
        QTest::mouseRelease(chart, button, {}, to.toPoint());
    }
};

TEST_F(LabelsWindowTest, NewLabelsAndArrowsSitInTheMiddleAndFourAreTheMost) {
    auto w = StartWithView();
    Control<QPushButton>(*w, "bbtnnNovyPopis")->click();
    EXPECT_TRUE(w->labelShown(1));
    EXPECT_EQ(w->labelBox(1), (LabelBox{45, 60, 15, 10}));
    Control<QPushButton>(*w, "bbtnSipka")->click();
    EXPECT_EQ(w->arrowLine(1), (ArrowLine{45, 15, 60, 10}));
    for (int i = 2; i <= 4; ++i)
        EXPECT_EQ(w->NewLabel(), i);
    EXPECT_EQ(w->NewLabel(), 0);  // a fifth: nothing

    // A new graph takes labels and arrows 1 and 2; 3 and 4 stay.
    Control<QPushButton>(*w, "bbtnGraf")->click();
    EXPECT_FALSE(w->labelShown(1));
    EXPECT_FALSE(w->arrowShown(1));
    EXPECT_TRUE(w->labelShown(3));
}

TEST_F(LabelsWindowTest, DragsMoveOnTheOverlayAndAnAnchoredArrowFollows) {
    auto w = StartWithView();
    w->NewLabel();  // 45 … 60 by 15 … 10
    w->NewArrow();  // (45, 15) to (60, 10): its start sits on the label's corner
    int fullRedraws = 0;
    QObject::connect(Chart(*w), &QCustomPlot::afterReplot, [&fullRedraws] { ++fullRedraws; });

    // Held by its middle with the left button: moved by 10, 5; the size stays.
    Drag(*w, Qt::LeftButton, Pixel(*w, 52.5, 12.5), Pixel(*w, 62.5, 17.5));
    const LabelBox moved = w->labelBox(1);
    EXPECT_NEAR(moved.x0, 55, 0.3);
    EXPECT_NEAR(moved.x1 - moved.x0, 15, 1e-9);
    EXPECT_NEAR(moved.y0 - moved.y1, 5, 1e-9);
    EXPECT_EQ(fullRedraws, 0);                       // only the overlay was drawn again
    EXPECT_TRUE(Chart(*w)->zoomEnabled() == false);  // no zoom from a press on a label

    // The top right corner with the right button: x1 and y0 follow, x0 and y1 stay.
    const LabelBox before = w->labelBox(1);
    Drag(*w, Qt::RightButton, Pixel(*w, before.x1 - 0.2, before.y0 - 0.1),
         Pixel(*w, before.x1 + 10, before.y0 + 4));
    const LabelBox resized = w->labelBox(1);
    EXPECT_NEAR(resized.x1, before.x1 + 10, 0.3);
    EXPECT_NEAR(resized.y0, before.y0 + 4, 0.3);
    EXPECT_EQ(resized.x0, before.x0);
    EXPECT_EQ(resized.y1, before.y1);

    // Anchored in its window (a double click on the arrow opens it), the arrow's end at the
    // label follows the label; its head stays.
    const LabelBox at = w->labelBox(1);
    w->chart().setAnnotation(43, at.x0, at.y0, at.x0 - 20, at.y0 + 5);
    const ArrowLine arrow = w->arrowLine(1);
    QTest::mouseDClick(Chart(*w), Qt::LeftButton, {},
                       Pixel(*w, (arrow.x0 + arrow.x1) / 2, (arrow.y0 + arrow.y1) / 2).toPoint());
    ASSERT_TRUE(w->frmSipka->isVisible());
    w->frmSipka->CheckBox1->click();
    Drag(*w, Qt::LeftButton, Pixel(*w, (at.x0 + at.x1) / 2, (at.y0 + at.y1) / 2),
         Pixel(*w, (at.x0 + at.x1) / 2 + 8, (at.y0 + at.y1) / 2 - 3));
    const ArrowLine followed = w->arrowLine(1);
    EXPECT_EQ(followed.x1, arrow.x1);
    EXPECT_EQ(followed.y1, arrow.y1);
    EXPECT_NEAR(followed.x0, w->labelBox(1).x0, 1e-9);
    EXPECT_NEAR(followed.y0, w->labelBox(1).y0, 1e-9);
    EXPECT_GT(followed.x0, arrow.x0 + 7);
}

TEST_F(LabelsWindowTest, SettingsWindowsOpenOnADoubleClickAlsoOnAFlatArrow) {
    auto w = StartWithView();
    w->NewLabel();
    QTest::mouseDClick(Chart(*w), Qt::LeftButton, {}, Pixel(*w, 50, 12).toPoint());
    TfrmPopis* popis = w->frmPopis;
    ASSERT_TRUE(popis->isVisible());
    EXPECT_EQ(popis->Memo1->toPlainText(), QStringLiteral("Text"));
    popis->Memo1->setPlainText(QStringLiteral("Ohřev\nzačátek"));
    popis->chbxTransparent->setChecked(true);
    popis->bbtnOK->click();
    EXPECT_EQ(w->chart().labelLook(41).lines,
              QStringList({QStringLiteral("Ohřev"), QStringLiteral("začátek")}));
    EXPECT_TRUE(w->chart().labelLook(41).transparent);

    // A horizontal arrow spans no area: its rectangle is widened by a few pixels.
    w->NewArrow();
    ChartAdapter& c = w->chart();
    c.setAnnotation(43, 20, 25, 40, 25);
    QTest::mouseDClick(Chart(*w), Qt::LeftButton, {},
                       (Pixel(*w, 30, 25) + QPointF(0, 2)).toPoint());
    EXPECT_TRUE(w->frmSipka->isVisible());
    w->frmSipka->SpinEdit1->setValue(5);
    w->frmSipka->bbtnSmaz->click();
    EXPECT_FALSE(w->arrowShown(1));
}

TEST_F(LabelsWindowTest, ADifferencePointBecomesAFramedLabel) {
    auto w = StartWithTemperatures();
    Control<QToolButton>(*w, "sbtnX_")->setChecked(true);
    QTest::keyClick(Chart(*w), Qt::Key_1);
    Click(*w, PointPixel(*w, 1, 50), Qt::LeftButton);
    w->frmDelta->PopupMenu1->actions().last()->trigger();  // "Přidat do popisku"
    ASSERT_TRUE(w->labelShown(1));
    const LabelLook look = w->chart().labelLook(41);
    EXPECT_EQ(look.lines, QStringList({QStringLiteral("s = 250"), QStringLiteral("°C = 24,560")}));
    EXPECT_TRUE(look.frame);
    EXPECT_EQ(look.textColour, w->frmDelta->colour(1));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("s = 250\n°C = 24,560"));
}

}  // namespace
}  // namespace plotwise

namespace plotwise {
namespace {

class CurveDecorationsWindowTest : public ChartClickTest {};

TEST_F(CurveDecorationsWindowTest, ErrorBarsOnePerPointAlsoAfterAZoom) {
    auto w = StartWithTemperatures();
    auto* bars = Control<QToolButton>(*w, "sberrorbar");
    EXPECT_FALSE(bars->isEnabled());  // no curve selected yet
    Click(*w, PointPixel(*w, 1, 40), Qt::LeftButton);
    ASSERT_TRUE(bars->isEnabled());

    // A column that is no number: the designed message, the button released.
    MessageBoxCatcher question, error;
    question.press = QMessageBox::Yes;
    question.arm();
    error.arm();
    answers_ << QStringLiteral("x");
    bars->click();
    EXPECT_EQ(error.text, QStringLiteral("Zadej celé číslo"));
    EXPECT_EQ(error.caption, QStringLiteral("Chyba zadání"));
    EXPECT_TRUE(question.text.startsWith(QStringLiteral("Použít chybové úsečky na křivku \"y1-")));
    EXPECT_FALSE(bars->isChecked());

    MessageBoxCatcher yes;
    yes.press = QMessageBox::Yes;
    yes.arm();
    answers_ = {QStringLiteral("4")};  // the pressure column as errors
    bars->click();
    ASSERT_TRUE(bars->isChecked());
    ChartAdapter& c = w->chart();
    c.replot();
    EXPECT_EQ(c.errorBarsDrawn(), static_cast<int>(c.count(CurveSeries(1))));
    c.setRange(AxisId::Bottom, 0, 245);  // zoomed: the 50 points from 0 to 245 s
    c.replot();
    EXPECT_EQ(c.errorBarsDrawn(), 50);
    bars->click();  // released
    c.replot();
    EXPECT_EQ(c.errorBarsDrawn(), 0);
}

TEST_F(CurveDecorationsWindowTest, TheErrorColumnIsReadAtEachPointsOwnLine) {
    // Every third line, a missing value at line 7 of file 1, a curve of file 2; column 1 holds
    // the line number in both files.
    auto w = StartWithLineNumbers();
    for (int k : {1, 2}) {
        const auto errors = w->ReadColumnAtPoints(k, 1);
        ASSERT_TRUE(errors.has_value());
        ASSERT_EQ(errors->size(), w->chart().count(CurveSeries(k)));
        for (std::size_t i = 0; i < errors->size(); ++i)
            EXPECT_EQ((*errors)[i], w->chart().xAt(CurveSeries(k), i)) << "Y" << k << " " << i;
    }
}

TEST_F(CurveDecorationsWindowTest, ValuesAtOrBelowAValueTakeAnotherColour) {
    auto w = StartWithTemperatures();
    Click(*w, PointPixel(*w, 1, 40), Qt::LeftButton);  // Y1 selected
    auto* tick = Control<QCheckBox>(*w, "CheckBox1");
    tick->click();
    EXPECT_TRUE(Control<QWidget>(*w, "gbxZvyrazneni")->isVisible());
    Control<QLineEdit>(*w, "leKrHodn")->setText(QStringLiteral("23,5"));
    Control<QToolButton>(*w, "bbKrOk")->click();
    EXPECT_TRUE(w->chart().valueHighlighted(CurveSeries(1)));
    // Another curve shows its own (empty) entry; back on Y1 its value is there.
    Click(*w, PointPixel(*w, 2, 40), Qt::LeftButton);
    EXPECT_FALSE(tick->isChecked());
    Click(*w, PointPixel(*w, 1, 40), Qt::LeftButton);
    EXPECT_TRUE(tick->isChecked());
    EXPECT_EQ(Control<QLineEdit>(*w, "leKrHodn")->text(), QStringLiteral("23,5"));
    tick->click();  // off: one colour again
    EXPECT_FALSE(w->chart().valueHighlighted(CurveSeries(1)));
}

}  // namespace
}  // namespace plotwise
