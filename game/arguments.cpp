// The command line: the game is played in the terminal, or with --window in a window of its
// own; --help and --version answer without a game.
#include "game/arguments.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

constexpr int usageError = 2;

constexpr const char* usage =
    "Usage: mirvaldoskenth [--window | --help | --version]\n"
    "\n"
    "Steer the ship \"v\" past the rising rocks \"*\" for as many frames as you can.\n"
    "\n"
    "  -w, --window  play in a window, with the PC's own picture and glyphs\n"
    "\n"
    "  4        steer left\n"
    "  6        steer right\n"
    "  y, n     after a crash: play again, or end\n"
    "  Ctrl+\\   end the game at once (Ctrl+Break too, in the window)\n"
    "  Ctrl+Z   suspend the game (in the terminal)\n"
    "  F11      full screen and back (in the window; Alt+Enter too)\n"
    "\n"
    "Needs a terminal of at least 40x25, or a desktop for the window.\n";

bool Is(const char* argument, const char* name) { return std::strcmp(argument, name) == 0; }

bool Known(const char* argument) {
  return Is(argument, "--window") || Is(argument, "-w") || Is(argument, "--help") ||
         Is(argument, "--version");
}

// An answer that cannot be written (a full disk, a closed pipe) is a failure, as the GNU
// tools make it.
int Answered() {
  if (std::fflush(stdout) == 0 && std::ferror(stdout) == 0) return 0;
  std::fprintf(stderr, "mirvaldoskenth: write error: %s\n", std::strerror(errno));
  return 1;
}

}  // namespace

Command ReadCommandLine(int count, const char* const* arguments) {
  if (count <= 1) return {};
  if (count == 2 && (Is(arguments[1], "--window") || Is(arguments[1], "-w")))
    return {std::nullopt, true};
  if (count == 2 && Is(arguments[1], "--help")) {
    std::fputs(usage, stdout);
    return {Answered()};
  }
  if (count == 2 && Is(arguments[1], "--version")) {
    std::printf("mirvaldoskenth %s\n", MIRVAL_VERSION);
    return {Answered()};
  }
  // Each of the known arguments comes alone: after one of them, the next is the unexpected one.
  const char* unexpected = Known(arguments[1]) ? arguments[2] : arguments[1];
  std::fprintf(stderr, "mirvaldoskenth: unexpected argument '%s'\n", unexpected);
  std::fputs("Try 'mirvaldoskenth --help' for more information.\n", stderr);
  return {usageError};
}
