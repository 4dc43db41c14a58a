/*
 * Reads CSV incrementally: parse takes as much of a chunk as it can and returns true each time a
 * record is complete, keeping its state between calls, so a cell or a quoted line break may
 * straddle chunks. finish closes the last record once input ends. Ordinary bytes are copied in
 * runs found through per-byte tables, and a state machine handles quotes, doubled quotes and LF,
 * CR LF and lone CR endings. Lines are counted so that every CsvFormatError names one; null bytes,
 * text after a closing quote, an unclosed quote and oversized records throw.
 */
#include "csv_parser.h"

#include <algorithm>
#include <initializer_list>

namespace velmora::parts {
namespace {

CsvFormatError notText(std::size_t line) {
  return {line, "caractère nul : ce n'est pas un fichier texte"};
}

// By byte: whether it is one of `bytes`.
std::array<bool, 256> tableOf(std::initializer_list<char> bytes) {
  std::array<bool, 256> table{};
  for (const char c : bytes) table[static_cast<unsigned char>(c)] = true;
  return table;
}

// What ends a run of ordinary text in a quoted cell.
const std::array<bool, 256> kEndsQuotedRun = tableOf({'"', '\0', '\n', '\r'});

// How much of `input` holds none of the bytes `stops` marks.
std::size_t runLength(std::string_view input, const std::array<bool, 256>& stops) {
  const auto* const end = std::find_if(input.begin(), input.end(), [&stops](char c) {
    return stops[static_cast<unsigned char>(c)];
  });
  return static_cast<std::size_t>(end - input.begin());
}

char takeFront(std::string_view& input) {
  const char c = input.front();
  input.remove_prefix(1);
  return c;
}

}  // namespace

// The cell-ending table is built for each parser because it contains the separator.
CsvParser::CsvParser(char separator, std::size_t firstLine)
    : separator_(separator), endsCell_(tableOf({separator, '\n', '\r', '\0'})), line_(firstLine) {}

// The same record must be passed on every call until true comes back, as a record's text builds up
// in it across chunks.
bool CsvParser::parse(std::string_view& input, CsvRecord& record) {
  while (!input.empty()) {
    switch (state_) {
      case State::BetweenRecords:
        record.clear(line_);
        state_ = State::CellStart;
        break;
      case State::CellStart:
        if (input.front() == '"') {
          input.remove_prefix(1);
          quoteOpenedOnLine_ = line_;
          // The opening line is kept so that an unclosed quote is reported where it began, not at
          // the end of the file.
          state_ = State::Quoted;
        } else {
          state_ = State::Unquoted;
        }
        break;
      case State::Unquoted:
        scanUnquoted(input, record);
        // An empty input after the scan leaves the state Unquoted, so the cell goes on in the next
        // chunk.
        if (!input.empty() && endOfField(takeFront(input), false, record)) return true;
        break;
      case State::Quoted:
        scanQuoted(input, record);
        break;
      case State::QuotedCr:
        // The byte is only looked at here: a following LF is taken by the Quoted state, which
        // counts the line, so CR LF counts once and a lone CR is counted here.
        if (input.front() != '\n') ++line_;
        state_ = State::Quoted;
        break;
      case State::QuotedQuote:
        // A doubled quote is one literal quote; any other byte closes the cell and is judged by
        // AfterQuoted without being taken.
        if (input.front() == '"') {
          input.remove_prefix(1);
          record.text_.push_back('"');
          state_ = State::Quoted;
        } else {
          state_ = State::AfterQuoted;
        }
        break;
      case State::AfterQuoted:
        if (endOfField(takeFront(input), true, record)) return true;
        break;
      // A record ending in CR is delivered only once the next byte shows whether an LF belongs to
      // it, or from finish.
      case State::AfterCr:
        if (input.front() == '\n') {
          input.remove_prefix(1);
          record.ending_ = LineEnding::CrLf;
        }
        state_ = State::BetweenRecords;
        return true;
    }
  }
  return false;
}

bool CsvParser::finish(CsvRecord& record) {
  switch (state_) {
    // Nothing pending means no record, so a final line break does not give an empty extra record.
    case State::BetweenRecords:
      return false;
    case State::Quoted:
    case State::QuotedCr:
      throw CsvFormatError(quoteOpenedOnLine_, "guillemet ouvert et jamais fermé",
                           CsvFormatError::Kind::OpenQuote);
    case State::CellStart:
    case State::Unquoted:
      record.endCell(false);
      break;
    case State::QuotedQuote:
    case State::AfterQuoted:
      record.endCell(true);
      break;
    // The cell was already ended by endOfField; only the pending CR record is delivered, with a CR
    // ending.
    case State::AfterCr:
      break;
  }
  state_ = State::BetweenRecords;
  return true;
}

void CsvParser::scanUnquoted(std::string_view& input, CsvRecord& record) {
  const std::size_t run = runLength(input, endsCell_);
  record.text_.append(input.data(), run);
  input.remove_prefix(run);
  checkSize(record);
}

void CsvParser::scanQuoted(std::string_view& input, CsvRecord& record) {
  const std::size_t run = runLength(input, kEndsQuotedRun);
  record.text_.append(input.data(), run);
  input.remove_prefix(run);
  checkSize(record);
  if (input.empty()) return;
  const char c = takeFront(input);
  if (c == '"') {
    state_ = State::QuotedQuote;
    return;
  }
  if (c == '\0') throw notText(line_);
  record.text_.push_back(c);
  // A line break inside the cell: CR LF and a lone CR count as one line, like LF.
  if (c == '\n') {
    ++line_;
  } else {
    state_ = State::QuotedCr;
  }
}

bool CsvParser::endOfField(char c, bool quoted, CsvRecord& record) {
  if (c == separator_) {
    record.endCell(quoted);
    state_ = State::CellStart;
    return false;
  }
  if (c == '\0') throw notText(line_);
  // An unquoted scan stops only at the separator, a line break or a null byte, so this is
  // reachable only after a closing quote, as in "ab"c.
  if (c != '\n' && c != '\r') {
    throw CsvFormatError(line_, "texte après le guillemet fermant d'une cellule");
  }
  record.endCell(quoted);
  ++line_;
  if (c == '\r') {
    record.ending_ = LineEnding::Cr;
    state_ = State::AfterCr;
    return false;
  }
  record.ending_ = LineEnding::Lf;
  state_ = State::BetweenRecords;
  return true;
}

void CsvParser::checkSize(const CsvRecord& record) const {
  // Checked after every appended run, so the limit holds while a record grows instead of only once
  // it is complete.
  if (record.text_.size() > CsvRecord::kMaximumSize ||
      record.ends_.size() >= CsvRecord::kMaximumSize) {
    throw CsvFormatError(record.line(), "enregistrement de plus de 2 Gio");
  }
}

}  // namespace velmora::parts
