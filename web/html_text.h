#pragma once

#include <string>
#include <string_view>

namespace velmora::web {

// The text as it may stand in an HTML element or a quoted attribute value.
std::string escapedHtml(std::string_view text);

// A page written in ASCII alone, its other characters escaped, means the same
// and is read by Chromium as one-byte text, decoded faster (docs/performance.md).
// Each takes UTF-8 and writes every character past ASCII as an escape:
// in markup (text and attribute values), a character reference;
std::string asciiMarkup(std::string_view utf8);
// in a script, a \u escape, which means the same character in a string, a
// template or a regular expression (in a comment it is only text);
std::string asciiScript(std::string_view utf8);
// in a style sheet, a \ and six hexadecimal digits, which need no space after.
std::string asciiStyle(std::string_view utf8);

}  // namespace velmora::web
