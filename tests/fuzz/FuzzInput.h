#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

// Helpers shared by the fuzz targets: each target defines LLVMFuzzerTestOneInput, which
// libFuzzer calls with generated inputs (scripts/fuzz) and ReplayMain.cpp with the stored
// corpus and the inputs that once failed (scripts/test).
namespace plotwise::fuzz {

inline std::string_view View(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Splits the input at its first NUL byte: the part before picks options, the rest is the text.
// Without a NUL the whole input is the text.
struct Split {
    std::string_view head;
    std::string_view body;
};
inline Split SplitAtNul(std::string_view in) {
    const std::size_t nul = in.find('\0');
    if (nul == std::string_view::npos) return {{}, in};
    return {in.substr(0, nul), in.substr(nul + 1)};
}

// A scratch file in memory-backed storage, rewritten for every input.
inline QString ScratchFile(const char* name, std::string_view bytes) {
    // The name comes last: its extension counts (".csv").
    const QString path = QStringLiteral("/dev/shm/plotwise-fuzz-%1-%2")
                             .arg(QCoreApplication::applicationPid())
                             .arg(QString::fromLatin1(name));
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        f.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }
    return path;
}

// A broken property: says which, and aborts (libFuzzer keeps the input as a finding).
[[noreturn]] inline void Fail(const char* what) {
    std::fprintf(stderr, "fuzz finding: %s\n", what);
    std::abort();
}

}  // namespace plotwise::fuzz
