/*
 * Turns a file error into a short French reason by comparing it against std::errc conditions in
 * order; the first match wins. Comparing an error_code with an errc value goes through the
 * category's equivalence, so system-specific codes that map to these conditions match too. A code
 * that matches none falls back to its number.
 */
#include "system_reason.h"

#include <cerrno>

namespace velmora::check {

std::string frenchReason(std::error_code error) {
  using enum std::errc;
  // Each == compares against an error condition, not against the raw value.
  if (error == no_such_file_or_directory) return "dossier introuvable";
  if (error == permission_denied || error == operation_not_permitted) {
    return "permission refusée";
  }
  if (error == no_space_on_device) return "disque plein";
#ifdef EDQUOT
  // EDQUOT has no std::errc name, so the code is built in the generic category, and only where the
  // system defines it.
  if (error == std::error_code(EDQUOT, std::generic_category())) return "quota de disque dépassé";
#endif
  if (error == read_only_file_system) return "disque en lecture seule";
  if (error == is_a_directory) return "c'est un dossier";
  if (error == not_a_directory) return "un élément du chemin n'est pas un dossier";
  if (error == filename_too_long) return "nom trop long";
  if (error == too_many_symbolic_link_levels) return "trop de liens symboliques";
  if (error == file_too_large) return "fichier trop grand";
  if (error == device_or_resource_busy) return "fichier ouvert par un autre programme";
  if (error == broken_pipe) return "le lecteur a fermé le tube";
  if (error == bad_file_descriptor) return "sortie fermée";
  if (error == io_error) return "erreur d'entrée-sortie";
  // Only the value is shown, not its category; a value of 123 gives "erreur système n° 123".
  return "erreur système n° " + std::to_string(error.value());
}

}  // namespace velmora::check
