/*
 * Turns the program's arguments into a CommandLine, and builds the help and version texts.
 * parseCommandLine walks the arguments once. It splits "--name=value", otherwise takes an option's
 * value from the next argument, and keeps a single input file. The helpers convert option values
 * through parts functions and throw UsageError with a French message when a value is refused. Help
 * and version are returned without asking for an input file.
 */
#include "command_line.h"

#include <string_view>

#include "calculation_inputs.h"
#include "option_texts.h"
#include "velmora_version.h"

namespace velmora::check {
namespace {

// parts::separatorOfName answers with an empty optional for a name it does not know, and that
// turns into a UsageError here.
char separatorNamed(std::string_view name) {
  if (const auto separator = parts::separatorOfName(name)) return *separator;
  throw UsageError("séparateur « " + std::string(name) +
                   " » inconnu : choisissez « ; », « , » ou « tab »");
}

double ambientTemperature(std::string_view text) {
  if (const auto degrees = parts::degreesOfText(text)) return *degrees;
  throw UsageError("« " + std::string(text) + " » n'est pas une température pour --tamb");
}

// The text is read by parts::marginOfText, and a refused text becomes a UsageError that states the
// unit and the sign.
SafetyMargin margin(std::string_view text) {
  if (const auto given = parts::marginOfText(text)) return *given;
  throw UsageError("« " + std::string(text) +
                   " » n'est pas une marge pour --marge (en °C, positive ou nulle)");
}

// The columns read, by their labels: "Tamb, Pth, Rthj-air, Rthj-case, Tjmax".
std::string inputLabels() {
  std::string labels;
  for (const InputDescription& input : kInputs) {
    // The labels are joined with ", ", with no separator before the first one.
    labels.append(labels.empty() ? "" : ", ").append(input.label);
  }
  return labels;
}

}  // namespace

CommandLine parseCommandLine(std::span<const std::string> arguments) {
  CommandLine line;
  std::optional<std::string> input;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    std::string_view argument = arguments[i];
    // The value of an option: after "=" in the same argument, or the next argument.
    std::optional<std::string_view> attached;
    // Only long options are split at "=". "-o=x" is not split, so it fails as an unknown option.
    if (!optionsEnded && argument.starts_with("--")) {
      if (const auto equals = argument.find('='); equals != std::string_view::npos) {
        attached = argument.substr(equals + 1);
        argument = argument.substr(0, equals);
      }
    }
    // Without an attached value, the next argument is consumed as the value even when it starts
    // with '-', so "--tamb -5" gives -5.
    const auto value = [&]() -> std::string_view {
      if (attached) return *attached;
      if (i + 1 == arguments.size()) {
        throw UsageError("l'option « " + std::string(argument) + " » attend une valeur");
      }
      return arguments[++i];
    };

    // A lone "-" stands for standard input. After "--", every argument is a file name, even "-x".
    if (optionsEnded || argument == "-" || !argument.starts_with("-")) {
      if (input) throw UsageError("un seul fichier à la fois, « " + *input + " » est déjà donné");
      input = std::string(argument);
    } else if (argument == "--") {
      optionsEnded = true;
    } else if (argument == "-h" || argument == "--help") {
      // The last of help and version wins. The arguments after them are still parsed, so an
      // unknown option further on still throws.
      line.action = CommandLine::Action::Help;
    } else if (argument == "--version") {
      line.action = CommandLine::Action::Version;
    } else if (argument == "-o" || argument == "--output") {
      const std::string_view output = value();
      // "-" given as the output means standard output, stored as no output.
      line.output = output == "-" ? std::nullopt : std::optional<std::string>(output);
    } else if (argument == "--separator") {
      line.separator = separatorNamed(value());
    } else if (argument == "--tamb") {
      line.tamb = ambientTemperature(value());
    } else if (argument == "--marge") {
      line.margin = margin(value());
    } else if (argument == "--limites") {
      line.limits = true;
    } else {
      throw UsageError("option inconnue « " + std::string(argument) + " »");
    }
    // This test runs after the branch, so "--limites=" also throws, because an empty attached
    // value is still present.
    if (attached && (argument == "-h" || argument == "--help" || argument == "--version" ||
                     argument == "--limites")) {
      throw UsageError("l'option « " + std::string(argument) + " » ne prend pas de valeur");
    }
  }
  // Help and version need no input file.
  if (line.action != CommandLine::Action::Check) return line;
  if (!input) throw UsageError("aucun fichier donné (« - » pour l'entrée standard)");
  line.input = std::move(*input);
  return line;
}

std::string helpText() {
  // The column list comes from kInputs, so the help text follows the columns that are actually
  // read.
  return R"(Utilisation : velmora-check [OPTIONS] FICHIER
Donne à chaque composant d'une nomenclature (fichier CSV) le verdict de Velmora.
FICHIER vaut « - » pour lire l'entrée standard.

Colonnes lues, trouvées par leur en-tête, sans tenir compte de la casse ni des accents :
  )" + inputLabels() +
         R"( ; les autres colonnes restent telles quelles.
Colonnes ajoutées après les vôtres : Verdict, Tj (°C), Rthrad-air max (°C/W), Décision
(remplies sur place si l'en-tête finit déjà par ces quatre-là).

Options :
  -o, --output SORTIE   écrit dans SORTIE au lieu de la sortie standard (« - ») ;
                        un fichier est remplacé d'un coup, à la fin, en gardant ses
                        droits, et un lien symbolique mène au fichier qu'il désigne
      --separator SEP   impose le séparateur : « ; », « , » ou « tab »
                        (sinon, celui d'une ligne « sep=; » ou de l'en-tête)
      --tamb T          température ambiante en °C, pour un fichier sans colonne Tamb
                        et pour ses cellules Tamb vides
      --marge M         chaque verdict garde Tj à M °C au moins sous Tjmax (0 sinon)
      --limites         ajoute après Décision les limites du composant, avec la marge :
                        Pmax sans dissipateur (W), Tamb max sans dissipateur (°C),
                        Pmax avec dissipateur parfait (W)
  -h, --help            affiche cette aide
      --version         affiche la version

Un nombre s'écrit avec un point ou une virgule, les chiffres groupés ou non par des
espaces (1 234,5) ou par l'autre signe (1.234,5), suivi ou non de l'unité de sa
colonne (25 °C, 2,0 W) ; le séparateur décimal est celui des nombres du fichier, et une
cellule comme 1,250, lisible 1,25 ou 1250, est refusée si le fichier ne le dit pas.
L'en-tête peut suivre un titre (parmi les vingt premières lignes). Les lignes qui ont le
même texte dans une colonne « Radiateur commun » partagent un dissipateur, dimensionné
pour toutes, dans une même Tamb, sans puissance négative (le fichier est alors lu en
entier d'abord : pas de flux). Fichiers UTF-8,
Windows-1252 ou UTF-16 (texte Unicode) ; la sortie garde l'encodage, le séparateur et
les fins de ligne de l'entrée (un fichier tout ASCII reçoit une marque d'ordre UTF-8).
Code de retour : 0 si toutes les lignes sont calculées, 1 si certaines ne le sont pas
(leur colonne Verdict dit pourquoi), 2 si le fichier est inutilisable (rien n'est écrit).
)";
}

// VELMORA_VERSION is joined here as a string literal.
std::string versionText() { return "velmora-check " VELMORA_VERSION "\n"; }

}  // namespace velmora::check
