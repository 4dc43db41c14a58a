#pragma once

#include <string>

namespace velmora::web {

// What the page holds beside the window's own markup, as the build made it.
struct PageParts {
  std::string style;
  std::string engineScript;
  std::string pageScript;
  // Both empty in a build without the parts-list panel's scripts.
  std::string partsScript;
  std::string partsWorkerScript;
};

// The whole page. The scripts go in as they are: a script that holds "</script"
// would end its element early, and throws std::invalid_argument.
std::string pageDocument(const PageParts& parts);

}  // namespace velmora::web
