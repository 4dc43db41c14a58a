#pragma once

#include <cstddef>

namespace velmora::parts {

// How much of an input is looked at to find its encoding and the least of it
// its format is found from; how much output is held before it is written; how
// much a front-end reads at a time.
inline constexpr std::size_t kBlockSize = std::size_t{1} << 16;

}  // namespace velmora::parts
