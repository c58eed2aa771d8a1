// Code page 437, the character set of the game's screen, and its Unicode characters.
#pragma once

#include <cstdint>
#include <string_view>

// The character a code page 437 code shows as, in UTF-8. 0, 32 and 255 light no pixel and
// show as a space.
std::string_view GlyphUtf8(std::uint8_t code);

// The Unicode character a code shows as; the space for the codes that light no pixel.
char32_t GlyphCharacter(std::uint8_t code);

// The stand-in for a terminal that cannot show UTF-8: printable ASCII, one byte. The game's
// own glyphs keep stand-ins of their own, apart from every character of its texts.
char GlyphAscii(std::uint8_t code);

// The bytes that show a code on a terminal: its UTF-8 character, or its one-byte ASCII
// stand-in where the terminal cannot show UTF-8.
std::string_view GlyphBytes(std::uint8_t code, bool utf8);

// The code page 437 code of a Unicode character, or -1 when it has none. The space is 32 and
// the no-break space 255.
int CodeOfCharacter(char32_t character);
