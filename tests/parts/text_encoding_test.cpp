/*
 * Tests conversions between UTF-8 and the Windows-1252 and UTF-16 encodings, UTF-8 validation,
 * code-point decoding and byte-order-mark detection. The encoders, decoders and validator are fed
 * whole strings and also one byte at a time, so multi-byte sequences are cut across calls and must
 * give the same result. Results are checked by round trips and against hand-written byte strings.
 */
#include "text_encoding.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velmora::parts {
namespace {

// One validator input and whether the validator must accept it once the input has ended.
struct Utf8Case {
  std::string bytes;
  bool valid;
};

const Utf8Case kUtf8Cases[] = {
    {"plain ASCII", true},
    {"Tj=149\xC2\xB0"
     "C p\xC3\xA2te \xE2\x82\xAC \xF0\x9F\x94\xA5",
     true},
    {"R\xE9"
     "f\xE9rence",
     false},                      // Windows-1252 "é"
    {"\xE0\xA0\x80 \xF4\x8F\xBF\xBF \xF0\x9F\x98\x80", true},  // U+0800, U+10FFFF, U+1F600
    {"\xC0\xAF", false},          // overlong "/"
    {"\xE0\x83\xA9", false},      // overlong "é" in three bytes
    {"\xED\xA0\x80", false},      // a surrogate
    {"\xF4\x90\x80\x80", false},  // beyond U+10FFFF
    {"\x80", false},              // a continuation byte alone
    {"ends open \xC3", false},    // a sequence cut at the end
    {"\xFF\xFE", false},
};

TEST(Utf8Validator, TellsValidFromInvalid) {
  for (const Utf8Case& c : kUtf8Cases) {
    Utf8Validator whole;
    whole.feed(c.bytes);
    EXPECT_EQ(whole.validAtEnd(), c.valid) << c.bytes;
    // Fed one byte at a time, sequences straddle the pieces: same answer.
    Utf8Validator pieces;
    // Each piece is a single byte, so any multi-byte sequence is split across feed calls and its
    // state has to carry over between them.
    for (const char byte : c.bytes) pieces.feed(std::string(1, byte));
    EXPECT_EQ(pieces.validAtEnd(), c.valid) << c.bytes;
  }
}

TEST(Utf8Validator, AcceptsASequenceCutAtTheEndOfAPieceSoFar) {
  Utf8Validator validator;
  validator.feed("Tj \xC2");
  // A lead byte still waiting for its continuation counts as valid so far but not valid at the
  // end.
  EXPECT_TRUE(validator.validSoFar());
  EXPECT_FALSE(validator.validAtEnd());
  validator.feed(
      "\xB0"
      "C");
  EXPECT_TRUE(validator.validAtEnd());
}

TEST(Windows1252, EveryByteGoesToUtf8AndBack) {
  std::string all;
  // The counter is an int because a char counter could never reach 256 and the loop would not end.
  for (int byte = 0; byte < 256; ++byte) all.push_back(static_cast<char>(byte));
  const std::string utf8 = toUtf8(all, TextEncoding::Windows1252);
  Utf8Validator validator;
  validator.feed(utf8);
  EXPECT_TRUE(validator.validAtEnd());
  // Comparing with the input shows that all 256 bytes map to distinct UTF-8 and come back
  // unchanged.
  EXPECT_EQ(fromUtf8(utf8, TextEncoding::Windows1252), all);
}

TEST(Windows1252, WritesTheProgramsCharacters) {
  const auto to1252 = [](std::string_view utf8) {
    return fromUtf8(utf8, TextEncoding::Windows1252);
  };
  EXPECT_EQ(to1252("Tj (\xC2\xB0"
                   "C)"),
            "Tj (\xB0"
            "C)");
  EXPECT_EQ(to1252("p\xC3\xA2te \xC2\xAB \xC2\xBB D\xC3\xA9"), "p\xE2te \xAB \xBB D\xE9");
  EXPECT_EQ(to1252("\xE2\x82\xAC \xC5\x93"), "\x80 \x9C");    // € œ
  // Characters that Windows-1252 cannot hold come out as a single '?' each, whatever their UTF-8
  // length.
  EXPECT_EQ(to1252("\xE2\x86\x92 \xF0\x9F\x94\xA5"), "? ?");  // not in Windows-1252
  EXPECT_EQ(toUtf8("\xB0\x80\x92\xA0", TextEncoding::Windows1252),
            "\xC2\xB0\xE2\x82\xAC\xE2\x80\x99\xC2\xA0");
}

TEST(Utf8Decoder, KeepsTheByteThatCutsASequenceShort) {
  const std::string cut = "\xC3"
                          "A \xE2\x82"
                          "B\xF0\x9F\x94\xC3\xA9";
  std::u32string codePoints;
  forEachCodePoint(cut, [&codePoints](char32_t codePoint) { codePoints += codePoint; });
  // Each cut sequence gives one U+FFFD, and the byte that cut it short is decoded again on its
  // own, so 'A', 'B' and the final two-byte character survive.
  EXPECT_EQ(codePoints, U"\uFFFDA \uFFFDB\uFFFD\u00E9");
  // The first and last characters of each length, and an overlong form.
  codePoints.clear();
  forEachCodePoint("\xE0\xA0\x80\xF4\x8F\xBF\xBF\xF0\x9F\x98\x80\xE0\x83\xA9",
                   [&codePoints](char32_t codePoint) { codePoints += codePoint; });
  EXPECT_EQ(codePoints.substr(0, 3), U"\u0800\U0010FFFF\U0001F600");
  // The overlong form must give at least one U+FFFD after the three good characters and must never
  // decode as U+00E9.
  EXPECT_NE(codePoints.find(U'\uFFFD', 3), std::u32string::npos);
  EXPECT_EQ(codePoints.find(U'\u00E9'), std::u32string::npos);
  // Replacement characters have no Windows-1252 form either, so each one becomes '?'.
  EXPECT_EQ(fromUtf8(cut, TextEncoding::Windows1252), "?A ?B?\xE9");
}

// "Tj=40°C ≥ 🔥" in UTF-16, a character beyond U+FFFF as a surrogate pair.
const std::string kUtf8Sample =
    "Tj=40\xC2\xB0"
    "C \xE2\x89\xA5 \xF0\x9F\x94\xA5";
// The explicit length of 20 is needed because the literal holds NUL bytes, and without a length
// the constructor would stop at the first one.
const std::string kUtf16LeSample = std::string(
                                       "T\0j\0=\0"
                                       "4\0"
                                       "0\0\xB0\0C\0 \0\x65\x22 \0",
                                       20) +
                                   "\x3D\xD8\x25\xDD";

// Swaps each adjacent byte pair, so "T\0" becomes "\0T" and little-endian UTF-16 turns into
// big-endian; an odd trailing byte stays where it is.
std::string swapPairs(std::string bytes) {
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) std::swap(bytes[i], bytes[i + 1]);
  return bytes;
}

TEST(Utf16, GoesToUtf8AndBackInPiecesThatCutCharacters) {
  for (const auto& [encoding, bytes] :
       {std::pair{TextEncoding::Utf16Le, kUtf16LeSample},
        std::pair{TextEncoding::Utf16Be, swapPairs(kUtf16LeSample)}}) {
    EXPECT_EQ(toUtf8(bytes, encoding), kUtf8Sample);
    EXPECT_EQ(fromUtf8(kUtf8Sample, encoding), bytes);
    // One byte at a time, both ways.
    TextDecoder decoder(encoding);
    std::string utf8;
    for (const char byte : bytes) decoder.decode(std::string_view(&byte, 1), utf8);
    // finish is called once after the last piece so that the decoder can flush anything still
    // pending.
    decoder.finish(utf8);
    EXPECT_EQ(utf8, kUtf8Sample);
    TextEncoder encoder(encoding);
    std::string encoded;
    for (const char byte : kUtf8Sample) encoder.encode(std::string_view(&byte, 1), encoded);
    EXPECT_EQ(encoded, bytes);
  }
}

TEST(Utf16, CharactersAtTheEdgesOfEachForm) {
  // U+0800 and U+FFFF in three UTF-8 bytes; U+10000, U+10FFFF and U+1F600 in four,
  // and in UTF-16 as surrogate pairs.
  const std::string utf8 =
      "\xE0\xA0\x80\xEF\xBF\xBF\xF0\x90\x80\x80\xF4\x8F\xBF\xBF\xF0\x9F\x98\x80";
  // The length is given because the bytes include NULs.
  const std::string utf16le(
      "\x00\x08\xFF\xFF\x00\xD8\x00\xDC\xFF\xDB\xFF\xDF\x3D\xD8\x00\xDE", 16);
  EXPECT_EQ(fromUtf8(utf8, TextEncoding::Utf16Le), utf16le);
  EXPECT_EQ(toUtf8(utf16le, TextEncoding::Utf16Le), utf8);
  EXPECT_EQ(toUtf8(swapPairs(utf16le), TextEncoding::Utf16Be), utf8);
}

TEST(Utf16, ReplacesWhatIsNoCharacter) {
  const std::pair<std::string, std::string> cases[] = {
      {std::string("\x3D\xD8"
                   "A\0",
                   4),
       "\xEF\xBF\xBD"
       "A"},  // a lone high surrogate
      {std::string("\x25\xDD"
                   "A\0",
                   4),
       "\xEF\xBF\xBD"
       "A"},                                      // a lone low surrogate
      {std::string("A\0B", 3), "A\xEF\xBF\xBD"},  // an odd byte at the end
      {std::string("A\0\x3D\xD8", 4), "A\xEF\xBF\xBD"},  // a high surrogate at the end
  };
  // An odd trailing byte and a high surrogate with nothing after it each give one U+FFFD, encoded
  // in UTF-8 as three bytes.
  for (const auto& [bytes, utf8] : cases) EXPECT_EQ(toUtf8(bytes, TextEncoding::Utf16Le), utf8);
}

TEST(ByteOrderMark, TellsTheEncoding) {
  EXPECT_EQ(encodingOfByteOrderMark("\xEF\xBB\xBFRef"), TextEncoding::Utf8);
  EXPECT_EQ(encodingOfByteOrderMark("\xFF\xFER\0"), TextEncoding::Utf16Le);
  EXPECT_EQ(encodingOfByteOrderMark("\xFE\xFF\0R"), TextEncoding::Utf16Be);
  EXPECT_EQ(encodingOfByteOrderMark("Ref"), std::nullopt);
  // A single byte is too short to be a two-byte mark, so no encoding is reported.
  EXPECT_EQ(encodingOfByteOrderMark("\xFF"), std::nullopt);
  for (const TextEncoding encoding :
       {TextEncoding::Utf8, TextEncoding::Utf16Le, TextEncoding::Utf16Be}) {
    // Encoding the UTF-8 mark into each encoding must give that encoding's own mark.
    EXPECT_EQ(fromUtf8("\xEF\xBB\xBF", encoding), byteOrderMark(encoding));
  }
}

}  // namespace
}  // namespace velmora::parts
