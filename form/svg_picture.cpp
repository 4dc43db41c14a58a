/*
 * Turns a drawing into SVG text. runsByColour scans each row for runs of identical pixels and
 * gathers, per RGB colour, a path of one-pixel-high rectangles. hexColour names each colour, and
 * svgOfPixelArt wraps the paths in an svg element whose viewBox equals the drawing's size, so one
 * user unit is one pixel.
 */
#include "svg_picture.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace velmora::form {
namespace {

constexpr std::uint32_t kAlphaMask = 0xFF000000U;
constexpr std::uint32_t kRgbMask = 0x00FFFFFFU;

// Path data by colour (0xRRGGBB), in the order of the colours' values so that the
// same drawing always gives the same text.
std::map<std::uint32_t, std::string> runsByColour(const PixelArt& art) {
  std::map<std::uint32_t, std::string> paths;
  for (int y = 0; y < art.height; ++y) {
    int x = 0;
    while (x < art.width) {
      const std::uint32_t pixel = art.at(x, y);
      int end = x + 1;
      while (end < art.width && art.at(end, y) == pixel) ++end;
      // Any non-zero alpha draws the run. Alpha is dropped from the map key, so runs that share an
      // RGB but differ in alpha land in the same path.
      if ((pixel & kAlphaMask) != 0) {
        const std::string run = std::to_string(end - x);
        std::string& path = paths[pixel & kRgbMask];
        path.append("M").append(std::to_string(x)).append(" ").append(std::to_string(y));
        // Each run is a rectangle one row high: a row y=2 that starts A A B gives M0 2h2v1h-2z for
        // A.
        path.append("h").append(run).append("v1h-").append(run).append("z");
      }
      x = end;
    }
  }
  return paths;
}

// #rrggbb
std::string hexColour(std::uint32_t rgb) {
  constexpr std::string_view kDigits = "0123456789abcdef";
  std::string text = "#000000";
  // Writes six hex digits from the last character back, four bits a step, so 0x12ab00 gives
  // #12ab00; bits above the low 24 are ignored.
  for (std::size_t at = text.size() - 1; at > 0; --at, rgb >>= 4U) text[at] = kDigits[rgb & 0xFU];
  return text;
}

}  // namespace

std::string svgOfPixelArt(const PixelArt& art, const std::string& attributes) {
  const std::string width = std::to_string(art.width);
  const std::string height = std::to_string(art.height);
  std::string svg = "<svg " + attributes + " width=\"" + width + "\" height=\"" + height +
                    "\" viewBox=\"0 0 " + width + " " + height +
                    "\" shape-rendering=\"crispEdges\">";
  for (const auto& [colour, path] : runsByColour(art)) {
    svg += "<path fill=\"" + hexColour(colour) + "\" d=\"" + path + "\"/>";
  }
  svg += "</svg>";
  return svg;
}

}  // namespace velmora::form
