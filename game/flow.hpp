// The game flow: rounds of frames, the crash, and the replay prompt.
#pragma once

#include "game/state.hpp"

// The whole program: start-up, then rounds until the player answers "n". Never returns.
[[noreturn]] void RunGame();

void StartRound(GameState& game);
// One frame; false when a rock has reached the ship, with nothing else of the frame done.
bool PlayFrame(GameState& game);
void CrashSequence(GameState& game);
// True for another round on "y" or "Y", false on "n" or "N"; other keys are passed over.
bool AskPlayAgain(GameState& game);
