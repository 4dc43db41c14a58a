#include "picture_icons.h"

#include <cstdint>
#include <vector>

namespace velmora::win32 {
namespace {

// The source pixel that a pixel of the scaled picture shows.
int nearest(int scaledIndex, int scaledSide, int side) {
  return static_cast<int>(static_cast<long long>(scaledIndex) * side / scaledSide);
}

// A 32-bit top-down colour bitmap: 0xAARRGGBB is exactly its memory layout.
HBITMAP colourBitmap(const form::PixelArt& art, int width, int height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (bitmap == nullptr) return nullptr;
  auto* pixels = static_cast<std::uint32_t*>(bits);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
             static_cast<std::size_t>(x)] =
          art.at(nearest(x, width, art.width), nearest(y, height, art.height));
    }
  }
  return bitmap;
}

// The monochrome mask, set where the picture is transparent: systems that draw
// icons without their alpha channel use it instead.
HBITMAP maskBitmap(const form::PixelArt& art, int width, int height) {
  const int rowBytes = ((width + 15) / 16) * 2;  // rows of whole 16-bit words
  std::vector<std::uint8_t> mask(static_cast<std::size_t>(rowBytes) *
                                 static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const std::uint32_t pixel =
          art.at(nearest(x, width, art.width), nearest(y, height, art.height));
      if ((pixel >> 24U) == 0) {
        mask[static_cast<std::size_t>(y * rowBytes + x / 8)] |=
            static_cast<std::uint8_t>(0x80U >> static_cast<unsigned>(x % 8));
      }
    }
  }
  return CreateBitmap(width, height, 1, 1, mask.data());
}

}  // namespace

OwnedIcon makeIcon(const form::PixelArt& art, int width, int height) {
  HBITMAP colour = colourBitmap(art, width, height);
  HBITMAP mask = maskBitmap(art, width, height);
  ICONINFO info{};
  info.fIcon = TRUE;
  info.hbmColor = colour;
  info.hbmMask = mask;
  OwnedIcon icon(colour != nullptr && mask != nullptr ? CreateIconIndirect(&info) : nullptr);
  // The icon holds copies of both bitmaps.
  if (colour != nullptr) DeleteObject(colour);
  if (mask != nullptr) DeleteObject(mask);
  return icon;
}

}  // namespace velmora::win32
