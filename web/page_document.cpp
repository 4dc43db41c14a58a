#include "page_document.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <string_view>

#include "analysis_markup.h"
#include "base64_text.h"
#include "form_description.h"
#include "html_text.h"
#include "page_markup.h"

namespace velmora::web {
namespace {

// Nothing reaches the network: the page loads scripts, styles, pictures and
// WebAssembly only from itself, and a worker only from the page's own text.
constexpr std::string_view kContentSecurityPolicy =
    "default-src 'none'; script-src 'unsafe-inline' 'wasm-unsafe-eval'; "
    "worker-src blob:; connect-src data: blob:; style-src 'unsafe-inline'; img-src data: blob:";

bool containsScriptEnd(std::string_view script) {
  constexpr std::string_view kEnd = "</script";
  return std::search(script.begin(), script.end(), kEnd.begin(), kEnd.end(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) == b;
         }) != script.end();
}

std::string scriptElement(std::string_view script, std::string_view openingTag = "<script>") {
  if (containsScriptEnd(script)) throw std::invalid_argument("a script holds \"</script\"");
  return std::string(openingTag) + std::string(script) + "</script>\n";
}

// The French warning of a calculation that cannot be made, in a modal dialog
// titled as the window.
std::string warningDialog() {
  const std::string title = escapedHtml(form::kTitle);
  return "<dialog id=\"warning\" aria-labelledby=\"warning-title\" "
         "aria-describedby=\"warning-text\"><h2 id=\"warning-title\">" +
         title +
         "</h2><p id=\"warning-text\"></p><form method=\"dialog\"><button "
         "id=\"warning-close\">OK</button></form></dialog>\n";
}

// The panel the parts-list script wires: a file to choose or drop on it, the
// progress of a long file, what the check says, and the checked file.
std::string partsPanel() {
  return "<section id=\"parts\" aria-labelledby=\"parts-title\"><h2 id=\"parts-title\">Liste "
         "de composants</h2><p>Choisissez ou déposez ici une liste de composants au format CSV : "
         "Velmora la vérifie sur cet appareil, sans rien envoyer, et vous rend le fichier "
         "complété.</p><label for=\"parts-file\">Fichier CSV</label> <input type=\"file\" "
         "id=\"parts-file\" accept=\".csv,text/csv,text/plain\"><progress id=\"parts-progress\" "
         "aria-labelledby=\"parts-title\" hidden></progress><p id=\"parts-status\" "
         "role=\"status\"></p><a id=\"parts-download\" hidden>Télécharger le fichier "
         "vérifié</a></section>\n";
}

}  // namespace

std::string pageDocument(const PageParts& parts) {
  const std::string title = escapedHtml(form::kTitle);
  std::string page =
      "<!DOCTYPE html>\n<html lang=\"fr\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta http-equiv=\"Content-Security-Policy\" content=\"" +
      std::string(kContentSecurityPolicy) +
      "\">\n<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>" +
      title + "</title>\n<style>\n" + parts.style + windowStyle() + parts.analysisStyle +
      "\n</style>\n</head>\n<body>\n<main>\n<h1>" + title + "</h1>\n" + windowMarkup() +
      "\n<p id=\"quit-status\" role=\"status\"></p>\n" + warningDialog();
  // The page without script is the window alone, to measure start-up against.
  if (parts.pageScript.empty()) return page + "</main>\n</body>\n</html>\n";
  page += analysisSection() + partsPanel() + "</main>\n";
  // The module is handed to the engine's script as bytes: left to itself, the
  // script would fetch() it from a data: address, which a browser serves later.
  page += scriptElement(base64Text(parts.engineWasm),
                        "<script type=\"application/octet-stream\" id=\"velmora-engine-wasm\">") +
          scriptElement(parts.engineScript) + scriptElement(parts.pageScript) +
          scriptElement(parts.analysisScript);
  // The worker's script stays text until the parts-list script starts it from a Blob.
  page +=
      scriptElement(parts.partsWorkerScript, "<script type=\"text/plain\" id=\"parts-worker\">") +
      scriptElement(parts.partsScript);
  return page + "</body>\n</html>\n";
}

}  // namespace velmora::web
