// The main window's data files: the tables, the open dialogs, opening a file into a table,
// the recent files and dropped files.

#include "app/ui/TfrmSGraf.h"
#include "base/Messages.h"
#include "base/ui/BusyRun.h"
#include "calc/FormulaStore.h"
#include "data/DataKeys.h"
#include "data/DataLoader.h"
#include "data/DataMessages.h"
#include "data/DataTable.h"
#include "data/ui/AssignmentPanel.h"
#include "data/ui/DataGrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMimeData>
#include <QStatusBar>
#include <QTimer>
#include <QUrl>

namespace plotwise {

// Clears table t before a file is read into it; both open paths call this just before
// OpenDataFile.
void TfrmSGraf::ResetTable(int t) {
    table(t).reset();
}

// Table 1 is shown in sgridNahled and any other value of t in sgridNahled2; the assignment marks
// are painted again once the widths have changed.
void TfrmSGraf::AutoSizeColumns(int t) {
    (t == 1 ? sgridNahled : sgridNahled2)->autoSizeColumns();
    PaintAssignmentMarks();
}

// Acts on table 1 whatever the caller's table, so the first data row is frozen only there.
void TfrmSGraf::FreezeHeaderRows(int f) {
    table1_->freezeHeaderRows(f);
}

// The file name comes from the state of table t, not from a parameter, so callers must store it
// there first. A spreadsheet name is refused before the current table or the decimal mark are
// touched.
void TfrmSGraf::OpenDataFile(int t) {
    const QString fileName = t == 1 ? state_.fileName1 : state_.fileName2;
    DataTable& tab = table(t);
    EndEditMode(t);
    if (IsSpreadsheetFileName(fileName)) {
        ShowError(Msg(DataMsg::SpreadsheetNotYet, state_.languageCode).arg(fileName),
                  Msg(MsgId::ErrorCaption, state_.languageCode));
        return;
    }

    state_.currentTable = t;
    // Cleared first so that a failed load leaves no decimal mark from the previous file.
    state_.decimalMark.clear();
    LoadResult result;
    {
        BusyRun busy(state_, frmPracuji, StatusPanel[2], isVisible());
        // When the busy run cannot start, nothing is read and no error is shown, but the current
        // table and the cleared decimal mark stay set.
        if (!busy.started()) return;
        QFileInfo info(fileName);
        // Saved before reading, so the next open dialog starts in this folder even when the load
        // fails.
        settings_.setText(keys::OpenPath, info.absolutePath());

        LoadRequest request;
        request.fileName = fileName;
        request.fullPreview = state_.fullPreview;
        request.manualActive = state_.manualSeparatorActive;
        request.manualText = state_.manualSeparatorText;
        LoadState loadState;
        // The detected first data row goes into the loader and is written back after it, so the
        // loader's detection reaches the state.
        loadState.detectedFirstDataRow = state_.detectedFirstDataRow;
        result = LoadDataFile(request, tab, loadState,
                              [&busy](int lines) { return busy.keepGoing(lines); });
        state_.detectedFirstDataRow = loadState.detectedFirstDataRow;

        if (result.ok) {
            state_.decimalMark = result.decimalMark;
            QString text = (t == 1 ? QStringLiteral("sb1> ") : QStringLiteral("sb2> ")) +
                           info.absoluteFilePath() + SizeText(result.fileSize);
            // Table 1 writes to panel 0 and table 2 to panel 1, each text starting "sb1> " or
            // "sb2> ".
            StatusPanel[static_cast<std::size_t>(t - 1)]->setText(text);
            StatusPanel[static_cast<std::size_t>(t - 1)]->setToolTip(text);
            // For example, 3145728 bytes give 3.0.
            state_.fileSizeMiB = static_cast<double>(result.fileSize) / (1024.0 * 1024.0);
            statusBar()->setToolTip(state_.fileName1 + u'\n' + state_.fileName2);
        }
    }
    // Shown after the busy block has closed, so the busy display is gone before the message box
    // appears.
    if (!result.ok) {
        ShowError(FileErrorText(state_.languageCode, fileName, result.errorDetail),
                  Msg(MsgId::ErrorCaption, state_.languageCode));
    }

    // Runs even after a failed load, with whatever row the loader left, and always freezes rows in
    // table 1, even when table 2 was opened.
    if (settings_.boolean(keys::AutoFirstRow) && !state_.graphCallPending) {
        assignmentPanel_->labedt1radekDat->setText(QString::number(state_.detectedFirstDataRow));
        FreezeHeaderRows(state_.detectedFirstDataRow);
    }
    // The formula store follows file 1 even when only table 2 was opened.
    if (!state_.fileName1.isEmpty()) {
        state_.formulaStorePath = FormulaStoreFor(state_.fileName1);
        const QString usual = FormulaStorePath(state_.fileName1);
        if (state_.formulaStorePath != usual) {
            // Said once a file: the usual store name is taken by another program's file.
            StatusPanel[3]->setText(QStringLiteral("Vzorce se ukládají do %1")
                                        .arg(QFileInfo(state_.formulaStorePath).fileName()));
            StatusPanel[3]->setToolTip(
                QStringLiteral("%1 nepatří k vzorcům; vzorce se ukládají do %2")
                    .arg(QDir::toNativeSeparators(usual),
                         QDir::toNativeSeparators(state_.formulaStorePath)));
        }
    }
}

// The open dialog of table t, starting in the folder of the last opened file (the process
// folder stays as it is). Empty when the user cancels.
QString TfrmSGraf::AskDataFile(int t) {
    QString folder = settings_.text(keys::OpenPath);
    // A saved folder that is empty or no longer exists falls back to the process's current folder.
    if (folder.isEmpty() || !QDir(folder).exists()) folder = QDir::currentPath();
    return QFileDialog::getOpenFileName(
        this,
        Msg(t == 1 ? DataMsg::OpenDialogTitle1 : DataMsg::OpenDialogTitle2, state_.languageCode),
        folder, QStringLiteral("*.* (*)"));
}

// With skipDialog the name already stored for table t is opened directly; otherwise the dialog
// chooses it.
void TfrmSGraf::ChooseAndOpenDataFile(int t, bool skipDialog) {
    // Nothing happens while a long run is active.
    if (state_.longRunActive) return;
    if (t == 1) {
        // For table 1 the detected row starts again from zero, and the settings of the file shown
        // now are saved before it is replaced.
        state_.detectedFirstDataRow = 0;
        SaveLastSetting(skipDialog);
    }
    state_.currentTable = t;
    // On cancel open stays false, but the page, the tab highlight and the column widths are still
    // refreshed.
    bool open = skipDialog;
    if (!skipDialog) {
        const QString chosen = AskDataFile(t);
        if (!chosen.isEmpty()) {
            (t == 1 ? state_.fileName1 : state_.fileName2) = chosen;
            open = true;
        }
    }
    if (open) {
        ResetTable(t);
        OpenDataFile(t);
    }
    PageControl1->setCurrentIndex(0);
    HighlightActiveTab();
    EndEditMode(t);
    AutoSizeColumns(t);
    if (t == 1) {
        assignmentPanel_->labedt1radekDat->setFocus();
        // The default assignment, and the graph at once.
        if (open && !skipDialog && !state_.fileName1.isEmpty() &&
            settings_.boolean(keys::DefaultAssignmentUse)) {
            Assignment a = assignment_;
            ApplyDefaultAssignment(settings_, a);
            SetAssignment(a);
            BuildGraph();
        }
        // Written after every call for table 1, including a cancelled dialog.
        table1_->setCell(0, 0, QStringLiteral("Pořadí dat"));
    }
}

void TfrmSGraf::Otevi1Click() {
    ChooseAndOpenDataFile(1, false);
    PageControl4->setCurrentIndex(0);
}

void TfrmSGraf::Otevisoubor21Click() {
    if (state_.longRunActive) return;
    state_.currentTable = 2;
    // With full preview, table 2 reloads the file name it already holds without asking.
    if (state_.fullPreview) {
        ResetTable(2);
        OpenDataFile(2);
        table2_->setCell(0, 0, QStringLiteral("Pořadí dat"));
    } else {
        const QString chosen = AskDataFile(2);
        if (!chosen.isEmpty()) {
            state_.fileName2 = chosen;
            ResetTable(2);
            OpenDataFile(2);
        }
    }
    PageControl1->setCurrentIndex(0);
    EndEditMode(2);
    AutoSizeColumns(2);
    PageControl4->setCurrentIndex(1);
}

// The choice is saved, then each table holding a file is read again through ChooseAndOpenDataFile
// with skipDialog, so table 1 also saves its last setting and resets its detected row.
void TfrmSGraf::SetManualSeparatorActive(bool active) {
    state_.manualSeparatorActive = active;
    assignmentPanel_->chbxROD->setChecked(active);
    settings_.setBoolean(keys::SeparatedData, active);
    if (!state_.fileName1.isEmpty()) ChooseAndOpenDataFile(1, true);
    if (!state_.fileName2.isEmpty()) ChooseAndOpenDataFile(2, true);
}

void TfrmSGraf::chbxRODClick() {
    SetManualSeparatorActive(assignmentPanel_->chbxROD->isChecked());
}

void TfrmSGraf::RefreshRecentFileCaptions() {
    QString f1 = settings_.text(keys::RecentFile1);
    QString f2 = settings_.text(keys::RecentFile2);
    Nedvnsoubor1->setText(f1);
    // An empty recent slot hides its menu item.
    Nedvnsoubor1->setVisible(!f1.isEmpty());
    Nedvnsoubor2->setText(f2);
    Nedvnsoubor2->setVisible(!f2.isEmpty());
}

void TfrmSGraf::OpenRecentFile(int k) {
    if (state_.longRunActive) return;
    // The slot is read before the settings of the file shown now are saved: that save can move
    // slot 1 to slot 2, and the item the user chose must open the file it names.
    const RememberedSetting remembered = ReadRememberedSetting(settings_, k);
    const QString name = remembered.openFile;
    // A file that is gone changes nothing: the table, the limits and file 1 stay as they are.
    if (name.isEmpty() || !QFileInfo(name).isFile()) {
        ShowError(Msg(DataMsg::FileNotFound, state_.languageCode).arg(name),
                  Msg(MsgId::ErrorCaption, state_.languageCode));
        return;
    }
    // The settings of the current file 1 are saved only when one is open.
    if (!state_.fileName1.isEmpty()) SaveLastSetting();
    ResetTable(1);
    state_.fileName1 = name;
    OpenDataFile(1);
    AutoSizeColumns(1);
    lastSettingSlot_ = k;
    ApplyLastSettingFrom(remembered);
    // The flag is raised only while the graph is built and lowered right after it.
    buildingRecentFile_ = true;
    BuildGraph();
    buildingRecentFile_ = false;
    // The limits remembered for the file are restored after the build.
    RestoreLimits(remembered.limitsFiles);
    SaveLastSetting();
    // Refreshed last because the save above can move files between the two slots.
    RefreshRecentFileCaptions();
}

void TfrmSGraf::OpenDroppedFiles(const QStringList& paths) {
    for (const QString& path : paths) {
        // The target is chosen again for each path, after the previous path has already set its
        // file name.
        int t = DropTargetTable(!state_.fileName1.isEmpty(), state_.alwaysOpenFile1);
        (t == 1 ? state_.fileName1 : state_.fileName2) = path;
        ChooseAndOpenDataFile(t, true);
    }
}

void TfrmSGraf::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls()) {
        for (const QUrl& url : event->mimeData()->urls()) {
            if (url.isLocalFile()) {
                // One local file among the URLs is enough to accept the drag; otherwise it is left
                // unaccepted.
                event->acceptProposedAction();
                return;
            }
        }
    }
}

void TfrmSGraf::dropEvent(QDropEvent* event) {
    QStringList paths;
    for (const QUrl& url : event->mimeData()->urls()) {
        // Non-local URLs are dropped without a message.
        if (url.isLocalFile()) paths << url.toLocalFile();  // the whole path, never cut
    }
    event->acceptProposedAction();
    // Opening can show message boxes: leave the drop handler first.
    QTimer::singleShot(0, this, [this, paths] { OpenDroppedFiles(paths); });
}

}  // namespace plotwise
