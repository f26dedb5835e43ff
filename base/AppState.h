#pragma once

#include "base/IniFile.h"
#include "base/Paths.h"
#include "base/Settings.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace plotwise {

// Program-wide state, owned by the main window and handed to the code that needs it.
// There are no other globals.
struct AppState {
    int languageCode = 1;          // 1 Czech, 2 English
    bool stopRequested = false;    // Esc in the busy window
    bool startupComplete = false;  // handlers that must not react to restored values test it
    bool firstActivation = true;
    bool darkModeActive = false;
    bool graphCallPending = false;
    bool alwaysOpenFile1 = true;  // dropped files always go to table 1
    bool longRunActive = false;   // a long run is in progress: commands must not start again

    QString computerSuffix;
    Paths paths;
    std::unique_ptr<IniFile> programIni;
    std::unique_ptr<Settings> settings;
    QString formulaStorePath;  // "vzorec.ini" of this instance, then <data file 1>.ini

    QStringList arguments;  // the command line without the program name

    // Data files: the names of the open dialogs OpenDialog1 and OpenDialog2.
    QString fileName1;
    QString fileName2;
    int currentTable = 1;
    int detectedFirstDataRow = 0;
    QString decimalMark;
    double fileSizeMiB = 0;  // size of the data file measured last, for the fast mode
    bool fullPreview = false;
    bool manualSeparatorActive = false;
    QString manualSeparatorText = QStringLiteral("-");
};

}  // namespace plotwise
