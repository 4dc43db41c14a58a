/*
 * Turns the program's arguments into an answer: an exit code and a text for help, version or a
 * usage error, or an empty answer otherwise. Qt's toolkit options are declared so that the parser
 * accepts them.
 */
#include "command_line.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <array>

#include "velmora_version.h"

namespace velmora::qt {

namespace {

// The exit status for a bad command line; help and version return 0.
constexpr int kUsageError = 2;

struct ToolkitOption {
  const char* name;
  bool takesValue;
};

// The options Qt's application objects take for themselves (X11 and every
// platform); they are accepted here and left in place for Qt to act on.
constexpr std::array kToolkitOptions = {
    ToolkitOption{"platform", true},     ToolkitOption{"platformpluginpath", true},
    ToolkitOption{"platformtheme", true}, ToolkitOption{"plugin", true},
    ToolkitOption{"qwindowgeometry", true}, ToolkitOption{"qwindowicon", true},
    ToolkitOption{"qwindowtitle", true},  ToolkitOption{"session", true},
    ToolkitOption{"display", true},      ToolkitOption{"geometry", true},
    ToolkitOption{"style", true},        ToolkitOption{"stylesheet", true},
    ToolkitOption{"qmljsdebugger", true}, ToolkitOption{"reverse", false},
    ToolkitOption{"widgetcount", false},
};

QString usage(const QString& program) {
  return QStringLiteral(
             "Utilisation : %1 [options]\n"
             "Aide décisionnelle dans le choix éventuel de dissipateurs thermiques :\n"
             "ouvre la fenêtre de Velmora.\n"
             "\n"
             "Options :\n"
             "  -h, --help       affiche cette aide et quitte\n"
             "  -v, --version    affiche le nom et la version du programme et quitte\n"
             "\n"
             "Les options communes aux programmes Qt sont acceptées, par exemple\n"
             "-platform nom ou -style nom.\n")
      .arg(program);
}

// The message names the problem and points to --help. The trailing flag is true here, while the
// help and version answers set it false.
CommandLineAnswer usageError(const QString& program, const QString& problem) {
  return {kUsageError,
          QStringLiteral("%1 : %2\nEssayez « %1 --help » pour plus d'informations.\n")
              .arg(program, problem),
          true};
}

}  // namespace

CommandLineAnswer readCommandLine(const QStringList& arguments) {
  // Messages show only the file name of the program path, or "velmora" when the list is empty.
  const QString program =
      arguments.isEmpty() ? QStringLiteral("velmora") : QFileInfo(arguments.first()).fileName();
  QCommandLineParser parser;
  // Qt's own options are single words after a single dash: -platform, -style.
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
  const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
  parser.addOption(help);
  parser.addOption(version);
  for (const ToolkitOption& option : kToolkitOptions) {
    // An option with a value name makes the parser take the following word as its value, as in
    // -style Fusion.
    parser.addOption(QCommandLineOption(QString::fromLatin1(option.name), QString(),
                                        option.takesValue ? QStringLiteral("value") : QString()));
  }
  if (!parser.parse(arguments)) {
    const QStringList unknown = parser.unknownOptionNames();
    // A failure that names no unknown option is a malformed one, for example a missing value, and
    // the parser's own text is shown.
    if (unknown.isEmpty()) {
      return usageError(program, QStringLiteral("option mal formée (%1)").arg(parser.errorText()));
    }
    // A one-letter name is shown after one dash and a longer name after two.
    const QString dashes = unknown.first().size() == 1 ? QStringLiteral("-") : QStringLiteral("--");
    return usageError(program, QStringLiteral("option inconnue « %1%2 »").arg(dashes, unknown.first()));
  }
  // Help is answered first when both help and version are given.
  if (parser.isSet(help)) return {0, usage(program), false};
  if (parser.isSet(version)) {
    return {0, QStringLiteral("Velmora %1\n").arg(programVersion()), false};
  }
  // Any positional argument is refused, and the first one is named.
  if (!parser.positionalArguments().isEmpty()) {
    return usageError(program, QStringLiteral("argument inattendu « %1 »")
                                   .arg(parser.positionalArguments().first()));
  }
  return {};
}

QStringList argumentList(int argc, const char* const argv[]) {
  QStringList arguments;
  // Each argument is decoded with the local 8-bit encoding.
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  return arguments;
}

QString programVersion() { return QStringLiteral(VELMORA_VERSION); }

}  // namespace velmora::qt
