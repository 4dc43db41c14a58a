#include <algorithm>
#include <charconv>
#include <map>
#include <numeric>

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

int readPositive(std::string_view& text) {
  text = skipBlanks(text);
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || value <= 0) throw XpmError("XPM values line: a positive number expected");
  text.remove_prefix(static_cast<std::size_t>(end - text.data()));
  return value;
}

Values readValues(std::string_view line) {
  Values values;
  values.width = readPositive(line);
  values.height = readPositive(line);
  values.colours = readPositive(line);
  values.charsPerPixel = readPositive(line);
  // Past 4096 a side, or 4 characters a pixel, this is no icon of ours.
  constexpr int largestSide = 4096;
  constexpr int mostCharsPerPixel = 4;
  if (values.width > largestSide || values.height > largestSide ||
      values.charsPerPixel > mostCharsPerPixel) {
    throw XpmError("XPM values line: picture too large");
  }
  return values;
}

int hexDigit(char digit) {
  if (digit >= '0' && digit <= '9') return digit - '0';
  if (digit >= 'a' && digit <= 'f') return digit - 'a' + 10;
  if (digit >= 'A' && digit <= 'F') return digit - 'A' + 10;
  throw XpmError("XPM colour: not a hexadecimal digit");
}

// "c None" is transparent; "c #RRGGBB" is an opaque colour.
std::uint32_t readColour(std::string_view spec) {
  spec = skipBlanks(spec);
  if (spec.size() < 2 || spec[0] != 'c' || (spec[1] != ' ' && spec[1] != '\t')) {
    throw XpmError("XPM colour: only the c key is read");
  }
  spec = skipBlanks(spec.substr(1));
  while (!spec.empty() && (spec.back() == ' ' || spec.back() == '\t')) spec.remove_suffix(1);
  if (spec == "None" || spec == "none") return 0;
  constexpr std::size_t rgbLength = 7;
  if (spec.size() != rgbLength || spec[0] != '#') throw XpmError("XPM colour: #RRGGBB expected");
  const std::string_view digits = spec.substr(1);
  // Opaque: the alpha byte of 0xFF comes first.
  return std::accumulate(digits.begin(), digits.end(), std::uint32_t{0xFF},
                         [](std::uint32_t colour, char digit) {
                           return colour << 4U | static_cast<std::uint32_t>(hexDigit(digit));
                         });
}

}  // namespace

PixelArt decodeXpm(std::span<const std::string_view> lines) {
  if (lines.empty()) throw XpmError("XPM: no values line");
  const Values values = readValues(lines[0]);
  const auto cpp = static_cast<std::size_t>(values.charsPerPixel);
  const auto colourCount = static_cast<std::size_t>(values.colours);
  const auto width = static_cast<std::size_t>(values.width);
  const auto height = static_cast<std::size_t>(values.height);
  if (lines.size() != 1 + colourCount + height) throw XpmError("XPM: wrong number of lines");

  std::map<std::string_view, std::uint32_t, std::less<>> palette;
  for (const std::string_view line : lines.subspan(1, colourCount)) {
    if (line.size() <= cpp) throw XpmError("XPM colour line too short");
    palette[line.substr(0, cpp)] = readColour(line.substr(cpp));
  }

  PixelArt art{values.width, values.height, {}};
  art.pixels.reserve(width * height);
  for (const std::string_view row : lines.subspan(1 + colourCount)) {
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
  while ((at = source.find('"', at)) != std::string_view::npos) {
    const auto end = source.find('"', at + 1);
    if (end == std::string_view::npos) throw XpmError("XPM source: unterminated string");
    strings.emplace_back(source.substr(at + 1, end - at - 1));
    at = end + 1;
  }
  return strings;
}

}  // namespace velmora::form
