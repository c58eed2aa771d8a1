// The window's colours on X displays of fewer than 24 bits. A window of direct colour has its
// own map of each channel's levels, which SDL fills in only roughly there (black comes out a
// dark purple at 16 bits): the levels are made exact. And at 8 bits SDL makes the window no
// surface at all: the canvas is then put on the window through Xlib, in the window's pixels.
#include "platform/window/window_colour_map.hpp"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xutil.h>
#endif

#include <array>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <vector>

#if defined(SDL_VIDEO_DRIVER_X11)
namespace {

// One of a visual's channels: where its bits are, and how many levels they give.
struct Channel {
  int shift;
  unsigned long levels;
  unsigned short XColor::*value;
  char flag;
};

std::array<Channel, 3> Channels(const Visual* visual) {
  std::array<Channel, 3> channels{Channel{0, visual->red_mask, &XColor::red, DoRed},
                                  Channel{0, visual->green_mask, &XColor::green, DoGreen},
                                  Channel{0, visual->blue_mask, &XColor::blue, DoBlue}};
  for (Channel& channel : channels) {
    while (channel.levels != 0 && (channel.levels & 1) == 0) {
      channel.levels >>= 1;
      ++channel.shift;
    }
    ++channel.levels;  // the mask's bits all set, plus one
  }
  return channels;
}

struct Mapped {
  Window window = 0;
  GC gc = nullptr;
  XWindowAttributes attributes{};
  bool direct = false;  // pixels are made of the channels' levels
  Colormap colours = 0;
  std::map<std::uint32_t, unsigned long> pixels;  // of each 0xRRGGBB colour allocated
};

Mapped mapped;

bool WindowInfo(SDL_Window* window, SDL_SysWMinfo& info) {
  SDL_VERSION(&info.version);
  return window != nullptr && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11;
}

// Each channel's levels evenly from black to full, the ends exact.
void StoreLevels(::Display* display, Colormap colours, const Visual* visual) {
  for (const Channel& channel : Channels(visual)) {
    if (channel.levels < 2) continue;
    std::vector<XColor> levels(channel.levels);
    for (unsigned long level = 0; level < channel.levels; ++level) {
      XColor& colour = levels[level];
      colour.pixel = level << channel.shift;
      colour.*channel.value = static_cast<unsigned short>(level * 0xFFFF / (channel.levels - 1));
      colour.flags = channel.flag;
    }
    XStoreColors(display, colours, levels.data(), static_cast<int>(levels.size()));
  }
}

// The screen's own colour map is the one shown without a window manager to install another:
// a window of the screen's visual is given it.
bool Prepare(::Display* display, Window window) {
  if (mapped.window == window) return true;
  XWindowAttributes attributes;
  if (XGetWindowAttributes(display, window, &attributes) == 0) return false;
  const int kind = attributes.visual->c_class;
  mapped = Mapped{window,
                  XCreateGC(display, window, 0, nullptr),
                  attributes,
                  kind == TrueColor || kind == DirectColor,
                  attributes.colormap,
                  {}};
  const int screen = XScreenNumberOfScreen(attributes.screen);
  if (!mapped.direct && attributes.visual == DefaultVisual(display, screen)) {
    mapped.colours = DefaultColormap(display, screen);
    XSetWindowColormap(display, window, mapped.colours);
  }
  return true;
}

// The nearest the window's pixels give; a colour of a colour map is allocated once.
unsigned long PixelOf(::Display* display, std::uint32_t rgb) {
  const auto known = mapped.pixels.find(rgb);
  if (known != mapped.pixels.end()) return known->second;
  const std::array<unsigned long, 3> values{rgb >> 16 & 0xFF, rgb >> 8 & 0xFF, rgb & 0xFF};
  unsigned long pixel = 0;
  if (mapped.direct) {
    const std::array<Channel, 3> channels = Channels(mapped.attributes.visual);
    for (std::size_t i = 0; i < channels.size(); ++i)
      pixel |= (values[i] * (channels[i].levels - 1) + 127) / 255 << channels[i].shift;
  } else {
    XColor colour{};
    colour.red = static_cast<unsigned short>(values[0] * 0x101);
    colour.green = static_cast<unsigned short>(values[1] * 0x101);
    colour.blue = static_cast<unsigned short>(values[2] * 0x101);
    const bool dark = values[0] + values[1] + values[2] < 3UL * 0x80;
    const int screen = XScreenNumberOfScreen(mapped.attributes.screen);
    pixel = XAllocColor(display, mapped.colours, &colour) != 0 ? colour.pixel
            : dark                                             ? BlackPixel(display, screen)
                                                               : WhitePixel(display, screen);
  }
  mapped.pixels.emplace(rgb, pixel);
  return pixel;
}

void Put(::Display* display, const SDL_Surface* canvas, const SDL_Rect& part) {
  XImage* image = XCreateImage(display, mapped.attributes.visual,
                               static_cast<unsigned>(mapped.attributes.depth), ZPixmap, 0, nullptr,
                               static_cast<unsigned>(part.w), static_cast<unsigned>(part.h), 32, 0);
  if (image == nullptr) return;
  image->data = static_cast<char*>(std::malloc(static_cast<std::size_t>(image->bytes_per_line) *
                                               static_cast<std::size_t>(part.h)));
  if (image->data == nullptr) {
    XDestroyImage(image);
    return;
  }
  for (int y = 0; y < part.h; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(
        static_cast<const std::uint8_t*>(canvas->pixels) +
        static_cast<std::ptrdiff_t>(part.y + y) * canvas->pitch);
    for (int x = 0; x < part.w; ++x)
      XPutPixel(image, x, y, PixelOf(display, row[part.x + x] & 0xFFFFFF));
  }
  XPutImage(display, mapped.window, mapped.gc, image, 0, 0, part.x, part.y,
            static_cast<unsigned>(part.w), static_cast<unsigned>(part.h));
  XDestroyImage(image);  // and its pixels
}

}  // namespace
#endif

void MakeColoursExact([[maybe_unused]] SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  if (!WindowInfo(window, info)) return;
  XWindowAttributes attributes;
  if (XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes) == 0) return;
  if (attributes.visual->c_class == DirectColor)
    StoreLevels(info.info.x11.display, attributes.colormap, attributes.visual);
#endif
}

bool PutOnColourMappedWindow([[maybe_unused]] SDL_Window* window, SDL_Surface* canvas,
                             const std::vector<SDL_Rect>& parts) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  if (canvas == nullptr || !WindowInfo(window, info)) return false;
  ::Display* display = info.info.x11.display;
  if (!Prepare(display, info.info.x11.window)) return false;
  for (const SDL_Rect& part : parts)
    if (part.w > 0 && part.h > 0) Put(display, canvas, part);
  XFlush(display);
  return true;
#else
  return canvas != nullptr && parts.empty();
#endif
}
