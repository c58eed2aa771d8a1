// Code page 437, the character set of the game's screen, and its Unicode characters.
#include "platform/common/glyphs.hpp"

#include <array>
#include <cstddef>

#include "console/layout.hpp"

namespace {

// The character of every code. Codes 1 to 31 and 127 show pictures, not control functions.
// Code 0 has no character of its own (it shows as the space); 255 is the no-break space.
constexpr std::u32string_view characters =
    U" ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼"
    U" !\"#$%&'()*+,-./0123456789:;<=>?"
    U"@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_"
    U"`abcdefghijklmnopqrstuvwxyz{|}~⌂"
    U"ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒ"
    U"áíóúñÑªº¿⌐¬½¼¡«»░▒▓│┤╡╢╖╕╣║╗╝╜╛┐"
    U"└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀"
    U"αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00A0";
static_assert(characters.size() == 256);

// Look-alikes for codes 128 to 255: accented letters as their base letter, shades and blocks
// as '#', box lines as '|', '-', '=' and '+'. The trail's light shade (176) is a '#', which
// no text of the game holds.
constexpr std::string_view asciiUpper =
    "CueaaaaceeeiiiAAEaAooouuyOUcLYPf"
    "aiounNao?--%%!<>###|++++++|+++++"
    "++++-++++++++=+++++++++++++#####"
    "aBGpSsutFTOd8fen=+><||/~o..Vn2# ";
static_assert(asciiUpper.size() == 128);

// The crash mark (15), the sun, stands out as '@'; the other pictures of codes 1 to 31 and 127
// have no look-alike.
constexpr char crashMarkAscii = '@';
constexpr std::uint8_t crashMark = 15;

struct Utf8Glyph {
  std::array<char, 4> bytes{};
  std::size_t size = 0;
};

// Every character of the set lies below U+10000, so three bytes are enough.
constexpr Utf8Glyph Encode(char32_t c) {
  Utf8Glyph glyph;
  auto put = [&glyph](unsigned value) { glyph.bytes[glyph.size++] = static_cast<char>(value); };
  if (c < 0x80) {
    put(c);
  } else if (c < 0x800) {
    put(0xC0 | (c >> 6));
    put(0x80 | (c & 0x3F));
  } else {
    put(0xE0 | (c >> 12));
    put(0x80 | ((c >> 6) & 0x3F));
    put(0x80 | (c & 0x3F));
  }
  return glyph;
}

constexpr std::array<Utf8Glyph, 256> utf8Glyphs = [] {
  std::array<Utf8Glyph, 256> glyphs{};
  for (std::size_t code = 0; code < glyphs.size(); ++code)
    glyphs[code] = Encode(LightsNoPixel(static_cast<std::uint8_t>(code)) ? U' ' : characters[code]);
  return glyphs;
}();

}  // namespace

char32_t GlyphCharacter(std::uint8_t code) { return LightsNoPixel(code) ? U' ' : characters[code]; }

std::string_view GlyphUtf8(std::uint8_t code) {
  const Utf8Glyph& glyph = utf8Glyphs[code];
  return {glyph.bytes.data(), glyph.size};
}

char GlyphAscii(std::uint8_t code) {
  if (code == crashMark) return crashMarkAscii;
  if (code == 0) return ' ';
  if (code < 32 || code == 127) return '?';
  if (code < 127) return static_cast<char>(code);
  return asciiUpper[code - 128];
}

std::string_view GlyphBytes(std::uint8_t code, bool utf8) {
  if (utf8) return GlyphUtf8(code);
  static const std::array<char, 256> ascii = [] {
    std::array<char, 256> standIns{};
    for (std::size_t c = 0; c < standIns.size(); ++c)
      standIns[c] = GlyphAscii(static_cast<std::uint8_t>(c));
    return standIns;
  }();
  return {&ascii[code], 1};
}

int CodeOfCharacter(char32_t character) {
  for (std::size_t code = 1; code < characters.size(); ++code)
    if (characters[code] == character) return static_cast<int>(code);
  return -1;
}
