#include "parts_job.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "parts_check.h"
#include "safety_margin.h"
#include "whole_input_survey.h"

namespace velmora::web {
namespace {

std::string fixture(const std::string& name) {
  std::ifstream file(std::string(VELMORA_CHECK_DATA) + "/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), {}};
}

// What velmora-check writes for a whole file read from disk, with its options.
std::string checkedWith(const std::string& list, parts::CheckOptions options) {
  parts::WholeInputSurvey survey(options);
  while (survey.wantsPass()) {
    survey.feed(list);
    survey.endOfPass();
  }
  survey.findingsInto(options);
  std::string out;
  parts::PartsCheck check(
      options, [&out](std::string_view bytes) { out.append(bytes); }, [](std::string_view) {});
  check.feed(list);
  check.finish();
  return out;
}

std::string checkedAsAFile(const std::string& list, std::optional<double> tamb = std::nullopt) {
  parts::CheckOptions options;
  options.tamb = tamb;
  return checkedWith(list, options);
}

// A file as a browser hands it over: at most `readSize` bytes a read, and, in
// the given pass, the reads from `failAt` on fail.
struct BrowserFile {
  std::string bytes;
  std::size_t readSize = 1 << 20;
  // 1: finding the encoding, 2: finding the decimal mark, 3: the check; 0: none
  int failingPass = 0;
  std::uint64_t failAt = 0;
  std::string ambient{};    // the page's ambient temperature field
  std::string margin{};     // its margin field
  std::string separator{};  // the separator chosen, empty to find it
  bool limits = false;      // its limits box
};

struct Result {
  PartsListOutcome outcome;
  std::vector<std::string> chunks;
  std::vector<std::string> messages;
  std::string output() const {
    std::string whole;
    for (const std::string& chunk : chunks) whole += chunk;
    return whole;
  }
};

// Fed as the page's worker feeds it: the list from its start at each pass the
// job asks for, a slice at a time.
Result checkInBrowser(const BrowserFile& file) {
  Result result;
  PartsListJob job(
      "liste.csv",
      {.ambient = file.ambient,
       .margin = file.margin,
       .separator = file.separator,
       .limits = file.limits},
      [&](std::string_view chunk) { result.chunks.emplace_back(chunk); },
      [&](std::string_view message) { result.messages.emplace_back(message); });
  for (int pass = 1; job.wantsPass(); ++pass) {
    bool failed = false;
    for (std::size_t offset = 0; offset < file.bytes.size(); offset += file.readSize) {
      if (pass == file.failingPass && offset >= file.failAt) {
        failed = true;
        break;
      }
      if (!job.feed(std::string_view(file.bytes).substr(offset, file.readSize))) break;
    }
    job.endOfPass(failed);
  }
  result.outcome = job.outcome();
  return result;
}

// Rows in ASCII beyond velmora-check's first block, then one in Windows-1252:
// only a look at the whole file tells its encoding.
std::string windows1252AfterALongStart() {
  std::string list = "Ref;Tamb;Pth;Rthj-air;Rthj-case;Tjmax\n";
  while (list.size() < 100000) list += "U1;25;2;62;5;150\n";
  return list + "R\xE9sistance;25;2;62;5;150\n";
}

// Whole numbers beyond velmora-check's first block, then decimal commas: only a
// look at the whole file tells its decimal mark.
std::string decimalCommasAfterALongStart() {
  std::string list = "Ref,Tamb,Pth,Rthj-air,Rthj-case,Tjmax\n";
  while (list.size() < 100000) list += "U1,25,10,62,4,150\n";
  return list + "U2,25,\"10,5\",62,4,150\n";
}

std::string longList(std::size_t rows) {
  std::string list = "Ref;Tamb;Pth;Rthj-air;Rthj-case;Tjmax\n";
  for (std::size_t i = 0; i < rows; ++i) {
    list += 'U';
    list += std::to_string(i);
    list += ";25;2;62;5;150\n";
  }
  return list;
}

struct ListCase {
  const char* name;
  std::string list;
  parts::ExitStatus status;
};

TEST(PartsJob, ChecksAListReadInSlicesAsVelmoraCheckChecksTheFile) {
  using enum parts::ExitStatus;
  const std::vector<ListCase> lists = {
      {"French export", fixture("carte-alim-fr.csv"), Success},
      {"Windows-1252", fixture("pont-moteur-cp1252.csv"), Success},
      {"rows that fail", fixture("board-extra-columns.csv"), SomeRowsNotComputed},
      {"Windows-1252 after a long start", windows1252AfterALongStart(), Success},
      {"decimal commas after a long start", decimalCommasAfterALongStart(), Success},
      {"title, units, digit groups", fixture("libreoffice-en-titre-unites.csv"), Success},
      {"UTF-16 without a mark", fixture("gnumeric-fr-utf16-sans-bom.csv"), Success},
      {"shared heatsinks",
       "Rep;Radiateur commun;Tamb;Pth;Rthj-air;Rthj-case;Tjmax\nA;R2;40;10;40;1,5;150\n"
       "U1;;25;2;62;5;150\nB;R2;40;5;40;4;125\n",
       Success},
  };
  for (const ListCase& list : lists) {
    // A read shorter than asked splits quotes, line endings and UTF-8 sequences.
    for (const std::size_t readSize : {std::size_t{1}, std::size_t{7}, std::size_t{1} << 20}) {
      SCOPED_TRACE(std::string(list.name) + ", reads of " + std::to_string(readSize));
      const Result result = checkInBrowser({.bytes = list.list, .readSize = readSize});
      EXPECT_EQ(result.outcome.status, list.status);
      EXPECT_EQ(result.output(), checkedAsAFile(list.list));
    }
  }
}

TEST(PartsJob, HandsALongOutputOverInPieces) {
  const std::string list = longList(200000);
  const Result result = checkInBrowser({.bytes = list});
  EXPECT_EQ(result.outcome.status, parts::ExitStatus::Success);
  EXPECT_EQ(result.outcome.summary.rows, 200000U);
  EXPECT_GT(result.chunks.size(), 2U);
  EXPECT_EQ(result.output(), checkedAsAFile(list));
}

TEST(PartsJob, AListThatCannotBeReadToItsEndIsUnusable) {
  // Longer than velmora-check's first block, which it reads apart from the rest.
  const std::string list = longList(10000);
  const std::vector<std::string> told = {"« liste.csv » : lecture interrompue, rien n'est écrit"};
  struct Failure {
    const char* when;
    int pass;
    std::uint64_t at;
  };
  const std::uint64_t lastRead = (list.size() - 1) / 1000 * 1000;
  for (const Failure& failure :
       {Failure{"first read", 1, 0}, Failure{"finding the encoding", 1, 5000},
        Failure{"finding the decimal mark", 2, 5000}, Failure{"checking the first block", 3, 5000},
        Failure{"checking, last read", 3, lastRead}}) {
    SCOPED_TRACE(failure.when);
    const Result result = checkInBrowser(
        {.bytes = list, .readSize = 1000, .failingPass = failure.pass, .failAt = failure.at});
    EXPECT_EQ(result.outcome.status, parts::ExitStatus::NothingWritten);
    EXPECT_EQ(result.messages, told);
  }
}

TEST(PartsJob, TheAmbientTemperatureFieldStandsForAMissingTambColumn) {
  using enum parts::ExitStatus;
  const std::string list = "Ref;Pth;Rthj-air;Rthj-case;Tjmax\nU1;2;62;5;150\nU2;10;62;5;150\n";
  struct AmbientCase {
    const char* field;
    parts::ExitStatus status;
    std::optional<double> tamb;  // as velmora-check's --tamb, for the output
    std::vector<std::string> messages;
  };
  const std::vector<AmbientCase> cases = {
      {"",
       NothingWritten,
       std::nullopt,
       {"liste.csv, ligne 1 : colonnes absentes de l'en-tête : Tamb (ou donnez la "
        "température ambiante dans le champ « Température ambiante » du panneau, sous le "
        "choix du fichier) ; rien n'est écrit"}},
      {"25", Success, 25.0, {}},
      {" 24,5 ", Success, 24.5, {}},
      {"-40.5", Success, -40.5, {}},
      {"chaud",
       NothingWritten,
       std::nullopt,
       {"« chaud » n'est pas une température ambiante : saisissez un nombre de degrés "
        "Celsius, par exemple 25, ou videz le champ ; rien n'est écrit"}},
      {"1e999",
       NothingWritten,
       std::nullopt,
       {"« 1e999 » n'est pas une température ambiante : saisissez un nombre de degrés "
        "Celsius, par exemple 25, ou videz le champ ; rien n'est écrit"}},
  };
  for (const AmbientCase& ambient : cases) {
    SCOPED_TRACE(std::string("field \"") + ambient.field + "\"");
    const Result result = checkInBrowser({.bytes = list, .ambient = ambient.field});
    EXPECT_EQ(result.outcome.status, ambient.status);
    EXPECT_EQ(result.messages, ambient.messages);
    if (ambient.status != NothingWritten) {
      EXPECT_EQ(result.output(), checkedAsAFile(list, ambient.tamb));
    }
  }
}

// The margin, the limits and the separator of the panel are velmora-check's
// --marge, --limites and --separator: the same bytes, shared heatsinks
// included; a margin that is none is told in the panel's words.
TEST(PartsJob, ThePanelsMarginLimitsAndSeparatorAreVelmoraChecksOptions) {
  using enum parts::ExitStatus;
  struct ChoiceCase {
    const char* name;
    BrowserFile file;
    parts::ExitStatus status;
    parts::CheckOptions options;  // velmora-check's, for the output
    std::vector<std::string> messages;
  };
  const std::string heatsinks = fixture("libreoffice-fr-radiateurs.csv");
  const std::string extra = fixture("board-extra-columns.csv");
  parts::CheckOptions margin;
  margin.margin = SafetyMargin::ofDegrees(2.5).value();
  margin.limits = true;
  parts::CheckOptions limitsOnly;
  limitsOnly.limits = true;
  parts::CheckOptions comma;
  comma.separator = ',';
  const std::string noMargin =
      " » n'est pas une marge : saisissez dans le champ « Marge sous Tjmax » un nombre de "
      "degrés Celsius, 0 ou plus, par exemple 10, ou videz le champ ; rien n'est écrit";
  const std::vector<ChoiceCase> cases = {
      {"margin and limits, shared heatsinks",
       {.bytes = heatsinks, .margin = " 2,5 ", .limits = true},
       Success,
       margin,
       {}},
      {"limits, a margin of 0",
       {.bytes = heatsinks, .margin = "0", .limits = true},
       Success,
       limitsOnly,
       {}},
      {"a separator chosen", {.bytes = extra, .separator = ","}, SomeRowsNotComputed, comma, {}},
      {"a negative margin",
       {.bytes = heatsinks, .margin = "-1"},
       NothingWritten,
       {},
       {"« -1" + noMargin}},
      {"a margin in words",
       {.bytes = heatsinks, .margin = "dix"},
       NothingWritten,
       {},
       {"« dix" + noMargin}},
  };
  for (const ChoiceCase& choice : cases) {
    SCOPED_TRACE(choice.name);
    const Result result = checkInBrowser(choice.file);
    EXPECT_EQ(result.outcome.status, choice.status);
    if (choice.status == NothingWritten) {
      EXPECT_EQ(result.messages, choice.messages);
      EXPECT_EQ(result.output(), "");
      continue;
    }
    EXPECT_EQ(result.output(), checkedWith(choice.file.bytes, choice.options));
  }
}

}  // namespace
}  // namespace velmora::web
