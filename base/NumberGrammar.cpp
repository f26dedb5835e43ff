/*
 * Out-of-line ParseNumber forms: comma-only grammar, "." never counts as separator.
 */
#include "base/NumberGrammar.h"

namespace plotwise {

bool ParseNumber(std::string_view text, double& value) {
    return number_grammar::ParseNumberText(text, false, value);
}
bool ParseNumber(QStringView text, double& value) {
    return number_grammar::ParseNumberText(View16(text), false, value);
}

}  // namespace plotwise
