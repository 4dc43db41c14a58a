#include "pixel_art.h"

namespace velmora::form {
namespace {

// The source row or column under the centre of destination pixel `index` of
// `count`: floor((index + 1/2) * source / count), in integers.
int sourceIndex(int index, int count, int source) {
  return static_cast<int>((2LL * index + 1) * source / (2LL * count));
}

}  // namespace

PixelArt scaledNearest(const PixelArt& art, int side) {
  if (side < 1) throw std::invalid_argument("a picture is at least one pixel a side");
  PixelArt scaled{.width = side, .height = side, .pixels = {}};
  scaled.pixels.reserve(static_cast<std::size_t>(side) * static_cast<std::size_t>(side));
  for (int y = 0; y < side; ++y) {
    const int sourceY = sourceIndex(y, side, art.height);
    for (int x = 0; x < side; ++x)
      scaled.pixels.push_back(art.at(sourceIndex(x, side, art.width), sourceY));
  }
  return scaled;
}

}  // namespace velmora::form
