// plotwise-render: draws a graph from data files without a window and writes it as a picture.
// For scripts and test benches that publish graphs; runs on the offscreen platform.
#include "app/Version.h"
#include "base/AtomicFile.h"
#include "base/ConversionError.h"
#include "base/Counts.h"
#include "base/NumberText.h"
#include "base/Paths.h"
#include "graph/CurveStyleModel.h"
#include "graph/chart/ChartAdapter.h"
#include "graph/chart/ChartWidget.h"
#include "graph/reading/CurveReader.h"
#include "graph/reading/GraphTexts.h"
#include "graph/ui/CurveStyler.h"
#include "graph/ui/CurvesOnChart.h"
#include "io/ui/MetafileDevice.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>
#include <cstdio>

namespace {

using namespace plotwise;

// Every failure path in main returns this value, so the process exits with status 2 and a one-line
// reason on stderr; a successful run returns 0.
int Fail(const QString& message) {
    std::fprintf(stderr, "plotwise-render: %s\n", qPrintable(message));
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    // This must happen before QApplication is constructed, because the platform plugin is chosen
    // then. A platform the caller set explicitly is left as it is.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    PrepareRuntimeDir();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("plotwise-render"));
    // Unlike VersionText, this uses a plain dot and no padding: major 2 and minor 5 give "2.5".
    QApplication::setApplicationVersion(
        QStringLiteral("%1.%2").arg(kVersionMajor).arg(kVersionMinor));

    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral(
        "Draws a graph from one or two delimited text data files and writes it as a picture "
        "(PNG, JPEG, BMP, PDF, SVG, EMF or WMF, chosen by the output file's extension)."));
    p.addHelpOption();
    p.addVersionOption();
    QCommandLineOption file1({QStringLiteral("f"), QStringLiteral("file")},
                             QStringLiteral("Data file 1."), QStringLiteral("path"));
    QCommandLineOption file2(QStringLiteral("file2"), QStringLiteral("Data file 2."),
                             QStringLiteral("path"));
    QCommandLineOption first(QStringLiteral("first-row"),
                             QStringLiteral("Line number of the first data row (default 2)."),
                             QStringLiteral("n"), QStringLiteral("2"));
    QCommandLineOption last(QStringLiteral("last-row"),
                            QStringLiteral("Last row, exclusive; 0 = to the end (default)."),
                            QStringLiteral("n"), QStringLiteral("0"));
    QCommandLineOption x(QStringLiteral("x"), QStringLiteral("X column; 0 = data order (default)."),
                         QStringLiteral("column"), QStringLiteral("0"));
    QCommandLineOption y(QStringLiteral("y"),
                         QStringLiteral("A Y column, repeatable up to 16 times; \"4:2\" takes "
                                        "column 4 of data file 2."),
                         QStringLiteral("column[:file]"));
    QCommandLineOption step(QStringLiteral("step"),
                            QStringLiteral("Read every N-th line (default 1)."),
                            QStringLiteral("n"), QStringLiteral("1"));
    QCommandLineOption size(QStringLiteral("size"),
                            QStringLiteral("Picture size in pixels (default 1200x800)."),
                            QStringLiteral("WxH"), QStringLiteral("1200x800"));
    QCommandLineOption title(QStringLiteral("title"), QStringLiteral("Chart title."),
                             QStringLiteral("text"));
    QCommandLineOption out({QStringLiteral("o"), QStringLiteral("output")},
                           QStringLiteral("The picture file to write."), QStringLiteral("path"));
    p.addOptions({file1, file2, first, last, x, y, step, size, title, out});
    // process prints help or version and exits on --help and --version; an unknown option also
    // ends the run with Qt's own message.
    p.process(app);

    // Either file alone is enough, so a run with only --file2 passes this check.
    if (!p.isSet(file1) && !p.isSet(file2)) return Fail(QStringLiteral("no data file (--file)"));
    if (!p.isSet(out)) return Fail(QStringLiteral("no output file (--output)"));
    const QStringList ys = p.values(y);
    if (ys.isEmpty()) return Fail(QStringLiteral("no Y column (--y)"));
    // The count is checked before any value is parsed, so the loop below never indexes past the
    // sixteen curve slots.
    if (ys.size() > kCurveCount) return Fail(QStringLiteral("at most 16 Y columns"));
    // Only files that were given are checked; an empty value is skipped.
    for (const QString& f : {p.value(file1), p.value(file2)}) {
        if (!f.isEmpty() && !QFileInfo(f).isFile()) {
            return Fail(QStringLiteral("cannot read the data file %1").arg(f));
        }
    }

    ReadRequest request;
    request.file1 = p.value(file1);
    request.file2 = p.value(file2);
    request.keepSourceLines = false;
    CurveAssignment& a = request.assignment;
    int width = 0, height = 0;
    // A ConversionError thrown anywhere in this block, for example by a non-numeric option value,
    // ends the run through Fail with the conversion message.
    try {
        a.firstRow = StrToInt(p.value(first));
        a.lastRow = StrToInt(p.value(last));
        a.xColumn = StrToInt(p.value(x));
        a.sampleStep = StrToInt(p.value(step));
        // Only negative rows are refused here; a last row of 0 means reading to the end, as the
        // help text says.
        if (a.firstRow < 0 || a.lastRow < 0) {
            return Fail(QStringLiteral("rows are counted from 1 (--first-row, --last-row)"));
        }
        for (qsizetype i = 0; i < ys.size(); ++i) {
            // "4:2" splits into "4" and "2", which is column 4 of file 2. "4" alone takes file 1,
            // and any part after the second is ignored.
            const QStringList parts = ys[i].split(u':');
            const int column = StrToInt(parts[0]);
            const int source = parts.size() > 1 ? StrToInt(parts[1]) : 1;
            if (column < 1 || source < 1 || source > 2) {
                return Fail(QStringLiteral("bad Y column \"%1\"").arg(ys[i]));
            }
            a.yColumn[static_cast<std::size_t>(i)] = column;
            a.ySource[static_cast<std::size_t>(i)] = source;
        }
        // The text is empty when every column is within its limit; otherwise the text itself is
        // the message.
        if (const QString beyond = ColumnBeyondLimitText(a); !beyond.isEmpty()) {
            return Fail(beyond);
        }
        // "1200x800" gives two parts; "1200X800" with a capital X gives one part and fails, as
        // does "1x2x3".
        const QStringList wh = p.value(size).split(u'x');
        if (wh.size() != 2) return Fail(QStringLiteral("bad size \"%1\"").arg(p.value(size)));
        width = StrToInt(wh[0]);
        height = StrToInt(wh[1]);
    } catch (const ConversionError& e) {
        return Fail(e.message());
    }
    // The step is checked outside the try block because this test converts nothing; a step of 0 or
    // below fails.
    if (a.sampleStep < 1) return Fail(QStringLiteral("the step must be 1 or more"));
    // Both bounds are inclusive: 16 and 20000 pass, while 15 and 20001 fail.
    if (width < 16 || height < 16 || width > 20000 || height > 20000) {
        return Fail(QStringLiteral("the size must be between 16 and 20000 pixels"));
    }

    ReadResult r = ReadCurveData(request);
    // failedFile holds the number of the data file that could not be read, and 0 when both were
    // read.
    if (r.failedFile != 0) {
        return Fail(
            QStringLiteral("cannot read data file %1: %2").arg(r.failedFile).arg(r.errorDetail));
    }

    // A file that changed during reading gives only a warning; the graph is still drawn from what
    // was read.
    if (r.changedFile != 0) {
        std::fprintf(stderr,
                     "plotwise-render: warning: data file %d changed while it was read; the graph "
                     "shows what was read\n",
                     r.changedFile);
    }
    // Points are summed over every curve; the run fails only when all curves are empty, while
    // individual empty curves become warnings below.
    std::size_t points = 0;
    for (const CurveResult& c : r.curves)
        points += c.points.size();
    // Each curve without points says why: the first field that did not convert and the like.
    const QStringList empty = EmptyCurveTexts(a, r, 2);
    if (points == 0) {
        return Fail(QStringLiteral("no curve got a point:\n  ") +
                    empty.join(QStringLiteral("\n  ")));
    }
    for (const QString& line : empty)
        std::fprintf(stderr, "plotwise-render: warning: %s\n", qPrintable(line));

    ChartWidget widget;
    // The widget takes the output size before styling and drawing, and the same width and height
    // are passed again to the writers below.
    widget.resize(width, height);
    ChartAdapter chart(&widget);
    CurveStyleModel styles;
    CurveStyler styler(styles, chart);
    styler.ApplyAll();
    // The third argument is true only when both --file and --file2 were given.
    PutCurvesOnChart(chart, r, a, !request.file1.isEmpty() && !request.file2.isEmpty(), nullptr);
    if (p.isSet(title)) chart.setTitleText(p.value(title));
    const QString target = p.value(out);
    // The suffix is lower-cased, so "OUT.EMF" counts as EMF; for "graph.tar.emf" the suffix is
    // "emf".
    const QString suffix = QFileInfo(target).suffix().toLower();
    // EMF and WMF are produced as bytes and written atomically; every other extension is left to
    // savePicture.
    if (suffix == u"emf" || suffix == u"wmf") {
        const QByteArray bytes = RenderChartMetafile(
            chart, suffix == u"emf" ? MetafileKind::Emf : MetafileKind::Wmf, width, height);
        QString error;
        // An empty byte array counts as a failure, and WriteFileAtomically is then not called.
        if (bytes.isEmpty() || !WriteFileAtomically(target, bytes, &error)) {
            return Fail(QStringLiteral("cannot write %1: %2").arg(target, error));
        }
        return 0;
    }
    // Here a failure gives no reason beyond the file name.
    if (!chart.savePicture(target, width, height)) {
        return Fail(QStringLiteral("cannot write %1").arg(target));
    }
    return 0;
}
