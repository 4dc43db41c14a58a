#pragma once

#include <windows.h>

#include "owned_handle.h"
#include "pixel_art.h"

namespace velmora::win32 {

// The drawing as an icon of the given size, each pixel of the drawing repeated
// (nearest neighbour) so that the pixel art stays sharp at every scale; its
// transparent pixels let the window show through.
OwnedIcon makeIcon(const form::PixelArt& art, int width, int height);

}  // namespace velmora::win32
