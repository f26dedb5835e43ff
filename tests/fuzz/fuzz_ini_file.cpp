// The settings store on any file: reading never crashes, and a save keeps every value that
// could be read before it (and adds the new one).
#include "base/IniFile.h"
#include "tests/fuzz/FuzzInput.h"

#include <vector>

using namespace plotwise;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString path = fuzz::ScratchFile("ini", fuzz::View(data, size));
    struct Entry {
        QString section, key;
        std::optional<QString> value;
    };
    std::vector<Entry> before;
    {
        IniFile ini(path);
        for (const QString& section : ini.sections()) {
            for (const QString& key : ini.readSection(section))
                before.push_back({section, key, ini.value(section, key)});
        }
        if (!ini.writeString(QStringLiteral("Fuzz"), QStringLiteral("added"),
                             QStringLiteral("1,5")))
            return 0;  // a file that cannot be written back is left as it is
        if (ini.readString(QStringLiteral("Fuzz"), QStringLiteral("added"), {}) != u"1,5") {
            fuzz::Fail("a written value does not read back");
        }
    }
    IniFile after(path);
    for (const Entry& e : before) {
        if (e.section.compare(u"Fuzz", Qt::CaseInsensitive) == 0 &&
            e.key.compare(u"added", Qt::CaseInsensitive) == 0) {
            continue;
        }
        if (after.value(e.section, e.key) != e.value) fuzz::Fail("a save changed another value");
    }
    if (after.readString(QStringLiteral("Fuzz"), QStringLiteral("added"), {}) != u"1,5") {
        fuzz::Fail("the saved value is not in the file");
    }
    return 0;
}
