// The checks that guard the game: the break request, 16-bit overflow, failed real arithmetic,
// and the one way out after a run-time error.
#pragma once

#include <cstdint>

#include "game/positions.hpp"

enum class RunError : std::uint16_t {
  badValue = 5,
  overflow = 6,
  outOfMemory = 7,
  divisionByZero = 11,
  noTextSpace = 14,
  textTooLong = 15,
};

// A run-time error on its way to the report: raised where it happens, caught once in main.
struct RunTimeError {
  std::uint16_t number;
  std::uint16_t position;
  friend bool operator==(const RunTimeError&, const RunTimeError&) = default;
};

// Ends the program when a break request is pending, discarding every waiting key.
void CheckBreak();

std::int16_t GuardedAdd(std::int16_t a, std::int16_t b, Position where);
std::int16_t GuardedSubtract(std::int16_t a, std::int16_t b, Position where);

// The arithmetic setting: round to nearest, no failure pending.
void ResetRealArithmetic();
// Notes a failed real operation; the first one since the last report is the one reported.
void RecordRealError(RunError error);
// Ends a statement with real arithmetic: raises the failure that it left pending.
void CheckRealError(Position where);

[[noreturn]] void FailWithError(RunError error, Position where);
