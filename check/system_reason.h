#pragma once

#include <string>
#include <system_error>

namespace velmora::check {

// Why a file operation failed, in French, for a message such as « écriture
// impossible (disque plein) ». The code is one of std::errc, as both the POSIX
// and the Windows layers report them.
std::string frenchReason(std::error_code error);

// A file that no one may write, which its owner means to stay as it is.
inline constexpr const char* kReadOnlyFile = "fichier en lecture seule";

}  // namespace velmora::check
