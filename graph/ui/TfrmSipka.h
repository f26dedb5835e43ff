// TfrmSipka: the "Šipka - nastavení" window, the settings of one chart arrow.
#pragma once

#include <QWidget>
#include <cstdint>

class QCheckBox;
class QPushButton;
class QSpinBox;

namespace plotwise {

class PaletteGrid;

// The arrow's colour and width, and whether it is anchored to the label of its number (only
// offered while a label exists).
class TfrmSipka : public QWidget {
    Q_OBJECT
public:
    explicit TfrmSipka(QWidget* parent = nullptr);

    void Open(int arrow, std::uint32_t colour, int width, bool anchored, bool labelsExist);
    int arrow() const { return arrow_; }

    PaletteGrid* ColorGrid1 = nullptr;
    QSpinBox* SpinEdit1 = nullptr;   // "šířka šipky"
    QCheckBox* CheckBox1 = nullptr;  // "Ukotvit šipku"
    QPushButton* bbtnOK = nullptr;
    QPushButton* bbtnSmaz = nullptr;     // "Smaž šipku"
    QPushButton* bbtnSmazVse = nullptr;  // "Smaž všechny šipky"

Q_SIGNALS:
    void applied(int arrow, std::uint32_t colour, int width);
    void anchorToggled(int arrow, bool on);
    void deleteRequested(int arrow);
    void deleteAllRequested();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    int arrow_ = 1;
    std::uint32_t colour_ = 0;
};

}  // namespace plotwise
