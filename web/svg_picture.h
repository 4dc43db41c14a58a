#pragma once

#include <string>

#include "pixel_art.h"

namespace velmora::web {

// The drawing as an SVG element of one square per pixel, each run of pixels of a
// colour on a row drawn as one rectangle, with sharp edges at any zoom; a
// transparent pixel is left out. `attributes` go into the opening tag as given.
std::string svgOfPixelArt(const form::PixelArt& art, const std::string& attributes);

}  // namespace velmora::web
