// The floor of velmora-check: the same CSV parser and writer copying a file
// record by record, read in the same blocks, with no calculation and nothing
// added.
// Usage: velmora_check_floor SEPARATOR IN OUT
#include <cstddef>
#include <fstream>
#include <iostream>
#include <string_view>
#include <vector>

#include "block_size.h"
#include "csv_parser.h"
#include "csv_writer.h"

int main(int argc, char* argv[]) {
  if (argc != 4) {
    std::cerr << "usage: velmora_check_floor SEPARATOR IN OUT\n";
    return 2;
  }
  std::ifstream in(argv[2], std::ios::binary);
  std::ofstream out(argv[3], std::ios::binary);
  const char separator = argv[1][0];
  velmora::parts::CsvParser parser(separator);
  velmora::parts::CsvWriter writer(
      [&out](std::string_view bytes) {
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
      },
      separator);
  velmora::parts::CsvRecord record;
  const auto copy = [&writer, &record] {
    for (std::size_t i = 0; i < record.size(); ++i) writer.field(record[i].text, record[i].quoted);
    writer.endRecord(velmora::parts::lineEndingText(record.ending()));
  };
  std::vector<char> block(velmora::parts::kBlockSize);
  while (in.read(block.data(), static_cast<std::streamsize>(block.size())) || in.gcount() > 0) {
    std::string_view piece(block.data(), static_cast<std::size_t>(in.gcount()));
    while (parser.parse(piece, record)) copy();
  }
  if (parser.finish(record)) copy();
  writer.flush();
  return out ? 0 : 1;
}
