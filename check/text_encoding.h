#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace velmora::check {

// The two encodings spreadsheets save CSV in: UTF-8, and Windows-1252 from the
// older programs.
enum class TextEncoding { Utf8, Windows1252 };

// The UTF-8 byte-order mark some spreadsheets put first in a file.
inline constexpr std::string_view Utf8ByteOrderMark = "\xEF\xBB\xBF";

// Tells whether bytes fed in pieces are valid UTF-8, a sequence being allowed to
// straddle two pieces. Overlong forms, surrogates and code points beyond U+10FFFF
// are not valid.
class Utf8Validator {
 public:
  void feed(std::string_view bytes);
  // Whether everything fed so far is valid and no sequence is left open.
  bool validSoFar() const noexcept { return valid_; }
  bool validAtEnd() const noexcept { return valid_ && pending_ == 0; }

 private:
  bool valid_ = true;
  int pending_ = 0;             // continuation bytes still owed
  std::uint32_t codePoint_ = 0;  // the code point being assembled
  std::uint32_t minimum_ = 0;    // the smallest code point its length may encode
};

// Windows-1252 text as UTF-8. The five bytes Windows-1252 leaves undefined stand
// for the control characters of the same number, so nothing is lost.
std::string windows1252ToUtf8(std::string_view text);

// UTF-8 text as Windows-1252; a character it cannot hold becomes "?".
std::string utf8ToWindows1252(std::string_view text);

// Text in the given encoding as UTF-8, and back.
std::string toUtf8(std::string_view text, TextEncoding encoding);
std::string fromUtf8(std::string_view utf8, TextEncoding encoding);

}  // namespace velmora::check
