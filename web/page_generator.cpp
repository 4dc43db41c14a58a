// Writes velmora.html from the window's description.
#include <fstream>
#include <iostream>

#include "form_description.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: velmora_page_generator OUTPUT.html\n";
    return 2;
  }
  std::ofstream out(argv[1], std::ios::binary);
  out << "<!DOCTYPE html>\n<html lang=\"fr\">\n<head>\n<meta charset=\"utf-8\">\n<title>"
      << velmora::form::kTitle << "</title>\n</head>\n<body>\n</body>\n</html>\n";
  return out ? 0 : 1;
}
