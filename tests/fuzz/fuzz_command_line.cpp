// The command line: one argument a line. Classifying and reading a graph call or a live graph
// call never crashes; a number that does not convert is refused by ConversionError only.
#include "app/CommandLine.h"
#include "base/ConversionError.h"
#include "tests/fuzz/FuzzInput.h"

using namespace plotwise;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QStringList args = text.split(u'\n');
    ClassifyCommandLine(args);
    try {
        ParseGraphCall(args);
    } catch (const ConversionError&) {
    }
    try {
        ParseLiveGraphCall(args);
    } catch (const ConversionError&) {
    }
    return 0;
}
