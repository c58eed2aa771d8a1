// A desktop of the test's own for the real game's window: a virtual X server on a display
// number it picks itself, the game started on it, its window found, pictured, typed into
// and closed as a desktop would. Everything started here is ended here.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "harness/desktop/picture_reader.hpp"

namespace desktop {

using Millis = std::chrono::milliseconds;
// Generous: a deadline is only reached when something is wrong, or the machine is busy.
constexpr Millis deadline{20000};

struct XServer {
  pid_t pid = -1;
  std::string display;  // ":N"
  XServer() = default;
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;
  ~XServer();
};

// Xvfb with one 1280x1024 screen of 24 bits, or of the depth given; false, with why, when it
// does not come up.
bool StartXServer(XServer& server, std::string& why, int depth = 24);

struct Game {
  pid_t pid = -1;
  int errors = -1;    // the game's standard error
  std::string error;  // what it wrote there, once it has ended
  int status = -1;    // as waitpid gives it, once it has ended
  Game() = default;
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;
  ~Game();
};

// The game with these arguments; display is its DISPLAY, unset when empty. SDL_VIDEODRIVER
// and WAYLAND_DISPLAY are unset, as on a desktop that names neither; further NAME=value
// settings replace this process's, and a NAME alone unsets it.
bool StartGame(Game& game, const std::vector<std::string>& arguments, const std::string& display,
               const std::vector<std::string>& environment = {});
// Until the game ends; false when it is still running at the deadline.
bool WaitForEnd(Game& game, Millis within = deadline);

// The game's window, once it is shown.
std::optional<unsigned long> FindWindow(const XServer& server, pid_t pid, Millis within = deadline);
// What the window shows now.
desktop::Pixels Picture(const XServer& server, unsigned long window);
// The cells the window shows, read back over its picture area (background black).
Cells ShownCells(const XServer& server, unsigned long window);
// Until the window shows these cells; the failure names the rows that differ.
bool WaitForCells(const XServer& server, unsigned long window, const Cells& expected,
                  std::string& difference, Millis within = deadline);
// A row of cells as text, blanks as spaces.
std::string RowText(const Cells& cells, int row);
// Until a row of the window's cells starts with text; the cells last seen.
bool WaitForRow(const XServer& server, unsigned long window, int row, const std::string& text,
                Cells& seen, Millis within = deadline);

// Keys typed into the window, by xdotool's names ("y", "ctrl+Pause").
void Type(const XServer& server, unsigned long window, const std::string& keys);
// A key held down for this long, then let go, by xdotool's name ("6").
void Hold(const XServer& server, unsigned long window, const std::string& key, Millis held);
// What a script or a window manager that ignores the size hints does: sets the window's size.
void Resize(const XServer& server, unsigned long window, int width, int height);
// What the desktop's close button does: asks the window to close.
void CloseWindow(const XServer& server, unsigned long window);
// What another client can do: destroy the window, or close its client's connection.
void DestroyWindow(const XServer& server, unsigned long window);
void KillClient(const XServer& server, unsigned long window);
// Each process other than this one whose environment holds this NAME=value setting.
std::vector<pid_t> ProcessesWith(const std::string& setting);

}  // namespace desktop
