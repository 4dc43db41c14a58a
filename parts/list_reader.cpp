/*
 * Reads a parts list fed in pieces and hands its header and rows to a ListRecords. While the
 * format is unknown, feed() appends to held_, and readStart() decodes ever larger prefixes into
 * start_: it finds the encoding once, then tries formatOfStart on each round. Once the format is
 * found, startRecords() builds the parser, parses the start without any separator line, then
 * parses what was held. After that, each piece goes straight through readText(). take() gives each
 * record to the header search until it succeeds, then to records_ with a row number. finish() must
 * come last, because it flushes the decoder and the parser.
 */
#include "list_reader.h"

#include <algorithm>
#include <utility>

#include "block_size.h"

namespace velmora::parts {

ListReader::ListReader(const InputHints& hints, ListRecords& records)
    : hints_(hints),
      records_(records),
      startBytes_(kBlockSize),
      search_(hints.tambGiven, hints.withLimits) {}

void ListReader::feed(std::string_view bytes) {
  if (format_) {
    readText(bytes);
    return;
  }
  held_.append(bytes);
  readStart(false);
}

void ListReader::finish() {
  if (!format_) readStart(true);
  // When the start covered the whole input, readStart already finished the decoder, so it is not
  // finished a second time.
  if (decoder_ && !startWasWholeInput_) {
    text_.clear();
    decoder_->finish(text_);
    parse(text_);
  }
  // The parser may still hold a record when the input ends; it is taken like any other.
  if (parser_->finish(record_)) take(record_);
  // Only reached when no record completed the search, which is then told that the input has ended.
  if (!headerFound_) search_.endOfInput();
}

// The start is read from the input's first kBlockSize bytes, then from twice as
// many, and so on, until it holds the first record whole: the format found does
// not depend on the size of the pieces fed.
void ListReader::readStart(bool inputEnded) {
  while (!format_) {
    // Each round takes only the bytes not yet taken. With a block of k bytes, round one takes k,
    // round two takes 2k - k = k more, and round three takes 4k - 2k = 2k more.
    const std::size_t wanted = startBytes_ - startTaken_;
    if (held_.size() < wanted && !inputEnded) return;
    const std::size_t taken = std::min(wanted, held_.size());
    // True only when the input has ended and nothing is left held after this piece, so the format
    // must be decided from what there is.
    const bool wholeInput = inputEnded && taken == held_.size();
    std::string_view piece(held_.data(), taken);
    if (!encoding_) {
      encoding_ = encodingOfStart(piece, hints_, wholeInput);
      // The encoding is found once, so a byte-order mark is skipped only in the first piece; later
      // pieces come from the bytes after it.
      if (encoding_->byteOrderMark) piece.remove_prefix(byteOrderMark(encoding_->encoding).size());
      if (encoding_->encoding != TextEncoding::Utf8) decoder_.emplace(encoding_->encoding);
    }
    if (encoding_->utf8FromItsStart) validator_.feed(piece);
    if (decoder_) {
      decoder_->decode(piece, start_);
      if (wholeInput) decoder_->finish(start_);
    } else {
      start_.append(piece);
    }
    startTaken_ += taken;
    held_.erase(0, taken);
    format_ = formatOfStart(start_, hints_, wholeInput);
    startWasWholeInput_ = wholeInput;
    startBytes_ *= 2;
  }
  startRecords();
}

void ListReader::startRecords() {
  InputFormat& format = *format_;
  format.encoding = encoding_->encoding;
  format.byteOrderMark =
      encoding_->byteOrderMark || (encoding_->plainAscii && format.separatorLine.empty());
  parser_.emplace(format.separator, format.separatorLine.empty() ? 1 : 2);
  const std::string start = std::exchange(start_, {});
  // The separator line is cut from the decoded start, so the parser never reads it as a record.
  parse(std::string_view(start).substr(format.separatorLine.size()));
  // Moving held_ out leaves it empty; from now on feed() sends bytes to readText and held_ is not
  // used again.
  const std::string rest = std::exchange(held_, {});
  readText(rest);
}

void ListReader::readText(std::string_view bytes) {
  if (encoding_->utf8FromItsStart) validator_.feed(bytes);
  if (!decoder_) {
    parse(bytes);
    return;
  }
  text_.clear();
  decoder_->decode(bytes, text_);
  parse(text_);
}

void ListReader::parse(std::string_view text) {
  while (parser_->parse(text, record_)) take(record_);
}

void ListReader::take(const CsvRecord& record) {
  if (headerFound_) {
    // Rows follow the header's number: with two rows above the header, the header is row 3 and the
    // first record after it is row 4.
    records_.row(record, ++row_);
    return;
  }
  if (!search_.take(record)) return;
  headerFound_ = true;
  const FoundHeader& found = search_.found();
  // The header's row, as a spreadsheet numbers rows.
  row_ = found.above.size() + 1;
  records_.header(*format_, found);
}

}  // namespace velmora::parts
