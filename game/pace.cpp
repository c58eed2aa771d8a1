// Pace, steering and score: what happens between one frame's picture and the next.
#include "game/pace.hpp"

#include "console/errors.hpp"
#include "console/keyboard.hpp"
#include "console/numbers.hpp"
#include "console/screen.hpp"
#include "game/places.hpp"
#include "game/rules.hpp"

void SteerShip(GameState& game) {
  game.lastKey = PollKey();
  game.prevColumn = game.shipColumn;
  if (SameText(game.lastKey, "4") && game.shipColumn > rules::leftmostColumn)
    game.shipColumn = GuardedSubtract(game.shipColumn, 1, ErrorPlace::steerLeft);
  else if (SameText(game.lastKey, "6") && game.shipColumn < rules::rightmostColumn)
    game.shipColumn = GuardedAdd(game.shipColumn, 1, ErrorPlace::steerRight);
}

// The clock moves in whole ticks, so the wait sleeps until the first tick past the limit: it
// ends on the same reading as a loop that reads the clock without pause.
void WaitPast(double firstReading, double limit, ErrorPlace check) {
  for (;;) {
    const double reading = ClockSeconds();
    const bool over = reading > limit;
    CheckRealError(check);
    if (over || reading < firstReading) return;
    AwaitClockPast(limit);
  }
}

void WaitFrame(GameState& game) {
  const double start = ClockSeconds();
  game.deadline = StoreSingle(start + Quotient(1, game.pace));
  CheckRealError(ErrorPlace::deadlineCheck);
  WaitPast(start, game.deadline, ErrorPlace::frameWaitCheck);
}

void CountFrame(GameState& game) {
  game.frameCount = GuardedAdd(game.frameCount, 1, ErrorPlace::frameCountAdd);
  if (game.frameCount == rules::framesPerSpeedUp) {
    game.frameCount = 0;
    game.pace = StoreInteger(game.pace + static_cast<double>(rules::paceStep));
    CheckRealError(ErrorPlace::paceCheck);
  }
  game.score = GuardedAdd(game.score, 1, ErrorPlace::scoreAdd);
}

void ShowScore(const GameState& game) {
  MoveCursor(rules::scoreRow, 1, ErrorPlace::scoreMove);
  PrintText("Score:");
  PrintNumber(game.score, ErrorPlace::scoreNumber);
  EndLine();
}
