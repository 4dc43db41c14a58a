#pragma once

#include <windows.h>

#include <string_view>

#include "verdict_fit.h"

namespace velmora::win32 {

// Affich's window style: several lines, wrapped at the box's width, without
// scroll bars, in a frame of one pixel so that two lines of the smallest size
// fit the box at 96 DPI.
inline constexpr DWORD kVerdictBoxStyle = ES_MULTILINE | ES_AUTOVSCROLL;
inline constexpr DWORD kVerdictBoxExtendedStyle = WS_EX_STATICEDGE;

// The sentence as the box wraps it in the window's font of the given size at
// the given DPI, within the given width in pixels.
form::WrappedText wrapVerdictSentence(HWND box, std::wstring_view sentence, double pointSize,
                                      UINT dpi, int width);

// The size, lines and margin the shared fitting rule gives the sentence in the box.
form::VerdictFit fitVerdictSentence(HWND box, std::wstring_view sentence, UINT dpi);

// Shows the box's text as fitted: in the font made for the fit's size, which
// the caller keeps while the box uses it, with the fit's margin round the text.
void applyVerdictFit(HWND box, HFONT font, const form::VerdictFit& fit);

}  // namespace velmora::win32
