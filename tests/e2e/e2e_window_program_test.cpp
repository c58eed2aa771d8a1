// Playing in the window from the terminal's program: the process becomes the window's
// program, found beside the game or at its installed place, with the same arguments; when
// there is none it can run, the game reports error 5 on standard error after the reason,
// which says what is missing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include "tests/e2e/game_checks.hpp"

namespace e2e {
using namespace session;
namespace {

namespace fs = std::filesystem;

enum class Place { none, besideNotRunnable, danglingLink, noInterpreter, installed };

struct Handover {
  const char* name;
  Place window;  // where a window program stands, if anywhere
  int status;
  const char* onErrors;  // what standard error shows
};

void PrintTo(const Handover& handover, std::ostream* out) { *out << handover.name; }

// The game copied into a directory of the test's own, laid out as it is installed.
struct E2eWindowProgram : testing::TestWithParam<Handover> {
  fs::path root;
  fs::path game;

  void SetUp() override {
    std::string name = (fs::temp_directory_path() / "mirval-window-XXXXXX").string();
    ASSERT_NE(mkdtemp(name.data()), nullptr);
    root = name;
    fs::create_directories(root / "games");
    game = root / "games" / "mirvaldoskenth";
    fs::copy_file(GamePath(), game);
  }
  void TearDown() override { fs::remove_all(root); }

  // A window program that tells its arguments and ends with status 3.
  static void WriteProgram(const fs::path& path, fs::perms permissions) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << "#!/bin/sh\necho \"window program: $*\" >&2\nexit 3\n";
    fs::permissions(path, permissions);
  }
};

TEST_P(E2eWindowProgram, RunsTheWindowsProgramOrReportsError5) {
  const Handover& handover = GetParam();
  if (handover.window == Place::besideNotRunnable)
    WriteProgram(game.parent_path() / "mirvaldoskenth-window", fs::perms::owner_read);
  const fs::path beside = game.parent_path() / "mirvaldoskenth-window";
  if (handover.window == Place::danglingLink) fs::create_symlink(root / "gone", beside);
  if (handover.window == Place::noInterpreter) {
    std::ofstream(beside) << "#!/no/such/shell\n";
    fs::permissions(beside, fs::perms::owner_all);
  }
  if (handover.window == Place::installed)
    WriteProgram(game.parent_path() / MIRVAL_WINDOW_PLACE / "mirvaldoskenth-window",
                 fs::perms::owner_all);
  SessionOptions options;
  options.program = game.string();
  options.arguments = {"-w"};
  const auto session = Start(options);
  ASSERT_TRUE(session);
  ASSERT_TRUE(WaitForExit(*session)) << Situation(*session);
  EXPECT_TRUE(ExitedWith(*session, handover.status));
  EXPECT_NE(session->errorText.find(handover.onErrors), std::string::npos) << session->errorText;
  const std::string report = "\nError 5 at pgm-ctr: 1\n";
  const bool reported = session->errorText.ends_with(report);
  EXPECT_EQ(reported, handover.status == 1) << session->errorText;
  EXPECT_EQ(session->output.find("Error 5"), std::string::npos) << session->output;
}

INSTANTIATE_TEST_SUITE_P(
    Places, E2eWindowProgram,
    testing::Values(Handover{"NoneAnywhere", Place::none, 1,
                             MIRVAL_HAS_WINDOW ? "cannot start mirvaldoskenth-window: the program "
                                                 "is neither at /"
                                               : "built without SDL2"},
                    Handover{"BesideButNotRunnable", Place::besideNotRunnable, 1,
                             "cannot start mirvaldoskenth-window: Permission denied"},
                    Handover{"DanglingLink", Place::danglingLink, 1,
                             "mirvaldoskenth-window is a link to /"},
                    Handover{"ScriptWithoutItsInterpreter", Place::noInterpreter, 1,
                             "the interpreter /no/such/shell of /"},
                    Handover{"AtTheInstalledPlace", Place::installed, 3, "window program: -w"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace e2e
