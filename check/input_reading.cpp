/*
 * Runs parts::WholeInputSurvey over a seekable input before the check. It feeds the input block by
 * block, rewinds it to where it stood after each pass, and asks the survey whether it wants
 * another pass.
 */
#include "input_reading.h"

#include <vector>

#include "block_size.h"
#include "whole_input_survey.h"

namespace velmora::check {
namespace {

// Puts a stream back where it stood; false, the stream bad, when it cannot be.
bool putBack(std::istream& in, std::istream::pos_type where) {
  in.clear();
  // clear() is needed because the end of file left the stream failed, and seekg would not move a
  // failed stream.
  if (in.seekg(where)) return true;
  in.setstate(std::ios::badbit);
  return false;
}

}  // namespace

bool feedFrom(std::istream& in, const std::function<bool(std::string_view bytes)>& take) {
  std::vector<char> block(parts::kBlockSize);
  while (in) {
    in.read(block.data(), static_cast<std::streamsize>(block.size()));
    const auto read = static_cast<std::size_t>(in.gcount());
    if (read == 0 || !take(std::string_view(block.data(), read))) break;
  }
  return !in.bad();
}

void surveyWholeInput(std::istream& in, parts::CheckOptions& options) {
  const std::istream::pos_type start = in.tellg();
  // tellg gives -1 on a stream that cannot be repositioned, such as a pipe. Such a stream is not
  // read at all.
  if (start == std::istream::pos_type(-1)) return;
  parts::WholeInputSurvey survey(options);
  const auto feedSurvey = [&survey](std::string_view bytes) { return survey.feed(bytes); };
  while (survey.wantsPass()) {
    if (!feedFrom(in, feedSurvey)) break;
    if (!putBack(in, start)) break;
    survey.endOfPass();
  }
  // The findings are written into the options even when a read failed or the stream could not be
  // put back.
  survey.findingsInto(options);
}

}  // namespace velmora::check
