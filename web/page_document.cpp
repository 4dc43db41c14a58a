#include "page_document.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <string>
#include <string_view>

#include "analysis_markup.h"
#include "base64_text.h"
#include "form_description.h"
#include "html_text.h"
#include "page_markup.h"
#include "velmora_version.h"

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
  return std::string(openingTag) + asciiScript(script) + "</script>\n";
}

// The French warning of a calculation that cannot be made, in a modal dialog
// titled as the window.
std::string warningDialog() {
  const std::string title = escapedHtml(form::kTitle);
  // An alert dialog, its text as its description and as that of its button,
  // which has the focus: a screen reader that reads only the focused control
  // reads the warning too. The button stands alone: a form around it would be
  // announced as one.
  return "<dialog id=\"warning\" role=\"alertdialog\" aria-labelledby=\"warning-title\" "
         "aria-describedby=\"warning-text\"><h2 id=\"warning-title\">" +
         title +
         "</h2><p id=\"warning-text\"></p><button type=\"button\" id=\"warning-close\" "
         "aria-describedby=\"warning-text\" autofocus>OK</button></dialog>\n";
}

// What the page lacks to work at all, said in place of a button that does nothing.
std::string missingMessages() {
  return "<noscript><p class=\"missing\">JavaScript est désactivé dans ce navigateur : Velmora "
         "en a besoin pour faire le calcul et pour vérifier une liste de composants. Autorisez "
         "JavaScript pour cette page, ou ouvrez-la dans un autre navigateur.</p></noscript>\n"
         "<p id=\"missing-webassembly\" class=\"missing\" role=\"alert\" tabindex=\"-1\" "
         "hidden>WebAssembly est désactivé dans ce navigateur (par un réglage ou par une règle "
         "de votre organisation) : Velmora en a besoin pour faire le calcul et pour vérifier "
         "une liste de composants. Autorisez WebAssembly, ou ouvrez la page dans un autre "
         "navigateur.</p>\n";
}

// The panel the parts-list script wires, written here only: a file to choose or
// drop anywhere on the page, the ambient temperature for a list without one, the
// margin, the separator where the file's cannot be found, the limits, the
// progress of a long file and the button that stops it, what the check says and
// its messages, and the checked file.
std::string partsPanel() {
  return "<section id=\"parts\" aria-labelledby=\"parts-title\"><h2 id=\"parts-title\">Liste "
         "de composants</h2><p>Choisissez une liste de composants au format CSV, ou déposez-la "
         "sur la page : Velmora la vérifie sur cet appareil, sans rien envoyer, et vous rend le "
         "fichier complété.</p><p><label for=\"parts-file\">Liste à vérifier</label> <input "
         "type=\"file\" id=\"parts-file\" accept=\".csv,text/csv,text/plain\"></p><p><label "
         "for=\"parts-tamb\">Température ambiante (°C) des lignes qui n'en donnent pas</label> "
         "<input type=\"text\" id=\"parts-tamb\" inputmode=\"decimal\" size=\"6\" "
         "autocomplete=\"off\" spellcheck=\"false\"></p><p><label for=\"parts-margin\">Marge "
         "sous Tjmax (°C), 0 sans marge</label> <input type=\"text\" id=\"parts-margin\" "
         "inputmode=\"decimal\" size=\"6\" autocomplete=\"off\" spellcheck=\"false\"></p><p>"
         "<label for=\"parts-separator\">Séparateur des colonnes</label> <select "
         "id=\"parts-separator\"><option value=\"\">trouvé dans le fichier</option><option "
         "value=\";\">point-virgule (;)</option><option value=\",\">virgule (,)</option><option "
         "value=\"tab\">tabulation</option></select></p><p><input type=\"checkbox\" "
         "id=\"parts-limits\"> <label for=\"parts-limits\">Ajouter les limites de chaque "
         "composant (Pmax et Tamb max sans dissipateur, Pmax avec un dissipateur "
         "parfait)</label></p><progress id=\"parts-progress\" "
         "aria-labelledby=\"parts-title\" hidden></progress><button type=\"button\" "
         "id=\"parts-cancel\" hidden>Arrêter la vérification</button><p id=\"parts-status\" "
         "role=\"status\"></p><ul id=\"parts-messages\"></ul><a id=\"parts-download\" "
         "hidden>Télécharger le fichier vérifié</a></section>\n";
}

// The page's name and version, as every program of Velmora takes them from its
// version header: "Velmora V1.0" for 1.0.x, the window's title.
std::string pageTitle() {
  return "Velmora V" + std::to_string(VELMORA_VERSION_MAJOR) + "." +
         std::to_string(VELMORA_VERSION_MINOR);
}

}  // namespace

std::string pageDocument(const PageParts& parts) {
  const std::string title = escapedHtml(pageTitle());
  std::string page =
      "<!DOCTYPE html>\n<html lang=\"fr\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta http-equiv=\"Content-Security-Policy\" content=\"" +
      std::string(kContentSecurityPolicy) +
      "\">\n<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
      "<meta name=\"color-scheme\" content=\"light dark\">\n<title>" +
      title + "</title>\n<style>\n" +
      asciiStyle(parts.style + windowStyle() + parts.analysisStyle) +
      "\n</style>\n</head>\n<body>\n<main>\n<h1>" + title + "</h1>\n" +
      asciiMarkup((parts.pageScript.empty() ? "" : missingMessages()) + windowMarkup()) +
      "\n<p id=\"quit-status\" role=\"status\"></p>\n<p id=\"verdict-again\" "
      "class=\"screen-reader-only\" role=\"status\" aria-live=\"assertive\"></p>\n" +
      asciiMarkup(warningDialog());
  // The page without script is the window alone, to measure start-up against.
  if (parts.pageScript.empty()) return page + "</main>\n</body>\n</html>\n";
  // The window's scripts come right after the window, before the sections under
  // it are read: its calculate button works the sooner. The module is handed to
  // the engine's script as bytes: left to itself, the script would fetch() it
  // from a data: address, which a browser serves later.
  page += scriptElement(base64Text(parts.engineWasm),
                        "<script type=\"application/octet-stream\" id=\"velmora-engine-wasm\">") +
          scriptElement(parts.engineScript) + scriptElement(parts.pageScript);
  page += asciiMarkup(analysisSection() + partsPanel()) + "</main>\n" +
          scriptElement(parts.analysisEngineScript) + scriptElement(parts.analysisScript);
  // The analysis's module and the worker's script stay data until they are
  // first needed: the page's script unpacks the one and compiles it, the
  // parts-list script unpacks the other and starts it from a Blob.
  page += scriptElement(base64Text(parts.analysisEngineWasmGzip),
                        "<script type=\"application/gzip\" id=\"velmora-analysis-wasm\">") +
          scriptElement(base64Text(parts.partsWorkerGzip),
                        "<script type=\"application/gzip\" id=\"parts-worker\">") +
          scriptElement(parts.partsScript);
  return page + "</body>\n</html>\n";
}

}  // namespace velmora::web
