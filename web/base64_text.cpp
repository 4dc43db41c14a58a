/*
 * Encodes bytes as standard base64, three at a time: each group is packed into a 24-bit integer
 * and read back out as four six-bit digits.
 */
#include "base64_text.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace velmora::web {

std::string base64Text(std::string_view bytes) {
  constexpr std::string_view kDigits =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  constexpr std::size_t kGroup = 3;
  std::string text;
  text.reserve((bytes.size() + kGroup - 1) / kGroup * 4);
  for (std::size_t at = 0; at < bytes.size(); at += kGroup) {
    const std::size_t count = std::min(kGroup, bytes.size() - at);
    std::uint32_t group = 0;
    for (std::size_t i = 0; i < kGroup; ++i) {
      // A short last group is filled with zero bytes, so its trailing bits are zero.
      const auto byte = i < count ? static_cast<unsigned char>(bytes[at + i]) : 0U;
      group = (group << 8U) | byte;
    }
    for (std::size_t i = 0; i < 4; ++i) {
      const std::uint32_t digit = (group >> (18U - 6U * i)) & 0x3FU;
      // A group of count bytes yields count+1 real digits. For example "M" gives "TQ==".
      text += i <= count ? kDigits[digit] : '=';
    }
  }
  return text;
}

}  // namespace velmora::web
