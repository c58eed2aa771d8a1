// Reading the game's cells back from a picture of the window: each cell's 64 pixels matched
// against the PC's glyphs, as the PC's own read-back does.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "console/layout.hpp"
#include "platform/window_parts/window_scale.hpp"

namespace desktop {

// A picture of the window, one 0xRRGGBB value per pixel, rows top first.
struct Pixels {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> rgb;
  std::uint32_t At(int x, int y) const {
    return rgb[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
               static_cast<std::size_t>(x)];
  }
};

constexpr std::uint32_t black = 0x000000;
constexpr std::uint32_t white = 0xFFFFFF;

// The smallest area holding every pixel that is not black.
Area LitArea(const Pixels& pixels);

// The code each cell shows, from the picture in area: a pixel is lit when it is not the
// background; the first code whose glyph matches gives the cell, so a blank reads as 0.
Cells ReadCells(const Pixels& pixels, Area area, std::uint32_t background);

// What read-back can tell of cells: the lowest code with the same glyph.
Cells AsShown(const Cells& cells);

// The rows that differ, for a failure message; empty when none.
std::string DifferentRows(const Cells& seen, const Cells& expected);

}  // namespace desktop
