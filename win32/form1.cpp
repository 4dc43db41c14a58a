#include "form1.h"

#include <commctrl.h>

#include <stdexcept>

#include "accessible_names.h"
#include "display_scale.h"
#include "verdict_box.h"
#include "wide_text.h"

namespace velmora::win32 {
namespace {

constexpr wchar_t kWindowClass[] = L"VelmoraForm1";
constexpr DWORD kWindowStyle = WS_OVERLAPPEDWINDOW;
constexpr int kFirstControlId = 100;
constexpr WORD kIconResource = 1;
constexpr std::size_t kDecimalSeparatorCapacity = 8;

int controlId(std::size_t index) { return kFirstControlId + static_cast<int>(index); }

bool isField(form::ControlKind kind) {
  return kind == form::ControlKind::TextBox || kind == form::ControlKind::VerdictBox;
}

struct ControlClass {
  const wchar_t* name;
  DWORD style;
  DWORD extendedStyle;
};

// Every control clips its siblings above it, so that the tall headings stay
// beneath the controls their boxes reach over.
ControlClass controlClass(const form::Control& control) {
  constexpr DWORD kChild = WS_CHILD | WS_CLIPSIBLINGS;
  switch (control.kind) {
    case form::ControlKind::Label:
      // Labels with a tooltip must see the mouse to show it.
      return {WC_STATICW,
              kChild | WS_VISIBLE | SS_LEFT | SS_NOPREFIX |
                  (control.tooltip.empty() ? 0UL : static_cast<DWORD>(SS_NOTIFY)),
              0};
    case form::ControlKind::TextBox:
      return {WC_EDITW, kChild | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE};
    case form::ControlKind::VerdictBox:
      return {WC_EDITW, kChild | WS_VISIBLE | WS_TABSTOP | kVerdictBoxStyle,
              kVerdictBoxExtendedStyle};
    case form::ControlKind::Picture:
      // Hidden at start; its text is what screen readers call it.
      return {WC_STATICW, kChild | SS_OWNERDRAW, 0};
    case form::ControlKind::PushButton:
      break;
  }
  return {WC_BUTTONW, kChild | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0};
}

// The description of the control of that id, if it is one of the window's.
const form::Control* describedControl(int id) {
  if (id < kFirstControlId) return nullptr;
  const auto index = static_cast<std::size_t>(id - kFirstControlId);
  return index < form::kControls.size() ? &form::kControls[index] : nullptr;
}

bool isOfClass(HWND control, const wchar_t* name) {
  wchar_t className[16]{};
  GetClassNameW(control, className, static_cast<int>(std::size(className)));
  return CompareStringOrdinal(className, -1, name, -1, TRUE) == CSTR_EQUAL;
}

bool isEditControl(HWND control) { return isOfClass(control, WC_EDITW); }
bool isButton(HWND control) { return isOfClass(control, WC_BUTTONW); }

bool isMultiLine(HWND edit) { return (GetWindowLongPtrW(edit, GWL_STYLE) & ES_MULTILINE) != 0; }

// The user's decimal separator, read at each calculation: it follows a change
// of the regional settings while the program runs.
std::string userDecimalSeparator() {
  std::array<wchar_t, kDecimalSeparatorCapacity> separator{};
  const int length = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, separator.data(),
                                     static_cast<int>(separator.size()));
  if (length <= 1) return ".";
  return toUtf8(std::wstring_view(separator.data(), static_cast<std::size_t>(length - 1)));
}

void registerWindowClass(HINSTANCE instance, WNDPROC procedure) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof(windowClass);
  windowClass.style = CS_HREDRAW | CS_VREDRAW;
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = instance;
  // The snowflake of the program's resources, at the sizes the system shows.
  windowClass.hIcon = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(kIconResource),
                                                    IMAGE_ICON, GetSystemMetrics(SM_CXICON),
                                                    GetSystemMetrics(SM_CYICON), LR_SHARED));
  windowClass.hIconSm = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(kIconResource),
                                                      IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                                      GetSystemMetrics(SM_CYSMICON), LR_SHARED));
  windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
  windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  windowClass.lpszClassName = kWindowClass;
  RegisterClassExW(&windowClass);
}

}  // namespace

Form1::Form1(HINSTANCE instance) : instance_(instance) {
  registerWindowClass(instance, &Form1::windowProcedure);
  window_ = CreateWindowExW(0, kWindowClass, toWide(form::kTitle).c_str(), kWindowStyle,
                            CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr,
                            nullptr, instance, this);
  if (window_ == nullptr) throw std::runtime_error("the main window cannot be created");
  createControls();
  createTooltips();
  applyDpi(windowDpi(window_));
  const SIZE frame = frameSize(form::kClientSize, kWindowStyle, 0, dpi_);
  SetWindowPos(window_, nullptr, 0, 0, frame.cx, frame.cy,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  lastFocus_ = control(form::kFocusOrder.front());
}

Form1::~Form1() {
  if (window_ != nullptr) DestroyWindow(window_);
}

void Form1::show(int showCommand) {
  ShowWindow(window_, showCommand);
  UpdateWindow(window_);
  SetFocus(lastFocus_);
}

void Form1::createControls() {
  for (std::size_t i = 0; i < form::kControls.size(); ++i) {
    const form::Control& description = form::kControls[i];
    const ControlClass kind = controlClass(description);
    const std::wstring caption =
        toWide(description.kind == form::ControlKind::Picture ? description.accessibleName
                                                              : description.text);
    HWND created = CreateWindowExW(
        kind.extendedStyle, kind.name, caption.c_str(), kind.style, 0, 0, 0, 0, window_,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(controlId(i))), instance_, nullptr);
    if (created == nullptr) throw std::runtime_error("a control cannot be created");
    // A later control lies above an earlier one.
    SetWindowPos(created, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    controls_[i] = created;
    if (description.kind == form::ControlKind::VerdictBox) verdictBox_ = created;
    if (isField(description.kind) && !description.accessibleName.empty()) {
      setAccessibleName(created, toWide(description.accessibleName),
                        toWide(description.accessibleDescription));
    }
  }
}

void Form1::createTooltips() {
  tooltips_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                              WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT,
                              CW_USEDEFAULT, CW_USEDEFAULT, window_, nullptr, instance_, nullptr);
  if (tooltips_ == nullptr) return;  // the window works without them
  for (std::size_t i = 0; i < form::kControls.size(); ++i) {
    if (form::kControls[i].tooltip.empty()) continue;
    std::wstring tip = toWide(form::kControls[i].tooltip);
    TOOLINFOW tool{};
    tool.cbSize = sizeof(tool);
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = window_;
    tool.uId = reinterpret_cast<UINT_PTR>(controls_[i]);
    tool.lpszText = tip.data();  // copied by the tooltip control
    SendMessageW(tooltips_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  }
}

// Places every control and sizes every text and picture for the given DPI.
void Form1::applyDpi(UINT dpi) {
  dpi_ = dpi;
  OwnedFont plain = windowFont(dpi);
  OwnedFont heading = headingFont(dpi);
  for (std::size_t i = 0; i < form::kControls.size(); ++i) {
    const form::Control& description = form::kControls[i];
    const RECT box = scaledBox(description.box, dpi);
    MoveWindow(controls_[i], box.left, box.top, box.right - box.left, box.bottom - box.top, TRUE);
    const HFONT font = description.style == form::TextStyle::Heading ? heading.get() : plain.get();
    SendMessageW(controls_[i], WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    if (description.picture) {
      pictures_[i] = makeIcon(form::pictureArt(*description.picture, description.box.width),
                              box.right - box.left, box.bottom - box.top);
      InvalidateRect(controls_[i], nullptr, TRUE);
    }
  }
  if (tooltips_ != nullptr) {
    SendMessageW(tooltips_, WM_SETFONT, reinterpret_cast<WPARAM>(plain.get()), TRUE);
  }
  // The controls use the new fonts from here on: the old ones can go.
  windowFont_ = std::move(plain);
  headingFont_ = std::move(heading);
  fitVerdictFont();
}

// The whole sentence stays readable inside the verdict box, smaller if need be.
void Form1::fitVerdictFont() {
  const std::wstring sentence = text(verdictBox_);
  const form::VerdictFit fit = fitVerdictSentence(verdictBox_, sentence, dpi_);
  OwnedFont font = windowFont(fit.pointSize, dpi_, form::TextStyle::Plain);
  applyVerdictFit(verdictBox_, font.get(), fit);
  verdictFont_ = std::move(font);
}

void Form1::drawPicture(const DRAWITEMSTRUCT& item) const {
  FillRect(item.hDC, &item.rcItem, GetSysColorBrush(COLOR_BTNFACE));
  for (std::size_t i = 0; i < controls_.size(); ++i) {
    if (controls_[i] != item.hwndItem || pictures_[i].get() == nullptr) continue;
    DrawIconEx(item.hDC, item.rcItem.left, item.rcItem.top, pictures_[i].get(),
               item.rcItem.right - item.rcItem.left, item.rcItem.bottom - item.rcItem.top, 0,
               nullptr, DI_NORMAL);
  }
}

bool Form1::handleKey(const MSG& message) {
  if (message.hwnd != window_ && IsChild(window_, message.hwnd) == FALSE) return false;
  const bool inField = isEditControl(message.hwnd);
  if (message.message == WM_KEYDOWN) {
    const bool control = GetKeyState(VK_CONTROL) < 0;
    // As in a dialog, Enter presses the button that has the focus.
    if (message.wParam == VK_RETURN && !control && isButton(message.hwnd)) {
      SendMessageW(message.hwnd, BM_CLICK, 0, 0);
      return true;
    }
    if (message.wParam == VK_TAB && !control) {
      moveFocus(GetKeyState(VK_SHIFT) < 0 ? -1 : 1);
      return true;
    }
    if (message.wParam == 'A' && control && inField) {
      SendMessageW(message.hwnd, EM_SETSEL, 0, -1);
      return true;
    }
  }
  if (message.message == WM_CHAR && inField) {
    // Neither button is a default or cancel button: these keys start nothing,
    // and a one-line field does not beep at them either.
    if (message.wParam == VK_ESCAPE) return true;
    if (message.wParam == VK_RETURN && !isMultiLine(message.hwnd)) return true;
  }
  return false;
}

void Form1::moveFocus(int step) {
  const HWND focused = GetFocus();
  const auto count = static_cast<int>(form::kFocusOrder.size());
  int current = -1;
  for (int i = 0; i < count; ++i) {
    if (control(form::kFocusOrder[static_cast<std::size_t>(i)]) == focused) current = i;
  }
  const int next = current < 0 ? 0 : (current + step + count) % count;
  const HWND target = control(form::kFocusOrder[static_cast<std::size_t>(next)]);
  // From here on the user works with the keyboard: show where the focus is.
  SendMessageW(window_, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
  SetFocus(target);
  // As in a dialog, a one-line field entered with Tab has its text selected.
  if (isEditControl(target) && !isMultiLine(target)) SendMessageW(target, EM_SETSEL, 0, -1);
}

void Form1::showOutcome(const form::CalculationOutcome& outcome) {
  SetWindowTextW(verdictBox_, toWide(outcome.verdictText).c_str());
  fitVerdictFont();
  for (std::size_t i = 0; i < form::kControls.size(); ++i) {
    const form::Control& description = form::kControls[i];
    if (description.picture) {
      ShowWindow(controls_[i], form::pictureShown(description, outcome) ? SW_SHOW : SW_HIDE);
    }
  }
  // Nothing of an earlier verdict stays on show beside the warning; the fields
  // keep what was typed, for the user to correct, and the program carries on.
  if (outcome.failed()) {
    MessageBoxW(window_, toWide(outcome.warning).c_str(), toWide(form::kTitle).c_str(),
                MB_OK | MB_ICONWARNING);
  }
}

void Form1::Command1_Click() {
  const form::FieldTexts fields =
      form::fieldTexts([this](std::string_view name) { return toUtf8(text(control(name))); });
  showOutcome(form::outcomeOfCalculation(fields, userDecimalSeparator()));
}

void Form1::Output_Click() { SendMessageW(window_, WM_CLOSE, 0, 0); }

// A button calls the handler of what it does, whatever its name.
void Form1::press(const form::Control* button) {
  if (button == nullptr || !button->action) return;
  switch (*button->action) {
    case form::ButtonAction::Calculate:
      Command1_Click();
      break;
    case form::ButtonAction::Quit:
      Output_Click();
      break;
  }
}

HWND Form1::control(std::string_view name) const {
  for (std::size_t i = 0; i < form::kControls.size(); ++i) {
    if (form::kControls[i].name == name) return controls_[i];
  }
  throw std::out_of_range("no control of that name");
}

std::wstring Form1::text(HWND control) const {
  std::wstring content(static_cast<std::size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
  const int length = GetWindowTextW(control, content.data(), static_cast<int>(content.size()));
  content.resize(static_cast<std::size_t>(length > 0 ? length : 0));
  return content;
}

LRESULT CALLBACK Form1::windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(creation->lpCreateParams));
  }
  auto* form = reinterpret_cast<Form1*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (form == nullptr || form->window_ == nullptr) {
    return DefWindowProcW(window, message, wParam, lParam);
  }
  return form->handleMessage(message, wParam, lParam);
}

LRESULT Form1::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      if (HIWORD(wParam) == BN_CLICKED) press(describedControl(LOWORD(wParam)));
      return 0;
    case WM_DRAWITEM:
      drawPicture(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
      return TRUE;
    case WM_ACTIVATE:
      // Like a dialog, the window gives the focus back where the user left it.
      if (LOWORD(wParam) == WA_INACTIVE) {
        const HWND focused = GetFocus();
        if (focused != nullptr && IsChild(window_, focused) != FALSE) lastFocus_ = focused;
        return 0;
      }
      SetFocus(lastFocus_);
      return 0;
    case WM_SETFOCUS:
      SetFocus(lastFocus_);
      return 0;
    case WM_DPICHANGED: {  // the window moved to a monitor of another DPI
      const auto* suggested = reinterpret_cast<const RECT*>(lParam);
      applyDpi(HIWORD(wParam));
      SetWindowPos(window_, nullptr, suggested->left, suggested->top,
                   suggested->right - suggested->left, suggested->bottom - suggested->top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    }
    case WM_DESTROY:
      window_ = nullptr;
      PostQuitMessage(0);
      return 0;
    default:
      break;
  }
  return DefWindowProcW(window_, message, wParam, lParam);
}

}  // namespace velmora::win32
