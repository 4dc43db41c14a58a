#pragma once

#include <windows.h>

#include <string_view>

namespace velmora::win32 {

// Gives a control the name and description that screen readers announce, in
// place of those Windows would guess from the label beside it. Needs COM on the
// calling thread. Returns whether the system took them.
bool setAccessibleName(HWND control, std::wstring_view name, std::wstring_view description);

}  // namespace velmora::win32
