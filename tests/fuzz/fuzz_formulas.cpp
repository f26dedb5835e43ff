// Formula texts typed into a cell: parsing never crashes and refuses only by its two
// exceptions.
#include "base/ConversionError.h"
#include "calc/FormulaParser.h"
#include "tests/fuzz/FuzzInput.h"

using namespace plotwise;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    IsFormulaText(text);
    for (int table : {1, 2}) {
        ClassifyFormula(text, table);
        try {
            ParseFormula(text, table);
        } catch (const RefusedFormula&) {
        } catch (const ConversionError&) {
        }
    }
    return 0;
}
