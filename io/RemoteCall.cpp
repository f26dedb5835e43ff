/*
 * Builds the argument lists that reproduce a graph from the command line, and keeps the settings a
 * command line cannot hold. ComposeGraphCall and ComposeLiveGraphCall turn a call spec into a flat
 * list of text positions, writing axis numbers through CallNumber. ShellQuote, ShellCommandLine
 * and BatchScript turn such a list into one shell line or a runnable script. CompanionPath finds
 * the settings file beside a script, and WriteBatchSettings and ReadBatchSettings fill and read it
 * under one section with the same key names, so the two must change together.
 */
#include "io/RemoteCall.h"

#include "base/IniFile.h"
#include "base/NumberText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace plotwise {
namespace {

const QString kSection = QStringLiteral("Graph_user");

QString OrDash(const QString& text) {
    return text.isEmpty() ? QStringLiteral("-") : text;
}

QString Side(bool secondary) {
    return secondary ? QStringLiteral("V") : QStringLiteral("H");
}

// Fills %1 of a key pattern: Numbered("S%1Color", 3) gives "S3Color".
QString Numbered(const char* pattern, int n) {
    return QString::fromLatin1(pattern).arg(n);
}

}  // namespace

QString CallNumber(double value) {
    // NaN and infinities are written as 0, so the position always holds a number.
    if (!std::isfinite(value)) value = 0;
    char buf[64];
    // Starts at three decimals and adds one until the text parses back to the value within a
    // relative 1e-13 (an absolute 1e-13 for values below 1). If twelve decimals are not enough,
    // the twelve-decimal text is kept. For 0.0001234, three decimals give 0.000, while seven give
    // 0.0001234, which parses back equal.
    for (int decimals = 3; decimals <= 12; ++decimals) {
        // The width of 9 pads short numbers with leading spaces: 1.5 becomes "    1.500".
        std::snprintf(buf, sizeof buf, "%9.*f", decimals, value);
        const double back = std::strtod(buf, nullptr);
        if (std::abs(back - value) <= 1e-13 * std::max(1.0, std::abs(value))) break;
    }
    QString text = QString::fromLatin1(buf);
    // The round trip above is checked on the point form; the comma is put in only afterwards.
    text.replace(u'.', u',');
    return text;
}

QStringList ComposeGraphCall(const GraphCallSpec& g) {
    QStringList a;
    a.reserve(kGraphCallPositions);
    // Appends the two positions of curve k, counted from 1: its column, or "0" when unset or
    // empty, and then its source number, which is 0 when unset.
    auto column = [&](int k) {
        const auto i = static_cast<std::size_t>(k - 1);
        const QString c = g.yColumn[i].value_or(QString());
        a << (c.isEmpty() ? QStringLiteral("0") : c) << QString::number(g.ySource[i].value_or(0));
    };
    // Each axis takes four positions: minimum, maximum and increment as call numbers, then the
    // minor tick count as an integer.
    auto axis = [&](const AxisSpec& x) {
        a << CallNumber(x.minimum) << CallNumber(x.maximum) << CallNumber(x.increment)
          << QString::number(x.minorTicks);
    };
    a << OrDash(g.file1) << OrDash(g.file2)
      << (g.xColumn.isEmpty() ? QStringLiteral("0") : g.xColumn);
    // Curves 1 to 8 come here, but curves 9 to 16 come only after the batch path, so the order of
    // these blocks fixes what each position means.
    for (int k = 1; k <= 8; ++k)
        column(k);                 // 4 ... 19
    a << g.firstRow << g.lastRow;  // 20, 21
    axis(g.bottomAxis);            // 22 ... 25
    axis(g.leftAxis);              // 26 ... 29
    axis(g.rightAxis);             // 30 ... 33
    for (int k = 1; k <= 8; ++k)
        a << Side(g.secondaryAxis[static_cast<std::size_t>(k - 1)]);  // 34 ... 41
    a << OrDash(g.xTitle) << OrDash(g.yTitle) << OrDash(g.y2Title)
      << OrDash(g.chartTitle.value_or(QString()));  // 42 ... 45
    for (int k = 1; k <= 8; ++k)
        a << OrDash(g.legendTitles[static_cast<std::size_t>(k - 1)]);  // 46 ... 53
    // One position for each entry of limitsFiles, with a dash for an empty one.
    for (const QString& f : g.limitsFiles)
        a << OrDash(f);        // 54 ... 57
    a << OrDash(g.batchPath);  // 58
    for (int k = 9; k <= 16; ++k)
        column(k);  // 59 ... 74
    for (int k = 9; k <= 16; ++k)
        a << Side(g.secondaryAxis[static_cast<std::size_t>(k - 1)]);  // 75 ... 82
    for (int k = 9; k <= 16; ++k)
        a << OrDash(g.legendTitles[static_cast<std::size_t>(k - 1)]);  // 83 ... 90
    return a;
}

QStringList ComposeLiveGraphCall(const LiveCallInputs& l) {
    QStringList a{l.source, l.firstRow, l.xColumn};
    for (const QString& y : l.yColumn)
        a << (y.trimmed().isEmpty() ? QStringLiteral("0") : y.trimmed());
    a << l.intervalSeconds;
    // Six zero positions close the list: 3 + 4 + 1 + 6 gives the 14 positions.
    for (int i = 0; i < 6; ++i)
        a << QStringLiteral("0");
    return a;
}

QString ShellQuote(const QString& text) {
    QString quoted = text;
    // Each quote closes the quoted run, adds an escaped quote and reopens the run, so it's becomes
    // 'it'\''s'. An empty text becomes '' and still counts as one argument.
    quoted.replace(u'\'', QStringLiteral("'\\''"));
    return u'\'' + quoted + u'\'';
}

QString ShellCommandLine(const QString& program, const QStringList& args) {
    // The program is quoted like every argument, so a program path with spaces stays one word.
    QStringList parts{ShellQuote(program)};
    for (const QString& arg : args)
        parts << ShellQuote(arg);
    return parts.join(u' ');
}

QByteArray BatchScript(const QString& program, const QStringList& args) {
    QByteArray out = "#!/bin/sh\n# Plotwise: opens the graph this script was saved from.\n";
    // exec replaces the shell with the program, so the script ends with the program's exit status.
    out += "exec " + ShellCommandLine(program, args).toUtf8() + "\n";
    return out;
}

std::optional<QString> CompanionPath(const QString& batchPath) {
    for (const QString& extension : {QStringLiteral(".sh"), QStringLiteral(".bat")}) {
        // The length test keeps a bare ".sh" or ".bat" from giving ".ini". The match ignores case,
        // so RUN.SH gives RUN.ini.
        if (batchPath.size() > extension.size() &&
            batchPath.endsWith(extension, Qt::CaseInsensitive)) {
            return batchPath.left(batchPath.size() - extension.size()) + QStringLiteral(".ini");
        }
    }
    return std::nullopt;
}

BatchSettings::BatchSettings() {
    // These are the defaults that are not zero: width 1, point size 4 and every curve shown.
    // Colours and points stay zero.
    width.fill(1);
    pointSize.fill(4);
    curveShown.fill(true);
}

bool WriteBatchSettings(const QString& path, const BatchSettings& s, QString* error) {
    IniFile ini(path);
    {
        // Every write below happens while batch is alive; the block closes it before
        // commitOrDiscard is called.
        IniFile::Batch batch(ini);
        for (int k = 1; k <= kCurveCount; ++k) {
            // A colour is stored through int and read back through std::uint32_t, so its bits
            // survive the round trip.
            ini.writeInteger(kSection, Numbered("S%1Color", k),
                             static_cast<int>(s.colour[static_cast<std::size_t>(k - 1)]));
        }
        for (int k = 1; k <= kCurveCount; ++k)
            ini.writeInteger(kSection, Numbered("S%1WidthColor", k),
                             s.width[static_cast<std::size_t>(k - 1)]);
        for (int k = 1; k <= kCurveCount; ++k)
            ini.writeBool(kSection, Numbered("S%1bod", k),
                          s.points[static_cast<std::size_t>(k - 1)]);
        for (int k = 1; k <= kCurveCount; ++k)
            ini.writeInteger(kSection, Numbered("S%1bodSize", k),
                             s.pointSize[static_cast<std::size_t>(k - 1)]);
        ini.writeString(kSection, QStringLiteral("highlight value"), s.highlightValue);
        ini.writeBool(kSection, QStringLiteral("highlight ON/OFF"), s.highlightOn);
        ini.writeBool(kSection, QStringLiteral("Legenda ON/OFF"), s.legendOn);
        // "legend" + the chart list position of each curve: 0 ... 7 and 21 ... 28.
        for (int k = 1; k <= kCurveCount; ++k) {
            // k + 12 skips keys 8 to 20: curve 9 writes legend21 and curve 16 writes legend28.
            ini.writeBool(kSection, Numbered("legend%1", k <= 8 ? k - 1 : k + 12),
                          s.curveShown[static_cast<std::size_t>(k - 1)]);
        }
        for (int i = 1; i <= kLogicStripCount; ++i)
            ini.writeInteger(kSection, Numbered("bin%1", i),
                             s.logicColumns[static_cast<std::size_t>(i - 1)]);
        for (int k = 1; k <= 4; ++k)
            ini.writeBool(kSection, Numbered("mez%1", k),
                          s.limitSecondary[static_cast<std::size_t>(k - 1)]);
        // picture is not written, but ReadBatchSettings still reads obrazek, so that key takes
        // effect only when it is already in the file.
        ini.writeBool(kSection, QStringLiteral("schranka"), s.clipboard);
    }
    return ini.commitOrDiscard(2000, error);
}

BatchSettings ReadBatchSettings(const QString& path, const BatchSettings& defaults) {
    // Starting from defaults lets each read fall back to the same field's default when its key is
    // absent.
    BatchSettings s = defaults;
    const IniFile ini(path, IniFile::ReadOnce);
    for (int k = 1; k <= kCurveCount; ++k) {
        const auto i = static_cast<std::size_t>(k - 1);
        s.colour[i] = static_cast<std::uint32_t>(
            ini.readInteger(kSection, Numbered("S%1Color", k), static_cast<int>(s.colour[i])));
        s.width[i] = ini.readInteger(kSection, Numbered("S%1WidthColor", k), s.width[i]);
        s.points[i] = ini.readBool(kSection, Numbered("S%1bod", k), s.points[i]);
        s.pointSize[i] = ini.readInteger(kSection, Numbered("S%1bodSize", k), s.pointSize[i]);
        // Uses the writer's key numbering: legend0 to legend7, then legend21 onward.
        s.curveShown[i] =
            ini.readBool(kSection, Numbered("legend%1", k <= 8 ? k - 1 : k + 12), s.curveShown[i]);
    }
    s.highlightValue =
        ini.readString(kSection, QStringLiteral("highlight value"), s.highlightValue);
    s.highlightOn = ini.readBool(kSection, QStringLiteral("highlight ON/OFF"), s.highlightOn);
    s.legendOn = ini.readBool(kSection, QStringLiteral("Legenda ON/OFF"), s.legendOn);
    for (int i = 1; i <= kLogicStripCount; ++i) {
        auto& c = s.logicColumns[static_cast<std::size_t>(i - 1)];
        c = ini.readInteger(kSection, Numbered("bin%1", i), c);
    }
    for (int k = 1; k <= 4; ++k) {
        auto& side = s.limitSecondary[static_cast<std::size_t>(k - 1)];
        side = ini.readBool(kSection, Numbered("mez%1", k), side);
    }
    s.clipboard = ini.readBool(kSection, QStringLiteral("schranka"), s.clipboard);
    s.picture = ini.readBool(kSection, QStringLiteral("obrazek"), s.picture);
    return s;
}

}  // namespace plotwise
