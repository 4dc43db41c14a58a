/*
 * Turns the window's field texts and a margin text into the JSON the "Analyse" section reads.
 * analysisJson first reruns the window's calculation and stops at {"calculated":false} when it
 * fails. Otherwise it writes each field as read and parses the margin; only a valid margin leads
 * to writeWithMargin, which adds the verdict, the part's limits and the chart numbers. All output
 * goes through one Json writer that inserts commas itself, so the order of calls fixes the layout.
 */
#include "page_analysis.h"

#include <fmt/compile.h>
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

#include "calculation_inputs.h"
#include "cell_number.h"
#include "form_description.h"
#include "number_text.h"
#include "part_limits.h"
#include "safety_margin.h"

namespace velmora::web {
namespace {

// A JSON text written piece by piece; strings are escaped, numbers written in
// their shortest form, which is locale-free.
class Json {
 public:
  // true, false or null.
  Json& literal(std::string_view text) {
    comma();
    text_.append(text);
    needsComma_ = true;
    return *this;
  }
  // Clears needsComma_ after the colon so that the value written next follows it directly.
  Json& key(std::string_view name) {
    comma();
    string(name);
    text_.push_back(':');
    needsComma_ = false;
    return *this;
  }
  Json& string(std::string_view value) {
    comma();
    text_.push_back('"');
    for (const char c : value) {
      if (c == '"' || c == '\\') {
        text_.push_back('\\');
        text_.push_back(c);
      } else if (static_cast<unsigned char>(c) < 0x20) {
        text_.append(fmt::format(FMT_COMPILE("\\u{:04x}"), static_cast<unsigned>(c)));
      } else {
        text_.push_back(c);
      }
    }
    text_.push_back('"');
    needsComma_ = true;
    return *this;
  }
  Json& number(double value) {
    comma();
    text_.append(fmt::format(FMT_COMPILE("{}"), value));
    needsComma_ = true;
    return *this;
  }
  Json& open(char bracket) {
    comma();
    text_.push_back(bracket);
    needsComma_ = false;
    return *this;
  }
  // Writes no comma before the bracket, then sets needsComma_ so the next sibling is separated
  // from the closed value.
  Json& close(char bracket) {
    text_.push_back(bracket);
    needsComma_ = true;
    return *this;
  }
  [[nodiscard]] const std::string& text() const { return text_; }

 private:
  void comma() {
    if (needsComma_) text_.push_back(',');
    needsComma_ = false;
  }
  std::string text_;
  bool needsComma_ = false;
};

// The reading context passed down to each writer: the decimal separator, the thermal inputs read
// from the fields and the parsed margin.
struct Analysis {
  std::string_view separator;
  ThermalInputs inputs;
  SafetyMargin margin;
};

std::string figure(double value, std::string_view separator, std::string_view unit) {
  return numberToText(value, separator) + " " + std::string(unit);
}

// "Tamb (°C) : 25", and where the field's text was not wholly that number, why.
void writeReading(Json& json, std::string_view fieldName, std::string_view text,
                  std::string_view separator) {
  // The note is always written and stays "" when the text was wholly a number.
  const FieldNumber reading = readFieldNumberWholly(text);
  std::string note;
  if (reading.empty) {
    note = "champ vide, lu comme 0";
  } else if (!reading.whole) {
    note = "« " + std::string(text) + " » n'est pas entièrement un nombre : Velmora a lu " +
           numberToText(reading.value, separator);
  }
  json.open('{')
      .key("text")
      .string(std::string(form::control(fieldName).accessibleName) + " : " +
              numberToText(reading.value, separator))
      .key("note")
      .string(note)
      .close('}');
}

// The margin in the "Marge" field: a number of degrees, 0 or more, with a period
// or a comma, as a parts list's cells are read.
std::optional<SafetyMargin> readMargin(std::string_view text, std::string& problem) {
  // The order of checks matters: an empty cell, text that is no number and an overflow each get
  // their own message. Only a finite number reaches SafetyMargin::ofDegrees, whose refusal is
  // reported as a negative margin. problem is written only when nullopt is returned.
  const parts::CellNumber reading = parts::readCellNumber(text);
  if (reading.content == parts::CellContent::Empty) {
    problem = "Marge : saisissez un nombre de degrés, 0 pour aucune marge.";
  } else if (reading.content == parts::CellContent::NotANumber) {
    problem = "Marge : « " + std::string(text) + " » n'est pas un nombre de degrés.";
  } else if (reading.overflow) {
    problem = "Marge : la valeur est trop grande.";
  } else if (auto margin = SafetyMargin::ofDegrees(reading.value)) {
    return margin;
  } else {
    problem = "Marge : une marge ne peut pas être négative.";
  }
  return std::nullopt;
}

std::string limitSentence(std::string_view opening, std::optional<double> limit,
                          std::string_view separator, std::string_view unit) {
  // A limit that could not be computed reads "non calculable" instead of a figure.
  return std::string(opening) + " : " +
         (limit ? figure(*limit, separator, unit) : std::string("non calculable"));
}

void writeLimits(Json& json, const PartLimits& limits, std::string_view separator) {
  // Always three sentences, in this order: power without a heatsink, ambient without a heatsink,
  // power with a perfect heatsink.
  json.key("limits").open('[');
  json.string(limitSentence("Puissance maximale sans dissipateur", limits.powerWithoutHeatsink,
                            separator, "W"));
  json.string(limitSentence("Température ambiante maximale sans dissipateur",
                            limits.ambientWithoutHeatsink, separator, "°C"));
  json.string(limitSentence("Puissance maximale avec un dissipateur parfait",
                            limits.powerWithPerfectHeatsink, separator, "W"));
  json.close(']');
}

std::string marginWords(const Analysis& a) {
  // Only an exact zero margin reads "sans marge".
  if (a.margin.degrees() == 0.0) return "sans marge";
  return "avec une marge de " + figure(a.margin.degrees(), a.separator, "°C");
}

std::string verdictSentence(const Analysis& a, const Calculation& calculation) {
  std::string opening = "Décision " + marginWords(a) + " : ";
  // A verdict of kind None carries no text of its own, so the sentence for Tj sitting exactly on
  // the limit is supplied here.
  if (calculation.verdict.kind == VerdictKind::None) {
    return opening + "aucune, Tj est exactement Tjmax moins la marge";
  }
  return opening + calculation.verdict.text;
}

// The chart's numbers: power from 0 to a quarter beyond the largest power to
// show, the free-air line, the line on the heatsink the verdict admits (when
// there is one), Tjmax and Tjmax - margin, the three zones along the power axis
// and the part's own point.
struct Chart {
  double powerEnd = 0.0;
  // bottom and top bound the temperature axis; chartOf derives them from the temperatures to show.
  double bottom = 0.0;
  double top = 0.0;
  double tjmax = 0.0;
  double junctionLimit = 0.0;
  std::array<double, 2> freeAir{};  // Tj at 0 and at powerEnd
  std::optional<std::array<double, 2>> onHeatsink;
  // Set only when a heatsink line exists; otherwise it stays 0.
  double rthRadAir = 0.0;
  std::array<double, 2> zoneEnds{};  // the ends of the free-air and heatsink zones
  double pointPower = 0.0;
  double pointTj = 0.0;
};

ThermalInputs atPower(ThermalInputs in, double power) {
  in.pth = power;
  return in;
}

std::optional<Chart> chartOf(const Analysis& a, const Calculation& calculation,
                             const PartLimits& limits) {
  const ThermalInputs& in = a.inputs;
  // A negative power does not widen the axis. Example: a power of 2 W with limits of 3 W and 10 W
  // gives largest = 10 and powerEnd = 12.5.
  double largest = std::max(in.pth, 0.0);
  for (const auto& limit : {limits.powerWithoutHeatsink, limits.powerWithPerfectHeatsink}) {
    if (limit) largest = std::max(largest, *limit);
  }
  // Written as a negation so that a NaN fails as well as zero, and then there is no chart.
  if (!(largest > 0.0)) return std::nullopt;
  Chart chart;
  chart.powerEnd = largest * 1.25;
  chart.tjmax = in.tmax;
  chart.junctionLimit = a.margin.junctionLimit(in.tmax);
  chart.freeAir = {junctionInFreeAir(atPower(in, 0.0)),
                   junctionInFreeAir(atPower(in, chart.powerEnd))};
  // The heatsink line exists only for a positive thermal resistance; otherwise onHeatsink stays
  // empty.
  if (calculation.rthRadAir > 0.0) {
    chart.rthRadAir = calculation.rthRadAir;
    chart.onHeatsink = {junctionOnHeatsink(atPower(in, 0.0), calculation.rthRadAir),
                        junctionOnHeatsink(atPower(in, chart.powerEnd), calculation.rthRadAir)};
  }
  const auto clamped = [&](std::optional<double> power) {
    // A missing limit counts as powerEnd, so its zone reaches the right edge; limits beyond the
    // axis are pulled back to it.
    return std::clamp(power.value_or(chart.powerEnd), 0.0, chart.powerEnd);
  };
  chart.zoneEnds[0] = clamped(limits.powerWithoutHeatsink);
  // Taking the max keeps the heatsink zone from ending before the free-air zone.
  chart.zoneEnds[1] = std::max(chart.zoneEnds[0], clamped(limits.powerWithPerfectHeatsink));
  chart.pointPower = in.pth;
  chart.pointTj = calculation.tj;
  // Temperatures from the ambient to the highest of Tjmax and the part's point,
  // with a tenth of room on either side; the lines beyond are cut at the edge.
  const double low = std::min({in.tamb, chart.junctionLimit, chart.pointTj});
  const double high = std::max({in.tmax, chart.pointTj, in.tamb});
  // The 1 °C floor gives a flat range some height: all at 25 gives an axis from 24 to 26.
  const double room = std::max((high - low) / 10.0, 1.0);
  chart.bottom = low - room;
  chart.top = high + room;
  // Checks the figures built from large numbers; the heatsink end falls back to the free-air end
  // when there is no heatsink line.
  for (const double value : {chart.powerEnd, chart.bottom, chart.top, chart.freeAir[1],
                             chart.onHeatsink.value_or(chart.freeAir)[1]}) {
    if (!std::isfinite(value)) return std::nullopt;
  }
  return chart;
}

// The chart's figures in sentences, for whoever does not see it.
std::vector<std::string> chartFigures(const Analysis& a, const Chart& chart) {
  // w and c format a figure in watts or °C with the page's separator.
  const auto w = [&](double value) { return figure(value, a.separator, "W"); };
  const auto c = [&](double value) { return figure(value, a.separator, "°C"); };
  std::vector<std::string> figures;
  figures.push_back("Puissance de 0 à " + w(chart.powerEnd) + " ; Tj de " + c(chart.bottom) +
                    " à " + c(chart.top) + ".");
  figures.push_back("Sans dissipateur, Tj va de " + c(chart.freeAir[0]) + " à 0 W à " +
                    c(chart.freeAir[1]) + " à " + w(chart.powerEnd) + ".");
  if (chart.onHeatsink) {
    figures.push_back("Sur un dissipateur de " + figure(chart.rthRadAir, a.separator, "°C/W") +
                      ", Tj va de " + c((*chart.onHeatsink)[0]) + " à 0 W à " +
                      c((*chart.onHeatsink)[1]) + " à " + w(chart.powerEnd) + ".");
  }
  const std::string tjmax(describedInput(Input::Tmax).label);
  std::string limits = tjmax + " : " + c(chart.tjmax);
  // The margin's line is added only for a nonzero margin, matching marginWords.
  if (a.margin.degrees() != 0.0)
    limits += " ; " + tjmax + " moins la marge : " + c(chart.junctionLimit);
  figures.push_back(limits + ".");
  figures.push_back("Sans dissipateur jusqu'à " + w(chart.zoneEnds[0]) +
                    ", dissipateur nécessaire jusqu'à " + w(chart.zoneEnds[1]) +
                    ", composant à changer au-delà.");
  figures.push_back("Le composant : " + w(chart.pointPower) + ", Tj " + c(chart.pointTj) +
                    " sans dissipateur.");
  return figures;
}

void writeChart(Json& json, const Analysis& a, const std::optional<Chart>& chart) {
  // Without a chart the key still appears, with the value null, as the header promises.
  json.key("chart");
  if (!chart) {
    json.literal("null");
    return;
  }
  json.open('{');
  json.key("powerEnd").number(chart->powerEnd);
  json.key("bottom").number(chart->bottom);
  json.key("top").number(chart->top);
  json.key("tjmax").number(chart->tjmax);
  json.key("junctionLimit").number(chart->junctionLimit);
  json.key("freeAir").open('[').number(chart->freeAir[0]).number(chart->freeAir[1]).close(']');
  json.key("onHeatsink");
  if (chart->onHeatsink) {
    json.open('[').number((*chart->onHeatsink)[0]).number((*chart->onHeatsink)[1]).close(']');
  } else {
    json.literal("null");
  }
  json.key("zoneEnds").open('[').number(chart->zoneEnds[0]).number(chart->zoneEnds[1]).close(']');
  json.key("point").open('[').number(chart->pointPower).number(chart->pointTj).close(']');
  json.key("labels").open('{');
  // Labels are written as ready-made text, so the script does no formatting of numbers.
  const std::string tjmax(describedInput(Input::Tmax).label);
  json.key("tjmax").string(tjmax + " " + figure(chart->tjmax, a.separator, "°C"));
  json.key("junctionLimit")
      .string(tjmax + " − marge " + figure(chart->junctionLimit, a.separator, "°C"));
  json.key("onHeatsink").string(figure(chart->rthRadAir, a.separator, "°C/W"));
  json.close('}');
  json.key("figures").open('[');
  for (const std::string& sentence : chartFigures(a, *chart)) json.string(sentence);
  json.close(']').close('}');
}

// The verdict, limits and chart for a margin, or why the calculation with the
// margin cannot be made.
void writeWithMargin(Json& json, const Analysis& a) {
  std::optional<Calculation> calculation;
  try {
    // If calculateWithMargin throws, marginProblem is written instead, and verdict, limits and
    // chart are all omitted.
    calculation = calculateWithMargin(a.inputs, a.margin, a.separator);
  } catch (const CalculationError&) {
    json.key("marginProblem")
        .string("Avec cette marge, le calcul dépasse les nombres calculables.");
    return;
  }
  // Computed only after the calculation succeeded, with the same inputs and margin.
  const PartLimits limits = partLimits(a.inputs, a.margin);
  json.key("verdict").string(verdictSentence(a, *calculation));
  writeLimits(json, limits, a.separator);
  writeChart(json, a, chartOf(a, *calculation, limits));
}

}  // namespace

std::string analysisJson(const form::FieldTexts& fields, std::string_view marginText,
                         std::string_view decimalSeparator) {
  Json json;
  json.open('{');
  // The window's own calculation, redone so that the section never analyses a calculation the
  // window refused.
  const form::CalculationOutcome outcome = form::outcomeOfCalculation(fields, decimalSeparator);
  json.key("calculated").literal(outcome.failed() ? "false" : "true");
  if (outcome.failed()) return json.close('}').text();

  // Each text is paired by index with form::kCalculationFields, so that list must keep this same
  // order.
  const std::array<std::string_view, 5> texts = {fields.tamb, fields.pth, fields.rthjair,
                                                 fields.rthjcase, fields.tmax};
  json.key("readings").open('[');
  for (std::size_t i = 0; i < texts.size(); ++i) {
    writeReading(json, form::kCalculationFields[i], texts[i], decimalSeparator);
  }
  json.close(']');

  std::string problem;
  const std::optional<SafetyMargin> margin = readMargin(marginText, problem);
  // With a bad margin the readings are still shown, followed only by the reason.
  if (!margin) return json.key("marginProblem").string(problem).close('}').text();
  const Analysis analysis{.separator = decimalSeparator,
                          .inputs = readThermalInputs(fields.tamb, fields.pth, fields.rthjair,
                                                      fields.rthjcase, fields.tmax),
                          .margin = *margin};
  writeWithMargin(json, analysis);
  return json.close('}').text();
}

}  // namespace velmora::web
