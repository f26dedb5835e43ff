// "do souboru": the batch script and its companion settings written for the current graph.
// The reference is the plain way of writing the same bytes (one QFile write each).
#include "Timing.h"
#include "io/RemoteCall.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace plotwise;

int main() {
    QTemporaryDir dir;
    GraphCallSpec g;
    // The data file name has non-ASCII letters and a space, inside the temporary directory.
    g.file1 = dir.filePath(QStringLiteral("měření teplota.txt"));
    g.xColumn = QStringLiteral("1");
    for (int k = 0; k < kCurveCount; ++k) {
        g.yColumn[static_cast<std::size_t>(k)] = QString::number(k + 2);
        g.legendTitles[static_cast<std::size_t>(k)] = QStringLiteral("křivka %1").arg(k + 1);
    }
    g.firstRow = QStringLiteral("3");
    g.lastRow = QStringLiteral("0");
    g.leftAxis = {-12.5, 40, 5, 4};
    g.chartTitle = QStringLiteral("Teplota; druhý řádek");
    const QString script = dir.filePath(QStringLiteral("graf.sh"));
    g.batchPath = script;
    BatchSettings look;

    std::vector<double> ours, plain;
    QByteArray scriptBytes, companionBytes;
    // 21 rounds, each timing both ways; the medians are printed.
    for (int round = 0; round < 21; ++round) {
        QElapsedTimer t;
        t.start();
        // QSaveFile writes a temporary file and commit puts it in place of the script, all inside
        // the timed part.
        QSaveFile f(script);
        f.open(QIODevice::WriteOnly);
        f.write(BatchScript(QStringLiteral("/usr/bin/plotwise"), ComposeGraphCall(g)));
        f.commit();
        // The owner's execute bit is added to whatever permissions the committed script has.
        QFile::setPermissions(script, QFile::permissions(script) | QFile::ExeOwner);
        WriteBatchSettings(*CompanionPath(script), look);
        ours.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
        // Round 0 reads both files back after its timing, so the plain writes, from round 0 on,
        // put down exactly the bytes written here.
        if (round == 0) {
            QFile s(script), c(*CompanionPath(script));
            s.open(QIODevice::ReadOnly);
            c.open(QIODevice::ReadOnly);
            scriptBytes = s.readAll();
            companionBytes = c.readAll();
        }

        QElapsedTimer p;
        p.start();
        // The reference is one QFile write per file, with no commit and no permission change; each
        // file is closed when out leaves scope, still inside the timing.
        for (const auto& [name, bytes] : {std::pair{QStringLiteral("plain.sh"), scriptBytes},
                                          std::pair{QStringLiteral("plain.ini"), companionBytes}}) {
            QFile out(dir.filePath(name));
            out.open(QIODevice::WriteOnly);
            out.write(bytes);
        }
        plain.push_back(static_cast<double>(p.nsecsElapsed()) / 1e6);
    }
    std::printf("plain write of the same two files: %.2f ms (reference)\n", bench::Median(plain));
    std::printf("do souboru, script and companion: %.2f ms (target: <= 50 ms)\n",
                bench::Median(ours));
    return 0;
}
