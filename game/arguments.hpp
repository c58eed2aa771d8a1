// The command line: the game is played in the terminal, or with --window in a window of its
// own; --help and --version answer without a game.
#pragma once

#include <optional>

struct Command {
  // The exit status when the command line asks for something other than a game, after the
  // answer is printed; nothing when the game should start.
  std::optional<int> answered;
  bool window = false;
};

Command ReadCommandLine(int count, const char* const* arguments);
