#pragma once

#include <QString>
#include <string_view>

// The window description's and the core's texts are UTF-8.
inline QString fromUtf8(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}
