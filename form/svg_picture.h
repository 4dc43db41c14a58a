#pragma once

#include <string>

#include "pixel_art.h"

namespace velmora::form {

// The drawing as an SVG element of one square per pixel, each run of pixels of a
// colour on a row drawn as one rectangle, with sharp edges at any zoom; a
// transparent pixel is left out. `attributes` go into the opening tag as given.
// The page shows the window's pictures so, and the scalable icon is made so.
std::string svgOfPixelArt(const PixelArt& art, const std::string& attributes);

}  // namespace velmora::form
