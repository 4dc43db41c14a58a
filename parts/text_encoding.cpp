/*
 * Converts text between UTF-8 and Windows-1252 or UTF-16 in either byte order, and tells an
 * input's encoding from its byte-order mark or its zero bytes. Utf8Decoder is the byte-at-a-time
 * state machine that Utf8Validator and TextEncoder both drive. TextDecoder and TextEncoder keep
 * partial state between calls, so a piece may end inside a character. TextDecoder needs finish()
 * after its last piece to turn a leftover half into U+FFFD.
 */
#include "text_encoding.h"

#include <algorithm>
#include <array>

namespace velmora::parts {
namespace {

// The characters of bytes 0x80 to 0x9F; 0xA0 to 0xFF are U+00A0 to U+00FF. The
// five bytes Windows-1252 leaves undefined stand for the control characters of
// the same number, so nothing is lost on the way to UTF-8 and back.
constexpr std::array<char16_t, 32> kWindows1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

constexpr char32_t kReplacementCharacter = 0xFFFD;

// Below 0x80 and from 0xA0 to 0xFF the code point is its own byte. Otherwise a table index i gives
// byte 0x80 + i, so U+20AC at index 0 becomes 0x80, and anything else becomes '?'.
char windows1252Byte(char32_t codePoint) {
  if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF)) {
    return static_cast<char>(codePoint);
  }
  for (std::size_t i = 0; i < kWindows1252High.size(); ++i) {
    if (kWindows1252High[i] == codePoint) return static_cast<char>(0x80 + i);
  }
  return '?';
}

void appendUtf16Unit(std::string& bytes, char16_t unit, bool bigEndian) {
  const auto high = static_cast<char>(unit >> 8);
  const auto low = static_cast<char>(unit & 0xFF);
  bytes.push_back(bigEndian ? high : low);
  bytes.push_back(bigEndian ? low : high);
}

// Whether none of the bytes is above 0x7F.
bool allAscii(const char* bytes, std::size_t count) {
  // ORing every byte keeps any high bit that was set, so a single test at the end answers for the
  // whole range.
  unsigned char seen = 0;
  for (std::size_t i = 0; i < count; ++i) seen |= static_cast<unsigned char>(bytes[i]);
  return seen < 0x80;
}

// The length of the ASCII run a text starts with.
std::size_t asciiPrefix(std::string_view text) {
  const auto* const end = std::find_if(
      text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
  return static_cast<std::size_t>(end - text.begin());
}

}  // namespace

std::string_view byteOrderMark(TextEncoding encoding) {
  switch (encoding) {
    case TextEncoding::Utf8:
      return "\xEF\xBB\xBF";
    case TextEncoding::Utf16Le:
      return "\xFF\xFE";
    case TextEncoding::Utf16Be:
      return "\xFE\xFF";
    case TextEncoding::Windows1252:
      break;
  }
  return {};
}

std::optional<TextEncoding> encodingOfByteOrderMark(std::string_view start) {
  // None of the three marks is a prefix of another, so the search order cannot change the answer;
  // an empty start matches none.
  constexpr std::array kMarked = {TextEncoding::Utf8, TextEncoding::Utf16Le, TextEncoding::Utf16Be};
  const auto* const found = std::find_if(
      kMarked.begin(), kMarked.end(),
      [start](TextEncoding encoding) { return start.starts_with(byteOrderMark(encoding)); });
  if (found == kMarked.end()) return std::nullopt;
  return *found;
}

std::optional<TextEncoding> utf16ByItsZeros(std::string_view start) {
  std::array<std::size_t, 2> zeros{};  // at even offsets, at odd ones
  for (std::size_t i = 0; i < start.size(); ++i) {
    if (start[i] == '\0') ++zeros[i % 2];
  }
  // For 10 bytes, 5 characters, with zeros only at odd offsets 1, 3 and 5, onlyAt(1) holds since 2
  // * 3 >= 5. That gives little-endian, where an ASCII unit's zero byte comes second.
  const std::size_t characters = start.size() / 2;
  const auto onlyAt = [&](std::size_t high) {
    return zeros[1 - high] == 0 && zeros[high] > 0 && 2 * zeros[high] >= characters;
  };
  if (onlyAt(1)) return TextEncoding::Utf16Le;
  if (onlyAt(0)) return TextEncoding::Utf16Be;
  return std::nullopt;
}

Utf8Decoder::Step Utf8Decoder::take(unsigned char byte) {
  // Each continuation byte shifts in six more bits. When the last one arrives, the value is
  // checked against the shortest form its lead byte allows, against U+10FFFF and against the
  // surrogate range.
  if (pending_ > 0) {
    if ((byte & 0xC0) != 0x80) return Step::Invalid;
    codePoint_ = (codePoint_ << 6) | (byte & 0x3FU);
    if (--pending_ > 0) return Step::Pending;
    // C0 80 assembles 0 under a minimum of 0x80, so this overlong form is invalid; E2 82 AC
    // assembles 0x20AC, which is at least 0x800, so it is accepted.
    const bool valid = codePoint_ >= minimum_ && codePoint_ <= 0x10FFFF &&
                       !(codePoint_ >= 0xD800 && codePoint_ <= 0xDFFF);
    return valid ? Step::CodePoint : Step::Invalid;
  }
  if (byte < 0x80) {
    codePoint_ = byte;
    return Step::CodePoint;
  }
  // Lead bytes 110xxxxx, 1110xxxx and 11110xxx keep 5, 4 or 3 bits and owe 1, 2 or 3 continuation
  // bytes. A stray continuation byte, or 0xF8 and above, is invalid at once.
  if ((byte & 0xE0) == 0xC0) {
    pending_ = 1, codePoint_ = byte & 0x1FU, minimum_ = 0x80;
  } else if ((byte & 0xF0) == 0xE0) {
    pending_ = 2, codePoint_ = byte & 0x0FU, minimum_ = 0x800;
  } else if ((byte & 0xF8) == 0xF0) {
    pending_ = 3, codePoint_ = byte & 0x07U, minimum_ = 0x10000;
  } else {
    return Step::Invalid;
  }
  return Step::Pending;
}

void Utf8Validator::feed(std::string_view bytes) {
  constexpr std::size_t kChunk = 64;
  std::size_t i = 0;
  while (i < bytes.size() && valid_) {
    // ASCII is skipped a chunk at a time between sequences.
    if (decoder_.between() && bytes.size() - i >= kChunk && allAscii(bytes.data() + i, kChunk)) {
      i += kChunk;
      continue;
    }
    valid_ = decoder_.take(static_cast<unsigned char>(bytes[i++])) != Utf8Decoder::Step::Invalid;
  }
}

// The length is picked by range; for example U+00E9 becomes 0xC3 (0xC0 | 3) followed by 0xA9 (0x80
// | 0x29).
void appendUtf8(std::string& out, char32_t codePoint) {
  if (codePoint < 0x80) {
    out.push_back(static_cast<char>(codePoint));
  } else if (codePoint < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
    out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
  } else if (codePoint < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
    out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (codePoint >> 18)));
    out.push_back(static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
  }
}

void TextDecoder::decode(std::string_view bytes, std::string& utf8) {
  if (encoding_ == TextEncoding::Utf8) {
    utf8.append(bytes);
    return;
  }
  if (encoding_ == TextEncoding::Windows1252) {
    while (!bytes.empty()) {
      // ASCII is the same in both: it goes across a run at a time.
      const std::size_t ascii = asciiPrefix(bytes);
      utf8.append(bytes.substr(0, ascii));
      bytes.remove_prefix(ascii);
      if (bytes.empty()) break;
      const auto byte = static_cast<unsigned char>(bytes.front());
      // Bytes 0x80 to 0x9F are looked up in the table, so 0x80 gives U+20AC; bytes from 0xA0 up
      // map to the code point of the same number.
      appendUtf8(utf8, byte < 0xA0 ? kWindows1252High[byte - 0x80U] : byte);
      bytes.remove_prefix(1);
    }
    return;
  }
  const bool bigEndian = encoding_ == TextEncoding::Utf16Be;
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    // The first byte of a pair waits in oddByte_ across pieces. For the pair 0x00 0x41, big-endian
    // gives U+0041 and little-endian gives U+4100.
    if (!oddByte_) {
      oddByte_ = byte;
      continue;
    }
    const auto first = static_cast<char16_t>(*oddByte_);
    oddByte_.reset();
    takeUnit(bigEndian ? static_cast<char16_t>((first << 8) | byte)
                       : static_cast<char16_t>(first | (byte << 8)),
             utf8);
  }
}

void TextDecoder::takeUnit(char16_t unit, std::string& utf8) {
  const bool high = unit >= 0xD800 && unit <= 0xDBFF;
  const bool low = unit >= 0xDC00 && unit <= 0xDFFF;
  // A pending high surrogate pairs with a following low one. Otherwise it becomes U+FFFD, and the
  // new unit is then taken on its own.
  if (highSurrogate_) {
    const char16_t first = *highSurrogate_;
    highSurrogate_.reset();
    if (low) {
      // Each half carries ten bits of the code point's offset from U+10000.
      appendUtf8(utf8, 0x10000 + ((char32_t{first} & 0x3FFU) << 10) + (unit & 0x3FFU));
      return;
    }
    appendUtf8(utf8, kReplacementCharacter);
  }
  if (high) {
    highSurrogate_ = unit;
  } else {
    appendUtf8(utf8, low ? kReplacementCharacter : char32_t{unit});
  }
}

void TextDecoder::finish(std::string& utf8) {
  // One U+FFFD stands for whatever is left over, and the state is cleared for a new text.
  if (oddByte_ || highSurrogate_) appendUtf8(utf8, kReplacementCharacter);
  oddByte_.reset();
  highSurrogate_.reset();
}

void TextEncoder::put(char32_t codePoint, std::string& bytes) const {
  switch (encoding_) {
    case TextEncoding::Utf8:
      appendUtf8(bytes, codePoint);
      return;
    case TextEncoding::Windows1252:
      bytes.push_back(windows1252Byte(codePoint));
      return;
    case TextEncoding::Utf16Le:
    case TextEncoding::Utf16Be:
      break;
  }
  const bool bigEndian = encoding_ == TextEncoding::Utf16Be;
  // From U+10000 a surrogate pair is written: U+1F600 has offset 0xF600, which gives 0xD800 + 0x3D
  // and 0xDC00 + 0x200.
  if (codePoint < 0x10000) {
    appendUtf16Unit(bytes, static_cast<char16_t>(codePoint), bigEndian);
  } else {
    const char32_t offset = codePoint - 0x10000;
    appendUtf16Unit(bytes, static_cast<char16_t>(0xD800 + (offset >> 10)), bigEndian);
    appendUtf16Unit(bytes, static_cast<char16_t>(0xDC00 + (offset & 0x3FF)), bigEndian);
  }
}

void TextEncoder::encode(std::string_view utf8, std::string& bytes) {
  if (encoding_ == TextEncoding::Utf8) {
    bytes.append(utf8);
    return;
  }
  while (!utf8.empty()) {
    // ASCII is copied as a run only into Windows-1252, where its bytes are the same, and only
    // while no sequence is open.
    if (decoder_.between() && encoding_ == TextEncoding::Windows1252) {
      const std::size_t ascii = asciiPrefix(utf8);
      bytes.append(utf8.substr(0, ascii));
      utf8.remove_prefix(ascii);
      if (utf8.empty()) break;
    }
    const auto byte = static_cast<unsigned char>(utf8.front());
    utf8.remove_prefix(1);
    // A byte that arrives before an open sequence ends first writes U+FFFD for that sequence. It
    // is then decoded on its own by a fresh decoder.
    if (decoder_.cutShortBy(byte)) {
      put(kReplacementCharacter, bytes);
      decoder_ = Utf8Decoder();
    }
    switch (decoder_.take(byte)) {
      case Utf8Decoder::Step::Pending:
        break;
      case Utf8Decoder::Step::CodePoint:
        put(decoder_.codePoint(), bytes);
        break;
      case Utf8Decoder::Step::Invalid:
        put(kReplacementCharacter, bytes);
        decoder_ = Utf8Decoder();
        break;
    }
  }
}

std::string toUtf8(std::string_view text, TextEncoding encoding) {
  TextDecoder decoder(encoding);
  std::string utf8;
  decoder.decode(text, utf8);
  decoder.finish(utf8);
  return utf8;
}

std::string fromUtf8(std::string_view utf8, TextEncoding encoding) {
  TextEncoder encoder(encoding);
  std::string bytes;
  encoder.encode(utf8, bytes);
  return bytes;
}

}  // namespace velmora::parts
