// The number rules: rounding on store, the floor, division and the printed form of a number.
#include "console/numbers.hpp"

#include <cmath>
#include <cstdio>

#include "console/errors.hpp"

std::int16_t StoreInteger(double value) {
  const double rounded = std::nearbyint(value);  // the arithmetic setting rounds ties to even
  if (!(rounded >= INT16_MIN && rounded <= INT16_MAX)) {
    RecordRealError(RunError::overflow);
    return 0;
  }
  return static_cast<std::int16_t>(rounded);
}

float StoreSingle(double value) {
  return static_cast<float>(NoteRealResult(static_cast<float>(value)));
}

double FloorOf(double value) { return std::floor(value); }

double Quotient(double dividend, double divisor) {
  if (divisor == 0) RecordRealError(RunError::divisionByZero);
  return NoteRealResult(dividend / divisor);
}

std::string NumberText(double value) {
  const char sign = std::signbit(value) && value != 0 ? '-' : ' ';
  const double magnitude = std::fabs(value);
  char digits[32];
  // Seven significant digits: whole numbers below ten million print as plain digits.
  if (magnitude == std::floor(magnitude) && magnitude < 1e7)
    std::snprintf(digits, sizeof digits, "%.0f", magnitude);
  else
    std::snprintf(digits, sizeof digits, "%.7G", magnitude);
  return sign + std::string(digits) + ' ';
}
