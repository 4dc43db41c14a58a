#pragma once

#include <string>

namespace velmora::web {

// What the page holds beside the window's own markup, as the build made it.
struct PageParts {
  std::string style;
  // All empty but the style for the page without script that start-up is measured against.
  // The window's engine: its script and WebAssembly module, as bytes.
  std::string engineScript;
  std::string engineWasm;
  std::string pageScript;
  std::string partsScript;
  std::string partsWorkerGzip;  // the parts worker's script, gzipped
  // The "Analyse" section's script and style.
  std::string analysisScript;
  std::string analysisStyle;
  // The engine of the analysis and of the parts panel's words: its script, and
  // its WebAssembly module gzipped.
  std::string analysisEngineScript;
  std::string analysisEngineWasmGzip;
};

// The whole page. The scripts go in as they are: a script that holds "</script"
// would end its element early, and throws std::invalid_argument.
std::string pageDocument(const PageParts& parts);

}  // namespace velmora::web
