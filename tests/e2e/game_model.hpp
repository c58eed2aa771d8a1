// What the game's own code shows, run in-process on the scripted platform: the truth that the
// real executable's terminal is held against.
#pragma once

#include <string>
#include <vector>

namespace e2e {

// The 25 rows of the screen, as UTF-8, when the first round has reached the replay prompt.
// keysAtStart are waiting when the program starts, as typed before it.
std::vector<std::string> FirstRoundAtPrompt(const std::vector<std::string>& keysAtStart = {});
// The same when the first round without keys is answered with "y" and the second is played
// without keys to its prompt.
std::vector<std::string> SecondRoundAtPrompt();

}  // namespace e2e
