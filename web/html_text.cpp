/*
 * Turns UTF-8 text into ASCII-only text for three places in a page. inAscii walks the code points,
 * keeps those below 0x80 and hands every other one to the escape writer for markup, script or
 * style. escapedHtml is separate: it replaces only the four characters that would end an element
 * or a double-quoted attribute, and leaves everything else, non-ASCII included, unchanged.
 */
#include "html_text.h"

#include <fmt/format.h>

#include <iterator>

#include "text_encoding.h"

namespace velmora::web {
namespace {

// The text with its ASCII kept and every other character written by `escape`.
template <typename Escape>
std::string inAscii(std::string_view utf8, Escape&& escape) {
  std::string ascii;
  ascii.reserve(utf8.size());
  parts::forEachCodePoint(utf8, [&](char32_t c) {
    if (c < 0x80) {
      ascii += static_cast<char>(c);
    } else {
      escape(std::back_inserter(ascii), static_cast<unsigned>(c));
    }
  });
  return ascii;
}

}  // namespace

std::string escapedHtml(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '&':
        escaped += "&amp;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      case '"':
        escaped += "&quot;";
        break;
      default:
        escaped += c;
    }
  }
  return escaped;
}

std::string asciiMarkup(std::string_view utf8) {
  return inAscii(utf8, [](auto out, unsigned c) { fmt::format_to(out, "&#x{:X};", c); });
}

std::string asciiScript(std::string_view utf8) {
  return inAscii(utf8, [](auto out, unsigned c) {
    if (c <= 0xFFFF) {
      fmt::format_to(out, "\\u{:04X}", c);
      return;
    }
    // Past the first plane, as its UTF-16 surrogate pair.
    const unsigned offset = c - 0x10000;
    fmt::format_to(out, "\\u{:04X}\\u{:04X}", 0xD800 + (offset >> 10), 0xDC00 + (offset & 0x3FF));
  });
}

std::string asciiStyle(std::string_view utf8) {
  // Always six digits, the longest form of a CSS escape, so a hex digit or space that follows
  // cannot be read as part of it.
  return inAscii(utf8, [](auto out, unsigned c) { fmt::format_to(out, "\\{:06X}", c); });
}

}  // namespace velmora::web
