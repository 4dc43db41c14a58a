#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace velmora::parts {

// The encodings spreadsheets save text in: UTF-8, Windows-1252 from the older
// programs, and UTF-16 ("Unicode text"), with a byte-order mark or, from
// Gnumeric, without one.
enum class TextEncoding { Utf8, Windows1252, Utf16Le, Utf16Be };

// The byte-order mark of an encoding, as its bytes (none for Windows-1252).
std::string_view byteOrderMark(TextEncoding encoding);

// The encoding a text's byte-order mark announces, if it starts with one.
std::optional<TextEncoding> encodingOfByteOrderMark(std::string_view start);

// The encoding of a UTF-16 text without a byte-order mark, found by its zero
// bytes: half its characters at least are ASCII, whose high byte is zero, and no
// low byte is zero. None for a text that is not so, and for one with no zero byte.
std::optional<TextEncoding> utf16ByItsZeros(std::string_view start);

// The one UTF-8 decoder: takes bytes one at a time, a sequence being allowed to
// straddle two pieces of a text. Overlong forms, surrogates and code points
// beyond U+10FFFF are invalid.
class Utf8Decoder {
 public:
  enum class Step { Pending, CodePoint, Invalid };
  Step take(unsigned char byte);
  // The code point completed by the last take() that answered CodePoint.
  char32_t codePoint() const noexcept { return codePoint_; }
  // Whether no sequence is left open.
  bool between() const noexcept { return pending_ == 0; }
  // Whether `byte` would end the open sequence before its last byte: the
  // sequence is then invalid, and the byte is one of its own.
  bool cutShortBy(unsigned char byte) const noexcept {
    return pending_ > 0 && (byte & 0xC0) != 0x80;
  }

 private:
  int pending_ = 0;         // continuation bytes still owed
  char32_t codePoint_ = 0;  // the code point being assembled
  char32_t minimum_ = 0;    // the smallest code point its length may encode
};

// Calls `visit` with each code point of a UTF-8 text; an invalid byte or a
// sequence cut short stands for U+FFFD.
template <typename Visit>
void forEachCodePoint(std::string_view utf8, Visit&& visit) {
  Utf8Decoder decoder;
  for (const char c : utf8) {
    const auto byte = static_cast<unsigned char>(c);
    if (decoder.cutShortBy(byte)) {
      visit(char32_t{0xFFFD});
      decoder = Utf8Decoder();
    }
    switch (decoder.take(byte)) {
      case Utf8Decoder::Step::Pending:
        break;
      case Utf8Decoder::Step::CodePoint:
        visit(decoder.codePoint());
        break;
      case Utf8Decoder::Step::Invalid:
        visit(char32_t{0xFFFD});
        decoder = Utf8Decoder();
        break;
    }
  }
  if (!decoder.between()) visit(char32_t{0xFFFD});
}

// Tells whether bytes fed in pieces are valid UTF-8.
class Utf8Validator {
 public:
  void feed(std::string_view bytes);
  // Whether everything fed so far is valid.
  bool validSoFar() const noexcept { return valid_; }
  // The same, no sequence being left open.
  bool validAtEnd() const noexcept { return valid_ && decoder_.between(); }

 private:
  Utf8Decoder decoder_;
  bool valid_ = true;
};

void appendUtf8(std::string& out, char32_t codePoint);

// Turns a text in an encoding into UTF-8, in pieces that may cut a character.
class TextDecoder {
 public:
  explicit TextDecoder(TextEncoding encoding) : encoding_(encoding) {}
  void decode(std::string_view bytes, std::string& utf8);
  // At the end of the text: what is left of a cut character becomes U+FFFD.
  void finish(std::string& utf8);

 private:
  void takeUnit(char16_t unit, std::string& utf8);

  TextEncoding encoding_;
  std::optional<unsigned char> oddByte_;   // the first half of a UTF-16 unit
  std::optional<char16_t> highSurrogate_;  // the first half of a UTF-16 pair
};

// Turns UTF-8 into a text in an encoding, in pieces that may cut a character. A
// character Windows-1252 cannot hold becomes "?".
class TextEncoder {
 public:
  explicit TextEncoder(TextEncoding encoding) : encoding_(encoding) {}
  void encode(std::string_view utf8, std::string& bytes);

 private:
  void put(char32_t codePoint, std::string& bytes) const;

  TextEncoding encoding_;
  Utf8Decoder decoder_;
};

// Whole texts, for the tests and for short texts.
std::string toUtf8(std::string_view text, TextEncoding encoding);
std::string fromUtf8(std::string_view utf8, TextEncoding encoding);

}  // namespace velmora::parts
