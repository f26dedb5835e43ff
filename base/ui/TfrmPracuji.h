// TfrmPracuji: the busy window "Pracuji..." of long runs.
#pragma once

#include <QDialog>

class QLabel;

namespace plotwise {

struct AppState;

// The busy window "Pracuji...": shown during long runs; Esc asks the run to stop.
class TfrmPracuji : public QDialog {
    Q_OBJECT
public:
    TfrmPracuji(AppState& state, QWidget* parent);

    QLabel* Label1 = nullptr;  // the counter
    QLabel* Label2 = nullptr;  // "klávesa ESC - přerušit"

    void setCounter(int value);
    void applyLanguage(int languageCode);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;  // Esc or the close button: ask the run to stop, stay open

private:
    AppState& state_;
};

}  // namespace plotwise
