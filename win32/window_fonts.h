#pragma once

#include <windows.h>

#include <functional>
#include <string_view>
#include <utility>

namespace velmora::win32 {

// A font the program made, deleted with its owner.
class OwnedFont {
 public:
  OwnedFont() = default;
  explicit OwnedFont(HFONT font) : font_(font) {}
  OwnedFont(OwnedFont&& other) noexcept : font_(std::exchange(other.font_, nullptr)) {}
  OwnedFont& operator=(OwnedFont&& other) noexcept {
    std::swap(font_, other.font_);
    return *this;
  }
  OwnedFont(const OwnedFont&) = delete;
  OwnedFont& operator=(const OwnedFont&) = delete;
  ~OwnedFont() {
    if (font_ != nullptr) DeleteObject(font_);
  }

  [[nodiscard]] HFONT get() const { return font_; }

 private:
  HFONT font_ = nullptr;
};

// The window's font ("MS Sans Serif", 8.25 pt) at the given DPI; headings are
// bold and underlined.
OwnedFont windowFont(UINT dpi);
OwnedFont headingFont(UINT dpi);

// The room a box leaves for text in the given font (its margins follow the font).
using TextRoom = std::function<SIZE(HFONT)>;

// The font in which a verdict sentence is readable whole inside a box: the
// window's font when the sentence fits on one line, else the largest smaller
// size, down to 7 pt, that holds it on one line, else the largest that holds it
// on two lines, else 7 pt.
OwnedFont verdictFont(HDC context, std::wstring_view sentence, const TextRoom& room, UINT dpi);

}  // namespace velmora::win32
