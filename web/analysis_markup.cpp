/*
 * Builds the fixed HTML of the "Analyse" section as one string: a margin field whose text starts
 * at 0, a paragraph shown while there is nothing to analyse, and a hidden result block. That
 * block's lists, status paragraphs and empty SVG chart hold no content here and are left for a
 * script to fill.
 */
#include "analysis_markup.h"

namespace velmora::web {

std::string analysisSection() {
  // The ids are how a script finds these elements, and aria-labelledby, aria-describedby and the
  // label's for attribute refer to them too. Renaming one means renaming each of its references.
  // The SVG's 400 by 330 viewBox sets the coordinates the chart is drawn in.
  return "<section id=\"analysis\" aria-labelledby=\"analysis-title\"><h2 "
         "id=\"analysis-title\">Analyse</h2><p class=\"analysis-margin\"><label "
         "for=\"analysis-margin\">Marge (°C)</label> <input type=\"text\" id=\"analysis-margin\" "
         "value=\"0\" inputmode=\"decimal\" autocomplete=\"off\" spellcheck=\"false\" "
         "aria-describedby=\"analysis-margin-help\"> <span id=\"analysis-margin-help\">Tj reste "
         "au plus à Tjmax moins cette marge.</span></p><p id=\"analysis-empty\">L'analyse suit "
         "chaque calcul de la fenêtre.</p><div id=\"analysis-result\" hidden><h3>Valeurs "
         "lues</h3><ul id=\"analysis-readings\"></ul><p id=\"analysis-margin-problem\" "
         "role=\"status\"></p><p id=\"analysis-verdict\" role=\"status\"></p><h3 "
         "id=\"analysis-limits-title\">Limites</h3><ul id=\"analysis-limits\" "
         "aria-labelledby=\"analysis-limits-title\"></ul><figure id=\"analysis-figure\"><svg "
         "id=\"analysis-chart\" viewBox=\"0 0 400 330\" role=\"img\" "
         "aria-labelledby=\"analysis-chart-title\" aria-describedby=\"analysis-chart-figures\" "
         "focusable=\"false\"></svg><figcaption id=\"analysis-chart-title\">Tj en fonction de la "
         "puissance</figcaption><ul id=\"analysis-chart-figures\"></ul></figure></div></section>\n";
}

}  // namespace velmora::web
