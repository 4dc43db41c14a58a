#include "staged_output.h"

#include <windows.h>

#include <chrono>
#include <climits>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "block_size.h"
#include "console.h"
#include "interrupt_cleanup.h"
#include "system_reason.h"
#include "utf16_text.h"

namespace velmora::check {

struct OutputDestination {
  HANDLE staged = INVALID_HANDLE_VALUE;  // where the output is written first
  // A file replaced or made: the staged file's name beside it.
  std::filesystem::path target;
  std::filesystem::path stagedName;
  // The attributes (hidden, system...) of the file replaced, which the new one
  // takes; none for a new file.
  std::optional<DWORD> replacedAttributes;
  // Otherwise what the output is copied into: standard output, a pipe, a device.
  HANDLE stream = INVALID_HANDLE_VALUE;
  bool ownsStream = false;

  ~OutputDestination();  // held by one StagedOutput only, never copied
};

namespace {

std::error_code errorFrom(DWORD code) {
  using enum std::errc;
  switch (code) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
      return std::make_error_code(no_such_file_or_directory);
    case ERROR_ACCESS_DENIED:
      return std::make_error_code(permission_denied);
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_UNABLE_TO_REMOVE_REPLACED:
      return std::make_error_code(device_or_resource_busy);
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return std::make_error_code(no_space_on_device);
    case ERROR_WRITE_PROTECT:
      return std::make_error_code(read_only_file_system);
    case ERROR_FILENAME_EXCED_RANGE:
      return std::make_error_code(filename_too_long);
    case ERROR_INVALID_HANDLE:
      return std::make_error_code(bad_file_descriptor);
    case ERROR_BROKEN_PIPE:
    case ERROR_NO_DATA:
      return std::make_error_code(broken_pipe);
    default:
      return {static_cast<int>(code), std::system_category()};
  }
}

[[noreturn]] void fail(DWORD code) { throw OutputError(frenchReason(errorFrom(code))); }

std::error_code writeAll(HANDLE file, std::string_view bytes) {
  while (!bytes.empty()) {
    const auto piece = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), INT_MAX));
    DWORD written = 0;
    if (!WriteFile(file, bytes.data(), piece, &written, nullptr)) return errorFrom(GetLastError());
    bytes.remove_prefix(written);
  }
  return {};
}

std::wstring randomSuffix() {
  static std::mt19937_64 generator(
      std::random_device{}() ^
      static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  return std::to_wstring(generator() % 1000000007);
}

// The file a target names, its links followed, from a handle open on it.
std::filesystem::path finalPath(HANDLE file, const std::filesystem::path& target) {
  std::vector<wchar_t> name(MAX_PATH);
  for (;;) {
    const DWORD length =
        GetFinalPathNameByHandleW(file, name.data(), static_cast<DWORD>(name.size()), 0);
    if (length == 0) return target;
    if (length < name.size()) return std::wstring(name.data(), length);
    name.resize(length + 1);
  }
}

HANDLE openExisting(const std::filesystem::path& file, DWORD access) {
  return CreateFileW(file.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                     nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

void stageBeside(OutputDestination& destination, const std::filesystem::path& file) {
  const std::filesystem::path folder = file.parent_path().empty() ? "." : file.parent_path();
  for (;;) {
    // A name of its own: one made from the target's would not fit beside a target
    // whose name is as long as the folder allows.
    std::filesystem::path name = folder / (L".velmora-check-" + randomSuffix() + L".tmp");
    const InterruptionsHeld held;
    // Shared for deletion, so that an interruption can remove it while it is open.
    const HANDLE staged = CreateFileW(name.c_str(), GENERIC_WRITE, FILE_SHARE_DELETE, nullptr,
                                      CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (staged == INVALID_HANDLE_VALUE) {
      if (const DWORD error = GetLastError(); error != ERROR_FILE_EXISTS) fail(error);
      continue;
    }
    removeOnInterruption(name);
    destination.staged = staged;
    destination.stagedName = std::move(name);
    destination.target = file;
    return;
  }
}

// Removed by Windows when the program closes it, however the program ends.
void stageAnonymously(OutputDestination& destination) {
  std::error_code error;
  const std::filesystem::path folder = std::filesystem::temp_directory_path(error);
  if (error) throw OutputError(frenchReason(error));
  for (;;) {
    const std::filesystem::path name = folder / (L"velmora-check-" + randomSuffix() + L".tmp");
    const HANDLE staged =
        CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                    FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (staged != INVALID_HANDLE_VALUE) {
      destination.staged = staged;
      return;
    }
    if (const DWORD code = GetLastError(); code != ERROR_FILE_EXISTS) fail(code);
  }
}

void replaceTarget(OutputDestination& destination) {
  // On the disk before its name replaces the old file's: after a crash, the
  // name holds the old file or the new one whole, never a part of it.
  if (!FlushFileBuffers(destination.staged)) fail(GetLastError());
  CloseHandle(std::exchange(destination.staged, INVALID_HANDLE_VALUE));
  constexpr DWORD kKeptAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                    FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
  if (destination.replacedAttributes) {
    // Where the system allows, as ReplaceFileW does, which not every system's does.
    SetFileAttributesW(destination.stagedName.c_str(),
                       *destination.replacedAttributes & kKeptAttributes);
  }
  const InterruptionsHeld held;
  // ReplaceFileW keeps the replaced file's access rights.
  const BOOL replaced =
      destination.replacedAttributes
          ? ReplaceFileW(destination.target.c_str(), destination.stagedName.c_str(), nullptr,
                         REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)
          : MoveFileExW(destination.stagedName.c_str(), destination.target.c_str(),
                        MOVEFILE_REPLACE_EXISTING);
  if (!replaced) fail(GetLastError());
  forgetOnInterruption();
  destination.stagedName.clear();
}

void rewind(HANDLE staged) {
  if (!SetFilePointerEx(staged, LARGE_INTEGER{}, nullptr, FILE_BEGIN)) fail(GetLastError());
}

// The staged output from its start, in blocks.
template <typename Use>
void forEachBlock(HANDLE staged, Use use) {
  rewind(staged);
  std::vector<char> block(parts::kBlockSize);
  for (;;) {
    DWORD read = 0;
    if (!ReadFile(staged, block.data(), static_cast<DWORD>(block.size()), &read, nullptr)) {
      fail(GetLastError());
    }
    if (read == 0) return;
    use(std::string_view(block.data(), read));
  }
}

// A console shows characters: the output is read as text in its encoding, a
// character cut by the end of a block being completed by the next, and shown
// as the UTF-16 a console takes.
void copyIntoConsole(HANDLE staged, HANDLE console, parts::TextEncoding encoding) {
  parts::TextDecoder decoder(encoding);
  parts::TextEncoder encoder(parts::TextEncoding::Utf16Le);
  std::string utf8;
  std::string utf16;
  const auto show = [&] {
    encoder.encode(utf8, utf16);
    if (!writeConsole(console, wideOfUtf16(utf16))) fail(GetLastError());
    utf8.clear();
    utf16.clear();
  };
  forEachBlock(staged, [&](std::string_view bytes) {
    decoder.decode(bytes, utf8);
    show();
  });
  decoder.finish(utf8);
  show();
}

void copyIntoStream(OutputDestination& destination, parts::TextEncoding encoding) {
  if (isConsole(destination.stream)) {
    copyIntoConsole(destination.staged, destination.stream, encoding);
    return;
  }
  forEachBlock(destination.staged, [&](std::string_view bytes) {
    if (const std::error_code error = writeAll(destination.stream, bytes)) {
      throw OutputError(frenchReason(error));
    }
  });
}

}  // namespace

OutputDestination::~OutputDestination() {
  if (staged != INVALID_HANDLE_VALUE) CloseHandle(staged);
  if (!stagedName.empty()) {
    const InterruptionsHeld held;
    DeleteFileW(stagedName.c_str());
    forgetOnInterruption();
  }
  if (ownsStream) CloseHandle(stream);
}

void StagedOutput::write(std::string_view bytes) {
  if (!failure_) failure_ = writeAll(destination_->staged, bytes);
}

StagedOutput::StagedOutput(const std::optional<std::filesystem::path>& target)
    : destination_(std::make_unique<OutputDestination>()) {
  if (!target) {
    destination_->stream = GetStdHandle(STD_OUTPUT_HANDLE);
    stageAnonymously(*destination_);
    return;
  }
  // Refused as Windows refuses to write it, whoever asks.
  const DWORD attributes = GetFileAttributesW(target->c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES) {
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
      throw OutputError(frenchReason(std::make_error_code(std::errc::is_a_directory)));
    }
    if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) throw OutputError(kReadOnlyFile);
  }
  // Opened, it tells a device (NUL, CON) or a pipe from a file on a disk.
  const HANDLE file = openExisting(*target, GENERIC_WRITE);
  if (file == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    if (error != ERROR_FILE_NOT_FOUND) fail(error);
    stageBeside(*destination_, *target);
    return;
  }
  if (GetFileType(file) == FILE_TYPE_DISK) {
    const std::filesystem::path named = finalPath(file, *target);
    CloseHandle(file);
    stageBeside(*destination_, named);
    const DWORD replaced = GetFileAttributesW(named.c_str());
    destination_->replacedAttributes = replaced == INVALID_FILE_ATTRIBUTES ? 0 : replaced;
    return;
  }
  destination_->stream = file;
  destination_->ownsStream = true;
  stageAnonymously(*destination_);
}

StagedOutput::~StagedOutput() = default;

void StagedOutput::commit(parts::TextEncoding encoding) {
  if (failure_) throw OutputError(frenchReason(failure_));
  if (destination_->stream != INVALID_HANDLE_VALUE) {
    copyIntoStream(*destination_, encoding);
  } else {
    replaceTarget(*destination_);
  }
}

}  // namespace velmora::check
