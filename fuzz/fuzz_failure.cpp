/*
 * Writes a failure's property and its detail to stderr, each after a "*** " marker, then traps;
 * doubles become their shortest round-trip text through std::to_chars.
 */
#include "fuzz_failure.h"

#include <array>
#include <charconv>
#include <cstdio>

namespace velmora::fuzz {

void fail(std::string_view property, std::string_view detail) {
  std::fwrite("\n*** ", 1, 5, stderr);
  std::fwrite(property.data(), 1, property.size(), stderr);
  if (!detail.empty()) {
    std::fwrite("\n*** ", 1, 5, stderr);
    std::fwrite(detail.data(), 1, detail.size(), stderr);
  }
  std::fwrite("\n", 1, 1, stderr);
  // Trapping ends the process without returning, as the [[noreturn]] declaration requires.
  __builtin_trap();
}

std::string shown(double value) {
  std::array<char, 32> text{};
  const auto written = std::to_chars(text.data(), text.data() + text.size(), value);
  return {text.data(), written.ptr};
}

}  // namespace velmora::fuzz
