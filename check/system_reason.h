#pragma once

#include <string>
#include <system_error>

namespace velmora::check {

// Why a file operation failed, in French, for a message such as « écriture
// impossible (disque plein) ». The code is one of std::errc, as both the POSIX
// and the Windows layers report them.
std::string frenchReason(std::error_code error);

}  // namespace velmora::check
