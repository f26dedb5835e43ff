// GraphPage: the "Graf" page (tsGraf) with the main chart and its side panel.
#pragma once

#include <QWidget>
#include <array>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QTabWidget;
class QToolButton;

namespace plotwise {

class ChartAdapter;
class ChartWidget;
class CurveStyleModel;
class CurveStyler;
class CurveTab;

// "Graf" (tsGraf): the main chart Chart1 with its tool row ("Zámek", "#", the axis LEDs, the
// "L"/"P" choice of the vertical scroll bar) and its scroll bars, and the side panel Panel5 with
// the tabs "Křivky" (the curve tab) and "Popis" (the axis titles). Owns the chart adapter and
// the styler that applies the curve style model to the chart; the main window drives them.
class GraphPage : public QWidget {
    Q_OBJECT
public:
    GraphPage(CurveStyleModel& styles, QWidget* parent = nullptr);
    ~GraphPage() override;

    ChartAdapter& chart() const { return *chart_; }
    CurveStyler& styler() const { return *styler_; }

    // "<<" / ">>": hides or shows the side panel's tabs.
    void BitBtn2Click();
    bool sidePanelShown() const;
    // The LED of an axis (0 X, 1 Y1, 2 Y2) shows that a range pick on it has begun.
    void LightLed(int axis, bool on);

    ChartWidget* Chart1 = nullptr;
    QScrollBar* sbarH = nullptr;
    QScrollBar* sBarV = nullptr;
    QScrollBar* sbarV2 = nullptr;
    QToolButton* sbtnLock = nullptr;
    QToolButton* sbgrid = nullptr;
    QToolButton* sbtnX_ = nullptr;        // snap the readout to the points
    QToolButton* sbShiftValue = nullptr;  // all-curves readout (F11)
    QToolButton* sbucurve = nullptr;      // "Rozdíl křivek": the difference window
    QToolButton* vhbZpet = nullptr;       // back to the view before the last click (Ctrl+Z)
    QLabel* lback = nullptr;              // "zpět"
    QToolButton* vhbStrih = nullptr;      // "Oddělení zobrazené části grafu"
    QToolButton* SpeedButton1 = nullptr;  // "Matematický modul (ON/OFF)"
    QToolButton* sbtnFiltr = nullptr;     // "Poslední filtrace (ON/OFF)"
    QLabel* sbarInfo = nullptr;           // the tip strip below the chart
    QPushButton* bbtnUloz = nullptr;      // "do obrázku" (Ctrl+I)
    QPushButton* bbtnSchranka = nullptr;  // "do schránky" (Ctrl+C)
    QPushButton* BitBtn1 = nullptr;       // "do tisku" (Ctrl+P)
    QPushButton* bbtnKlon = nullptr;      // "klonovat": the graph in a second window
    std::array<QLabel*, 3> vrLed{};       // vrLedB, vrLedL, vrLedR
    QRadioButton* RadioGroup1L = nullptr;
    QRadioButton* RadioGroup1P = nullptr;
    QWidget* Panel5 = nullptr;           // the side frame
    QToolButton* BitBtn2 = nullptr;      // "<<" / ">>"
    QTabWidget* PageControl6 = nullptr;  // the side panel's tabs
    CurveTab* TabSheet11 = nullptr;      // "Křivky"
    QLineEdit* labedtOsax = nullptr;     // "Popis": the axis titles
    QLineEdit* labedtOsaY = nullptr;
    QLineEdit* labedtosaY2 = nullptr;
    QPushButton* bbtnnNovyPopis = nullptr;  // "Popisek": a new chart label
    QPushButton* bbtnSipka = nullptr;       // a new arrow
    QPushButton* bbtnkrizek = nullptr;      // "Označení": the marks' window
    QCheckBox* chbxZvyrazni0 = nullptr;     // "zvýrazni " + value: the highlight line on/off
    QLineEdit* lezvryzni0 = nullptr;        // the highlight value
    QToolButton* BitBtn4 = nullptr;         // takes the highlight value
    QCheckBox* cbxHVosa = nullptr;          // "Vedlejší osa": the line on the secondary axis
    QPushButton* BitBtn6 = nullptr;         // "Vzdálené volání parametry"
    QPushButton* bitbtnUlozData = nullptr;  // "do souboru" (Ctrl+S): a script that opens the graph

private:
    int panelWidth_ = 207;  // Panel5 while the curve tabs show
    QWidget* BuildChartTools();
    QWidget* BuildTitleTab();

    std::unique_ptr<ChartAdapter> chart_;
    CurveStyler* styler_ = nullptr;
};

}  // namespace plotwise
