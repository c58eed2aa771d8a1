// The window's own scaling: the picture kept at 4:3 with black bars, each picture pixel a
// block of whole device pixels, so no pixel is smoothed.
#pragma once

#include <array>
#include <cstdint>

#include "platform/window_parts/window_picture.hpp"

struct Area {
  int x, y, width, height;
  friend bool operator==(const Area&, const Area&) = default;
};

// The largest 4:3 window that fits a desktop of this size.
Area WindowSizeFor(int desktopWidth, int desktopHeight);

// Where the picture goes in a window of this size: the largest 4:3 area, centred, always
// inside the window; empty in a window too small for one step of 4 by 3 pixels.
Area PictureArea(int windowWidth, int windowHeight);

// The device pixels [first, first + count) that show pixel index of a row of pixels
// stretched over length device pixels. Neighbouring pixels' counts differ by at most one.
struct Span {
  int first, count;
};
Span SpanOf(int index, int pixels, int length);

// A part of the picture, in picture pixels: columns [left, right), rows [top, bottom).
struct Part {
  int left, top, right, bottom;
};

// The device pixels that show a part of the picture drawn over area.
Area DevicePart(Part part, Area area);

// Draws a part of the picture into a window's 32-bit pixels (pitch counted in pixels), in the
// given device colours, where it goes in area; the rest of the window is left as it is.
void ScalePicture(const Picture& picture, const std::array<std::uint32_t, 4>& colours, Area area,
                  Part part, std::uint32_t* pixels, int pitch);
