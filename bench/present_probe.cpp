// Loaded into the game by the window benchmark (LD_PRELOAD): tells the time of every present
// of the window, as one 8-byte CLOCK_REALTIME reading in nanoseconds written to the file
// descriptor that MIRVAL_PRESENT_FD names.
#include <SDL2/SDL_video.h>
#include <dlfcn.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>

extern "C" int SDL_UpdateWindowSurfaceRects(SDL_Window* window, const SDL_Rect* rects, int count) {
  using Present = int (*)(SDL_Window*, const SDL_Rect*, int);
  static const auto real =
      reinterpret_cast<Present>(dlsym(RTLD_NEXT, "SDL_UpdateWindowSurfaceRects"));
  static const int fd = [] {
    const char* named = std::getenv("MIRVAL_PRESENT_FD");
    return named != nullptr ? std::atoi(named) : -1;
  }();
  struct timespec now {};
  clock_gettime(CLOCK_REALTIME, &now);
  const std::int64_t ns = static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
  if (fd >= 0) [[maybe_unused]]
    const ssize_t written = write(fd, &ns, sizeof ns);
  return real(window, rects, count);
}
