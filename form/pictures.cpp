#include <array>

#include "pixel_art.h"

// The drawings are C source, compiled in: the program reads no picture file.
#include "handshake-16.xpm"
#include "handshake-32.xpm"
#include "match-16.xpm"
#include "match-32.xpm"
#include "snowflake-16.xpm"
#include "snowflake-32.xpm"
#include "warning-16.xpm"
#include "warning-32.xpm"

namespace velmora::form {
namespace {

constexpr int kSmallSide = 16;
constexpr int kLargeSide = 32;

std::span<const char* const> source(Picture picture, bool large) {
  switch (picture) {
    case Picture::Handshake:
      return large ? std::span<const char* const>(handshake_32) : std::span(handshake_16);
    case Picture::WarningTriangle:
      return large ? std::span<const char* const>(warning_32) : std::span(warning_16);
    case Picture::BurningMatch:
      return large ? std::span<const char* const>(match_32) : std::span(match_16);
    case Picture::Snowflake:
      break;
  }
  return large ? std::span<const char* const>(snowflake_32) : std::span(snowflake_16);
}

}  // namespace

const PixelArt& pictureArt(Picture picture, int side) {
  if (side != kSmallSide && side != kLargeSide) {
    throw std::invalid_argument("the drawings are 16 or 32 pixels a side");
  }
  // Decoded once, on first use, and kept for the life of the program like the
  // window that shows them.
  static const auto decoded = [] {
    constexpr std::array kAllPictures = {Picture::Handshake, Picture::WarningTriangle,
                                         Picture::BurningMatch, Picture::Snowflake};
    std::array<std::array<PixelArt, 2>, kAllPictures.size()> art;
    for (const Picture each : kAllPictures) {
      const auto index = static_cast<std::size_t>(each);
      art[index][0] = decodeXpm(source(each, false));
      art[index][1] = decodeXpm(source(each, true));
    }
    return art;
  }();
  return decoded[static_cast<std::size_t>(picture)][side == kLargeSide ? 1 : 0];
}

}  // namespace velmora::form
