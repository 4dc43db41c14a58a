/*
 * Writes output into a temporary file first and publishes it only on commit(). The constructor
 * picks an unused name, beside the target or in the system temporary folder for standard output,
 * and opens it. commit() either renames the file over the target or copies it to the stream and
 * removes it. The destructor removes whatever commit() did not. commit() clears temporary_, which
 * tells the destructor there is nothing left to remove.
 */
#include "staged_output.h"

#include <chrono>
#include <cstdint>
#include <ios>
#include <random>
#include <string>
#include <system_error>
#include <utility>

namespace velmora::check {
namespace {

// A name no other file has in `folder`, starting with the name `stem`.
std::filesystem::path unusedName(const std::filesystem::path& folder,
                                 const std::filesystem::path& stem) {
  // The seed mixes the random device with the steady clock.
  std::random_device device;
  std::mt19937_64 generator(device() ^ static_cast<std::uint64_t>(
                                           std::chrono::steady_clock::now().time_since_epoch().count()));
  // Tries fresh random suffixes until one names no existing file.
  for (;;) {
    std::filesystem::path candidate = folder / stem;
    // For a target out.csv this gives out.csv.velmora-check-<number>.tmp in the target's folder.
    candidate += ".velmora-check-" + std::to_string(generator() % 1000000007) + ".tmp";
    if (!std::filesystem::exists(candidate)) return candidate;
  }
}

}  // namespace

StagedOutput::StagedOutput(std::optional<std::filesystem::path> target,
                           std::ostream& standardOutput)
    : target_(std::move(target)), standardOutput_(standardOutput) {
  if (target_) {
    // A bare file name has an empty parent path, so the current folder "." is used.
    const std::filesystem::path folder = target_->parent_path();
    temporary_ = unusedName(folder.empty() ? std::filesystem::path(".") : folder,
                            target_->filename());
  } else {
    temporary_ = unusedName(std::filesystem::temp_directory_path(), "standard-output");
  }
  file_.open(temporary_, std::ios::binary | std::ios::out | std::ios::trunc);
  // Any failure to open is reported with the permission_denied code, whatever its cause.
  if (!file_) {
    throw std::filesystem::filesystem_error(
        "création impossible", temporary_, std::make_error_code(std::errc::permission_denied));
  }
}

StagedOutput::~StagedOutput() {
  // Empty after a successful commit(), which leaves the published output alone.
  if (temporary_.empty()) return;
  file_.close();
  // Errors are swallowed here so that the destructor never throws.
  std::error_code ignored;
  std::filesystem::remove(temporary_, ignored);
}

void StagedOutput::commit() {
  file_.close();
  // After close(), failbit reflects a failed close as well as any earlier failed write.
  if (file_.fail()) throw std::ios_base::failure("écriture impossible");
  if (target_) {
    // Replaces an existing target in one step, on Windows as elsewhere.
    std::filesystem::rename(temporary_, *target_);
  } else {
    std::ifstream staged(temporary_, std::ios::binary);
    std::string block(1 << 16, '\0');
    // A short final read sets failbit but still has gcount() > 0, so the last partial block is
    // written. The following read returns nothing and ends the loop.
    while (staged.read(block.data(), static_cast<std::streamsize>(block.size())) ||
           staged.gcount() > 0) {
      standardOutput_.write(block.data(), staged.gcount());
    }
    standardOutput_.flush();
    if (!standardOutput_) throw std::ios_base::failure("écriture impossible");
    staged.close();
    // Unlike the destructor, this throws if the temporary file cannot be removed.
    std::filesystem::remove(temporary_);
  }
  // Marks the output as committed, so the destructor has nothing to remove.
  temporary_.clear();
}

}  // namespace velmora::check
