#pragma once

#include <functional>
#include <istream>
#include <string_view>

#include "parts_check.h"

namespace velmora::check {

// Hands `take` the stream from where it stands, a block at a time, until it
// ends or `take` answers false; false when a read fails.
bool feedFrom(std::istream& in, const std::function<bool(std::string_view bytes)>& take);

// Finds over a file read from where it stands what a check needs before its
// first row (see parts::WholeInputSurvey), into `options`, and puts it back
// where it stood. A stream that cannot be put back, a pipe, is left as it is;
// a read that fails leaves the stream bad.
void surveyWholeInput(std::istream& in, parts::CheckOptions& options);

}  // namespace velmora::check
