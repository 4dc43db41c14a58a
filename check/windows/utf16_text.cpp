/*
 * Converts between UTF-8 and Windows wide strings through the parts core's UTF-16 LE byte text,
 * copying those bytes straight into or out of wchar_t storage, whose layout the assertion pins
 * down.
 */
#include "utf16_text.h"

#include <bit>
#include <cstring>

#include "text_encoding.h"

namespace velmora::check {

static_assert(std::endian::native == std::endian::little && sizeof(wchar_t) == sizeof(char16_t),
              "Windows' wchar_t is UTF-16 LE");

std::wstring wideOfUtf16(std::string_view utf16Bytes) {
  // Only whole code units are copied: five bytes give two units, and the odd byte is dropped.
  std::wstring wide(utf16Bytes.size() / sizeof(wchar_t), L'\0');
  std::memcpy(wide.data(), utf16Bytes.data(), wide.size() * sizeof(wchar_t));
  return wide;
}

std::wstring toWide(std::string_view utf8) {
  return wideOfUtf16(parts::fromUtf8(utf8, parts::TextEncoding::Utf16Le));
}

std::string toUtf8(std::wstring_view wide) {
  std::string bytes(wide.size() * sizeof(wchar_t), '\0');
  std::memcpy(bytes.data(), wide.data(), bytes.size());
  return parts::toUtf8(bytes, parts::TextEncoding::Utf16Le);
}

}  // namespace velmora::check
