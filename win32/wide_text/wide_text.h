#pragma once

#include <string>
#include <string_view>

namespace velmora::win32 {

// The core and the window description speak UTF-8; Windows speaks UTF-16.
std::wstring toWide(std::string_view utf8);
std::string toUtf8(std::wstring_view wide);

}  // namespace velmora::win32
