#include "picture_icons.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace velmora::win32 {
namespace {

// A 32-bit top-down colour bitmap: 0xAARRGGBB is exactly its memory layout.
HBITMAP colourBitmap(const form::PixelArt& art) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = art.width;
  info.bmiHeader.biHeight = -art.height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (bitmap == nullptr) return nullptr;
  std::copy(art.pixels.begin(), art.pixels.end(), static_cast<std::uint32_t*>(bits));
  return bitmap;
}

// The monochrome mask, set where the picture is transparent: systems that draw
// icons without their alpha channel use it instead.
HBITMAP maskBitmap(const form::PixelArt& art) {
  const int rowBytes = ((art.width + 15) / 16) * 2;  // rows of whole 16-bit words
  std::vector<std::uint8_t> mask(static_cast<std::size_t>(rowBytes) *
                                 static_cast<std::size_t>(art.height));
  for (int y = 0; y < art.height; ++y) {
    for (int x = 0; x < art.width; ++x) {
      if ((art.at(x, y) >> 24U) == 0) {
        mask[static_cast<std::size_t>(y * rowBytes + x / 8)] |=
            static_cast<std::uint8_t>(0x80U >> static_cast<unsigned>(x % 8));
      }
    }
  }
  return CreateBitmap(art.width, art.height, 1, 1, mask.data());
}

}  // namespace

OwnedIcon makeIcon(const form::PixelArt& art, int width, int height) {
  const form::PixelArt scaled = form::scaledNearest(art, width, height);
  // The icon keeps copies of both bitmaps: these are deleted on return.
  const OwnedBitmap colour(colourBitmap(scaled));
  const OwnedBitmap mask(maskBitmap(scaled));
  ICONINFO info{};
  info.fIcon = TRUE;
  info.hbmColor = colour.get();
  info.hbmMask = mask.get();
  return OwnedIcon(colour.get() != nullptr && mask.get() != nullptr ? CreateIconIndirect(&info)
                                                                    : nullptr);
}

}  // namespace velmora::win32
