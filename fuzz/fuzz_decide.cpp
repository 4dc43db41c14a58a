// The verdict for any five field texts is the one the rules give, worked out
// here again from the numbers read: the kind, the sentence and its number, or
// the failure and its reason.
//
// Input: "tamb|pth|rthjair|rthjcase|tmax|separator". Whatever follows the fifth
// bar, bars included, is the decimal separator; with fewer bars the missing
// fields are empty and decide() is called with its default separator.

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz_failure.h"
#include "number_oracle.h"
#include "number_text.h"
#include "thermal_decision.h"

namespace velmora::fuzz {
namespace {

using Reason = CalculationError::Reason;

struct Case {
  std::string_view tamb, pth, rthjair, rthjcase, tmax;
  std::optional<std::string_view> separator;
};

Case split(std::string_view input) {
  std::array<std::string_view, 5> fields{};
  for (std::string_view& field : fields) {
    const std::size_t bar = input.find('|');
    field = input.substr(0, bar);
    if (bar == std::string_view::npos) {
      return {fields[0], fields[1], fields[2], fields[3], fields[4], {}};
    }
    input.remove_prefix(bar + 1);
  }
  return {fields[0], fields[1], fields[2], fields[3], fields[4], input};
}

// Either a verdict or the reason of a failure.
struct Outcome {
  std::optional<Reason> failure;
  Verdict verdict{VerdictKind::None, {}};
};

// The number a field reads as; reading is fuzzed on its own, so only its
// overflow matters here.
std::optional<double> readOrOverflow(std::string_view text) {
  try {
    return readFieldNumber(text);
  } catch (const CalculationError& error) {
    if (error.reason() != Reason::Overflow) {
      fail("readFieldNumber failed with DivisionByZero", text);
    }
    return std::nullopt;
  }
}

Outcome expectedOutcome(const Case& c) {
  // The fields are read in this order, and the first overflow is the one reported.
  const auto rthjcase = readOrOverflow(c.rthjcase);
  const auto rthjair = readOrOverflow(c.rthjair);
  const auto tmax = readOrOverflow(c.tmax);
  const auto tamb = readOrOverflow(c.tamb);
  const auto pth = readOrOverflow(c.pth);
  if (!rthjcase || !rthjair || !tmax || !tamb || !pth) return {Reason::Overflow};

  const double heating = *rthjair * *pth;
  const double tj = *tamb + heating;
  if (!std::isfinite(tj)) return {Reason::Overflow};
  if (*pth == 0.0) return {Reason::DivisionByZero};
  const double margin = *tmax - *tamb;
  if (!std::isfinite(margin)) return {Reason::Overflow};
  const double allowed = margin / *pth;
  if (!std::isfinite(allowed)) return {Reason::Overflow};
  // Less the junction-to-case resistance and the 1 °C/W of the thermal paste.
  const double raw = (allowed - *rthjcase) - 1.0;
  if (!std::isfinite(raw)) return {Reason::Overflow};
  const double rthRadAir = centsOf(raw);

  const std::string_view separator = c.separator.value_or(".");
  if (tj < *tmax) {
    return {{},
            {VerdictKind::Good,
             "Montage sans dissipateur possible: Tj=" + textOf(tj, separator) + "°C"}};
  }
  if (tj == *tmax) return {};
  if (rthRadAir > 0.0) {
    return {{},
            {VerdictKind::Bof, "Radiateur avec pâte thermique et RTHrad-air <" +
                                   textOf(rthRadAir, separator) + "°C/W"}};
  }
  return {{}, {VerdictKind::Bad, "Changez de boitier ou de composant !!"}};
}

Outcome actualOutcome(const Case& c) {
  try {
    return {{},
            c.separator ? decide(c.tamb, c.pth, c.rthjair, c.rthjcase, c.tmax, *c.separator)
                        : decide(c.tamb, c.pth, c.rthjair, c.rthjcase, c.tmax)};
  } catch (const CalculationError& error) {
    return {error.reason()};
  } catch (const std::exception& error) {
    fail("decide threw something other than a CalculationError", error.what());
  }
}

std::string describe(const Outcome& outcome) {
  if (outcome.failure) {
    return *outcome.failure == Reason::Overflow ? "Overflow" : "DivisionByZero";
  }
  static constexpr std::array<const char*, 4> kKinds = {"Good", "Bof", "Bad", "None"};
  return std::string(kKinds[static_cast<std::size_t>(outcome.verdict.kind)]) + " \"" +
         outcome.verdict.text + "\"";
}

}  // namespace
}  // namespace velmora::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace velmora::fuzz;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const Case c = split(input);
  const Outcome expected = expectedOutcome(c);
  const Outcome actual = actualOutcome(c);
  if (actual.failure != expected.failure || actual.verdict.kind != expected.verdict.kind ||
      actual.verdict.text != expected.verdict.text) {
    fail("decide gave " + describe(actual) + " where the rules give " + describe(expected), input);
  }
  return 0;
}
