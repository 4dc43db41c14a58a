#include "window_fonts.h"

#include <array>
#include <cmath>

#include "form_description.h"
#include "wide_text.h"

namespace velmora::win32 {
namespace {

// Below the window's own size "MS Sans Serif" has no smaller bitmap: the smaller
// sizes come from its scalable sibling.
constexpr std::wstring_view kScalableFamily = L"Microsoft Sans Serif";
constexpr std::array kSmallerPointSizes = {8.0, 7.5, 7.0};

OwnedFont makeFont(std::wstring_view family, double pointSize, UINT dpi, bool heading) {
  LOGFONTW description{};
  // A negative height asks for the character height, as a point size means.
  description.lfHeight = -static_cast<LONG>(std::lround(pointSize * dpi / 72.0));
  description.lfWeight = heading ? FW_BOLD : FW_NORMAL;
  description.lfUnderline = heading ? TRUE : FALSE;
  description.lfCharSet = DEFAULT_CHARSET;
  description.lfQuality = DEFAULT_QUALITY;
  family.substr(0, LF_FACESIZE - 1).copy(description.lfFaceName, LF_FACESIZE - 1);
  return OwnedFont(CreateFontIndirectW(&description));
}

OwnedFont designFont(UINT dpi, bool heading) {
  return makeFont(toWide(form::kDesignFont.family), form::kDesignFont.pointSize, dpi, heading);
}

// The height the sentence takes when wrapped at the box's width, in the font.
int wrappedHeight(HDC context, HFONT font, std::wstring_view sentence, int width) {
  const HGDIOBJ previous = SelectObject(context, font);
  RECT bounds{0, 0, width, 0};
  const int height = DrawTextW(context, sentence.data(), static_cast<int>(sentence.size()), &bounds,
                               DT_CALCRECT | DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX);
  SelectObject(context, previous);
  return height;
}

int lineHeight(HDC context, HFONT font) {
  const HGDIOBJ previous = SelectObject(context, font);
  TEXTMETRICW metrics{};
  GetTextMetricsW(context, &metrics);
  SelectObject(context, previous);
  return metrics.tmHeight;
}

bool fitsInLines(HDC context, HFONT font, std::wstring_view sentence, const TextRoom& room,
                 int lines) {
  const SIZE box = room(font);
  const int height = wrappedHeight(context, font, sentence, box.cx);
  return height <= lines * lineHeight(context, font) && height <= box.cy;
}

}  // namespace

OwnedFont windowFont(UINT dpi) { return designFont(dpi, false); }
OwnedFont headingFont(UINT dpi) { return designFont(dpi, true); }

OwnedFont verdictFont(HDC context, std::wstring_view sentence, const TextRoom& room, UINT dpi) {
  OwnedFont font = windowFont(dpi);
  if (sentence.empty() || fitsInLines(context, font.get(), sentence, room, 1)) return font;
  for (const int lines : {1, 2}) {
    for (const double pointSize : kSmallerPointSizes) {
      font = makeFont(kScalableFamily, pointSize, dpi, false);
      if (fitsInLines(context, font.get(), sentence, room, lines)) return font;
    }
  }
  return font;  // the smallest size: the box wraps what does not fit
}

}  // namespace velmora::win32
