/*
 * Offers a list of curves as radio buttons in a group box and reports which one is chosen. Fill
 * rebuilds the buttons each time it is called, laying them out in one or two columns. A click
 * emits curveChosen with that curve's number and closes the window when "Po výběru zavři okno" is
 * checked at that moment.
 */
#include "graph/ui/TfrmVyberKrivku.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

namespace plotwise {

TfrmVyberKrivku::TfrmVyberKrivku(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("frmVyberKrivku"));
    setWindowTitle(QStringLiteral("Zvolená křivka"));
    auto* layout = new QVBoxLayout(this);
    rgrpVyber = new QGroupBox(QStringLiteral("Vyber křivku"), this);
    rgrpVyber->setObjectName(QStringLiteral("rgrpVyber"));
    // The group's grid layout is created here and read back in Fill through layout(), whose
    // static_cast relies on it being a QGridLayout.
    new QGridLayout(rgrpVyber);
    layout->addWidget(rgrpVyber, 1);
    chbxZavrit = new QCheckBox(QStringLiteral("Po výběru zavři okno"), this);
    chbxZavrit->setObjectName(QStringLiteral("chbxZavrit"));
    chbxZavrit->setChecked(true);
    layout->addWidget(chbxZavrit);
}

void TfrmVyberKrivku::Fill(const std::vector<std::pair<int, QString>>& curves) {
    // Deleting the previous buttons also removes them from the layout and drops their connections.
    for (QRadioButton* r : entries_)
        delete r;
    entries_.clear();
    auto* grid = static_cast<QGridLayout*>(rgrpVyber->layout());
    const int columns = curves.size() > 8 ? 2 : 1;
    // Rows needed, rounded up: 10 curves give 2 columns and 5 rows, 3 curves give 1 column and 3
    // rows. With no curves rows is 0, but the loop then never runs, so nothing is divided by it.
    const int rows = (static_cast<int>(curves.size()) + columns - 1) / columns;
    for (std::size_t i = 0; i < curves.size(); ++i) {
        const auto& [k, caption] = curves[i];
        auto* r = new QRadioButton(caption, rgrpVyber);
        // Object names count from 1: rgrpVyber1, rgrpVyber2 and so on.
        r->setObjectName(QStringLiteral("rgrpVyber%1").arg(i + 1));
        const int at = static_cast<int>(i);
        // Fills the first column top to bottom before the second: with 5 rows, entry 6 (index 5)
        // goes to row 0 of column 1.
        grid->addWidget(r, at % rows, at / rows);
        // Captures the curve number k by value, so the signal carries that number and not the
        // button's position.
        connect(r, &QRadioButton::clicked, this, [this, k] {
            Q_EMIT curveChosen(k);
            if (chbxZavrit->isChecked()) close();
        });
        entries_.push_back(r);
    }
    adjustSize();
}

}  // namespace plotwise

// The meta-object code of this file's classes, here rather than in one file for the whole
// library: a program then links only the windows it uses.
#include "moc_TfrmVyberKrivku.cpp"
