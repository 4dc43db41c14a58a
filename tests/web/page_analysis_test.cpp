/*
 * Checks analysisJson, which takes the five field texts, a margin text and a decimal separator and
 * returns the analysis as JSON text. Each test builds the fields with the helper below and looks
 * for fragments of that JSON rather than comparing it whole, except for a failed calculation.
 */
#include "page_analysis.h"

#include <gtest/gtest.h>

#include <string>

namespace velmora::web {
namespace {

// Parameters follow the FieldTexts members in their declared order, as designated initializers
// need.
form::FieldTexts fields(std::string tamb, std::string pth, std::string rthjair,
                        std::string rthjcase, std::string tmax) {
  return {.tamb = std::move(tamb),
          .pth = std::move(pth),
          .rthjair = std::move(rthjair),
          .rthjcase = std::move(rthjcase),
          .tmax = std::move(tmax)};
}

// The browsers' tests read what the page shows; these, the analysis the engine
// hands the page's script, in the cases the page cannot easily reach.
TEST(AnalysisJson, AFailedCalculationGivesNothingElse) {
  EXPECT_EQ(analysisJson(fields("25", "0", "50", "4", "150"), "0", ","), R"({"calculated":false})");
}

TEST(AnalysisJson, TheWorkedPartWithItsLimitsAndChart) {
  const std::string json = analysisJson(fields("25", "10", "50", "4", "150"), "25", ",");
  // With Tjmax 150 and a margin of 25 the junction limit is 125. Without a heatsink: (125 - 25) /
  // 50 = 2 W, and 125 - 10 × 50 = -375 °C.
  EXPECT_NE(json.find(R"("limits":["Puissance maximale sans dissipateur : 2 W",)"
                      R"("Température ambiante maximale sans dissipateur : -375 °C",)"
                      R"("Puissance maximale avec un dissipateur parfait : 20 W"])"),
            std::string::npos)
      << json;
  // The point is Pth against Tj: 25 + 10 × 50 = 525 °C.
  EXPECT_NE(json.find(R"("zoneEnds":[2,20],"point":[10,525])"), std::string::npos) << json;
  EXPECT_NE(json.find(R"("junctionLimit":125,)"), std::string::npos) << json;
}

TEST(AnalysisJson, FieldTextsAreEscaped) {
  const std::string json = analysisJson(fields("25", "10\"\\\t", "50", "4", "150"), "0", ",");
  EXPECT_NE(json.find(R"(« 10\"\\\u0009 » n'est pas entièrement un nombre : Velmora a lu 10)"),
            std::string::npos)
      << json;
}

TEST(AnalysisJson, ALimitWithoutValueIsSaidSo) {
  const std::string json = analysisJson(fields("25", "1", "", "4", "150"), "0", ",");
  EXPECT_NE(json.find(R"("Puissance maximale sans dissipateur : non calculable")"),
            std::string::npos)
      << json;
  // An empty Rthj-air is read as 0, so the limit that needs it has no value.
  EXPECT_NE(json.find(R"({"text":"Rthj-air (°C/W) : 0","note":"champ vide, lu comme 0"})"),
            std::string::npos)
      << json;
}

// Above Tjmax already and a negative power: no power to draw up to.
TEST(AnalysisJson, NoChartWithoutAPositivePower) {
  const std::string json = analysisJson(fields("160", "-2", "10", "5", "150"), "0", ",");
  EXPECT_NE(json.find(R"("chart":null})"), std::string::npos) << json;
}

TEST(AnalysisJson, AMarginThatIsNoneGivesNoFigureThatNeedsIt) {
  const std::string json = analysisJson(fields("25", "10", "50", "4", "150"), "-1", ",");
  EXPECT_NE(json.find(R"("marginProblem":"Marge : une marge ne peut pas être négative."})"),
            std::string::npos)
      << json;
  // An invalid margin leaves no limits key at all.
  EXPECT_EQ(json.find("limits"), std::string::npos) << json;
}

TEST(AnalysisJson, AMarginBeyondTheDoublesIsSaidSo) {
  // Subtracting a margin of 1e308 from a Tjmax of -1.7e308 goes past the largest double.
  const std::string json = analysisJson(fields("25", "1", "1", "0", "-1.7e308"), "1e308", ",");
  EXPECT_NE(
      json.find(
          R"("marginProblem":"Avec cette marge, le calcul dépasse les nombres calculables."})"),
      std::string::npos)
      << json;
}

}  // namespace
}  // namespace velmora::web
