/*
 * Checks the UTF-8 validator, which can be fed in pieces and answers either for what it has seen
 * so far or for a finished input. Also checks the conversions between Windows-1252 and UTF-8 in
 * both directions.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text_encoding.h"

namespace velmora::check {
namespace {

// A byte string and whether it is well-formed UTF-8.
struct Utf8Case {
  std::string bytes;
  bool valid;
};

const Utf8Case utf8Cases[] = {
    {"plain ASCII", true},
    {"Tj=149\xC2\xB0" "C p\xC3\xA2te \xE2\x82\xAC \xF0\x9F\x94\xA5", true},
    {"R\xE9" "f\xE9rence", false},       // Windows-1252 "é"
    {"\xC0\xAF", false},                  // overlong "/"
    {"\xED\xA0\x80", false},              // a surrogate
    {"\xF4\x90\x80\x80", false},          // beyond U+10FFFF
    {"\x80", false},                      // a continuation byte alone
    {"ends open \xC3", false},            // a sequence cut at the end
    {"\xFF\xFE", false},
};

TEST(Utf8Validator, TellsValidFromInvalid) {
  for (const Utf8Case& c : utf8Cases) {
    Utf8Validator whole;
    whole.feed(c.bytes);
    EXPECT_EQ(whole.validAtEnd(), c.valid) << c.bytes;
    // Fed one byte at a time, sequences straddle the pieces: same answer.
    Utf8Validator pieces;
    // Each piece is a single byte, so every multi-byte sequence is split across feeds.
    for (const char byte : c.bytes) pieces.feed(std::string(1, byte));
    EXPECT_EQ(pieces.validAtEnd(), c.valid) << c.bytes;
  }
}

// validSoFar tolerates a sequence still waiting for its continuation bytes; validAtEnd does not,
// until a later piece completes it.
TEST(Utf8Validator, AcceptsASequenceCutAtTheEndOfAPieceSoFar) {
  Utf8Validator validator;
  validator.feed("Tj \xC2");
  EXPECT_TRUE(validator.validSoFar());
  EXPECT_FALSE(validator.validAtEnd());
  validator.feed("\xB0" "C");
  EXPECT_TRUE(validator.validAtEnd());
}

TEST(Windows1252, EveryByteGoesToUtf8AndBack) {
  std::string all;
  // All 256 byte values, so the round trip must hold even for the bytes Windows-1252 leaves
  // undefined.
  for (int byte = 0; byte < 256; ++byte) all.push_back(static_cast<char>(byte));
  const std::string utf8 = windows1252ToUtf8(all);
  Utf8Validator validator;
  validator.feed(utf8);
  EXPECT_TRUE(validator.validAtEnd());
  EXPECT_EQ(utf8ToWindows1252(utf8), all);
}

TEST(Windows1252, WritesTheProgramsCharacters) {
  EXPECT_EQ(utf8ToWindows1252("Tj (\xC2\xB0" "C)"), "Tj (\xB0" "C)");
  EXPECT_EQ(utf8ToWindows1252("p\xC3\xA2te \xC2\xAB \xC2\xBB D\xC3\xA9"), "p\xE2te \xAB \xBB D\xE9");
  EXPECT_EQ(utf8ToWindows1252("\xE2\x82\xAC \xC5\x93"), "\x80 \x9C");  // € œ
  // Each character outside Windows-1252 becomes one '?', whatever its UTF-8 length.
  EXPECT_EQ(utf8ToWindows1252("\xE2\x86\x92 \xF0\x9F\x94\xA5"), "? ?");  // not in Windows-1252
  EXPECT_EQ(windows1252ToUtf8("\xB0\x80\x92"), "\xC2\xB0\xE2\x82\xAC\xE2\x80\x99");
}

}  // namespace
}  // namespace velmora::check
