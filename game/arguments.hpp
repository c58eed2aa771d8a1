// The command line: the game takes no arguments, but answers --help and --version.
#pragma once

#include <optional>

// The exit status when the command line asks for something other than a game, after the
// answer is printed; nothing when the game should start.
std::optional<int> AnswerArguments(int count, const char* const* arguments);
