#include <windows.h>
// After windows.h, which they need.
#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <iostream>

#include "console.h"
#include "platform.h"
#include "utf16_text.h"

namespace velmora::check {

std::vector<std::string> commandArguments(int argc, char* argv[]) {
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (wide == nullptr) return {argv + (argc > 0 ? 1 : 0), argv + argc};
  std::vector<std::string> arguments;
  for (int i = 1; i < count; ++i) arguments.push_back(toUtf8(wide[i]));
  LocalFree(wide);
  return arguments;
}

// Synchronised with C's stdio, standard input would take a failed read for its
// end, and a list cut short would be checked as if whole.
void prepareStandardStreams() {
  _setmode(_fileno(stdin), _O_BINARY);
  std::ios::sync_with_stdio(false);
}

bool isCharacterDevice(const std::filesystem::path& path) {
  const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  const bool device = GetFileType(file) == FILE_TYPE_CHAR;
  CloseHandle(file);
  return device;
}

// A Windows shell refuses to redirect a folder into a program.
bool standardInputIsAFolder() { return false; }

bool standardInputIsAFile() {
  const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  return input != nullptr && input != INVALID_HANDLE_VALUE && GetFileType(input) == FILE_TYPE_DISK;
}

void writeText(StandardStream stream, std::string_view utf8) {
  const HANDLE handle =
      GetStdHandle(stream == StandardStream::Output ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return;
  if (isConsole(handle)) {
    writeConsole(handle, toWide(utf8));
    return;
  }
  DWORD written = 0;
  for (std::string_view rest = utf8; !rest.empty(); rest.remove_prefix(written)) {
    const auto piece = static_cast<DWORD>(std::min<std::size_t>(rest.size(), INT_MAX));
    if (!WriteFile(handle, rest.data(), piece, &written, nullptr) || written == 0) return;
  }
}

}  // namespace velmora::check
