#pragma once

#include <stdexcept>

namespace velmora {

// A calculation that cannot be carried out: nothing is displayed for it.
class CalculationError : public std::runtime_error {
 public:
  enum class Reason { DivisionByZero, Overflow };

  explicit CalculationError(Reason reason);

  Reason reason() const noexcept { return reason_; }

 private:
  Reason reason_;
};

}  // namespace velmora
