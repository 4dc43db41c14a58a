#pragma once

#include <windows.h>

#include "form_description.h"
#include "owned_handle.h"

namespace velmora::win32 {

// The height in pixels of the characters of a font of that size at that DPI.
int characterHeight(double pointSize, UINT dpi);

// The window's font at the given size and DPI: the design face ("MS Sans
// Serif") where it gives that size, else its scalable sibling. The design face
// is a bitmap font of a few sizes: the system gives the nearest size below the
// one asked, which is the window's look while it is at most a pixel smaller.
OwnedFont windowFont(double pointSize, UINT dpi, form::TextStyle style);

// The window's font at its design size: plain, or bold and underlined for headings.
OwnedFont windowFont(UINT dpi);
OwnedFont headingFont(UINT dpi);

}  // namespace velmora::win32
