// velmora-check's whole check, on any file and options, either refuses the file
// as a whole or gives back every record of it with its cells unchanged and in
// place, followed by the four cells it adds: the header's names of them, and on
// each row either a verdict with its numbers or an error and nothing else. The
// header is the first of the first twenty records that names the inputs; the
// records above it stay as they were, and so may a blank row or one whose input
// cells are all blank. A header that already ends with the four names has them
// filled in place; a first line "sep=X" comes back, naming the separator the
// output uses (the option's, when one is given); the file's byte-order mark and
// encoding are kept, the added cells written in the latter, and a file without
// a mark whose first block is ASCII gets the UTF-8 one unless it has a "sep="
// line; a file holding a NUL byte, unless it is UTF-16 (marked, or found by its
// zero bytes), is refused.
// The rows counted, computed and reported are those of the output.
//
// Input: a byte of options, then the file. The byte's low two bits give the
// separator (none, ";", "," or tab); bit 2, the encoding and the decimal mark
// found beforehand over the whole file, as for a file named on the command line;
// bit 3, an ambient temperature: the next byte is its length (up to 15 bytes,
// which follow), and the command line reads it as --tamb does; bits 4 and 5,
// the size of the pieces the file is fed in (a block, 1, 3 or 4099 bytes).

#include <algorithm>
#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "block_size.h"
#include "cell_number.h"
#include "column_layout.h"
#include "csv_records.h"
#include "fuzz_failure.h"
#include "header_search.h"
#include "option_texts.h"
#include "parts_check.h"
#include "text_encoding.h"
#include "whole_input_survey.h"

namespace velmora::fuzz {
namespace {

using parts::TextEncoding;

struct Case {
  parts::CheckOptions options;
  std::string file;
  std::size_t pieceSize = parts::kBlockSize;
};

// Feeds `take` the file in pieces of the case's size, until it answers false.
template <typename Take>
void feedPieces(const Case& c, Take&& take) {
  for (std::size_t at = 0; at < c.file.size(); at += c.pieceSize) {
    if (!take(std::string_view(c.file).substr(at, c.pieceSize))) return;
  }
}

// `input` follows the byte of options.
Case caseOf(unsigned char control, std::string_view input) {
  static constexpr std::array<std::optional<char>, 4> separators = {std::nullopt, ';', ',', '\t'};
  Case c;
  c.options.separator = separators[control & 0x3U];
  if ((control & 0x8U) != 0 && !input.empty()) {
    const std::size_t length =
        std::min<std::size_t>(static_cast<unsigned char>(input.front()) & 0xFU, input.size() - 1);
    // A text refused as --tamb's leaves the file checked without it.
    c.options.tamb = parts::degreesOfText(input.substr(1, length));
    input.remove_prefix(1 + length);
  }
  c.file = std::string(input);
  static constexpr std::array<std::size_t, 4> pieceSizes = {parts::kBlockSize, 1, 3, 4099};
  c.pieceSize = pieceSizes[(control >> 4U) & 0x3U];
  if ((control & 0x4U) != 0) {
    parts::WholeInputSurvey survey(c.options);
    while (survey.wantsPass()) {
      feedPieces(c, [&survey](std::string_view piece) { return survey.feed(piece); });
      survey.endOfPass();
    }
    survey.findingsInto(c.options);
  }
  return c;
}

struct Run {
  std::string output;
  parts::CheckSummary summary;
  std::size_t problems = 0;
};

std::optional<Run> run(const Case& c) {
  std::string out;
  const auto write = [&out](std::string_view bytes) { out.append(bytes); };
  Run result;
  try {
    parts::PartsCheck check(c.options, write, [&](std::string_view problem) {
      if (problem.empty()) fail("a row was reported without a problem");
      ++result.problems;
    });
    feedPieces(c, [&check](std::string_view piece) {
      check.feed(piece);
      return true;
    });
    result.summary = check.finish();
  } catch (const parts::InputError& error) {
    if (std::string_view(error.what()).empty()) fail("a file was refused without a reason");
    return std::nullopt;
  } catch (const std::exception& error) {
    fail("the check threw something other than an InputError", error.what());
  }
  result.output = out;
  return result;
}

// --- The file as text: byte-order mark, encoding, "sep=" line ---------------

enum class Form { Bytes, Utf16Le, Utf16Be };

void appendUtf8(std::string& text, std::uint32_t codePoint) {
  if (codePoint < 0x80) {
    text.push_back(static_cast<char>(codePoint));
  } else if (codePoint < 0x800) {
    text.push_back(static_cast<char>(0xC0 | codePoint >> 6));
    text.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
  } else if (codePoint < 0x10000) {
    text.push_back(static_cast<char>(0xE0 | codePoint >> 12));
    text.push_back(static_cast<char>(0x80 | (codePoint >> 6 & 0x3F)));
    text.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
  } else {
    text.push_back(static_cast<char>(0xF0 | codePoint >> 18));
    text.push_back(static_cast<char>(0x80 | (codePoint >> 12 & 0x3F)));
    text.push_back(static_cast<char>(0x80 | (codePoint >> 6 & 0x3F)));
    text.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
  }
}

// UTF-16 as UTF-8. A unit that is not UTF-16 text, an unpaired surrogate or an
// odd last byte, reads as U+FFFD: the file has no character there to keep.
std::string decodedUtf16(std::string_view bytes, bool littleEndian) {
  std::vector<std::uint32_t> units;
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const std::uint32_t first = static_cast<unsigned char>(bytes[i]);
    const std::uint32_t second = static_cast<unsigned char>(bytes[i + 1]);
    units.push_back(littleEndian ? (second << 8 | first) : (first << 8 | second));
  }
  std::string text;
  for (std::size_t i = 0; i < units.size(); ++i) {
    const bool high = units[i] >= 0xD800 && units[i] < 0xDC00;
    if (high && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] < 0xE000) {
      appendUtf8(text, 0x10000 + ((units[i] - 0xD800) << 10) + (units[i + 1] - 0xDC00));
      ++i;
    } else {
      appendUtf8(text, units[i] >= 0xD800 && units[i] < 0xE000 ? 0xFFFD : units[i]);
    }
  }
  if (bytes.size() % 2 != 0) appendUtf8(text, 0xFFFD);
  return text;
}

struct Text {
  std::string_view byteOrderMark;
  Form form = Form::Bytes;
  std::string body;  // after the byte-order mark; UTF-16 as UTF-8
};

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

// A file's text; one without a mark is UTF-16 when its first block's zero bytes
// say so, or as `unmarked` says (the output, as its input).
Text textOf(std::string_view file, std::optional<Form> unmarked = std::nullopt) {
  static constexpr std::string_view utf16Le = "\xFF\xFE";
  static constexpr std::string_view utf16Be = "\xFE\xFF";
  for (const std::string_view mark : {kUtf8Mark, utf16Le, utf16Be}) {
    if (!file.starts_with(mark)) continue;
    file.remove_prefix(mark.size());
    if (mark == utf16Le) return {mark, Form::Utf16Le, decodedUtf16(file, true)};
    if (mark == utf16Be) return {mark, Form::Utf16Be, decodedUtf16(file, false)};
    return {mark, Form::Bytes, std::string(file)};
  }
  if (!unmarked) {
    const auto utf16 = parts::utf16ByItsZeros(file.substr(0, parts::kBlockSize));
    unmarked = !utf16                            ? Form::Bytes
               : *utf16 == TextEncoding::Utf16Le ? Form::Utf16Le
                                                 : Form::Utf16Be;
  }
  if (*unmarked == Form::Bytes) return {{}, Form::Bytes, std::string(file)};
  return {{}, *unmarked, decodedUtf16(file, *unmarked == Form::Utf16Le)};
}

// The first line when it is "sep=" and a separator, with its line ending.
std::string_view separatorLine(std::string_view text) {
  if (!text.starts_with("sep=") || text.size() < 5) return {};
  if (text[4] != ';' && text[4] != ',' && text[4] != '\t') return {};
  std::size_t end = 5;
  if (end < text.size() && text[end] == '\r') ++end;
  if (end < text.size() && text[end] == '\n') ++end;
  return end == 5 && end < text.size() ? std::string_view() : text.substr(0, end);
}

// The encoding the added cells are written in, as the file's text compares
// them: UTF-8 when a byte-order mark names one or the whole file is UTF-8,
// Windows-1252 otherwise.
TextEncoding addedEncoding(const Text& text) {
  if (text.form != Form::Bytes || !text.byteOrderMark.empty()) return TextEncoding::Utf8;
  parts::Utf8Validator validator;
  validator.feed(text.body);
  return validator.validAtEnd() ? TextEncoding::Utf8 : TextEncoding::Windows1252;
}

// The byte-order mark the output must start with.
std::string_view expectedMark(const Text& in, std::string_view file, bool separatorLine) {
  if (!in.byteOrderMark.empty() || in.form != Form::Bytes || separatorLine) {
    return in.byteOrderMark;
  }
  const std::string_view start = file.substr(0, parts::kBlockSize);
  const bool ascii =
      std::ranges::all_of(start, [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  return ascii && addedEncoding(in) == TextEncoding::Utf8 ? kUtf8Mark : std::string_view();
}

// --- The records, compared ------------------------------------------------

// A record's cells as UTF-8.
std::vector<std::string> utf8TextsOf(const ReadRecord& record, TextEncoding encoding) {
  std::vector<std::string> texts(record.cells.size());
  std::transform(record.cells.begin(), record.cells.end(), texts.begin(),
                 [encoding](const ReadCell& cell) { return parts::toUtf8(cell.text, encoding); });
  return texts;
}

// The header: the first record, among the first twenty, that names every input
// the check needs; the number of records when none does.
std::size_t headerIndex(const std::vector<ReadRecord>& records, TextEncoding encoding,
                        bool tambGiven) {
  const std::size_t searched = std::min(records.size(), parts::kHeaderSearchRows);
  for (std::size_t i = 0; i < searched; ++i) {
    std::bitset<parts::kQuantityCount> named;
    if (tambGiven) named.set(static_cast<std::size_t>(parts::Quantity::Tamb));
    for (const std::string& text : utf8TextsOf(records[i], encoding)) {
      if (const auto quantity = parts::quantityNamed(text)) {
        named.set(static_cast<std::size_t>(*quantity));
      }
    }
    if (named.all()) return i;
  }
  return records.size();
}

// Whether a row's input cells, where the header places them, are all blank.
bool inputsBlank(const ReadRecord& header, const ReadRecord& row, TextEncoding encoding) {
  const std::vector<std::string> names = utf8TextsOf(header, encoding);
  const std::vector<std::string> cells = utf8TextsOf(row, encoding);
  for (std::size_t column = 0; column < names.size() && column < cells.size(); ++column) {
    if (parts::quantityNamed(names[column]) && !parts::isBlankCell(cells[column])) return false;
  }
  return true;
}

bool allEmpty(const ReadRecord& record) {
  return std::ranges::all_of(record.cells, [](const ReadCell& cell) { return cell.text.empty(); });
}

std::vector<std::string> textsOf(const ReadRecord& record) {
  std::vector<std::string> texts;
  std::ranges::transform(record.cells, std::back_inserter(texts),
                         [](const ReadCell& cell) { return cell.text; });
  return texts;
}

// A record's cells as they must come out, the added ones left empty to be
// checked apart: the first `kept` cells, padded, the added, then any beyond the
// header's width.
std::vector<std::string> expectedCells(const ReadRecord& record, std::size_t kept,
                                       std::size_t width) {
  std::vector<std::string> cells = textsOf(record);
  std::vector<std::string> expected(
      cells.begin(), cells.begin() + static_cast<std::ptrdiff_t>(std::min(kept, cells.size())));
  expected.resize(kept + parts::kAddedCount);
  if (cells.size() > width) {
    expected.insert(expected.end(), cells.begin() + static_cast<std::ptrdiff_t>(width),
                    cells.end());
  }
  return expected;
}

std::string joined(const std::vector<std::string>& cells) {
  std::string text;
  for (const std::string& cell : cells) text += "[" + cell + "]";
  return text;
}

// The sentences of the verdicts around the numbers they quote, in the file's
// encoding.
struct Sentences {
  std::string good, goodEnd, heatsink, heatsinkEnd, impossible;
  explicit Sentences(TextEncoding encoding)
      : good(parts::fromUtf8("Montage sans dissipateur possible: Tj=", encoding)),
        goodEnd(parts::fromUtf8("\u00B0C", encoding)),
        heatsink(parts::fromUtf8("Radiateur avec p\u00E2te thermique et RTHrad-air <", encoding)),
        heatsinkEnd(parts::fromUtf8("\u00B0C/W", encoding)),
        impossible("Changez de boitier ou de composant !!") {}
};

struct Layout {
  TextEncoding encoding;
  std::size_t header;  // the header's record; the number of records when none is
  bool filledInPlace;
  std::vector<std::string> names;  // the added headers, in the file's encoding
  Sentences sentences;
};

// What the added cells of the rows hold so far.
struct RowsSeen {
  std::size_t rows = 0;
  std::size_t errors = 0;
  bool commaMark = false;  // in an added number
  bool periodMark = false;
};

// Whether the added cells of a row are a verdict with its numbers, the sentence
// quoting them, or an error alone.
std::optional<std::string> rowAddedProblem(std::span<const std::string> added,
                                           const Sentences& sentences, RowsSeen& seen) {
  const auto& [verdict, tj, rthRadAir, sentence] =
      std::array<std::string_view, parts::kAddedCount>{added[0], added[1], added[2], added[3]};
  ++seen.rows;
  if (verdict.starts_with("Erreur : ")) {
    ++seen.errors;
    if (tj.empty() && rthRadAir.empty() && sentence.empty()) return std::nullopt;
    return "an error row has numbers or a sentence";
  }
  if (tj.empty()) return "a verdict without Tj";
  for (const std::string_view number : {tj, rthRadAir}) {
    seen.commaMark = seen.commaMark || number.find(',') != std::string_view::npos;
    seen.periodMark = seen.periodMark || number.find('.') != std::string_view::npos;
  }
  if (seen.commaMark && seen.periodMark) return "numbers written with two decimal marks";
  if ((verdict == "Dissipateur") == rthRadAir.empty()) {
    return "the heatsink limit is given where it does not belong, or missing";
  }
  const bool sentenceFits =
      verdict == "Bon" ? sentence == sentences.good + std::string(tj) + sentences.goodEnd
      : verdict == "Dissipateur"
          ? sentence == sentences.heatsink + std::string(rthRadAir) + sentences.heatsinkEnd
      : verdict == "Impossible" ? sentence == sentences.impossible
                                : verdict == "Aucun" && sentence.empty();
  if (!sentenceFits) return "the verdict, its sentence and its numbers do not go together";
  return std::nullopt;
}

// Compares the records read with one separator; the problem found, if any.
std::optional<std::string> compareRecords(const std::vector<ReadRecord>& in,
                                          const std::vector<ReadRecord>& out, const Layout& layout,
                                          const Run& run) {
  if (in.empty()) return "the output holds records, the file none";
  if (in.size() != out.size()) {
    return std::to_string(out.size()) + " records written for " + std::to_string(in.size());
  }
  const std::size_t header = layout.header;
  if (header >= in.size()) return "no record names the inputs, yet the file was checked";
  const std::size_t width = in[header].cells.size();
  if (layout.filledInPlace && width < parts::kAddedCount)
    return "filled in place in too narrow a header";
  const std::size_t kept = layout.filledInPlace ? width - parts::kAddedCount : width;
  RowsSeen seen;
  for (std::size_t i = 0; i < in.size(); ++i) {
    const std::vector<std::string> written = textsOf(out[i]);
    const bool keptAsItWas = written == textsOf(in[i]);
    if (i < header) {
      if (keptAsItWas) continue;
      return "a record above the header changed at record " + std::to_string(i);
    }
    if (i > header && keptAsItWas &&
        (allEmpty(in[i]) || inputsBlank(in[header], in[i], layout.encoding))) {
      continue;
    }
    std::vector<std::string> expected = expectedCells(in[i], kept, width);
    const std::string where = "record " + std::to_string(i) + " " + shownRecord(in[i]) +
                              "\n*** written " + joined(written);
    if (written.size() != expected.size()) return "cell count differs at " + where;
    const std::span<const std::string> added(written.data() + kept, parts::kAddedCount);
    std::ranges::copy(added, expected.begin() + static_cast<std::ptrdiff_t>(kept));
    if (written != expected) return "a cell of the file changed at " + where;
    if (i == header) {
      if (!std::ranges::equal(added, layout.names)) return "wrong added headers at " + where;
      continue;
    }
    if (auto problem = rowAddedProblem(added, layout.sentences, seen)) {
      return *problem + " at " + where;
    }
  }
  const auto [rows, errors] = std::pair(seen.rows, seen.errors);
  if (run.summary.rows != rows || run.summary.failed != errors || run.problems != errors ||
      run.summary.computed != rows - errors) {
    return "the summary (" + std::to_string(run.summary.rows) + " rows, " +
           std::to_string(run.summary.computed) + " computed, " +
           std::to_string(run.summary.failed) + " failed, " + std::to_string(run.problems) +
           " reported) does not count the " + std::to_string(rows) + " rows and " +
           std::to_string(errors) + " errors written";
  }
  return std::nullopt;
}

std::vector<std::string> addedNames(TextEncoding encoding) {
  std::vector<std::string> names;
  for (std::size_t i = 0; i < parts::kAddedCount; ++i) {
    names.push_back(parts::fromUtf8(parts::addedHeader(static_cast<parts::Added>(i)), encoding));
  }
  return names;
}

// The added columns are filled in place when the header ends with their
// names as written, and come after the file's own columns otherwise.
Layout layoutOf(const std::vector<ReadRecord>& records, TextEncoding encoding, bool tambGiven) {
  const std::vector<std::string> names = addedNames(encoding);
  const std::size_t header = headerIndex(records, encoding, tambGiven);
  const std::vector<std::string> cells =
      header < records.size() ? textsOf(records[header]) : std::vector<std::string>();
  const bool filledInPlace =
      cells.size() >= parts::kAddedCount &&
      std::equal(names.begin(), names.end(),
                 cells.end() - static_cast<std::ptrdiff_t>(parts::kAddedCount));
  return {encoding, header, filledInPlace, names, Sentences(encoding)};
}

}  // namespace
}  // namespace velmora::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace velmora::fuzz;
  if (size == 0) return 0;
  const Case c = caseOf(data[0], {reinterpret_cast<const char*>(data) + 1, size - 1});
  const std::optional<Run> result = run(c);
  if (!result) return 0;

  const Text in = textOf(c.file);
  if (in.form == Form::Bytes && in.body.find('\0') != std::string::npos) {
    fail("a file holding a NUL byte was checked as text");
  }
  const Text out = textOf(result->output, in.form);
  std::string_view inBody = in.body;
  std::string_view outBody = out.body;
  const std::string_view sepLine = separatorLine(inBody);
  if (out.byteOrderMark != expectedMark(in, c.file, !sepLine.empty())) {
    fail("the byte-order mark is not the one the file asks for");
  }
  inBody.remove_prefix(sepLine.size());

  // The separator is the one that reads the four added headers as four cells.
  std::vector<char> separators;
  if (c.options.separator) separators.push_back(*c.options.separator);
  if (!sepLine.empty()) separators.push_back(sepLine[4]);
  separators.insert(separators.end(), {';', '\t', ','});
  std::string first;
  for (const char separator : separators) {
    // The sep= line comes back with its line ending, naming the separator written.
    std::string outSepLine(sepLine);
    if (!outSepLine.empty()) outSepLine[4] = separator;
    const std::string_view outRecordsText = outBody.substr(outSepLine.size());
    const CsvReading inRecords = readRecords(inBody, separator);
    const CsvReading outRecords = readRecords(outRecordsText, separator);
    std::optional<std::string> problem;
    if (!outBody.starts_with(outSepLine)) {
      problem = "the sep= line was not written back";
    } else if (inRecords.errorLine) {
      problem = "the file is not CSV, yet it was checked: " + inRecords.error;
    } else if (outRecords.errorLine) {
      problem = "the output is not CSV: " + outRecords.error;
    } else {
      const Layout layout =
          layoutOf(inRecords.records, addedEncoding(in), c.options.tamb.has_value());
      problem = compareRecords(inRecords.records, outRecords.records, layout, *result);
      if (!problem) return 0;
    }
    if (first.empty()) first = "separator '" + std::string(1, separator) + "': " + *problem;
  }
  fail("the output does not hold the file's records", first);
}
