// TfrmMatematika: the "Matematický modul" window, statistics and fits of a stretch of a curve.
#pragma once

#include "calc/MathModule.h"

#include <QWidget>
#include <array>
#include <functional>
#include <optional>

class QButtonGroup;
class QColor;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableWidget;
class QTimer;

namespace plotwise {

struct AppState;
class TfrmPracuji;

// Where the stretch of a curve lies: the request for its own data file (the main window fills
// it from the last graph building) and which data file that is.
struct MathSource {
    MathRequest request;
    int file = 1;            // 1 or 2
    bool dateTimeX = false;  // the last graph's X values were date-times
};

// For one curve and a range of its points ("pozice OD" … "pozice DO") "Vypočti" reads the
// curve's data lines again and shows minimum, maximum, mean, median, rate, the X range, the
// regression line and a polynomial; "Z O B R A Z" draws one result on the chart; "ODDĚLIT"
// cuts the stretch into a file of its own. Stays on top of the main window; Esc hides it.
class TfrmMatematika : public QWidget {
    Q_OBJECT
public:
    TfrmMatematika(AppState& state, QWidget* parent = nullptr);

    void setBusyWindow(TfrmPracuji* busy) { busy_ = busy; }

    // The main window's side, set once: the source of a curve's stretch (nothing, with the
    // reason in `why`, when there is none), the bottom axis range, and the result series.
    std::function<std::optional<MathSource>(int curve, int from, int to, QString& why)> sourceFor;
    std::function<std::pair<double, double>()> bottomRange;
    std::function<void(const std::vector<CurvePoint>& points, int curve, const QString& name)>
        showResult;

    // A new graph: empty results, "pozice OD" 1 and "pozice DO" the data count of file 1.
    void ResetAfterBuild(int dataCount);
    // Double clicks on a curve: the picked points and the curve; the window shows.
    void SetPickedRange(int from, int to, int curve);
    void SetRange(int from, int to);
    // The captions of the 16 curve choices ("Y1" where a curve has no column).
    void SetCurveCaptions(const std::array<QString, 16>& captions);
    void ChooseCurve(int curve);  // 1 … 16; 0 chooses none
    int chosenCurve() const;      // 0: none

    void bbtnVypoctiClick();
    // Cuts the stretch into "<data file>_cut"; the main window loads it on `cutWritten`.
    void bbtnSeparateClick();
    void ApplyDisplayChoice();
    void polStupenChange();

    const MathResults& results() const { return results_; }
    const FitPoints& points() const { return points_; }
    QString resultName() const { return resultName_; }

    QLineEdit* labedtpozOD = nullptr;
    QLineEdit* labedtpozDO = nullptr;
    QPushButton* bbtnSeparate = nullptr;
    QGroupBox* rgrpKrivka = nullptr;
    QGroupBox* gbxFiltrace = nullptr;
    QTableWidget* sgrdMatika = nullptr;
    QGroupBox* rgrpZobraz = nullptr;
    QLabel* Label1 = nullptr;
    QSpinBox* SpinEdit1 = nullptr;
    QPushButton* bbtnVypocti = nullptr;
    QLabel* labMatInfo = nullptr;
    QComboBox* polStupen = nullptr;
    QLabel* labPolynom = nullptr;
    QTableWidget* sgrdpolynom = nullptr;
    QLabel* StatusBar1 = nullptr;
    QTimer* TimeStBar = nullptr;
    // The curve filter's group.
    QLineEdit* leGama = nullptr;  // "konstanta Gama"
    QPushButton* bbtnFiltruj = nullptr;
    QPushButton* bbtnFiltrExport = nullptr;
    QFrame* Panel1 = nullptr;  // colour strips of the chosen curve
    QFrame* Panel2 = nullptr;

    // The filter group for the chosen curve: its name, colour and constant.
    void ShowFilterCurve(const QString& caption, const QColor& colour, const QString& constant);

Q_SIGNALS:
    void shown();
    void hidden();
    // The cut is written: the main window opens it as data file `file` and builds the graph.
    void cutWritten(const QString& path, int file);
    // The curve filter: a curve was chosen; the gamma field was left (Enter also asks to
    // filter); "FILTRUJ"; "Export".
    void curveChosen(int curve);
    void gammaEntered(int curve, const QString& text, bool filterNow);
    void exportRequested(int curve);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::optional<MathSource> ReadSource();
    void WriteResults();
    void WritePolynomial();
    void ClearResults();
    void ShowStatus(const QString& text);
    void ShowMessage(const QString& text, const QString& caption, bool error);
    ResultShown displayChoice() const;

    AppState& state_;
    TfrmPracuji* busy_ = nullptr;
    QButtonGroup* curves_ = nullptr;
    QButtonGroup* display_ = nullptr;
    std::array<QRadioButton*, 16> curveButtons_{};
    FitPoints points_;
    MathResults results_;
    int curveOfResults_ = 0;
    QString resultName_;
    DateFormatState dateFormat_;
    bool placed_ = false;
};

}  // namespace plotwise
