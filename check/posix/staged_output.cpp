#include "staged_output.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "block_size.h"
#include "interrupt_cleanup.h"
#include "system_reason.h"

namespace velmora::check {

struct OutputDestination {
  int staged = -1;  // where the output is written first
  // A file replaced: the staged file's name beside it, and what it had.
  std::filesystem::path target;
  std::string stagedName;
  std::optional<struct stat> replaced;
  // Otherwise what the output is copied into: standard output, a pipe, a device.
  int stream = -1;
  bool ownsStream = false;

  ~OutputDestination();  // held by one StagedOutput only, never copied
};

namespace {

std::error_code lastError() { return {errno, std::generic_category()}; }

[[noreturn]] void fail(std::error_code error) { throw OutputError(frenchReason(error)); }

// The same file under a number above standard error's. Opened while standard
// error is closed, it would take that number, and the messages about the rows
// would be written into the output.
int aboveStandardStreams(int file) {
  if (file > STDERR_FILENO) return file;
  const int moved = fcntl(file, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
  const std::error_code error = lastError();
  close(file);
  if (moved < 0) fail(error);
  return moved;
}

std::error_code writeAll(int file, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(file, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return lastError();
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return {};
}

// The file a path names once its symbolic links are followed; the last link may
// name a file still to be made.
std::filesystem::path followLinks(std::filesystem::path path) {
  constexpr int kMostLinks = 40;  // as the kernel allows
  for (int links = 0;; ++links) {
    std::error_code error;
    if (!std::filesystem::is_symlink(std::filesystem::symlink_status(path, error))) return path;
    if (links == kMostLinks) fail(std::make_error_code(std::errc::too_many_symbolic_link_levels));
    const std::filesystem::path named = std::filesystem::read_symlink(path, error);
    if (error) fail(error);
    path = path.parent_path() / named;  // an absolute name replaces the folder
  }
}

// Root may write any file; one that no one may write is still taken as its
// owner's wish that it stay as it is, as Windows takes a read-only file.
void refuseUnwritable(const std::filesystem::path& file, const struct stat& status) {
  if ((status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) throw OutputError(kReadOnlyFile);
  if (faccessat(AT_FDCWD, file.c_str(), W_OK, AT_EACCESS) != 0) fail(lastError());
}

void stageBeside(OutputDestination& destination, const std::filesystem::path& file) {
  const std::filesystem::path folder = file.parent_path().empty() ? "." : file.parent_path();
  // A name of its own: one made from the target's would not fit beside a target
  // whose name is as long as the folder allows.
  std::string name = (folder / ".velmora-check-XXXXXX").string();
  const InterruptionsHeld held;
  const int staged = mkstemp(name.data());  // readable by its owner only, until committed
  if (staged < 0) fail(lastError());
  removeOnInterruption(name);
  destination.stagedName = std::move(name);
  destination.target = file;
  destination.staged = aboveStandardStreams(staged);
}

// A file that no folder names: nothing is left of it however the program ends.
void stageAnonymously(OutputDestination& destination) {
  std::error_code error;
  const std::filesystem::path folder = std::filesystem::temp_directory_path(error);
  if (error) fail(error);
  std::string name = (folder / "velmora-check-XXXXXX").string();
  const InterruptionsHeld held;
  const int staged = mkstemp(name.data());
  if (staged < 0) fail(lastError());
  unlink(name.c_str());
  destination.staged = aboveStandardStreams(staged);
}

void openStream(OutputDestination& destination, const std::filesystem::path& file) {
  const int stream = open(file.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
  if (stream < 0) fail(lastError());
  destination.stream = aboveStandardStreams(stream);
  destination.ownsStream = true;
}

mode_t creationMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

void keepOwnership(int staged, const struct stat& replaced) {
  // Only root may give a file away; its owner may still set one of his groups.
  if (fchown(staged, replaced.st_uid, replaced.st_gid) == 0) return;
  if (fchown(staged, static_cast<uid_t>(-1), replaced.st_gid) == 0) return;
}

void replaceTarget(OutputDestination& destination) {
  if (destination.replaced) keepOwnership(destination.staged, *destination.replaced);
  const mode_t mode = destination.replaced ? destination.replaced->st_mode & 07777 : creationMode();
  if (fchmod(destination.staged, mode) != 0) fail(lastError());
  // On the disk before its name replaces the old file's: after a crash, the
  // name holds the old file or the new one whole, never a part of it.
  if (fsync(destination.staged) != 0) fail(lastError());
  const int staged = std::exchange(destination.staged, -1);
  if (close(staged) != 0) fail(lastError());
  const InterruptionsHeld held;
  if (rename(destination.stagedName.c_str(), destination.target.c_str()) != 0) fail(lastError());
  forgetOnInterruption();
  destination.stagedName.clear();
}

void copyIntoStream(OutputDestination& destination) {
  if (lseek(destination.staged, 0, SEEK_SET) != 0) fail(lastError());
  std::vector<char> block(parts::kBlockSize);
  for (;;) {
    const ssize_t read = ::read(destination.staged, block.data(), block.size());
    if (read < 0 && errno == EINTR) continue;
    if (read < 0) fail(lastError());
    if (read == 0) break;
    const std::error_code error =
        writeAll(destination.stream, {block.data(), static_cast<std::size_t>(read)});
    if (error) fail(error);
  }
  if (destination.ownsStream && close(std::exchange(destination.stream, -1)) != 0) {
    fail(lastError());
  }
}

}  // namespace

OutputDestination::~OutputDestination() {
  if (staged >= 0) close(staged);
  if (!stagedName.empty()) {
    const InterruptionsHeld held;
    unlink(stagedName.c_str());
    forgetOnInterruption();
  }
  if (ownsStream && stream >= 0) close(stream);
}

void StagedOutput::write(std::string_view bytes) {
  if (!failure_) failure_ = writeAll(destination_->staged, bytes);
}

StagedOutput::StagedOutput(const std::optional<std::filesystem::path>& target)
    : destination_(std::make_unique<OutputDestination>()) {
  if (!target) {
    // Closed, its number would be the staged file's own.
    if (fcntl(STDOUT_FILENO, F_GETFD) < 0) fail(lastError());
    destination_->stream = STDOUT_FILENO;
    stageAnonymously(*destination_);
    return;
  }
  const std::filesystem::path file = followLinks(*target);
  struct stat status {};
  if (stat(file.c_str(), &status) != 0) {
    if (errno != ENOENT) fail(lastError());
    stageBeside(*destination_, file);
  } else if (S_ISDIR(status.st_mode)) {
    fail(std::make_error_code(std::errc::is_a_directory));
  } else if (S_ISREG(status.st_mode)) {
    refuseUnwritable(file, status);
    stageBeside(*destination_, file);
    destination_->replaced = status;
  } else {
    openStream(*destination_, file);
    stageAnonymously(*destination_);
  }
}

StagedOutput::~StagedOutput() = default;

// A terminal takes the bytes as they are, whatever their encoding.
void StagedOutput::commit(parts::TextEncoding /*encoding*/) {
  if (failure_) fail(failure_);
  if (destination_->stream >= 0) {
    copyIntoStream(*destination_);
  } else {
    replaceTarget(*destination_);
  }
}

}  // namespace velmora::check
