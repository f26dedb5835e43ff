/*
 * Edits an Assignment from clicks and menu choices on two data tables, and computes the header
 * marks a table shows. Each field holds a column number as text and its table as number − 1. A
 * blank text frees the field, and ColumnNumber turns the text back into a number. The toggle
 * functions return which field or slot changed, so callers can report it.
 */
#include "data/Assignment.h"

#include "base/NumberText.h"
#include "data/DataTable.h"

namespace plotwise {
namespace {

constexpr int kFields = 1 + kCurveCount;  // X, Y1 … Y16

// The blank check keeps a cleared field from matching, since blank text reads as column 0.
bool Holds(const AssignedColumn& f, int table, int column) {
    return f.source == table - 1 && ColumnNumber(f.column) == column &&
           !f.column.trimmed().isEmpty();
}

}  // namespace

int ColumnNumber(const QString& text) {
    // Empty or non-numeric text gives 0.
    return TryStrToInt(text).value_or(0);
}

int ToggleAssignment(Assignment& a, int table, int column) {
    // Only the first field holding the column is cleared; a later duplicate stays. The result is
    // -1 when none held it.
    for (int f = 0; f < kFields; ++f) {
        AssignedColumn& field = a.field(f);
        if (Holds(field, table, column)) {
            field.column.clear();
            return f;
        }
    }
    return -1;
}

int AssignToFirstEmptyField(Assignment& a, int table, int column) {
    for (int f = 0; f < kFields; ++f) {
        AssignedColumn& field = a.field(f);
        // The first blank field takes the column; -1 when every field is taken.
        if (field.column.trimmed().isEmpty()) {
            field.column = QString::number(column);
            field.source = table - 1;
            return f;
        }
    }
    return -1;
}

int ToggleLogicColumn(Assignment& a, int column) {
    for (int s = 0; s < kLogicStripCount; ++s) {
        // A removal returns −(slot + 1) and an addition slot + 1, so the column in slot index 2
        // gives −3; 0 means all slots are full.
        if (a.logicColumns[static_cast<std::size_t>(s)] == column) {
            a.logicColumns[static_cast<std::size_t>(s)] = 0;
            return -(s + 1);
        }
    }
    for (int s = 0; s < kLogicStripCount; ++s) {
        if (a.logicColumns[static_cast<std::size_t>(s)] == 0) {
            a.logicColumns[static_cast<std::size_t>(s)] = column;
            return s + 1;
        }
    }
    return 0;
}

void ToggleTimeColumn(Assignment& a, int column) {
    // A set time column is cleared whichever column was clicked; only an empty one takes the new
    // column.
    a.timeColumn = a.timeColumn != 0 ? 0 : column;
}

bool ToggleMenuField(Assignment& a, int field, int table, int column) {
    AssignedColumn& f = a.field(field);
    if (Holds(f, table, column)) {
        f.column.clear();
        return false;
    }
    f.column = QString::number(column);
    f.source = table - 1;
    return true;
}

ClickOutcome AssignByClick(Assignment& a, int table, int column, int row, ClickKeys keys,
                           ClickMode mode) {
    ClickOutcome out;
    if (column < 0 || row < 0) return out;
    // In table 2 only the held keys count, with shift before alt before ctrl.
    if (table == 2) {
        // Table 2 knows the held keys only.
        if (keys.shift) {
            a.firstRow = QString::number(row);
            out.firstRowSet = true;
        } else if (keys.alt) {
            // A zero-based row becomes a count that includes it: row 4 gives 5.
            out.fixedRows = row + 1;
        } else if (keys.ctrl) {
            out.unassigned = ToggleAssignment(a, 2, column);
            if (out.unassigned < 0) out.assigned = AssignToFirstEmptyField(a, 2, column);
        }
        return out;
    }
    // In table 1 time wins over first row; otherwise a logic toggle and an X/Y toggle can both
    // happen on one click.
    if ((keys.ctrl && keys.shift) || mode == ClickMode::Time) {
        ToggleTimeColumn(a, column);
        out.timeToggled = true;
    } else if (keys.shift || mode == ClickMode::FirstRow) {
        a.firstRow = QString::number(row);
        out.firstRowSet = true;
    } else {
        if (keys.alt || mode == ClickMode::Logic) out.logicSlot = ToggleLogicColumn(a, column);
        if (keys.ctrl || mode == ClickMode::XY) {
            out.unassigned = ToggleAssignment(a, 1, column);
            if (out.unassigned < 0) out.assigned = AssignToFirstEmptyField(a, 1, column);
        }
    }
    return out;
}

QString AssignmentMenuCaption(int item, int languageCode) {
    // Code 2 gives English and any other code Czech; item 3 is "Y", then 4 gives "Y2" and 5 gives
    // "Y3".
    const bool en = languageCode == 2;
    switch (item) {
        case 0:
            return en ? QStringLiteral("Last setting") : QStringLiteral("Poslední nastavení");
        case 1:
            return en ? QStringLiteral("No.1 data row") : QStringLiteral("Číslo 1 řádku s daty");
        case 2:
            return QStringLiteral("X");
        default:
            return item == 3 ? QStringLiteral("Y") : QStringLiteral("Y%1").arg(item - 2);
    }
}

QString AssignmentMenuCaption(int item, const QString& value, int languageCode) {
    // The first item shows no value.
    if (item == 0) return AssignmentMenuCaption(0, languageCode);
    return AssignmentMenuCaption(item, languageCode) + QStringLiteral(" = ") + value;
}

TableMarks ComputeMarks(const Assignment& a, int t, const DataTable& table) {
    TableMarks m;
    if (t == 1) {
        for (int c = 1; c < TableMarks::kColumns; ++c)
            m.headerText[static_cast<std::size_t>(c)] = table.columnNames.value(c);
    }
    const int first = ColumnNumber(a.firstRow);
    auto mark = [&](int column, std::uint32_t colour) {
        if (column < 1 || column >= TableMarks::kColumns) return;
        m.headerColour[static_cast<std::size_t>(column)] = colour;
        // The header line of the data names the marked column.
        if (first >= 2)
            m.headerText[static_cast<std::size_t>(column)] = table.cell(column, first - 1);
    };
    // A field marks only the table it came from; time, logic columns and the first data row mark
    // table 1 only.
    auto marksHere = [t](const AssignedColumn& f) { return f.source == t - 1; };
    // Painted in this order: a cell with several roles shows the last one.
    if (marksHere(a.x)) mark(ColumnNumber(a.x.column), kMarkX);
    if (t == 1) mark(a.timeColumn, kMarkTime);
    for (const AssignedColumn& y : a.y) {
        if (marksHere(y)) mark(ColumnNumber(y.column), kMarkCurve);
    }
    if (t == 1) {
        for (int c : a.logicColumns)
            mark(c, kMarkLogic);
    }
    if (t == 1 && first >= 1) m.firstDataRow = first;
    return m;
}

}  // namespace plotwise
