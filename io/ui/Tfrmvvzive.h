// Tfrmvvzive: "Vzdálené volání - parametry", the command line that rebuilds the graph, for
// copying into a script or another program.
#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;

namespace plotwise {

class Tfrmvvzive : public QDialog {
    Q_OBJECT
public:
    explicit Tfrmvvzive(QWidget* parent = nullptr);

    // Clears the status bar, puts the explanation and the line in, shows the window.
    void ShowCall(const QString& explanation, const QString& commandLine);
    void BitBtn1Click();  // "Zkopírovat do schránky"

    QLabel* Label1 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* Button1 = nullptr;
    QStatusBar* StatusBar1 = nullptr;
};

}  // namespace plotwise
