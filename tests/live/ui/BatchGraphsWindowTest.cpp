#include "app/ui/TfrmSGraf.h"
#include "graph/chart/ChartAdapter.h"
#include "io/GraphCall.h"
#include "support/TestFiles.h"
#include "support/WindowTest.h"

#include <gtest/gtest.h>

#include <QPlainTextEdit>

namespace plotwise {
namespace {

using namespace Qt::StringLiterals;

class BatchGraphsWindowTest : public MainWindowTest {
protected:
    std::unique_ptr<TfrmSGraf> StartWithGraph() {
        auto w =
            MainWindowTest::StartWithGraph("../examples/teplota.txt", u"1"_s, {u"2"_s}, u"3"_s);
        w->startInstance = [this](const QString& program, const QStringList& args) {
            programs_ << program;
            calls_.push_back(args);
            return true;
        };
        return w;
    }
    static QStringList Files() {
        return {test::Fixture("live/fixtures/cmp_a.txt"), test::Fixture("live/fixtures/cmp_b.txt"),
                test::Fixture("live/fixtures/cmp_c.txt")};
    }
    QStringList programs_;
    std::vector<QStringList> calls_;
};

TEST_F(BatchGraphsWindowTest, ImportThenAWindowPerFile) {
    auto w = StartWithGraph();
    Control<QComboBox>(*w, "chbxYsoub2")->setCurrentIndex(1);
    Control<QLineEdit>(*w, "labedtCSY2")->setText(u"3"_s);
    Control<QPushButton>(*w, "bbtnImportHG")->click();
    EXPECT_EQ(Control<QLineEdit>(*w, "labedt1radekDatHG")->text(), u"3"_s);
    EXPECT_EQ(Control<QLineEdit>(*w, "labedtCSXHG")->text(), u"1"_s);
    EXPECT_EQ(Control<QLineEdit>(*w, "labedtCSYHG")->text(), u"2"_s);
    EXPECT_EQ(Control<QLineEdit>(*w, "labedtCSY2HG")->text(), u"3"_s);
    EXPECT_EQ(Control<QComboBox>(*w, "chbxYsoub2HG")->currentIndex(), 1);

    w->chooseBatchDataFiles = [] { return Files(); };
    Control<QPushButton>(*w, "bbtnOpenFileHG")->click();
    EXPECT_EQ(Control<QPlainTextEdit>(*w, "memSelectFileHG")->toPlainText().split(u'\n'), Files());
    Control<QPushButton>(*w, "bbtnGrafHG")->click();
    ASSERT_EQ(calls_.size(), 3u);
    EXPECT_EQ(programs_.front(), QCoreApplication::applicationFilePath());
    for (std::size_t i = 0; i < calls_.size(); ++i) {
        ASSERT_EQ(calls_[i].size(), 90);
        const GraphCallSpec g = ParseGraphCall(calls_[i]);
        EXPECT_EQ(g.file1, Files()[static_cast<qsizetype>(i)]);
        EXPECT_EQ(g.yColumn[1], u"3"_s);
        EXPECT_EQ(g.ySource[1], 1);
        EXPECT_EQ(calls_[i][57], u"-"_s);  // no batch script saved
    }
    // Empty Y fields of the page now read 0; the last position written is the window's own.
    EXPECT_EQ(Control<QLineEdit>(*w, "labedtCSY16HG")->text(), u"0"_s);
    EXPECT_EQ(Ini().readInteger(u"Position"_s, u"Left"_s, -1), w->pos().x());

    // Above ten files the user is asked first; No starts nothing.
    QStringList many;
    for (int i = 0; i < 11; ++i)
        many << Files()[i % 3];
    w->chooseBatchDataFiles = [&] { return many; };
    Control<QPushButton>(*w, "bbtnOpenFileHG")->click();
    int asked = 0;
    w->confirmManyWindows = [&](int n) {
        asked = n;
        return false;
    };
    Control<QPushButton>(*w, "bbtnGrafHG")->click();
    EXPECT_EQ(asked, 11);
    EXPECT_EQ(calls_.size(), 3u);

    // The clone: positions 1 ... 57 of the current graph.
    ASSERT_TRUE(Control<QPushButton>(*w, "bbtnKlon")->isEnabled());
    Control<QPushButton>(*w, "bbtnKlon")->click();
    ASSERT_EQ(calls_.size(), 4u);
    EXPECT_EQ(calls_.back().size(), 57);
    EXPECT_EQ(calls_.back()[0], QFileInfo(state_.fileName1).absoluteFilePath());
}

// "Porovnání": all files in one chart, each curve named after its file; the main page's fields
// and the remembered settings stay as they were.
TEST_F(BatchGraphsWindowTest, ComparisonDrawsEveryFileAndChangesNoField) {
    auto w = StartWithGraph();
    const QByteArray settings = test::ReadFile(state_.paths.programIni());
    Control<QPlainTextEdit>(*w, "memSelectFileHG")->setPlainText(Files().join(u'\n'));
    Control<QLineEdit>(*w, "labedt1radekDatHG")->setText(u"2"_s);
    Control<QLineEdit>(*w, "labedtCSXHG")->setText(u"1"_s);
    Control<QLineEdit>(*w, "labedtCSYHG")->setText(u"2"_s);
    Control<QLineEdit>(*w, "labedtCSY3HG")->setText(u"3"_s);
    Control<QPushButton>(*w, "bbtnPorovnani")->click();
    ChartAdapter& c = w->chart();
    EXPECT_EQ(c.count(CurveSeries(1)), 3u);
    EXPECT_EQ(c.count(CurveSeries(3)), 3u);
    EXPECT_EQ(c.count(CurveSeries(4)), 4u);
    EXPECT_EQ(c.count(CurveSeries(9)), 5u);
    EXPECT_EQ(c.title(CurveSeries(6)), u"cmp_b.txt"_s);
    EXPECT_TRUE(c.showInLegend(CurveSeries(9)));
    EXPECT_FALSE(c.active(CurveSeries(2)));
    EXPECT_EQ(Control<QTabWidget>(*w, "PageControl1")->currentIndex(), 1);
    // The page keeps its own fields; the main page and the settings file are untouched.
    EXPECT_EQ(Control<QLineEdit>(*w, "labedtCSY3HG")->text(), u"3"_s);
    EXPECT_EQ(Control<QLineEdit>(*w, "labedtCSY3")->text(), QString());
    EXPECT_EQ(Control<QLineEdit>(*w, "labedtCSY")->text(), u"2"_s);
    EXPECT_EQ(test::ReadFile(state_.paths.programIni()), settings);

    // Without a first row: the designed message once per file, nothing drawn.
    Control<QLineEdit>(*w, "labedt1radekDatHG")->clear();
    std::array<MessageBoxCatcher, 4> boxes;
    for (MessageBoxCatcher& box : boxes)
        box.arm();
    Control<QPushButton>(*w, "bbtnPorovnani")->click();
    int seen = 0;
    for (const MessageBoxCatcher& box : boxes) {
        seen += box.seen;
        if (box.seen) {
            EXPECT_EQ(box.caption, u"CHYBA"_s);
        }
    }
    EXPECT_EQ(seen, 3);
    QApplication::processEvents();  // the fourth catcher finds nothing more
}

}  // namespace
}  // namespace plotwise
