// Run-time errors: their numbers, the place that raised one, and the guards that raise them
// on 16-bit overflow and on failed real arithmetic.
#include "console/errors.hpp"

#include <cfenv>
#include <cmath>
#include <utility>

namespace {

std::uint16_t realErrorCode = 0;

std::int16_t Guarded(int exact, ErrorPlace where) {
  if (exact < INT16_MIN || exact > INT16_MAX) FailWithError(RunError::overflow, where);
  return static_cast<std::int16_t>(exact);
}

// Where the machine keeps floating-point exception flags they say what kind of failure a
// statement had. Stores into integers and divisions by zero note their own numbers, so an
// invalid operation left here is some other one. WebAssembly keeps no flags: there the
// results that the console's real operations note find the failures.
void TakeArithmeticFlags() {
#if defined(FE_INVALID) && defined(FE_DIVBYZERO) && defined(FE_OVERFLOW)
  if (std::fetestexcept(FE_INVALID)) RecordRealError(RunError::badValue);
  if (std::fetestexcept(FE_DIVBYZERO)) RecordRealError(RunError::divisionByZero);
  if (std::fetestexcept(FE_OVERFLOW)) RecordRealError(RunError::overflow);
#endif
  std::feclearexcept(FE_ALL_EXCEPT);
}

}  // namespace

std::int16_t GuardedAdd(std::int16_t a, std::int16_t b, ErrorPlace where) {
  return Guarded(a + b, where);
}

std::int16_t GuardedSubtract(std::int16_t a, std::int16_t b, ErrorPlace where) {
  return Guarded(a - b, where);
}

void ResetRealArithmetic() {
  std::fesetround(FE_TONEAREST);
  std::feclearexcept(FE_ALL_EXCEPT);
  realErrorCode = 0;
}

void RecordRealError(RunError error) {
  if (realErrorCode == 0) realErrorCode = static_cast<std::uint16_t>(error);
}

double NoteRealResult(double result) {
  if (std::isnan(result)) RecordRealError(RunError::badValue);
  if (std::isinf(result)) RecordRealError(RunError::overflow);
  return result;
}

void CheckRealError(ErrorPlace where) {
  TakeArithmeticFlags();
  if (realErrorCode != 0) FailWithError(static_cast<RunError>(realErrorCode), where);
}

// A pending real-arithmetic failure is reported in preference to the error that led here.
void FailWithError(RunError error, ErrorPlace where) {
  TakeArithmeticFlags();
  const std::uint16_t pending = std::exchange(realErrorCode, 0);
  std::fesetround(FE_TONEAREST);
  throw RunTimeError{pending != 0 ? pending : static_cast<std::uint16_t>(error),
                     static_cast<std::uint16_t>(where)};
}
