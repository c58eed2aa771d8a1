// Real terminal emulators run headless, each with its own socket and files in a temporary
// folder: tmux and GNU screen attached to a pseudo-terminal of the test's size, xterm on its
// own X display, rxvt-unicode on one too; the command run in their one window, the window's
// text read back by the emulator itself.
#pragma once

#include <sys/types.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "harness/session/pty_session.hpp"

namespace emulators {

enum class Kind { tmux, screen, xterm, urxvt };

const char* NameOf(Kind kind);

struct Emulator {
  Kind kind = Kind::tmux;
  std::string folder;  // the emulator's socket, configuration and files; removed at the end
  // The emulator's front end in the test's terminal (xterm itself, for xterm).
  std::unique_ptr<session::Session> client;
  // xterm's or rxvt-unicode's X server; it is killed when the test's process ends, however
  // it ends, so that a test that fails or is killed leaves no server behind.
  pid_t displayServer = -1;
  std::string displayName;  // as DISPLAY names it
  std::string window;       // xterm's or rxvt-unicode's X window
  pid_t server = -1;        // tmux's or screen's own process behind the window
  int rows = 0;
  int columns = 0;

  Emulator() = default;
  Emulator(const Emulator&) = delete;
  Emulator& operator=(const Emulator&) = delete;
  // Ends the emulator and everything in its window, and removes its folder.
  ~Emulator();
};

// The emulator, its window running `command` under /bin/sh, in a terminal of this size;
// null, with the reason, when it did not come up. xterm takes its resources besides.
std::unique_ptr<Emulator> Launch(Kind kind, int columns, int rows, const std::string& command,
                                 std::string& why, const std::vector<std::string>& resources = {});

// Typed into the window, as from the emulator's keyboard.
bool Type(Emulator& emulator, std::string_view keys);
// Keys that end the window's job; true once the emulator has closed with it.
bool TypeLast(Emulator& emulator, std::string_view keys);
// A new size for the emulator's terminal, which the window follows (tmux and screen).
void Resize(Emulator& emulator, int columns, int rows);

// The window's text as the emulator holds it: one string per row, in UTF-8, without the
// spaces at the end of a row. Empty when it could not be read.
std::vector<std::string> WindowText(Emulator& emulator);

// Until a window of this X class shows on the emulator's X display.
bool AwaitWindowOfClass(Emulator& emulator, const std::string& windowClass);

// tmux's own view of its window, as a format gives it (`#{alternate_on}` and the like);
// empty when it could not be read.
std::string PaneFormat(Emulator& emulator, const std::string& format);

// A word quoted for /bin/sh.
std::string Quoted(std::string_view word);

}  // namespace emulators
