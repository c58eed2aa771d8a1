// Writes the first round's cells at its prompt on standard output, the keys given as
// arguments waiting at the start: for the window's tests, which link the window's platform
// and so cannot play the game on the scripted one in the same process.
#include <cstdio>
#include <string>
#include <vector>

#include "harness/scripted/first_round.hpp"

int main(int count, char** arguments) {
  const std::vector<std::string> keys(arguments + 1, arguments + count);
  const Cells cells = FirstRoundCells(keys);
  return std::fwrite(cells.data(), sizeof cells, 1, stdout) == 1 ? 0 : 1;
}
