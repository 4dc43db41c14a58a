#pragma once

#include <windows.h>

#include "form_description.h"

namespace velmora::win32 {

// The window description is in pixels at this many dots per inch.
inline constexpr UINT kDesignDpi = 96;

// The dots per inch of the monitor the window is on (of the system on Windows
// before 10, where a window has no DPI of its own).
UINT windowDpi(HWND window);

int scaled(int designPixels, UINT dpi);
RECT scaledBox(const form::Box& box, UINT dpi);

// The outer size of a window whose client area is the given design size.
SIZE frameSize(form::Size client, DWORD style, DWORD extendedStyle, UINT dpi);

}  // namespace velmora::win32
