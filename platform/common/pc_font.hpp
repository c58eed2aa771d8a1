// The PC's 8x8 glyphs for graphics modes, one per code page 437 code.
#pragma once

#include <array>
#include <cstdint>

// Eight rows, top first; in each row the leftmost pixel is the high bit.
using Glyph = std::array<std::uint8_t, 8>;

extern const std::array<Glyph, 256> pcFont;
