// The window and its picture: opening SDL's video on the desktop, drawing the picture into a
// software surface with the window's own scaling, and presenting it once when it changed.
//
// SDL's frame-buffer acceleration is off: its default path through OpenGL costs about 100 MB
// and a crowd of threads to show a 320x200 picture. SDL installs no signal handlers, so the
// game's own stay in charge.
#include "platform/window/window_display.hpp"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/posix/descriptors.hpp"
#include "platform/posix/signals.hpp"
#include "platform/window/window_colour_map.hpp"
#include "platform/window/window_connection.hpp"
#include "platform/window_parts/window_picture.hpp"
#include "platform/window_parts/window_scale.hpp"

namespace {

constexpr const char* title = "Mirvaldoskenth";
// Below this each picture pixel would be less than one device pixel.
constexpr int smallestWidth = 320;
constexpr int smallestHeight = 240;

struct Shown {
  SDL_Window* window = nullptr;
  Cells cells{};      // as the game last presented them, all blank at first
  Picture picture{};  // of those cells
  // The cells drawn into the picture since the window was last brought up to it.
  std::array<std::array<bool, layout::columns>, layout::rows> changed{};
  bool drawn = true;  // no cell changed since the window was last brought up to the picture
  int background = 0;
  bool stale = true;  // the whole window is to be drawn: new, resized, uncovered, recoloured
  SDL_Surface* canvas = nullptr;  // for a window whose pixels are not of 32 bits
};

Shown display;

bool MakeWindow(std::string& why) {
  SDL_Rect desktop{0, 0, smallestWidth, smallestHeight};
  if (SDL_GetDisplayUsableBounds(0, &desktop) != 0) SDL_GetDisplayBounds(0, &desktop);
  const Area size = WindowSizeFor(desktop.w, desktop.h);
  display.window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    size.width, size.height, SDL_WINDOW_RESIZABLE);
  if (display.window == nullptr) {
    why = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  // On a screen smaller than that the window must still fit it, score line and all.
  SDL_SetWindowMinimumSize(display.window, std::min(smallestWidth, size.width),
                           std::min(smallestHeight, size.height));
  SDL_EventState(SDL_MOUSEMOTION, SDL_IGNORE);
  display.stale = true;
  return true;
}

std::uint32_t DeviceColour(const SDL_PixelFormat* format, Rgb colour) {
  return SDL_MapRGB(format, colour.red, colour.green, colour.blue);
}

// The bars around the picture, in black.
void FillBars(SDL_Surface* surface, Area area) {
  const std::uint32_t black = SDL_MapRGB(surface->format, 0, 0, 0);
  const SDL_Rect bars[] = {
      {0, 0, surface->w, area.y},
      {0, area.y + area.height, surface->w, surface->h - area.y - area.height},
      {0, area.y, area.x, area.height},
      {area.x + area.width, area.y, surface->w - area.x - area.width, area.height},
  };
  for (const SDL_Rect& bar : bars)
    if (bar.w > 0 && bar.h > 0) SDL_FillRect(surface, &bar, black);
}

// Changed cells this close together on a row are drawn as one part, with the cells between.
constexpr int nearCells = 3;

// The runs of changed cells on each row, as parts of the picture; they are then drawn.
std::vector<Part> ChangedParts() {
  std::vector<Part> parts;
  for (int row = 0; row < layout::rows; ++row) {
    auto& changed = display.changed[static_cast<std::size_t>(row)];
    int first = -1;
    int last = -1;
    for (int column = 0; column <= layout::columns; ++column) {
      const bool cell = column < layout::columns && changed[static_cast<std::size_t>(column)];
      if (cell && first >= 0 && column - last <= nearCells) {
        last = column;
        continue;
      }
      if (first >= 0 && (cell || column == layout::columns))
        parts.push_back({first * picture::cellSize, row * picture::cellSize,
                         (last + 1) * picture::cellSize, (row + 1) * picture::cellSize});
      if (cell) first = last = column;
    }
    changed.fill(false);
  }
  return parts;
}

// Draws the parts of the picture, and the bars when the whole window is drawn; the parts of
// the window drawn, to present.
std::vector<SDL_Rect> Draw(SDL_Surface* surface, const std::vector<Part>& parts) {
  const Area area = PictureArea(surface->w, surface->h);
  const std::array<Rgb, 4> palette = Palette(display.background);
  std::array<std::uint32_t, 4> colours{};
  for (std::size_t i = 0; i < colours.size(); ++i)
    colours[i] = DeviceColour(surface->format, palette[i]);
  if (display.stale) FillBars(surface, area);
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return {};
  std::vector<SDL_Rect> drawn;
  for (const Part part : parts) {
    ScalePicture(display.picture, colours, area, part, static_cast<std::uint32_t*>(surface->pixels),
                 surface->pitch / 4);
    const Area device = DevicePart(part, area);
    drawn.push_back({device.x, device.y, device.width, device.height});
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  if (display.stale) drawn = {{0, 0, surface->w, surface->h}};
  return drawn;
}

// The scaling writes whole 32-bit pixels, which desktops of 24 and 32 bits take as they are.
// For other depths it writes into a canvas of such pixels, which is then converted to the
// window's; null when there is none.
SDL_Surface* Canvas(SDL_Surface* surface, int width, int height) {
  if (surface != nullptr && surface->format->BytesPerPixel == 4) return surface;
  if (display.canvas != nullptr && (display.canvas->w != width || display.canvas->h != height)) {
    SDL_FreeSurface(display.canvas);
    display.canvas = nullptr;
  }
  if (display.canvas == nullptr)
    display.canvas = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
  return display.canvas;
}

// The parts drawn into the canvas, put on the window: through its surface in the surface's
// format, or where SDL makes none (an X display of 8 bits) through the display itself.
bool PutCanvas(SDL_Surface* surface, const std::vector<SDL_Rect>& drawn) {
  if (surface == nullptr) return PutOnColourMappedWindow(display.window, display.canvas, drawn);
  for (const SDL_Rect& rect : drawn) {
    SDL_Rect to = rect;
    if (SDL_BlitSurface(display.canvas, &rect, surface, &to) != 0) return false;
  }
  return true;
}

}  // namespace

SDL_Window* GameWindow() { return display.window; }

void MarkStale() { display.stale = true; }

// One present, of the cells that changed; none when nothing did.
void ShowWindowChanges() {
  if (display.window == nullptr || (display.drawn && !display.stale)) return;
  display.drawn = true;
  std::vector<Part> parts = ChangedParts();
  if (display.stale) parts = {{0, 0, picture::width, picture::height}};
  if (parts.empty()) return;
  SDL_Surface* surface = SDL_GetWindowSurface(display.window);
  int width = surface != nullptr ? surface->w : 0;
  int height = surface != nullptr ? surface->h : 0;
  if (surface == nullptr) SDL_GetWindowSize(display.window, &width, &height);
  SDL_Surface* canvas = Canvas(surface, width, height);
  // Without a place to draw now, the whole window is drawn once there is one again.
  if (canvas == nullptr) {
    display.stale = true;
    return;
  }
  const std::vector<SDL_Rect> drawn = Draw(canvas, parts);
  if (canvas != surface && !PutCanvas(surface, drawn)) {
    display.stale = true;
    return;
  }
  if (surface != nullptr)
    SDL_UpdateWindowSurfaceRects(display.window, drawn.data(), static_cast<int>(drawn.size()));
  display.stale = false;
}

void ToggleFullScreen() {
  const bool full = (SDL_GetWindowFlags(display.window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(display.window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  display.stale = true;
}

bool OpenWindow() {
  if (display.window != nullptr) return true;
  KeepStandardDescriptors();
  std::string why;
  if (!StartVideo(why) || !MakeWindow(why)) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    std::fprintf(stderr, "mirvaldoskenth: %s\n", why.c_str());
    return false;
  }
  InstallSignalHandlers();
  EndAtOnceOnEndSignals();
  WatchConnection(display.window);
  MakeColoursExact(display.window);
  return true;
}

void CloseWindow() {
  if (display.window == nullptr) return;
  SDL_FreeSurface(display.canvas);
  SDL_DestroyWindow(display.window);
  display = Shown{};
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SetWindowBackground(int colour) {
  if (display.background == colour) return;
  display.background = colour;
  display.stale = true;
}

void PresentInWindow(const Cells& cells) {
  for (int row = 0; row < layout::rows; ++row)
    for (int column = 0; column < layout::columns; ++column) {
      const auto r = static_cast<std::size_t>(row);
      const auto c = static_cast<std::size_t>(column);
      if (cells[r][c] == display.cells[r][c]) continue;
      display.cells[r][c] = cells[r][c];
      DrawCell(display.picture, row, column, cells[r][c]);
      display.changed[r][c] = true;
      display.drawn = false;
    }
  ShowWindowChanges();
}

void WriteWindowReport(const std::string& line) {
  CloseWindow();
  std::fprintf(stderr, "%s\n", line.c_str());
}
