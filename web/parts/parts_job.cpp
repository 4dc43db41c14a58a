#include "parts_job.h"

#include <optional>
#include <string>
#include <vector>

#include "cell_number.h"
#include "check_messages.h"
#include "option_texts.h"
#include "whole_input_survey.h"

namespace velmora::web {
namespace {

// Large enough that a slice costs little to fetch from a browser's file, small
// enough to count for nothing in the page's memory.
constexpr std::size_t kSliceSize = std::size_t{1} << 20;
constexpr std::size_t kChunkSize = std::size_t{1} << 20;

// velmora-check's option for the ambient temperature, and the page's field for it.
constexpr std::string_view kAmbientOption = "avec --tamb";
constexpr std::string_view kAmbientField =
    "dans le champ « Température ambiante » du panneau, sous le choix du fichier";

// A message of velmora-check's in the page's words.
std::string inPageWords(std::string message) {
  if (const auto at = message.find(kAmbientOption); at != std::string::npos)
    message.replace(at, kAmbientOption.size(), kAmbientField);
  return message;
}

// The ambient temperature the field holds, nothing when it is empty, read as a
// cell of the list is; what is no temperature is told.
std::optional<double> ambientTemperature(std::string_view field, bool& readable) {
  const parts::CellNumber reading = parts::readCellNumber(field);
  readable = reading.content == parts::CellContent::Empty ||
             (reading.content == parts::CellContent::Number && !reading.overflow);
  if (reading.content != parts::CellContent::Number || !readable) return std::nullopt;
  return reading.value;
}

// Hands `take` the file from its start, a slice at a time, until it ends or
// `take` answers false; false when a slice cannot be read.
bool feedSlices(const SliceReader& read, const std::function<bool(std::string_view)>& take) {
  std::vector<char> slice(kSliceSize);
  for (std::uint64_t offset = 0;;) {
    const std::optional<std::size_t> got = read(offset, slice);
    if (!got) return false;
    if (*got == 0 || !take(std::string_view(slice.data(), *got))) return true;
    offset += *got;
  }
}

// Finds over the whole file what the check needs before its first row, into
// `options`; false when a slice cannot be read.
bool surveyWholeFile(const SliceReader& read, parts::CheckOptions& options) {
  parts::WholeInputSurvey survey(options);
  const auto feedSurvey = [&survey](std::string_view bytes) { return survey.feed(bytes); };
  while (survey.wantsPass()) {
    if (!feedSlices(read, feedSurvey)) return false;
    survey.endOfPass();
  }
  survey.findingsInto(options);
  return true;
}

}  // namespace

PartsListOutcome checkPartsList(std::string_view name, const PanelChoices& choices,
                                const SliceReader& read, const ChunkSink& write,
                                const MessageSink& tell) {
  using namespace velmora::parts;
  const auto tellUser = [&tell](const std::string& message) { tell(inPageWords(message)); };
  PartsListOutcome outcome;
  CheckOptions options;
  bool readable = true;
  options.tamb = ambientTemperature(choices.ambient, readable);
  if (!readable) {
    tell("« " + std::string(choices.ambient) +
         " » n'est pas une température ambiante : saisissez un nombre de degrés Celsius, "
         "par exemple 25, ou videz le champ ; rien n'est écrit");
    return outcome;
  }
  const auto margin = isBlankCell(choices.margin) ? SafetyMargin() : marginOfText(choices.margin);
  if (!margin) {
    tell("« " + std::string(choices.margin) +
         " » n'est pas une marge : saisissez dans le champ « Marge sous Tjmax » un nombre de "
         "degrés Celsius, 0 ou plus, par exemple 10, ou videz le champ ; rien n'est écrit");
    return outcome;
  }
  options.margin = *margin;
  options.limits = choices.limits;
  // The panel offers only the separators velmora-check knows, and nothing to find it.
  if (!choices.separator.empty()) options.separator = separatorOfName(choices.separator);
  if (!surveyWholeFile(read, options)) {
    tellUser(interruptedReadMessage(name));
    return outcome;
  }

  ChunkOutput output(write, kChunkSize);
  bool readWhole = false;
  try {
    PartsCheck partsCheck(
        options, [&output](std::string_view bytes) { output.write(bytes); },
        [&](std::string_view problem) { tellUser(rowProblemMessage(name, problem)); });
    readWhole = feedSlices(read, [&partsCheck](std::string_view bytes) {
      partsCheck.feed(bytes);
      return true;
    });
    // A list cut by a failed read is not checked to its end: its last row is cut too.
    if (readWhole) {
      outcome.summary = partsCheck.finish();
      output.finish();
    }
  } catch (const InputError& error) {
    tellUser(unusableInputMessage(name, error));
    return outcome;
  }
  const CheckEnding ending = checkEnding(name, outcome.summary, !readWhole);
  if (!ending.message.empty()) tellUser(ending.message);
  outcome.status = ending.status;
  return outcome;
}

}  // namespace velmora::web
