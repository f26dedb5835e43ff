// TfrmTiskSestava: "Tisková sestava", up to four chart pictures on one page under the chart's
// title, for printing, the clipboard or a picture file.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QWidget>
#include <array>
#include <functional>
#include <vector>

class QAction;
class QLabel;
class QMenuBar;
class QPrinter;

namespace plotwise {

class TfrmTiskSestava : public QWidget {
    Q_OBJECT
public:
    explicit TfrmTiskSestava(QWidget* parent = nullptr);

    enum class Layout { Vertical, Grid };
    // Puts each picture into the next free place (four at most; more are left out), arranges
    // the places and shows the window under the title and subtitle.
    void Fill(const std::vector<QImage>& pictures, Layout layout);
    // The title lines (";" starts a new line at its first occurrence) and the subtitle, with
    // their fonts and colours; an empty title leaves both labels empty.
    void SetTitles(const QString& title, const QFont& titleFont, const QColor& titleColour,
                   const QString& subtitle, const QFont& subtitleFont,
                   const QColor& subtitleColour);
    // Empties the four places (also when the window closes).
    void Clear();
    // The report as one picture: titles and places as the window shows them.
    QImage Picture();

    void setLanguage(int languageCode) { language_ = languageCode; }
    void Tisk1Click();     // "Tisk": the report on one page, scaled to fit
    void Schrnka1Click();  // "Schránka"
    void Uloit1Click();    // "Soubor" / "Uložit": PNG or BMP

    // The dialogs (tests answer them): the printer set up (false: cancel), the file to save
    // (empty: cancel).
    std::function<bool(QPrinter& printer)> askPrinter;
    std::function<QString()> chooseFile;

    QMenuBar* MainMenu1 = nullptr;
    QAction* Tisk1 = nullptr;
    QAction* Schrnka1 = nullptr;
    QAction* Uloit1 = nullptr;
    QLabel* Label1 = nullptr;  // title
    QLabel* Label2 = nullptr;  // subtitle
    std::array<QLabel*, 4> Image{};

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Arrange();
    QWidget* page_ = nullptr;
    Layout layout_ = Layout::Vertical;
    int language_ = 1;
};

}  // namespace plotwise
