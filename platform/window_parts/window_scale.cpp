// The window's own scaling: the picture kept at 4:3 with black bars, each picture pixel a
// block of whole device pixels, so no pixel is smoothed.
#include "platform/window_parts/window_scale.hpp"

#include <algorithm>
#include <vector>

namespace {

// The PC's 320x200 filled a 4:3 screen: its pixels are 1.2 times as tall as wide.
constexpr int aspectWidth = 4;
constexpr int aspectHeight = 3;

// The largest 4:3 size within width by height, in whole steps of 4 by 3: none in a window
// narrower than 4 or lower than 3 pixels, which then shows only black.
Area Fit(int width, int height) {
  const int steps = std::max(0, std::min(width / aspectWidth, height / aspectHeight));
  return {0, 0, steps * aspectWidth, steps * aspectHeight};
}

}  // namespace

// A window opens at one step at least, however small the desktop says it is.
Area WindowSizeFor(int desktopWidth, int desktopHeight) {
  return Fit(std::max(desktopWidth, aspectWidth), std::max(desktopHeight, aspectHeight));
}

Area PictureArea(int windowWidth, int windowHeight) {
  Area area = Fit(windowWidth, windowHeight);
  area.x = (windowWidth - area.width) / 2;
  area.y = (windowHeight - area.height) / 2;
  return area;
}

Span SpanOf(int index, int pixels, int length) {
  const int first = index * length / pixels;
  return {first, (index + 1) * length / pixels - first};
}

Area DevicePart(Part part, Area area) {
  const int left = SpanOf(part.left, picture::width, area.width).first;
  const int right = SpanOf(part.right, picture::width, area.width).first;
  const int top = SpanOf(part.top, picture::height, area.height).first;
  const int bottom = SpanOf(part.bottom, picture::height, area.height).first;
  return {area.x + left, area.y + top, right - left, bottom - top};
}

void ScalePicture(const Picture& picture, const std::array<std::uint32_t, 4>& colours, Area area,
                  Part part, std::uint32_t* pixels, int pitch) {
  // One device row per picture row, copied to every device row of its span.
  const Area device = DevicePart(part, area);
  std::vector<std::uint32_t> line(static_cast<std::size_t>(device.width));
  for (int y = part.top; y < part.bottom; ++y) {
    const std::uint8_t* source = &picture[static_cast<std::size_t>(y) * picture::width];
    for (int x = part.left; x < part.right; ++x) {
      const Span span = SpanOf(x, picture::width, area.width);
      std::fill_n(line.begin() + (area.x + span.first - device.x), span.count, colours[source[x]]);
    }
    const Span rows = SpanOf(y, picture::height, area.height);
    for (int row = rows.first; row < rows.first + rows.count; ++row)
      std::copy(line.begin(), line.end(),
                pixels + static_cast<std::ptrdiff_t>(area.y + row) * pitch + device.x);
  }
}
