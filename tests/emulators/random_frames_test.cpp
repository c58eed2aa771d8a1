// Random screen changes drawn through the real display into tmux: after every burst the
// window must show the screen the console holds, centred, and nothing else, also after the
// window changes size between bursts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "console/layout.hpp"
#include "harness/emulators/emulator.hpp"
#include "tests/emulators/picture.hpp"

namespace emulators {
namespace {

using session::Millis;
using session::SteadyClock;

constexpr int bursts = 150;
constexpr Millis burstDeadline{30000};
constexpr std::uint32_t seed = 20261222;

struct Size {
  int columns;
  int rows;
};

// The game's size, one over it, and larger ones with even and odd cells over.
const std::vector<Size> sizes{{40, 25}, {41, 26}, {57, 30}, {83, 31}, {40, 27}, {46, 25}};

std::vector<std::string> ReadRows(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> rows;
  for (std::string row; std::getline(in, row);) rows.push_back(row);
  return rows;
}

class RandomFrames : public testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    folder = (std::filesystem::temp_directory_path() / "mirval-frames-XXXXXX").string();
    ASSERT_NE(mkdtemp(folder.data()), nullptr);
  }
  void TearDown() override {
    emulator.reset();
    std::error_code error;
    std::filesystem::remove_all(folder, error);
  }
  std::string folder;
  std::unique_ptr<Emulator> emulator;
};

TEST_P(RandomFrames, TmuxShowsTheScreenAfterEveryBurst) {
  std::string why;
  emulator =
      Launch(Kind::tmux, sizes[0].columns, sizes[0].rows,
             std::string("exec env TERM=") + GetParam() + " " + Quoted(MIRVAL_FRAME_DRIVER) + " " +
                 Quoted(folder) + " " + std::to_string(seed) + " " + std::to_string(bursts),
             why);
  ASSERT_TRUE(emulator) << why;
  std::mt19937 random(seed);
  std::uniform_int_distribution<std::size_t> size(0, sizes.size() - 1);
  std::uniform_int_distribution<int> resize(0, 3);
  for (int burst = 0; burst < bursts; ++burst) {
    const std::string file = folder + "/screen-" + std::to_string(burst);
    const auto until = SteadyClock::now() + burstDeadline;
    while (!std::filesystem::exists(file)) {
      ASSERT_FALSE(emulator->client->exited) << "tmux ended";
      ASSERT_LT(SteadyClock::now(), until) << "no burst " << burst;
      session::Pump(*emulator->client, Millis{10});
    }
    const std::vector<std::string> screen = ReadRows(file);
    ASSERT_EQ(screen.size(), static_cast<std::size_t>(layout::rows));
    ASSERT_TRUE(WaitForPicture(*emulator, Centred(screen, emulator->columns, emulator->rows), ""))
        << "after burst " << burst << " at " << emulator->columns << "x" << emulator->rows;
    // A new size is taken up by the next burst's drawing.
    if (resize(random) == 0) {
      const Size next = sizes[size(random)];
      Resize(*emulator, next.columns, next.rows);
    }
    ASSERT_TRUE(Type(*emulator, "."));
  }
}

INSTANTIATE_TEST_SUITE_P(Types, RandomFrames, testing::Values("tmux-256color", "vt100"),
                         [](const testing::TestParamInfo<const char*>& info) {
                           std::string name = info.param;
                           for (char& c : name)
                             if (c == '-') c = '_';
                           return name;
                         });

}  // namespace
}  // namespace emulators
