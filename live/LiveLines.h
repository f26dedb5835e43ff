#pragma once

#include "data/SplitRules.h"

#include <string_view>

// How a line of a live source is cut: the separator is chosen per line, and a field ends at the
// first character of the separator (what follows it starts the next field).
namespace plotwise {

// The manual separator's bytes when its switch is on; otherwise the first of a tab, ";" and two
// spaces found in the line; two spaces when none is.
std::string_view LiveSeparator(std::string_view line, const SplitSettings& settings);

// The text before each separator is the next field; the line is cut up to and with the
// separator's first character, and what is left after the last separator is the last field.
// "1  2" gives "1" and " 2"; "1   2" gives "1", "" and " 2" (numbers may have blanks around
// them). At most kMaxFields fields.
void SplitLiveLine(std::string_view line, std::string_view separator, Fields8& out);

}  // namespace plotwise
