// The calculation core against the bare standard conversions it is built on.
//
// Every benchmark "NAME/CASE" has a floor "NAME_floor/CASE": the least work that
// gives the same answer with nothing but std::from_chars and std::to_chars. The
// floor of decide is five bare reads, the two formulas and one write of the
// number the answer shows, which is what any program answering the same
// question has to do. After the run the ratio of each benchmark to its floor is
// printed (to the standard error when the output is JSON, so that it stays
// machine-readable).

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "number_text.h"
#include "thermal_decision.h"

namespace {

struct Fields {
  std::string_view tamb;
  std::string_view pth;
  std::string_view rthjair;
  std::string_view rthjcase;
  std::string_view tmax;
};

// The three worked examples: only the power differs.
constexpr Fields workedExample(std::string_view pth) { return {"25", pth, "62", "5", "150"}; }

// Decimal separator of a French desktop, as the window passes it.
constexpr std::string_view kSeparator = ",";

void decideBenchmark(benchmark::State& state, Fields fields, velmora::VerdictKind expected) {
  if (velmora::decide(fields.tamb, fields.pth, fields.rthjair, fields.rthjcase, fields.tmax,
                      kSeparator)
          .kind != expected) {
    state.SkipWithError("not the verdict of the worked example");
    return;
  }
  for (auto _ : state) {
    // The compiler must not see the texts as constants.
    benchmark::DoNotOptimize(fields);
    velmora::Verdict verdict = velmora::decide(fields.tamb, fields.pth, fields.rthjair,
                                               fields.rthjcase, fields.tmax, kSeparator);
    benchmark::DoNotOptimize(verdict);
  }
}

double bareRead(std::string_view text) {
  double value = 0.0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

// Writes the number the verdict's sentence holds: Tj for Good, the largest
// heatsink resistance for Bof. Bad's sentence holds none; Tj is written all the
// same, so that every floor has its one std::to_chars.
void decideFloorBenchmark(benchmark::State& state, Fields fields) {
  std::array<char, 32> text{};
  for (auto _ : state) {
    benchmark::DoNotOptimize(fields);
    const double rthjcase = bareRead(fields.rthjcase);
    const double rthjair = bareRead(fields.rthjair);
    const double tmax = bareRead(fields.tmax);
    const double tamb = bareRead(fields.tamb);
    const double pth = bareRead(fields.pth);
    const double tj = tamb + rthjair * pth;
    const double rthRadAir = (tmax - tamb) / pth - rthjcase - 1.0;
    const double shown = tj < tmax || !(rthRadAir > 0.0) ? tj : rthRadAir;
    auto written = std::to_chars(text.data(), text.data() + text.size(), shown);
    benchmark::DoNotOptimize(written.ptr);
    benchmark::ClobberMemory();
  }
}

void readFieldNumberBenchmark(benchmark::State& state, std::string_view text) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(text);
    double value = velmora::readFieldNumber(text);
    benchmark::DoNotOptimize(value);
  }
}

// std::from_chars stops at a blank, so its floor reads the text with the blanks
// taken out beforehand.
void readFieldNumberFloorBenchmark(benchmark::State& state, std::string_view typed) {
  std::string compact;
  std::copy_if(typed.begin(), typed.end(), std::back_inserter(compact),
               [](char c) { return c != ' ' && c != '\t' && c != '\n'; });
  std::string_view text = compact;
  for (auto _ : state) {
    benchmark::DoNotOptimize(text);
    double value = bareRead(text);
    benchmark::DoNotOptimize(value);
  }
}

void roundToCentsBenchmark(benchmark::State& state, double value) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(value);
    double rounded = velmora::roundToCents(value);
    benchmark::DoNotOptimize(rounded);
  }
}

// Two decimals written and read back: the plain way to round to cents.
void roundToCentsFloorBenchmark(benchmark::State& state, double value) {
  std::array<char, 32> text{};
  for (auto _ : state) {
    benchmark::DoNotOptimize(value);
    const auto written =
        std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed, 2);
    double rounded = 0.0;
    std::from_chars(text.data(), written.ptr, rounded);
    benchmark::DoNotOptimize(rounded);
  }
}

void numberToTextBenchmark(benchmark::State& state, double value) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(value);
    std::string text = velmora::numberToText(value, kSeparator);
    benchmark::DoNotOptimize(text);
  }
}

// Fifteen significant digits into a buffer, with no separator to put in.
void numberToTextFloorBenchmark(benchmark::State& state, double value) {
  std::array<char, 32> text{};
  for (auto _ : state) {
    benchmark::DoNotOptimize(value);
    auto written = std::to_chars(text.data(), text.data() + text.size(), value,
                                 std::chars_format::general, 15);
    benchmark::DoNotOptimize(written.ptr);
    benchmark::ClobberMemory();
  }
}

void registerBenchmarks() {
  const std::pair<const char*, std::string_view> examples[] = {
      {"Good", "2"}, {"Bof", "10"}, {"Bad", "30"}};
  const velmora::VerdictKind kinds[] = {velmora::VerdictKind::Good, velmora::VerdictKind::Bof,
                                        velmora::VerdictKind::Bad};
  for (std::size_t i = 0; i < std::size(examples); ++i) {
    const std::string name = examples[i].first;
    const Fields fields = workedExample(examples[i].second);
    benchmark::RegisterBenchmark(("decide/" + name).c_str(), decideBenchmark, fields, kinds[i]);
    benchmark::RegisterBenchmark(("decide_floor/" + name).c_str(), decideFloorBenchmark, fields);
  }

  // What people type: whole numbers, decimals, an exponent, stray blanks.
  for (const std::string_view text : {"25", "150", "0.47", "1.5e-3", " 62 "}) {
    std::string quoted = "/\"";
    quoted.append(text).push_back('"');
    benchmark::RegisterBenchmark(("readFieldNumber" + quoted).c_str(), readFieldNumberBenchmark,
                                 text);
    benchmark::RegisterBenchmark(("readFieldNumber_floor" + quoted).c_str(),
                                 readFieldNumberFloorBenchmark, text);
  }

  // The Bof example's raw quotient, a binary near-tie, an exact tie, a long value.
  for (const auto& [name, value] :
       {std::pair{"6.5", 6.5}, std::pair{"2.675", 2.675}, std::pair{"0.125", 0.125},
        std::pair{"149.123456", 149.123456}}) {
    benchmark::RegisterBenchmark((std::string("roundToCents/") + name).c_str(),
                                 roundToCentsBenchmark, value);
    benchmark::RegisterBenchmark((std::string("roundToCents_floor/") + name).c_str(),
                                 roundToCentsFloorBenchmark, value);
  }

  // The two worked results, a small decimal, and one in exponent form.
  for (const auto& [name, value] : {std::pair{"149", 149.0}, std::pair{"6.5", 6.5},
                                    std::pair{"0.0047", 0.0047}, std::pair{"1.5E+20", 1.5e20}}) {
    benchmark::RegisterBenchmark((std::string("numberToText/") + name).c_str(),
                                 numberToTextBenchmark, value);
    benchmark::RegisterBenchmark((std::string("numberToText_floor/") + name).c_str(),
                                 numberToTextFloorBenchmark, value);
  }
}

// The name of a floor, or an empty text for a floor itself.
std::string floorOf(const std::string& name) {
  const auto slash = name.find('/');
  if (slash == std::string::npos) return {};
  const std::string_view function = std::string_view(name).substr(0, slash);
  if (function.ends_with("_floor")) return {};
  return name.substr(0, slash) + "_floor" + name.substr(slash);
}

// Passes every run on to the chosen display and keeps one CPU time per
// benchmark: the median when runs are repeated, the single run otherwise.
class CollectingReporter : public benchmark::BenchmarkReporter {
 public:
  explicit CollectingReporter(std::unique_ptr<benchmark::BenchmarkReporter> display)
      : display_(std::move(display)) {}

  bool ReportContext(const Context& context) override {
    display_->SetOutputStream(&GetOutputStream());
    display_->SetErrorStream(&GetErrorStream());
    return display_->ReportContext(context);
  }

  void ReportRuns(const std::vector<Run>& runs) override {
    display_->ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      const std::string name = run.run_name.str();
      if (run.run_type == Run::RT_Aggregate) {
        if (run.aggregate_name == "median") medians_[name] = run.GetAdjustedCPUTime();
      } else if (run.repetitions <= 1) {
        medians_[name] = run.GetAdjustedCPUTime();
      }
    }
  }

  void Finalize() override { display_->Finalize(); }

  const std::map<std::string, double>& times() const { return medians_; }

 private:
  std::unique_ptr<benchmark::BenchmarkReporter> display_;
  std::map<std::string, double> medians_;
};

std::unique_ptr<benchmark::BenchmarkReporter> displayFor(std::string_view format) {
  if (format == "json") return std::make_unique<benchmark::JSONReporter>();
  // Colours only on a terminal: a log keeps no escape codes.
  return std::make_unique<benchmark::ConsoleReporter>(isatty(STDOUT_FILENO) != 0
                                                          ? benchmark::ConsoleReporter::OO_Defaults
                                                          : benchmark::ConsoleReporter::OO_Tabular);
}

}  // namespace

int main(int argc, char* argv[]) {
  // A reporter of our own replaces the one --benchmark_format would choose, so
  // the format is read here before the library takes the flag out.
  std::string_view format = "console";
  constexpr std::string_view kFormatFlag = "--benchmark_format=";
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument.substr(0, kFormatFlag.size()) == kFormatFlag) {
      format = argument.substr(kFormatFlag.size());
    }
  }

  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  registerBenchmarks();

  CollectingReporter reporter(displayFor(format));
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  std::FILE* out = format == "console" ? stdout : stderr;
  const auto& times = reporter.times();
  bool header = false;
  for (const auto& [name, time] : times) {
    const std::string floor = floorOf(name);
    const auto floorTime = floor.empty() ? times.end() : times.find(floor);
    if (floorTime == times.end() || floorTime->second <= 0.0) continue;
    if (!header) {
      std::fprintf(out, "\n%-32s %12s %12s %7s\n", "benchmark / floor", "CPU time", "floor",
                   "ratio");
      header = true;
    }
    std::fprintf(out, "%-32s %9.1f ns %9.1f ns %7.2f\n", name.c_str(), time, floorTime->second,
                 time / floorTime->second);
  }
  return 0;
}
