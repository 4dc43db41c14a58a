/*
 * Fits the verdict sentence into its edit box. fitVerdictSentence passes the box's client size to
 * form::fitVerdict, together with a callback that measures the wrapped sentence at each trial
 * point size through wrapVerdictSentence. applyVerdictFit then sets the chosen font, clears the
 * control's own margins and sets a text rectangle inset by the fit's margin.
 */
#include "verdict_box.h"

#include "window_fonts.h"

namespace velmora::win32 {

form::WrappedText wrapVerdictSentence(HWND box, std::wstring_view sentence, double pointSize,
                                      UINT dpi, int width) {
  const OwnedFont font = windowFont(pointSize, dpi, form::TextStyle::Plain);
  const HDC context = GetDC(box);
  const HGDIOBJ previous = SelectObject(context, font.get());
  TEXTMETRICW metrics{};
  GetTextMetricsW(context, &metrics);
  RECT bounds{0, 0, width, 0};
  // An edit control breaks its lines as this does, and gives each the font's height.
  const int height =
      sentence.empty()
          ? metrics.tmHeight
          : DrawTextW(context, sentence.data(), static_cast<int>(sentence.size()), &bounds,
                      DT_CALCRECT | DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX);
  // The old font goes back into the context before the owned font is deleted on return.
  SelectObject(context, previous);
  ReleaseDC(box, context);
  // A zero line height would divide by zero below; one pixel stands in for it.
  const int lineHeight = metrics.tmHeight > 0 ? static_cast<int>(metrics.tmHeight) : 1;
  // Lines round up: a height of 50 with 16-pixel lines gives (50 + 15) / 16 = 4.
  return {(height + lineHeight - 1) / lineHeight, height};
}

form::VerdictFit fitVerdictSentence(HWND box, std::wstring_view sentence, UINT dpi) {
  RECT inside{};
  GetClientRect(box, &inside);
  return form::fitVerdict({inside.right - inside.left, inside.bottom - inside.top},
                          [box, sentence, dpi](double pointSize, int width) {
                            return wrapVerdictSentence(box, sentence, pointSize, dpi, width);
                          });
}

void applyVerdictFit(HWND box, HFONT font, const form::VerdictFit& fit) {
  SendMessageW(box, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  // A new font brings margins of its own: the box keeps the fit's instead.
  SendMessageW(box, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(0, 0));
  RECT text{};
  GetClientRect(box, &text);
  InflateRect(&text, -fit.margin, -fit.margin);
  // EM_SETRECTNP does not redraw, so the box is invalidated next.
  SendMessageW(box, EM_SETRECTNP, 0, reinterpret_cast<LPARAM>(&text));
  InvalidateRect(box, nullptr, TRUE);
}

}  // namespace velmora::win32
