// The real window of Velmora.exe, made at the DPI of the Wine prefix it runs in:
// every long verdict shows whole in Affich, measured by the box itself.
// windows.h first: the other Windows headers build on it.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>

#include "calculation_outcome.h"
#include "display_scale.h"
#include "form1.h"
#include "verdict_box.h"
#include "wide_text.h"

namespace {

namespace form = velmora::form;
namespace win32 = velmora::win32;

struct LongVerdict {
  const char* what;
  form::FieldTexts fields;
};

// Among the longest sentences the core writes, of the Good and Bof forms, plain
// and with an exponent.
const std::array kLongVerdicts = {
    LongVerdict{"Bof, exponent", {"0", "1", "2e300", "0", "1.23456789012345e300"}},
    LongVerdict{"Bof, near the largest double",
                {"0", "1", "1.7976931348623157e308", "0", "1.79769313486231e308"}},
    LongVerdict{"Bof, fifteen digits", {"0", "1", "1e13", "0", "1234567890124.45"}},
    LongVerdict{"Bof, cents", {"0", "1", "1000", "0", "124.45"}},
    LongVerdict{"Good, exponent", {"-1.7976931348623157e308", "1", "0", "0", "0"}},
    LongVerdict{"Good, long fraction", {"-0.0000123456789012345", "1", "0", "0", "0"}},
};

class WindowAtDpi : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    // As Velmora.exe's manifest declares: the window scales itself.
    SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
  }

  void SetUp() override {
    form_.show(SW_SHOWNOACTIVATE);
    window_ = FindWindowW(L"VelmoraForm1", win32::toWide(form::kTitle).c_str());
    ASSERT_NE(window_, nullptr);
  }

  [[nodiscard]] HWND control(std::string_view name) const {
    const auto index = static_cast<int>(&form::control(name) - form::kControls.data());
    // The window numbers its controls from 100 in the description's order.
    return GetDlgItem(window_, 100 + index);
  }

  win32::Form1 form_{GetModuleHandleW(nullptr)};
  HWND window_ = nullptr;
};

// Action: a calculation whose sentence is among the longest. Expected: the box
// shows it in the size the fitting rule chose, on the lines its measure
// counted, at most two, each character inside the box's text area.
TEST_F(WindowAtDpi, LongVerdictsShowWholeOnTheLinesMeasured) {
  const UINT dpi = win32::windowDpi(window_);
  const HWND affich = control("Affich");
  for (const std::string_view separator : {".", ","}) {
    for (const LongVerdict& each : kLongVerdicts) {
      SCOPED_TRACE(std::string(each.what) + ", separator " + std::string(separator));
      const form::CalculationOutcome outcome = form::outcomeOfCalculation(each.fields, separator);
      ASSERT_FALSE(outcome.failed());
      form_.showOutcome(outcome);
      const std::wstring sentence = win32::toWide(outcome.verdictText);
      const form::VerdictFit fit = win32::fitVerdictSentence(affich, sentence, dpi);

      LOGFONTW font{};
      GetObjectW(reinterpret_cast<HFONT>(SendMessageW(affich, WM_GETFONT, 0, 0)), sizeof(font),
                 &font);
      EXPECT_EQ(-font.lfHeight, win32::characterHeight(fit.pointSize, dpi));
      EXPECT_LE(fit.lines, 2);
      EXPECT_EQ(SendMessageW(affich, EM_GETLINECOUNT, 0, 0), fit.lines);
      EXPECT_EQ(SendMessageW(affich, EM_GETFIRSTVISIBLELINE, 0, 0), 0);

      RECT area{};
      SendMessageW(affich, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&area));
      const form::WrappedText measured =
          win32::wrapVerdictSentence(affich, sentence, fit.pointSize, dpi, area.right - area.left);
      const int lineHeight = measured.height / measured.lines;
      for (std::size_t i = 0; i < sentence.size(); ++i) {
        const auto at = SendMessageW(affich, EM_POSFROMCHAR, i, 0);
        const int x = static_cast<short>(LOWORD(at));
        const int y = static_cast<short>(HIWORD(at));
        EXPECT_TRUE(x >= area.left && x < area.right && y >= area.top &&
                    y + lineHeight <= area.bottom)
            << "character " << i << " at " << x << "," << y;
      }
      std::printf("%u DPI: %.2f pt, %d line(s): %s\n", dpi, fit.pointSize, fit.lines,
                  outcome.verdictText.c_str());
    }
  }
}

// State: the window at the prefix's DPI. Expected: a label's text in the size
// the DPI asks, as wide as in the design face's scalable sibling (the bitmap
// design face, which has a few sizes only, may be slightly narrower), and
// inside its box. The width is printed for the comparison between DPI.
TEST_F(WindowAtDpi, LabelTextGrowsWithTheDpi) {
  const UINT dpi = win32::windowDpi(window_);
  const HWND label = control("Lbl4");
  const std::wstring caption = win32::toWide(form::control("Lbl4").text);
  const auto widthIn = [&caption](HFONT font) {
    const HDC screen = GetDC(nullptr);
    const HGDIOBJ previous = SelectObject(screen, font);
    SIZE extent{};
    GetTextExtentPoint32W(screen, caption.data(), static_cast<int>(caption.size()), &extent);
    SelectObject(screen, previous);
    ReleaseDC(nullptr, screen);
    return static_cast<int>(extent.cx);
  };
  const int shown = widthIn(reinterpret_cast<HFONT>(SendMessageW(label, WM_GETFONT, 0, 0)));
  LOGFONTW scalable{};
  GetObjectW(win32::headingFont(dpi).get(), sizeof(scalable), &scalable);
  const std::wstring fallback = win32::toWide(form::kFallbackFontFamilies.front());
  fallback.copy(scalable.lfFaceName, LF_FACESIZE - 1);
  const win32::OwnedFont sibling(CreateFontIndirectW(&scalable));
  const int expected = widthIn(sibling.get());
  EXPECT_GE(shown, expected * 85 / 100);
  EXPECT_LE(shown, expected * 115 / 100);
  RECT box{};
  GetClientRect(label, &box);
  EXPECT_LE(shown, box.right);
  std::printf("label width at %u DPI: %d pixels\n", dpi, shown);
}

}  // namespace
