/*
 * Tests the XPM reader. decodeXpm turns a values line, colour lines and pixel rows into a PixelArt
 * of packed 0xAARRGGBB words, and raises XpmError on any input it cannot draw. xpmStrings pulls
 * the quoted strings out of a C source. pictureArt hands out the program's drawings at 16 and 32
 * pixels a side.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "pixel_art.h"

namespace {

using velmora::form::decodeXpm;
using velmora::form::PixelArt;
using velmora::form::XpmError;

PixelArt decode(std::vector<std::string_view> lines) { return decodeXpm(lines); }

TEST(XpmDecoder, ReadsColoursTransparencyAndTwoCharactersAPixel) {
  // The values line gives width 3, height 2, three colours and two characters a pixel; "None"
  // reads as 0, hex digits of either case read alike, and a tab or blanks around a colour are
  // allowed.
  const PixelArt art = decode({"3 2 3 2", "..\tc None", "Rr c #FF0000", "wW c   #c0c0C0 ",
                               "Rr..wW", "wWRr.."});
  ASSERT_EQ(art.width, 3);
  ASSERT_EQ(art.height, 2);
  // Pixels run row by row: "Rr..wW" gives red, transparent, silver, and each given colour gains an
  // opaque 0xFF alpha.
  EXPECT_EQ(art.pixels, (std::vector<std::uint32_t>{0xFFFF0000U, 0U, 0xFFC0C0C0U, 0xFFC0C0C0U,
                                                     0xFFFF0000U, 0U}));
  // at(x, y) takes the column first, so (2, 0) is the last pixel of the first row.
  EXPECT_EQ(art.at(2, 0), 0xFFC0C0C0U);
}

TEST(XpmDecoder, RejectsWhatItCannotDraw) {
  const std::vector<std::vector<std::string_view>> broken = {
      {},
      {"2 1 1"},                                   // values line short of a number
      {"0 1 1 1", ". c None"},                     // no pixel wide
      {"0 1 1 1", ". c None", ""},                 // no pixel wide, its row empty
      {"1 1 1 0", ". c None", "."},                // no character a pixel
      {"5000 1 1 1", ". c None", "."},             // absurd size
      {"2 1 1 1", ". c None"},                     // the row is missing
      {"2 1 1 1", ". c None", ".", "."},           // a row too many
      {"2 1 1 1", ". c None", "."},                // a row too short
      {"1 1 1 1", ". c None", ".."},               // a row too long
      {"1 1 1 1", ". c None", ".", "."},           // a whole row too many
      {"2 1 1 1", ". c None", ".x"},               // an undeclared colour
      {"1 1 1 1", ". c #12345", "."},              // colour too short
      {"1 1 1 1", ". c #1234567", "."},            // colour too long
      {"1 1 1 1", ". c #12345G", "."},             // not hexadecimal
      {"1 1 1 1", ". m #000000", "."},             // a monochrome key only
      {"1 1 1 1", ".", "."},                       // no colour at all
  };
  for (const auto& lines : broken) {
    std::string shown;
    // Joins the case's lines with " | " so a failure shows which input was accepted.
    for (const auto line : lines) shown.append(line).append(" | ");
    EXPECT_THROW(decode(lines), XpmError) << shown;
  }
}

TEST(XpmDecoder, ReadsThePictureOfTheLargestSide) {
  // A 4096-pixel row still decodes, while a width of 5000 is rejected above.
  const std::string row(4096, '.');
  const PixelArt art = decode({"4096 1 1 1", ". c #000001", row});
  ASSERT_EQ(art.width, 4096);
  EXPECT_EQ(art.at(4095, 0), 0xFF000001U);
}

TEST(XpmDecoder, FindsTheStringsOfACSource) {
  // Only the string literals are kept, in order; the comment and the declaration around them are
  // skipped.
  const std::string_view source =
      "/* XPM */\nstatic const char *x[] = {\n\"2 1 1 1\",\n\". c None\",\n\"..\"};\n";
  const std::vector<std::string> strings = velmora::form::xpmStrings(source);
  EXPECT_EQ(strings, (std::vector<std::string>{"2 1 1 1", ". c None", ".."}));
  // A string that never closes raises XpmError.
  EXPECT_THROW(velmora::form::xpmStrings("\"open"), XpmError);
}

TEST(Pictures, EveryDrawingAtBothSizesWithTransparentCorners) {
  using velmora::form::Picture;
  for (const Picture picture : {Picture::Handshake, Picture::WarningTriangle,
                                Picture::BurningMatch, Picture::Snowflake}) {
    for (const int side : {16, 32}) {
      const PixelArt& art = velmora::form::pictureArt(picture, side);
      ASSERT_EQ(art.width, side);
      ASSERT_EQ(art.height, side);
      // Each corner of each drawing must be fully transparent, 0.
      for (const auto [x, y] : std::array<std::array<int, 2>, 4>{
               {{0, 0}, {side - 1, 0}, {0, side - 1}, {side - 1, side - 1}}}) {
        EXPECT_EQ(art.at(x, y), 0U) << static_cast<int>(picture) << " at " << side;
      }
    }
  }
  // A side with no stored drawing raises std::invalid_argument, not XpmError.
  EXPECT_THROW(velmora::form::pictureArt(Picture::Snowflake, 48), std::invalid_argument);
}

}  // namespace
