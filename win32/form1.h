#pragma once

#include <windows.h>

#include <array>
#include <string>
#include <string_view>

#include "form_description.h"
#include "calculation_outcome.h"
#include "picture_icons.h"
#include "window_fonts.h"

namespace velmora::win32 {

// The program's only window: five input fields, the verdict box and its three
// pictures, and the two buttons, as the shared window description places them,
// scaled to the DPI of the monitor the window is on. The controls hold all its
// state.
class Form1 {
 public:
  // Creates the window, hidden, with every control; focus will start in Tamb.
  explicit Form1(HINSTANCE instance);
  Form1(const Form1&) = delete;
  Form1& operator=(const Form1&) = delete;
  ~Form1();

  void show(int showCommand);

  // Keys that the window handles before its controls see them: Tab and
  // Shift+Tab follow the focus order (also out of the verdict box), Enter and
  // Escape in a field do nothing, Enter presses a focused button, Ctrl+A
  // selects a field's whole text. Returns whether the message was used up.
  bool handleKey(const MSG& message);

  // Shows what a calculation gives: the verdict's sentence in Affich, whole,
  // and exactly its picture, then the warning, if any, in a message box.
  void showOutcome(const form::CalculationOutcome& outcome);

  void Command1_Click();
  void Output_Click();

 private:
  static LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);

  void createControls();
  void createTooltips();
  void applyDpi(UINT dpi);
  void fitVerdictFont();
  void drawPicture(const DRAWITEMSTRUCT& item) const;
  void moveFocus(int step);
  void press(const form::Control* button);

  [[nodiscard]] HWND control(std::string_view name) const;
  [[nodiscard]] std::wstring text(HWND control) const;

  HINSTANCE instance_;
  HWND window_ = nullptr;
  HWND tooltips_ = nullptr;
  HWND lastFocus_ = nullptr;
  HWND verdictBox_ = nullptr;  // Affich
  UINT dpi_ = 0;
  std::array<HWND, form::kControls.size()> controls_{};
  // The verdict pictures at the window's scale; empty for other controls.
  std::array<OwnedIcon, form::kControls.size()> pictures_;
  OwnedFont windowFont_;
  OwnedFont headingFont_;
  OwnedFont verdictFont_;
};

}  // namespace velmora::win32
