#pragma once

// Set-up shared by the benchmarks that drive the main window.

#include "app/ui/TfrmSGraf.h"
#include "base/Paths.h"
#include "data/ui/AssignmentPanel.h"

#include <QTemporaryDir>
#include <memory>

namespace plotwise::bench {

// The program state of a main window in a home of its own, so no settings of the user's count.
struct BenchHome {
    QTemporaryDir home;
    AppState state;
    BenchHome() {
        state.paths = Paths::UnderHome(home.path());
        state.computerSuffix = QStringLiteral("BENCH");
        state.programIni = std::make_unique<IniFile>(state.paths.programIni());
    }
};

// Opens the file as data file 1 and assigns X to column 1 and curves 1 ... count to columns
// 2 ... count + 1, the data starting on line 2.
inline void OpenAndAssign(TfrmSGraf& w, AppState& state, const QString& data, int count) {
    state.fileName1 = data;
    w.ChooseAndOpenDataFile(1, true);
    Assignment a = w.assignment();
    a.firstRow = QStringLiteral("2");
    a.x.column = QStringLiteral("1");
    for (int k = 1; k <= count; ++k)
        a.y[static_cast<std::size_t>(k - 1)].column = QString::number(k + 1);
    w.SetAssignment(a);
}

}  // namespace plotwise::bench
