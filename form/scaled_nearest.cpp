#include "pixel_art.h"

namespace velmora::form {
namespace {

// The source row or column under the centre of destination pixel `index` of
// `count`: floor((index + 1/2) * source / count), in integers.
int sourceIndex(int index, int count, int source) {
  return static_cast<int>((2LL * index + 1) * source / (2LL * count));
}

}  // namespace

PixelArt scaledNearest(const PixelArt& art, int width, int height) {
  if (width < 1 || height < 1)
    throw std::invalid_argument("a picture is at least one pixel a side");
  PixelArt scaled{.width = width, .height = height, .pixels = {}};
  scaled.pixels.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) {
    const int sourceY = sourceIndex(y, height, art.height);
    for (int x = 0; x < width; ++x)
      scaled.pixels.push_back(art.at(sourceIndex(x, width, art.width), sourceY));
  }
  return scaled;
}

}  // namespace velmora::form
