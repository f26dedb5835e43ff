// AssignmentPanel: the column assignment fields (PanelPrirazeni) of the "Náhled / Editace" page.
#pragma once

#include "base/Counts.h"
#include "data/Assignment.h"

#include <QWidget>
#include <array>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace plotwise {

// "PanelPrirazeni": the column assignment fields of the "Náhled / Editace" page — first and last
// row, X with its table, X of file 2, Y1 ... Y16 with their tables — with "ROD" and
// "Vytvoř GRAF". A view of an Assignment owned by the main window: typing writes into the model
// at once (assignmentEdited follows), ShowAssignment puts the model back into the fields.
class AssignmentPanel : public QWidget {
    Q_OBJECT
public:
    explicit AssignmentPanel(Assignment& model, QWidget* parent = nullptr);

    // The model into the fields; no assignmentEdited while it does.
    void ShowAssignment();

    QLineEdit* labedt1radekDat = nullptr;
    QLineEdit* labedtDoRadku = nullptr;
    QLineEdit* labedtCSX = nullptr;
    QComboBox* cbxXsoub1 = nullptr;
    QLineEdit* labedtCSX2 = nullptr;
    QComboBox* cbxXsoub2 = nullptr;
    std::array<QLineEdit*, kCurveCount> labedtCSY{};  // labedtCSY, labedtCSY2 ... labedtCSY16
    std::array<QComboBox*, kCurveCount> chbxYsoub{};  // chbxYsoub1 ... chbxYsoub16
    QCheckBox* chbxROD = nullptr;
    QPushButton* bbtnGraf = nullptr;

Q_SIGNALS:
    // A field was typed or a table chosen; the model holds it already.
    void assignmentEdited();
    // The user left a field that a context-menu item shows: item 1 the first row, 2 X,
    // 3 ... 18 the curves Y1 ... Y16.
    void menuFieldLeft(int item);
    void bbtnGrafClicked();
    void chbxRODClicked();

private:
    void BuildControls();
    void ConnectFields();

    Assignment& model_;
    bool showing_ = false;  // the fields are being set from the model
};

}  // namespace plotwise
