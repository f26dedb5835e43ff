/*
 * Tests how the main window assigns data columns, driving its real widgets. Each test starts a
 * window with Start, opens data through state_.fileName1 and ChooseAndOpenDataFile, and works with
 * the preview-table clicks, typed fields, context menus, profiles and remembered-setting commands.
 * It then checks the fields, the header colours, the menu captions, the chart's points and the ini
 * sections the window writes. Remembered settings sit in numbered sections built from kSection,
 * and the graph built last is expected in slot 1.
 */
#include "app/ui/TfrmSGraf.h"
#include "base/IniFile.h"
#include "data/DataTable.h"
#include "data/ui/DataGrid.h"
#include "graph/chart/ChartAdapter.h"
#include "support/TestFiles.h"
#include "support/WindowTest.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QBrush>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QtTest/QTest>

namespace plotwise {
namespace {

// Fixture that adds helpers for reaching preview-table cells and header cells by model index, and
// for answering a modal file dialog from inside its own event loop.
class AssignmentWindowTest : public MainWindowTest {
protected:
    // Clicks cell (column, row) of table t's scrolling part with the keys held.
    static void ClickCell(TfrmSGraf& w, int t, int column, int row, Qt::KeyboardModifiers keys) {
        // A t of 1 picks sgridNahled; any other value picks sgridNahled2.
        QTableView* view =
            (t == 1 ? Control<DataGrid>(w, "sgridNahled") : Control<DataGrid>(w, "sgridNahled2"))
                ->mainView();
        const QModelIndex i = view->model()->index(row, column);
        // Scrolling first is needed because visualRect of an index outside the viewport gives a
        // rectangle the click cannot reach.
        view->scrollTo(i);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, keys, view->visualRect(i).center());
    }
    // The header cell of column c as table t's frozen rows show it.
    static QVariant Header(TfrmSGraf& w, int t, int c, int role) {
        // Row 0 of the frozen view is the header line, so c is the only coordinate the caller
        // chooses.
        QTableView* view =
            (t == 1 ? Control<DataGrid>(w, "sgridNahled") : Control<DataGrid>(w, "sgridNahled2"))
                ->frozenView();
        return view->model()->index(0, c).data(role);
    }
    static QColor HeaderColour(TfrmSGraf& w, int t, int c) {
        // Compares only the brush colour, not its style.
        return Header(w, t, c, Qt::BackgroundRole).value<QBrush>().color();
    }
    // Chooses the file in the next open dialog.
    static void AcceptFileDialog(const QString& file) {
        // A zero-delay timer runs once control is back in an event loop, which is the modal loop
        // of the dialog the caller is about to open.
        QTimer::singleShot(0, [file] {
            for (QWidget* top : QApplication::topLevelWidgets()) {
                if (auto* dialog = qobject_cast<QFileDialog*>(top); dialog && dialog->isVisible()) {
                    dialog->selectFile(file);
                    QMetaObject::invokeMethod(dialog, "accept");
                    return;
                }
            }
            // Reschedules itself on every turn of the event loop with no limit until a visible
            // QFileDialog appears.
            AcceptFileDialog(file);  // not open yet
        });
    }
    // %1 takes the slot number: kSection.arg(2) gives "Last setting_user2TESTPC".
    const QString kSection = QStringLiteral("Last setting_user%1TESTPC");
};

TEST_F(AssignmentWindowTest, ClicksOnCellsAssignColumnsAndMarkTheHeaders) {
    auto w = Start();
    state_.fileName1 = test::Fixture("../examples/teplota.txt");
    w->ChooseAndOpenDataFile(1, true);
    // The tracing below depends on the first data row being 3, so the test stops here if detection
    // differs.
    ASSERT_EQ(Control<QLineEdit>(*w, "labedt1radekDat")->text(), QStringLiteral("3"));

    // Ctrl-clicks fill X first, then Y1, which the two field checks below confirm.
    ClickCell(*w, 1, 1, 5, Qt::ControlModifier);  // X
    ClickCell(*w, 1, 3, 5, Qt::ControlModifier);  // Y1
    EXPECT_EQ(Control<QLineEdit>(*w, "labedtCSX")->text(), QStringLiteral("1"));
    EXPECT_EQ(Control<QLineEdit>(*w, "labedtCSY")->text(), QStringLiteral("3"));
    // X's header is magenta and Y's is yellow.
    EXPECT_EQ(HeaderColour(*w, 1, 1), QColor(Qt::magenta));
    EXPECT_EQ(HeaderColour(*w, 1, 3), QColor(Qt::yellow));
    // The marked header shows the column's text in the header line above the first data row.
    EXPECT_EQ(Header(*w, 1, 3, Qt::DisplayRole).toString(), QStringLiteral("%"));
    // An unmarked column shows its header text, and its tooltip gives the column number.
    EXPECT_EQ(Header(*w, 1, 2, Qt::DisplayRole).toString(), QStringLiteral("Teplota"));
    EXPECT_EQ(Header(*w, 1, 2, Qt::ToolTipRole).toString(), QStringLiteral("2"));
    // Actions 2 and 3 of the context menu show the assigned column after "X = " and "Y = ".
    EXPECT_EQ(Control<QMenu>(*w, "PopupMenuNahled")->actions()[2]->text(), QStringLiteral("X = 1"));
    EXPECT_EQ(Control<QMenu>(*w, "PopupMenuNahled")->actions()[3]->text(), QStringLiteral("Y = 3"));
    // The first data row is marked in column 0.
    QTableView* main = Control<DataGrid>(*w, "sgridNahled")->mainView();
    // Model row 3 is the data row the field named as "3", shown by a pale green background in
    // column 0.
    EXPECT_EQ(main->model()->index(3, 0).data(Qt::BackgroundRole).value<QBrush>().color(),
              QColor(0xC0, 0xDC, 0xC0));

    // Ctrl-click again takes it back; a typed field repaints the marks too.
    ClickCell(*w, 1, 3, 7, Qt::ControlModifier);
    // The second click is on a different row of the same column, so the row does not matter for
    // taking the assignment back.
    EXPECT_EQ(Control<QLineEdit>(*w, "labedtCSY")->text(), QString());
    EXPECT_NE(HeaderColour(*w, 1, 3), QColor(Qt::yellow));
    // Setting text with no click fills the second Y (y[1]) and marks column 4 yellow just as a
    // click would.
    Control<QLineEdit>(*w, "labedtCSY2")->setText(QStringLiteral("4"));
    EXPECT_EQ(HeaderColour(*w, 1, 4), QColor(Qt::yellow));
    EXPECT_EQ(w->assignment().y[1].column, QStringLiteral("4"));

    // Shift-click: the first data row; the mode "LOG": a logic strip (orange).
    ClickCell(*w, 1, 2, 6, Qt::ShiftModifier);
    // A shift-click on model row 6 makes the first data row "6", so the field and the model row
    // use the same count.
    EXPECT_EQ(Control<QLineEdit>(*w, "labedt1radekDat")->text(), QStringLiteral("6"));
    // panLog is a checkable toggle, and while it is checked a plain click adds the column to
    // logicColumns.
    Control<QToolButton>(*w, "panLog")->click();
    EXPECT_TRUE(Control<QToolButton>(*w, "panLog")->isChecked());
    ClickCell(*w, 1, 2, 8, Qt::NoModifier);
    EXPECT_EQ(w->assignment().logicColumns[0], 2);
    EXPECT_EQ(HeaderColour(*w, 1, 2), QColor(0xFF, 0xB6, 0x6C));
    // A second click unchecks it and returns clickMode to None.
    Control<QToolButton>(*w, "panLog")->click();
    EXPECT_EQ(w->clickMode(), ClickMode::None);

    // The context menu of table 2 puts X on table 2; X2 of table 1 marks the time column pink.
    w->PopupMenuCommand(2, 2, 4, 3);
    EXPECT_EQ(Control<QLineEdit>(*w, "labedtCSX")->text(), QStringLiteral("4"));
    EXPECT_EQ(Control<QComboBox>(*w, "cbxXsoub1")->currentIndex(), 1);
    EXPECT_EQ(Control<QMenu>(*w, "PopupMenuNahled2")->actions()[2]->text(),
              QStringLiteral("X = 4"));
    EXPECT_EQ(HeaderColour(*w, 2, 4), QColor(Qt::magenta));
    EXPECT_NE(HeaderColour(*w, 1, 1), QColor(Qt::magenta));
    // The time column is marked on table 1 even though X now belongs to table 2.
    w->ToggleTimeColumnCommand(1);
    EXPECT_EQ(HeaderColour(*w, 1, 1), QColor(0xFF, 0xAA, 0xFF));

    // "nuluj hodnoty" empties the fields and the menu captions.
    w->ClearAssignment();
    EXPECT_EQ(Control<QLineEdit>(*w, "labedtCSX")->text(), QString());
    EXPECT_EQ(Control<QComboBox>(*w, "cbxXsoub1")->currentIndex(), 0);
    EXPECT_EQ(w->assignment().timeColumn, 0);
    EXPECT_EQ(Control<QMenu>(*w, "PopupMenuNahled2")->actions()[2]->text(), QStringLiteral("X"));
    EXPECT_NE(HeaderColour(*w, 1, 2), QColor(0xFF, 0xB6, 0x6C));
}

TEST_F(AssignmentWindowTest, RecentFileBringsBackTheSameGraph) {
    QTemporaryDir dir;
    // A has three data rows under a header, so its graph has three points and Y column 3 at index
    // 2 is 300.
    const QString a = test::WriteFile(dir, "a.txt", "t;u;v\n1;10;100\n2;20;200\n3;30;300\n");
    const QString b = test::WriteFile(dir, "b.txt", "t;p\n1;5\n2;6\n");
    auto w = Start();

    state_.fileName1 = a;
    w->ChooseAndOpenDataFile(1, true);
    Control<QLineEdit>(*w, "labedtCSX")->setText(QStringLiteral("1"));
    Control<QComboBox>(*w, "cbxXsoub1")->setCurrentIndex(1);  // X named from table 2
    Control<QLineEdit>(*w, "labedtCSY")->setText(QStringLiteral("3"));
    // Building the graph stores the current file and assignment in slot 1.
    Control<QPushButton>(*w, "bbtnGraf")->click();
    EXPECT_EQ(Ini().readString(kSection.arg(1), "open file", {}), a);

    state_.fileName1 = b;
    w->ChooseAndOpenDataFile(1, true);
    // Copies the shown assignment and changes only X (column "1", second member 0) and Y1 (column
    // "2").
    w->SetAssignment([&] {
        Assignment x = w->assignment();
        x.x = {QStringLiteral("1"), 0};
        x.y[0].column = QStringLiteral("2");
        return x;
    }());
    Control<QPushButton>(*w, "bbtnGraf")->click();
    // The new build pushes A's setting down to slot 2, together with its Y of "3".
    EXPECT_EQ(Ini().readString(kSection.arg(1), "Open File", {}), b);
    EXPECT_EQ(Ini().readString(kSection.arg(2), "Open File", {}), a);
    EXPECT_EQ(Ini().readString(kSection.arg(2), "ysl", {}), QStringLiteral("3"));
    // Building B again with another Y leaves its remembered setting alone.
    Control<QLineEdit>(*w, "labedtCSY")->setText(QStringLiteral("1"));
    Control<QPushButton>(*w, "bbtnGraf")->click();
    EXPECT_EQ(Ini().readString(kSection.arg(1), "ysl", {}), QStringLiteral("2"));
    EXPECT_EQ(Control<QAction>(*w, "Nedvnsoubor2")->text(), a);

    // The second recent file opens A with A's columns and draws its graph.
    w->OpenRecentFile(2);
    EXPECT_EQ(state_.fileName1, a);
    EXPECT_EQ(Control<QLineEdit>(*w, "labedtCSX")->text(), QStringLiteral("1"));
    EXPECT_EQ(Control<QComboBox>(*w, "cbxXsoub1")->currentIndex(), 1);
    EXPECT_EQ(Control<QLineEdit>(*w, "labedtCSY")->text(), QStringLiteral("3"));
    EXPECT_EQ(Control<QLineEdit>(*w, "labedt1radekDat")->text(), QStringLiteral("2"));
    ASSERT_EQ(w->chart().count(CurveSeries(1)), 3u);
    EXPECT_DOUBLE_EQ(w->chart().yAt(CurveSeries(1), 2), 300);
    EXPECT_EQ(w->lastSettingSlot(), 2);
    // A is the most recent file now, B the one before.
    EXPECT_EQ(Ini().readString(kSection.arg(1), "Open File", {}), a);
    EXPECT_EQ(Ini().readString(kSection.arg(2), "Open File", {}), b);
    EXPECT_EQ(Control<QAction>(*w, "Nedvnsoubor1")->text(), a);

    // Later graphs save as always: B built again after the recent-file command takes slot 1.
    state_.fileName1 = b;
    w->ChooseAndOpenDataFile(1, true);
    Control<QLineEdit>(*w, "labedtCSX")->setText(QStringLiteral("1"));
    Control<QLineEdit>(*w, "labedtCSY")->setText(QStringLiteral("2"));
    Control<QPushButton>(*w, "bbtnGraf")->click();
    EXPECT_EQ(Ini().readString(kSection.arg(1), "Open File", {}), b);
    EXPECT_EQ(Ini().readString(kSection.arg(2), "Open File", {}), a);
    w->OpenRecentFile(2);
    ASSERT_EQ(state_.fileName1, a);

    // "Poslední nastavení" (Ctrl+A) reads slot 1 again after the fields were changed.
    w->ClearAssignment();
    Control<QAction>(*w, "PosledniNastaveni")->trigger();
    EXPECT_EQ(w->lastSettingSlot(), 1);
    EXPECT_EQ(Control<QLineEdit>(*w, "labedtCSY")->text(), QStringLiteral("3"));
    EXPECT_EQ(Control<QMenu>(*w, "PopupMenuNahled")->actions()[3]->text(), QStringLiteral("Y = 3"));
}

TEST_F(AssignmentWindowTest, CtrlASelectsTheTextOfAFieldAndAnEmptySlotWipesNothing) {
    auto w = Start();
    QLineEdit* x = Control<QLineEdit>(*w, "labedtCSX");
    x->setText(QStringLiteral("12"));
    x->setFocus();
    // The field claims Ctrl+A for itself, so the window's "Poslední nastavení" does not fire.
    QKeyEvent claim(QEvent::ShortcutOverride, Qt::Key_A, Qt::ControlModifier);
    QApplication::sendEvent(x, &claim);
    EXPECT_TRUE(claim.isAccepted());
    QTest::keyClick(x, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(x->selectedText(), QStringLiteral("12"));

    // No remembered setting yet: "Poslední nastavení" keeps the fields and says why.
    Control<QAction>(*w, "PosledniNastaveni")->trigger();
    EXPECT_EQ(x->text(), QStringLiteral("12"));
    EXPECT_EQ(w->assignment().x.column, QStringLiteral("12"));
    EXPECT_TRUE(Control<QLabel>(*w, "StatusBar1Panel4")
                    ->text()
                    .startsWith(QStringLiteral("Poslední nastavení")));
}

TEST_F(AssignmentWindowTest, RecentItemOpensTheFileItNamesWhateverIsShownNow) {
    QTemporaryDir dir;
    const QString a = test::WriteFile(dir, "a.txt", "t;u\n1;10\n2;20\n");
    const QString b = test::WriteFile(dir, "b.txt", "t;p\n1;5\n2;6\n");
    const QString c = test::WriteFile(dir, "c.txt", "t;q\n1;7\n2;8\n");
    auto w = Start();
    // After the loop, slot 1 holds B and slot 2 holds A.
    for (const QString& f : {a, b}) {
        state_.fileName1 = f;
        w->ChooseAndOpenDataFile(1, true);
        Control<QLineEdit>(*w, "labedtCSX")->setText(QStringLiteral("1"));
        Control<QLineEdit>(*w, "labedtCSY")->setText(QStringLiteral("2"));
        Control<QPushButton>(*w, "bbtnGraf")->click();
    }
    // C is shown but has no remembered setting yet: saving it moves B to slot 2 and A out.
    state_.fileName1 = c;
    w->ChooseAndOpenDataFile(1, true);
    ASSERT_EQ(Control<QAction>(*w, "Nedvnsoubor2")->text(), a);
    // The file that is shown (C) is stored first and lands in slot 2. The item's file (A) is then
    // opened into slot 1, and y at index 1 is A's 20.
    w->OpenRecentFile(2);
    EXPECT_EQ(state_.fileName1, a);  // the item said A
    EXPECT_DOUBLE_EQ(w->chart().yAt(CurveSeries(1), 1), 20);
    EXPECT_EQ(Ini().readString(kSection.arg(1), "Open File", {}), a);
    EXPECT_EQ(Ini().readString(kSection.arg(2), "Open File", {}), c);
}

TEST_F(AssignmentWindowTest, DefaultAssignmentIsAppliedOnOpeningAndBuildsTheGraph) {
    auto w = Start();
    // The assignment that vrdefaultClick stores as the default.
    w->SetAssignment([] {
        Assignment x;
        x.firstRow = QStringLiteral("3");
        x.x.column = QStringLiteral("1");
        x.y[0].column = QStringLiteral("4");
        return x;
    }());
    w->vrdefaultClick();
    EXPECT_TRUE(
        Control<QCheckBox>(*w, "chbxDefault")->toolTip().contains(QStringLiteral("noYcol = 4")));
    // Checking chbxDefault writes Use=true, so later file opens apply the default.
    Control<QCheckBox>(*w, "chbxDefault")->click();
    EXPECT_TRUE(Ini().readBool("DefaultSetting_userTESTPC", "Use", false));
    w->ClearAssignment();

    const QString file = test::Fixture("../examples/teplota.txt");
    // Must be armed before the trigger, because the open dialog blocks inside the trigger call.
    AcceptFileDialog(file);
    Control<QAction>(*w, "Otevi1")->trigger();
    // The paths are compared in canonical form because the fixture path contains "..".
    EXPECT_EQ(QFileInfo(state_.fileName1).canonicalFilePath(), QFileInfo(file).canonicalFilePath());
    // The default is applied to a cleared assignment, and the graph is built from it: 240 points,
    // the first of Y column 4 being 1013.2.
    EXPECT_EQ(Control<QLineEdit>(*w, "labedtCSY")->text(), QStringLiteral("4"));
    EXPECT_EQ(w->chart().count(CurveSeries(1)), 240u);
    EXPECT_DOUBLE_EQ(w->chart().yAt(CurveSeries(1), 0), 1013.2);
}

TEST_F(AssignmentWindowTest, ProfilesAreSavedChosenAndDeleted) {
    auto w = Start();
    Control<QLineEdit>(*w, "labedt1radekDat")->setText(QStringLiteral("2"));
    Control<QLineEdit>(*w, "labedtCSX")->setText(QStringLiteral("1"));
    Control<QLineEdit>(*w, "labedtCSY3")->setText(QStringLiteral("5"));
    Control<QComboBox>(*w, "chbxYsoub3")->setCurrentIndex(1);

    Control<QComboBox>(*w, "cbxProfil")->setEditText(QStringLiteral("Zkušebna 1"));
    QTest::keyClick(Control<QComboBox>(*w, "cbxProfil")->lineEdit(), Qt::Key_Return);
    // Return in the edit saves the profile. The combo then shows the confirmation text and lists
    // the name once.
    EXPECT_EQ(Control<QComboBox>(*w, "cbxProfil")->currentText(), QStringLiteral("uloženo..."));
    ASSERT_EQ(Control<QComboBox>(*w, "cbxProfil")->count(), 1);
    // The stored line is the first row "2", then a column and table index for X ("1 0"), then a
    // pair for each Y. An empty column is written as "-", so Y1 and Y2 give "- 0", Y3 gives "5 1",
    // and 13 more pairs of "- 0" follow.
    EXPECT_EQ(Ini().readString("Profile_userTESTPC", "Zkušebna 1", {}),
              QStringLiteral("2 1 0 - 0 - 0 5 1") + QStringLiteral(" - 0").repeated(13));

    MessageBoxCatcher catcher;
    catcher.arm();
    // The name "a=b" is refused with a message that quotes it, and nothing is added to the list.
    w->SaveProfile(QStringLiteral("a=b"));
    EXPECT_EQ(catcher.seen, 1);
    EXPECT_TRUE(catcher.text.contains(QStringLiteral("a=b")));
    EXPECT_EQ(Control<QComboBox>(*w, "cbxProfil")->count(), 1);

    w->ClearAssignment();
    // Loading restores the first row, Y3's column and its table choice from the stored line.
    w->LoadProfile(QStringLiteral("Zkušebna 1"));
    EXPECT_EQ(Control<QLineEdit>(*w, "labedt1radekDat")->text(), QStringLiteral("2"));
    EXPECT_EQ(Control<QLineEdit>(*w, "labedtCSY3")->text(), QStringLiteral("5"));
    EXPECT_EQ(Control<QComboBox>(*w, "chbxYsoub3")->currentIndex(), 1);

    Control<QComboBox>(*w, "cbxProfil")->setEditText(QStringLiteral("Zkušebna 1"));
    // The delete button removes the profile named in the edit text, from both the list and the ini
    // file.
    Control<QToolButton>(*w, "bbtnsmazatProfil")->click();
    EXPECT_EQ(Control<QComboBox>(*w, "cbxProfil")->count(), 0);
    EXPECT_FALSE(Ini().valueExists("Profile_userTESTPC", "Zkušebna 1"));
}

}  // namespace
}  // namespace plotwise
