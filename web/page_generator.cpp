// Writes velmora.html: the window from its description, the style sheet, and the
// scripts given, all in the one file.
//
// usage: velmora_page_generator OUTPUT.html STYLE.css [ENGINE.js ENGINE.wasm PAGE.js
//                               PARTS_LIST.js PARTS_WORKER.js.gz ANALYSIS.js ANALYSIS.css
//                               ANALYSIS_ENGINE.js ANALYSIS_ENGINE.wasm.gz]
// Without scripts it writes the same window with no behaviour, which the page's
// start-up is measured against.
#include <cstdio>
#include <exception>
#include <fstream>
#include <iostream>
#include <span>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "page_document.h"

namespace {

std::string contentsOf(const char* path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw std::runtime_error(std::string("cannot read ") + path);
  std::ostringstream contents;
  contents << file.rdbuf();
  return contents.str();
}

}  // namespace

int main(int argc, char** argv) {
  const std::span<char*> arguments(argv, static_cast<std::size_t>(argc));
  if (arguments.size() != 3 && arguments.size() != 12) {
    std::cerr << "usage: velmora_page_generator OUTPUT.html STYLE.css [ENGINE.js ENGINE.wasm "
                 "PAGE.js PARTS_LIST.js PARTS_WORKER.js.gz ANALYSIS.js ANALYSIS.css "
                 "ANALYSIS_ENGINE.js ANALYSIS_ENGINE.wasm.gz]\n";
    return 2;
  }
  try {
    velmora::web::PageParts parts{.style = contentsOf(arguments[2])};
    if (arguments.size() == 12) {
      parts.engineScript = contentsOf(arguments[3]);
      parts.engineWasm = contentsOf(arguments[4]);
      parts.pageScript = contentsOf(arguments[5]);
      parts.partsScript = contentsOf(arguments[6]);
      parts.partsWorkerGzip = contentsOf(arguments[7]);
      parts.analysisScript = contentsOf(arguments[8]);
      parts.analysisStyle = contentsOf(arguments[9]);
      parts.analysisEngineScript = contentsOf(arguments[10]);
      parts.analysisEngineWasmGzip = contentsOf(arguments[11]);
    }
    const std::string page = velmora::web::pageDocument(parts);
    // The page is written whole to a file of its own name, then takes the place
    // of the old one: the build never sees half a page.
    const std::string output = arguments[1];
    const std::string partial = output + ".partial";
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out << page;
    out.close();
    if (!out) throw std::runtime_error("cannot write " + partial);
    if (std::rename(partial.c_str(), output.c_str()) != 0) {
      throw std::runtime_error("cannot rename " + partial + " to " + output);
    }
  } catch (const std::exception& error) {
    std::cerr << "velmora_page_generator: " << error.what() << '\n';
    return 1;
  }
  return 0;
}
