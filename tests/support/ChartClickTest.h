#pragma once

#include "graph/chart/ChartAdapter.h"
#include "support/WindowTest.h"

#include <QtTest/QTest>
#include <optional>
#include <vector>

namespace plotwise {

// Clicks on the main chart, through the chart widget as the user makes them.
class ChartClickTest : public MainWindowTest {
protected:
    std::unique_ptr<TfrmSGraf> StartWithTemperatures() {
        auto w = StartWithGraph("../examples/teplota.txt", QStringLiteral("1"),
                                {QStringLiteral("2"), QStringLiteral("3")});
        w->resize(1000, 750);
        QApplication::processEvents();
        w->chart().replot();
        // The dialogs answer from the list, one answer each; nothing left: cancelled.
        w->askText = [this](const QString& caption, const QString& prompt,
                            const QString& text) -> std::optional<QString> {
            asked_ << caption + u'|' + prompt + u'|' + text;
            if (answers_.isEmpty()) return std::nullopt;
            return answers_.takeFirst();
        };
        return w;
    }
    // clicks_a.txt and clicks_b.txt read every third line from line 2; line 7 of file 1 misses
    // its value; Y1 is column 2 of file 1, Y2 column 2 of file 2; column 1 of both files holds
    // the line number.
    std::unique_ptr<TfrmSGraf> StartWithLineNumbers() {
        auto w = Start();
        w->resize(1000, 750);
        state_.fileName1 = test::Fixture("app/ui/fixtures/clicks_a.txt");
        w->ChooseAndOpenDataFile(1, true);
        state_.fileName2 = test::Fixture("app/ui/fixtures/clicks_b.txt");
        w->OpenDataFile(2);
        Control<QLineEdit>(*w, "labedt1radekDat")->setText(QStringLiteral("2"));
        Control<QLineEdit>(*w, "labedtCSX")->setText(QStringLiteral("1"));
        Control<QLineEdit>(*w, "labedtCSY")->setText(QStringLiteral("2"));
        Control<QLineEdit>(*w, "labedtCSY2")->setText(QStringLiteral("2"));
        Control<QComboBox>(*w, "chbxYsoub2")->setCurrentIndex(1);
        Control<QAction>(*w, "Autrychlreim1")->setChecked(false);
        w->sampleStepText = QStringLiteral("3");
        Control<QPushButton>(*w, "bbtnGraf")->click();
        QApplication::processEvents();
        w->chart().replot();
        return w;
    }
    static QPointF PointPixel(TfrmSGraf& w, int k, std::size_t i) {
        ChartAdapter& c = w.chart();
        const int slot = CurveSeries(k);
        return {c.valueToPixel(AxisId::Bottom, c.xAt(slot, i)),
                c.valueToPixel(c.valueAxis(slot), c.yAt(slot, i))};
    }
    static ChartWidget* Chart(TfrmSGraf& w) { return Control<ChartWidget>(w, "Chart1"); }
    static void Click(TfrmSGraf& w, QPointF at, Qt::MouseButton button,
                      Qt::KeyboardModifiers keys = Qt::NoModifier) {
        QTest::mousePress(Chart(w), button, keys, at.toPoint());
        QTest::mouseRelease(Chart(w), button, keys, at.toPoint());
        QApplication::processEvents();  // the actions run after the press
    }
    static std::vector<double> Ys(TfrmSGraf& w, int k) {
        std::vector<double> y;
        for (std::size_t i = 0; i < w.chart().count(CurveSeries(k)); ++i)
            y.push_back(w.chart().yAt(CurveSeries(k), i));
        return y;
    }

    QStringList answers_;
    QStringList asked_;
};

}  // namespace plotwise
