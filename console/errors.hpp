// Run-time errors: their numbers, the place that raised one, and the guards that raise them
// on 16-bit overflow and on failed real arithmetic.
#pragma once

#include <cstdint>

enum class RunError : std::uint16_t {
  badValue = 5,
  overflow = 6,
  outOfMemory = 7,
  divisionByZero = 11,
  noTextSpace = 14,
  textTooLong = 15,
};

// The place in the program that raised an error, the number its report names. The program
// built on the console gives each of its places its own number; the console only passes it on.
enum class ErrorPlace : std::uint16_t;

// A run-time error on its way to the report: raised where it happens, caught once in main.
struct RunTimeError {
  std::uint16_t number;
  std::uint16_t place;
  friend bool operator==(const RunTimeError&, const RunTimeError&) = default;
};

std::int16_t GuardedAdd(std::int16_t a, std::int16_t b, ErrorPlace where);
std::int16_t GuardedSubtract(std::int16_t a, std::int16_t b, ErrorPlace where);

// The arithmetic setting: round to nearest, no failure pending.
void ResetRealArithmetic();
// Notes a failed real operation; the first one since the last report is the one reported.
void RecordRealError(RunError error);
// Notes the failure a real result shows, flags or none: a NaN is an invalid operation, an
// infinity an overflow. Neither comes from numbers without a failure, so when one came from
// a failure already pending (the division by zero that made an infinity), that one stays the
// one reported. Gives the result.
double NoteRealResult(double result);
// Ends a statement with real arithmetic: raises the failure that it left pending.
void CheckRealError(ErrorPlace where);

[[noreturn]] void FailWithError(RunError error, ErrorPlace where);
