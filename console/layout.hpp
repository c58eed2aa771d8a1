// The console's fixed numbers: the size of the screen, its scroll area and its character codes.
#pragma once

#include <array>
#include <cstdint>

namespace layout {
constexpr int rows = 25;
constexpr int columns = 40;
constexpr int scrollTop = 1;  // rows 1 to 24 scroll together
constexpr int scrollBottom = 24;
constexpr int bottomRow = 25;  // the row that never scrolls
}  // namespace layout

// What each cell of the screen shows: the code page 437 code last drawn there, 0 for blank.
using Cells = std::array<std::array<std::uint8_t, layout::columns>, layout::rows>;

// Codes 0, 32 and 255 light no pixel: a cell holding any of them looks blank.
constexpr bool LightsNoPixel(std::uint8_t code) { return code == 0 || code == 32 || code == 255; }
