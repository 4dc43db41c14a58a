#pragma once

#include <filesystem>

namespace velmora::check {

// The one temporary file that an interruption (Ctrl-C, SIGTERM or SIGHUP; Ctrl-C
// or Ctrl-Break in a Windows console) removes before the program stops as it
// would have stopped without it.

// While one exists, an interruption waits: a file is made and named, or renamed
// and forgotten, in one step as far as an interruption can tell.
class InterruptionsHeld {
 public:
  InterruptionsHeld();
  InterruptionsHeld(const InterruptionsHeld&) = delete;
  InterruptionsHeld& operator=(const InterruptionsHeld&) = delete;
  ~InterruptionsHeld();
};

// Both only while interruptions are held.
void removeOnInterruption(const std::filesystem::path& file);
void forgetOnInterruption();

}  // namespace velmora::check
