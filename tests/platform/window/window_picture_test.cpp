// The window's picture: every cell read back from the window holds what the game's screen
// holds, in the PC's colours, kept at 4:3 with sharp pixels at any window size.
#include <SDL2/SDL.h>

#include <vector>

#include "harness/scripted/first_round.hpp"
#include "tests/platform/window/window_test_fixture.hpp"

namespace {

using desktop::AsShown;
using desktop::DifferentRows;
using desktop::LitArea;
using desktop::Pixels;
using desktop::ReadCells;

constexpr int blue = 1;
constexpr std::uint32_t blueRgb = 0x0000AA;
constexpr std::uint8_t checkerboard = 177;  // pixels alternate along every row and column

struct Round {
  const char* name;
  std::vector<std::string> keys;  // taken one a frame from the round's start
};

void PrintTo(const Round& round, std::ostream* out) { *out << round.name; }

struct PictureTest : WindowTest, testing::WithParamInterface<Round> {};

// A blue background shows where the picture is; the bars around it stay black.
TEST_P(PictureTest, EveryCellReadsBackAsTheGamesScreenAtThePrompt) {
  host::SetBackground(blue);
  host::Present(FirstRoundCells({"6"}));  // only the cells that differ are drawn again
  const Cells cells = FirstRoundCells(GetParam().keys);
  host::Present(cells);
  const Pixels pixels = Grab();
  const Area area = LitArea(pixels);
  ASSERT_EQ(area.width * 3, area.height * 4);
  const Cells seen = ReadCells(pixels, area, blueRgb);
  EXPECT_EQ(seen, AsShown(cells)) << DifferentRows(seen, AsShown(cells));
}

INSTANTIATE_TEST_SUITE_P(Rounds, PictureTest,
                         testing::Values(Round{"NoKey", {}},
                                         Round{"Steering", {"4", "4", "4", "6", "6", "6", "6"}}),
                         [](const auto& info) { return info.param.name; });

// The game's colours: colour 0 black after SetBackground(0), every glyph white.
TEST_F(WindowTest, GlyphsAreWhiteOnBlackAndCodes0And32And255LightNothing) {
  Cells cells{};
  cells[0][1] = 32;
  cells[0][2] = 255;
  cells[1][0] = 219;  // the full block
  host::SetBackground(0);
  host::Present(cells);
  const Pixels pixels = Grab();
  const Area whole{0, 0, pixels.width, pixels.height};  // the dummy desktop is 4:3 itself
  Cells expected{};
  expected[1][0] = 219;
  EXPECT_EQ(ReadCells(pixels, whole, desktop::black), expected);
  for (const std::uint32_t colour : pixels.rgb)
    ASSERT_TRUE(colour == desktop::black || colour == desktop::white) << colour;
}

// Along a line through the checkerboard, the runs of one colour: one per picture pixel.
std::vector<int> Runs(const Pixels& pixels, int x, int y, int dx, int dy, int length) {
  std::vector<int> runs;
  std::uint32_t last = ~0U;
  for (int i = 0; i < length; ++i, x += dx, y += dy) {
    const std::uint32_t colour = pixels.At(x, y);
    if (colour != last) runs.push_back(0);
    ++runs.back();
    last = colour;
  }
  return runs;
}

testing::AssertionResult Sharp(const std::vector<int>& runs, int pixels) {
  if (static_cast<int>(runs.size()) != pixels)
    return testing::AssertionFailure() << runs.size() << " runs for " << pixels << " pixels";
  const auto [shortest, longest] = std::minmax_element(runs.begin(), runs.end());
  if (*longest - *shortest > 1)
    return testing::AssertionFailure() << "pixels of " << *shortest << " to " << *longest;
  return testing::AssertionSuccess();
}

struct Size {
  int width, height;
};

void PrintTo(const Size& size, std::ostream* out) { *out << size.width << "x" << size.height; }

struct ScalingTest : WindowTest, testing::WithParamInterface<Size> {};

// The largest 4:3 area, centred between black bars; every picture pixel a block of whole
// device pixels, in the picture's own two colours, blocks differing by at most one.
TEST_P(ScalingTest, KeepsFourToThreeWithSharpPixels) {
  Cells cells;
  for (auto& row : cells) row.fill(checkerboard);
  host::SetBackground(blue);
  host::Present(cells);
  SDL_SetWindowSize(GameWindow(), GetParam().width, GetParam().height);
  host::KeyWaiting();  // the resize arrives and the window is drawn again
  const Pixels pixels = Grab();
  ASSERT_EQ(pixels.width, GetParam().width);
  ASSERT_EQ(pixels.height, GetParam().height);
  const Area area = LitArea(pixels);
  EXPECT_EQ(area.width * 3, area.height * 4);
  EXPECT_TRUE(area.width > pixels.width - 4 || area.height > pixels.height - 3);
  EXPECT_LE(std::abs(2 * area.x + area.width - pixels.width), 1);
  EXPECT_LE(std::abs(2 * area.y + area.height - pixels.height), 1);
  for (int y = area.y; y < area.y + area.height; ++y)
    for (int x = area.x; x < area.x + area.width; ++x) {
      const std::uint32_t colour = pixels.At(x, y);
      ASSERT_TRUE(colour == blueRgb || colour == desktop::white) << x << "," << y;
    }
  for (const int y : {area.y, area.y + area.height / 2, area.y + area.height - 1})
    EXPECT_TRUE(Sharp(Runs(pixels, area.x, y, 1, 0, area.width), 320)) << "row " << y;
  for (const int x : {area.x, area.x + area.width / 3, area.x + area.width - 1})
    EXPECT_TRUE(Sharp(Runs(pixels, x, area.y, 0, 1, area.height), 200)) << "column " << x;
}

INSTANTIATE_TEST_SUITE_P(Sizes, ScalingTest,
                         testing::Values(Size{1024, 768}, Size{1000, 700}, Size{643, 300}),
                         [](const auto& info) {
                           return std::to_string(info.param.width) + "x" +
                                  std::to_string(info.param.height);
                         });

}  // namespace
