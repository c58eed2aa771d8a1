// The display server's connection behind the window, for waiting on its events.
#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

#include "platform/window/window_display.hpp"

int DisplayConnection() {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (GameWindow() == nullptr || !SDL_GetWindowWMInfo(GameWindow(), &info)) return -1;
#if defined(SDL_VIDEO_DRIVER_X11)
  if (info.subsystem == SDL_SYSWM_X11) return ConnectionNumber(info.info.x11.display);
#endif
  return -1;
}
