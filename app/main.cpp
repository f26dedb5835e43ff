/*
 * Starts the program. It answers version and help requests from the command line and exits at
 * once; otherwise it builds the Qt application with a Fusion-based style, fills the shared
 * AppState with paths, computer suffix and arguments, and runs the main window until the event
 * loop ends.
 */
#include "app/CommandLine.h"
#include "app/Version.h"
#include "app/ui/TfrmSGraf.h"
#include "base/AppState.h"
#include "base/Paths.h"

#include <QApplication>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QSysInfo>
#include <cstdio>

namespace {

// Hints appear after 250 ms.
class PlotwiseStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    // Only the tooltip wake-up delay is changed; every other hint comes from the wrapped Fusion
    // style.
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* data) const override {
        if (hint == SH_ToolTip_WakeUpDelay) return 250;
        return QProxyStyle::styleHint(hint, option, widget, data);
    }
};

}  // namespace

int main(int argc, char** argv) {
    // Answered before any window system is touched: works on a machine without a display.
    QStringList rawArgs;
    // Starts at 1, so argv[0], the program name, is left out.
    for (int i = 1; i < argc; ++i)
        rawArgs << QString::fromLocal8Bit(argv[i]);
    switch (plotwise::InfoRequestOf(rawArgs)) {
        case plotwise::InfoRequest::Version:
            std::printf("%s %d.%d\n", plotwise::kApplicationName, plotwise::kVersionMajor,
                        plotwise::kVersionMinor);
            return 0;
        case plotwise::InfoRequest::Help:
            std::fputs(qPrintable(plotwise::UsageText()), stdout);
            return 0;
        case plotwise::InfoRequest::None:
            break;
    }
    plotwise::PrepareRuntimeDir();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromLatin1(plotwise::kApplicationName));
    // The proxy style takes ownership of the Fusion style it wraps, and QApplication takes
    // ownership of the proxy.
    QApplication::setStyle(new PlotwiseStyle(QStyleFactory::create(QStringLiteral("Fusion"))));

    plotwise::AppState state;
    state.paths = plotwise::Paths::FromEnvironment();
    state.computerSuffix = plotwise::ComputerSuffixFromName(QSysInfo::machineHostName());
    // mid(1) drops the program name, as the loop at the top of main did for the info check.
    state.arguments = QApplication::arguments().mid(1);

    plotwise::TfrmSGraf window(state);
    // Called after construction and before show(), because the first showEvent runs FormShow and
    // the window's start-up continues there.
    window.CreateSecondaryWindows();
    window.show();
    return QApplication::exec();
}
