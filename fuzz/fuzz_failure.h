#pragma once

#include <string>
#include <string_view>

namespace velmora::fuzz {

// Stops the run on a broken property, saying which one and on what, so that
// libFuzzer keeps the input as a crash and the log tells why.
[[noreturn]] void fail(std::string_view property, std::string_view detail = {});

// A double as its shortest round-trip text, for the messages of fail().
std::string shown(double value);

}  // namespace velmora::fuzz
