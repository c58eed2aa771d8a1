// The program's start, and the report of a run-time error.
#include "game/program.hpp"

#include "console/host.hpp"
#include "console/keyboard.hpp"
#include "console/program_end.hpp"
#include "console/random.hpp"
#include "console/screen.hpp"
#include "game/places.hpp"

void StartProgram(GameState& game) {
  CheckBreak();
  ResetRealArithmetic();
  SeedRandom();
  game = GameState{};
  ResetScreen();
  ResetKeyboard();
  // Rounds start on a tick boundary, so the first frame gets its whole wait.
  const double start = ClockSeconds();
  while (ClockSeconds() == start) AwaitTick();
}

void StartGame(GameState& game) {
  StartProgram(game);
  ClearScreen();
  SetScreenMode(fourColourMode, ErrorPlace::screenMode);
  SetBackground(0);
}

std::string ReportLine(const RunTimeError& error) {
  return "Error " + std::to_string(error.number) + " at pgm-ctr: " + std::to_string(error.place);
}

void ReportRunTimeError(const RunTimeError& error) {
  const std::string line = ReportLine(error);
  RestoreStartupDisplay();
  EndLine();
  PrintReport(Text(line));
  host::WriteReport(line);
}
