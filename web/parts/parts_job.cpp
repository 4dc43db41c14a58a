#include "parts_job.h"

#include <istream>
#include <optional>
#include <string>

#include "cell_number.h"
#include "check_messages.h"
#include "option_texts.h"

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
  SliceInputBuffer input(read, kSliceSize);
  std::istream in(&input);
  findOverWholeInput(in, options);
  if (in.bad()) {
    tellUser(interruptedReadMessage(name));
    return outcome;
  }

  ChunkOutput output(write, kChunkSize);
  try {
    outcome.summary = checkParts(
        in, [&output](std::string_view bytes) { output.write(bytes); }, options,
        [&](std::string_view problem) { tellUser(rowProblemMessage(name, problem)); });
    output.finish();
  } catch (const InputError& error) {
    // A failed read ends the input early, and what was read may then look empty
    // or cut inside a quote: the failed read is the reason to give.
    tellUser(in.bad() ? interruptedReadMessage(name) : unusableInputMessage(name, error));
    return outcome;
  }
  const CheckEnding ending = checkEnding(name, outcome.summary, in.bad());
  if (!ending.message.empty()) tellUser(ending.message);
  outcome.status = ending.status;
  return outcome;
}

}  // namespace velmora::web
