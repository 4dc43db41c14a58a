#pragma once

// The four drawings of the window as pixels, decoded from their XPM source, so
// that each front-end and the icon maker show exactly the same picture.

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::form {

enum class Picture { Handshake, WarningTriangle, BurningMatch, Snowflake };

// Row by row from the top left, each pixel 0xAARRGGBB; a transparent pixel is 0.
struct PixelArt {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;

  [[nodiscard]] std::uint32_t at(int x, int y) const {
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                  static_cast<std::size_t>(x)];
  }
};

class XpmError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Decodes the strings of an XPM image: the values line, the colours ("c" with
// #RRGGBB or None) and the pixel rows. Throws XpmError on anything else.
PixelArt decodeXpm(std::span<const std::string_view> lines);
PixelArt decodeXpm(std::span<const char* const> lines);

// The string literals of an XPM file, in order, as the C compiler would see them.
std::vector<std::string> xpmStrings(std::string_view source);

// The drawing enlarged or reduced to width x height pixels by nearest neighbour:
// each pixel takes the colour of the drawing's pixel under its centre, so that
// the result holds only the drawing's colours and its sharp edges. Throws
// std::invalid_argument for a side below 1.
PixelArt scaledNearest(const PixelArt& art, int width, int height);

// A drawing at 16 or 32 pixels a side (any other side throws std::invalid_argument).
const PixelArt& pictureArt(Picture picture, int side);

}  // namespace velmora::form
