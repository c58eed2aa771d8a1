// Where the picture goes in a window of any size: the largest 4:3 area, centred, never
// outside the window, and drawing it touches no pixel outside the window.
#include <gtest/gtest.h>

#include <vector>

#include "platform/window_parts/window_scale.hpp"

namespace {

struct Placement {
  int width, height;  // the window's
  Area area;          // the picture's in it
};

void PrintTo(const Placement& case_, std::ostream* out) {
  *out << case_.width << "x" << case_.height;
}

struct PlacementTest : testing::TestWithParam<Placement> {};

TEST_P(PlacementTest, TheLargestFourToThreeAreaCentredInsideTheWindow) {
  EXPECT_EQ(PictureArea(GetParam().width, GetParam().height), GetParam().area);
}

// Guard pixels before and after the window's own catch any write outside it.
TEST_P(PlacementTest, DrawingTheWholePictureStaysInsideTheWindow) {
  constexpr std::uint32_t guard = 0xDEADBEEF;
  constexpr std::size_t margin = 4096;
  const auto [width, height, area] = GetParam();
  const std::size_t size = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  std::vector<std::uint32_t> pixels(margin + size + margin, guard);
  Picture picture{};
  picture.fill(picture::text);
  ScalePicture(picture, {1, 2, 3, 4}, PictureArea(width, height),
               {0, 0, picture::width, picture::height}, pixels.data() + margin, width);
  for (std::size_t i = 0; i < margin; ++i) {
    ASSERT_EQ(pixels[i], guard) << "before the window, at " << margin - i;
    ASSERT_EQ(pixels[margin + size + i], guard) << "after the window, at " << i;
  }
  std::size_t drawn = 0;
  for (std::size_t i = margin; i < margin + size; ++i) drawn += pixels[i] == 4 ? 1 : 0;
  EXPECT_EQ(drawn, static_cast<std::size_t>(area.width) * static_cast<std::size_t>(area.height));
}

INSTANTIATE_TEST_SUITE_P(
    Windows, PlacementTest,
    testing::Values(
        // Too small for one step of 4 by 3 pixels: no picture, only black.
        Placement{0, 0, {0, 0, 0, 0}}, Placement{1, 1, {0, 0, 0, 0}}, Placement{2, 2, {1, 1, 0, 0}},
        Placement{3, 3, {1, 1, 0, 0}}, Placement{4, 2, {2, 1, 0, 0}},
        Placement{600, 1, {300, 0, 0, 0}}, Placement{1, 600, {0, 300, 0, 0}},
        Placement{600, 2, {300, 1, 0, 0}},
        // One step and more: the bars share what is left, the odd pixel on the right or below.
        Placement{4, 3, {0, 0, 4, 3}}, Placement{5, 3, {0, 0, 4, 3}},
        Placement{600, 3, {298, 0, 4, 3}}, Placement{4, 600, {0, 298, 4, 3}},
        Placement{7, 7, {1, 2, 4, 3}}, Placement{320, 240, {0, 0, 320, 240}},
        Placement{1280, 1024, {0, 32, 1280, 960}}, Placement{643, 300, {121, 0, 400, 300}}),
    [](const auto& info) {
      return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
    });

}  // namespace
