#pragma once

#include <string>
#include <string_view>

namespace velmora::web {

// The bytes in base64 (RFC 4648, with padding), as a page's script decodes them
// with atob().
std::string base64Text(std::string_view bytes);

}  // namespace velmora::web
