#include "platform.h"

#include <sys/stat.h>

#include <iostream>

namespace velmora::check {

std::vector<std::string> commandArguments(int argc, char* argv[]) {
  return {argv + (argc > 0 ? 1 : 0), argv + argc};
}

// Synchronised with C's stdio, standard input would take a failed read for its
// end, and a list cut short would be checked as if whole.
void prepareStandardStreams() { std::ios::sync_with_stdio(false); }

bool isCharacterDevice(const std::filesystem::path& path) {
  struct stat status {};
  return stat(path.c_str(), &status) == 0 && S_ISCHR(status.st_mode);
}

bool standardInputIsAFolder() {
  struct stat status {};
  return fstat(0, &status) == 0 && S_ISDIR(status.st_mode);
}

bool standardInputIsAFile() {
  struct stat status {};
  return fstat(0, &status) == 0 && S_ISREG(status.st_mode);
}

void writeText(StandardStream stream, std::string_view utf8) {
  std::ostream& out = stream == StandardStream::Output ? std::cout : std::cerr;
  out << utf8 << std::flush;
}

}  // namespace velmora::check
