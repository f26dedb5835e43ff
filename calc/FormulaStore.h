#pragma once

#include <QString>
#include <memory>
#include <optional>

namespace plotwise {

class IniFile;

// The formulas typed into table 1, kept in a small INI file so that the formula bar can show a
// cell's formula after the cell holds its results. Section = grid row, key = grid column, value =
// the formula text exactly as typed: a formula in column 5, row 3 is "[3]" / "5=...". A formula
// stays until a new formula is typed into the same cell.
class FormulaStore {
public:
    // `path`: "vzorec.ini" of this instance, or the store of data file 1 (FormulaStorePath).
    explicit FormulaStore(const QString& path);
    ~FormulaStore();
    FormulaStore(const FormulaStore&) = delete;
    FormulaStore& operator=(const FormulaStore&) = delete;

    QString path() const;
    // Another data file was opened: later formulas go to its store.
    void setPath(const QString& path);

    // False when the file cannot be written.
    bool record(int column, int row, const QString& formula);
    std::optional<QString> formula(int column, int row) const;

private:
    std::unique_ptr<IniFile> ini_;
};

// The formula store of a data file: FormulaStorePath ("teplota.ini" beside "teplota.csv"),
// unless a file of that name exists that is not a formula store (another program's settings,
// "config.ini" beside "config.txt"): then "<data file name>.ini" ("config.txt.ini"), so a
// foreign file is never rewritten.
QString FormulaStoreFor(const QString& dataFile);

// The formula bar of table 1 for a cell: the stored formula when it contains "=", otherwise the
// cell's own text.
QString FormulaBarText(const FormulaStore& store, int column, int row, const QString& cellText);

// The cell indicator beside the formula bar: "s:3 r:12" for column 3, row 12.
QString CellIndicatorText(int column, int row);

}  // namespace plotwise
