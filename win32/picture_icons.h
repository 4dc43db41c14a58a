#pragma once

#include <windows.h>

#include <utility>

#include "pixel_art.h"

namespace velmora::win32 {

// An icon the program made, destroyed with its owner.
class OwnedIcon {
 public:
  OwnedIcon() = default;
  explicit OwnedIcon(HICON icon) : icon_(icon) {}
  OwnedIcon(OwnedIcon&& other) noexcept : icon_(std::exchange(other.icon_, nullptr)) {}
  OwnedIcon& operator=(OwnedIcon&& other) noexcept {
    std::swap(icon_, other.icon_);
    return *this;
  }
  OwnedIcon(const OwnedIcon&) = delete;
  OwnedIcon& operator=(const OwnedIcon&) = delete;
  ~OwnedIcon() {
    if (icon_ != nullptr) DestroyIcon(icon_);
  }

  [[nodiscard]] HICON get() const { return icon_; }

 private:
  HICON icon_ = nullptr;
};

// The drawing as an icon of the given size, each pixel of the drawing repeated
// (nearest neighbour) so that the pixel art stays sharp at every scale; its
// transparent pixels let the window show through.
OwnedIcon makeIcon(const form::PixelArt& art, int width, int height);

}  // namespace velmora::win32
