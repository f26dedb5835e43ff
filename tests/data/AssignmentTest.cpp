#include "data/Assignment.h"

#include "data/DataTable.h"

#include <gtest/gtest.h>

namespace plotwise {
namespace {

Assignment WithFields(const QString& x, std::initializer_list<const char*> ys) {
    Assignment a;
    a.x.column = x;
    std::size_t k = 0;
    for (const char* y : ys)
        a.y[k++].column = QString::fromUtf8(y);
    return a;
}

TEST(Assignment, ClickAssignsToTheFirstEmptyFieldAndTakesAnAssignedColumnBack) {
    // X and Y1 filled: a fresh column goes to Y2.
    Assignment a = WithFields("1", {"2"});
    ClickOutcome out = AssignByClick(a, 1, 5, 7, {}, ClickMode::XY);
    EXPECT_EQ(out.assigned, 2);
    EXPECT_EQ(a.y[1].column, "5");
    EXPECT_EQ(a.y[1].source, 0);

    // A column that is Y3 of table 1 is taken out of Y3 (and only there).
    a = WithFields("1", {"2", "", "4", "4"});
    out = AssignByClick(a, 1, 4, 7, ClickKeys{.ctrl = true}, ClickMode::None);
    EXPECT_EQ(out.unassigned, 3);
    EXPECT_EQ(out.assigned, -1);
    EXPECT_EQ(a.y[2].column, "");
    EXPECT_EQ(a.y[3].column, "4");

    // Empty X is the first empty field.
    a = WithFields("", {"2"});
    EXPECT_EQ(AssignToFirstEmptyField(a, 2, 9), 0);
    EXPECT_EQ(a.x.column, "9");
    EXPECT_EQ(a.x.source, 1);

    // All seventeen fields filled: nothing happens.
    a = WithFields("1", {"2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15",
                         "16", "17"});
    const Assignment full = a;
    out = AssignByClick(a, 1, 30, 7, ClickKeys{.ctrl = true}, ClickMode::None);
    EXPECT_FALSE(out.changed());
    EXPECT_EQ(a, full);
}

TEST(Assignment, ToggleLooksAtTheTableOfTheField) {
    // Column 3 of table 2 is Y1; a Ctrl-click on column 3 of table 1 assigns, not toggles.
    Assignment a = WithFields("1", {"3"});
    a.y[0].source = 1;
    EXPECT_EQ(ToggleAssignment(a, 1, 3), -1);
    ClickOutcome out = AssignByClick(a, 1, 3, 4, ClickKeys{.ctrl = true}, ClickMode::None);
    EXPECT_EQ(out.assigned, 2);
    EXPECT_EQ(a.y[1].column, "3");
    EXPECT_EQ(a.y[1].source, 0);
    // In table 2 the same click takes it back out of Y1.
    out = AssignByClick(a, 2, 3, 4, ClickKeys{.ctrl = true}, ClickMode::None);
    EXPECT_EQ(out.unassigned, 1);
    EXPECT_EQ(a.y[0].column, "");
    // The menu's field command toggles one field for its table.
    EXPECT_TRUE(ToggleMenuField(a, 0, 2, 1));  // X was column 1 of table 1: now table 2
    EXPECT_EQ(a.x.source, 1);
    EXPECT_FALSE(ToggleMenuField(a, 0, 2, 1));
    EXPECT_EQ(a.x.column, "");
}

TEST(Assignment, KeysAndModesDecideWhatAClickDoes) {
    struct Case {
        const char* what;
        int table;
        ClickKeys keys;
        ClickMode mode;
        QString firstRow;
        int timeColumn;
        int logic1;
        QString y1;
        int fixedRows;
    };
    // Each case clicks column 4, row 6 on: X = 1, Y1 empty, F = 3.
    const Case cases[] = {
        {"plain click", 1, {}, ClickMode::None, "3", 0, 0, "", -1},
        {"Ctrl", 1, {.ctrl = true}, ClickMode::None, "3", 0, 0, "4", -1},
        {"Shift", 1, {.shift = true}, ClickMode::None, "6", 0, 0, "", -1},
        {"Ctrl+Shift", 1, {.ctrl = true, .shift = true}, ClickMode::None, "3", 4, 0, "", -1},
        {"Alt", 1, {.alt = true}, ClickMode::None, "3", 0, 4, "", -1},
        {"Ctrl+Alt", 1, {.ctrl = true, .alt = true}, ClickMode::None, "3", 0, 4, "4", -1},
        {"mode 1rdk", 1, {}, ClickMode::FirstRow, "6", 0, 0, "", -1},
        {"mode X/Y", 1, {}, ClickMode::XY, "3", 0, 0, "4", -1},
        {"mode X2", 1, {}, ClickMode::Time, "3", 4, 0, "", -1},
        {"mode LOG", 1, {}, ClickMode::Logic, "3", 0, 4, "", -1},
        {"table 2 Shift", 2, {.shift = true}, ClickMode::None, "6", 0, 0, "", -1},
        {"table 2 Alt", 2, {.alt = true}, ClickMode::None, "3", 0, 0, "", 7},
        {"table 2 Ctrl", 2, {.ctrl = true}, ClickMode::None, "3", 0, 0, "4", -1},
        {"table 2 has no modes", 2, {}, ClickMode::XY, "3", 0, 0, "", -1},
    };
    for (const Case& c : cases) {
        Assignment a = WithFields("1", {});
        a.firstRow = QStringLiteral("3");
        const ClickOutcome out = AssignByClick(a, c.table, 4, 6, c.keys, c.mode);
        EXPECT_EQ(a.firstRow, c.firstRow) << c.what;
        EXPECT_EQ(a.timeColumn, c.timeColumn) << c.what;
        EXPECT_EQ(a.logicColumns[0], c.logic1) << c.what;
        EXPECT_EQ(a.y[0].column, c.y1) << c.what;
        EXPECT_EQ(a.y[0].source, c.y1.isEmpty() ? 0 : c.table - 1) << c.what;
        EXPECT_EQ(out.fixedRows, c.fixedRows) << c.what;
    }
}

TEST(Assignment, LogicStripsAndTimeColumnToggle) {
    Assignment a;
    // The same column twice: into a strip and out again.
    EXPECT_EQ(ToggleLogicColumn(a, 6), 1);
    EXPECT_EQ(ToggleLogicColumn(a, 7), 2);
    EXPECT_EQ(ToggleLogicColumn(a, 6), -1);
    EXPECT_EQ(a.logicColumns[0], 0);
    // A freed slot is taken first; when all eight are used nothing changes.
    EXPECT_EQ(ToggleLogicColumn(a, 9), 1);
    for (int c = 10; c < 16; ++c)
        ToggleLogicColumn(a, c);
    EXPECT_EQ(ToggleLogicColumn(a, 40), 0);
    EXPECT_EQ(a.logicColumns, (std::array<int, 8>{9, 7, 10, 11, 12, 13, 14, 15}));

    ClickOutcome out = AssignByClick(a, 1, 4, 2, {.ctrl = true, .shift = true}, ClickMode::None);
    EXPECT_TRUE(out.timeToggled);
    EXPECT_EQ(a.timeColumn, 4);
    AssignByClick(a, 1, 4, 2, {.ctrl = true, .shift = true}, ClickMode::None);
    EXPECT_EQ(a.timeColumn, 0);
    // A set time column is cleared by a click on any column.
    ToggleTimeColumn(a, 3);
    ToggleTimeColumn(a, 8);
    EXPECT_EQ(a.timeColumn, 0);
}

TEST(Assignment, MenuCaptionsFollowTheLanguage) {
    EXPECT_EQ(AssignmentMenuCaption(0, 1), QStringLiteral("Poslední nastavení"));
    EXPECT_EQ(AssignmentMenuCaption(0, 2), QStringLiteral("Last setting"));
    EXPECT_EQ(AssignmentMenuCaption(1, "3", 1), QStringLiteral("Číslo 1 řádku s daty = 3"));
    EXPECT_EQ(AssignmentMenuCaption(1, "3", 2), QStringLiteral("No.1 data row = 3"));
    EXPECT_EQ(AssignmentMenuCaption(2, "1", 1), QStringLiteral("X = 1"));
    EXPECT_EQ(AssignmentMenuCaption(3, "2", 2), QStringLiteral("Y = 2"));
    EXPECT_EQ(AssignmentMenuCaption(18, "", 1), QStringLiteral("Y16 = "));
    EXPECT_EQ(AssignmentMenuCaption(4, 1), QStringLiteral("Y2"));
}

TEST(Assignment, MarksColourTheAssignedHeadersOfTheirTable) {
    DataTable t1(1);
    DataTable t2(2);
    t1.setCell(2, 2, QStringLiteral("Teplota"));  // header line above the first data row 3
    t1.setCell(3, 2, QStringLiteral("Tlak"));
    t2.setCell(2, 2, QStringLiteral("Napětí"));
    t1.columnNames = QStringList{QString(), QStringLiteral("Čas"), QStringLiteral("Teplota")};

    Assignment a = WithFields("1", {"2", "2", "5"});
    a.firstRow = QStringLiteral("3");
    a.y[1].source = 1;  // Y2 = column 2 of table 2
    a.timeColumn = 3;
    a.logicColumns[0] = 5;

    const TableMarks m1 = ComputeMarks(a, 1, t1);
    EXPECT_EQ(m1.headerColour[1], kMarkX);
    EXPECT_EQ(m1.headerColour[2], kMarkCurve);
    EXPECT_EQ(m1.headerColour[3], kMarkTime);
    EXPECT_EQ(m1.headerColour[5], kMarkLogic);  // a strip column that is also Y3
    EXPECT_EQ(m1.headerColour[4], 0u);
    EXPECT_EQ(m1.headerText[2], QStringLiteral("Teplota"));
    EXPECT_EQ(m1.headerText[3], QStringLiteral("Tlak"));
    EXPECT_EQ(m1.headerText[1], QString());  // row 2 of column 1 is empty
    EXPECT_EQ(m1.firstDataRow, 3);

    const TableMarks m2 = ComputeMarks(a, 2, t2);
    EXPECT_EQ(m2.headerColour[2], kMarkCurve);
    EXPECT_EQ(m2.headerColour[1], 0u);  // X comes from table 1
    EXPECT_EQ(m2.headerColour[3], 0u);  // the time column is table 1's
    EXPECT_EQ(m2.headerText[2], QStringLiteral("Napětí"));
    EXPECT_EQ(m2.firstDataRow, -1);

    // Nonsense in the fields marks nothing and reads nothing outside the table.
    a = WithFields("abc", {"-4", "500"});
    a.firstRow = QStringLiteral("x");
    const TableMarks none = ComputeMarks(a, 1, t1);
    for (std::uint32_t c : none.headerColour)
        EXPECT_EQ(c, 0u);
}

}  // namespace
}  // namespace plotwise
