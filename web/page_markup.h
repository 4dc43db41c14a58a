#pragma once

#include <string>

namespace velmora::web {

// The window as HTML, from its description: every control in an element named
// after it, in the window's focus order, each field bound to its caption, the
// verdict in a live region and the pictures hidden.
std::string windowMarkup();

// Each control's box at 96 dots per inch where the screen holds the whole
// window; on a narrower one the controls flow in the window's reading order.
std::string windowStyle();

}  // namespace velmora::web
