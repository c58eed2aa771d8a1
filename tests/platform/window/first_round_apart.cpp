// The first round's cells for the window's tests, played in a process of its own on the
// scripted platform (first_round_cells.cpp).
#include <cstdio>
#include <stdexcept>
#include <string>

#include "harness/scripted/first_round.hpp"

Cells FirstRoundCells(const std::vector<std::string>& keysAtStart) {
  std::string command = MIRVAL_FIRST_ROUND_CELLS;
  for (const std::string& key : keysAtStart) command += " '" + key + "'";
  FILE* out = popen(command.c_str(), "r");
  if (out == nullptr) throw std::runtime_error("cannot run " + command);
  Cells cells{};
  const bool read = std::fread(cells.data(), sizeof cells, 1, out) == 1;
  const int status = pclose(out);
  if (!read || status != 0) throw std::runtime_error(command + " gave no cells");
  return cells;
}
