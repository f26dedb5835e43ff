// BatchGraphsPage: the "Hromadné grafy" page (tsHromadneGrafy).
#pragma once

#include "live/BatchGraphs.h"

#include <QWidget>
#include <array>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace plotwise {

// "Hromadné grafy" (tsHromadneGrafy): one column assignment for many data files of the same
// layout; the main window runs its buttons.
class BatchGraphsPage : public QWidget {
    Q_OBJECT
public:
    explicit BatchGraphsPage(QWidget* parent = nullptr);

    // The chosen files, one a line of the memo (empty lines left out, nothing trimmed).
    QStringList files() const;
    void setFiles(const QStringList& files);
    BatchAssignment assignment() const;
    void setAssignment(const BatchAssignment& b);

    QPushButton* bbtnOpenFileHG = nullptr;  // "VYBER DATA"
    QPlainTextEdit* memSelectFileHG = nullptr;
    QLineEdit* labedt1radekDatHG = nullptr;
    QLineEdit* labedtDoRadkuHG = nullptr;
    QLineEdit* labedtCSXHG = nullptr;
    QComboBox* cbxXsoub1HG = nullptr;
    std::array<QLineEdit*, kCurveCount> labedtCSYHG{};  // Y1 ... Y16
    std::array<QComboBox*, kCurveCount> chbxYsoubHG{};
    QTabWidget* PageControlHG = nullptr;   // "1..8", "9..16"
    QPushButton* bbtnImportHG = nullptr;   // "IMPORT Z NÁHLEDU"
    QPushButton* bbtnGrafHG = nullptr;     // "Vytvoř GRAFY"
    QPushButton* bbtnPorovnani = nullptr;  // "Porovnání"
};

}  // namespace plotwise
