// Playing in the window from the terminal's program: the process becomes the window's
// program, which is found from this program's own place, never from the search path.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "console/host.hpp"
#include "platform/window_program.hpp"

namespace {

constexpr const char* windowProgram = "mirvaldoskenth-window";

// Tries one place; returns only when the program there cannot be run, with the error.
int Run(const std::filesystem::path& program, char* const* arguments) {
  execv(program.c_str(), arguments);
  return errno;
}

bool Runnable(const std::filesystem::path& program) { return access(program.c_str(), X_OK) == 0; }

bool Set(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

}  // namespace

bool WindowAvailable() {
  std::error_code error;
  const std::filesystem::path place =
      std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
  return !error && (Set("DISPLAY") || Set("WAYLAND_DISPLAY")) &&
         (Runnable(place / windowProgram) || Runnable(place / MIRVAL_WINDOW_PLACE / windowProgram));
}

// The same process carries on in the window, so whatever watches it keeps watching the game.
// Beside this program is the build tree's place; the installed one is fixed when the game is
// configured, relative to the games directory.
bool host::ShowInWindow(char* const* arguments) {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) {
    std::fprintf(stderr, "mirvaldoskenth: cannot find the game's own program: %s\n",
                 error.message().c_str());
    return false;
  }
  const std::filesystem::path beside = self.parent_path() / windowProgram;
  int why = Run(beside, arguments);
  if (why == ENOENT) why = Run(self.parent_path() / MIRVAL_WINDOW_PLACE / windowProgram, arguments);
  if (why == ENOENT)
    std::fputs("mirvaldoskenth: this build has no window display (built without SDL2)\n", stderr);
  else
    std::fprintf(stderr, "mirvaldoskenth: cannot start %s: %s\n", windowProgram,
                 std::strerror(why));
  return false;
}
