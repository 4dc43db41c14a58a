/*
 * Builds the window's fonts from point sizes. characterHeight turns points into a pixel character
 * height at the DPI, makeFont asks the system for that height in a family, and windowFont keeps
 * the design face only if the system made it at that height, else it builds the first fallback
 * family. The last two functions give the design size, plain or as a heading.
 */
#include "window_fonts.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "wide_text.h"

namespace velmora::win32 {
namespace {

OwnedFont makeFont(std::string_view family, int height, form::TextStyle style) {
  const bool heading = style == form::TextStyle::Heading;
  LOGFONTW description{};
  // A negative height asks for the character height, as a point size means.
  description.lfHeight = -height;
  description.lfWeight = heading ? FW_BOLD : FW_NORMAL;
  // Headings are bold and underlined; plain text is neither.
  description.lfUnderline = heading ? TRUE : FALSE;
  description.lfCharSet = DEFAULT_CHARSET;
  description.lfQuality = DEFAULT_QUALITY;
  // At most LF_FACESIZE - 1 characters are copied, so the zeroed last one ends the name.
  toWide(family).substr(0, LF_FACESIZE - 1).copy(description.lfFaceName, LF_FACESIZE - 1);
  return OwnedFont(CreateFontIndirectW(&description));
}

// Whether the system made the font in the design face, at most a pixel below
// the character height asked.
bool givesDesignFace(HFONT font, int height) {
  const HDC screen = GetDC(nullptr);
  const HGDIOBJ previous = SelectObject(screen, font);
  TEXTMETRICW metrics{};
  GetTextMetricsW(screen, &metrics);
  std::wstring face(LF_FACESIZE, L'\0');
  face.resize(static_cast<std::size_t>(
      std::max(0, GetTextFaceW(screen, static_cast<int>(face.size()), face.data()) - 1)));
  SelectObject(screen, previous);
  ReleaseDC(nullptr, screen);
  // Cell height minus internal leading is the character height that the negative lfHeight asked
  // for.
  const int made = metrics.tmHeight - metrics.tmInternalLeading;
  return face == toWide(form::kDesignFont.family) && made <= height && made >= height - 1;
}

}  // namespace

int characterHeight(double pointSize, UINT dpi) {
  // 72 points make an inch: 9 points at 96 DPI give 12 pixels, at 144 DPI 18.
  return static_cast<int>(std::lround(pointSize * dpi / 72.0));
}

OwnedFont windowFont(double pointSize, UINT dpi, form::TextStyle style) {
  const int height = characterHeight(pointSize, dpi);
  OwnedFont design = makeFont(form::kDesignFont.family, height, style);
  // Otherwise the design font is deleted on return and the fallback is made at the same height.
  if (givesDesignFace(design.get(), height)) return design;
  return makeFont(form::kFallbackFontFamilies.front(), height, style);
}

OwnedFont windowFont(UINT dpi) {
  return windowFont(form::kDesignFont.pointSize, dpi, form::TextStyle::Plain);
}

OwnedFont headingFont(UINT dpi) {
  return windowFont(form::kDesignFont.pointSize, dpi, form::TextStyle::Heading);
}

}  // namespace velmora::win32
