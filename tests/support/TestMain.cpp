// main() of the test programs: a fresh PLOTWISE_HOME in a temporary folder for every test
// process, and (for window tests) Qt's offscreen platform unless another one is set.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cstdlib>

#ifdef PLOTWISE_WIDGET_TESTS
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QCoreApplication>
using TestApplication = QCoreApplication;
#endif

int main(int argc, char** argv) {
#ifdef PLOTWISE_WIDGET_TESTS
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
    QTemporaryDir home;
    qputenv("PLOTWISE_HOME", home.path().toUtf8());
    qputenv("TZ", "UTC");
    TestApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
