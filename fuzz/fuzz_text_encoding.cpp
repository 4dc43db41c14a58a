// Texts cross velmora-check's encodings in pieces, as its streams hand them
// over: decoding bytes or encoding UTF-8 cut anywhere gives what decoding or
// encoding them whole gives, and checking UTF-8 in two pieces tells what
// checking it whole tells. Windows-1252 goes to UTF-8 and back unchanged, and
// so does UTF-16 whose surrogates pair up, and UTF-8 through UTF-16.
//
// Input: a first byte whose low two bits choose the encoding (Windows-1252,
// UTF-16 LE, UTF-16 BE, UTF-8), then two bytes that place the cut, then the text.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_failure.h"
#include "text_encoding.h"

namespace velmora::fuzz {
namespace {

using parts::TextEncoding;

std::string decodedInTwo(std::string_view bytes, std::size_t cut, TextEncoding encoding) {
  parts::TextDecoder decoder(encoding);
  std::string utf8;
  decoder.decode(bytes.substr(0, cut), utf8);
  decoder.decode(bytes.substr(cut), utf8);
  decoder.finish(utf8);
  return utf8;
}

std::string encodedInTwo(std::string_view utf8, std::size_t cut, TextEncoding encoding) {
  parts::TextEncoder encoder(encoding);
  std::string bytes;
  encoder.encode(utf8.substr(0, cut), bytes);
  encoder.encode(utf8.substr(cut), bytes);
  return bytes;
}

bool validInTwo(std::string_view bytes, std::size_t cut) {
  parts::Utf8Validator validator;
  validator.feed(bytes.substr(0, cut));
  validator.feed(bytes.substr(cut));
  return validator.validAtEnd();
}

bool validWhole(std::string_view bytes) {
  parts::Utf8Validator validator;
  validator.feed(bytes);
  return validator.validAtEnd();
}

// Whether UTF-16 bytes are whole units whose surrogates pair up.
bool wellFormedUtf16(std::string_view bytes, bool bigEndian) {
  if (bytes.size() % 2 != 0) return false;
  bool highBefore = false;
  for (std::size_t i = 0; i < bytes.size(); i += 2) {
    const auto high = static_cast<unsigned char>(bytes[bigEndian ? i : i + 1]);
    const bool highSurrogate = high >= 0xD8 && high < 0xDC;
    const bool lowSurrogate = high >= 0xDC && high < 0xE0;
    if (lowSurrogate != highBefore) return false;
    highBefore = highSurrogate;
  }
  return !highBefore;
}

}  // namespace
}  // namespace velmora::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace velmora::fuzz;
  using velmora::parts::TextEncoding;
  if (size < 3) return 0;
  static constexpr std::array<TextEncoding, 4> encodings = {
      TextEncoding::Windows1252, TextEncoding::Utf16Le, TextEncoding::Utf16Be, TextEncoding::Utf8};
  const TextEncoding encoding = encodings[data[0] & 0x3U];
  const std::string_view text(reinterpret_cast<const char*>(data) + 3, size - 3);
  const std::size_t cut = static_cast<std::size_t>(data[1] | data[2] << 8) % (text.size() + 1);

  const std::string utf8 = velmora::parts::toUtf8(text, encoding);
  if (decodedInTwo(text, cut, encoding) != utf8) fail("decoding in two pieces differs", text);
  if (encoding != TextEncoding::Utf8 && !validWhole(utf8)) {
    fail("decoding gave text that is not UTF-8", text);
  }
  if (encodedInTwo(text, cut, encoding) != velmora::parts::fromUtf8(text, encoding)) {
    fail("encoding in two pieces differs", text);
  }
  if (validInTwo(text, cut) != validWhole(text)) fail("UTF-8 checked in two pieces differs", text);

  const bool lossless = encoding == TextEncoding::Windows1252 ||
                        (encoding == TextEncoding::Utf16Le && wellFormedUtf16(text, false)) ||
                        (encoding == TextEncoding::Utf16Be && wellFormedUtf16(text, true)) ||
                        (encoding == TextEncoding::Utf8 && validWhole(text));
  if (lossless && velmora::parts::fromUtf8(utf8, encoding) != text) {
    fail("the text did not come back from UTF-8 as it was", text);
  }
  if (encoding == TextEncoding::Utf8 && validWhole(text) &&
      velmora::parts::toUtf8(velmora::parts::fromUtf8(text, TextEncoding::Utf16Le),
                             TextEncoding::Utf16Le) != text) {
    fail("UTF-8 did not come back from UTF-16 as it was", text);
  }
  return 0;
}
