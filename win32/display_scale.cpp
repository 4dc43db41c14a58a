#include "display_scale.h"

namespace velmora::win32 {
namespace {

// Functions of Windows 10 (1607): looked up, so that the program still starts on
// older systems, where it is scaled as a whole by the system instead.
template <typename Function>
Function* user32Function(const char* name) {
  const HMODULE user32 = GetModuleHandleW(L"user32.dll");
  if (user32 == nullptr) return nullptr;
  // Through the generic function pointer type, which the compilers accept as
  // a stand-in for any other.
  return reinterpret_cast<Function*>(reinterpret_cast<void (*)()>(GetProcAddress(user32, name)));
}

using GetDpiForWindowFunction = UINT WINAPI(HWND);
using AdjustForDpiFunction = BOOL WINAPI(LPRECT, DWORD, BOOL, DWORD, UINT);

UINT systemDpi() {
  const HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return dpi > 0 ? static_cast<UINT>(dpi) : kDesignDpi;
}

}  // namespace

UINT windowDpi(HWND window) {
  static auto* const getDpiForWindow = user32Function<GetDpiForWindowFunction>("GetDpiForWindow");
  if (getDpiForWindow != nullptr && window != nullptr) {
    const UINT dpi = getDpiForWindow(window);
    if (dpi != 0) return dpi;
  }
  return systemDpi();
}

int scaled(int designPixels, UINT dpi) {
  return MulDiv(designPixels, static_cast<int>(dpi), static_cast<int>(kDesignDpi));
}

RECT scaledBox(const form::Box& box, UINT dpi) {
  const int left = scaled(box.left, dpi);
  const int top = scaled(box.top, dpi);
  return {left, top, left + scaled(box.width, dpi), top + scaled(box.height, dpi)};
}

SIZE frameSize(form::Size client, DWORD style, DWORD extendedStyle, UINT dpi) {
  static auto* const adjustForDpi =
      user32Function<AdjustForDpiFunction>("AdjustWindowRectExForDpi");
  RECT frame{0, 0, scaled(client.width, dpi), scaled(client.height, dpi)};
  if (adjustForDpi != nullptr) {
    adjustForDpi(&frame, style, FALSE, extendedStyle, dpi);
  } else {
    AdjustWindowRectEx(&frame, style, FALSE, extendedStyle);
  }
  return {frame.right - frame.left, frame.bottom - frame.top};
}

}  // namespace velmora::win32
