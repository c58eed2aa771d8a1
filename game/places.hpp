// The game's error places: each place in the game that can raise a run-time error has its
// own number, fixed from run to run, and the report names it.
#pragma once

#include <cstdint>

#include "console/errors.hpp"

enum class ErrorPlace : std::uint16_t {
  screenMode = 1,
  collisionRead = 2,
  trailMove = 3,
  trailGlyph = 4,
  shipMove = 5,
  rockColumnCheck = 6,
  rockMove = 7,
  rockCounterAdd = 8,
  steerLeft = 9,
  steerRight = 10,
  deadlineCheck = 11,
  frameWaitCheck = 12,
  frameCountAdd = 13,
  scoreAdd = 14,
  paceCheck = 15,
  scoreMove = 16,
  scoreNumber = 17,
  crashBlankMove = 18,
  crashMarkGlyph = 19,
  crashLineJoin = 20,
  crashLineMove = 21,
  pauseStartCheck = 22,
  pauseLoopCheck = 23,
  eraseColumnAdd = 24,
  eraseMove = 25,
  titleMove = 26,
  resultMove = 27,
  resultNumber = 28,
};

// Every place, for the check that no two share a number.
constexpr ErrorPlace allPlaces[] = {
    ErrorPlace::screenMode,      ErrorPlace::collisionRead,  ErrorPlace::trailMove,
    ErrorPlace::trailGlyph,      ErrorPlace::shipMove,       ErrorPlace::rockColumnCheck,
    ErrorPlace::rockMove,        ErrorPlace::rockCounterAdd, ErrorPlace::steerLeft,
    ErrorPlace::steerRight,      ErrorPlace::deadlineCheck,  ErrorPlace::frameWaitCheck,
    ErrorPlace::frameCountAdd,   ErrorPlace::scoreAdd,       ErrorPlace::paceCheck,
    ErrorPlace::scoreMove,       ErrorPlace::scoreNumber,    ErrorPlace::crashBlankMove,
    ErrorPlace::crashMarkGlyph,  ErrorPlace::crashLineJoin,  ErrorPlace::crashLineMove,
    ErrorPlace::pauseStartCheck, ErrorPlace::pauseLoopCheck, ErrorPlace::eraseColumnAdd,
    ErrorPlace::eraseMove,       ErrorPlace::titleMove,      ErrorPlace::resultMove,
    ErrorPlace::resultNumber,
};
