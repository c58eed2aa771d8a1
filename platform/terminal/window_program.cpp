// Playing in the window from the terminal's program: the process becomes the window's
// program, which is found from this program's own place, never from the search path.
#include "platform/terminal/window_program.hpp"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace {

namespace fs = std::filesystem;

constexpr const char* windowProgram = "mirvaldoskenth-window";

bool handedOver = false;

// Tries one place; returns only when the program there cannot be run, with the error.
int Run(const fs::path& program, char* const* arguments) {
  execv(program.c_str(), arguments);
  return errno;
}

// The interpreter a script names on its first line; empty for a compiled program, whose
// interpreter is the system's loader.
std::string ScriptInterpreter(const fs::path& program) {
  std::ifstream file(program);
  std::string line;
  if (!std::getline(file, line) || !line.starts_with("#!")) return {};
  const std::size_t start = line.find_first_not_of(" \t", 2);
  if (start == std::string::npos) return {};
  return line.substr(start, line.find_first_of(" \t", start) - start);
}

// "No such file" from exec covers three faults: the program is not there, it is a link to
// nothing, or what runs it is not there. Says which, for the first place that has anything.
std::string WhatIsMissing(const fs::path& beside, const fs::path& installed) {
  for (const fs::path& place : {beside, installed}) {
    std::error_code error;
    if (fs::is_symlink(fs::symlink_status(place, error)) && !fs::exists(place, error))
      return place.string() + " is a link to " + fs::read_symlink(place, error).string() +
             ", which does not exist";
    if (fs::exists(place, error)) {
      const std::string interpreter = ScriptInterpreter(place);
      return interpreter.empty()
                 ? "the program loader of " + place.string() + " is missing"
                 : "the interpreter " + interpreter + " of " + place.string() + " is missing";
    }
  }
  return "the program is neither at " + beside.string() + " nor at " + installed.string();
}

bool Runnable(const fs::path& program) { return access(program.c_str(), X_OK) == 0; }

bool Set(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

}  // namespace

bool HandedToWindow() { return handedOver; }

bool WindowAvailable() {
  std::error_code error;
  const fs::path place = fs::read_symlink("/proc/self/exe", error).parent_path();
  return !error && (Set("DISPLAY") || Set("WAYLAND_DISPLAY")) &&
         (Runnable(place / windowProgram) || Runnable(place / MIRVAL_WINDOW_PLACE / windowProgram));
}

// The same process carries on in the window, so whatever watches it keeps watching the game.
// Beside this program is the build tree's place; the installed one is fixed when the game is
// configured, relative to the games directory. The run-time error that follows a failure is
// reported on standard error, after the reason, as the window's program reports its own.
bool RunWindowProgram(char* const* arguments) {
  handedOver = true;
  std::error_code error;
  const fs::path self = fs::read_symlink("/proc/self/exe", error);
  if (error) {
    std::fprintf(stderr, "mirvaldoskenth: cannot find the game's own program: %s\n",
                 error.message().c_str());
    return false;
  }
  const fs::path beside = self.parent_path() / windowProgram;
  const fs::path installed = self.parent_path() / MIRVAL_WINDOW_PLACE / windowProgram;
  int why = Run(beside, arguments);
  if (why == ENOENT) why = Run(installed, arguments);
  if (why != ENOENT) {
    std::fprintf(stderr, "mirvaldoskenth: cannot start %s: %s\n", windowProgram,
                 std::strerror(why));
  } else if (!MIRVAL_HAS_WINDOW && !fs::exists(fs::symlink_status(beside, error)) &&
             !fs::exists(fs::symlink_status(installed, error))) {
    std::fputs("mirvaldoskenth: this build has no window display (built without SDL2)\n", stderr);
  } else {
    std::fprintf(stderr, "mirvaldoskenth: cannot start %s: %s\n", windowProgram,
                 WhatIsMissing(beside, installed).c_str());
  }
  return false;
}
