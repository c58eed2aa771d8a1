// A terminal of the size most terminals open at, 80x24, one row short of the game, in real
// emulators: one that knows the size request grows and gets its size back at the end; one
// that does not shows the notice, sleeps without waking, and plays once it is resized.
#include <signal.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "harness/emulators/emulator.hpp"
#include "harness/session/process_info.hpp"
#include "harness/session/pty_session.hpp"
#include "platform/notice/notice.hpp"
#include "tests/e2e/game_model.hpp"
#include "tests/emulators/picture.hpp"

namespace emulators {
namespace {

using session::Millis;

constexpr int columns = 80;
constexpr int rows = 24;
constexpr std::string_view promptText = "Play again? (y/n)";
constexpr std::string_view noticeSign = "Enlarge the terminal to play.";

std::string Read(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Around the game, the window's shell notes the terminal's modes and size before and after,
// the game's process number, standard error and exit status.
class RoomInEmulator : public testing::Test {
 protected:
  void SetUp() override {
    folder = (std::filesystem::temp_directory_path() / "mirval-room-XXXXXX").string();
    ASSERT_NE(mkdtemp(folder.data()), nullptr);
  }
  void TearDown() override {
    emulator.reset();
    std::error_code error;
    std::filesystem::remove_all(folder, error);
  }

  std::string Note(const char* name) const { return Quoted(folder + "/" + name); }

  // A terminal given its size back resizes once it has read the request, which may be after
  // the game has ended: the size after is noted at the resize signal that brings the size it
  // was found in, or after ten seconds without it.
  void Launch(Kind kind, const char* term, const std::vector<std::string>& resources = {},
              bool sizeBackAwaited = false) {
    const std::string awaitSizeBack =
        "sleep 10 & t=$!; trap : WINCH; while [ \"$(stty size)\" != \"$(cat " + Note("found") +
        ")\" ] && kill -0 $t 2>/dev/null; do wait $t; done; kill $t 2>/dev/null; ";
    const std::string command =
        "trap : QUIT; stty -echo -icanon; stty -g >" + Note("before") + "; stty size >" +
        Note("found") + "; /bin/sh -c 'echo $$ >\"$1\"; exec env TERM=" + term + " \"$2\"' - " +
        Note("pid") + " " + Quoted(session::GamePath()) + " 2>" + Note("errors") + "; echo $? >" +
        Note("status") + "; stty -g >" + Note("after") + "; " +
        (sizeBackAwaited ? awaitSizeBack : "") + "stty size >" + Note("size");
    std::string why;
    emulator = emulators::Launch(kind, columns, rows, command, why, resources);
    ASSERT_TRUE(emulator) << why;
  }

  std::string Noted(const char* name) const { return Read(folder + "/" + name); }

  pid_t Game() const { return std::atoi(Noted("pid").c_str()); }

  // The game ended with this status, and the terminal has the modes it was found in.
  void ExpectEndedWith(int status) const {
    EXPECT_EQ(Noted("status"), std::to_string(status) + "\n") << Noted("errors");
    EXPECT_FALSE(Noted("before").empty());
    EXPECT_EQ(Noted("after"), Noted("before")) << "the terminal's modes are not as found";
  }

  std::vector<std::string> Notice(bool window) const {
    return NoticeRows({rows, columns}, {true, window});
  }

  std::string folder;
  std::unique_ptr<Emulator> emulator;
};

// The window's program, where this build has one, is offered where a display is set.
bool WindowBuilt() {
  return std::filesystem::exists(std::filesystem::path(session::GamePath()).parent_path() /
                                 "mirvaldoskenth-window");
}

// tmux keeps its window the size of its client: the request changes nothing.
TEST_F(RoomInEmulator, TmuxShowsTheNoticeSleepsAndPlaysOnceResized) {
  ASSERT_NO_FATAL_FAILURE(Launch(Kind::tmux, "tmux-256color"));
  ASSERT_TRUE(WaitForPicture(*emulator, Notice(false), noticeSign));
  const pid_t game = Game();
  ASSERT_GT(game, 0);
  // Asleep at the notice, the game is not woken while nothing happens.
  for (int look = 0; look < 100 && session::ProcessState(game) != 'S'; ++look)
    session::Pump(*emulator->client, Millis{10});
  const session::Scheduled before = session::Scheduling(game);
  ASSERT_GE(before.wakeUps, 0);
  for (const auto until = session::SteadyClock::now() + Millis{1500};
       session::SteadyClock::now() < until;)
    session::Pump(*emulator->client, Millis{100});
  const session::Scheduled after = session::Scheduling(game);
  EXPECT_EQ(after.wakeUps, before.wakeUps) << "the game woke while it waited at the notice";
  EXPECT_EQ(after.cpuNs, before.cpuNs) << "the game used CPU while it waited at the notice";

  Resize(*emulator, columns, rows + 1);
  ASSERT_TRUE(
      WaitForPicture(*emulator, Centred(e2e::FirstRoundAtPrompt(), columns, rows + 1), promptText));
  EXPECT_TRUE(TypeLast(*emulator, "n")) << "the game did not end on \"n\"";
  ExpectEndedWith(0);
  EXPECT_EQ(Noted("errors"), "");
}

TEST_F(RoomInEmulator, TmuxBreakRequestAtTheNoticeIsError5) {
  ASSERT_NO_FATAL_FAILURE(Launch(Kind::tmux, "tmux-256color"));
  ASSERT_TRUE(WaitForPicture(*emulator, Notice(false), noticeSign));
  EXPECT_TRUE(TypeLast(*emulator, "\x1c")) << "the game did not end on Ctrl+\\";
  ExpectEndedWith(1);
  EXPECT_EQ(Noted("errors"),
            "mirvaldoskenth: the game needs a terminal of at least 40x25; this one is 80x24\n");
}

// rxvt-unicode grows by the row it lacks, and is 80x24 again once the game has ended.
TEST_F(RoomInEmulator, RxvtUnicodeGrowsAndGetsItsSizeBack) {
  ASSERT_NO_FATAL_FAILURE(Launch(Kind::urxvt, "rxvt-unicode-256color", {}, true));
  emulator->rows = rows + 1;
  ASSERT_TRUE(
      WaitForPicture(*emulator, Centred(e2e::FirstRoundAtPrompt(), columns, rows + 1), promptText));
  EXPECT_TRUE(TypeLast(*emulator, "n")) << "the game did not end on \"n\"";
  ExpectEndedWith(0);
  EXPECT_EQ(Noted("found"), "24 80\n");
  EXPECT_EQ(Noted("size"), "24 80\n") << "the terminal did not get its own size back";
}

// xterm with its window operations off ignores the request; with a display set, "w" plays
// in the window instead, where this build has one.
TEST_F(RoomInEmulator, XtermWithoutWindowOperationsShowsTheNoticeAndOffersTheWindow) {
  ASSERT_NO_FATAL_FAILURE(Launch(Kind::xterm, "xterm-256color",
                                 {"XTerm*allowWindowOps: false",
                                  "XTerm*disallowedWindowOps: 1,2,3,4,5,6,7,8,9,10,11,13,14,"
                                  "18,19,20,21,SetXprop,GetSelection,SetSelection"}));
  ASSERT_TRUE(WaitForPicture(*emulator, Notice(WindowBuilt()), noticeSign));
  if (!WindowBuilt()) {
    EXPECT_TRUE(TypeLast(*emulator, "q"));
    ExpectEndedWith(1);
    GTEST_SKIP() << "built without the window";
  }
  ASSERT_TRUE(Type(*emulator, "w"));
  ASSERT_TRUE(AwaitWindowOfClass(*emulator, "mirvaldoskenth")) << "no window after \"w\"";
  // The same process, now the window's program: Ctrl+\ in the terminal still reaches it.
  std::istringstream status(Read("/proc/" + std::to_string(Game()) + "/status"));
  unsigned long long blocked = ~0ULL;
  for (std::string line; std::getline(status, line);)
    if (line.starts_with("SigBlk:")) blocked = std::stoull(line.substr(7), nullptr, 16);
  EXPECT_EQ(blocked & (1ULL << (SIGQUIT - 1)), 0U) << "the break request is held back";
}

}  // namespace
}  // namespace emulators
