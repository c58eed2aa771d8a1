// The command line: the game takes no arguments, but answers --help and --version.
#include "game/arguments.hpp"

#include <cstdio>
#include <cstring>

namespace {

constexpr int usageError = 2;

constexpr const char* usage =
    "Usage: mirvaldoskenth [--help | --version]\n"
    "\n"
    "Steer the ship \"v\" past the rising rocks \"*\" for as many frames as you can.\n"
    "\n"
    "  4        steer left\n"
    "  6        steer right\n"
    "  y, n     after a crash: play again, or end\n"
    "  Ctrl+\\   end the game at once\n"
    "  Ctrl+Z   suspend the game\n"
    "\n"
    "Needs a terminal of at least 40x25.\n";

}  // namespace

std::optional<int> AnswerArguments(int count, const char* const* arguments) {
  if (count <= 1) return std::nullopt;
  if (count == 2 && std::strcmp(arguments[1], "--help") == 0) {
    std::fputs(usage, stdout);
    return 0;
  }
  if (count == 2 && std::strcmp(arguments[1], "--version") == 0) {
    std::printf("mirvaldoskenth %s\n", MIRVAL_VERSION);
    return 0;
  }
  std::fprintf(stderr, "mirvaldoskenth: unexpected argument '%s'\n", arguments[1]);
  std::fputs("Try 'mirvaldoskenth --help' for more information.\n", stderr);
  return usageError;
}
