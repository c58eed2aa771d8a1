// Code page 437 tables: the Unicode character of every code, the ASCII stand-ins and the
// way back from a typed character to its code.
#include "platform/common/glyphs.hpp"

#include <gtest/gtest.h>
#include <iconv.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace {

// The characters of some bytes, as glibc's converter reads them from the given set. Empty
// when the bytes do not convert.
std::u32string Convert(std::string_view bytes, const char* from) {
  const iconv_t converter = iconv_open("UTF-32LE", from);
  if (reinterpret_cast<std::intptr_t>(converter) == -1)
    ADD_FAILURE() << "no converter from " << from;
  std::string in(bytes);
  std::string out(4 * in.size() + 4, '\0');
  char* inAt = in.data();
  char* outAt = out.data();
  std::size_t inLeft = in.size();
  std::size_t outLeft = out.size();
  const std::size_t done = iconv(converter, &inAt, &inLeft, &outAt, &outLeft);
  iconv_close(converter);
  if (done == static_cast<std::size_t>(-1) || inLeft != 0) return {};
  std::u32string characters;
  for (const char* at = out.data(); at < outAt; at += 4) {
    const auto* b = reinterpret_cast<const unsigned char*>(at);
    characters += static_cast<char32_t>(b[0] | b[1] << 8 | b[2] << 16 | b[3] << 24);
  }
  return characters;
}

std::u32string FromUtf8(std::string_view utf8) { return Convert(utf8, "UTF-8"); }

std::u32string FromCp437(std::uint8_t code) {
  return Convert(std::string(1, static_cast<char>(code)), "IBM437");
}

TEST(GlyphsTest, PrintableCodesMatchTheSystemConverter) {
  for (int code = 1; code <= 254; ++code) {
    const std::u32string expected = FromCp437(static_cast<std::uint8_t>(code));
    ASSERT_EQ(expected.size(), 1u) << code;
    // The converter gives the control characters for codes below 32 and 127.
    if (expected[0] < 0x20 || expected[0] == 0x7f) continue;
    EXPECT_EQ(FromUtf8(GlyphUtf8(static_cast<std::uint8_t>(code))), expected) << code;
  }
  EXPECT_EQ(FromCp437(255), U"\u00A0");
}

TEST(GlyphsTest, ControlCodesShowTheirPictures) {
  struct Picture {
    std::uint8_t code;
    char32_t character;
  };
  constexpr Picture pictures[] = {
      {1, 0x263A},  {2, 0x263B},   {3, 0x2665},  {4, 0x2666},  {5, 0x2663},  {6, 0x2660},
      {7, 0x2022},  {8, 0x25D8},   {9, 0x25CB},  {10, 0x25D9}, {11, 0x2642}, {12, 0x2640},
      {13, 0x266A}, {14, 0x266B},  {15, 0x263C}, {16, 0x25BA}, {17, 0x25C4}, {18, 0x2195},
      {19, 0x203C}, {20, 0x00B6},  {21, 0x00A7}, {22, 0x25AC}, {23, 0x21A8}, {24, 0x2191},
      {25, 0x2193}, {26, 0x2192},  {27, 0x2190}, {28, 0x221F}, {29, 0x2194}, {30, 0x25B2},
      {31, 0x25BC}, {127, 0x2302},
  };
  for (const Picture& picture : pictures)
    EXPECT_EQ(FromUtf8(GlyphUtf8(picture.code)), std::u32string(1, picture.character))
        << int{picture.code};
}

TEST(GlyphsTest, CodesWithoutPixelsShowAsSpace) {
  for (const std::uint8_t code : {0, 32, 255}) {
    EXPECT_EQ(GlyphUtf8(code), " ") << int{code};
    EXPECT_EQ(GlyphAscii(code), ' ') << int{code};
  }
}

TEST(GlyphsTest, EveryShownCharacterLeadsBackToItsCode) {
  for (int code = 1; code <= 254; ++code) {
    const std::u32string shown = FromUtf8(GlyphUtf8(static_cast<std::uint8_t>(code)));
    ASSERT_EQ(shown.size(), 1u) << code;
    EXPECT_EQ(CodeOfCharacter(shown[0]), code) << code;
  }
  EXPECT_EQ(CodeOfCharacter(U'\u00A0'), 255);
}

TEST(GlyphsTest, CharactersOutsideTheSetHaveNoCode) {
  for (const char32_t character : {U'\0', U'\x01', U'\x1b', U'\x7f', U'\x80', U'\u00C0', U'\u20AC',
                                   U'\uFFFD', U'\U0001F600', U'\U0010FFFF'})
    EXPECT_EQ(CodeOfCharacter(character), -1) << static_cast<std::uint32_t>(character);
}

TEST(GlyphsTest, AsciiStandInsArePrintableAndAsciiIsItself) {
  for (int code = 0; code <= 255; ++code) {
    const char shown = GlyphAscii(static_cast<std::uint8_t>(code));
    EXPECT_GE(shown, ' ') << code;
    EXPECT_LE(shown, '~') << code;
    if (code >= 32 && code <= 126) {
      EXPECT_EQ(shown, static_cast<char>(code));
    }
  }
}

// On an ASCII terminal the crash mark and the trail must still be told apart from each other
// and from every character the game prints, the ship and the rocks among them.
TEST(GlyphsTest, AsciiStandInsOfTheGamesGlyphsStandApart) {
  const std::string printed = std::string(".:MIRVALDOSKENTH:.") + "You scored " +
                              "Play again? (y/n) " + "Score:" + " CRASH!" + "0123456789" + "-" +
                              "v" + "*";
  const char crashMark = GlyphAscii(15);
  const char trail = GlyphAscii(176);
  EXPECT_NE(crashMark, trail);
  EXPECT_EQ(printed.find(crashMark), std::string::npos) << crashMark;
  EXPECT_EQ(printed.find(trail), std::string::npos) << trail;
}

}  // namespace
