#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "check_messages.h"
#include "command_line.h"
#include "exit_status.h"
#include "input_reading.h"
#include "parts_check.h"
#include "platform.h"
#include "staged_output.h"

namespace {

using namespace velmora::check;
using namespace velmora::parts;

constexpr std::string_view kProgramName = "velmora-check";

std::filesystem::path pathOf(const std::string& utf8) {
  return {std::u8string(utf8.begin(), utf8.end())};
}

void complain(std::string_view message) {
  writeText(StandardStream::Error, std::string(kProgramName) + " : " + std::string(message) + "\n");
}

// Opens the input. A file has its encoding and decimal mark found over the whole
// of it first; a pipe or a device (a shell's "<(...)" gives /dev/fd/63, Windows has NUL and CON)
// can be read only once, and is read as standard input is, its encoding found
// from its start.
bool openInput(const std::string& name, std::ifstream& file, CheckOptions& options) {
  const std::filesystem::path path = pathOf(name);
  // A device is opened as it is: no folder lists NUL or CON, and a console
  // would not give its text twice.
  if (!isCharacterDevice(path)) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (!std::filesystem::exists(status)) {
      complain("« " + name + " » : fichier introuvable");
      return false;
    }
    if (std::filesystem::is_directory(status)) {
      complain("« " + name + " » : c'est un dossier, pas un fichier");
      return false;
    }
    if (std::filesystem::is_regular_file(status)) {
      std::ifstream scan(path, std::ios::binary);
      if (scan) surveyWholeInput(scan, options);
    }
  }
  file.open(path, std::ios::binary);
  if (!file) complain("« " + name + " » : lecture impossible");
  return static_cast<bool>(file);
}

ExitStatus check(const CommandLine& line) {
  CheckOptions options;
  options.separator = line.separator;
  options.tamb = line.tamb;
  options.margin = line.margin;
  options.limits = line.limits;

  const bool fromStandardInput = line.input == "-";
  const std::string inputName = fromStandardInput ? "entrée standard" : line.input;
  std::ifstream file;
  if (!fromStandardInput && !openInput(line.input, file, options))
    return ExitStatus::NothingWritten;
  if (fromStandardInput && standardInputIsAFolder()) {
    complain("l'entrée standard est un dossier, pas un fichier");
    return ExitStatus::NothingWritten;
  }

  // A file given as standard input is read as the named file is, from where it stands.
  if (fromStandardInput && standardInputIsAFile()) surveyWholeInput(std::cin, options);

  const std::string outputName = line.output ? *line.output : "sortie standard";
  try {
    StagedOutput output(line.output ? std::optional(pathOf(*line.output)) : std::nullopt);
    PartsCheck partsCheck(
        std::move(options), [&output](std::string_view bytes) { output.write(bytes); },
        [&](std::string_view problem) { complain(rowProblemMessage(inputName, problem)); });
    std::istream& in = fromStandardInput ? std::cin : file;
    const bool readWhole = feedFrom(in, [&partsCheck](std::string_view bytes) {
      partsCheck.feed(bytes);
      return true;
    });
    // A list cut by a failed read is not checked to its end: its last row is cut too.
    const CheckSummary summary = readWhole ? partsCheck.finish() : CheckSummary();
    const CheckEnding ending = checkEnding(inputName, summary, !readWhole);
    if (ending.keepsOutput()) {
      // Windows cannot replace a file that is still open: the output may be the input.
      file.close();
      output.commit(summary.encoding);
    }
    if (!ending.message.empty()) complain(ending.message);
    return ending.status;
  } catch (const InputError& error) {
    complain(unusableInputMessage(inputName, error));
  } catch (const OutputError& error) {
    complain("« " + outputName + " » : écriture impossible (" + error.what() +
             "), rien n'est écrit");
  }
  return ExitStatus::NothingWritten;
}

}  // namespace

int main(int argc, char* argv[]) {
  prepareStandardStreams();
  CommandLine line;
  try {
    line = parseCommandLine(commandArguments(argc, argv));
  } catch (const UsageError& error) {
    complain(error.what());
    writeText(StandardStream::Error, "Essayez « " + std::string(kProgramName) + " --help ».\n");
    return exitCode(ExitStatus::NothingWritten);
  }
  switch (line.action) {
    case CommandLine::Action::Help:
      writeText(StandardStream::Output, helpText());
      return exitCode(ExitStatus::Success);
    case CommandLine::Action::Version:
      writeText(StandardStream::Output, versionText());
      return exitCode(ExitStatus::Success);
    case CommandLine::Action::Check:
      break;
  }
  return exitCode(check(line));
}
