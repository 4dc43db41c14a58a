#pragma once

#include <string>
#include <string_view>

namespace velmora::web {

// The text as it may stand in an HTML element or a quoted attribute value.
std::string escapedHtml(std::string_view text);

}  // namespace velmora::web
