#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "number_text.h"
#include "test_support.h"

namespace velmora::test {

constexpr std::uint64_t kInfinityBits = 0x7FF0000000000000;

struct Vector {
  std::uint64_t bits;
  std::string text;
};

// Lines "F16HEX F32HEX F64HEX TEXT"; only the double's bits and the text matter.
std::vector<Vector> loadVectors(const std::string& fileName) {
  std::ifstream file(std::string(VELMORA_PARSE_VECTORS) + "/" + fileName);
  std::vector<Vector> vectors;
  std::string f16;
  std::string f32;
  std::string f64;
  std::string text;
  while (file >> f16 >> f32 >> f64 >> text) {
    Vector vector{0, text};
    std::from_chars(f64.data(), f64.data() + f64.size(), vector.bits, 16);
    vectors.push_back(vector);
  }
  return vectors;
}

// Spaces, tabs and line feeds in turn after every character.
std::string withBlanksBetween(const std::string& text) {
  static constexpr char kBlanks[] = {' ', '\t', '\n'};
  std::string spread;
  for (std::size_t i = 0; i < text.size(); ++i) {
    spread.push_back(text[i]);
    spread.push_back(kBlanks[i % 3]);
  }
  return spread;
}

// Each starts with a character that cannot continue any of the vectors' texts.
const std::vector<std::string> kTrailingJunk = {"abc", ",5",  "e",      "E+", "e-x",
                                                " %",  "\r1", "\u00e9", "D3"};

using Variant = std::function<std::string(const std::string&)>;

struct FileRow {
  std::string name;
  std::string fileName;
  std::size_t lines;
};

class ParseVectors : public testing::TestWithParam<FileRow> {
 protected:
  // Every vector, changed by the variant, must read as its double bit for bit,
  // or throw Overflow where the double is infinite.
  void expectEveryVector(const Variant& variant) {
    const std::vector<Vector> vectors = loadVectors(GetParam().fileName);
    ASSERT_EQ(vectors.size(), GetParam().lines) << "vector file missing or truncated";
    for (const Vector& vector : vectors) {
      const std::string text = variant(vector.text);
      if (vector.bits == kInfinityBits) {
        try {
          readFieldNumber(text);
          ADD_FAILURE() << "no overflow for \"" << text << '"';
        } catch (const CalculationError& error) {
          EXPECT_EQ(error.reason(), CalculationError::Reason::Overflow) << text;
        }
      } else {
        EXPECT_EQ(Bits(readFieldNumber(text)), Bits(std::bit_cast<double>(vector.bits)))
            << "text: \"" << text << '"';
      }
    }
  }
};

TEST_P(ParseVectors, ReadBitForBit) {
  expectEveryVector([](const std::string& text) { return text; });
}

TEST_P(ParseVectors, BlanksBetweenCharactersChangeNothing) { expectEveryVector(withBlanksBetween); }

TEST_P(ParseVectors, TrailingJunkChangesNothing) {
  for (const std::string& junk : kTrailingJunk) {
    expectEveryVector([&junk](const std::string& text) { return text + junk; });
  }
}

INSTANTIATE_TEST_SUITE_P(SharedVectors, ParseVectors,
                         testing::Values(FileRow{"FreeType", "freetype-2-7.txt", 3566},
                                         FileRow{"Wuffs", "google-wuffs.txt", 10744},
                                         FileRow{"RapidJson", "tencent-rapidjson.txt", 3563}),
                         rowName<FileRow>);

}  // namespace velmora::test
