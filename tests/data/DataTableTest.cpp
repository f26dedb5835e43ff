/*
 * Tests the table model's fixed shape and its guards. reset() restores 50 rows by 100 columns,
 * with column numbers in header row 0, one fixed row and column width 64. Writes and reads outside
 * that shape are dropped or give an empty string. The frozen header rows must stay fewer than the
 * rows. A bulk update sends one reset signal instead of one signal per cell.
 */
#include "data/DataTable.h"

#include <gtest/gtest.h>

namespace plotwise {
namespace {

// Cells are addressed column first, then row: cell(5, 0) is column 5 of header row 0, which
// reset() fills with the column's own number and leaves the corner cell (0, 0) empty.
TEST(DataTable, ResetShape) {
    DataTable t(1);
    t.setCell(3, 7, QStringLiteral("x"));
    t.setColumnWidth(4, 200);
    t.freezeHeaderRows(5);
    t.reset();
    EXPECT_EQ(t.rowCount(), 50);
    EXPECT_EQ(t.columnCount(), 100);
    EXPECT_EQ(t.fixedRows(), 1);
    EXPECT_EQ(t.cell(0, 0), QString());
    EXPECT_EQ(t.cell(5, 0), QStringLiteral("5"));
    EXPECT_EQ(t.cell(99, 0), QStringLiteral("99"));
    EXPECT_EQ(t.cell(3, 7), QString());
    EXPECT_EQ(t.columnWidth(4), 64);
}

TEST(DataTable, OutOfRangeAccessIsIgnored) {
    DataTable t(1);
    t.setCell(1, 50, QStringLiteral("line 50"));  // a preview writes line 50 into 50 rows
    t.setCell(100, 1, QStringLiteral("x"));
    t.setCell(-1, 1, QStringLiteral("x"));
    t.setCell(1, -1, QStringLiteral("x"));
    EXPECT_EQ(t.cell(1, 50), QString());
    EXPECT_EQ(t.cell(150, 1), QString());  // a formula reading "s150"
    EXPECT_EQ(t.cell(1, 1000000), QString());
    EXPECT_EQ(t.cell(-3, -3), QString());
    // With 60 rows, row 50 becomes valid, so the same write that was dropped before now lands.
    t.setRowCount(60);
    t.setCell(1, 50, QStringLiteral("now it fits"));
    EXPECT_EQ(t.cell(1, 50), QStringLiteral("now it fits"));
}

TEST(DataTable, FreezeHeaderRows) {
    DataTable t(1);
    EXPECT_TRUE(t.freezeHeaderRows(3));
    EXPECT_EQ(t.fixedRows(), 3);
    EXPECT_FALSE(t.freezeHeaderRows(60));  // more fixed rows than rows: ignored
    // As many fixed rows as there are rows is refused as well; only a count below 50 is taken.
    EXPECT_FALSE(t.freezeHeaderRows(50));
    EXPECT_EQ(t.fixedRows(), 3);
    EXPECT_TRUE(t.freezeHeaderRows(0));
    EXPECT_EQ(t.fixedRows(), 0);
}

TEST(DataTable, UsedColumnCountAndLongestText) {
    DataTable t(1);
    EXPECT_EQ(t.computeUsedColumnCount(), 99);  // only the header row has text
    for (int r = 1; r <= 10; ++r) {
        for (int c = 1; c <= (r == 10 ? 3 : 6); ++c)
            t.setCell(c, r, QStringLiteral("v"));
    }
    // The last row that has data decides, even though earlier rows are wider.
    EXPECT_EQ(t.computeUsedColumnCount(), 3);
    t.setCell(2, 4, QStringLiteral("longest"));
    t.setCell(2, 5, QStringLiteral("equally"));
    EXPECT_EQ(t.longestText(2), QStringLiteral("longest"));  // the first wins a tie
    t.setRowCount(80);
    // Row 60 exists after setRowCount(80), yet the test expects it not to count toward the longest
    // text.
    t.setCell(2, 60, QStringLiteral("much longer but below row 49"));
    EXPECT_EQ(t.longestText(2), QStringLiteral("longest"));
}

TEST(DataTable, BulkUpdateSignalsOnce) {
    DataTable t(1);
    int resets = 0, cells = 0;
    QObject::connect(&t, &DataTable::contentReset, [&] { ++resets; });
    QObject::connect(&t, &DataTable::cellChanged, [&](int, int) { ++cells; });
    t.beginBulkUpdate();
    for (int r = 1; r < 40; ++r)
        t.setCell(1, r, QStringLiteral("x"));
    // Ending the bulk update sends contentReset once, and the 39 writes inside it sent no
    // cellChanged.
    t.endBulkUpdate();
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(cells, 0);
    t.setCell(2, 2, QStringLiteral("y"));
    EXPECT_EQ(cells, 1);
}

}  // namespace
}  // namespace plotwise
