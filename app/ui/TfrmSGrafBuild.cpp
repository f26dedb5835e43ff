// The main window's graph building: "Vytvoř GRAF" reads the data files again and draws the
// assigned curves; the chart's first look and the fast mode for large files.

#include "app/ui/TfrmSGraf.h"
#include "base/ConversionError.h"
#include "base/Messages.h"
#include "base/NumberText.h"
#include "base/ui/BusyRun.h"
#include "calc/ui/TfrmMatematika.h"
#include "data/DataMessages.h"
#include "data/DataTable.h"
#include "graph/GraphKeys.h"
#include "graph/chart/ChartAdapter.h"
#include "graph/reading/GraphTexts.h"
#include "graph/ui/CurveStyler.h"
#include "graph/ui/CurveTab.h"
#include "graph/ui/CurvesOnChart.h"
#include "graph/ui/GraphPage.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>

namespace plotwise {

void TfrmSGraf::InitChart() {
    // All three axes automatic, a white background, the curves inactive and out of the legend.
    chart_->setAllAutomatic();
    chart_->setBackgroundGradient(0xFFFFFF, 0xFFFFFF);
    chart_->setLegendColour(SystemColour(24));
    for (int k = 1; k <= kCurveCount; ++k) {
        chart_->setActive(CurveSeries(k), false);
        chart_->setShowInLegend(CurveSeries(k), false);
        chart_->setTitle(CurveSeries(k), QStringLiteral("křivka Y%1").arg(k));
    }
    chart_->setShowInLegend(29, false);  // Series30
    chart_->setShowInLegend(52, false);  // Series53
}

const LargeVector<std::uint32_t>& TfrmSGraf::curveSourceLines(int k) const {
    return sourceLines_[static_cast<std::size_t>(std::clamp(k, 1, kCurveCount) - 1)];
}

// Large files are read every N-th line ("Rychlý režim").
void TfrmSGraf::ApplyFastMode() {
    const int used = table1_->usedColumnCount;
    if (used <= 0) return;
    if (Autrychlreim1->isChecked()) {
        const auto bytes = static_cast<qint64>(state_.fileSizeMiB * 1024.0 * 1024.0);
        const int step = FastModeStep(bytes, used);
        sampleStepText = QString::number(std::max(step, 1));
        autoSampleStep_ = sampleStepText;
        chart_->setFootText(sampleStepText != u"1" ? QStringLiteral("Rychlý režim") : QString());
    } else {
        // Back to 1 only from a step the fast mode chose, never from one that was typed.
        if (!autoSampleStep_.isNull() && sampleStepText == autoSampleStep_) {
            sampleStepText = QStringLiteral("1");
        }
        chart_->setFootText(QString());
    }
}

ReadRequest TfrmSGraf::CurrentReadRequest(const CurveAssignment& a) const {
    ReadRequest request;
    request.file1 = state_.fileName1;
    request.file2 = state_.fileName2;
    request.fixedRows1 = table1_->fixedRows();
    request.fixedRows2 = table2_->fixedRows();
    request.manualSeparatorActive = state_.manualSeparatorActive;
    request.manualSeparatorText = state_.manualSeparatorText;
    request.assignment = a;
    return request;
}

void TfrmSGraf::BuildGraph() {
    // A click action's dialog holds the curves as they are.
    if (state_.longRunActive || readoutFrozen_) return;
    ClearRangePick();
    ReleaseErrorBars();
    ApplyFastMode();
    graphPage_->TabSheet11->Label5->setText(QStringLiteral("žádná"));
    dataCounts_ = {0, 0};

    // Every number field is checked before anything is read.
    CurveAssignment a;
    const Assignment& f = assignment_;
    try {
        auto whole = [](const QString& text) { return text.isEmpty() ? 0 : StrToInt(text); };
        a.xColumn = whole(f.x.column);
        for (std::size_t k = 0; k < static_cast<std::size_t>(kCurveCount); ++k) {
            a.yColumn[k] = whole(f.y[k].column);
            a.ySource[k] = f.y[k].source == 1 ? 2 : 1;
        }
        a.xColumnFile2 = whole(f.xFile2.column);
        const int step = StrToInt(sampleStepText);
        if (step < 1) {
            throw ConversionError(
                QStringLiteral("'%1' is not a valid sample step (1 or more)").arg(sampleStepText));
        }
        a.sampleStep = step;
        if (!f.firstRow.isEmpty()) a.firstRow = StrToInt(f.firstRow);
        a.lastRow = whole(f.lastRow);
        if (const QString beyond = ColumnBeyondLimitText(a); !beyond.isEmpty()) {
            throw ConversionError(beyond);
        }
        if (a.firstRow < 0 || a.lastRow < 0) {
            throw ConversionError(QStringLiteral("'%1' is not a valid row number (0 or more)")
                                      .arg(a.firstRow < 0 ? f.firstRow : f.lastRow));
        }
        a.timeColumn = f.timeColumn;
        a.rowFilter = rowFilter_;
        // Only "FILTRUJ" reads the curves filtered.
        if (filterOnLoad_) a.filterConstant = filterConstant_;
        for (std::size_t i = 0; i < a.stripColumn.size() && i < f.logicColumns.size(); ++i)
            a.stripColumn[i] = f.logicColumns[i];
    } catch (const ConversionError& e) {
        ShowError(e.message(), Msg(MsgId::ErrorCaption, state_.languageCode));
        return;
    }

    QString emptyMessage;  // shown once the chart shows what was read
    // A build refused here reads nothing and saves no remembered settings: those of the file
    // stay as they were, so the next build that reads saves its own.
    bool refused = true;
    if (state_.fileName1.isEmpty() && state_.fileName2.isEmpty()) {
        ShowMessage(QMessageBox::Information, QStringLiteral("Nejdříve načti soubor s daty."),
                    QStringLiteral("INFO"));
    } else if (f.firstRow.isEmpty() || f.x.column.isEmpty()) {
        ShowMessage(QMessageBox::Warning,
                    QStringLiteral("Nejdříve vyplň povinné parametry.\nčíslo 1 řádku s daty...\n"
                                   "čis.sl.pro X grafu\nčis.sl.pro Y grafu"),
                    QStringLiteral("CHYBA"));
        PageControl1->setCurrentIndex(0);
    } else {
        refused = false;
        ReadResult result;
        QStringList emptyCurves;
        lastBuildRows_ = {a.firstRow, a.lastRow};
        // Asked before the busy window covers the chart.
        ConfirmMultipliers();
        {
            BusyRun busy(state_, frmPracuji, StatusPanel[2], isVisible());
            if (!busy.started()) return;
            a.multiplier = curveMultiplier_;
            a.xOffset = curveXOffset_;
            ReadRequest request = CurrentReadRequest(a);
            // The range lock keeps the left axis where it is.
            if (rangeLock() && chart_->automatic(AxisId::Left)) {
                chart_->setRange(AxisId::Left, chart_->minimum(AxisId::Left),
                                 chart_->maximum(AxisId::Left));
            }
            request.progress = [&busy](int lines) { return busy.keepGoing(lines); };
            result = ReadCurveData(request, parseContext_);
            parseContext_ = result.context;
            builtAssignment_ = a;
            curveFilterK_ = a.filterConstant;  // what the readout and the clicks report
            builtFiles_ = {state_.fileName1, state_.fileName2};
            builtLayouts_ = result.layouts;
            builtXSwitched_ = result.xSwitchedToDataOrder;
            for (int k = 1; k <= kCurveCount; ++k) {
                const CurveResult& c = result.curves[CurveIndex(k)];
                curveDateTime_[CurveIndex(k)] = c.dateTime;
                factorsApplied_[CurveIndex(k)] = c.factorsApplied;
            }
            ClearDifferencePoints();
            HideFirstLabelsAndArrows();
            // A new graph starts without marks; the title keeps the user's own text.
            if (marks_.count() > 0) ClearAllMarks();
            // Asked before the points move to the chart.
            if (result.failedFile == 0 && !result.stopped) {
                emptyCurves = EmptyCurveTexts(a, result, state_.languageCode);
            }
            ShowCurves(result, a);
            PageControl1->setCurrentIndex(1);
            HighlightActiveTab();
        }
        // The last build's note goes with a new build; other notes stay.
        if (!buildNote_.isEmpty() && StatusPanel[3]->text() == buildNote_) {
            StatusPanel[3]->clear();
            StatusPanel[3]->setToolTip(QString());
        }
        buildNote_.clear();
        if (projectLoading_) {
            StatusPanel[3]->setText(QStringLiteral("proj - ") +
                                    QFileInfo(projectOpenName_).fileName());
            StatusPanel[3]->setToolTip(QDir::toNativeSeparators(projectOpenName_));
            buildNote_ = StatusPanel[3]->text();
        }
        const auto fileOf = [this](int t) -> const QString& {
            return t == 1 ? state_.fileName1 : state_.fileName2;
        };
        if (result.changedFile != 0) {
            const QString& name = fileOf(result.changedFile);
            StatusPanel[3]->setText(
                QStringLiteral("Soubor %1 se během čtení změnil; graf ukazuje, co bylo přečteno.")
                    .arg(QFileInfo(name).fileName()));
            StatusPanel[3]->setToolTip(QDir::toNativeSeparators(name));
            buildNote_ = StatusPanel[3]->text();
        }
        if (!emptyCurves.isEmpty()) {
            // A curve without points is never left to look like a graph of nothing.
            const bool en = state_.languageCode == 2;
            QStringList names;
            for (const QString& line : emptyCurves)
                names << line.section(u' ', 0, 0);
            StatusPanel[3]->setText(
                (en ? QStringLiteral("No points: ") : QStringLiteral("Bez bodů: ")) +
                names.join(QStringLiteral(", ")));
            StatusPanel[3]->setToolTip(emptyCurves.join(u'\n'));
            buildNote_ = StatusPanel[3]->text();
            emptyMessage = (en ? QStringLiteral("These curves got no points:\n\n")
                               : QStringLiteral("Tyto křivky nemají žádný bod:\n\n")) +
                           emptyCurves.join(u'\n');
        }
        if (result.failedFile != 0) {
            // The designed text, then which file and the system's reason (it may be gone).
            ShowError(
                FileErrorText(state_.languageCode, fileOf(result.failedFile), result.errorDetail),
                Msg(MsgId::ErrorCaption, state_.languageCode));
        }
    }

    // After every build that read, also after a read error; the recent-file command saves after
    // its build.
    if (!refused && !buildingRecentFile_) SaveLastSetting();
    if (!refused) graphPage_->bbtnKlon->setEnabled(true);
    RefreshRecentFileCaptions();
    auto modified = [](const QString& f) {
        // The program's short date, as the table texts write dates.
        return f.isEmpty() ? QString()
                           : QFileInfo(f).lastModified().toString(QStringLiteral("dd.MM.yyyy"));
    };
    chart_->setLegendTitle(DataSourceText(settings_.boolean(keys::SourceOfData),
                                          state_.languageCode, state_.fileName1, state_.fileName2,
                                          modified(state_.fileName1), modified(state_.fileName2)));
    if (!styler_->remoteCallStart() && !rangeLock()) chart_->setAllAutomatic();
    // A project opened draws once, when its look is on (the fitted ranges need no drawing).
    if (!projectLoading_) chart_->replot();
    const QString counts = QStringLiteral("i Dat: %1 / %2").arg(dataCounts_[0]).arg(dataCounts_[1]);
    StatusPanel[2]->setText(counts);
    baseHint_ = state_.fileName1 + u'\n' + state_.fileName2 + u'\n' + counts + u'\n' +
                StatusPanel[3]->text() + u'\n' +
                QStringLiteral("zobrazen každý %1 vzorek").arg(sampleStepText);
    statusBar()->setToolTip(baseHint_);
    AxesAfterBuild(chart_->dateTimeAxis(AxisId::Bottom));
    RedrawHighlightLine();
    ShowLastFilterHint();
    if (frmMatematika && !refused) frmMatematika->ResetAfterBuild(dataCounts_[0]);
    if (!projectLoading_) chart_->replot();
    if (!emptyMessage.isEmpty())
        ShowMessage(QMessageBox::Warning, emptyMessage, QStringLiteral("Info"));
}

void TfrmSGraf::ShowCurves(ReadResult& r, const CurveAssignment& a) {
    dataCounts_ = r.dataCounts;
    state_.decimalMark = DecimalMarkText(r.context.decimalMark);
    // The header lines read by the build name the columns of the tables.
    for (int t = 1; t <= 2; ++t) {
        const QStringList& names = r.columnNames[static_cast<std::size_t>(t - 1)];
        if (names.isEmpty()) continue;
        QStringList shifted;
        shifted << QString();
        for (int c = 1; c <= DataTable::kNamedColumns; ++c)
            shifted << names.value(c - 1);
        table(t).columnNames = shifted;
    }
    const bool both = !state_.fileName1.isEmpty() && !state_.fileName2.isEmpty();
    const CurveTitles titles = PutCurvesOnChart(*chart_, r, a, both, &sourceLines_);
    // The X title edit shows what the build named the axis ("pořadí dat" in data order), so it
    // can be edited and is remembered with the file.
    graphPage_->labedtOsax->setText(titles.xTitle);
    for (int k = 1; k <= kCurveCount; ++k) {
        const auto i = static_cast<std::size_t>(k - 1);
        graphPage_->TabSheet11->setCurveCaption(k, a.yColumn[i] > 0 ? titles.legend[i] : QString());
    }
}

}  // namespace plotwise
