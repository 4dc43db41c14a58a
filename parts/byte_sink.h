#pragma once

#include <functional>
#include <string_view>

namespace velmora::parts {

// Takes the next bytes of an output, which are gone from the caller's hands
// afterwards: a file, a browser's chunks, a string in a test.
using ByteSink = std::function<void(std::string_view bytes)>;

}  // namespace velmora::parts
