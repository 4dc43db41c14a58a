#pragma once

namespace velmora::parts {

// How a parts list's check ends, as velmora-check's exit status tells it and
// the page's panel shows it.
enum class ExitStatus {
  Success = 0,              // every row computed (or the help shown)
  SomeRowsNotComputed = 1,  // each told, and its Verdict cell says why
  NothingWritten = 2,       // the list or the command cannot be used
};

// The number a program returns for it.
constexpr int exitCode(ExitStatus status) { return static_cast<int>(status); }

}  // namespace velmora::parts
