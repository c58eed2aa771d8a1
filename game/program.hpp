// The program's start, and the report of a run-time error.
#pragma once

#include <string>

#include "console/errors.hpp"
#include "game/state.hpp"

// The game's first step: the break check, the random start state, every variable zero or
// empty, the arithmetic setting, and the wait for the next clock tick.
void StartProgram(GameState& game);

// The program's start as the game makes it: the first step, then the game's screen, cleared,
// in its four-colour mode and on black.
void StartGame(GameState& game);

// The report line, for example "Error 6 at pgm-ctr: 14".
std::string ReportLine(const RunTimeError& error);

// Back on the start-up display, the report goes to the start of the next line.
void ReportRunTimeError(const RunTimeError& error);
