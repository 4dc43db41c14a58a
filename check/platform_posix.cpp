/*
 * POSIX platform helpers: arguments are kept as bytes, streams need no preparing, and file kinds
 * come from stat, or fstat on descriptor 0.
 */
#include <sys/stat.h>

#include <iostream>

#include "platform.h"

namespace velmora::check {

std::vector<std::string> commandArguments(int argc, char* argv[]) {
  // With argc 0 the range is empty instead of starting past argv's end.
  return {argv + (argc > 0 ? 1 : 0), argv + argc};
}

void prepareStandardStreams() {}

bool isCharacterDevice(const std::filesystem::path& path) {
  struct stat status {};
  return stat(path.c_str(), &status) == 0 && S_ISCHR(status.st_mode);
}

bool standardInputIsAFolder() {
  struct stat status {};
  return fstat(0, &status) == 0 && S_ISDIR(status.st_mode);
}

void writeText(StandardStream stream, std::string_view utf8) {
  std::ostream& out = stream == StandardStream::Output ? std::cout : std::cerr;
  out << utf8 << std::flush;
}

}  // namespace velmora::check
