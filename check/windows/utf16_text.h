#pragma once

#include <string>
#include <string_view>

namespace velmora::check {

// Windows' wide strings are UTF-16 LE, which the parts core reads and writes for
// files: arguments and console text are converted by the same rules.
std::wstring wideOfUtf16(std::string_view utf16Bytes);
std::wstring toWide(std::string_view utf8);
std::string toUtf8(std::wstring_view wide);

}  // namespace velmora::check
