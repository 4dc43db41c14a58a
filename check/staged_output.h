#pragma once

#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>

namespace velmora::check {

// Output that appears whole or not at all. It is written to a temporary file
// first: beside the target, then renamed over it, so that a reader of the target
// sees the old file or the new one, never half of one; or, for standard output,
// in the temporary folder, then copied out once complete. Dropped without
// commit(), the temporary file is removed and nothing else is touched.
class StagedOutput {
 public:
  // Throws std::filesystem::filesystem_error when no temporary file can be made.
  StagedOutput(std::optional<std::filesystem::path> target, std::ostream& standardOutput);
  StagedOutput(const StagedOutput&) = delete;
  StagedOutput& operator=(const StagedOutput&) = delete;
  ~StagedOutput();

  std::ostream& stream() { return file_; }
  // Puts the output in place. Throws std::filesystem::filesystem_error, or
  // std::ios_base::failure when the output could not be written.
  void commit();

 private:
  std::optional<std::filesystem::path> target_;
  std::ostream& standardOutput_;
  std::filesystem::path temporary_;
  std::ofstream file_;
};

}  // namespace velmora::check
