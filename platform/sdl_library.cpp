// SDL2, loaded when the window is opened rather than at every start: the game in the terminal
// maps neither SDL2 nor the fifty libraries SDL2 needs, which would double its memory. Each
// SDL function the window calls is defined here and passes the call on to SDL2's own, which
// the dynamic loader finds next after this program, as it would have linked it.
#include "platform/sdl_library.hpp"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <dlfcn.h>

namespace {

// The name carries the ABI number, so the runtime library is enough and no development link to it
// is needed.
constexpr const char* soname = "libSDL2-2.0.so.0";

// Null until a load succeeds. The handle is not closed here, which keeps the pointers cached in
// the forwards below valid.
void* library = nullptr;

// Finds SDL2's own function behind the forward of the same name. LoadSdl must have succeeded
// first: each forward keeps the pointer from its first call and does not look again.
template <typename Function>
Function* Sdl(const char* name) {
  // RTLD_NEXT skips this program's own definitions; a plain global search could return the calling
  // forward itself, which would then call itself without end.
  void* found = dlsym(RTLD_NEXT, name);
  // The second try asks the loaded library directly, for when the search order does not reach it.
  if (found == nullptr) found = dlsym(library, name);
  return reinterpret_cast<Function*>(found);
}

}  // namespace

// May be called again: once loaded it returns true at once and leaves why as it was. A failure
// keeps the handle null, so a later call tries afresh.
bool LoadSdl(std::string& why) {
  // RTLD_GLOBAL puts SDL2 where the RTLD_NEXT search can see it. RTLD_NOW makes an unresolved
  // function fail here, where it can be reported, rather than in the middle of play.
  if (library == nullptr) library = dlopen(soname, RTLD_NOW | RTLD_GLOBAL);
  if (library == nullptr) why = std::string("cannot load SDL2: ") + dlerror();
  return library != nullptr;
}

extern "C" {

// The pattern of every forward: C linkage gives it the name the window's calls link to, decltype
// takes the exact signature from SDL's header, and the static looks the function up once, at the
// first call.
SDL_Window* SDL_CreateWindow(const char* title, int x, int y, int w, int h, Uint32 flags) {
  static auto* const real = Sdl<decltype(SDL_CreateWindow)>("SDL_CreateWindow");
  return real(title, x, y, w, h, flags);
}

void SDL_DestroyWindow(SDL_Window* window) {
  static auto* const real = Sdl<decltype(SDL_DestroyWindow)>("SDL_DestroyWindow");
  real(window);
}

Uint8 SDL_EventState(Uint32 type, int state) {
  static auto* const real = Sdl<decltype(SDL_EventState)>("SDL_EventState");
  return real(type, state);
}

int SDL_FillRect(SDL_Surface* surface, const SDL_Rect* rect, Uint32 colour) {
  static auto* const real = Sdl<decltype(SDL_FillRect)>("SDL_FillRect");
  return real(surface, rect, colour);
}

void SDL_FlushEvents(Uint32 minType, Uint32 maxType) {
  static auto* const real = Sdl<decltype(SDL_FlushEvents)>("SDL_FlushEvents");
  real(minType, maxType);
}

int SDL_GetDisplayBounds(int display, SDL_Rect* rect) {
  static auto* const real = Sdl<decltype(SDL_GetDisplayBounds)>("SDL_GetDisplayBounds");
  return real(display, rect);
}

int SDL_GetDisplayUsableBounds(int display, SDL_Rect* rect) {
  static auto* const real = Sdl<decltype(SDL_GetDisplayUsableBounds)>("SDL_GetDisplayUsableBounds");
  return real(display, rect);
}

const char* SDL_GetError() {
  static auto* const real = Sdl<decltype(SDL_GetError)>("SDL_GetError");
  return real();
}

Uint32 SDL_GetWindowFlags(SDL_Window* window) {
  static auto* const real = Sdl<decltype(SDL_GetWindowFlags)>("SDL_GetWindowFlags");
  return real(window);
}

// The surface belongs to the window: callers must not free it, and must ask again after a resize.
SDL_Surface* SDL_GetWindowSurface(SDL_Window* window) {
  static auto* const real = Sdl<decltype(SDL_GetWindowSurface)>("SDL_GetWindowSurface");
  return real(window);
}

SDL_bool SDL_GetWindowWMInfo(SDL_Window* window, SDL_SysWMinfo* info) {
  static auto* const real = Sdl<decltype(SDL_GetWindowWMInfo)>("SDL_GetWindowWMInfo");
  return real(window, info);
}

int SDL_InitSubSystem(Uint32 flags) {
  static auto* const real = Sdl<decltype(SDL_InitSubSystem)>("SDL_InitSubSystem");
  return real(flags);
}

int SDL_LockSurface(SDL_Surface* surface) {
  static auto* const real = Sdl<decltype(SDL_LockSurface)>("SDL_LockSurface");
  return real(surface);
}

Uint32 SDL_MapRGB(const SDL_PixelFormat* format, Uint8 r, Uint8 g, Uint8 b) {
  static auto* const real = Sdl<decltype(SDL_MapRGB)>("SDL_MapRGB");
  return real(format, r, g, b);
}

int SDL_PollEvent(SDL_Event* event) {
  static auto* const real = Sdl<decltype(SDL_PollEvent)>("SDL_PollEvent");
  return real(event);
}

void SDL_PumpEvents() {
  static auto* const real = Sdl<decltype(SDL_PumpEvents)>("SDL_PumpEvents");
  real();
}

// SDL counts the starts of each subsystem, so each successful SDL_InitSubSystem needs one matching
// call here.
void SDL_QuitSubSystem(Uint32 flags) {
  static auto* const real = Sdl<decltype(SDL_QuitSubSystem)>("SDL_QuitSubSystem");
  real(flags);
}

SDL_bool SDL_SetHint(const char* name, const char* value) {
  static auto* const real = Sdl<decltype(SDL_SetHint)>("SDL_SetHint");
  return real(name, value);
}

int SDL_SetWindowFullscreen(SDL_Window* window, Uint32 flags) {
  static auto* const real = Sdl<decltype(SDL_SetWindowFullscreen)>("SDL_SetWindowFullscreen");
  return real(window, flags);
}

void SDL_SetWindowMinimumSize(SDL_Window* window, int width, int height) {
  static auto* const real = Sdl<decltype(SDL_SetWindowMinimumSize)>("SDL_SetWindowMinimumSize");
  real(window, width, height);
}

void SDL_UnlockSurface(SDL_Surface* surface) {
  static auto* const real = Sdl<decltype(SDL_UnlockSurface)>("SDL_UnlockSurface");
  real(surface);
}

// Only the pointer and count are passed on, so rects must hold at least count entries.
int SDL_UpdateWindowSurfaceRects(SDL_Window* window, const SDL_Rect* rects, int count) {
  static auto* const real =
      Sdl<decltype(SDL_UpdateWindowSurfaceRects)>("SDL_UpdateWindowSurfaceRects");
  return real(window, rects, count);
}

}  // extern "C"
