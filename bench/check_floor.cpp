// The floor of velmora-check: the same CSV reader and writer copying a file
// record by record, with no calculation and nothing added.
// Usage: velmora_check_floor SEPARATOR IN OUT
#include <cstddef>
#include <fstream>
#include <iostream>
#include <string_view>

#include "csv_reader.h"
#include "csv_writer.h"

int main(int argc, char* argv[]) {
  if (argc != 4) {
    std::cerr << "usage: velmora_check_floor SEPARATOR IN OUT\n";
    return 2;
  }
  std::ifstream in(argv[2], std::ios::binary);
  std::ofstream out(argv[3], std::ios::binary);
  const char separator = argv[1][0];
  velmora::parts::CsvReader reader(in, separator);
  velmora::parts::CsvWriter writer(
      [&out](std::string_view bytes) {
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
      },
      separator);
  velmora::parts::CsvRecord record;
  while (reader.next(record)) {
    for (std::size_t i = 0; i < record.size(); ++i) writer.field(record[i].text, record[i].quoted);
    writer.endRecord(velmora::parts::lineEndingText(record.ending()));
  }
  writer.flush();
  return out ? 0 : 1;
}
