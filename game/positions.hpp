// Position numbers: each place in the game that can raise a run-time error has its own,
// fixed from run to run, and the report names it.
#pragma once

#include <cstdint>

enum class Position : std::uint16_t {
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

// Every position, for the check that no two places share a number.
constexpr Position allPositions[] = {
    Position::screenMode,      Position::collisionRead,  Position::trailMove,
    Position::trailGlyph,      Position::shipMove,       Position::rockColumnCheck,
    Position::rockMove,        Position::rockCounterAdd, Position::steerLeft,
    Position::steerRight,      Position::deadlineCheck,  Position::frameWaitCheck,
    Position::frameCountAdd,   Position::scoreAdd,       Position::paceCheck,
    Position::scoreMove,       Position::scoreNumber,    Position::crashBlankMove,
    Position::crashMarkGlyph,  Position::crashLineJoin,  Position::crashLineMove,
    Position::pauseStartCheck, Position::pauseLoopCheck, Position::eraseColumnAdd,
    Position::eraseMove,       Position::titleMove,      Position::resultMove,
    Position::resultNumber,
};
