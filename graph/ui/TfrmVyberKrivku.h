// TfrmVyberKrivku: the "Zvolená křivka" window, the curve picker of the curve editor.
#pragma once

#include <QString>
#include <QWidget>
#include <utility>
#include <vector>

class QCheckBox;
class QGroupBox;
class QRadioButton;

namespace plotwise {

// One entry per curve that has a column, in curve order; one column up to eight entries, two
// above. Choosing an entry selects that curve and, with "Po výběru zavři okno", closes the window.
class TfrmVyberKrivku : public QWidget {
    Q_OBJECT
public:
    explicit TfrmVyberKrivku(QWidget* parent = nullptr);

    // The curves (number, caption) to offer.
    void Fill(const std::vector<std::pair<int, QString>>& curves);
    std::vector<QRadioButton*> entries() const { return entries_; }

    QGroupBox* rgrpVyber = nullptr;   // "Vyber křivku"
    QCheckBox* chbxZavrit = nullptr;  // "Po výběru zavři okno"

Q_SIGNALS:
    void curveChosen(int k);

private:
    std::vector<QRadioButton*> entries_;
};

}  // namespace plotwise
