#!/usr/bin/python3
# Draws the game's icons from the ship's glyph, white on black, the ship centred: the SVG for
# the desktop and the page, and the page's PNGs (192 and 512 px, a maskable one whose ship
# keeps inside the middle circle that any mask leaves, and the home-screen icon of Apple's
# phones). The glyph is the one the game draws, from platform/common/pc_font.cpp.
# Run from the top of the tree: tools/ship_icon.py
import re
import struct
import zlib

SHIP = ord("v")
FONT = "platform/common/pc_font.cpp"
SVG = "desktop/mirvaldoskenth.svg"
SITE = "platform/browser/site/"
# Each PNG: its file, its size, and the size of one of the glyph's pixels in it.
PNGS = [
    ("icon-192.png", 192, 19),
    ("icon-512.png", 512, 51),
    # A mask may leave only the circle of 80% of the icon's size: the ship's corners keep
    # inside it, 3.9 of its pixels from the middle.
    ("icon-maskable-512.png", 512, 40),
    ("apple-touch-icon.png", 180, 18),
]


def glyph(code):
    with open(FONT, encoding="utf-8") as table:
        for line in table:
            found = re.match(r"\s*\{(.*)\},\s*// (\d+)$", line)
            if found and int(found.group(2)) == code:
                return [int(bits, 16) for bits in found.group(1).split(",")]
    raise SystemExit(f"{FONT}: no glyph for code {code}")


def lit_box(rows):
    """The glyph's lit pixels' columns and rows, first and last."""
    columns = [c for c in range(8) for bits in rows if bits & (0x80 >> c)]
    lines = [r for r, bits in enumerate(rows) if bits]
    return min(columns), max(columns), min(lines), max(lines)


def svg(rows):
    """An 80-unit square, one of the glyph's pixels 8 units, the lit ones centred."""
    left, right, top, bottom = lit_box(rows)
    x0 = (80 - (right - left + 1) * 8) / 2 - left * 8
    y0 = (80 - (bottom - top + 1) * 8) / 2 - top * 8
    path = ""
    for row, bits in enumerate(rows):
        column = 0
        while column < 8:
            if not bits & (0x80 >> column):
                column += 1
                continue
            run = 1
            while column + run < 8 and bits & (0x80 >> (column + run)):
                run += 1
            path += f"M{x0 + column * 8:g} {y0 + row * 8:g}h{run * 8}v8h-{run * 8}z"
            column += run
    return (
        '<svg xmlns="http://www.w3.org/2000/svg" width="80" height="80" viewBox="0 0 80 80"'
        ' shape-rendering="crispEdges">\n'
        '  <rect width="80" height="80" fill="#000000"/>\n'
        f'  <path fill="#ffffff" d="{path}"/>\n'
        "</svg>\n"
    )


def png(rows, size, pixel):
    """A size-square greyscale PNG, one of the glyph's pixels pixel square, the lit ones centred."""
    left, right, top, bottom = lit_box(rows)
    x0 = (size - (right - left + 1) * pixel) // 2 - left * pixel
    y0 = (size - (bottom - top + 1) * pixel) // 2 - top * pixel

    def lit(x, y):
        column, row = (x - x0) // pixel, (y - y0) // pixel
        return 0 <= column < 8 and 0 <= row < 8 and bool(rows[row] & (0x80 >> column))

    lines = b"".join(b"\0" + bytes(255 if lit(x, y) else 0 for x in range(size)) for y in range(size))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    header = struct.pack(">IIBBBBB", size, size, 8, 0, 0, 0, 0)  # 8-bit grey, no interlace
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(lines, 9))
            + chunk(b"IEND", b""))


def main():
    rows = glyph(SHIP)
    with open(SVG, "w", encoding="utf-8") as out:
        out.write(svg(rows))
    for name, size, pixel in PNGS:
        with open(SITE + name, "wb") as out:
            out.write(png(rows, size, pixel))


main()
