#include "csv_reader.h"

#include <utility>

#include "stream_blocks.h"

namespace velmora::parts {
namespace {

CsvFormatError notText(std::size_t line) {
  return {line, "caractère nul : ce n'est pas un fichier texte"};
}

}  // namespace

CsvReader::CsvReader(std::istream& in, char separator, std::string prefix, std::size_t firstLine)
    : in_(in), separator_(separator), buffer_(std::move(prefix)), line_(firstLine) {
  for (const char c : {separator, '\n', '\r', '\0'})
    endsCell_[static_cast<unsigned char>(c)] = true;
}

bool CsvReader::fill() {
  if (position_ < buffer_.size()) return true;
  buffer_.clear();
  appendFrom(in_, buffer_);
  position_ = 0;
  return !buffer_.empty();
}

bool CsvReader::next(CsvRecord& record) {
  if (!fill()) return false;
  record.clear(line_);
  for (;;) {
    const bool quoted = fill() && buffer_[position_] == '"';
    if (quoted) {
      ++position_;
      readQuoted(record, line_);
    } else {
      readUnquoted(record);
    }
    checkSize(record);
    record.endCell(quoted);
    if (endOfField(record)) return true;
  }
}

void CsvReader::readUnquoted(CsvRecord& record) {
  while (fill()) {
    const char* const block = buffer_.data();
    const std::size_t size = buffer_.size();
    const std::size_t start = position_;
    std::size_t end = start;
    while (end < size && !endsCell_[static_cast<unsigned char>(block[end])]) ++end;
    record.text_.append(block + start, end - start);
    position_ = end;
    if (position_ < size) return;
    checkSize(record);
  }
}

void CsvReader::readQuoted(CsvRecord& record, std::size_t openedOnLine) {
  for (;;) {
    if (!fill()) {
      throw CsvFormatError(openedOnLine, "guillemet ouvert et jamais fermé",
                           CsvFormatError::Kind::OpenQuote);
    }
    const char c = buffer_[position_++];
    if (c == '"') {
      if (fill() && buffer_[position_] == '"') {
        ++position_;
        record.text_.push_back('"');
        continue;
      }
      return;
    }
    if (c == '\0') throw notText(line_);
    // A line break inside the cell: CR LF and a lone CR count as one line, like LF.
    if (c == '\n' || (c == '\r' && !(fill() && buffer_[position_] == '\n'))) ++line_;
    record.text_.push_back(c);
    if (record.text_.size() % kBlockSize == 0) checkSize(record);
  }
}

void CsvReader::checkSize(const CsvRecord& record) const {
  if (record.text_.size() > CsvRecord::kMaximumSize ||
      record.ends_.size() >= CsvRecord::kMaximumSize) {
    throw CsvFormatError(record.line(), "enregistrement de plus de 2 Gio");
  }
}

bool CsvReader::endOfField(CsvRecord& record) {
  if (!fill()) return true;
  const char c = buffer_[position_++];
  if (c == separator_) return false;
  if (c == '\n') {
    record.ending_ = LineEnding::Lf;
  } else if (c == '\r') {
    record.ending_ = LineEnding::Cr;
    if (fill() && buffer_[position_] == '\n') {
      ++position_;
      record.ending_ = LineEnding::CrLf;
    }
  } else if (c == '\0') {
    throw notText(line_);
  } else {
    throw CsvFormatError(line_, "texte après le guillemet fermant d'une cellule");
  }
  ++line_;
  return true;
}

}  // namespace velmora::parts
