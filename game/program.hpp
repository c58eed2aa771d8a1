// The start and the end of the program, and the report of a run-time error.
#pragma once

#include <string>

#include "game/checks.hpp"
#include "game/state.hpp"

// The normal end, on "n" or a break request: caught in main, which exits with status 0.
struct ProgramEnd {};

// The game's first step: the break check, the random start state, every variable zero or
// empty, the arithmetic setting, and the wait for the next clock tick.
void StartProgram(GameState& game);

// Puts the display back as it was found and ends the program.
[[noreturn]] void EndProgram();

// The report line, for example "Error 6 at pgm-ctr: 14".
std::string ReportLine(const RunTimeError& error);

// Back on the start-up display, the report goes to the start of the next line.
void ReportRunTimeError(const RunTimeError& error);
