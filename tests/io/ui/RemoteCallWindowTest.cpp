/*
 * Tests the window that shows the shell command line which rebuilds the current graph, and the
 * script saved from the main window. ArgumentsOfScript runs a saved script after swapping the
 * program's quoted path for a small shell script. That script writes each argument followed by a
 * NUL into the file named in ARGS_OUT. The result is the exact argument list the shell would hand
 * the program. The second test starts a fresh window with that list. It checks the rebuilt graph,
 * the companion settings applied shortly after start, and that the program's settings file is not
 * written.
 */
#include "app/ui/TfrmSGraf.h"
#include "graph/chart/ChartAdapter.h"
#include "graph/ui/TfrmZobrazeni.h"
#include "io/RemoteCall.h"
#include "io/ui/Tfrmvvzive.h"
#include "support/TestFiles.h"
#include "support/WindowTest.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QPlainTextEdit>
#include <QProcess>
#include <QStatusBar>
#include <QtTest/QTest>

namespace plotwise {
namespace {

class RemoteCallWindowTest : public MainWindowTest {
protected:
    std::unique_ptr<TfrmSGraf> StartWithGraph() {
        return MainWindowTest::StartWithGraph("../examples/teplota.txt", QStringLiteral("1"),
                                              {QStringLiteral("2"), QStringLiteral("3")},
                                              QStringLiteral("3"));
    }

    // The arguments the shell gives the program when it runs the script: the program is swapped
    // for a stand-in that writes them out, NUL-separated.
    QStringList ArgumentsOfScript(const QString& script) {
        // The name contains a space, so the replacement only works if the script quotes the path.
        const QString dumper =
            test::WriteFile(dir_, QStringLiteral("dump args"),
                            "#!/bin/sh\nprintf '%s\\0' \"$@\" > \"$ARGS_OUT\"\n");
        // The shell can only run it as the program if it is executable.
        QFile::setPermissions(dumper, QFile::permissions(dumper) | QFile::ExeOwner);
        QByteArray text = test::ReadFile(script);
        // The replacement relies on the script holding the program path in exactly the form
        // ShellQuote produces.
        text.replace(ShellQuote(QCoreApplication::applicationFilePath()).toUtf8(),
                     ShellQuote(dumper).toUtf8());
        const QString copy = test::WriteFile(dir_, QStringLiteral("copy.sh"), text);
        QProcess sh;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ARGS_OUT"), dir_.filePath(QStringLiteral("args.bin")));
        sh.setProcessEnvironment(env);
        sh.start(QStringLiteral("/bin/sh"), {copy});
        // Waits up to ten seconds for the script to finish.
        EXPECT_TRUE(sh.waitForFinished(10000));
        QByteArray bytes = test::ReadFile(dir_.filePath(QStringLiteral("args.bin")));
        // printf ends every argument with a NUL, so the last one is dropped before splitting. For
        // example, a and b give a NUL b NUL, which becomes a NUL b, and that splits into two
        // strings.
        bytes.chop(1);
        QStringList args;
        for (const QByteArray& a : bytes.split('\0'))
            args << QString::fromUtf8(a);
        return args;
    }

    QTemporaryDir dir_;
};

TEST_F(RemoteCallWindowTest, TheRemoteCallWindowShowsTheQuotedLine) {
    {
        // A window without a data file, in its own block so it is gone before the graph window
        // starts.
        auto w = Start();
        MessageBoxCatcher box;
        box.arm();
        Control<QPushButton>(*w, "BitBtn6")->click();  // no data file yet
        EXPECT_EQ(box.caption, QStringLiteral("Info"));
        EXPECT_TRUE(box.text.startsWith(QStringLiteral("Nejdříve zadej soubor s daty")));
        // The command line window does not open without data.
        EXPECT_FALSE(w->frmvvzive->isVisible());
    }
    auto w = StartWithGraph();
    Control<QPushButton>(*w, "BitBtn6")->click();
    Tfrmvvzive& f = *w->frmvvzive;
    ASSERT_TRUE(f.isVisible());
    const QString line = f.Memo1->toPlainText();
    // The line begins with the quoted program path and a space.
    EXPECT_TRUE(line.startsWith(ShellQuote(QCoreApplication::applicationFilePath()) + u' '));
    EXPECT_TRUE(line.contains(
        ShellQuote(QFileInfo(test::Fixture("../examples/teplota.txt")).absoluteFilePath())));
    // It ends with a quote, so the last argument is quoted too.
    EXPECT_TRUE(line.endsWith(u'\''));
    f.BitBtn1->click();
    EXPECT_EQ(QApplication::clipboard()->text(), line);
    EXPECT_EQ(f.StatusBar1->currentMessage(), QStringLiteral(" Zkopírováno do schránky..."));
}

// "do souboru" writes a script and its companion; starting the program with what the shell
// makes of the script rebuilds the same graph: axes, titles, legend, limits, look.
TEST_F(RemoteCallWindowTest, AScriptRebuildsTheSameGraph) {
    // A script name with a space, so the path has to be quoted both in the script and in the
    // passed argument.
    const QString script = dir_.filePath(QStringLiteral("graf teplota.sh"));
    const QString mez =
        test::WriteFile(dir_, QStringLiteral("meze.mez"), "popis\r\n0\t18\t26\r\n1200\t18\t26\r\n");
    // The title holds command substitution, backticks, double quotes and a newline. It must come
    // back unchanged and must not run anything.
    const QString title =
        QStringLiteral("Teplota \"$(touch %1/pwned)\" `id`\nřádek 2").arg(dir_.path());
    {
        auto w = StartWithGraph();
        ChartAdapter& c = w->chart();
        w->curveStyles().setSecondaryAxis(2, true);
        c.setRange(AxisId::Left, 10, 30);
        c.setTitleText(title);
        c.setTitle(CurveSeries(1), QStringLiteral("vnitřní 'teplota'"));
        Control<QLineEdit>(*w, "labedtOsaY")->setText(QStringLiteral("°C; it's"));
        w->chooseLimitsFile = [&] { return mez; };
        Control<QAction>(*w, "Meze1")->trigger();
        Control<QAction>(*w, "Meze1")->trigger();
        w->frmZobrazeni->BitBtn[0]->click();  // the limits in slot 2 only
        w->curveStyles().setWidth(1, 3);

        w->chooseBatchFile = [&] { return script; };
        // bitbtnUlozData writes the script and a companion settings file of the same base name,
        // using chooseBatchFile.
        Control<QPushButton>(*w, "bitbtnUlozData")->click();
    }
    ASSERT_TRUE(QFileInfo(script).isExecutable());
    EXPECT_TRUE(test::ReadFile(script).startsWith("#!/bin/sh\n"));
    const QString companion = dir_.filePath(QStringLiteral("graf teplota.ini"));
    ASSERT_TRUE(QFileInfo::exists(companion));
    // The companion carries the curve 1 width set above.
    EXPECT_TRUE(test::ReadFile(companion).contains("S1WidthColor=3"));
    // The companion's colour is this start's only: the program's own stays.
    const QString stored =
        Ini().readString(QStringLiteral("Graph_userTESTPC"), QStringLiteral("S1Color"), {});
    {
        // The file object lives only in this block, so it is gone before the script start reads
        // the companion.
        IniFile c(companion);
        c.writeInteger(QStringLiteral("Graph_user"), QStringLiteral("S1Color"), 0xFF0000);
    }

    const QStringList args = ArgumentsOfScript(script);
    // The script passes every position of the graph call; position 57 carries the script's own
    // path.
    ASSERT_EQ(args.size(), kGraphCallPositions);
    EXPECT_EQ(args[57], script);
    // No pwned file means the shell took the title as plain text.
    EXPECT_FALSE(QFileInfo::exists(dir_.filePath(QStringLiteral("pwned"))));

    // Snapshot of the settings file to compare after the start and the companion load.
    const QByteArray before = test::ReadFile(state_.paths.programIni());
    auto w = Start(args);
    ChartAdapter& c = w->chart();
    EXPECT_GT(c.count(CurveSeries(1)), 100u);  // built without a click
    EXPECT_GT(c.count(CurveSeries(2)), 100u);
    EXPECT_TRUE(w->curveStyles().curve(2).secondaryAxis);
    EXPECT_EQ(c.valueAxis(CurveSeries(2)), AxisId::Right);
    EXPECT_FALSE(c.automatic(AxisId::Left));
    EXPECT_DOUBLE_EQ(c.minimum(AxisId::Left), 10);
    EXPECT_DOUBLE_EQ(c.maximum(AxisId::Left), 30);
    EXPECT_TRUE(c.automatic(AxisId::Bottom));
    EXPECT_EQ(c.titleText(), title);
    EXPECT_EQ(c.title(CurveSeries(1)), QStringLiteral("vnitřní 'teplota'"));
    EXPECT_EQ(Control<QLineEdit>(*w, "labedtOsaY")->text(), QStringLiteral("°C; it's"));
    EXPECT_EQ(w->limits().paths(), (std::array<QString, 4>{QString(), mez, QString(), QString()}));

    QTest::qWait(500);  // the companion, 300 ms after start
    // Width and colour come from the companion, which is read after the delay above.
    EXPECT_EQ(w->curveStyles().curve(1).width, 3);
    EXPECT_EQ(c.colour(CurveSeries(1)), 0xFF0000u);
    // The colour applied from the companion does not reach the user's stored colour.
    EXPECT_EQ(Ini().readString(QStringLiteral("Graph_userTESTPC"), QStringLiteral("S1Color"), {}),
              stored);
    // Started from a script, the program wrote nothing to its settings file so far (twenty
    // scripts started at once do not fight over it).
    EXPECT_EQ(test::ReadFile(state_.paths.programIni()), before);
}

}  // namespace
}  // namespace plotwise
