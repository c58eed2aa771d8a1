// The display server's connection behind the window: which display is opened and how, the
// connection to wait on for its events, and the game's end when the display goes away.
#include "platform/window/window_connection.hpp"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <sys/stat.h>

#include <csignal>
#include <cstdlib>
#include <string>

#include "platform/posix/signals.hpp"
namespace {

bool Named(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && *value != '\0';
}

// The game needs no message bus. Without a session bus the bus library SDL loads would start
// one of its own (dbus-launch), which outlives the game and writes under the home folder: the
// session bus is disabled instead. One the library finds, by the variable or as the user's
// bus in XDG_RUNTIME_DIR, is left to it.
void KeepFromStartingABus() {
  if (Named("DBUS_SESSION_BUS_ADDRESS")) return;
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime != nullptr && *runtime == '/') {
    struct stat bus {};
    if (stat((std::string(runtime) + "/bus").c_str(), &bus) == 0 && S_ISSOCK(bus.st_mode)) return;
  }
  setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
}

#if defined(SDL_VIDEO_DRIVER_X11)
Window shownWindow = 0;
XErrorHandler sdlErrorHandler = nullptr;

// Like the crash path these end the process from inside the handler: Xlib gives up its
// connection once they return. The window destroyed by another client makes the window's
// requests fail; every other error is SDL's to judge.
int OnXError(::Display* display, XErrorEvent* error) {
  if ((error->error_code == BadWindow || error->error_code == BadDrawable) &&
      error->resourceid == shownWindow)
    DieOfSignal(SIGHUP);
  return sdlErrorHandler != nullptr ? sdlErrorHandler(display, error) : 0;
}

// The server has gone, or closed this connection (another client killed the window's).
int OnLostConnection(::Display*) { DieOfSignal(SIGHUP); }
#endif

}  // namespace

// SDL's own choice of driver could take the console's screen, or draw nowhere: without a
// driver named in SDL_VIDEODRIVER only the desktop's X11 or Wayland display is used.
bool StartVideo(std::string& why) {
  // An empty name is no name: SDL would take it for any driver, down to its offscreen one.
  if (!Named("SDL_VIDEODRIVER")) unsetenv("SDL_VIDEODRIVER");
  KeepFromStartingABus();
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // The prompt waits for as long as the player likes: the desktop's screen saver stays in
  // charge, and SDL opens no message-bus connection to hold it off.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  if (Named("SDL_VIDEODRIVER")) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
    why = std::string("cannot open the display: ") + SDL_GetError();
    return false;
  }
  why = "no display: neither DISPLAY nor WAYLAND_DISPLAY is set";
  std::string reasons;  // each display's that was named
  for (const auto& [variable, driver] :
       {std::pair{"DISPLAY", "x11"}, {"WAYLAND_DISPLAY", "wayland"}}) {
    if (!Named(variable)) continue;
    SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
    if (!reasons.empty()) reasons += "; ";
    reasons += std::string(SDL_GetError()) + " (" + variable + "=" + std::getenv(variable) + ")";
  }
  if (!reasons.empty()) why = "cannot open the display: " + reasons;
  return false;
}

// A display that goes away ends the game as closing the window does. Writes to a connection
// the server has closed fail instead of raising the broken-pipe signal, so that Xlib sees the
// loss and reports it here.
void WatchConnection([[maybe_unused]] SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window == nullptr || !SDL_GetWindowWMInfo(window, &info)) return;
#if defined(SDL_VIDEO_DRIVER_X11)
  if (info.subsystem != SDL_SYSWM_X11) return;
  std::signal(SIGPIPE, SIG_IGN);
  shownWindow = info.info.x11.window;
  const XErrorHandler previous = XSetErrorHandler(OnXError);
  if (previous != OnXError) sdlErrorHandler = previous;
  XSetIOErrorHandler(OnLostConnection);
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);  // for the window's destruction
#endif
}

bool WindowDestroyed(const SDL_Event& event) {
#if defined(SDL_VIDEO_DRIVER_X11)
  if (event.type == SDL_SYSWMEVENT && event.syswm.msg->subsystem == SDL_SYSWM_X11) {
    const XEvent& x = event.syswm.msg->msg.x11.event;
    return x.type == DestroyNotify && x.xdestroywindow.window == shownWindow;
  }
#endif
  return false;
}

int DisplayConnection([[maybe_unused]] SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window == nullptr || !SDL_GetWindowWMInfo(window, &info)) return -1;
#if defined(SDL_VIDEO_DRIVER_X11)
  if (info.subsystem == SDL_SYSWM_X11) return ConnectionNumber(info.info.x11.display);
#endif
  return -1;
}
