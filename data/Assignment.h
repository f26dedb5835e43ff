#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include "base/Counts.h"

namespace plotwise {

class DataTable;

// A column reference with the table it comes from: source 0 is table 1 ("soubor 1"),
// source 1 table 2 ("soubor 2") — the item index of the source box.
struct AssignedColumn {
    QString column;  // as typed; empty: not used
    int source = 0;
    bool operator==(const AssignedColumn&) const = default;
};

// Which columns feed the graph: what the assignment fields on the "Náhled / Editace" page show.
// Graph building, remembered settings, profiles, project files and command lines all read it.
struct Assignment {
    QString firstRow;                           // labedt1radekDat: first data row F
    QString lastRow = QStringLiteral("0");      // labedtDoRadku: last row T, "0" = to the end
    AssignedColumn x;                           // labedtCSX / cbxXsoub1
    AssignedColumn xFile2;                      // labedtCSX2 / cbxXsoub2: X of the data of file 2
    std::array<AssignedColumn, kCurveCount> y;  // labedtCSY … labedtCSY16 / chbxYsoub1 …
    int timeColumn = 0;  // column of table 1 joined to a date-time X; 0 = none
    std::array<int, kLogicStripCount> logicColumns{};  // logic strips 1 … 8; 0 = strip not used

    // Field 0 is X, field k is curve Yk.
    AssignedColumn& field(int f) { return f == 0 ? x : y[static_cast<std::size_t>(f - 1)]; }
    const AssignedColumn& field(int f) const {
        return f == 0 ? x : y[static_cast<std::size_t>(f - 1)];
    }
    bool operator==(const Assignment&) const = default;
};

// ToggleAssignment: of X, Y1 … Y16 (in this order) the first field holding this column of this
// table (1 or 2) is emptied. Returns that field (0 = X, k = Yk), or -1 when none held it.
int ToggleAssignment(Assignment& a, int table, int column);

// The column goes, with its table, into the first empty field of X, Y1 … Y16. Returns the field,
// or -1 when all are filled.
int AssignToFirstEmptyField(Assignment& a, int table, int column);

// A logic strip: the column leaves its slot when it has one, else takes the first free slot.
// Returns the slot (1 … 8) it took as a positive number, the slot it left as a negative number,
// 0 when all slots are taken.
int ToggleLogicColumn(Assignment& a, int column);

// "X2": the time column is cleared when it is set, else it becomes this column.
void ToggleTimeColumn(Assignment& a, int column);

// A context-menu field command: the field gets this column of this table, or is emptied when it
// already holds this very column of this table. Returns true when the field now holds it.
bool ToggleMenuField(Assignment& a, int field, int table, int column);

// Clicking a table cell, with held keys or in a click mode.
enum class ClickMode { None, FirstRow, XY, Time, Logic };
struct ClickKeys {
    bool ctrl = false;
    bool shift = false;
    bool alt = false;  // the left Alt key: windows do not tell the two apart, any Alt counts
};
struct ClickOutcome {
    bool timeToggled = false;
    bool firstRowSet = false;
    int fixedRows = -1;   // table 2, Alt: the fixed rows it gets; -1 no change
    int logicSlot = 0;    // as ToggleLogicColumn
    int unassigned = -1;  // field emptied by the click
    int assigned = -1;    // field that got the column
    bool changed() const {
        return timeToggled || firstRowSet || fixedRows >= 0 || logicSlot != 0 || unassigned >= 0 ||
               assigned >= 0;
    }
};
// AssignByClick on table 1 or 2 for the cell (column, row). Table 2 has no click modes.
ClickOutcome AssignByClick(Assignment& a, int table, int column, int row, ClickKeys keys,
                           ClickMode mode);

// The captions of the tables' context menus. Item 0 "Poslední nastavení", item 1 the first data
// row, item 2 X, items 3 … 18 Y … Y16; with a value the caption shows it ("X = 3").
QString AssignmentMenuCaption(int item, int languageCode);
QString AssignmentMenuCaption(int item, const QString& value, int languageCode);

// The colours and texts PaintAssignmentMarks gives a table. Colours are 0x00BBGGRR; 0 in
// headerColour means the plain header colour.
struct TableMarks {
    static constexpr int kColumns = 100;
    std::array<std::uint32_t, kColumns> headerColour{};
    std::array<QString, kColumns> headerText;  // what header cell c shows; empty: its number
    int firstDataRow = -1;                     // column 0 cell filled money green; -1 none
    bool operator==(const TableMarks&) const = default;
};

inline constexpr std::uint32_t kMarkX = 0xFF00FF;         // fuchsia
inline constexpr std::uint32_t kMarkTime = 0xFFAAFF;      // pink
inline constexpr std::uint32_t kMarkCurve = 0x00FFFF;     // yellow
inline constexpr std::uint32_t kMarkLogic = 0x6CB6FF;     // orange
inline constexpr std::uint32_t kMarkFirstRow = 0xC0DCC0;  // money green

// The marks of table t (1 or 2) for the assignment: table 1's header shows its column names,
// each marked header cell the text of its column in the header line F − 1 of its table.
TableMarks ComputeMarks(const Assignment& a, int t, const DataTable& table);

// A column field as a number; 0 for empty or text that is not a whole number.
int ColumnNumber(const QString& text);

}  // namespace plotwise
