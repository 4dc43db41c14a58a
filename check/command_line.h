#pragma once

#include <optional>
#include <span>
#include <stdexcept>
#include <string>

#include "safety_margin.h"

namespace velmora::check {

// What the command line asks for. Texts are UTF-8.
struct CommandLine {
  enum class Action { Check, Help, Version };
  Action action = Action::Check;
  std::string input;                  // "-" for standard input
  std::optional<std::string> output;  // none for standard output ("-")
  std::optional<char> separator;
  std::optional<double> tamb;
  SafetyMargin margin;  // kept below Tjmax
  bool limits = false;
};

// A command line that cannot be followed; the message is French.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads the arguments that follow the program's name.
// Throws UsageError.
CommandLine parseCommandLine(std::span<const std::string> arguments);

std::string helpText();
std::string versionText();

}  // namespace velmora::check
