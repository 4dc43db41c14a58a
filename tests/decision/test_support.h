#pragma once

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <ostream>
#include <string>

namespace velmora::test {

// Doubles compared bit for bit, so that -0 and 0 differ and a wrong last bit shows.
struct Bits {
  std::uint64_t value;
  explicit Bits(double d) : value(std::bit_cast<std::uint64_t>(d)) {}
  bool operator==(const Bits&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Bits& bits) {
  return out << std::hexfloat << std::bit_cast<double>(bits.value);
}

// Table rows carry a name of letters and digits: it names the test and stands for
// the row in GoogleTest's messages.
template <typename Row>
std::string rowName(const testing::TestParamInfo<Row>& info) {
  return info.param.name;
}

template <typename Row>
requires requires(const Row& row) { row.name; }
void PrintTo(const Row& row, std::ostream* out) { *out << row.name; }

}  // namespace velmora::test
