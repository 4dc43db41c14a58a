#pragma once

#include <windows.h>

#include <string_view>

namespace velmora::check {

// Whether the handle writes to a console, where text goes as characters rather
// than bytes in the console's code page.
bool isConsole(HANDLE handle);

// Writes text to a console, whatever its code page. False when it could not.
bool writeConsole(HANDLE console, std::wstring_view text);

}  // namespace velmora::check
