#pragma once

#include <functional>
#include <streambuf>
#include <string_view>
#include <system_error>
#include <vector>

namespace velmora::check {

// A stream buffer that hands what is written to a sink in large blocks, and
// keeps the first failure the sink reports, so that the caller can say why the
// output could not be written.
class BlockWriter : public std::streambuf {
 public:
  // Writes all of the given bytes, or tells why it could not.
  using Sink = std::function<std::error_code(std::string_view)>;

  explicit BlockWriter(Sink sink);

  // Hands over what is held; the first failure so far, if any.
  std::error_code flush();

 protected:
  int_type overflow(int_type next) override;
  int sync() override;

 private:
  Sink sink_;
  std::vector<char> block_;
  std::error_code failure_;
};

}  // namespace velmora::check
