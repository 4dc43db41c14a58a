#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <system_error>

#include "text_encoding.h"

namespace velmora::check {

// Why the output cannot be written, in French (« disque plein »).
class OutputError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Where the output goes, and the file it waits in; each system has its own.
struct OutputDestination;

// Output that appears whole or not at all.
//
// A regular file, or the file a symbolic link names, is written beside itself
// under a temporary name, then renamed over, so that its readers see the old
// file or the new one, never half of one; the new file keeps the mode, owner and
// group of the old one where the system allows. Standard output, a pipe or a
// device is written straight into once the output is complete, the output
// waiting until then in a temporary file that has no name in any folder.
// Dropped without commit(), or stopped by an interruption, it leaves no
// temporary file and the target untouched.
class StagedOutput {
 public:
  // Standard output without a target. Throws OutputError, before anything is
  // computed, when the target cannot be written: a folder, a read-only file, a
  // missing folder.
  explicit StagedOutput(const std::optional<std::filesystem::path>& target);
  StagedOutput(const StagedOutput&) = delete;
  StagedOutput& operator=(const StagedOutput&) = delete;
  ~StagedOutput();

  // Writes the next bytes of the output; the first failure is kept, and told
  // by commit().
  void write(std::string_view bytes);
  // Puts the output in place. A Windows console, which shows characters rather
  // than bytes, is shown the output as text in the given encoding. Throws
  // OutputError.
  void commit(parts::TextEncoding encoding);

 private:
  std::unique_ptr<OutputDestination> destination_;
  std::error_code failure_;
};

}  // namespace velmora::check
