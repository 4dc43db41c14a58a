#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "command_line.h"
#include "parts_check.h"
#include "staged_output.h"

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
// After windows.h, which it needs.
#include <fcntl.h>
#include <io.h>
#include <shellapi.h>
#endif

namespace {

using namespace velmora::check;

constexpr std::string_view programName = "velmora-check";

#ifdef _WIN32
std::string utf8FromWide(const wchar_t* wide) {
  const int size = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
  std::string text(static_cast<std::size_t>(size > 0 ? size : 1), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide, -1, text.data(), size, nullptr, nullptr);
  text.resize(text.size() - 1);
  return text;
}
#endif

// The arguments after the program's name, in UTF-8. Windows hands narrow
// arguments over in the ANSI code page, which cannot hold every file name: its
// wide command line is read instead.
std::vector<std::string> commandArguments(int argc, char* argv[]) {
#ifdef _WIN32
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (wide != nullptr) {
    std::vector<std::string> arguments;
    for (int i = 1; i < count; ++i) arguments.push_back(utf8FromWide(wide[i]));
    LocalFree(wide);
    return arguments;
  }
#endif
  return {argv + (argc > 0 ? 1 : 0), argv + argc};
}

// CSV files are bytes: Windows must not turn LF into CR LF on the way, and its
// console must show the French messages, which are UTF-8.
void prepareStandardStreams() {
#ifdef _WIN32
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
  SetConsoleOutputCP(CP_UTF8);
#endif
}

std::filesystem::path pathOf(const std::string& utf8) {
  return {std::u8string(utf8.begin(), utf8.end())};
}

void complain(std::string_view message) {
  std::cerr << programName << " : " << message << '\n';
}

// Opens the input. A file has its encoding found over the whole of it first; a
// pipe or a device (a shell's "<(...)" gives /dev/fd/63) can be read only once,
// and is read as standard input is, its encoding found from its start.
bool openInput(const std::string& name, std::ifstream& file, CheckOptions& options) {
  const std::filesystem::path path = pathOf(name);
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
    if (scan) options.encoding = detectEncoding(scan);
  }
  file.open(path, std::ios::binary);
  if (!file) complain("« " + name + " » : lecture impossible");
  return static_cast<bool>(file);
}

// Standard input redirected from a folder reads as nothing at all.
bool standardInputIsAFolder() {
#ifdef _WIN32
  return false;
#else
  std::error_code error;
  return std::filesystem::is_directory("/dev/stdin", error);
#endif
}

int check(const CommandLine& line) {
  CheckOptions options;
  options.separator = line.separator;
  options.tamb = line.tamb;

  const bool fromStandardInput = line.input == "-";
  const std::string inputName = fromStandardInput ? "entrée standard" : line.input;
  std::ifstream file;
  if (!fromStandardInput && !openInput(line.input, file, options)) return 2;
  if (fromStandardInput && standardInputIsAFolder()) {
    complain("l'entrée standard est un dossier, pas un fichier");
    return 2;
  }

  const std::string outputName = line.output ? *line.output : "sortie standard";
  try {
    std::istream& in = fromStandardInput ? std::cin : file;
    StagedOutput output(line.output ? std::optional(pathOf(*line.output)) : std::nullopt,
                        std::cout);
    const CheckSummary summary =
        checkParts(in, output.stream(), options, [&](std::string_view problem) {
          complain(inputName + ", " + std::string(problem));
        });
    if (in.bad()) {
      complain("« " + inputName + " » : lecture interrompue, rien n'est écrit");
      return 2;
    }
    // Windows cannot replace a file that is still open: the output may be the input.
    file.close();
    output.commit();
    if (summary.failed == 0) return 0;
    complain(inputName + " : " + std::to_string(summary.failed) + " ligne(s) sur " +
             std::to_string(summary.rows) + " non calculée(s)");
    return 1;
  } catch (const InputError& error) {
    const std::string where =
        error.line() > 0 ? ", ligne " + std::to_string(error.line()) : std::string();
    complain(inputName + where + " : " + error.what() + " ; rien n'est écrit");
  } catch (const std::filesystem::filesystem_error&) {
    complain("« " + outputName + " » : écriture impossible, rien n'est écrit");
  } catch (const std::ios_base::failure&) {
    complain("« " + outputName + " » : écriture impossible, rien n'est écrit");
  }
  return 2;
}

}  // namespace

int main(int argc, char* argv[]) {
  prepareStandardStreams();
  CommandLine line;
  try {
    line = parseCommandLine(commandArguments(argc, argv));
  } catch (const UsageError& error) {
    complain(error.what());
    std::cerr << "Essayez « " << programName << " --help ».\n";
    return 2;
  }
  switch (line.action) {
    case CommandLine::Action::Help:
      std::cout << helpText();
      return 0;
    case CommandLine::Action::Version:
      std::cout << versionText();
      return 0;
    case CommandLine::Action::Check:
      break;
  }
  return check(line);
}
