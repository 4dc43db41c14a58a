/*
 * Decodes an XPM image from its strings. readValues takes the four positive numbers of the first
 * line. Each colour line maps a key of charsPerPixel characters to a colour through readColour.
 * Each pixel row is then cut into keys and looked up in that palette, giving PixelArt rows from
 * top to bottom. The char* overload only wraps the pointers as views, and xpmStrings pulls the
 * quoted strings out of XPM source text for decodeXpm.
 */
#include <algorithm>
#include <charconv>
#include <map>

#include "pixel_art.h"

namespace velmora::form {
namespace {

struct Values {
  int width = 0;
  int height = 0;
  int colours = 0;
  int charsPerPixel = 0;
};

std::string_view skipBlanks(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  return first == std::string_view::npos ? std::string_view{} : text.substr(first);
}

// Reads one number and moves text past it, leaving what follows for the next call; a '+', a
// non-digit, or a value of zero or less throws.
int readPositive(std::string_view& text) {
  text = skipBlanks(text);
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || value <= 0)
    throw XpmError("XPM values line: a positive number expected");
  text.remove_prefix(static_cast<std::size_t>(end - text.data()));
  return value;
}

// Anything after the fourth number, such as a hotspot, is left unread.
Values readValues(std::string_view line) {
  Values values;
  values.width = readPositive(line);
  values.height = readPositive(line);
  values.colours = readPositive(line);
  values.charsPerPixel = readPositive(line);
  // Past 4096 a side, or 4 characters a pixel, this is no icon of ours.
  constexpr int kLargestSide = 4096;
  constexpr int kMostCharsPerPixel = 4;
  if (values.width > kLargestSide || values.height > kLargestSide ||
      values.charsPerPixel > kMostCharsPerPixel) {
    throw XpmError("XPM values line: picture too large");
  }
  return values;
}

// "c None" is transparent; "c #RRGGBB" is an opaque colour.
std::uint32_t readColour(std::string_view definition) {
  definition = skipBlanks(definition);
  if (definition.size() < 2 || definition[0] != 'c' ||
      (definition[1] != ' ' && definition[1] != '\t')) {
    throw XpmError("XPM colour: only the c key is read");
  }
  definition = skipBlanks(definition.substr(1));
  // Trims trailing blanks. An all-blank remainder gives npos, and npos + 1 wraps to 0, leaving an
  // empty view that then fails the #RRGGBB test.
  definition = definition.substr(0, definition.find_last_not_of(" \t") + 1);
  if (definition == "None" || definition == "none") return 0;
  constexpr std::size_t kRgbLength = 7;
  if (definition.size() != kRgbLength || definition[0] != '#')
    throw XpmError("XPM colour: #RRGGBB expected");
  const std::string_view digits = definition.substr(1);
  std::uint32_t rgb = 0;
  // Base 16 accepts digits of either case. The end check rejects a partial read, such as #12GG00
  // stopping after 12.
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), rgb, 16);
  if (error != std::errc{} || end != digits.data() + digits.size()) {
    throw XpmError("XPM colour: not a hexadecimal digit");
  }
  return 0xFF000000U | rgb;  // opaque
}

}  // namespace

PixelArt decodeXpm(std::span<const std::string_view> lines) {
  if (lines.empty()) throw XpmError("XPM: no values line");
  const Values values = readValues(lines[0]);
  const auto cpp = static_cast<std::size_t>(values.charsPerPixel);
  const auto colourCount = static_cast<std::size_t>(values.colours);
  const auto width = static_cast<std::size_t>(values.width);
  const auto height = static_cast<std::size_t>(values.height);
  // The line count must be exact: "16 16 3 1" needs 1 + 3 + 16 = 20 lines, with no extension lines
  // after them.
  if (lines.size() != 1 + colourCount + height) throw XpmError("XPM: wrong number of lines");

  // Keys are views into the colour lines, so the lines must outlive the map; a repeated key keeps
  // its last colour.
  std::map<std::string_view, std::uint32_t, std::less<>> palette;
  for (const std::string_view line : lines.subspan(1, colourCount)) {
    if (line.size() <= cpp) throw XpmError("XPM colour line too short");
    palette[line.substr(0, cpp)] = readColour(line.substr(cpp));
  }

  PixelArt art{values.width, values.height, {}};
  art.pixels.reserve(width * height);
  for (const std::string_view row : lines.subspan(1 + colourCount)) {
    // Each row must be exactly width times cpp characters, e.g. 32 for 16 pixels of 2 characters
    // each.
    if (row.size() != width * cpp) throw XpmError("XPM pixel row of the wrong length");
    for (std::size_t x = 0; x < width; ++x) {
      const auto found = palette.find(row.substr(x * cpp, cpp));
      if (found == palette.end()) throw XpmError("XPM pixel of an undeclared colour");
      art.pixels.push_back(found->second);
    }
  }
  return art;
}

PixelArt decodeXpm(std::span<const char* const> lines) {
  std::vector<std::string_view> views(lines.begin(), lines.end());
  return decodeXpm(std::span<const std::string_view>(views));
}

std::vector<std::string> xpmStrings(std::string_view source) {
  std::vector<std::string> strings;
  std::size_t at = 0;
  // Each pair of quotes bounds one string, taken verbatim with no escape handling; a lone final
  // quote throws.
  while ((at = source.find('"', at)) != std::string_view::npos) {
    const auto end = source.find('"', at + 1);
    if (end == std::string_view::npos) throw XpmError("XPM source: unterminated string");
    strings.emplace_back(source.substr(at + 1, end - at - 1));
    at = end + 1;
  }
  return strings;
}

}  // namespace velmora::form
