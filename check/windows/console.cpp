#include "console.h"

#include <algorithm>

namespace velmora::check {

bool isConsole(HANDLE handle) {
  DWORD mode = 0;
  if (GetConsoleMode(handle, &mode)) return true;
  // GetConsoleMode asks for the right to read; an empty write does not, and so
  // also tells a console opened for writing only (-o CON).
  DWORD written = 0;
  return WriteConsoleW(handle, L"", 0, &written, nullptr) != 0;
}

bool writeConsole(HANDLE console, std::wstring_view text) {
  // A console takes a limited amount at a time.
  constexpr std::size_t kLargestPiece = 1U << 14;
  while (!text.empty()) {
    DWORD written = 0;
    const auto piece = static_cast<DWORD>(std::min(text.size(), kLargestPiece));
    if (!WriteConsoleW(console, text.data(), piece, &written, nullptr) || written == 0) {
      return false;
    }
    text.remove_prefix(written);
  }
  return true;
}

}  // namespace velmora::check
