// TfrmPopis: the "Popisek - nastavení" window, the settings of one chart label.
#pragma once

#include "base/ui/ColourBox.h"
#include "graph/chart/ChartAdapter.h"

#include <QWidget>
#include <functional>
#include <optional>

class QCheckBox;
class QPlainTextEdit;
class QPushButton;

namespace plotwise {

class PaletteGrid;

// Shows a label's text in its font and colours; OK gives the edited look back. The font comes
// from the font dialog (through an injectable chooser), the fill from the colour grid, the text
// colour from its colour box.
class TfrmPopis : public QWidget {
    Q_OBJECT
public:
    explicit TfrmPopis(QWidget* parent = nullptr);

    void Open(int label, const LabelLook& look);
    int label() const { return label_; }
    LabelLook look() const;

    // The font dialog (tests answer it); nothing: cancelled.
    std::function<std::optional<QFont>(const QFont& current, QWidget* parent)> chooseFont;

    QPlainTextEdit* Memo1 = nullptr;
    QPushButton* bbtnFont = nullptr;
    PaletteGrid* ColorGrid1 = nullptr;
    ColourBox* cbBarvaPisma = nullptr;
    QCheckBox* chbxFrame = nullptr;
    QCheckBox* chbxzakulroh = nullptr;
    QCheckBox* chbxTransparent = nullptr;
    QPushButton* bbtnOK = nullptr;
    QPushButton* bbtnSmaz = nullptr;     // "Smaž popisek"
    QPushButton* bbtnSmazVse = nullptr;  // "Smaž všechny popisky"

Q_SIGNALS:
    void applied(int label, const LabelLook& look);
    void deleteRequested(int label);
    void deleteAllRequested();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ShowMemoLook();

    int label_ = 1;
    QFont font_;
    std::uint32_t fill_ = 0xFFFFFF;
};

}  // namespace plotwise
