/*
 * Checks that long texts and many controls do not hide anything in the main and display windows. A
 * long column name is shortened in the curve panel but stays whole in its tooltip. All sixteen
 * assignment columns fit a 1000 by 750 window, a deep path in the status bar is shortened in the
 * middle, and the axis lights have tooltips and readable contrast. The display window must open
 * tall enough for its curve rows wherever the screen has room.
 */
#include "app/ui/TfrmSGraf.h"
#include "graph/ui/TfrmZobrazeni.h"
#include "support/TestFiles.h"
#include "support/WindowTest.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

// What long names, long paths and a window of the default size do to the layout: nothing is cut
// off without a way to read it whole.
namespace plotwise {
namespace {

// Contrast ratio of two colours (1 … 21); 4.5 is the usual least for text.
double Contrast(const QColor& a, const QColor& b) {
    // Linearises each sRGB channel and weights the results into a relative luminance; black
    // against white gives (1 + 0.05) / (0 + 0.05) = 21, equal colours give 1.
    auto luminance = [](const QColor& c) {
        auto channel = [](double v) {
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) +
               0.0722 * channel(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    // Taking max and min makes the ratio independent of which colour is the text.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST_F(MainWindowTest, ALongColumnNameIsShortenedInTheCurvePanel) {
    const QString name = QStringLiteral(
        "Teplota vzduchu v měřicí komoře podle čidla číslo jedna "
        "na severní straně [°C]");
    QTemporaryDir dir;
    auto w = Start();
    w->resize(1000, 750);
    // Semicolon-separated file with the long name as header of column 2 and two data lines.
    state_.fileName1 =
        test::WriteFile(dir, "long.txt", ("čas;" + name + ";b\n1;2;3\n2;3;4\n").toUtf8());
    w->ChooseAndOpenDataFile(1, true);
    Control<QLineEdit>(*w, "labedt1radekDat")->setText(QStringLiteral("2"));
    Control<QLineEdit>(*w, "labedtCSX")->setText(QStringLiteral("1"));
    Control<QLineEdit>(*w, "labedtCSY")->setText(QStringLiteral("2"));
    Control<QPushButton>(*w, "bbtnGraf")->click();
    QApplication::processEvents();

    auto* box = Control<QCheckBox>(*w, "chbxCSY1");
    EXPECT_LT(box->text().size(), name.size());
    EXPECT_TRUE(box->text().endsWith(u'…'));
    EXPECT_TRUE(box->toolTip().startsWith(name));
    // Every curve box and the selected name fit the panel: nothing scrolls sideways.
    auto* panel = Control<QScrollArea>(*w, "sbxKrivky");
    // If the panel content's minimum width fits the viewport, no horizontal scrolling is needed.
    EXPECT_LE(panel->widget()->minimumSizeHint().width(), panel->viewport()->width());
    EXPECT_TRUE(Control<QCheckBox>(*w, "chbxCSY16")->isVisible());
}

TEST_F(MainWindowTest, AllSixteenAssignmentColumnsFitTheDefaultWindow) {
    auto w = Start();
    w->resize(1000, 750);
    QApplication::processEvents();
    auto* area = Control<QScrollArea>(*w, "sbxPrirazeni");
    EXPECT_LE(area->widget()->minimumSizeHint().width(), area->viewport()->width());
    // A maximum of 0 means the scroll bar has no range at all.
    EXPECT_EQ(area->horizontalScrollBar()->maximum(), 0);
}

TEST_F(MainWindowTest, ALongPathInTheStatusBarLosesItsMiddle) {
    QTemporaryDir dir;
    auto w = Start();
    w->resize(1000, 750);
    // Two 60-character folder names make the path far wider than the status panel.
    const QString deep = QString(60, u'a') + u'/' + QString(60, u'b') + QStringLiteral("/data.txt");
    state_.fileName1 = test::WriteFile(dir, deep, "x;y\n1;2\n");
    w->ChooseAndOpenDataFile(1, true);
    QApplication::processEvents();
    auto* panel = Control<StatusPanelLabel>(*w, "StatusBar1Panel1");
    EXPECT_TRUE(panel->text().contains(QStringLiteral("data.txt")));
    // text keeps the full path while shownText is the elided form, which still starts with the
    // "sb1> " prefix.
    EXPECT_TRUE(panel->shownText().contains(u'…'));
    EXPECT_TRUE(panel->shownText().startsWith(QStringLiteral("sb1> ")));
    EXPECT_TRUE(panel->toolTip().contains(deep));
}

TEST_F(MainWindowTest, TheAxisLightsAreReadableAndExplained) {
    auto w = Start();
    for (const char* name : {"vrLedB", "vrLedL", "vrLedR"}) {
        SCOPED_TRACE(name);
        auto* led = Control<QLabel>(*w, name);
        EXPECT_FALSE(led->toolTip().isEmpty());
        EXPECT_GE(Contrast(led->palette().color(QPalette::Window),
                           led->palette().color(QPalette::WindowText)),
                  4.5);
    }
    // Lit between the two clicks of a range pick.
    w->Chart1ClickAxis(AxisId::Left, Qt::RightButton, Qt::NoModifier, {});
    auto* lit = Control<QLabel>(*w, "vrLedL");
    EXPECT_TRUE(lit->property("lit").toBool());
    EXPECT_GE(Contrast(lit->palette().color(QPalette::Window),
                       lit->palette().color(QPalette::WindowText)),
              4.5);
}

TEST_F(MainWindowTest, TheDisplayWindowOpensLargeEnoughForAllCurves) {
    auto w = Start();
    TfrmZobrazeni& f = *w->frmZobrazeni;
    f.show();
    QApplication::processEvents();
    auto* scroll = Control<QScrollArea>(f, "ScrollBox1");
    const QSize needed = scroll->widget()->sizeHint();
    const QSize screen = f.screen()->availableGeometry().size();
    // Where the screen has room, no curve row is out of sight.
    if (needed.height() + 100 < screen.height()) {
        EXPECT_GE(scroll->viewport()->height(), needed.height());
    }
    if (needed.width() + 40 < screen.width()) {
        EXPECT_GE(scroll->viewport()->width(), needed.width());
    }
    EXPECT_LE(f.height(), screen.height());
    EXPECT_GT(f.height(), 300);
}

}  // namespace
}  // namespace plotwise
