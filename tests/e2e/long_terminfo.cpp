// A terminal type with restore strings of 7 KB: xterm-256color's, each of rmcup and rmkx
// padded in front with 1200 attribute resets, which change nothing on the screen.
#include "tests/e2e/long_terminfo.hpp"

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace e2e {

std::string CompileLongRestoreTerminfo() {
  std::string folder = (std::filesystem::temp_directory_path() / "mirval-terminfo-XXXXXX").string();
  if (mkdtemp(folder.data()) == nullptr) return "";
  std::string padding;
  for (int i = 0; i < 1200; ++i) padding += "\\E[m";
  std::ofstream(folder + "/long.src")
      << longRestoreTerm << "|restore strings of 7 KB,\n\tuse=xterm-256color,\n"
      << "\trmcup=" << padding << "\\E[?1049l,\n"
      << "\trmkx=" << padding << "\\E[?1l\\E>,\n";
  const std::string tic = "tic -x -o '" + folder + "' '" + folder + "/long.src' 2>/dev/null";
  if (std::system(tic.c_str()) == 0) return folder;
  std::filesystem::remove_all(folder);
  return "";
}

}  // namespace e2e
