// The window's picture: the PC's 320x200 four-colour mode, drawn cell by cell from the screen.
#pragma once

#include <array>
#include <cstdint>

#include "console/layout.hpp"

namespace picture {
constexpr int width = 320;
constexpr int height = 200;
constexpr int cellSize = 8;  // a cell is 8 by 8 pixels
constexpr std::uint8_t background = 0;
constexpr std::uint8_t text = 3;  // every glyph is drawn in colour 3
constexpr int pcColours = 16;     // the background's choice
// The PC's 16 colours as 0xRRGGBB, in their order: black, blue, green, cyan, red, magenta,
// brown, light grey, then the same eight bright.
constexpr std::array<std::uint32_t, pcColours> pcPalette{
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};
// The mode's colours 1 to 3 of the default palette, by their number among the 16: light
// cyan, light magenta and white.
constexpr std::array<int, 3> modeColours{11, 13, 15};
}  // namespace picture

// One colour number 0 to 3 per pixel, rows top first.
using Picture = std::array<std::uint8_t, std::size_t{picture::width} * picture::height>;

struct Rgb {
  std::uint8_t red, green, blue;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// A cell (row and column from 0) shows the PC's glyph of its code: its lit pixels in colour
// 3, the rest in colour 0. Code 0 lights none.
void DrawCell(Picture& out, int row, int column, std::uint8_t code);

// The mode's four colours: colour 0 is the background, one of the 16 PC colours; 1 to 3 are
// the default palette's cyan, magenta and white.
std::array<Rgb, 4> Palette(int background);
