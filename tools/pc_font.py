#!/usr/bin/python3
# Writes platform/common/pc_font.cpp, the PC's 8x8 glyphs for graphics modes, from the pixel
# outlines of Px_IBM_BIOS.ttf (Debian's fonts-pc-extra; by VileR, CC BY-SA 4.0). The game's
# icons are drawn from its table by tools/ship_icon.py.
# Run from the top of the tree:
#   tools/pc_font.py > platform/common/pc_font.cpp
import sys

from fontTools.pens.recordingPen import RecordingPen
from fontTools.ttLib import TTFont

FONT = "/usr/share/fonts/pc/Px_IBM_BIOS.ttf"

# Code page 437: the pictures of codes 1 to 31 and 127; 128 to 255 as Python's codec has them.
PICTURES = "☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼"


def character(code):
    if 1 <= code <= 31:
        return PICTURES[code - 1]
    if code == 127:
        return "⌂"
    return bytes([code]).decode("cp437")


def contours(glyph_set, name):
    pen = RecordingPen()
    glyph_set[name].draw(pen)
    shapes, points = [], []
    for operator, arguments in pen.value:
        if operator == "moveTo":
            points = [arguments[0]]
        elif operator == "lineTo":
            points.append(arguments[0])
        elif operator in ("closePath", "endPath"):
            shapes.append(points)
            points = []
        else:
            sys.exit(f"{name}: {operator} in a pixel font")
    return shapes


def winding(shapes, x, y):
    """The nonzero winding number of the outlines around the point (x, y)."""
    total = 0
    for points in shapes:
        for (x0, y0), (x1, y1) in zip(points, points[1:] + points[:1]):
            if y0 <= y < y1 and (x1 - x0) * (y - y0) - (x - x0) * (y1 - y0) > 0:
                total += 1
            elif y1 <= y < y0 and (x1 - x0) * (y - y0) - (x - x0) * (y1 - y0) < 0:
                total -= 1
    return total


def rows_of(font, code):
    if code in (0, 32, 255):
        return [0] * 8
    name = font.getBestCmap()[ord(character(code))]
    shapes = contours(font.getGlyphSet(), name)
    pixel = font["head"].unitsPerEm // 8
    top = font["hhea"].ascent
    rows = []
    for row in range(8):
        y = top - row * pixel - pixel // 2
        bits = 0
        for column in range(8):
            x = column * pixel + pixel // 2
            if winding(shapes, x, y) != 0:
                bits |= 0x80 >> column
        rows.append(bits)
    return rows


def table(font):
    print("// The PC's 8x8 glyphs for graphics modes, top row first, leftmost pixel in the high bit.")
    print("// Made by tools/pc_font.py from Px_IBM_BIOS.ttf (VileR, CC BY-SA 4.0); do not edit.")
    print('#include "platform/common/pc_font.hpp"')
    print()
    print("const std::array<Glyph, 256> pcFont{{")
    for code in range(256):
        rows = ", ".join(f"0x{bits:02X}" for bits in rows_of(font, code))
        print(f"    {{{rows}}},  // {code}")
    print("}};")


def main():
    table(TTFont(FONT))


main()
