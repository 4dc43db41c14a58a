#pragma once

#include <optional>
#include <string_view>

#include "safety_margin.h"

namespace velmora::parts {

// What the texts a user gives for a check's choices mean, the same whether they
// come from velmora-check's options or from the page's panel.

// The separator a name stands for: ";", ",", or "tab" (also "tabulation" and a
// tab character); none for another name.
std::optional<char> separatorOfName(std::string_view name);

// The margin a text gives, read as a cell: a number of degrees, 0 or more, with
// a period or a comma; none for any other text.
std::optional<SafetyMargin> marginOfText(std::string_view text);

// The degrees a text gives, read as a cell (an ambient temperature, a margin);
// none for any other text, an empty one included.
std::optional<double> degreesOfText(std::string_view text);

}  // namespace velmora::parts
