#pragma once

#include <QFont>

namespace velmora::qt {

// "MS Sans Serif" at 8.25 points, with metric-compatible families standing in
// where it is not installed.
QFont windowFont();

// The window font, bold and underlined, for the headings.
QFont headingFont();

}  // namespace velmora::qt
