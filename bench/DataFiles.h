#pragma once

// Generated data files of the benchmarks.

#include <QFile>
#include <QString>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>

namespace plotwise::bench {

// Writes the header, then line(i, out) for i = 0, 1, ... (each call appends one line with its
// end to out) until the next line would start past `bytes`, or `lines` lines are written.
// Written a megabyte at a time. Returns the number of lines, or -1 when the file cannot be
// written.
template <class Line>
qint64 WriteGeneratedFile(const QString& path, const std::string& header, qint64 bytes, Line&& line,
                          qint64 lines = std::numeric_limits<qint64>::max()) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return -1;
    std::string block = header;
    qint64 written = 0;
    qint64 i = 0;
    for (; i < lines && written + static_cast<qint64>(block.size()) < bytes; ++i) {
        line(i, block);
        if (block.size() > (1u << 20)) {
            written += f.write(block.data(), static_cast<qint64>(block.size()));
            block.clear();
        }
    }
    f.write(block.data(), static_cast<qint64>(block.size()));
    return i;
}

// Prints "file: <size> MB, <lines> data lines" and, when given, ", <what>".
inline void PrintDataFile(const QString& path, qint64 lines, const char* what = nullptr) {
    std::printf("file: %.0f MB, %lld data lines%s%s\n",
                static_cast<double>(QFile(path).size()) / 1e6, static_cast<long long>(lines),
                what ? ", " : "", what ? what : "");
}

}  // namespace plotwise::bench
