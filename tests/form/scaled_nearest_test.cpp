#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <stdexcept>
#include <utility>
#include <vector>

#include "pixel_art.h"

namespace {

using velmora::form::Picture;
using velmora::form::pictureArt;
using velmora::form::PixelArt;
using velmora::form::scaledNearest;

constexpr std::uint32_t kRed = 0xFFFF0000U;
constexpr std::uint32_t kGreen = 0xFF00FF00U;
constexpr std::uint32_t kBlue = 0xFF0000FFU;

std::set<std::uint32_t> coloursOf(const PixelArt& art) {
  return {art.pixels.begin(), art.pixels.end()};
}

// Each pixel takes the colour under its centre: whole factors repeat pixels
// evenly, fractional ones unevenly, and reductions keep the pixels they hit.
TEST(ScaledNearest, TakesThePixelUnderEachCentre) {
  const PixelArt row{.width = 3, .height = 1, .pixels = {kRed, kGreen, kBlue}};
  const struct {
    int side;
    std::vector<std::uint32_t> firstRow;
  } cases[] = {
      {3, {kRed, kGreen, kBlue}},
      {6, {kRed, kRed, kGreen, kGreen, kBlue, kBlue}},
      {4, {kRed, kGreen, kGreen, kBlue}},
      {2, {kRed, kBlue}},
      {1, {kGreen}},
  };
  for (const auto& [side, firstRow] : cases) {
    const PixelArt scaled = scaledNearest(row, side, side);
    ASSERT_EQ(scaled.width, side);
    ASSERT_EQ(scaled.height, side);
    for (int y = 0; y < side; ++y) {
      for (int x = 0; x < side; ++x) {
        EXPECT_EQ(scaled.at(x, y), firstRow[static_cast<std::size_t>(x)])
            << "side " << side << " at " << x << "," << y;
      }
    }
  }
  EXPECT_THROW(static_cast<void>(scaledNearest(row, 0, 1)), std::invalid_argument);
  EXPECT_THROW(static_cast<void>(scaledNearest(row, 1, 0)), std::invalid_argument);
}

// The icon sizes: every block of a whole enlargement is one drawing pixel, and a
// fractional one keeps exactly the drawing's colours and transparency.
TEST(ScaledNearest, IconSizesKeepTheDrawing) {
  const PixelArt& large = pictureArt(Picture::Snowflake, 32);
  const PixelArt big = scaledNearest(large, 256, 256);
  for (int y = 0; y < 256; ++y) {
    for (int x = 0; x < 256; ++x) ASSERT_EQ(big.at(x, y), large.at(x / 8, y / 8)) << x << "," << y;
  }
  const PixelArt& small = pictureArt(Picture::Snowflake, 16);
  for (const auto& [art, side] : {std::pair{&small, 22}, {&small, 24}, {&large, 48}}) {
    EXPECT_EQ(coloursOf(scaledNearest(*art, side, side)), coloursOf(*art)) << "side " << side;
  }
}

}  // namespace
