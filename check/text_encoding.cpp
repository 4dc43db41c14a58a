/*
 * Converts text between Windows-1252 and UTF-8 and checks UTF-8 that arrives in pieces.
 * windows1252ToUtf8 maps each byte through the 0x80-0x9F table or as its own code point.
 * utf8ToWindows1252 assembles each code point and maps it back through windows1252Byte.
 * Utf8Validator keeps its state in members between feed() calls, so a multi-byte sequence may span
 * two calls. toUtf8 and fromUtf8 only choose between a plain copy and these conversions.
 */
#include "text_encoding.h"

#include <array>
#include <cstddef>

namespace velmora::check {
namespace {

// The characters of bytes 0x80 to 0x9F; 0xA0 to 0xFF are U+00A0 to U+00FF.
constexpr std::array<std::uint16_t, 32> windows1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Writes only one- to three-byte forms. Its only caller passes a single byte or a table entry,
// both at most U+FFFF.
void appendUtf8(std::string& out, std::uint32_t codePoint) {
  if (codePoint < 0x80) {
    out.push_back(static_cast<char>(codePoint));
  } else if (codePoint < 0x800) {
    // For example, U+00E9 becomes 0xC3 0xA9.
    out.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
    out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
  } else {
    // For example, U+20AC becomes 0xE2 0x82 0xAC.
    out.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
    out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
  }
}

char windows1252Byte(std::uint32_t codePoint) {
  // These two ranges encode as the same byte value. Anything else is looked up in the 32-entry
  // table, where index i stands for byte 0x80 + i.
  if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF)) {
    return static_cast<char>(codePoint);
  }
  for (std::size_t i = 0; i < windows1252High.size(); ++i) {
    if (windows1252High[i] == codePoint) return static_cast<char>(0x80 + i);
  }
  // A code point found in neither range nor table.
  return '?';
}

// Whether none of the bytes is above 0x7F. Without an early exit the loop is one
// the compiler vectorises, which matters: the whole input passes here first.
bool allAscii(const char* bytes, std::size_t count) {
  // ORing every byte sets the high bit of seen if any byte is 0x80 or above.
  unsigned char seen = 0;
  for (std::size_t i = 0; i < count; ++i) seen |= static_cast<unsigned char>(bytes[i]);
  return seen < 0x80;
}

}  // namespace

void Utf8Validator::feed(std::string_view bytes) {
  constexpr std::size_t chunk = 64;
  std::size_t i = 0;
  while (i < bytes.size()) {
    // Once invalid, the state never recovers and later bytes are ignored.
    if (!valid_) return;
    // Most of a parts list is ASCII: skip it a chunk at a time between sequences.
    if (pending_ == 0 && bytes.size() - i >= chunk && allAscii(bytes.data() + i, chunk)) {
      // The fast path runs only between sequences and only on a full 64-byte chunk; shorter tails
      // go byte by byte.
      i += chunk;
      continue;
    }
    const auto byte = static_cast<unsigned char>(bytes[i++]);
    if (pending_ > 0) {
      // A continuation byte must have the form 10xxxxxx.
      if ((byte & 0xC0) != 0x80) {
        valid_ = false;
        return;
      }
      // Each continuation byte adds its low six bits to the code point.
      codePoint_ = (codePoint_ << 6) | (byte & 0x3FU);
      if (--pending_ == 0) {
        // Checked once the last byte arrives. C0 80 assembles 0, below the minimum of 0x80, so
        // this overlong form is rejected; so are surrogates and anything above U+10FFFF.
        valid_ = codePoint_ >= minimum_ && codePoint_ <= 0x10FFFF &&
                 !(codePoint_ >= 0xD800 && codePoint_ <= 0xDFFF);
      }
    } else if (byte < 0x80) {
      continue;
    } else if ((byte & 0xE0) == 0xC0) {
      // A lead byte sets how many continuation bytes follow, its payload bits, and the smallest
      // code point its length may encode.
      pending_ = 1, codePoint_ = byte & 0x1FU, minimum_ = 0x80;
    } else if ((byte & 0xF0) == 0xE0) {
      pending_ = 2, codePoint_ = byte & 0x0FU, minimum_ = 0x800;
    } else if ((byte & 0xF8) == 0xF0) {
      pending_ = 3, codePoint_ = byte & 0x07U, minimum_ = 0x10000;
    } else {
      // A stray continuation byte (0x80-0xBF) as lead, or a byte from 0xF8 upward.
      valid_ = false;
    }
  }
}

std::string windows1252ToUtf8(std::string_view text) {
  std::string out;
  // Each input byte yields at least one output byte, so this reserve is a lower bound.
  out.reserve(text.size());
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    // Only 0x80-0x9F differ from Latin-1; every other byte is its own code point.
    if (byte >= 0x80 && byte < 0xA0) {
      appendUtf8(out, windows1252High[byte - 0x80U]);
    } else {
      appendUtf8(out, byte);
    }
  }
  return out;
}

std::string utf8ToWindows1252(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The length is taken from the lead byte alone: below 0x80 is 1, below 0xE0 is 2, below 0xF0
    // is 3, otherwise 4.
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    std::uint32_t codePoint = length == 1 ? lead
                              : length == 2 ? (lead & 0x1FU)
                              : length == 3 ? (lead & 0x0FU)
                                            : (lead & 0x07U);
    // A sequence cut short by the end of the text is built from the bytes present; advancing by
    // the full length then ends the loop.
    for (std::size_t k = 1; k < length && i + k < text.size(); ++k) {
      codePoint = (codePoint << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3FU);
    }
    // U+20AC becomes byte 0x80, while a character outside Windows-1252 becomes '?'.
    out.push_back(windows1252Byte(codePoint));
    i += length;
  }
  return out;
}

std::string toUtf8(std::string_view text, TextEncoding encoding) {
  // Text already in UTF-8 is copied unchanged.
  return encoding == TextEncoding::Utf8 ? std::string(text) : windows1252ToUtf8(text);
}

std::string fromUtf8(std::string_view utf8, TextEncoding encoding) {
  return encoding == TextEncoding::Utf8 ? std::string(utf8) : utf8ToWindows1252(utf8);
}

}  // namespace velmora::check
