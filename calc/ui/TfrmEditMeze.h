// TfrmEditMeze: "Editor mezí", the limits editor: a table of up to 50 limit points to type,
// load, save and show on the chart.
#pragma once

#include "calc/LimitsFile.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QPushButton;
class QStatusBar;
class QTableWidget;

namespace plotwise {

class TfrmEditMeze : public QDialog {
    Q_OBJECT
public:
    static constexpr int kRows = 52;  // header, description, 50 points
    static constexpr int kColumns = 4;

    // folder: where the dialogs start and "tab.mez" is written (the user's data folder).
    TfrmEditMeze(const QString& folder, int languageCode, QWidget* parent = nullptr);

    // What the buttons ask of the main window.
    std::function<void(const QString& tabFile)> showLimits;  // "Zobraz meze": into slot 1
    std::function<void()> clearSlot1;                        // "Smaž meze"
    std::function<void(bool on)> showPoints;                 // "Zobrazit body"
    // The file dialogs (tests answer them); an empty answer cancels.
    std::function<QString(const QString& folder)> chooseOpenFile;
    std::function<QString(const QString& folder)> chooseSaveFile;

    // Rows 1 ... 51 of the table: the description, then the points.
    std::vector<LimitEditorRow> TableRows() const;
    // The table emptied, its fixed texts written.
    void ClearTable();
    void LoadFile(const QString& path);
    bool SaveFile(const QString& path);  // false: not written (the status bar says why)
    QString tabFilePath() const;

    void bbtnNactiMezeClick();
    void bbtnUlozMezeClick();
    void bbtnZobrazMezeClick();
    void bbtnEditMezSmazClick();

    QTableWidget* sgrdMeze = nullptr;
    QPushButton* bbtnNactiMeze = nullptr;
    QPushButton* bbtnUlozMeze = nullptr;
    QPushButton* bbtnZobrazMeze = nullptr;
    QPushButton* bbtnEditMezSmaz = nullptr;
    QCheckBox* chbxEditMezBody = nullptr;
    QStatusBar* StatusBar1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool WriteTable(const QString& path);

    QString folder_;
    int languageCode_;
    // The file last loaded, when the table could not show all of it: saving over it asks first.
    QString lossyFile_;
    QString lossyLines_;  // how many lines it does not show
};

}  // namespace plotwise
