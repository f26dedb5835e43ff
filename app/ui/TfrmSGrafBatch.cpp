// The main window's batch graphs: the "Hromadné grafy" page's buttons ("VYBER DATA", "IMPORT Z
// NÁHLEDU", "Vytvoř GRAFY", "Porovnání") and "klonovat" on the graph page.
#include "app/ui/TfrmSGraf.h"
#include "base/ConversionError.h"
#include "base/NumberText.h"
#include "base/ui/BusyRun.h"
#include "data/DataKeys.h"
#include "data/DataMessages.h"
#include "data/DataTable.h"
#include "data/ui/AssignmentPanel.h"
#include "graph/chart/ChartAdapter.h"
#include "graph/ui/CurveTab.h"
#include "graph/ui/CurvesOnChart.h"
#include "graph/ui/GraphPage.h"
#include "io/RemoteCall.h"
#include "live/LiveKeys.h"
#include "live/LiveMessages.h"
#include "live/ui/BatchGraphsPage.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>

namespace plotwise {

// Each call adds one connection per button, so each handler runs once per click only as long as
// this runs once for the window.
void TfrmSGraf::ConnectBatchGraphs() {
    BatchGraphsPage* page = batchGraphsPage_;
    connect(page->bbtnOpenFileHG, &QPushButton::clicked, this, [this] { bbtnOpenFileHGClick(); });
    connect(page->bbtnImportHG, &QPushButton::clicked, this, [this] { bbtnImportHGClick(); });
    connect(page->bbtnGrafHG, &QPushButton::clicked, this, [this] { bbtnGrafHGClick(); });
    connect(page->bbtnPorovnani, &QPushButton::clicked, this, [this] { CompareFiles(); });
    connect(graphPage_->bbtnKlon, &QPushButton::clicked, this, [this] { bbtnKlonClick(); });
    // Leaving a Y field here does what leaving the main page's does: the tables' menu captions
    // show the main assignment again.
    for (QLineEdit* edit : page->labedtCSYHG) {
        // The lambda does not look at which Y field finished. It refreshes the menu captions of
        // both tables, 1 and 2, and each Y field of the batch page gets its own connection.
        connect(edit, &QLineEdit::editingFinished, this, [this] {
            RefreshMenuCaptions(1);
            RefreshMenuCaptions(2);
        });
    }
}

// Copies the main page's assignment into the batch page's fields as text, with nothing converted
// or checked: the first and last row, X's column and source, and each Y's column and source.
void TfrmSGraf::bbtnImportHGClick() {
    const Assignment& a = assignment_;
    BatchAssignment b;
    b.firstRow = a.firstRow;
    b.lastRow = a.lastRow;
    b.xColumn = a.x.column;
    b.xSource = a.x.source;
    // The loop runs over the batch assignment's Y count and indexes the main assignment's Y
    // entries with the same index.
    for (std::size_t i = 0; i < b.y.size(); ++i) {
        b.y[i] = a.y[i].column;
        b.ySource[i] = a.y[i].source;
    }
    batchGraphsPage_->setAssignment(b);
}

// The chooseBatchDataFiles hook, when set, replaces the file dialog. Otherwise the dialog opens in
// the remembered OpenPath folder, with its title in the current language.
void TfrmSGraf::bbtnOpenFileHGClick() {
    QStringList files;
    if (chooseBatchDataFiles) {
        files = chooseBatchDataFiles();
    } else {
        QString folder = settings_.text(keys::OpenPath);
        files =
            QFileDialog::getOpenFileNames(this, Msg(LiveMsg::BatchDialogTitle, state_.languageCode),
                                          folder, QStringLiteral("*.* (*)"));
    }
    // Cancelling the choice, or choosing nothing, leaves the page's earlier file list as it was.
    if (files.isEmpty()) return;
    batchGraphsPage_->setFiles(files);
}

// The first row and X are needed; messages: how many times the designed message is shown.
bool TfrmSGraf::BatchFieldsFilled(const BatchAssignment& b, int messages) {
    // A field counts as empty after trimming, so "  " is missing. The last row and the Y fields
    // are not checked here. When messages is 0, a failed check shows nothing.
    if (!b.firstRow.trimmed().isEmpty() && !b.xColumn.trimmed().isEmpty()) return true;
    // CompareFiles passes its file count, so with 3 files a missing field shows the warning three
    // times. bbtnGrafHGClick passes 1.
    for (int i = 0; i < messages; ++i) {
        ShowMessage(QMessageBox::Warning,
                    QStringLiteral("Nejdříve vyplň povinné parametry.\nčíslo 1 řádku s daty...\n"
                                   "čis.sl.pro X grafu\nčis.sl.pro Y grafu"),
                    QStringLiteral("CHYBA"));
    }
    return false;
}

// Another window of this program with these arguments, never through a shell; the caller goes
// on at once.
bool TfrmSGraf::StartInstance(const QStringList& args, const QString& dataFile) {
    // The program started is this executable itself, so each batch window is a new process of the
    // same application. The startInstance hook, when set, replaces QProcess::startDetached.
    const QString program = QCoreApplication::applicationFilePath();
    const bool started =
        startInstance ? startInstance(program, args) : QProcess::startDetached(program, args);
    // The error text gets the program path and the data file, in that order. The returned flag
    // lets bbtnGrafHGClick stop its loop.
    if (!started) {
        ShowError(Msg(LiveMsg::BatchStartFailed, state_.languageCode).arg(program, dataFile),
                  Msg(MsgId::ErrorCaption, state_.languageCode));
    }
    return started;
}

// Starts one new window per chosen file. Each window gets the batch assignment combined with the
// current graph's call and is placed at the next child position.
void TfrmSGraf::bbtnGrafHGClick() {
    const QStringList files = batchGraphsPage_->files();
    // With no files chosen, an info message shows and nothing starts.
    if (files.isEmpty()) {
        ShowMessage(QMessageBox::Information, Msg(LiveMsg::BatchNoFiles, state_.languageCode),
                    QStringLiteral("Info"));
        return;
    }
    BatchAssignment b = batchGraphsPage_->assignment();
    if (!BatchFieldsFilled(b, 1)) return;  // once, before any window starts
    // A blank Y becomes "0" and is written back to the page. The fields then show what the started
    // windows receive, and no window gets an empty Y argument.
    for (QString& y : b.y) {
        if (y.trimmed().isEmpty()) y = QStringLiteral("0");
    }
    batchGraphsPage_->setAssignment(b);
    // Only more than ten files asks first: 11 files ask, 10 start at once. The confirmManyWindows
    // hook, when set, replaces the question box. Any answer but Yes starts nothing.
    if (files.size() > 10) {
        const bool go =
            confirmManyWindows
                ? confirmManyWindows(static_cast<int>(files.size()))
                : QMessageBox::question(
                      this, QStringLiteral("Info"),
                      Msg(LiveMsg::BatchManyWindows, state_.languageCode).arg(files.size())) ==
                      QMessageBox::Yes;
        if (!go) return;
    }
    // The batch script saved last gives the started windows its look ("-": none).
    const GraphCallSpec main =
        CurrentGraphCall(lastBatchScript_.isEmpty() ? QStringLiteral("-") : lastBatchScript_);
    // Counts only the windows that really started, for the status text.
    int started = 0;
    for (int i = 0; i < files.size(); ++i) {
        // The child position is computed from the main window's position and the file's index i.
        // It is written to settings before that file's window starts.
        const QPoint at = ChildWindowPosition(pos(), i);
        settings_.setInteger(keys::ChildWindowLeft, at.x());
        settings_.setInteger(keys::ChildWindowTop, at.y());
        // The first failed start ends the loop. The remaining files are not started, and the
        // failure message shows once.
        if (!StartInstance(ComposeGraphCall(BatchGraphCall(b, main, files[i])), files[i])) break;
        ++started;
    }
    // After the loop, the child position settings are set back to the main window's own position.
    settings_.setInteger(keys::ChildWindowLeft, pos().x());
    settings_.setInteger(keys::ChildWindowTop, pos().y());
    // The status text reports the count that started; for example, 4 when the fifth of five files
    // failed.
    StatusPanel[3]->setText(Msg(LiveMsg::BatchWindowsStarted, state_.languageCode).arg(started));
}

// Starts one clone of the current graph in a new window at the first child position, and only when
// CallPreconditions allows it.
void TfrmSGraf::bbtnKlonClick() {
    if (!CallPreconditions()) return;
    const QPoint at = ChildWindowPosition(pos(), 0);
    settings_.setInteger(keys::ChildWindowLeft, at.x());
    settings_.setInteger(keys::ChildWindowTop, at.y());
    // Positions 1 ... 57 of the current graph's call: no batch file, so no companion look.
    StartInstance(ComposeGraphCall(CurrentGraphCall(QString())).mid(0, 57), state_.fileName1);
}

// Reads every chosen file with the batch page's assignment and draws them together on the main
// chart, each curve titled by the comparison's result. The request also carries table 2's file and
// settings.
void TfrmSGraf::CompareFiles() {
    // Returns silently while another long run holds the state.
    if (state_.longRunActive) return;
    const QStringList files = batchGraphsPage_->files();
    if (files.isEmpty()) {
        ShowMessage(QMessageBox::Information, Msg(LiveMsg::BatchNoFiles, state_.languageCode),
                    QStringLiteral("Info"));
        return;
    }
    // The page's fields as they stand: nothing of the main page's assignment changes.
    const BatchAssignment b = batchGraphsPage_->assignment();
    // A missing first row or X warns once per chosen file.
    if (!BatchFieldsFilled(b, static_cast<int>(files.size()))) return;
    CurveAssignment a;
    try {
        // StrToInt throws ConversionError on text that is not a whole number. The catch shows the
        // message, and nothing is read.
        a.xColumn = StrToInt(b.xColumn.trimmed());
        a.firstRow = StrToInt(b.firstRow.trimmed());
        // An empty last row becomes 0.
        a.lastRow = b.lastRow.trimmed().isEmpty() ? 0 : StrToInt(b.lastRow.trimmed());
        for (std::size_t i = 0; i < a.yColumn.size(); ++i) {
            // An empty field is no curve; a wrong one is named by the conversion message.
            const QString y = b.y[i].trimmed();
            // A negative Y is clamped, so "-3" becomes 0, the same as an empty field.
            a.yColumn[i] = y.isEmpty() ? 0 : std::max(0, StrToInt(y));
            // A page source of 1 becomes 2, and any other value becomes 1; for example, 0 or 2
            // both give 1.
            a.ySource[i] = b.ySource[i] == 1 ? 2 : 1;
        }
        // A non-empty text from ColumnBeyondLimitText is thrown, so the same catch shows it and
        // nothing is read.
        if (const QString beyond = ColumnBeyondLimitText(a); !beyond.isEmpty()) {
            throw ConversionError(beyond);
        }
    } catch (const ConversionError& e) {
        ShowError(e.message(), Msg(MsgId::ErrorCaption, state_.languageCode));
        return;
    }

    ReadResult result;
    Comparison compared;
    {
        // The busy window lasts until the closing brace, so the status text and the error box
        // below come after it has closed. If started() is false, nothing changes.
        BusyRun busy(state_, frmPracuji, StatusPanel[2], isVisible());
        if (!busy.started()) return;
        ClearRangePick();
        ReadRequest request;
        request.file2 = state_.fileName2;
        request.fixedRows2 = table2_->fixedRows();
        request.manualSeparatorActive = state_.manualSeparatorActive;
        request.manualSeparatorText = state_.manualSeparatorText;
        request.assignment = a;
        // BusyRun's keepGoing gets the number of lines read so far. A false answer from it stops
        // the read.
        request.progress = [&busy](int lines) { return busy.keepGoing(lines); };
        state_.decimalMark.clear();
        compared = ReadComparison(request, files, result, parseContext_);
        // The parse context found by this read is kept for later reads.
        parseContext_ = result.context;
        dataCounts_ = result.dataCounts;
        PutCurvesOnChart(*chart_, result, compared.drawn, !state_.fileName2.isEmpty(),
                         &sourceLines_);
        // Each curve is named after its file; its legend entry shows while it is shown.
        for (int k = 1; k <= kCurveCount; ++k) {
            // Titles are indexed from 0 for curves numbered from 1. An empty title clears the tab
            // caption but leaves the series' title and legend as they were.
            const QString& title = compared.titles[static_cast<std::size_t>(k - 1)];
            graphPage_->TabSheet11->setCurveCaption(k, title);
            if (title.isEmpty()) continue;
            chart_->setTitle(CurveSeries(k), title);
            // The legend lists a curve only while its series is active.
            chart_->setShowInLegend(CurveSeries(k), chart_->active(CurveSeries(k)));
        }
        // Without the range lock, all axes go automatic so they fit the new curves.
        if (!rangeLock()) chart_->setAllAutomatic();
        PageControl1->setCurrentIndex(1);
        HighlightActiveTab();
    }
    // The two data counts from the read are shown once the busy window is gone.
    const QString counts = QStringLiteral("i Dat: %1 / %2").arg(dataCounts_[0]).arg(dataCounts_[1]);
    StatusPanel[2]->setText(counts);
    // The axis titles are the comparison's own (PutCurvesOnChart): only the ranges are kept.
    for (AxisId id : {AxisId::Bottom, AxisId::Left, AxisId::Right})
        fullRanges_[static_cast<std::size_t>(id)] = {chart_->minimum(id), chart_->maximum(id)};
    chart_->replot();
    // A comparison also enables the clone button.
    graphPage_->bbtnKlon->setEnabled(true);
    // Builds one error text per failed file, joined with blank lines and shown in one box after
    // the chart is drawn. value(f) gives an empty detail when there are fewer details than names.
    if (!compared.failedNames.isEmpty()) {
        QStringList texts;
        for (qsizetype f = 0; f < compared.failedNames.size(); ++f) {
            texts << FileErrorText(state_.languageCode, compared.failedNames[f],
                                   compared.failedDetails.value(f));
        }
        ShowError(texts.join(QStringLiteral("\n\n")),
                  Msg(MsgId::ErrorCaption, state_.languageCode));
    }
}

}  // namespace plotwise
