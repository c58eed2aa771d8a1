// The game's rounds played in-process on the scripted platform, up to the replay prompt: what
// a real display of the game is held against.
#pragma once

#include <string>
#include <vector>

#include "console/layout.hpp"

// The screen's cells at the first prompt. keysAtStart are waiting when the program starts,
// as typed before it; the round takes one a frame.
Cells FirstRoundCells(const std::vector<std::string>& keysAtStart = {});
// The same when the first round without keys is answered with "y" and the second is played
// to its prompt; keysAfterYes are typed with the "y", and steer the second round.
Cells SecondRoundCells(const std::vector<std::string>& keysAfterYes = {});
