// Signals and job control in tmux, which shows what the game left behind: its pane's
// alternate screen, cursor, keypad modes and scroll region, and `stty -a` before and after.
#include <signal.h>
#include <stdlib.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>

#include "harness/emulators/emulator.hpp"
#include "harness/session/pty_session.hpp"
#include "tests/e2e/long_terminfo.hpp"

namespace emulators {
namespace {

using session::Millis;
using session::SteadyClock;

constexpr int columns = 80;
constexpr int rows = 30;
constexpr Millis deadline{20000};

// The pane given back: main screen, cursor shown, keypad and cursor keys in normal mode,
// the scroll region the whole pane.
const std::string paneFlags =
    "#{alternate_on} #{cursor_flag} #{keypad_flag} #{keypad_cursor_flag} "
    "#{scroll_region_upper} #{scroll_region_lower}";
const std::string paneGivenBack = "0 1 0 0 0 " + std::to_string(rows - 1);

std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class InTmux : public testing::Test {
 protected:
  void SetUp() override {
    folder = (std::filesystem::temp_directory_path() / "mirval-tmux-XXXXXX").string();
    ASSERT_NE(mkdtemp(folder.data()), nullptr);
  }
  void TearDown() override {
    emulator.reset();
    std::error_code error;
    std::filesystem::remove_all(folder, error);
    if (!terminfo.empty()) std::filesystem::remove_all(terminfo, error);
  }

  void Launch(const std::string& command) {
    std::string why;
    emulator = emulators::Launch(Kind::tmux, columns, rows, command, why);
    ASSERT_TRUE(emulator) << why;
  }

  std::string File(const char* name) const { return folder + "/" + name; }

  // Until the file is there, the window's client read meanwhile.
  bool AwaitFile(const std::string& path) {
    const auto until = SteadyClock::now() + deadline;
    while (!std::filesystem::exists(path)) {
      if (SteadyClock::now() >= until) return false;
      session::Pump(*emulator->client, Millis{20});
    }
    return true;
  }

  bool AwaitText(const std::string& text) {
    const auto until = SteadyClock::now() + deadline;
    for (;;) {
      for (const std::string& row : WindowText(*emulator))
        if (row.find(text) != std::string::npos) return true;
      if (SteadyClock::now() >= until) return false;
      session::Pump(*emulator->client, Millis{50});
    }
  }

  std::string Window() {
    std::string text;
    for (const std::string& row : WindowText(*emulator)) text += "|" + row + "\n";
    return text;
  }

  // The pane as found, and the terminal's settings as `stty -a` showed them before the game.
  void ExpectGivenBack() {
    EXPECT_EQ(PaneFormat(*emulator, paneFlags), paneGivenBack)
        << "alternate screen, cursor, keypad, cursor keys, scroll region:\n"
        << Window();
    const std::string before = ReadFile(File("before"));
    EXPECT_NE(before, "");
    EXPECT_EQ(ReadFile(File("after")), before) << "stty -a differs after the game";
  }

  std::string folder;
  std::string terminfo;
  std::unique_ptr<Emulator> emulator;
};

struct Ending {
  const char* name;
  int signal;
  bool longRestore;  // under a terminal type whose restore strings are 7 KB long
};

void PrintTo(const Ending& ending, std::ostream* out) { *out << ending.name; }

class EndingInTmux : public InTmux, public testing::WithParamInterface<Ending> {};

// The game runs as the pane's shell's command; a signal from outside ends it, and the shell
// then records its status and the terminal's settings.
TEST_P(EndingInTmux, GivesThePaneBackAndEndsByTheSignal) {
  std::string environment = "TERM=tmux-256color";
  if (GetParam().longRestore) {
    terminfo = e2e::CompileLongRestoreTerminfo();
    ASSERT_NE(terminfo, "") << "tic could not compile the terminal type";
    environment = std::string("TERM=") + e2e::longRestoreTerm + " TERMINFO=" + Quoted(terminfo);
  }
  const std::string game = "exec env " + environment + " " + Quoted(session::GamePath());
  ASSERT_NO_FATAL_FAILURE(Launch("cd " + Quoted(folder) + "; stty -a >before; sh -c " +
                                 Quoted("echo $$ >pid; " + game) +
                                 "; echo $? >status; stty -a >after; : >done; exec sleep 600"));
  ASSERT_TRUE(AwaitFile(File("pid")));
  ASSERT_TRUE(AwaitText("Score:")) << Window();
  const pid_t pid = std::atoi(ReadFile(File("pid")).c_str());
  ASSERT_GT(pid, 0);
  kill(pid, GetParam().signal);
  ASSERT_TRUE(AwaitFile(File("done"))) << "the game did not end\n" << Window();
  EXPECT_EQ(ReadFile(File("status")), std::to_string(128 + GetParam().signal) + "\n");
  ExpectGivenBack();
}

INSTANTIATE_TEST_SUITE_P(
    Signals, EndingInTmux,
    testing::Values(Ending{"Usr1", SIGUSR1, false}, Ending{"Alrm", SIGALRM, false},
                    Ending{"Pipe", SIGPIPE, false}, Ending{"Xcpu", SIGXCPU, false},
                    Ending{"Rtmin", SIGRTMIN, false}, Ending{"Term", SIGTERM, false},
                    Ending{"SegvLongRestore", SIGSEGV, true}),
    [](const testing::TestParamInfo<Ending>& info) { return std::string(info.param.name); });

// With the quit character moved and the suspend character undefined by stty, Ctrl+\ is still
// the break request: the game ends with status 0 and the user's settings back. The shell,
// in the game's process group, leaves the quit signal to it as an interactive shell does.
TEST_F(InTmux, BreakKeyWhateverStty) {
  const std::string game = "env TERM=tmux-256color " + Quoted(session::GamePath());
  ASSERT_NO_FATAL_FAILURE(
      Launch("cd " + Quoted(folder) + "; trap '' QUIT; stty quit ^G susp undef; stty -a >before; " +
             game + "; echo $? >status; stty -a >after; : >done; exec sleep 600"));
  ASSERT_TRUE(AwaitText("Score:")) << Window();
  ASSERT_TRUE(Type(*emulator, "\x1c"));
  ASSERT_TRUE(AwaitFile(File("done"))) << "the break request did nothing\n" << Window();
  EXPECT_EQ(ReadFile(File("status")), "0\n");
  EXPECT_NE(ReadFile(File("after")).find("quit = ^G"), std::string::npos);
  ExpectGivenBack();
}

// A job stopped with Ctrl+Z and then ended from bash: its kill sends the signal and a
// continue for TERM and HUP, and jobs tells how the job ended; for INT the job dies once fg
// continues it.
struct Kill {
  const char* name;
  const char* command;
  const char* shown;  // what bash shows once the job has ended
};

void PrintTo(const Kill& kill, std::ostream* out) { *out << kill.name; }

class StoppedJobInTmux : public InTmux, public testing::WithParamInterface<Kill> {};

TEST_P(StoppedJobInTmux, EndsWhenTheShellKillsIt) {
  ASSERT_NO_FATAL_FAILURE(
      Launch("cd " + Quoted(folder) +
             "; exec env TERM=tmux-256color PS1='$ ' bash --norc --noprofile -i"));
  ASSERT_TRUE(AwaitText("$")) << Window();
  ASSERT_TRUE(Type(*emulator, "stty -a >before; " + Quoted(session::GamePath()) + "\r"));
  ASSERT_TRUE(AwaitText("Score:")) << Window();
  ASSERT_TRUE(Type(*emulator, "\x1a"));
  ASSERT_TRUE(AwaitText("Stopped")) << Window();
  ASSERT_TRUE(Type(*emulator, std::string(GetParam().command) + "\r"));
  ASSERT_TRUE(Type(*emulator, "echo status=$?; stty -a >after; : >done\r"));
  ASSERT_TRUE(AwaitFile(File("done"))) << Window();
  EXPECT_TRUE(AwaitText(GetParam().shown)) << "the job did not end\n" << Window();
  ExpectGivenBack();
}

INSTANTIATE_TEST_SUITE_P(Kills, StoppedJobInTmux,
                         testing::Values(Kill{"Term", "kill %1; sleep 0.5; jobs", "Terminated"},
                                         Kill{"Hup", "kill -HUP %1; sleep 0.5; jobs", "Hangup"},
                                         Kill{"IntThenFg", "kill -INT %1; fg", "status=130"}),
                         [](const testing::TestParamInfo<Kill>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace emulators
