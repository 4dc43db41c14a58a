#include "svg_picture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using velmora::form::PixelArt;
using velmora::form::svgOfPixelArt;

constexpr std::uint32_t kRed = 0xFFFF0000U;
constexpr std::uint32_t kTeal = 0xFF008080U;
constexpr std::uint32_t kClear = 0x00FFFFFFU;

// Each run of one colour on a row is one rectangle of the colour's path, the
// colours in the order of their values; transparent pixels are left out
// whatever their colour, and the attributes open the element as given.
TEST(SvgOfPixelArt, DrawsEachRunOfAColourAsOneRectangle) {
  const PixelArt art{.width = 4,
                     .height = 2,
                     .pixels = {kRed, kRed, kClear, kTeal,  //
                                kTeal, kClear, kRed, kRed}};
  EXPECT_EQ(svgOfPixelArt(art, "id=\"a\""),
            "<svg id=\"a\" width=\"4\" height=\"2\" viewBox=\"0 0 4 2\" "
            "shape-rendering=\"crispEdges\">"
            "<path fill=\"#008080\" d=\"M3 0h1v1h-1zM0 1h1v1h-1z\"/>"
            "<path fill=\"#ff0000\" d=\"M0 0h2v1h-2zM2 1h2v1h-2z\"/>"
            "</svg>");
}

}  // namespace
