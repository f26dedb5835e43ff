/*
 * UI tests for the live graph page, run without real dialogs: Page records warnings and fails the
 * test if a file dialog is asked for. The main test feeds files through chooseFiles, fills the
 * first row, X and Y by clicks in the preview, starts the graph, and then calls Timer3Timer by
 * hand as each tick, appending to the log in between. Other tests cover starting without settings,
 * reading an address from a local test web server before each pass, and the main window started by
 * a call with arguments.
 */
#include "live/ui/LiveGraphPage.h"

#include "graph/chart/ChartAdapter.h"
#include "io/RemoteCall.h"
#include "io/ui/Tfrmvvzive.h"
#include "live/ui/TfrmZGNahlEdit.h"
#include "live/ui/TfrmZGnastavOsu.h"

#include "support/TestFiles.h"
#include "support/TestWebServer.h"
#include "support/WindowTest.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest/QTest>

namespace plotwise {
namespace {

void Append(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Append));
    f.write(bytes);
}

struct Warnings {
    QStringList texts, captions;
};

// warn captures warnings by reference, so the Warnings object must outlive the page.
std::unique_ptr<LiveGraphPage> Page(Warnings& warnings) {
    auto page = std::make_unique<LiveGraphPage>();
    page->warn = [&warnings](const QString& text, const QString& caption) {
        warnings.texts << text;
        warnings.captions << caption;
    };
    // The tests pass files through chooseFiles or an address, so any call to the open dialog is a
    // failure.
    page->askFiles = [] {
        ADD_FAILURE() << "no open dialog expected";
        return QStringList();
    };
    return page;
}

std::vector<std::pair<double, double>> Points(const ChartAdapter& chart, int slot) {
    std::vector<std::pair<double, double>> out;
    for (const CurvePoint& p : chart.points(slot))
        out.emplace_back(p.key, p.value);
    return out;
}

TEST(LiveGraphWindow, PreviewClicksStartAndTicksDrawWhatArrives) {
    QTemporaryDir dir;
    QByteArray text = "logger 7\n\nčas\tteplota\ttlak\n";
    for (int i = 1; i <= 5; ++i)
        text += QByteArray::number(i) + "\t2" + QByteArray::number(i) + ",5\t100\n";
    const QString path = test::WriteFile(dir, QStringLiteral("log.txt"), text);

    Warnings warnings;
    auto page = Page(warnings);
    page->chooseFiles({path});
    TfrmZGNahlEdit* preview = page->preview();
    EXPECT_TRUE(preview->isVisible());
    ASSERT_EQ(preview->sgZiveTab->rowCount(), 8);
    EXPECT_EQ(preview->sgZiveTab->item(2, 1)->text(), QStringLiteral("teplota"));

    // Shift + click picks the first data row, Ctrl + click fills X, then Y1; a second Ctrl +
    // click takes a column out again.
    preview->gridClicked(3, 0, Qt::ShiftModifier);
    preview->gridClicked(3, 0, Qt::ControlModifier);
    preview->gridClicked(3, 2, Qt::ControlModifier);
    preview->gridClicked(3, 2, Qt::ControlModifier);
    preview->gridClicked(3, 1, Qt::ControlModifier);
    EXPECT_EQ(preview->le1rdk->text(), QStringLiteral("4"));
    EXPECT_EQ(preview->leZGx->text(), QStringLiteral("1"));
    EXPECT_EQ(preview->leZGy[0]->text(), QStringLiteral("2"));
    EXPECT_TRUE(preview->leZGy[1]->text().isEmpty());
    EXPECT_EQ(preview->sgZiveTab->item(3, 0)->background().color(), QColor(255, 0, 255));

    // Start draws the five existing rows at once, before any tick.
    preview->bbStartZG->click();
    EXPECT_FALSE(preview->isVisible());
    EXPECT_TRUE(page->sbGrafZiveStart->isChecked());
    EXPECT_EQ(page->sbGrafZiveStart->text(), QStringLiteral("STOP"));
    EXPECT_TRUE(page->Timer3->isActive());
    EXPECT_EQ(page->chart().count(0), 5u);
    EXPECT_EQ(page->chbxZGVO[0]->text(), QStringLiteral("teplota"));
    EXPECT_EQ(page->chart().axisTitle(AxisId::Bottom).trimmed(), QStringLiteral("čas"));
    EXPECT_FALSE(page->chart().active(1));

    // Lines arrive (one of them bad, one unfinished): each tick adds what is complete.
    Append(path, "6\t26,5\t100\nERR\n7\t27");
    // "6..." is complete and is added, "ERR" is reported in labZGInfo, and "7\t27" waits for its
    // line end.
    page->Timer3Timer();
    EXPECT_EQ(page->chart().count(0), 6u);
    EXPECT_TRUE(page->labZGInfo->text().contains(QStringLiteral("ERR")));
    Append(path, ",5\t100\n");
    page->Timer3Timer();
    EXPECT_EQ(Points(page->chart(), 0).back(), (std::pair<double, double>(7, 27.5)));

    // X going back turns the curve into data order, nothing lost.
    Append(path, "3\t1\t1\n4\t2\t2\n");
    page->Timer3Timer();
    const auto points = Points(page->chart(), 0);
    ASSERT_EQ(points.size(), 9u);
    EXPECT_EQ(points[7], (std::pair<double, double>(3, 1)));
    EXPECT_EQ(points[8], (std::pair<double, double>(4, 2)));

    // "SMAŽ graf" empties the curves; the next tick reads the file from its first data row.
    page->bbSmazZG->click();
    EXPECT_EQ(page->chart().count(0), 0u);
    // The tick after the clear reads the file again from its first data row, so all 9 points
    // return.
    page->Timer3Timer();
    EXPECT_EQ(page->chart().count(0), 9u);

    // The axis window: limits of Y1 typed and taken with OK; X follows the last point with the
    // moving window on.
    TfrmZGnastavOsu* axes = page->axisWindow();
    // For the left axis the moving-window group stays hidden; the typed limits take effect on OK
    // once automatic limits are off.
    axes->openFor(AxisId::Left, DateFormatState{});
    EXPECT_EQ(axes->labMinZG->text(), QStringLiteral("min Y1"));
    EXPECT_FALSE(axes->gbPosunZG->isVisible());
    axes->labedtMinZG->setText(QStringLiteral("10"));
    axes->labedtMaxZG->setText(QStringLiteral("30,5"));
    axes->chbxAutoZG->setChecked(false);
    axes->BitBtn1Click();
    EXPECT_EQ(page->chart().minimum(AxisId::Left), 10.0);
    EXPECT_EQ(page->chart().maximum(AxisId::Left), 30.5);
    axes->openFor(AxisId::Bottom, DateFormatState{});
    EXPECT_TRUE(axes->gbPosunZG->isVisible());
    axes->lePosunZG->setText(QStringLiteral("3"));
    // Turning the moving window on unchecks automatic limits; after row X = 20 arrives, the window
    // runs from 20 - 3 = 17 to 20.
    axes->chbxPosunZG->setChecked(true);
    EXPECT_FALSE(axes->chbxAutoZG->isChecked());
    axes->BitBtn1Click();
    Append(path, "20\t1\t1\n");
    page->Timer3Timer();
    EXPECT_EQ(page->chart().minimum(AxisId::Bottom), 17.0);
    EXPECT_EQ(page->chart().maximum(AxisId::Bottom), 20.0);

    // "do tisku" prints on white and gives the chart its colours back.
    QTemporaryDir out;
    const QString printed = out.filePath(QStringLiteral("zivy.pdf"));
    // The printer callback sends the output to a PDF file instead of a device; returning true lets
    // printing go on.
    page->askPrinter = [&](QPrinter& p) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(printed);
        return true;
    };
    page->vrZGtisk->click();
    // A PDF header and a size above 1000 bytes show that a chart was actually printed.
    EXPECT_TRUE(test::ReadFile(printed).startsWith("%PDF-"));
    EXPECT_GT(QFileInfo(printed).size(), 1000);

    // STOP stops the timer.
    page->sbGrafZiveStart->click();
    EXPECT_FALSE(page->Timer3->isActive());
    EXPECT_EQ(page->sbGrafZiveStart->text(), QStringLiteral("START"));
    // None of the steps above may have raised a warning.
    EXPECT_TRUE(warnings.texts.isEmpty());
}

TEST(LiveGraphWindow, StartWithoutSettingsSaysWhy) {
    Warnings warnings;
    auto page = Page(warnings);
    // With no file or columns set, Start gives one warning, the button stays unchecked and the
    // timer does not run.
    page->sbGrafZiveStart->click();
    ASSERT_EQ(warnings.texts.size(), 1);
    EXPECT_TRUE(warnings.texts[0].startsWith(QStringLiteral("Nejdříve vyplň povinné parametry.")));
    EXPECT_EQ(warnings.captions[0], QStringLiteral("CHYBA"));
    EXPECT_FALSE(page->sbGrafZiveStart->isChecked());
    EXPECT_FALSE(page->Timer3->isActive());
}

TEST(LiveGraphWindow, AnAddressIsDownloadedBeforeEachPass) {
    test::TestWebServer server;
    ASSERT_TRUE(server.running());
    server.serve("t\ty\n1\t10\n2\t20\n3\t30\n4\t40\n5\t50\n");
    QTemporaryDir local;
    Warnings warnings;
    auto page = Page(warnings);
    // Downloads go to this local file instead of the page's default place.
    page->urlFilePath = [&] { return local.filePath(QStringLiteral("PWzg.txt")); };

    // "..." with an address downloads it and shows its first lines; no open dialog.
    page->leZGrafZiveSoubor->setText(server.url("range"));
    page->BitBtn3->click();
    EXPECT_TRUE(page->Label4->isVisibleTo(page.get()));
    TfrmZGNahlEdit* preview = page->preview();
    // Downloading runs asynchronously, so QTRY waits up to ten seconds for the preview to fill.
    QTRY_COMPARE_WITH_TIMEOUT(preview->sgZiveTab->rowCount(), 6, 10000);
    preview->le1rdk->setText(QStringLiteral("2"));
    preview->leZGx->setText(QStringLiteral("1"));
    preview->leZGy[0]->setText(QStringLiteral("2"));
    preview->bbStartZG->click();
    EXPECT_EQ(page->chart().count(0), 5u);

    // Each tick downloads what was added, then draws it.
    server.serve("t\ty\n1\t10\n2\t20\n3\t30\n4\t40\n5\t50\n6\t60\n");
    page->Timer3Timer();
    // The tick starts a download and draws afterwards, so the count is again awaited rather than
    // checked at once.
    QTRY_COMPARE_WITH_TIMEOUT(page->chart().count(0), 6u, 10000);
    EXPECT_TRUE(server.sentLog().endsWith("/range/log.txt 5\n")) << server.sentLog().toStdString();

    // A failing server adds nothing and says so.
    page->leZGrafZiveSoubor->setText(server.url("500"));
    page->Timer3Timer();  // the new address: its file starts empty
    // A failing server shows its status in labZGInfo and raises no warning dialog; the final click
    // stops the timer.
    QTRY_VERIFY_WITH_TIMEOUT(page->labZGInfo->text().contains(QStringLiteral("HTTP 500")), 10000);
    EXPECT_TRUE(warnings.texts.isEmpty());
    page->sbGrafZiveStart->click();
}

TEST_F(MainWindowTest, LiveGraphCallStartsTheLiveGraph) {
    QTemporaryDir dir;
    const QString path =
        test::WriteFile(dir, QStringLiteral("log.txt"), "t\tT\n1\t5\n2\t6\n3\t7\n");
    // The call starts the live graph at once: three points drawn, a timer interval of 5000 and
    // left-axis limits 0 to 100 are expected from these arguments.
    auto w = Start({path, "2", "1", "2", "0", "0", "0", "5", "0", "0", "0", "0", "100", "10"});
    EXPECT_EQ(Control<QTabWidget>(*w, "PageControl1")->currentIndex(), 3);
    auto* page = Control<LiveGraphPage>(*w, "tsZivyGraf");
    EXPECT_TRUE(page->sbGrafZiveStart->isChecked());
    EXPECT_EQ(page->Timer3->interval(), 5000);
    EXPECT_EQ(page->chart().count(0), 3u);
    EXPECT_EQ(page->chart().minimum(AxisId::Left), 0.0);
    EXPECT_EQ(page->chart().maximum(AxisId::Left), 100.0);
    page->sbGrafZiveStart->click();  // stopped before the window goes

    // "vzdálené volání - parametry" shows the call that starts this live graph again.
    page->BitBtn5->click();
    ASSERT_TRUE(w->frmvvzive->isVisible());
    const QString line = w->frmvvzive->Memo1->toPlainText();
    EXPECT_TRUE(line.contains(ShellQuote(QFileInfo(path).absoluteFilePath())));
    EXPECT_TRUE(
        line.endsWith(QStringLiteral("'2' '1' '2' '0' '0' '0' '5' '0' '0' '0' '0' '0' '0'")))
        << line.toStdString();
    w->frmvvzive->hide();
    // With Y1 cleared in the preview, BitBtn5 shows a message instead of the call window.
    page->preview()->leZGy[0]->clear();
    MessageBoxCatcher box;
    box.arm();
    page->BitBtn5->click();
    EXPECT_TRUE(box.text.startsWith(QStringLiteral("Nejdříve zadej soubor s daty")));
    EXPECT_FALSE(w->frmvvzive->isVisible());
}

}  // namespace
}  // namespace plotwise
