#pragma once

#include "app/ui/TfrmSGraf.h"
#include "data/ui/DataGrid.h"
#include "graph/chart/ChartWidget.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <memory>
#include <stdexcept>

namespace plotwise {

// A control of a window by its designed object name, wherever the window keeps it (the frame, a
// page, a panel, a menu). Throws, and so fails the test, when the window has no such control.
template <class T = QWidget>
T* Control(const QObject& window, const QString& name) {
    T* control = window.findChild<T*>(name);
    if (!control) {
        throw std::runtime_error("no control named " + name.toStdString() + " of type " +
                                 T::staticMetaObject.className());
    }
    return control;
}

// Closes the next message box that opens and remembers its text: with `press` when set (the
// answer of a question), else as accepted.
struct MessageBoxCatcher {
    QString text;
    QString caption;
    int seen = 0;
    QMessageBox::StandardButton press = QMessageBox::NoButton;
    void arm() {
        QTimer::singleShot(0, [this] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                    text = box->text();
                    caption = box->windowTitle();
                    ++seen;
                    if (QAbstractButton* b = box->button(press)) {
                        b->click();
                    } else {
                        box->accept();
                    }
                    return;
                }
            }
            arm();  // not open yet
        });
    }
};

// The main window on a fresh settings folder.
class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        home_ = std::make_unique<QTemporaryDir>();
        state_.paths = Paths::UnderHome(home_->path());
        state_.computerSuffix = QStringLiteral("TESTPC");
        state_.programIni = std::make_unique<IniFile>(state_.paths.programIni());
    }

    std::unique_ptr<TfrmSGraf> Start(QStringList args = {}) {
        state_.arguments = std::move(args);
        auto w = std::make_unique<TfrmSGraf>(state_);
        w->CreateSecondaryWindows();
        w->show();
        QApplication::processEvents();
        return w;
    }

    // Started, with file (below tests/) in table 1 and its graph built: X and the Y columns Y1,
    // Y2 … as given, the first data row when one is given (else as found).
    std::unique_ptr<TfrmSGraf> StartWithGraph(const char* file, const QString& x,
                                              const QStringList& ys,
                                              const QString& firstRow = QString()) {
        auto w = Start();
        OpenAndAssign(*w, test::Fixture(file), firstRow, x, ys);
        Control<QPushButton>(*w, "bbtnGraf")->click();
        QApplication::processEvents();
        return w;
    }

    // Opens a data file (a path) as data file 1 and fills the first row (when given), X and
    // Y1 … Yn; the graph is not built.
    void OpenAndAssign(TfrmSGraf& w, const QString& path, const QString& firstRow, const QString& x,
                       const QStringList& ys) {
        state_.fileName1 = path;
        w.ChooseAndOpenDataFile(1, true);
        if (!firstRow.isEmpty()) Control<QLineEdit>(w, "labedt1radekDat")->setText(firstRow);
        Control<QLineEdit>(w, "labedtCSX")->setText(x);
        for (qsizetype k = 1; k <= ys.size(); ++k) {
            const QString name =
                k == 1 ? QStringLiteral("labedtCSY") : QStringLiteral("labedtCSY%1").arg(k);
            Control<QLineEdit>(w, name)->setText(ys[k - 1]);
        }
    }

    IniFile& Ini() { return *state_.programIni; }

    std::unique_ptr<QTemporaryDir> home_;
    AppState state_;
};

}  // namespace plotwise
