#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace velmora::qt {

// What the command line asks before any window opens: to go on and open the
// window, or to end at once with a status and a text for the terminal.
struct CommandLineAnswer {
  // Empty when the window is to open.
  std::optional<int> exitStatus;
  QString text;
  bool toStandardError = false;
};

// Reads the program's arguments (the program's name first). Accepts -h/--help,
// -v/--version and the options every Qt program accepts, which are left for Qt.
CommandLineAnswer readCommandLine(const QStringList& arguments);

// The arguments as the C runtime passed them, in the local 8-bit encoding.
QStringList argumentList(int argc, const char* const argv[]);

// The program's version, from the project's version in the build.
QString programVersion();

}  // namespace velmora::qt
