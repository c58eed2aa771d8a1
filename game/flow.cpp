// The game flow: rounds of frames, the crash, and the replay prompt.
#include "game/flow.hpp"

#include "console/errors.hpp"
#include "console/keyboard.hpp"
#include "console/numbers.hpp"
#include "console/program_end.hpp"
#include "console/screen.hpp"
#include "game/pace.hpp"
#include "game/places.hpp"
#include "game/play_area.hpp"
#include "game/program.hpp"
#include "game/rules.hpp"

void RunGame() {
  GameState game;
  StartGame(game);
  do {
    StartRound(game);
    while (PlayFrame(game)) {
    }
    CrashSequence(game);
  } while (AskPlayAgain(game));
  EndProgram();
}

void StartRound(GameState& game) {
  ClearScreen();
  game.frameCount = 0;
  game.score = 0;
  game.shipColumn = rules::startColumn;
  game.prevColumn = game.shipColumn;
  game.pace = rules::startPace;
  ShowScore(game);
}

bool PlayFrame(GameState& game) {
  if (CheckCollision(game)) return false;
  DrawTrail(game);
  DrawShip(game);
  SpawnRocks();
  SteerShip(game);
  WaitFrame(game);
  CountFrame(game);
  ShowScore(game);
  return true;
}

namespace {

// The picture has just risen, so the last ship image stands on the trail row.
void ShowCrashLine(const GameState& game) {
  MoveCursor(rules::trailRow, game.prevColumn, ErrorPlace::crashBlankMove);
  PrintText(" ");
  EndLine();
  // From column 34 on, the eight codes do not fit on row 11 and land at the start of row 12.
  MoveCursor(rules::trailRow, game.shipColumn, ErrorPlace::crashLineMove);
  PrintText(JoinText(CharOf(rules::crashGlyph, ErrorPlace::crashMarkGlyph), " CRASH!",
                     ErrorPlace::crashLineJoin));
  EndLine();
}

void PauseAfterCrash(GameState& game) {
  const double start = ClockSeconds();
  game.deadline = StoreSingle(start);
  CheckRealError(ErrorPlace::pauseStartCheck);
  WaitPast(start, game.deadline + static_cast<double>(rules::crashPause),
           ErrorPlace::pauseLoopCheck);
}

// Blanks " CRASH!" and leaves the mark.
void EraseCrashWords(const GameState& game) {
  constexpr int crashLineLength = 8;
  const std::int16_t afterMark = GuardedAdd(game.shipColumn, 1, ErrorPlace::eraseColumnAdd);
  if (game.shipColumn + crashLineLength - 1 <= layout::columns)
    MoveCursor(rules::trailRow, afterMark, ErrorPlace::eraseMove);
  else
    MoveCursor(rules::shipRow, 2, ErrorPlace::eraseMove);
  PrintText("       ");
  EndLine();
}

}  // namespace

void CrashSequence(GameState& game) {
  ShowCrashLine(game);
  PauseAfterCrash(game);
  EraseCrashWords(game);
  MoveCursor(rules::titleRow, 1, ErrorPlace::titleMove);
  PrintText(".:MIRVALDOSKENTH:.");
  EndLine();
  MoveCursor(rules::resultRow, 1, ErrorPlace::resultMove);
  PrintText("You scored ");
  PrintNumber(game.score, ErrorPlace::resultNumber);
  EndLine();
  // No cursor move: the result's line end left the cursor at (24, 1).
  PrintText("Play again? (y/n) ");
  EndLine();
}

// Keys typed during the round or the pause are taken here first, in order. The prompt takes
// one key at a time, so those typed after the answer are left for the next program.
bool AskPlayAgain(GameState& game) {
  for (;;) {
    game.lastKey = PollKeyLeavingTypeAhead();
    if (SameText(game.lastKey, "n") || SameText(game.lastKey, "N")) return false;
    if (SameText(game.lastKey, "y") || SameText(game.lastKey, "Y")) return true;
    if (game.lastKey.length() == 0) SleepUntilKey();
  }
}
